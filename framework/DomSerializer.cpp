/*
 * Turns a DOM tree into HTML text, or into the plain text of its content. WriteTree walks the
 * nodes without recursion and calls CWriter to open and close them; the writer decides on line
 * breaks, dropped blanks and omitted end tags. Write, WrittenOffset and WriteInPieces share that
 * walk and differ in what they do with the output. The writer looks at the end of what it has
 * written, so the output string is also part of its state. WriteInnerText has a simpler walk of
 * its own.
 */
#include "framework/DomSerializer.h"
#include <algorithm>
#include <cstdio>
#include "framework/DomNode.h"
#include "framework/DomTags.h"

namespace
{
bool IsBlankText(const std::wstring& s)
{
    // Empty text counts as blank; a no-break space does not.
    for (wchar_t c : s)
        if (c != L' ' && c != L'\t' && c != L'\r' && c != L'\n')
            return false;
    return true;
}

// Accepts null and answers false, so callers can pass a missing neighbour.
bool IsBlockNode(const CDomNode* p) { return p && p->IsElement() && CDomTags::IsBlock(p->Tag()); }

bool EndsWithLineBreak(const std::wstring& out)
{
    return out.size() >= 2 && out[out.size() - 2] == L'\r' && out[out.size() - 1] == L'\n';
}

void AppendUnit(wchar_t c, std::wstring& out)
{
    // Everything outside 1 to 126 becomes a reference with at least four hex digits: 0xE9 gives
    // &#x00E9;. It works by UTF-16 unit, so a character made of two units gives two references.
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
    // "100%" goes out bare, while "a b" or "a/b" gets quotes. An empty value would pass as plain
    // too, but Open writes no equals sign for it.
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

// Writes nodes one by one; a run of neighbouring text nodes is written or
// dropped as one text, as the parser reads it back.
class CWriter
{
public:
    explicit CWriter(std::wstring& out) : m_out(out) {}
    void Open(const CDomNode* p);
    void Close(const CDomNode* p);
    // The point whose offset in the output is wanted.
    void Mark(const CDomNode* pAt, size_t nInto) { m_pMark = pAt, m_nMarkInto = nInto; }
    // The offset of the marked point, or npos while the walk has not met that node.
    size_t Marked() const { return m_nMarked; }

private:
    bool IsDroppedText(const CDomNode* p);
    void OpenText(const CDomNode* p);
    std::wstring& m_out;
    const CDomNode* m_pMark = nullptr;
    size_t m_nMarkInto = 0;
    size_t m_nMarked = std::wstring::npos;
    // The last text node of the run being written, null outside a run of several nodes;
    // m_bRunDropped is the decision made for that run.
    const CDomNode* m_pRunEnd = nullptr;
    bool m_bRunDropped = false;
};

bool CWriter::IsDroppedText(const CDomNode* p)
{
    // A later node of a run takes the decision made at its first node, and the last one ends the
    // run. This needs one call per text node in document order.
    if (m_pRunEnd && p->Prev() && p->Prev()->Kind() == CHtmlNode::kindText)
    {
        if (p == m_pRunEnd)
            m_pRunEnd = nullptr;
        return m_bRunDropped;
    }
    bool blank = IsBlankText(p->Text());
    const CDomNode* pLast = p;
    for (; pLast->Next() && pLast->Next()->Kind() == CHtmlNode::kindText; pLast = pLast->Next())
        blank = blank && IsBlankText(pLast->Next()->Text());
    const CDomNode* pBefore = p->Prev();
    const CDomNode* pAfter = pLast->Next();
    // Blank text goes when each neighbour is a block or missing and at least one is a block:
    // blanks between two Ps are dropped, those between a B and a P stay. Blanks alone in their
    // parent stay too, unless its tag drops blank text.
    bool betweenBlocks = (!pBefore || IsBlockNode(pBefore)) && (!pAfter || IsBlockNode(pAfter)) &&
                         (IsBlockNode(pBefore) || IsBlockNode(pAfter));
    const CDomNode* pParent = p->Parent();
    m_bRunDropped = blank && (betweenBlocks || (pParent && CDomTags::DropsBlankText(pParent->Tag())));
    m_pRunEnd = pLast == p ? nullptr : pLast;
    return m_bRunDropped;
}

void CWriter::Open(const CDomNode* p)
{
    switch (p->Kind())
    {
    case CHtmlNode::kindText:
        OpenText(p);
        return;
    case CHtmlNode::kindComment:
        if (p == m_pMark)
            m_nMarked = m_out.size();
        m_out += L"<!--";
        m_out += p->Text();
        m_out += L"-->";
        return;
    case CHtmlNode::kindElement:
        break;
    default:
        return;
    }
    // A block starts on a new line, except at the very start of the output. The mark is set after
    // the break, so that it points at the tag.
    if (IsBlockNode(p) && !m_out.empty() && !EndsWithLineBreak(m_out))
        m_out += L"\r\n";
    if (p == m_pMark)
        m_nMarked = m_out.size();
    m_out += L'<';
    m_out += p->Tag();
    for (const CDomNode::Attribute& a : p->Attributes())
    {
        m_out += L' ';
        m_out += a.first;
        // An attribute with an empty value is written as its bare name.
        if (!a.second.empty())
        {
            m_out += L'=';
            WriteAttributeValue(a.second, m_out);
        }
    }
    m_out += L'>';
}

void CWriter::OpenText(const CDomNode* p)
{
    const CDomNode* pParent = p->Parent();
    const std::wstring strText = p->Text();
    // An offset beyond the text is taken as its end.
    const size_t nInto = p == m_pMark ? std::min(m_nMarkInto, strText.size()) : 0;
    if (pParent && CDomTags::IsRawText(pParent->Tag()))
    {
        if (p == m_pMark)
            m_nMarked = m_out.size() + nInto;
        m_out += strText;  // read without references, so written as it was read
        return;
    }
    const bool bDropped = IsDroppedText(p);
    // Dropped text has no place of its own, so the mark falls where it would have stood.
    if (p == m_pMark && (bDropped || nInto == 0))
        m_nMarked = m_out.size();
    if (bDropped)
        return;
    if (p != m_pMark || nInto == 0)
    {
        CDomSerializer::WriteText(strText, m_out);
        return;
    }
    // Written in two parts because escaping changes lengths: offset 2 in "a<b" is marked after
    // "a&lt;", five units on.
    CDomSerializer::WriteText(strText.substr(0, nInto), m_out);
    m_nMarked = m_out.size();
    CDomSerializer::WriteText(strText.substr(nInto), m_out);
}

// A P or LI whose source had no end tag goes without one where the parser ends it
// by itself: at its parent's end or before what closes it.
bool EndsByItself(const CDomNode* p)
{
    if (p->m_bEndTagWritten)
        return false;
    const CDomNode* pNext = p->Next();
    // Text after a P, even blank text, makes the end tag necessary, as does an element that does
    // not close paragraphs.
    if (p->Tag() == L"P")
        return !pNext || (pNext->IsElement() && CDomTags::ClosesParagraph(pNext->Tag()));
    if (p->Tag() == L"LI")
        return !pNext || pNext->Is(L"LI");
    return false;
}

void CWriter::Close(const CDomNode* p)
{
    if (!p->IsElement() || CDomTags::IsVoid(p->Tag()) || EndsByItself(p))
        return;
    m_out += L"</";
    m_out += p->Tag();
    m_out += L'>';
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

namespace
{
// The walk of Write; pPiece, when given, takes what was written whenever it grows
// past a piece, all but the last two units, which the writer still looks at.
void WriteTree(const CDomNode* pRoot, bool bOuter, std::wstring& out, const CDomSerializer::PieceFunc* pPiece,
               CWriter& writer)
{
    const size_t kPieceUnits = 1 << 16;
    const CDomNode* p = bOuter ? pRoot : pRoot->First();
    while (p)
    {
        // Checked between nodes, so a piece can be longer than 65536 units. The two units held
        // back let EndsWithLineBreak still see a break and keep the output from looking empty.
        if (pPiece && out.size() >= kPieceUnits)
        {
            (*pPiece)(out.data(), out.size() - 2);
            out.erase(0, out.size() - 2);
        }
        writer.Open(p);
        // A node with children is closed on the way back up, after its last child.
        if (p->First())
        {
            p = p->First();
            continue;
        }
        // Closes finished nodes upwards until one has a next sibling. The root ends the walk: its
        // siblings are not visited, and without bOuter it is not closed either.
        for (;;)
        {
            writer.Close(p);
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
}

void CDomSerializer::Write(const CDomNode* pRoot, bool bOuter, std::wstring& out)
{
    CWriter writer(out);
    WriteTree(pRoot, bOuter, out, nullptr, writer);
}

size_t CDomSerializer::WrittenOffset(const CDomNode* pRoot, bool bOuter, const CDomNode* pAt, size_t nInto)
{
    std::wstring out;
    CWriter writer(out);
    writer.Mark(pAt, nInto);
    // Written without pieces, since the mark is the length of the output so far, and handing out
    // pieces would shorten it.
    WriteTree(pRoot, bOuter, out, nullptr, writer);
    return writer.Marked();
}

void CDomSerializer::WriteInPieces(const CDomNode* pRoot, bool bOuter, const PieceFunc& piece)
{
    std::wstring out;
    CWriter writer(out);
    WriteTree(pRoot, bOuter, out, &piece, writer);
    // Hands over the rest, including the two units held back. An empty output makes no call at
    // all.
    if (!out.empty())
        piece(out.data(), out.size());
}

void CDomSerializer::WriteInnerText(const CDomNode* pRoot, std::wstring& out)
{
    for (const CDomNode* p = pRoot->First(); p; p = p->NextInOrder(pRoot, false))
    {
        if (p->Kind() == CHtmlNode::kindText)
        {
            const CDomNode* pParent = p->Parent();
            // Raw text, such as a script's source, and the title are not part of the visible text.
            if (!(pParent && (CDomTags::IsRawText(pParent->Tag()) || pParent->Tag() == L"TITLE")))
                out += p->Text();
        }
        else if (p->Is(L"BR") || (IsBlockNode(p) && !out.empty() && !EndsWithLineBreak(out)))
            out += L"\r\n";
    }
}
