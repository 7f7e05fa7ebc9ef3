#pragma once
// The Open and Save As dialogs and the shell's folder browser, kept on the caller's stack.
#include <windows.h>
#include <commdlg.h>
#include "framework/List.h"
#include "framework/String.h"

class CWnd;

class CFileDialogST
{
public:
    // lpszFilter: pairs of a description and patterns, each ended by a NUL, then a NUL.
    CFileDialogST(BOOL bOpenFileDialog, const char* lpszDefExt = nullptr, const char* lpszFileName = nullptr,
                  DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, const char* lpszFilter = nullptr,
                  CWnd* pParentWnd = nullptr);
    CFileDialogST();
    virtual ~CFileDialogST() = default;

    // IDOK when a file was chosen, IDCANCEL on cancel or failure.
    virtual int DoModal();
    CString GetPathName() const { return m_szFile; }
    CString GetFileName() const { return m_szFileTitle; }
    CString GetFileTitle() const;
    CString GetFileExt() const;
    CString GetFileDir() const;
    CString GetFileDrive() const;
    BOOL IsReadOnly() const { return (m_ofn.Flags & OFN_READONLY) != 0; }
    // Walks a multiple selection: the folder joined with each name; the position becomes
    // null after the last.
    POSITION GetStartPosition() const { return (POSITION)m_szFile; }
    CString GetNextPathName(POSITION& pos) const;

    // 1 when a file-system folder was chosen, 2 otherwise; opens at the initial folder, modal and
    // centred on its owner: the parent, else the program's window in front.
    int SelectFolder(const char* lpszTitle, const char* lpszStartFolder, UINT ulFlags, CWnd* pParentWnd = nullptr);
    CString GetSelectedFolder() const { return m_szSelectedFolder; }

    static int CALLBACK BrowseCallback(HWND hWnd, UINT uMsg, LPARAM lParam, LPARAM lpData);

    CString m_strFolderTitle;
    OPENFILENAMEA m_ofn;

protected:
    BOOL m_bOpenFileDialog;
    char m_szFile[MAX_PATH];
    char m_szFileTitle[MAX_PATH];
    char m_szSelectedFolder[MAX_PATH];
};
