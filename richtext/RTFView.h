#pragma once
// The rich-text note view: a RichEdit 5.0 view into which a note's body streams
// as RTF and from which it streams back out.
#include "framework/Array.h"
#include "richtext/NoteEditView.h"

class CComboBox;
class CMenu;

class CRTFView : public CNoteEditView
{
    DECLARE_DYNCREATE(CRTFView)
public:
    enum { kFormatBarId = 35009, kUpdateTimerId = 1 };

    CRTFView();

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    // The window's rectangle for the client rectangle, as an in-place frame lays the view out:
    // one pixel less on the right beside the vertical scroll bar when asked for an adjust type
    // other than 0, and with a client edge 2 pixels higher under a ruler that shows (or is
    // about to).
    void CalcWindowRect(LPRECT lpClientRect, UINT nAdjustType = 0) override;
    void OnInitialUpdate() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // Wait cursor and "Formatting... Please Wait." while the text re-wraps.
    void WrapChanged() override;
    // A paste or drop of the program's own document object goes in as its rich text.
    HRESULT QueryAcceptData(IDataObject* pDataObject, CLIPFORMAT* pFormat, DWORD dwReco, BOOL bReally,
                            HGLOBAL hMetaPict) override;
    // Reads an embedded object of the program's document class into the selection.
    BOOL PasteNative(IDataObject* pDataObject);

    // Background colour "rtfBckColor" and typing font "rtfFont" of the settings.
    void ApplySettings();
    // Default character and paragraph format for everything, caret at 0, no undo.
    void ResetToDefaultFormat(BOOL bText);
    CString GetSelectedText() const { return GetSelText(); }
    // Reads the selection's character format with the mask asked for.
    void GetCharFormatMasked(CHARFORMAT2A& cf, DWORD dwMask) const;

    // Formatting commands (RTFViewFormat.cpp).
    void ToggleCharEffect(DWORD dwMask, DWORD dwEffect) { OnCharEffect(dwMask, dwEffect); }
    void ToggleNumbering();
    // The paragraph format with its numbered list switched off, or on with nIndent as offset.
    static PARAFORMAT2 NumberingToggled(PARAFORMAT2 pf, int nIndent);
    void ToggleTextFill();
    void ChangeIndent(int nBy);
    void SetLineSpacing(BYTE bRule, LONG dySpacing = 0);
    // Custom line spacing from the typed ratio ("1.5" gives 30 twentieths); FALSE for a
    // text that is no positive number.
    static BOOL LineSpacingFromText(const CString& strText, LONG& dySpacing);
    // The style commands on the style combo's current item (RTFViewStyles.cpp).
    void OnApplySelectedStyle();
    void OnNewStyle();
    void OnRenameStyle();
    void OnRedefineStyle();
    void OnDeleteStyle();
    // Every style of that name (case counts), in order: paragraph format, then character format.
    void ApplyStyle(const CString& strName);
    // The style bar's combo, whose current item the style commands work on.
    static CComboBox* (*s_pfnStyleCombo)();
    // Follows an internal link to its folder and note, hands any other to the shell.
    void FollowLink(const CString& strLink);
    void ShowContextMenu(CPoint point);
    // Opens a link that is not internal; the shell's open verb unless replaced.
    static void (*s_pfnOpenLink)(HWND hOwner, const CString& strLink);
    // Enables the context menu's items as the text and the clipboard allow.
    void PrepareContextMenu(CMenu* pPopup);
    // InsertText (the note view's), only when the selection is not empty.
    void ReplaceSelection(const CString& strText);
    // Puts rich text in place of the selection, undoable.
    void InsertRtf(const CString& strRtf);

    // An image file as a picture at the selection; a missing or unreadable file is named in a box.
    // A picture the note could not hold is refused with the note-text warning.
    BOOL InsertPictureFile(const CString& strPath);
    // The note icon of the image list as a picture at the selection, refused in the same way.
    BOOL InsertIcon(int nIcon);

    // A blank HTML 4.0 page around the body text.
    static CString WrapAsHtmlDocument(const CString& strBody);
    // TRUE when the whole text has the default character and paragraph formats (the alignment
    // aside) and holds no object; the selection stays.
    BOOL IsDefaultFormatting();
    // Keeps the character format of each character nFirst to nLast (counted from 1); with
    // bSkipBlanks, blanks and tabs keep none.
    void SaveCharFormats(long nFirst, long nLast, BOOL bSkipBlanks);
    // Gives the same characters their kept formats back in order; the caret ends after nLast.
    void RestoreCharFormats(long nFirst, long nLast, BOOL bSkipBlanks);
    void FreeSavedFormats() { m_aSavedFormats.RemoveAll(); }

    // Printing (RTFViewPrint.cpp). Print Direct prints on the application's printer without the dialog.
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override;
    // The page, and in the preview dotted lines along the four margins.
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;
    // The paper of the application's printer.
    void ApplyPrinterDC();

    // "curline" = selection start "," end; "scroll_pos" = the vertical scroll position.
    void WritePosition(XMLelement* pNote) override;
    void RestorePosition(XMLelement* pNote) override;

    // The document's embedded items are told of the view's changes a second after the last
    // one (at once when no timer can be had).
    void StartDeferredUpdate();

    CArray<CHARFORMAT2A, const CHARFORMAT2A&> m_aSavedFormats;
    UINT_PTR m_nUpdateTimer = 0;
    BOOL m_bUpdatePending = FALSE;
    BOOL m_bPrintDirect = FALSE;
    BYTE m_bStreamRtf;
    BOOL m_bFocusOnFormatBar = FALSE;
    PARAFORMAT m_defParaFormat;
    CHARFORMAT2A m_defCharFormat;
    CHARFORMAT2A m_defTextCharFormat;

protected:
    // An object edited in place ends its editing before the view stores or takes a note.
    void BeforeLoad() override { DeactivateInPlaceItem(); }
    void BeforeStore() override { DeactivateInPlaceItem(); }
    void OnNoteLocked() override;
    void OnNoteShown() override;

    int OnCreate(LPCREATESTRUCT lpcs);
    // Writes the rich-text options.
    void OnDestroy();
    void OnTimer(UINT_PTR nIDEvent);
    void OnChange();
    LRESULT OnRtfMouseActivate(WPARAM wParam, LPARAM lParam);
    // The palette messages go to the windows inside the view (objects edited in place), each
    // before its own children: a change to all but the window that made it, the question until
    // one of them realises its palette. A view without windows inside handles them itself.
    LRESULT OnPaletteChanged(WPARAM wParam, LPARAM lParam);
    LRESULT OnQueryNewPalette(WPARAM wParam, LPARAM lParam);
    void OnContextMenu(CWnd* pWnd, CPoint pos);
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnLink(NMHDR* pNMHDR, LRESULT* pResult);
    void OnStrikeout() { OnCharEffect(CFM_STRIKEOUT, CFE_STRIKEOUT); }
    void OnUpdateStrikeout(CCmdUI* pCmdUI) { OnUpdateCharEffect(pCmdUI, CFM_STRIKEOUT, CFE_STRIKEOUT); }
    void OnParaJustify() { OnParaAlign(PFA_JUSTIFY); }
    void OnUpdateParaJustify(CCmdUI* pCmdUI) { OnUpdateParaAlign(pCmdUI, PFA_JUSTIFY); }
    // The insert/overwrite pane: this editor's own state, flipped by its Insert key.
    void OnUpdateInsertPane(CCmdUI* pCmdUI);
    void OnCharEffectCommand(UINT nID);
    void OnUpdateCharEffectCommand(CCmdUI* pCmdUI);
    void OnUpdateNumbering(CCmdUI* pCmdUI);
    void OnIndentIncrease() { ChangeIndent(100); }
    void OnIndentDecrease() { ChangeIndent(-100); }
    void OnLineSpacing(UINT nID);
    void OnLineSpacingCustom();
    void OnFormatFont();
    // Font Up and Font Down: the selection's sizes one step up or down.
    void OnFontStep(UINT nID);
    void OnFormatParagraph();
    void OnFormatTabs();
    void OnTextColor();
    void OnColorMenu(UINT nID);
    void OnColorAutomatic() { OnColorDefault(); }
    void OnWrapToWindow();
    void OnWrapToRuler();
    void OnUpdateWrapToWindow(CCmdUI* pCmdUI);
    void OnUpdateWrapToRuler(CCmdUI* pCmdUI);
    void OnClearFormat();
    void OnCopyAll();
    void OnCopyNameToNote();
    void OnUpdateCopyNameToNote(CCmdUI* pCmdUI);
    void OnAlwaysEnabled(CCmdUI* pCmdUI);
    BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    // The format bar's notifications (FormatBar.h).
    void OnBarGetFormat(NMHDR* pNMHDR, LRESULT* pResult);
    void OnBarSetFormat(NMHDR* pNMHDR, LRESULT* pResult);
    void OnBarSetFocus(NMHDR* pNMHDR, LRESULT* pResult);
    void OnBarKillFocus(NMHDR* pNMHDR, LRESULT* pResult);
    void OnBarReturn(NMHDR* pNMHDR, LRESULT* pResult);
    // The document, edited in place in another program, gives up its user interface there.
    void OnDeactivateDocumentUI();
    // The clipboard's text without its formatting.
    void OnPasteUnformatted();
    void OnUpdatePasteUnformatted(CCmdUI* pCmdUI);
    // Text operations on the selection (RTFViewText.cpp).
    void OnUpdateNeedSelection(CCmdUI* pCmdUI);
    void OnCaseCommand(UINT nID);
    void OnDeleteHorizontalWhiteSpace();
    void OnLineOperation(UINT nID);
    void OnJoinLines();
    void OnReverseText();
    void OnExtractAddresses();
    void OnCalculate();
    void OnInsertWebLink();
    void OnInsertEmailLink();
    void OnInsertFileLink();
    void OnSelectWord();
    // Inserts of tables, pictures and icons (RTFViewInsert.cpp).
    void OnInsertTable();
    void OnInsertPicture();
    void OnInsertIcon();
    void OnPrintDirect();
    DECLARE_MESSAGE_MAP()

private:
    enum { kInsertPane = 59140 };
    BOOL m_bInsertMode = TRUE;
    static void BuildDefaultCharFormat(CHARFORMAT2A& cf);
    // Switches the rich-text word wrap to nMode, or off when it is nMode already.
    void ToggleWordWrap(int nMode);

};
