// The favourites and the file manager: one row per file with its size and dates, empty cells
// for a file that is gone, and Open, Add and Remove as the user clicks them.
#include <gtest/gtest.h>
#include <windows.h>
#include <functional>
#include <string>
#include <vector>
#include "resources/ToolDialogIds.h"
#include "support/DialogDriver.h"
#include "support/MessageBoxCatcher.h"
#include "support/RealInput.h"
#include "support/TempFolder.h"
#include "support/ToolkitFixture.h"
#include "tools/FavoritesDlg.h"
#include "tools/FileManegerDlg.h"

namespace {

// The path ChooseStub returns as the user's choice; a test sets it before clicking Add.
std::string g_addedFile;
BOOL ChooseStub(CString& strPath)
{
    strPath = g_addedFile.c_str();
    return TRUE;
}

class FavoritesDlgTest : public ToolkitFixture
{
protected:
    void SetUp() override
    {
        ToolkitFixture::SetUp();
        m_big = m_folder / "Big.vlm";
        // Seven digits, so that the size cell has to show both thousands separators: 1,234,567.
        TempFolder::WriteFile(m_big, std::string(1234567, 'x'));
        std::string deep = m_folder.Path();
        // Each pass adds one level of 26 characters and creates it at once, because
        // CreateDirectoryA makes just the last level of a path. Starting below 170, the length
        // ends between 170 and 195.
        while (deep.size() < 170)
            deep += "a_rather_long_folder_name\\", ::CreateDirectoryA(deep.c_str(), nullptr);
        // Fills the path up to exactly 200 characters including ".vlm". With deep at 195 there is
        // still room for one 'n', so the name is not left empty; raising the limit of 170 or
        // lengthening the folder name could make the count wrap below zero.
        m_long = deep + std::string(200 - deep.size() - 4, 'n') + ".vlm";
        TempFolder::WriteFile(m_long, "12345");
        m_missing = m_folder / "Gone.vlm";
        CFavoritesDlg::s_pfnChooseFile = ChooseStub;
    }
    // The grid's rows below the header, each as its six cells joined by "|".
    static std::vector<std::string> Rows(CGridCtrl& grid)
    {
        // Row 0 is the header, so reading starts at 1. Cells from column 3 on become the word
        // "date" when filled, since file times differ from run to run, while empty cells stay
        // empty. A missing file therefore reads "Gone|path||||", with four bars for the four empty
        // cells.
        std::vector<std::string> rows;
        for (int r = 1; r < grid.GetRowCount(); ++r) {
            std::string row;
            for (int c = 0; c < 6; ++c)
                row += std::string(c ? "|" : "") + (grid.GetItemText(r, c).IsEmpty() ? "" : c >= 3 ? "date" : (const char*)grid.GetItemText(r, c));
            rows.push_back(row);
        }
        return rows;
    }
    // A click on the row's first cell.
    static void ClickRow(CGridCtrl& grid, int nRow)
    {
        RECT rc;
        // A failed ASSERT leaves just this helper, not the calling test, so the caller carries on
        // without the click.
        ASSERT_TRUE(grid.GetCellRect(nRow, 0, &rc));
        ClickAt(grid.m_hWnd, POINT{ (rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2 });
    }

    TempFolder m_folder;
    std::string m_big, m_long, m_missing;
};

TEST_F(FavoritesDlgTest, RowsShowSizesAndDatesAndEmptyCellsForAMissingFile)
{
    CStringArray favorites;
    // Four paths go in but three rows are expected: the empty string gets no row. That puts m_long
    // in row 3, the row clicked below.
    for (const std::string& path : { m_big, std::string(), m_missing, m_long })
        favorites.Add(path.c_str());
    std::vector<std::string> rows;
    bool bOpenEnabledBefore = false;
    CString strChosen;
    CFavoritesDlg dlg(nullptr, &favorites);
    DialogDriver driver([&](HWND hDlg) {
        rows = Rows(dlg.m_Grid);
        bOpenEnabledBefore = ::IsWindowEnabled(::GetDlgItem(hDlg, IDOK)) != FALSE;
        ClickRow(dlg.m_Grid, 3);
        ClickAt(::GetDlgItem(hDlg, IDOK), CentreOf(::GetDlgItem(hDlg, IDOK)));
    });
    EXPECT_EQ(IDOK, dlg.DoModal());
    // The expected title is the file name without its folder and without the four characters of
    // ".vlm".
    std::string longTitle = m_long.substr(m_long.rfind('\\') + 1);
    longTitle.resize(longTitle.size() - 4);
    EXPECT_EQ((std::vector<std::string>{ "Big|" + m_big + "|1,234,567|date|date|date",
                                         "Gone|" + m_missing + "||||",
                                         longTitle + "|" + m_long + "|5|date|date|date" }),
              rows);
    EXPECT_TRUE(bOpenEnabledBefore);  // the first row comes selected
    // The full 200-character path has to come back, not a shortened form of it.
    EXPECT_EQ(CString(m_long.c_str()), dlg.m_strChosenPath);
}

TEST_F(FavoritesDlgTest, AddAndRemoveChangeTheListAndTheButtonsFollowTheSelection)
{
    CStringArray favorites;
    favorites.Add(m_big.c_str());
    // The added file does not exist, yet it must get a row like any other, and without a message
    // box.
    g_addedFile = m_missing;
    std::vector<std::string> afterAdd, afterRemove;
    bool bOpen = true, bRemove = true;
    MessageBoxCatcher boxes;
    CFavoritesDlg dlg(nullptr, &favorites);
    DialogDriver driver([&](HWND hDlg) {
        ClickButton(hDlg, IDC_FAVORITE_ADD);
        afterAdd = Rows(dlg.m_Grid);
        // Row 1 is removed twice: once the first removal is done, the remaining file has moved up
        // into row 1. The second pass empties the list.
        for (int i = 0; i < 2; ++i) {
            ClickRow(dlg.m_Grid, 1);
            ClickButton(hDlg, IDC_FAVORITE_REMOVE);
        }
        afterRemove = Rows(dlg.m_Grid);
        bOpen = ::IsWindowEnabled(::GetDlgItem(hDlg, IDOK)) != FALSE;
        bRemove = ::IsWindowEnabled(::GetDlgItem(hDlg, IDC_FAVORITE_REMOVE)) != FALSE;
        ClickButton(hDlg, IDCANCEL);
    });
    EXPECT_EQ(IDCANCEL, dlg.DoModal());
    EXPECT_EQ(2u, afterAdd.size());
    EXPECT_TRUE(afterRemove.empty());
    // The dialog edits the caller's own array, so the removals stand even though it was closed
    // with Cancel.
    EXPECT_EQ(0, favorites.GetSize());
    EXPECT_FALSE(bOpen);
    EXPECT_FALSE(bRemove);
    EXPECT_TRUE(MessageBoxCatcher::Texts().empty());
}

TEST_F(FavoritesDlgTest, TheFileManagerOpensARecentFileByADoubleClick)
{
    // The missing file comes first, so that row 1 checks the Open button and row 2 holds the file
    // to be opened.
    CStringArray recent;
    recent.Add(m_missing.c_str());
    recent.Add(m_big.c_str());
    bool bOpenAfterSelect = false;
    CFileManegerDlg dlg(nullptr, &recent);
    DialogDriver driver([&](HWND hDlg) {
        ClickRow(dlg.m_Grid, 1);
        // Row 1 names a file that is gone, and selecting it must still leave Open enabled.
        bOpenAfterSelect = ::IsWindowEnabled(::GetDlgItem(hDlg, IDOK)) != FALSE;
        RECT rc;
        dlg.m_Grid.GetCellRect(2, 0, &rc);
        POINT pt = { (rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2 };
        ClickAt(dlg.m_Grid.m_hWnd, pt);
        ClickAt(dlg.m_Grid.m_hWnd, pt);  // the second click of a double click
    });
    // No button was clicked: the double click alone ends the dialog with IDOK and sets the chosen
    // path.
    EXPECT_EQ(IDOK, dlg.DoModal());
    EXPECT_TRUE(bOpenAfterSelect);
    EXPECT_EQ(CString(m_big.c_str()), dlg.m_strChosenPath);
}

}  // namespace
