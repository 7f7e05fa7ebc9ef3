#pragma once
// CHtmlView: a view that hosts the WebBrowser control. The browser's events reach
// the virtual handlers; where no browser runs, Navigate2 still asks
// OnBeforeNavigate2 and then hands the address to NavigateOwnDisplay.
#include <exdisp.h>
#include "framework/ByteArray.h"
#include "framework/View.h"

class COleControlContainer;
class COleControlSite;

class CHtmlView : public CView
{
    DECLARE_DYNAMIC(CHtmlView)
public:
    ~CHtmlView() override;

    void Navigate2(const char* lpszUrl, DWORD dwFlags = 0, const char* lpszTargetFrame = nullptr);
    // The browser's document (a new reference), null without a browser or page.
    IDispatch* GetHtmlDocument() const;
    IWebBrowser2* GetBrowser() const { return m_pBrowserApp; }

    virtual void OnBeforeNavigate2(const char* lpszUrl, DWORD nFlags, const char* lpszTargetFrame,
                                   CByteArray& baPostedData, const char* lpszHeaders, BOOL* pbCancel);
    virtual void OnNavigateError(const char* lpszUrl, const char* lpszFrame, DWORD dwError, BOOL* pbCancel);
    virtual void OnDocumentComplete(const char* lpszUrl);
    virtual HRESULT OnShowContextMenu(DWORD dwId, LPPOINT ppt, IUnknown* pcmdtReserved, IDispatch* pdispReserved);
    virtual BOOL OnAmbientProperty(COleControlSite* pSite, DISPID dispid, VARIANT* pvar);
    virtual BOOL CreateControlSite(COleControlContainer* pContainer, COleControlSite** ppSite, UINT nID,
                                   REFCLSID clsid);

protected:
    // Shows the address where no browser runs; the view's own display, if it has one.
    virtual void NavigateOwnDisplay(const char* lpszUrl);
    void ReleaseBrowser();
    void OnDestroy();

    IWebBrowser2* m_pBrowserApp = nullptr;
    CWnd m_wndBrowser;
    CCreateContext* m_pCreateContext = nullptr;

    DECLARE_MESSAGE_MAP()
};
