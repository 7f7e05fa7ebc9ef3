#pragma once
// The reusable application base: folders, text files, settings access, the
// application-base settings and the start-up and shut-down common to programs built on it.
#include <windows.h>
#include "framework/String.h"
#include "framework/WinApp.h"
#include "app/ExternalTool.h"

class CAcceleratorManager;

class CBasedApp : public CWinApp
{
    DECLARE_DYNAMIC(CBasedApp)
public:
    CBasedApp();
    ~CBasedApp() override;

    BOOL InitInstance() override;
    int ExitInstance() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    virtual CString GetExePath();
    virtual CString GetHomePageUrl();
    virtual CString GetIntroPageUrl();
    virtual CString GetSupportEmail();
    virtual bool OpenStartupDocument(const CString& strExt);
    // The recent-file entry to try: as it is when the extension word stands anywhere in it
    // (in its case), else with the word appended, without a dot ("" becomes the word).
    static CString StartupDocumentPath(const CString& strRecent, const CString& strExt);
    // File > Backup To: copies the saved document into a folder the user picks.
    void BackupTo();
    // Copies the file into the folder under its own name; FALSE with the reason on failure.
    static BOOL CopyFileToFolder(const CString& strFile, const CString& strFolder, CString& strError);
    void OnAppAbout();
    void OnTipOfDay();
    // The about box's prepared text, kept for the run; the about box's splash switch.
    static void SetAboutText(const CString& strText);
    static void EnableSplashScreen(BOOL bEnable);

    // "ExternalTools.ini" in the program folder.
    BOOL LoadExternalTools();
    // FALSE when the file could not be written; refuses before the tools were loaded.
    BOOL SaveExternalTools();
    CString GetExternalToolsPath();
    // Runs tool nIndex; a tool that cannot be started gets a warning.
    BOOL RunExternalTool(int nIndex);

    CString GetProgramFolder();
    CString GetTempFolder();

    // Web requests with the program as agent and its home page as referring page; no
    // failure is shown. DownloadText passes the text through the named file when one is given.
    CString DownloadText(const CString& strUrl, const CString& strFileName = CString());
    BOOL DownloadToFile(const CString& strUrl, const CString& strPath);
    CString QueryPageRank(const CString& strSite, BOOL bValueOnly);
    CString QueryCatalogueIndex(const CString& strSite);
    // Hands the text to the outside helper program's window (WM_COPYDATA, number 1).
    void SendToExternalProgram(const CString& strText);
    // Appends "<local date and time>> text" and CR LF to the file in the program folder.
    void AppendLogLine(const CString& strText, const CString& strFileName);
    void ClearRecentFileList();

    BOOL WriteTextFile(const CString& path, const CString& text, BOOL bShared = FALSE);
    // The file's text; "" when it cannot be read, with the cause in *pstrCause when one is given.
    CString ReadTextFile(const CString& path, BOOL bShared = FALSE, CString* pstrCause = nullptr);
    BOOL AppendTextToFile(const CString& path, const CString& text);

    int WriteSettingInt(const char* section, const char* key, int value);
    int WriteSettingString(const char* section, const char* key, const char* value);
    int WriteSettingBinary(const char* section, const char* key, const BYTE* pData, UINT nBytes);
    int GetSettingInt(const char* section, const char* key, int nDefault);
    CString GetSettingString(const char* section, const char* key, const char* strDefault = "");
    BOOL GetSettingBinary(const char* section, const char* key, BYTE** ppData, UINT* pBytes);
    void ClearSetting(const char* section, const char* key);

    ULONG_PTR m_gdiplusToken = 0;
    CAcceleratorManager* m_pAccelManager = nullptr;
    CWnd* m_pSplashWnd = nullptr;
    int m_bSplash = 0;
    CString m_strHomePage;
    CString m_strSupportEmail;
    CString m_strAboutText;
    int m_nAboutBoxParam = 420;
    BYTE m_bAboutBoxFlag = 1;
    BYTE m_bAutoSaveEnable = 0;
    int m_iSaveTime = 10;
    BYTE m_bMinimizeToTray = 0;
    BYTE m_bAutoSaveByMinimize = 0;
    BYTE m_bAutoSaveBySwitch = 0;
    BYTE m_bStartWithWindows = 0;
    BYTE m_bDontCloseAndMinimize = 0;
    BYTE m_bEncrypt = 0;
    CString m_strPassphrase;
    BYTE m_bCompress = 0;
    CObject* m_pLog = nullptr;  // a log of the run: nothing makes one; shut-down deletes it
    CString m_strLogFolder;
    CString m_strLogFile;
    HCURSOR m_hHandCursor = nullptr;
    BYTE m_bTabTips = 1;
    CString m_strRegistryKey;
    CExternalToolArray m_aExternalTools;
    BOOL m_bExternalToolsLoaded = FALSE;

protected:
    DECLARE_MESSAGE_MAP()
};

extern CBasedApp* g_pBasedApp;
// Mirrors the setting "m_bEnableLog" of section "CBasedApp".
extern BYTE g_bEnableLog;
