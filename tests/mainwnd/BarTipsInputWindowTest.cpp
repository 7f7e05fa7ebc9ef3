// The pointer resting on a button of Velmora.exe's bars: the frame's balloon tip comes up beside it
// and names the button's command; the bar shows no tip of its own. Driven by the real mouse, read
// from the screen.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>
#include <string>
#include "model/FolderList.h"
#include "model/XMLTree.h"
#include "support/BalloonTip.h"
#include "support/ProgramFixture.h"
#include "support/ProgramWindowIds.h"

namespace {


class BarTipsInput : public ProgramFixture
{
protected:
    BarTipsInput() : ProgramFixture("BarTips") {}

    // Folder "Work" with the HTML note Page shown, so that the HTML table bar shows.
    void StartWithHtmlNote()
    {
        OneFolder("Work", [](CXMLTree& work) {
            work.InsertNote("Page", NULL, NULL, 1, 0, "<html><body><p>page</p></body></html>", FALSE, FALSE, "")
                ->SetValue("selected", "true");
        });
        Folders().m_iCurFolder = 0;
        ASSERT_NO_FATAL_FAILURE(StartOnSaved());
        ASSERT_TRUE(WaitFor([&] { return Bar(kHtmlTableBar) && ::IsWindowVisible(Bar(kHtmlTableBar)); }))
            << "the HTML table bar of the HTML note";
    }

    HWND Bar(int nId) const { return program.Child(TOOLBARCLASSNAMEA, nId); }
    // The button's rectangle on the screen.
    RECT ButtonRect(HWND hBar, int nIndex) const
    {
        RemoteBuffer buffer(program.m_pi.hProcess, sizeof(RECT));
        RECT rc = {};
        if (::SendMessageA(hBar, TB_GETITEMRECT, nIndex, (LPARAM)buffer.At(0)))
            buffer.Read(&rc, sizeof rc);
        ::MapWindowPoints(hBar, nullptr, (POINT*)&rc, 2);
        return rc;
    }
    TBBUTTON Button(HWND hBar, int nIndex) const
    {
        RemoteBuffer buffer(program.m_pi.hProcess, sizeof(TBBUTTON));
        TBBUTTON button = {};
        if (::SendMessageA(hBar, TB_GETBUTTON, nIndex, (LPARAM)buffer.At(0)))
            buffer.Read(&button, sizeof button);
        return button;
    }
    // The frame's balloon tip on the screen, and a plain tip of a bar's own.
    HWND Balloon() const { return program.TopWindow("CPPToolTip"); }
    HWND PlainTip() const { return program.TopWindow(TOOLTIPS_CLASSA); }

    // Rests the pointer on the middle of the button; true once the balloon shows the text.
    bool BalloonShows(const RECT& rcButton, const std::string& strTip) const
    {
        return BalloonShowsAt(program, POINT{ (rcButton.left + rcButton.right) / 2, (rcButton.top + rcButton.bottom) / 2 },
                              strTip);
    }
};

// Each of the HTML table bar's eleven buttons: the tip names its command as the menu row does.
TEST_F(BarTipsInput, EachHtmlTableBarButtonsTipNamesItsCommand)
{
    ASSERT_NO_FATAL_FAILURE(StartWithHtmlNote());
    const char* const tips[] = { "Insert Table", "Table Properties", "Add Column Left", "Add Column Right",
                                 "Delete Col", "Delete Row", "Add Row Top", "Add Row Bottom",
                                 "Cell Background Color", "Combine Cells", "Split Cell" };
    HWND hBar = Bar(kHtmlTableBar);
    const int nCount = (int)::SendMessageA(hBar, TB_BUTTONCOUNT, 0, 0);
    int nButton = 0;
    for (int i = 0; i < nCount; ++i) {
        const TBBUTTON button = Button(hBar, i);
        if (button.fsStyle & BTNS_SEP)
            continue;
        ASSERT_LT(nButton, 11) << "more buttons than commands";
        EXPECT_TRUE(BalloonShows(ButtonRect(hBar, i), tips[nButton])) << tips[nButton] << ": " << TextOf(PlainTip());
        ++nButton;
    }
    EXPECT_EQ(11, nButton);
}

// The Standard bar's first button: the balloon says "New" until it goes by itself, and no plain
// tip of the bar's own comes up beside it meanwhile.
TEST_F(BarTipsInput, TheStandardBarsNewButtonShowsOneTip)
{
    ASSERT_NO_FATAL_FAILURE(StartWithHtmlNote());
    HWND hBar = Bar(kStandardBar);
    ASSERT_TRUE(hBar && ::IsWindowVisible(hBar));
    ASSERT_TRUE(BalloonShows(ButtonRect(hBar, 0), "New"));
    std::string strPlain;
    EXPECT_TRUE(WaitFor([&] {
        if (HWND hPlain = PlainTip())
            strPlain = "\"" + TextOf(hPlain) + "\"";
        return !Balloon();
    })) << "the balloon stays";
    EXPECT_EQ("", strPlain) << "a plain tip beside the balloon";
}

}  // namespace
