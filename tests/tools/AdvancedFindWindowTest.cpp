// The advanced find in the frame with its panes: what it finds with each option, where it
// puts the results, and how Pass to opens them.
#include <gtest/gtest.h>
#include <richedit.h>
#include <string>
#include <vector>
#include "mainwnd/BottomDlg.h"
#include "model/FindOptions.h"
#include "resources/NoteToolIds.h"
#include "richtext/RTFView.h"
#include "support/DialogDriver.h"
#include "support/FrameDocumentFixture.h"
#include "tools/AdvancedFindDlg.h"

namespace {

// Runs the advanced find dialog over a two-folder document and checks the rows it lists, the
// history it keeps and the note that Pass to opens. A DialogDriver callback plays the user while
// DoModal runs: RunSearch fills the controls and presses OK, and Rows reads the grid back.
// Messages the program would show land in g_told through a hook, and SetUp empties it before each
// test.
std::vector<std::string> g_told;

class AdvancedFind : public FrameDocumentFixture
{
protected:
    AdvancedFind() : FrameDocumentFixture("AdvancedFindTest.ini") {}
    void SetUp() override
    {
        FrameDocumentFixture::SetUp();
        g_told.clear();
        CNoteTreeHooks::pfnShowInformation = [](const CString& s) { g_told.push_back((const char*)s); };
        ASSERT_TRUE(doc->OnNewDocument());
        // Work: Plan (rich text) > Child (plain text), Page (HTML); Home: Garden (plain text)
        CXMLTree& work = Folder();
        work.m_strName = "Work";
        m_pPlan = work.InsertNote("Plan", nullptr, nullptr, 2, 0, "{\\rtf1\\ansi \\'dcber alles}", FALSE, FALSE, "");
        m_pChild = work.InsertNote("Child", m_pPlan, nullptr, 0, 0, "plain words", FALSE, FALSE, "");
        work.InsertNote("Page", nullptr, nullptr, 1, 0, "<p>&Eacute;clair &amp; more</p>", FALSE, FALSE, "");
        // Element 0 is the note the folder held before these inserts; left in, it would add a row
        // the tests do not expect.
        work.DeleteNote(work.GetElements()[0], nullptr);
        CXMLTree* pHome = new CXMLTree;
        pHome->m_strName = "Home";
        pHome->InsertNote("Garden", nullptr, nullptr, 0, 0, "roses", FALSE, FALSE, "");
        pHome->DeleteNote(pHome->GetElements()[0], nullptr);
        Tree().GetFolders().m_arFolders.Add(pHome);
        g_pLeftDlg->RefreshCurrentFolder(FALSE);
    }
    struct Search
    {
        const char* pszText;
        bool bCase, bWhole, bNames, bRtf, bHtml, bText;
        // A folder's own hit has an empty path, as in "Work/"; a nested note is joined with a
        // backslash, as in "Work/Plan\Child".
        std::vector<std::string> rows;  // folder/path
    };
    std::vector<std::string> Rows(CAdvancedFindDlg& dlg)
    {
        std::vector<std::string> rows;
        // Row 0 is the heading, so a search without hits gives an empty list.
        for (int r = 1; r < dlg.m_Grid.GetRowCount(); ++r)
            rows.push_back(std::string(dlg.m_Grid.GetItemText(r, 0)) + "/" + (const char*)dlg.m_Grid.GetItemText(r, 1));
        return rows;
    }
    void RunSearch(HWND hDlg, const Search& s)
    {
        ::SetDlgItemTextA(hDlg, IDC_AF_TEXT, s.pszText);
        const std::pair<int, bool> boxes[] = { { IDC_AF_MATCH_CASE, s.bCase }, { IDC_AF_WHOLE_WORD, s.bWhole },
                                               { IDC_AF_IN_NAMES, s.bNames },  { IDC_AF_IN_RTF, s.bRtf },
                                               { IDC_AF_IN_HTML, s.bHtml },    { IDC_AF_IN_TEXT, s.bText } };
        // Boxes are cleared as well as checked, because the dialog stays open and would keep the
        // state of the previous search.
        for (const auto& box : boxes)
            ::CheckDlgButton(hDlg, box.first, box.second ? BST_CHECKED : BST_UNCHECKED);
        ClickButton(hDlg, IDOK);
    }
    XMLelement* m_pPlan = nullptr;
    XMLelement* m_pChild = nullptr;
};

TEST_F(AdvancedFind, EachOptionFindsWhatItShould)
{
    // An empty text lists folders and the notes of the checked kinds, so with only plain text on,
    // Plan and Page drop out. A name hit does not depend on the kind: "plan" finds the rich-text
    // Plan with that box off. Folder names are searched even with every box off, as "o" shows, but
    // not listed for "work" as a whole word. The accented rows need RTF escapes and HTML entities
    // decoded and case folded beyond ASCII. Their literals are split because a following B or C
    // would be read as part of the hex escape.
    const Search searches[] = {
        { "", false, false, true, true, true, true,
          { "Work/", "Work/Plan", "Work/Plan\\Child", "Work/Page", "Home/", "Home/Garden" } },
        { "", false, false, true, false, false, true, { "Work/", "Work/Plan\\Child", "Home/", "Home/Garden" } },
        { "\xfc" "BER", false, false, false, true, true, true, { "Work/Plan" } },
        { "\xe9" "CLAIR", false, false, false, true, true, true, { "Work/Page" } },
        { "\xc9" "clair", true, false, false, true, true, true, { "Work/Page" } },
        { "\xe9" "clair", true, false, false, true, true, true, {} },
        { "o", false, false, false, false, false, false, { "Work/", "Home/" } },
        { "work", false, true, true, true, true, true, {} },
        { "pla", false, true, true, false, false, false, {} },
        { "plan", false, true, true, false, false, true, { "Work/Plan" } },
    };
    // Results are compared after the dialog has closed: a fatal assertion inside the callback
    // would leave only the lambda, before its Cancel click.
    std::vector<std::vector<std::string>> found;
    int nPaneRows = -1;
    {
        CAdvancedFindDlg dlg;
        DialogDriver driver([&](HWND hDlg) {
            for (const Search& s : searches) {
                RunSearch(hDlg, s);
                found.push_back(Rows(dlg));
            }
            nPaneRows = g_pBottomDlg->m_Grid.GetRowCount() - 1;
            ClickButton(hDlg, IDCANCEL);
        });
        dlg.DoModal();
    }
    ASSERT_EQ(std::size(searches), found.size());
    for (size_t i = 0; i < found.size(); ++i)
        EXPECT_EQ(searches[i].rows, found[i]) << i << ": " << searches[i].pszText;
    EXPECT_EQ(1, nPaneRows) << "the bottom pane shows the last search's results";
    // Checked after the inner block has destroyed dlg, when a pointer left in the global would
    // dangle.
    EXPECT_EQ(nullptr, g_pAdvancedFindDlg);

    // without the dialog rich-text and HTML bodies are not searched
    CFindResults results;
    CFindOptions options;
    options.m_strText = "alles";
    options.m_bSearchBodies = 1;
    CAdvancedFindDlg::Search(Tree().GetFolders(), options, results);
    // "alles" stands only in the body of Plan, which is rich text, so a single hit would mean that
    // body was searched.
    EXPECT_EQ(0, results.GetCount());

    // each text once in the history, in its own section
    CSearchHistory history("AdvancedFindHistory");
    history.Load(app);
    // Ten searches use the empty text twice and eight others once; the three spellings of "éclair"
    // differ in case and count separately.
    EXPECT_EQ(8, history.m_aEntries.GetSize()) << "nine texts, the empty one not kept";
    EXPECT_EQ(0, app.GetSettingInt("FindHistory", "CountHistories", 0));
}

TEST_F(AdvancedFind, PassToOpensTheRowsOwnResultAfterSortingAndSelectsTheText)
{
    std::string selected;
    CAdvancedFindDlg dlg;
    DialogDriver driver([&](HWND hDlg) {
        RunSearch(hDlg, { "l", false, false, true, true, true, true, {} });
        // Sorting by path moves the rows away from the order in which the results were found, so
        // the row is looked up by its text and Pass to must still open the matching result.
        dlg.m_Grid.SortItems(1, FALSE);
        for (int r = 1; r < dlg.m_Grid.GetRowCount(); ++r)
            if (dlg.m_Grid.GetItemText(r, 1) == "Plan\\Child")
                dlg.SelectRow(r);
        ClickButton(hDlg, IDC_PASS_TO);
        EXPECT_EQ(m_pChild, Tree().GetSelectedNote());
        // Child lies under Plan, so opening it has to expand Plan too.
        EXPECT_EQ(CString("true"), m_pPlan->GetValue("expand"));

        RunSearch(hDlg, { "alles", false, false, true, true, true, true, {} });
        dlg.SelectRow(1);
        ClickButton(hDlg, IDC_PASS_TO);
        // EM_GETSELTEXT is told no buffer size, so the array must hold the whole selection and its
        // terminator: 6 of 64 characters for "alles".
        wchar_t text[64] = {};
        if (g_pActiveView && g_pActiveView->IsKindOf(RUNTIME_CLASS(CRTFView)))
            ::SendMessageW(View(), EM_GETSELTEXT, 0, (LPARAM)text);
        for (const wchar_t* p = text; *p; ++p)
            selected += (char)*p;

        // a result whose folder is gone says so; one whose note is gone opens its folder
        RunSearch(hDlg, { "o", false, false, false, false, false, false, {} });
        CFolderList& folders = Tree().GetFolders();
        CXMLTree* pHome = folders.m_arFolders[1];
        // Home leaves the list but is deleted only after the click, so a result still pointing at
        // it would not point at freed memory. Row 2 is its row, after Work.
        folders.m_arFolders.RemoveAt(1);
        dlg.SelectRow(2);
        ClickButton(hDlg, IDC_PASS_TO);
        delete pHome;
        ClickButton(hDlg, IDCANCEL);
    });
    dlg.DoModal();
    EXPECT_EQ("alles", selected);
    // Exactly one message also proves that the two earlier uses of Pass to raised none.
    ASSERT_EQ(1u, g_told.size());
    EXPECT_EQ("Folder with name 'Home' not found.", g_told[0]);
}

}  // namespace
