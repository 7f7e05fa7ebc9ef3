/*
 * Reads the version resource of a file and turns it, or the running system's version, into display
 * text. Load copies the whole resource into one owned buffer, and the lookups then return copies
 * of strings or numbers found inside it. String values are stored by language and code page, so
 * they need a translation, while the fixed version numbers do not. The free functions build on
 * this: GetVersionString passes the program's own path to GetVersionStringOf, which loads a block
 * and hands its numbers to FormatVersionString. The Windows version text is made separately, from
 * system calls and the registry.
 */
#include "app/VersionInfoBlock.h"

namespace {

CString FormatFourParts(DWORD dwMost, DWORD dwLeast)
{
    CString s;
    s.Format("%u.%u.%u.%u", HIWORD(dwMost), LOWORD(dwMost), HIWORD(dwLeast), LOWORD(dwLeast));
    return s;
}

}  // namespace

CVersionInfoBlock::CVersionInfoBlock() : m_pBlock(nullptr), m_dwTranslation(0) {}

CVersionInfoBlock::~CVersionInfoBlock()
{
    Release();
}

// Can be called repeatedly or with nothing loaded, since deleting a null pointer does nothing.
// Pointers obtained from FixedInfo are invalid afterwards.
void CVersionInfoBlock::Release()
{
    delete[] m_pBlock;
    m_pBlock = nullptr;
    m_dwTranslation = 0;
}

BOOL CVersionInfoBlock::Load(const CString& strPath)
{
    // Dropping the old block first lets one object load several files in turn, and a failed load
    // cannot leave the previous file's data behind.
    Release();
    DWORD dwHandle = 0;
    DWORD nSize = ::GetFileVersionInfoSizeA(strPath, &dwHandle);
    if (nSize == 0)
        return FALSE;
    m_pBlock = new BYTE[nSize];
    if (!::GetFileVersionInfoA(strPath, 0, nSize, m_pBlock)) {
        Release();
        return FALSE;
    }
    FindTranslation(m_dwTranslation);  // stays 0 when none is listed
    return TRUE;
}

BOOL CVersionInfoBlock::Create(const CString& strPath)
{
    DWORD dwListed = 0;
    // Load also accepts a resource without a translation, so the search is repeated here to tell
    // that case apart. The value found is not needed, as Load has already stored it.
    if (Load(strPath) && FindTranslation(dwListed))
        return TRUE;
    Release();
    return FALSE;
}

BOOL CVersionInfoBlock::FindTranslation(DWORD& dwTranslation) const
{
    WORD* pTranslation = nullptr;
    UINT nLength = 0;
    // The length must cover one language and code page pair before both words are read. Further
    // pairs are ignored.
    if (!m_pBlock || !::VerQueryValueA(m_pBlock, "\\VarFileInfo\\Translation", (void**)&pTranslation, &nLength) ||
        nLength < 2 * sizeof(WORD))
        return FALSE;
    // The resource lists the language first, and MAKELONG takes the low word first, hence the
    // swapped indexes. Language 0x0409 with code page 0x04E4 gives 0x040904E4, whose eight hex
    // digits are the block name GetValue asks for.
    dwTranslation = MAKELONG(pTranslation[1], pTranslation[0]);
    return TRUE;
}

CString CVersionInfoBlock::GetValue(const CString& strName, DWORD dwTranslation) const
{
    if (!m_pBlock)
        return CString();
    CString strQuery;
    strQuery.Format("\\StringFileInfo\\%08lx\\%s", (unsigned long)(dwTranslation ? dwTranslation : m_dwTranslation),
                    (const char*)strName);
    char* pValue = nullptr;
    UINT nLength = 0;
    if (!::VerQueryValueA(m_pBlock, strQuery, (void**)&pValue, &nLength) || !pValue || nLength == 0)
        return CString();
    // The text is copied out, so it outlives the block. The search for its end stops at nLength,
    // so a value without a terminator is not read past its end.
    return CString(pValue, (int)strnlen(pValue, nLength));
}

const VS_FIXEDFILEINFO* CVersionInfoBlock::FixedInfo() const
{
    VS_FIXEDFILEINFO* pInfo = nullptr;
    UINT nLength = 0;
    // The root query "\" yields the fixed part. The pointer leads into m_pBlock and is valid only
    // while that block is held, which is why GetFixedInfo copies the structure for outside
    // callers.
    if (!m_pBlock || !::VerQueryValueA(m_pBlock, "\\", (void**)&pInfo, &nLength) || nLength < sizeof(*pInfo))
        return nullptr;
    return pInfo;
}

CString CVersionInfoBlock::GetFileVersion() const
{
    const VS_FIXEDFILEINFO* p = FixedInfo();
    return p ? FormatFourParts(p->dwFileVersionMS, p->dwFileVersionLS) : CString();
}

CString CVersionInfoBlock::GetProductVersion() const
{
    const VS_FIXEDFILEINFO* p = FixedInfo();
    return p ? FormatFourParts(p->dwProductVersionMS, p->dwProductVersionLS) : CString();
}

BOOL CVersionInfoBlock::GetFixedInfo(VS_FIXEDFILEINFO& info) const
{
    const VS_FIXEDFILEINFO* p = FixedInfo();
    if (!p)
        return FALSE;
    info = *p;
    return TRUE;
}

CString GetExecutablePath()
{
    // A null module handle names the running program's own file.
    char szPath[MAX_PATH] = {};
    ::GetModuleFileNameA(nullptr, szPath, MAX_PATH);
    return szPath;
}

CString FormatVersionString(const CString& strName, WORD wMajor, WORD wMinor, WORD wBuild, WORD wRevision,
                            BOOL bNumbersOnly)
{
    const char* name = strName;
    int major = wMajor, minor = wMinor, build = wBuild, revision = wRevision;
    CString s;
    // Major version 0 marks a beta, and the zero is left out: 0.9 with build 2 and revision 4
    // reads "Beta 9.2 beta 4" after the name.
    if (major == 0) {
        if (revision != 0)
            s.Format("%s Beta %d.%d beta %d", name, minor, build, revision);
        else
            s.Format("%s Beta %d.%d", name, minor, build);
        return s;
    }
    // The revision packs two numbers: the last two digits are a beta number and the hundreds a
    // letter. The beta number wins when both are set, so 205 reads as beta 5.
    int beta = revision % 100, letter = revision / 100;
    if (beta != 0) {
        if (bNumbersOnly)
            s.Format("version %d.%d.%d.%d beta", major, minor, build, beta);
        else if (build == 0)
            s.Format("%s version %d.%d beta %d", name, major, minor, beta);
        else
            s.Format("%s version %d.%d.%d beta %d", name, major, minor, build, beta);
    } else if (letter != 0) {
        // Character 96 comes just before 'a', so letters 1 to 26 become a to z: version 1.3.27
        // with revision 200 ends in "1.3.27b". A build of 0 is left out.
        if (build == 0)
            s.Format("%s version %d.%d%c", name, major, minor, 96 + letter);
        else
            s.Format("%s version %d.%d.%d%c", name, major, minor, build, 96 + letter);
    } else if (build == 0) {
        if (bNumbersOnly)
            s.Format("%d.%d", major, minor);
        else
            s.Format("%s version %d.%d", name, major, minor);
    } else if (bNumbersOnly) {
        s.Format("%d.%d.%d", major, minor, build);
    } else {
        s.Format("%s version %d.%d.%d", name, major, minor, build);
    }
    return s;
}

CString GetVersionStringOf(const CString& strPath, BOOL bNumbersOnly)
{
    CVersionInfoBlock block;
    if (!block.Load(strPath))
        return "Application";
    VS_FIXEDFILEINFO info;
    // A resource can exist without the fixed part; the result is then empty, unlike the
    // "Application" given for no resource at all.
    if (!block.GetFixedInfo(info))
        return CString();
    DWORD dwTranslation = 0;
    // The product name needs a listed translation. Without one the name stays empty and the
    // numbers are still formatted.
    CString strName = block.FindTranslation(dwTranslation) ? block.GetValue("ProductName") : CString();
    return FormatVersionString(strName, HIWORD(info.dwFileVersionMS),
                               LOWORD(info.dwFileVersionMS), HIWORD(info.dwFileVersionLS),
                               LOWORD(info.dwFileVersionLS), bNumbersOnly);
}

CString GetVersionString(BOOL bNumbersOnly)
{
    return GetVersionStringOf(GetExecutablePath(), bNumbersOnly);
}

BOOL GetWindowsVersionText(CString& strText)
{
    OSVERSIONINFOEXA osvi = {};
    osvi.dwOSVersionInfoSize = sizeof(osvi);
    // The larger structure is tried first for its product type and suite fields. Systems that
    // refuse its size are asked again with the smaller one, which has the same leading layout.
    // bExtended records whether the extra fields may be used.
    BOOL bExtended = ::GetVersionExA((OSVERSIONINFOA*)&osvi);
    if (!bExtended) {
        osvi.dwOSVersionInfoSize = sizeof(OSVERSIONINFOA);
        if (!::GetVersionExA((OSVERSIONINFOA*)&osvi))
            return FALSE;
    }
    strText.Empty();
    DWORD major = osvi.dwMajorVersion, minor = osvi.dwMinorVersion;
    if (osvi.dwPlatformId == VER_PLATFORM_WIN32_WINDOWS && major == 4) {
        // The second character of the service text marks the later releases, so " B" selects OSR2
        // and " A" selects 98 SE.
        char sp = osvi.szCSDVersion[0] ? osvi.szCSDVersion[1] : '\0';
        if (minor == 0)
            strText = (sp == 'B' || sp == 'C') ? "Microsoft Windows 95 OSR2 " : "Microsoft Windows 95 ";
        else if (minor == 10)
            strText = sp == 'A' ? "Microsoft Windows 98 SE " : "Microsoft Windows 98 ";
        else if (minor == 90)
            strText = "Microsoft Windows Millennium Edition ";
    } else if (osvi.dwPlatformId == VER_PLATFORM_WIN32_NT) {
        if (major <= 4)
            strText += "Microsoft Windows NT ";
        else if (major == 5 && minor == 0)
            strText += "Microsoft Windows 2000 ";
        if (bExtended) {
            // Version 5.1 is named inside these branches and not with 2000 above, because its name
            // depends on the product type.
            if (osvi.wProductType == VER_NT_WORKSTATION) {
                if (major == 5 && minor == 1)
                    strText += "Microsoft Windows XP ";
                strText += (osvi.wSuiteMask & VER_SUITE_PERSONAL) ? "Home Edition " : "Professional ";
            } else if (osvi.wProductType == VER_NT_SERVER || osvi.wProductType == VER_NT_DOMAIN_CONTROLLER) {
                if (major == 5 && minor == 1)
                    strText += "Microsoft Windows .NET ";
                // The order matters when several suite bits are set: a mask with both the data
                // center and enterprise bits reads as DataCenter.
                if (osvi.wSuiteMask & VER_SUITE_DATACENTER)
                    strText += "DataCenter Server ";
                else if (osvi.wSuiteMask & VER_SUITE_ENTERPRISE)
                    strText += major == 4 ? "Advanced Server " : "Enterprise Server ";
                else if (osvi.wSuiteMask == VER_SUITE_BLADE)
                    strText += "Web Server ";
                else
                    strText += "Server ";
            }
        } else {
            HKEY hKey;
            char szType[80] = {};
            // One byte less than the zeroed buffer, so the text stays terminated whatever the
            // registry returns. If the key cannot be opened, szType stays empty and no edition is
            // added.
            DWORD nSize = sizeof(szType) - 1;
            if (::RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SYSTEM\\CurrentControlSet\\Control\\ProductOptions", 0,
                                KEY_QUERY_VALUE, &hKey) == ERROR_SUCCESS) {
                ::RegQueryValueExA(hKey, "ProductType", nullptr, nullptr, (BYTE*)szType, &nSize);
                ::RegCloseKey(hKey);
            }
            if (lstrcmpiA(szType, "WINNT") == 0)
                strText += "Professional ";
            else if (lstrcmpiA(szType, "LANMANNT") == 0)
                strText += "Server ";
            else if (lstrcmpiA(szType, "SERVERNT") == 0)
                strText += "Advanced Server ";
        }
        CString strBuild;
        // Names above version 4 stand without the numbers, while NT 4 and older need them:
        // "Microsoft Windows NT Professional version 4.0 Service Pack 6 (Build 1381)".
        if (major > 4)
            strBuild.Format("%s (Build %lu)", osvi.szCSDVersion, osvi.dwBuildNumber & 0xFFFF);
        else
            strBuild.Format("version %lu.%lu %s (Build %lu)", major, minor, osvi.szCSDVersion,
                            osvi.dwBuildNumber & 0xFFFF);
        strText += strBuild;
    }
    // Reached with no text for a 4.x system whose minor number has no name above, or for another
    // platform. The NT branch always adds at least the build.
    if (strText.IsEmpty())
        strText.Format("%lu.%lu build %lu", major, minor, osvi.dwBuildNumber);
    return TRUE;
}
