/*
 * Turns HTML text into a tree of nodes in one forward pass, for a whole document or for a fragment
 * in the context of a tag. The builder takes text and markup in turn from the decoded units and
 * hangs the results under the innermost element of a stack of open ones. Start tags may first
 * close elements or open implied table parts, end tags shorten the stack. The source may decode
 * its text in portions, so a piece that could go on past the decoded units is left alone and read
 * again once more is there.
 */
#include "framework/DomParser.h"
#include <windows.h>
#include <algorithm>
#include <unordered_map>
#include <unordered_set>
#include "framework/DomEntities.h"
#include "framework/DomNode.h"
#include "framework/DomSourceText.h"
#include "framework/DomTags.h"

namespace
{
bool IsSpace(wchar_t c) { return c == L' ' || c == L'\t' || c == L'\r' || c == L'\n' || c == L'\f'; }
bool IsLetter(wchar_t c) { return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z'); }
// Changes ASCII letters and no others, so tag matching does not depend on a locale.
wchar_t Upper(wchar_t c) { return c >= L'a' && c <= L'z' ? c - 32 : c; }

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

// The stack runs from the root to the innermost open element and holds no references: the tree, or
// the caller for the root, keeps those nodes alive. m_stack, m_boundary and m_open describe the
// same elements and must change together, which Open and Close see to.
class CTreeBuilder
{
public:
    CTreeBuilder(CDomSourceText& source, CDomNode* pContainer, bool bDocument)
        : m_source(source), m_p(source.Begin()), m_pEnd(source.End()), m_bDocument(bDocument)
    {
        if (bDocument)
        {
            // A document has these three elements even if the text names none of them. HTML and
            // BODY take stack positions 0 and 1; HEAD is not opened, so its content is placed
            // through m_pHead. For a fragment the container alone is at position 0.
            m_pHtml = NewElement(L"HTML");
            m_pHead = NewElement(L"HEAD");
            m_pBody = NewElement(L"BODY");
            pContainer->InsertBefore(m_pHtml, nullptr);
            m_pHtml->InsertBefore(m_pHead, nullptr);
            m_pHtml->InsertBefore(m_pBody, nullptr);
            // The parent now holds a reference on each, so the builder drops its own and the plain
            // pointers stay good.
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
        // Using up the decoded units is not the end while the source has more to decode.
        while (m_p < m_pEnd || m_source.More())
        {
            const wchar_t* pLt = FindMarkup(m_p);
            if (IsCut(pLt))
            {
                // Nothing of this text run is added yet, so an entity or a "<" at the edge is seen
                // whole on the next round.
                ReadOn();
                continue;
            }
            if (pLt > m_p)
                AddText(m_p, pLt);
            m_p = pLt;
            // After false m_p is still at the "<", so the same markup is read again with more
            // units behind it.
            if (m_p < m_pEnd && !ReadMarkup())
                ReadOn();
        }
        // The roots stay on the stack, HTML and BODY for a document or the container for a
        // fragment; they get their end below.
        while (m_stack.size() > (m_bDocument ? 2u : 1u))
            Close();
        for (CDomNode* p : m_stack)
            p->m_nSourceEnd = Offset(m_pEnd);
        StoreJoinedText();
    }

private:
    CDomSourceText& m_source;
    const wchar_t* m_p;  // into the units the source holds
    const wchar_t* m_pEnd;
    bool m_bDocument;
    // Turns true once and stays so. Till then a document's head elements and comments go into
    // HEAD.
    bool m_bBodyStarted = false;
    CDomNode* m_pHtml = nullptr;
    CDomNode* m_pHead = nullptr;
    CDomNode* m_pBody = nullptr;
    std::vector<CDomNode*> m_stack;
    // If position 2 is a boundary and 3 and 4 are not, the entries for 2, 3 and 4 are all 2, and
    // an element at position 1 is out of scope from there.
    std::vector<size_t> m_boundary;  // per open element: the position of the nearest scope boundary
    // Each list is in ascending order, so its last entry is the innermost element of the tag.
    std::unordered_map<std::wstring, std::vector<size_t>> m_open;  // positions of the open elements of a tag
    // Text runs that markup the tree drops split: joined here, stored in their node at the end.
    CDomNode* m_pJoinedText = nullptr;
    // While m_pJoinedText is set, this string is the node's true text and the node's own is out of
    // date. Many pieces thus cost one write to the node instead of one each.
    std::wstring m_joinedText;

    void StoreJoinedText()
    {
        if (m_pJoinedText)
            m_pJoinedText->SetText(m_joinedText);
        m_pJoinedText = nullptr;
        m_joinedText.clear();
    }

    // Pointers count from the units held now, so the place of these in the whole text is added: 20
    // units past a beginning at 1000 gives 1020.
    int Offset(const wchar_t* p) const { return static_cast<int>(m_source.BeginOffset() + (p - m_source.Begin())); }

    // Whether what was read up to p may go on in the text the source has not decoded yet.
    bool IsCut(const wchar_t* p) const
    {
        const ptrdiff_t kSlack = 16;  // past the furthest a look at the next units goes
        // With 100 units held and more to come, a piece that ends at 84 is taken and one that ends
        // at 85 is cut. Once the source has no more nothing is cut, so the last piece is taken
        // too.
        return m_source.More() && m_pEnd - p < kSlack;
    }
    void ReadOn()
    {
        // The source goes on from m_p, which becomes its new beginning. Other pointers into the
        // old units must not be used after this.
        m_source.Read(m_p);
        m_p = m_source.Begin();
        m_pEnd = m_source.End();
    }
    CDomNode* Current() const { return m_stack.back(); }

    static CDomNode* NewElement(const wchar_t* pszTag)
    {
        CDomNode* p = new CDomNode(CHtmlNode::kindElement, pszTag);
        // The node's default is true; here the end tag counts as written only once EndTag or
        // ReadRawText has met it.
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
        // A fragment may be parsed inside a table part without a TABLE on the stack. The container
        // at position 0 then stands for the table, so a "<td>" in the context of a TR is kept.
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
        // Position 0 is made a boundary whatever its tag, so m_boundary has an entry to inherit
        // for each later element.
        bool boundary = CDomTags::IsScopeBoundary(p->Tag()) || position == 0;
        m_boundary.push_back(boundary ? position : m_boundary.back());
    }
    void Close()
    {
        CDomNode* p = m_stack.back();
        // An end that is already set stays, such as the one EndTag writes before it calls this.
        if (p->m_nSourceEnd < 0)
            p->m_nSourceEnd = Offset(m_p);
        // Elements close from the top of the stack, so the last position listed for the tag is
        // this element's.
        m_open[p->Tag()].pop_back();
        m_stack.pop_back();
        m_boundary.pop_back();
    }
    void CloseTo(size_t position)
    {
        // Closes the element at the position as well: with five open, CloseTo(3) closes 4 and then
        // 3. The root stays open whatever is asked.
        while (m_stack.size() > position && m_stack.size() > 1)
            Close();
    }
    // Closes everything above the last open element of one of the tags, not below nFloor.
    void CloseAbove(long nFloor, std::initializer_list<const wchar_t*> tags)
    {
        // The element at nFloor stays open even if its tag is not among those wanted, so the loop
        // ends there at the latest.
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
        // The parent takes its own reference, then the caller's is dropped; the node belongs to
        // the tree from here on.
        pParent->InsertBefore(pNode, nullptr);
        pNode->Release();
    }

    void AddText(const wchar_t* p, const wchar_t* pEnd)
    {
        // Tested before entities are decoded, so a text of "&nbsp;" alone counts as content and is
        // kept.
        bool blank = IsBlank(p, pEnd);
        if (blank && ((m_bDocument && !m_bBodyStarted) || CDomTags::DropsBlankText(Current()->Tag())))
            return;
        // Text that is not blank begins the body even without a "<body>" tag; a TITLE after it is
        // no longer moved to the head.
        if (!blank)
            StartBody();
        std::wstring text;
        CDomEntities::AppendDecoded(p, pEnd, text);
        CDomNode* pLast = Current()->Last();
        if (pLast && pLast->Kind() == CHtmlNode::kindText)
        {
            if (pLast != m_pJoinedText)
            {
                // Must come first: it writes the former node's text back and clears the string
                // that is about to take this node's.
                StoreJoinedText();
                m_pJoinedText = pLast;
                m_joinedText = pLast->Text();
            }
            m_joinedText += text;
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
            // A "<" before a space or a digit is plain text, as in "a < b", and so is one that
            // ends the whole text.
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
        // Leaves p on the unit that ended the name. The name is empty when p already stands on
        // such a unit, which callers have to allow for.
        while (p < m_pEnd && !IsSpace(*p) && *p != L'>' && *p != L'/' && *p != L'=')
            ++p;
        std::wstring name(pStart, p);
        for (wchar_t& c : name)
            c = bUpper ? Upper(c) : (c >= L'A' && c <= L'Z' ? c + 32 : c);
        return name;
    }

    // Reads the markup at m_p; false, with nothing done, when it may go on past the decoded text.
    bool ReadMarkup()
    {
        const wchar_t* pStart = m_p;
        // FindMarkup returns a "<" only with a unit after it, so this one can be read.
        wchar_t c = m_p[1];
        if (c == L'!' && m_pEnd - m_p >= 4 && m_p[2] == L'-' && m_p[3] == L'-')
            return ReadComment();
        // A doctype or a "<?" instruction is passed over up to its ">" and leaves nothing in the
        // tree.
        if (c == L'!' || c == L'?')
            return Skip(SkipPast(m_p, L'>'));
        if (c == L'/')
        {
            const wchar_t* p = m_p + 2;
            // "</" without a letter after it, as in "</3>", is dropped up to the next ">".
            if (p >= m_pEnd || !IsLetter(*p))
                return Skip(SkipPast(p, L'>'));
            std::wstring tag = ReadName(p, true);
            // m_p moves past the ">" before EndTag runs, as EndTag takes the element's source end
            // from it.
            if (!Skip(SkipPast(p, L'>')))
                return false;
            EndTag(tag);
            return true;
        }
        ++m_p;
        std::wstring tag = ReadName(m_p, true);
        CDomNode* pElement = NewElement(tag.c_str());
        pElement->m_nSourceStart = Offset(pStart);
        ReadAttributes(pElement);
        // Raw content is read in one go after its element has entered the tree, and that cannot be
        // undone. So its end tag too must lie within the decoded units before StartTag is called.
        const bool bRaw = CDomTags::IsRawText(tag) || CDomTags::IsEscapableRaw(tag);
        if (IsCut(m_p) || (bRaw && IsCut(RawEnd(tag, RawClose(tag, m_p)))))
        {
            // Drops the sole reference to the unplaced element; the tag is read anew from its "<"
            // later.
            pElement->Release();
            m_p = pStart;
            return false;
        }
        StartTag(pElement);
        return true;
    }

    // Moves on to p unless the markup there may go on past the decoded text.
    bool Skip(const wchar_t* p)
    {
        if (IsCut(p))
            return false;
        m_p = p;
        return true;
    }

    bool ReadComment()
    {
        const wchar_t* pText = m_p + 4;
        const wchar_t* pClose = pText;
        while (pClose + 2 < m_pEnd && !(pClose[0] == L'-' && pClose[1] == L'-' && pClose[2] == L'>'))
            ++pClose;
        // The search stops two units short of the end when there is no "-->"; an unclosed comment
        // takes those as well.
        if (pClose + 2 >= m_pEnd)
            pClose = m_pEnd;
        const wchar_t* pAfter = pClose == m_pEnd ? m_pEnd : pClose + 3;
        if (IsCut(pAfter))
            return false;
        CDomNode* pComment = new CDomNode(CHtmlNode::kindComment, std::wstring(pText, pClose));
        // The start is taken before m_p moves on, the end after it.
        pComment->m_nSourceStart = Offset(m_p);
        m_p = pAfter;
        pComment->m_nSourceEnd = Offset(m_p);
        Append(pComment, Insertion());
        return true;
    }

    void ReadAttributes(CDomNode* pElement)
    {
        std::unordered_set<std::wstring> seen;  // filled once the element has many attributes
        // Reading through a const reference picks the const list, which does not make an attribute
        // table for an element without attributes.
        const CDomNode& element = *pElement;
        for (;;)
        {
            // A "/" between attributes counts as space, so "<br/>" needs no handling of its own.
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
            // ReadName does not move on from a "=", so one unit is taken here; without that the
            // loop would stand still.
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
                // A quoted value may contain spaces and ">"; with no closing quote it runs to the
                // end of the text.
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
                    // A "/" belongs to an unquoted value: "<a href=x/>" gives "x/".
                    while (m_p < m_pEnd && !IsSpace(*m_p) && *m_p != L'>')
                        ++m_p;
                    pValueEnd = m_p;
                }
                CDomEntities::AppendDecoded(pValue, pValueEnd, value);
            }
            name = CDomNode::AttributeKey(name.c_str());
            // The name is refused only after its value has been read, so the value is not mistaken
            // for further attributes.
            if (!IsWritableName(name))
                continue;
            // With 16 attributes present, their names go into the set and later duplicates are
            // found by hash instead of a walk through the list.
            if (element.Attributes().size() >= 16 && seen.empty())
                for (const CDomNode::Attribute& a : element.Attributes())
                    seen.insert(a.first);
            // The first attribute of a name wins. Once the set is in use, insert both tests the
            // name and records it.
            bool duplicate = seen.empty() ? pElement->FindAttribute(name) != nullptr : !seen.insert(name).second;
            if (!duplicate)
                pElement->Attributes().emplace_back(std::move(name), std::move(value));
        }
    }

    // The "</TAG" (any case) that ends a raw text from p, or the end.
    const wchar_t* RawClose(const std::wstring& tag, const wchar_t* p) const
    {
        for (; p < m_pEnd; ++p)
        {
            if (p[0] != L'<' || p + 1 >= m_pEnd || p[1] != L'/')
                continue;
            size_t i = 0;
            // The tag is in upper case already, so only the units of the text are raised.
            while (i < tag.size() && p + 2 + i < m_pEnd && Upper(p[2 + i]) == tag[i])
                ++i;
            if (i == tag.size())
                return p;
        }
        return m_pEnd;
    }
    const wchar_t* RawEnd(const std::wstring& tag, const wchar_t* pClose) const
    {
        return pClose < m_pEnd ? SkipPast(pClose, L'>') : m_pEnd;
    }

    // Text up to "</TAG" (any case); the end tag is consumed.
    void ReadRawText(CDomNode* pElement, bool bDecode)
    {
        const std::wstring& tag = pElement->Tag();
        const wchar_t* pText = m_p;
        const wchar_t* pClose = RawClose(tag, m_p);
        // Empty content, as in "<script></script>", makes no text node.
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
        m_p = RawEnd(tag, pClose);
        pElement->m_bEndTagWritten = pClose < m_pEnd;
        pElement->m_nSourceEnd = Offset(m_p);
    }

    void MergeAttributes(CDomNode* pFrom, CDomNode* pInto)
    {
        // Attributes already there win over those of a repeated tag: a second "<body>" can add
        // some but change none. The spare element is then released.
        for (const CDomNode::Attribute& a : static_cast<const CDomNode*>(pFrom)->Attributes())
            if (!pInto->FindAttribute(a.first))
                pInto->Attributes().push_back(a);
        pFrom->Release();
    }

    void StartTag(CDomNode* pElement)
    {
        // Takes over the caller's reference; each way out either gives the element to the tree or
        // releases it.
        const std::wstring& tag = pElement->Tag();
        if (m_bDocument && (tag == L"HTML" || tag == L"HEAD" || tag == L"BODY"))
        {
            if (tag == L"BODY")
                StartBody();
            MergeAttributes(pElement, tag == L"HTML" ? m_pHtml : tag == L"HEAD" ? m_pHead : m_pBody);
            return;
        }
        // Applies until the body begins; later head elements stay where they are written.
        if (m_bDocument && !m_bBodyStarted && CDomTags::IsHeadContent(tag))
        {
            AddElement(pElement, m_pHead);
            return;
        }
        StartBody();
        if (!CloseImplied(tag))
        {
            // Just the tag is dropped; the text and elements after it go into the current element.
            pElement->Release();  // table structure outside any table
            return;
        }
        // Current() is asked after CloseImplied, which may have closed or opened elements.
        AddElement(pElement, Current());
    }

    void AddElement(CDomNode* pElement, CDomNode* pParent)
    {
        const std::wstring& tag = pElement->Tag();
        pParent->InsertBefore(pElement, nullptr);
        pElement->Release();
        // Void elements have no content and raw ones are read to their end at once, so neither
        // goes on the stack. Of the rest, one placed in HEAD is not opened either, as HEAD is not
        // the current element.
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
        // The element has no place in the text. Close fills in the end, since -1 counts as not
        // set.
        p->m_nSourceStart = p->m_nSourceEnd = -1;
        Current()->InsertBefore(p, nullptr);
        p->Release();
        Open(p);
    }

    // A list item ends at the next one when nothing but a paragraph was opened inside it.
    void CloseOpenItem(long item)
    {
        // No item is open, or the item is the root, which must stay.
        if (item < 1)
            return;
        // With LI at 3 and P at 4 the walk reaches 3 and both are closed. With LI at 3 and UL at 4
        // it stops at 4, so the new item belongs to the inner list.
        size_t i = m_stack.size() - 1;
        while (i > static_cast<size_t>(item) && m_stack[i]->Is(L"P"))
            --i;
        if (i == static_cast<size_t>(item))
            CloseTo(item);
    }

    // Closes what the new tag ends; false when the tag has no place here.
    bool CloseImplied(const std::wstring& tag)
    {
        // A paragraph beyond the nearest scope boundary is not touched.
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
            // Leaves the innermost table or one of its sections as the current element; a row
            // straight under TABLE gets a TBODY.
            CloseAbove(table, {L"TABLE", L"TBODY", L"THEAD", L"TFOOT"});
            if (Current()->Is(L"TABLE"))
                OpenImplied(L"TBODY");
        }
        else if (CDomTags::IsCell(tag))
        {
            // For "<table><td>" the current element is TABLE, so TBODY and then TR are opened and
            // the cell goes into that row.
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
        // Content after "</body>" or "</html>" therefore still goes into the body.
        if (m_bDocument && (tag == L"HTML" || tag == L"HEAD" || tag == L"BODY"))
            return;
        long position = Top(tag.c_str());
        // No such element is open, or it is a root that stays open to the end.
        if (position <= 0 || (m_bDocument && position <= 1))
            return;
        bool tablePart = tag == L"TABLE" || tag == L"TR" || CDomTags::IsCell(tag) || CDomTags::IsTableSection(tag);
        // Table parts may close across scope boundaries but not out of the innermost table: with a
        // row at 4 and an inner table at 6, "</tr>" in that table is ignored.
        if (tablePart ? position < TableTop() : !InScope(position))
            return;
        CDomNode* pClosed = m_stack[position];
        // Closes what is inside the element first, so that only the named one is marked as having
        // its end tag.
        CloseTo(position + 1);
        pClosed->m_bEndTagWritten = true;
        pClosed->m_nSourceEnd = Offset(m_p);
        Close();
    }
};
}

std::wstring CDomParser::DecodeBytes(const char* pBytes, size_t nBytes, unsigned nCodePage)
{
    return CDomSourceText(pBytes, nBytes, nCodePage).All();
}

void CDomParser::ParseDocument(CDomSourceText& source, CDomNode* pDocument)
{
    // The old content goes first. A child that someone else holds lives on outside the document.
    while (CDomNode* pChild = pDocument->First())
    {
        pChild->AddRef();
        pChild->Detach();
        pChild->Release();
    }
    CTreeBuilder builder(source, pDocument, true);
    builder.Run();
}

std::vector<CDomNode*> CDomParser::ParseFragment(const std::wstring& strText, const std::wstring& strContextTag)
{
    CDomNode* pContainer = new CDomNode(CHtmlNode::kindElement, strContextTag);
    CDomSourceText source(strText);
    CTreeBuilder builder(source, pContainer, false);
    builder.Run();
    std::vector<CDomNode*> nodes;
    while (CDomNode* pChild = pContainer->First())
    {
        // Detach drops the container's reference; this one passes to the caller, who has to
        // release each node returned.
        pChild->AddRef();
        pChild->Detach();
        nodes.push_back(pChild);
    }
    pContainer->Release();
    return nodes;
}
