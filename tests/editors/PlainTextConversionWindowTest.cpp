/*
 * The conversions run here against a real rich-edit control, which the fixture creates anew for
 * each test under a parent window of its own. Text goes in through the helpers or a stream
 * callback and is read back as plain text, as RTF or through control messages. The stream
 * callbacks get the address of a CString as their cookie, so the string is both the source or
 * target and the record of what was moved.
 */
#include <gtest/gtest.h>
#include <string>
#include "editors/PlainTextConversion.h"
#include "framework/RichEditCtrl.h"
#include "richtext/RichEditControl50W.h"

namespace
{
class RtfConversionTest : public ::testing::Test
{
protected:
    CWnd parent;
    CRichEditControl50W window;

    void SetUp() override
    {
        ASSERT_TRUE(parent.CreateEx(0, nullptr, "conversion", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr, nullptr));
        // Hidden and empty, as the advanced find makes it.
        ASSERT_TRUE(CreateConversionWindow(window, &parent));
    }
    void TearDown() override
    {
        // The control is destroyed while its parent still exists.
        window.DestroyWindow();
        parent.DestroyWindow();
    }
};
}

TEST_F(RtfConversionTest, RichTextAndPlainTextBecomePlainText)
{
    // The paragraph break comes back as a lone "\r" here, while the streamed text further down has
    // "\r\n". The escape \'e9 becomes the single byte E9.
    EXPECT_STREQ("First paragraph\rSecond caf\xE9",
                 RtfToPlainText(window, "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 First \\b paragraph\\b0\\par "
                                        "Second caf\\'e9}"));
    EXPECT_STREQ("plain", RtfToPlainText(window, "plain"));
    EXPECT_STREQ("", RtfToPlainText(window, ""));
    // A text that is not RTF is read as ANSI text, not as UTF-16 past its end.
    EXPECT_STREQ("odd", RtfToPlainText(window, "odd"));
    // Spaces at 100, 201, 302 and so on keep each run of x at 100 characters or fewer.
    std::string large(5 * 1024 * 1024, 'x');
    for (size_t i = 100; i < large.size(); i += 101)
        large[i] = ' ';
    CString text = RtfToPlainText(window, large.c_str());
    EXPECT_EQ(static_cast<int>(large.size()), text.GetLength());
    EXPECT_EQ(0, strcmp(large.c_str(), text));
}

TEST_F(RtfConversionTest, TheHelpersDriveTheControl)
{
    // The literal is split because a hex escape takes every hex digit after it: unsplit, the "f"
    // would become part of \xE9.
    window.SetTextEx("abc d\xE9" "f", ST_DEFAULT, CP_ACP);
    // The end is exclusive: 2 to 6 covers the characters at 2, 3, 4 and 5, and 3 to 3 is empty.
    EXPECT_STREQ("c d\xE9", window.GetTextRange(2, 6));
    EXPECT_STREQ("", window.GetTextRange(3, 3));
    window.SetSel(1, 3);
    CHARRANGE range = {};
    window.SendMessage(EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&range));
    EXPECT_EQ(1, range.cpMin);
    EXPECT_EQ(3, range.cpMax);
    window.SetDefaultFont(CFM_FACE | CFM_SIZE, 0, 240, "Arial", 0, DEFAULT_CHARSET);
    CHARFORMAT2A format = {};
    // The control tells the versions of this structure apart by cbSize, so it must be set before
    // the message is sent.
    format.cbSize = sizeof format;
    window.SendMessage(EM_GETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&format));
    EXPECT_STREQ("Arial", format.szFaceName);
    EXPECT_EQ(84u, sizeof format);
}

TEST_F(RtfConversionTest, StringStreamsCarryRichTextInAndOut)
{
    CString in = "{\\rtf1\\ansi streamed \\b text\\b0}";
    // The callback removes from the string what it hands over, so an empty string afterwards shows
    // that the control read everything.
    EDITSTREAM stream = {reinterpret_cast<DWORD_PTR>(&in), 0, StringStreamInCallback};
    window.SendMessage(EM_STREAMIN, SF_RTF, reinterpret_cast<LPARAM>(&stream));
    EXPECT_STREQ("", in);
    CString out;
    EDITSTREAM back = {reinterpret_cast<DWORD_PTR>(&out), 0, StringStreamOutCallback};
    window.SendMessage(EM_STREAMOUT, SF_TEXT, reinterpret_cast<LPARAM>(&back));
    EXPECT_STREQ("streamed text", out);
}

TEST_F(RtfConversionTest, StreamOutRichEditGivesTheWholeContentInEitherFormat)
{
    CString in = "{\\rtf1\\ansi first \\b bold\\b0\\par second}";
    EDITSTREAM stream = {reinterpret_cast<DWORD_PTR>(&in), 0, StringStreamInCallback};
    window.SendMessage(EM_STREAMIN, SF_RTF, reinterpret_cast<LPARAM>(&stream));
    window.SendMessage(EM_SETSEL, 0, 3);  // a selection does not narrow it
    // The old content must be gone after the call, not stand in front of the new text.
    CString out = "left over";
    EXPECT_STREQ("first bold\r\nsecond", StreamOutRichEdit(window.m_hWnd, out, FALSE));
    EXPECT_STREQ("first bold\r\nsecond", out);
    // The same string is passed again with the plain text still in it, so "{\rtf" at index 0 shows
    // that it was replaced.
    const CString rtf = StreamOutRichEdit(window.m_hWnd, out, TRUE);
    EXPECT_EQ(0, rtf.Find("{\\rtf")) << (const char*)rtf;
    EXPECT_NE(-1, rtf.Find("\\b")) << (const char*)rtf;
    EXPECT_NE(-1, rtf.Find("bold")) << (const char*)rtf;
    EXPECT_NE(-1, rtf.Find("second")) << (const char*)rtf;
    EXPECT_STREQ(rtf, out);
}

