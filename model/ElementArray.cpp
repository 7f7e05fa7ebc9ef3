/*
 * Keeps a growable run of element pointers in one heap block whose own size, asked back from the
 * heap, is the capacity, so only the pointer and the count are stored. Add, InsertAt and Resize
 * get their room through Grow, which enlarges by half again, while SetSize, Reserve and FreeExtra
 * ask for an exact size. The elements pointed to are not owned: removing or freeing drops the
 * pointers alone.
 */
#include "model/ElementArray.h"
#include "framework/InvalidArgException.h"

#include <malloc.h>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

namespace
{
// As many as the size counts and the storage's byte size can hold.
const INT_PTR kMaxElements = SIZE_MAX / sizeof(XMLelement*) < 0x7FFFFFFF
                                 ? static_cast<INT_PTR>(SIZE_MAX / sizeof(XMLelement*))
                                 : 0x7FFFFFFF;
}

CElementArray::~CElementArray()
{
    std::free(m_pData);
}

size_t CElementArray::Checked(INT_PTR nIndex) const
{
    if (nIndex < 0 || nIndex >= static_cast<INT_PTR>(m_nSize))
        AfxThrowInvalidArgException();
    return static_cast<size_t>(nIndex);
}

INT_PTR CElementArray::Capacity() const
{
    return m_pData ? static_cast<INT_PTR>(_msize(m_pData) / sizeof(XMLelement*)) : 0;
}

void CElementArray::Reallocate(INT_PTR nCapacity)
{
    if (nCapacity == 0)
    {
        std::free(m_pData);
        m_pData = nullptr;
        return;
    }
    // When realloc fails it leaves the old block alone, so the array still holds its elements
    // after the exception.
    void* pData = std::realloc(m_pData, sizeof(XMLelement*) * static_cast<size_t>(nCapacity));
    if (!pData)
        throw std::bad_alloc();
    m_pData = static_cast<XMLelement**>(pData);
}

void CElementArray::Grow(INT_PTR nCount)
{
    if (nCount < 0 || nCount > kMaxElements)
        AfxThrowInvalidArgException();
    INT_PTR nCapacity = Capacity();
    if (nCount <= nCapacity)
        return;
    // From 4 places the capacity goes to 6, 9, 13; a larger request is met exactly, so asking 20
    // of 4 gives 20.
    nCapacity = nCapacity < 4 ? 4 : nCapacity + nCapacity / 2;
    if (nCapacity > kMaxElements)
        nCapacity = kMaxElements;
    Reallocate(nCapacity < nCount ? nCount : nCapacity);
}

void CElementArray::Resize(INT_PTR nNewSize)
{
    Grow(nNewSize);
    // Places past the count can hold stale pointers after a removal or shrink, so growing over
    // them must clear them.
    if (nNewSize > static_cast<INT_PTR>(m_nSize))
        std::memset(m_pData + m_nSize, 0, sizeof(XMLelement*) * static_cast<size_t>(nNewSize - m_nSize));
    m_nSize = static_cast<UINT32>(nNewSize);
}

void CElementArray::SetSize(INT_PTR nNewSize, INT_PTR /*nGrowBy*/)
{
    if (nNewSize < 0 || nNewSize > kMaxElements)
        AfxThrowInvalidArgException();
    // Allocating the exact size first leaves Grow, inside Resize, nothing to do; it could
    // otherwise take half again.
    if (nNewSize > Capacity())
        Reallocate(nNewSize);
    Resize(nNewSize);
}

void CElementArray::Reserve(INT_PTR nCount)
{
    if (nCount < 0 || nCount > kMaxElements)
        AfxThrowInvalidArgException();
    if (nCount > Capacity())
        Reallocate(nCount);
}

void CElementArray::FreeExtra()
{
    if (Capacity() > static_cast<INT_PTR>(m_nSize))
        Reallocate(m_nSize);
}

void CElementArray::RemoveAll()
{
    m_nSize = 0;
    Reallocate(0);
}

INT_PTR CElementArray::Add(XMLelement* pElement)
{
    Grow(static_cast<INT_PTR>(m_nSize) + 1);
    m_pData[m_nSize++] = pElement;
    return GetUpperBound();
}

void CElementArray::InsertAt(INT_PTR nIndex, XMLelement* pElement, INT_PTR nCount)
{
    if (nIndex < 0 || nCount < 0)
        AfxThrowInvalidArgException();
    // Inserting 2 at index 5 of 3 elements first makes 5, with NULL at 3 and 4, then 7, and fills
    // 5 and 6.
    if (nIndex > static_cast<INT_PTR>(m_nSize))
        Resize(nIndex);
    INT_PTR nOldSize = m_nSize;
    Resize(nOldSize + nCount);
    std::memmove(m_pData + nIndex + nCount, m_pData + nIndex,
                 sizeof(XMLelement*) * static_cast<size_t>(nOldSize - nIndex));
    for (INT_PTR i = 0; i < nCount; ++i)
        m_pData[nIndex + i] = pElement;
}

void CElementArray::RemoveAt(INT_PTR nIndex, INT_PTR nCount)
{
    // The count is compared with what is left after nIndex, so no sum can overflow.
    if (nIndex < 0 || nCount < 0 || nIndex > static_cast<INT_PTR>(m_nSize) ||
        nCount > static_cast<INT_PTR>(m_nSize) - nIndex)
        AfxThrowInvalidArgException();
    std::memmove(m_pData + nIndex, m_pData + nIndex + nCount,
                 sizeof(XMLelement*) * static_cast<size_t>(m_nSize - nIndex - nCount));
    m_nSize -= static_cast<UINT32>(nCount);
}
