#pragma once
// A gap buffer: an array with a movable hole, so that runs of insertions and
// deletions at one place cost nothing for the elements after it.
#include <algorithm>
#include <cstring>
#include <vector>

template <typename T>
class CSplitVector
{
public:
    int Length() const { return m_nLength; }

    T ValueAt(int nPos) const
    {
        if (nPos < 0 || nPos >= m_nLength)
            return T();
        return nPos < m_nPart1 ? m_body[nPos] : m_body[nPos + m_nGap];
    }
    T& operator[](int nPos) { return nPos < m_nPart1 ? m_body[nPos] : m_body[nPos + m_nGap]; }

    void SetValueAt(int nPos, T value)
    {
        if (nPos >= 0 && nPos < m_nLength)
            (*this)[nPos] = value;
    }

    void Insert(int nPos, T value) { InsertValue(nPos, 1, value); }

    void InsertValue(int nPos, int nCount, T value)
    {
        if (!Prepare(nPos, nCount))
            return;
        std::fill(&m_body[m_nPart1], &m_body[m_nPart1] + nCount, value);
        Commit(nCount);
    }

    void InsertFromArray(int nPos, const T* pValues, int nCount)
    {
        if (!Prepare(nPos, nCount))
            return;
        std::copy(pValues, pValues + nCount, &m_body[m_nPart1]);
        Commit(nCount);
    }

    void Delete(int nPos, int nCount)
    {
        if (nPos < 0 || nCount <= 0 || nPos + nCount > m_nLength)
            return;
        GapTo(nPos);
        m_nGap += nCount;
        m_nLength -= nCount;
    }

    void Clear()
    {
        std::vector<T>().swap(m_body);
        m_nLength = m_nPart1 = m_nGap = 0;
    }

    // Room for nCount elements in all, taken at once: an empty vector gets just that;
    // a full one grows by an eighth at least, so that reserving again and again stays linear.
    void Reserve(int nCount)
    {
        size_t nSize = m_body.size();
        if (static_cast<size_t>(nCount) > nSize)
            Grow(0, std::max<size_t>(nCount, nSize + nSize / 8));
    }

    size_t AllocatedBytes() const { return m_body.capacity() * sizeof(T); }

    // Copies nCount elements from nPos into pOut.
    void GetRange(T* pOut, int nPos, int nCount) const
    {
        if (nPos < 0 || nCount <= 0 || nPos + nCount > m_nLength)
            return;
        int nFirst = std::min(nCount, std::max(0, m_nPart1 - nPos));
        if (nFirst > 0)
            std::copy(&m_body[nPos], &m_body[nPos] + nFirst, pOut);
        if (nCount > nFirst)
            std::copy(&m_body[nPos + nFirst + m_nGap], &m_body[nPos + nFirst + m_nGap] + (nCount - nFirst),
                      pOut + nFirst);
    }

    // The elements from nPos on in one piece (moves the gap out of the range).
    const T* RangePointer(int nPos, int nCount)
    {
        if (nPos + nCount > m_nPart1 && nPos < m_nPart1)
            GapTo(nPos + nCount);
        if (m_body.empty())
            return nullptr;
        return nPos < m_nPart1 ? &m_body[nPos] : &m_body[nPos + m_nGap];
    }

private:
    bool Prepare(int nPos, int nCount)
    {
        if (nPos < 0 || nPos > m_nLength || nCount <= 0)
            return false;
        if (m_nGap < nCount)
            Grow(nCount);
        GapTo(nPos);
        return true;
    }
    void Commit(int nCount)
    {
        m_nPart1 += nCount;
        m_nLength += nCount;
        m_nGap -= nCount;
    }
    void GapTo(int nPos)
    {
        if (nPos == m_nPart1)
            return;
        if (nPos < m_nPart1)
            std::move_backward(&m_body[nPos], &m_body[m_nPart1], &m_body[m_nPart1] + m_nGap);
        else
            std::move(&m_body[m_nPart1 + m_nGap], &m_body[nPos + m_nGap], &m_body[m_nPart1]);
        m_nPart1 = nPos;
    }
    void Grow(int nNeeded, size_t nExactSize = 0)
    {
        size_t nNewSize = nExactSize ? nExactSize : std::max<size_t>(m_body.size() * 2, m_body.size() + nNeeded + 64);
        GapTo(m_nLength);  // the gap goes to the end, where the new room is
        m_body.reserve(nNewSize);
        m_body.resize(nNewSize);
        m_nGap = (int)nNewSize - m_nLength;
    }

    std::vector<T> m_body;
    int m_nLength = 0;
    int m_nPart1 = 0;
    int m_nGap = 0;
};
