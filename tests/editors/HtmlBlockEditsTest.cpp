/*
 * Runs the edits and queries for blocks, lists, fonts and alignment on small pieces of HTML and
 * compares the outcome as text. EditRange parses a source, runs one edit on a range of it and
 * writes the body out again; EditAt narrows that to the node at a caret, and Check runs a table of
 * such cases. CheckQuery does the same for functions that only answer something about the node. A
 * new document is parsed for each case, so no edit sees the result of another.
 */
#include <gtest/gtest.h>
#include <functional>
#include <string>
#include "editors/HtmlBlockEdits.h"
#include "framework/DomDocument.h"

namespace
{
// The body's HTML after the edit of the selection (from the first '|' in the source to the second,
// or the caret at the only one; taken out), line breaks left out; "failed" when the edit reports
// that it could not act.
std::string EditRange(std::string html, const std::function<BOOL(CDomNode*, int, int)>& edit)
{
    // The first mark goes before the second is looked for, so both positions count in the text
    // without marks. For "a|bc|d" start is 1, the text becomes "abc|d", end is 3 and the selection
    // holds "bc". A source needs at least one mark: without it find gives npos and erase throws.
    const size_t start = html.find('|');
    html.erase(start, 1);
    size_t end = html.find('|');
    if (end == std::string::npos)
        end = start;
    else
        html.erase(end, 1);
    CDomDocument* pDocument = new CDomDocument;
    pDocument->LoadText(html.data(), html.size());
    std::string out = "failed";
    if (edit(pDocument, (int)start, (int)end))
    {
        out.clear();
        // The parser makes a BODY where the source writes none, so the cases can leave it out.
        for (CDomNode* p = pDocument->First(); p; p = p->NextInOrder(pDocument, false))
            if (p->Is(L"BODY"))
            {
                BSTR inner = p->GetInnerHTML();
                // An empty body may come as a null string, hence the test of q. Characters are
                // narrowed to char, so the sources should stay within ASCII.
                for (const wchar_t* q = inner; q && *q; q++)
                    if (*q != L'\r' && *q != L'\n')
                        out += (char)*q;
                ::SysFreeString(inner);
            }
    }
    pDocument->Release();
    return out;
}

// The same for an edit of the node at the caret.
std::string EditAt(const std::string& html, const std::function<BOOL(CDomNode*)>& edit)
{
    // NodeAt takes a position in the source, tags included, not one in the visible text.
    return EditRange(html, [&](CDomNode* pRoot, int nStart, int) { return edit(CHtmlBlockEdits::NodeAt(pRoot, nStart)); });
}

// For Check expected is the body after the edit or "failed", for CheckQuery the answer of the
// query.
struct Case
{
    const char* html;
    const char* expected;
};

void Check(const Case* cases, size_t n, const std::function<BOOL(CDomNode*)>& edit)
{
    for (size_t i = 0; i < n; i++)
        EXPECT_EQ(cases[i].expected, EditAt(cases[i].html, edit)) << cases[i].html;
}

// Each case's answer of the query about the node at the caret ('|' in the source).
void CheckQuery(const Case* cases, size_t n, const std::function<CString(CDomNode*)>& query)
{
    for (size_t i = 0; i < n; i++)
    {
        std::string html = cases[i].html;
        const size_t caret = html.find('|');
        html.erase(caret, 1);
        CDomDocument* pDocument = new CDomDocument;
        pDocument->LoadText(html.data(), html.size());
        // The query has to run before the document is released, as the node belongs to it.
        EXPECT_STREQ(cases[i].expected, query(CHtmlBlockEdits::NodeAt(pDocument, (int)caret))) << cases[i].html;
        pDocument->Release();
    }
}
}

TEST(HtmlBlockEdits, BlockFormatsRenameWrapOrTakeTheCaretsBlockOutOfItsList)
{
    // A renamed block keeps its attributes. In a table cell the heading goes inside the TD, which
    // stays. An item leaving its list splits it, with the items before and after in lists of their
    // own, and a list that loses its only item goes altogether.
    const Case heading[] = {
        {"<DIV align=center>t|wo</DIV><DIV>x</DIV>", "<H2 align=center>two</H2><DIV>x</DIV>"},
        {"<H1>o|ne</H1>", "<H2>one</H2>"},
        {"a <B>b|</B><BR>c<DIV>d</DIV>", "<H2>a <B>b</B><BR>c</H2><DIV>d</DIV>"},  // the inline run up to the block
        {"<TABLE><TR><TD>c|ell</TD></TR></TABLE>",
         "<TABLE><TBODY><TR><TD><H2>cell</H2></TD></TR></TBODY></TABLE>"},
        {"<UL><LI>a</LI><LI>b|</LI><LI>c</LI></UL>", "<UL><LI>a</LI></UL><H2>b</H2><UL><LI>c</LI></UL>"},
        {"<UL><LI>on|ly</LI></UL>", "<H2>only</H2>"},
    };
    Check(heading, sizeof heading / sizeof heading[0],
          [](CDomNode* pAt) { return CHtmlBlockEdits::SetBlockFormat(pAt, "Heading 2"); });
    // In a list the list itself is renamed, so the item without the caret becomes numbered too.
    // Elsewhere the block or the loose text becomes the single item of a new list.
    const Case list[] = {
        {"<DIV>o|ne</DIV>", "<OL><LI>one</LI></OL>"},
        {"<UL><LI>a|</LI><LI>b</LI></UL>", "<OL><LI>a</LI><LI>b</LI></OL>"},
        {"tex|t", "<OL><LI>text</LI></OL>"},
    };
    Check(list, sizeof list / sizeof list[0],
          [](CDomNode* pAt) { return CHtmlBlockEdits::SetBlockFormat(pAt, "Numbered List"); });
    // BlockFormatAt can answer "Formatted" for a PRE, as the next test shows, but SetBlockFormat
    // does not take that name.
    EXPECT_EQ("failed", EditAt("<DIV>a|</DIV>", [](CDomNode* pAt) {
                  return CHtmlBlockEdits::SetBlockFormat(pAt, "Formatted");  // not one of the list
              }));
}

TEST(HtmlBlockEdits, TheBlockFormatAtTheCaretNamesItsBlock)
{
    // The nearest block decides: the B is passed over for its H3, while a DIV inside an item hides
    // the list around it.
    const Case cases[] = {
        {"<DIV>a|</DIV>", "Normal"},     {"<H3><B>a|</B></H3>", "Heading 3"},
        {"<OL><LI>a|</LI></OL>", "Numbered List"}, {"<UL><LI><DIV>a|</DIV></LI></UL>", "Normal"},
        {"<UL><LI>a|</LI></UL>", "Bulleted List"}, {"plain|", "Normal"},
        {"<PRE>a|</PRE>", "Formatted"},
    };
    CheckQuery(cases, sizeof cases / sizeof cases[0], CHtmlBlockEdits::BlockFormatAt);
}

TEST(HtmlBlockEdits, IndentNestsListItemsAndQuotesOtherBlocksAndOutdentTakesItBack)
{
    // An item moves into a list inside the item before it, joining at the end one that is already
    // there. The first item has no item before it, so a new list is put straight into the old one.
    const Case indent[] = {
        {"<UL><LI>a</LI><LI>b|</LI></UL>", "<UL><LI>a<UL><LI>b</LI></UL></LI></UL>"},
        {"<UL><LI>a<UL><LI>x</LI></UL></LI><LI>b|</LI></UL>", "<UL><LI>a<UL><LI>x</LI><LI>b</LI></UL></LI></UL>"},
        {"<OL><LI>first|</LI></OL>", "<OL><OL><LI>first</LI></OL></OL>"},
        {"<DIV>a|</DIV><DIV>b</DIV>", "<BLOCKQUOTE><DIV>a</DIV></BLOCKQUOTE><DIV>b</DIV>"},
        {"lo|ose<HR>", "<BLOCKQUOTE>loose</BLOCKQUOTE><HR>"},
    };
    Check(indent, sizeof indent / sizeof indent[0], CHtmlBlockEdits::Indent);
    // The items after the one taken out become its own nested list, which keeps the order a, b, c.
    // An item of the outermost list becomes a DIV, and of two quotes only one is taken off.
    const Case outdent[] = {
        {"<UL><LI>a<UL><LI>b|</LI><LI>c</LI></UL></LI></UL>", "<UL><LI>a</LI><LI>b<UL><LI>c</LI></UL></LI></UL>"},
        {"<OL><OL><LI>first|</LI></OL></OL>", "<OL><LI>first</LI></OL>"},
        {"<UL><LI>a</LI><LI>b|</LI></UL>", "<UL><LI>a</LI></UL><DIV>b</DIV>"},
        {"<BLOCKQUOTE><BLOCKQUOTE><DIV>a|</DIV></BLOCKQUOTE></BLOCKQUOTE>", "<BLOCKQUOTE><DIV>a</DIV></BLOCKQUOTE>"},
        {"<DIV>nothing to take|</DIV>", "failed"},
    };
    Check(outdent, sizeof outdent / sizeof outdent[0], CHtmlBlockEdits::Outdent);
}

TEST(HtmlBlockEdits, ImagePositionsAndTheFontAtTheCaret)
{
    std::string html = "<DIV>x<IMG src=\"a.png\">y</DIV>";
    CDomDocument* pDocument = new CDomDocument;
    pDocument->LoadText(html.data(), html.size());
    // A position inside the tag's own text, here in its src attribute, counts as being at the
    // element.
    const int nInTag = (int)html.find("src");
    CDomNode* pImage = CHtmlBlockEdits::ElementAt(pDocument, nInTag, L"IMG");
    ASSERT_TRUE(pImage);
    EXPECT_EQ(nullptr, CHtmlBlockEdits::ElementAt(pDocument, (int)html.find("x"), L"IMG"));
    EXPECT_FALSE(CHtmlBlockEdits::SetImagePosition(pImage->Parent(), TRUE));  // a DIV is no image
    ASSERT_TRUE(CHtmlBlockEdits::SetImagePosition(pImage, TRUE));
    // The positioning is looked for in the written-out tag, where it must appear after TRUE and be
    // gone after FALSE. The caller frees the string GetOuterHTML returns.
    BSTR outer = pImage->GetOuterHTML();
    EXPECT_NE(nullptr, wcsstr(outer, L"absolute")) << outer;
    ::SysFreeString(outer);
    ASSERT_TRUE(CHtmlBlockEdits::SetImagePosition(pImage, FALSE));
    outer = pImage->GetOuterHTML();
    EXPECT_EQ(nullptr, wcsstr(outer, L"absolute")) << outer;
    ::SysFreeString(outer);
    pDocument->Release();

    html = "<FONT face=Arial size=2><FONT size=5>in</FONT>out</FONT>";
    pDocument = new CDomDocument;
    pDocument->LoadText(html.data(), html.size());
    CString strFace, strSize;
    // Face and size are searched separately: the inner FONT gives size 5 but has no face, so Arial
    // comes from the outer one.
    CHtmlBlockEdits::FontAt(CHtmlBlockEdits::NodeAt(pDocument, (int)html.find("in")), strFace, strSize);
    EXPECT_STREQ("Arial", strFace);
    EXPECT_STREQ("5", strSize);
    CHtmlBlockEdits::FontAt(CHtmlBlockEdits::NodeAt(pDocument, (int)html.find("out")), strFace, strSize);
    EXPECT_STREQ("2", strSize);
    // The document has no FONT around it, and the strings still hold the answers of the call
    // before, so they must be emptied.
    CHtmlBlockEdits::FontAt(pDocument, strFace, strSize);
    EXPECT_STREQ("", strFace);
    pDocument->Release();
}

TEST(HtmlBlockEdits, TakingATagOffKeepsItsContentInPlace)
{
    const Case bold[] = {
        {"a <B>wo|rd</B> b", "a word b"},
        {"<DIV><I><B>x|</B></I></DIV>", "<DIV><I>x</I></DIV>"},
        {"<B>out <B>in|</B></B>", "<B>out in</B>"},  // the innermost goes
        {"<DIV>no bold|</DIV>", "failed"},
    };
    Check(bold, sizeof bold / sizeof bold[0], [](CDomNode* pAt) { return CHtmlBlockEdits::RemoveTag(pAt, L"B"); });
    // Unlike the change to a heading, leaving the list puts no block around the content. It stays
    // as bare text, so the nested "b" runs together with the "a" of the outer item.
    const Case bullets[] = {
        {"a <UL><LI>wo|rd</LI></UL> b", "a word b"},
        {"<UL><LI>a</LI><LI>b|</LI><LI>c</LI></UL>", "<UL><LI>a</LI></UL>b<UL><LI>c</LI></UL>"},
        {"<UL><LI>a<UL><LI>b|</LI></UL></LI></UL>", "<UL><LI>ab</LI></UL>"},
        {"<OL><LI>numbered|</LI></OL>", "failed"},  // not a bulleted list
    };
    Check(bullets, sizeof bullets / sizeof bullets[0],
          [](CDomNode* pAt) { return CHtmlBlockEdits::LeaveList(pAt, L"UL"); });
}

TEST(HtmlBlockEdits, AlignmentSetsTheAlignOfTheBlocksHoldingTheSelection)
{
    // The blocks between the two ends are aligned as well, like "two" here. Loose text is first
    // wrapped in a DIV, which takes in the inline B and stops at the HR. A cell gets a DIV inside
    // it, while a list item carries the attribute itself.
    const Case cases[] = {
        {"<P>pa|ra</P><P>next</P>", "<P align=center>para</P><P>next</P>"},
        {"<DIV align=left>o|ne</DIV>", "<DIV align=center>one</DIV>"},
        {"<P>o|ne</P><P>two</P><P>th|ree</P><P>four</P>",
         "<P align=center>one</P><P align=center>two</P><P align=center>three</P><P>four</P>"},
        {"lo|ose <B>text</B><HR>", "<DIV align=center>loose <B>text</B></DIV><HR>"},
        {"<TABLE><TR><TD>c|ell</TD></TR></TABLE>",
         "<TABLE><TBODY><TR><TD><DIV align=center>cell</DIV></TD></TR></TBODY></TABLE>"},
        {"<UL><LI>it|em</LI></UL>", "<UL><LI align=center>item</LI></UL>"},
        {"<P>end</P>|\r\n<P>x</P>", "<P align=center>end</P><P>x</P>"},  // the caret after a block's end
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, EditRange(c.html, [](CDomNode* pRoot, int nStart, int nEnd) {
                      return CHtmlBlockEdits::SetAlign(pRoot, nStart, nEnd, "center");
                  })) << c.html;
    // The answer is in lower case however the source writes it, and empty where no align is set. A
    // caret in the line break after a block still belongs to that block.
    const Case alignAt[] = {
        {"<P ALIGN=Center>x|</P>", "center"}, {"<DIV align=right><B>x|</B></DIV>", "right"},
        {"<P>x|</P>", ""},                    {"<P align=left>x</P>|\r\n", "left"},
        {"loose|", ""},
    };
    CheckQuery(alignAt, sizeof alignAt / sizeof alignAt[0], CHtmlBlockEdits::AlignAt);
    // The caret stands inside the table's end tag, where there is no block that could take the
    // alignment.
    EXPECT_EQ("failed", EditRange("<TABLE><TR><TD>x</TD></TR></TA|BLE>", [](CDomNode* pRoot, int nStart, int nEnd) {
                  return CHtmlBlockEdits::SetAlign(pRoot, nStart, nEnd, "center");
              }));
}
