// A settings file that still holds entries of the older free-text form, read by Velmora.exe
// as a user meets them: the favourite documents listed by File > Favorites.
#include <gtest/gtest.h>
#include <windows.h>
#include <string>
#include <vector>
#include "model/FolderList.h"
#include "model/XMLTree.h"
#include "support/ProgramFixture.h"
#include "support/ProgramMenuRows.h"
#include "support/TempFolder.h"
#include "support/ProgramWindowIds.h"

namespace {

const UINT kFavorites = 35260;  // File > Favorites

class OldSettingsProgram : public ProgramFixture
{
protected:
    OldSettingsProgram() : ProgramFixture("OldSettings") {}

    // A document of one rich-text note of the name, saved as the file; its path.
    std::string SaveNote(const char* pszFile, const char* pszNote)
    {
        OneFolder("Notes", [&](CXMLTree& folder) {
            folder.InsertNote(pszNote, nullptr, nullptr, 2, 0, CString("{\\rtf1 ") + pszNote + "\\par}", FALSE, FALSE, "");
        });
        Folders().m_iCurFolder = 0;
        SetForm(FALSE, FALSE, "");
        return SaveDocument(pszFile);
    }
    // File > Favorites with the keys, down to its row as the program's file has the menu; the
    // box, and the grid showing its rows.
    HWND OpenFavorites(HWND& hGrid, std::vector<int>& rows)
    {
        const int nDown = DownsToMenuRow(*m_folder / "Velmora.exe", 0, kFavorites);
        EXPECT_GE(nDown, 0);
        program.Activate();
        EXPECT_TRUE(program.OpenMenu('F')) << program.Seen();
        for (int i = 0; i < nDown; ++i)
            UserInput::Key(VK_DOWN);
        UserInput::Key(VK_RETURN);
        HWND hBox = nullptr;
        WaitFor([&] {
            hBox = program.TopWindow("#32770");
            hGrid = hBox && TextOf(hBox) == "Favorite Files" ? DescendantWithId(hBox, kGridId) : nullptr;
            return hGrid && ::IsWindowVisible(hGrid) && !(rows = TextRowsOnScreen(hGrid)).empty();
        });
        return hGrid ? hBox : nullptr;
    }
    std::string Favorite(const char* pszKey) const
    {
        char sz[MAX_PATH] = "";
        ::GetPrivateProfileStringA("m_aFavorites", pszKey, "<none>", sz, sizeof sz, (*m_folder / "VlmSettings.ini").c_str());
        return sz;
    }
};

// Listed at every start, kept in the current form once File > Favorites is closed, and opened
// from the list.
TEST_F(OldSettingsProgram, OldFormFavoritesAreListedKeptAndOpened)
{
    const std::string apple = SaveNote("apple.vlm", "Apple");
    const std::string pear = SaveNote("pear.vlm", "Pear");
    const std::string main = SaveNote("main.vlm", "Main");
    {
        std::string ini = TempFolder::ReadFile(*m_folder / "VlmSettings.ini");
        ini += "m_aFavorites Size = 2$\r\nm_aFavorites Favorite_0 = " + apple + "$\r\nm_aFavorites Favorite_1 =\r\n " + pear +
               "$\r\n";
        TempFolder::WriteFile(*m_folder / "VlmSettings.ini", ini);
    }
    for (int nStart = 1; nStart <= 2; ++nStart) {
        SCOPED_TRACE("start " + std::to_string(nStart));
        ASSERT_NO_FATAL_FAILURE(StartOn(main));
        HWND hGrid = nullptr;
        std::vector<int> rows;
        HWND hBox = OpenFavorites(hGrid, rows);
        ASSERT_TRUE(hBox) << program.Seen();
        EXPECT_EQ(3u, rows.size()) << "the header and two favourites";
        program.ClickCenter(::GetDlgItem(hBox, IDCANCEL));
        ASSERT_TRUE(WaitFor([&] { return !::IsWindow(hBox); })) << program.Seen();
        // written once the box has gone
        WaitFor([&] { return Favorite("Favorite_1") == pear; });
        EXPECT_EQ("2", Favorite("Size"));
        EXPECT_EQ(apple, Favorite("Favorite_0"));
        EXPECT_EQ(pear, Favorite("Favorite_1"));
        if (nStart == 1)
            program.Kill();  // what the file holds now is what the next start reads
    }

    HWND hGrid = nullptr;
    std::vector<int> rows;
    HWND hBox = OpenFavorites(hGrid, rows);
    ASSERT_TRUE(hBox && rows.size() == 3) << program.Seen();
    program.ClickWindow(hGrid, POINT{ 40, rows[2] });
    ASSERT_TRUE(WaitFor([&] { return ::IsWindowEnabled(::GetDlgItem(hBox, IDOK)) != FALSE; }));
    program.ClickCenter(::GetDlgItem(hBox, IDOK));
    EXPECT_TRUE(WaitFor([&] {
        HWND hSave = program.TopWindow("#32770");
        if (hSave && program.BoxText().find("Save changes") != std::string::npos)
            ::PostMessageA(hSave, WM_COMMAND, IDNO, 0);  // the shown note was only looked at
        return program.TopLevelNames() == std::vector<std::string>{ "Pear" };
    })) << program.Seen();
}

}  // namespace
