/*
 * Gives the editor one object through which it reads, edits and cleans its page. Attach supplies
 * the engine document, and until then IsValid is FALSE and Cleanup returns without doing anything.
 * Cleanup hands the root element to CleanElement, which calls ReplaceHeading and ReplaceParagraph
 * on the way up the tree; those two build on FirstChild and MoveFollowing. The column and row
 * commands both start from GetCurrentCell and give up when it returns an invalid cell.
 */
#pragma once
// CHtmlEditor::cHtmlDocument: the editor's handle on its document, through the HTML engine.
#include "editors/HtmlDomNode.h"
#include "editors/HtmlTableCell.h"
#include "editors/HtmlStyleSheet.h"
#include "framework/HtmlEngineDocument.h"

class CHtmlEditor::cHtmlDocument : public CHtmlEditor::cHtmlDomNode
{
public:
    cHtmlDocument() = default;
    // Copying is barred, so helpers take the document by reference, as ElementsLastFirst does.
    cHtmlDocument(const cHtmlDocument&) = delete;
    cHtmlDocument& operator=(const cHtmlDocument&) = delete;

    // Takes over the reference on the document.
    void Attach(CHtmlEngineDocument* pDocument, CHtmlEditor* pOwner);
    // Tests the document reference, not the base class's m_node, which the inherited node methods
    // dereference.
    BOOL IsValid() const override { return m_document.Get() != nullptr; }
    CHtmlEngineDocument* GetEngineDocument() const { return m_document.Get(); }

    BOOL IsDesignMode() const;
    BOOL SetDesignMode(BOOL bOn);
    BOOL IsDirty() const;
    void Focus();
    CString GetTitle() const;
    CString GetUrl() const;
    DWORD QueryStatus(UINT nCommand) const;
    BOOL ExecCommand(UINT nCommand, const VARIANT* pValue, BOOL bUserInterface);
    BOOL QueryCommandValue(UINT nCommand, VARIANT* pValue);

    BOOL SetHTML(const CString& strText);
    CString GetDocumentHTML() const;
    int GetElementsByTagName(const char* pszTag, CHtmlRef<CHtmlNodeList>& elements) const;
    cHtmlElement GetElementById(const char* pszId) const;
    cHtmlElement GetHtmlElement() const;
    cHtmlElement GetHead() const;
    // The ready poll passes FALSE and takes an invalid result as a page still loading.
    cHtmlElement GetBody(BOOL bCreate);
    void AbsolutizeImageSources();

    cHtmlElement GetSelectedElement(BOOL bCaretAllowed) const;
    BOOL PasteHTML(const char* pszHtml);
    BOOL WrapSelection(const char* pszOpening, const char* pszClosing);
    BOOL InsertTable(int nRows, int nColumns);
    // The markup InsertTable pastes: a bordered table of empty cells.
    static CString TableHTML(int nRows, int nColumns);
    BOOL InsertImage(const char* pszAddress);

    cHtmlStyleSheet GetDocumentStyleSheet();
    BOOL SetCssRule(int nIndex, const char* pszSelector, const char* pszValue);
    int GetDefaultFontSize();
    int GetFontSizeAtSelection();
    BOOL SetFontSizePixels(int nPixels);
    void ReplaceFontSizeAttributes(const cHtmlElement& element, const char* pszSize);

    // Cleanup.
    void Cleanup();
    // strRemoved is read as well as written: tags already in it, separated by spaces, are not
    // added twice.
    void CleanElement(cHtmlElement element, CString& strRemoved);
    BOOL ReplaceHeading(const CString& strTag, cHtmlElement& element);
    BOOL ReplaceParagraph(cHtmlElement& element);

    // Tables at the caret.
    cHtmlTableCell GetCurrentCell();
    BOOL InsertColumnAtCursor(BOOL bAfter);
    BOOL InsertRowAtCursor(BOOL bBelow);

    int m_nDefaultFontSize = -1;

private:
    cHtmlElement FirstElement(const char* pszTag) const;
    static cHtmlElement FirstChild(const cHtmlElement& element);
    static void MoveFollowing(const cHtmlElement& after, cHtmlElement& target);
    // Not owned, and null before Attach, so it is tested before use.
    CHtmlEditor* m_pOwner = nullptr;
    CHtmlRef<CHtmlEngineDocument> m_document;
};
