// A list of strings.
#pragma once

#include "framework/Archive.h"
#include "framework/List.h"
#include "framework/StringArray.h"
#include "framework/String.h"

class CStringList : public CList<CString, const CString&>
{
public:
    // The archive form: the count, then the strings. Loading appends them, and
    // appends nothing when the count or a string is damaged.
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring()) {
            ar.WriteCount(GetCount());
            for (POSITION pos = GetHeadPosition(); pos;)
                ar << GetNext(pos);
            return;
        }
        CStringArray strings;
        strings.Serialize(ar);
        for (INT_PTR i = 0; i < strings.GetSize(); ++i)
            AddTail(strings[i]);
    }
};
