// The main window's side of the shell's DDE conversation: it answers the program's name on
// the "system" topic, acknowledges each execute command at once and hands it to the application.
#include "framework/FrameWnd.h"
#include <dde.h>
#include <vector>
#include "framework/WinApp.h"

LRESULT CFrameWnd::OnDDEInitiate(WPARAM wParam, LPARAM lParam)
{
    CWinApp* pApp = AfxGetApp();
    if (!pApp || !pApp->m_atomApp || LOWORD(lParam) != pApp->m_atomApp ||
        HIWORD(lParam) != pApp->m_atomSystemTopic)
        return 0;
    // the answer carries atoms of its own, which the client deletes
    char szApp[256] = {};
    ::GlobalGetAtomNameA(pApp->m_atomApp, szApp, sizeof(szApp));
    ::SendMessageA(reinterpret_cast<HWND>(wParam), WM_DDE_ACK, reinterpret_cast<WPARAM>(m_hWnd),
                   MAKELPARAM(::GlobalAddAtomA(szApp), ::GlobalAddAtomA("system")));
    return 0;
}

LRESULT CFrameWnd::OnDDEExecute(WPARAM wParam, LPARAM lParam)
{
    const HWND hClient = reinterpret_cast<HWND>(wParam);
    UINT_PTR nUnused = 0, nData = 0;
    if (!::UnpackDDElParam(WM_DDE_EXECUTE, lParam, &nUnused, &nData))
        return 0;
    const HGLOBAL hData = reinterpret_cast<HGLOBAL>(nData);
    // acknowledged before it runs: the client owns the command block again after the answer
    std::vector<char> command(1, '\0');
    if (const void* p = ::GlobalLock(hData)) {
        const SIZE_T nBytes = ::GlobalSize(hData);
        if (::IsWindowUnicode(hClient)) {
            const wchar_t* pszWide = static_cast<const wchar_t*>(p);
            const int nChars = (int)wcsnlen(pszWide, nBytes / sizeof(wchar_t));
            const int n = ::WideCharToMultiByte(CP_ACP, 0, pszWide, nChars, nullptr, 0, nullptr, nullptr);
            command.assign((size_t)n + 1, '\0');
            ::WideCharToMultiByte(CP_ACP, 0, pszWide, nChars, command.data(), n, nullptr, nullptr);
        } else {
            const char* psz = static_cast<const char*>(p);
            command.assign(psz, psz + strnlen(psz, nBytes));
            command.push_back('\0');
        }
        ::GlobalUnlock(hData);
    }
    ::PostMessageA(hClient, WM_DDE_ACK, reinterpret_cast<WPARAM>(m_hWnd),
                   ::ReuseDDElParam(lParam, WM_DDE_EXECUTE, WM_DDE_ACK, 0x8000, nData));
    if (CWinApp* pApp = AfxGetApp())
        pApp->OnDDECommand(command.data());
    return 0;
}

LRESULT CFrameWnd::OnDDETerminate(WPARAM wParam, LPARAM)
{
    ::PostMessageA(reinterpret_cast<HWND>(wParam), WM_DDE_TERMINATE, reinterpret_cast<WPARAM>(m_hWnd), 0);
    return 0;
}
