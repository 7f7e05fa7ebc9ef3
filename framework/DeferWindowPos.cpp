/*
 * Gathers window moves into one system batch, or makes them singly when there is no batch handle.
 */
#include "framework/DeferWindowPos.h"

CDeferWindowPos::CDeferWindowPos(int nWindows, BOOL bDefer)
    : m_hDWP(bDefer ? ::BeginDeferWindowPos(nWindows > 0 ? nWindows : 1) : nullptr)
{
}

CDeferWindowPos::~CDeferWindowPos()
{
    End();
}

void CDeferWindowPos::Move(HWND hWnd, HWND hWndAfter, int x, int y, int cx, int cy, UINT uFlags)
{
    if (m_hDWP) {
        m_hDWP = ::DeferWindowPos(m_hDWP, hWnd, hWndAfter, x, y, cx, cy, uFlags);
        if (m_hDWP)
            return;
    }
    ::SetWindowPos(hWnd, hWndAfter, x, y, cx, cy, uFlags);
}

void CDeferWindowPos::End()
{
    if (m_hDWP)
        ::EndDeferWindowPos(m_hDWP);
    // Cleared so that the destructor's End after an explicit one does nothing.
    m_hDWP = nullptr;
}
