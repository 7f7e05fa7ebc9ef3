/*
 * Reads and writes the script properties of elements as VARIANTs, whatever the case of the name.
 * Get and Set first try the computed properties, whose value comes from the tree or from several
 * elements together (text, HTML, selection, radio groups), then the kPlain table of properties
 * that need no such work. Written values go as text into the element's Properties() list, apart
 * from its attributes: StoredText makes that text and Typed turns it back into a VARIANT. A plain
 * read takes the written value first, then the attribute, then the default. Clearing the lists, as
 * ResetForm does, lets the page's values show again.
 */
#include "framework/DomProperties.h"
#include "framework/TempBstr.h"
#include <vector>
#include "framework/DomNode.h"
#include "framework/DomTags.h"

namespace
{

std::wstring Lower(std::wstring text)
{
    for (wchar_t& c : text)
        c = static_cast<wchar_t>(towlower(c));
    return text;
}

// Properties that mirror an attribute: the tags that have them (blank-separated,
// "*" for all), the type, the attribute (null: none, read-only) and the default.
struct PlainProperty
{
    const wchar_t* pszTags;
    const wchar_t* pszName;
    VARTYPE vt;
    const wchar_t* pszAttribute;
    const wchar_t* pszDefault;
};

// A name may have several rows with different types, so the tag decides: width is text for TABLE
// but a number for IMG, and cols defaults to 20 for TEXTAREA but to 0 for TABLE. Tags stand in
// upper case because HasTag compares them exactly.
const PlainProperty kPlain[] = {
    {L"*", L"id", VT_BSTR, L"id", L""},
    {L"*", L"offsetWidth", VT_I4, nullptr, L"0"},  // no layout here
    {L"*", L"offsetHeight", VT_I4, nullptr, L"0"},
    {L"A INPUT BUTTON SELECT TEXTAREA FORM IMG FRAME IFRAME OBJECT", L"name", VT_BSTR, L"name", L""},
    {L"A", L"href", VT_BSTR, L"href", L""},
    {L"INPUT BUTTON", L"value", VT_BSTR, L"value", L""},
    {L"BUTTON", L"type", VT_BSTR, L"type", L"submit"},
    {L"INPUT IMG", L"alt", VT_BSTR, L"alt", L""},
    {L"INPUT", L"checked", VT_BOOL, L"checked", L""},
    {L"INPUT TEXTAREA", L"readOnly", VT_BOOL, L"readonly", L""},
    {L"SELECT", L"size", VT_I4, L"size", L"0"},
    {L"TEXTAREA", L"rows", VT_I4, L"rows", L"2"},
    {L"TEXTAREA", L"cols", VT_I4, L"cols", L"20"},
    {L"TABLE", L"cols", VT_I4, L"cols", L"0"},
    {L"TABLE", L"width", VT_BSTR, L"width", L""},
    {L"TABLE", L"height", VT_BSTR, L"height", L""},
    {L"IMG", L"width", VT_I4, L"width", L"0"},
    {L"IMG", L"height", VT_I4, L"height", L"0"},
    {L"IMG FRAME IFRAME SCRIPT", L"src", VT_BSTR, L"src", L""},
    {L"BODY", L"text", VT_BSTR, L"text", L""},
    {L"FORM", L"action", VT_BSTR, L"action", L""},
    {L"SCRIPT", L"htmlFor", VT_BSTR, L"for", L""},
    {L"SCRIPT", L"event", VT_BSTR, L"event", L""},
    {L"SCRIPT", L"type", VT_BSTR, L"type", L""},
    {L"SCRIPT", L"defer", VT_BOOL, L"defer", L""},
    {L"SCRIPT", L"readyState", VT_BSTR, nullptr, L"complete"},
};

bool HasTag(const wchar_t* pszTags, const std::wstring& strTag)
{
    if (pszTags[0] == L'*')
        return true;
    // Blanks around both the list and the tag make whole words match: " A " is not found in "
    // TEXTAREA ", though the letter is.
    const std::wstring tags = std::wstring(L" ") + pszTags + L" ";
    return tags.find(L" " + strTag + L" ") != std::wstring::npos;
}

const PlainProperty* FindPlain(const CDomNode* pElement, const std::wstring& strName)
{
    const std::wstring name = Lower(strName);
    // The first row that fits both name and tag wins. Names are compared in lower case on both
    // sides, so "readonly" finds readOnly.
    for (const PlainProperty& p : kPlain)
        if (Lower(p.pszName) == name && HasTag(p.pszTags, pElement->Tag()))
            return &p;
    return nullptr;
}

// A value a script wrote, or null.
const std::wstring* Written(CDomNode* pElement, const std::wstring& strName)
{
    // Keys are stored in lower case by Write, so only the wanted name needs lowering. The returned
    // pointer leads into the element's own list and must not be used after that list changes.
    for (const CDomNode::Attribute& a : pElement->Properties())
        if (a.first == Lower(strName))
            return &a.second;
    return nullptr;
}

void Write(CDomNode* pElement, const std::wstring& strName, const std::wstring& strValue)
{
    // One entry per name: an existing one is overwritten, else one is added. An empty value is
    // still an entry and differs from none: "" under "checked" means a script cleared the box, and
    // it hides the page's attribute.
    const std::wstring key = Lower(strName);
    for (CDomNode::Attribute& a : pElement->Properties())
        if (a.first == key)
        {
            a.second = strValue;
            return;
        }
    pElement->Properties().emplace_back(key, strValue);
}

// The text in the property's type: a leading number (else the default), a flag "1" or "".
BOOL Typed(VARTYPE vt, const std::wstring& strText, const wchar_t* pszDefault, VARIANT* pValue)
{
    // Sets the fields directly without freeing what pValue held, so it must hold nothing that
    // needs freeing. A BSTR result belongs to the caller. The result is TRUE in every case, which
    // lets callers return this call as their own success.
    pValue->vt = vt;
    if (vt == VT_BOOL)
        pValue->boolVal = strText.empty() || strText == L"0" ? VARIANT_FALSE : VARIANT_TRUE;
    else if (vt == VT_I4)
    {
        wchar_t* pEnd = nullptr;
        long n = wcstol(strText.c_str(), &pEnd, 10);
        // When no digits were read pEnd stays at the start and the default is taken: "12px" gives
        // 12, while "abc" or "" for rows gives 2.
        pValue->lVal = pEnd != strText.c_str() ? n : wcstol(pszDefault, nullptr, 10);
    }
    else
        pValue->bstrVal = NewBstr(strText);
    return TRUE;
}

// The text a value stores as, FALSE when it does not convert.
BOOL StoredText(VARTYPE vt, const VARIANT& value, std::wstring& strText)
{
    VARIANT converted;
    ::VariantInit(&converted);
    // Converts into a copy, so the caller's value stays as it is. The flag makes a boolean become
    // the word True or False when text is wanted, instead of a number.
    if (FAILED(::VariantChangeType(&converted, const_cast<VARIANT*>(&value), VARIANT_ALPHABOOL, vt)))
        return FALSE;
    // Flags are kept as "1" or "", the forms Typed reads back. The conversion accepts more than
    // booleans, so a number 5 written to checked is stored as "1".
    if (vt == VT_BOOL)
        strText = converted.boolVal ? L"1" : L"";
    else if (vt == VT_I4)
        strText = std::to_wstring(converted.lVal);
    else
        strText.assign(converted.bstrVal ? converted.bstrVal : L"", ::SysStringLen(converted.bstrVal));
    ::VariantClear(&converted);
    return TRUE;
}

std::vector<CDomNode*> Options(CDomNode* pSelect)
{
    std::vector<CDomNode*> options;
    // Walks all descendants, not just children, so options nested in a group count too. The
    // position in this list is the index that selectedIndex uses.
    for (CDomNode* p = pSelect->First(); p; p = p->NextInOrder(pSelect, false))
        if (p->Is(L"OPTION"))
            options.push_back(p);
    return options;
}

bool IsMultiple(CDomNode* pSelect) { return pSelect->FindAttribute(L"multiple") != nullptr; }

// Which options are selected: what scripts wrote, else the page's "selected"; one
// choice at most in a single-choice select (the last), the first option when a
// drop-down has none at all.
std::vector<bool> Selection(CDomNode* pSelect)
{
    const std::vector<CDomNode*> options = Options(pSelect);
    std::vector<bool> selected(options.size(), false);
    bool bDecided = false;
    for (size_t i = 0; i < options.size(); ++i)
    {
        // A written value outranks the attribute in both directions. bDecided records that page or
        // script said something about some option, even if a script only cleared one.
        const std::wstring* pWritten = Written(options[i], L"selected");
        bDecided = bDecided || pWritten || options[i]->FindAttribute(L"selected");
        selected[i] = pWritten ? !pWritten->empty() : options[i]->FindAttribute(L"selected") != nullptr;
    }
    if (IsMultiple(pSelect))
        return selected;
    bool bSeen = false;
    // Runs from the end so that the last selected option is kept: flags 1, 0, 1 become 0, 0, 1.
    for (size_t i = selected.size(); i-- > 0;)
    {
        selected[i] = selected[i] && !bSeen;
        bSeen = bSeen || selected[i];
    }
    VARIANT size;
    CDomProperties::Get(pSelect, L"size", &size);
    // The first option is a fallback for an untouched drop-down. After a script sets selectedIndex
    // to -1 each option has a written "", bDecided is true and nothing is selected. Reading size
    // goes through the kPlain table, so Get does not come back into Selection.
    if (!bDecided && !selected.empty() && size.lVal <= 1)
        selected[0] = true;
    return selected;
}

CDomNode* SelectOf(CDomNode* pOption)
{
    for (CDomNode* p = pOption->ParentElement(); p; p = p->ParentElement())
        if (p->Is(L"SELECT"))
            return p;
    return nullptr;
}

// An index that fits no option, such as -1, selects nothing; with bOthersToo it therefore clears
// the whole select. Without bOthersToo the other options keep their state, as a multiple select
// needs.
void SetSelected(CDomNode* pSelect, int nIndex, bool bOthersToo)
{
    const std::vector<CDomNode*> options = Options(pSelect);
    for (size_t i = 0; i < options.size(); ++i)
        if (static_cast<int>(i) == nIndex)
            Write(options[i], L"selected", L"1");
        else if (bOthersToo)
            Write(options[i], L"selected", L"");
}

std::wstring Text(CDomNode* pElement)
{
    // The string returned is owned here: it is copied with its full length and then freed.
    BSTR text = pElement->GetInnerText();
    std::wstring s(text ? text : L"", ::SysStringLen(text));
    ::SysFreeString(text);
    return s;
}

void ReplaceText(CDomNode* pElement, const std::wstring& strText)
{
    // Takes off the first child until none is left. Empty text then leaves the element without
    // children rather than with an empty text node.
    while (pElement->First())
        pElement->First()->Detach();
    if (strText.empty())
        return;
    CDomNode* pText = new CDomNode(CHtmlNode::kindText, strText);
    pElement->InsertBefore(pText, nullptr);
    // Drops the reference from the creation; from here on the node belongs to the tree.
    pText->Release();
}

bool IsRadio(CDomNode* pElement)
{
    if (!pElement->Is(L"INPUT"))
        return false;
    BSTR type = pElement->GetType();
    // The comparison is exact and expects the type in lower case; a null type counts as no radio
    // button.
    const bool bRadio = type && std::wstring(type) == L"radio";
    ::SysFreeString(type);
    return bRadio;
}

// The radio button is checked and the other radio buttons of its group (its name in its
// form) are not; other inputs of that name keep theirs.
void CheckRadio(CDomNode* pRadio)
{
    // Null for a button outside any form. Such buttons still make up a group, since their FormOf
    // results compare equal as null.
    CDomNode* pForm = CDomProperties::FormOf(pRadio);
    CDomNode* pRoot = pRadio;
    while (pRoot->Parent())
        pRoot = pRoot->Parent();
    const std::wstring* pName = pRadio->FindAttribute(L"name");
    // Searches the whole tree, as the group's buttons may stand anywhere in the form. A button
    // without a name has no group, so the loop is skipped and just the button itself is checked.
    for (CDomNode* p = pRoot; p && pName; p = p->NextInOrder(pRoot, false))
        if (p != pRadio && IsRadio(p) && CDomProperties::FormOf(p) == pForm && p->FindAttribute(L"name") &&
            *p->FindAttribute(L"name") == *pName)
            Write(p, L"checked", L"");
    Write(pRadio, L"checked", L"1");
}

// FALSE means the name is not computed for this tag, and Get goes on to the kPlain table; pValue
// is untouched then. The tests come before the table because these values depend on more than one
// attribute.
BOOL GetComputed(CDomNode* pElement, const std::wstring& strName, VARIANT* pValue)
{
    const std::wstring name = Lower(strName);
    if (pElement->Is(L"SCRIPT") && name == L"text")
    {
        std::wstring text;  // the source, which a page never shows
        for (CDomNode* p = pElement->First(); p; p = p->Next())
            text += p->Text();
        return Typed(VT_BSTR, text, L"", pValue);
    }
    if (name == L"innertext" || (pElement->Is(L"OPTION") && name == L"text"))
        return Typed(VT_BSTR, Text(pElement), L"", pValue);
    if (name == L"innerhtml")
    {
        pValue->vt = VT_BSTR;
        // The string is handed on as it comes, so the caller of Get frees it with the VARIANT.
        pValue->bstrVal = pElement->GetInnerHTML();
        return TRUE;
    }
    if (name == L"type" && (pElement->Is(L"INPUT") || pElement->Is(L"SELECT")))
    {
        pValue->vt = VT_BSTR;
        pValue->bstrVal = pElement->GetType();
        return TRUE;
    }
    if (pElement->Is(L"TEXTAREA") && name == L"value")
    {
        // The starting value of a TEXTAREA is its content, not an attribute.
        const std::wstring* pWritten = Written(pElement, name);
        return Typed(VT_BSTR, pWritten ? *pWritten : Text(pElement), L"", pValue);
    }
    if (pElement->Is(L"OPTION") && name == L"value")
    {
        // Three sources in order: what a script wrote, the value attribute, the option's text. An
        // empty attribute still counts, so value="" gives "" and not the text.
        const std::wstring* pValueText = Written(pElement, name);
        if (!pValueText)
            pValueText = pElement->FindAttribute(L"value");
        return Typed(VT_BSTR, pValueText ? *pValueText : Text(pElement), L"", pValue);
    }
    if (pElement->Is(L"OPTION") && name == L"selected")
    {
        // Whether an option is selected depends on its neighbours, so the whole select is worked
        // out and this option picked from it. An option outside any SELECT reads as not selected.
        CDomNode* pSelect = SelectOf(pElement);
        const std::vector<CDomNode*> options = pSelect ? Options(pSelect) : std::vector<CDomNode*>();
        const std::vector<bool> selected = pSelect ? Selection(pSelect) : std::vector<bool>();
        bool bSelected = false;
        for (size_t i = 0; i < options.size(); ++i)
            bSelected = bSelected || (options[i] == pElement && selected[i]);
        return Typed(VT_BOOL, bSelected ? L"1" : L"", L"", pValue);
    }
    if (pElement->Is(L"SELECT") && (name == L"length" || name == L"selectedindex"))
    {
        const std::vector<bool> selected = Selection(pElement);
        // For length n is the count, which is not -1, and the loop does not run. For selectedIndex
        // n starts at -1 and the loop stops at the first selected option: flags 0, 1, 1 give 1,
        // and no selection leaves -1.
        long n = name == L"length" ? static_cast<long>(selected.size()) : -1;
        for (size_t i = 0; n == -1 && i < selected.size(); ++i)
            if (selected[i])
                n = static_cast<long>(i);
        pValue->vt = VT_I4;
        pValue->lVal = n;
        return TRUE;
    }
    if (pElement->Is(L"SELECT") && name == L"onchange")
    {
        // The handler's text; no script runs here.
        const std::wstring* pHandler = pElement->FindAttribute(L"onchange");
        // A missing handler is a null value, not a missing property, so the result is still TRUE.
        if (!pHandler)
            pValue->vt = VT_NULL;
        return pHandler ? Typed(VT_BSTR, *pHandler, L"", pValue) : TRUE;
    }
    return FALSE;
}

BOOL SetComputed(CDomNode* pElement, const std::wstring& strName, const VARIANT& value)
{
    // FALSE sends Set on to the kPlain table. That is harmless for a value that did not convert:
    // the table either lacks the name for this tag or repeats the same failing conversion.
    const std::wstring name = Lower(strName);
    std::wstring text;
    if (name == L"innertext" || (pElement->Is(L"SCRIPT") && name == L"text") ||
        (pElement->Is(L"OPTION") && name == L"text"))
    {
        // Void elements cannot hold content, so their text cannot be set.
        if (CDomTags::IsVoid(pElement->Tag()) || !StoredText(VT_BSTR, value, text))
            return FALSE;
        ReplaceText(pElement, text);
        return TRUE;
    }
    if (name == L"innerhtml")
        return StoredText(VT_BSTR, value, text) && pElement->SetInnerHTML(text.c_str());
    if ((pElement->Is(L"TEXTAREA") || pElement->Is(L"OPTION")) && name == L"value")
    {
        if (!StoredText(VT_BSTR, value, text))
            return FALSE;
        Write(pElement, name, text);
        return TRUE;
    }
    if (pElement->Is(L"OPTION") && name == L"selected")
    {
        CDomNode* pSelect = SelectOf(pElement);
        if (!StoredText(VT_BOOL, value, text))
            return FALSE;
        // Deselecting touches this option alone. Selecting goes through SetSelected, which also
        // clears the others in a single-choice select.
        if (text.empty() || !pSelect)
            Write(pElement, name, text);
        else
        {
            const std::vector<CDomNode*> options = Options(pSelect);
            for (size_t i = 0; i < options.size(); ++i)
                if (options[i] == pElement)
                    SetSelected(pSelect, static_cast<int>(i), !IsMultiple(pSelect));
        }
        return TRUE;
    }
    if (name == L"checked" && IsRadio(pElement))
    {
        if (!StoredText(VT_BOOL, value, text))
            return FALSE;
        // Unchecking changes this button alone; checking must clear the rest of the group.
        if (text.empty())
            Write(pElement, name, text);
        else
            CheckRadio(pElement);
        return TRUE;
    }
    if (pElement->Is(L"SELECT") && name == L"selectedindex")
    {
        if (!StoredText(VT_I4, value, text))
            return FALSE;
        // StoredText has already made this a whole number in text form, so "2" simply becomes 2
        // again.
        SetSelected(pElement, _wtoi(text.c_str()), true);
        return TRUE;
    }
    return FALSE;
}
}

// Starts by initialising pValue without freeing it, so the caller must pass one that owns nothing.
// On FALSE it stays VT_EMPTY and can still be cleared.
BOOL CDomProperties::Get(CDomNode* pElement, const std::wstring& strName, VARIANT* pValue)
{
    ::VariantInit(pValue);
    if (!pElement || !pElement->IsElement())
        return FALSE;
    if (GetComputed(pElement, strName, pValue))
        return TRUE;
    const PlainProperty* pProperty = FindPlain(pElement, strName);
    if (!pProperty)
        return FALSE;
    const std::wstring* pWritten = Written(pElement, strName);
    const std::wstring* pAttribute =
        !pWritten && pProperty->pszAttribute ? pElement->FindAttribute(pProperty->pszAttribute) : nullptr;
    // A written flag is read by its text, an attribute by its presence: CHECKED=0 in the page
    // reads as true.
    if (pProperty->vt == VT_BOOL)  // the attribute counts by its presence
        return Typed(VT_BOOL, pWritten ? *pWritten : pAttribute ? L"1" : L"", L"", pValue);
    // The default serves twice: as the text when nothing is written and no attribute exists, and
    // as the fallback when the text is no number.
    return Typed(pProperty->vt, pWritten ? *pWritten : pAttribute ? *pAttribute : pProperty->pszDefault,
                 pProperty->pszDefault, pValue);
}

BOOL CDomProperties::Set(CDomNode* pElement, const std::wstring& strName, const VARIANT& value)
{
    if (!pElement || !pElement->IsElement())
        return FALSE;
    if (SetComputed(pElement, strName, value))
        return TRUE;
    const PlainProperty* pProperty = FindPlain(pElement, strName);
    std::wstring text;
    // A row without an attribute is read-only. The value is converted to the row's type before it
    // is stored, so a number property refuses text that is no number.
    if (!pProperty || !pProperty->pszAttribute || !StoredText(pProperty->vt, value, text))
        return FALSE;
    Write(pElement, strName, text);
    return TRUE;
}

void CDomProperties::ResetForm(CDomNode* pForm)
{
    // Dropping the written entries is enough, since Get then falls back to attributes and content.
    // The walk covers the options of a SELECT but not the FORM's own entries, and text put in by
    // ReplaceText is part of the tree and stays.
    for (CDomNode* p = pForm->First(); p; p = p->NextInOrder(pForm, false))
        p->Properties().clear();
}

CDomNode* CDomProperties::FormOf(CDomNode* pElement)
{
    // Starts at the parent, so a FORM does not count as its own form.
    for (CDomNode* p = pElement->ParentElement(); p; p = p->ParentElement())
        if (p->Is(L"FORM"))
            return p;
    return nullptr;
}

std::wstring CDomProperties::Click(CDomNode* pElement)
{
    VARIANT type;
    std::wstring strType;
    // Get initialises the VARIANT even when it fails, so clearing it afterwards is valid for
    // elements without a type. A BUTTON without the attribute yields "submit" from the table.
    if (Get(pElement, L"type", &type) && type.vt == VT_BSTR && type.bstrVal)
        strType = type.bstrVal;
    ::VariantClear(&type);
    if (pElement->Is(L"INPUT") && strType == L"checkbox")
    {
        VARIANT checked;
        Get(pElement, L"checked", &checked);
        // The new state is written as a script would write it, so the attribute stays and
        // ResetForm can undo the click.
        Write(pElement, L"checked", checked.boolVal ? L"" : L"1");
    }
    else if (pElement->Is(L"INPUT") && strType == L"radio")
        CheckRadio(pElement);
    else if (strType == L"submit" || strType == L"image")
        return L"submit";
    else if (strType == L"reset")
        return L"reset";
    // Empty when there is nothing to do for the form, which includes the checkbox and radio cases.
    return std::wstring();
}
