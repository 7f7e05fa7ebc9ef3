// The pointer resting on a note of the tree (with "Show description hint" on) or on a folder's tab:
// the balloon tip shows the note's or the folder's description. Driven by the real mouse over the
// running program, read from the screen.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>
#include <functional>
#include <string>
#include "model/FolderList.h"
#include "model/XMLTree.h"
#include "support/BalloonTip.h"
#include "support/ProgramFixture.h"
#include "support/TabStripReader.h"

namespace {

class DescriptionTips : public ProgramFixture
{
protected:
    DescriptionTips() : ProgramFixture("DescriptionTips") {}

    // Folder "Work", described, with the notes Alpha (described) and Beta (not).
    void Start()
    {
        ::WritePrivateProfileStringA("Settings", "m_bShowTreeHinths", "1", (*m_folder / "VlmSettings.ini").c_str());
        CXMLTree* pWork = OneFolder("Work", [](CXMLTree& work) {
            work.InsertNote("Alpha", NULL, NULL, 2, 0, "{\\rtf1 Alpha text\\par}", FALSE, FALSE, "")
                ->SetValue("description", "Plans for May");
            work.InsertNote("Beta", NULL, NULL, 2, 0, "{\\rtf1 Beta text\\par}", FALSE, FALSE, "");
        });
        pWork->m_strDescription = "Everything at work";
        Folders().m_iCurFolder = 0;
        ASSERT_NO_FATAL_FAILURE(StartOnSaved());
        ASSERT_TRUE(WaitFor([&] { return program.TopLevelNames().size() == 2; }));
    }
    // The middle of the rectangle of the window's client area, on the screen.
    static POINT Middle(HWND h, const RECT& rc)
    {
        POINT pt = { (rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2 };
        ::ClientToScreen(h, &pt);
        return pt;
    }
};

TEST_F(DescriptionTips, ANotesAndAFoldersDescriptionShowUnderThePointer)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    const struct Case {
        const char* pszWhere;
        const char* pszTip;
        std::function<POINT()> point;
    } cases[] = {
        { "the note Alpha", "Plans for May",
          [this] {
              RECT rc = {};
              program.ItemRect(program.TopLevelItem(0), rc);
              return Middle(program.Tree(), rc);
          } },
        { "the note Beta, without a description", "No description:",
          [this] {
              RECT rc = {};
              program.ItemRect(program.TopLevelItem(1), rc);
              return Middle(program.Tree(), rc);
          } },
        { "the tab of Work", "Everything at work",
          [this] {
              HWND hTabs = FindFolderTabs(program.Frame());
              return Middle(hTabs, ReadTabRect(hTabs, 0));
          } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszWhere);
        // away from the tools first, so that the rest starts a tip of its own
        RECT rcFrame = {};
        ::GetWindowRect(program.Frame(), &rcFrame);
        UserInput::MoveTo(POINT{ rcFrame.right - 40, rcFrame.bottom - 60 });
        EXPECT_TRUE(BalloonShowsAt(program, c.point(), c.pszTip)) << program.Seen();
    }
}

}  // namespace
