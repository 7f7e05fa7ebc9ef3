// An array of DWORDs.
#pragma once

#include "framework/Archive.h"
#include "framework/Array.h"

// Archives its contents by handing them to the base template's SerializeElements.
class CDWordArray : public CArray<DWORD, DWORD>
{
public:
    void Serialize(CArchive& ar) override { SerializeElements(ar); }
};
