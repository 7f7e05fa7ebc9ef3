/*
 * Reads, focuses and changes SELECT elements of a page. The public functions are thin: they look
 * up a select by number, by name, or by id or name, and pass the new reference to a worker that
 * uses it up. ReadSelect serves the readers, Choose makes one choice and announces it with
 * "onchange", and ChooseSeveral marks options from a list without sending that event. Choices by
 * text or value go through FindOption, whose index counts the options as Options lists them,
 * groups included.
 */
#include "unreferenced/SelectWorkers.h"
#include <stdlib.h>
#include <vector>
#include "framework/HtmlEngineDocument.h"
#include "framework/StringArray.h"
#include "framework/HtmlRef.h"
#include "unreferenced/ElementActions.h"
#include "unreferenced/ElementLookup.h"

namespace
{
typedef CHtmlRef<CHtmlNode> Node;
const int kSelect = CHtmlNode::elementSelect;

// byIndex takes the number as given; the other two keys are turned into an index by FindOption,
// which is not called for byIndex.
enum OptionKey { byIndex, byText, byValue };

CHtmlNode* Nth(CHtmlCtrl* pCtrl, int nNumber, IWebBrowser2* pBrowser)
{
    return GetNthElement(pCtrl, kSelect, nullptr, nNumber, pBrowser);
}

// Compares the name property among selects only; ByIdOrName is the lookup that accepts an id as
// well.
CHtmlNode* SelectByName(CHtmlCtrl* pCtrl, const char* lpszName, IWebBrowser2* pBrowser)
{
    return FindElementByProperty(pCtrl, kSelect, nullptr, L"name", lpszName, TRUE, pBrowser);
}

// "Not Found" stays unless the select is there and the property was read.
BOOL ReadSelect(CHtmlNode* pSelect, LPCWSTR pszProperty, CString& strValue)
{
    // Set before the read, so a failed lookup leaves this text and not the caller's old one.
    strValue = "Not Found";
    return GetPropertyAndRelease(pSelect, pszProperty, strValue);
}

// The options in order, those of option groups too.
std::vector<Node> Options(CHtmlNode* pSelect)
{
    std::vector<Node> options;
    Node child(pSelect->GetFirstChild());
    while (child)
    {
        if (child->IsElementKind(CHtmlNode::elementOption))
            options.push_back(child);
        else if (child->IsElementKind(CHtmlNode::elementAny))
        {
            // Other elements are entered and their options put in at this point, which keeps
            // document order: A, a group with B and C, then D gives the indexes 0 to 3.
            std::vector<Node> grouped = Options(child.Get());
            options.insert(options.end(), grouped.begin(), grouped.end());
        }
        // The sibling is fetched while child still holds the current node; only then does Reset
        // replace it.
        child.Reset(child->GetNextSibling());
    }
    return options;
}

// The index of the first option whose text or value matches, -1 when none does.
int FindOption(CHtmlNode* pSelect, int nKey, const char* lpszText, BOOL bExact)
{
    const std::vector<Node> options = Options(pSelect);
    const CString strText = lpszText ? lpszText : "";
    for (int i = 0; i < static_cast<int>(options.size()); ++i)
    {
        const CString strOption = TextProperty(options[i].Get(), nKey == byText ? L"text" : L"value");
        // Without bExact a part is enough and the first hit wins: "an" picks "Banana" even when a
        // later option is exactly "an".
        if (bExact ? strOption == strText : strOption.Find(strText) != -1)
            return i;
    }
    return -1;
}

BOOL SetIndex(CHtmlNode* pSelect, int nIndex)
{
    VARIANT index;
    index.vt = VT_I4;
    index.lVal = nIndex;
    return pSelect->SetProperty(L"selectedIndex", index);
}

// Setting selectedIndex from code raises no change event in the HTML object model, so the page
// learns of the choice through this one.
BOOL FireChange(CHtmlCtrl* pCtrl, CHtmlNode* pSelect, IWebBrowser2* pBrowser)
{
    CHtmlRef<CHtmlEngineDocument> document(GetDocument2(pCtrl, pBrowser));
    CHtmlRef<CHtmlEventObject> event(document ? document->CreateEventObject() : nullptr);
    return event && pSelect->FireEvent(L"onchange", event.Get());
}

// Chooses by index (the caller's) or by the first matching option, then announces it.
BOOL Choose(CHtmlCtrl* pCtrl, CHtmlNode* pSelect, int nKey, int nIndex, const char* lpszText, BOOL bExact,
            BOOL bAlwaysFire, IWebBrowser2* pBrowser)
{
    // Takes over the reference, so each return below releases the select.
    Node select(pSelect);
    if (!select)
        return FALSE;
    // For byIndex the test stops at once and the caller's index stays; otherwise nIndex is
    // overwritten with the option found, and no match leaves the select unchanged.
    if (nKey != byIndex && (nIndex = FindOption(pSelect, nKey, lpszText, bExact)) == -1)
        return FALSE;
    SetIndex(pSelect, nIndex);
    VARIANT handler;
    if (!pSelect->GetProperty(L"onchange", &handler))
        return FALSE;
    // Must be taken before VariantClear, which resets vt to VT_EMPTY and would make every select
    // seem to have a handler.
    const bool bHandler = handler.vt != VT_NULL;
    ::VariantClear(&handler);
    return (bAlwaysFire || bHandler) && FireChange(pCtrl, pSelect, pBrowser);
}

CHtmlNode* ByIdOrName(CHtmlCtrl* pCtrl, const char* lpszIdOrName, IWebBrowser2* pBrowser)
{
    // An id or name may belong to an element of another kind, hence the second step that asks for
    // a select.
    CHtmlNode* pItem = GetNamedItem(pCtrl, lpszIdOrName, pBrowser);
    return QueryElementInterface(pItem, kSelect, TRUE);
}

// Counts "select-one" elements only, so its numbers differ from those of Nth as soon as a page has
// a multiple-choice select before the one wanted.
CHtmlNode* NthSingleChoice(CHtmlCtrl* pCtrl, int nNumber)
{
    return GetNthElement(pCtrl, kSelect, L"select-one", nNumber, nullptr);
}

// The items of a list: "(" reads as a minus and ")" goes, commas part the items, and each
// item loses the white space (blanks, tabs, line ends) at both of its ends.
void SplitChoiceList(CStringArray& items, CString strText)
{
    if (strText.IsEmpty())
        return;
    // "(1), 2" becomes "-1, 2", so the first item reads as the index -1, which ChooseSeveral
    // passes over.
    strText.Replace('(', '-');
    strText.Remove(')');
    strText.Trim();
    for (int nStart = 0;;)
    {
        const int nComma = strText.Find(',', nStart);
        // For "0, 2" the comma is at 1 and the first item is "0"; the next start is 2, no comma
        // follows, and " 2" is trimmed to "2".
        CString strItem = nComma < 0 ? strText.Mid(nStart) : strText.Mid(nStart, nComma - nStart);
        items.Add(strItem.Trim());
        if (nComma < 0)
            return;
        nStart = nComma + 1;
    }
}

BOOL ChooseSeveral(CHtmlNode* pSelect, int nKey, const char* lpszList)
{
    // Holds the caller's reference until the end of the function, so pSelect stays valid through
    // the loop.
    Node select(pSelect);
    if (!select)
        return FALSE;
    CStringArray items;
    SplitChoiceList(items, lpszList ? lpszList : "");
    BOOL bLastDone = TRUE;
    for (int i = 0; i < items.GetSize(); ++i)
    {
        // Read again for each item, so the range check below fits the options as they are after
        // the previous item was chosen.
        const std::vector<Node> options = Options(pSelect);
        const int nOption = nKey == byIndex ? atoi(items[i]) : FindOption(pSelect, nKey, items[i], TRUE);
        // The range tests come first and keep options[nOption] from being reached with a bad
        // index: with three options, 5 or -1 is skipped and counts as done.
        bLastDone = nOption < 0 || nOption >= static_cast<int>(options.size()) ||
                    SetFlag(options[nOption].Get(), L"selected", TRUE);
    }
    return bLastDone;
}
}

// In HTML, size is the number of visible rows, while the length read by the next function is the
// number of options.
BOOL SelectGetSizeByNumber(CHtmlCtrl* pCtrl, int nNumber, CString& strSize, IWebBrowser2* pBrowser)
{
    return ReadSelect(Nth(pCtrl, nNumber, pBrowser), L"size", strSize);
}

BOOL SelectGetLengthByNumber(CHtmlCtrl* pCtrl, int nNumber, CString& strLength, IWebBrowser2* pBrowser)
{
    return ReadSelect(Nth(pCtrl, nNumber, pBrowser), L"length", strLength);
}

// HTML knows two values here, "select-one" and "select-multiple"; NthSingleChoice counts by the
// first.
BOOL SelectGetTypeByNumber(CHtmlCtrl* pCtrl, int nNumber, CString& strType, IWebBrowser2* pBrowser)
{
    return ReadSelect(Nth(pCtrl, nNumber, pBrowser), L"type", strType);
}

BOOL SelectGetSelectedIndexByNumber(CHtmlCtrl* pCtrl, int nNumber, CString& strIndex, IWebBrowser2* pBrowser)
{
    return ReadSelect(Nth(pCtrl, nNumber, pBrowser), L"selectedIndex", strIndex);
}

BOOL SelectGetNameByNumber(CHtmlCtrl* pCtrl, int nNumber, CString& strName, IWebBrowser2* pBrowser)
{
    return ReadSelect(Nth(pCtrl, nNumber, pBrowser), L"name", strName);
}

BOOL SelectGetSizeByName(CHtmlCtrl* pCtrl, const char* lpszName, CString& strSize, IWebBrowser2* pBrowser)
{
    return ReadSelect(SelectByName(pCtrl, lpszName, pBrowser), L"size", strSize);
}

BOOL SelectGetLengthByName(CHtmlCtrl* pCtrl, const char* lpszName, CString& strLength, IWebBrowser2* pBrowser)
{
    return ReadSelect(SelectByName(pCtrl, lpszName, pBrowser), L"length", strLength);
}

BOOL SelectGetTypeByName(CHtmlCtrl* pCtrl, const char* lpszName, CString& strType, IWebBrowser2* pBrowser)
{
    return ReadSelect(SelectByName(pCtrl, lpszName, pBrowser), L"type", strType);
}

BOOL SelectGetSelectedIndexByName(CHtmlCtrl* pCtrl, const char* lpszName, CString& strIndex, IWebBrowser2* pBrowser)
{
    return ReadSelect(SelectByName(pCtrl, lpszName, pBrowser), L"selectedIndex", strIndex);
}

BOOL SelectGetNumberByName(CHtmlCtrl* pCtrl, const char* lpszName, int& nNumber, IWebBrowser2* pBrowser)
{
    return GetElementNumberByProperty(pCtrl, kSelect, nullptr, L"name", lpszName, numberLastOfKind, nNumber, pBrowser);
}

BOOL SelectSetFocusByNumber(CHtmlCtrl* pCtrl, int nNumber, IWebBrowser2* pBrowser)
{
    return FocusAndRelease(Nth(pCtrl, nNumber, pBrowser));
}

BOOL SelectSetFocusByName(CHtmlCtrl* pCtrl, const char* lpszName, IWebBrowser2* pBrowser)
{
    return FocusAndRelease(SelectByName(pCtrl, lpszName, pBrowser));
}

BOOL SelectSetSelectedIndexByName(CHtmlCtrl* pCtrl, const char* lpszIdOrName, int nIndex, IWebBrowser2* pBrowser)
{
    // With byIndex the text and the exact flag play no part. The FALSE is bAlwaysFire: the event
    // goes out only if the select has a handler.
    return Choose(pCtrl, ByIdOrName(pCtrl, lpszIdOrName, pBrowser), byIndex, nIndex, nullptr, TRUE, FALSE, pBrowser);
}

BOOL SelectChooseByTextByName(CHtmlCtrl* pCtrl, const char* lpszIdOrName, const char* lpszText, IWebBrowser2* pBrowser)
{
    return SelectChooseByTextByNameEx(pCtrl, lpszIdOrName, lpszText, TRUE, pBrowser);
}

BOOL SelectChooseByTextByNameEx(CHtmlCtrl* pCtrl, const char* lpszIdOrName, const char* lpszText, BOOL bExact,
                                IWebBrowser2* pBrowser)
{
    // The 0 is only a filler, since Choose overwrites the index with the option that FindOption
    // returns.
    return Choose(pCtrl, ByIdOrName(pCtrl, lpszIdOrName, pBrowser), byText, 0, lpszText, bExact, FALSE, pBrowser);
}

BOOL SelectChooseByValueByName(CHtmlCtrl* pCtrl, const char* lpszIdOrName, const char* lpszValue,
                               IWebBrowser2* pBrowser)
{
    return Choose(pCtrl, ByIdOrName(pCtrl, lpszIdOrName, pBrowser), byValue, 0, lpszValue, TRUE, FALSE, pBrowser);
}

BOOL SelectSetSelectedIndexByNumber(CHtmlCtrl* pCtrl, int nSingleChoice, int nIndex)
{
    // The last TRUE is bAlwaysFire, so here a missing handler does not make the call fail.
    return Choose(pCtrl, NthSingleChoice(pCtrl, nSingleChoice), byIndex, nIndex, nullptr, TRUE, TRUE, nullptr);
}

BOOL SelectChooseByTextByNumber(CHtmlCtrl* pCtrl, int nSingleChoice, const char* lpszText)
{
    return Choose(pCtrl, NthSingleChoice(pCtrl, nSingleChoice), byText, 0, lpszText, TRUE, TRUE, nullptr);
}

BOOL SelectChooseByValueByNumber(CHtmlCtrl* pCtrl, int nSingleChoice, const char* lpszValue)
{
    return Choose(pCtrl, NthSingleChoice(pCtrl, nSingleChoice), byValue, 0, lpszValue, TRUE, TRUE, nullptr);
}

BOOL SelectChooseIndexesByName(CHtmlCtrl* pCtrl, const char* lpszName, const char* lpszList, IWebBrowser2* pBrowser)
{
    return ChooseSeveral(SelectByName(pCtrl, lpszName, pBrowser), byIndex, lpszList);
}

// The number counts selects of all types, unlike the single-choice numbers of the functions above.
BOOL SelectChooseIndexesByNumber(CHtmlCtrl* pCtrl, int nNumber, const char* lpszList, IWebBrowser2* pBrowser)
{
    return ChooseSeveral(Nth(pCtrl, nNumber, pBrowser), byIndex, lpszList);
}

// Items are compared with the whole option text, so a part of it is not enough here.
BOOL SelectChooseTextsByName(CHtmlCtrl* pCtrl, const char* lpszName, const char* lpszList, IWebBrowser2* pBrowser)
{
    return ChooseSeveral(SelectByName(pCtrl, lpszName, pBrowser), byText, lpszList);
}

BOOL SelectChooseTextsByNumber(CHtmlCtrl* pCtrl, int nNumber, const char* lpszList, IWebBrowser2* pBrowser)
{
    return ChooseSeveral(Nth(pCtrl, nNumber, pBrowser), byText, lpszList);
}

BOOL SelectChooseValuesByName(CHtmlCtrl* pCtrl, const char* lpszName, const char* lpszList, IWebBrowser2* pBrowser)
{
    return ChooseSeveral(SelectByName(pCtrl, lpszName, pBrowser), byValue, lpszList);
}

BOOL SelectChooseValuesByNumber(CHtmlCtrl* pCtrl, int nNumber, const char* lpszList, IWebBrowser2* pBrowser)
{
    return ChooseSeveral(Nth(pCtrl, nNumber, pBrowser), byValue, lpszList);
}
