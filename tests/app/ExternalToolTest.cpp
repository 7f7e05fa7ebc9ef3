/*
 * Checks how external tools are read from and written to their file, listed in a menu and started.
 * The file holds a first line "1.1" and then five lines for each tool: title, command, arguments,
 * hot key text, and key code with modifiers. The tests share one array of tools, which owns its
 * pointers until DeleteExternalTools frees them.
 */
#include <gtest/gtest.h>
#include <windows.h>
#include "app/ExternalTool.h"
#include "framework/Menu.h"
#include "support/TempFolder.h"

namespace {

class ExternalToolTest : public ::testing::Test
{
protected:
    // The body runs before the members are destroyed, so the array is still there to have its
    // tools deleted.
    ~ExternalToolTest() override { DeleteExternalTools(tools); }
    TempFolder folder;
    // Built from folder, which must therefore stay declared above it.
    std::string path = folder / "ExternalTools.ini";
    CExternalToolArray tools;
};

TEST_F(ExternalToolTest, FileRoundTripsByteForByte)
{
    // In the last line of the first tool, 116 is VK_F5 and 6 is HOTKEYF_CONTROL (2) plus
    // HOTKEYF_ALT (4). The second tool has no hot key: an empty text and "0 0".
    const std::string bytes =
        "1.1\r\n"
        "Notepad\r\nnotepad.exe\r\n\r\nCtrl+Alt+F5\r\n116 6\r\n"
        "Folder\r\nC:\\Notes\r\n/e,\"C:\\a b\"\r\n\r\n0 0\r\n";
    TempFolder::WriteFile(path, bytes);
    ASSERT_TRUE(ReadExternalToolsFile(path.c_str(), tools));
    ASSERT_EQ(2, tools.GetSize());
    EXPECT_EQ(CString("Notepad"), tools[0]->m_sTitle);
    EXPECT_EQ(CString("notepad.exe"), tools[0]->m_sCommand);
    EXPECT_EQ(CString(""), tools[0]->m_sArguments);
    EXPECT_EQ(CString("Ctrl+Alt+F5"), tools[0]->m_sHotKeyText);
    EXPECT_EQ(116, tools[0]->m_wKeyCode);
    EXPECT_EQ(6, tools[0]->m_wModifiers);
    EXPECT_EQ(CString("/e,\"C:\\a b\""), tools[1]->m_sArguments);

    // The write goes over the file just read, so the comparison also shows that nothing is left
    // behind or added.
    ASSERT_TRUE(WriteExternalToolsFile(path.c_str(), tools));
    EXPECT_EQ(bytes, TempFolder::ReadFile(path));
}

TEST_F(ExternalToolTest, ShortAndOddFilesLoad)
{
    struct Case
    {
        const char* bytes;
        int count;
        WORD key, modifiers;
        const char* hotKey;
    } cases[] = {
        { "1.1\r\n", 0, 0, 0, "" },
        { "", 0, 0, 0, "" },
        { "1.1\r\nT\r\nc\r\n", 1, 0, 0, "" },               // missing lines read as empty
        { "1.1\r\nT\r\nc\r\na\r\nF5\r\n116\r\n", 1, 116, 0, "F5" },  // no blank: no modifiers
        { "1.1\r\nT\r\nc\r\na\r\nX\r\nx y\r\n", 1, 0, 0, "X" },      // no digits: 0
        { "1.1\r\nT\r\nc\r\na\r\nX\r\n65601 3", 1, 65, 3, "X" },     // kept in 16 bits
    };
    for (const Case& c : cases) {
        // The tools of the case before are deleted first, so the count belongs to this case alone.
        DeleteExternalTools(tools);
        TempFolder::WriteFile(path, c.bytes);
        ASSERT_TRUE(ReadExternalToolsFile(path.c_str(), tools)) << c.bytes;
        ASSERT_EQ(c.count, tools.GetSize()) << c.bytes;
        if (c.count) {
            // The last case reads 65601, which is 65536 + 65, so a WORD keeps 65. That case also
            // has no line end after its numbers.
            EXPECT_EQ(c.key, tools[0]->m_wKeyCode) << c.bytes;
            EXPECT_EQ(c.modifiers, tools[0]->m_wModifiers) << c.bytes;
            EXPECT_EQ(CString(c.hotKey), tools[0]->m_sHotKeyText) << c.bytes;
        }
    }
    // A missing file is a failure, whereas the empty file above loads as a list without tools.
    EXPECT_FALSE(ReadExternalToolsFile((folder / "missing.ini").c_str(), tools));
}

TEST_F(ExternalToolTest, AFailedWriteIsReported)
{
    tools.Add(new CExternalTool);
    EXPECT_FALSE(WriteExternalToolsFile((folder / "no such folder\\ExternalTools.ini").c_str(), tools));
    ::CreateDirectoryA((folder / "busy").c_str(), nullptr);
    // Here the path names an existing directory, which cannot be opened as a file to write.
    EXPECT_FALSE(WriteExternalToolsFile((folder / "busy").c_str(), tools));
}

TEST_F(ExternalToolTest, ToolsMenuListsToolsAfterASeparator)
{
    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    menu.AppendMenu(MF_STRING, 32833, "External Tools...\tF11");
    menu.AppendMenu(MF_STRING, 40007, "stale");
    // Filling first removes the tool items already there: 40007 goes even though the array is
    // empty, and 32833 stays.
    FillExternalToolsMenu(menu, tools);
    EXPECT_EQ(1, menu.GetMenuItemCount());  // no tools, no separator

    CExternalTool* a = new CExternalTool;
    a->m_sTitle = "Edit";
    CExternalTool* b = new CExternalTool;
    b->m_sTitle = "Run";
    b->m_sHotKeyText = "Ctrl+R";
    tools.Add(a);
    tools.Add(b);
    FillExternalToolsMenu(menu, tools);
    // The menu's own item, the separator and two tools make four.
    ASSERT_EQ(4, menu.GetMenuItemCount());
    EXPECT_EQ(0u, menu.GetMenuItemID(1));  // separator
    // A tool's command id is 40000 plus its index in the array.
    EXPECT_EQ(40000u, menu.GetMenuItemID(2));
    EXPECT_EQ(40001u, menu.GetMenuItemID(3));
    CString text;
    menu.GetMenuString(40001, text, MF_BYCOMMAND);
    EXPECT_EQ(CString("Run\t        Ctrl+R"), text);
}

TEST_F(ExternalToolTest, ACommandThatCannotStartFails)
{
    CExternalTool tool;
    // The temporary folder has no such program, so the start must fail and Run must return false.
    tool.m_sCommand = (folder / "missing program.exe").c_str();
    EXPECT_FALSE(tool.Run());
}

}  // namespace
