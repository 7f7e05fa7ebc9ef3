/*
 * Detects an earlier running instance through a named memory block that holds one window handle.
 * TrackFirstInstanceRunning either creates the block or returns FALSE with the existing one open
 * in m_hPrevInstance, which ActivatePreviousInstance then needs. That call raises the stored
 * window and can send it a path, which the receiver unpacks with GetHandedOverFile. The creator's
 * handle sits in a global, so the block outlives the checker object until CInstanceMappingCloser
 * closes it.
 */
#include "app/InstanceChecker.h"
#include "framework/WinApp.h"
#include "framework/Wnd.h"

HANDLE g_hInstanceMapping = nullptr;

namespace {

const DWORD kBlockSize = sizeof(DWORD);
const UINT kHandOverTimeoutMs = 10000;

// The main window of the user-interface thread, else its active window.
HWND CurrentMainWindow()
{
    if (CWnd* pMain = AfxGetMainWnd())
        if (pMain->GetSafeHwnd())
            return pMain->GetSafeHwnd();
    return ::GetActiveWindow();
}

}  // namespace

CInstanceMappingCloser::~CInstanceMappingCloser()
{
    if (g_hInstanceMapping) {
        ::CloseHandle(g_hInstanceMapping);
        g_hInstanceMapping = nullptr;
    }
}

CInstanceChecker::CInstanceChecker(const CString& strAppName)
    : m_instanceDataMutex(FALSE, nullptr), m_hPrevInstance(nullptr), m_strAppName(strAppName)
{
}

// Closes only the handle to another instance's block; the one this process created is left to the
// closer.
CInstanceChecker::~CInstanceChecker()
{
    if (m_hPrevInstance)
        ::CloseHandle(m_hPrevInstance);
}

CString CInstanceChecker::GetAppName() const
{
    return m_strAppName.IsEmpty() ? CString(AfxGetAppName()) : m_strAppName;
}

// Both instances must build the same name to meet. Without a "Global\" prefix it is visible only
// within one Windows session.
CString CInstanceChecker::GetMappingName() const
{
    return "CInstanceChecker_MMF_" + GetAppName();
}

BOOL CInstanceChecker::PreviousInstanceRunning()
{
    // Lets the check be repeated without leaking the handle of the previous one.
    if (m_hPrevInstance)
        ::CloseHandle(m_hPrevInstance);
    m_hPrevInstance = ::OpenFileMappingA(FILE_MAP_ALL_ACCESS, FALSE, GetMappingName());
    return m_hPrevInstance != nullptr;
}

BOOL CInstanceChecker::TrackFirstInstanceRunning()
{
    return TrackFirstInstanceRunning(CurrentMainWindow());
}

BOOL CInstanceChecker::TrackFirstInstanceRunning(HWND hMainWnd)
{
    if (PreviousInstanceRunning())
        return FALSE;
    // INVALID_HANDLE_VALUE asks for memory backed by the paging file instead of a disk file. It
    // starts zeroed, so a reader sees a null window until the handle is stored.
    HANDLE hMapping = ::CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, kBlockSize,
                                           GetMappingName());
    // Without a block the program still counts as the first instance and may start.
    if (!hMapping)
        return TRUE;
    if (g_hInstanceMapping)
        ::CloseHandle(g_hInstanceMapping);
    g_hInstanceMapping = hMapping;
    if (DWORD* pData = (DWORD*)::MapViewOfFile(hMapping, FILE_MAP_WRITE, 0, 0, kBlockSize)) {
        m_instanceDataMutex.Lock();
        *pData = (DWORD)(DWORD_PTR)hMainWnd;  // window handles fit in 32 bits
        m_instanceDataMutex.Unlock();
        ::UnmapViewOfFile(pData);
    }
    return TRUE;
}

HWND CInstanceChecker::ActivatePreviousInstance(const CString& strFileToOpen)
{
    if (!m_hPrevInstance)
        return nullptr;
    DWORD* pData = (DWORD*)::MapViewOfFile(m_hPrevInstance, FILE_MAP_ALL_ACCESS, 0, 0, kBlockSize);
    if (!pData) {
        ::CloseHandle(m_hPrevInstance);
        m_hPrevInstance = nullptr;
        return nullptr;
    }
    m_instanceDataMutex.Lock();
    HWND hWnd = (HWND)(DWORD_PTR)*pData;
    if (hWnd && ::IsWindow(hWnd)) {
        if (::IsIconic(hWnd))
            ::ShowWindow(hWnd, SW_RESTORE);
        // If the main window has a dialog open, the dialog is the one to bring forward.
        HWND hPopup = ::GetLastActivePopup(hWnd);
        ::SetForegroundWindow(hPopup ? hPopup : hWnd);
        if (!strFileToOpen.IsEmpty()) {
            // The length includes the terminating zero. The timeout keeps this instance from
            // waiting forever on a busy receiver.
            COPYDATASTRUCT cds = { kOpenFileCopyData, (DWORD)strFileToOpen.GetLength() + 1,
                                   (void*)(const char*)strFileToOpen };
            DWORD_PTR nResult = 0;
            ::SendMessageTimeoutA(hWnd, WM_COPYDATA, 0, (LPARAM)&cds, SMTO_ABORTIFHUNG, kHandOverTimeoutMs,
                                  &nResult);
        }
    }
    ::UnmapViewOfFile(pData);
    ::CloseHandle(m_hPrevInstance);
    m_hPrevInstance = nullptr;
    m_instanceDataMutex.Unlock();
    return hWnd;
}

BOOL GetHandedOverFile(const COPYDATASTRUCT* pCopyData, CString& strPath)
{
    if (!pCopyData || pCopyData->dwData != kOpenFileCopyData || !pCopyData->lpData || pCopyData->cbData == 0 ||
        pCopyData->cbData > 32768)
        return FALSE;
    const char* pText = (const char*)pCopyData->lpData;
    // strnlen stays within the data even when no zero ends it: "C:\a.txt" sent with 9 bytes gives
    // 8 characters.
    strPath = CString(pText, (int)strnlen(pText, pCopyData->cbData));
    return !strPath.IsEmpty();
}
