#pragma once
// Every command's name and shortcuts; rebuilds the connected frame's accelerator table from
// them and keeps the user's own shortcuts in "Users_Shortcuts.shortcuts".
#include <windows.h>
#include "app/CmdAccelOb.h"
#include "framework/Map.h"

class CFrameWnd;

typedef CMap<WORD, WORD, CCmdAccelOb*, CCmdAccelOb*> CMapWordToCmdAccel;
typedef CMap<CString, const char*, WORD, WORD> CMapStringToCommandId;

class CAcceleratorManager : public CObject
{
public:
    CAcceleratorManager();
    ~CAcceleratorManager() override;
    CAcceleratorManager(const CAcceleratorManager&) = delete;
    // Deep copy of the commands, the names and the default table; not the frame or the file state.
    CAcceleratorManager& operator=(const CAcceleratorManager& other);

    void Connect(CFrameWnd* pWnd, BOOL bAutoSave = TRUE);
    BOOL SetAccel(BYTE cVirt, WORD wIDCommand, WORD wKey, const CString& strName, bool bLocked);
    // Registers the command with every key the frame's current table gives it.
    BOOL CreateEntry(WORD wIDCommand, const CString& strName, bool bLocked);
    // Registers the command without keys, unless the name is already known.
    BOOL AddCommand(WORD wIDCommand, const CString& strName);
    BOOL RebuildAccelTable();
    BOOL CreateDefaultTable();
    BOOL ResetToDefault();
    BOOL IsDefaultTableSet() const { return m_bDefaultTable; }
    // No command name is registered; no command is in the table.
    BOOL IsMapStringCommandsEmpty() const { return m_mapAccelString.IsEmpty(); }
    BOOL IsAccelTableEmpty() const { return m_mapAccelTable.IsEmpty(); }

    // Reads the shortcuts file and applies its whole records; FALSE when there is no readable
    // file. A file that exists but cannot be read, or is damaged, leaves a problem to tell.
    BOOL Load(HKEY hRegKey, const CString& strRegKey);
    // What the last Load could not do, for the user; empty when nothing.
    const CString& GetLoadProblem() const { return m_strLoadProblem; }
    BOOL Reload();
    // Writes the unlocked shortcuts; refuses (FALSE) unless Load found the file missing or read
    // it in this run, so that an early stop or an unreadable file never loses the user's file.
    BOOL Write();
    void RemoveAll();

    BOOL DeleteAccel(BYTE cVirt, WORD wIDCommand, WORD wKey);
    BOOL DeleteEntry(WORD wIDCommand);
    BOOL DeleteEntry(const CString& strName);
    void GetRegKey(HKEY& hRegKey, CString& strRegKey) const;
    void SetRegKey(HKEY hRegKey, const CString& strRegKey);

    // The shortcuts file; the program folder's "Users_Shortcuts.shortcuts" unless set.
    CString GetFilePath() const;
    void SetFilePath(const CString& strPath) { m_strFilePath = strPath; }

    CFrameWnd* m_pWndConnected;
    CMapStringToCommandId m_mapAccelString;
    CMapWordToCmdAccel m_mapAccelTable;
    CMapWordToCmdAccel m_mapAccelTableSaved;
    BYTE m_bDefaultTable;
    HKEY m_hRegKey;
    CString m_szRegKey;
    BYTE m_bChanged;

private:
    static void DeleteCommands(CMapWordToCmdAccel& map);
    static void CopyCommands(const CMapWordToCmdAccel& from, CMapWordToCmdAccel& to);
    // Applies the file's records whose words are all whole and valid; FALSE when a record
    // was damaged or missing.
    BOOL ApplyWords(const DWORD* pWords, DWORD nWords);

    CString m_strFilePath;
    BOOL m_bLoaded;
    CString m_strLoadProblem;
};

// "Ctrl+Shift+F9" for a shortcut; TRUE when the text is not empty.
BOOL GetAccelText(BYTE cVirt, WORD wKey, CString& strText);
BOOL GetAccelText(const ACCEL& accel, CString& strText);
