#pragma once
// The HTML editing engine, an editing view: its document wrapper, the DOM wrapper
// family and the text helpers; the ready poll that cleans every loaded or pasted
// document, the edit modes (browse, design, source), the editing commands, and the
// editor put in place of a placeholder window. A view built on it starts the engine
// on its browser's document and makes its hidden source child at its first update.
// In the placeholder road the editor window is the view's own, hosting the browser
// whose page it edits in design mode; where no browser can be made, a surface of its
// own over the own DOM takes the keys and shows the page read-only.
#include <oaidl.h>
#include <memory>
#include "framework/HtmlEditView.h"

class CHtmlEngineDocument;
class CHtmlPreviewWnd;

class CHtmlEditor : public CHtmlEditView
{
    DECLARE_DYNCREATE(CHtmlEditor)
public:
    class cMisc;
    class cHtmlDomNode;
    class cHtmlElement;
    class cHtmlTableCell;
    class cHtmlTableRow;
    class cHtmlTable;
    class cHtmlImg;
    class cHtmlHR;
    class cHtmlStyle;
    class cHtmlStyleSheet;
    class cHtmlDocument;
    class cStreamReader;
    class CMsieWnd;
    class CUniRichEdit;

    // Notification codes sent to the notification window.
    enum { notifyReady = 5000, notifyModeChanged = 5001, notifyFocusLost = 5002, notifyCleaned = 5003,
           notifyPolled = 5004 };
    enum { timerReadyPoll = 5006, cmdFontSizePixels = 5005, idSourceChild = 55553, idEditorWindow = 55554 };

    CHtmlEditor();
    ~CHtmlEditor() override;

    cHtmlDocument& GetDocumentWrapper() { return *m_pDoc; }
    const cHtmlDocument& GetDocumentWrapper() const { return *m_pDoc; }
    CMsieWnd& GetMsieWnd() { return *m_pMsie; }
    CUniRichEdit& GetSourceChild() { return *m_pSource; }
    HWND GetEditorWindow() const { return m_hEditorWnd; }
    // The page drawn inside the own surface, where no browser could be made; null elsewhere.
    CHtmlPreviewWnd* GetOwnPage() const { return m_pOwnPage.get(); }

    // Puts an editor window in place of the placeholder (hidden), with the source child
    // beside it: the view's own window, hosting the browser where one can be made, else
    // the own surface; notifications go to pNotifyWnd.
    BOOL CreateEditor(CWnd* pPlaceholder, CWnd* pNotifyWnd, BOOL bBodyOnly, BOOL bThemeCompatible);
    // Both do nothing until the editor is ready.
    void SetEditorPos(int x, int y, int cx, int cy, UINT nFlags);
    void SetEditorPos(const RECT& rect, UINT nFlags);
    void ShowEditor(BOOL bVisible);
    // The browser display options the editor relies on, in the current user's keys.
    static void ApplyBrowserOptions();

    // The surface is subclassed, the document attached and the source child made.
    virtual BOOL IsEditorReady();
    // IDM_VIEWSOURCE, IDM_EDITMODE or IDM_BROWSEMODE.
    UINT GetEditMode();
    void SetEditMode(BOOL bSource, BOOL bDesign);
    // OLECMDF bits: the three mode commands latched by mode, others as the engine says in design mode.
    DWORD GetCommandStatus(UINT nCommand);
    BOOL ExecCommand(UINT nCommand, const VARIANT* pValue, BOOL bUserInterface);
    BOOL QueryCommandValue(UINT nCommand, VARIANT* pValue);
    BOOL QueryCommandText(UINT nCommand, CString& strText);
    void SaveAsFile();
    void NewDocument();
    // Browse mode, then the navigation; FALSE in source mode.
    BOOL NavigateUrl(const char* pszUrl, DWORD dwFlags = 0, const char* pszTarget = nullptr,
                     const char* pszPostData = nullptr, const char* pszHeaders = nullptr);
    BOOL NavigateResource(const char* pszName);
    // MSHTML.DLL's version as major * 10 + minor, 0 when it cannot be read.
    static int GetMshtmlVersion();
    // A file's version as major * 10 + minor, 0 without version information.
    static int ReadFileVersion(const char* pszFile);
    // The full path of the module, however long (the buffer grows from nFirstSize).
    static CString GetModulePath(HMODULE hModule, DWORD nFirstSize = MAX_PATH);
    BOOL IsUnicodeWindow() const { return m_bUnicodeWindow; }

    // Posts (bPost) or sends WM_IDLEUPDATECMDUI with the code to the notification window, if any.
    void PostNotify(UINT nCode, BOOL bPost);
    // The next ready poll cleans the document; the poll starts on the editor window.
    void StartReadyPoll();
    // A message box of the engine, owned by the message-box owner.
    static int ShowMessage(const char* pszText, const char* pszCaption, UINT nType);

    // A navigation of the editor ended on the document (one reference, taken over).
    void OnNavigateComplete2(CHtmlEngineDocument* pDocument);
    // The view's browser ended a navigation: the engine takes its current document.
    void OnNavigateComplete2(const char* lpszUrl) override;
    // One tick of timer 5006: once the page is parsed and has a BODY, the poll stops.
    void OnReadyPoll();
    // Enter after the engine made P elements: they become DIVs; the next key-up drops empty FONTs.
    virtual void OnEditorKeyUp(UINT nVirtKey);
    // The view road: the view's update, then the hidden source child over its client area.
    void OnInitialUpdate() override;
    // The browser's page changed: the notification window hears of it.
    HRESULT OnUpdateUI() override;

    CWnd* m_pNotifyWnd = nullptr;
    CWnd* m_pPlaceholder = nullptr;
    BOOL m_bSourceMode = FALSE;
    BOOL m_bVisible = TRUE;
    BOOL m_bBodyOnly = FALSE;
    BOOL m_bReady = FALSE;
    BOOL m_bCleanupPending = FALSE;
    BOOL m_bPageLoading = FALSE;  // a page was given to the engine and is not parsed yet
    CString m_strPageLoading;     // that page's HTML, as given
    BOOL m_bInitialized = FALSE;
    BOOL m_bThemeCompatible = FALSE;
    BOOL m_bUnicodeWindow;
    BOOL m_bFontCleanupPending = FALSE;

    // The owner of the engine's message boxes: the top-level parent of the last placeholder.
    static HWND s_hMessageOwner;
    // Seams: how message boxes are shown, notifications delivered and a key synthesised.
    static int (*pfnMessageBox)(HWND hOwner, const char* pszText, const char* pszCaption, UINT nType);
    static void (*pfnNotify)(CWnd* pWnd, UINT nCode, BOOL bPost);
    static void (*pfnPressKey)(BYTE nVirtKey);

protected:
    // Timer 5006 of the view's own window runs the ready poll.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // The placeholder road's editor belongs to its dialog: its window's end does not free it.
    void PostNcDestroy() override;
    // The page is still being parsed.
    virtual BOOL IsBrowserBusy();
    // A ready poll found the page parsed (and cleaned it when that was pending).
    virtual void OnPageParsed() {}
    // Navigates the browser; without one, loads the address into a new document of the
    // engine and completes the navigation.
    virtual BOOL NavigateBrowser(const char* pszUrl, DWORD dwFlags, const char* pszTarget, const char* pszPostData,
                                 const char* pszHeaders);

private:
    BOOL CreateSourceChild(HWND hParent, const RECT& rect);
    // The own surface over the editor window's client area.
    BOOL CreateOwnSurface();
    // MSHTML's "Internet Explorer_Server" under the editor window, else the own surface.
    HWND FindEditingSurface() const;
    void DestroyEditorWindow();
    // Redraws the own page from the document.
    void ShowOwnPage();

    std::unique_ptr<cHtmlDocument> m_pDoc;
    std::unique_ptr<CMsieWnd> m_pMsie;
    std::unique_ptr<CUniRichEdit> m_pSource;
    std::unique_ptr<CHtmlPreviewWnd> m_pOwnPage;
    // The window of the ready poll: the view's own, on both roads.
    HWND PollWindow() const { return m_hWnd; }

    HWND m_hEditorWnd = nullptr;  // the placeholder road's window (the view's own)
    HWND m_hOwnSurface = nullptr;  // the placeholder road's surface where no browser runs
    HFONT m_hSourceFont = nullptr;
};
