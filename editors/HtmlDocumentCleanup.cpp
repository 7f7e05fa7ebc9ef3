// Cleanup of cHtmlDocument: reduces the document to the elements the editor supports.
#include <vector>
#include "editors/HtmlDocument.h"
#include "editors/HtmlTableRow.h"

namespace
{
const char kRemovedWithContent[] =
    "<COLGROUP><SCRIPT><NOSCRIPT><FRAMESET><IFRAME><LAYER><SELECT><OBJECT><APPLET><CAPTION><MAP>";
const char kInlineRemovedWhenEmpty[] = "<A><SPAN><FONT><EM><I><STRONG><B><U><NOBR><THEAD><TFOOT><TR><TITLE>";
const char kStructureKept[] = "<HTML><BODY><HEAD><DIV><BR><TABLE><TBODY><TR><TD><OL><UL><LI><HR><IMG><WBR>";
const char kHeadings[] = "<H1><H2><H3><H4><H5><H6>";
const char kStyleKept[] = "<FONT><TABLE><IMG>";
const char* const kRemovedAttributes[] = {"className", "onMousedown", "onMouseover", "onMouseout", "onClick",
                                          "onLoad"};

bool InList(const char* pszList, const CString& strTag) { return strstr(pszList, strTag) != nullptr; }

void Record(const CString& strTag, CString& strRemoved)
{
    if (strTag.GetLength() > 1 && strTag[1] != '/' && strRemoved.Find(strTag) < 0)
        strRemoved += " " + strTag;
}
}

void CHtmlEditor::cHtmlDocument::Cleanup()
{
    if (!IsValid())
        return;
    GetBody(TRUE);
    CString removed;
    CleanElement(GetHtmlElement(), removed);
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
    struct Frame
    {
        cHtmlElement element;
        CString tag;
        CHtmlRef<CHtmlNodeList> children;
        int nNext = -1;
        bool bEntered = false;
    };
    std::vector<Frame> stack(1);
    stack[0].element = element;
    while (!stack.empty())
    {
        Frame& frame = stack.back();
        if (!frame.bEntered)
        {
            frame.bEntered = true;
            cHtmlElement& e = frame.element;
            frame.tag = e.IsValid() ? e.GetTagName() : CString();
            if (frame.tag.IsEmpty())
            {
                stack.pop_back();
                continue;
            }
            CString t = "<" + frame.tag + ">";
            frame.tag = t;
            if (InList(kRemovedWithContent, t))
            {
                e.RemoveWithContent();
                Record(t, strRemoved);
                stack.pop_back();
                continue;
            }
            if (t == "<STYLE>" || (t == "<META>" && [&] {
                                       CString outer = e.GetOuterHTML();
                                       return outer.MakeUpper().Find("REFRESH", 1) > 0;
                                   }()))
            {
                e.RemoveWithContent();
                stack.pop_back();
                continue;
            }
            if (t == "<META>")
            {
                stack.pop_back();
                continue;
            }
            if (t == "<TH>")
            {
                cHtmlTableRow row(e.GetParent().GetRef());
                if (row.IsValid() && row.RemoveWithContent())
                    Record(t, strRemoved);
                stack.pop_back();
                continue;
            }
            if (!InList(kStyleKept, t))
                e.RemoveAttribute("Style");
            for (const char* pszAttribute : kRemovedAttributes)
                e.RemoveAttribute(pszAttribute);
            frame.nNext = e.GetChildren(frame.children) - 1;
        }
        if (frame.nNext >= 0)
        {
            Frame child;
            child.element = CollectionItem(frame.children.Get(), frame.nNext--);
            stack.push_back(child);
            continue;
        }
        cHtmlElement e = frame.element;
        CString t = frame.tag;
        stack.pop_back();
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
            Record(t, strRemoved);
    }
}

BOOL CHtmlEditor::cHtmlDocument::ReplaceHeading(const CString& strTag, cHtmlElement& element)
{
    int nSize = 2;
    if (strTag.GetLength() == 4 && strTag[1] == 'H' && strTag[2] >= '1' && strTag[2] <= '6')
        nSize = 7 - (strTag[2] - '0');
    CString html;
    html.Format("<DIV><FONT size=%d><B>%s</B></FONT></DIV>", nSize, element.GetInnerHTML());
    if (!element.InsertHTML(html, FALSE, FALSE))
        return FALSE;
    return element.RemoveWithContent();
}

BOOL CHtmlEditor::cHtmlDocument::ReplaceParagraph(cHtmlElement& element)
{
    CString html = "<DIV>&nbsp;</DIV><DIV>" + element.GetInnerHTML() + "</DIV>";
    if (element.GetOuterHTML().Find("</P>", 1) > 0)
        html += "<DIV>&nbsp;</DIV>";
    if (!element.InsertHTML(html, FALSE, FALSE))
        return FALSE;
    return element.RemoveWithContent();
}
