// The document edited in place inside a container leaves its user interface: the bars of
// the container's frames that wait for a delayed show or hide get it then, as long as
// the rich-text view is current.
#include "editors/VelmoraSrvrItem.h"
#include "framework/FrameWnd.h"
#include "framework/OleDocIPFrameWnd.h"
#include "framework/RichEditView.h"
#include "framework/ToolBar.h"
#include "framework/WinApp.h"
#include "model/DocumentHooks.h"
#include "model/VelmoraDoc.h"
#include "tests/support/TestResources.h"

#include <gtest/gtest.h>

namespace {

// The document, edited in place in a frame of the test's.
class InPlaceDoc : public CVelmoraDoc
{
public:
    void ActivateInPlace(COleDocIPFrameWnd* pFrame)
    {
        m_pInPlaceFrame = pFrame;
        m_bInPlaceActive = m_bUIActive = TRUE;
    }
    void LeaveFrame() { m_pInPlaceFrame = nullptr; }
};

// A frame with a shown bar waiting to hide, a hidden bar waiting to show, and a bar left alone.
struct BarsFrame
{
    CFrameWnd* frame = new CFrameWnd;
    CToolBar toHide, toShow, steady;

    void Create(const char* pszTitle)
    {
        ASSERT_TRUE(frame->Create(nullptr, pszTitle, WS_OVERLAPPEDWINDOW, CRect(10, 10, 410, 310)));
        UINT nId = 601;
        for (CToolBar* bar : { &toHide, &toShow, &steady }) {
            DWORD dwVisible = bar == &toShow ? 0 : WS_VISIBLE;
            ASSERT_TRUE(bar->CreateEx(frame, TBSTYLE_FLAT, WS_CHILD | dwVisible | CBRS_ALIGN_TOP, CRect(0, 0, 0, 0),
                                      nId++));
            ASSERT_TRUE(bar->LoadToolBar(IDT_TEST_TOOLBAR));
        }
        frame->ShowWindow(SW_SHOWNORMAL);
        toHide.DelayShow(FALSE);
        toShow.DelayShow(TRUE);
    }
    ~BarsFrame()
    {
        if (::IsWindow(frame->m_hWnd))
            frame->DestroyWindow();
    }
};

} // namespace

TEST(OleServerBars, LeavingInPlaceEditingCarriesOutTheBarsDelayedShowsWithTheRichTextView)
{
    ::OleInitialize(nullptr);
    static CRichEditView* s_pView;
    CDocumentHooks::pfnGetRichTextView = [] { return s_pView; };
    CRichEditView view;
    CWinApp app("OleServerBars");
    for (bool bRichTextView : { true, false }) {
        s_pView = bRichTextView ? &view : nullptr;
        BarsFrame container, document;
        container.Create("container");
        document.Create("document");
        COleDocIPFrameWnd inPlaceFrame;
        inPlaceFrame.m_pMainFrame = container.frame;
        inPlaceFrame.m_pDocFrame = document.frame;
        InPlaceDoc doc;
        doc.m_bAutoDelete = FALSE;
        doc.ActivateInPlace(&inPlaceFrame);

        IOleInPlaceObject* pInPlace = nullptr;
        ASSERT_HRESULT_SUCCEEDED(static_cast<IOleObject*>(doc.GetEmbeddedItem())
                                     ->QueryInterface(IID_IOleInPlaceObject, (void**)&pInPlace));
        EXPECT_EQ(S_OK, pInPlace->UIDeactivate());
        pInPlace->Release();
        EXPECT_FALSE(doc.IsUIActive());
        for (BarsFrame* frame : { &container, &document }) {
            EXPECT_EQ(!bRichTextView, !!frame->toHide.IsWindowVisible()) << bRichTextView;
            EXPECT_EQ(bRichTextView, !!frame->toShow.IsWindowVisible()) << bRichTextView;
            EXPECT_TRUE(frame->steady.IsWindowVisible()) << bRichTextView;
        }
        doc.LeaveFrame();
    }
    CDocumentHooks::ResetToDefaults();
    CWnd::DeleteTempMap();
    ::OleUninitialize();
}
