/*
 * Keeps the program's keyboard shortcuts and installs them in the connected window. One map leads
 * from command id to a CCmdAccelOb with its shortcuts, a second from name to id, and a third holds
 * the default shortcuts; the first two must change together. The usual path is Connect, then
 * registering commands, CreateDefaultTable, and Load, which replaces shortcuts of known commands
 * from the file and calls RebuildAccelTable. Write stores the unlocked shortcuts again. The maps
 * own their command objects, so removal from a map goes with a delete.
 */
#include "app/AcceleratorManager.h"
#include <algorithm>
#include <vector>
#include "app/BasedApp.h"
#include "framework/FrameWnd.h"

namespace {

const char kShortcutsFileName[] = "Users_Shortcuts.shortcuts";
const DWORD kTableMarker = 0xFFFF;
// Together these flags are 0x1F; IsShortcutWord refuses a word with other bits in its flag byte.
const BYTE kValidVirtFlags = FVIRTKEY | FNOINVERT | FSHIFT | FCONTROL | FALT;

}  // namespace

CAcceleratorManager::CAcceleratorManager()
    : m_pWndConnected(nullptr), m_bDefaultTable(0), m_hRegKey(HKEY_CURRENT_USER), m_bChanged(0), m_bLoaded(FALSE)
{
}

CAcceleratorManager::~CAcceleratorManager()
{
    RemoveAll();
}

void CAcceleratorManager::DeleteCommands(CMapWordToCmdAccel& map)
{
    for (POSITION pos = map.GetStartPosition(); pos;) {
        WORD wID;
        CCmdAccelOb* pCmd;
        // GetNextAssoc moves pos on before the object is deleted. The map still holds the dead
        // pointers until RemoveAll below.
        map.GetNextAssoc(pos, wID, pCmd);
        delete pCmd;
    }
    map.RemoveAll();
}

// Gives the target command objects of its own, so both managers can delete theirs. The target
// should be empty, because SetAt would overwrite an existing pointer without deleting its object.
void CAcceleratorManager::CopyCommands(const CMapWordToCmdAccel& from, CMapWordToCmdAccel& to)
{
    for (POSITION pos = from.GetStartPosition(); pos;) {
        WORD wID;
        CCmdAccelOb* pCmd;
        from.GetNextAssoc(pos, wID, pCmd);
        CCmdAccelOb* pCopy = new CCmdAccelOb;
        *pCopy = *pCmd;
        to.SetAt(wID, pCopy);
    }
}

void CAcceleratorManager::RemoveAll()
{
    DeleteCommands(m_mapAccelTable);
    DeleteCommands(m_mapAccelTableSaved);
    m_mapAccelString.RemoveAll();
}

CAcceleratorManager& CAcceleratorManager::operator=(const CAcceleratorManager& other)
{
    // Without this test RemoveAll would empty the very maps that are to be copied.
    if (this == &other)
        return *this;
    RemoveAll();
    CopyCommands(other.m_mapAccelTable, m_mapAccelTable);
    CopyCommands(other.m_mapAccelTableSaved, m_mapAccelTableSaved);
    for (POSITION pos = other.m_mapAccelString.GetStartPosition(); pos;) {
        CString strName;
        WORD wID;
        other.m_mapAccelString.GetNextAssoc(pos, strName, wID);
        m_mapAccelString.SetAt(strName, wID);
    }
    // The connected window, registry key, file path and loaded state are not copied; the target
    // keeps its own.
    m_bDefaultTable = other.m_bDefaultTable;
    return *this;
}

void CAcceleratorManager::Connect(CFrameWnd* pWnd, BOOL)
{
    m_pWndConnected = pWnd;
}

// Adds one shortcut and registers the command if it is new. It refuses a name that belongs to
// another id, an id registered under another name, and a key the command already has, which keeps
// names and ids paired one to one. Whether another command uses the same key is not checked here.
BOOL CAcceleratorManager::SetAccel(BYTE cVirt, WORD wIDCommand, WORD wKey, const CString& strName, bool bLocked)
{
    WORD wRegisteredID;
    if (m_mapAccelString.Lookup(strName, wRegisteredID) && wRegisteredID != wIDCommand)
        return FALSE;
    CCmdAccelOb* pCmd;
    if (m_mapAccelTable.Lookup(wIDCommand, pCmd)) {
        if (pCmd->m_szCommand != strName || pCmd->HasAccel(cVirt, wKey))
            return FALSE;
        pCmd->AddAccel(cVirt, wKey, bLocked);
        return TRUE;
    }
    m_mapAccelTable.SetAt(wIDCommand, new CCmdAccelOb(cVirt, wIDCommand, wKey, strName, bLocked));
    m_mapAccelString.SetAt(strName, wIDCommand);
    return TRUE;
}

// Takes over the shortcuts the connected window's table has for this command, so Connect must come
// first. TRUE means at least one was added; those SetAccel refuses are passed over.
BOOL CAcceleratorManager::CreateEntry(WORD wIDCommand, const CString& strName, bool bLocked)
{
    if (!m_pWndConnected || !m_pWndConnected->m_hAccelTable)
        return FALSE;
    HACCEL hAccel = m_pWndConnected->m_hAccelTable;
    // With a null buffer the call returns the number of entries, which sizes the vector for the
    // second call.
    int nCount = ::CopyAcceleratorTableA(hAccel, nullptr, 0);
    if (nCount <= 0)
        return FALSE;
    std::vector<ACCEL> accels(nCount);
    ::CopyAcceleratorTableA(hAccel, accels.data(), nCount);
    BOOL bAdded = FALSE;
    for (const ACCEL& a : accels)
        if (a.cmd == wIDCommand && SetAccel(a.fVirt, wIDCommand, a.key, strName, bLocked))
            bAdded = TRUE;
    return bAdded;
}

// Registers a command without shortcuts. An id already known under another name is replaced, and
// its old shortcuts go with it.
BOOL CAcceleratorManager::AddCommand(WORD wIDCommand, const CString& strName)
{
    WORD wRegisteredID;
    if (m_mapAccelString.Lookup(strName, wRegisteredID))
        return FALSE;
    CCmdAccelOb* pOld;
    if (m_mapAccelTable.Lookup(wIDCommand, pOld)) {
        // The old name is read from the old object, so this comes before the delete.
        m_mapAccelString.RemoveKey(pOld->m_szCommand);
        delete pOld;
    }
    m_mapAccelTable.SetAt(wIDCommand, new CCmdAccelOb(wIDCommand, strName));
    m_mapAccelString.SetAt(strName, wIDCommand);
    return TRUE;
}

// Builds a Windows accelerator table from the map, locked shortcuts included, and swaps it into
// the connected window. Changes to the map have no effect on the keys until this runs.
BOOL CAcceleratorManager::RebuildAccelTable()
{
    if (!m_pWndConnected)
        return FALSE;
    std::vector<ACCEL> accels;
    for (POSITION pos = m_mapAccelTable.GetStartPosition(); pos;) {
        WORD wID;
        CCmdAccelOb* pCmd;
        m_mapAccelTable.GetNextAssoc(pos, wID, pCmd);
        for (POSITION p = pCmd->m_Accels.GetHeadPosition(); p;) {
            const CAccelsOb* pAccel = pCmd->m_Accels.GetNext(p);
            ACCEL a = { pAccel->m_cVirt, pAccel->m_wKey, wID };
            accels.push_back(a);
        }
    }
    // No shortcut at all is an empty table, not a reason to keep the old keys.
    HACCEL hNew = nullptr;
    // CreateAcceleratorTableA fails for zero entries, so the handle stays null in that case.
    if (!accels.empty()) {
        hNew = ::CreateAcceleratorTableA(accels.data(), (int)accels.size());
        if (!hNew)
            return FALSE;
    }
    HACCEL hOld = m_pWndConnected->m_hAccelTable;
    // The new table exists before the old one is destroyed, so a failed creation leaves the window
    // with its working keys. If the old one cannot be destroyed, the new one is released and the
    // window keeps its handle.
    if (hOld && !::DestroyAcceleratorTable(hOld)) {
        if (hNew)
            ::DestroyAcceleratorTable(hNew);
        return FALSE;
    }
    m_pWndConnected->m_hAccelTable = hNew;
    return TRUE;
}

// Takes the current shortcuts as the defaults, once: later calls return FALSE. It has to run
// before Load, or the user's shortcuts would become the defaults.
BOOL CAcceleratorManager::CreateDefaultTable()
{
    if (m_bDefaultTable)
        return FALSE;
    for (POSITION pos = m_mapAccelTable.GetStartPosition(); pos;) {
        WORD wID;
        CCmdAccelOb* pCmd;
        m_mapAccelTable.GetNextAssoc(pos, wID, pCmd);
        CCmdAccelOb* pDefault = new CCmdAccelOb(wID, pCmd->m_szCommand);
        for (POSITION p = pCmd->m_Accels.GetHeadPosition(); p;) {
            const CAccelsOb* pAccel = pCmd->m_Accels.GetNext(p);
            // Locked shortcuts are left out, as in Write.
            if (!pAccel->m_bLocked)
                pDefault->AddAccel(new CAccelsOb(*pAccel));
        }
        // SetAt hands the object to the saved map; one without shortcuts is not kept and is
        // deleted here.
        if (pDefault->m_Accels.GetCount() > 0)
            m_mapAccelTableSaved.SetAt(wID, pDefault);
        else
            delete pDefault;
    }
    m_bDefaultTable = 1;
    return TRUE;
}

BOOL CAcceleratorManager::ResetToDefault()
{
    if (m_mapAccelTableSaved.IsEmpty()) {
        for (POSITION pos = m_mapAccelTable.GetStartPosition(); pos;) {
            WORD wID;
            CCmdAccelOb* pCmd;
            m_mapAccelTable.GetNextAssoc(pos, wID, pCmd);
            pCmd->ResetAccels();
        }
        return TRUE;
    }
    for (POSITION pos = m_mapAccelTableSaved.GetStartPosition(); pos;) {
        WORD wID;
        CCmdAccelOb* pDefault;
        m_mapAccelTableSaved.GetNextAssoc(pos, wID, pDefault);
        CCmdAccelOb* pCmd;
        if (!m_mapAccelTable.Lookup(wID, pCmd))
            continue;
        pCmd->ResetAccels();
        // Copies are added, so the saved set stays intact for the next reset and no object has two
        // owners.
        for (POSITION p = pDefault->m_Accels.GetHeadPosition(); p;)
            pCmd->AddAccel(new CAccelsOb(*pDefault->m_Accels.GetNext(p)));
    }
    return TRUE;
}

CString CAcceleratorManager::GetFilePath() const
{
    // A path set explicitly comes first. Without an application object the result is the empty
    // path.
    if (!m_strFilePath.IsEmpty() || !g_pBasedApp)
        return m_strFilePath;
    return g_pBasedApp->GetProgramFolder() + kShortcutsFileName;
}

// Writes two header words and then the table: a word with the command count above the marker, and
// per command a word with its shortcut count above its id, followed by the shortcuts. One command
// 1000 with two shortcuts gives 0x0001FFFF, 0x000203E8 and two data words; the header counts these
// 4 words, and the file has 6, or 24 bytes.
BOOL CAcceleratorManager::Write()
{
    // Until a Load has read the file or found none, writing could replace shortcuts that were not
    // taken in.
    if (!m_bLoaded)
        return FALSE;
    std::vector<DWORD> words(1);
    DWORD nCommands = 0;
    for (POSITION pos = m_mapAccelTable.GetStartPosition(); pos;) {
        WORD wID;
        CCmdAccelOb* pCmd;
        m_mapAccelTable.GetNextAssoc(pos, wID, pCmd);
        // The first element is kept free for the record's head, which needs the final count.
        std::vector<DWORD> record(1);
        for (POSITION p = pCmd->m_Accels.GetHeadPosition(); p;) {
            const CAccelsOb* pAccel = pCmd->m_Accels.GetNext(p);
            if (!pAccel->m_bLocked)
                record.push_back(pAccel->GetData());
        }
        if (record.size() == 1)
            continue;
        record[0] = ((DWORD)(record.size() - 1) << 16) | wID;
        words.insert(words.end(), record.begin(), record.end());
        ++nCommands;
    }
    words[0] = (nCommands << 16) | kTableMarker;

    // CREATE_ALWAYS empties an existing file at once, so the whole table is assembled before this
    // point.
    HANDLE hFile = ::CreateFileA(GetFilePath(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (hFile == INVALID_HANDLE_VALUE)
        return FALSE;
    std::vector<DWORD> file = { 1, (DWORD)words.size() };
    file.insert(file.end(), words.begin(), words.end());
    DWORD nBytes = (DWORD)(file.size() * sizeof(DWORD)), nWritten = 0;
    BOOL bOk = ::WriteFile(hFile, file.data(), nBytes, &nWritten, nullptr) && nWritten == nBytes;
    // CloseHandle stands first so that the handle is closed even after a failed write.
    return ::CloseHandle(hFile) && bOk;
}

// Reads the file and applies it to commands already registered. FALSE means no file was read,
// which includes the ordinary case that there is none yet; m_strLoadProblem is empty then. A
// damaged file still returns TRUE, with the problem text set.
BOOL CAcceleratorManager::Load(HKEY hRegKey, const CString& strRegKey)
{
    SetRegKey(hRegKey, strRegKey);
    m_strLoadProblem.Empty();
    const CString strPath = GetFilePath();
    const CString strUnreadable =
        "Cannot read the shortcuts file " + strPath + ". It is kept as it is: shortcuts changed in this run are not saved.";
    HANDLE hFile = ::CreateFileA(strPath, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                 FILE_ATTRIBUTE_NORMAL, nullptr);
    if (hFile == INVALID_HANDLE_VALUE) {
        // Read straight away, before another call can change the last error.
        DWORD dwError = ::GetLastError();
        m_bLoaded = dwError == ERROR_FILE_NOT_FOUND || dwError == ERROR_PATH_NOT_FOUND;  // nothing to keep
        if (!m_bLoaded)
            m_strLoadProblem = strUnreadable;
        return FALSE;
    }
    // The word count is bounded by what the file holds.
    LARGE_INTEGER size = {};
    DWORD header[2] = {}, nRead = 0;
    std::vector<DWORD> words;
    BOOL bRead = ::GetFileSizeEx(hFile, &size) && ::ReadFile(hFile, header, sizeof(header), &nRead, nullptr);
    if (bRead && nRead == sizeof(header)) {
        // Reached only after a full 8-byte header, so the subtraction cannot go below zero. A file
        // of 24 bytes has room for (24 - 8) / 4 = 4 words, even if its header claims 10.
        ULONGLONG nPresent = (size.QuadPart - sizeof(header)) / sizeof(DWORD);
        words.resize(header[1] < nPresent ? header[1] : (size_t)nPresent);
        bRead = words.empty() ||
                ::ReadFile(hFile, words.data(), (DWORD)(words.size() * sizeof(DWORD)), &nRead, nullptr);
        // Keeps just the complete words that arrived.
        words.resize(bRead ? nRead / sizeof(DWORD) : 0);
    }
    ::CloseHandle(hFile);
    // A file shorter than its header is no read error: it goes on with no words, and ApplyWords
    // reports it as damaged.
    if (!bRead) {
        m_strLoadProblem = strUnreadable;
        return FALSE;
    }
    m_bLoaded = TRUE;
    if (!ApplyWords(words.data(), (DWORD)words.size()))
        m_strLoadProblem = "The shortcuts file " + strPath +
                           " is damaged. The shortcuts that could be read are used, and the file keeps only them"
                           " from the next exit on.";
    RebuildAccelTable();
    return TRUE;
}

namespace {

// Checks one stored shortcut: key in the low word, flags in bits 16 to 23, kind in the top byte.
// 0x01090053 passes with key 0x53, flags 9 and kind 1; 0x01290053 fails, because 0x29 has the bit
// 0x20 outside the mask.
BOOL IsShortcutWord(DWORD dw)
{
    BYTE cVirt = (BYTE)(dw >> 16), cKind = (BYTE)(dw >> 24);
    return LOWORD(dw) != 0 && !(cVirt & ~kValidVirtFlags) && (cKind == 1 || cKind == 2);
}

}  // namespace

// Applies the records it can use and returns TRUE only if the table was whole. FALSE therefore
// does not mean that nothing changed: records applied before a damaged one stay in effect.
BOOL CAcceleratorManager::ApplyWords(const DWORD* pWords, DWORD nWords)
{
    if (nWords == 0 || LOWORD(pWords[0]) != kTableMarker)
        return FALSE;
    BOOL bWhole = TRUE;
    DWORD i = 1, nRecord = 0;
    for (; nRecord < HIWORD(pWords[0]) && i < nWords; ++nRecord) {
        WORD wID = LOWORD(pWords[i]);
        DWORD nAccels = HIWORD(pWords[i++]);
        // i is at most nWords here, so the unsigned difference cannot wrap around.
        if (nAccels > nWords - i)
            return FALSE;  // cut short: the words after it are no records
        const DWORD* pAccels = pWords + i;
        // Moves to the next record before the checks, so a skipped record does not upset the
        // reading of those after it.
        i += nAccels;
        CCmdAccelOb* pCmd;
        // One bad word rejects its whole record, and the command keeps the shortcuts it had.
        if (std::find_if_not(pAccels, pAccels + nAccels, IsShortcutWord) != pAccels + nAccels) {
            bWhole = FALSE;
            continue;
        }
        // An id that is not registered is passed over and does not count as damage.
        if (!m_mapAccelTable.Lookup(wID, pCmd))
            continue;
        pCmd->ResetAccels();
        for (DWORD k = 0; k < nAccels; ++k) {
            CAccelsOb* pAccel = new CAccelsOb;
            pAccel->SetData(pAccels[k]);
            pCmd->AddAccel(pAccel);
        }
    }
    // Fewer records than the first word announces also count as damage.
    return bWhole && nRecord == HIWORD(pWords[0]);
}

BOOL CAcceleratorManager::Reload()
{
    // The shortcuts come from the file; an empty key name just means there is no earlier Load to
    // repeat.
    if (m_szRegKey.IsEmpty())
        return FALSE;
    return Load(m_hRegKey, m_szRegKey);
}

BOOL CAcceleratorManager::DeleteAccel(BYTE cVirt, WORD wIDCommand, WORD wKey)
{
    CCmdAccelOb* pCmd;
    if (!m_mapAccelTable.Lookup(wIDCommand, pCmd))
        return FALSE;
    for (POSITION pos = pCmd->m_Accels.GetHeadPosition(); pos;) {
        // GetNext moves pos on, so the position of the current shortcut is kept for RemoveAt.
        POSITION here = pos;
        CAccelsOb* pAccel = pCmd->m_Accels.GetNext(pos);
        if (pAccel->m_bLocked)
            return FALSE;
        if (pAccel->m_cVirt == cVirt && pAccel->m_wKey == wKey) {
            pCmd->m_Accels.RemoveAt(here);
            delete pAccel;
            return TRUE;
        }
    }
    return FALSE;
}

BOOL CAcceleratorManager::DeleteEntry(WORD wIDCommand)
{
    CCmdAccelOb* pCmd;
    if (!m_mapAccelTable.Lookup(wIDCommand, pCmd))
        return FALSE;
    // Checked before anything changes, so a command with a locked shortcut stays registered in
    // both maps.
    for (POSITION pos = pCmd->m_Accels.GetHeadPosition(); pos;)
        if (pCmd->m_Accels.GetNext(pos)->m_bLocked)
            return FALSE;
    // The name lives in the command object, so it leaves the name map before the object is
    // deleted.
    m_mapAccelString.RemoveKey(pCmd->m_szCommand);
    m_mapAccelTable.RemoveKey(wIDCommand);
    delete pCmd;
    return TRUE;
}

BOOL CAcceleratorManager::DeleteEntry(const CString& strName)
{
    WORD wID;
    // The id is set only when the lookup succeeds, and the && keeps it from being used otherwise.
    return m_mapAccelString.Lookup(strName, wID) && DeleteEntry(wID);
}

void CAcceleratorManager::GetRegKey(HKEY& hRegKey, CString& strRegKey) const
{
    hRegKey = m_hRegKey;
    strRegKey = m_szRegKey;
}

void CAcceleratorManager::SetRegKey(HKEY hRegKey, const CString& strRegKey)
{
    m_hRegKey = hRegKey;
    m_szRegKey = strRegKey;
}

// Formats the key through a temporary CAccelsOb, the way the editor's list gets its texts. FALSE
// means the key has no text.
BOOL GetAccelText(BYTE cVirt, WORD wKey, CString& strText)
{
    CAccelsOb(cVirt, wKey, false).GetString(strText);
    return !strText.IsEmpty();
}

BOOL GetAccelText(const ACCEL& accel, CString& strText)
{
    return GetAccelText(accel.fVirt, accel.key, strText);
}
