#pragma once
// The HTML editing engine: its document wrapper, the DOM wrapper family and
// the text helpers, and the notifications and message boxes of its Parts.
#include <memory>
#include "framework/Wnd.h"

class CHtmlEditor
{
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

    // Notification codes sent to the notification window.
    enum { notifyReady = 5000, notifyModeChanged = 5001, notifyFocusLost = 5002, notifyCleaned = 5003,
           notifyPolled = 5004 };
    enum { timerReadyPoll = 5006, cmdFontSizePixels = 5005 };

    CHtmlEditor();
    virtual ~CHtmlEditor();

    cHtmlDocument& GetDocumentWrapper() { return *m_pDoc; }

    // Posts (bPost) or sends WM_IDLEUPDATECMDUI with the code to the notification window, if any.
    void PostNotify(UINT nCode, BOOL bPost);
    // The next ready poll cleans the document; the poll starts on the editor window.
    void StartReadyPoll();
    // A message box of the engine, owned by the message-box owner.
    static int ShowMessage(const char* pszText, const char* pszCaption, UINT nType);

    CWnd* m_pNotifyWnd = nullptr;
    HWND m_hEditorWnd = nullptr;  // the window that runs the ready poll
    BOOL m_bCleanupPending = FALSE;

    // The owner of the engine's message boxes: the top-level parent of the last placeholder.
    static HWND s_hMessageOwner;
    // Seams: how message boxes are shown and notifications delivered.
    static int (*pfnMessageBox)(HWND hOwner, const char* pszText, const char* pszCaption, UINT nType);
    static void (*pfnNotify)(CWnd* pWnd, UINT nCode, BOOL bPost);

private:
    std::unique_ptr<cHtmlDocument> m_pDoc;
};
