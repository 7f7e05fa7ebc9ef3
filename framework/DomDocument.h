#pragma once
// The own DOM's document: the tree under a document node, its selection, its
// style sheets and the few editing commands it carries out itself.
#include <functional>
#include "framework/DomNode.h"
#include "framework/DomRange.h"
#include "framework/HtmlEngineDocument.h"

class CDomDocument : public CDomNode, public CHtmlEngineDocument
{
public:
    CDomDocument();

    ULONG AddRef() override { return CDomNode::AddRef(); }
    ULONG Release() override { return CDomNode::Release(); }
    CHtmlNode* GetNode() override { return Ref(this); }

    // Parses bytes in the ANSI code page (unless a mark or META names another).
    void LoadText(const char* pBytes, size_t nBytes);
    // Where the page came from ("about:blank" until set); its frames load relative to it.
    void SetUrl(const std::wstring& strUrl) { m_strUrl = strUrl; }
    // The document of a FRAME or IFRAME element of the page (a new reference), loaded from
    // its src on the first call and kept with the page. It stays empty when the src names no
    // readable local file, or the file of this page or of a page holding it (a page that
    // frames itself loads once). Null for other elements.
    CDomDocument* FrameDocument(CDomNode* pFrame);

    BOOL Load(IStream* pStream) override;
    BOOL IsDirty() override;
    void MarkClean() override;
    BSTR GetDesignMode() override;
    BOOL SetDesignMode(LPCWSTR pszMode) override;
    BSTR GetTitle() override;
    BSTR GetUrl() override;
    void Focus() override {}
    CHtmlNodeList* GetElementsByTagName(LPCWSTR pszTag) override;
    CHtmlNode* GetElementById(LPCWSTR pszId) override;
    CHtmlNodeList* GetAllElements() override;
    CHtmlNode* GetNamedItem(LPCWSTR pszName) override;
    CHtmlEventObject* CreateEventObject() override;
    // Frames answer with a CDomFrameBrowser; objects, embeds and applets run nothing here.
    BOOL WalkEmbeddings(const EmbeddingVisit& visit) override;
    BOOL SelectElement(CHtmlNode* pElement) override;
    BOOL SelectText(CHtmlNode* pStart, int nStartOffset, CHtmlNode* pEnd, int nEndOffset) override;
    int GetSelectionType() override;
    CHtmlNodeList* GetSelectedElements() override;
    CHtmlNode* GetSelectionParent() override;
    BSTR GetSelectionText() override;
    BSTR GetSelectionHTML() override;
    BOOL PasteHTML(LPCWSTR pszHtml) override;
    BOOL MoveSelectionStart(int nUnits) override;
    BOOL SetPageFont(LPCWSTR, int) override { return FALSE; }  // no page is shown
    int GetStyleSheetCount() override;
    CHtmlStyleSheet* GetStyleSheet(int nIndex) override;
    DWORD QueryStatus(UINT nCommand) override;
    HRESULT Exec(UINT nCommand, DWORD nOption, VARIANT* pIn, VARIANT* pOut) override;

    // What was done to the page's elements since it was loaded, oldest first, as the
    // action, the tag and the name or id: "click INPUT agree", "onchange SELECT size".
    // No script runs here; the last focused element takes pasted text.
    void Record(const wchar_t* pszAction, CDomNode* pElement);
    const std::vector<std::wstring>& Actions() const { return m_actions; }

    // The page's owner follows what is done to it: told when an element's state changed
    // (a property written, a click, a form reset), when a clicked link asks to go to
    // its address (as the page writes it) and when a form is submitted.
    std::function<void()> m_onElementChanged;
    std::function<void(const std::wstring&)> m_onFollowLink;
    std::function<void(CDomNode* pForm, CDomNode* pSubmitter)> m_onSubmit;  // no submitter for a script's submit
    void ElementChanged()
    {
        if (m_onElementChanged)
            m_onElementChanged();
    }
    void FollowLink(const std::wstring& strHref)
    {
        if (m_onFollowLink)
            m_onFollowLink(strHref);
    }
    void SubmitForm(CDomNode* pForm, CDomNode* pSubmitter)
    {
        if (m_onSubmit)
            m_onSubmit(pForm, pSubmitter);
    }

private:
    ~CDomDocument() override;
    BOOL PasteIntoFocus();
    void ReleaseFrames();
    // A hash of the document as written out, without holding it written out whole.
    unsigned long long ContentHash() const;
    std::vector<CDomNode*> Elements(const std::wstring& strTag) const;
    std::vector<CDomNode*> StyleSheets() const;
    CDomNode* Own(CHtmlNode* pNode) const;  // the node when it is in this document
    BOOL SetFontSize(const std::wstring& strSize);
    std::wstring SelectedText();
    BOOL SelectAll();
    BOOL CopySelection();

    std::wstring m_strDesignMode = L"Inherit";
    unsigned long long m_nLoadedHash = 0;  // ContentHash as loaded, to tell changes
    CDomRange m_range;
    CDomNode* m_pControl = nullptr;  // the selected element
    CDomNode* m_pFocus = nullptr;    // one reference
    std::vector<std::wstring> m_actions;
    std::wstring m_strUrl = L"about:blank";
    std::vector<std::wstring> m_holderFiles;                     // the files of the pages framing this one
    std::vector<std::pair<CDomNode*, CDomDocument*>> m_frames;  // loaded frames, one reference on each
};
