// One attachment of a note: its stream in the document, the file it came from, its date.
#pragma once

#include "framework/Framework.h"

class CAttachment
{
public:
    CAttachment() {}
    virtual ~CAttachment() {}

    CString m_strName;
    CString m_strSourcePath;
    CString m_strCreateDate;
};
