#include "app/VelmoraApp.h"
#include "app/FolderHelpers.h"
#include "app/InstanceChecker.h"
#include "app/VelmoraSettings.h"
#include "framework/DocTemplate.h"
#include "framework/FrameWnd.h"
#include "mainwnd/EmptyView.h"
#include "mainwnd/MainFrame.h"
#include "model/VelmoraDoc.h"

IMPLEMENT_DYNAMIC(CVelmoraApp, CBasedApp)

BEGIN_MESSAGE_MAP(CVelmoraApp, CBasedApp)
    ON_COMMAND(35019, OnFileClose)  // File > Close
    ON_COMMAND(57665, OnAppExit)    // File > Exit
END_MESSAGE_MAP()

CVelmoraApp::CVelmoraApp()
{
    m_strRegistryKey = "Velmora";
    m_bAboutBoxFlag = 0;
    m_nAboutBoxParam = 150;
    m_strAboutText = "Velmora ***\n\nA note keeper for your folders of notes.\n"
                     "\n\rHit 'Escape' to close this window\n";
    m_bSplash = 0;
}

CVelmoraApp::~CVelmoraApp() = default;

CString CVelmoraApp::GetHomePageUrl() { return "https://velmora.example/"; }
CString CVelmoraApp::GetIntroPageUrl() { return GetHomePageUrl() + "Articles/About/about_quick_start.php"; }
CString CVelmoraApp::GetSupportEmail() { return "support@velmora.example"; }

BOOL CVelmoraApp::InitInstance()
{
    m_pSettings = new CVelmoraSettings;
    if (!CBasedApp::InitInstance())
        return FALSE;
    if (!::LoadLibraryA("MSFTEDIT.DLL")) {
        AfxMessageBox("Could not load the RichControl Dll.", MB_ICONEXCLAMATION);
        return FALSE;
    }
    int nMainFrameState = GetSettingInt("Settings", "Main Frame State", 2);
    CleanIconFolder();
    if (!CheckSingleInstance())
        return FALSE;
    m_strLanguageFolder = GetProgramFolder() + "Language\\";
    // Language file, favourites, Scintilla, find history and rich-text options load here
    // once their modules exist.

    CSingleDocTemplate* pTemplate = new CSingleDocTemplate(
        kDocTemplateId, RUNTIME_CLASS(CVelmoraDoc), RUNTIME_CLASS(CMainFrame), RUNTIME_CLASS(CEmptyView));
    pTemplate->SetContainerInfo(7);
    AddDocTemplate(pTemplate);
    EnableShellOpen();
    RegisterShellFileTypes(TRUE);

    CCommandLineInfo cmdInfo;
    ParseCommandLine(cmdInfo);
    if (cmdInfo.m_bRunEmbedded || cmdInfo.m_bRunAutomated)
        return TRUE;  // started by OLE: no window
    if (!OpenStartupDocument("vlm"))
        return FALSE;
    ShowMainWindow(nMainFrameState);
    if (m_pSettings->m_bMinimizeAtStart) {
        m_pMainWnd->ShowWindow(SW_SHOWMINIMIZED);
        m_pMainWnd->UpdateWindow();
    }
    if (m_bTrackFirstInstance)
        CInstanceChecker().TrackFirstInstanceRunning();
    m_pMainWnd->DragAcceptFiles();
    // Menu translation, command names, user shortcuts and the tip of the day follow
    // once their modules exist.
    return TRUE;
}

void CVelmoraApp::ShowMainWindow(int nMainFrameState)
{
    if (nMainFrameState == 1)
        m_pMainWnd->ShowWindow(SW_HIDE);
    else if (nMainFrameState == 2)
        m_pMainWnd->ShowWindow(SW_SHOWMAXIMIZED);
    else
        m_pMainWnd->ShowWindow(SW_SHOW);
    m_pMainWnd->UpdateWindow();
}

void CVelmoraApp::CleanIconFolder()
{
    CStringArray files;
    GetAllFilesInThisFolderSorted(GetProgramFolder() + "Icons\\", files, FALSE, FALSE);
    for (int i = 0; i < files.GetSize(); ++i) {
        const CString& name = files[i];
        if (name.GetLength() < 4 || name.Right(4).CompareNoCase(".ico") != 0)
            ::DeleteFileA(name);  // fails for a sub-folder, which stays
    }
}

bool CVelmoraApp::CheckSingleInstance()
{
    if (!m_pSettings->m_bAllowOneInstance)
        return true;
    CInstanceChecker checker;
    if (!checker.PreviousInstanceRunning()) {
        m_bTrackFirstInstance = TRUE;  // recorded once the main window is shown
        return true;
    }
    AfxMessageBox("Previous version detected, will now restore it", MB_OK);
    CCommandLineInfo cmdInfo;
    ParseCommandLine(cmdInfo);
    CString strFile;
    if (!cmdInfo.m_strFileName.IsEmpty()) {
        char szFull[MAX_PATH] = {};
        if (::GetFullPathNameA(cmdInfo.m_strFileName, MAX_PATH, szFull, nullptr))
            strFile = szFull;
    }
    checker.ActivatePreviousInstance(strFile);
    return false;
}

BOOL CVelmoraApp::OpenHandedOverFile(const COPYDATASTRUCT* pCopyData)
{
    CString strPath;
    if (!GetHandedOverFile(pCopyData, strPath))
        return FALSE;
    return OpenDocumentFile(strPath) != nullptr;
}

bool CVelmoraApp::OpenStartupDocument(const CString& strExt)
{
    CCommandLineInfo cmdInfo;
    ParseCommandLine(cmdInfo);
    if (cmdInfo.m_nShellCommand != CCommandLineInfo::FileNew || !cmdInfo.m_strFileName.IsEmpty()) {
        if (!ProcessShellCommand(cmdInfo))
            return false;
    } else {
        CString recent = GetProfileString("Recent File List", "File1", "");
        if (recent.Find(strExt) < 0)
            recent += strExt;
        CString about = GetProgramFolder() + "About Velmora.vlm";
        if (!recent.IsEmpty() && FileExists(recent))
            OpenDocumentFile(recent);
        else if (FileExists(about))
            OpenDocumentFile(about);
        else if (!ProcessShellCommand(cmdInfo))
            return false;
    }
    if (m_pMainWnd)
        return true;
    return ProcessShellCommand(cmdInfo);
}

BOOL CVelmoraApp::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_PAINT)
        return FALSE;
    return CBasedApp::PreTranslateMessage(pMsg);
}

BOOL CVelmoraApp::IsIdleMessage(MSG* pMsg)
{
    if (pMsg->message == WM_MOUSEMOVE || pMsg->message == WM_NCMOUSEMOVE)
        return FALSE;
    return CBasedApp::IsIdleMessage(pMsg);
}

void CVelmoraApp::OnAppExit()
{
    if (m_pSettings)
        m_pSettings->m_bExitRequested = 1;
    if (m_pMainWnd)
        m_pMainWnd->SendMessage(WM_CLOSE);
}

void CVelmoraApp::OnFileClose()
{
    OnFileNew();
}

int CVelmoraApp::ExitInstance()
{
    // Language list, templates, shortcuts and rich-text options are written and freed
    // here once their modules exist.
    if (m_hScintilla)
        ::FreeLibrary(m_hScintilla);
    if (HMODULE hRichEdit = ::GetModuleHandleA("Msftedit.dll"))
        ::FreeLibrary(hRichEdit);
    int result = CBasedApp::ExitInstance();
    delete m_pSettings;
    m_pSettings = nullptr;
    return result ? 1 : 0;
}
