#pragma once
// The rich-text note view: a RichEdit 5.0 view into which a note's body streams
// as RTF and from which it streams back out.
#include "richtext/NoteEditView.h"

class CRTFView : public CNoteEditView
{
    DECLARE_DYNCREATE(CRTFView)
public:
    enum { kFormatBarId = 35009 };

    CRTFView();

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void OnInitialUpdate() override;

    // Background colour "rtfBckColor" and typing font "rtfFont" of the settings.
    void ApplySettings();
    // Default character and paragraph format for everything, caret at 0, no undo.
    void ResetToDefaultFormat(BOOL bText);
    CString GetSelectedText() const { return GetSelText(); }

    // "curline" = selection start "," end; "scroll_pos" = the vertical scroll position.
    void WritePosition(XMLelement* pNote) override;
    void RestorePosition(XMLelement* pNote) override;

    BYTE m_bStreamRtf;
    BOOL m_bFocusOnFormatBar = FALSE;
    PARAFORMAT m_defParaFormat;
    CHARFORMAT2A m_defCharFormat;
    CHARFORMAT2A m_defTextCharFormat;

protected:
    void OnNoteLocked() override;
    void OnNoteShown() override;

    int OnCreate(LPCREATESTRUCT lpcs);
    // Writes the rich-text options.
    void OnDestroy();
    void OnChange();
    LRESULT OnRtfMouseActivate(WPARAM wParam, LPARAM lParam);
    BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    // The format bar's notifications (FormatBar.h).
    void OnBarGetFormat(NMHDR* pNMHDR, LRESULT* pResult);
    void OnBarSetFormat(NMHDR* pNMHDR, LRESULT* pResult);
    void OnBarSetFocus(NMHDR* pNMHDR, LRESULT* pResult);
    void OnBarKillFocus(NMHDR* pNMHDR, LRESULT* pResult);
    void OnBarReturn(NMHDR* pNMHDR, LRESULT* pResult);
    // The clipboard's text without its formatting.
    void OnPasteUnformatted();
    void OnUpdatePasteUnformatted(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()

private:
    static void BuildDefaultCharFormat(CHARFORMAT2A& cf);
};
