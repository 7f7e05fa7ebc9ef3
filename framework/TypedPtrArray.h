// CTypedPtrArray: CPtrArray or CObArray seen as an array of TYPE pointers.
#pragma once

#include "framework/ObArray.h"
#include "framework/PtrArray.h"

// Adds types only: it has no data of its own, and the work and the storage stay in BASE_CLASS.
// TYPE is itself a pointer type, as in CTypedPtrArray<CObArray, CItem*>.
template <class BASE_CLASS, class TYPE>
class CTypedPtrArray : public BASE_CLASS
{
public:
    TYPE GetAt(INT_PTR nIndex) const { return static_cast<TYPE>(BASE_CLASS::GetAt(nIndex)); }
    // Views the stored slot itself as a TYPE, so assigning through the reference changes the
    // array. No pointer adjustment happens, so with CObArray the CObject part must lie at the
    // start of the pointed-to object.
    TYPE& ElementAt(INT_PTR nIndex) { return reinterpret_cast<TYPE&>(BASE_CLASS::ElementAt(nIndex)); }
    void SetAt(INT_PTR nIndex, TYPE ptr) { BASE_CLASS::SetAt(nIndex, ptr); }
    void SetAtGrow(INT_PTR nIndex, TYPE ptr) { BASE_CLASS::SetAtGrow(nIndex, ptr); }
    INT_PTR Add(TYPE ptr) { return BASE_CLASS::Add(ptr); }
    INT_PTR Append(const CTypedPtrArray& src) { return BASE_CLASS::Append(src); }
    void Copy(const CTypedPtrArray& src) { BASE_CLASS::Copy(src); }
    void InsertAt(INT_PTR nIndex, TYPE ptr, INT_PTR nCount = 1) { BASE_CLASS::InsertAt(nIndex, ptr, nCount); }
    void InsertAt(INT_PTR nStartIndex, CTypedPtrArray* pNewArray) { BASE_CLASS::InsertAt(nStartIndex, pNewArray); }
    TYPE* GetData() { return reinterpret_cast<TYPE*>(BASE_CLASS::GetData()); }
    const TYPE* GetData() const { return reinterpret_cast<const TYPE*>(BASE_CLASS::GetData()); }
    TYPE& operator[](INT_PTR nIndex) { return ElementAt(nIndex); }
    // Returns a copy of the pointer, so a const array's slots can't be reassigned.
    TYPE operator[](INT_PTR nIndex) const { return GetAt(nIndex); }
};
