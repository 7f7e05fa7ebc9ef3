/*
 * Shows a grid of named colours in a popup window, with an optional automatic box above and custom
 * box below, and reports the choice to the picker that opened it. The constructor sizes the
 * window, sets up the tooltips and captures the mouse. Mouse moves and arrow keys then change
 * m_nHot through ChangeHot, which repaints two boxes and sends a preview. EndSelection is where
 * clicks, keys and loss of activation end: it sends one closing message and destroys the window.
 * GetBoxRect places the boxes for both painting and tooltips.
 */
#include "toolkit/CJColorPopup.h"
#include <algorithm>
#include <vector>
#include "framework/Brush.h"
#include "framework/ClientDC.h"
#include "framework/DC.h"
#include "framework/PaintDC.h"
#include "framework/Pen.h"
#include "toolkit/CJColorPicker.h"

BEGIN_MESSAGE_MAP(CCJColorPopup, CWnd)
    ON_WM_PAINT()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_KEYDOWN()
    ON_WM_KILLFOCUS()
    ON_WM_ACTIVATEAPP()
    ON_MESSAGE(WM_QUERYNEWPALETTE, OnQueryNewPalette)
    ON_MESSAGE(WM_PALETTECHANGED, OnPaletteChanged)
END_MESSAGE_MAP()

BOOL(WINAPI* CCJColorPopup::s_pfnChooseColor)(LPCHOOSECOLORA) = ::ChooseColorA;

namespace {

struct NamedColour
{
    COLORREF clr;
    const char* name;
};

// An entry's index is its box number, so the order here is the order in the grid, left to right
// and then down. The names become the tooltips. Entries missing at the end would compile as black
// with a null name.
const NamedColour kColours[CCJColorPopup::kColourCount] = {
    { RGB(0, 0, 0), "Black" },              { RGB(165, 42, 0), "Brown" },
    { RGB(0, 64, 64), "Dark Olive Green" }, { RGB(0, 85, 0), "Dark Green" },
    { RGB(0, 0, 94), "Dark Teal" },         { RGB(0, 0, 139), "Dark blue" },
    { RGB(75, 0, 130), "Indigo" },          { RGB(40, 40, 40), "Dark grey" },
    { RGB(139, 0, 0), "Dark red" },         { RGB(255, 104, 32), "Orange" },
    { RGB(139, 139, 0), "Dark yellow" },    { RGB(0, 147, 0), "Green" },
    { RGB(56, 142, 142), "Teal" },          { RGB(0, 0, 255), "Blue" },
    { RGB(123, 123, 192), "Blue-grey" },    { RGB(102, 102, 102), "Grey - 40" },
    { RGB(255, 0, 0), "Red" },              { RGB(255, 173, 91), "Light orange" },
    { RGB(50, 205, 50), "Lime" },           { RGB(60, 179, 113), "Sea green" },
    { RGB(127, 255, 212), "Aqua" },         { RGB(125, 158, 192), "Light blue" },
    { RGB(128, 0, 128), "Violet" },         { RGB(127, 127, 127), "Grey - 50" },
    { RGB(255, 192, 203), "Pink" },         { RGB(255, 215, 0), "Gold" },
    { RGB(255, 255, 0), "Yellow" },         { RGB(0, 255, 0), "Bright green" },
    { RGB(64, 224, 208), "Turquoise" },     { RGB(192, 255, 255), "Skyblue" },
    { RGB(72, 0, 72), "Plum" },             { RGB(192, 192, 192), "Light grey" },
    { RGB(255, 228, 225), "Rose" },         { RGB(210, 180, 140), "Tan" },
    { RGB(255, 255, 224), "Light yellow" }, { RGB(152, 251, 152), "Pale green " },
    { RGB(175, 238, 238), "Pale turquoise" }, { RGB(104, 131, 139), "Pale blue" },
    { RGB(230, 230, 250), "Lavender" },     { RGB(255, 255, 255), "White" },
};

}  // namespace

// An index outside the table gives CLR_DEFAULT instead of reading past it.
COLORREF CCJColorPopup::GetTableColour(int nIndex)
{
    return nIndex >= 0 && nIndex < kColourCount ? kColours[nIndex].clr : CLR_DEFAULT;
}

const char* CCJColorPopup::GetTableName(int nIndex)
{
    return nIndex >= 0 && nIndex < kColourCount ? kColours[nIndex].name : "";
}

CCJColorPopup::CCJColorPopup(CPoint point, COLORREF crColor, CCJColorPicker* pPicker, const char* szDefaultText,
                             const char* szCustomText)
    : m_strAutoLabel(szDefaultText ? szDefaultText : "Automatic"),
      m_strMoreLabel(szCustomText ? szCustomText : "Customize..."),
      m_clrInitial(crColor), m_clrCurrent(crColor), m_pPicker(pPicker)
{
    m_nEdge = ::GetSystemMetrics(SM_CXEDGE);
    // Rounds up so that a part-filled last row counts: 40 colours in 8 columns give 47 / 8 = 5
    // rows, 41 give 6.
    m_nRows = (m_nColours + m_nColumns - 1) / m_nColumns;
    // DrawBox insets the swatch by m_nEdge + 1 on each side, so this minimum leaves it 5 pixels:
    // with an edge of 2, 11 - 6.
    m_nCellPixels = std::max(m_nCellPixels, 2 * m_nEdge + 7);

    NONCLIENTMETRICSA ncm = {};
    ncm.cbSize = sizeof(ncm);
    ::SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof(ncm), &ncm, 0);
    m_font.CreateFontIndirect(&ncm.lfMessageFont);

    // LOGPALETTE is declared with a single entry and the rest follow it in memory, hence the raw
    // buffer sized for m_nColours more.
    std::vector<BYTE> palBuf(sizeof(LOGPALETTE) + sizeof(PALETTEENTRY) * m_nColours);
    auto* pLogPalette = reinterpret_cast<LOGPALETTE*>(palBuf.data());
    pLogPalette->palVersion = 0x300;
    pLogPalette->palNumEntries = (WORD)m_nColours;
    for (int i = 0; i < m_nColours; ++i) {
        pLogPalette->palPalEntry[i].peRed = GetRValue(kColours[i].clr);
        pLogPalette->palPalEntry[i].peGreen = GetGValue(kColours[i].clr);
        pLogPalette->palPalEntry[i].peBlue = GetBValue(kColours[i].clr);
        pLogPalette->palPalEntry[i].peFlags = 0;
    }
    m_palette.CreatePalette(pLogPalette);

    const char* cls = AfxRegisterWndClass(CS_CLASSDC | CS_SAVEBITS | CS_HREDRAW | CS_VREDRAW, nullptr,
                                          (HBRUSH)(COLOR_BTNFACE + 1));
    // The 100 by 100 size is provisional; only the top left corner matters, as SetWindowSize works
    // out the rest from it.
    if (!CreateEx(0, cls, "", WS_POPUP | WS_VISIBLE, CRect(point.x, point.y, point.x + 100, point.y + 100),
                  (CWnd*)pPicker, 0))
        return;
    SetWindowSize();
    CreateToolTips();
    m_nChosen = FindChosenBox(crColor);
    m_nHot = m_nChosen;
    // With the capture, a click outside the popup still arrives in OnLButtonUp, which treats it as
    // a cancel.
    SetCapture();
}

// The automatic box is tried first, so it wins when its colour is also in the table. A colour
// found nowhere belongs to the custom box, or to no box if that one has no label.
int CCJColorPopup::FindChosenBox(COLORREF clr) const
{
    if (!m_strAutoLabel.IsEmpty() && clr == GetAutomaticColour())
        return boxDefault;
    for (int i = 0; i < m_nColours; ++i)
        if (kColours[i].clr == clr)
            return i;
    return m_strMoreLabel.IsEmpty() ? boxNone : boxCustom;
}

// Stacks the automatic box, the grid and the custom box. Say the edge is 2, the text 13 high and
// the grid 5 rows of 8 cells of 18 pixels: the grid alone makes the window 148 by 94. Each text
// box is 25 high and adds 29, so the height grows to 123 and then 152. A box without a label keeps
// an empty rectangle, which GetBoxRect reports as not there.
void CCJColorPopup::SetWindowSize()
{
    int nTextBoxHeight = 0, nTextWidth = 0;
    if (!m_strAutoLabel.IsEmpty() || !m_strMoreLabel.IsEmpty()) {
        CClientDC dc(this);
        CFont* pOldFont = dc.SelectObject(&m_font);
        CSize sizeAuto = m_strAutoLabel.IsEmpty() ? CSize(0, 0) : dc.GetTextExtent(m_strAutoLabel);
        CSize sizeMore = m_strMoreLabel.IsEmpty() ? CSize(0, 0) : dc.GetTextExtent(m_strMoreLabel);
        dc.SelectObject(pOldFont);
        nTextBoxHeight = 4 * m_nEdge + std::max(sizeAuto.cy, sizeMore.cy) + 2;
        // The wider label counts for both boxes, so the custom box cannot widen the window after
        // the automatic box has been laid out.
        nTextWidth = std::max(sizeAuto.cx, sizeMore.cx) + 2 * m_nEdge;
    }
    CRect rectCreated;
    GetWindowRect(&rectCreated);
    m_rectWindow = CRect(rectCreated.left, rectCreated.top, rectCreated.left + 2 * m_nEdge + m_nColumns * m_nCellPixels,
                         rectCreated.top + m_nRows * m_nCellPixels + 2 * m_nEdge);
    m_rectDefault.SetRectEmpty();
    m_rectCustom.SetRectEmpty();
    if (!m_strAutoLabel.IsEmpty()) {
        if (m_rectWindow.Width() < nTextWidth)
            m_rectWindow.right = m_rectWindow.left + nTextWidth;
        m_rectDefault = CRect(m_nEdge, m_nEdge, m_rectWindow.Width() - m_nEdge, m_nEdge + nTextBoxHeight + m_nEdge);
        m_rectWindow.bottom += 2 * m_nEdge + m_rectDefault.Height();
    }
    if (!m_strMoreLabel.IsEmpty()) {
        if (m_rectWindow.Width() < nTextWidth)
            m_rectWindow.right = m_rectWindow.left + nTextWidth;
        int top = m_rectWindow.Height();
        m_rectCustom = CRect(m_nEdge, top, m_rectWindow.Width() - m_nEdge, top + m_nEdge + nTextBoxHeight);
        m_rectWindow.bottom += 2 * m_nEdge + m_rectCustom.Height();
    }
    // keep it on the screen; past the bottom it opens above the button
    int cxScreen = ::GetSystemMetrics(SM_CXSCREEN), cyScreen = ::GetSystemMetrics(SM_CYSCREEN);
    if (m_rectWindow.right > cxScreen)
        m_rectWindow.OffsetRect(cxScreen - m_rectWindow.right, 0);
    if (m_rectWindow.left < 0)
        m_rectWindow.OffsetRect(-m_rectWindow.left, 0);
    // A popup from 720 to 872 on a screen 800 high, under a button whose top is 700, moves up by
    // 172 and ends at 700.
    if (m_rectWindow.bottom > cyScreen && m_pPicker && m_pPicker->m_hWnd) {
        CRect rectButton;
        m_pPicker->GetWindowRect(&rectButton);
        m_rectWindow.OffsetRect(0, rectButton.top - m_rectWindow.bottom);
    }
    MoveWindow(&m_rectWindow, TRUE);
}

// Client coordinates of a box, or FALSE if there is none. With 8 columns, cells of 18 and an edge
// of 2, box 10 is row 1, column 2, so it starts at (38, 20); an automatic box 25 high pushes it
// down to 47.
BOOL CCJColorPopup::GetBoxRect(int nBox, CRect& rect) const
{
    if (nBox == boxDefault || nBox == boxCustom) {
        rect = nBox == boxDefault ? m_rectDefault : m_rectCustom;
        return !rect.IsRectEmpty();
    }
    if (nBox < 0 || nBox >= m_nColours)
        return FALSE;
    int row = nBox / m_nColumns, column = nBox % m_nColumns;
    rect.left = column * m_nCellPixels + m_nEdge;
    rect.top = row * m_nCellPixels + m_nEdge;
    if (!m_strAutoLabel.IsEmpty())
        rect.top += m_rectDefault.Height() + m_nEdge;
    rect.right = rect.left + m_nCellPixels;
    rect.bottom = rect.top + m_nCellPixels;
    return TRUE;
}

// Must run after SetWindowSize, because GetBoxRect needs the height of the automatic box. If the
// tooltip window cannot be created the popup works without it, which is why PreTranslateMessage
// checks its handle.
void CCJColorPopup::CreateToolTips()
{
    if (!m_tooltip.Create(this))
        return;
    for (int i = 0; i < m_nColours; ++i) {
        CRect rect;
        GetBoxRect(i, rect);
        m_tooltip.AddTool(this, kColours[i].name, &rect, (UINT_PTR)(i + 1));
    }
}

BOOL CCJColorPopup::PreTranslateMessage(MSG* pMsg)
{
    if (m_tooltip.m_hWnd)
        m_tooltip.RelayEvent(pMsg);
    return CWnd::PreTranslateMessage(pMsg);
}

// ---- choosing ----

int CCJColorPopup::BoxAt(CPoint point) const
{
    point.Offset(-m_nEdge, -m_nEdge);
    if (m_rectCustom.PtInRect(point))
        return boxCustom;
    if (m_rectDefault.PtInRect(point))
        return boxDefault;
    if (!m_strAutoLabel.IsEmpty())
        point.y -= m_rectDefault.Height();
    // Has to come before the division, which rounds towards zero: -5 / 18 is 0 and would pass for
    // the first row or column.
    if (point.x < 0 || point.y < 0)
        return boxNone;
    int row = point.y / m_nCellPixels, column = point.x / m_nCellPixels;
    int index = row * m_nColumns + column;
    // The column needs its own check: with 8 columns, column 8 of row 0 would give index 8, the
    // first cell of the next row.
    return row < m_nRows && column < m_nColumns && index < m_nColours ? index : boxNone;
}

void CCJColorPopup::ChangeHot(int nBox)
{
    if (nBox >= m_nColours)
        nBox = boxCustom;
    CClientDC dc(this);
    int nOld = m_nHot;
    // Set before the drawing, because DrawBox compares with m_nHot: the old box then loses its
    // raised edge and the new one gains it.
    m_nHot = nBox;
    DrawBox(&dc, nOld);
    DrawBox(&dc, m_nHot);
    if (!m_pPicker || !m_pPicker->m_hWnd)
        return;
    // The custom box has no colour of its own yet, so the preview returns to the initial one and
    // m_clrCurrent stays as it was until the dialog answers.
    if (m_nHot == boxCustom) {
        m_pPicker->SendMessage(CPN_SELCHANGE, m_clrInitial, 0);
    } else if (m_nHot == boxDefault) {
        m_clrCurrent = GetAutomaticColour();
        m_pPicker->SendMessage(CPN_SELCHANGE, m_clrCurrent, 0);
    } else if (m_nHot >= 0) {
        m_clrCurrent = kColours[m_nHot].clr;
        m_pPicker->SendMessage(CPN_SELCHANGE, m_clrCurrent, 0);
    }
}

// Accepting on the custom box first asks the colour dialog, and cancelling that turns the whole
// selection into a cancel. The capture is released before this so the dialog can get the mouse.
void CCJColorPopup::EndSelection(UINT message)
{
    ::ReleaseCapture();
    if (message == CPN_SELENDOK && m_nHot == boxCustom) {
        // Static, so the custom colours defined in the dialog last from one popup to the next
        // while the program runs.
        static COLORREF s_custom[16];
        CHOOSECOLORA cc = {};
        cc.lStructSize = sizeof(cc);
        cc.hwndOwner = m_hWnd;
        cc.rgbResult = m_clrInitial;
        cc.lpCustColors = s_custom;
        cc.Flags = CC_FULLOPEN | CC_ANYCOLOR | CC_RGBINIT;
        if (s_pfnChooseColor(&cc))
            m_clrCurrent = cc.rgbResult;
        else
            message = CPN_SELENDCANCEL;
    }
    if (message == CPN_SELENDCANCEL)
        m_clrCurrent = m_clrInitial;
    // The picker is told while the window still exists. DestroyWindow comes last, and neither this
    // method nor its callers touch a member afterwards; keep it so.
    if (m_pPicker && m_pPicker->m_hWnd)
        m_pPicker->SendMessage(message, m_clrCurrent, 0);
    DestroyWindow();
}

void CCJColorPopup::OnMouseMove(UINT, CPoint point)
{
    int nBox = BoxAt(point);
    // Over no box the hot one stays, so a click on the border accepts the box last under the
    // mouse.
    if (nBox != m_nHot && nBox != boxNone)
        ChangeHot(nBox);
}

void CCJColorPopup::OnLButtonUp(UINT, CPoint point)
{
    // m_rectWindow is in screen coordinates, the point in client ones. Inside the window the hot
    // box is accepted; the point itself is not looked up again.
    ClientToScreen(&point);
    EndSelection(m_rectWindow.PtInRect(point) ? CPN_SELENDOK : CPN_SELENDCANCEL);
}

// Only works out the target; ChangeHot makes the move. The boxes form a ring: colours, custom,
// automatic, colours, with missing text boxes skipped. With 40 colours in 8 columns, Down from box
// 35 would be 43, so it goes to the custom box, then to the automatic one, then to box 0. Up runs
// the ring backwards.
int CCJColorPopup::NextBox(UINT nChar) const
{
    BOOL bDefault = !m_strAutoLabel.IsEmpty(), bCustom = !m_strMoreLabel.IsEmpty();
    const int first = 0, last = m_nColours - 1;
    // where to go when leaving the colours at the end or the start
    int afterLast = bCustom ? boxCustom : bDefault ? boxDefault : first;
    int beforeFirst = bDefault ? boxDefault : bCustom ? boxCustom : last;
    int h = m_nHot;
    switch (nChar) {
    case VK_DOWN:
        if (h == boxDefault || h == boxNone)
            return first;
        if (h == boxCustom)
            return bDefault ? boxDefault : first;
        return h + m_nColumns < m_nColours ? h + m_nColumns : afterLast;
    case VK_UP:
        if (h == boxDefault)
            return bCustom ? boxCustom : last;
        if (h == boxCustom || h == boxNone)
            return last;
        return h >= m_nColumns ? h - m_nColumns : beforeFirst;
    case VK_RIGHT:
        if (h == boxDefault || h == boxNone)
            return first;
        if (h == boxCustom)
            return bDefault ? boxDefault : first;
        return h + 1 < m_nColours ? h + 1 : afterLast;
    case VK_LEFT:
        if (h == boxDefault)
            return bCustom ? boxCustom : last;
        if (h == boxCustom || h == boxNone)
            return last;
        return h > 0 ? h - 1 : beforeFirst;
    }
    return h;
}

void CCJColorPopup::OnKeyDown(UINT nChar, UINT, UINT)
{
    switch (nChar) {
    case VK_DOWN:
    case VK_UP:
    case VK_RIGHT:
    case VK_LEFT:
        ChangeHot(NextBox(nChar));
        return;
    case VK_RETURN:
    case VK_SPACE:
        EndSelection(CPN_SELENDOK);
        return;
    case VK_ESCAPE:
        EndSelection(CPN_SELENDCANCEL);
        return;
    }
    Default();
}

void CCJColorPopup::OnKillFocus(CWnd* pNewWnd)
{
    // Losing the focus does not end the selection; that is left to OnActivateApp, when another
    // application comes to the front.
    CWnd::OnKillFocus(pNewWnd);
    ::ReleaseCapture();
}

void CCJColorPopup::OnActivateApp(BOOL bActive, DWORD)
{
    if (!bActive)
        EndSelection(CPN_SELENDCANCEL);
}

LRESULT CCJColorPopup::OnQueryNewPalette(WPARAM wParam, LPARAM lParam)
{
    // Repainting is enough, since DrawBox selects and realizes the palette itself.
    Invalidate();
    return DefWindowProc(WM_QUERYNEWPALETTE, wParam, lParam);
}

LRESULT CCJColorPopup::OnPaletteChanged(WPARAM wParam, LPARAM lParam)
{
    // Realizing a palette sends this message to the top-level windows, this one included, so
    // answering its own change with a repaint could go round for ever.
    if ((HWND)wParam != m_hWnd)
        Invalidate();
    return DefWindowProc(WM_PALETTECHANGED, wParam, lParam);
}

// ---- painting ----

void CCJColorPopup::OnPaint()
{
    CPaintDC dc(this);
    DrawAll(&dc);
}

void CCJColorPopup::DrawAll(CDC* pDC)
{
    if (!m_strAutoLabel.IsEmpty())
        DrawBox(pDC, boxDefault);
    for (int i = 0; i < m_nColours; ++i)
        DrawBox(pDC, i);
    if (!m_strMoreLabel.IsEmpty())
        DrawBox(pDC, boxCustom);
    CRect rect;
    GetClientRect(&rect);
    // The boxes start m_nEdge inside the window, the width of this edge, so ChangeHot can repaint
    // single boxes without damaging it.
    pDC->DrawEdge(&rect, EDGE_RAISED, BF_RECT);
}

// A box both hot and chosen shows only the raised edge; the sunken one returns when the mouse or
// keys move on.
void CCJColorPopup::DrawBoxEdge(CDC* pDC, int nBox, CRect rect)
{
    if (m_nHot == nBox)
        pDC->DrawEdge(&rect, BDR_RAISEDINNER, BF_RECT);
    else if (m_nChosen == nBox)
        pDC->DrawEdge(&rect, BDR_SUNKENOUTER, BF_RECT);
}

// Repaints the whole background of the box, not just its edge, because ChangeHot calls this to
// wipe out the old state too. A box without a rectangle is skipped, so a hot box of boxNone does
// no harm.
void CCJColorPopup::DrawBox(CDC* pDC, int nBox)
{
    CRect rect;
    if (!GetBoxRect(nBox, rect))
        return;
    BOOL bChosenNotHot = m_nChosen == nBox && m_nHot != nBox;
    if (nBox == boxDefault || nBox == boxCustom) {
        const CString& text = nBox == boxDefault ? m_strAutoLabel : m_strMoreLabel;
        if (nBox == boxCustom) {
            // a separator above the box
            CRect line(rect.left + 2 * m_nEdge, rect.top, rect.right - 2 * m_nEdge, rect.top + 1);
            pDC->FillSolidRect(&line, ::GetSysColor(COLOR_3DSHADOW));
            line.OffsetRect(0, 1);
            pDC->FillSolidRect(&line, ::GetSysColor(COLOR_3DHILIGHT));
            // The separator takes the top two rows, and the fill, edge and text stay below it.
            rect.top += 2;
        }
        pDC->FillSolidRect(&rect, ::GetSysColor(COLOR_3DFACE));
        CRect inner = rect;
        inner.DeflateRect(1, 1);
        pDC->FillSolidRect(&inner, ::GetSysColor(bChosenNotHot ? COLOR_3DLIGHT : COLOR_3DFACE));
        if (nBox == boxDefault) {
            CRect outline = rect;
            outline.DeflateRect(2 * m_nEdge, 2 * m_nEdge);
            CPen pen(PS_SOLID, 1, ::GetSysColor(COLOR_3DSHADOW));
            CPen* pOldPen = pDC->SelectObject(&pen);
            // The null brush keeps the background just filled in; only the outline is drawn.
            CGdiObject* pOldBrush = pDC->SelectStockObject(NULL_BRUSH);
            pDC->Rectangle(&outline);
            pDC->SelectObject(pOldBrush);
            pDC->SelectObject(pOldPen);
        }
        DrawBoxEdge(pDC, nBox, rect);
        CFont* pOldFont = pDC->SelectObject(&m_font);
        int nOldMode = pDC->SetBkMode(TRANSPARENT);
        COLORREF clrOldText = pDC->SetTextColor(::GetSysColor(COLOR_BTNTEXT));
        pDC->DrawText(text, &rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        pDC->SetTextColor(clrOldText);
        pDC->SetBkMode(nOldMode);
        pDC->SelectObject(pOldFont);
        return;
    }
    CPalette* pOldPalette = nullptr;
    // Only devices with a colour palette need this; elsewhere pOldPalette stays null and the
    // restore at the end is skipped.
    if (pDC->GetDeviceCaps(RASTERCAPS) & RC_PALETTE) {
        pOldPalette = pDC->SelectPalette(&m_palette, FALSE);
        pDC->RealizePalette();
    }
    pDC->FillSolidRect(&rect, ::GetSysColor(bChosenNotHot ? COLOR_3DHILIGHT : COLOR_3DFACE));
    DrawBoxEdge(pDC, nBox, rect);
    CRect swatch = rect;
    // Inset past the edge drawn by DrawBoxEdge, or the swatch would cover the mark for hot or
    // chosen.
    swatch.DeflateRect(m_nEdge + 1, m_nEdge + 1);
    // PALETTERGB picks the nearest entry of the palette selected above; on a device without one it
    // acts as a plain RGB value.
    CBrush brush(PALETTERGB(GetRValue(kColours[nBox].clr), GetGValue(kColours[nBox].clr),
                            GetBValue(kColours[nBox].clr)));
    CPen pen(PS_SOLID, 1, ::GetSysColor(COLOR_3DSHADOW));
    CBrush* pOldBrush = pDC->SelectObject(&brush);
    CPen* pOldPen = pDC->SelectObject(&pen);
    pDC->Rectangle(&swatch);
    pDC->SelectObject(pOldBrush);
    pDC->SelectObject(pOldPen);
    if (pOldPalette)
        pDC->SelectPalette(pOldPalette, FALSE);
}
