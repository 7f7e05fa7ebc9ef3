/*
 * Checks that a ruler above a rich-text note shows the paragraph's indents and tab stops and
 * changes them by the mouse. Everything runs in the test's own process: mouse messages are sent
 * straight to the ruler, and the outcome is read from the view's paragraph format. The ruler takes
 * over the editor's values when Update runs, so a test calls it after a change before it uses the
 * ruler's marks again. Painting is checked apart from that, on a memory bitmap. Positions are in
 * twips, 1440 to the inch, and are turned into pixels by the ruler itself.
 */
#include "support/NoteWindowFixture.h"
#include "mainwnd/NoteViews.h"
#include "richtext/ForRTF.h"
#include "richtext/RTFView.h"
#include "richtext/RulerBar.h"

namespace
{
enum { kInches = 0, kCentimetres = 1, kPoints = 2 };

// A rich-text note shown in the frame with a ruler above it.
class RulerBarTest : public NoteWindowFixture
{
protected:
    void SetUp() override
    {
        NoteWindowFixture::SetUp();
        m_options.reset(new CForRTF);
        m_options->ReadOptions();
        // The unit is fixed after the options are read, so a stored choice cannot change the ticks
        // the tests expect.
        m_options->SetUnits(kInches);
        XMLelement* pNote = AddNote("R", 2, "{\\rtf1\\ansi one line\\par}");
        m_pTree->FillTree(FALSE);
        Select(pNote);
        // Selecting the note makes its view the active one; the cast gives null if that is not a
        // rich-text view.
        m_pView = dynamic_cast<CRTFView*>(g_pActiveView);
        ASSERT_NE(nullptr, m_pView);
        m_ruler.reset(new CRulerBar(TRUE));
        ASSERT_TRUE(m_ruler->Create(m_pFrame, WS_CHILD | WS_VISIBLE | CBRS_TOP, CRulerBar::kRulerId));
        m_pFrame->ShowWindow(SW_SHOW);
        m_pFrame->RecalcLayout();
        Update();
    }
    void TearDown() override
    {
        // The ruler goes before the frame that is its parent, and the options go last. The pointer
        // is null when SetUp stopped early.
        if (m_ruler && m_ruler->GetSafeHwnd())
            m_ruler->DestroyWindow();
        m_ruler.reset();
        NoteWindowFixture::TearDown();
        m_options.reset();
    }
    // Calls by hand the update that a running program makes when idle.
    void Update() { m_ruler->OnUpdateCmdUI(m_pFrame, FALSE); }
    void SetParagraph(int nStart, int nOffset, std::initializer_list<int> tabs)
    {
        PARAFORMAT2 pf = {};
        pf.cbSize = sizeof pf;
        // Only the masked fields are applied. dxStartIndent is the first line's indent, and
        // dxOffset is how much further in the following lines start.
        pf.dwMask = PFM_STARTINDENT | PFM_OFFSET | PFM_TABSTOPS;
        pf.dxStartIndent = nStart;
        pf.dxOffset = nOffset;
        for (int t : tabs)
            pf.rgxTabs[pf.cTabCount++] = t;
        m_pView->SetSel(0, 0);
        m_pView->SetParaFormat(pf);
        Update();
    }
    // The client point of a position in twips at a height over the drawing origin.
    CPoint At(int nTwips, int y) const
    {
        CPoint origin = m_ruler->GetOrigin();
        return CPoint(origin.x + m_ruler->PixelsOf(nTwips), origin.y + y);
    }
    void Drag(CPoint from, CPoint to)
    {
        // SendMessage returns once the ruler has handled the message, so no waiting is needed.
        // Equal points make a plain click.
        m_ruler->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(from.x, from.y));
        m_ruler->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(to.x, to.y));
        m_ruler->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(to.x, to.y));
    }
    CPoint CentreOf(const CRulerItem& item) const
    {
        // The hit rectangle counts from the drawing origin, so the origin is added to get a client
        // point.
        CRect rect = item.GetHitRect();
        CPoint origin = m_ruler->GetOrigin();
        return CPoint(origin.x + rect.CenterPoint().x, origin.y + rect.CenterPoint().y);
    }

    std::unique_ptr<CForRTF> m_options;
    CRTFView* m_pView = nullptr;
    std::unique_ptr<CRulerBar> m_ruler;
};

// The ruler painted on a memory bitmap, read back pixel by pixel.
class Painted
{
public:
    explicit Painted(CRulerBar& ruler) : m_ruler(ruler)
    {
        HDC hScreen = ::GetDC(nullptr);
        m_hDC = ::CreateCompatibleDC(hScreen);
        // The bitmap is made from the screen's context: a new memory context holds a one-pixel
        // monochrome bitmap, and one made to match it would have no colours.
        m_hbm = ::CreateCompatibleBitmap(hScreen, 1200, 40);
        ::ReleaseDC(nullptr, hScreen);
        m_hOld = ::SelectObject(m_hDC, m_hbm);
        RECT rc = { 0, 0, 1200, 40 };
        ::FillRect(m_hDC, &rc, ::GetSysColorBrush(COLOR_BTNFACE));
        ruler.DoPaint(m_hDC);
    }
    ~Painted()
    {
        ::SelectObject(m_hDC, m_hOld);
        ::DeleteObject(m_hbm);
        ::DeleteDC(m_hDC);
    }
    COLORREF At(int nTwips, int y) const
    {
        CPoint origin = m_ruler.GetOrigin();
        return ::GetPixel(m_hDC, origin.x + m_ruler.PixelsOf(nTwips), origin.y + y);
    }
    bool Ink(int nTwips, int y) const { return At(nTwips, y) == ::GetSysColor(COLOR_WINDOWTEXT); }
    // Written pixels around a position above and below the ticks: a number's digits.
    int InkAround(int nTwips) const
    {
        // Heights 6 to 10 are left out because the ticks are drawn there. Any pixel that is not
        // the window background counts, over 13 columns and 8 heights.
        int n = 0;
        for (int dx = -6; dx <= 6; ++dx)
            for (int y : { 2, 3, 4, 5, 11, 12, 13, 14 }) {
                CPoint origin = m_ruler.GetOrigin();
                n += ::GetPixel(m_hDC, origin.x + m_ruler.PixelsOf(nTwips) + dx, origin.y + y) !=
                     ::GetSysColor(COLOR_WINDOW);
            }
        return n;
    }

private:
    CRulerBar& m_ruler;
    HDC m_hDC;
    HBITMAP m_hbm;
    HGDIOBJ m_hOld;
};

TEST_F(RulerBarTest, TicksAndNumbersFollowTheUnit)
{
    ASSERT_EQ(96, m_ruler->PixelsOf(1440)) << "the checks below assume 96 pixels per inch";
    {
        Painted inches(*m_ruler);
        // 180 twips are 12 pixels. Short ticks begin at height 7 and the half-inch tick at 6,
        // which is why 6 must be empty here; 90 twips fall between two ticks.
        EXPECT_TRUE(inches.Ink(180, 7)) << "1/8 inch, a short tick";
        EXPECT_FALSE(inches.Ink(180, 6));
        EXPECT_TRUE(inches.Ink(720, 6)) << "1/2 inch, a taller tick";
        EXPECT_FALSE(inches.Ink(90, 7));
        EXPECT_GT(inches.InkAround(1440), 0) << "the number 1";
        EXPECT_GT(inches.InkAround(2880), 0) << "the number 2";
        EXPECT_EQ(0, inches.InkAround(2160 + 90)) << "no number between whole inches";
    }
    m_options->SetUnits(kCentimetres);
    Update();
    {
        Painted cm(*m_ruler);
        // A centimetre is about 567 twips, so 142 is a quarter, 284 a half and 568 the whole one
        // with its number. The inch tick at 180 must be gone.
        EXPECT_TRUE(cm.Ink(142, 7));
        EXPECT_TRUE(cm.Ink(284, 6));
        EXPECT_FALSE(cm.Ink(180, 7));
        EXPECT_GT(cm.InkAround(568), 0);
    }
    m_options->SetUnits(kPoints);
    Update();
    {
        Painted points(*m_ruler);
        // A point is 20 twips: 120 is 6 points with a short tick, 720 is 36 points with a number,
        // and 360, 18 points, has none.
        EXPECT_TRUE(points.Ink(120, 7));
        EXPECT_GT(points.InkAround(720), 0) << "36";
        EXPECT_EQ(0, points.InkAround(360));
    }
}

TEST_F(RulerBarTest, DefaultTabMarksStartAfterTheLastTabStop)
{
    const COLORREF clrShadow = ::GetSysColor(COLOR_BTNSHADOW);
    {
        Painted noTabs(*m_ruler);
        EXPECT_EQ(clrShadow, noTabs.At(720, 17));
        EXPECT_EQ(clrShadow, noTabs.At(1440, 17));
        EXPECT_NE(clrShadow, noTabs.At(1080, 17));
    }
    SetParagraph(0, 0, { 1500 });
    Painted oneTab(*m_ruler);
    // Default stops come every 720 twips. The tab at 1500 puts out the marks at 720 and 1440, and
    // the next multiple, 2160, is the first one left.
    EXPECT_NE(clrShadow, oneTab.At(720, 17));
    EXPECT_NE(clrShadow, oneTab.At(1440, 17));
    EXPECT_EQ(clrShadow, oneTab.At(2160, 17));
    EXPECT_EQ(clrShadow, oneTab.At(2880, 17));
}

TEST_F(RulerBarTest, ClickMakesATabStopOnTheStepAndDraggingItOffRemovesIt)
{
    SetParagraph(0, 0, {});
    Drag(At(3000, 10), At(3000, 10));
    PARAFORMAT2 pf = m_pView->GetParaFormatSelection();
    ASSERT_EQ(1, pf.cTabCount);
    // 3000 / 90 is 33.3, so the stop lands on 33 x 90 = 2970. The mask removes the top byte, which
    // holds the tab's alignment and leader.
    EXPECT_EQ(2970, pf.rgxTabs[0] & 0xFFFFFF) << "the nearest multiple of 90 twips";
    Update();

    Drag(At(2970, 10), At(2000, 10));
    pf = m_pView->GetParaFormatSelection();
    ASSERT_EQ(1, pf.cTabCount);
    EXPECT_EQ(1980, pf.rgxTabs[0] & 0xFFFFFF);
    Update();

    Drag(At(1980, 10), At(1980, 40));
    EXPECT_EQ(0, m_pView->GetParaFormatSelection().cTabCount) << "dropped below the ruler";
}

TEST_F(RulerBarTest, TabStopsOnOnePlaceBecomeOne)
{
    SetParagraph(0, 0, { 1440, 2880 });
    Drag(At(2880, 10), At(1440, 10));
    PARAFORMAT2 pf = m_pView->GetParaFormatSelection();
    ASSERT_EQ(1, pf.cTabCount);
    EXPECT_EQ(1440, pf.rgxTabs[0] & 0xFFFFFF);
}

TEST_F(RulerBarTest, LeftIndentLowerPartCarriesTheFirstLineAndStopsAtItsBound)
{
    SetParagraph(720, 360, {});
    // The left indent is the first line's 720 plus the offset of 360.
    ASSERT_EQ(1080, m_ruler->LeftIndent().GetPosition());
    ASSERT_EQ(720, m_ruler->FirstIndent().GetPosition());

    CPoint lower = CentreOf(m_ruler->LeftIndent());
    Drag(lower, CPoint(lower.x + m_ruler->PixelsOf(720), lower.y));
    PARAFORMAT2 pf = m_pView->GetParaFormatSelection();
    EXPECT_EQ(1440, pf.dxStartIndent) << "the first line moved with it";
    EXPECT_EQ(360, pf.dxOffset);
    Update();

    lower = CentreOf(m_ruler->LeftIndent());
    // The first line, at 1440, can go back no further than 0, and the left indent stops with it at
    // 360, so the offset survives.
    Drag(lower, CPoint(lower.x - m_ruler->PixelsOf(5000), lower.y));
    pf = m_pView->GetParaFormatSelection();
    EXPECT_EQ(0, pf.dxStartIndent) << "the first line reached 0 first";
    EXPECT_EQ(360, pf.dxOffset);
    Update();

    CPoint upper = CentreOf(m_ruler->LeftIndent().m_upper);
    Drag(upper, CPoint(upper.x + m_ruler->PixelsOf(720), upper.y));
    pf = m_pView->GetParaFormatSelection();
    EXPECT_EQ(0, pf.dxStartIndent) << "the upper part moves the left indent alone";
    // The left indent goes from 360 to 1080 while the first line stays at 0, so the whole distance
    // becomes the offset.
    EXPECT_EQ(1080, pf.dxOffset);
}

TEST_F(RulerBarTest, RightIndentGoesUpToThePaperEdgeButNotLeftOfTheIndents)
{
    SetParagraph(2880, 0, {});
    CSize paper = m_pView->GetPaperSize();
    CRect margins = m_pView->GetMargins();
    int nTextWidth = paper.cx - margins.left - margins.right;
    CPoint right = CentreOf(m_ruler->RightIndent());
    Drag(right, CPoint(right.x + 400, right.y));
    // The expected value comes to minus the right margin: a negative right indent lets the text
    // run past the margin as far as the paper goes.
    EXPECT_EQ(nTextWidth - (paper.cx - margins.left), m_pView->GetParaFormatSelection().dxRightIndent)
        << "beyond the right margin up to the paper's edge";
    Update();

    right = CentreOf(m_ruler->RightIndent());
    Drag(right, At(0, 10));
    // Dragged towards 0, the mark stops at the left indent of 2880; the right indent is what
    // remains of the text width.
    EXPECT_EQ(nTextWidth - 2880, m_pView->GetParaFormatSelection().dxRightIndent) << "not left of the indents";
}

TEST_F(RulerBarTest, DragWhoseCaptureIsTakenLeavesTheParagraphAndFollowsTheEditorAgain)
{
    SetParagraph(0, 0, { 1440 });
    CPoint from = At(1440, 10), to = At(2880, 10);
    m_ruler->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(from.x, from.y));
    m_ruler->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(to.x, to.y));
    ::ReleaseCapture();
    // The capture is already lost, so this release must not complete the drag: the tab stays at
    // 1440.
    m_ruler->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(to.x, to.y));
    PARAFORMAT2 pf = m_pView->GetParaFormatSelection();
    ASSERT_EQ(1, pf.cTabCount);
    EXPECT_EQ(1440, pf.rgxTabs[0] & 0xFFFFFF);
    SetParagraph(0, 0, { 720 });
    EXPECT_EQ(720, m_ruler->Tab(0).GetPosition()) << "the idle update runs again";
}

TEST_F(RulerBarTest, AllTabSlotsInUseMakeAClickDoNothing)
{
    PARAFORMAT2 pf = {};
    pf.cbSize = sizeof pf;
    pf.dwMask = PFM_TABSTOPS;
    for (int i = 0; i < 32; ++i)
        pf.rgxTabs[pf.cTabCount++] = 180 * (i + 1);
    m_pView->SetSel(0, 0);
    m_pView->SetParaFormat(pf);
    Update();
    // The 32 stops fill the format's table and end at 32 x 180 = 5760. The click at 6045 lies
    // beyond them, so it asks for a new stop and does not grab an old one.
    Drag(At(6000 + 45, 10), At(6000 + 45, 10));
    EXPECT_EQ(32, m_pView->GetParaFormatSelection().cTabCount);
    EXPECT_EQ(nullptr, ::GetCapture());
}
}
