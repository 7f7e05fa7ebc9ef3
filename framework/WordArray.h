// An array of WORDs.
#pragma once

#include "framework/Archive.h"
#include "framework/Array.h"

class CWordArray : public CArray<WORD, WORD>
{
public:
    void Serialize(CArchive& ar) override { SerializeElements(ar); }
};
