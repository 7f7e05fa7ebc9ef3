#include "framework/DomNode.h"
#include "framework/DomNodeList.h"
#include "framework/DomParser.h"
#include "framework/DomDocument.h"
#include "framework/DomProperties.h"
#include "framework/DomSerializer.h"
#include "framework/DomStyle.h"
#include "framework/DomTags.h"

namespace
{
BSTR Bstr(const std::wstring& s) { return ::SysAllocStringLen(s.data(), static_cast<UINT>(s.size())); }

bool IsCellNode(const CDomNode* p) { return p->IsElement() && CDomTags::IsCell(p->Tag()); }
bool IsRowNode(const CDomNode* p) { return p->Is(L"TR"); }

// A span as the engine reads it: a leading number within its limits, else 1.
long ReadSpan(const std::wstring& value, long nMax)
{
    long long n = 0;
    size_t i = 0;
    while (i < value.size() && iswspace(value[i]))
        ++i;
    if (i < value.size() && (value[i] == L'-' || value[i] == L'+'))
        return 1;
    for (; i < value.size() && value[i] >= L'0' && value[i] <= L'9'; ++i)
        if (n <= nMax)
            n = n * 10 + (value[i] - L'0');
    if (n < 1)
        return 1;
    return n > nMax ? nMax : static_cast<long>(n);
}
}

long CDomNode::s_nReferences = 0;

CDomNode::CDomNode(int nKind, const std::wstring& strTagOrText)
    : m_nKind(static_cast<unsigned char>(nKind)), m_strValue(strTagOrText)
{
    ++s_nReferences;
}

CDomNode::CExtras& CDomNode::Extras()
{
    if (!m_pExtras)
        m_pExtras.reset(new CExtras);
    return *m_pExtras;
}

const std::wstring& CDomNode::NoText()
{
    static const std::wstring s_strEmpty;
    return s_strEmpty;
}

// An element has no text of its own: what is written here is dropped at the next call.
std::wstring& CDomNode::ElementText()
{
    static std::wstring s_strScratch;
    s_strScratch.clear();
    return s_strScratch;
}

const std::vector<CDomNode::Attribute>& CDomNode::NoAttributes()
{
    static const std::vector<Attribute> s_none;
    return s_none;
}

// Frees with a stack of its own, so a deep tree needs no deep call chain.
ULONG CDomNode::Release()
{
    --s_nReferences;
    ULONG n = --m_nRefs;
    if (n != 0)
        return n;
    std::vector<CDomNode*> dead(1, this);
    while (!dead.empty())
    {
        CDomNode* p = dead.back();
        dead.pop_back();
        // Last child first onto the stack: nodes go in document order, the order they were made.
        for (CDomNode* pChild = p->m_pLast; pChild;)
        {
            CDomNode* pPrev = pChild->m_pPrev;
            pChild->m_pParent = pChild->m_pPrev = pChild->m_pNext = nullptr;
            --s_nReferences;
            if (--pChild->m_nRefs == 0)
                dead.push_back(pChild);
            pChild = pPrev;
        }
        p->m_pFirst = p->m_pLast = nullptr;
        delete p;
    }
    return 0;
}

CHtmlNode* CDomNode::Ref(CDomNode* p)
{
    if (p)
        p->AddRef();
    return p;
}

CDomNode* CDomNode::ParentElement() const
{
    return m_pParent && m_pParent->IsElement() ? m_pParent : nullptr;
}

CHtmlNode* CDomNode::GetParentElement()
{
    return Ref(ParentElement());
}

CDomNode* CDomNode::NextInOrder(const CDomNode* pRoot, bool bSkipChildren) const
{
    if (!bSkipChildren && m_pFirst)
        return m_pFirst;
    for (const CDomNode* p = this; p && p != pRoot; p = p->m_pParent)
        if (p->m_pNext)
            return p->m_pNext;
    return nullptr;
}

int CDomNode::ChildCount() const
{
    int n = 0;
    for (CDomNode* p = m_pFirst; p; p = p->m_pNext)
        ++n;
    return n;
}

CDomNode* CDomNode::ChildAt(int nIndex) const
{
    CDomNode* p = m_pFirst;
    for (; p && nIndex > 0; --nIndex)
        p = p->m_pNext;
    return nIndex == 0 ? p : nullptr;
}

int CDomNode::IndexInParent() const
{
    int n = 0;
    for (CDomNode* p = m_pPrev; p; p = p->m_pPrev)
        ++n;
    return n;
}

bool CDomNode::Contains(const CDomNode* pNode) const
{
    for (; pNode; pNode = pNode->m_pParent)
        if (pNode == this)
            return true;
    return false;
}

void CDomNode::InsertBefore(CDomNode* pChild, CDomNode* pBefore)
{
    pChild->AddRef();
    if (pChild->m_pParent)
        pChild->Detach();
    pChild->m_pParent = this;
    pChild->m_pNext = pBefore;
    pChild->m_pPrev = pBefore ? pBefore->m_pPrev : m_pLast;
    (pChild->m_pPrev ? pChild->m_pPrev->m_pNext : m_pFirst) = pChild;
    (pBefore ? pBefore->m_pPrev : m_pLast) = pChild;
}

void CDomNode::Detach()
{
    CDomNode* pParent = m_pParent;
    if (!pParent)
        return;
    (m_pPrev ? m_pPrev->m_pNext : pParent->m_pFirst) = m_pNext;
    (m_pNext ? m_pNext->m_pPrev : pParent->m_pLast) = m_pPrev;
    m_pParent = m_pPrev = m_pNext = nullptr;
    Release();
}

CDomNode* CDomNode::SplitText(size_t nOffset)
{
    CDomNode* pAfter = new CDomNode(kindText, m_strValue.substr(nOffset));
    m_strValue.erase(nOffset);
    if (m_pParent)
        m_pParent->InsertBefore(pAfter, m_pNext);
    pAfter->Release();
    return pAfter;
}

std::vector<CDomNode*> CDomNode::ElementChildren(bool (*pfnWanted)(const CDomNode*)) const
{
    std::vector<CDomNode*> nodes;
    for (CDomNode* p = m_pFirst; p; p = p->m_pNext)
        if (pfnWanted(p))
            nodes.push_back(p);
    return nodes;
}

CHtmlNodeList* CDomNode::GetChildElements()
{
    return new CDomNodeList(ElementChildren([](const CDomNode* p) { return p->IsElement(); }));
}

BOOL CDomNode::RemoveNode(BOOL bWithContent)
{
    if (!m_pParent)
        return FALSE;
    if (!bWithContent)
        while (m_pFirst)
            m_pParent->InsertBefore(m_pFirst, this);
    Detach();
    return TRUE;
}

CHtmlNode* CDomNode::AppendChild(CHtmlNode* pChild)
{
    CDomNode* pNode = dynamic_cast<CDomNode*>(pChild);
    if (!pNode || !IsElement() || pNode->Kind() == kindDocument)
        return nullptr;
    // The node may not hold this one: met going up before the node's parent.
    for (const CDomNode* p = this; p && p != pNode->m_pParent; p = p->m_pParent)
        if (p == pNode)
            return nullptr;
    InsertBefore(pNode, nullptr);
    return Ref(pNode);
}

CHtmlNode* CDomNode::CreateElement(LPCWSTR pszTag)
{
    std::wstring tag = pszTag ? pszTag : L"";
    for (wchar_t& c : tag)
        if (c >= L'a' && c <= L'z')
            c -= 32;
    if (tag.empty())
        return nullptr;
    return new CDomNode(kindElement, tag);
}

BSTR CDomNode::GetNodeValue()
{
    return IsElement() ? nullptr : Bstr(m_strValue);
}

BSTR CDomNode::GetTagName()
{
    return IsElement() ? Bstr(m_strValue) : nullptr;
}

BSTR CDomNode::GetInnerText()
{
    std::wstring text;
    CDomSerializer::WriteInnerText(this, text);
    return Bstr(text);
}

BSTR CDomNode::GetInnerHTML()
{
    std::wstring html;
    CDomSerializer::Write(this, false, html);
    return Bstr(html);
}

BSTR CDomNode::GetOuterHTML()
{
    std::wstring html;
    CDomSerializer::Write(this, true, html);
    return Bstr(html);
}

std::vector<CDomNode*> CDomNode::ParseHere(LPCWSTR pszHtml) const
{
    return CDomParser::ParseFragment(pszHtml ? pszHtml : L"", Tag());
}

BOOL CDomNode::SetInnerHTML(LPCWSTR pszHtml)
{
    if (!IsElement() || CDomTags::IsVoid(Tag()))
        return FALSE;
    while (m_pFirst)
        m_pFirst->Detach();
    for (CDomNode* p : ParseHere(pszHtml))
    {
        InsertBefore(p, nullptr);
        p->Release();
    }
    return TRUE;
}

BOOL CDomNode::InsertAdjacentHTML(LPCWSTR pszWhere, LPCWSTR pszHtml)
{
    std::wstring where = pszWhere ? pszWhere : L"";
    for (wchar_t& c : where)
        c = towlower(c);
    bool outside = where == L"beforebegin" || where == L"afterend";
    if (!IsElement() || (!outside && where != L"afterbegin" && where != L"beforeend") ||
        (outside && !ParentElement()) || (!outside && CDomTags::IsVoid(Tag())))
        return FALSE;
    CDomNode* pParent = outside ? m_pParent : this;
    CDomNode* pBefore = where == L"beforebegin" ? this : where == L"afterend" ? m_pNext
                      : where == L"afterbegin" ? m_pFirst : nullptr;
    for (CDomNode* p : pParent->ParseHere(pszHtml))
    {
        pParent->InsertBefore(p, pBefore);
        p->Release();
    }
    return TRUE;
}

std::wstring CDomNode::AttributeKey(LPCWSTR pszName)
{
    std::wstring name = pszName ? pszName : L"";
    for (wchar_t& c : name)
        if (c >= L'A' && c <= L'Z')
            c += 32;
    if (name == L"classname")
        return L"class";
    if (name == L"htmlfor")
        return L"for";
    return name;
}

const std::wstring* CDomNode::FindAttribute(const std::wstring& strLowerName) const
{
    for (const Attribute& a : Attributes())
        if (a.first == strLowerName)
            return &a.second;
    return nullptr;
}

void CDomNode::PutAttribute(const std::wstring& strLowerName, const std::wstring& strValue)
{
    std::vector<Attribute>& attributes = Attributes();
    for (Attribute& a : attributes)
        if (a.first == strLowerName)
        {
            a.second = strValue;
            return;
        }
    attributes.emplace_back(strLowerName, strValue);
}

BOOL CDomNode::GetAttribute(LPCWSTR pszName, VARIANT* pValue)
{
    ::VariantInit(pValue);
    if (!IsElement())
        return FALSE;
    std::wstring name = AttributeKey(pszName);
    const std::wstring* pText = FindAttribute(name);
    if (name == L"colspan" || name == L"rowspan")
    {
        pValue->vt = VT_I4;
        pValue->lVal = pText ? ReadSpan(*pText, name == L"colspan" ? 1000 : 65534) : 1;
    }
    else if (pText)
    {
        pValue->vt = VT_BSTR;
        pValue->bstrVal = Bstr(*pText);
    }
    else
        pValue->vt = VT_NULL;
    return TRUE;
}

BOOL CDomNode::SetAttribute(LPCWSTR pszName, LPCWSTR pszValue)
{
    std::wstring name = AttributeKey(pszName);
    if (!IsElement() || name.empty())
        return FALSE;
    PutAttribute(name, pszValue ? pszValue : L"");
    return TRUE;
}

BOOL CDomNode::RemoveAttribute(LPCWSTR pszName)
{
    std::wstring name = AttributeKey(pszName);
    if (!m_pExtras)
        return FALSE;
    std::vector<Attribute>& attributes = m_pExtras->attributes;
    for (auto it = attributes.begin(); it != attributes.end(); ++it)
        if (it->first == name)
        {
            attributes.erase(it);
            return TRUE;
        }
    return FALSE;
}

CHtmlStyle* CDomNode::GetStyle()
{
    return IsElement() ? new CDomStyle(this, -1) : nullptr;
}

BSTR CDomNode::GetHref()
{
    const std::wstring* pAddress = Is(L"IMG") ? FindAttribute(L"src") : Is(L"A") ? FindAttribute(L"href") : nullptr;
    return pAddress ? Bstr(*pAddress) : nullptr;
}

namespace
{
CDomNode* TableOf(const CDomNode* pRow)
{
    CDomNode* p = pRow->Parent();
    if (p && CDomTags::IsTableSection(p->Tag()))
        p = p->Parent();
    return p && p->Is(L"TABLE") ? p : nullptr;
}

std::vector<CDomNode*> RowsOf(const CDomNode* pTable)
{
    std::vector<CDomNode*> rows;
    for (CDomNode* p = pTable->First(); p; p = p->Next())
    {
        if (IsRowNode(p))
            rows.push_back(p);
        else if (p->IsElement() && CDomTags::IsTableSection(p->Tag()))
            for (CDomNode* pRow = p->First(); pRow; pRow = pRow->Next())
                if (IsRowNode(pRow))
                    rows.push_back(pRow);
    }
    return rows;
}

int IndexOf(const std::vector<CDomNode*>& nodes, const CDomNode* p)
{
    for (size_t i = 0; i < nodes.size(); ++i)
        if (nodes[i] == p)
            return static_cast<int>(i);
    return -1;
}
}

int CDomNode::GetRowIndex()
{
    CDomNode* pTable = IsRowNode(this) ? TableOf(this) : nullptr;
    return pTable ? IndexOf(RowsOf(pTable), this) : -1;
}

int CDomNode::GetCellIndex()
{
    if (!IsCellNode(this) || !m_pParent || !IsRowNode(m_pParent))
        return -1;
    return IndexOf(m_pParent->ElementChildren(IsCellNode), this);
}

CHtmlNodeList* CDomNode::GetRows()
{
    return Is(L"TABLE") ? new CDomNodeList(RowsOf(this)) : nullptr;
}

CHtmlNodeList* CDomNode::GetCells()
{
    return IsRowNode(this) ? new CDomNodeList(ElementChildren(IsCellNode)) : nullptr;
}

CHtmlNode* CDomNode::InsertRow(int nIndex)
{
    if (!Is(L"TABLE"))
        return nullptr;
    std::vector<CDomNode*> rows = RowsOf(this);
    int count = static_cast<int>(rows.size());
    if (nIndex < -1 || nIndex > count)
        return nullptr;
    CDomNode* pRow = new CDomNode(kindElement, L"TR");
    if (nIndex >= 0 && nIndex < count)
        rows[nIndex]->m_pParent->InsertBefore(pRow, rows[nIndex]);
    else if (count > 0)
        rows.back()->m_pParent->InsertBefore(pRow, nullptr);
    else
    {
        CDomNode* pBody = new CDomNode(kindElement, L"TBODY");
        InsertBefore(pBody, nullptr);
        pBody->InsertBefore(pRow, nullptr);
        pBody->Release();
    }
    return pRow;  // the creation's reference goes to the caller
}

BOOL CDomNode::DeleteRow(int nIndex)
{
    if (!Is(L"TABLE"))
        return FALSE;
    std::vector<CDomNode*> rows = RowsOf(this);
    if (nIndex < 0 || nIndex >= static_cast<int>(rows.size()))
        return FALSE;
    rows[nIndex]->Detach();
    return TRUE;
}

CHtmlNode* CDomNode::InsertCell(int nIndex)
{
    if (!IsRowNode(this))
        return nullptr;
    std::vector<CDomNode*> cells = ElementChildren(IsCellNode);
    int count = static_cast<int>(cells.size());
    if (nIndex < -1 || nIndex > count)
        return nullptr;
    CDomNode* pCell = new CDomNode(kindElement, L"TD");
    InsertBefore(pCell, nIndex >= 0 && nIndex < count ? cells[nIndex] : nullptr);
    return pCell;
}

BOOL CDomNode::DeleteCell(int nIndex)
{
    if (!IsRowNode(this))
        return FALSE;
    std::vector<CDomNode*> cells = ElementChildren(IsCellNode);
    if (nIndex < 0 || nIndex >= static_cast<int>(cells.size()))
        return FALSE;
    cells[nIndex]->Detach();
    return TRUE;
}

BOOL CDomNode::IsElementKind(int nKind)
{
    static const struct
    {
        int nKind;
        const wchar_t* pszTag;
    } kTags[] = {{elementAnchor, L"A"},       {elementButton, L"BUTTON"},    {elementInput, L"INPUT"},
                 {elementInputButton, L"INPUT"}, {elementInputFile, L"INPUT"}, {elementForm, L"FORM"},
                 {elementFrame, L"FRAME"},     {elementFrame, L"IFRAME"},     {elementImage, L"IMG"},
                 {elementBody, L"BODY"},       {elementSelect, L"SELECT"},    {elementOption, L"OPTION"},
                 {elementTable, L"TABLE"},     {elementTextArea, L"TEXTAREA"}, {elementScript, L"SCRIPT"}};
    if (!IsElement())
        return FALSE;
    if (nKind == elementAny)
        return TRUE;
    for (const auto& entry : kTags)
        if (entry.nKind == nKind && m_strValue == entry.pszTag)
            return TRUE;
    return FALSE;
}

BSTR CDomNode::GetType()
{
    static const wchar_t* const kInputTypes[] = {L"text",   L"password", L"checkbox", L"radio", L"submit",
                                                  L"reset",  L"button",   L"image",    L"file",  L"hidden"};
    if (Is(L"SELECT"))
        return ::SysAllocString(FindAttribute(L"multiple") ? L"select-multiple" : L"select-one");
    if (!Is(L"INPUT"))
        return nullptr;
    const std::wstring* pType = FindAttribute(L"type");
    std::wstring type = pType ? *pType : std::wstring();
    for (wchar_t& c : type)
        c = static_cast<wchar_t>(towlower(c));
    for (const wchar_t* pszKnown : kInputTypes)
        if (type == pszKnown)
            return Bstr(type);
    return ::SysAllocString(L"text");
}

BOOL CDomNode::GetProperty(LPCWSTR pszName, VARIANT* pValue)
{
    return CDomProperties::Get(this, pszName ? pszName : L"", pValue);
}

BOOL CDomNode::SetProperty(LPCWSTR pszName, const VARIANT& value)
{
    if (!CDomProperties::Set(this, pszName ? pszName : L"", value))
        return FALSE;
    if (CDomDocument* pDocument = OwnerDocument())
        pDocument->ElementChanged();
    return TRUE;
}

CDomDocument* CDomNode::OwnerDocument()
{
    CDomNode* pRoot = this;
    while (pRoot->m_pParent)
        pRoot = pRoot->m_pParent;
    return pRoot->m_nKind == kindDocument ? static_cast<CDomDocument*>(pRoot) : nullptr;
}

void CDomNode::Record(const wchar_t* pszAction)
{
    if (CDomDocument* pDocument = OwnerDocument())
        pDocument->Record(pszAction, this);
}

BOOL CDomNode::Click()
{
    if (!IsElement())
        return FALSE;
    Record(L"click");
    const std::wstring strFormAction = CDomProperties::Click(this);
    if (CDomNode* pForm = strFormAction.empty() ? nullptr : CDomProperties::FormOf(this))
        strFormAction == L"submit" ? pForm->Submit() : pForm->Reset();
    CDomDocument* pDocument = OwnerDocument();
    if (!pDocument)
        return TRUE;
    pDocument->ElementChanged();
    // A click inside a link follows the link, as the user's click does.
    for (CDomNode* p = this; p; p = p->ParentElement())
        if (p->Is(L"A") && p->FindAttribute(L"href"))
        {
            pDocument->FollowLink(*p->FindAttribute(L"href"));
            break;
        }
    return TRUE;
}

BOOL CDomNode::FocusElement()
{
    if (!IsElement())
        return FALSE;
    Record(L"focus");
    return TRUE;
}

BOOL CDomNode::Submit()
{
    if (!Is(L"FORM"))
        return FALSE;
    Record(L"submit");
    if (CDomDocument* pDocument = OwnerDocument())
        pDocument->SubmitForm(this);
    return TRUE;
}

BOOL CDomNode::Reset()
{
    if (!Is(L"FORM"))
        return FALSE;
    CDomProperties::ResetForm(this);
    Record(L"reset");
    if (CDomDocument* pDocument = OwnerDocument())
        pDocument->ElementChanged();
    return TRUE;
}

// The own DOM draws no elements by themselves.
BOOL CDomNode::DrawToDC(HDC)
{
    return FALSE;
}

BOOL CDomNode::FireEvent(LPCWSTR pszEvent, CHtmlEventObject*)
{
    if (!IsElement() || !pszEvent || !*pszEvent)
        return FALSE;
    Record(pszEvent);
    return TRUE;
}
