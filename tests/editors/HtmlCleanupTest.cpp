/*
 * Tests what a cleanup leaves of a document and what it tells the user. Clean loads a piece of
 * HTML, runs Cleanup and returns the body, with the text of the last message if the caller wants
 * it. The tables compare these results for many short sources, and the later tests look at the
 * head, a document without a body and deep nesting.
 */
#include "support/HtmlEditorFixture.h"

class HtmlCleanupTest : public HtmlEditorFixture
{
protected:
    // The body after a cleanup, and the removed tags it reported ("" without a message).
    std::string Clean(const char* pszHtml, std::string* pReport = nullptr)
    {
        Load(pszHtml);
        // Emptied between Load and Cleanup, so that what is checked below comes from the cleanup
        // alone.
        messages.clear();
        notifications.clear();
        Doc().Cleanup();
        // One notification is expected even when there was nothing to remove.
        EXPECT_EQ(std::vector<UINT>(1, CHtmlEditor::notifyCleaned), notifications) << pszHtml;
        if (pReport)
            *pReport = messages.empty() ? std::string() : messages.back().text;
        return Body();
    }
};

TEST_F(HtmlCleanupTest, DocumentsBecomeTheElementsTheEditorSupports)
{
    // A heading of level n becomes bold text of font size 7 - n, so H2 gives 5. A paragraph
    // becomes a DIV with a blank one before it, and one after it only where its end tag is
    // written. Blank inline elements go but an empty DIV stays. TABLE and IMG keep their style, TD
    // loses it, and a row left without cells is dropped.
    const struct
    {
        const char* html;
        const char* body;
    } cases[] = {
        {"<P>a</P>", "<DIV>&nbsp;</DIV><DIV>a</DIV><DIV>&nbsp;</DIV>"},
        {"<P>a", "<DIV>&nbsp;</DIV><DIV>a</DIV>"},
        {"<H2>Title</H2>", "<DIV><FONT size=5><B>Title</B></FONT></DIV>"},
        {"<h1>a</h1><h6>b</h6>", "<DIV><FONT size=6><B>a</B></FONT></DIV><DIV><FONT size=1><B>b</B></FONT></DIV>"},
        {"<SPAN class=x onclick=y>text</SPAN>", "<SPAN>text</SPAN>"},
        {"<span></span><b> </b><font>\r\n</font><div></div>x", "<DIV></DIV>x"},
        {"<table style=\"color: red\"><tr><td style=\"color: red\" onmouseover=x>1</td></tr></table>",
         "<TABLE style=\"color: red\"><TBODY><TR><TD>1</TD></TR></TBODY></TABLE>"},
        {"<div><p>x<h3>y</h3></div>", "<DIV><DIV>&nbsp;</DIV><DIV>x</DIV><DIV><FONT size=4><B>y</B></FONT></DIV></DIV>"},
        {"<h2><i class=c>a</i><span></span></h2>", "<DIV><FONT size=5><B><I>a</I></B></FONT></DIV>"},
        {"<ul><li>a</li></ul><img src=a.png style=\"border: 0\"><br>", "<UL><LI>a</LI></UL><IMG src=a.png style=\"border: 0\"><BR>"},
        {"<table><tr><th>h</th></tr><tr><td>d</td></tr></table>", "<TABLE><TBODY><TR><TD>d</TD></TR></TBODY></TABLE>"},
        // What Indent makes stays.
        {"<blockquote><div>in</div></blockquote>", "<BLOCKQUOTE><DIV>in</DIV></BLOCKQUOTE>"},
        {"x<style>p { }</style>y", "xy"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.body, Clean(c.html)) << c.html;
}

TEST_F(HtmlCleanupTest, RemovedTagsAreReportedOnceEachLastElementFirst)
{
    // CENTER and FORM go but leave their content, while SCRIPT, SELECT and TH take theirs with
    // them. An OPTION removed inside its SELECT is not named in the report.
    const struct
    {
        const char* html;
        const char* body;
        const char* report;
    } cases[] = {
        {"<script>x()</script><iframe src=a></iframe>z", "z", " <IFRAME> <SCRIPT>"},
        {"<center>a</center><center>b</center>", "ab", " <CENTER>"},
        {"<table><tr><th>h</th></tr></table>", "<TABLE><TBODY></TBODY></TABLE>", " <TH>"},
        {"<select><option>o</select><form><input value=v>f</form>", "f", " <INPUT> <FORM> <SELECT>"},
        {"<div>nothing to remove</div>", "<DIV>nothing to remove</DIV>", ""},
    };
    for (const auto& c : cases)
    {
        std::string report;
        EXPECT_EQ(c.body, Clean(c.html, &report)) << c.html;
        // The heading is expected only when there are tags to list; the table writes each tag with
        // the space before it.
        std::string expected = *c.report ? std::string(
            "The following tags have been removed as the Editor does not support them:\n") + c.report : "";
        EXPECT_EQ(expected, report) << c.html;
    }
    Clean("<script></script>");
    ASSERT_EQ(1u, messages.size());
    EXPECT_EQ("Unsupported Tags", messages[0].caption);
    EXPECT_EQ(static_cast<UINT>(MB_OK | MB_ICONEXCLAMATION), messages[0].type);
}

TEST_F(HtmlCleanupTest, ARefreshingMetaGoesSilentlyAndACharsetMetaStays)
{
    std::string report;
    // The refreshing META is gone from the head below, yet the report stays empty.
    Clean("<meta http-equiv=refresh content=\"0;url=x\"><meta charset=utf-8><p>x", &report);
    EXPECT_EQ("", report);
    EXPECT_STREQ("<HEAD>\r\n<META charset=utf-8></HEAD>", Doc().GetHead().GetOuterHTML());
}

TEST_F(HtmlCleanupTest, AMissingBodyIsMadeAndDeepDocumentsNeedNoDeepStack)
{
    Load("<p>x");
    // With the BODY taken out, Cleanup has to make a new one, which holds an empty DIV.
    Doc().GetBody(FALSE).RemoveWithContent();
    Doc().Cleanup();
    EXPECT_EQ("<DIV></DIV>", Body());
    std::string deep;
    // Each third tag is a CENTER to be removed, the others are SPANs that stay and lose their
    // class, so both kinds of work happen at depth.
    for (int i = 0; i < 20000; ++i)
        deep += i % 3 ? "<span class=c>" : "<center>";
    Clean((deep + "x").c_str());
    EXPECT_EQ(std::string::npos, Body().find("CENTER"));
    EXPECT_EQ(std::string::npos, Body().find("class"));
}
