/*
 * Runs the document wrapper against the fixture's own DOM instead of a browser. A typical test
 * loads markup, puts a caret or a selection in it by element id, calls the wrapper and compares
 * the serialized page with an exact string. Those strings are in the serializer's form, with
 * upper-case tags and unquoted simple attributes, so they differ from the markup that was loaded.
 * Selection state sits in the engine and lasts between calls, which makes the order of the steps
 * inside a test matter. The last test needs no document and checks the byte stream reader alone.
 */
#include <mshtmcid.h>
#include "editors/HtmlStreamReader.h"
#include "support/HtmlEditorFixture.h"

class HtmlDocumentTest : public HtmlEditorFixture
{
};

TEST_F(HtmlDocumentTest, GetBodyCreatesOnlyWhenAskedAndFillsABlankBody)
{
    // A body of nothing but spaces and a line break counts as blank and reads back holding one
    // empty DIV, even though FALSE was passed.
    Load("<html><head></head><body> \r\n </body></html>");
    EXPECT_TRUE(Doc().GetBody(FALSE).IsValid());
    EXPECT_EQ("<DIV></DIV>", Body());
    // With the BODY removed, FALSE answers an invalid element and leaves the HTML without a BODY,
    // while TRUE adds one that already holds its DIV.
    ASSERT_TRUE(Doc().GetBody(FALSE).RemoveWithContent());
    EXPECT_FALSE(Doc().GetBody(FALSE).IsValid());
    EXPECT_STREQ("<HTML>\r\n<HEAD></HEAD></HTML>", Doc().GetDocumentHTML());
    EXPECT_TRUE(Doc().GetBody(TRUE).IsValid());
    EXPECT_STREQ("<HTML>\r\n<HEAD></HEAD>\r\n<BODY>\r\n<DIV></DIV></BODY></HTML>", Doc().GetDocumentHTML());
}

TEST_F(HtmlDocumentTest, LoadingSchedulesTheCleanupAndKeepsDoubleByteText)
{
    // Cleared first, so that the TRUE below can come from this load alone.
    editor.m_bCleanupPending = FALSE;
    // The four bytes are two Shift_JIS characters, U+3042 and U+65E5. The charset of the META has
    // to be honoured, as reading byte by byte would give four characters.
    Load("<meta http-equiv=Content-Type content=\"text/html; charset=shift_jis\"><div>\x82\xA0\x93\xFA</div>");
    EXPECT_TRUE(editor.m_bCleanupPending);
    EXPECT_EQ("<DIV>&#x3042;&#x65E5;</DIV>", Body());
    // Loading is not an edit: the document turns dirty at the first change made after it.
    EXPECT_FALSE(Doc().IsDirty());
    Doc().GetBody(FALSE).SetInnerHTML("x");
    EXPECT_TRUE(Doc().IsDirty());
}

TEST_F(HtmlDocumentTest, ADocumentNotAttachedAnswersFailure)
{
    // This editor has never navigated, so its wrapper has no document behind it and has to answer
    // failure to each call.
    CHtmlEditor other;
    CHtmlEditor::cHtmlDocument& doc = other.GetDocumentWrapper();
    EXPECT_FALSE(doc.IsValid());
    EXPECT_FALSE(doc.SetHTML("<p>x"));
    // A load that failed must not leave a cleanup waiting for a document that isn't there.
    EXPECT_FALSE(other.m_bCleanupPending);
    EXPECT_FALSE(doc.IsDesignMode());
    EXPECT_FALSE(doc.GetBody(TRUE).IsValid());
    EXPECT_FALSE(doc.PasteHTML("x"));
    EXPECT_FALSE(doc.GetDocumentStyleSheet().IsValid());
    EXPECT_EQ(0u, doc.QueryStatus(IDM_BOLD));
    EXPECT_STREQ("", doc.GetDocumentHTML());
}

TEST_F(HtmlDocumentTest, DesignModeAndCommandsTheOwnDomDoesNotCarryOut)
{
    EXPECT_FALSE(Doc().IsDesignMode());
    EXPECT_TRUE(Doc().SetDesignMode(TRUE));
    EXPECT_TRUE(Doc().IsDesignMode());
    EXPECT_STREQ("about:blank", Doc().GetUrl());
    VARIANT none;
    none.vt = VT_EMPTY;
    // The own DOM refuses the command and also reports a status of 0 for it, so a caller sees the
    // same answer whether it asks first or just tries.
    EXPECT_FALSE(Doc().ExecCommand(IDM_BOLD, &none, TRUE));
    EXPECT_EQ(0u, Doc().QueryStatus(IDM_BOLD));
    VARIANT text;
    text.vt = VT_BSTR;
    text.bstrVal = nullptr;
    EXPECT_FALSE(Doc().ExecCommand(CHtmlEditor::cmdFontSizePixels, &text, TRUE));  // an integer is wanted
}

TEST_F(HtmlDocumentTest, TheSelectedElementIsTheControlOrTheTextRangesParent)
{
    Load("<div id=d>ab<b id=b>cd</b></div><img id=i src=x.png>");
    // Nothing is selected right after a load, so even TRUE, which accepts a bare caret, finds no
    // element.
    EXPECT_FALSE(Doc().GetSelectedElement(TRUE).IsValid());
    SelectText("b", 0, 2);
    EXPECT_STREQ("B", Doc().GetSelectedElement(FALSE).GetTagName());
    // A caret is an empty range: TRUE answers the element around it, FALSE wants a range with
    // content.
    Caret("b", 1);
    EXPECT_STREQ("B", Doc().GetSelectedElement(TRUE).GetTagName());
    EXPECT_FALSE(Doc().GetSelectedElement(FALSE).IsValid());
    ASSERT_TRUE(Engine()->SelectElement(ById("i").GetNode()));
    EXPECT_STREQ("IMG", Doc().GetSelectedElement(FALSE).GetTagName());
}

TEST_F(HtmlDocumentTest, PastingReplacesTheTextRangeOrTheSelectedElement)
{
    Load("<div id=d>hello world</div><img id=i src=x.png><div id=e>e</div>");
    // The offsets are half open: 6 to 11 covers "world" and keeps the space before it.
    SelectText("d", 6, 11);
    EXPECT_TRUE(Doc().PasteHTML("<B>there</B>"));
    EXPECT_EQ("<DIV id=d>hello <B>there</B></DIV><IMG id=i src=x.png><DIV id=e>e</DIV>", Body());
    // An element selected as a control is replaced whole, tag included, so the IMG gives way to
    // the HR and its neighbours stay.
    ASSERT_TRUE(Engine()->SelectElement(ById("i").GetNode()));
    EXPECT_TRUE(Doc().PasteHTML("<HR>"));
    EXPECT_EQ("<DIV id=d>hello <B>there</B></DIV><HR><DIV id=e>e</DIV>", Body());
}

TEST_F(HtmlDocumentTest, WrapSelectionPutsTheRangeBetweenTheTwoTexts)
{
    Load("<div id=d>one two</div>");
    // With no range to wrap the call fails, and the text must stay as it was for the comparison at
    // the end.
    EXPECT_FALSE(Doc().WrapSelection("<Nobr>", "</Nobr>"));
    SelectText("d", 4, 7);
    EXPECT_TRUE(Doc().WrapSelection("<Nobr>", "</Nobr>"));
    EXPECT_EQ("<DIV id=d>one <NOBR>two</NOBR></DIV>", Body());
}

TEST_F(HtmlDocumentTest, InsertTableAndImageAtTheCaret)
{
    Load("<div id=d>x</div>");
    Caret("d", 1);
    // A table without rows is refused. The full comparison below also shows that this call left
    // nothing behind.
    EXPECT_FALSE(Doc().InsertTable(0, 3));
    EXPECT_TRUE(Doc().InsertTable(2, 3));
    const std::string cell = "<TD><DIV>&nbsp;</DIV></TD>";
    const std::string row = "<TR>" + cell + cell + cell + "</TR>";
    EXPECT_EQ("<DIV id=d>x<TABLE border=1 cellpadding=3><TBODY>" + row + row + "</TBODY></TABLE></DIV>", Body());
}

TEST_F(HtmlDocumentTest, AnImageAddressCannotEndTheAttribute)
{
    Load("<div id=d>x</div>");
    Caret("d", 1);
    // The address holds a quote, an ampersand and angle brackets. Put into markup unescaped, its
    // first quote would close src and make onerror an attribute of its own.
    EXPECT_TRUE(Doc().InsertImage("a.png\" onerror=\"alert(1)&<b>"));
    CHtmlRef<CHtmlNodeList> images;
    ASSERT_EQ(1, Doc().GetElementsByTagName("IMG", images));
    CHtmlEditor::cHtmlElement image = CHtmlEditor::cMisc::CollectionItem(images.Get(), 0);
    EXPECT_STREQ("a.png\" onerror=\"alert(1)&<b>", image.GetAttribute("src"));
    // An empty answer means the element has no such attribute, while src above gives the whole
    // text back unchanged.
    EXPECT_STREQ("", image.GetAttribute("onerror"));
    EXPECT_STREQ("0", image.GetAttribute("border"));
}

TEST_F(HtmlDocumentTest, FontSizesAtTheSelection)
{
    Load("<font id=f size=5><b id=b>x</b></font><font style=\"font-size: 12pt\"><i id=i>y</i></font>"
         "<div id=d>z</div><font size=7><font id=s size=9>w</font></font>");
    // Size 5 is 24 pixels. 12pt is 12 * 96 / 72 = 16. Text outside a FONT gets the default, also
    // 16. Size 9 lies beyond HTML's largest step, 7, and gives that step's 48.
    const struct
    {
        const char* id;
        int pixels;
    } cases[] = {{"b", 24}, {"i", 16}, {"d", 16}, {"s", 48}};
    for (const auto& c : cases)
    {
        Caret(c.id);
        EXPECT_EQ(c.pixels, Doc().GetFontSizeAtSelection()) << c.id;
    }
    // The BODY rule of the document's sheet gives the default.
    Doc().m_nDefaultFontSize = -1;
    // The -1 drops the default size found earlier, so the new rule is read: 10 * 96 / 72 = 13.3,
    // answered as 13.
    EXPECT_TRUE(Doc().SetCssRule(CHtmlEditor::cHtmlStyle::propFontSize, "BODY", "10pt"));
    Caret("d");
    EXPECT_EQ(13, Doc().GetFontSizeAtSelection());
    VARIANT value;
    EXPECT_TRUE(Doc().QueryCommandValue(CHtmlEditor::cmdFontSizePixels, &value));
    EXPECT_EQ(VT_I4, value.vt);
    EXPECT_EQ(13, value.lVal);
}

TEST_F(HtmlDocumentTest, SetFontSizePixelsLeavesPixelSizesAndNoSizeAttributes)
{
    Load("<div id=d>some <font size=2>old</font> text</div>");
    SelectText("d", 0, 4);
    VARIANT pixels;
    pixels.vt = VT_I4;
    pixels.lVal = 13;
    EXPECT_TRUE(Doc().ExecCommand(CHtmlEditor::cmdFontSizePixels, &pixels, TRUE));
    EXPECT_EQ("<DIV id=d><FONT style=\"FONT-SIZE: 13px\">some</FONT> <FONT size=2>old</FONT> text</DIV>", Body());
    Caret("d");
    EXPECT_EQ(13, Doc().GetFontSizeAtSelection());
    // A caret in the block turns the block's size attributes into pixels.
    ASSERT_TRUE(Engine()->SelectText(ById("d").GetNode(), 1, ById("d").GetNode(), 1));
    // The first FONT has a pixel style and no size attribute, so it keeps 13. The second has
    // size=2, which is replaced by 20 pixels.
    EXPECT_TRUE(Doc().SetFontSizePixels(20));
    EXPECT_EQ("<DIV id=d><FONT style=\"FONT-SIZE: 13px\">some</FONT> <FONT style=\"FONT-SIZE: 20px\">old</FONT> text</DIV>",
              Body());
}

TEST_F(HtmlDocumentTest, TheDocumentSheetIsAStyleElementInTheHead)
{
    Load("<head><link rel=stylesheet href=x.css></head><div>x</div>");
    EXPECT_TRUE(Doc().SetCssRule(CHtmlEditor::cHtmlStyle::propFontFamily, "BODY", "Arial"));
    // Selectors match without regard to case: "body" adds to the BODY rule instead of starting a
    // second one.
    EXPECT_TRUE(Doc().SetCssRule(CHtmlEditor::cHtmlStyle::propFontSize, "body", "12px"));
    EXPECT_TRUE(Doc().SetCssRule(CHtmlEditor::cHtmlStyle::propBorder, "TABLE", "1px solid"));
    EXPECT_STREQ("<HEAD>\r\n<LINK rel=stylesheet href=x.css>\r\n<STYLE>BODY { FONT-FAMILY: Arial; FONT-SIZE: 12px }\r\n"
                 "TABLE { BORDER: 1px solid }</STYLE></HEAD>",
                 Doc().GetHead().GetOuterHTML());
    EXPECT_EQ(12, Doc().GetDefaultFontSize());
    // Without a HEAD there is no sheet.
    Doc().GetHead().RemoveWithContent();
    EXPECT_FALSE(Doc().GetDocumentStyleSheet().IsValid());
}

TEST_F(HtmlDocumentTest, ImageSourcesOfABlankPageStayAsTheyAre)
{
    // A blank page has no address to resolve against, so the relative source is kept.
    Load("<img src=\"rel/a.png\">");
    Doc().AbsolutizeImageSources();
    EXPECT_EQ("<IMG src=\"rel/a.png\">", Body());
}

TEST(HtmlStreamReaderTest, ReadsHandOutTheBytesOnceAndACountOfZeroMovesNothing)
{
    CHtmlEditor::cStreamReader* pReader = CHtmlEditor::cStreamReader::Create();
    pReader->SetString("abcdef");
    // The filler shows which bytes a read touched, and the 99 below shows that the count is
    // written.
    char buffer[8] = "zzzzzzz";
    ULONG nRead = 99;
    EXPECT_EQ(S_OK, pReader->Read(buffer, 4, &nRead));
    EXPECT_EQ(4u, nRead);
    EXPECT_EQ(0, memcmp(buffer, "abcd", 4));
    memcpy(buffer, "zzzzzzz", 8);
    EXPECT_EQ(S_OK, pReader->Read(buffer, 0, &nRead));
    EXPECT_EQ(0u, nRead);
    EXPECT_EQ('z', buffer[0]);
    // Asking for more than is left still succeeds, with the two remaining bytes. S_FALSE comes
    // once there is nothing left at all.
    EXPECT_EQ(S_OK, pReader->Read(buffer, 10, &nRead));
    EXPECT_EQ(2u, nRead);
    EXPECT_EQ(0, memcmp(buffer, "ef", 2));
    EXPECT_EQ(S_FALSE, pReader->Read(buffer, 10, &nRead));
    EXPECT_EQ(0u, nRead);
    EXPECT_EQ(E_POINTER, pReader->Read(nullptr, 10, &nRead));
    EXPECT_EQ(E_NOTIMPL, pReader->Commit(0));
    // Counted: a holder keeps it alive past its maker's release.
    IStream* pHeld = nullptr;
    ASSERT_EQ(S_OK, pReader->QueryInterface(IID_IStream, reinterpret_cast<void**>(&pHeld)));
    // Release answers the references that remain: one for pHeld, then zero, at which the reader is
    // gone.
    EXPECT_EQ(1u, pReader->Release());
    EXPECT_EQ(0u, pHeld->Release());
}
