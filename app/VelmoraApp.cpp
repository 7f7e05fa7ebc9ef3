/*
 * Runs the application from start to end: InitInstance loads settings, language and editor
 * library, installs the hooks that other modules call, opens a first document and only then shows
 * and equips the main window. Files handed over by a second instance pass through
 * COutsideEventGate, whose waiting work is run from OnIdle. The object owns the settings,
 * shortcuts, languages, templates and styles; ExitInstance saves and releases most of them, and
 * the destructor does the rest. The order inside InitInstance matters, because later steps use
 * what earlier ones set up.
 */
#include "app/VelmoraApp.h"
#include <algorithm>
#include <vector>
#include "app/StringHelpers.h"
#include "model/ModelHooks.h"
#include "tools/HtmlSettings.h"
#include "tools/NoteToolHooks.h"
#include "tools/SelectIconDialog.h"
#include "editors/ScintillaWnd.h"
#include "richtext/ForRTF.h"
#include "app/AccelMapDlg.h"
#include "app/AcceleratorManager.h"
#include "app/CommandTables.h"
#include "app/ExternalToolDlg.h"
#include "app/HtmlDlg.h"
#include "app/Translator.h"
#include "app/FolderHelpers.h"
#include "app/InstanceChecker.h"
#include "app/MessageBoxes.h"
#include "app/OutsideEventGate.h"
#include "app/TipDlg.h"
#include "app/UpdateSchedule.h"
#include "app/VersionInfoBlock.h"
#include "app/VelmoraSettings.h"
#include "framework/DocTemplate.h"
#include "framework/FrameWnd.h"
#include "framework/OleAppLock.h"
#include "framework/OleObjectFactory.h"
#include "framework/RichEditCtrl.h"
#include "mainwnd/EmptyView.h"
#include "mainwnd/MainFrame.h"
#include "model/ContentsCodec.h"
#include "model/DocumentHooks.h"
#include "model/VelmoraDoc.h"
#include "resources/resource.h"
#include "toolkit/BaseInputStringDlg.h"

IMPLEMENT_DYNAMIC(CVelmoraApp, CBasedApp)

namespace
{
// The passphrase of an encrypted document, asked for on every open of one.
BOOL AskPassphrase(CString& strPassphrase)
{
    CBaseInputStringDlg dlg(CString(), "Enter a passphrase", IDD_INPUT_PASSWORD, AfxGetMainWnd());
    // On Cancel the caller's string stays as it was and FALSE is returned.
    if (dlg.DoModal() != IDOK)
        return FALSE;
    strPassphrase = dlg.m_strResult;
    return TRUE;
}
}

BEGIN_MESSAGE_MAP(CVelmoraApp, CBasedApp)
    ON_COMMAND(35019, OnFileClose)  // File > Close
    ON_COMMAND(57665, OnAppExit)    // File > Exit
    ON_COMMAND(35070, OnEditAccels)        // Setting > Edit Accels
    ON_COMMAND(32833, OnExternalTools)     // Tools > External Tools...
    ON_COMMAND(32811, OnCheckForUpdates)   // Help > Check for Updates
END_MESSAGE_MAP()

CVelmoraApp::CVelmoraApp()
{
    m_strRegistryKey = "Velmora";
    m_bAboutBoxFlag = 0;
    m_nAboutBoxParam = 150;
    m_strAboutText = "Velmora\n***\n\nA note keeper for your folders of notes.\n"
                     "\n\rHit 'Escape' to close this window\n";
    m_bSplash = 0;
    // Lives until the destructor; ExitInstance only writes and empties it.
    m_pAccelManager = new CAcceleratorManager;
}

CVelmoraApp::~CVelmoraApp()
{
    delete m_pAccelManager;
    m_pAccelManager = nullptr;
    // ExitInstance calls this too. The language list is emptied when it is freed, so the second
    // call finds nothing to delete.
    FreeLanguageList();
    ClearTemplates();
    for (int i = 0; i < m_aStyles.GetSize(); ++i)
        delete m_aStyles[i];
}

// Ends in a slash, since the other page addresses are built by appending to it; GetHomePageSite
// strips it again.
CString CVelmoraApp::GetHomePageUrl() { return "https://www.velmora.example/"; }
CString CVelmoraApp::GetIntroPageUrl() { return GetHomePageUrl() + "Articles/About/about_quick_start.php"; }
CString CVelmoraApp::GetSupportEmail() { return "support@velmora.example"; }

BOOL CVelmoraApp::InitInstance()
{
    // Must exist before the steps below, which read options from it directly. ExitInstance deletes
    // it.
    m_pSettings = new CVelmoraSettings;
    if (!CBasedApp::InitInstance())
        return FALSE;
    AfxInitRichEdit5();  // the framework's rich-edit support, ready before any view
    // The handle is not kept: ExitInstance finds the module by name to release this load.
    if (!::LoadLibraryA("MSFTEDIT.DLL")) {
        AfxMessageBox("Could not load the RichControl Dll.", MB_ICONEXCLAMATION);
        return FALSE;
    }
    int nMainFrameState = GetSettingInt("Settings", "Main Frame State", 2);
    CleanIconFolder();
    RemoveStaleSaveFiles();
    // FALSE ends this start after the running instance has been brought forward. It comes before
    // LoadLanguage, so its message is shown untranslated.
    if (!CheckSingleInstance())
        return FALSE;
    LoadLanguage();
    LoadFavorites();
    CModelHooks::pfnShowNoteStatistics = CHtmlSettings::ShowNoteStatistics;
    LoadScintillaAndHistory();
    if (g_pForRTF) {
        g_pForRTF->ReadOptions();
        g_pForRTF->LoadUnitAbbreviations();
        m_hDevNames = g_pForRTF->BuildDevNames();
        g_pForRTF->RegisterClipboardFormats();
    }

    // Set before a document can be opened, because the start-up document may itself be encrypted.
    CDocumentHooks::pfnAskPassphrase = AskPassphrase;
    CNoteToolHooks::pfnPickIcon = CSelectIconDialog::PickIcon;
    CSingleDocTemplate* pTemplate = new CSingleDocTemplate(
        kDocTemplateId, RUNTIME_CLASS(CVelmoraDoc), RUNTIME_CLASS(CMainFrame), RUNTIME_CLASS(CEmptyView));
    pTemplate->SetContainerInfo(7);
    // The template has to be registered before OpenStartupDocument, which creates documents and
    // the main frame through it. The application takes ownership of it.
    AddDocTemplate(pTemplate);
    EnableShellOpen();
    RegisterShellFileTypes(TRUE);

    CCommandLineInfo cmdInfo;
    ParseCommandLine(cmdInfo);
    if (cmdInfo.m_bRunEmbedded || cmdInfo.m_bRunAutomated) {
        // started by OLE: no window, and the program ends when OLE lets go of it
        COleObjectFactory::RegisterAll();
        AfxOleSetUserCtrl(FALSE);
        return TRUE;
    }
    // Opening the first document is what creates m_pMainWnd. The steps below use that pointer
    // without a further test, so they cannot move above this one.
    if (!OpenStartupDocument("vlm") || !m_pMainWnd)
        return FALSE;
    LoadTemplates();
    LoadLanguageList();
    ShowMainWindow(nMainFrameState);
    if (m_pSettings->m_bMinimizeAtStart) {
        // Comes after ShowMainWindow so that minimising overrides the saved window state.
        m_pMainWnd->ShowWindow(SW_SHOWMINIMIZED);
        m_pMainWnd->UpdateWindow();
    }
    if (m_bTrackFirstInstance)
        CInstanceChecker().TrackFirstInstanceRunning();
    m_pMainWnd->DragAcceptFiles();
    TranslateMainMenu();
    RegisterCommands();
    ParseCommandLine(cmdInfo);
    if (cmdInfo.m_bShowSplash) {
        CTipDlg dlg;
        // The constructor has already read the start-up setting, so the choice is known before a
        // window is made.
        if (dlg.m_bStartup)
            dlg.DoModal();
    }
    return TRUE;
}

// The language chosen in the registry profile; every window made later is translated.
void CVelmoraApp::LoadLanguage()
{
    m_strLanguageFolder = GetProgramFolder() + "Language\\";
    // Both values must be set before LoadLanguageFile, which takes the file name from the
    // translator. With language 0 the table may still be filled, but Translate ignores it.
    m_Translator.m_iLanguage = (INT32)GetProfileInt("CVelmoraApp", "m_iLanguage", 0);
    m_Translator.m_sCurLanguageFile = GetProfileString("CVelmoraApp", "m_sCurLanguageFile", "");
    m_Translator.LoadLanguageFile();
}

void CVelmoraApp::ShowMainWindow(int nMainFrameState)
{
    // 1 keeps the window hidden, 2 maximises it, and other values show it normally. InitInstance
    // uses 2 when nothing is stored.
    if (nMainFrameState == 1)
        m_pMainWnd->ShowWindow(SW_HIDE);
    else if (nMainFrameState == 2)
        m_pMainWnd->ShowWindow(SW_SHOWMAXIMIZED);
    else
        m_pMainWnd->ShowWindow(SW_SHOW);
    m_pMainWnd->UpdateWindow();
    m_wndTaskbarNotifier.StayAboveOwner();  // a reminder due at start-up shows before the window
}

// What interrupted saves of the recent documents left behind.
void CVelmoraApp::RemoveStaleSaveFiles()
{
    CContentsCodec::RemoveTempFiles(GetTempFolder());
    for (int i = 0; m_pRecentFileList && i < m_pRecentFileList->GetSize(); ++i)
        if (!(*m_pRecentFileList)[i].IsEmpty()) {
            // Caught per document, so that one failure does not keep the others from being cleaned
            // up.
            try {
                CVelmoraDoc::RemoveStaleSaveFiles((*m_pRecentFileList)[i]);
            } catch (CException* e) {
                e->Delete();  // the next save of that document reports it
            }
        }
}

void CVelmoraApp::CleanIconFolder()
{
    CStringArray files;
    GetAllFilesInThisFolderSorted(GetProgramFolder() + "Icons\\", files, FALSE, FALSE);
    for (int i = 0; i < files.GetSize(); ++i) {
        const CString& name = files[i];
        // Everything in the Icons folder that does not end in ".ico", in any case, is deleted at
        // each start that gets this far, so nothing else can be kept there.
        if (name.GetLength() < 4 || name.Right(4).CompareNoCase(".ico") != 0)
            ::DeleteFileA(name);  // fails for a sub-folder, which stays
    }
}

// Returns false when this process should end because another instance has taken over, and true
// when start-up may go on.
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
        // The path is made absolute here because the other process has its own current folder,
        // against which a relative name would mean a different file.
        if (::GetFullPathNameA(cmdInfo.m_strFileName, MAX_PATH, szFull, nullptr))
            strFile = szFull;
    }
    checker.ActivatePreviousInstance(strFile);
    return false;
}

// TRUE means that the data held a file to open, not that it has been opened: the gate may run the
// work later. The path is captured by value because the WM_COPYDATA memory is valid only while
// that message is handled.
BOOL CVelmoraApp::OpenHandedOverFile(const COPYDATASTRUCT* pCopyData)
{
    CString strPath;
    if (!GetHandedOverFile(pCopyData, strPath))
        return FALSE;
    COutsideEventGate::Run(COutsideEventGate::kHandedOverFile, [this, strPath] {
        if (m_pMainWnd)  // not after an Exit that waited before it
            OpenDocumentFile(strPath);
    });
    return TRUE;
}

namespace
{
const char* const kNoNoteText = "No a tree node content!";
}

// Opens the first document and returns false when the program should end, either because the
// command is finished or because no window came up. A command-line file goes to
// ProcessShellCommand. Without one, the most recent document is tried, then the about document,
// then a new one.
bool CVelmoraApp::OpenStartupDocument(const CString& strExt)
{
    CCommandLineInfo cmdInfo;
    ParseCommandLine(cmdInfo);
    if (cmdInfo.m_nShellCommand == CCommandLineInfo::FileDDE)
        cmdInfo.m_nShellCommand = CCommandLineInfo::FileNew;  // no DDE command is carried out
    const int nCommand = cmdInfo.m_nShellCommand;
    if (nCommand == CCommandLineInfo::FilePrint || nCommand == CCommandLineInfo::FilePrintTo ||
        nCommand == CCommandLineInfo::AppUnregister) {
        // printed or unregistered (or said why not): nothing more to do
        ProcessShellCommand(cmdInfo);
        return false;
    }
    if (nCommand != CCommandLineInfo::FileNew || !cmdInfo.m_strFileName.IsEmpty()) {
        // a file that does not open has said why, and left the window with a new document
        if (!ProcessShellCommand(cmdInfo) && !m_pMainWnd)
            return false;
        // The note tree has shown the empty view for a folder without a selected note.
        if (m_pSettings->m_bForceViewSwitch && g_pEmptyView && g_pEmptyView->m_wndText.GetSafeHwnd()) {
            g_pEmptyView->m_wndText.SetWindowText(kNoNoteText);
            return true;
        }
    } else {
        CString recent = StartupDocumentPath(GetProfileString("Recent File List", "File1", ""), strExt);
        CString about = GetProgramFolder() + "About Velmora.vlm";
        // A recent document that was moved or deleted is passed over without a message.
        if (!recent.IsEmpty() && FileExists(recent))
            OpenDocumentFile(recent);
        else if (FileExists(about))
            OpenDocumentFile(about);
        else if (!ProcessShellCommand(cmdInfo))
            return false;
    }
    // Showing the current note in its view comes with the note tree and the editor views.
    if (m_pMainWnd)
        return true;
    // Reached when no main window exists yet, for instance because the recent document did not
    // open; for a plain start the command then creates a new document.
    return ProcessShellCommand(cmdInfo);
}

BOOL CVelmoraApp::OnDDECommand(char*)
{
    return FALSE;
}

BOOL CVelmoraApp::PreTranslateMessage(MSG* pMsg)
{
    // Paint messages skip the base class's translation; FALSE lets them be dispatched normally.
    if (pMsg->message == WM_PAINT)
        return FALSE;
    return CBasedApp::PreTranslateMessage(pMsg);
}

BOOL CVelmoraApp::OnIdle(LONG lCount)
{
    // Runs the work that the gate held back, such as a file handed over by another instance.
    COutsideEventGate::RunWaiting();
    return CBasedApp::OnIdle(lCount);
}

int CVelmoraApp::Run()
{
    // Tells the gate that start-up is over before the first message is fetched.
    COutsideEventGate::LoopStarted();
    return CBasedApp::Run();
}

BOOL CVelmoraApp::IsIdleMessage(MSG* pMsg)
{
    // Moving the mouse does not start another round of idle work, which would otherwise be
    // repeated for each move.
    if (pMsg->message == WM_MOUSEMOVE || pMsg->message == WM_NCMOUSEMOVE)
        return FALSE;
    return CBasedApp::IsIdleMessage(pMsg);
}

void CVelmoraApp::OnAppExit()
{
    // Tells the close handling that this is a real exit, even when the close button is set to
    // minimise. SendMessage returns only after WM_CLOSE has been handled, so a main window that
    // still exists afterwards means the program goes on and the flag must be cleared.
    if (m_pSettings)
        m_pSettings->m_bExitRequested = 1;
    if (m_pMainWnd)
        m_pMainWnd->SendMessage(WM_CLOSE);
    // the user stayed: the close button minimises again when it is set to
    if (m_pMainWnd && m_pSettings)
        m_pSettings->m_bExitRequested = 0;
}

void CVelmoraApp::OnFileClose()
{
    // A single-document program keeps a document open, so closing one means replacing it with a
    // new, empty one.
    OnFileNew();
}

// The shortcut editor works on a copy; only OK puts it back and rebuilds the table.
void CVelmoraApp::OnEditAccels()
{
    CAcceleratorManager copy;
    copy = *m_pAccelManager;
    CAccelMapDlg dlg(&copy, nullptr);
    if (dlg.DoModal() == IDOK) {
        *m_pAccelManager = copy;
        m_pAccelManager->RebuildAccelTable();
    }
}

void CVelmoraApp::OnExternalTools()
{
    CExternalToolDlg dlg(nullptr);
    dlg.DoModal();
}

// Shows the update page in a dialog. It serves the menu command and also CheckForUpdates, which
// calls it when the reply announces something.
void CVelmoraApp::OnCheckForUpdates()
{
    CHtmlDlg dlg(nullptr);
    dlg.m_strUrl = GetHomePageUrl() + "check-for-updates.php?current-version=" + GetVersionString(TRUE);
    dlg.m_strTitle = TranslateText("Check a new version ....");
    dlg.DoModal();
}

int CVelmoraApp::ExitInstance()
{
    FreeLanguageList();
    ClearTemplates();
    // The shortcuts have to be written before RemoveAll empties the manager.
    m_pAccelManager->Write();  // refuses unless the user's shortcuts were loaded in this run
    m_pAccelManager->RemoveAll();
    if (g_pForRTF)
        g_pForRTF->WriteOptions();
    FreeScintilla();
    // GetModuleHandle adds no reference, so this one FreeLibrary balances the load in
    // InitInstance.
    if (HMODULE hRichEdit = ::GetModuleHandleA("Msftedit.dll"))
        ::FreeLibrary(hRichEdit);
    int result = CBasedApp::ExitInstance();
    // The settings outlive the base class's shutdown. The null afterwards is what checks such as
    // the one in OnAppExit test for.
    delete m_pSettings;
    m_pSettings = nullptr;
    return result ? 1 : 0;
}

// ---- command names and menu ----

CString CVelmoraApp::GetHomePageSite()
{
    CString strSite = GetHomePageUrl();
    // Leaves the bare site name for menu and command texts: for an "https" address "://" is found
    // at 5, so the name starts at 8, and the closing slash is trimmed.
    int nScheme = strSite.Find("://");
    if (nScheme >= 0)
        strSite = strSite.Mid(nScheme + 3);
    strSite.TrimRight('/');
    return strSite;
}

void CVelmoraApp::RegisterCommands()
{
    CFrameWnd* pFrame = dynamic_cast<CFrameWnd*>(m_pMainWnd);
    if (!pFrame)
        return;
    // The command names are registered before the user's stored shortcuts are loaded over them. A
    // load problem is shown as a warning and start-up continues.
    RegisterCommandNames(*m_pAccelManager, pFrame, GetHomePageSite());
    CString strTitle = m_pszProfileName ? m_pszProfileName : "";
    m_pAccelManager->Load(HKEY_CURRENT_USER, "Software\\" + m_strRegistryKey + "\\" + strTitle + "\\Settings");
    if (!m_pAccelManager->GetLoadProblem().IsEmpty())
        ShowWarning(m_pAccelManager->GetLoadProblem(), "Warning", m_pMainWnd);
}

void CVelmoraApp::TranslateMainMenu()
{
    CBasedMainFrame* pFrame = dynamic_cast<CBasedMainFrame*>(m_pMainWnd);
    if (!pFrame || !pFrame->m_hWnd)
        return;
    // the owner-drawn menu with the toolbar images takes the resource menu's place
    if (HMENU hMenu = pFrame->LoadOwnerDrawnMenu()) {
        HMENU hOld = ::GetMenu(pFrame->m_hWnd);
        // The frame's default menu must follow the change, because the old handle is destroyed
        // below. SetMenu does not free the menu it replaces, and destroying that menu is only
        // right once the window no longer uses it.
        pFrame->m_hMenuDefault = hMenu;
        ::SetMenu(pFrame->m_hWnd, hMenu);
        if (hOld && hOld != hMenu)
            ::DestroyMenu(hOld);
    }
    // If no owner-drawn menu could be loaded, this translates the resource menu in place.
    TranslateMenuCaptions(::GetMenu(pFrame->m_hWnd), m_Translator, GetHomePageSite());
    ::DrawMenuBar(pFrame->m_hWnd);
}

// ---- languages, templates, favourites, editor history ----

void CVelmoraApp::LoadLanguageList()
{
    CStringArray files;
    GetAllFilesInThisFolder(m_strLanguageFolder, files, FALSE, FALSE);
    for (int i = 0; i < files.GetSize(); ++i) {
        if (files[i].Find(".lg") < 0)
            continue;
        CString strName = GetFileNameFromPath(files[i]);
        int nDot = strName.ReverseFind('.');
        if (nDot >= 0 && strName.Mid(nDot) == ".lg")
            strName = strName.Left(nDot);
        // The command id comes from the position in the folder listing, so skipped files leave
        // gaps: a.txt, de.lg and fr.lg give 40301 for de and 40302 for fr. GetLanguageName
        // therefore searches by id and does not index the array.
        m_aLanguages.Add(new CLanguages(strName, 40300 + i));
    }
}

void CVelmoraApp::FreeLanguageList()
{
    for (int i = 0; i < m_aLanguages.GetSize(); ++i)
        delete m_aLanguages[i];
    m_aLanguages.RemoveAll();
}

// An id that belongs to no language gives an empty name.
CString CVelmoraApp::GetLanguageName(int nCommandId)
{
    for (int i = 0; i < m_aLanguages.GetSize(); ++i)
        if (m_aLanguages[i]->m_nCommandId == nCommandId)
            return m_aLanguages[i]->m_strName;
    return CString();
}

CString CVelmoraApp::GetTemplatesPath()
{
    return GetProgramFolder() + "templates.txt";
}

void CVelmoraApp::LoadTemplates()
{
    // ParseTemplatesText appends, so without this a reload would double the list. A missing file
    // leaves it empty.
    ClearTemplates();
    if (!FileExists(GetTemplatesPath()))
        return;
    ParseTemplatesText(ReadTextFile(GetTemplatesPath()), m_aTemplates);
}

BOOL CVelmoraApp::SaveTemplates(CString* pError)
{
    CString strError;
    CString strPath = GetTemplatesPath();
    // The text goes to a second file that replaces the real one only when complete, so a failed
    // write leaves the old templates in place. If the check refuses the templates, no file is
    // touched and its message reaches the caller through pError, which may be null.
    CString strTemp = strPath + ".new";
    if (CheckTemplatesWritable(m_aTemplates, strError)) {
        if (WriteTextFile(strTemp, FormatTemplatesText(m_aTemplates)) &&
            ::MoveFileExA(strTemp, strPath, MOVEFILE_REPLACE_EXISTING))
            return TRUE;
        ::DeleteFileA(strTemp);
        strError = "The templates could not be written to \"" + strPath + "\".";
    }
    if (pError)
        *pError = strError;
    return FALSE;
}

void CVelmoraApp::ClearTemplates()
{
    DeleteTemplates(m_aTemplates);
}

CVelmoraTemplate* CVelmoraApp::FindTemplate(const CString& strKey)
{
    return FindTemplateByKey(m_aTemplates, strKey);
}

void CVelmoraApp::LoadFavorites()
{
    // only the entries the file holds, so that a wild "Size" costs nothing
    int n = GetSettingInt("m_aFavorites", "Size", 0);
    CStringArray keys;
    if (m_pSettings)
        m_pSettings->GetKeys("m_aFavorites", keys);
    std::vector<int> indexes;
    for (int k = 0; k < keys.GetSize(); ++k) {
        // 9 is the length of "Favorite_"; what follows must be digits alone. At most nine of them
        // are allowed, so the largest value, 999999999, still fits an int.
        CString strNumber = keys[k].Mid(9);
        if (keys[k].Left(9).CompareNoCase("Favorite_") != 0 || strNumber.IsEmpty() ||
            strNumber.SpanIncluding("0123456789") != strNumber || strNumber.GetLength() > 9)
            continue;
        int i = atoi(strNumber);
        // The comparison with the number's own text rejects leading zeros such as "07", under
        // which the lookup below would find no entry. The limit n drops entries left over from a
        // longer list.
        if (i < n && strNumber == IntToStr(i))
            indexes.push_back(i);
    }
    // Keys arrive in no guaranteed order, and two may differ only in upper and lower case, so the
    // numbers are sorted and made unique to restore the user's order.
    std::sort(indexes.begin(), indexes.end());
    indexes.erase(std::unique(indexes.begin(), indexes.end()), indexes.end());
    for (int i : indexes) {
        CString strPath = GetSettingString("m_aFavorites", "Favorite_" + IntToStr(i), "");
        // Gaps close up: with only Favorite_0 and Favorite_2 stored, the second lands at index 1.
        if (!strPath.IsEmpty())
            m_aFavorites.Add(strPath);
    }
}

void CVelmoraApp::SaveFavorites()
{
    // Higher entries of an earlier, longer list are not removed here; "Size" is what makes
    // LoadFavorites ignore them. After a cut from 5 to 3, Favorite_3 and Favorite_4 may remain but
    // are not read.
    WriteSettingInt("m_aFavorites", "Size", (int)m_aFavorites.GetSize());
    for (int i = 0; i < m_aFavorites.GetSize(); ++i)
        WriteSettingString("m_aFavorites", "Favorite_" + IntToStr(i), m_aFavorites[i]);
}

void CVelmoraApp::LoadScintillaAndHistory()
{
    m_hScintilla = LoadScintillaDll(nullptr);
    if (m_hScintilla) {
        // One byte longer than the size passed on, so that the last byte stays zero even if the
        // path is cut off.
        char szPath[257] = {};
        ::GetModuleFileNameA(m_hScintilla, szPath, 256);
        m_strScintillaPath = szPath;
        CVersionInfoBlock block;
        if (block.Create(m_strScintillaPath)) {
            m_strScintillaVersion = block.GetFileVersion();
            m_strScintillaProduct = block.GetValue("ProductName");
        }
    }
    struct History
    {
        const char* pszCount;
        const char* pszEntry;
        CStringArray* pArray;
    } histories[] = { { "FINDSTRINGCOUNT", "FINDSTRING%d", &m_aFindStrings },
                      { "REPLACESTRINGCOUNT", "REPLACESTRING%d", &m_aReplaceStrings } };
    for (const History& h : histories) {
        int n = (int)GetProfileInt("EDIT", h.pszCount, 0);
        // The stored count is only an upper limit: at most 100 entries are read, and blank ones
        // are dropped, so an entry's index can be lower than its number.
        for (int i = 0; i < n && i < 100; ++i) {
            CString strKey;
            strKey.Format(h.pszEntry, i);
            CString strText = GetProfileString("EDIT", strKey, "");
            strText.TrimLeft();
            if (!strText.IsEmpty())
                h.pArray->Add(strText);
        }
    }
}

void CVelmoraApp::FreeScintilla()
{
    if (m_hScintilla) {
        ::FreeLibrary(m_hScintilla);
        // Makes a second call do nothing.
        m_hScintilla = nullptr;
    }
}

void CVelmoraApp::ScheduleUpdateCheck()
{
    CString strToday = TodayText();
    // The first run records today as the installation date, from which the 30 days are counted.
    if (GetSettingString("Settings", "sInstalled", "").IsEmpty())
        WriteSettingString("Settings", "sInstalled", strToday);
    COleDateTime installed;
    installed.ParseDateTime(GetSettingString("Settings", "sInstalled", ""), VAR_DATEVALUEONLY);
    if (IsUpdateCheckDue(installed, COleDateTime::GetCurrentTime(), GetSettingString("Settings", "sLastShowed", ""),
                         strToday)) {
        CheckForUpdates();
        // Written whatever the check returned, so a failed download also counts as today's check.
        WriteSettingString("Settings", "sLastShowed", strToday);
    }
}

void CVelmoraApp::CheckForUpdates()
{
    CString strReply = DownloadText(GetHomePageUrl() + "check-for-updates.php?current-version=" + GetVersionString(TRUE));
    // Nothing opens for the reply "No", for an empty reply or for one that contains "1.3.27"; any
    // other text opens the update page.
    if (strReply != "No" && !strReply.IsEmpty() && strReply.Find("1.3.27") < 0)
        OnCheckForUpdates();
}
