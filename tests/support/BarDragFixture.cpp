/*
 * Starts the program on a document with a rich-text note and measures its bars from outside,
 * through window rectangles, screen copies and toolbar messages. StartWithRichNote prepares the
 * document and settings before Start, and Restart reuses the same document path. Bar finds a bar
 * whether docked or floating, and the position checks and drag points build on it. Checks that
 * depend on drawing or layout poll with WaitFor, because the program runs in its own process and
 * reacts in its own time.
 */
#include "support/BarDragFixture.h"
#include <gtest/gtest.h>
#include <commctrl.h>
#include <algorithm>
#include <cstdlib>
#include <sstream>
#include "model/FolderList.h"
#include "model/XMLTree.h"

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

// Shared edges count as inside.
bool Inside(const RECT& rc, const RECT& rcArea)
{
    return rc.left >= rcArea.left && rc.top >= rcArea.top && rc.right <= rcArea.right && rc.bottom <= rcArea.bottom;
}

// Gives position and size: a rectangle from 10,20 to 110,50 reads "10,20 100x30".
std::string RectText(const RECT& rc)
{
    std::ostringstream s;
    s << rc.left << "," << rc.top << " " << rc.right - rc.left << "x" << rc.bottom - rc.top;
    return s.str();
}

// Takes direct children only, from the top of the Z order down. A child of a hidden parent is not
// visible to Windows either, so a hidden parent gives an empty list.
std::vector<HWND> VisibleChildren(HWND hParent)
{
    std::vector<HWND> children;
    for (HWND h = ::GetWindow(hParent, GW_CHILD); h; h = ::GetWindow(h, GW_HWNDNEXT))
        if (::IsWindowVisible(h))
            children.push_back(h);
    return children;
}

namespace {

// Sums the differences of the three channels, from 0 for equal colours to 765 between black and
// white.
int Distance(COLORREF a, COLORREF b)
{
    return abs(GetRValue(a) - GetRValue(b)) + abs(GetGValue(a) - GetGValue(b)) + abs(GetBValue(a) - GetBValue(b));
}

}  // namespace

// Copies what the screen shows in the rectangle, including any other window that covers it. The
// object owns the bitmap and its memory DC until the destructor.
ScreenShot::ScreenShot(const RECT& rc) : m_rc(rc)
{
    HDC hScreen = ::GetDC(nullptr);
    m_hDC = ::CreateCompatibleDC(hScreen);
    m_hBitmap = ::CreateCompatibleBitmap(hScreen, Width(), Height());
    // The previous bitmap is kept because ours has to be selected out again before it can be
    // deleted.
    m_hOld = ::SelectObject(m_hDC, m_hBitmap);
    ::BitBlt(m_hDC, 0, 0, Width(), Height(), hScreen, rc.left, rc.top, SRCCOPY);
    ::ReleaseDC(nullptr, hScreen);
}

ScreenShot::~ScreenShot()
{
    ::SelectObject(m_hDC, m_hOld);
    ::DeleteObject(m_hBitmap);
    ::DeleteDC(m_hDC);
}

int ScreenShot::InkPixels() const
{
    COLORREF face = ::GetSysColor(COLOR_BTNFACE);
    int n = 0;
    // With a face colour of 240,240,240 a black pixel differs by 720 and counts, while a grey of
    // 200,200,200 differs by 120 and does not.
    for (int y = 0; y < Height(); ++y)
        for (int x = 0; x < Width(); ++x)
            n += Distance(::GetPixel(m_hDC, x, y), face) > 200;
    return n;
}

// Compares pixels by their place within each shot, over the size of this one. Where the other shot
// is smaller, GetPixel returns CLR_INVALID and the pixel counts as changed.
int ScreenShot::Changed(const ScreenShot& other) const
{
    int n = 0;
    for (int y = 0; y < Height(); ++y)
        for (int x = 0; x < Width(); ++x)
            n += ::GetPixel(m_hDC, x, y) != ::GetPixel(other.m_hDC, x, y);
    return n;
}

void BarDragFixture::StartWithRichNote(bool bBottomPane)
{
    OneFolder("Work", [](CXMLTree& work) {
        work.InsertNote("Rich", NULL, NULL, 2, 0, "{\\rtf1 Rich text}", FALSE, FALSE, "")->SetValue("selected", "true");
    });
    // A fatal assertion leaves only the function it stands in, so the wrapper is needed to stop
    // here as well.
    ASSERT_NO_FATAL_FAILURE(m_path = SaveDocument());
    ::WritePrivateProfileStringA("MainFrame", "m_wndBottomDlg", bBottomPane ? "1" : "0",
                                 (m_folder->Path() + "VlmSettings.ini").c_str());
    ASSERT_NO_FATAL_FAILURE(Start());
}

void BarDragFixture::Start()
{
    const int kFormatBar = 35009;
    ASSERT_NO_FATAL_FAILURE(StartOn(m_path));
    // The program has started only for the purpose of these tests once the format bar is visible,
    // since the drag points are measured from its window.
    ASSERT_TRUE(WaitFor([&] { return Bar(kFormatBar) && ::IsWindowVisible(Bar(kFormatBar)); }))
        << "the format bar of the rich-text note";
}

void BarDragFixture::Restart()
{
    ASSERT_EQ(0, program.Close());
    ASSERT_NO_FATAL_FAILURE(Start());
}

HWND BarDragFixture::Bar(int nId) const
{
    HWND h = DescendantWithId(program.Frame(), nId);
    // A docked bar is a descendant of the main frame, so the wider search below runs only when
    // none is found there.
    if (h)
        return h;
    // a floating bar lives in a small frame of its own, owned by the main window
    struct Search { DWORD pid; int nId; HWND found; } s = { program.m_pi.dwProcessId, nId, nullptr };
    ::EnumWindows([](HWND hTop, LPARAM l) -> BOOL {
        auto* p = reinterpret_cast<Search*>(l);
        DWORD pid = 0;
        ::GetWindowThreadProcessId(hTop, &pid);
        // Other processes may use the same control number, so the process is compared first.
        // Returning FALSE ends the enumeration with the bar in found; without a match it stays
        // null.
        if (pid == p->pid && (p->found = DescendantWithId(hTop, p->nId)) != nullptr)
            return FALSE;
        return TRUE;
    }, (LPARAM)&s);
    return s.found;
}

bool BarDragFixture::DocksAt(int nId, int nDock) const
{
    HWND h = Bar(nId);
    if (!h || !::IsWindowVisible(h) || DockOf(nId) != nDock)
        return false;
    // and laid out there: a floating bar within its small frame, shown; a docked one upright at
    // a side and lying along the top or the bottom
    const RECT rc = WindowRect(h);
    if (nDock == kDockFloat)
        return ::IsWindowVisible(FloatingFrame(nId)) && Inside(rc, WindowRect(FloatingFrame(nId)));
    // A bar 30 wide and 400 high is upright and fits only the left or right dock. A square one
    // counts as lying.
    const bool bUpright = rc.bottom - rc.top > rc.right - rc.left;
    return bUpright == (nDock == kDockLeft || nDock == kDockRight);
}

POINT BarDragFixture::Gripper(int nId) const
{
    RECT rc = WindowRect(Bar(nId));
    bool bAlongTop = rc.right - rc.left > rc.bottom - rc.top;
    // Three pixels inside the leading edge, halfway across the bar: for a bar from 100,50 to
    // 400,76 the point is 103,63.
    return bAlongTop ? POINT{ rc.left + 3, (rc.top + rc.bottom) / 2 } : POINT{ (rc.left + rc.right) / 2, rc.top + 3 };
}

POINT BarDragFixture::Caption(int nId) const
{
    RECT rc = WindowRect(FloatingFrame(nId));
    // Goes down past the frame border and half the small caption: a border of 3 and a caption of
    // 16 give 11 pixels below the top.
    return POINT{ (rc.left + rc.right) / 2, rc.top + ::GetSystemMetrics(SM_CYFIXEDFRAME) +
                                                 ::GetSystemMetrics(SM_CYSMCAPTION) / 2 };
}

POINT BarDragFixture::LeftEdge() const
{
    RECT rc = WindowRect(DescendantWithId(program.Frame(), kDockLeft));
    // Measured from the dock's left edge, so the point does not depend on how wide the dock is.
    return POINT{ rc.left + 20, (rc.top + rc.bottom) / 2 };
}

POINT BarDragFixture::BottomEdge() const
{
    RECT rc = WindowRect(program.Child(STATUSCLASSNAMEA));
    return POINT{ (rc.left + rc.right) / 2, rc.top - 4 };
}

POINT BarDragFixture::RightEdge() const
{
    RECT rc = WindowRect(program.View());
    // The frame's client area gives the horizontal place and the view the vertical one.
    return POINT{ FrameClient().right - 6, (rc.top + rc.bottom) / 2 };
}

POINT BarDragFixture::BelowTopRows() const
{
    RECT rc = WindowRect(DescendantWithId(program.Frame(), kDockTop));
    return POINT{ (rc.left + rc.right) / 2, rc.bottom + 3 };
}

void BarDragFixture::RestoreFrameTo(int cx, int cy)
{
    HWND hFrame = program.Frame();
    ::ShowWindow(hFrame, SW_RESTORE);
    // The size is set only after the frame has left the maximized state.
    ASSERT_TRUE(WaitFor([&] { return !::IsZoomed(hFrame); }));
    ::SetWindowPos(hFrame, nullptr, 0, 0, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE);
    ASSERT_TRUE(WaitFor([&] {
        RECT rc = WindowRect(hFrame);
        // The frame was moved to 0,0, so its right and bottom edges equal its width and height.
        return rc.right == cx && rc.bottom == cy;
    })) << RectText(WindowRect(hFrame));
}

RECT BarDragFixture::FrameClient() const
{
    RECT rc = {};
    ::GetClientRect(program.Frame(), &rc);
    ::MapWindowPoints(program.Frame(), nullptr, (POINT*)&rc, 2);
    return rc;
}

bool BarDragFixture::DrawnOnScreen(int nId, int nMinInk) const
{
    // Each try takes a new shot, since a bar can be visible before it is painted.
    return WaitFor([&] { return ScreenShot(WindowRect(Bar(nId))).InkPixels() >= nMinInk; });
}

RECT BarDragFixture::SeenOf(HWND hDock) const
{
    RECT rcScreen = { 0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN) };
    // A floating dock can lie anywhere on the screen, while a docked one is cut off by the main
    // frame's client area. Without an overlap the result is an empty rectangle.
    RECT rcDock = WindowRect(hDock), rcArea = ::GetDlgCtrlID(hDock) == kDockFloat ? rcScreen : FrameClient();
    RECT rc = {};
    ::IntersectRect(&rc, &rcDock, &rcArea);
    return rc;
}

void BarDragFixture::CountButtons(HWND hBar, int& nButtons, int& nShown, std::string& strMissing) const
{
    nButtons = nShown = 0;
    strMissing.clear();
    const RECT rcSeen = SeenOf(::GetParent(hBar));
    // These toolbar messages write through a pointer that must be valid in the program's process,
    // so the buffer is made there and read back. The button goes at offset 0 and its rectangle
    // right behind it.
    RemoteBuffer buffer(program.m_pi.hProcess, sizeof(TBBUTTON) + sizeof(RECT));
    const int nCount = (int)::SendMessageA(hBar, TB_BUTTONCOUNT, 0, 0);
    for (int i = 0; i < nCount; ++i) {
        TBBUTTON button = {};
        ::SendMessageA(hBar, TB_GETBUTTON, i, (LPARAM)buffer.At(0));
        buffer.Read(&button, sizeof button);
        // Separators and hidden buttons count neither as buttons nor as missing.
        if ((button.fsStyle & BTNS_SEP) || (button.fsState & TBSTATE_HIDDEN))
            continue;
        ++nButtons;
        RECT rc = {};
        ::SendMessageA(hBar, TB_GETITEMRECT, i, (LPARAM)buffer.At(sizeof(TBBUTTON)));
        buffer.Read(&rc, sizeof rc, sizeof(TBBUTTON));
        ::MapWindowPoints(hBar, nullptr, (POINT*)&rc, 2);
        // a top row hides the buttons' top edge under the frame's edge: their pictures show
        RECT rcPicture = rc;
        ::InflateRect(&rcPicture, -3, -3);
        POINT ptCentre = Middle(rc);
        // A button is shown if its picture lies in the visible area, no other window covers its
        // centre, and at least 5 pixels stand out from the face colour.
        if (Inside(rcPicture, rcSeen) && ::WindowFromPoint(ptCentre) == hBar &&
            ScreenShot(rcPicture).InkPixels() >= 5)
            ++nShown;
        else
            strMissing += " " + std::to_string(button.idCommand) + "@" + RectText(rc);
    }
}

::testing::AssertionResult BarDragFixture::AllButtonsShown(HWND hBar) const
{
    ::SetCursorPos(ViewMiddle().x, ViewMiddle().y);
    int nButtons = 0, nShown = 0;
    std::string strMissing;
    bool bAll = WaitFor([&] {
        CountButtons(hBar, nButtons, nShown, strMissing);
        // A bar without buttons never passes. Each try counts afresh, so a failure reports the
        // last state seen.
        return nButtons > 0 && nShown == nButtons;
    });
    if (bAll)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << ::GetDlgCtrlID(hBar) << ": " << nShown << " of " << nButtons
                                         << " buttons shown; not:" << strMissing;
}

::testing::AssertionResult BarDragFixture::AsWideAsItsBars(int nDock) const
{
    HWND hDock = Dock(nDock);
    RECT rcDock = {};
    LONG nLeft = 0, nRight = 0;
    bool bFits = WaitFor([&] {
        rcDock = WindowRect(hDock);
        // Starting from the opposite edges lets the first bar replace both values. With no visible
        // bar they stay crossed, and a dock wider than 2 pixels fails.
        nLeft = rcDock.right;
        nRight = rcDock.left;
        for (HWND hBar : VisibleChildren(hDock)) {
            RECT rc = WindowRect(hBar);
            nLeft = std::min(nLeft, rc.left);
            nRight = std::max(nRight, rc.right);
        }
        // Only the outermost edges matter, with 2 pixels of tolerance: in a dock from 0 to 800,
        // bars reaching from 1 to 799 pass.
        return nLeft <= rcDock.left + 2 && nRight >= rcDock.right - 2;
    });
    if (bFits)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "dock " << RectText(rcDock) << ", its bars from " << nLeft << " to "
                                         << nRight;
}
