#pragma once
// The modeless search-and-replace dialog over a Scintilla window, with the
// application's find and replace histories.
#include "unreferenced/FindDlg.h"

class CReplaceDlg : public CFindDlg
{
    DECLARE_DYNAMIC(CReplaceDlg)
public:
    explicit CReplaceDlg(CWnd* pParent = nullptr);
    ~CReplaceDlg() override;

    BOOL InitControls() override;
    void AddToReplaceHistory(const CString& strText);

    int m_bInSelection = 0;
    BOOL m_bForward = TRUE;  // the direction of the last search

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnFindNext() override;
    void OnFindPrevious() override;
    void OnReplace();
    void OnReplaceAll();
    void OnInSelection();
    void ForgetInFrame() override;

    CComboBox m_wndReplace;
    CButtonST m_btnReplace, m_btnReplaceAll;
    DECLARE_MESSAGE_MAP()
};
