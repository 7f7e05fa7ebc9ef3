#include "toolkit/PaintPump.h"

namespace
{
// A window that paints without validating stays waiting; it must not hold the work up.
const int kMaxPaintsPerRun = 64;
}

CPaintPump::CPaintPump(HWND hBusy, DWORD dwIntervalMs) : m_hBusy(hBusy), m_dwInterval(dwIntervalMs)
{
}

CPaintPump::~CPaintPump()
{
    if (m_bPutOff && ::IsWindow(m_hBusy))
        ::RedrawWindow(m_hBusy, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void CPaintPump::Run()
{
    DWORD dwNow = ::GetTickCount();
    if (m_bRan && dwNow - m_dwLast < m_dwInterval)
        return;
    m_bRan = true;
    m_dwLast = dwNow;
    MSG msg;
    for (int i = 0; i < kMaxPaintsPerRun && ::PeekMessageA(&msg, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE); ++i) {
        if (msg.hwnd == m_hBusy || ::IsChild(m_hBusy, msg.hwnd)) {
            ::ValidateRect(msg.hwnd, nullptr);
            m_bPutOff = true;
            continue;
        }
        ::DispatchMessageA(&msg);
    }
}
