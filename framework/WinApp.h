#pragma once
// The application object: message loop, idle processing, profile, documents.
#include <windows.h>
#include <commdlg.h>
#include "framework/PtrArray.h"
#include "framework/CmdTarget.h"
#include "framework/List.h"
#include "framework/String.h"
#include "framework/StringArray.h"

class CWnd;
class CDocTemplate;
class CDocument;
class CCommandLineInfo;
class CRecentFileList;
class CPrintDialog;
class CDC;
class CCmdUI;

class CWinThread : public CCmdTarget
{
    DECLARE_DYNAMIC(CWinThread)
public:
    CWnd* m_pMainWnd = nullptr;

    virtual BOOL InitInstance() { return FALSE; }
    virtual int Run();
    virtual int ExitInstance();
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    virtual BOOL OnIdle(LONG lCount);
    virtual BOOL IsIdleMessage(MSG* pMsg);
    // Runs the pre-translation of the windows from the message's window up to the main window.
    BOOL PumpMessage();

protected:
    MSG m_msgCur = {};
    MSG m_msgLastMouseMove = {};
};

class CWinApp : public CWinThread
{
    DECLARE_DYNAMIC(CWinApp)
public:
    explicit CWinApp(const char* lpszAppName = nullptr);
    ~CWinApp() override;

    HINSTANCE m_hInstance = nullptr;
    char* m_lpCmdLine = nullptr;
    int m_nCmdShow = SW_SHOWNORMAL;
    const char* m_pszAppName = nullptr;
    const char* m_pszExeName = nullptr;
    const char* m_pszHelpFilePath = nullptr;   // the executable's path with ".HLP"
    const char* m_pszProfileName = nullptr;    // INI file, or the product word under the registry key
    const char* m_pszRegistryKey = nullptr;
    CRecentFileList* m_pRecentFileList = nullptr;
    HGLOBAL m_hDevNames = nullptr;  // the printer selection (a DEVNAMES block), owned
    HGLOBAL m_hDevMode = nullptr;   // that printer's settings (a DEVMODE block), owned

    BOOL InitInstance() override;
    int ExitInstance() override;

    // Profile: under HKCU\Software\<registry key>\<app name> once SetRegistryKey ran,
    // else in the INI file m_pszProfileName.
    void SetRegistryKey(const char* lpszRegistryKey);
    UINT GetProfileInt(const char* lpszSection, const char* lpszEntry, int nDefault);
    CString GetProfileString(const char* lpszSection, const char* lpszEntry, const char* lpszDefault = nullptr);
    BOOL GetProfileBinary(const char* lpszSection, const char* lpszEntry, BYTE** ppData, UINT* pBytes);
    BOOL WriteProfileInt(const char* lpszSection, const char* lpszEntry, int nValue);
    BOOL WriteProfileString(const char* lpszSection, const char* lpszEntry, const char* lpszValue);
    BOOL WriteProfileBinary(const char* lpszSection, const char* lpszEntry, const BYTE* pData, UINT nBytes);
    void LoadStdProfileSettings(UINT nMaxMRU = 4);

    // Documents.
    void AddDocTemplate(CDocTemplate* pTemplate);
    POSITION GetFirstDocTemplatePosition() const;
    CDocTemplate* GetNextDocTemplate(POSITION& pos) const;
    virtual CDocument* OpenDocumentFile(const char* lpszFileName);
    virtual void AddToRecentFileList(const char* lpszPathName);
    BOOL SaveAllModified();
    void CloseAllDocuments(BOOL bEndSession);
    void ParseCommandLine(CCommandLineInfo& rCmdInfo);
    BOOL ProcessShellCommand(CCommandLineInfo& rCmdInfo);
    // The main window answers DDE conversations on the program's name and the "system" topic;
    // each execute command is acknowledged, then handed to OnDDECommand.
    void EnableShellOpen();
    // Carries out a DDE execute command; FALSE when it is not one the program knows.
    virtual BOOL OnDDECommand(char* lpszCommand);
    ATOM m_atomApp = 0, m_atomSystemTopic = 0;
    // Writes the document type, its icon and its open and print commands under HKCU\Software\Classes.
    void RegisterShellFileTypes(BOOL bCompat = FALSE);
    void UnregisterShellFileTypes();
    BOOL DoPromptFileName(CString& fileName, UINT nIDSTitle, DWORD lFlags, BOOL bOpenFileDialog, CDocTemplate* pTemplate);

    void OnFileNew();
    void OnFileOpen();
    // Print Setup: the system's dialog over the application's printer selection.
    void OnFilePrintSetup();
    // Runs the print dialog over the application's printer selection, which keeps the choice.
    INT_PTR DoPrintDialog(CPrintDialog* pPD);
    // The application's printer (the default one until the user chose another) in
    // pPrintDlg's hDevNames and hDevMode; FALSE when there is no printer.
    BOOL GetPrinterDeviceDefaults(PRINTDLGA* pPrintDlg);
    // A context for the application's printer; FALSE when there is none.
    BOOL CreatePrinterDC(CDC& dc);
    void OnAppExit();

    BOOL OnIdle(LONG lCount) override;
    // File > Recent File: the recent files as rows of the File menu; a row opens its file.
    void OnUpdateRecentFileMenu(CCmdUI* pCmdUI);
    void OnOpenRecentFile(UINT nID);

    // Sets the program's names and the help path from the executable (done by AfxWinMain).
    void SetupNames(const CString& exeTitle, const CString& helpPath);

protected:
    HKEY GetAppRegistryKey(BOOL bCreate);
    HKEY GetSectionKey(const char* lpszSection, BOOL bCreate);
    CString m_strAppName, m_strExeName, m_strHelpPath, m_strProfileName, m_strRegistryKey;
    CPtrArray m_templates;
    CString m_strCmdLine;

    DECLARE_MESSAGE_MAP()
};

// Standard switches of the command line.
class CCommandLineInfo : public CObject
{
public:
    enum { FileNew, FileOpen, FilePrint, FilePrintTo, FileDDE, AppRegister, AppUnregister, FileNothing = -1 };
    int m_nShellCommand = FileNew;
    BOOL m_bShowSplash = TRUE;
    BOOL m_bRunEmbedded = FALSE;
    BOOL m_bRunAutomated = FALSE;
    CString m_strFileName;
    CString m_strPrinterName, m_strDriverName, m_strPortName;

    virtual void ParseParam(const char* pszParam, BOOL bFlag, BOOL bLast);
};

// The most recent files, kept in the profile section "Recent File List" as File1..FileN.
class CRecentFileList
{
public:
    CRecentFileList(UINT nStart, const char* lpszSection, const char* lpszEntryFormat, int nSize);
    virtual ~CRecentFileList() = default;
    int GetSize() const { return m_arrNames.GetSize(); }
    const CString& operator[](int i) const { return m_arrNames[i]; }
    virtual void Add(const char* lpszPathName);
    virtual void Remove(int nIndex);
    virtual void ReadList();
    virtual void WriteList();
    // Puts a row "&<n> <path>" per file in place of the menu's rows from the command on; without
    // files the first row shows its original text, disabled.
    virtual void UpdateMenu(CCmdUI* pCmdUI);

protected:
    CStringArray m_arrNames;
    CString m_strSectionName, m_strEntryFormat;
    CString m_strOriginal;  // the text of the first row before any file took its place
    int m_nSize;
};

CWinApp* AfxGetApp();
CWnd* AfxGetMainWnd();
HINSTANCE AfxGetInstanceHandle();
HINSTANCE AfxGetResourceHandle();
const char* AfxGetAppName();
int AfxMessageBox(const char* lpszText, UINT nType = MB_OK, UINT nIDHelp = 0);
int AfxMessageBox(UINT nIDPrompt, UINT nType = MB_OK, UINT nIDHelp = 0);
// Entry of a program built on the framework: runs the one CWinApp object.
int AfxWinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, char* lpCmdLine, int nCmdShow);
