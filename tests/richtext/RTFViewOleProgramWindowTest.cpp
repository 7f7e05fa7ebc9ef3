// The system's OLE dialogs from a rich-text note of Velmora.exe, driven only by the keyboard
// and the mouse: Paste Special on text copied from the note, and Insert > Object.
#include <gtest/gtest.h>
#include <windows.h>
#include <richedit.h>
#include <algorithm>
#include <string>
#include <vector>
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
        ASSERT_TRUE(WaitFor([&] { return program.Focus() == program.View(); }, 3000)) << ClassOf(program.Focus());
    }
    std::string FirstLine() const
    {
        const std::string text = program.ViewText();
        return text.substr(0, text.find_first_of("\r\n"));
    }
    static HWND ChildOf(HWND hParent, const char* pszClass, const char* pszText = nullptr)
    {
        return ::FindWindowExA(hParent, nullptr, pszClass, pszText);
    }
    static std::vector<std::string> ListItems(HWND hList)
    {
        std::vector<std::string> items;
        const int n = (int)::SendMessageA(hList, LB_GETCOUNT, 0, 0);
        for (int i = 0; i < n; ++i) {
            char sz[256] = {};
            if (::SendMessageA(hList, LB_GETTEXTLEN, i, 0) < (LRESULT)sizeof sz)
                ::SendMessageA(hList, LB_GETTEXT, i, (LPARAM)sz);
            items.push_back(sz);
        }
        return items;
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
    ASSERT_TRUE(WaitFor([&] { return FirstLine() == "plain bold"; }, 5000)) << program.ViewText();
    for (int i = 0; i < 4; ++i)
        UserInput::Key(VK_LEFT, { VK_SHIFT });
    UserInput::Key('B', { VK_CONTROL });
    ASSERT_TRUE(WaitFor([&] { return Bold(); }, 3000));
    UserInput::Key('C', { VK_CONTROL });
    UserInput::Key(VK_HOME);
    UserInput::Key(VK_INSERT, { VK_MENU });
    HWND hDialog = program.WaitForWindow("Paste Special");
    ASSERT_NE(nullptr, hDialog) << program.BoxText();
    HWND hList = ChildOf(hDialog, "ListBox");
    ASSERT_NE(nullptr, hList) << program.BoxText();
    std::vector<std::string> items;
    ASSERT_TRUE(WaitFor([&] { return !(items = ListItems(hList)).empty(); }, 3000));
    int nPlain = -1;
    for (int i = 0; i < (int)items.size(); ++i)
        if (items[i] == "Unformatted Text")
            nPlain = i;
    ASSERT_GE(nPlain, 0) << "offered: " << ::testing::PrintToString(items);
    EXPECT_NE(items.end(), std::find(items.begin(), items.end(), "Formatted Text (RTF)"))
        << ::testing::PrintToString(items);
    const int nHeight = (int)::SendMessageA(hList, LB_GETITEMHEIGHT, 0, 0);
    const int nTop = (int)::SendMessageA(hList, LB_GETTOPINDEX, 0, 0);
    program.ClickWindow(hList, POINT{ 10, (nPlain - nTop) * nHeight + nHeight / 2 });
    ASSERT_TRUE(WaitFor([&] { return ::SendMessageA(hList, LB_GETCURSEL, 0, 0) == nPlain; }, 3000));
    HWND hOk = ChildOf(hDialog, "Button", "OK");
    ASSERT_NE(nullptr, hOk);
    program.ClickCenter(hOk);
    ASSERT_TRUE(WaitFor([&] { return !::IsWindow(hDialog); }, 5000)) << program.BoxText();
    EXPECT_TRUE(WaitFor([&] { return FirstLine() == "boldplain bold"; }, 5000)) << program.ViewText();
    for (int i = 0; i < 4; ++i)
        UserInput::Key(VK_LEFT, { VK_SHIFT });
    EXPECT_TRUE(WaitFor([&] { return program.ViewCharFormat().dwMask & CFM_BOLD; }, 3000));
    EXPECT_FALSE(Bold()) << "the pasted word is plain";
}

// Ctrl+Shift+O opens the system's Insert Object dialog; cancelling it leaves the note.
TEST_F(OleDialogsInput, InsertObjectOpensTheSystemDialog)
{
    UserInput::Type("text");
    ASSERT_TRUE(WaitFor([&] { return FirstLine() == "text"; }, 5000)) << program.ViewText();
    UserInput::Key('O', { VK_CONTROL, VK_SHIFT });
    HWND hDialog = program.WaitForWindow("Insert Object");
    ASSERT_NE(nullptr, hDialog) << program.BoxText();
    EXPECT_NE(nullptr, ChildOf(hDialog, "Button", "OK"));
    UserInput::Key(VK_ESCAPE);
    ASSERT_TRUE(WaitFor([&] { return !::IsWindow(hDialog); }, 5000)) << program.BoxText();
    EXPECT_EQ("text", FirstLine());
    EXPECT_EQ("no box", program.BoxText());
}
}
