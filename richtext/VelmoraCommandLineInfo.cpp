/*
 * Takes the switch "t" in lower case itself and passes every other parameter to the base class.
 */
#include "richtext/VelmoraCommandLineInfo.h"
#include <cstring>

void CVelmoraCommandLineInfo::ParseParam(const char* pszParam, BOOL bFlag, BOOL bLast)
{
    if (bFlag && strcmp(pszParam, "t") == 0)
        m_bForceTextMode = TRUE;
    else
        CCommandLineInfo::ParseParam(pszParam, bFlag, bLast);
}
