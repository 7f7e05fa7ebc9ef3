#pragma once
// A batch of window moves applied together; when the batch cannot grow, this and
// every later move is made at once instead.
#include <windows.h>

class CDeferWindowPos
{
public:
    // bDefer FALSE moves every window at once (a layout that is only queried).
    explicit CDeferWindowPos(int nWindows, BOOL bDefer = TRUE);
    ~CDeferWindowPos();
    CDeferWindowPos(const CDeferWindowPos&) = delete;
    CDeferWindowPos& operator=(const CDeferWindowPos&) = delete;

    void Move(HWND hWnd, HWND hWndAfter, int x, int y, int cx, int cy, UINT uFlags);
    void Move(HWND hWnd, const RECT& rc, UINT uFlags)
    { Move(hWnd, nullptr, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, uFlags); }
    // Applies the moves gathered so far; the destructor does it too.
    void End();
    BOOL IsDeferring() const { return m_hDWP != nullptr; }

private:
    HDWP m_hDWP;
};
