// An array of strings.
#pragma once

#include "framework/Archive.h"
#include "framework/Array.h"
#include "framework/String.h"

// A string array that archives itself by handing the work to SerializeElements.
class CStringArray : public CArray<CString, const CString&>
{
public:
    void Serialize(CArchive& ar) override { SerializeElements(ar); }
};
