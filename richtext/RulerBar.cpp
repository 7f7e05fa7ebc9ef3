/*
 * Paints a horizontal ruler from positions kept in twips, and turns mouse drags on its markers
 * into paragraph formatting for the current rich-text view. Between drags OnUpdateCmdUI pulls
 * paper size, margins, paragraph format and scroll position from the view into the bar. During a
 * drag the markers hold the new values, and releasing the button collects them with FillParaFormat
 * and hands them to the view. m_pSelItem marks a running drag and ties the mouse handlers, the
 * update handler and OnCaptureChanged together.
 */
#include "richtext/RulerBar.h"
#include "framework/FrameWnd.h"
#include "framework/PaintDC.h"
#include "mainwnd/NoteViews.h"
#include "resources/resource.h"
#include "richtext/ForRTF.h"
#include "richtext/RTFView.h"
#include "toolkit/BCMenu.h"
#include <cstdio>

IMPLEMENT_DYNAMIC(CRulerBar, CControlBar)

BEGIN_MESSAGE_MAP(CRulerBar, CControlBar)
    ON_WM_PAINT()
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_RBUTTONDOWN()
    ON_WM_CAPTURECHANGED()
    ON_WM_SYSCOLORCHANGE()
    ON_MESSAGE(WM_WINDOWPOSCHANGING, OnWindowPosChangingMessage)
END_MESSAGE_MAP()

namespace
{
const int kTabTop = 8;
}

// Members are initialised in the order of their declaration, so m_firstIndent has to stay declared
// before m_leftIndent, which takes it as an argument.
CRulerBar::CRulerBar(BOOL b3DExt)
    : m_bDraw3DExt(b3DExt && (!g_pForRTF || g_pForRTF->m_bWin4)),
      m_unit(0, 0, 0, 0, 0, 0, FALSE, ""),
      m_firstIndent(IDB_RULER_FIRST_INDENT),
      m_leftIndent(IDB_RULER_LEFT_BOX, IDB_RULER_UP_INDENT, m_firstIndent),
      m_rightIndent(IDB_RULER_UP_INDENT),
      m_tabPrototype(IDB_RULER_TAB),
      m_sizePaper(0, 0),
      m_rectMargin(0, 0, 0, 0)
{
    LOGFONTA lf = g_pForRTF ? g_pForRTF->m_lfDefaultFont : LOGFONTA();
    if (!g_pForRTF || !lf.lfFaceName[0])
        ::GetObjectA(::GetStockObject(DEFAULT_GUI_FONT), sizeof(lf), &lf);
    lf.lfHeight = -8;
    lf.lfWidth = 0;
    m_hFont = ::CreateFontIndirectA(&lf);
    HDC hScreen = ::GetDC(nullptr);
    m_nLogX = ::GetDeviceCaps(hScreen, LOGPIXELSX);
    ::ReleaseDC(nullptr, hScreen);

    m_leftIndent.SetRuler(this);
    m_leftIndent.SetTop(9);
    m_firstIndent.SetRuler(this);
    m_firstIndent.SetTop(-1);
    m_rightIndent.SetRuler(this);
    m_rightIndent.SetTop(9);
    // The tab items borrow the prototype's bitmaps. The prototype is declared before the array and
    // so is destroyed after it, which keeps the handles valid for the items' whole life.
    for (CTabRulerItem& tab : m_tabs)
        tab.ShareBitmaps(m_tabPrototype);
    CreateGdiObjects();
}

CRulerBar::~CRulerBar()
{
    DeleteGdiObjects();
    if (m_hFont)
        ::DeleteObject(m_hFont);
}

void CRulerBar::CreateGdiObjects()
{
    LOGBRUSH lb = { BS_SOLID, ::GetSysColor(COLOR_WINDOWTEXT), 0 };
    m_penTrack = ::ExtCreatePen(PS_COSMETIC | PS_DOT, 1, &lb, 0, nullptr);
    m_penHilite = ::CreatePen(PS_SOLID, 0, ::GetSysColor(COLOR_BTNHIGHLIGHT));
    m_penShadow = ::CreatePen(PS_SOLID, 0, ::GetSysColor(COLOR_BTNSHADOW));
    m_penFrame = ::CreatePen(PS_SOLID, 0, ::GetSysColor(COLOR_WINDOWFRAME));
    m_penBtnText = ::CreatePen(PS_SOLID, 0, ::GetSysColor(COLOR_BTNTEXT));
    m_penFace = ::CreatePen(PS_SOLID, 0, ::GetSysColor(COLOR_BTNFACE));
    m_penWindowText = ::CreatePen(PS_SOLID, 0, ::GetSysColor(COLOR_WINDOWTEXT));
    m_penWindow = ::CreatePen(PS_SOLID, 0, ::GetSysColor(COLOR_WINDOW));
    m_brushWindow = ::CreateSolidBrush(::GetSysColor(COLOR_WINDOW));
    m_brushFace = ::CreateSolidBrush(::GetSysColor(COLOR_BTNFACE));
}

// The members keep their old handle values afterwards, so a call has to be followed by
// CreateGdiObjects, as in OnSysColorChange, or by the end of the object, as in the destructor.
void CRulerBar::DeleteGdiObjects()
{
    for (HGDIOBJ h : { (HGDIOBJ)m_penTrack, (HGDIOBJ)m_penHilite, (HGDIOBJ)m_penShadow, (HGDIOBJ)m_penFrame,
                       (HGDIOBJ)m_penBtnText, (HGDIOBJ)m_penFace, (HGDIOBJ)m_penWindowText, (HGDIOBJ)m_penWindow,
                       (HGDIOBJ)m_brushWindow, (HGDIOBJ)m_brushFace })
        if (h)
            ::DeleteObject(h);
}

BOOL CRulerBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    DWORD dwWindowStyle = SplitStyle(dwStyle);
    const char* pszClass = AfxRegisterWndClass(0, ::LoadCursor(nullptr, IDC_ARROW), (HBRUSH)(COLOR_BTNFACE + 1));
    if (!CWnd::CreateEx(0, pszClass, nullptr, dwWindowStyle | WS_CLIPSIBLINGS, CRect(0, 0, 0, 0), pParentWnd, nID))
        return FALSE;
    // Position 0 marks a slot as free. The range of 0 to 100 is a starting value that SetBoundsOf
    // replaces when a drag of the tab begins.
    for (CTabRulerItem& tab : m_tabs) {
        tab.SetRuler(this);
        tab.SetTop(kTabTop);
        tab.SetPosition(0);
        tab.SetBounds(0, 100);
    }
    return TRUE;
}

CSize CRulerBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    CRect borders = GetNonClientBorders();
    // The width comes from the base class; the height is replaced by 4 + 26 = 30 pixels plus the
    // borders.
    CSize size = CControlBar::CalcFixedLayout(bStretch, bHorz);
    // the client holds the drawing from its origin's offset down to the bottom band
    size.cy = kYOffset + kBandBottom + borders.top + borders.bottom;
    return size;
}

CRTFView* CRulerBar::CurrentView()
{
    return g_pActiveView && g_pActiveView->IsKindOf(RUNTIME_CLASS(CRTFView)) ? static_cast<CRTFView*>(g_pActiveView)
                                                                             : nullptr;
}

void CRulerBar::SetPaperAndMargins(CSize sizePaper, const CRect& rectMargin)
{
    if (sizePaper != m_sizePaper || !::EqualRect(&rectMargin, &m_rectMargin)) {
        m_sizePaper = sizePaper;
        m_rectMargin = rectMargin;
        Invalidate();
    }
    // The chosen unit is looked up here too, so a changed setting reaches the ruler with the next
    // update.
    const CMeasureUnit& unit = CForRTF::GetUnit(g_pForRTF ? g_pForRTF->GetUnits() : 0);
    if (unit.m_nTPU != m_unit.m_nTPU)
        SetUnit(unit);
}

void CRulerBar::SetUnit(const CMeasureUnit& unit)
{
    m_unit = unit;
    Invalidate();
}

void CRulerBar::SyncWithParagraph(const PARAFORMAT2& pf)
{
    CRulerMarkers markers;
    markers.SyncWithParagraph(pf, TextWidth());
    m_leftIndent.SetPosition(markers.m_nLeft);
    m_firstIndent.SetPosition(markers.m_nFirstLine);
    m_rightIndent.SetPosition(markers.m_nRight);
    for (int i = 0; i < kTabSlots; ++i)
        m_tabs[i].SetPosition(markers.m_aTabs[i]);
}

void CRulerBar::FillParaFormat(PARAFORMAT2& pf)
{
    CRulerMarkers markers;
    markers.m_nFirstLine = m_firstIndent.GetPosition();
    markers.m_nLeft = m_leftIndent.GetPosition();
    markers.m_nRight = m_rightIndent.GetPosition();
    for (int i = 0; i < kTabSlots; ++i)
        markers.m_aTabs[i] = m_tabs[i].GetPosition();
    markers.FillParaFormat(pf, TextWidth());
    markers.SortTabs();
    // Sorting may move a tab to another slot, so an item can stand for a different tab afterwards.
    // The drag has to be over by then; OnLButtonUp clears m_pSelItem before the call.
    for (int i = 0; i < kTabSlots; ++i)
        m_tabs[i].SetPosition(markers.m_aTabs[i]);
}

void CRulerBar::OnUpdateCmdUI(CFrameWnd*, BOOL)
{
    CRTFView* pView = CurrentView();
    // During a drag the markers must not be overwritten with the paragraph's stored values, or the
    // dragged one would jump back.
    if (m_pSelItem || !pView || !pView->GetSafeHwnd())
        return;
    // Paper and margins come first because SyncWithParagraph places the right indent by
    // TextWidth().
    SetPaperAndMargins(pView->GetPaperSize(), pView->GetMargins());
    SyncWithParagraph(pView->GetParaFormatSelection());
    // The formatting rectangle's left edge, mapped into the bar, is where the unscrolled text
    // starts. With that edge at 12 and a scroll position of 40 the origin is -28, and at 96 dots
    // per inch a marker at 1440 twips is drawn at client x 68.
    RECT rcFormat = {};
    pView->SendMessage(EM_GETRECT, 0, (LPARAM)&rcFormat);
    POINT pt = { rcFormat.left, rcFormat.top };
    ::MapWindowPoints(pView->GetSafeHwnd(), GetSafeHwnd(), &pt, 1);
    if (pt.x != m_nTextLeft) {
        m_nTextLeft = pt.x;
        Invalidate();
    }
    int nScroll = pView->GetScrollPos(SB_HORZ);
    if (nScroll != m_nScroll) {
        m_nScroll = nScroll;
        Invalidate();
    }
}

// ---- painting ----

void CRulerBar::OnPaint()
{
    CPaintDC dc(this);
    CRect rc;
    GetClientRect(&rc);
    HDC hMem = ::CreateCompatibleDC(dc.GetSafeHdc());
    HBITMAP hbm = ::CreateCompatibleBitmap(dc.GetSafeHdc(), rc.Width(), rc.Height());
    HGDIOBJ hOld = ::SelectObject(hMem, hbm);
    HBRUSH hFace = ::GetSysColorBrush(COLOR_BTNFACE);
    ::FillRect(hMem, &rc, hFace);
    DoPaint(hMem);
    ::BitBlt(dc.GetSafeHdc(), 0, 0, rc.Width(), rc.Height(), hMem, 0, 0, SRCCOPY);
    ::SelectObject(hMem, hOld);
    ::DeleteObject(hbm);
    ::DeleteDC(hMem);
}

void CRulerBar::DoPaint(HDC hDC)
{
    if (m_unit.m_nTPU == 0)
        return;
    // RestoreDC takes back the shifted viewport, which would otherwise offset the source of
    // OnPaint's BitBlt, and the pens that the drawing helpers leave selected.
    int nSaved = ::SaveDC(hDC);
    CPoint origin = GetOrigin();
    ::SetViewportOrgEx(hDC, origin.x, origin.y, nullptr);
    DrawFace(hDC);
    DrawTickMarks(hDC);
    DrawTabs(hDC);
    m_leftIndent.Draw(hDC);
    m_firstIndent.Draw(hDC);
    m_rightIndent.Draw(hDC);
    ::RestoreDC(hDC, nSaved);
}

namespace
{
void Line(HDC hDC, HPEN hPen, int x1, int y1, int x2, int y2)
{
    ::SelectObject(hDC, hPen);
    ::MoveToEx(hDC, x1, y1, nullptr);
    ::LineTo(hDC, x2, y2);
}

void PolyLine(HDC hDC, HPEN hPen, std::initializer_list<POINT> points)
{
    ::SelectObject(hDC, hPen);
    ::Polyline(hDC, points.begin(), (int)points.size());
}

void Fill(HDC hDC, HBRUSH hBrush, int l, int t, int r, int b)
{
    RECT rc = { l, t, r, b };
    ::FillRect(hDC, &rc, hBrush);
}
}

void CRulerBar::DrawFace(HDC hDC)
{
    // Both widths count from the left margin: W ends the text, P the paper. Paper of 12240 twips
    // with margins of 1800 gives 8640 and 10440 twips, or 576 and 696 pixels at 96 dots per inch.
    int W = PixelsOf(TextWidth()), P = PixelsOf(PaperRight());
    PolyLine(hDC, m_penShadow, { { 0, 0 }, { P - 1, 0 }, { P - 1, 15 }, { W - 1, 15 }, { W - 1, 1 }, { W, 1 }, { W, 15 } });
    Line(hDC, m_penHilite, W, 16, P, 16);
    PolyLine(hDC, m_penHilite, { { W + 1, 14 }, { W + 1, 1 }, { P - 1, 1 } });
    Line(hDC, m_penWindow, 0, 16, W, 16);
    Line(hDC, m_penFace, 1, 15, W - 1, 15);
    PolyLine(hDC, m_penFrame, { { 0, 15 }, { 0, 1 }, { W - 1, 1 } });
    Fill(hDC, m_brushWindow, 1, 2, W - 1, 15);
    Fill(hDC, m_brushFace, W + 2, 2, P - 1, 15);

    CRect rc;
    GetClientRect(&rc);
    CPoint origin = GetOrigin();
    // The band below spans the whole client width however the text is scrolled, so the client
    // rectangle is shifted into drawing coordinates.
    rc.OffsetRect(-origin.x, -origin.y);
    Fill(hDC, m_brushFace, rc.left, 17, rc.right, 19);
    Fill(hDC, m_brushWindow, rc.left, 21, rc.right, 26);
    if (m_bDraw3DExt) {
        PolyLine(hDC, m_penShadow, { { rc.left, 25 }, { rc.left, 19 }, { rc.right - 1, 19 } });
        PolyLine(hDC, m_penFrame, { { rc.left + 1, 25 }, { rc.left + 1, 20 }, { rc.right - 2, 20 } });
        Line(hDC, m_penHilite, rc.right - 1, 19, rc.right - 1, 25);
        Line(hDC, m_penFace, rc.right - 2, 20, rc.right - 2, 25);
    } else {
        Line(hDC, m_penShadow, rc.left, 19, rc.right, 19);
        Line(hDC, m_penFrame, rc.left, 20, rc.right, 20);
    }
}

void CRulerBar::DrawTickMarks(HDC hDC)
{
    ::SelectObject(hDC, m_penWindowText);
    HGDIOBJ hOldFont = ::SelectObject(hDC, m_hFont);
    ::SetTextColor(hDC, ::GetSysColor(COLOR_WINDOWTEXT));
    ::SetBkMode(hDC, TRANSPARENT);
    DrawDivisions(hDC, m_unit.m_nSmallDiv, m_unit.m_nMediumDiv, 2);
    DrawDivisions(hDC, m_unit.m_nMediumDiv, m_unit.m_nLargeDiv, 5);
    DrawNumbers(hDC, m_unit.m_nLargeDiv, m_unit.m_nTPU);
    ::SelectObject(hDC, hOldFont);
}

void CRulerBar::DrawDivisions(HDC hDC, int nInc, int nLargeInc, int nLength)
{
    // A step of 0 would loop forever, and a large step of 0 would divide by zero.
    if (nInc <= 0 || nLargeInc <= 0)
        return;
    int nTextWidth = TextWidth(), nRight = PaperRight();
    // Ticks are centred on row 8: a length of 5 covers rows 6 to 10, a length of 2 rows 7 and 8.
    int y = 8 - nLength / 2;
    ::SelectObject(hDC, m_penWindowText);
    for (int m = nInc; m < nRight; m += nInc) {
        // The end of the text has its own edge from DrawFace. With nInc 180 and nLargeInc 720,
        // ticks appear at 180, 360 and 540 and not at 720, which is left to the next pass.
        if (m == nTextWidth || m % nLargeInc == 0)
            continue;
        int x = PixelsOf(m);
        ::MoveToEx(hDC, x, y, nullptr);
        ::LineTo(hDC, x, y + nLength);
    }
}

void CRulerBar::DrawNumbers(HDC hDC, int nInc, int nTPU)
{
    if (nInc <= 0 || nTPU <= 0)
        return;
    int nTextWidth = TextWidth(), nRight = PaperRight();
    ::SetTextAlign(hDC, TA_CENTER | TA_TOP);
    TEXTMETRICA tm = {};
    ::GetTextMetricsA(hDC, &tm);
    for (int m = nInc; m < nRight; m += nInc) {
        if (m == nTextWidth)
            continue;
        char text[16];
        int n = snprintf(text, sizeof text, "%d", m / nTPU);
        ::TextOutA(hDC, PixelsOf(m), 8 - tm.tmHeight / 2, text, n);
    }
}

void CRulerBar::DrawTabs(HDC hDC)
{
    int nLast = 0;
    for (CTabRulerItem& tab : m_tabs) {
        tab.Draw(hDC);
        if (tab.GetPosition() > nLast)
            nLast = tab.GetPosition();
    }
    ::SelectObject(hDC, m_penShadow);
    int nTextWidth = TextWidth();
    // Default stops go on every 720 twips after the last tab set: from 1000 the first is 1440,
    // from 1440 it is 2160, and with no tabs it is 720.
    for (int m = nLast / 720 * 720 + 720; m < nTextWidth; m += 720) {
        int x = PixelsOf(m);
        ::MoveToEx(hDC, x, 16, nullptr);
        ::LineTo(hDC, x, 18);
    }
}

// ---- dragging ----

void CRulerBar::SetBoundsOf(CRulerItem* pItem)
{
    // The two left markers may not pass the right indent, nor the right indent the larger of them.
    // The right indent may go beyond the text width up to the paper's edge, which gives a negative
    // dxRightIndent.
    if (pItem == &m_leftIndent || pItem == &m_firstIndent) {
        pItem->SetBounds(0, m_rightIndent.GetPosition());
    } else if (pItem == &m_rightIndent) {
        int nLower = m_firstIndent.GetPosition() > m_leftIndent.GetPosition() ? m_firstIndent.GetPosition()
                                                                              : m_leftIndent.GetPosition();
        pItem->SetBounds(nLower, PaperRight());
    } else {
        pItem->SetBounds(0, PaperRight());
    }
}

void CRulerBar::OnLButtonDown(UINT nFlags, CPoint point)
{
    CPoint origin = GetOrigin();
    CPoint pt(point.x - origin.x, point.y - origin.y);
    CRulerItem* pHit = nullptr;
    if (m_leftIndent.HitTest(pt))
        pHit = &m_leftIndent;
    else if (m_firstIndent.HitTest(pt))
        pHit = &m_firstIndent;
    else if (m_rightIndent.HitTest(pt))
        pHit = &m_rightIndent;
    for (int i = 0; !pHit && i < kTabSlots; ++i)
        if (m_tabs[i].HitTest(pt))
            pHit = &m_tabs[i];
    // A click that hits no marker takes the first free slot and so starts a new tab. With no slot
    // free, pHit stays null and the click is ignored.
    for (int i = 0; !pHit && i < kTabSlots; ++i)
        if (m_tabs[i].GetPosition() == 0)
            pHit = &m_tabs[i];
    if (!pHit)
        return;
    m_pSelItem = pHit;
    SetCapture();
    pHit->SetTracking(TRUE);
    SetBoundsOf(&m_firstIndent);  // the left indent's lower part keeps it within these too
    SetBoundsOf(pHit);
    // Runs the first move at once, so the marker goes to the pointer even if the mouse is not
    // moved.
    OnMouseMove(nFlags, point);
}

void CRulerBar::OnMouseMove(UINT, CPoint point)
{
    if (!m_pSelItem || ::GetCapture() != GetSafeHwnd())
        return;
    CPoint origin = GetOrigin();
    CRect band(origin.x, origin.y, origin.x + PixelsOf(PaperRight()), origin.y + kHeight);
    BOOL bOnRuler = ::PtInRect(&band, point);
    int nTwips = TwipsOf(point.x - origin.x);
    // At 96 dots per inch pixel 50 is 750 twips, and a step of 180 snaps that to 720.
    m_pSelItem->TrackPosition(CRulerMarkers::Snap(nTwips, m_unit.m_nMinMove), bOnRuler);
    // Paints the invalidated marker now, so it keeps up with the pointer.
    UpdateWindow();
}

void CRulerBar::OnLButtonUp(UINT nFlags, CPoint point)
{
    if (!m_pSelItem || ::GetCapture() != GetSafeHwnd())
        return;
    OnMouseMove(nFlags, point);
    m_pSelItem->SetTracking(FALSE);
    // Cleared before ReleaseCapture, which sends WM_CAPTURECHANGED, so OnCaptureChanged finds no
    // drag to cancel.
    m_pSelItem = nullptr;
    ::ReleaseCapture();
    if (CRTFView* pView = CurrentView()) {
        // FillParaFormat replaces dwMask, so of the format read here just the indents and tab
        // stops are marked as valid.
        PARAFORMAT2 pf = pView->GetParaFormatSelection();
        FillParaFormat(pf);
        pView->SetParaFormat(pf);
    }
}

void CRulerBar::OnCaptureChanged(CWnd*)
{
    if (!m_pSelItem)
        return;
    // The marker stays where it was dragged until the next OnUpdateCmdUI puts the paragraph's
    // values back.
    m_pSelItem->SetTracking(FALSE);
    m_pSelItem = nullptr;
}

void CRulerBar::OnRButtonDown(UINT nFlags, CPoint point)
{
    BCMenu menu;
    if (menu.LoadMenu(IDR_RULER_MENU)) {
        if (CMenu* pPopup = menu.GetSubMenu(0)) {
            CPoint pt = point;
            ClientToScreen(&pt);
            pPopup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, pt.x, pt.y, this);
        }
    }
    CControlBar::OnRButtonDown(nFlags, point);
}

void CRulerBar::OnSysColorChange()
{
    DeleteGdiObjects();
    CreateGdiObjects();
    Invalidate();
}

LRESULT CRulerBar::OnWindowPosChangingMessage(WPARAM, LPARAM lParam)
{
    auto* pPos = reinterpret_cast<WINDOWPOS*>(lParam);
    if (!(pPos->flags & SWP_NOSIZE)) {
        CRect rc;
        GetClientRect(&rc);
        // The sides of the band are drawn relative to the client's right edge. The old place is
        // invalidated to remove the former edge, the new place to draw it there.
        CRect oldStrip(rc.right - 2, rc.bottom - 6, rc.right, rc.bottom);
        InvalidateRect(&oldStrip);
        CRect borders = GetNonClientBorders();
        int nRight = pPos->cx - borders.left - borders.right, nBottom = pPos->cy - borders.top - borders.bottom;
        CRect newStrip(nRight - 2, nBottom - 6, nRight, nBottom);
        InvalidateRect(&newStrip);
    }
    return Default();
}
