/*
 * Runs the application object from start-up to exit and gives the rest of the program its folders,
 * settings, text file access, backup copy and external tools. InitInstance brings up GDI+ and OLE,
 * then reads the settings and the tool list; ExitInstance writes settings and tools back and
 * releases what was created. The folders derive from the help file path, so that has to be set
 * before GetProgramFolder or a method built on it is used. Settings go through g_pSettings, and
 * the wrappers fall back to defaults while it is null. File helpers turn exceptions into a return
 * value, so callers test results instead of catching.
 */
#include "app/BasedApp.h"
#include <commctrl.h>
#include <ole2.h>
#include "app/AboutDlg.h"
#include "app/AboutText.h"
#include "app/CrashReporter.h"
#include "app/FileDialogHelpers.h"
#include "app/FileHandle.h"
#include "app/PageRank.h"
#include "app/WebDownload.h"
#include <ctime>
#include <new>
#include "app/FolderHelpers.h"
#include "app/MessageBoxes.h"
#include "app/TipDlg.h"
#include "app/VelmoraSettings.h"
#include "framework/Document.h"
#include "framework/FrameWnd.h"
#include "framework/OccManager.h"
#include "framework/StdioFile.h"
#include "framework/Wnd.h"

// GDI+ flat start-up entry points (gdiplus.dll).
struct GdiplusStartupInputRecord
{
    // GdiplusStartup requires version 1 or later here; zero would make it fail.
    UINT32 GdiplusVersion = 1;
    void* DebugEventCallback = nullptr;
    // Has to stay FALSE as long as InitInstance passes null for the output argument: GDI+ needs an
    // output record when its background thread is suppressed.
    BOOL SuppressBackgroundThread = FALSE;
    BOOL SuppressExternalCodecs = FALSE;
};
extern "C" int WINAPI GdiplusStartup(ULONG_PTR* token, const GdiplusStartupInputRecord* input, void* output);
extern "C" void WINAPI GdiplusShutdown(ULONG_PTR token);

// Points to the application object from its constructor to its destructor and is null outside that
// time.
CBasedApp* g_pBasedApp = nullptr;
BYTE g_bEnableLog = 1;

IMPLEMENT_DYNAMIC(CBasedApp, CWinApp)

BEGIN_MESSAGE_MAP(CBasedApp, CWinApp)
    ON_COMMAND(57600, OnFileNew)         // File > New
    ON_COMMAND(57601, OnFileOpen)        // File > Open
    ON_COMMAND(57606, OnFilePrintSetup)  // File > Print Setup
    ON_COMMAND(35004, BackupTo)          // File > Backup To ...
    ON_COMMAND(57664, OnAppAbout)        // Help > About
    ON_COMMAND(32829, OnTipOfDay)        // Help > Tip Of Day
END_MESSAGE_MAP()

CBasedApp::CBasedApp()
{
    g_pBasedApp = this;
    m_strAboutText = "Velmora\n\nVersion ***\n";
    m_strHomePage = "https://velmora.example/";
    m_strSupportEmail = "support@velmora.example";
    m_strRegistryKey = "Velmora Software";
    InstallCrashReporter();
}

CBasedApp::~CBasedApp()
{
    DeleteExternalTools(m_aExternalTools);
    // Just the registered object clears the pointer, so destroying another instance does not
    // unhook the current one.
    if (g_pBasedApp == this)
        g_pBasedApp = nullptr;
}

// Each stage relies on the one before, and a FALSE return stops the start. The results of
// CreateDirectoryA are ignored because the call also fails when the folder already exists, the
// normal case after the first run.
BOOL CBasedApp::InitInstance()
{
    // The common control classes have to be registered before a window or dialog that uses them is
    // created.
    INITCOMMONCONTROLSEX icc = { sizeof(icc), ICC_WIN95_CLASSES | ICC_COOL_CLASSES | ICC_BAR_CLASSES |
                                                  ICC_USEREX_CLASSES | ICC_DATE_CLASSES };
    ::InitCommonControlsEx(&icc);

    GdiplusStartupInputRecord gdiplusInput;
    // GDI+ reports success as 0, so a nonzero status is a failure. The token filled in here is
    // what ExitInstance later hands to GdiplusShutdown.
    if (GdiplusStartup(&m_gdiplusToken, &gdiplusInput, nullptr) != 0) {
        AfxMessageBox("GDI+ initialization failed.", MB_OK);
        return FALSE;
    }
    if (!CWinApp::InitInstance())
        return FALSE;
    // FAILED lets S_FALSE pass, which OleInitialize returns when OLE is already initialized on
    // this thread.
    if (FAILED(::OleInitialize(nullptr))) {
        ShowError("OLE initializtion failed\nTry reinstall your system");
        return FALSE;
    }
    AfxEnableControlContainer();
    // Has to precede LoadStdProfileSettings, which reads the recent file list from the place this
    // key selects.
    SetRegistryKey(m_strRegistryKey);
    LoadStdProfileSettings(4);
    InstallCrashReporter();

    ::CreateDirectoryA(GetTempFolder(), nullptr);
    ::CreateDirectoryA(GetProgramFolder(), nullptr);
    m_strLogFolder = GetProgramFolder() + "\\Logs\\";
    ::CreateDirectoryA(m_strLogFolder, nullptr);
    m_strLogFile = m_strLogFolder + "log.txt";
    // The comparison folds the number to 0 or 1 before it goes into a BYTE; a stored 256 would
    // otherwise be cut to 0 and read as off.
    g_bEnableLog = GetSettingInt("CBasedApp", "m_bEnableLog", 1) != 0;

    m_bAutoSaveEnable = GetSettingInt("Settings", "m_bAutoSaveEnable", 0) != 0;
    m_iSaveTime = GetSettingInt("Settings", "m_iSaveTime", 10);
    // From here on the member's current value is the default, so a setting that was never stored
    // leaves the member unchanged.
    m_bMinimizeToTray = GetSettingInt("Settings", "m_bMinimizeToTray", m_bMinimizeToTray) != 0;
    m_bAutoSaveByMinimize = GetSettingInt("Settings", "m_bAutoSaveByMinimize", m_bAutoSaveByMinimize) != 0;
    m_bDontCloseAndMinimize = GetSettingInt("Settings", "m_bDontCloseAndMinimize", m_bDontCloseAndMinimize) != 0;
    m_bAutoSaveBySwitch = GetSettingInt("Settings", "m_bAutoSaveBySwitch", m_bAutoSaveBySwitch) != 0;
    m_bStartWithWindows = GetSettingInt("Settings", "m_bStartWithWindows", m_bStartWithWindows) != 0;

    LoadExternalTools();
    // A system cursor loaded with a null instance is shared and must not be destroyed.
    m_hHandCursor = ::LoadCursor(nullptr, IDC_HAND);
    return TRUE;
}

int CBasedApp::ExitInstance()
{
    // A zero token means GDI+ did not start; resetting it afterwards prevents a second shutdown.
    if (m_gdiplusToken) {
        GdiplusShutdown(m_gdiplusToken);
        m_gdiplusToken = 0;
    }
    delete m_pSplashWnd;
    m_pSplashWnd = nullptr;
    // Without a settings object there is nowhere to write, so the block is skipped.
    // m_bAutoSaveEnable and m_iSaveTime are read in InitInstance but not written here.
    if (g_pSettings) {
        WriteSettingInt("CBasedApp", "m_bEnableLog", g_bEnableLog ? 1 : 0);
        WriteSettingInt("Settings", "m_bMinimizeToTray", m_bMinimizeToTray ? 1 : 0);
        WriteSettingInt("Settings", "m_bAutoSaveByMinimize", m_bAutoSaveByMinimize ? 1 : 0);
        WriteSettingInt("Settings", "m_bDontCloseAndMinimize", m_bDontCloseAndMinimize ? 1 : 0);
        WriteSettingInt("Settings", "m_bAutoSaveBySwitch", m_bAutoSaveBySwitch ? 1 : 0);
        WriteSettingInt("Settings", "m_bStartWithWindows", m_bStartWithWindows ? 1 : 0);
    }
    delete m_pLog;
    m_pLog = nullptr;
    // The flag is tested before saving because SaveExternalTools also returns FALSE for a list
    // that was never loaded; a start that stopped early thus shows no error. Saving has to come
    // before DeleteExternalTools, which disposes of the tools being written.
    if (m_bExternalToolsLoaded && !SaveExternalTools())
        ShowError("Unable to save the external tools to \"" + GetExternalToolsPath() + "\".");
    DeleteExternalTools(m_aExternalTools);
    return CWinApp::ExitInstance();
}

BOOL CBasedApp::PreTranslateMessage(MSG* pMsg)
{
    return CWinApp::PreTranslateMessage(pMsg);
}

void CBasedApp::OnAppAbout()
{
    CAboutDlg dlg(m_strAboutText, m_nAboutBoxParam, m_bAboutBoxFlag, 1, nullptr);
    dlg.DoModal();
}

void CBasedApp::SetAboutText(const CString& strText)
{
    // Has no effect while g_pAboutText is null. m_strAboutText, which OnAppAbout passes to the
    // dialog, is not touched.
    if (g_pAboutText)
        g_pAboutText->m_strText = strText;
}

void CBasedApp::EnableSplashScreen(BOOL bEnable)
{
    CAboutDlg::EnableSplash(bEnable);
}

void CBasedApp::OnTipOfDay()
{
    CTipDlg dlg;
    dlg.DoModal();
}

// ---- external tools ----

CString CBasedApp::GetExternalToolsPath()
{
    return GetProgramFolder() + "ExternalTools.ini";
}

BOOL CBasedApp::LoadExternalTools()
{
    // Loading ran: from now on the list is the user's and may be written back.
    m_bExternalToolsLoaded = TRUE;
    return ReadExternalToolsFile(GetExternalToolsPath(), m_aExternalTools);
}

BOOL CBasedApp::SaveExternalTools()
{
    // A list that was never read would overwrite the user's file with an empty one, so saving is
    // refused until LoadExternalTools has run.
    if (!m_bExternalToolsLoaded)
        return FALSE;
    return WriteExternalToolsFile(GetExternalToolsPath(), m_aExternalTools);
}

BOOL CBasedApp::RunExternalTool(int nIndex)
{
    // An index out of range returns FALSE silently; the warning is kept for a tool that exists but
    // does not run.
    if (nIndex < 0 || nIndex >= m_aExternalTools.GetSize())
        return FALSE;
    if (m_aExternalTools[nIndex]->Run())
        return TRUE;
    ShowWarning("Application is unable to execute!. Check its parameters.", "Warning");
    return FALSE;
}

// ---- folders and addresses ----

CString CBasedApp::GetProgramFolder()
{
    CString path = m_pszHelpFilePath ? m_pszHelpFilePath : "";
    // The trailing backslash is kept so that callers can append a name directly: "C:\App\tool.hlp"
    // has its last backslash at 6, and Left(7) gives "C:\App\". A path without a backslash gives
    // an empty folder, which makes the names built on it relative.
    int slash = path.ReverseFind('\\');
    return slash < 0 ? CString() : path.Left(slash + 1);
}

CString CBasedApp::GetTempFolder()
{
    return GetProgramFolder() + "Temp\\";
}

CString CBasedApp::GetExePath()
{
    // The buffer starts zeroed, so a failed call returns an empty string.
    char path[MAX_PATH] = {};
    ::GetModuleFileNameA(nullptr, path, MAX_PATH);
    return path;
}

CString CBasedApp::GetHomePageUrl() { return m_strHomePage; }
CString CBasedApp::GetIntroPageUrl() { return m_strHomePage + "Articles/About/about_quick_start.php"; }
CString CBasedApp::GetSupportEmail() { return m_strSupportEmail; }

// Opens the most recent document when the command line asks for nothing special, and otherwise
// carries out the command line. FALSE means that no command could be processed and start-up should
// not go on.
bool CBasedApp::OpenStartupDocument(const CString& strExt)
{
    CCommandLineInfo cmdInfo;
    ParseCommandLine(cmdInfo);
    if (cmdInfo.m_strFileName.IsEmpty() && cmdInfo.m_nShellCommand == CCommandLineInfo::FileNew) {
        CString file = StartupDocumentPath(GetSettingString("Recent File List", "File1", ""), strExt);
        // The recent file may have been moved or deleted since the last run; in that case the
        // plain command, a new document, is used.
        if (!file.IsEmpty() && ::GetFileAttributesA(file) != INVALID_FILE_ATTRIBUTES)
            OpenDocumentFile(file);
        else if (!ProcessShellCommand(cmdInfo))
            return false;
    } else if (!ProcessShellCommand(cmdInfo)) {
        return false;
    }
    // OpenDocumentFile's result is not checked above, so a missing main window is the sign that
    // nothing was opened; the shell command then gets one more chance to create it.
    if (!m_pMainWnd && !ProcessShellCommand(cmdInfo))
        return false;
    return true;
}

CString CBasedApp::StartupDocumentPath(const CString& strRecent, const CString& strExt)
{
    // With ".abc" as extension, "C:\x.abc" stays as it is and "C:\x" becomes "C:\x.abc". An empty
    // recent entry gives just ".abc", which is why the caller also checks that the file exists.
    return strRecent.Find(strExt) >= 0 ? strRecent : strRecent + strExt;
}

// ---- backup copy ----

BOOL CBasedApp::CopyFileToFolder(const CString& strFile, const CString& strFolder, CString& strError)
{
    CString strTarget = strFolder;
    if (strTarget.Right(1) != "\\")
        strTarget += "\\";
    strTarget += GetFileNameFromPath(strFile);
    // FALSE for the last argument lets the copy replace a file of the same name in the folder.
    if (::CopyFileA(strFile, strTarget, FALSE))
        return TRUE;
    // Taken before another system call can overwrite it; FormatMessageA below sets its own error
    // code on failure.
    DWORD dwError = ::GetLastError();
    char* pszMessage = nullptr;
    ::FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                     nullptr, dwError, 0, (char*)&pszMessage, 0, nullptr);
    strError = "Unable to copy \"" + strFile + "\" to \"" + strTarget + "\".";
    // The system allocates this text, so it has to be released with LocalFree. It stays null when
    // no message exists for the code, and then the error names just the two paths.
    if (pszMessage) {
        strError += CString("\n") + pszMessage;
        ::LocalFree(pszMessage);
    }
    // System messages end in a line break, which would leave an empty line in the message box.
    strError.TrimRight();
    return FALSE;
}

void CBasedApp::BackupTo()
{
    CFrameWnd* pFrame = dynamic_cast<CFrameWnd*>(m_pMainWnd);
    CDocument* pDoc = pFrame ? pFrame->GetActiveDocument() : nullptr;
    if (!pDoc)
        return;
    // The backup is a copy of the file on disk, so a document without a path has nothing to copy.
    if (pDoc->GetPathName().IsEmpty()) {
        ShowWarning("Now document not saved to disk.", "Warning");
        return;
    }
    // The program folder is offered until a choice has been stored. The choice is written before
    // SaveModified, so it is remembered even if the user cancels there.
    CString strFolder = GetSettingString("CommonSettings", "BackupFolder", GetProgramFolder());
    if (!BrowseForFolder(strFolder, "Select backup folder", "", nullptr))
        return;
    WriteSettingString("CommonSettings", "BackupFolder", strFolder);
    // Must run before the copy, which is made from the disk file and would otherwise lack the
    // unsaved changes.
    if (!pDoc->SaveModified())
        return;  // the user cancelled: nothing is copied
    CString strError;
    if (!CopyFileToFolder(pDoc->GetPathName(), strFolder, strError))
        ShowError(strError);
}

// ---- text files ----

BOOL CBasedApp::WriteTextFile(const CString& path, const CString& text, BOOL bShared)
{
    // The shared way writes the bytes through CFileHandle, which throws on failure; the other way
    // uses a text mode CStdioFile, which turns "\n" into "\r\n". Content that must stay byte for
    // byte the same needs bShared.
    if (bShared) {
        try {
            CFileHandle file(path);
            file.Create();
            file.Write((const char*)text, (DWORD)text.GetLength());
            file.Close();
            return TRUE;
        } catch (...) {
            return FALSE;
        }
    }
    CStdioFile file;
    if (!file.Open(path, CFile::modeCreate | CFile::modeWrite | CFile::typeText))
        return FALSE;
    try {
        file.WriteString(text);
        file.Close();
    } catch (CException* e) {
        e->Delete();
        return FALSE;
    }
    return TRUE;
}

// An empty result can mean an empty file or a failure, and only pstrCause tells them apart. It is
// not written on success, so the caller should pass an empty string.
CString CBasedApp::ReadTextFile(const CString& path, BOOL bShared, CString* pstrCause)
{
    CString text;
    if (bShared) {
        CString strCause;
        try {
            CFileHandle file(path);  // an empty path throws already here
            file.OpenRead();
            const ULONGLONG nBytes = file.GetSize();  // of the file opened, not of the path
            // The limit is checked before the 64-bit size is narrowed to int and DWORD below.
            if (nBytes > kMaxSharedTextBytes) {
                strCause.Format("%s is too large to read: %llu bytes", (const char*)path, nBytes);
            } else {
                char* buf = text.GetBuffer((int)nBytes);
                DWORD read = file.Read(buf, (DWORD)nBytes);
                // The length is set from the bytes actually read, which may be fewer than the size
                // asked for.
                text.ReleaseBuffer((int)read);
                file.Close();
                return text;
            }
        } catch (const CString& strFailure) {
            strCause = strFailure;
        } catch (const std::bad_alloc&) {
            strCause = "Not enough memory to read " + path;
        } catch (CException* e) {
            char szCause[512] = {};
            strCause = e->GetErrorMessage(szCause, sizeof szCause) ? CString(szCause) : "Cannot read " + path;
            e->Delete();
        }
        // Reached just on failure, since a successful read returns inside the try block.
        if (pstrCause)
            *pstrCause = strCause;
        return CString();
    }
    CStdioFile file;
    if (!file.Open(path, CFile::modeRead | CFile::shareDenyNone | CFile::typeText)) {
        if (pstrCause)
            *pstrCause = "Can't open file " + path;
        return text;
    }
    try {
        CString line;
        // Each line gets "\r\n", including a last line that had no line end: "a\nb" comes back as
        // "a\r\nb\r\n". A read error part way returns the lines collected so far, unlike the
        // shared way, which returns nothing.
        while (file.ReadString(line))
            text += line + "\r\n";
    } catch (CException* e) {
        char szCause[512] = {};
        if (pstrCause && e->GetErrorMessage(szCause, sizeof szCause))
            *pstrCause = szCause;
        e->Delete();
    }
    return text;
}

BOOL CBasedApp::AppendTextToFile(const CString& path, const CString& text)
{
    CFile file;
    // modeNoTruncate together with modeCreate makes a missing file but keeps the content of an
    // existing one; without it each append would empty the file first.
    if (!file.Open(path, CFile::modeWrite | CFile::modeCreate | CFile::modeNoTruncate))
        return FALSE;
    try {
        file.SeekToEnd();
        file.Write((const char*)text, (UINT)text.GetLength());
        file.Close();
    } catch (CException* e) {
        e->Delete();
        return FALSE;
    }
    return TRUE;
}

// ---- settings ----

int CBasedApp::WriteSettingInt(const char* section, const char* key, int value)
{
    return g_pSettings ? g_pSettings->WriteInt(section, key, value) : 0;
}

int CBasedApp::WriteSettingString(const char* section, const char* key, const char* value)
{
    return g_pSettings ? g_pSettings->WriteString(section, key, value) : 0;
}

int CBasedApp::WriteSettingBinary(const char* section, const char* key, const BYTE* pData, UINT nBytes)
{
    return g_pSettings ? g_pSettings->WriteBinary(section, key, pData, nBytes) : 0;
}

int CBasedApp::GetSettingInt(const char* section, const char* key, int nDefault)
{
    // With no settings object the caller's default comes back, so reading is possible before the
    // store exists.
    return g_pSettings ? g_pSettings->GetInt(section, key, nDefault) : nDefault;
}

CString CBasedApp::GetSettingString(const char* section, const char* key, const char* strDefault)
{
    return g_pSettings ? g_pSettings->GetString(section, key, strDefault) : CString(strDefault);
}

BOOL CBasedApp::GetSettingBinary(const char* section, const char* key, BYTE** ppData, UINT* pBytes)
{
    return g_pSettings ? g_pSettings->GetBinary(section, key, ppData, pBytes) : FALSE;
}

void CBasedApp::ClearSetting(const char* section, const char* key)
{
    if (g_pSettings)
        g_pSettings->ClearKey(section, key);
}

// ---- web requests and other routines nothing in the program calls ----

CString CBasedApp::DownloadText(const CString& strUrl, const CString& strFileName)
{
    CString strText;
    if (!DownloadUrl(strUrl, GetExePath(), GetHomePageUrl(), 9998000, strText))
        return CString();
    // With a file name the text takes a detour: it is written to that file, read back and the file
    // is deleted, whether or not this worked. The name must therefore not belong to a file worth
    // keeping.
    if (strFileName.IsEmpty())
        return strText;
    try {
        CFileHandle file(strFileName);
        file.Create();
        file.Write((const char*)strText, (DWORD)strText.GetLength());
        file.Close();
        strText = ReadTextFile(strFileName, TRUE);
    } catch (...) {
        strText.Empty();
    }
    ::DeleteFileA(strFileName);
    return strText;
}

BOOL CBasedApp::DownloadToFile(const CString& strUrl, const CString& strPath)
{
    CString strBytes;
    if (!DownloadUrl(strUrl, GetExePath(), GetHomePageUrl(), 99998000, strBytes))
        return FALSE;
    // The shared way is needed because the download may not be text, and text mode would change
    // its line ends.
    return WriteTextFile(strPath, strBytes, TRUE);
}

CString CBasedApp::QueryPageRank(const CString& strSite, BOOL bValueOnly)
{
    return ReadPageRankReply(DownloadText("http://toolbarqueries.search.example" + PageRankQueryPath(strSite)),
                             bValueOnly);
}

CString CBasedApp::QueryCatalogueIndex(const CString& strSite)
{
    CString strReply = DownloadText("http://catalogue.search.example/yca/cy/ch/" + strSite);
    // A failed download and an empty reply look the same here, and both give "NA".
    return strReply.IsEmpty() ? CString("NA") : ReadCatalogueReply(strReply);
}

void CBasedApp::SendToExternalProgram(const CString& strText)
{
    const char* pszHelper = "Velmora Helper";
    // The count includes the terminating zero, so "abc" is sent as 4 bytes and the receiver gets a
    // complete C string.
    COPYDATASTRUCT cds = { 1, (DWORD)strText.GetLength() + 1, (void*)(const char*)strText };
    HWND hSender = m_pMainWnd ? m_pMainWnd->GetSafeHwnd() : nullptr;
    for (HWND h = ::GetTopWindow(nullptr); h; h = ::GetWindow(h, GW_HWNDNEXT)) {
        char szTitle[5000] = {};
        // Skips windows that are hidden, owned by another window or untitled, and those whose
        // title lacks the helper's name; the comparison is case-sensitive.
        if (!::IsWindowVisible(h) || ::GetWindow(h, GW_OWNER) || !::GetWindowTextA(h, szTitle, 4999) ||
            !strstr(szTitle, pszHelper))
            continue;
        // SendMessageA returns after the receiver has handled the message, so strText outlives its
        // use. Only a reply of 5 counts as accepted; after another reply the search goes on with
        // the next window.
        if (::SendMessageA(h, WM_COPYDATA, (WPARAM)hSender, (LPARAM)&cds) == 5)
            return;
    }
    AfxMessageBox("Please start Velmora Helper first and leave it running to use this feature.", MB_OK);
}

void CBasedApp::AppendLogLine(const CString& strText, const CString& strFileName)
{
    char szNow[128] = {};
    std::time_t t = std::time(nullptr);
    std::strftime(szNow, sizeof(szNow), "%c", std::localtime(&t));
    // The file is opened in binary mode, so the line end has to be written out as "\r\n". The
    // result is ignored, and a line that cannot be written is dropped.
    AppendTextToFile(GetProgramFolder() + strFileName, CString(szNow) + "> " + strText + "\r\n");
}

void CBasedApp::ClearRecentFileList()
{
    while (m_pRecentFileList && m_pRecentFileList->GetSize() > 0)
        m_pRecentFileList->Remove(0);
}
