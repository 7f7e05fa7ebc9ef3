#pragma once
// A browser view made into a child control of a dialog. Pages load silently with
// a fixed host behaviour, and links to "app:" addresses become calls of OnAppLink.
// Where the WebBrowser control cannot be hosted, the control shows pages in its
// own display: the page's DOM drawn as the HTML note preview draws it.
#include <string>
#include <vector>
#include "editors/HtmlPreviewWnd.h"
#include "framework/HtmlView.h"

class CDomDocument;
class CHtmlEngineDocument;
class CDomNode;
class CDocHostOccManager;
class CHtml_Host_Handlers;

class CHtmlCtrl : public CHtmlView
{
    DECLARE_DYNAMIC(CHtmlCtrl)
public:
    CHtmlCtrl();
    ~CHtmlCtrl() override;

    virtual BOOL Create(const char* lpszClassName, const char* lpszWindowName, DWORD dwStyle, const RECT& rect,
                        CWnd* pParentWnd, UINT nID, CCreateContext* pContext, BOOL bScrollBars, BOOL b3DBorder);
    // Receives "0", "1", "2" or "3" from links to "app:0" ... "app:3".
    virtual void OnAppLink(const char* lpszCommand);

    CString GetBodyHtml() const;
    void SetBodyHtml(const CString& strHtml);
    CString GetUserAgent() const { return m_strUserAgent; }
    void SetUserAgent(const CString& strAgent) { m_strUserAgent = strAgent; }
    void SetDefaultContextMenu(BOOL bDefault) { m_bDefaultContextMenu = (BYTE)(bDefault != FALSE); }
    const CString& GetLastAppLink() const { return m_strLastAppLink; }
    CHtml_Host_Handlers* GetHostHandlers() const { return m_pHandlers; }
    CDocHostOccManager* GetOccManager() const { return m_pOccManager; }
    // The display that shows pages when no browser runs (no window while a browser does).
    CHtmlPreviewWnd& GetOwnDisplay() { return m_wndOwnDisplay; }
    // The page shown (a new reference): the browser's document, else the own display's; null before a page.
    CHtmlEngineDocument* GetPageDocument() const;

    // The decisions of the host, without a window.
    enum { addressNotApp = -2, addressAppNoCommand = -1 };
    // 0 to 3 for "app:0" to "app:3" (any case), else one of the values above.
    static int ClassifyAddress(const char* lpszUrl);
    // S_OK: no menu; S_FALSE: the browser's own.
    static HRESULT ContextMenuAnswer(BOOL bDefaultMenu, DWORD dwKind, const CString& strHref);
    // The download options and the user agent; FALSE for other properties.
    static BOOL AmbientAnswer(DISPID dispid, const CString& strUserAgent, VARIANT* pvar);
    static const char* DefaultUserAgent();
    // The bytes of a local page (about:blank, res: or a file); FALSE with the cause in strError,
    // which stays empty for an address that names no local page.
    static BOOL ReadLocalPage(const CString& strUrl, std::string& bytes, CString& strError);
    // The href of an anchor element; empty for anything else.
    static CString GetAnchorHref(IDispatch* pElement);

    BOOL OnAmbientProperty(COleControlSite* pSite, DISPID dispid, VARIANT* pvar) override;
    BOOL CreateControlSite(COleControlContainer* pContainer, COleControlSite** ppSite, UINT nID,
                           REFCLSID clsid) override;
    HRESULT OnShowContextMenu(DWORD dwId, LPPOINT ppt, IUnknown* pcmdtReserved, IDispatch* pdispReserved) override;
    void OnBeforeNavigate2(const char* lpszUrl, DWORD nFlags, const char* lpszTargetFrame, CByteArray& baPostedData,
                           const char* lpszHeaders, BOOL* pbCancel) override;
    void OnNavigateError(const char* lpszUrl, const char* lpszFrame, DWORD dwError, BOOL* pbCancel) override;
    void PostNcDestroy() override {}

protected:
    void NavigateOwnDisplay(const char* lpszUrl) override;
    void OnDestroy();
    void OnSize(UINT nType, int cx, int cy);
    LRESULT OnDefaultHandling(WPARAM wParam, LPARAM lParam);
    void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct);
    DECLARE_MESSAGE_MAP()

private:
    BOOL CreateBrowser(const char* lpszWindowName);
    void ShowOwnPage();
    // The own display's body element, null before a page.
    CDomNode* OwnBody() const;

    CHtml_Host_Handlers* m_pHandlers = nullptr;   // one reference
    CDocHostOccManager* m_pOccManager = nullptr;  // owned; installed for the module while it lives
    std::vector<CCmdTarget*> m_arrEventSinks;     // owned
    CString m_strUserAgent;
    CString m_strLastAppLink;
    BYTE m_bDefaultContextMenu = FALSE;
    CHtmlPreviewWnd m_wndOwnDisplay;
    CDomDocument* m_pOwnDocument = nullptr;  // one reference
};
