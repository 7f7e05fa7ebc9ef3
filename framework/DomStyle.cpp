/*
 * Reads and changes CSS properties directly in the text the DOM holds. No parsed form is kept:
 * each call fetches the declarations, parses them and, for a change, writes the text back. A
 * negative m_nRule selects the style attribute, any other value a rule of the sheet by its
 * position, so the same object may mean another rule once the sheet has been rewritten.
 */
#include "framework/DomStyle.h"
#include "framework/DomCss.h"

CDomStyle::CDomStyle(CDomNode* pElement, int nRule) : m_pElement(pElement), m_nRule(nRule)
{
    m_pElement->AddRef();
}


std::wstring CDomStyle::SheetText(CDomNode* pStyle)
{
    std::wstring text;
    for (CDomNode* p = pStyle->First(); p; p = p->Next())
        if (p->Kind() == CHtmlNode::kindText)
            text += p->Text();
    return text;
}

void CDomStyle::SetSheetText(CDomNode* pStyle, const std::wstring& strText)
{
    while (CDomNode* p = pStyle->First())
    {
        // Keeps the child valid until Detach has returned.
        p->AddRef();
        p->Detach();
        p->Release();
    }
    CDomNode* pText = new CDomNode(CHtmlNode::kindText, strText);
    pStyle->InsertBefore(pText, nullptr);
    pText->Release();
}

// The declaration text and, for a rule, where it lies in the sheet.
std::wstring CDomStyle::Declarations(size_t* pnStart, size_t* pnEnd) const
{
    if (m_nRule < 0)
    {
        const std::wstring* pValue = m_pElement->FindAttribute(L"style");
        return pValue ? *pValue : std::wstring();
    }
    std::wstring sheet = SheetText(m_pElement);
    std::vector<CDomCss::Rule> rules = CDomCss::ParseRules(sheet);
    // The sheet may have lost rules since this object was made. The offsets then stay at the
    // caller's 0, which SetProperty takes as no such rule.
    if (static_cast<size_t>(m_nRule) >= rules.size())
        return std::wstring();
    *pnStart = rules[m_nRule].nBody;
    *pnEnd = rules[m_nRule].nBodyEnd;
    return sheet.substr(*pnStart, *pnEnd - *pnStart);
}

BOOL CDomStyle::GetProperty(LPCWSTR pszName, VARIANT* pValue)
{
    size_t start = 0, end = 0;
    std::wstring value = CDomCss::Get(CDomCss::Parse(Declarations(&start, &end)), pszName);
    ::VariantInit(pValue);
    pValue->vt = VT_BSTR;
    pValue->bstrVal = ::SysAllocStringLen(value.data(), static_cast<UINT>(value.size()));
    return TRUE;
}

BOOL CDomStyle::SetProperty(LPCWSTR pszName, LPCWSTR pszValue)
{
    size_t start = 0, end = 0;
    CDomCss::Declarations declarations = CDomCss::Parse(Declarations(&start, &end));
    CDomCss::Set(declarations, pszName, pszValue ? pszValue : L"");
    std::wstring text = CDomCss::Write(declarations);
    if (m_nRule < 0)
    {
        if (text.empty())
            m_pElement->RemoveAttribute(L"style");
        else
            m_pElement->PutAttribute(L"style", text);
        return TRUE;
    }
    if (end == 0)
        return FALSE;
    std::wstring sheet = SheetText(m_pElement);
    // Only the body is replaced: for one at 3 to 12 in "P {color:red}", the first 3 units and all
    // from 12 on stay as they were.
    SetSheetText(m_pElement, sheet.substr(0, start) + L" " + text + L" " + sheet.substr(end));
    return TRUE;
}
