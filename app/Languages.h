#pragma once
// One language file of the "Language\" folder as the Language menu offers it.
#include "framework/String.h"

class CLanguages
{
public:
    CLanguages(const CString& strName, int nCommandId) : m_strName(strName), m_nCommandId(nCommandId) {}

    CString m_strName;  // file name without folder and ".lg"
    int m_nCommandId;   // 40300 + the file's index in the folder listing
};
