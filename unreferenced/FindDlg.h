#pragma once
// A modeless search over a Scintilla window, with the application's find
// history; the base of the replace dialog. The main window opens it over a
// plain-text note: a creator constructs it with new, sets m_pEditor, creates the
// window and calls InitControls once. It deletes itself when its window goes.
#include "editors/ScintillaWnd.h"
#include "framework/ComboBox.h"
#include "toolkit/BaseDlg.h"
#include "toolkit/ButtonST.h"

class CStringArray;

class CFindDlg : public CBaseDlg
{
    DECLARE_DYNAMIC(CFindDlg)
public:
    explicit CFindDlg(CWnd* pParent = nullptr, UINT nIDTemplate = 5014);
    ~CFindDlg() override;

    virtual BOOL InitControls();
    void AddToFindHistory(const CString& strText);

    CScintillaWnd* m_pEditor = nullptr;
    int m_bMatchCase = 0;
    int m_bRegExp = 0;
    int m_bWholeWord = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void PostNcDestroy() override;
    void OnOK() override;
    virtual void OnFindNext();
    virtual void OnFindPrevious();
    // Reads the controls and gives the editor the search flags; FALSE without an editor.
    BOOL PrepareSearch();
    void Search(BOOL bForward);
    static void SetUpButton(CButtonST& button, int nIcon, const char* pszTip);
    // With an editor: the combo's list from the find or replace history, newest
    // first, and the editor's selection as its text when it is one line.
    void FillFromHistory(CComboBox& combo, bool bReplace);
    // Appends the text to the history and puts it first in the combo, unless it is there.
    static void AddToHistory(CStringArray* pHistory, CComboBox& combo, const CString& strText);
    static CStringArray* History(bool bReplace);
    // Clears the frame's reference to this dialog.
    virtual void ForgetInFrame();

    CComboBox m_wndFind;
    CButtonST m_btnClose, m_btnFindNext, m_btnFindPrevious;
    DECLARE_MESSAGE_MAP()
};
