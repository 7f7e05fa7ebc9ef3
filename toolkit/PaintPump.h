#pragma once
// Paints the windows of this thread that wait for it while long work keeps the message
// loop from running. The busy window's own painting waits until the work is done.
#include <windows.h>

class CPaintPump
{
public:
    explicit CPaintPump(HWND hBusy, DWORD dwIntervalMs = 100);
    ~CPaintPump();
    CPaintPump(const CPaintPump&) = delete;
    CPaintPump& operator=(const CPaintPump&) = delete;

    // Paints what waits, at most once an interval (the first call always).
    void Run();

private:
    HWND m_hBusy;
    DWORD m_dwInterval;
    DWORD m_dwLast = 0;
    bool m_bRan = false;
    bool m_bPutOff = false;  // the busy window's painting was held back
};
