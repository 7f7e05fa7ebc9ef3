/*
 * Checks the conversion of HTML to plain text by way of the clipboard, and that the clipboard's
 * earlier state is back afterwards. The conversion needs the application's main window, so SetUp
 * creates a frame and registers it in app.
 */
#include <gtest/gtest.h>
#include "app/ClipboardHelpers.h"
#include "framework/FrameWnd.h"
#include "framework/WinApp.h"
#include "unreferenced/HtmlToTextViaClipboard.h"

namespace
{
class ClipboardConversionTest : public ::testing::Test
{
protected:
    CWinApp app{"ClipboardConversionTests"};
    CFrameWnd* frame = nullptr;

    void SetUp() override
    {
        frame = new CFrameWnd;
        ASSERT_TRUE(frame->Create(nullptr, "main", WS_OVERLAPPEDWINDOW, CRect(10, 10, 410, 310)));
        app.m_pMainWnd = frame;
    }
    void TearDown() override
    {
        // Cleared first, so that app never points to a destroyed window.
        app.m_pMainWnd = nullptr;
        // The window may be missing if its creation failed in SetUp.
        if (frame && ::IsWindow(frame->m_hWnd))
            frame->DestroyWindow();
    }
    CString Clipboard()
    {
        CString s;
        GetClipboardText(s, frame->GetSafeHwnd());
        return s;
    }
};
}

TEST_F(ClipboardConversionTest, CopiesTheDocumentsTextAndRestoresTheClipboard)
{
    ASSERT_TRUE(CopyTextToClipboard("kept text", frame->GetSafeHwnd()));
    // The break between the two blocks is CR LF, while the text ends in a single LF.
    EXPECT_STREQ("first\r\nsecond\n", HtmlToTextViaClipboard("<div>first</div><div>second</div>"));
    EXPECT_STREQ("kept text", Clipboard());
    // Entities come out as characters: \xE9 is the single ANSI byte for the accented e.
    EXPECT_STREQ("caf\xE9 & <b>\n", HtmlToTextViaClipboard("<p>caf&eacute; &amp; &lt;b&gt;</p>"));
    // An empty document copies nothing: the old clipboard text is not taken for the document's.
    EXPECT_STREQ("\n", HtmlToTextViaClipboard(""));
    EXPECT_STREQ("kept text", Clipboard());
    // A clipboard without text stays without text.
    ASSERT_TRUE(::OpenClipboard(frame->GetSafeHwnd()));
    ::EmptyClipboard();
    ::CloseClipboard();
    EXPECT_STREQ("x\n", HtmlToTextViaClipboard("x"));
    // The converted "x" must not be left behind either.
    EXPECT_FALSE(::IsClipboardFormatAvailable(CF_TEXT));
    // No main window: no control.
    app.m_pMainWnd = nullptr;
    EXPECT_STREQ("", HtmlToTextViaClipboard("x"));
}
