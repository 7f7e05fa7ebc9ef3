#pragma once
// The settings object: every setting of "VlmSettings.ini" goes through it, and it
// carries run-time fields that the windows share.
#include <windows.h>
#include "app/IniFile.h"
#include "framework/String.h"

class CVelmoraSettings
{
public:
    CVelmoraSettings();
    virtual ~CVelmoraSettings();
    CVelmoraSettings(const CVelmoraSettings&) = delete;
    CVelmoraSettings& operator=(const CVelmoraSettings&) = delete;

    int WriteInt(const CString& section, const CString& key, int value);
    int WriteString(const CString& section, const CString& key, const CString& value);
    int WriteBinary(const CString& section, const CString& key, const BYTE* pData, UINT nBytes);
    int GetInt(const CString& section, const CString& key, int nDefault);
    CString GetString(const CString& section, const CString& key, const CString& strDefault);
    // A new array (freed by the caller with delete[]) and its length; FALSE, touching
    // nothing, when the value is empty.
    BOOL GetBinary(const CString& section, const CString& key, BYTE** ppData, UINT* pBytes);
    void ClearKey(const CString& section, const CString& key);
    // The names of the keys the section holds in the file, in either form.
    void GetKeys(const CString& section, CStringArray& keys);

    // Older settings files held entries "section key = value$", possibly over several lines.
    static CString ReadWholeFile(const CString& path);
    static CString FindOldEntry(const CString& path, const CString& pattern);
    static CString ExtractOldValue(const CString& entry);
    // Puts the new entry in the old one's place, found as FindOldEntry finds it (across
    // line ends); with no old entry it is added as a line of its own. Every other line
    // stays. FALSE, leaving the file as it was, when it is there but cannot be read or
    // when it cannot be written.
    static BOOL RewriteOldEntry(const CString& path, const CString& newEntry, const CString& oldEntry);

    // Encodes bytes as two letters each: 'A' + low nibble, then 'A' + high nibble.
    static CString EncodeBinary(const BYTE* pData, UINT nBytes);

    CString m_sFileName;          // file in the program folder that every operation uses
    BYTE m_bExitRequested;
    BYTE m_bMinimizeByClose;
    INT32 m_nHotKeyId;
    WORD m_wActShortcutKeyCode;
    WORD m_wActShortcutKeyModifiers;
    INT32 iNumBackCopies;
    BYTE m_bShowTreeHinths;
    BYTE m_bMinimizeAtStart;
    BYTE m_bTextColorPending;
    BYTE m_bTextFillPending;
    BYTE m_bDefaultInsCustomDate;
    BYTE m_bDefaultInsDate;
    BYTE m_bAllowOneInstance;
    BYTE m_bStandartTreeIcon;
    BYTE m_bEnableTreeIcons;
    BYTE m_bEnableTreeLines;
    BYTE m_bEnableTabIcons;
    BYTE m_bShowTabAsBottom;
    BYTE m_bAutoSaveByExit;
    BYTE m_bShowTipsOnFolder;
    BYTE m_bRightOrientation;
    WORD m_wPasteShortcutKeyCode;
    WORD m_wPasteShortcutKeyModifiers;
    INT32 m_iCurrentView;
    BYTE m_bForceViewSwitch;
    INT32 m_iPrevFolder;
    BYTE m_bKeyGeneratorOpen;
    INT32 m_iCurStyle;
    BYTE m_bNoteLocked;
    INT32 iDefType;
    INT32 bSetDef;
    INT32 iDefIcon;

private:
    // The file's lines in text mode; FALSE when it cannot be opened.
    static BOOL ReadLines(const CString& path, CStringArray& lines);
    void Load();
    void Save();
    CString FilePath() const;
    // The value of an old-format entry, or FALSE when there is none.
    BOOL ReadOldValue(const CString& section, const CString& key, CString& value);

    CIniFile m_IniFile;
};

extern CVelmoraSettings* g_pSettings;

// Whole degrees times 0.0174.
double DegreesToRadians(int nDegrees);
