#pragma once
// The HTML source view (view mode 5): the HTML view's document as coloured,
// editable source. It takes the text, the shown note and its body from the HTML
// view it replaces, stores the note while it is shown, and hands all three back.
#include "editors/HtmlRichEditCtrl.h"
#include "richtext/NoteEditView.h"

class CSourceViewEx : public CNoteEditView
{
    DECLARE_DYNCREATE(CSourceViewEx)
public:
    CSourceViewEx() : CNoteEditView(SF_TEXT) {}

    void WritePosition(XMLelement*) override {}
    void RestorePosition(XMLelement*) override {}
    CString GetSelectedText() const { return GetSelText(); }
    // The source, each line break one "\r".
    CString GetSourceText() const { return CHtmlRichEditCtrl::PlainTextOf(m_hWnd); }
    BOOL IsModified() const { return GetModify(); }
    // Ctrl+Tab back to the previous note, and the frame's keys that the control would swallow
    // (Ctrl+F, G, H, N, O, Q, S, F2) sent on as commands; TRUE when the key was one.
    static BOOL ForwardCtrlKey(const MSG* pMsg, CView* pView);
    // Takes the document of the HTML view that the switch replaced.
    void TakeHtmlFromPreviousView();
    // The source views' context menu (menu 115) at the screen point, its rows enabled as the
    // control allows; the command chosen, 0 for none.
    static UINT TrackContextMenu(CWnd* pOwner, CPoint point, BOOL bCanUndo, BOOL bSelection, BOOL bText);

    void OnInitialUpdate() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    BOOL HasContentToStore() const override;
    void OnSourceChange();
    void OnUpdateWordWrap(CCmdUI* pCmdUI);
    void OnUpdatePrint(CCmdUI* pCmdUI);
    // At the caret for a menu asked by the keyboard (the point -1, -1).
    void OnContextMenu(CWnd* pWnd, CPoint point);
    void OnWordWrap() {}
    void OnUndoText() { CHtmlRichEditCtrl::UndoTextChange(m_hWnd, FALSE); }
    void OnRedoText() { CHtmlRichEditCtrl::UndoTextChange(m_hWnd, TRUE); }
    DECLARE_MESSAGE_MAP()

private:
    void WidenIndent();
    CHtmlRichEditCtrl m_colours;  // the formats; paints the view's window
};
