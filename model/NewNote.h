// What a new note is made with.
#pragma once

#include "framework/String.h"

struct CNewNote
{
    CString strName;
    int nType;
    int nIcon;
    CString strText;        // its body
    bool bSelected = true;  // the new note is the selected one
    CString strDescription;
    CString strPassword;  // written before the text
};
