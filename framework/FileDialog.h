#pragma once
// CFileDialog: the common Open and Save As dialogs.
#include <windows.h>
#include <commdlg.h>
#include <vector>
#include "framework/Dialog.h"

// Centres a file box on its owner (on the work area without one); the system leaves it at the
// owner's top-left corner, over a maximised window's menu bar.
void AfxCentreFileDialog(HWND hBox);
// A file-box hook that only centres the box once it is laid out.
UINT_PTR CALLBACK AfxCentreFileDialogHook(HWND hChild, UINT uMsg, WPARAM wParam, LPARAM lParam);

class CFileDialog : public CDialog
{
    DECLARE_DYNAMIC(CFileDialog)
public:
    // lpszFilter: "Description|patterns|...|" pairs, ended by a second '|'.
    CFileDialog(BOOL bOpenFileDialog, const char* lpszDefExt = nullptr, const char* lpszFileName = nullptr,
                DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, const char* lpszFilter = nullptr,
                CWnd* pParentWnd = nullptr);

    // IDOK when a file was chosen, IDCANCEL on cancel or failure.
    INT_PTR DoModal() override;
    CString GetPathName() const { return m_szFileName; }
    CString GetFileName() const;   // name and extension
    CString GetFileTitle() const;  // name without extension
    CString GetFileExt() const;    // extension without the dot
    BOOL GetReadOnlyPref() const { return (m_ofn.Flags & OFN_READONLY) != 0; }

    OPENFILENAMEA m_ofn;

protected:
    BOOL m_bOpenFileDialog;
    std::vector<char> m_filter;
    char m_szFileName[MAX_PATH * 4];
    char m_szFileTitle[MAX_PATH];
};
