// A text template: typing its key in a note and inserting the template puts its text there.
#pragma once

#include "framework/String.h"

class CVelmoraTemplate
{
public:
    CVelmoraTemplate();
    virtual ~CVelmoraTemplate();

    CString m_strKey;
    CString m_strText;
};
