#pragma once
// The command-line record of the rich-text options, with the text-mode switch "/t".
#include "framework/WinApp.h"

class CVelmoraCommandLineInfo : public CCommandLineInfo
{
public:
    BOOL m_bForceTextMode = FALSE;
    void ParseParam(const char* pszParam, BOOL bFlag, BOOL bLast) override;
};
