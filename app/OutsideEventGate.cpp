#include "app/OutsideEventGate.h"
#include "framework/Wnd.h"
#include <windows.h>
#include <utility>
#include <vector>

namespace
{
struct CWaiting
{
    COutsideEventGate::Event event;
    std::function<void()> action;
};

bool s_bLoopStarted = false;

std::vector<CWaiting>& Waiting()
{
    static std::vector<CWaiting> s_waiting;
    return s_waiting;
}

// Only the latest of these counts: each opens a note or a document in place of the one before,
// or does again what the one before would do.
bool LatestWins(COutsideEventGate::Event event)
{
    return event == COutsideEventGate::kOpenNoteLink || event == COutsideEventGate::kHandedOverFile ||
           event == COutsideEventGate::kDroppedFiles || event == COutsideEventGate::kCloseRequest ||
           event == COutsideEventGate::kMinimizeSave;
}

BOOL CALLBACK FindDisabled(HWND hWnd, LPARAM lParam)
{
    // the system keeps hidden disabled windows of its own (an input method's), which box nothing
    if (!::IsWindowEnabled(hWnd) && (::IsWindowVisible(hWnd) || CWnd::FromHandlePermanent(hWnd))) {
        *reinterpret_cast<bool*>(lParam) = true;
        return FALSE;
    }
    return TRUE;
}
}

bool COutsideEventGate::IsModalBoxUp()
{
    bool bFound = false;
    ::EnumThreadWindows(::GetCurrentThreadId(), FindDisabled, reinterpret_cast<LPARAM>(&bFound));
    return bFound;
}

bool COutsideEventGate::IsCommandBoxUp()
{
    return s_bLoopStarted && IsModalBoxUp();
}

void COutsideEventGate::LoopStarted()
{
    s_bLoopStarted = true;
}

void COutsideEventGate::Run(Event event, std::function<void()> action)
{
    std::vector<CWaiting>& waiting = Waiting();
    if (waiting.empty() && !IsModalBoxUp()) {
        action();
        return;
    }
    for (auto it = waiting.begin(); it != waiting.end() && LatestWins(event); ++it)
        if (it->event == event) {
            waiting.erase(it);
            break;
        }
    waiting.push_back({ event, std::move(action) });
}

void COutsideEventGate::RunWaiting()
{
    // an action that opens a box of its own makes the later ones wait again
    while (!Waiting().empty() && !IsModalBoxUp()) {
        CWaiting first = std::move(Waiting().front());
        Waiting().erase(Waiting().begin());
        first.action();
    }
}
