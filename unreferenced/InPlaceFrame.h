#pragma once
// CInPlaceFrame: the frame the server shows inside a container while a rich-text
// note is edited in place: its own toolbar, a dialog bar and a rebar in the
// container's frame, the rich-text format bar, and the ruler over its view.
// Nothing in the program registers it.
#include "framework/DialogBar.h"
#include "framework/OleDocIPFrameWnd.h"
#include "framework/OleDropTarget.h"
#include "framework/OleResizeBar.h"
#include "framework/ReBar.h"
#include "framework/ToolBar.h"
#include "richtext/FormatBar.h"
#include "richtext/RulerBar.h"

class CInPlaceFrame : public COleDocIPFrameWnd
{
    DECLARE_DYNCREATE(CInPlaceFrame)
public:
    enum { kToolBarId = 0xE800, kResizeBarId = 0xE803, kReBarId = 0xE804, kDialogBarId = 0xE805,
           kRulerId = 0xE805, kFormatBarId = 35009, kResourceId = 4, kDockStateType = 9 };

    CInPlaceFrame() = default;
    ~CInPlaceFrame() override;

    BOOL CreateRuler(CFrameWnd* pParent);
    BOOL CreateFormatBar(CFrameWnd* pParent);
    void CalcWindowRect(LPRECT lpClientRect, UINT nAdjustType = 0) override;
    void RecalcLayout(BOOL bNotify = TRUE) override;
    BOOL OnCreateControlBars(CFrameWnd* pWndFrame, CFrameWnd* pWndDoc) override;
    void RepositionFrame(LPCRECT lpPosRect, LPCRECT lpClipRect) override;

    // The frame's position for the one the container gives: 15 left and 5 up.
    static CRect FramePosition(const CRect& rectPos);
    // The position to ask the container for when a child wants rectRequest (client
    // coordinates): in the container window, under the ruler, 15 right and 5 down,
    // grown by the view's border.
    CRect ChildRequestPosition(const CRect& rectRequest);

    CToolBar& GetToolBar() { return m_wndToolBar; }
    CDialogBar& GetDialogBar() { return m_wndDlgBar; }
    CReBar& GetReBar() { return m_wndReBar; }
    CFormatBar& GetFormatBar() { return m_wndFormatBar; }
    CRulerBar& GetRulerBar() { return m_wndRulerBar; }

protected:
    int OnCreate(LPCREATESTRUCT lpcs);
    void OnDestroy();
    void OnPen();
    void OnColorDropDown();
    LRESULT OnResizeChild(WPARAM wParam, LPARAM lParam);
    LRESULT OnBarState(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    void BringViewAndRulerToTop();
    // Restores (bLoad) or saves the bar layouts of this frame and the document frame.
    void ExchangeBarLayouts(BOOL bLoad);

    CToolBar m_wndToolBar;
    CDialogBar m_wndDlgBar;
    CReBar m_wndReBar;
    CFormatBar m_wndFormatBar;
    CRulerBar m_wndRulerBar;
    COleDropTarget m_dropTarget;
    COleResizeBar m_wndResizeBar;
};
