#include "toolkit/FileDialogST.h"
#include <cstdlib>
#include <cstring>
#include <commctrl.h>
#include <shlobj.h>
#include "framework/FileDialog.h"
#include "framework/Wnd.h"

namespace {

// "Choose the path", in the Windows-1251 code page.
const char kFolderTitle[] = "\xC2\xFB\xE1\xE5\xF0\xE5\xF2\xE5 \xEF\xF3\xF2\xFC";

enum SplitPart { spDrive, spDir, spName, spExt };

CString SplitPath(const char* pszPath, SplitPart part)
{
    char drive[_MAX_DRIVE], dir[_MAX_DIR], name[_MAX_FNAME], ext[_MAX_EXT];
    _splitpath(pszPath, drive, dir, name, ext);
    switch (part) {
    case spDrive: return drive;
    case spDir: return CString(drive) + dir;
    case spName: return name;
    default: return ext;
    }
}

// A folder the browser is asked to open at, and the one it shows.
struct BrowseStart
{
    const char* pszFolder;
    char szShown[MAX_PATH];
};

// Whether two paths name the same folder, a trailing separator aside.
bool SameFolder(const char* pszA, const char* pszB)
{
    auto length = [](const char* psz) {
        size_t n = strlen(psz);
        while (n > 3 && (psz[n - 1] == '\\' || psz[n - 1] == '/'))
            --n;
        return n;
    };
    size_t n = length(pszA);
    return *pszA && n == length(pszB) && _strnicmp(pszA, pszB, n) == 0;
}

// Scrolls the browser's folder tree to its selection, once: the browser sizes the tree after
// it has set the start folder, and Wine's leaves the folder below the tree's view.
const UINT_PTR kShowSelectionTimer = 0x5646;

void CALLBACK ShowSelection(HWND hWnd, UINT, UINT_PTR nID, DWORD)
{
    ::KillTimer(hWnd, nID);
    if (HWND hTree = ::FindWindowExA(hWnd, nullptr, WC_TREEVIEWA, nullptr))
        if (HTREEITEM hItem = TreeView_GetSelection(hTree))
            TreeView_EnsureVisible(hTree, hItem);
}

}  // namespace

CFileDialogST::CFileDialogST(BOOL bOpenFileDialog, const char* lpszDefExt, const char* lpszFileName, DWORD dwFlags,
                             const char* lpszFilter, CWnd* pParentWnd)
    : CFileDialogST()
{
    m_strFolderTitle = kFolderTitle;
    m_bOpenFileDialog = bOpenFileDialog;
    m_ofn.lpstrDefExt = lpszDefExt;
    if (lpszFileName)
        lstrcpynA(m_szFile, lpszFileName, sizeof(m_szFile));
    m_ofn.lpstrFile = m_szFile;
    m_ofn.nMaxFile = sizeof(m_szFile);
    m_ofn.lpstrFileTitle = m_szFileTitle;
    m_ofn.nMaxFileTitle = sizeof(m_szFileTitle);
    m_ofn.lpstrFilter = lpszFilter;
    m_ofn.hwndOwner = pParentWnd ? pParentWnd->GetSafeHwnd() : nullptr;
    m_ofn.Flags = dwFlags | OFN_EXPLORER;
}

CFileDialogST::CFileDialogST() : m_ofn(), m_bOpenFileDialog(TRUE), m_szFile(), m_szFileTitle(), m_szSelectedFolder()
{
}

int CFileDialogST::DoModal()
{
    m_ofn.lStructSize = sizeof(OPENFILENAMEA);  // with the Windows 2000 members
    m_ofn.hwndOwner = AfxGetModalOwner(m_ofn.hwndOwner);
    if (!(m_ofn.Flags & OFN_ENABLEHOOK) && (m_ofn.Flags & OFN_EXPLORER)) {
        m_ofn.Flags |= OFN_ENABLEHOOK | OFN_ENABLESIZING;
        m_ofn.lpfnHook = AfxCentreFileDialogHook;
    }
    BOOL bChosen = m_bOpenFileDialog ? ::GetOpenFileNameA(&m_ofn) : ::GetSaveFileNameA(&m_ofn);
    return bChosen ? IDOK : IDCANCEL;
}

CString CFileDialogST::GetFileTitle() const
{
    return SplitPath(m_szFile, spName);
}

CString CFileDialogST::GetFileExt() const
{
    return SplitPath(m_szFile, spExt);
}

CString CFileDialogST::GetFileDir() const
{
    return SplitPath(m_szFile, spDir);
}

CString CFileDialogST::GetFileDrive() const
{
    return SplitPath(m_szFile, spDrive);
}

CString CFileDialogST::GetNextPathName(POSITION& pos) const
{
    const char* pszBuffer = m_szFile;
    const char* p = (const char*)pos;
    if (!p)
        return "";
    const char chSep = (m_ofn.Flags & OFN_EXPLORER) ? '\0' : ' ';
    const char* pszEnd = pszBuffer + sizeof(m_szFile);
    const char* pszFolderEnd = (const char*)memchr(pszBuffer, chSep, pszEnd - pszBuffer);
    bool bMultiple = pszFolderEnd && pszFolderEnd + 1 < pszEnd && pszFolderEnd[1] != '\0';
    if (!bMultiple) {
        pos = nullptr;
        return pszBuffer;
    }
    if (p == pszBuffer)
        p = pszFolderEnd + 1;
    CString strFolder(pszBuffer, (int)(pszFolderEnd - pszBuffer));
    const char* pszNameEnd = (const char*)memchr(p, chSep, pszEnd - p);
    if (!pszNameEnd)
        pszNameEnd = p + strnlen(p, pszEnd - p);
    CString strName(p, (int)(pszNameEnd - p));
    const char* pszNext = pszNameEnd + 1;
    pos = (pszNext < pszEnd && *pszNameEnd == chSep && *pszNext != '\0') ? (POSITION)pszNext : nullptr;
    char chLast = strFolder.IsEmpty() ? '\0' : strFolder[strFolder.GetLength() - 1];
    if (chLast != '\\' && chLast != '/')
        strFolder += "\\";
    return strFolder + strName;
}

int CALLBACK CFileDialogST::BrowseCallback(HWND hWnd, UINT uMsg, LPARAM lParam, LPARAM lpData)
{
    BrowseStart* pStart = (BrowseStart*)lpData;
    if (uMsg == BFFM_SELCHANGED && pStart) {
        if (!::SHGetPathFromIDListA((LPCITEMIDLIST)lParam, pStart->szShown))
            pStart->szShown[0] = '\0';
        return 0;
    }
    if (uMsg != BFFM_INITIALIZED)
        return 0;
    AfxCentreFileDialog(hWnd);
    if (!pStart || !pStart->pszFolder || !*pStart->pszFolder)
        return 0;
    // Wine's browser matches each folder on the way against the item it parsed, last access
    // time included, and reading a folder can move that time: the walk then stops short. The
    // walk reads the folders it passes, so the next one gets further; at most one more a level.
    int nTries = 2;
    for (const char* p = pStart->pszFolder; *p; ++p)
        nTries += (*p == '\\' || *p == '/');
    for (int i = 0; i < nTries && !SameFolder(pStart->szShown, pStart->pszFolder); ++i)
        ::SendMessageA(hWnd, BFFM_SETSELECTIONA, TRUE, (LPARAM)pStart->pszFolder);
    ::SetTimer(hWnd, kShowSelectionTimer, 0, ShowSelection);
    return 0;
}

int CFileDialogST::SelectFolder(const char* lpszTitle, const char* lpszStartFolder, UINT ulFlags, CWnd* pParentWnd)
{
    IMalloc* pMalloc = nullptr;
    if (FAILED(::SHGetMalloc(&pMalloc)))
        return IDCANCEL;
    BROWSEINFOA info = {};
    info.hwndOwner = AfxGetModalOwner(pParentWnd ? pParentWnd->GetSafeHwnd() : nullptr);
    info.pszDisplayName = m_szSelectedFolder;
    info.lpszTitle = lpszTitle;
    info.ulFlags = ulFlags;
    info.lpfn = BrowseCallback;
    BrowseStart start = { lpszStartFolder };
    info.lParam = (LPARAM)&start;
    int nResult = IDCANCEL;
    if (LPITEMIDLIST pidl = ::SHBrowseForFolderA(&info)) {
        if (::SHGetPathFromIDListA(pidl, m_szSelectedFolder))
            nResult = IDOK;
        pMalloc->Free(pidl);
    }
    pMalloc->Release();
    return nResult;
}
