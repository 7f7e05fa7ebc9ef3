// An array of bytes.
#pragma once

#include "framework/Archive.h"
#include "framework/Array.h"

class CByteArray : public CArray<BYTE, BYTE>
{
public:
    void Serialize(CArchive& ar) override { SerializeElements(ar); }
};
