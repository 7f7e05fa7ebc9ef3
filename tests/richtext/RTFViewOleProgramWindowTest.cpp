// The system's OLE dialogs from a rich-text note of Velmora.exe, driven only by the keyboard
// and the mouse: Paste Special on text copied from the note, Paste Link of an object another
// program put on the clipboard, and Insert > Object.
#include <gtest/gtest.h>
#include <windows.h>
#include <richedit.h>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>
#include "support/LinkableObjectData.h"
#include "support/ProgramFixture.h"

namespace
{
class OleDialogsInput : public ProgramFixture
{
protected:
    OleDialogsInput() : ProgramFixture("OleDialogsInput") {}
    void SetUp() override
    {
        ProgramFixture::SetUp();
        ASSERT_TRUE(program.Start(m_folder->Path(), ""));
        program.Activate();
        program.ClickCenter(program.View());
        ASSERT_TRUE(WaitFor([&] { return program.Focus() == program.View(); })) << ClassOf(program.Focus());
    }
    std::string FirstLine() const
    {
        const std::string text = program.ViewText();
        return text.substr(0, text.find_first_of("\r\n"));
    }
    // The visible child of the class (and text).
    static HWND ChildOf(HWND hParent, const char* pszClass, const char* pszText = nullptr)
    {
        HWND h = nullptr;
        while ((h = ::FindWindowExA(hParent, h, pszClass, pszText)) != nullptr && !::IsWindowVisible(h)) {
        }
        return h;
    }
    static std::vector<std::string> ListItems(HWND hList)
    {
        std::vector<std::string> items;
        const int n = (int)::SendMessageA(hList, LB_GETCOUNT, 0, 0);
        for (int i = 0; i < n; ++i) {  // the system's dialog is a Unicode window
            wchar_t sz[256] = {};
            char szText[256] = {};
            if (::SendMessageW(hList, LB_GETTEXTLEN, i, 0) < 255)
                ::SendMessageW(hList, LB_GETTEXT, i, (LPARAM)sz);
            ::WideCharToMultiByte(CP_ACP, 0, sz, -1, szText, sizeof szText, nullptr, nullptr);
            items.push_back(szText);
        }
        return items;
    }
    // Serves the program's calls into this process's clipboard object while it waits.
    static bool PumpUntil(const std::function<bool()>& done, int nMs = kStateLimitMs)
    {
        return WaitFor([&] {
            MSG msg;
            while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
                ::DispatchMessageA(&msg);
            return done();
        }, nMs);
    }
    // Dark (enabled) text shows in the window's client area on the screen.
    static bool ShowsDarkText(HWND h)
    {
        RECT rc;
        ::GetClientRect(h, &rc);
        POINT pt = { 0, 0 };
        ::ClientToScreen(h, &pt);
        HDC hScreen = ::GetDC(nullptr);
        int nDark = 0;
        for (int y = 0; y < rc.bottom; ++y)
            for (int x = 16; x < rc.right; ++x) {  // past the button's circle
                const COLORREF clr = ::GetPixel(hScreen, pt.x + x, pt.y + y);
                nDark += GetRValue(clr) < 64 && GetGValue(clr) < 64 && GetBValue(clr) < 64;
            }
        ::ReleaseDC(nullptr, hScreen);
        return nDark > 10;
    }
    bool Bold() const
    {
        const CHARFORMATA cf = program.ViewCharFormat();
        return (cf.dwMask & CFM_BOLD) && (cf.dwEffects & CFE_BOLD);
    }
};

// Text copied from the note offers its rich and its plain form; "Unformatted Text" pastes
// the bold word at the start of the note without its bold.
TEST_F(OleDialogsInput, PasteSpecialPastesCopiedRichTextAsUnformattedText)
{
    UserInput::Type("plain bold");
    ASSERT_TRUE(WaitFor([&] { return FirstLine() == "plain bold"; })) << program.ViewText();
    for (int i = 0; i < 4; ++i)
        UserInput::Key(VK_LEFT, { VK_SHIFT });
    UserInput::Key('B', { VK_CONTROL });
    ASSERT_TRUE(WaitFor([&] { return Bold(); }));
    UserInput::Key('C', { VK_CONTROL });
    UserInput::Key(VK_HOME);
    UserInput::Key(VK_INSERT, { VK_MENU });
    HWND hDialog = program.WaitForWindow("Paste Special");
    ASSERT_NE(nullptr, hDialog) << program.BoxText();
    HWND hList = ChildOf(hDialog, "ListBox");
    ASSERT_NE(nullptr, hList) << program.BoxText();
    std::vector<std::string> items;
    ASSERT_TRUE(WaitFor([&] { return !(items = ListItems(hList)).empty(); }));
    // the narrow text where the clipboard lists it, else the Unicode text (this Wine lists only that)
    int nPlain = -1;
    for (const char* pszPlain : { "Unformatted Unicode Text", "Unformatted Text" })
        for (int i = 0; i < (int)items.size(); ++i)
            if (items[i] == pszPlain)
                nPlain = i;
    ASSERT_GE(nPlain, 0) << "offered: " << ::testing::PrintToString(items);
    EXPECT_NE(items.end(), std::find(items.begin(), items.end(), "Formatted Text (RTF)"))
        << ::testing::PrintToString(items);
    // a click in the list, then the keys to the row
    program.ClickWindow(hList, POINT{ 10, 4 });
    ASSERT_TRUE(WaitFor([&] { return program.Focus() == hList; })) << ClassOf(program.Focus());
    UserInput::Key(VK_HOME);
    for (int i = 0; i < nPlain; ++i)
        UserInput::Key(VK_DOWN);
    ASSERT_TRUE(WaitFor([&] { return ::SendMessageA(hList, LB_GETCURSEL, 0, 0) == nPlain; }))
        << ::SendMessageA(hList, LB_GETCURSEL, 0, 0);
    HWND hOk = ChildOf(hDialog, "Button", "OK");
    ASSERT_NE(nullptr, hOk);
    program.ClickCenter(hOk);
    ASSERT_TRUE(WaitFor([&] { return !::IsWindow(hDialog); })) << program.BoxText();
    EXPECT_TRUE(WaitFor([&] { return FirstLine() == "boldplain bold"; })) << program.ViewText();
    for (int i = 0; i < 4; ++i)
        UserInput::Key(VK_LEFT, { VK_SHIFT });
    EXPECT_TRUE(WaitFor([&] { return program.ViewCharFormat().dwMask & CFM_BOLD; }));
    EXPECT_FALSE(Bold()) << "the pasted word is plain";
}

// Ctrl+Shift+O opens the system's Insert Object dialog; cancelling it leaves the note.
TEST_F(OleDialogsInput, InsertObjectOpensTheSystemDialog)
{
    UserInput::Type("text");
    ASSERT_TRUE(WaitFor([&] { return FirstLine() == "text"; })) << program.ViewText();
    UserInput::Key('O', { VK_CONTROL, VK_SHIFT });
    HWND hDialog = program.WaitForWindow("Insert Object");
    ASSERT_NE(nullptr, hDialog) << program.BoxText();
    EXPECT_NE(nullptr, ChildOf(hDialog, "Button", "OK"));
    UserInput::Key(VK_ESCAPE);
    ASSERT_TRUE(WaitFor([&] { return !::IsWindow(hDialog); })) << program.BoxText();
    EXPECT_EQ("text", FirstLine());
    EXPECT_EQ("no box", program.BoxText());
}

// An object another program put on the clipboard offers Paste Link; choosing it asks the
// system to link the object's source. That source gives no link data here, so the program
// says the link could not be made and leaves the note as it was.
TEST_F(OleDialogsInput, PasteLinkIsOfferedForALinkableObject)
{
    UserInput::Type("text");
    ASSERT_TRUE(WaitFor([&] { return FirstLine() == "text"; })) << program.ViewText();
    ASSERT_TRUE(SUCCEEDED(::OleInitialize(nullptr)));
    IDataObject* pData = new LinkableObjectData;
    ASSERT_EQ(S_OK, ::OleSetClipboard(pData));
    pData->Release();
    UserInput::Key(VK_INSERT, { VK_MENU });
    HWND hDialog = nullptr;
    ASSERT_TRUE(PumpUntil([&] { return (hDialog = ::FindWindowA(nullptr, "Paste Special")) != nullptr; }))
        << program.BoxText();
    HWND hLink = nullptr;
    ASSERT_TRUE(PumpUntil([&] { return (hLink = ChildOf(hDialog, "Button", "Paste &Link")) && ::IsWindowEnabled(hLink); }))
        << program.BoxText();
    ASSERT_TRUE(PumpUntil([&] { return ShowsDarkText(hLink); })) << "Paste Link is drawn enabled";
    program.ClickWindow(hLink, POINT{ 6, 8 });
    ASSERT_TRUE(PumpUntil([&] { return ::SendMessageA(hLink, BM_GETCHECK, 0, 0) == BST_CHECKED; }));
    HWND hOk = ChildOf(hDialog, "Button", "OK");
    ASSERT_NE(nullptr, hOk);
    program.ClickCenter(hOk);
    std::string box;
    EXPECT_TRUE(PumpUntil([&] {
        box = program.BoxText();
        return box.find("The link could not be made") != std::string::npos;
    })) << box;
    UserInput::Key(VK_RETURN);
    EXPECT_TRUE(PumpUntil([&] { return program.BoxText() == "no box"; })) << program.BoxText();
    ::OleSetClipboard(nullptr);
    ::OleUninitialize();
    EXPECT_EQ("text", FirstLine());
}
}
