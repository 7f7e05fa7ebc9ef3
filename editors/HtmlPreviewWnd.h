#pragma once
// A read-only page drawn by CPPHtmlDrawer from its dialect (see HtmlPreviewDialect):
// scrolls both ways (by the keys too), shows the hand over links and reports a clicked link's address.
#include <functional>
#include "framework/Wnd.h"
#include "tooltip/PPHtmlDrawer.h"

class CHtmlPreviewWnd : public CWnd
{
public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParent, UINT nID);

    // The page in the drawer's dialect, drawn over the background in the base font and colour.
    void SetPage(const CString& strDialect);
    const CString& GetPage() const { return m_strDialect; }
    const CString& GetFace() const { return m_strFace; }
    void SetLook(COLORREF crBack, COLORREF crText, const CString& strFace, int nPoints);
    COLORREF GetBackColor() const { return m_crBack; }
    CSize GetPageSize() const { return m_sizePage; }
    // The link areas of the last paint, in client coordinates.
    std::vector<CPPHtmlDrawer::LINK_AREA> GetLinkAreas() const;
    // The address of the link at the client point, empty when there is none.
    CString LinkAt(POINT pt) const;

    std::function<void(const CString&)> m_onLink;

protected:
    void OnPaint();
    BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    void OnSize(UINT nType, int cx, int cy);
    void OnVScroll(UINT nCode, UINT nPos, CScrollBar*);
    void OnHScroll(UINT nCode, UINT nPos, CScrollBar*);
    BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    // The arrows, the page keys, Home and End scroll.
    UINT OnGetDlgCode();
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnLButtonDown(UINT nFlags, CPoint pt);
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    DECLARE_MESSAGE_MAP()

private:
    CString Composed() const;
    void Layout();
    void UpdateScrollBars();
    void ScrollTo(int x, int y);
    int Scroll(int nBar, UINT nCode, int nLine) const;

    CPPHtmlDrawer m_drawer;
    CString m_strDialect;
    COLORREF m_crBack = RGB(255, 255, 255);
    COLORREF m_crText = RGB(0, 0, 0);
    CString m_strFace = "Times New Roman";
    int m_nPoints = 12;
    CSize m_sizePage;
    POINT m_ptScroll = {0, 0};
};
