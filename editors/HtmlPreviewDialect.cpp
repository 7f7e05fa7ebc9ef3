/*
 * Turns a parsed HTML tree into the tag text that CPPHtmlDrawer lays out. HtmlPreviewDialect walks
 * the tree and hands each node to DialectWriter::Open, which writes the opening and gives back a
 * closing string; Close gets that string once the children are done. The writer's flags for line
 * start, pending space and indent carry over from node to node, so nodes have to come in document
 * order. Tags go out raw through Write, page text through Text and Flush, which escape it.
 * HtmlTextPreviewDialect parses HTML text first and then runs the same walk.
 */
#include "editors/HtmlPreviewDialect.h"
#include <cctype>
#include <string>
#include <vector>
#include "framework/DomDocument.h"
#include "framework/DomProperties.h"

namespace
{
// Tables nested deeper than the drawer lays out are shown as their cells' lines.
const int kMaxTableDepth = 24;

bool IsOneOf(const CDomNode* p, std::initializer_list<const wchar_t*> tags)
{
    for (const wchar_t* pszTag : tags)
        if (p->Is(pszTag))
            return true;
    return false;
}

std::string Ansi(const std::wstring& s)
{
    if (s.empty())
        return std::string();
    // The first call only counts. The length is passed explicitly, so n includes no terminator; a
    // length of 0 would make the call fail, hence the test above.
    const int n = ::WideCharToMultiByte(CP_ACP, 0, s.data(), (int)s.size(), nullptr, 0, "?", nullptr);
    std::string out(n, '\0');
    ::WideCharToMultiByte(CP_ACP, 0, s.data(), (int)s.size(), &out[0], n, "?", nullptr);
    return out;
}

// An attribute value as the drawer's tag parser reads it: quoted, without quotes or angle brackets.
std::string AttrValue(const CDomNode* p, const wchar_t* pszName)
{
    const std::wstring* pValue = p->FindAttribute(pszName);
    if (!pValue)
        return std::string();
    // The filter runs on the converted bytes, so a character that the code page turns into a quote
    // or bracket is dropped as well: a"b<c comes out as abc. A missing attribute and an empty one
    // look the same to the caller.
    std::string s;
    for (char c : Ansi(*pValue))
        if (c != '"' && c != '<' && c != '>')
            s += c;
    return s;
}

// A property as text, as scripts read it ("1" or "" for a flag); empty when the element has none.
std::wstring Property(const CDomNode* p, const wchar_t* pszName)
{
    VARIANT value;
    if (!CDomProperties::Get(const_cast<CDomNode*>(p), pszName, &value))
        return std::wstring();
    std::wstring text;
    if (value.vt == VT_BOOL)
        text = value.boolVal ? L"1" : L"";
    else if (value.vt == VT_BSTR && value.bstrVal)
        text.assign(value.bstrVal, ::SysStringLen(value.bstrVal));
    ::VariantClear(&value);
    return text;
}

// The texts of a select's chosen options, separated by commas.
std::wstring ChosenTexts(const CDomNode* pSelect)
{
    std::wstring texts;
    for (const CDomNode* p = pSelect->First(); p; p = p->NextInOrder(pSelect, false))
        if (p->Is(L"OPTION") && !Property(p, L"selected").empty())
            texts += (texts.empty() ? L"" : L", ") + Property(p, L"text");
    return texts;
}

// Holds the output and the layout state of one walk. Open and Close have to be called in pairs,
// because Close takes back the counters and stack entries that Open raised; a missed Close would
// leave later text indented, preformatted or counted as part of a table.
class DialectWriter
{
public:
    std::string m_out;

    // Writes the opening of the node; returns what closes it, or FALSE when its children are skipped.
    bool Open(const CDomNode* p, std::string& strClose)
    {
        if (p->Kind() == CHtmlNode::kindText)
        {
            if (!IsInsideTableStructure(p))
                Text(p->Text());
            return false;
        }
        if (!p->IsElement())
            return false;
        if (IsOneOf(p, {L"HEAD", L"SCRIPT", L"STYLE", L"TITLE", L"NOSCRIPT"}))
            return false;
        if (p->Is(L"BR"))
        {
            Break();
            return false;
        }
        if (p->Is(L"HR"))
        {
            BlockEdge();
            Write("<hr");
            Attr(p, L"width", "width");
            Attr(p, L"size", "size");
            Attr(p, L"color", "color");
            Write(">");
            Break();
            return false;
        }
        if (p->Is(L"IMG"))
        {
            Image(p);
            return false;
        }
        if (p->Is(L"INPUT"))
        {
            Input(p);
            return false;
        }
        if (p->Is(L"SELECT"))
        {
            FlushSpace();
            Text(L"[" + ChosenTexts(p) + L"]");
            return false;
        }
        if (p->Is(L"TEXTAREA"))
        {
            // The value is read as a property and the child nodes are skipped, so the text is not
            // written twice. Raising m_nPre keeps its line breaks and runs of spaces.
            BlockEdge();
            m_nPre++;
            Text(Property(p, L"value"));
            m_nPre--;
            BlockEdge();
            return false;
        }
        if (p->Is(L"BUTTON"))
        {
            FlushSpace();
            Text(L"[");
            strClose = "]";
            return true;
        }
        if (p->Is(L"TABLE"))
            return OpenTable(p, strClose);
        // The depth test comes first, so back() is not called on an empty vector. In a flat table
        // rows and cells get no tags, as no table tag was written to hold them.
        if (m_nTableDepth > 0 && m_nTableDepth <= kMaxTableDepth && m_tableFlat.back() == false)
        {
            if (p->Is(L"TR"))
            {
                Write("<tr>");
                strClose = "</tr>";
                return true;
            }
            if (p->Is(L"TD") || p->Is(L"TH"))
            {
                Write("<td");
                Attr(p, L"colspan", "colspan");
                Attr(p, L"rowspan", "rowspan");
                Attr(p, L"bgcolor", "bgcolor");
                Attr(p, L"align", "align");
                Write(">");
                // A cell starts a line without a break: leading white space is dropped and a P or
                // DIV that comes first writes no break. A space still pending from the cell before
                // must not slip in.
                m_bLineStart = true;
                m_bSpace = false;
                strClose = p->Is(L"TH") ? "</b></td>" : "</td>";
                if (p->Is(L"TH"))
                    Write("<b>");
                return true;
            }
        }
        if (IsOneOf(p, {L"B", L"STRONG"}))
            return Wrap("<b>", "</b>", strClose);
        if (IsOneOf(p, {L"I", L"EM"}))
            return Wrap("<i>", "</i>", strClose);
        if (IsOneOf(p, {L"U", L"INS"}))
            return Wrap("<u>", "</u>", strClose);
        if (IsOneOf(p, {L"S", L"STRIKE", L"DEL"}))
            return Wrap("<s>", "</s>", strClose);
        if (p->Is(L"FONT"))
            return OpenFont(p, strClose);
        if (p->Is(L"A") && p->FindAttribute(L"href"))
        {
            FlushSpace();
            Write("<a href=\"" + AttrValue(p, L"href") + "\">");
            strClose = "</a>";
            return true;
        }
        if (IsOneOf(p, {L"UL", L"OL", L"MENU", L"DIR"}))
        {
            BlockEdge();
            m_lists.push_back(p->Is(L"OL") ? 1 : 0);
            // The byte 1 separates the closing tags from a word that tells Close what to undo.
            // Where that word starts with a hex digit, as block does, the literal is split in two,
            // or the b would be read as part of the escape.
            strClose = "\x01list";
            return true;
        }
        if (p->Is(L"LI"))
        {
            BlockEdge();
            Indent(m_lists.size());
            // The number goes up after use, so items read 1., 2., 3., and an inner list counts on
            // its own entry. The bullet is written raw and leaves m_bLineStart set, so white space
            // at the start of the item is dropped.
            if (!m_lists.empty() && m_lists.back() > 0)
                Text(std::to_wstring(m_lists.back()++) + L". ");
            else
                Write("\x95 ");
            strClose = "\x01" "block";
            return true;
        }
        if (IsOneOf(p, {L"H1", L"H2", L"H3", L"H4", L"H5", L"H6"}))
        {
            BlockEdge();
            const std::string strAlign = OpenAlign(p);
            Write("<b>");
            strClose = "</b>" + strAlign + "\x01" "block";
            return true;
        }
        if (p->Is(L"PRE") || p->Is(L"XMP"))
        {
            BlockEdge();
            m_nPre++;
            strClose = "\x01pre";
            return true;
        }
        if (p->Is(L"BLOCKQUOTE"))
        {
            BlockEdge();
            m_nQuotes++;
            strClose = "\x01quote";
            return true;
        }
        if (IsOneOf(p, {L"P", L"DIV", L"ADDRESS", L"CENTER", L"DL", L"DT", L"DD", L"FORM",
                        L"CAPTION", L"FIELDSET"}))
        {
            BlockEdge();
            strClose = OpenAlign(p) + "\x01" "block";
            return true;
        }
        return true;
    }

    void Close(const std::string& strClose)
    {
        // What stands before the marker is written as it is; the word after it selects the state
        // to undo, and block undoes none. Without a marker the element is inline, so no line is
        // ended.
        size_t marker = strClose.find('\x01');
        Write(strClose.substr(0, marker));
        if (marker == std::string::npos)
            return;
        const std::string what = strClose.substr(marker + 1);
        if (what == "list" && !m_lists.empty())
            m_lists.pop_back();
        else if (what == "pre")
            m_nPre--;
        else if (what == "quote")
            m_nQuotes--;
        else if (what == "table")
        {
            // Depth and m_tableFlat shrink together, for a flat table too. Clearing m_bLineStart
            // makes the BlockEdge below write a break even after an empty last cell, so what
            // follows starts on a new line.
            m_nTableDepth--;
            m_tableFlat.pop_back();
            m_bLineStart = false;
        }
        BlockEdge();
    }

private:
    bool m_bLineStart = true;
    // White space was seen after text but is not written yet: the next text or inline tag writes
    // it, a break drops it.
    bool m_bSpace = false;
    int m_nPre = 0;
    int m_nQuotes = 0;       // BLOCKQUOTE levels around the text: one tab each
    bool m_bIndented = false;  // the line's indent is written
    int m_nTableDepth = 0;
    std::vector<bool> m_tableFlat;  // tables too deep for the drawer, written as lines
    std::vector<int> m_lists;       // 0 bulleted, else the next number

    void Write(const std::string& s) { m_out += s; }

    // A block's own alignment (its align attribute, or CENTER) opened; returns what closes it.
    std::string OpenAlign(const CDomNode* p)
    {
        std::string strAlign = AttrValue(p, L"align");
        for (char& c : strAlign)
            c = (char)tolower((unsigned char)c);
        if (p->Is(L"CENTER") || strAlign == "middle")
            strAlign = "center";
        if (strAlign != "center" && strAlign != "right" && strAlign != "left")
            return std::string();
        Write("<" + strAlign + ">");
        return "</" + strAlign + ">";
    }

    void Image(const CDomNode* p)
    {
        // Only the part after the last slash is shown: img/a/logo.gif becomes logo.gif. A src that
        // is missing or ends in a slash leaves no name, so the alt text is used.
        std::string name = AttrValue(p, L"src");
        const size_t slash = name.find_last_of("/\\");
        if (slash != std::string::npos)
            name = name.substr(slash + 1);
        if (name.empty())
            name = AttrValue(p, L"alt");
        Text(L"[image] ");
        Text(std::wstring(name.begin(), name.end()));
    }

    // A form control as the page's scripts left it: a field in brackets, a box ticked or not.
    void Input(const CDomNode* p)
    {
        const std::wstring type = Property(p, L"type"), value = Property(p, L"value");
        const bool bChecked = !Property(p, L"checked").empty();
        FlushSpace();
        if (type == L"hidden")
            return;
        // A submit or reset without a value gets a standard caption, a plain button stays blank.
        // Types not named here are shown as a text field, a password with one star for each
        // character.
        if (type == L"image")
            Image(p);
        else if (type == L"checkbox")
            Text(bChecked ? L"[x]" : L"[ ]");
        else if (type == L"radio")
            Text(bChecked ? L"(o)" : L"( )");
        else if (type == L"submit" || type == L"reset" || type == L"button")
            Text(L"[ " + (value.empty() && type != L"button" ? CaptionOf(type) : value) + L" ]");
        else
            Text(L"[" + (type == L"password" ? std::wstring(value.size(), L'*') : value) + L"]");
    }

    static std::wstring CaptionOf(const std::wstring& strType) { return strType == L"reset" ? L"Reset" : L"Submit"; }

    // A space pending before an inline element goes before its tag.
    void FlushSpace()
    {
        if (m_bSpace)
            Write(" ");
        m_bSpace = false;
    }

    bool Wrap(const char* pszOpen, const char* pszClose, std::string& strClose)
    {
        FlushSpace();
        Write(pszOpen);
        strClose = pszClose;
        return true;
    }

    void Attr(const CDomNode* p, const wchar_t* pszName, const char* pszDialect)
    {
        if (p->FindAttribute(pszName))
            Write(std::string(" ") + pszDialect + "=\"" + AttrValue(p, pszName) + "\"");
    }

    // The tabs of the quote levels and as many more at the start of a line.
    void Indent(size_t nMore)
    {
        for (size_t i = 0; i < (size_t)m_nQuotes + nMore; i++)
            Write("<t>");
        m_bIndented = true;
    }

    void Break()
    {
        Write("<br>");
        m_bIndented = false;
        m_bLineStart = true;
        m_bSpace = false;
    }

    void BlockEdge()
    {
        // Writes a break only after text, so several blocks that end and begin at one spot make
        // one break, not one each.
        if (!m_bLineStart)
            Break();
    }

    // Text between table parts (not inside a cell) is the source's layout only.
    bool IsInsideTableStructure(const CDomNode* p) const
    {
        // Looks at the direct parent alone: text in a cell has TD or TH above it and stays.
        const CDomNode* pParent = p->Parent();
        return pParent && m_nTableDepth > 0 && IsOneOf(pParent, {L"TABLE", L"TBODY", L"THEAD", L"TFOOT", L"TR"});
    }

    bool OpenTable(const CDomNode* p, std::string& strClose)
    {
        BlockEdge();
        m_nTableDepth++;
        // Level 24 is still written as a table, level 25 is flat. A flat one writes no tags, yet
        // its closing string carries the marker, so that Close lowers the depth and pops
        // m_tableFlat for it too.
        const bool bFlat = m_nTableDepth > kMaxTableDepth;
        m_tableFlat.push_back(bFlat);
        strClose = bFlat ? "\x01table" : "</table>\x01table";
        if (bFlat)
            return true;
        Write("<table");
        const std::string border = AttrValue(p, L"border");
        Write(" border=\"" + (border.empty() ? std::string("0") : border) + "\"");
        Attr(p, L"bgcolor", "bgcolor");
        Attr(p, L"bordercolor", "bordercolor");
        Attr(p, L"cellpadding", "cellpadding");
        Attr(p, L"cellspacing", "cellspacing");
        Write(">");
        return true;
    }

    bool OpenFont(const CDomNode* p, std::string& strClose)
    {
        FlushSpace();
        Write("<font");
        const std::string face = AttrValue(p, L"face");
        if (!face.empty())
            Write(" face=\"" + face.substr(0, face.find(',')) + "\"");
        const std::string size = AttrValue(p, L"size");
        if (!size.empty())
        {
            // HTML sizes 1 to 7 in points. A signed size counts from the base size 3: +1 gives 4
            // and so 14pt, -1 gives 2 and so 10pt. The clamp keeps the index inside the table: 9
            // gives 36pt, and a word that is no number reads as 0 and gives 8pt.
            static const int points[] = {8, 10, 12, 14, 18, 24, 36};
            int n = atoi(size.c_str());
            if (size[0] == '+' || size[0] == '-')
                n += 3;
            n = n < 1 ? 1 : (n > 7 ? 7 : n);
            Write(" size=\"" + std::to_string(points[n - 1]) + "pt\"");
        }
        Attr(p, L"color", "color");
        Write(">");
        strClose = "</font>";
        return true;
    }

    void Text(const std::wstring& strText)
    {
        // Outside preformatted text a run of white space shrinks to one space, held in m_bSpace
        // until a visible character follows, even if that comes in a later call. At the start of a
        // line it is dropped.
        std::wstring s;
        for (wchar_t c : strText)
        {
            if (m_nPre > 0)
            {
                if (c == L'\n')
                {
                    // The collected text goes out first, since Break writes straight to the
                    // output. Carriage returns are skipped, so a CR and LF pair makes one break.
                    Flush(s);
                    Break();
                    continue;
                }
                if (c == L'\r')
                    continue;
                if (c == L'\t')
                    c = L' ';
                s += c;
                m_bLineStart = false;
                continue;
            }
            if (c == L' ' || c == L'\t' || c == L'\r' || c == L'\n' || c == L'\f')
            {
                if (!m_bLineStart)
                    m_bSpace = true;
                continue;
            }
            if (m_bLineStart && !m_bIndented && m_nQuotes > 0)
            {
                // The quote tabs wait for the first visible character, so a line without text gets
                // none; a list item, already marked by Indent, gets no second set.
                Flush(s);
                Indent(0);
            }
            if (m_bSpace)
                s += L' ';
            m_bSpace = false;
            m_bLineStart = false;
            // A no-break space is not caught by the white space test above and becomes a plain
            // space here, so several in a row stay several.
            s += c == 0xA0 ? L' ' : c;
        }
        Flush(s);
    }

    void Flush(std::wstring& s)
    {
        // A doubled bracket stands for a literal one: a<b is written as a<<b, so the drawer does
        // not take it for a tag.
        for (char c : Ansi(s))
            m_out += c == '<' ? std::string("<<") : std::string(1, c);
        s.clear();
    }
};
}

CString HtmlPreviewDialect(const CDomNode* pRoot)
{
    if (!pRoot)
        return CString();
    DialectWriter writer;
    struct Open { const CDomNode* pNode; std::string strClose; };
    std::vector<Open> stack;
    const CDomNode* p = pRoot->First();
    while (p)
    {
        std::string strClose;
        if (writer.Open(p, strClose) && p->First())
        {
            stack.push_back({p, strClose});
            p = p->First();
            continue;
        }
        writer.Close(strClose);
        // Climbs out of each parent whose last child is done and closes it, innermost first. The
        // climb stops at a node with a next sibling or, with the stack empty, at a top node
        // without one, which ends the walk.
        while (!p->Next() && !stack.empty())
        {
            writer.Close(stack.back().strClose);
            p = stack.back().pNode;
            stack.pop_back();
        }
        p = p->Next();
    }
    // The body's text colour, as the page or a script gave it, colours all of it.
    const std::string colour = pRoot->Is(L"BODY") ? Ansi(Property(pRoot, L"text")) : std::string();
    // A quote or bracket in the colour would end the attribute early, so such a colour is dropped
    // whole and the page stays in its base colour.
    if (colour.empty() || colour.find_first_of("\"<>") != std::string::npos)
        return CString(writer.m_out.c_str());
    return CString(("<font color=\"" + colour + "\">" + writer.m_out + "</font>").c_str());
}

CString HtmlTextPreviewDialect(const CString& strHtml)
{
    CDomDocument* pDocument = new CDomDocument;
    pDocument->LoadText(strHtml, (size_t)strHtml.GetLength());
    // The document itself is the root when no BODY is found, and then no body colour applies.
    // pBody points into the tree, so the document is released only after the dialect is built.
    const CDomNode* pBody = pDocument;
    for (const CDomNode* p = pDocument->First(); p; p = p->NextInOrder(pDocument, false))
        if (p->Is(L"BODY"))
        {
            pBody = p;
            break;
        }
    const CString strDialect = HtmlPreviewDialect(pBody);
    pDocument->Release();
    return strDialect;
}
