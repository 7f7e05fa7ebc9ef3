/*
 * Keeps the list of styles in a file of its own by lending that file's name to the shared settings
 * object, whose usual Get and Write calls then go there. One section holds the count, the current
 * index and the names under numbered keys; a section named after each style holds its values, the
 * two format structures as letter pairs. Loading checks the letters before a format is taken over.
 * Saving fills a temporary file first and then moves it over the old one. The array owns the
 * loaded styles until Clear deletes them.
 */
#include "mainwnd/StylesStore.h"
#include "app/FolderHelpers.h"
#include "app/VelmoraSettings.h"

namespace
{
const char kStyles[] = "Styles";

// Index 0 gives "style0".
CString StyleKey(UINT nIndex)
{
    CString key;
    key.Format("style%u", nIndex);
    return key;
}

// Points the settings store at another file while it lives.
class CSettingsFileSwitch
{
public:
    // The old name is copied in the initializer list, before the body replaces it, and comes back
    // on every way out of the scope. The settings object must outlive the switch.
    CSettingsFileSwitch(CVelmoraSettings& settings, const CString& strFile)
        : m_Settings(settings), m_strPrevious(settings.m_sFileName)
    {
        m_Settings.m_sFileName = strFile;
    }
    ~CSettingsFileSwitch() { m_Settings.m_sFileName = m_strPrevious; }

private:
    CVelmoraSettings& m_Settings;
    CString m_strPrevious;
};
}

CStylesStore::CStylesStore(CVelmoraSettings& settings, const CString& strFile)
    : m_Settings(settings), m_strFile(strFile)
{
}

void CStylesStore::Load(CStylesArray& aStyles, int& nCurrentStyle)
{
    CSettingsFileSwitch use(m_Settings, m_strFile);
    for (UINT i = 0;; ++i) {
        UINT nCount = (UINT)m_Settings.GetInt(kStyles, "count", 0);
        // The cast turns a negative count into a huge one, so -1 is damaged as well. 1000 still
        // passes; with 1001 the loop tries at most 1000 styles and ends at the first without a
        // name.
        BOOL bDamagedCount = nCount > kMaxStyles;
        if (i >= (bDamagedCount ? kMaxStyles : nCount))
            break;
        CStyles* pStyle = LoadStyle(i, bDamagedCount);
        if (!pStyle)
            break;
        aStyles.Add(pStyle);
    }
    nCurrentStyle = m_Settings.GetInt(kStyles, "cursel", 0);
}

// With a damaged count the styles end at the first one without a name.
CStyles* CStylesStore::LoadStyle(UINT nIndex, BOOL bDamagedCount)
{
    CString strName = m_Settings.GetString(kStyles, StyleKey(nIndex), "");
    // With a sound count a nameless style is kept, so that the later ones keep their indexes.
    if (bDamagedCount && strName.IsEmpty())
        return nullptr;
    CStyles* pStyle = new CStyles;
    pStyle->m_strName = strName;
    pStyle->m_strTime = m_Settings.GetString(strName, "curTime", "");
    pStyle->m_strHotKey = m_Settings.GetString(strName, "HotKey", "");
    pStyle->m_wModifiers = (WORD)m_Settings.GetInt(strName, "Modifiers", 0);
    pStyle->m_wVirtualKeyCode = (WORD)m_Settings.GetInt(strName, "VirtualKeyCode", 0);
    LoadFormats(strName, pStyle->m_cf, pStyle->m_pf);
    return pStyle;
}

void CStylesStore::LoadFormats(const CString& strName, CHARFORMAT2A& cf, PARAFORMAT2& pf)
{
    // Decoded into a local first, because DecodeBlock may fail after it has written some bytes;
    // the caller's format then stays whole.
    PARAFORMAT2 para;
    if (DecodeBlock(m_Settings.GetString(strName, "ParaFormat", ""), (BYTE*)&para, sizeof para)) {
        pf = para;
        // The size and the mask are set here and not taken from the block; the character format
        // below is taken as stored.
        pf.cbSize = sizeof(PARAFORMAT2);
        pf.dwMask = 0x800001FF;
    }
    CHARFORMAT2A chars;
    if (DecodeBlock(m_Settings.GetString(strName, "CharFormat", ""), (BYTE*)&chars, sizeof chars))
        cf = chars;
}

// The first letter of a pair is the low half: "BA" gives 1, "AB" gives 16 and "PP" gives 15 * 16 +
// 15 = 255. Pairs beyond nBytes are ignored.
BOOL CStylesStore::DecodeBlock(const CString& strText, BYTE* pData, UINT nBytes)
{
    UINT nLength = (UINT)strText.GetLength();
    if (nLength % 2 != 0 || nLength / 2 < nBytes)
        return FALSE;
    for (UINT i = 0; i < nBytes; ++i) {
        char low = strText[(int)(2 * i)], high = strText[(int)(2 * i + 1)];
        if (low < 'A' || low > 'P' || high < 'A' || high > 'P')
            return FALSE;
        pData[i] = (BYTE)((high - 'A') * 16 + (low - 'A'));
    }
    return TRUE;
}

BOOL CStylesStore::Save(const CStylesArray& aStyles, int nCurrentStyle)
{
    CString strTarget = GetAppFolder() + m_strFile;
    CString strTemp = m_strFile + ".tmp";
    // The settings get the bare name and the file calls the full path, and both must mean the same
    // file. A leftover is deleted first, since its old keys would otherwise mix with the new ones.
    CString strTempPath = GetAppFolder() + strTemp;
    ::DeleteFileA(strTempPath);
    BOOL bWritten;
    {
        // The block ends the switch before the file is moved.
        CSettingsFileSwitch use(m_Settings, strTemp);
        bWritten = WriteAll(aStyles, nCurrentStyle);
    }
    // A failed write skips the move, so the old file stays and the temporary one is deleted.
    if (bWritten && ::MoveFileExA(strTempPath, strTarget, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return TRUE;
    ::DeleteFileA(strTempPath);
    return FALSE;
}

BOOL CStylesStore::WriteAll(const CStylesArray& aStyles, int nCurrentStyle)
{
    BOOL bOk = m_Settings.WriteInt(kStyles, "count", (int)aStyles.GetSize()) != 0;
    // The first failed write ends the loop, and "cursel" is then not written either.
    for (int i = 0; bOk && i < aStyles.GetSize(); ++i) {
        const CStyles* pStyle = aStyles[i];
        const CString& name = pStyle->m_strName;
        bOk = m_Settings.WriteString(kStyles, StyleKey((UINT)i), name) &&
              m_Settings.WriteBinary(name, "CharFormat", (const BYTE*)&pStyle->m_cf, sizeof pStyle->m_cf) &&
              m_Settings.WriteBinary(name, "ParaFormat", (const BYTE*)&pStyle->m_pf, sizeof pStyle->m_pf) &&
              m_Settings.WriteString(name, "curTime", pStyle->m_strTime) &&
              m_Settings.WriteString(name, "HotKey", pStyle->m_strHotKey) &&
              m_Settings.WriteInt(name, "Modifiers", pStyle->m_wModifiers) &&
              m_Settings.WriteInt(name, "VirtualKeyCode", pStyle->m_wVirtualKeyCode);
    }
    return bOk && m_Settings.WriteInt(kStyles, "cursel", nCurrentStyle) != 0;
}

void CStylesStore::Clear(CStylesArray& aStyles)
{
    for (int i = 0; i < aStyles.GetSize(); ++i)
        delete aStyles[i];
    aStyles.RemoveAll();
}
