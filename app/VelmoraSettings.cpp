/*
 * Keeps the program's settings as text in one ini file in the program folder, with numbers,
 * strings and byte arrays converted on the way in and out. Every write ends in WriteString. A read
 * tries the ini entry first, then an older "section key = value$" entry, then the caller's
 * default. An empty ini value counts as missing, so an empty string cannot be told from an absent
 * key. The constructor fills the fields from the "Settings" section and sets g_pSettings, and the
 * destructor writes part of them back, so code using that pointer depends on the object's
 * lifetime.
 */
#include "app/VelmoraSettings.h"
#include <cstdlib>
#include <vector>
#include "app/FolderHelpers.h"
#include "framework/StdioFile.h"

CVelmoraSettings* g_pSettings = nullptr;

CVelmoraSettings::CVelmoraSettings()
{
    g_pSettings = this;
    // Load builds its path from this name, so the name has to be set first.
    m_sFileName = "VlmSettings.ini";
    Load();
}

CVelmoraSettings::~CVelmoraSettings()
{
    Save();
    // A later object takes over the global pointer when it is built, so only the object it still
    // points to may clear it.
    if (g_pSettings == this)
        g_pSettings = nullptr;
}

CString CVelmoraSettings::FilePath() const
{
    return GetAppFolder() + m_sFileName;
}

// ---- writing ----

int CVelmoraSettings::WriteString(const CString& section, const CString& key, const CString& value)
{
    // The path is built anew for each operation, so a change to the public m_sFileName takes
    // effect with the next read or write.
    m_IniFile.SetFile(FilePath());
    return m_IniFile.WriteString(section, key, value);
}

int CVelmoraSettings::WriteInt(const CString& section, const CString& key, int value)
{
    CString text;
    text.Format("%d", value);
    return WriteString(section, key, text);
}

CString CVelmoraSettings::EncodeBinary(const BYTE* pData, UINT nBytes)
{
    CString text;
    // Two letters for each byte and one place for the terminator. The byte 0x3C has low nibble 12
    // and high nibble 3, so it becomes "MD".
    char* p = text.GetBuffer((int)(2 * nBytes + 1));
    for (UINT i = 0; i < nBytes; ++i) {
        p[2 * i] = (char)('A' + (pData[i] & 0x0F));
        p[2 * i + 1] = (char)('A' + (pData[i] >> 4));
    }
    text.ReleaseBuffer((int)(2 * nBytes));
    return text;
}

int CVelmoraSettings::WriteBinary(const CString& section, const CString& key, const BYTE* pData, UINT nBytes)
{
    return WriteString(section, key, EncodeBinary(pData, nBytes));
}

void CVelmoraSettings::ClearKey(const CString& section, const CString& key)
{
    WriteString(section, key, "");
}

// ---- reading ----

BOOL CVelmoraSettings::ReadLines(const CString& path, CStringArray& lines)
{
    CStdioFile file;
    if (!file.Open(path, CFile::modeRead | CFile::shareDenyNone | CFile::typeText))
        return FALSE;
    CString line;
    while (file.ReadString(line))
        lines.Add(line);
    return TRUE;
}

CString CVelmoraSettings::ReadWholeFile(const CString& path)
{
    CStringArray lines;
    // The result is not checked: a file that cannot be opened gives empty text, in which no old
    // entry is found.
    ReadLines(path, lines);
    CString text;
    for (int i = 0; i < lines.GetSize(); ++i)
        text += lines[i];  // lines are joined without a separator
    return text;
}

BOOL CVelmoraSettings::RewriteOldEntry(const CString& path, const CString& newEntry, const CString& oldEntry)
{
    CStringArray lines;
    // A file that does not exist passes as an empty one and is created with the new entry. One
    // that exists but cannot be read stops here, or its contents would be replaced by the new
    // entry alone.
    if (!ReadLines(path, lines) && FileExists(path))
        return FALSE;
    CString text;                // the file, each line ended by CR LF
    CString joined;              // its lines without their ends, as the old entries are read
    std::vector<int> textIndex;  // where each character of joined stands in text
    for (int i = 0; i < lines.GetSize(); ++i) {
        for (int k = 0; k < lines[i].GetLength(); ++k)
            textIndex.push_back(text.GetLength() + k);
        joined += lines[i];
        text += lines[i] + "\r\n";
    }
    if (oldEntry.IsEmpty() || text.IsEmpty()) {
        text += newEntry + "\r\n";
    } else {
        // Matches are found in joined but replaced in text, through textIndex. Lines "ab" and "cd"
        // give joined "abcd" and indexes 0, 1, 4, 5; the old entry "bc" then covers text from 1 up
        // to 5, line end included.
        std::vector<int> starts;
        for (int s = joined.Find(oldEntry); s >= 0; s = joined.Find(oldEntry, s + oldEntry.GetLength()))
            starts.push_back(s);
        // Going from the last match to the first keeps the indexes of the earlier ones valid,
        // since each replacement can change the length of what follows it.
        for (auto it = starts.rbegin(); it != starts.rend(); ++it) {
            int nFirst = textIndex[*it], nEnd = textIndex[*it + oldEntry.GetLength() - 1] + 1;
            text = text.Left(nFirst) + newEntry + text.Mid(nEnd);
        }
    }
    return ReplaceFileBytes(path, text);
}

CString CVelmoraSettings::FindOldEntry(const CString& path, const CString& pattern)
{
    CString text = ReadWholeFile(path);
    int start = text.Find(pattern);
    if (start < 0)
        return CString();
    // The entry runs up to and including the first '$' after the pattern, so a value cannot hold
    // that character. Without a '$' the entry counts as absent.
    int end = text.Find('$', start);
    if (end < 0)
        return CString();
    return text.Mid(start, end - start + 1);
}

CString CVelmoraSettings::ExtractOldValue(const CString& entry)
{
    int eq = entry.Find(" = ");
    if (eq < 0)
        return CString();
    // Skipping two characters passes the blank and the equals sign but leaves the second blank: "S
    // k = 5$" gives " 5", which ReadOldValue trims.
    CString value = entry.Mid(eq + 2);
    value.Remove('$');
    return value;
}

BOOL CVelmoraSettings::ReadOldValue(const CString& section, const CString& key, CString& value)
{
    CString entry = FindOldEntry(FilePath(), section + " " + key + " = ");
    if (entry.IsEmpty())
        return FALSE;
    // The entry was copied out of the file above, so clearing the key cannot affect the value
    // returned.
    ClearKey(section, key);
    value = ExtractOldValue(entry);
    value.Trim();
    return TRUE;
}

void CVelmoraSettings::GetKeys(const CString& section, CStringArray& keys)
{
    m_IniFile.SetFile(FilePath());
    m_IniFile.GetKeys(section, keys);
    // and those of the older entries that a read of the key would find
    const CString text = ReadWholeFile(FilePath());
    const CString prefix = section + " ";
    for (int at = text.Find(prefix); at >= 0; at = text.Find(prefix, at + 1)) {
        const int nKey = at + prefix.GetLength();
        const int nEquals = text.Find(" = ", nKey);
        // This also rejects a missing " = " (-1) and an empty key name, as well as an entry with
        // no closing '$'.
        if (nEquals <= nKey || text.Find('$', nEquals) < 0)
            continue;
        const CString key = text.Mid(nKey, nEquals - nKey);
        // A '$' in the name means that the " = " belongs to a later entry. The second test accepts
        // only the first place where this key occurs, because FindOldEntry reads that one.
        if (key.Find('$') < 0 && text.Find(prefix + key + " = ") == at)
            keys.Add(key);
    }
}

CString CVelmoraSettings::GetString(const CString& section, const CString& key, const CString& strDefault)
{
    m_IniFile.SetFile(FilePath());
    CString value = m_IniFile.GetString(section, key);
    if (!value.IsEmpty())
        return value;
    if (!ReadOldValue(section, key, value))
        return strDefault;
    return value;
}

int CVelmoraSettings::GetInt(const CString& section, const CString& key, int nDefault)
{
    m_IniFile.SetFile(FilePath());
    CString value = m_IniFile.GetString(section, key);
    // Any text that is present is used, so one that does not start with a number gives 0 and not
    // nDefault.
    if (!value.IsEmpty())
        return atoi(value);
    if (!ReadOldValue(section, key, value))
        return nDefault;
    return atoi(value);
}

BOOL CVelmoraSettings::GetBinary(const CString& section, const CString& key, BYTE** ppData, UINT* pBytes)
{
    CString value = GetString(section, key, "");
    if (value.IsEmpty())
        return FALSE;
    // A last unpaired letter is dropped. A value of one letter thus gives a length of 0, still
    // with an array for the caller to free.
    UINT count = (UINT)value.GetLength() / 2;
    BYTE* data = new BYTE[count ? count : 1];
    for (UINT i = 0; i < count; ++i) {
        // This reverses EncodeBinary, low nibble first: "MD" gives 12 and 3, and 3 * 16 + 12 is
        // 0x3C again.
        BYTE low = (BYTE)(value[(int)(2 * i)] - 65);
        BYTE high = (BYTE)(value[(int)(2 * i + 1)] - 65);
        data[i] = (BYTE)(high * 16 + low);
    }
    *ppData = data;
    *pBytes = count;
    return TRUE;
}

// ---- the object's own keys ----

void CVelmoraSettings::Load()
{
    // These fields are run-time state: they start from fixed values and are not read from the
    // file. The index fields m_iCurrentView and m_iCurStyle start at -1, outside the range of
    // valid indexes.
    m_bExitRequested = 0;
    m_nHotKeyId = 0;
    m_bTextColorPending = 0;
    m_bTextFillPending = 0;
    m_iCurrentView = -1;
    m_bForceViewSwitch = 0;
    m_iPrevFolder = 0;
    m_bKeyGeneratorOpen = 0;
    m_iCurStyle = -1;
    m_bNoteLocked = 0;

    const CString s = "Settings";
    // Flags become exactly 0 or 1 whatever number the file holds, and words keep the low 16 bits.
    auto flag = [&](const char* key, int def) { return (BYTE)(GetInt(s, key, def) != 0); };
    auto word = [&](const char* key, int def) { return (WORD)(GetInt(s, key, def) & 0xFFFF); };
    bSetDef = GetInt(s, "bSetDef", 1);
    iDefType = GetInt(s, "iDefType", 2);
    iDefIcon = GetInt(s, "iDefIcon", 0);
    m_bMinimizeByClose = flag("m_bMinimizeByClose", 0);
    m_bMinimizeAtStart = flag("m_bMinimizeAtStart", 0);
    iNumBackCopies = GetInt(s, "iNumBackCopies", 2);
    m_bShowTreeHinths = flag("m_bShowTreeHinths", 0);
    m_bDefaultInsCustomDate = flag("m_bDefaultInsCustomDate", 0);
    m_bDefaultInsDate = flag("m_bDefaultInsDate", 0);
    m_bAllowOneInstance = flag("m_bAllowOneInstance", 0);
    m_bStandartTreeIcon = flag("m_bStandartTreeIcon", 0);
    m_wActShortcutKeyCode = word("m_wActShortcutKeyCode", VK_F12);
    m_wActShortcutKeyModifiers = word("m_wActShortcutKeyModifiers", MOD_CONTROL);
    m_wPasteShortcutKeyCode = word("m_wPasteShortcutKeyCode", VK_F12);
    m_wPasteShortcutKeyModifiers = word("m_wPasteShortcutKeyModifiers", MOD_CONTROL | MOD_SHIFT);
    m_bEnableTreeIcons = flag("m_bEnableTreeIcons", 1);
    m_bEnableTreeLines = flag("m_bEnableTreeLines", 1);
    m_bEnableTabIcons = flag("m_bEnableTabIcons", 1);
    m_bShowTabAsBottom = flag("m_bShowTabAsBottom", 0);
    m_bAutoSaveByExit = flag("m_bAutoSaveByExit", 0);
    m_bShowTipsOnFolder = flag("m_bShowTipsOnFolder", 1);
    m_bRightOrientation = flag("m_bRightOrientation", 0);
}

// Only these keys are written. Others that Load reads, such as the shortcut codes and
// m_bMinimizeAtStart, stay in the file as they are, so a change to those fields alone is not kept.
void CVelmoraSettings::Save()
{
    const CString s = "Settings";
    WriteInt(s, "iNumBackCopies", iNumBackCopies);
    WriteInt(s, "m_bShowTreeHinths", m_bShowTreeHinths ? 1 : 0);
    WriteInt(s, "m_bStandartTreeIcon", m_bStandartTreeIcon ? 1 : 0);
    WriteInt(s, "m_bEnableTreeIcons", m_bEnableTreeIcons ? 1 : 0);
    WriteInt(s, "m_bEnableTreeLines", m_bEnableTreeLines ? 1 : 0);
    WriteInt(s, "m_bEnableTabIcons", m_bEnableTabIcons ? 1 : 0);
    WriteInt(s, "m_bShowTabAsBottom", m_bShowTabAsBottom ? 1 : 0);
    WriteInt(s, "m_bAutoSaveByExit", m_bAutoSaveByExit ? 1 : 0);
    WriteInt(s, "m_bMinimizeByClose", m_bMinimizeByClose ? 1 : 0);
    WriteInt(s, "m_bShowTipsOnFolder", m_bShowTipsOnFolder ? 1 : 0);
    WriteInt(s, "m_bRightOrientation", m_bRightOrientation ? 1 : 0);
}

double DegreesToRadians(int nDegrees)
{
    // The factor is rounded: 180 degrees give 3.132, slightly less than pi.
    return nDegrees * 0.0174;
}
