#pragma once
// Paints the windows of this thread that wait for it while long work keeps the message
// loop from running. Nothing else is taken from the queue, so no other message (a
// command, another program's request) runs in the middle of the work; the busy window
// itself is painted once the work is done.
#include <windows.h>

class CPaintPump
{
public:
    explicit CPaintPump(HWND hBusy, DWORD dwIntervalMs = 100);
    CPaintPump(const CPaintPump&) = delete;
    CPaintPump& operator=(const CPaintPump&) = delete;

    // Paints what waits, at most once an interval (the first call always).
    void Run();

private:
    static BOOL CALLBACK PaintWithChildren(HWND hWnd, LPARAM lParam);
    static BOOL CALLBACK PaintOne(HWND hWnd, LPARAM lParam);

    HWND m_hBusy;
    DWORD m_dwInterval;
    DWORD m_dwLast = 0;
    bool m_bRan = false;
};
