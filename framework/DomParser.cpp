#include "framework/DomParser.h"
#include <windows.h>
#include <algorithm>
#include <unordered_map>
#include <unordered_set>
#include "framework/DomEntities.h"
#include "framework/DomNode.h"
#include "framework/DomTags.h"

namespace
{
bool IsSpace(wchar_t c) { return c == L' ' || c == L'\t' || c == L'\r' || c == L'\n' || c == L'\f'; }
bool IsLetter(wchar_t c) { return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z'); }
wchar_t Upper(wchar_t c) { return c >= L'a' && c <= L'z' ? c - 32 : c; }
char LowerByte(char c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; }

// Names the serializer can write back as they are.
bool IsWritableName(const std::wstring& name)
{
    for (wchar_t c : name)
        if (c <= L' ' || c > L'~' || c == L'"' || c == L'\'' || c == L'<' || c == L'&' || c == L'=')
            return false;
    return !name.empty();
}

bool IsBlank(const wchar_t* p, const wchar_t* pEnd)
{
    for (; p < pEnd; ++p)
        if (!IsSpace(*p))
            return false;
    return true;
}

struct CharsetName
{
    const char* name;
    unsigned codePage;
};
const CharsetName kCharsets[] = {
    {"utf-8", CP_UTF8}, {"utf8", CP_UTF8}, {"iso-8859-1", 1252}, {"latin1", 1252}, {"us-ascii", 1252},
    {"iso-8859-2", 28592}, {"iso-8859-5", 28595}, {"iso-8859-7", 28597}, {"iso-8859-9", 28599},
    {"iso-8859-15", 28605}, {"koi8-r", 20866}, {"koi8-u", 21866}, {"shift_jis", 932}, {"shift-jis", 932},
    {"sjis", 932}, {"x-sjis", 932}, {"euc-jp", 20932}, {"gb2312", 936}, {"gbk", 936}, {"big5", 950},
    {"euc-kr", 949}, {"ks_c_5601-1987", 949}};

// The code page of a META charset near the start of the bytes, 0 when none is named.
unsigned MetaCharset(const char* p, size_t n)
{
    std::string head;
    for (size_t i = 0; i < n && i < 65536; ++i)
        head += LowerByte(p[i]);
    for (size_t meta = head.find("<meta"); meta != std::string::npos; meta = head.find("<meta", meta + 5))
    {
        size_t end = head.find('>', meta);
        size_t at = head.find("charset", meta);
        if (at == std::string::npos || at > end)
            continue;
        at += 7;
        while (at < head.size() && (head[at] == ' ' || head[at] == '=' || head[at] == '"' || head[at] == '\''))
            ++at;
        size_t stop = head.find_first_of(" \"'>;/\t\r\n", at);
        std::string name = head.substr(at, stop == std::string::npos ? std::string::npos : stop - at);
        if (name.compare(0, 8, "windows-") == 0)
        {
            unsigned cp = static_cast<unsigned>(atoi(name.c_str() + 8));
            return ::IsValidCodePage(cp) ? cp : 0;
        }
        for (const CharsetName& c : kCharsets)
            if (name == c.name)
                return ::IsValidCodePage(c.codePage) ? c.codePage : 0;
    }
    return 0;
}

class CTreeBuilder
{
public:
    CTreeBuilder(const std::wstring& text, CDomNode* pContainer, bool bDocument)
        : m_p(text.c_str()), m_pBegin(text.c_str()), m_pEnd(text.c_str() + text.size()), m_bDocument(bDocument)
    {
        if (bDocument)
        {
            m_pHtml = NewElement(L"HTML");
            m_pHead = NewElement(L"HEAD");
            m_pBody = NewElement(L"BODY");
            pContainer->InsertBefore(m_pHtml, nullptr);
            m_pHtml->InsertBefore(m_pHead, nullptr);
            m_pHtml->InsertBefore(m_pBody, nullptr);
            m_pHtml->Release();
            m_pHead->Release();
            m_pBody->Release();
            Open(m_pHtml);
            Open(m_pBody);
        }
        else
            Open(pContainer);
    }

    void Run()
    {
        while (m_p < m_pEnd)
        {
            const wchar_t* pLt = FindMarkup(m_p);
            if (pLt > m_p)
                AddText(m_p, pLt);
            m_p = pLt;
            if (m_p < m_pEnd)
                ReadMarkup();
        }
        while (m_stack.size() > (m_bDocument ? 2u : 1u))
            Close();
        for (CDomNode* p : m_stack)
            p->m_nSourceEnd = Offset(m_pEnd);
    }

private:
    const wchar_t* m_p;
    const wchar_t* m_pBegin;
    const wchar_t* m_pEnd;
    bool m_bDocument;
    bool m_bBodyStarted = false;
    CDomNode* m_pHtml = nullptr;
    CDomNode* m_pHead = nullptr;
    CDomNode* m_pBody = nullptr;
    std::vector<CDomNode*> m_stack;
    std::vector<size_t> m_boundary;  // per open element: the position of the nearest scope boundary
    std::unordered_map<std::wstring, std::vector<size_t>> m_open;  // positions of the open elements of a tag

    int Offset(const wchar_t* p) const { return static_cast<int>(p - m_pBegin); }
    CDomNode* Current() const { return m_stack.back(); }

    static CDomNode* NewElement(const wchar_t* pszTag)
    {
        CDomNode* p = new CDomNode(CHtmlNode::kindElement, pszTag);
        p->m_bEndTagWritten = false;
        return p;
    }

    // Position of the innermost open element of the tag, or -1.
    long Top(const wchar_t* pszTag) const
    {
        auto it = m_open.find(pszTag);
        return it == m_open.end() || it->second.empty() ? -1 : static_cast<long>(it->second.back());
    }
    long TableTop() const
    {
        long table = Top(L"TABLE");
        if (table < 0 && !m_bDocument)
        {
            const std::wstring& tag = m_stack[0]->Tag();
            if (tag == L"TABLE" || tag == L"TR" || CDomTags::IsTableSection(tag))
                return 0;
        }
        return table;
    }
    bool InScope(long position) const { return position >= 0 && static_cast<size_t>(position) >= m_boundary.back(); }

    void Open(CDomNode* p)
    {
        size_t position = m_stack.size();
        m_stack.push_back(p);
        m_open[p->Tag()].push_back(position);
        bool boundary = CDomTags::IsScopeBoundary(p->Tag()) || position == 0;
        m_boundary.push_back(boundary ? position : m_boundary.back());
    }
    void Close()
    {
        CDomNode* p = m_stack.back();
        if (p->m_nSourceEnd < 0)
            p->m_nSourceEnd = Offset(m_p);
        m_open[p->Tag()].pop_back();
        m_stack.pop_back();
        m_boundary.pop_back();
    }
    void CloseTo(size_t position)
    {
        while (m_stack.size() > position && m_stack.size() > 1)
            Close();
    }
    // Closes everything above the last open element of one of the tags, not below nFloor.
    void CloseAbove(long nFloor, std::initializer_list<const wchar_t*> tags)
    {
        while (static_cast<long>(m_stack.size()) - 1 > nFloor)
        {
            for (const wchar_t* tag : tags)
                if (Current()->Is(tag))
                    return;
            Close();
        }
    }

    CDomNode* Insertion() const { return (m_bDocument && !m_bBodyStarted) ? m_pHead : Current(); }

    void StartBody() { m_bBodyStarted = true; }

    void Append(CDomNode* pNode, CDomNode* pParent)
    {
        pParent->InsertBefore(pNode, nullptr);
        pNode->Release();
    }

    void AddText(const wchar_t* p, const wchar_t* pEnd)
    {
        bool blank = IsBlank(p, pEnd);
        if (blank && ((m_bDocument && !m_bBodyStarted) || CDomTags::DropsBlankText(Current()->Tag())))
            return;
        if (!blank)
            StartBody();
        std::wstring text;
        CDomEntities::AppendDecoded(p, pEnd, text);
        CDomNode* pLast = Current()->Last();
        if (pLast && pLast->Kind() == CHtmlNode::kindText)
        {
            pLast->Text() += text;
            pLast->m_nSourceEnd = Offset(pEnd);
            return;
        }
        CDomNode* pText = new CDomNode(CHtmlNode::kindText, text);
        pText->m_nSourceStart = Offset(p);
        pText->m_nSourceEnd = Offset(pEnd);
        Append(pText, Current());
    }

    // The next "<" that opens markup, or the end.
    const wchar_t* FindMarkup(const wchar_t* p) const
    {
        for (; p < m_pEnd; ++p)
        {
            if (*p != L'<' || p + 1 >= m_pEnd)
                continue;
            wchar_t c = p[1];
            if (IsLetter(c) || c == L'/' || c == L'!' || c == L'?')
                return p;
        }
        return m_pEnd;
    }

    const wchar_t* SkipPast(const wchar_t* p, wchar_t c) const
    {
        while (p < m_pEnd && *p != c)
            ++p;
        return p < m_pEnd ? p + 1 : m_pEnd;
    }

    std::wstring ReadName(const wchar_t*& p, bool bUpper) const
    {
        const wchar_t* pStart = p;
        while (p < m_pEnd && !IsSpace(*p) && *p != L'>' && *p != L'/' && *p != L'=')
            ++p;
        std::wstring name(pStart, p);
        for (wchar_t& c : name)
            c = bUpper ? Upper(c) : (c >= L'A' && c <= L'Z' ? c + 32 : c);
        return name;
    }

    void ReadMarkup()
    {
        const wchar_t* pStart = m_p;
        wchar_t c = m_p[1];
        if (c == L'!')
        {
            if (m_pEnd - m_p >= 4 && m_p[2] == L'-' && m_p[3] == L'-')
                ReadComment();
            else
                m_p = SkipPast(m_p, L'>');
            return;
        }
        if (c == L'?')
        {
            m_p = SkipPast(m_p, L'>');
            return;
        }
        if (c == L'/')
        {
            m_p += 2;
            if (m_p < m_pEnd && IsLetter(*m_p))
            {
                std::wstring tag = ReadName(m_p, true);
                m_p = SkipPast(m_p, L'>');
                EndTag(tag);
            }
            else
                m_p = SkipPast(m_p, L'>');
            return;
        }
        ++m_p;
        std::wstring tag = ReadName(m_p, true);
        CDomNode* pElement = NewElement(tag.c_str());
        pElement->m_nSourceStart = Offset(pStart);
        ReadAttributes(pElement);
        StartTag(pElement);
    }

    void ReadComment()
    {
        const wchar_t* pText = m_p + 4;
        const wchar_t* pClose = pText;
        while (pClose + 2 < m_pEnd && !(pClose[0] == L'-' && pClose[1] == L'-' && pClose[2] == L'>'))
            ++pClose;
        if (pClose + 2 >= m_pEnd)
            pClose = m_pEnd;
        CDomNode* pComment = new CDomNode(CHtmlNode::kindComment, std::wstring(pText, pClose));
        pComment->m_nSourceStart = Offset(m_p);
        m_p = pClose == m_pEnd ? m_pEnd : pClose + 3;
        pComment->m_nSourceEnd = Offset(m_p);
        Append(pComment, Insertion());
    }

    void ReadAttributes(CDomNode* pElement)
    {
        std::unordered_set<std::wstring> seen;  // filled once the element has many attributes
        const CDomNode& element = *pElement;
        for (;;)
        {
            while (m_p < m_pEnd && (IsSpace(*m_p) || *m_p == L'/'))
                ++m_p;
            if (m_p >= m_pEnd)
                return;
            if (*m_p == L'>')
            {
                ++m_p;
                return;
            }
            std::wstring name = ReadName(m_p, false);
            if (name.empty())
                name.assign(1, *m_p++);  // a stray "=" stands as a name of its own
            while (m_p < m_pEnd && IsSpace(*m_p))
                ++m_p;
            std::wstring value;
            if (m_p < m_pEnd && *m_p == L'=')
            {
                ++m_p;
                while (m_p < m_pEnd && IsSpace(*m_p))
                    ++m_p;
                const wchar_t* pValue = m_p;
                const wchar_t* pValueEnd;
                if (m_p < m_pEnd && (*m_p == L'"' || *m_p == L'\''))
                {
                    wchar_t quote = *m_p;
                    pValue = ++m_p;
                    while (m_p < m_pEnd && *m_p != quote)
                        ++m_p;
                    pValueEnd = m_p;
                    if (m_p < m_pEnd)
                        ++m_p;
                }
                else
                {
                    while (m_p < m_pEnd && !IsSpace(*m_p) && *m_p != L'>')
                        ++m_p;
                    pValueEnd = m_p;
                }
                CDomEntities::AppendDecoded(pValue, pValueEnd, value);
            }
            name = CDomNode::AttributeKey(name.c_str());
            if (!IsWritableName(name))
                continue;
            if (element.Attributes().size() >= 16 && seen.empty())
                for (const CDomNode::Attribute& a : element.Attributes())
                    seen.insert(a.first);
            bool duplicate = seen.empty() ? pElement->FindAttribute(name) != nullptr : !seen.insert(name).second;
            if (!duplicate)
                pElement->Attributes().emplace_back(std::move(name), std::move(value));
        }
    }

    // Text up to "</TAG" (any case); the end tag is consumed.
    void ReadRawText(CDomNode* pElement, bool bDecode)
    {
        const std::wstring& tag = pElement->Tag();
        const wchar_t* pText = m_p;
        const wchar_t* pClose = m_p;
        for (; pClose < m_pEnd; ++pClose)
        {
            if (pClose[0] != L'<' || pClose + 1 >= m_pEnd || pClose[1] != L'/')
                continue;
            size_t i = 0;
            while (i < tag.size() && pClose + 2 + i < m_pEnd && Upper(pClose[2 + i]) == tag[i])
                ++i;
            if (i == tag.size())
                break;
        }
        if (pClose > pText)
        {
            std::wstring text;
            if (bDecode)
                CDomEntities::AppendDecoded(pText, pClose, text);
            else
                text.assign(pText, pClose);
            CDomNode* pNode = new CDomNode(CHtmlNode::kindText, text);
            pNode->m_nSourceStart = Offset(pText);
            pNode->m_nSourceEnd = Offset(pClose);
            Append(pNode, pElement);
        }
        m_p = pClose < m_pEnd ? SkipPast(pClose, L'>') : m_pEnd;
        pElement->m_bEndTagWritten = pClose < m_pEnd;
        pElement->m_nSourceEnd = Offset(m_p);
    }

    void MergeAttributes(CDomNode* pFrom, CDomNode* pInto)
    {
        for (const CDomNode::Attribute& a : static_cast<const CDomNode*>(pFrom)->Attributes())
            if (!pInto->FindAttribute(a.first))
                pInto->Attributes().push_back(a);
        pFrom->Release();
    }

    void StartTag(CDomNode* pElement)
    {
        const std::wstring& tag = pElement->Tag();
        if (m_bDocument && (tag == L"HTML" || tag == L"HEAD" || tag == L"BODY"))
        {
            if (tag == L"BODY")
                StartBody();
            MergeAttributes(pElement, tag == L"HTML" ? m_pHtml : tag == L"HEAD" ? m_pHead : m_pBody);
            return;
        }
        if (m_bDocument && !m_bBodyStarted && CDomTags::IsHeadContent(tag))
        {
            AddElement(pElement, m_pHead);
            return;
        }
        StartBody();
        if (!CloseImplied(tag))
        {
            pElement->Release();  // table structure outside any table
            return;
        }
        AddElement(pElement, Current());
    }

    void AddElement(CDomNode* pElement, CDomNode* pParent)
    {
        const std::wstring& tag = pElement->Tag();
        pParent->InsertBefore(pElement, nullptr);
        pElement->Release();
        if (CDomTags::IsVoid(tag))
            pElement->m_nSourceEnd = Offset(m_p);
        else if (CDomTags::IsRawText(tag) || CDomTags::IsEscapableRaw(tag))
            ReadRawText(pElement, CDomTags::IsEscapableRaw(tag));
        else if (pParent == Current())
            Open(pElement);
    }

    void OpenImplied(const wchar_t* pszTag)
    {
        CDomNode* p = NewElement(pszTag);
        p->m_nSourceStart = p->m_nSourceEnd = -1;
        Current()->InsertBefore(p, nullptr);
        p->Release();
        Open(p);
    }

    // A list item ends at the next one when nothing but a paragraph was opened inside it.
    void CloseOpenItem(long item)
    {
        if (item < 1)
            return;
        size_t i = m_stack.size() - 1;
        while (i > static_cast<size_t>(item) && m_stack[i]->Is(L"P"))
            --i;
        if (i == static_cast<size_t>(item))
            CloseTo(item);
    }

    // Closes what the new tag ends; false when the tag has no place here.
    bool CloseImplied(const std::wstring& tag)
    {
        if (CDomTags::ClosesParagraph(tag) && InScope(Top(L"P")))
            CloseTo(Top(L"P"));
        if (tag == L"LI")
            CloseOpenItem(Top(L"LI"));
        else if (tag == L"DT" || tag == L"DD")
            CloseOpenItem(std::max(Top(L"DT"), Top(L"DD")));
        else if (tag == L"OPTION" && Current()->Is(L"OPTION"))
            Close();
        bool section = CDomTags::IsTableSection(tag);
        if (!section && tag != L"TR" && !CDomTags::IsCell(tag) && tag != L"CAPTION" && tag != L"COLGROUP" &&
            tag != L"COL")
            return true;
        long table = TableTop();
        if (table < 0)
            return false;
        if (tag == L"TR")
        {
            CloseAbove(table, {L"TABLE", L"TBODY", L"THEAD", L"TFOOT"});
            if (Current()->Is(L"TABLE"))
                OpenImplied(L"TBODY");
        }
        else if (CDomTags::IsCell(tag))
        {
            CloseAbove(table, {L"TABLE", L"TBODY", L"THEAD", L"TFOOT", L"TR"});
            if (Current()->Is(L"TABLE"))
                OpenImplied(L"TBODY");
            if (!Current()->Is(L"TR"))
                OpenImplied(L"TR");
        }
        else
            CloseAbove(table, {L"TABLE"});
        return true;
    }

    void EndTag(const std::wstring& tag)
    {
        if (m_bDocument && (tag == L"HTML" || tag == L"HEAD" || tag == L"BODY"))
            return;
        long position = Top(tag.c_str());
        if (position <= 0 || (m_bDocument && position <= 1))
            return;
        bool tablePart = tag == L"TABLE" || tag == L"TR" || CDomTags::IsCell(tag) || CDomTags::IsTableSection(tag);
        if (tablePart ? position < TableTop() : !InScope(position))
            return;
        CDomNode* pClosed = m_stack[position];
        CloseTo(position + 1);
        pClosed->m_bEndTagWritten = true;
        pClosed->m_nSourceEnd = Offset(m_p);
        Close();
    }
};
}

std::wstring CDomParser::DecodeBytes(const char* pBytes, size_t nBytes, unsigned nCodePage)
{
    std::wstring text;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(pBytes);
    if (nBytes >= 2 && p[0] == 0xFF && p[1] == 0xFE)
        text.assign(reinterpret_cast<const wchar_t*>(pBytes + 2), (nBytes - 2) / 2);
    else
    {
        if (nBytes >= 3 && p[0] == 0xEF && p[1] == 0xBB && p[2] == 0xBF)
        {
            nCodePage = CP_UTF8;
            pBytes += 3;
            nBytes -= 3;
        }
        else if (unsigned meta = MetaCharset(pBytes, nBytes))
            nCodePage = meta;
        int nChars = nBytes ? ::MultiByteToWideChar(nCodePage, 0, pBytes, static_cast<int>(nBytes), nullptr, 0) : 0;
        if (nChars <= 0 && nBytes)  // an unknown code page: the ANSI one
        {
            nCodePage = CP_ACP;
            nChars = ::MultiByteToWideChar(nCodePage, 0, pBytes, static_cast<int>(nBytes), nullptr, 0);
        }
        text.resize(nChars > 0 ? nChars : 0);
        if (nChars > 0)
            ::MultiByteToWideChar(nCodePage, 0, pBytes, static_cast<int>(nBytes), &text[0], nChars);
    }
    text.erase(std::remove(text.begin(), text.end(), L'\0'), text.end());
    return text;
}

void CDomParser::ParseDocument(const std::wstring& strText, CDomNode* pDocument)
{
    while (CDomNode* pChild = pDocument->First())
    {
        pChild->AddRef();
        pChild->Detach();
        pChild->Release();
    }
    CTreeBuilder builder(strText, pDocument, true);
    builder.Run();
}

std::vector<CDomNode*> CDomParser::ParseFragment(const std::wstring& strText, const std::wstring& strContextTag)
{
    CDomNode* pContainer = new CDomNode(CHtmlNode::kindElement, strContextTag);
    CTreeBuilder builder(strText, pContainer, false);
    builder.Run();
    std::vector<CDomNode*> nodes;
    while (CDomNode* pChild = pContainer->First())
    {
        pChild->AddRef();
        pChild->Detach();
        nodes.push_back(pChild);
    }
    pContainer->Release();
    return nodes;
}
