#pragma once
// CRichEditView: a view whose window is a RichEdit 5.0 control ("RICHEDIT50W").
// The control is Unicode; narrow text goes in and out through the ANSI code page.
#include <windows.h>
#include <richedit.h>
#include <functional>
#include "framework/DWordArray.h"
#include "framework/RichEditCtrl.h"
#include "framework/View.h"

struct IDataObject;
struct IOleObject;
struct IRichEditOle;
struct IRichEditOleCallback;
class CCmdUI;
class CDC;
class COleClientItem;
class COlePasteSpecialDialog;
class CPrintInfo;
// The framework's standard Edit commands.
const UINT ID_EDIT_CLEAR_CMD = 0xE120, ID_EDIT_COPY_CMD = 0xE122, ID_EDIT_CUT_CMD = 0xE123,
           ID_EDIT_PASTE_CMD = 0xE125, ID_EDIT_SELECT_ALL_CMD = 0xE12A, ID_EDIT_UNDO_CMD = 0xE12B,
           ID_EDIT_REDO_CMD = 0xE12C, ID_EDIT_PASTE_SPECIAL_CMD = 0xE127, ID_INSERT_OBJECT_CMD = 0xE200,
           ID_EDIT_PROPERTIES_CMD = 0xE204;

class CRichEditView : public CView
{
    DECLARE_DYNAMIC(CRichEditView)
public:
    CRichEditView();

    // The whole text, as plain text with CR LF line ends, through the ANSI code page.
    CString GetText() const;
    void SetText(const CString& strText);
    // Replaces the whole content with strText read as nFormat (SF_RTF or SF_TEXT). Rich text
    // has its table rows marked first (MarkTableParagraphs), and so has StreamOut's.
    // pfnBetweenReads runs with pContext each time the control reads the next piece of the text.
    void StreamIn(const CString& strText, int nFormat, void (*pfnBetweenReads)(void*) = nullptr,
                  void* pContext = nullptr);
    // The whole content written as nFormat (SF_RTF or SF_TEXT), without the NUL the control puts after RTF.
    CString StreamOut(int nFormat) const;
    // The length of StreamOut's text, counted as the control writes it, without holding it.
    ULONGLONG GetStreamOutLength(int nFormat) const;

    void GetSel(long& nStart, long& nEnd) const;
    void SetSel(long nStart, long nEnd);
    // The selected text, through the ANSI code page.
    CString GetSelText() const;
    // The text of the character range, through the ANSI code page.
    CString GetTextRange(long nFirst, long nLast) const;
    BOOL HasSelection() const;
    // The number of character positions (a paragraph break is one).
    long GetTextLength() const { return CRichEditCtrl::GetTextLength(m_hWnd); }
    BOOL SetReadOnly(BOOL bReadOnly) { return (BOOL)SendMessage(EM_SETREADONLY, bReadOnly); }
    BOOL IsReadOnly() const { return (GetStyle() & ES_READONLY) != 0; }
    BOOL GetModify() const { return (BOOL)SendMessage(EM_GETMODIFY); }
    void SetModify(BOOL bModified) { SendMessage(EM_SETMODIFY, bModified); }
    DWORD GetEventMask() const { return (DWORD)SendMessage(EM_GETEVENTMASK); }
    DWORD SetEventMask(DWORD dwMask) { return (DWORD)SendMessage(EM_SETEVENTMASK, 0, dwMask); }

    // Character and paragraph formats of the selection.
    CHARFORMAT2A GetCharFormatSelection() const;
    void SetCharFormat(const CHARFORMAT2A& cf);
    PARAFORMAT2 GetParaFormatSelection() const;
    void SetParaFormat(const PARAFORMAT2& pf);
    CSize GetPaperSize() const { return m_sizePaper; }
    CRect GetMargins() const { return m_rectMargin; }

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void OnInitialUpdate() override;
    ~CRichEditView() override;
    // After a scroll, a resize or a key that may move the text, an object edited in place follows it.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // Flips a character effect of the selection (the word at the caret when it is empty).
    void OnCharEffect(DWORD dwMask, DWORD dwEffect);
    // Checked when the selection has the effect throughout, indeterminate when mixed.
    void OnUpdateCharEffect(CCmdUI* pCmdUI, DWORD dwMask, DWORD dwEffect);
    void OnParaAlign(WORD wAlign);
    void OnUpdateParaAlign(CCmdUI* pCmdUI, WORD wAlign);
    void OnCharBold() { OnCharEffect(CFM_BOLD, CFE_BOLD); }
    void OnCharItalic() { OnCharEffect(CFM_ITALIC, CFE_ITALIC); }
    void OnCharUnderline() { OnCharEffect(CFM_UNDERLINE, CFE_UNDERLINE); }
    void OnParaLeft() { OnParaAlign(PFA_LEFT); }
    void OnParaCenter() { OnParaAlign(PFA_CENTER); }
    void OnParaRight() { OnParaAlign(PFA_RIGHT); }
    void OnUpdateCharBold(CCmdUI* pCmdUI) { OnUpdateCharEffect(pCmdUI, CFM_BOLD, CFE_BOLD); }
    void OnUpdateCharItalic(CCmdUI* pCmdUI) { OnUpdateCharEffect(pCmdUI, CFM_ITALIC, CFE_ITALIC); }
    void OnUpdateCharUnderline(CCmdUI* pCmdUI) { OnUpdateCharEffect(pCmdUI, CFM_UNDERLINE, CFE_UNDERLINE); }
    void OnUpdateParaLeft(CCmdUI* pCmdUI) { OnUpdateParaAlign(pCmdUI, PFA_LEFT); }
    void OnUpdateParaCenter(CCmdUI* pCmdUI) { OnUpdateParaAlign(pCmdUI, PFA_CENTER); }
    void OnUpdateParaRight(CCmdUI* pCmdUI) { OnUpdateParaAlign(pCmdUI, PFA_RIGHT); }
    // Bullets on the selected paragraphs, or off when they all have them.
    void OnBullet();
    void OnUpdateBullet(CCmdUI* pCmdUI);
    void OnColorPick(COLORREF clr);
    void OnColorDefault();

    // The clipboard holds something the control can paste.
    BOOL CanPaste() const;
    // Pastes the clipboard in one format (CF_TEXT: plain text).
    void PasteSpecial(UINT nClipFormat, DWORD dvAspect = 0, HMETAFILE hMF = nullptr);
    // Re-wraps the text after m_nWordWrap changed: none, to the window, or to the paper width.
    virtual void WrapChanged();
    // The width between the paper's margins (twips).
    int GetPrintWidth() const { return m_sizePaper.cx - m_rectMargin.left - m_rectMargin.right; }
    // Lays the characters nStart to nStop out in rectLayout (twips) for pDC, drawing them
    // when bOutput is set; the rectangle's bottom becomes that of the text laid out.
    // The index of the first character that did not fit.
    long PrintInsideRect(CDC* pDC, RECT& rectLayout, long nStart, long nStop, BOOL bOutput);

    // The document (a CRichEditDoc) gets an item for each object of the control that has
    // none yet, and lets go of the items whose objects have left the text (a note shown in
    // place of another). The control reports the objects it is about to insert; the view
    // catches up once they are in.
    void SyncClientItems();
    // The view goes: the object edited in place in it ends its editing, and the document
    // lets go of the items of the view's objects.
    void ReleaseClientItems();
    // Ends the editing in place of the object active in the view, if one is.
    void DeactivateInPlaceItem();
    // The object edited in place in the view is moved to where its text now puts it.
    void FollowInPlaceItem();
    // The control lets go of an object: its item goes.
    void OnObjectDeleted(IOleObject* pObject);
    void OnObjectInserting() { PostMessage(kSyncItemsMessage); }

    // An object made by create(site, storage, object) put at the selection in the aspect;
    // its item, or NULL after the failure was said (pszFailure, with the OLE code, when it
    // could not be made).
    COleClientItem* InsertNewObject(const std::function<HRESULT(IOleClientSite*, IStorage*, IOleObject**)>& create,
                                    DWORD dvAspect, const char* pszFailure);
    // The control's OLE interface (a reference the caller releases); NULL without a window.
    IRichEditOle* GetRichEditOle() const;
    // OLE objects (RichEditViewOle.cpp). The item of the one object the selection holds;
    // NULL when it holds text or several objects.
    COleClientItem* GetSelectedItem();
    // Runs verb iVerb of the selected object in the view; a failure is said in a box.
    BOOL DoVerbOnSelection(LONG iVerb);
    // A double-click on an object selects it and runs its primary verb (editing it in place
    // when it can be); elsewhere it is the control's.
    void OnLButtonDblClk(UINT nFlags, CPoint point);
    // A click in the text beside an object edited in place ends its editing; the click then
    // goes on to the control.
    void OnLButtonDown(UINT nFlags, CPoint point);
    // Cancels the editing in place of the object active in the view: it is closed.
    void OnCancelEditCntr();
    // The verb commands (kVerbFirst on) run on the selected object, enabled while there is one.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) override;
    // The formats Paste Special offers: embedded objects, pictures, rich text and plain text
    // (narrow and Unicode: a clipboard may list only the one it was given).
    virtual void AddPasteSpecialFormats(COlePasteSpecialDialog& dlg);
    // The object commands, for a view that holds objects to put in its message map.
    // Insert Object: the system dialog's choice made into an object at the selection.
    void OnInsertObject();
    // Paste Special: the chosen form pasted, or a link to the data's source inserted.
    void OnPasteSpecial();
    // The selected object's properties sheet; an aspect chosen there is applied.
    void OnEditProperties();
    void OnUpdateInsertObject(CCmdUI* pCmdUI);
    void OnUpdatePasteSpecial(CCmdUI* pCmdUI);
    void OnUpdateEditProperties(CCmdUI* pCmdUI);
    // Whether the text takes an object that adds nStoredBytes to it as it is stored; a
    // refusal is said by the view. Everything is taken unless a view limits its text.
    virtual BOOL AllowsObjectBytes(ULONGLONG /*nStoredBytes*/) { return TRUE; }
    // How the view says that an object command failed; a message box unless replaced.
    static void (*s_pfnReportOleFailure)(const CString& strText);

    // What the control asks before it pastes or drops data; S_OK takes it as it comes.
    virtual HRESULT QueryAcceptData(IDataObject* pDataObject, CLIPFORMAT* pFormat, DWORD dwReco, BOOL bReally,
                                    HGLOBAL hMetaPict);
    // The control's own menu for an object; none by default.
    virtual HMENU GetContextMenu(WORD seltype, IUnknown* pObject, CHARRANGE* pRange);

    // Printing (RichEditViewPrint.cpp): the text laid out page by page, each page starting
    // where the control's layout of the one before stopped.
    void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override;
    // Lays out, without drawing, the pages before the current one it does not know yet; the
    // job goes on while the current page has a known start.
    void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo) override;
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;
    void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) override;
    // Lays out the text from nStart up to nStop (-1: the end) on one page of pDC inside the
    // margins, drawing it when bDisplay; returns the first position that did not fit.
    virtual long FormatRange(CDC* pDC, long nStart, long nStop, BOOL bDisplay);
    long PrintPage(CDC* pDC, long nStart, long nStop) { return FormatRange(pDC, nStart, nStop, TRUE); }
    // In twips: the paper of a printer context, the view's paper for any other.
    CSize PaperSizeOn(const CDC* pDC) const;
    // The printer's paper from now on; wrap to the ruler follows it.
    virtual void OnPrinterChanged(const CDC& dcPrinter);

    int OnCreate(LPCREATESTRUCT lpcs);
    LRESULT OnSyncItems(WPARAM, LPARAM) { SyncClientItems(); return 0; }
    enum : UINT { kSyncItemsMessage = WM_APP + 0x106 };

    int m_nWordWrap;  // 0 none, 1 to the window, 2 to the ruler
    CSize m_sizePaper;   // twips; Letter until a printer says otherwise
    CRect m_rectMargin;  // twips: left, top, right, bottom
    int m_nBulletIndent;  // twips: the offset of a new bullet or number
    int m_nPasteType;     // 0: the clipboard's own format
    CDWordArray m_aPageStart;  // the first position of each page laid out in this job

protected:
    // The Edit commands on the control, enabled as any Windows editor enables them.
    void OnEditUndo() { SendMessage(EM_UNDO); }
    void OnEditRedo() { SendMessage(EM_REDO); }
    void OnEditCut() { SendMessage(WM_CUT); }
    void OnEditCopy() { SendMessage(WM_COPY); }
    void OnEditPaste() { SendMessage(WM_PASTE); }
    void OnEditClear() { SendMessage(WM_CLEAR); }
    void OnEditSelectAll() { SetSel(0, -1); }
    void OnUpdateEditUndo(CCmdUI* pCmdUI);
    void OnUpdateEditRedo(CCmdUI* pCmdUI);
    void OnUpdateNeedSel(CCmdUI* pCmdUI);
    void OnUpdateNeedSelWritable(CCmdUI* pCmdUI);
    void OnUpdateEditPaste(CCmdUI* pCmdUI);
    void OnUpdateNeedText(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()

private:
    // The place of the object at character nCp with that size (HIMETRIC) in client pixels.
    CRect GetObjectRect(long nCp, SIZEL sizel);
    // The place of the item's object at character nCp: the size the text gives it, else its own.
    CRect ItemRect(COleClientItem* pItem, long nCp);
    // One EM_FORMATRANGE of the characters nStart to nStop; rectLayout becomes the rectangle laid out.
    long SendFormatRange(CDC* pDC, const RECT& rectPage, RECT& rectLayout, long nStart, long nStop, BOOL bDisplay);
    // Records where the page after nPage starts, or that nPage is the last one (also when
    // the layout did not advance); FALSE for the last page.
    BOOL NotePageEnd(CPrintInfo* pInfo, UINT nPage, long nStart, long nNext);

    IRichEditOleCallback* m_pOleCallback = nullptr;
    HDC m_hTargetDC = nullptr;  // the device that wrap-to-ruler lays the lines out for
};
