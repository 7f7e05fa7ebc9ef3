// A growable array of element pointers, as CArray<XMLelement*> but in 12 bytes
// (8 on 32 bit) instead of 32: a note tree holds one in every element, most of
// them empty. The capacity is the size of the storage block itself.
// A bad index throws CInvalidArgException.
#pragma once

#include <windows.h>

class XMLelement;

// Packed to 4 bytes, so that the int after it in an element fills its last 8 bytes.
#pragma pack(push, 4)
class CElementArray
{
public:
    CElementArray() = default;
    ~CElementArray();

    INT_PTR GetSize() const { return m_nSize; }
    INT_PTR GetCount() const { return m_nSize; }
    INT_PTR GetUpperBound() const { return static_cast<INT_PTR>(m_nSize) - 1; }
    BOOL IsEmpty() const { return m_nSize == 0; }

    // Grows to exactly nNewSize places, the new ones NULL; nGrowBy is accepted for compatibility.
    void SetSize(INT_PTR nNewSize, INT_PTR nGrowBy = -1);
    // Room for nCount elements in all, so that adding up to that many allocates no more.
    void Reserve(INT_PTR nCount);
    void FreeExtra();
    // Empties the array and frees its storage.
    void RemoveAll();

    XMLelement* GetAt(INT_PTR nIndex) const { return m_pData[Checked(nIndex)]; }
    XMLelement*& operator[](INT_PTR nIndex) { return m_pData[Checked(nIndex)]; }
    XMLelement* operator[](INT_PTR nIndex) const { return m_pData[Checked(nIndex)]; }
    XMLelement** GetData() { return m_nSize ? m_pData : nullptr; }
    XMLelement* const* GetData() const { return m_nSize ? m_pData : nullptr; }

    INT_PTR Add(XMLelement* pElement);
    // Inserting past the end first grows the array with NULL elements.
    void InsertAt(INT_PTR nIndex, XMLelement* pElement, INT_PTR nCount = 1);
    void RemoveAt(INT_PTR nIndex, INT_PTR nCount = 1);

private:
    size_t Checked(INT_PTR nIndex) const;
    INT_PTR Capacity() const;
    // Storage for exactly nCapacity elements.
    void Reallocate(INT_PTR nCapacity);
    // Storage for at least nCount elements, growing by half again when it must grow.
    void Grow(INT_PTR nCount);
    void Resize(INT_PTR nNewSize);

    XMLelement** m_pData = nullptr;
    UINT32 m_nSize = 0;

    CElementArray(const CElementArray&) = delete;
    CElementArray& operator=(const CElementArray&) = delete;
};
#pragma pack(pop)
