/*
 * Polls a condition until it holds or a time limit passes, either sleeping between the asks or
 * running the thread's messages; the timer wait builds on the second way.
 */
#include "StateWait.h"
#include <windows.h>
#include "RealInput.h"

bool WaitFor(const std::function<bool()>& done, int nMs)
{
    const DWORD dwStart = ::GetTickCount();
    // The unsigned difference stays right when the tick count wraps to zero.
    while (::GetTickCount() - dwStart < (DWORD)nMs) {
        if (done())
            return true;
        ::Sleep(50);
    }
    // One last ask, so even a limit of 0 tests the state once.
    return done();
}

bool PumpUntil(const std::function<bool()>& done, int nMs)
{
    const DWORD dwStart = ::GetTickCount();
    while (::GetTickCount() - dwStart < (DWORD)nMs) {
        if (done())
            return true;
        PumpWaiting();
        ::Sleep(5);
    }
    return done();
}

namespace
{
bool g_bTimerGoneOff = false;

void CALLBACK TimerGoneOff(HWND, UINT, UINT_PTR, DWORD)
{
    g_bTimerGoneOff = true;
}
}

bool PumpPastTimer(unsigned nMs)
{
    g_bTimerGoneOff = false;
    const UINT_PTR nTimer = ::SetTimer(nullptr, 0, nMs, TimerGoneOff);
    const bool bGoneOff = nTimer && PumpUntil([] { return g_bTimerGoneOff; });
    ::KillTimer(nullptr, nTimer);
    return bGoneOff;
}
