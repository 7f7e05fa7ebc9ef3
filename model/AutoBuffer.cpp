/*
 * Owns one heap block of bytes together with its size; a copy gets a block of its own.
 */
#include "model/AutoBuffer.h"
#include <string.h>

CAutoBuffer::CAutoBuffer(DWORD iSize) : m_pBuffer(NULL), m_iSize(0)
{
    Allocate(iSize);
}

CAutoBuffer::CAutoBuffer(const CAutoBuffer& buffer) : m_pBuffer(NULL), m_iSize(0)
{
    *this = buffer;
}

CAutoBuffer& CAutoBuffer::operator=(const CAutoBuffer& buffer)
{
    // Without this check, self-assignment would free the bytes it is about to copy.
    if (this == &buffer)
        return *this;
    Release();
    if (buffer.m_iSize)
    {
        Allocate(buffer.m_iSize);
        memcpy(m_pBuffer, buffer.m_pBuffer, m_iSize);
    }
    return *this;
}

char* CAutoBuffer::Allocate(DWORD iSize, bool bZeroMemory)
{
    if (iSize != m_iSize)
    {
        Release();
        if (iSize)
        {
            m_pBuffer = new char[iSize];
            // The size is set after new succeeds, so a throwing new leaves the object empty: NULL
            // and 0.
            m_iSize = iSize;
        }
    }
    if (bZeroMemory && m_pBuffer)
        memset(m_pBuffer, 0, m_iSize);
    return m_pBuffer;
}

void CAutoBuffer::Release()
{
    delete[] m_pBuffer;
    m_pBuffer = NULL;
    m_iSize = 0;
}
