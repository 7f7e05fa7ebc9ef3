#include "unreferenced/InPlaceFrame.h"

#include <gtest/gtest.h>

#include "framework/ReBarCtrl.h"
#include "richtext/ForRTF.h"
#include "support/RealInput.h"

namespace {

// The frame as a plain window: what it would ask its container for is kept.
class TestInPlaceFrame : public CInPlaceFrame
{
public:
    void RequestPositionChange(LPCRECT lpPosRect) override
    {
        requested = *lpPosRect;
        ++nRequests;
    }
    CRect requested;
    int nRequests = 0;
};

// Stand-ins for the container: a window holding the frame, the frame that takes the
// toolbars and a document frame.
class InPlaceFixture : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_container.CreateEx(0, AfxRegisterWndClass(0, nullptr, (HBRUSH)(COLOR_WINDOW + 1)), "container",
                                          WS_POPUP | WS_VISIBLE, 0, 0, 700, 500, nullptr, nullptr));
        m_pToolFrame = new CFrameWnd;
        ASSERT_TRUE(m_pToolFrame->Create(nullptr, "container frame", WS_POPUP | WS_VISIBLE | WS_CAPTION,
                                         CRect(0, 520, 900, 700)));
        m_pDocFrame = new CFrameWnd;
        ASSERT_TRUE(m_pDocFrame->Create(nullptr, "document frame", WS_POPUP, CRect(0, 0, 300, 200)));
        m_pFrame = new TestInPlaceFrame;
        ASSERT_TRUE(m_pFrame->Create(nullptr, "in place", WS_CHILD | WS_VISIBLE, CRect(20, 20, 420, 320), &m_container));
    }
    void TearDown() override
    {
        m_pFrame->DestroyWindow();
        m_pToolFrame->DestroyWindow();
        m_pDocFrame->DestroyWindow();
        m_container.DestroyWindow();
    }

    CWnd m_container;
    CFrameWnd* m_pToolFrame = nullptr;
    CFrameWnd* m_pDocFrame = nullptr;
    TestInPlaceFrame* m_pFrame = nullptr;
};

} // namespace

TEST_F(InPlaceFixture, TheBarsGoWhereTheyBelongWithTheirIds)
{
    CWnd* pResize = m_pFrame->GetDlgItem(0xE803);
    ASSERT_TRUE(pResize);
    EXPECT_TRUE(pResize->GetStyle() & WS_VISIBLE);
    ASSERT_TRUE(m_pFrame->GetRulerBar().m_hWnd);
    EXPECT_EQ(0xE805, m_pFrame->GetRulerBar().GetDlgCtrlID());
    EXPECT_EQ(m_pFrame->m_hWnd, ::GetParent(m_pFrame->GetRulerBar().m_hWnd));

    ASSERT_TRUE(m_pFrame->OnCreateControlBars(m_pToolFrame, m_pDocFrame));
    EXPECT_EQ(0xE800, m_pFrame->GetToolBar().GetDlgCtrlID());
    EXPECT_EQ(10, m_pFrame->GetToolBar().GetCount());
    EXPECT_EQ(33004u, m_pFrame->GetToolBar().GetItemID(4));
    EXPECT_EQ(0xE805, m_pFrame->GetDialogBar().GetDlgCtrlID());
    EXPECT_EQ(0xE804, m_pFrame->GetReBar().GetDlgCtrlID());
    EXPECT_EQ(m_pToolFrame->m_hWnd, ::GetParent(m_pFrame->GetReBar().m_hWnd));
    // Child, visible, clipping siblings and children; aligned top with a bottom border.
    EXPECT_EQ(0x56000000u, m_pFrame->GetReBar().GetStyle() & 0xFFFF0000u);
    EXPECT_EQ(CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM, m_pFrame->GetReBar().GetBarStyle() & (CBRS_ALIGN_ANY | CBRS_BORDER_ANY));
    EXPECT_EQ(2u, m_pFrame->GetReBar().SendMessage(RB_GETBANDCOUNT));
    EXPECT_TRUE(m_pFrame->GetToolBar().GetBarStyle() & CBRS_TOOLTIPS);

    CFormatBar& format = m_pFrame->GetFormatBar();
    EXPECT_EQ(35009, format.GetDlgCtrlID());
    EXPECT_EQ(14, format.GetCount());
    EXPECT_EQ(33028u, format.GetItemID(7));
    CString strTitle;
    format.GetWindowText(strTitle);
    EXPECT_STREQ("Formatting", strTitle);
    DWORD dwSize = static_cast<DWORD>(format.SendMessage(TB_GETBUTTONSIZE));
    EXPECT_EQ(25, LOWORD(dwSize));
    EXPECT_EQ(25, HIWORD(dwSize));
    EXPECT_EQ(m_pToolFrame, format.m_pDockSite);
}

TEST_F(InPlaceFixture, PenShowsTenButtonsThenFiveAlternately)
{
    ASSERT_TRUE(m_pFrame->OnCreateControlBars(m_pToolFrame, m_pDocFrame));
    m_pToolFrame->RecalcLayout();
    m_pToolFrame->UpdateWindow();
    CToolBar& bar = m_pFrame->GetToolBar();
    // The Pen button clicked as a user clicks it.
    auto clickPen = [&] {
        CRect rect;
        bar.GetItemRect(bar.CommandToIndex(33004), &rect);
        ClickAt(bar.m_hWnd, rect.CenterPoint());
        Sleep(600);  // no double click
    };
    clickPen();
    EXPECT_EQ(10, bar.GetCount());
    clickPen();
    ASSERT_EQ(5, bar.GetCount());
    EXPECT_EQ(57635u, bar.GetItemID(0));
    EXPECT_EQ(0u, bar.GetItemID(3));
    EXPECT_EQ(33004u, bar.GetItemID(4));
    clickPen();
    EXPECT_EQ(10, bar.GetCount());
    // The counter is the process's: leave it where it started.
    m_pFrame->SendMessage(WM_COMMAND, 33004);
    m_pFrame->SendMessage(WM_COMMAND, 33004);
}

TEST_F(InPlaceFixture, ThePositionMovesLeftAndUpAndChildRequestsComeBackDownAndRight)
{
    EXPECT_EQ(CRect(85, 45, 400, 300), CInPlaceFrame::FramePosition(CRect(100, 50, 400, 300)));
    CRect position(100, 50, 400, 300), clip(0, 0, 700, 500);
    m_pFrame->RepositionFrame(&position, &clip);
    CRect rect;
    m_pFrame->GetWindowRect(&rect);
    m_container.ScreenToClient(&rect);
    EXPECT_EQ(CRect(85, 45, 400, 300), rect);

    // A child of the frame wants 200 x 100 at the frame's top left: in the container that is
    // (85, 45); the ruler's height down, 15 right and 5 down, and the view's client edge around.
    CWnd view;
    ASSERT_TRUE(view.CreateEx(WS_EX_CLIENTEDGE, AfxRegisterWndClass(0), nullptr, WS_CHILD | WS_VISIBLE,
                              CRect(0, 0, 50, 50), m_pFrame, AFX_IDW_PANE_FIRST));
    CRect ruler;
    m_pFrame->GetRulerBar().GetWindowRect(&ruler);
    ASSERT_GT(ruler.Height(), 0);
    CRect request(0, 0, 200, 100);
    m_pFrame->SendMessage(WM_SIZECHILD, 0, reinterpret_cast<LPARAM>(&request));
    ASSERT_EQ(1, m_pFrame->nRequests);
    int nEdge = ::GetSystemMetrics(SM_CXEDGE);
    EXPECT_EQ(CRect(85 + 15 - nEdge, 45 + ruler.Height() + 5 - nEdge, 85 + 200 + 15 + nEdge, 45 + 100 + 5 + nEdge),
              m_pFrame->requested);

    // Without the ruler the top stays.
    m_pFrame->GetRulerBar().ShowWindow(SW_HIDE);
    m_pFrame->SendMessage(WM_SIZECHILD, 0, reinterpret_cast<LPARAM>(&request));
    EXPECT_EQ(45 + 5 - nEdge, m_pFrame->requested.top);
    view.DestroyWindow();
}

TEST_F(InPlaceFixture, BarLayoutsAreSavedAndRestoredWithTheRichTextOptions)
{
    // The options object of the test stands in for the program's while it lives.
    struct OptionsKeeper
    {
        CForRTF* pOld = g_pForRTF;
        ~OptionsKeeper() { g_pForRTF = pOld; }
    } keeper;
    CForRTF options;
    ASSERT_TRUE(m_pFrame->OnCreateControlBars(m_pToolFrame, m_pDocFrame));
    CByteArray& layout = options.GetTypeDockState(CInPlaceFrame::kDockStateType, TRUE);
    m_pFrame->SendMessage(WM_USER, FALSE, -1);
    EXPECT_TRUE(layout.IsEmpty()) << "the marker -1 does nothing";
    m_pFrame->SendMessage(WM_USER, FALSE, 0);
    EXPECT_FALSE(layout.IsEmpty());

    // Hidden after the save, the ruler comes back with the restore.
    m_pFrame->ShowControlBar(&m_pFrame->GetRulerBar(), FALSE, FALSE);
    EXPECT_FALSE(m_pFrame->GetRulerBar().IsWindowVisible());
    m_pFrame->SendMessage(WM_USER, TRUE, 0);
    EXPECT_TRUE(m_pFrame->GetRulerBar().IsWindowVisible());

    // A damaged layout changes nothing.
    layout.SetSize(3);
    m_pFrame->ShowControlBar(&m_pFrame->GetRulerBar(), FALSE, FALSE);
    m_pFrame->SendMessage(WM_USER, TRUE, 0);
    EXPECT_FALSE(m_pFrame->GetRulerBar().IsWindowVisible());
}
