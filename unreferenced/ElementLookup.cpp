/*
 * Finds elements in a page or in its frames and gives them out with a reference for the caller.
 * The usual path runs from GetDocument2 to the list of all elements, then item by item through
 * QueryElementInterface, which filters by kind. Lookups by name stop at the first hit, while
 * lookups by number or property first gather a vector with GetElementsOfKind. The frame routines
 * use WalkFrames on the control's own page and pass each frame's browser to the same lookups,
 * which then work on that frame's document.
 */
#include "unreferenced/ElementLookup.h"
#include <string>
#include "editors/HtmlCtrl.h"
#include "framework/HtmlEngine.h"
#include "unreferenced/ElementActions.h"

std::wstring ElementWideText(const char* lpszText)
{
    if (!lpszText || !*lpszText)
        return std::wstring();
    // A length of -1 makes the count include the terminator: "ab" gives 3, and dropping the last
    // character below leaves 2.
    int nLength = ::MultiByteToWideChar(CP_ACP, 0, lpszText, -1, nullptr, 0);
    std::wstring text(nLength > 0 ? nLength : 0, L'\0');
    if (nLength > 0)
        ::MultiByteToWideChar(CP_ACP, 0, lpszText, -1, &text[0], nLength);
    // The test also covers a failed conversion, where the string is empty and has no character to
    // drop.
    if (!text.empty())
        text.pop_back();  // the terminator
    return text;
}

CString ElementText(BSTR bstr)
{
    CString text;
    // The length comes from the BSTR itself, so no terminator is counted here, unlike in
    // ElementWideText.
    const int nLength = bstr ? static_cast<int>(::SysStringLen(bstr)) : 0;
    if (nLength == 0)
        return text;
    int nBytes = ::WideCharToMultiByte(CP_ACP, 0, bstr, nLength, nullptr, 0, nullptr, nullptr);
    std::string bytes(nBytes > 0 ? nBytes : 0, '\0');
    if (nBytes > 0)
        ::WideCharToMultiByte(CP_ACP, 0, bstr, nLength, &bytes[0], nBytes, nullptr, nullptr);
    // Built from a C string, so the result ends at the first null character even when the BSTR
    // goes on behind it.
    return CString(bytes.c_str());
}

namespace
{
// Takes the pointer by reference so that the caller's variable is cleared together with the
// release. Without bRelease nothing changes, and the reference stays with the caller.
template <class T>
void HandOn(T*& p, BOOL bRelease)
{
    if (bRelease && p)
    {
        p->Release();
        p = nullptr;
    }
}

bool HasType(CHtmlNode* pElement, LPCWSTR pszTypes)
{
    BSTR type = pElement->GetType();
    // Blanks around both the list and the type make the search match whole words: in "text
    // password" the type "password" is found, but "pass" is not. An element with an empty type
    // matches no list.
    std::wstring wanted = std::wstring(L" ") + pszTypes + L" ";
    bool bFound = type && *type && wanted.find(std::wstring(L" ") + type + L" ") != std::wstring::npos;
    ::SysFreeString(type);
    return bFound;
}

CHtmlNodeList* PageElements(CHtmlCtrl* pCtrl, IWebBrowser2* pBrowser)
{
    CHtmlEngineDocument* pDocument = GetDocument2(pCtrl, pBrowser);
    // The document is given up as soon as the list is there, so the caller has only the list to
    // release.
    return pDocument ? GetAllElements(pDocument, TRUE) : nullptr;
}
}

CHtmlEngineDocument* GetDocument2(CHtmlCtrl* pCtrl, IWebBrowser2* pBrowser)
{
    // When a browser is given, pCtrl is not looked at and may be null.
    if (!pBrowser)
        return pCtrl ? pCtrl->GetPageDocument() : nullptr;
    return CHtmlEngine::BrowserDocument(pBrowser);
}

CHtmlNodeList* GetAllElements(CHtmlEngineDocument*& pDocument, BOOL bRelease)
{
    // The list must be fetched before HandOn, which may drop the last reference to the document.
    CHtmlNodeList* pAll = pDocument ? pDocument->GetAllElements() : nullptr;
    HandOn(pDocument, bRelease);
    return pAll;
}

CHtmlNode* QueryElementInterface(CHtmlNode*& pElement, int nKind, BOOL bRelease)
{
    CHtmlNode* pKind = nullptr;
    if (pElement && pElement->IsElementKind(nKind))
    {
        // The new reference is taken before HandOn gives up the old one; otherwise the element
        // could be destroyed between the two. If the kind does not match, a set bRelease still
        // consumes the element, so the caller has nothing to clean up.
        pKind = pElement;
        pKind->AddRef();
    }
    HandOn(pElement, bRelease);
    return pKind;
}

CHtmlNode* GetCollectionItem(CHtmlNodeList*& pCollection, int nIndex, BOOL bRelease)
{
    // The index is passed on unchecked. As above, the item is fetched before the collection may
    // go.
    CHtmlNode* pItem = pCollection ? pCollection->Item(nIndex) : nullptr;
    HandOn(pCollection, bRelease);
    return pItem;
}

CHtmlNode* GetNamedItem(CHtmlCtrl* pCtrl, const char* lpszText, IWebBrowser2* pBrowser)
{
    CHtmlEngineDocument* pDocument = GetDocument2(pCtrl, pBrowser);
    if (!pDocument)
        return nullptr;
    CHtmlNode* pItem = pDocument->GetNamedItem(ElementWideText(lpszText).c_str());
    pDocument->Release();
    return pItem;
}

CHtmlNode* FindInCollectionByName(CHtmlNodeList*& pCollection, const char* lpszText, int nKind, BOOL bRelease)
{
    // Converted once, so that names are compared as wide text. A null lpszText looks for an empty
    // name.
    const std::wstring wanted = ElementWideText(lpszText);
    CHtmlNode* pFound = nullptr;
    const int nLength = pCollection ? pCollection->GetLength() : 0;
    for (int i = 0; i < nLength && !pFound; ++i)
    {
        // FALSE keeps the collection alive for the next round, while the item is consumed by the
        // next call whether or not it is of the kind.
        CHtmlNode* pItem = GetCollectionItem(pCollection, i, FALSE);
        CHtmlNode* pElement = QueryElementInterface(pItem, nKind, TRUE);
        if (!pElement)
            continue;
        // Only a name held as a string can match. The element found keeps its reference for the
        // caller; the others are released before the loop goes on.
        VARIANT name;
        if (pElement->GetAttribute(L"name", &name) && name.vt == VT_BSTR &&
            std::wstring(name.bstrVal, ::SysStringLen(name.bstrVal)) == wanted)
            pFound = pElement;
        else
            pElement->Release();
        ::VariantClear(&name);
    }
    HandOn(pCollection, bRelease);
    return pFound;
}

CHtmlNode* GetElementByName(CHtmlCtrl* pCtrl, const char* lpszText, int nKind, IWebBrowser2* pBrowser)
{
    CHtmlNodeList* pAll = PageElements(pCtrl, pBrowser);
    return pAll ? FindInCollectionByName(pAll, lpszText, nKind, TRUE) : nullptr;
}

CHtmlNode* GetInputByNameOfType(CHtmlCtrl* pCtrl, const char* lpszText, const char* lpszType, IWebBrowser2* pBrowser)
{
    // Only the first input of that name is examined: if it is a checkbox and a later one of the
    // same name is a text field, asking for "text" gives null.
    CHtmlRef<CHtmlNode> input(GetElementByName(pCtrl, lpszText, CHtmlNode::elementInput, pBrowser));
    if (!input || TextProperty(input.Get(), L"type") != lpszType)
        return nullptr;
    // The extra reference is the caller's, since the CHtmlRef releases its own on return.
    input->AddRef();
    return input.Get();
}

BOOL ElementExistsByName(const char* lpszText, CHtmlCtrl* pCtrl, int nKind, IWebBrowser2* pBrowser)
{
    CHtmlNode* pElement = GetElementByName(pCtrl, lpszText, nKind, pBrowser);
    if (!pElement)
        return FALSE;
    pElement->Release();
    return TRUE;
}

BOOL GetElementsOfKind(CHtmlCtrl* pCtrl, int nKind, LPCWSTR pszTypes, IWebBrowser2* pBrowser,
                       std::vector<CHtmlRef<CHtmlNode>>& elements)
{
    // Cleared first, so the vector is empty when FALSE is returned. FindElementByProperty and
    // AppendListing ignore the result and depend on this.
    elements.clear();
    CHtmlNodeList* pAll = PageElements(pCtrl, pBrowser);
    if (!pAll)
        return FALSE;
    const int nLength = pAll->GetLength();
    for (int i = 0; i < nLength; ++i)
    {
        CHtmlNode* pItem = GetCollectionItem(pAll, i, FALSE);
        CHtmlRef<CHtmlNode> element(QueryElementInterface(pItem, nKind, TRUE));
        // An element's position in the vector is its number, and those filtered out do not count.
        // For inputs of the types text, checkbox and password, the password field is number 1
        // under "text password" and number 2 without a filter.
        if (element && (!pszTypes || HasType(element.Get(), pszTypes)))
            elements.push_back(element);
    }
    pAll->Release();
    return TRUE;
}

CHtmlNode* GetNthElement(CHtmlCtrl* pCtrl, int nKind, LPCWSTR pszTypes, int nNumber, IWebBrowser2* pBrowser)
{
    std::vector<CHtmlRef<CHtmlNode>> elements;
    // A negative number is refused before the page is read.
    if (nNumber < 0 || !GetElementsOfKind(pCtrl, nKind, pszTypes, pBrowser, elements) ||
        nNumber >= static_cast<int>(elements.size()))
        return nullptr;
    CHtmlNode* pFound = elements[nNumber].Get();
    // The vector releases its references on return, so the element needs one more for the caller.
    pFound->AddRef();
    return pFound;
}

CHtmlNode* FindElementByProperty(CHtmlCtrl* pCtrl, int nKind, LPCWSTR pszTypes, LPCWSTR pszProperty,
                                 const char* lpszText, BOOL bExact, IWebBrowser2* pBrowser)
{
    std::vector<CHtmlRef<CHtmlNode>> elements;
    GetElementsOfKind(pCtrl, nKind, pszTypes, pBrowser, elements);
    const CString strText = lpszText ? lpszText : "";
    for (const auto& element : elements)
    {
        CString strValue;
        // An unreadable property is passed over instead of being compared as an empty text.
        if (!GetTextProperty(element.Get(), pszProperty, strValue))
            continue;
        if (bExact ? strValue == strText : strValue.Find(strText) != -1)
        {
            element->AddRef();
            return element.Get();
        }
    }
    return nullptr;
}

BOOL GetElementNumberByProperty(CHtmlCtrl* pCtrl, int nKind, LPCWSTR pszTypes, LPCWSTR pszProperty,
                                const char* lpszText, int nRule, int& nNumber, IWebBrowser2* pBrowser)
{
    std::vector<CHtmlRef<CHtmlNode>> elements;
    if (!GetElementsOfKind(pCtrl, nKind, pszTypes, pBrowser, elements))
        return FALSE;
    const CString strText = lpszText ? lpszText : "";
    const int nCount = static_cast<int>(elements.size());
    int nFound = -1;
    // For the values a, b, a the text "a" gives 0, or 2 under numberLastMatch, which runs to the
    // end. An unreadable property counts as empty here, so an empty lpszText can match it, unlike
    // in FindElementByProperty.
    for (int i = 0; i < nCount && (nFound == -1 || nRule == numberLastMatch); ++i)
        if (TextProperty(elements[i].Get(), pszProperty) == strText)
            nFound = i;
    // With three elements and no match, numberLastOfKind gives 2 and numberCountOfKind gives 3.
    // TRUE therefore does not mean that something matched.
    if (nFound != -1)
        nNumber = nFound;
    else if (nRule != numberLastMatch)
        nNumber = nRule == numberLastOfKind ? nCount - 1 : nCount;
    return TRUE;
}

BOOL WalkFrames(CHtmlCtrl* pCtrl, const FrameOperation& operation)
{
    CHtmlRef<CHtmlEngineDocument> page(pCtrl ? pCtrl->GetPageDocument() : nullptr);
    int nFrame = 0;
    return page && page->WalkEmbeddings([&](IUnknown* pObject) {
        IWebBrowser2* pFrame = nullptr;
        if (pObject && FAILED(pObject->QueryInterface(IID_IWebBrowser2, reinterpret_cast<void**>(&pFrame))))
            pFrame = nullptr;
        BOOL bStop = FALSE;
        if (pFrame)
        {
            // The frame's browser is lent for the length of the call; an operation that wants to
            // keep it must add a reference.
            bStop = operation(pFrame, nFrame);
            pFrame->Release();
        }
        // Counted for objects that are no browser too: if a plug-in comes first and a frame
        // second, the frame is number 1.
        ++nFrame;
        return bStop;
    });
}

CHtmlNode* FindElementByNameInFrames(CHtmlCtrl* pCtrl, const char* lpszText, int nKind)
{
    CHtmlNode* pFound = nullptr;
    WalkFrames(pCtrl, [&](IWebBrowser2* pFrame, int) {
        // The walk goes on only while this is null, so no reference is overwritten and lost.
        pFound = GetElementByName(pCtrl, lpszText, nKind, pFrame);
        return pFound != nullptr;
    });
    return pFound;
}

BOOL ElementExistsInFrames(CHtmlCtrl* pCtrl, const char* lpszText, int nKind)
{
    return InAnyFrame(pCtrl, [&](IWebBrowser2* pFrame) { return ElementExistsByName(lpszText, pCtrl, nKind, pFrame); });
}

BOOL ElementExistsInAnyFrame(CHtmlCtrl* pCtrl, const char* lpszText, int nKind)
{
    // The holder drops the reference that the search returned; only its presence matters here.
    CHtmlRef<CHtmlNode> element(FindElementByNameInFrames(pCtrl, lpszText, nKind));
    return element ? TRUE : FALSE;
}

BOOL InAnyFrame(CHtmlCtrl* pCtrl, const std::function<BOOL(IWebBrowser2* pFrame)>& operation)
{
    BOOL bDone = FALSE;
    // The assignment both records the answer and stops the walk at the first success. The result
    // of WalkFrames cannot serve instead, as it only tells whether the embeddings could be
    // enumerated.
    WalkFrames(pCtrl, [&](IWebBrowser2* pFrame, int) { return bDone = operation(pFrame); });
    return bDone;
}

BOOL InFrame(CHtmlCtrl* pCtrl, int nFrame, const std::function<void(IWebBrowser2* pFrame)>& operation)
{
    BOOL bDone = FALSE;
    WalkFrames(pCtrl, [&](IWebBrowser2* pFrame, int nNumber) {
        if (nNumber != nFrame)
            return FALSE;
        operation(pFrame);
        // The operation returns nothing, so bDone records that the frame was reached; it stays
        // FALSE when the walk ends without meeting that number.
        return bDone = TRUE;
    });
    return bDone;
}
