// Ends the test program when a step takes far longer than any should: a hang
// fails the run at once, naming the step, instead of stopping it. A step may
// name a file to keep: it is copied where the step says before the end.
#pragma once

#include <windows.h>
#include <cstdio>
#include <mutex>
#include <string>
#include "StateWait.h"

class HangWatch
{
public:
    explicit HangWatch(DWORD dwLimitMs)
        : m_dwLimitMs(dwLimitMs), m_hBeat(::CreateEventA(nullptr, FALSE, FALSE, nullptr)),
          m_hDone(::CreateEventA(nullptr, TRUE, FALSE, nullptr))
    {
        m_hThread = ::CreateThread(nullptr, 0, Watch, this, 0, nullptr);
    }
    ~HangWatch()
    {
        ::SetEvent(m_hDone);
        ::WaitForSingleObject(m_hThread, INFINITE);
        ::CloseHandle(m_hThread);
        ::CloseHandle(m_hBeat);
        ::CloseHandle(m_hDone);
    }
    HangWatch(const HangWatch&) = delete;
    HangWatch& operator=(const HangWatch&) = delete;

    // A new step begins: the limit counts from now.
    void Step(const std::string& step, const std::string& keepFrom = "", const std::string& keepAs = "")
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_step = step;
            m_keepFrom = keepFrom;
            m_keepAs = keepAs;
        }
        ::SetEvent(m_hBeat);
    }

private:
    static DWORD WINAPI Watch(void* pParam)
    {
        HangWatch* pWatch = static_cast<HangWatch*>(pParam);
        HANDLE handles[] = { pWatch->m_hDone, pWatch->m_hBeat };
        for (;;)
        {
            DWORD dwResult = ::WaitForMultipleObjects(2, handles, FALSE, pWatch->m_dwLimitMs);
            if (dwResult == WAIT_OBJECT_0)
                return 0;
            if (dwResult == WAIT_TIMEOUT)
                break;
        }
        std::lock_guard<std::mutex> lock(pWatch->m_mutex);
        if (!pWatch->m_keepAs.empty())
            ::CopyFileA(pWatch->m_keepFrom.c_str(), pWatch->m_keepAs.c_str(), FALSE);
        fprintf(stderr, "%s hangs%s%s\n", pWatch->m_step.c_str(), pWatch->m_keepAs.empty() ? "" : ", kept as ",
                pWatch->m_keepAs.c_str());
        fflush(stderr);
        ::TerminateProcess(::GetCurrentProcess(), 3);
        return 0;
    }
    DWORD m_dwLimitMs;
    HANDLE m_hBeat;
    HANDLE m_hDone;
    HANDLE m_hThread;
    std::mutex m_mutex;
    std::string m_step, m_keepFrom, m_keepAs;
};
