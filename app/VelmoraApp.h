#pragma once
// The note keeper's application object: its start-up and shut-down roads.
#include "app/BasedApp.h"
#include <commctrl.h>
#include "app/Languages.h"
#include "app/TemplatesFile.h"
#include "app/Translator.h"
#include "model/Styles.h"
#include "framework/StringArray.h"
#include "mainwnd/NoteImages.h"
#include "toolkit/TaskbarNotifier.h"

class CVelmoraSettings;
class CView;

class CVelmoraApp : public CBasedApp
{
    DECLARE_DYNAMIC(CVelmoraApp)
public:
    CVelmoraApp();
    ~CVelmoraApp() override;

    BOOL InitInstance() override;
    int ExitInstance() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL IsIdleMessage(MSG* pMsg) override;

    CString GetHomePageUrl() override;
    CString GetIntroPageUrl() override;
    CString GetSupportEmail() override;
    bool OpenStartupDocument(const CString& strExt) override;
    // The shell's commands are command lines: a DDE command is acknowledged and not carried out.
    BOOL OnDDECommand(char* lpszCommand) override;
    bool CheckSingleInstance();
    // A file handed over by a later instance (WM_COPYDATA to the main window), opened once no
    // box of the program is up; FALSE when the data names no file.
    BOOL OpenHandedOverFile(const COPYDATASTRUCT* pCopyData);
    // Runs the outside events that waited for a box to close.
    BOOL OnIdle(LONG lCount) override;
    int Run() override;

    void OnAppExit();
    void OnFileClose();
    void OnEditAccels();
    void OnExternalTools();
    void OnCheckForUpdates();

    // Command names for the shortcut manager, then the user's shortcuts.
    void RegisterCommands();
    void TranslateMainMenu();
    // The home page's host as the Help menu shows it.
    CString GetHomePageSite();

    void LoadLanguageList();
    void FreeLanguageList();
    CString GetLanguageName(int nCommandId);
    void LoadTemplates();
    // Writes "templates.txt" whole or not at all; FALSE, with the reason naming the template or
    // the file, when a template would not read back or the file could not be written.
    BOOL SaveTemplates(CString* pError = nullptr);
    void ClearTemplates();
    CVelmoraTemplate* FindTemplate(const CString& strKey);
    CString GetTemplatesPath();
    void LoadFavorites();
    // "Size" and one "Favorite_" + index per entry in the section "m_aFavorites".
    void SaveFavorites();
    void LoadScintillaAndHistory();
    void FreeScintilla();
    // The monthly update check and the check itself; nothing in the program calls them.
    void ScheduleUpdateCheck();
    void CheckForUpdates();

    CTaskbarNotifier m_wndTaskbarNotifier;  // the reminder popup; the main frame makes its window
    CTranslator m_Translator;  // translation off until the language file is loaded
    CVelmoraSettings* m_pSettings = nullptr;
    CString m_strLanguageFolder;
    CArray<CLanguages*, CLanguages*> m_aLanguages;
    CImageList& m_imgIcons = g_imgNoteIcons;  // the note and folder icons of the tree, tabs and picker
    CStringArray m_aFavorites;
    CVelmoraTemplateArray m_aTemplates;
    CStylesArray m_aStyles;  // the named paragraph styles, loaded by the main frame
    CString m_strScintillaVersion, m_strScintillaPath, m_strScintillaProduct;
    HMODULE m_hScintilla = nullptr;
    CStringArray m_aFindStrings, m_aReplaceStrings;
    HTREEITEM m_hCurTreeItem = nullptr;
    HTREEITEM m_hPrevTreeItem = nullptr;
    CView* m_pPrevView = nullptr;
    CStringArray m_aSearchHistory;
    BYTE m_bWheelZoom = 0;
    BOOL m_bTrackFirstInstance = FALSE;

    // The single document template's resource and classes.
    static const UINT kDocTemplateId = 105;

protected:
    // Deletes every file of "Icons\" whose name does not end in ".ico" (any case).
    void CleanIconFolder();
    void RemoveStaleSaveFiles();
    void ShowMainWindow(int nMainFrameState);
    void LoadLanguage();

    DECLARE_MESSAGE_MAP()
};
