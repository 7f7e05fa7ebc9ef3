#include "toolkit/BoxWaitedFor.h"

namespace {
struct CBoxSearch
{
    HWND hOwner, hBox;
};

BOOL CALLBACK FindOwnedBox(HWND hWnd, LPARAM lParam)
{
    auto* pSearch = reinterpret_cast<CBoxSearch*>(lParam);
    char szClass[8] = {};
    if (::GetWindow(hWnd, GW_OWNER) != pSearch->hOwner || !::IsWindowVisible(hWnd) ||
        !::GetClassNameA(hWnd, szClass, sizeof szClass) || lstrcmpA(szClass, "#32770") != 0)
        return TRUE;
    pSearch->hBox = hWnd;
    return FALSE;
}

// A shown box of this thread that the window owns; the last active one when it is such a box.
HWND BoxOwnedBy(HWND hOwner)
{
    HWND hLast = ::GetLastActivePopup(hOwner);
    if (hLast && hLast != hOwner && ::IsWindowVisible(hLast))
        return hLast;
    CBoxSearch search = { hOwner, nullptr };
    ::EnumThreadWindows(::GetCurrentThreadId(), FindOwnedBox, reinterpret_cast<LPARAM>(&search));
    return search.hBox;
}
}  // namespace

HWND BoxWaitedFor(HWND hWnd)
{
    for (int nDepth = 0; hWnd && !::IsWindowEnabled(hWnd) && nDepth < 32; ++nDepth) {
        HWND hBox = BoxOwnedBy(hWnd);
        if (!hBox)
            break;
        hWnd = hBox;
    }
    return hWnd;
}
