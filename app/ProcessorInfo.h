#pragma once
// The processor as the crash report describes it.
#include <windows.h>
#include "framework/String.h"

class CProcessorInfo
{
public:
    CProcessorInfo();
    virtual ~CProcessorInfo();

    // "Vendor: ..., Speed: ...MHz, Type: ..., Number Of Processors: n, Architecture: ..., Level: ..., Stepping: ..."
    void GetProcessorDescription(CString& strText) const;

private:
    SYSTEM_INFO m_sysInfo;
};
