/*
 * Run walks the thread's top-level windows and their descendants and has those with a pending
 * update region paint at once through UpdateWindow.
 */
#include "toolkit/PaintPump.h"

CPaintPump::CPaintPump(HWND hBusy, DWORD dwIntervalMs) : m_hBusy(hBusy), m_dwInterval(dwIntervalMs)
{
}

void CPaintPump::Run()
{
    DWORD dwNow = ::GetTickCount();
    // The unsigned difference survives a wrap of the tick count: from 0xFFFFFFF0 to 0x10 is 32 ms.
    if (m_bRan && dwNow - m_dwLast < m_dwInterval)
        return;
    m_bRan = true;
    m_dwLast = dwNow;
    ::EnumThreadWindows(::GetCurrentThreadId(), PaintWithChildren, (LPARAM)this);
}

// A parent before its children, as the system paints them.
BOOL CALLBACK CPaintPump::PaintWithChildren(HWND hWnd, LPARAM lParam)
{
    PaintOne(hWnd, lParam);
    ::EnumChildWindows(hWnd, PaintOne, lParam);
    return TRUE;
}

BOOL CALLBACK CPaintPump::PaintOne(HWND hWnd, LPARAM lParam)
{
    HWND hBusy = reinterpret_cast<CPaintPump*>(lParam)->m_hBusy;
    if (hWnd != hBusy && !::IsChild(hBusy, hWnd) && ::GetUpdateRect(hWnd, nullptr, FALSE))
        ::UpdateWindow(hWnd);
    // TRUE keeps the enumeration going to the next window.
    return TRUE;
}
