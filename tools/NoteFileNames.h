// Note names as the names of files and directories written for them: cleaned so that
// each stays one name inside its folder, and kept apart within one run.
#pragma once

#include <set>
#include <string>
#include "framework/String.h"

class CNoteFileNames
{
public:
    static const int kMaxLength = 100;

    // \ / : * ? " < > | and control characters become "_", trailing dots and blanks go,
    // a device name (also before an extension) gets "_" in front, empty becomes "_",
    // at most kMaxLength characters.
    static CString Clean(const CString& strName);

    // The cleaned name, unique in the directory for this run (letter case ignored):
    // a name taken before gets " (2)", " (3)" ... appended.
    CString Claim(const CString& strDirectory, const CString& strName);
    void Reset() { m_taken.clear(); }

private:
    BOOL Take(const CString& strDirectory, const CString& strName);
    std::set<std::string> m_taken;
};
