/*
 * Runs a program from start to exit: AfxWinMain fills in the one application object, calls
 * InitInstance, then loops in Run until WM_QUIT and returns the code from ExitInstance. Between
 * messages, idle passes refresh the command states and drop temporary wrapper objects. The profile
 * functions choose between the registry and an INI file by whether m_strRegistryKey is empty, and
 * the recent file list is stored through them. Document commands go to the templates in
 * m_templates, which the application owns. The command line is first parsed into a
 * CCommandLineInfo and then carried out by ProcessShellCommand.
 */
#include "framework/WinApp.h"
#include "framework/ShellPrint.h"
#include <commdlg.h>
#include <shlwapi.h>
#include "framework/CmdUI.h"
#include "framework/DC.h"
#include "framework/Dialog.h"
#include "framework/DocTemplate.h"
#include "framework/Document.h"
#include "framework/FileDialog.h"
#include "framework/FrameWnd.h"
#include "framework/GdiObject.h"
#include "framework/ImageList.h"
#include "framework/Menu.h"
#include "framework/Wnd.h"

IMPLEMENT_DYNAMIC(CWinThread, CCmdTarget)
IMPLEMENT_DYNAMIC(CWinApp, CWinThread)

static CWinApp* g_pApp = nullptr;

namespace
{
// The message map routes this whole range to OnOpenRecentFile, which gets the list index by
// subtracting the first id. The range holds 16 ids, 0xE110 to 0xE11F.
const UINT kFirstRecentFile = 0xE110;  // the rows of the recent files, one id each
const UINT kLastRecentFile = 0xE11F;
}

CWinApp* AfxGetApp() { return g_pApp; }
CWnd* AfxGetMainWnd() { return g_pApp ? g_pApp->m_pMainWnd : nullptr; }
// Falls back to the module of the running executable while there is no application object or
// AfxWinMain has not yet stored the handle.
HINSTANCE AfxGetInstanceHandle() { return g_pApp && g_pApp->m_hInstance ? g_pApp->m_hInstance : ::GetModuleHandleA(nullptr); }
HINSTANCE AfxGetResourceHandle() { return AfxGetInstanceHandle(); }
const char* AfxGetAppName() { return g_pApp && g_pApp->m_pszAppName ? g_pApp->m_pszAppName : ""; }

int AfxMessageBox(const char* lpszText, UINT nType, UINT)
{
    HWND hOwner = AfxGetModalOwner(nullptr);
    // A plain OK box without an icon gets the exclamation mark. A box with other buttons, or with
    // an icon of its own, keeps its type.
    if ((nType & MB_ICONMASK) == 0 && (nType & MB_TYPEMASK) == MB_OK)
        nType |= MB_ICONEXCLAMATION;
    return ::MessageBoxA(hOwner, lpszText, AfxGetAppName(), nType);
}

int AfxMessageBox(UINT nIDPrompt, UINT nType, UINT nIDHelp)
{
    CString text;
    text.LoadString(nIDPrompt);
    return AfxMessageBox(text, nType, nIDHelp);
}

// ---- message loop ----

BOOL CWinThread::PumpMessage()
{
    // GetMessage yields 0 for WM_QUIT. The message stays in m_msgCur, where ExitInstance finds the
    // exit code.
    if (!::GetMessageA(&m_msgCur, nullptr, 0, 0))
        return FALSE;
    // A message that a window has already used as a shortcut or dialog key must not be dispatched
    // as well, or it would act twice.
    if (!PreTranslateMessage(&m_msgCur)) {
        ::TranslateMessage(&m_msgCur);
        ::DispatchMessageA(&m_msgCur);
    }
    return TRUE;
}

int CWinThread::Run()
{
    BOOL bIdle = TRUE;
    LONG lIdleCount = 0;
    for (;;) {
        // Idle work goes on only while the queue is empty and OnIdle asks for more. PM_NOREMOVE
        // leaves the message in place for PumpMessage to fetch.
        while (bIdle && !::PeekMessageA(&m_msgCur, nullptr, 0, 0, PM_NOREMOVE)) {
            if (!OnIdle(lIdleCount++))
                bIdle = FALSE;
        }
        do {
            if (!PumpMessage())
                return ExitInstance();
            // Only a message that may have changed something starts a new idle round from count 0.
            // Otherwise the loop falls through to GetMessage and sleeps there.
            if (IsIdleMessage(&m_msgCur)) {
                bIdle = TRUE;
                lIdleCount = 0;
            }
        } while (::PeekMessageA(&m_msgCur, nullptr, 0, 0, PM_NOREMOVE));
    }
}

int CWinThread::ExitInstance()
{
    // After WM_QUIT, wParam holds the value given to PostQuitMessage.
    return (int)m_msgCur.wParam;
}

BOOL CWinThread::PreTranslateMessage(MSG* pMsg)
{
    HWND hStop = m_pMainWnd ? m_pMainWnd->GetSafeHwnd() : nullptr;
    // Walks from the message's window up through its parents and offers the message to each one
    // that has a permanent C++ object. The first to return TRUE consumes it, and the walk ends at
    // the main window so that nothing above it is asked.
    for (HWND h = pMsg->hwnd; h; h = ::GetParent(h)) {
        if (CWnd* pWnd = CWnd::FromHandlePermanent(h))
            if (pWnd->PreTranslateMessage(pMsg))
                return TRUE;
        if (h == hStop)
            return FALSE;
    }
    // a window outside the main window's tree (a modeless popup): the main window last
    return hStop && m_pMainWnd->PreTranslateMessage(pMsg);
}

BOOL CWinThread::IsIdleMessage(MSG* pMsg)
{
    // Windows can send mouse moves although the pointer has not moved. A move with the same
    // message and position as the last one is ignored, so a resting mouse does not keep idle work
    // running.
    if (pMsg->message == WM_MOUSEMOVE || pMsg->message == WM_NCMOUSEMOVE) {
        if (m_msgLastMouseMove.message == pMsg->message && m_msgLastMouseMove.lParam == pMsg->lParam)
            return FALSE;
        m_msgLastMouseMove = *pMsg;
        return TRUE;
    }
    return pMsg->message != WM_PAINT && pMsg->message != 0x0118;  // 0x0118: caret blink timer
}

BOOL CWinThread::OnIdle(LONG lCount)
{
    // Pass 0 updates the command states and returns TRUE to ask for another pass. Pass 1 deletes
    // the temporary wrappers and returns FALSE, which lets Run wait for messages.
    if (lCount == 0) {
        if (m_pMainWnd && m_pMainWnd->GetSafeHwnd() && m_pMainWnd->IsWindowVisible()) {
            m_pMainWnd->SendMessage(WM_IDLEUPDATECMDUI, TRUE);
            m_pMainWnd->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE);
        }
        return TRUE;
    }
    // Pointers to temporary wrapper objects must not be kept across messages, because they are
    // gone after this pass.
    CWnd::DeleteTempMap();
    CMenu::DeleteTempMap();
    CDC::DeleteTempMap();
    CGdiObject::DeleteTempMap();
    CImageList::DeleteTempMap();
    return FALSE;
}

// ---- application ----

BEGIN_MESSAGE_MAP(CWinApp, CWinThread)
    ON_UPDATE_COMMAND_UI(kFirstRecentFile, OnUpdateRecentFileMenu)
    ON_COMMAND_RANGE(kFirstRecentFile, kLastRecentFile, OnOpenRecentFile)
END_MESSAGE_MAP()

CWinApp::CWinApp(const char* lpszAppName)
{
    if (lpszAppName)
        m_strAppName = lpszAppName;
    // The global functions find the application through this pointer, so the object has to exist
    // before AfxWinMain runs, usually as a global variable.
    g_pApp = this;
}

CWinApp::~CWinApp()
{
    // Templates given to AddDocTemplate belong to the application, so they must be allocated with
    // new and not deleted elsewhere.
    for (int i = 0; i < m_templates.GetSize(); ++i)
        delete static_cast<CDocTemplate*>(m_templates[i]);
    delete m_pRecentFileList;
    if (m_hDevNames)
        ::GlobalFree(m_hDevNames);
    if (m_hDevMode)
        ::GlobalFree(m_hDevMode);
    if (m_atomApp)
        ::GlobalDeleteAtom(m_atomApp);
    if (m_atomSystemTopic)
        ::GlobalDeleteAtom(m_atomSystemTopic);
    // Clears the pointer only if it still refers to this object, so that a later application
    // object stays registered.
    if (g_pApp == this)
        g_pApp = nullptr;
}

void CWinApp::EnableShellOpen()
{
    if (m_atomApp || m_atomSystemTopic)
        return;
    // Uses the executable name, which SetupNames sets, so this belongs in InitInstance or later.
    // The atoms are released in the destructor.
    m_atomApp = ::GlobalAddAtomA(m_strExeName);
    m_atomSystemTopic = ::GlobalAddAtomA("system");
}

BOOL CWinApp::OnDDECommand(char*)
{
    return FALSE;
}

BOOL CWinApp::InitInstance()
{
    return TRUE;
}

BOOL CWinApp::OnIdle(LONG lCount)
{
    return CWinThread::OnIdle(lCount);
}

int CWinApp::ExitInstance()
{
    // AfxWinMain calls this also when InitInstance returned FALSE, so a list that was loaded is
    // written back even if the message loop never ran.
    if (m_pRecentFileList)
        m_pRecentFileList->WriteList();
    return CWinThread::ExitInstance();
}

int AfxWinMain(HINSTANCE hInstance, HINSTANCE, char* lpCmdLine, int nCmdShow)
{
    CWinApp* pApp = AfxGetApp();
    if (!pApp)
        return -1;
    pApp->m_hInstance = hInstance;
    pApp->m_lpCmdLine = lpCmdLine;
    pApp->m_nCmdShow = nCmdShow;

    char exePath[MAX_PATH] = {};
    ::GetModuleFileNameA(hInstance, exePath, MAX_PATH);
    CString path(exePath);
    CString help = path;
    int dot = help.ReverseFind('.');
    // The last dot counts as the start of an extension only when it comes after the last
    // backslash. "C:\my.dir\app" keeps its whole name and becomes "C:\my.dir\app.HLP".
    if (dot > help.ReverseFind('\\'))
        help = help.Left(dot);
    help += ".HLP";
    CString title = path.Mid(path.ReverseFind('\\') + 1);
    if (title.ReverseFind('.') >= 0)
        title = title.Left(title.ReverseFind('.'));
    pApp->SetupNames(title, help);

    int nResult;
    // A FALSE from InitInstance skips the message loop, but ExitInstance still runs to do the
    // cleanup and give the exit code.
    if (!pApp->InitInstance())
        nResult = pApp->ExitInstance();
    else
        nResult = pApp->Run();
    return nResult;
}

void CWinApp::SetupNames(const CString& exeTitle, const CString& helpPath)
{
    m_strExeName = exeTitle;
    // The public pointers refer to the buffers of the string members. Whoever changes such a
    // string must set its pointer again, as SetRegistryKey does.
    m_pszExeName = m_strExeName;
    // A name given to the constructor wins, then the string resource, then the executable's title.
    if (m_strAppName.IsEmpty()) {
        CString title;
        if (title.LoadString(57344))  // the application title string
            m_strAppName = title;
        else
            m_strAppName = exeTitle;
    }
    m_pszAppName = m_strAppName;
    m_strHelpPath = helpPath;
    m_pszHelpFilePath = m_strHelpPath;
    if (m_strProfileName.IsEmpty()) {
        m_strProfileName = exeTitle + ".INI";
        m_pszProfileName = m_strProfileName;
    }
}

// ---- profile ----

void CWinApp::SetRegistryKey(const char* lpszRegistryKey)
{
    // From here on the profile functions use the registry. The application name becomes the last
    // part of the key path, so this must run after SetupNames, for example in InitInstance.
    m_strRegistryKey = lpszRegistryKey;
    m_pszRegistryKey = m_strRegistryKey;
    m_strProfileName = m_strAppName;
    m_pszProfileName = m_strProfileName;
}

HKEY CWinApp::GetAppRegistryKey(BOOL bCreate)
{
    // With registry key "Acme" and application name "Draw" this gives Software\Acme\Draw under
    // HKEY_CURRENT_USER.
    CString path = "Software\\" + m_strRegistryKey + "\\" + m_strProfileName;
    HKEY hKey = nullptr;
    LONG rc = bCreate ? ::RegCreateKeyExA(HKEY_CURRENT_USER, path, 0, nullptr, 0, KEY_READ | KEY_WRITE,
                                          nullptr, &hKey, nullptr)
                      : ::RegOpenKeyExA(HKEY_CURRENT_USER, path, 0, KEY_READ | KEY_WRITE, &hKey);
    return rc == ERROR_SUCCESS ? hKey : nullptr;
}

// Opens or creates the section's key below the application's key, which is closed again here. The
// caller closes the returned key. Readers pass FALSE so that a lookup creates nothing, and they
// take nullptr as "not stored".
HKEY CWinApp::GetSectionKey(const char* lpszSection, BOOL bCreate)
{
    HKEY hApp = GetAppRegistryKey(bCreate);
    if (!hApp)
        return nullptr;
    HKEY hKey = nullptr;
    LONG rc = bCreate ? ::RegCreateKeyExA(hApp, lpszSection, 0, nullptr, 0, KEY_READ | KEY_WRITE, nullptr, &hKey,
                                          nullptr)
                      : ::RegOpenKeyExA(hApp, lpszSection, 0, KEY_READ | KEY_WRITE, &hKey);
    ::RegCloseKey(hApp);
    return rc == ERROR_SUCCESS ? hKey : nullptr;
}

UINT CWinApp::GetProfileInt(const char* lpszSection, const char* lpszEntry, int nDefault)
{
    if (m_strRegistryKey.IsEmpty())
        return ::GetPrivateProfileIntA(lpszSection, lpszEntry, nDefault, m_strProfileName);
    HKEY hKey = GetSectionKey(lpszSection, FALSE);
    if (!hKey)
        return (UINT)nDefault;
    DWORD value = 0, type = 0, size = sizeof(value);
    LONG rc = ::RegQueryValueExA(hKey, lpszEntry, nullptr, &type, (BYTE*)&value, &size);
    ::RegCloseKey(hKey);
    // A value of another type counts as missing and gives the default, as does one too large for
    // the four bytes.
    return rc == ERROR_SUCCESS && type == REG_DWORD ? value : (UINT)nDefault;
}

CString CWinApp::GetProfileString(const char* lpszSection, const char* lpszEntry, const char* lpszDefault)
{
    CString def(lpszDefault ? lpszDefault : "");
    if (m_strRegistryKey.IsEmpty()) {
        // The INI call reports no overflow; it cuts the text and returns size - 1. That result
        // means trying again with twice the buffer: 255 characters fill the first buffer of 256,
        // so the next round uses 512.
        for (DWORD size = 256;; size *= 2) {
            CString value;
            DWORD n = ::GetPrivateProfileStringA(lpszSection, lpszEntry, def, value.GetBuffer((int)size), size,
                                                 m_strProfileName);
            value.ReleaseBuffer((int)n);
            if (n < size - 1)
                return value;
        }
    }
    HKEY hKey = GetSectionKey(lpszSection, FALSE);
    if (!hKey)
        return def;
    DWORD type = 0, size = 0;
    CString value = def;
    // The first query only gets the type and the size in bytes; the second reads the text.
    if (::RegQueryValueExA(hKey, lpszEntry, nullptr, &type, nullptr, &size) == ERROR_SUCCESS && type == REG_SZ) {
        char* buf = value.GetBuffer((int)size + 1);
        if (::RegQueryValueExA(hKey, lpszEntry, nullptr, &type, (BYTE*)buf, &size) == ERROR_SUCCESS) {
            // Registry strings need not be stored with a closing zero, so one is added. The extra
            // byte requested from GetBuffer makes room for it.
            buf[size] = 0;
            value.ReleaseBuffer();
        } else {
            value.ReleaseBuffer(0);
            value = def;
        }
    }
    ::RegCloseKey(hKey);
    return value;
}

// On TRUE the caller owns *ppData and frees it with delete[]. On FALSE it is nullptr and the byte
// count is 0.
BOOL CWinApp::GetProfileBinary(const char* lpszSection, const char* lpszEntry, BYTE** ppData, UINT* pBytes)
{
    *ppData = nullptr;
    *pBytes = 0;
    HKEY hKey = GetSectionKey(lpszSection, FALSE);
    if (!hKey)
        return FALSE;
    DWORD type = 0, size = 0;
    BOOL ok = FALSE;
    if (::RegQueryValueExA(hKey, lpszEntry, nullptr, &type, nullptr, &size) == ERROR_SUCCESS && type == REG_BINARY) {
        *ppData = new BYTE[size ? size : 1];
        ok = ::RegQueryValueExA(hKey, lpszEntry, nullptr, &type, *ppData, &size) == ERROR_SUCCESS;
        if (ok) {
            *pBytes = size;
        } else {
            delete[] *ppData;
            *ppData = nullptr;
        }
    }
    ::RegCloseKey(hKey);
    return ok;
}

BOOL CWinApp::WriteProfileInt(const char* lpszSection, const char* lpszEntry, int nValue)
{
    if (m_strRegistryKey.IsEmpty()) {
        CString text;
        text.Format("%d", nValue);
        return ::WritePrivateProfileStringA(lpszSection, lpszEntry, text, m_strProfileName);
    }
    HKEY hKey = GetSectionKey(lpszSection, TRUE);
    if (!hKey)
        return FALSE;
    DWORD value = (DWORD)nValue;
    LONG rc = ::RegSetValueExA(hKey, lpszEntry, 0, REG_DWORD, (const BYTE*)&value, sizeof(value));
    ::RegCloseKey(hKey);
    return rc == ERROR_SUCCESS;
}

// A null value removes the entry and a null entry removes the section, in the registry as in the
// INI file, where Windows treats nulls this way itself.
BOOL CWinApp::WriteProfileString(const char* lpszSection, const char* lpszEntry, const char* lpszValue)
{
    if (m_strRegistryKey.IsEmpty())
        return ::WritePrivateProfileStringA(lpszSection, lpszEntry, lpszValue, m_strProfileName);
    if (!lpszEntry) {  // removes the whole section
        HKEY hApp = GetAppRegistryKey(FALSE);
        if (!hApp)
            return FALSE;
        LONG rc = ::RegDeleteKeyA(hApp, lpszSection);
        ::RegCloseKey(hApp);
        return rc == ERROR_SUCCESS;
    }
    HKEY hKey = GetSectionKey(lpszSection, TRUE);
    if (!hKey)
        return FALSE;
    LONG rc = lpszValue ? ::RegSetValueExA(hKey, lpszEntry, 0, REG_SZ, (const BYTE*)lpszValue,
                                           (DWORD)strlen(lpszValue) + 1)
                        : ::RegDeleteValueA(hKey, lpszEntry);
    ::RegCloseKey(hKey);
    return rc == ERROR_SUCCESS;
}

BOOL CWinApp::WriteProfileBinary(const char* lpszSection, const char* lpszEntry, const BYTE* pData, UINT nBytes)
{
    HKEY hKey = GetSectionKey(lpszSection, TRUE);
    if (!hKey)
        return FALSE;
    LONG rc = ::RegSetValueExA(hKey, lpszEntry, 0, REG_BINARY, pData, nBytes);
    ::RegCloseKey(hKey);
    return rc == ERROR_SUCCESS;
}

void CWinApp::LoadStdProfileSettings(UINT nMaxMRU)
{
    // Dropping the old list first allows repeated calls. A maximum of 0 leaves no list, and the
    // other recent file functions check for that.
    delete m_pRecentFileList;
    m_pRecentFileList = nullptr;
    if (nMaxMRU) {
        m_pRecentFileList = new CRecentFileList(0, "Recent File List", "File%d", (int)nMaxMRU);
        m_pRecentFileList->ReadList();
    }
}

// ---- recent files ----

CRecentFileList::CRecentFileList(UINT, const char* lpszSection, const char* lpszEntryFormat, int nSize)
    : m_strSectionName(lpszSection), m_strEntryFormat(lpszEntryFormat), m_nSize(nSize)
{
}

void CRecentFileList::Add(const char* lpszPathName)
{
    // A path already in the list moves to the front instead of showing twice. Case is ignored, as
    // in Windows file names. With a size of 4, a fifth path pushes out the last one.
    for (int i = 0; i < m_arrNames.GetSize(); ++i) {
        if (m_arrNames[i].CompareNoCase(lpszPathName) == 0) {
            m_arrNames.RemoveAt(i);
            break;
        }
    }
    m_arrNames.InsertAt(0, lpszPathName);
    if (m_arrNames.GetSize() > m_nSize)
        m_arrNames.SetSize(m_nSize);
}

void CRecentFileList::Remove(int nIndex)
{
    if (nIndex >= 0 && nIndex < m_arrNames.GetSize())
        m_arrNames.RemoveAt(nIndex);
}

void CRecentFileList::ReadList()
{
    m_arrNames.RemoveAll();
    // Entries are numbered from 1, so index 0 is File1. Missing or empty entries are skipped, and
    // later ones move up: File1 and File3 alone become indexes 0 and 1.
    for (int i = 0; i < m_nSize; ++i) {
        CString entry;
        entry.Format(m_strEntryFormat, i + 1);
        CString name = AfxGetApp()->GetProfileString(m_strSectionName, entry, "");
        if (!name.IsEmpty())
            m_arrNames.Add(name);
    }
}

void CRecentFileList::WriteList()
{
    CWinApp* pApp = AfxGetApp();
    // Removes the whole section first. Otherwise a list that shrank from four files to two would
    // leave the old File3 and File4 to be read next time.
    pApp->WriteProfileString(m_strSectionName, nullptr, nullptr);
    for (int i = 0; i < m_arrNames.GetSize(); ++i) {
        CString entry;
        entry.Format(m_strEntryFormat, i + 1);
        pApp->WriteProfileString(m_strSectionName, entry, m_arrNames[i]);
    }
}

void CWinApp::AddToRecentFileList(const char* lpszPathName)
{
    if (m_pRecentFileList)
        m_pRecentFileList->Add(lpszPathName);
}

void CRecentFileList::UpdateMenu(CCmdUI* pCmdUI)
{
    if (!pCmdUI->m_hMenu)
        return;
    // Reads the placeholder text once, before file rows replace it, so that it can be shown again
    // when the list is empty.
    if (m_strOriginal.IsEmpty()) {
        char szText[256] = "";
        ::GetMenuStringA(pCmdUI->m_hMenu, pCmdUI->m_nID, szText, sizeof szText, MF_BYCOMMAND);
        m_strOriginal = szText;
    }
    if (m_arrNames.GetSize() == 0) {
        if (!m_strOriginal.IsEmpty())
            pCmdUI->SetText(m_strOriginal);
        pCmdUI->Enable(FALSE);
        return;
    }
    // Removes the rows of the last update by id, so repeated updates do not pile up. Ids without a
    // row simply fail to delete.
    for (int i = 0; i < m_nSize; ++i)
        ::DeleteMenu(pCmdUI->m_hMenu, pCmdUI->m_nID + i, MF_BYCOMMAND);
    for (int i = 0; i < m_arrNames.GetSize(); ++i) {
        CString strRow;
        strRow.Format("&%d %s", i + 1, (const char*)m_arrNames[i]);
        ::InsertMenuA(pCmdUI->m_hMenu, pCmdUI->m_nIndex++, MF_STRING | MF_BYPOSITION, pCmdUI->m_nID + i, strRow);
    }
    // the caller's walk goes on after the last row put in
    pCmdUI->m_nIndex--;
    pCmdUI->m_nIndexMax = (UINT)::GetMenuItemCount(pCmdUI->m_hMenu);
    pCmdUI->m_bEnableChanged = TRUE;
}

void CWinApp::OnUpdateRecentFileMenu(CCmdUI* pCmdUI)
{
    if (m_pRecentFileList)
        m_pRecentFileList->UpdateMenu(pCmdUI);
    else
        pCmdUI->Enable(FALSE);
}

void CWinApp::OnOpenRecentFile(UINT nID)
{
    // The id becomes a list index: 0xE112 gives 2, the third file. An id beyond the current list
    // is ignored.
    int nIndex = (int)(nID - kFirstRecentFile);
    if (!m_pRecentFileList || nIndex >= m_pRecentFileList->GetSize())
        return;
    // a file that no longer opens leaves the list
    if (!OpenDocumentFile((*m_pRecentFileList)[nIndex]))
        m_pRecentFileList->Remove(nIndex);
}

// ---- documents ----

void CWinApp::AddDocTemplate(CDocTemplate* pTemplate)
{
    m_templates.Add(pTemplate);
}

POSITION CWinApp::GetFirstDocTemplatePosition() const
{
    // A position is the index plus one, because a plain index 0 would look like the null that
    // marks the end.
    return m_templates.GetSize() ? (POSITION)1 : nullptr;
}

CDocTemplate* CWinApp::GetNextDocTemplate(POSITION& pos) const
{
    // With two templates, position 1 returns index 0 and moves on to 2; position 2 returns index 1
    // and sets pos to null. The caller must not pass a null position.
    INT_PTR i = (INT_PTR)pos - 1;
    CDocTemplate* p = static_cast<CDocTemplate*>(m_templates[(int)i]);
    pos = i + 1 < m_templates.GetSize() ? (POSITION)(i + 2) : nullptr;
    return p;
}

CDocument* CWinApp::OpenDocumentFile(const char* lpszFileName)
{
    if (m_templates.GetSize() == 0)
        return nullptr;
    return static_cast<CDocTemplate*>(m_templates[0])->OpenDocumentFile(lpszFileName);
}

BOOL CWinApp::SaveAllModified()
{
    // Stops at the first template that reports FALSE, so later templates are not asked.
    for (int i = 0; i < m_templates.GetSize(); ++i)
        if (!static_cast<CDocTemplate*>(m_templates[i])->SaveAllModified())
            return FALSE;
    return TRUE;
}

void CWinApp::CloseAllDocuments(BOOL bEndSession)
{
    for (int i = 0; i < m_templates.GetSize(); ++i)
        static_cast<CDocTemplate*>(m_templates[i])->CloseAllDocuments(bEndSession);
}

void CWinApp::OnFileNew()
{
    if (m_templates.GetSize())
        static_cast<CDocTemplate*>(m_templates[0])->OpenDocumentFile(nullptr);
}

void CWinApp::OnFileOpen()
{
    CString name;
    if (!DoPromptFileName(name, 0, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, TRUE, nullptr))
        return;
    OpenDocumentFile(name);
}

void CWinApp::OnAppExit()
{
    // Goes through WM_CLOSE, so leaving by the menu takes the same path as closing the main
    // window.
    if (m_pMainWnd)
        m_pMainWnd->SendMessage(WM_CLOSE);
}

BOOL CWinApp::DoPromptFileName(CString& fileName, UINT, DWORD lFlags, BOOL bOpenFileDialog, CDocTemplate* pTemplate)
{
    if (!pTemplate && m_templates.GetSize())
        pTemplate = static_cast<CDocTemplate*>(m_templates[0]);
    CString filterName, ext;
    if (pTemplate) {
        pTemplate->GetDocString(filterName, CDocTemplate::filterName);
        pTemplate->GetDocString(ext, CDocTemplate::filterExt);
    }
    // "Name (*.ext)|*.ext|All Files (*.*)|*.*||"
    CString filter;
    if (!filterName.IsEmpty() && !ext.IsEmpty())
        filter = filterName + '|' + "*" + ext + '|';
    filter += "All Files (*.*)|*.*||";
    // The template's extension starts with a dot, as in ".txt". The filter uses it as "*.txt",
    // while the default extension skips the dot. Only the save dialog asks before overwriting.
    CFileDialog dialog(bOpenFileDialog, ext.IsEmpty() ? nullptr : (const char*)ext + 1, fileName,
                       lFlags | OFN_PATHMUSTEXIST | (bOpenFileDialog ? 0 : OFN_OVERWRITEPROMPT), filter, m_pMainWnd);
    if (dialog.DoModal() != IDOK)
        return FALSE;
    fileName = dialog.GetPathName();
    return TRUE;
}

// ---- command line ----

void CCommandLineInfo::ParseParam(const char* pszParam, BOOL bFlag, BOOL)
{
    if (bFlag) {
        CString p(pszParam);
        if (p.CompareNoCase("pt") == 0)
            m_nShellCommand = FilePrintTo;
        else if (p.CompareNoCase("p") == 0)
            m_nShellCommand = FilePrint;
        else if (p.CompareNoCase("Unregister") == 0 || p.CompareNoCase("Unregserver") == 0)
            m_nShellCommand = AppUnregister;
        else if (p.CompareNoCase("dde") == 0)
            m_nShellCommand = FileDDE;
        else if (p.CompareNoCase("Embedding") == 0) {
            m_bRunEmbedded = TRUE;
            m_bShowSplash = FALSE;
        } else if (p.CompareNoCase("Automation") == 0) {
            m_bRunAutomated = TRUE;
            m_bShowSplash = FALSE;
        }
        return;
    }
    // The first plain parameter is the file. It turns the default FileNew into FileOpen but leaves
    // a print command given earlier in place. After /pt, the following parameters fill printer,
    // driver and port in that order.
    if (m_strFileName.IsEmpty()) {
        m_strFileName = pszParam;
        if (m_nShellCommand == FileNew)
            m_nShellCommand = FileOpen;
    } else if (m_nShellCommand == FilePrintTo) {
        if (m_strPrinterName.IsEmpty())
            m_strPrinterName = pszParam;
        else if (m_strDriverName.IsEmpty())
            m_strDriverName = pszParam;
        else if (m_strPortName.IsEmpty())
            m_strPortName = pszParam;
    }
}

// Splits a command line the way the C runtime does: blanks separate, quotes group.
static CStringArray& SplitCommandLine(const char* line, CStringArray& out)
{
    const char* p = line;
    while (*p) {
        while (*p == ' ' || *p == '\t')
            ++p;
        if (!*p)
            break;
        CString arg;
        bool quoted = false;
        // Blanks inside quotes belong to the argument, and the quotes themselves are dropped:
        // "C:\My Files\a.txt" /p gives two arguments, C:\My Files\a.txt and /p.
        while (*p && (quoted || (*p != ' ' && *p != '\t'))) {
            if (*p == '"')
                quoted = !quoted;
            else
                arg += *p;
            ++p;
        }
        out.Add(arg);
    }
    return out;
}

void CWinApp::ParseCommandLine(CCommandLineInfo& rCmdInfo)
{
    CStringArray args;
    SplitCommandLine(m_lpCmdLine ? m_lpCmdLine : "", args);
    for (int i = 0; i < args.GetSize(); ++i) {
        CString a = args[i];
        // A lone "-" or "/" has no switch name after it and is passed on as a plain parameter.
        BOOL bFlag = a.GetLength() > 1 && (a[0] == '/' || a[0] == '-');
        if (bFlag)
            a = a.Mid(1);
        rCmdInfo.ParseParam(a, bFlag, i == args.GetSize() - 1);
    }
}

// FALSE tells the caller not to go on into the message loop, either because the command is
// finished or because nothing could be opened.
BOOL CWinApp::ProcessShellCommand(CCommandLineInfo& rCmdInfo)
{
    switch (rCmdInfo.m_nShellCommand) {
    case CCommandLineInfo::FileNew:
        OnFileNew();
        return m_pMainWnd != nullptr;
    case CCommandLineInfo::FileOpen:
        return OpenDocumentFile(rCmdInfo.m_strFileName) != nullptr;
    case CCommandLineInfo::AppUnregister:
        UnregisterShellFileTypes();
        return FALSE;  // ends the program after unregistering
    case CCommandLineInfo::FilePrint:
    case CCommandLineInfo::FilePrintTo:
        CShellPrint::PrintDocument(*this, rCmdInfo);
        return FALSE;  // printed (or said why not): the program ends
    // Commands without a case here, such as FileDDE and FileNothing, open no document and let the
    // program go on.
    default:
        return TRUE;
    }
}

// Sets the default value of a key under the current user's classes, creating the key when needed.
// This needs no administrator rights.
static void SetRegString(const CString& key, const char* value)
{
    ::RegSetValueA(HKEY_CURRENT_USER, "Software\\Classes\\" + key, REG_SZ, value, (DWORD)strlen(value));
}

void CWinApp::RegisterShellFileTypes(BOOL)
{
    char exe[MAX_PATH] = {};
    ::GetModuleFileNameA(nullptr, exe, MAX_PATH);
    for (int i = 0; i < m_templates.GetSize(); ++i) {
        CDocTemplate* t = static_cast<CDocTemplate*>(m_templates[i]);
        CString id, name, ext;
        // A template without a file type id takes no part in registration.
        if (!t->GetDocString(id, CDocTemplate::regFileTypeId) || id.IsEmpty())
            continue;
        t->GetDocString(name, CDocTemplate::regFileTypeName);
        t->GetDocString(ext, CDocTemplate::filterExt);
        CString quoted = CString("\"") + exe + "\"";
        SetRegString(id, name);
        // The icon entry is the path without quotes, followed by an icon index. Indexes count from
        // 0, so ",1" is the second icon in the executable.
        SetRegString(id + "\\DefaultIcon", quoted.Mid(1, quoted.GetLength() - 2) + ",1");
        SetRegString(id + "\\shell\\open\\command", quoted + " \"%1\"");
        SetRegString(id + "\\shell\\print\\command", quoted + " /p \"%1\"");
        // The shell fills in the file, printer, driver and port, in the order in which ParseParam
        // collects them after /pt. The quotes keep names with blanks together.
        SetRegString(id + "\\shell\\printto\\command", quoted + " /pt \"%1\" \"%2\" \"%3\" \"%4\"");
        if (!ext.IsEmpty())
            SetRegString(ext, id);
    }
}

void CWinApp::UnregisterShellFileTypes()
{
    for (int i = 0; i < m_templates.GetSize(); ++i) {
        CDocTemplate* t = static_cast<CDocTemplate*>(m_templates[i]);
        CString id;
        // SHDeleteKey also removes the subkeys, which RegDeleteKey would refuse to do. The check
        // for an empty id matters: without it the whole Classes key would be deleted.
        if (t->GetDocString(id, CDocTemplate::regFileTypeId) && !id.IsEmpty())
            ::SHDeleteKeyA(HKEY_CURRENT_USER, "Software\\Classes\\" + id);
    }
}
