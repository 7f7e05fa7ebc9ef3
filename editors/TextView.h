#pragma once
// The plain-text note view (type 0): a Scintilla editor on form 121. It stores
// the text into the note on every change of the editor, but into a shared
// folder's note at a store (leaving the note, a refill, a save), as the other
// note views do, so that a box about another user's text never takes the keys.
#include <vector>
#include "editors/ScintillaWnd.h"
#include "toolkit/cdxCDynamicFormView.h"

class CBaseContentNode;
class CXMLTree;
class XMLelement;

class CTextView : public cdxCDynamicFormView
{
    DECLARE_DYNCREATE(CTextView)
public:
    CTextView();
    ~CTextView() override;

    // Shows the note; FALSE when either is missing (empty, disabled editor), the
    // note stays locked (placeholder) or this is not the shown view.
    BOOL LoadFromNode(CBaseContentNode* pBody, XMLelement* pNote);
    // Writes the view's position into the folder's current note and, when the view holds an
    // edit, its text into that note's body. Only into the note and body the view shows.
    void SaveToNode(CXMLTree* pFolder);
    // The editor's text differs from the one it showed when its note was shown or last
    // stored, and the note it shows is still its folder's current note.
    BOOL HasEdits() const;
    CString GetSelectedText();
    void SetSel(int nStart, int nEnd);
    void ApplySettings();
    void ToggleWordWrap();
    // "curline" = the caret's line counted from 1; "scroll_pos" = the horizontal offset.
    void WritePosition(XMLelement* pNote);
    void RestorePosition(XMLelement* pNote);
    // Replaces the word before the caret by the template of that key.
    void InsertTemplate();
    BOOL IsWordWrap() const { return m_bWordWrap; }
    BOOL IsLocked() const { return m_bLocked; }
    const XMLelement* GetShownNote() const { return m_pShownNote; }

    BOOL m_bWordWrap;
    CScintillaWnd m_wndScintilla;

    // Without the "Scintilla" window class (no scilexer.dll) there is no view.
    BOOL Create(const char* lpszClassName, const char* lpszWindowName, DWORD dwStyle, const RECT& rect,
                CWnd* pParentWnd, UINT nID, void* pContext = nullptr) override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void OnInitialUpdate() override;

    // Printing (TextViewPrint.cpp): the editor lays out and draws one page at a time.
    void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override;
    void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo) override;
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;
    void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) override;

protected:
    void OnTextChange();
    void OnSize(UINT nType, int cx, int cy);
    void OnContextMenu(CWnd* pWnd, CPoint point);
    void OnEditUndo() { m_wndScintilla.Undo(); }
    void OnEditCut() { m_wndScintilla.Cut(); }
    void OnEditCopy() { m_wndScintilla.Copy(); }
    void OnEditPaste() { m_wndScintilla.Paste(); }
    void OnEditClear() { m_wndScintilla.Clear(); }
    void OnEditSelectAll() { m_wndScintilla.SelectAll(); }
    // The insert/overwrite pane: the editor's own overtype.
    void OnUpdateInsertPane(CCmdUI* pCmdUI);
    void OnUpdateNeedsUndo(CCmdUI* pCmdUI);
    void OnUpdateNeedsSelection(CCmdUI* pCmdUI);
    void OnUpdateNeedsText(CCmdUI* pCmdUI);
    void OnUpdateWordWrap(CCmdUI* pCmdUI);
    void OnUpdateAlways(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()

private:
    BOOL HasEditor() const { return m_wndScintilla.GetSafeHwnd() != nullptr; }
    // The editor wraps as m_bWordWrap says.
    void ApplyWordWrap();
    // The page from nStart on the printer's page; the start of the next page.
    long PrintPage(CDC* pDC, long nStart, BOOL bDraw);
    // The page that starts at nStart printed, its successor noted; FALSE after the last page.
    BOOL NotePageEnd(CPrintInfo* pInfo, UINT nPage, long nStart, long nNext);
    std::vector<long> m_pageStarts;  // of the pages laid out in the print job
    // Puts text into the editor without storing it back into the note.
    void ShowText(const char* pszText, BOOL bReadOnly);
    BOOL m_bLoading;
    BOOL m_bLocked;
    const XMLelement* m_pShownNote;
    const CBaseContentNode* m_pShownBody;
    CString m_strStoredText;  // the editor's text when its note was shown or last stored
};
