// Cleanup of cHtmlDocument: reduces the document to the elements the editor supports.
#include <string>
#include <unordered_set>
#include <vector>
#include "editors/HtmlDocument.h"
#include "editors/HtmlTableRow.h"

namespace
{
// The tag lists are searched as plain text by InList, so each name keeps its angle brackets.
const char kRemovedWithContent[] =
    "<COLGROUP><SCRIPT><NOSCRIPT><FRAMESET><IFRAME><LAYER><SELECT><OBJECT><APPLET><CAPTION><MAP>";
// TR is also in kStructureKept; this list is tested first, so a row without content goes.
const char kInlineRemovedWhenEmpty[] = "<A><SPAN><FONT><EM><I><STRONG><B><U><NOBR><THEAD><TFOOT><TR><TITLE>";
// BLOCKQUOTE holds what Indent indents.
const char kStructureKept[] = "<HTML><BODY><HEAD><DIV><BR><TABLE><TBODY><TR><TD><OL><UL><LI><HR><IMG><WBR><BLOCKQUOTE>";
const char kHeadings[] = "<H1><H2><H3><H4><H5><H6>";
const char kStyleKept[] = "<FONT><TABLE><IMG>";
const char* const kRemovedAttributes[] = {"className", "onMousedown", "onMouseover", "onMouseout", "onClick",
                                          "onLoad"};

// The brackets make the match exact: "<B>" is not found inside "<BODY>" or "<BR>", where a bare
// "B" would be.
bool InList(const char* pszList, const CString& strTag) { return strstr(pszList, strTag) != nullptr; }

// The removed-tags text, with a set of the tags in it.
class CRemovedTags
{
public:
    // Keeps a reference to the caller's text, which must outlive this object. Tags already in the
    // text seed the set, so a later Record of them adds nothing.
    explicit CRemovedTags(CString& strText) : m_strText(strText)
    {
        int nStart = 0;
        for (CString tag = strText.Tokenize(" ", nStart); !tag.IsEmpty(); tag = strText.Tokenize(" ", nStart))
            m_tags.insert(tag.GetString());
    }
    void Record(const CString& strTag)
    {
        // The length test comes first because index 1 is read next. Closing tags are passed over,
        // and insert's second value is true only for a tag not seen before, so two APPLETs are
        // listed once.
        if (strTag.GetLength() > 1 && strTag[1] != '/' && m_tags.insert(strTag.GetString()).second)
            m_strText += " " + strTag;
    }

private:
    CString& m_strText;
    std::unordered_set<std::string> m_tags;
};
}

void CHtmlEditor::cHtmlDocument::Cleanup()
{
    if (!IsValid())
        return;
    // Called for its effect alone: a page without a body is to have one before the walk starts.
    GetBody(TRUE);
    CString removed;
    CleanElement(GetHtmlElement(), removed);
    // Sent, not posted, so the notified window has dealt with the cleaned page before the message
    // box below holds things up.
    if (m_pOwner)
        m_pOwner->PostNotify(notifyCleaned, FALSE);
    if (!removed.IsEmpty())
        ShowMessage("The following tags have been removed as the Editor does not support them:\n" + removed,
                    "Unsupported Tags", MB_OK | MB_ICONEXCLAMATION);
}

// Children are cleaned, last to first, before their parent is replaced or unwrapped;
// the walk keeps its own stack.
void CHtmlEditor::cHtmlDocument::CleanElement(cHtmlElement element, CString& strRemoved)
{
    // Each frame is visited at least twice: first to judge the element and list its children, last
    // to replace, unwrap or drop it. bEntered tells the visits apart, and nNext counts down to -1
    // as children are handed out.
    struct Frame
    {
        cHtmlElement element;
        CString tag;
        CHtmlRef<CHtmlNodeList> children;
        int nNext = -1;
        bool bEntered = false;
    };
    CRemovedTags removed(strRemoved);
    std::vector<Frame> stack(1);
    stack[0].element = element;
    while (!stack.empty())
    {
        // This reference is good only until the stack grows or shrinks, so each push or pop below
        // is followed by continue or works on copies.
        Frame& frame = stack.back();
        if (!frame.bEntered)
        {
            frame.bEntered = true;
            cHtmlElement& e = frame.element;
            frame.tag = e.IsValid() ? e.GetTagName() : CString();
            // A child without a tag name leaves the walk here and stays in the page untouched.
            if (frame.tag.IsEmpty())
            {
                stack.pop_back();
                continue;
            }
            CString t = "<" + frame.tag + ">";
            frame.tag = t;
            // The subtree goes as a whole, so nothing inside it is walked or reported separately.
            if (InList(kRemovedWithContent, t))
            {
                e.RemoveWithContent();
                removed.Record(t);
                stack.pop_back();
                continue;
            }
            // STYLE, and a META whose markup mentions REFRESH in any letter case, go without being
            // recorded, so the user gets no message about them.
            if (t == "<STYLE>" || (t == "<META>" && [&] {
                                       CString outer = e.GetOuterHTML();
                                       return outer.MakeUpper().Find("REFRESH", 1) > 0;
                                   }()))
            {
                e.RemoveWithContent();
                stack.pop_back();
                continue;
            }
            // Other META elements stay as they are, with their attributes, because the walk leaves
            // them before the attribute removal below.
            if (t == "<META>")
            {
                stack.pop_back();
                continue;
            }
            // A header cell takes its whole row along, TD cells included. The tag is recorded only
            // when the row was really removed.
            if (t == "<TH>")
            {
                cHtmlTableRow row(e.GetParent().GetRef());
                if (row.IsValid() && row.RemoveWithContent())
                    removed.Record(t);
                stack.pop_back();
                continue;
            }
            // FONT, TABLE and IMG keep their inline style; elsewhere it is dropped.
            if (!InList(kStyleKept, t))
                e.RemoveAttribute("Style");
            for (const char* pszAttribute : kRemovedAttributes)
                e.RemoveAttribute(pszAttribute);
            // Starts at the last index, so removing or unwrapping a child does not shift the ones
            // still to come. Without children this is -1 and the element is finished on the next
            // pass.
            frame.nNext = e.GetChildren(frame.children) - 1;
        }
        if (frame.nNext >= 0)
        {
            Frame child;
            child.element = CollectionItem(frame.children.Get(), frame.nNext--);
            stack.push_back(child);
            continue;
        }
        // Copied before the pop, which destroys the frame they come from.
        cHtmlElement e = frame.element;
        CString t = frame.tag;
        stack.pop_back();
        // The order of these tests decides the outcome. A tag that is in none of the lists, such
        // as CENTER, is unwrapped: its content stays, and the tag is reported if the removal
        // worked.
        if (InList(kHeadings, t))
            ReplaceHeading(t, e);
        else if (t == "<P>")
            ReplaceParagraph(e);
        else if (InList(kInlineRemovedWhenEmpty, t))
        {
            if (e.IsEmpty())
                e.RemoveWithContent();
        }
        else if (!InList(kStructureKept, t) && e.RemoveKeepContent())
            removed.Record(t);
    }
}

// The replacement is put in front of the element's content, the content moves
// into it and the element goes: the same tree as writing the inner HTML into the
// replacement, without writing and reading the subtree again at every level.
BOOL CHtmlEditor::cHtmlDocument::ReplaceHeading(const CString& strTag, cHtmlElement& element)
{
    // Larger headings have smaller numbers, font sizes run the other way: H1 gives 7 - 1 = 6, H3
    // gives 4, H6 gives 1. A tag of another shape gets 2.
    int nSize = 2;
    if (strTag.GetLength() == 4 && strTag[1] == 'H' && strTag[2] >= '1' && strTag[2] <= '6')
        nSize = 7 - (strTag[2] - '0');
    CString html;
    html.Format("<DIV><FONT size=%d><B></B></FONT></DIV>", nSize);
    if (!element.InsertHTML(html, TRUE, TRUE))
        return FALSE;
    // The path is DIV, then FONT, then B. <H2>ab</H2> ends as <DIV><FONT
    // size=5><B>ab</B></FONT></DIV>.
    cHtmlElement replacement = FirstChild(element);
    cHtmlElement target = FirstChild(FirstChild(replacement));
    MoveFollowing(replacement, target);
    return element.RemoveKeepContent();
}

BOOL CHtmlEditor::cHtmlDocument::ReplaceParagraph(cHtmlElement& element)
{
    // The search is for an upper-case end tag in the element's own markup; it decides whether a
    // blank line follows the text as well as preceding it.
    BOOL bClosed = element.GetOuterHTML().Find("</P>", 1) > 0;
    CString html = "<DIV>&nbsp;</DIV><DIV></DIV>";
    if (bClosed)
        html += "<DIV>&nbsp;</DIV>";
    if (!element.InsertHTML(html, TRUE, TRUE))
        return FALSE;
    // The second DIV takes the text. Moving starts after the last inserted DIV, so the trailing
    // blank one is not swallowed: <P>x</P> gives a blank DIV, a DIV with x and another blank DIV.
    cHtmlElement target = FirstChild(element).GetNextElement();
    MoveFollowing(bClosed ? target.GetNextElement() : target, target);
    return element.RemoveKeepContent();
}

CHtmlEditor::cHtmlElement CHtmlEditor::cHtmlDocument::FirstChild(const cHtmlElement& element)
{
    CHtmlRef<CHtmlNodeList> children;
    return element.IsValid() && element.GetChildren(children) > 0 ? CollectionItem(children.Get(), 0)
                                                                    : cHtmlElement();
}

// Every node after one element moves, in order, to the end of another.
void CHtmlEditor::cHtmlDocument::MoveFollowing(const cHtmlElement& after, cHtmlElement& target)
{
    if (!after.IsValid() || !target.IsValid())
        return;
    // The next sibling is read afresh each time because AppendChild takes the node out of its old
    // place. A failed append must end the loop, or the same node would come up forever.
    for (NodeRef next(after.GetNode()->GetNextSibling()); next; next = NodeRef(after.GetNode()->GetNextSibling()))
        if (!NodeRef(target.GetNode()->AppendChild(next.Get())))
            return;
}
