// Bars of the main window dragged with the mouse in Velmora.exe: by the gripper to another edge,
// out into a small frame of their own, back by that frame's caption, with Ctrl held; and the
// layout found again at the next start.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>
#include <algorithm>
#include <string>
#include "model/FolderList.h"
#include "model/XMLTree.h"
#include "support/ProgramFixture.h"

namespace {

const int kFormatBar = 35009, kTabsBar = 180, kBottomPane = 59424, kTabStrip = 1005, kPaneCaption = 1262;
const int kDockTop = 0xE81B, kDockLeft = 0xE81C, kDockRight = 0xE81D, kDockBottom = 0xE81E, kDockFloat = 0xE81F;

RECT WindowRect(HWND h)
{
    RECT rc = {};
    ::GetWindowRect(h, &rc);
    return rc;
}

POINT Middle(const RECT& rc)
{
    return POINT{ (rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2 };
}

int Distance(COLORREF a, COLORREF b)
{
    return abs(GetRValue(a) - GetRValue(b)) + abs(GetGValue(a) - GetGValue(b)) + abs(GetBValue(a) - GetBValue(b));
}

// The screen's pixels of a rectangle, as the user sees them.
class ScreenShot
{
public:
    explicit ScreenShot(const RECT& rc) : m_rc(rc)
    {
        HDC hScreen = ::GetDC(nullptr);
        m_hDC = ::CreateCompatibleDC(hScreen);
        m_hBitmap = ::CreateCompatibleBitmap(hScreen, Width(), Height());
        m_hOld = ::SelectObject(m_hDC, m_hBitmap);
        ::BitBlt(m_hDC, 0, 0, Width(), Height(), hScreen, rc.left, rc.top, SRCCOPY);
        ::ReleaseDC(nullptr, hScreen);
    }
    ~ScreenShot()
    {
        ::SelectObject(m_hDC, m_hOld);
        ::DeleteObject(m_hBitmap);
        ::DeleteDC(m_hDC);
    }
    int Width() const { return m_rc.right - m_rc.left; }
    int Height() const { return m_rc.bottom - m_rc.top; }
    // A pixel at a screen point.
    COLORREF At(int x, int y) const { return ::GetPixel(m_hDC, x - m_rc.left, y - m_rc.top); }
    // Pixels that stand out from the button face: the images and text drawn on a bar.
    int InkPixels() const
    {
        COLORREF face = ::GetSysColor(COLOR_BTNFACE);
        int n = 0;
        for (int y = 0; y < Height(); ++y)
            for (int x = 0; x < Width(); ++x)
                n += Distance(::GetPixel(m_hDC, x, y), face) > 200;
        return n;
    }
    // Pixels that differ from another shot of the same rectangle.
    int Changed(const ScreenShot& other) const
    {
        int n = 0;
        for (int y = 0; y < Height(); ++y)
            for (int x = 0; x < Width(); ++x)
                n += ::GetPixel(m_hDC, x, y) != ::GetPixel(other.m_hDC, x, y);
        return n;
    }

private:
    RECT m_rc;
    HDC m_hDC = nullptr;
    HBITMAP m_hBitmap = nullptr;
    HGDIOBJ m_hOld = nullptr;
};

class BarDrag : public ProgramFixture
{
protected:
    BarDrag() : ProgramFixture("BarDrag") {}

    // One folder with the rich-text note Rich, shown, so that the format bar shows; the find
    // results pane shown when asked.
    void StartWithRichNote(bool bBottomPane)
    {
        CXMLTree* pWork = Folders().ResetFolders(CString());
        pWork->m_strName = "Work";
        XMLelement* pFirst = pWork->GetElements()[0];
        XMLelement* pRich = pWork->InsertNote("Rich", NULL, NULL, 2, 0, "{\\rtf1 Rich text}", FALSE, FALSE, "");
        pWork->DeleteNote(pFirst, nullptr);
        pRich->SetValue("selected", "true");
        m_path = m_folder->Path() + "notes.vlm";
        ASSERT_TRUE(m_doc->OnSaveDocument(m_path.c_str()));
        m_doc->OnNewDocument();
        ::WritePrivateProfileStringA("MainFrame", "m_wndBottomDlg", bBottomPane ? "1" : "0",
                                     (m_folder->Path() + "VlmSettings.ini").c_str());
        ASSERT_NO_FATAL_FAILURE(Start());
    }
    void Start()
    {
        ASSERT_TRUE(program.Start(m_folder->Path(), "\"" + m_path + "\"")) << program.BoxText();
        program.Activate();
        ASSERT_TRUE(WaitFor([&] { return Bar(kFormatBar) && ::IsWindowVisible(Bar(kFormatBar)); }))
            << "the format bar of the rich-text note";
    }
    // Closes the program, which keeps its bar layout, and starts it again.
    void Restart()
    {
        ASSERT_EQ(0, program.Close());
        ASSERT_NO_FATAL_FAILURE(Start());
    }

    HWND Bar(int nId) const
    {
        HWND h = DescendantWithId(program.Frame(), nId);
        if (h)
            return h;
        // a floating bar lives in a small frame of its own, owned by the main window
        struct Search { DWORD pid; int nId; HWND found; } s = { program.m_pi.dwProcessId, nId, nullptr };
        ::EnumWindows([](HWND hTop, LPARAM l) -> BOOL {
            auto* p = reinterpret_cast<Search*>(l);
            DWORD pid = 0;
            ::GetWindowThreadProcessId(hTop, &pid);
            if (pid == p->pid && (p->found = DescendantWithId(hTop, p->nId)) != nullptr)
                return FALSE;
            return TRUE;
        }, (LPARAM)&s);
        return s.found;
    }
    // The control id of the dock bar holding the bar: one of the frame's four, or the floating one.
    int DockOf(int nId) const { return ::GetDlgCtrlID(::GetParent(Bar(nId))); }
    bool DocksAt(int nId, int nDock) const
    {
        HWND h = Bar(nId);
        return h && ::IsWindowVisible(h) && DockOf(nId) == nDock;
    }
    // The small frame around a floating bar.
    HWND FloatingFrame(int nId) const { return ::GetAncestor(Bar(nId), GA_ROOT); }
    // A point on the bar's gripper: at the left of a bar docked along the top or bottom, at the top
    // of one docked at a side.
    POINT Gripper(int nId) const
    {
        RECT rc = WindowRect(Bar(nId));
        bool bAlongTop = rc.right - rc.left > rc.bottom - rc.top;
        return bAlongTop ? POINT{ rc.left + 3, (rc.top + rc.bottom) / 2 } : POINT{ (rc.left + rc.right) / 2, rc.top + 3 };
    }
    // A point on the caption of the small frame around a floating bar.
    POINT Caption(int nId) const
    {
        RECT rc = WindowRect(FloatingFrame(nId));
        return POINT{ (rc.left + rc.right) / 2, rc.top + ::GetSystemMetrics(SM_CYFIXEDFRAME) +
                                                     ::GetSystemMetrics(SM_CYSMCAPTION) / 2 };
    }
    // The view's middle: away from every edge of the frame.
    POINT ViewMiddle() const { return Middle(WindowRect(program.View())); }
    // A point just inside the frame's client area, at its left edge, halfway down.
    POINT LeftEdge() const
    {
        RECT rc = WindowRect(DescendantWithId(program.Frame(), kDockLeft));
        return POINT{ rc.left + 20, (rc.top + rc.bottom) / 2 };
    }
    // Just above the status bar.
    POINT BottomEdge() const
    {
        RECT rc = WindowRect(program.Child(STATUSCLASSNAMEA));
        return POINT{ (rc.left + rc.right) / 2, rc.top - 4 };
    }
    POINT RightEdge() const
    {
        RECT rc = WindowRect(program.View());
        RECT rcFrame = {};
        ::GetClientRect(program.Frame(), &rcFrame);
        ::MapWindowPoints(program.Frame(), nullptr, (POINT*)&rcFrame, 2);
        return POINT{ rcFrame.right - 6, (rc.top + rc.bottom) / 2 };
    }
    // Just below the rows of bars at the top: a new last row there.
    POINT BelowTopRows() const
    {
        RECT rc = WindowRect(DescendantWithId(program.Frame(), kDockTop));
        return POINT{ (rc.left + rc.right) / 2, rc.bottom + 3 };
    }
    // The bar is drawn on the screen where its window is: buttons, tabs or text stand out from the face.
    bool DrawnOnScreen(int nId, int nMinInk = 40) const
    {
        return WaitFor([&] { return ScreenShot(WindowRect(Bar(nId))).InkPixels() >= nMinInk; });
    }

    std::string m_path;
};

// The format bar, by its gripper: to the left edge, where it stands upright; out into the view,
// where it floats in a small frame; back to the top row by that frame's caption.
TEST_F(BarDrag, TheFormatBarDocksAtTheLeftFloatsAndComesBackByItsCaption)
{
    StartWithRichNote(false);
    ASSERT_TRUE(DocksAt(kFormatBar, kDockTop)) << DockOf(kFormatBar);

    UserInput::Drag(Gripper(kFormatBar), LeftEdge());
    ASSERT_TRUE(WaitFor([&] { return DocksAt(kFormatBar, kDockLeft); })) << std::hex << DockOf(kFormatBar);
    RECT rc = WindowRect(Bar(kFormatBar));
    EXPECT_GT(rc.bottom - rc.top, rc.right - rc.left) << "docked at the left the bar stands upright";
    EXPECT_TRUE(DrawnOnScreen(kFormatBar));

    UserInput::Drag(Gripper(kFormatBar), ViewMiddle());
    ASSERT_TRUE(WaitFor([&] { return DocksAt(kFormatBar, kDockFloat); })) << std::hex << DockOf(kFormatBar);
    HWND hMini = FloatingFrame(kFormatBar);
    EXPECT_NE(program.Frame(), hMini);
    EXPECT_TRUE(::IsWindowVisible(hMini));
    EXPECT_EQ("RTF Formatting", TextOf(hMini));
    RECT rcView = WindowRect(program.View()), rcMini = WindowRect(hMini), common;
    EXPECT_TRUE(::IntersectRect(&common, &rcView, &rcMini)) << "the small frame stands where the bar was dropped";
    EXPECT_TRUE(DrawnOnScreen(kFormatBar));

    UserInput::Drag(Caption(kFormatBar), BelowTopRows());
    ASSERT_TRUE(WaitFor([&] { return DocksAt(kFormatBar, kDockTop); })) << std::hex << DockOf(kFormatBar);
    rc = WindowRect(Bar(kFormatBar));
    EXPECT_GT(rc.right - rc.left, rc.bottom - rc.top);
    EXPECT_FALSE(::IsWindowVisible(hMini) && ::IsWindow(hMini)) << "the empty small frame is gone";
    EXPECT_TRUE(DrawnOnScreen(kFormatBar));
}

// Ctrl held through the drag keeps the bar from docking: dropped on the left edge it floats there.
TEST_F(BarDrag, CtrlKeepsADraggedBarFromDocking)
{
    StartWithRichNote(false);
    UserInput::Drag(Gripper(kFormatBar), LeftEdge(), { VK_CONTROL });
    ASSERT_TRUE(WaitFor([&] { return DocksAt(kFormatBar, kDockFloat); })) << std::hex << DockOf(kFormatBar);
    RECT rcMini = WindowRect(FloatingFrame(kFormatBar));
    EXPECT_TRUE(::PtInRect(&rcMini, LeftEdge()));
}

// While the button is held, a tracking rectangle is drawn on the screen and the bar stays put;
// Esc ends the drag with the bar where it was and the rectangle gone.
TEST_F(BarDrag, TheTrackingRectangleShowsDuringTheDragAndEscCancelsIt)
{
    StartWithRichNote(false);
    POINT to = ViewMiddle();
    RECT around = { to.x - 150, to.y - 60, to.x + 150, to.y + 60 };
    RECT rcBefore = WindowRect(Bar(kFormatBar));
    ScreenShot before(around);

    UserInput::PressAndMove(Gripper(kFormatBar), to);
    EXPECT_TRUE(WaitFor([&] { return ScreenShot(around).Changed(before) > 100; }))
        << "no tracking rectangle around the cursor";
    UserInput::Key(VK_ESCAPE);
    UserInput::Release();
    EXPECT_TRUE(WaitFor([&] { return ScreenShot(around).Changed(before) < 20; })) << "the rectangle stays";
    EXPECT_TRUE(DocksAt(kFormatBar, kDockTop));
    RECT rcAfter = WindowRect(Bar(kFormatBar));
    EXPECT_TRUE(::EqualRect(&rcBefore, &rcAfter));
}

// The Tabs Bar, which docks only at the top and the bottom: to the bottom, where its tabs face the
// edge; out into the view; back to the bottom by a double click on its caption; and the next start
// finds it at the bottom.
TEST_F(BarDrag, TheTabsBarDocksAtTheBottomFloatsAndIsThereAgainAtTheNextStart)
{
    StartWithRichNote(false);
    ASSERT_TRUE(DocksAt(kTabsBar, kDockTop)) << std::hex << DockOf(kTabsBar);
    HWND hTabs = DescendantWithId(Bar(kTabsBar), kTabStrip);
    ASSERT_NE(nullptr, hTabs);

    UserInput::Drag(Gripper(kTabsBar), BottomEdge());
    ASSERT_TRUE(WaitFor([&] { return DocksAt(kTabsBar, kDockBottom); })) << std::hex << DockOf(kTabsBar);
    EXPECT_TRUE(WaitFor([&] { return (::GetWindowLongA(hTabs, GWL_STYLE) & TCS_BOTTOM) != 0; }));
    RECT rcTabs = WindowRect(Bar(kTabsBar)), rcView = WindowRect(program.View());
    EXPECT_GE(rcTabs.top, rcView.bottom) << "below the view";
    EXPECT_TRUE(DrawnOnScreen(kTabsBar, 10));

    UserInput::Drag(Gripper(kTabsBar), ViewMiddle());
    ASSERT_TRUE(WaitFor([&] { return DocksAt(kTabsBar, kDockFloat); })) << std::hex << DockOf(kTabsBar);
    EXPECT_EQ("Tabs Bar", TextOf(FloatingFrame(kTabsBar)));
    EXPECT_TRUE(DrawnOnScreen(kTabsBar, 10));

    UserInput::DoubleClick(Caption(kTabsBar));
    ASSERT_TRUE(WaitFor([&] { return DocksAt(kTabsBar, kDockBottom); })) << std::hex << DockOf(kTabsBar);

    ASSERT_NO_FATAL_FAILURE(Restart());
    EXPECT_TRUE(WaitFor([&] { return DocksAt(kTabsBar, kDockBottom); })) << std::hex << DockOf(kTabsBar);
    rcTabs = WindowRect(Bar(kTabsBar));
    rcView = WindowRect(program.View());
    EXPECT_GE(rcTabs.top, rcView.bottom);
    EXPECT_TRUE(DrawnOnScreen(kTabsBar, 10));
}

// The find results pane, by its gripper: to the right edge, where it takes the frame's height;
// out into the view; back to the bottom by its caption; and the next start finds a floating
// format bar floating where it was left.
TEST_F(BarDrag, TheFindResultsPaneDocksAtTheRightFloatsAndDocksBack)
{
    StartWithRichNote(true);
    ASSERT_TRUE(WaitFor([&] { return DocksAt(kBottomPane, kDockBottom); })) << std::hex << DockOf(kBottomPane);
    RECT rc = WindowRect(Bar(kBottomPane));
    // the gripper's grooves run down the pane's left, below its close button
    POINT grip = { rc.left + 8, rc.top + 30 };

    UserInput::Drag(grip, RightEdge());
    ASSERT_TRUE(WaitFor([&] { return DocksAt(kBottomPane, kDockRight); })) << std::hex << DockOf(kBottomPane);
    RECT rcView = {};
    EXPECT_TRUE(WaitFor([&] {
        rc = WindowRect(Bar(kBottomPane));
        rcView = WindowRect(program.View());
        return rc.left >= rcView.right;
    })) << "right of the view: " << rc.left << " " << rcView.right;
    EXPECT_GE(rc.bottom - rc.top, rcView.bottom - rcView.top) << "as high as the view";
    EXPECT_TRUE(DrawnOnScreen(kBottomPane, 10));

    // at the right the grooves run along the top, left of the close button
    UserInput::Drag(POINT{ rc.left + 20, rc.top + 9 }, ViewMiddle());
    ASSERT_TRUE(WaitFor([&] { return DocksAt(kBottomPane, kDockFloat); })) << std::hex << DockOf(kBottomPane);
    EXPECT_TRUE(DrawnOnScreen(kBottomPane, 10));

    UserInput::Drag(Caption(kBottomPane), BottomEdge());
    ASSERT_TRUE(WaitFor([&] { return DocksAt(kBottomPane, kDockBottom); })) << std::hex << DockOf(kBottomPane);
    EXPECT_TRUE(WaitFor([&] {
        rc = WindowRect(Bar(kBottomPane));
        rcView = WindowRect(program.View());
        return rc.top >= rcView.bottom;
    })) << "below the view: " << rc.top << " " << rcView.bottom;
    EXPECT_TRUE(DrawnOnScreen(kBottomPane, 10));

    UserInput::Drag(Gripper(kFormatBar), ViewMiddle());
    ASSERT_TRUE(WaitFor([&] { return DocksAt(kFormatBar, kDockFloat); })) << std::hex << DockOf(kFormatBar);
    RECT rcMini = WindowRect(FloatingFrame(kFormatBar));
    ASSERT_NO_FATAL_FAILURE(Restart());
    ASSERT_TRUE(WaitFor([&] { return DocksAt(kFormatBar, kDockFloat); })) << std::hex << DockOf(kFormatBar);
    RECT rcAgain = WindowRect(FloatingFrame(kFormatBar));
    EXPECT_EQ(rcMini.left, rcAgain.left);
    EXPECT_EQ(rcMini.top, rcAgain.top);
    EXPECT_TRUE(DocksAt(kBottomPane, kDockBottom));
    EXPECT_TRUE(DrawnOnScreen(kFormatBar));
}

// The floating format bar's small frame made narrower by its left border: the buttons wrap into
// more rows and the frame, no wider than the border left it, grows taller; made wide again, it takes one row again. The right edge
// stays where it is.
TEST_F(BarDrag, AFloatingBarResizedByItsBorderWrapsItsButtons)
{
    StartWithRichNote(false);
    UserInput::Drag(Gripper(kFormatBar), ViewMiddle());
    ASSERT_TRUE(WaitFor([&] { return DocksAt(kFormatBar, kDockFloat); })) << std::hex << DockOf(kFormatBar);
    HWND hMini = FloatingFrame(kFormatBar);
    ASSERT_TRUE(::GetWindowLongA(hMini, GWL_STYLE) & WS_THICKFRAME) << "a sizing border";
    // by its caption to where the whole frame is on the screen
    RECT rc = WindowRect(hMini);
    POINT caption = Caption(kFormatBar);
    const int nScreenRight = ::GetSystemMetrics(SM_CXSCREEN) - 20;
    UserInput::Drag(caption, POINT{ caption.x - std::max(0, (int)rc.right - nScreenRight), caption.y });
    ASSERT_TRUE(WaitFor([&] { return DocksAt(kFormatBar, kDockFloat) && WindowRect(hMini).right <= nScreenRight; }));
    rc = WindowRect(hMini);
    int nHeight = rc.bottom - rc.top, nWidth = rc.right - rc.left, y = (rc.top + rc.bottom) / 2;

    UserInput::Drag(POINT{ rc.left + 1, y }, POINT{ rc.left + nWidth / 2, y });
    RECT rcNarrow = {};
    EXPECT_TRUE(WaitFor([&] {
        rcNarrow = WindowRect(hMini);
        return rcNarrow.right - rcNarrow.left <= nWidth / 2 && rcNarrow.bottom - rcNarrow.top > nHeight;
    })) << rcNarrow.right - rcNarrow.left << " x " << rcNarrow.bottom - rcNarrow.top;
    EXPECT_EQ(rc.right, rcNarrow.right);
    EXPECT_EQ(rc.top, rcNarrow.top);
    EXPECT_TRUE(DrawnOnScreen(kFormatBar));

    y = (rcNarrow.top + rcNarrow.bottom) / 2;
    UserInput::Drag(POINT{ rcNarrow.left + 1, y }, POINT{ rcNarrow.left - nWidth, y });
    RECT rcWide = {};
    EXPECT_TRUE(WaitFor([&] {
        rcWide = WindowRect(hMini);
        return rcWide.bottom - rcWide.top == nHeight;
    })) << rcWide.right - rcWide.left << " x " << rcWide.bottom - rcWide.top;
    EXPECT_EQ(rc.right, rcWide.right);
    EXPECT_TRUE(DrawnOnScreen(kFormatBar));
}

// The bar layout kept for a document type: the format bar dragged to the left edge is kept there,
// dragged back to the top, and found at the left again when the type's layout is put back.
TEST_F(BarDrag, TheLayoutOfADocumentTypeKeepsWhereTheBarWasDragged)
{
    const WPARAM kKeep = 0, kPutBack = 1;
    const LPARAM kRichText = 4;
    StartWithRichNote(false);
    UserInput::Drag(Gripper(kFormatBar), LeftEdge());
    ASSERT_TRUE(WaitFor([&] { return DocksAt(kFormatBar, kDockLeft); })) << std::hex << DockOf(kFormatBar);
    ::SendMessageA(program.Frame(), WM_USER, kKeep, kRichText);

    UserInput::Drag(Gripper(kFormatBar), BelowTopRows());
    ASSERT_TRUE(WaitFor([&] { return DocksAt(kFormatBar, kDockTop); })) << std::hex << DockOf(kFormatBar);
    ::SendMessageA(program.Frame(), WM_USER, kPutBack, kRichText);
    EXPECT_TRUE(WaitFor([&] { return DocksAt(kFormatBar, kDockLeft); })) << std::hex << DockOf(kFormatBar);
    RECT rc = WindowRect(Bar(kFormatBar));
    EXPECT_GT(rc.bottom - rc.top, rc.right - rc.left) << "upright at the left";
    EXPECT_TRUE(DrawnOnScreen(kFormatBar));
}

// Made 800 x 600 and then maximised with a double click on its caption, the window still shows the
// find results pane's caption text.
TEST_F(BarDrag, TheFindResultsPaneDrawsItsCaptionAfterTheWindowIsMaximised)
{
    StartWithRichNote(true);
    HWND hFrame = program.Frame();
    ::ShowWindow(hFrame, SW_RESTORE);
    ASSERT_TRUE(WaitFor([&] { return !::IsZoomed(hFrame); }));
    ::SetWindowPos(hFrame, nullptr, 0, 0, 800, 600, SWP_NOZORDER | SWP_NOACTIVATE);
    HWND hCaption = DescendantWithId(Bar(kBottomPane), kPaneCaption);
    ASSERT_NE(nullptr, hCaption);
    ASSERT_TRUE(WaitFor([&] { return ScreenShot(WindowRect(hCaption)).InkPixels() >= 40; }))
        << "the caption before";

    RECT rc = WindowRect(hFrame);
    UserInput::DoubleClick(POINT{ (rc.left + rc.right) / 2, rc.top + ::GetSystemMetrics(SM_CYFRAME) +
                                                             ::GetSystemMetrics(SM_CYCAPTION) / 2 });
    ASSERT_TRUE(WaitFor([&] { return ::IsZoomed(hFrame) != FALSE; })) << "not maximised";
    EXPECT_TRUE(WaitFor([&] { return ScreenShot(WindowRect(hCaption)).InkPixels() >= 40; }))
        << "a blank band where the caption was";
}

}  // namespace
