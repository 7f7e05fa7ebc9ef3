#pragma once
// The HTML engine's document: loading, lookup, design mode, selection, style
// sheets and editing commands, over MSHTML or over the own DOM.
#include <objidl.h>
#include <functional>
#include "framework/HtmlNode.h"

class CHtmlEngineDocument
{
public:
    enum SelectionType { selectionNone, selectionText, selectionControl };

    virtual ULONG AddRef() = 0;
    virtual ULONG Release() = 0;
    // The document node (a new reference).
    virtual CHtmlNode* GetNode() = 0;

    // Reads the stream to its end and parses it as the new document.
    virtual BOOL Load(IStream* pStream) = 0;
    // Changed since it was loaded or last marked clean; FALSE where the engine cannot tell.
    virtual BOOL IsDirty() = 0;
    // The same as S_OK (changed) or S_FALSE, or the engine's error where it cannot tell.
    virtual HRESULT QueryDirty() { return IsDirty() ? S_OK : S_FALSE; }
    // What the document holds now counts as unchanged.
    virtual void MarkClean() = 0;
    // Still parsing what was loaded; the own DOM parses at once.
    virtual BOOL IsBusy() { return FALSE; }
    // Enter in design mode makes P elements (MSHTML does; the own DOM edits no text itself).
    virtual BOOL MakesParagraphsOnEnter() { return FALSE; }
    virtual BSTR GetDesignMode() = 0;
    virtual BOOL SetDesignMode(LPCWSTR pszMode) = 0;
    virtual BSTR GetTitle() = 0;
    virtual BSTR GetUrl() = 0;
    virtual void Focus() = 0;
    virtual CHtmlNodeList* GetElementsByTagName(LPCWSTR pszTag) = 0;
    virtual CHtmlNode* GetElementById(LPCWSTR pszId) = 0;
    // Every element in document order.
    virtual CHtmlNodeList* GetAllElements() = 0;
    // The first element whose id or name equals the text (case-sensitive), null when none.
    virtual CHtmlNode* GetNamedItem(LPCWSTR pszName) = 0;
    // A new event object without a template event, null when the engine gives none.
    virtual CHtmlEventObject* CreateEventObject() = 0;
    // The page's embeddings (frames, objects, embeds, applets) in document order: the visit
    // gets each one's object, which answers IWebBrowser2 for a frame, or null where the engine
    // runs none; it returns TRUE to stop. FALSE when the embeddings cannot be enumerated.
    typedef std::function<BOOL(IUnknown* pObject)> EmbeddingVisit;
    virtual BOOL WalkEmbeddings(const EmbeddingVisit&) { return FALSE; }

    // Selection: a text range (a caret when empty) or one element. Offsets count
    // the units of a text node or the children of an element.
    virtual BOOL SelectElement(CHtmlNode* pElement) = 0;
    virtual BOOL SelectText(CHtmlNode* pStart, int nStartOffset, CHtmlNode* pEnd, int nEndOffset) = 0;
    virtual int GetSelectionType() = 0;
    virtual CHtmlNodeList* GetSelectedElements() = 0;  // control selection
    virtual CHtmlNode* GetSelectionParent() = 0;       // text range
    virtual BSTR GetSelectionText() = 0;
    virtual BSTR GetSelectionHTML() = 0;
    // Moves the start of a text selection by the units (back when negative); FALSE, with
    // nothing moved, where it cannot move that far.
    virtual BOOL MoveSelectionStart(int nUnits) = 0;
    virtual BOOL PasteHTML(LPCWSTR pszHtml) = 0;
    // The page shows in the font (face, size in points) without it becoming part of the
    // document; FALSE where the engine shows no page.
    virtual BOOL SetPageFont(LPCWSTR pszFace, int nPoints) = 0;

    virtual int GetStyleSheetCount() = 0;
    virtual CHtmlStyleSheet* GetStyleSheet(int nIndex) = 0;

    // Editing commands of CGID_MSHTML: state bits, and the execution's result.
    virtual DWORD QueryStatus(UINT nCommand) = 0;
    virtual HRESULT Exec(UINT nCommand, DWORD nOption, VARIANT* pIn, VARIANT* pOut) = 0;

protected:
    virtual ~CHtmlEngineDocument() = default;
};
