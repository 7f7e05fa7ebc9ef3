/*
 * Writes a single line about the machine's processor from two sources: the registry entry of
 * processor 0 gives vendor and speed, and the SYSTEM_INFO read by the constructor gives the rest.
 * GetProcessorDescription appends the pieces in a fixed order, and the commas between them are
 * part of the pieces, so moving or dropping one changes the punctuation. The architecture decides
 * how level and stepping are worded. A value that cannot be read or named is reported as unknown,
 * and the text goes on.
 */
#include "app/ProcessorInfo.h"

namespace {

// Both numbers go to Format even when pszFormat uses one; printf-style formatting ignores the
// surplus argument.
CString Formatted(const char* pszFormat, unsigned n1, unsigned n2 = 0)
{
    CString s;
    s.Format(pszFormat, n1, n2);
    return s;
}

// A null name means the caller has no name for the level: level 15 then gives "Level: Unknown 15,
// ".
CString LevelText(const char* pszKnown, WORD wLevel)
{
    return pszKnown ? CString(pszKnown) : Formatted("Level: Unknown %u, ", wLevel);
}

}  // namespace

CProcessorInfo::CProcessorInfo()
{
    ::GetSystemInfo(&m_sysInfo);
}

CProcessorInfo::~CProcessorInfo() = default;

void CProcessorInfo::GetProcessorDescription(CString& strText) const
{
    strText.Empty();
    HKEY hKey;
    if (::RegOpenKeyExA(HKEY_LOCAL_MACHINE, "Hardware\\Description\\System\\CentralProcessor\\0", 0,
                        KEY_QUERY_VALUE, &hKey) == ERROR_SUCCESS) {
        char szVendor[65] = {};
        // The size passed is one less than the buffer, so the last byte stays zero and ends the
        // text even when the stored value fills 64 bytes without a terminator.
        DWORD nSize = 64, dwMHz = 0, nMHzSize = sizeof(dwMHz);
        if (::RegQueryValueExA(hKey, "VendorIdentifier", nullptr, nullptr, (BYTE*)szVendor, &nSize) == ERROR_SUCCESS)
            strText += CString("Vendor: ") + szVendor;
        else
            strText += "Vendor: Unknown";
        if (::RegQueryValueExA(hKey, "~MHz", nullptr, nullptr, (BYTE*)&dwMHz, &nMHzSize) == ERROR_SUCCESS)
            strText += Formatted(", Speed: %dMHz, ", dwMHz);
        else
            strText += ", Speed: Unknown, ";
        ::RegCloseKey(hKey);
    } else {
        strText += "Vendor: Unknown, Speed: Unknown, ";
    }

    switch (m_sysInfo.dwProcessorType) {
    case 386: strText += "Type: Intel 386, "; break;
    case 486: strText += "Type: Intel 486, "; break;
    case 586: strText += "Type: Intel Pentium compatible, "; break;
    case 4000: strText += "Type: MIPS, "; break;
    case 21064: strText += "Type: Alpha, "; break;
    default: strText += "Type: Unknown, "; break;
    }
    strText += Formatted("Number Of Processors: %lu, ", m_sysInfo.dwNumberOfProcessors);

    WORD wLevel = m_sysInfo.wProcessorLevel, r = m_sysInfo.wProcessorRevision;
    unsigned q = r / 100, m = r % 100;
    const char* pszLevel = nullptr;
    switch (m_sysInfo.wProcessorArchitecture) {
    case 0:
        strText += "Architecture: Intel, ";
        pszLevel = wLevel == 3 ? "Level: 80386, " : wLevel == 4 ? "Level: 80486, " : wLevel == 5 ? "Level: Pentium, "
                   : wLevel == 6 ? "Level: Pentium II/Pro, " : nullptr;
        strText += LevelText(pszLevel, wLevel);
        strText += (wLevel == 3 || wLevel == 4) ? Formatted("Stepping: %c%u", q, m) : Formatted("Stepping: %u-%u", q, m);
        break;
    case 1:
        strText += "Architecture: MIPS, ";
        strText += LevelText(wLevel == 4 ? "Level: R4000, " : nullptr, wLevel);
        strText += Formatted("Stepping: 00%u", r);
        break;
    case 2:
        strText += "Architecture: Alpha, ";
        strText += Formatted("Level: %u, ", wLevel);
        strText += Formatted("Stepping: %c%u", q, m);
        break;
    case 3:
        strText += "Architecture: PowerPC, ";
        pszLevel = wLevel == 1 ? "Level: 601, " : wLevel == 3 ? "Level: 603, " : wLevel == 4 ? "Level: 604, "
                   : wLevel == 6 ? "Level: 603+, " : wLevel == 9 ? "Level: 604+, " : wLevel == 20 ? "Level: 620, "
                   : nullptr;
        strText += LevelText(pszLevel, wLevel);
        strText += Formatted("Stepping: %u.%u", q, m);
        break;
    // 0xFFFF is the system's own value for an unknown architecture; the default branch takes other
    // numbers and keeps them in the text.
    case 0xFFFF:
        strText += "Architecture: Unknown, ";
        strText += LevelText(nullptr, wLevel);
        strText += Formatted("Stepping: %u-%u", q, m);
        break;
    default:
        strText += Formatted("Architecture: Unknown %u, ", m_sysInfo.wProcessorArchitecture);
        strText += LevelText(nullptr, wLevel);
        strText += Formatted("Stepping: %u-%u", q, m);
        break;
    }
}
