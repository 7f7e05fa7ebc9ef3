#include "framework/DomSerializer.h"
#include <cstdio>
#include "framework/DomNode.h"
#include "framework/DomTags.h"

namespace
{
bool IsBlankText(const std::wstring& s)
{
    for (wchar_t c : s)
        if (c != L' ' && c != L'\t' && c != L'\r' && c != L'\n')
            return false;
    return true;
}

bool IsBlockNode(const CDomNode* p) { return p && p->IsElement() && CDomTags::IsBlock(p->Tag()); }

bool EndsWithLineBreak(const std::wstring& out)
{
    return out.size() >= 2 && out[out.size() - 2] == L'\r' && out[out.size() - 1] == L'\n';
}

void AppendUnit(wchar_t c, std::wstring& out)
{
    if (c >= 1 && c <= 126)
        out += c;
    else
    {
        wchar_t buffer[16];
        swprintf(buffer, 16, L"&#x%04X;", static_cast<unsigned>(c));
        out += buffer;
    }
}

// Plain values need no quotes.
bool IsPlainValue(const std::wstring& s)
{
    for (wchar_t c : s)
        if (!((c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || (c >= L'0' && c <= L'9') || c == L'-' ||
              c == L'_' || c == L'.' || c == L'#' || c == L'%'))
            return false;
    return true;
}

void WriteAttributeValue(const std::wstring& value, std::wstring& out)
{
    if (IsPlainValue(value))
    {
        out += value;
        return;
    }
    out += L'"';
    for (wchar_t c : value)
    {
        switch (c)
        {
        case L'&': out += L"&amp;"; break;
        case L'"': out += L"&quot;"; break;
        case L'<': out += L"&lt;"; break;
        case L'>': out += L"&gt;"; break;
        default: AppendUnit(c, out);
        }
    }
    out += L'"';
}

void Open(const CDomNode* p, std::wstring& out)
{
    switch (p->Kind())
    {
    case CHtmlNode::kindText:
    {
        const CDomNode* pParent = p->Parent();
        if (pParent && CDomTags::IsRawText(pParent->Tag()))
        {
            for (wchar_t c : p->Text())
                AppendUnit(c, out);
            return;
        }
        const std::wstring& text = p->Text();
        bool betweenBlocks = (!p->Prev() || IsBlockNode(p->Prev())) && (!p->Next() || IsBlockNode(p->Next())) &&
                             (IsBlockNode(p->Prev()) || IsBlockNode(p->Next()));
        if (!(betweenBlocks && IsBlankText(text)))
            CDomSerializer::WriteText(text, out);
        return;
    }
    case CHtmlNode::kindComment:
        out += L"<!--";
        for (wchar_t c : p->Text())
            AppendUnit(c, out);
        out += L"-->";
        return;
    case CHtmlNode::kindElement:
        break;
    default:
        return;
    }
    if (IsBlockNode(p) && !out.empty() && !EndsWithLineBreak(out))
        out += L"\r\n";
    out += L'<';
    out += p->Tag();
    for (const CDomNode::Attribute& a : p->Attributes())
    {
        out += L' ';
        out += a.first;
        if (!a.second.empty())
        {
            out += L'=';
            WriteAttributeValue(a.second, out);
        }
    }
    out += L'>';
}

void Close(const CDomNode* p, std::wstring& out)
{
    if (!p->IsElement() || CDomTags::IsVoid(p->Tag()))
        return;
    if (!p->m_bEndTagWritten && (p->Tag() == L"P" || p->Tag() == L"LI"))
        return;
    out += L"</";
    out += p->Tag();
    out += L'>';
}
}

void CDomSerializer::WriteText(const std::wstring& strText, std::wstring& out)
{
    for (wchar_t c : strText)
    {
        switch (c)
        {
        case L'&': out += L"&amp;"; break;
        case L'<': out += L"&lt;"; break;
        case L'>': out += L"&gt;"; break;
        case 0xA0: out += L"&nbsp;"; break;
        default: AppendUnit(c, out);
        }
    }
}

void CDomSerializer::Write(const CDomNode* pRoot, bool bOuter, std::wstring& out)
{
    const CDomNode* p = bOuter ? pRoot : pRoot->First();
    while (p)
    {
        Open(p, out);
        if (p->First())
        {
            p = p->First();
            continue;
        }
        for (;;)
        {
            Close(p, out);
            if (p == pRoot)
                return;
            if (p->Next())
            {
                p = p->Next();
                break;
            }
            p = p->Parent();
            if (!p || (p == pRoot && !bOuter))
                return;
        }
    }
}

void CDomSerializer::WriteInnerText(const CDomNode* pRoot, std::wstring& out)
{
    for (const CDomNode* p = pRoot->First(); p; p = p->NextInOrder(pRoot, false))
    {
        if (p->Kind() == CHtmlNode::kindText)
        {
            const CDomNode* pParent = p->Parent();
            if (!(pParent && (CDomTags::IsRawText(pParent->Tag()) || pParent->Tag() == L"TITLE")))
                out += p->Text();
        }
        else if (p->Is(L"BR") || (IsBlockNode(p) && !out.empty() && !EndsWithLineBreak(out)))
            out += L"\r\n";
    }
}
