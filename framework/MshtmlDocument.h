#pragma once
// An MSHTML document behind the engine interface.
#include <docobj.h>
#include <mshtml.h>
#include "framework/HtmlEngineDocument.h"
#include "framework/HtmlRefCounted.h"

class CMshtmlDocument : public CHtmlRefCounted<CHtmlEngineDocument>
{
public:
    // A new windowless document, null when MSHTML cannot make one.
    static CHtmlEngineDocument* Create();
    // Over a browser's document; null when it is no HTML document.
    static CHtmlEngineDocument* Wrap(IUnknown* pDocument);

    CHtmlNode* GetNode() override;
    BOOL Load(IStream* pStream) override;
    BOOL IsDirty() override;
    HRESULT QueryDirty() override;
    // Saved into a stream nobody reads, which clears the engine's own flag.
    void MarkClean() override;
    BOOL IsBusy() override;
    BOOL MakesParagraphsOnEnter() override { return TRUE; }
    BSTR GetDesignMode() override;
    BOOL SetDesignMode(LPCWSTR pszMode) override;
    BSTR GetTitle() override;
    BSTR GetUrl() override;
    void Focus() override;
    CHtmlNodeList* GetElementsByTagName(LPCWSTR pszTag) override;
    CHtmlNode* GetElementById(LPCWSTR pszId) override;
    CHtmlNodeList* GetAllElements() override;
    CHtmlNode* GetNamedItem(LPCWSTR pszName) override;
    CHtmlEventObject* CreateEventObject() override;
    // The container's embeddings (IOleContainer::EnumObjects), fetched one at a time.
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
    BOOL SetPageFont(LPCWSTR pszFace, int nPoints) override;
    int GetStyleSheetCount() override;
    CHtmlStyleSheet* GetStyleSheet(int nIndex) override;
    DWORD QueryStatus(UINT nCommand) override;
    HRESULT Exec(UINT nCommand, DWORD nOption, VARIANT* pIn, VARIANT* pOut) override;

private:
    CMshtmlDocument() = default;
    ~CMshtmlDocument() override;
    IDispatch* SelectionRange() const;  // a text range or a control range
    IHTMLTxtRange* TextRange() const;
    IHTMLDocument2* m_pDocument2 = nullptr;
    IHTMLDocument3* m_pDocument3 = nullptr;
    IPersistStreamInit* m_pPersist = nullptr;
    IOleCommandTarget* m_pCommands = nullptr;
};
