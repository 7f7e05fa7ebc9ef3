// CArray: a growable array of values. A bad index throws CInvalidArgException.
#pragma once

#include "framework/InvalidArgException.h"
#include "framework/Object.h"

#include <type_traits>
#include <vector>

// Keeps the elements side by side in a std::vector, so growing may move them all: a pointer or
// reference from GetData or operator[] must not be kept across a call that adds elements. ARG_TYPE
// is how an element is passed in, by const reference unless a small type asks for by value.
template <class TYPE, class ARG_TYPE = const TYPE&>
class CArray : public CObject
{
public:
    CArray() = default;

    INT_PTR GetSize() const { return static_cast<INT_PTR>(m_data.size()); }
    INT_PTR GetCount() const { return GetSize(); }
    // -1 when empty, so a loop from 0 up to and including it doesn't run.
    INT_PTR GetUpperBound() const { return GetSize() - 1; }
    BOOL IsEmpty() const { return m_data.empty(); }

    // nGrowBy is accepted for compatibility; growth is geometric.
    void SetSize(INT_PTR nNewSize, INT_PTR nGrowBy = -1)
    {
        (void)nGrowBy;
        if (nNewSize < 0)
            AfxThrowInvalidArgException();
        // New elements are value-initialized (numbers become 0); shrinking drops elements from the
        // end.
        m_data.resize(static_cast<size_t>(nNewSize));
    }
    void FreeExtra() { m_data.shrink_to_fit(); }
    void RemoveAll() { m_data.clear(); }

    const TYPE& GetAt(INT_PTR nIndex) const { return m_data[Checked(nIndex)]; }
    TYPE& GetAt(INT_PTR nIndex) { return m_data[Checked(nIndex)]; }
    void SetAt(INT_PTR nIndex, ARG_TYPE newElement) { m_data[Checked(nIndex)] = newElement; }
    TYPE& ElementAt(INT_PTR nIndex) { return m_data[Checked(nIndex)]; }
    const TYPE& ElementAt(INT_PTR nIndex) const { return m_data[Checked(nIndex)]; }
    TYPE& operator[](INT_PTR nIndex) { return m_data[Checked(nIndex)]; }
    const TYPE& operator[](INT_PTR nIndex) const { return m_data[Checked(nIndex)]; }
    TYPE* GetData() { return m_data.empty() ? nullptr : m_data.data(); }
    const TYPE* GetData() const { return m_data.empty() ? nullptr : m_data.data(); }

    void SetAtGrow(INT_PTR nIndex, ARG_TYPE newElement)
    {
        if (nIndex < 0)
            AfxThrowInvalidArgException();
        TYPE copy(newElement); // newElement may live in this array
        // Index 5 in an array of 2 makes the size 6, with default elements at 2 to 4.
        if (nIndex >= GetSize())
            m_data.resize(static_cast<size_t>(nIndex) + 1);
        m_data[nIndex] = std::move(copy);
    }
    INT_PTR Add(ARG_TYPE newElement)
    {
        m_data.push_back(newElement);
        return GetUpperBound();
    }
    INT_PTR Append(const CArray& src)
    {
        // Also the index of the first appended element, which is what the caller gets back.
        INT_PTR nOldSize = GetSize();
        // src may be this array, and insert must not be given iterators into the vector it
        // changes.
        std::vector<TYPE> copy(src.m_data);
        m_data.insert(m_data.end(), copy.begin(), copy.end());
        return nOldSize;
    }
    void Copy(const CArray& src)
    {
        if (&src != this)
            m_data = src.m_data;
    }

    // Inserting past the end first grows the array with default elements.
    void InsertAt(INT_PTR nIndex, ARG_TYPE newElement, INT_PTR nCount = 1)
    {
        if (nIndex < 0 || nCount < 0)
            AfxThrowInvalidArgException();
        // Copied first because newElement may refer into this array, and the resize below could
        // move it.
        TYPE copy(newElement);
        // With 2 elements and index 5, this grows the array to 5, so the new elements start
        // exactly at 5.
        if (nIndex > GetSize())
            m_data.resize(static_cast<size_t>(nIndex));
        m_data.insert(m_data.begin() + nIndex, static_cast<size_t>(nCount), copy);
    }
    void InsertAt(INT_PTR nStartIndex, const CArray* pNewArray)
    {
        if (!pNewArray || nStartIndex < 0)
            AfxThrowInvalidArgException();
        // The copy lets an array be inserted into itself.
        std::vector<TYPE> copy(pNewArray->m_data);
        if (nStartIndex > GetSize())
            m_data.resize(static_cast<size_t>(nStartIndex));
        m_data.insert(m_data.begin() + nStartIndex, copy.begin(), copy.end());
    }
    void RemoveAt(INT_PTR nIndex, INT_PTR nCount = 1)
    {
        // The end may equal the size, so removing 0 elements at GetSize() is accepted.
        if (nIndex < 0 || nCount < 0 || nIndex + nCount > GetSize())
            AfxThrowInvalidArgException();
        m_data.erase(m_data.begin() + nIndex, m_data.begin() + nIndex + nCount);
    }

protected:
    // The archive form of the collections: the count, then each element as the archive
    // stores it. Loading refuses a count the bytes left cannot hold.
    template <class Archive>
    void SerializeElements(Archive& ar)
    {
        if (ar.IsStoring()) {
            ar.WriteCount(m_data.size());
            for (const TYPE& element : m_data)
                ar << element;
            return;
        }
        // The least a stored element can take: its own size for a number, otherwise one byte, such
        // as an empty string's length prefix. With 100 bytes left, a count of 30 ints (120 bytes)
        // is refused before the vector is allocated.
        const UINT nElementBytes = std::is_arithmetic<TYPE>::value ? sizeof(TYPE) : 1;
        std::vector<TYPE> data(ar.ReadCountOf(nElementBytes));
        for (TYPE& element : data)
            ar >> element;
        // Swapped in only after every element was read, so an exception midway leaves the old
        // contents in place.
        m_data.swap(data);
    }

private:
    size_t Checked(INT_PTR nIndex) const
    {
        // Tested while still signed: cast first, -1 would become a huge size_t.
        if (nIndex < 0 || nIndex >= GetSize())
            AfxThrowInvalidArgException();
        return static_cast<size_t>(nIndex);
    }

    std::vector<TYPE> m_data;
};
