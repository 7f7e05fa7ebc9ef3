// Find note and go to line in the frame with its panes: found notes open in the tree with
// the way to them expanded, and the caret lands on the line asked for in each view.
#include <gtest/gtest.h>
#include <objbase.h>
#include <richedit.h>
#include <string>
#include <vector>
#include "app/FolderHelpers.h"
#include "app/VelmoraApp.h"
#include "app/VelmoraSettings.h"
#include "editors/TextView.h"
#include "mainwnd/EmptyView.h"
#include "mainwnd/LeftDlg.h"
#include "mainwnd/MainFrame.h"
#include "mainwnd/NoteTreeHooks.h"
#include "mainwnd/NoteViews.h"
#include "model/DocumentHooks.h"
#include "model/ModelHooks.h"
#include "model/VelmoraDoc.h"
#include "model/XMLTree.h"
#include "resources/NoteToolIds.h"
#include "richtext/RTFView.h"
#include "support/DialogDriver.h"
#include "support/FrameDocumentFixture.h"
#include "tools/DlgGoTo.h"
#include "tools/FindNodeDlg.h"

namespace {

class FindNoteAndGoTo : public FrameDocumentFixture
{
protected:
    FindNoteAndGoTo() : FrameDocumentFixture("FindNoteAndGoToTest.ini") {}
    void SetUp() override
    {
        FrameDocumentFixture::SetUp();
        // The new document supplies the selected note and the open view that the tests type into.
        ASSERT_TRUE(doc->OnNewDocument());
    }
    static std::string Text(HWND hDlg, int nId)
    {
        // Zeroed first, so a control without text gives an empty string. Text beyond 255
        // characters is cut.
        char text[256] = {};
        ::GetDlgItemTextA(hDlg, nId, text, sizeof text);
        return text;
    }
    // Runs go to line with the typed text; the range label shown.
    std::string GoTo(const char* pszTyped)
    {
        std::string label;
        CDlgGoTo dlg;
        DialogDriver driver([&](HWND hDlg) {
            // Read before OK is clicked, while the dialog's controls still exist.
            label = Text(hDlg, IDC_GOTO_RANGE);
            ::SetDlgItemTextA(hDlg, IDC_GOTO_LINE, pszTyped);
            ClickButton(hDlg, IDOK);
        });
        // OK must close the dialog whatever was typed, even text that is no number.
        EXPECT_EQ(IDOK, dlg.DoModal());
        return label;
    }
    // The caret's line counted from 0. Equal ends of the range mean a bare caret, so the jump must
    // not leave text selected.
    int CaretLineOfRichEdit()
    {
        CHARRANGE range = {};
        ::SendMessageA(View(), EM_EXGETSEL, 0, (LPARAM)&range);
        EXPECT_EQ(range.cpMin, range.cpMax);
        return (int)::SendMessageA(View(), EM_EXLINEFROMCHAR, 0, range.cpMin);
    }

};

TEST_F(FindNoteAndGoTo, FoundNotesOpenWithTheWayToThemExpandedAndTheShownNoteStoredFirst)
{
    XMLelement* pShown = Tree().GetSelectedNote();
    ASSERT_NE(nullptr, pShown);
    XMLelement* pParent = Folder().InsertNote("Parent", nullptr, nullptr, 2, 0, CString(), FALSE, FALSE, CString());
    XMLelement* pChild = Folder().InsertNote("plan", pParent, nullptr, 2, 0, CString(), FALSE, FALSE, CString());
    Folder().InsertNote("Planet", nullptr, nullptr, 2, 0, CString(), FALSE, FALSE, CString());
    // A second folder with its own matching "plan". None of the expected rows includes it, so the
    // search has to keep to the current folder.
    CXMLTree* pOther = new CXMLTree;
    pOther->m_strName = "Other";
    pOther->InsertNote("plan", nullptr, nullptr, 2, 0, CString(), FALSE, FALSE, CString());
    Tree().GetFolders().m_arFolders.Add(pOther);
    // The notes were inserted straight into the model, so the tree control must be refilled to
    // show them. The first root item is then selected and must be the note shown at the start, so
    // that the text typed next belongs to pShown.
    Tree().FillTree(FALSE);
    Tree().SelectItem(Tree().GetRootItem());
    ASSERT_EQ(pShown, Tree().GetSelectedNote());
    ::SendMessageA(View(), EM_REPLACESEL, TRUE, (LPARAM)"unsaved words");

    // Matches are expected against "plan", "Planet" and "Parent". "pla" as a whole word matches
    // none, and "PLAN" with case matches none. Without either switch "PLAN" finds both "plan" and
    // "Planet", and "plan" as a whole word drops "Planet".
    struct Search
    {
        const char* pszText;
        bool bCase, bWhole;
        std::vector<std::string> rows;
    } searches[] = {
        { "pla", false, true, {} },
        { "PLAN", true, false, {} },
        { "PLAN", false, false, { "Parent\\plan", "Planet" } },
        { "plan", false, true, { "Parent\\plan" } },
    };
    std::vector<std::vector<std::string>> found;
    CFindNodeDlg dlg;
    DialogDriver driver([&](HWND hDlg) {
        for (const Search& s : searches) {
            ::SetDlgItemTextA(hDlg, IDC_FIND_NODE_TEXT, s.pszText);
            ::CheckDlgButton(hDlg, IDC_FIND_NODE_CASE, s.bCase);
            ::CheckDlgButton(hDlg, IDC_FIND_NODE_WHOLE, s.bWhole);
            // OK searches and keeps the dialog open, so one run of it serves all four searches,
            // each replacing the rows of the one before.
            ClickButton(hDlg, IDOK);
            std::vector<std::string> rows;
            for (int r = 1; r < dlg.m_Grid.GetRowCount(); ++r)
                rows.push_back((const char*)dlg.m_Grid.GetItemText(r, 0));
            found.push_back(rows);
        }
        // Row 1 still belongs to the last search, so it is Parent\plan. Reordering the searches
        // would change which note is passed to.
        dlg.SelectRow(1);
        ClickButton(hDlg, IDC_PASS_TO);
        ClickButton(hDlg, IDCANCEL);
    });
    dlg.DoModal();
    // Stops here if the driver did not finish its searches, and keeps the index into searches
    // within its four entries.
    ASSERT_EQ(4u, found.size());
    for (size_t i = 0; i < found.size(); ++i)
        EXPECT_EQ(searches[i].rows, found[i]) << searches[i].pszText;
    EXPECT_EQ(pChild, Tree().GetSelectedNote());
    // The parent was inserted collapsed, so opening its child has to expand it and record that in
    // the note.
    EXPECT_EQ(CString("true"), pParent->GetValue("expand"));
    EXPECT_NE(-1, Folder().GetNoteBody(pShown)->m_strText.Find("unsaved words"))
        << "the shown note's edits are stored before another note is loaded";
}

TEST_F(FindNoteAndGoTo, GoToLineInTheRichTextViewKeepsTheCaretInTheText)
{
    // CaretLineOfRichEdit sends rich edit messages, so the open view must be the rich text one.
    ASSERT_TRUE(g_pActiveView && g_pActiveView->IsKindOf(RUNTIME_CLASS(CRTFView)));
    ::SendMessageA(View(), EM_REPLACESEL, TRUE, (LPARAM)"one\rtwo\rthree\rfour\rfive");
    // Typed numbers count from 1 and nLine from 0, so "3" gives 2. " +2" is an absolute line
    // despite its sign: from the third line a relative move would reach the fifth, but 1 is
    // expected. Numbers below the range and plain words go to the first line, "999" stops at the
    // last, and "5x" is read as 5.
    struct Case
    {
        const char* pszTyped;
        int nLine;  // from 0
    } cases[] = { { "3", 2 }, { " +2", 1 }, { "0", 0 }, { "-4", 0 }, { "abc", 0 }, { "999", 4 }, { "5x", 4 } };
    for (const Case& c : cases) {
        EXPECT_EQ("Line number (1 - 5)", GoTo(c.pszTyped));
        EXPECT_EQ(c.nLine, CaretLineOfRichEdit()) << c.pszTyped;
    }
    // The setting keeps the text as typed, "5x", not the number read from it.
    EXPECT_EQ(CString("5x"), app.GetSettingString("CDlgGoTo", "lastLine", ""));
}

}  // namespace
