// Velmora.exe with a rich-text note shown, so that the format bar shows, and the places a user
// drags its bars between: grippers, small frames' captions, the frame's edges and rows; and
// what the screen shows of a bar.
#pragma once

#include <windows.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "support/ProgramFixture.h"

const int kDockTop = 0xE81B, kDockLeft = 0xE81C, kDockRight = 0xE81D, kDockBottom = 0xE81E, kDockFloat = 0xE81F;

RECT WindowRect(HWND h);
POINT Middle(const RECT& rc);
bool Inside(const RECT& rc, const RECT& rcArea);
// "left,top widthxheight", for messages.
std::string RectText(const RECT& rc);
// The visible child windows, as a dock bar's visible bars.
std::vector<HWND> VisibleChildren(HWND hParent);

// The screen's pixels of a rectangle, as the user sees them.
class ScreenShot
{
public:
    explicit ScreenShot(const RECT& rc);
    ~ScreenShot();
    ScreenShot(const ScreenShot&) = delete;
    ScreenShot& operator=(const ScreenShot&) = delete;
    int Width() const { return m_rc.right - m_rc.left; }
    int Height() const { return m_rc.bottom - m_rc.top; }
    // A pixel at a screen point.
    COLORREF At(int x, int y) const { return ::GetPixel(m_hDC, x - m_rc.left, y - m_rc.top); }
    // Pixels that stand out from the button face: the images and text drawn on a bar.
    int InkPixels() const;
    // Pixels that differ from another shot of the same rectangle.
    int Changed(const ScreenShot& other) const;

private:
    RECT m_rc;
    HDC m_hDC = nullptr;
    HBITMAP m_hBitmap = nullptr;
    HGDIOBJ m_hOld = nullptr;
};

class BarDragFixture : public ProgramFixture
{
protected:
    explicit BarDragFixture(const char* pszFolderName) : ProgramFixture(pszFolderName) {}

    // One folder with the rich-text note Rich, shown, so that the format bar shows; the find
    // results pane shown when asked.
    void StartWithRichNote(bool bBottomPane);
    void Start();
    // Closes the program, which keeps its bar layout, and starts it again.
    void Restart();

    // A bar of the frame, docked or floating in a small frame of its own.
    HWND Bar(int nId) const;
    // The control id of the dock bar holding the bar: one of the frame's four, or the floating one.
    int DockOf(int nId) const { return ::GetDlgCtrlID(::GetParent(Bar(nId))); }
    // The bar is shown in that dock and laid out for it.
    bool DocksAt(int nId, int nDock) const;
    // The small frame around a floating bar.
    HWND FloatingFrame(int nId) const { return ::GetAncestor(Bar(nId), GA_ROOT); }
    // A point on the bar's gripper: at the left of a bar docked along the top or bottom, at the top
    // of one docked at a side.
    POINT Gripper(int nId) const;
    // A point on the caption of the small frame around a floating bar.
    POINT Caption(int nId) const;
    // The view's middle: away from every edge of the frame.
    POINT ViewMiddle() const { return Middle(WindowRect(program.View())); }
    // A point just inside the frame's client area, at its left edge, halfway down.
    POINT LeftEdge() const;
    // Just above the status bar.
    POINT BottomEdge() const;
    POINT RightEdge() const;
    // Just below the rows of bars at the top: a new last row there.
    POINT BelowTopRows() const;
    // The main window restored from maximised and given that size at the screen's top left.
    void RestoreFrameTo(int cx, int cy);
    // The frame's client area on the screen.
    RECT FrameClient() const;
    // One of the frame's dock bars.
    HWND Dock(int nDock) const { return DescendantWithId(program.Frame(), nDock); }
    // The area the user sees of a dock bar, in the frame or on the screen for a floating one: what
    // it holds is drawn there or nowhere.
    RECT SeenOf(HWND hDock) const;
    // The buttons of a toolbar that are to be shown, and those the screen shows whole in the
    // frame's area of its dock, their pictures drawn.
    void CountButtons(HWND hBar, int& nButtons, int& nShown, std::string& strMissing) const;
    // Every button of the toolbar is on the screen, in front: with the mouse away, no tip over it.
    ::testing::AssertionResult AllButtonsShown(HWND hBar) const;
    // The dock bar at the side is as wide as the bars it holds.
    ::testing::AssertionResult AsWideAsItsBars(int nDock) const;
    // The bar is drawn on the screen where its window is: buttons, tabs or text stand out from the face.
    bool DrawnOnScreen(int nId, int nMinInk = 40) const;

    std::string m_path;
};
