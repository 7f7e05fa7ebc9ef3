#pragma once
// CMutex: a kernel mutex; Lock waits for it, Unlock releases it.
#include <windows.h>
#include "framework/Object.h"

class CMutex : public CObject
{
public:
    explicit CMutex(BOOL bInitiallyOwn = FALSE, const char* lpszName = nullptr,
                    LPSECURITY_ATTRIBUTES lpsaAttribute = nullptr);
    ~CMutex() override;
    CMutex(const CMutex&) = delete;
    CMutex& operator=(const CMutex&) = delete;

    BOOL Lock(DWORD dwTimeout = INFINITE);
    BOOL Unlock();

    HANDLE m_hObject;
};
