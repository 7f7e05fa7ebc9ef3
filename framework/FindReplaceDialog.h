#pragma once
// CFindReplaceDialog: the system's modeless Find or Replace dialog. It reports to its owner
// with the registered message "commdlg_FindReplace"; the object deletes itself when the
// window goes.
#include <windows.h>
#include <commdlg.h>
#include "framework/Dialog.h"

class CFindReplaceDialog : public CDialog
{
    DECLARE_DYNAMIC(CFindReplaceDialog)
public:
    CFindReplaceDialog();

    BOOL Create(BOOL bFindDialogOnly, const char* pszFindWhat, const char* pszReplaceWith, DWORD dwFlags,
                CWnd* pParentWnd);
    // The dialog whose notification carries lParam.
    static CFindReplaceDialog* GetNotifier(LPARAM lParam);

    CString GetFindString() const { return m_szFindWhat; }
    CString GetReplaceString() const { return m_szReplaceWith; }
    BOOL SearchDown() const { return (m_fr.Flags & FR_DOWN) != 0; }
    BOOL MatchCase() const { return (m_fr.Flags & FR_MATCHCASE) != 0; }
    BOOL MatchWholeWord() const { return (m_fr.Flags & FR_WHOLEWORD) != 0; }
    BOOL FindNext() const { return (m_fr.Flags & FR_FINDNEXT) != 0; }
    BOOL ReplaceCurrent() const { return (m_fr.Flags & FR_REPLACE) != 0; }
    BOOL ReplaceAll() const { return (m_fr.Flags & FR_REPLACEALL) != 0; }
    BOOL IsTerminating() const { return (m_fr.Flags & FR_DIALOGTERM) != 0; }

    FINDREPLACEA m_fr;

    // Find Next and Cancel belong to the system's dialog.
    void OnOK() override { Default(); }
    void OnCancel() override { Default(); }

protected:
    void PostNcDestroy() override;

private:
    char m_szFindWhat[256] = {};
    char m_szReplaceWith[256] = {};
};
