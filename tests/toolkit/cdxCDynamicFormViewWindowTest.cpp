/*
 * Drives a form view built from a dialog template inside a real frame window and checks where its
 * edit control ends up as the view is resized and scrolled. The fixture creates frame and view,
 * brings the view to the template's size, sends the initial update and only then records the
 * edit's rectangle, which the tests use as the baseline for expected positions. Above the
 * template's size the edit grows by the difference; below it the view shows scroll bars and moves
 * the edit without resizing it.
 */
#include <gtest/gtest.h>
#include <windows.h>
#include "framework/CmdUI.h"
#include "framework/FrameWnd.h"
#include "support/ToolkitFixture.h"
#include "toolkit/ToolkitWindowTestIds.h"
#include "toolkit/cdxCDynamicFormView.h"

namespace {

class FormView : public cdxCDynamicFormView
{
public:
    FormView() : cdxCDynamicFormView(IDD_FORM_TEST) {}
    DECLARE_DYNAMIC_MAP()
};

// The edit keeps its left and top edges and takes the full growth on its right and bottom ones.
BEGIN_DYNAMIC_MAP(FormView)
    DYNAMIC_MAP_XY_ENTRY(IDC_FORM_EDIT, mdResize, mdResize)
END_DYNAMIC_MAP()

class DynamicFormView : public ToolkitFixture
{
protected:
    CFrameWnd* frame = nullptr;
    FormView* view = nullptr;  // deletes itself with its window
    CSize tmpl;
    CRect edit0;

    void SetUp() override
    {
        ToolkitFixture::SetUp();
        frame = new CFrameWnd;
        ASSERT_TRUE(frame->Create(nullptr, "form", WS_OVERLAPPEDWINDOW, CRect(10, 10, 610, 410)));
        view = new FormView;
        ASSERT_TRUE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), frame, AFX_IDW_PANE_FIRST));
        frame->ShowWindow(SW_SHOWNORMAL);
        tmpl = view->GetTemplateSize();
        // laid out at the template's size first, so the table starts from it
        SizeView(tmpl.cx, tmpl.cy);
        view->SendMessage(WM_INITIALUPDATE);
        // Read last, after the initial update, because the tests compute expected rectangles as
        // this one plus a growth or minus a scroll position.
        edit0 = Edit();
    }
    void TearDown() override
    {
        // TearDown also runs when an ASSERT ends SetUp early, so the frame may be null or have no
        // window. Destroying the frame destroys its child view too, so the view needs no cleanup
        // of its own here.
        if (frame && ::IsWindow(frame->m_hWnd))
            frame->DestroyWindow();
        CWnd::DeleteTempMap();
        ToolkitFixture::TearDown();
    }
    // Sets the outer size. A visible scroll bar takes its share of that, so tests that need the
    // usable area ask for the client rectangle.
    void SizeView(int cx, int cy)
    {
        view->SetWindowPos(nullptr, 0, 0, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    CRect Edit() const { return ChildRect(::GetDlgItem(view->m_hWnd, IDC_FORM_EDIT)); }
    // True when any of the given bits is set: a false result for both bars proves neither is
    // there, but a true one must be asked for one bar at a time.
    bool HasBar(DWORD dwStyle) const { return (view->GetStyle() & dwStyle) != 0; }
};

}  // namespace

TEST_F(DynamicFormView, TheViewIsTheTemplatesDialogUnderThePaneId)
{
    EXPECT_EQ((int)AFX_IDW_PANE_FIRST, view->GetDlgCtrlID());
    EXPECT_TRUE(::IsWindow(::GetDlgItem(view->m_hWnd, IDC_FORM_EDIT)));
    EXPECT_GT(tmpl.cx, 160);  // dialog units became pixels
    EXPECT_EQ(tmpl, view->GetTotalSize());
    EXPECT_FALSE(HasBar(WS_HSCROLL | WS_VSCROLL));
}

TEST_F(DynamicFormView, LargerThanItsTemplateTheControlsGrow)
{
    // Growths count from the template, not from the previous step, so going from 40, 0 to 0, 30
    // also checks that the width returns.
    const struct { int dx, dy; } sizes[] = { { 40, 0 }, { 0, 30 }, { 100, 60 } };
    for (const auto& s : sizes) {
        SizeView(tmpl.cx + s.dx, tmpl.cy + s.dy);
        CRect expected(edit0.left, edit0.top, edit0.right + s.dx, edit0.bottom + s.dy);
        EXPECT_EQ(expected, Edit()) << s.dx << ", " << s.dy;
        EXPECT_FALSE(HasBar(WS_HSCROLL | WS_VSCROLL));
    }
}

TEST_F(DynamicFormView, SmallerThanItsTemplateItScrollsInsteadOfShrinking)
{
    SizeView(tmpl.cx - 60, tmpl.cy - 50);
    EXPECT_TRUE(HasBar(WS_HSCROLL));
    EXPECT_TRUE(HasBar(WS_VSCROLL));
    EXPECT_EQ(edit0, Edit());

    // The size of a line step is left open; what counts is that the edit moves up by exactly the
    // scrolled distance and keeps its height.
    view->SendMessage(WM_VSCROLL, SB_LINEDOWN);
    CPoint pos = view->GetScrollPosition();
    EXPECT_GT(pos.y, 0);
    EXPECT_EQ(edit0.top - pos.y, Edit().top);
    EXPECT_EQ(edit0.Height(), Edit().Height());

    // the bottom stops where the template's end meets the window's
    view->SendMessage(WM_VSCROLL, SB_BOTTOM);
    view->SendMessage(WM_HSCROLL, SB_BOTTOM);
    CRect client;
    view->GetClientRect(&client);
    // The bars shrink the client area, so the end of the range lies beyond the 60 and 50 taken
    // away: with a bar 17 pixels wide, x ends at 60 + 17 = 77.
    EXPECT_EQ(CPoint(tmpl.cx - client.Width(), tmpl.cy - client.Height()), view->GetScrollPosition());
    EXPECT_EQ(edit0.left - view->GetScrollPosition().x, Edit().left);

    // grown back, it scrolls home and lays out from the template again
    SizeView(tmpl.cx + 20, tmpl.cy + 10);
    EXPECT_EQ(CPoint(0, 0), view->GetScrollPosition());
    EXPECT_FALSE(HasBar(WS_HSCROLL | WS_VSCROLL));
    EXPECT_EQ(CRect(edit0.left, edit0.top, edit0.right + 20, edit0.bottom + 10), Edit());
}

TEST_F(DynamicFormView, ScrollingByPositionStaysInsideTheRange)
{
    // wide enough for the vertical bar beside the template: no horizontal one
    SizeView(tmpl.cx + 40, tmpl.cy - 40);
    EXPECT_TRUE(HasBar(WS_VSCROLL));
    EXPECT_FALSE(HasBar(WS_HSCROLL));
    view->ScrollToPosition(CPoint(500, 500));
    CRect client;
    view->GetClientRect(&client);
    // The x of 500 is cut to 0 because the template's width already fits, and y to the part of the
    // template below the client area.
    EXPECT_EQ(CPoint(0, tmpl.cy - client.Height()), view->GetScrollPosition());
    view->ScrollToPosition(CPoint(-5, -5));
    EXPECT_EQ(CPoint(0, 0), view->GetScrollPosition());
    CRect client2;
    view->GetClientRect(&client2);
    // The width growth is what remains beside the vertical bar, not the full 40: a bar of 17
    // pixels leaves 23. The height is below the template's, so the bottom edge stays.
    EXPECT_EQ(CRect(edit0.left, edit0.top, edit0.right + client2.Width() - tmpl.cx, edit0.bottom), Edit());
}
