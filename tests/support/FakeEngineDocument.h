#pragma once
// An engine document that records the calls an editor makes: its nodes and lookups
// are an own-DOM document's, its commands only answer what the test set. It loads as the
// browser's engine does: a page given to it shows as an empty one until the next busy
// check (the editor's ready poll) finds it parsed; a page whose pictures are still on their
// way is parsed and editable, but the engine reports itself busy until they come. A link
// followed on a page navigates as the browser does (Navigate). Once parsed, a page whose
// script sets its location, or whose META refresh names an address, navigates there by itself
// a moment later, unless its host's download-control ambient forbids scripts or client pull;
// a link that opens a new window asks its host first, as the browser does (OpenNewWindow);
// a refresh takes the page in again from its address, which for a page given as text is blank.
#include <map>
#include <string>
#include <vector>
#include "editors/HtmlEditor.h"
#include "framework/HtmlEngineDocument.h"

class FakeEngineDocument : public CHtmlEngineDocument
{
public:
    struct Call
    {
        std::string what;  // "Exec", "QueryStatus", "Load", "SetDesignMode", "IsBusy", "SetPageFont", "Refresh",
                           // "Blocked" (a script or refresh the ambient forbade)
        UINT nCommand;
        DWORD nOption;
        VARTYPE inType;
        std::wstring inText;  // a BSTR input, or the mode
        LONG inNumber;        // an integer or boolean input
    };

    // One reference for the caller.
    static FakeEngineDocument* Create() { return new FakeEngineDocument; }

    std::vector<Call> calls;
    BOOL busy = FALSE;
    BOOL picturesPending = FALSE;  // once parsed, still busy ("interactive", not "complete")
    BOOL noBody = FALSE;  // BODY lookups find nothing
    BOOL makesParagraphs = FALSE;
    DWORD status = 0;
    std::map<UINT, DWORD> commandStatus;  // per command, in place of status
    std::vector<UINT> toggles;            // an Exec of one of these flips its latched bit
    BOOL refusesDesignMode = FALSE;
    HRESULT execResult = S_OK;
    BOOL dirtyUnknown = FALSE;  // IsDirty answers as an engine that cannot tell (E_NOTIMPL)
    CHtmlEditor* host = nullptr;  // asked for the download-control ambient, told of the page's navigations
    BOOL ignoresDownloadControl = FALSE;  // runs the page's script and refresh whatever the ambient says
    std::vector<std::string> selfNavigations;  // the addresses the page navigated to by itself

    // The page taken in again from its address (blank), with no navigation event.
    void Refresh();

    int Count(const char* pszWhat, UINT nCommand = 0) const;

    // A link to pszUrl followed on the editor's page, as the browser takes it: BeforeNavigate2
    // names the browser that navigates (pFrame for a frame of the page, none for the page's own);
    // unless the editor cancels, the page's navigation ends on a new document that holds
    // strTarget once parsed (*ppPage, held by the editor). TRUE when the navigation went ahead.
    static BOOL Navigate(CHtmlEditor& editor, const char* pszUrl, const std::string& strTarget,
                         IDispatch* pFrame = nullptr, FakeEngineDocument** ppPage = nullptr);
    // A link to pszUrl that opens in a new window (target=_blank, a Shift+click), as the browser
    // asks its host: NewWindow3 naming the address, then, unless the host cancelled, NewWindow2.
    // TRUE when neither was cancelled (the browser would open the window).
    static BOOL OpenNewWindow(CHtmlEditor& editor, const char* pszUrl);
    const Call* Last(const char* pszWhat) const;

    ULONG AddRef() override { return ++m_nRefs; }
    ULONG Release() override;
    CHtmlNode* GetNode() override { return m_pInner->GetNode(); }
    BOOL Load(IStream* pStream) override;
    BOOL IsDirty() override { return QueryDirty() == S_OK; }
    HRESULT QueryDirty() override { return dirtyUnknown ? E_NOTIMPL : m_pInner->QueryDirty(); }
    void MarkClean() override { m_pInner->MarkClean(); }
    BOOL IsBusy() override;
    BOOL MakesParagraphsOnEnter() override { return makesParagraphs; }
    BSTR GetDesignMode() override { return m_pInner->GetDesignMode(); }
    BOOL SetDesignMode(LPCWSTR pszMode) override;
    BSTR GetTitle() override { return m_pInner->GetTitle(); }
    BSTR GetUrl() override { return m_pInner->GetUrl(); }
    void Focus() override {}
    CHtmlNodeList* GetElementsByTagName(LPCWSTR pszTag) override;
    CHtmlNode* GetElementById(LPCWSTR pszId) override { return m_pInner->GetElementById(pszId); }
    CHtmlNodeList* GetAllElements() override { return m_pInner->GetAllElements(); }
    CHtmlNode* GetNamedItem(LPCWSTR pszName) override { return m_pInner->GetNamedItem(pszName); }
    CHtmlEventObject* CreateEventObject() override { return m_pInner->CreateEventObject(); }
    BOOL SelectElement(CHtmlNode* pElement) override { return m_pInner->SelectElement(pElement); }
    BOOL SelectText(CHtmlNode* pStart, int nStartOffset, CHtmlNode* pEnd, int nEndOffset) override
    {
        return m_pInner->SelectText(pStart, nStartOffset, pEnd, nEndOffset);
    }
    int GetSelectionType() override { return m_pInner->GetSelectionType(); }
    CHtmlNodeList* GetSelectedElements() override { return m_pInner->GetSelectedElements(); }
    CHtmlNode* GetSelectionParent() override { return m_pInner->GetSelectionParent(); }
    BSTR GetSelectionText() override { return m_pInner->GetSelectionText(); }
    BSTR GetSelectionHTML() override { return m_pInner->GetSelectionHTML(); }
    BOOL PasteHTML(LPCWSTR pszHtml) override { return m_pInner->PasteHTML(pszHtml); }
    BOOL MoveSelectionStart(int nUnits) override { return m_pInner->MoveSelectionStart(nUnits); }
    // Recorded with the face and the points.
    BOOL SetPageFont(LPCWSTR pszFace, int nPoints) override;
    int GetStyleSheetCount() override { return m_pInner->GetStyleSheetCount(); }
    CHtmlStyleSheet* GetStyleSheet(int nIndex) override { return m_pInner->GetStyleSheet(nIndex); }
    DWORD QueryStatus(UINT nCommand) override;
    HRESULT Exec(UINT nCommand, DWORD nOption, VARIANT* pIn, VARIANT* pOut) override;

private:
    FakeEngineDocument();
    ~FakeEngineDocument() override;
    CHtmlEngineDocument* m_pInner;
    ULONG m_nRefs = 1;
    // The address the parsed page's script or refresh goes to by itself, if any is allowed.
    std::string SelfNavigationTarget(const std::string& strPage);
    static void CALLBACK NavigateLater(HWND, UINT, UINT_PTR nTimer, DWORD);
    struct PendingNavigation
    {
        FakeEngineDocument* pPage;  // a reference held until the navigation runs
        HWND hHost;                 // the host's window, looked up again then
        std::string strTarget;
    };
    static std::map<UINT_PTR, PendingNavigation> s_pending;

    std::string m_strLoading;  // the page given, until it is parsed
    BOOL m_bLoading = FALSE;
};

// The browser of a frame inside a page, as a navigation event names it.
class FakeFrameBrowser : public IDispatch
{
public:
    STDMETHOD(QueryInterface)(REFIID iid, void** ppv) override
    {
        *ppv = iid == IID_IUnknown || iid == IID_IDispatch ? this : nullptr;
        return *ppv ? S_OK : E_NOINTERFACE;
    }
    STDMETHOD_(ULONG, AddRef)() override { return 2; }
    STDMETHOD_(ULONG, Release)() override { return 1; }
    STDMETHOD(GetTypeInfoCount)(UINT*) override { return E_NOTIMPL; }
    STDMETHOD(GetTypeInfo)(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    STDMETHOD(GetIDsOfNames)(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    STDMETHOD(Invoke)(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override
    {
        return E_NOTIMPL;
    }
};

// An editor whose navigations end on a new recording document.
class FakeEngineEditor : public CHtmlEditor
{
public:
    std::vector<std::string> navigated;
    FakeEngineDocument* fake = nullptr;  // the current page (the editor holds its reference)
    std::vector<POINT> menusAsked;  // the points of the context menus asked of the editor

    HRESULT OnShowContextMenu(DWORD dwId, LPPOINT ppt, IUnknown* pcmdt, IDispatch* pdisp) override
    {
        menusAsked.push_back(ppt ? *ppt : POINT{-2, -2});
        return CHtmlEditor::OnShowContextMenu(dwId, ppt, pcmdt, pdisp);
    }

    BOOL NavigateBrowser(const char* pszUrl, DWORD, const char*, const char*, const char*) override
    {
        navigated.push_back(pszUrl);
        fake = FakeEngineDocument::Create();
        OnNavigateComplete2(fake);
        return TRUE;
    }
};
