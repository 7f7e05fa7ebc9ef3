/*
 * Wraps a Win32 mutex handle, created in the constructor and closed in the destructor.
 */
#include "framework/Mutex.h"

CMutex::CMutex(BOOL bInitiallyOwn, const char* lpszName, LPSECURITY_ATTRIBUTES lpsaAttribute)
    : m_hObject(::CreateMutexA(lpsaAttribute, bInitiallyOwn, lpszName))
{
}

CMutex::~CMutex()
{
    if (m_hObject)
        ::CloseHandle(m_hObject);
}

BOOL CMutex::Lock(DWORD dwTimeout)
{
    DWORD dwResult = ::WaitForSingleObject(m_hObject, dwTimeout);
    // An abandoned mutex also counts as locked, because the wait gave this thread ownership.
    return dwResult == WAIT_OBJECT_0 || dwResult == WAIT_ABANDONED;
}

BOOL CMutex::Unlock()
{
    return ::ReleaseMutex(m_hObject);
}
