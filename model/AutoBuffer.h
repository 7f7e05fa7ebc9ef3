#pragma once
#include <windows.h>

// A heap byte block that frees itself; copies copy the bytes.
class CAutoBuffer
{
public:
    CAutoBuffer() : m_pBuffer(NULL), m_iSize(0) {}
    explicit CAutoBuffer(DWORD iSize);
    CAutoBuffer(const CAutoBuffer& buffer);
    CAutoBuffer& operator=(const CAutoBuffer& buffer);
    virtual ~CAutoBuffer() { Release(); }

    // Keeps the block when it already has this size; size 0 leaves none.
    char* Allocate(DWORD iSize, bool bZeroMemory = false);
    void Release();

    char* GetBuffer() const { return m_pBuffer; }
    DWORD GetSize() const { return m_iSize; }
    bool IsAllocated() const { return m_pBuffer != NULL; }
    operator char*() const { return m_pBuffer; }

private:
    char* m_pBuffer;
    DWORD m_iSize;
};
