#include "framework/FileDialog.h"
#include <cstring>

IMPLEMENT_DYNAMIC(CFileDialog, CDialog)

void AfxCentreFileDialog(HWND hBox)
{
    HWND hOwner = ::GetWindow(hBox, GW_OWNER);
    RECT area, box;
    if (!hOwner || !::IsWindowVisible(hOwner) || ::IsIconic(hOwner) || !::GetWindowRect(hOwner, &area))
        ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
    ::GetWindowRect(hBox, &box);
    const int cx = box.right - box.left, cy = box.bottom - box.top;
    ::SetWindowPos(hBox, nullptr, area.left + (area.right - area.left - cx) / 2,
                   area.top + (area.bottom - area.top - cy) / 2, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

UINT_PTR CALLBACK AfxCentreFileDialogHook(HWND hChild, UINT uMsg, WPARAM, LPARAM lParam)
{
    if (uMsg == WM_NOTIFY && reinterpret_cast<const NMHDR*>(lParam)->code == CDN_INITDONE)
        AfxCentreFileDialog(::GetParent(hChild));
    return 0;
}

CFileDialog::CFileDialog(BOOL bOpenFileDialog, const char* lpszDefExt, const char* lpszFileName, DWORD dwFlags,
                         const char* lpszFilter, CWnd* pParentWnd)
    : CDialog(0, pParentWnd), m_ofn(), m_bOpenFileDialog(bOpenFileDialog), m_szFileName(), m_szFileTitle()
{
    m_ofn.lStructSize = sizeof(m_ofn);
    m_ofn.lpstrFile = m_szFileName;
    m_ofn.nMaxFile = sizeof(m_szFileName);
    m_ofn.lpstrFileTitle = m_szFileTitle;
    m_ofn.nMaxFileTitle = sizeof(m_szFileTitle);
    m_ofn.lpstrDefExt = lpszDefExt;
    m_ofn.Flags = dwFlags | OFN_EXPLORER;
    if (lpszFileName)
        lstrcpynA(m_szFileName, lpszFileName, sizeof(m_szFileName));
    if (lpszFilter) {
        // the platform wants NULs where the caller wrote '|', and a second NUL at the end
        m_filter.assign(lpszFilter, lpszFilter + strlen(lpszFilter));
        for (char& ch : m_filter)
            if (ch == '|')
                ch = '\0';
        m_filter.push_back('\0');
        m_filter.push_back('\0');
        m_ofn.lpstrFilter = m_filter.data();
    }
}

INT_PTR CFileDialog::DoModal()
{
    if (!m_ofn.hwndOwner)
        m_ofn.hwndOwner = AfxGetModalOwner(m_pParentWnd->GetSafeHwnd());
    if (!(m_ofn.Flags & OFN_ENABLEHOOK)) {
        m_ofn.Flags |= OFN_ENABLEHOOK | OFN_ENABLESIZING;
        m_ofn.lpfnHook = AfxCentreFileDialogHook;
    }
    BOOL bChosen = m_bOpenFileDialog ? ::GetOpenFileNameA(&m_ofn) : ::GetSaveFileNameA(&m_ofn);
    return bChosen ? IDOK : IDCANCEL;
}

CString CFileDialog::GetFileName() const
{
    const char* pszSlash = strrchr(m_szFileName, '\\');
    return pszSlash ? pszSlash + 1 : m_szFileName;
}

CString CFileDialog::GetFileTitle() const
{
    CString strName = GetFileName();
    int nDot = strName.ReverseFind('.');
    return nDot >= 0 ? strName.Left(nDot) : strName;
}

CString CFileDialog::GetFileExt() const
{
    CString strName = GetFileName();
    int nDot = strName.ReverseFind('.');
    return nDot >= 0 ? strName.Mid(nDot + 1) : CString();
}
