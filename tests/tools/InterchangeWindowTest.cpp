// File > Import From and Export To in the running program, by the menu's keys and the file dialog.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>
#include <string>
#include <vector>

#include "support/ProgramDriver.h"
#include "support/TabStripReader.h"
#include "support/TempFolder.h"

namespace
{
const std::string kOutline = std::string(VELMORA_SOURCE_DIR) + "/tests/data/outline/";

class InterchangeWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (const char* pszName : {"treepad-crlf.hjt", "keynote-mixed.knt", "vf-page.htm", "vf-text.txt",
                                    "damaged-cut.knt"})
            TempFolder::WriteFile(m_folder / pszName, TempFolder::ReadFile(kOutline + pszName));
        ASSERT_TRUE(program.Start(m_folder.Path(), "")) << program.BoxText();
        program.Activate();
        program.ClickItem(program.TopLevelItem(0));
    }
    void TearDown() override { program.Kill(); }

    // Alt+F, then the keys that lead to the row, then the path typed into the file dialog.
    void RunFileCommand(std::initializer_list<WORD> keys, const std::string& path)
    {
        ASSERT_TRUE(program.OpenMenu('F')) << program.Seen();
        for (WORD vk : keys)
            UserInput::Key(vk);
        ASSERT_TRUE(WaitFor([&] { return (m_hDialog = program.TopWindow("#32770")) != nullptr; })) << program.BoxText();
        ASSERT_TRUE(program.EnterInBox(path)) << program.Seen();
    }
    std::vector<std::string> Tabs() const { return ReadTabTexts(FindFolderTabs(program.Frame())); }
    std::vector<std::string> SubNoteNames(HTREEITEM hParent) const
    {
        std::vector<std::string> names;
        for (HTREEITEM h = TreeView_GetChild(program.Tree(), hParent); h; h = TreeView_GetNextSibling(program.Tree(), h))
            names.push_back(program.ItemText(h));
        return names;
    }

    ProgramFolder m_folder{"Interchange"};
    HWND m_hDialog = nullptr;  // the file dialog of the last command
    ProgramDriver program;
};
}

TEST_F(InterchangeWindowTest, ImportsGoBelowTheSelectedNoteOrIntoNewFoldersAndTheExportWritesThem)
{
    // TreePad below the selected note
    RunFileCommand({'I', VK_RETURN}, m_folder / "treepad-crlf.hjt");
    EXPECT_TRUE(WaitFor([&] { return SubNoteNames(program.TopLevelItem(0)) == std::vector<std::string>{"Plans", "Ideas"}; }))
        << program.BoxText();
    EXPECT_EQ(std::vector<std::string>{"Note #1"}, program.TopLevelNames());

    // KeyNote: a folder per note, the current folder kept
    RunFileCommand({'I', VK_DOWN, VK_RETURN}, m_folder / "keynote-mixed.knt");
    EXPECT_TRUE(WaitFor([&] { return Tabs() == std::vector<std::string>{"Folder #1", "Projects", "Simple"}; }))
        << Tabs().size() << " " << program.BoxText();
    EXPECT_EQ(std::vector<std::string>{"Note #1"}, program.TopLevelNames());

    // a damaged file is named and adds nothing
    RunFileCommand({'I', VK_DOWN, VK_RETURN}, m_folder / "damaged-cut.knt");
    ASSERT_TRUE(WaitFor([&] { return program.BoxText().find("damaged-cut.knt") != std::string::npos; }))
        << program.BoxText();
    EXPECT_NE(std::string::npos, program.BoxText().find("The file ends inside a note")) << program.BoxText();
    UserInput::Key(VK_RETURN);
    ASSERT_TRUE(WaitFor([&] { return program.TopWindow("#32770") == nullptr; }));
    EXPECT_EQ(3u, Tabs().size());

    // File > Export To > KeyNote 1.6.5 writes every folder, after the never-saved document was
    // saved under a path asked for in a second dialog
    std::string exported = m_folder / "all.knt", saved = m_folder / "first.vlm";
    RunFileCommand({'I', VK_ESCAPE, VK_DOWN, VK_RETURN, VK_DOWN, VK_RETURN}, exported);
    ASSERT_TRUE(WaitFor([&] {
        HWND h = program.TopWindow("#32770");
        return h && h != m_hDialog && ::IsWindow(h) && !::IsWindow(m_hDialog);
    })) << program.BoxText();
    ASSERT_TRUE(program.EnterInBox(saved)) << program.Seen();
    ASSERT_TRUE(WaitFor([&] { return TempFolder::ReadFile(saved).size() > 512; })) << program.BoxText();
    ASSERT_TRUE(WaitFor([&] { return TempFolder::ReadFile(exported).size() > 3; })) << program.BoxText();
    std::string text = TempFolder::ReadFile(exported);
    EXPECT_EQ(0u, text.find("#!GFKNT 2.0\r\n"));
    for (const char* pszLine : {"NN=Folder #1\r\n", "ND=Plans\r\n", "NN=Projects\r\n", "ND=Gamma\r\n", "NN=Simple\r\n"})
        EXPECT_NE(std::string::npos, text.find(pszLine)) << pszLine;
    EXPECT_EQ("%%", text.substr(text.size() - 2));
}
