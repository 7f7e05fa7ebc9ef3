#pragma once
// A browser view made into a child control of a dialog. Pages load silently with
// a fixed host behaviour, and links to "app:" addresses become calls of OnAppLink.
// Where the WebBrowser control cannot be hosted, the control shows pages in its
// own display: the page's DOM drawn as the HTML note preview draws it.
#include <mshtml.h>
#include <string>
#include <vector>
#include "editors/HtmlPreviewWnd.h"
#include "framework/HtmlView.h"
#include "framework/StringArray.h"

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
    // Off for pages made of texts the user did not write; before Create.
    void SetRunScripts(BOOL bRun) { m_bRunScripts = (BYTE)(bRun != FALSE); }
    void SetDefaultContextMenu(BOOL bDefault) { m_bDefaultContextMenu = (BYTE)(bDefault != FALSE); }
    const CString& GetLastAppLink() const { return m_strLastAppLink; }
    CHtml_Host_Handlers* GetHostHandlers() const { return m_pHandlers; }
    CDocHostOccManager* GetOccManager() const { return m_pOccManager; }
    // The display that shows pages when no browser runs (no window while a browser does).
    CHtmlPreviewWnd& GetOwnDisplay() { return m_wndOwnDisplay; }
    // Gives the keys to the page: the own display, or the browser's innermost window.
    void FocusPage();
    // The page shown (a new reference): the browser's document, else the own display's; null before a page.
    CHtmlEngineDocument* GetPageDocument() const;

    // Appends an HTML page listing every element of the page (the frame's, with a
    // browser object): number, tag, id, inner text, width and height, as escaped text.
    void AppendElementsReport(CString& strHtml, IWebBrowser2* pBrowser);
    // A sink that logs the element's click and key events (its connection point found
    // through IConnectionPointContainer); the control owns it. FALSE when the element
    // has no event connection or refuses the sink.
    BOOL AttachEventSink(IDispatch* pElement);
    // A sink on every element of the browser's page.
    void AttachEventSinksToAll();
    size_t GetEventSinkCount() const { return m_arrEventSinks.size(); }
    // Element automation: each forwards to its worker on the control's own page (the
    // listings on the browser object given); the workers are in unreferenced/.
    void InputListing(CString& strHtml, IWebBrowser2* pBrowser);
    void TextareaListing(CString& strHtml, IWebBrowser2* pBrowser);
    void ButtonListing(CString& strHtml, IWebBrowser2* pBrowser);
    void AnchorListing(CString& strHtml, IWebBrowser2* pBrowser);
    void BtnListing(CString& strHtml, IWebBrowser2* pBrowser);
    BOOL InputGetValueByName(const char* lpszName, CString& strText);
    BOOL InputGetNameByNumber(int nNumber, CString& strText);
    BOOL InputGetNumberByName(const char* lpszName, int& nNumberOut);
    BOOL InputSetValueByName(const char* lpszName, const char* lpszText);
    BOOL InputSetValueByNumber(int nNumber, const char* lpszText);
    BOOL InputGetValueByNumber(int nNumber, CString& strText);
    BOOL InputExistsByName(const char* lpszName);
    BOOL InputExistsByNameInAnyFrame(const char* lpszName);
    BOOL InputSetValueByNameInAnyFrame(const char* lpszName, const char* lpszText);
    BOOL InputSetValueByNumberInAnyFrame(int nNumber, const char* lpszText);
    BOOL InputGetAltTextByName(const char* lpszName, CString& strText);
    BOOL InputGetAltTextByNumber(int nNumber, CString& strText);
    BOOL InputSetFocusByNumber(int nNumber);
    BOOL InputSetFocusByName(const char* lpszName);
    BOOL FileInputSetPathByName(const char* lpszName, const char* lpszText);
    BOOL FileInputSetPathByNumber(int nNumber, const char* lpszText);
    BOOL FileInputGetValueByName(const char* lpszName, CString& strText);
    BOOL FileInputGetValueByNumber(int nNumber, CString& strText);
    BOOL FileInputGetNumberByName(const char* lpszName, int& nNumberOut);
    BOOL FileInputGetNameByNumber(int nNumber, CString& strText);
    BOOL FileInputSetFocusByName(const char* lpszName);
    BOOL FileInputSetFocusByNumber(int nNumber);
    BOOL CheckboxGetNameByNumber(int nNumber, CString& strText);
    BOOL CheckboxIsCheckedByNumber(int nNumber);
    BOOL CheckboxSetCheckedByNumber(int nNumber, BOOL bFlag);
    BOOL CheckboxIsCheckedByName(const char* lpszName);
    BOOL CheckboxSetCheckedByName(const char* lpszName, BOOL bFlag);
    BOOL CheckboxGetNumberByName(const char* lpszName, int& nNumberOut);
    BOOL CheckboxSetFocusByNumber(int nNumber);
    BOOL RadioGetNameByNumber(int nNumber, CString& strText);
    BOOL RadioIsCheckedByNumber(int nNumber);
    BOOL RadioSetCheckedByNumber(int nNumber, BOOL bFlag);
    BOOL RadioIsCheckedByName(const char* lpszName);
    BOOL RadioSetCheckedByName(const char* lpszName, BOOL bFlag);
    BOOL RadioSetFocusByName(const char* lpszName);
    BOOL RadioSetFocusByNumber(int nNumber);
    BOOL AnchorClickByNumber(int nNumber);
    BOOL AnchorClickByHref(const char* lpszText, BOOL bExact);
    BOOL AnchorClickByText(const char* lpszText, BOOL bExact);
    BOOL AnchorExistsByText(const char* lpszText, BOOL bExact);
    BOOL AnchorClickByName(const char* lpszName);
    BOOL AnchorListHrefs(const char* lpszText, CStringArray& arrTexts);
    BOOL AnchorListTexts(const char* lpszText, CStringArray& arrTexts);
    BOOL AnchorGetNameByNumber(int nNumber, CString& strText);
    BOOL AnchorGetNumberByName(const char* lpszName, int& nNumberOut);
    BOOL AnchorSetFocusByName(const char* lpszName);
    BOOL AnchorSetFocusByNumber(int nNumber);
    BOOL BtnClickByNumber(int nNumber);
    BOOL BtnClickByNameInAnyFrame(const char* lpszName);
    BOOL BtnClickByNumberInAnyFrame(int nNumber);
    BOOL BtnGetNameByNumber(int nNumber, CString& strText);
    BOOL BtnGetNumberByName(const char* lpszName, int& nNumberOut);
    BOOL BtnClickByValue(const char* lpszText);
    BOOL BtnExistsByValue(const char* lpszText);
    BOOL BtnListValues(CString& strText);
    BOOL BtnGetValueByNumber(int nNumber, CString& strText);
    BOOL BtnGetValueByName(const char* lpszName, CString& strText);
    BOOL BtnSetFocusByNumber(int nNumber);
    BOOL BtnSetFocusByName(const char* lpszName);
    BOOL ButtonClickByName(const char* lpszName);
    BOOL ButtonClickByNumber(int nNumber);
    BOOL ButtonClickByNameInAnyFrame(const char* lpszName);
    BOOL ButtonClickByNumberInAnyFrame(int nNumber);
    BOOL ButtonGetNameByNumber(int nNumber, CString& strText);
    BOOL ButtonGetNumberByName(const char* lpszName, int& nNumberOut);
    BOOL ButtonClickByValue(const char* lpszText);
    BOOL ButtonExistsByValue(const char* lpszText);
    BOOL ButtonListValues(CString& strText);
    BOOL ButtonGetInnerTextByNumber(int nNumber, CString& strText);
    BOOL ButtonGetInnerTextByName(const char* lpszName, CString& strText);
    BOOL ButtonSetFocusByNumber(int nNumber);
    BOOL ButtonSetFocusByName(const char* lpszName);
    BOOL TextareaSetValueByName(const char* lpszName, const char* lpszText);
    BOOL TextareaSetValueByNumber(int nNumber, const char* lpszText);
    BOOL TextareaSetValueByNameInAnyFrame(const char* lpszName, const char* lpszText);
    BOOL TextareaSetValueByNumberInAnyFrame(int nNumber, const char* lpszText);
    BOOL TextareaGetValueByName(const char* lpszName, CString& strText);
    BOOL TextareaGetValueByNumber(int nNumber, CString& strText);
    BOOL TextareaGetColsByNumber(int nNumber, CString& strText);
    BOOL TextareaGetRowsByNumber(int nNumber, CString& strText);
    BOOL TextareaIsReadOnlyByNumber(int nNumber);
    BOOL TextareaSetReadOnlyByNumber(int nNumber, BOOL bFlag);
    BOOL TextareaGetNameByNumber(int nNumber, CString& strText);
    BOOL TextareaGetColsByName(const char* lpszName, CString& strText);
    BOOL TextareaGetRowsByName(const char* lpszName, CString& strText);
    BOOL TextareaIsReadOnlyByName(const char* lpszName);
    BOOL TextareaSetReadOnlyByName(const char* lpszName, BOOL bFlag);
    BOOL TextareaSetFocusByName(const char* lpszName);
    BOOL TextareaSetFocusByNumber(int nNumber);
    BOOL SelectSetSelectedIndexByName(const char* lpszName, int nIndex);
    BOOL SelectChooseByTextByName(const char* lpszName, const char* lpszText);
    BOOL SelectChooseByTextByNameEx(const char* lpszName, const char* lpszText, BOOL bExact);
    BOOL SelectSetSelectedIndexByNumber(int nNumber, int nIndex);
    BOOL SelectChooseByTextByNumber(int nNumber, const char* lpszText);
    BOOL SelectChooseByValueByName(const char* lpszName, const char* lpszText);
    BOOL SelectChooseByValueByNumber(int nNumber, const char* lpszText);
    BOOL SelectChooseIndexesByName(const char* lpszName, const char* lpszText);
    BOOL SelectChooseIndexesByNumber(int nNumber, const char* lpszText);
    BOOL SelectChooseTextsByName(const char* lpszName, const char* lpszText);
    BOOL SelectChooseTextsByNumber(int nNumber, const char* lpszText);
    BOOL SelectChooseValuesByName(const char* lpszName, const char* lpszText);
    BOOL SelectChooseValuesByNumber(int nNumber, const char* lpszText);
    BOOL SelectGetSizeByNumber(int nNumber, CString& strText);
    BOOL SelectGetLengthByNumber(int nNumber, CString& strText);
    BOOL SelectGetTypeByNumber(int nNumber, CString& strText);
    BOOL SelectGetSelectedIndexByNumber(int nNumber, CString& strText);
    BOOL SelectGetNameByNumber(int nNumber, CString& strText);
    BOOL SelectGetNumberByName(const char* lpszName, int& nNumberOut);
    BOOL SelectGetSizeByName(const char* lpszName, CString& strText);
    BOOL SelectGetLengthByName(const char* lpszName, CString& strText);
    BOOL SelectGetTypeByName(const char* lpszName, CString& strText);
    BOOL SelectGetSelectedIndexByName(const char* lpszName, CString& strText);
    BOOL SelectSetFocusByNumber(int nNumber);
    BOOL SelectSetFocusByName(const char* lpszName);
    BOOL TableGetColsByNumber(int nNumber, CString& strText);
    BOOL TableGetRowsByNumber(int nNumber, CString& strText);
    BOOL TableGetWidthByNumber(int nNumber, CString& strText);
    BOOL TableGetHeightByNumber(int nNumber, CString& strText);
    BOOL FrameGetNameByNumber(int nNumber, CString& strText);
    BOOL FrameGetNumberByName(const char* lpszName, int& nNumberOut);
    BOOL FrameGetSrcByNumber(int nNumber, CString& strText);
    BOOL FrameGetSrcByName(const char* lpszName, CString& strText);
    BOOL FrameGetWidthByNumber(int nNumber, CString& strText);
    BOOL FrameGetWidthByName(const char* lpszName, CString& strText);
    BOOL FrameGetHeightByNumber(int nNumber, CString& strText);
    BOOL FrameGetHeightByName(const char* lpszName, CString& strText);
    BOOL FrameGetElementsList(int nFrame, CString& strHtml);
    BOOL BodySetTextColorByNumber(int nNumber, const char* lpszText);
    BOOL BodyGetTextColorByNumber(int nNumber, CString& strText);
    BOOL BodySetTextColorByName(const char* lpszName, const char* lpszText);
    BOOL BodyGetTextColorByName(const char* lpszName, CString& strText);
    BOOL BodySetTextColorByNameInFrame(const char* lpszName, const char* lpszText, int nFrame);
    BOOL BodySetTextColorByNumberInFrame(int nNumber, const char* lpszText, int nFrame);
    BOOL BodyGetTextColorByNameInFrame(const char* lpszName, CString& strText, int nFrame);
    BOOL BodyGetTextColorByNumberInFrame(int nNumber, CString& strText, int nFrame);
    BOOL BodySetFocusByNumber(int nNumber);
    BOOL BodySetFocusByName(const char* lpszName);
    BOOL FormGetNameByNumber(int nNumber, CString& strText);
    BOOL FormGetNumberByName(const char* lpszName, int& nNumberOut);
    BOOL FormSubmitByNumber(int nNumber);
    BOOL FormSubmitByName(const char* lpszName);
    BOOL FormResetByNumber(int nNumber);
    BOOL FormResetByName(const char* lpszName);
    BOOL ScriptGetDeferByNumber(int nNumber, bool& bFlagOut);
    BOOL ScriptGetDeferBySrc(const char* lpszText, bool& bFlagOut);
    BOOL ScriptSetDeferByNumber(int nNumber, BOOL bFlag);
    BOOL ScriptSetDeferBySrc(const char* lpszText, BOOL bFlag);
    BOOL ScriptGetEventByNumber(int nNumber, CString& strText);
    BOOL ScriptGetEventBySrc(const char* lpszText, CString& strText);
    BOOL ScriptSetEventByNumber(int nNumber, const char* lpszText);
    BOOL ScriptSetEventBySrc(const char* lpszText, const char* lpszValue);
    BOOL ScriptGetHtmlForByNumber(int nNumber, CString& strText);
    BOOL ScriptGetHtmlForBySrc(const char* lpszText, CString& strText);
    BOOL ScriptSetHtmlForByNumber(int nNumber, const char* lpszText);
    BOOL ScriptSetHtmlForBySrc(const char* lpszText, const char* lpszValue);
    BOOL ScriptGetReadyStateByNumber(int nNumber, CString& strText);
    BOOL ScriptGetReadyStateBySrc(const char* lpszText, CString& strText);
    BOOL ScriptGetSrcByNumber(int nNumber, CString& strText);
    BOOL ScriptSetSrcByNumber(int nNumber, const char* lpszText);
    BOOL ScriptGetNumberBySrc(const char* lpszText, int& nNumberOut);
    BOOL ScriptGetTextByNumber(int nNumber, CString& strText);
    BOOL ScriptGetTextBySrc(const char* lpszText, CString& strText);
    BOOL ScriptSetTextByNumber(int nNumber, const char* lpszText);
    BOOL ScriptSetTextBySrc(const char* lpszText, const char* lpszValue);
    BOOL ScriptGetTypeByNumber(int nNumber, CString& strText);
    BOOL ScriptGetTypeBySrc(const char* lpszText, CString& strText);
    BOOL ScriptSetTypeByNumber(int nNumber, const char* lpszText);
    BOOL ScriptSetTypeBySrc(const char* lpszText, const char* lpszValue);
    void ImageListing(CString& strHtml, IWebBrowser2* pBrowser);
    BOOL ImageGetHrefByNumber(int nNumber, CString& strText);
    BOOL ImageGetAltByNumber(int nNumber, CString& strText);
    BOOL ImageIsCompleteByNumber(int nNumber);
    BOOL ImageGetFileCreateDateByNumber(int nNumber, CString& strText);
    BOOL ImageGetFileModificationDateByNumber(int nNumber, CString& strText);
    BOOL ImageGetFileSizeByNumber(int nNumber, CString& strText);
    BOOL ImageGetHeightByNumber(int nNumber, CString& strText);
    BOOL ImageGetWidthByNumber(int nNumber, CString& strText);
    BOOL ImageSaveToFileByNumber(int nNumber, const char* lpszText);
    BOOL ImageGetHrefByName(const char* lpszName, CString& strText);
    BOOL ImageGetAltByName(const char* lpszName, CString& strText);
    BOOL ImageIsCompleteByName(const char* lpszName);
    BOOL ImageGetFileCreateDateByName(const char* lpszName, CString& strText);
    BOOL ImageGetFileModificationDateByName(const char* lpszName, CString& strText);
    BOOL ImageGetFileSizeByName(const char* lpszName, CString& strText);
    BOOL ImageGetHeightByName(const char* lpszName, CString& strText);
    BOOL ImageGetWidthByName(const char* lpszName, CString& strText);
    BOOL ImageSaveToFileByName(const char* lpszName, const char* lpszText);
    BOOL ImageClickByNumber(int nNumber);
    BOOL ImageClickByName(const char* lpszName);
    BOOL ImageSetFocusByName(const char* lpszName);
    BOOL ImageSetFocusByNumber(int nNumber);
    // The innerHTML of the first element whose name attribute is the text.
    BOOL ElementGetInnerHtmlByName(const char* lpszName, CString& strText);

    // The page's title, and its selected text (as HTML with bHtml); empty without them.
    CString GetTitle() const;
    CString GetSelectionText(BOOL bHtml) const;
    // The page's scroll size less 16 pixels each way; (-1, -1) when it cannot be read.
    CSize GetPageSize() const;
    int GetPageWidth() const { return GetPageSize().cx; }
    int GetPageHeight() const { return GetPageSize().cy; }
    // Scrolls the page's body; FALSE without a body that scrolls.
    BOOL SetScrollTop(int nPixels);
    BOOL SetScrollLeft(int nPixels);
    // What only a browser's page has; empty, FALSE or VT_BOOL FALSE without one.
    CString GetCookie() const;
    BOOL SetCookie(const char* lpszCookie);
    BOOL GetScriptDispatch(IDispatch** ppScript) const;
    BOOL GetScripts(IHTMLElementCollection** ppScripts) const;
    // Calls the page's script function with the texts as its arguments, in order.
    VARIANT CallScriptFunction(const char* lpszFunction, const CStringArray& arguments);
    // The page into the file; FALSE when it could not be written (the file then stays as it was).
    BOOL SavePageAs(const char* lpszPath);
    // A browser's document saved through its IPersistFile; FALSE without one or when the save fails.
    static BOOL SaveDocumentAs(IDispatch* pDocument, const char* lpszPath);
    // Reloads the page: the browser's, or the own display's from its address.
    HRESULT Refresh();
    // Tells the browser that the download options changed, then reloads the page.
    HRESULT ReloadWithDownloadOptions();
    // Takes the place of the parent's child window of that id (a placeholder static).
    BOOL CreateFromStatic(UINT nID, CWnd* pParent);
    // The same with the plain creation: no host handlers of the control's own.
    BOOL CreateFromStaticPlain(UINT nID, CWnd* pParent);
    // Forms commands to the page; 40 is answered here (VT_BOOL TRUE) and never reaches it.
    HRESULT ExecFormsCommand(DWORD nCommand, VARIANT* pIn, VARIANT* pOut);

    // The decisions of the host, without a window.
    enum { addressNotApp = -2, addressAppNoCommand = -1 };
    // 0 to 3 for "app:0" to "app:3" (any case), else one of the values above.
    static int ClassifyAddress(const char* lpszUrl);
    // S_OK: no menu; S_FALSE: the browser's own.
    static HRESULT ContextMenuAnswer(BOOL bDefaultMenu, DWORD dwKind, const CString& strHref);
    // The download options and the user agent; FALSE for other properties.
    static BOOL AmbientAnswer(DISPID dispid, const CString& strUserAgent, VARIANT* pvar, BOOL bRunScripts = TRUE);
    static const char* DefaultUserAgent();
    // The bytes of a local page (about:blank, res: or a file); FALSE with the cause in strError,
    // which stays empty for an address that names no local page.
    static BOOL ReadLocalPage(const CString& strUrl, std::string& bytes, CString& strError);
    // Whether the address names a local page (about:blank, res: or a file), which the own display shows.
    static BOOL NamesLocalPage(const CString& strUrl);
    // The href of an anchor element; empty for anything else.
    static CString GetAnchorHref(IDispatch* pElement);

    BOOL OnAmbientProperty(COleControlSite* pSite, DISPID dispid, VARIANT* pvar) override;
    BOOL CreateControlSite(COleControlContainer* pContainer, COleControlSite** ppSite, UINT nID,
                           REFCLSID clsid) override;
    HRESULT OnShowContextMenu(DWORD dwId, LPPOINT ppt, IUnknown* pcmdtReserved, IDispatch* pdispReserved) override;
    // The host handler object's answers (the browser's own without one).
    HRESULT OnGetHostInfo(DOCHOSTUIINFO* pInfo) override;
    HRESULT OnTranslateAccelerator(LPMSG lpMsg, const GUID* pguidCmdGroup, DWORD nCmdID) override;
    HRESULT OnGetOptionKeyPath(LPOLESTR* pchKey, DWORD dwReserved) override;
    HRESULT OnUpdateUI() override;
    HRESULT OnShowMessage(HWND hwnd, LPOLESTR pszText, LPOLESTR pszCaption, DWORD dwType, LPOLESTR pszHelpFile,
                          DWORD dwHelpContext, LRESULT* plResult) override;
    void OnBeforeNavigate2(const char* lpszUrl, DWORD nFlags, const char* lpszTargetFrame, CByteArray& baPostedData,
                           const char* lpszHeaders, BOOL* pbCancel) override;
    void OnNavigateError(const char* lpszUrl, const char* lpszFrame, DWORD dwError, BOOL* pbCancel) override;
    void PostNcDestroy() override {}

protected:
    void NavigateOwnDisplay(const char* lpszUrl) override;
    // Goes to the address of a link of the own page: a page's address taken from the shown
    // page's folder; a place in the page goes nowhere; other addresses ("app:" among them)
    // only reach OnBeforeNavigate2 and leave the page as it is.
    void FollowLink(const CString& strHref);
    // What the own page's elements ask, done after the call that asked: a redraw, a link to follow.
    LRESULT OnOwnPageRequest(WPARAM wParam, LPARAM lParam);
    void OnDestroy();
    void OnSize(UINT nType, int cx, int cy);
    LRESULT OnDefaultHandling(WPARAM wParam, LPARAM lParam);
    void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct);
    DECLARE_MESSAGE_MAP()

private:
    // The window and its browser, else the own display; no host handlers are made here.
    BOOL CreatePlain(const char* lpszClassName, const char* lpszWindowName, DWORD dwStyle, const RECT& rect,
                     CWnd* pParentWnd, UINT nID, CCreateContext* pContext);
    void ShowOwnPage();
    // Has the own display follow its page's changes, link clicks and form submits.
    void WatchOwnDocument();
    void PostOwnPageRequest(WPARAM nRequest);
    // The own display's body element, null before a page.
    CDomNode* OwnBody() const;

    CHtml_Host_Handlers* m_pHandlers = nullptr;   // one reference
    CDocHostOccManager* m_pOccManager = nullptr;  // owned; installed for the module while it lives
    std::vector<CCmdTarget*> m_arrEventSinks;     // owned
    CString m_strUserAgent;
    BYTE m_bRunScripts = TRUE;
    CString m_strLastAppLink;
    BYTE m_bDefaultContextMenu = FALSE;
    CHtmlPreviewWnd m_wndOwnDisplay;
    CDomDocument* m_pOwnDocument = nullptr;  // one reference
    CString m_strPendingLink;                 // a link clicked or a form submitted on the own page, followed next
    BOOL m_bRedrawPosted = FALSE;
};
