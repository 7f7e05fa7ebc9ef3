#include "toolkit/ButtonST.h"
#include <algorithm>
#include "framework/Brush.h"
#include "framework/DC.h"
#include "framework/WinApp.h"

CButtonST::CButtonST()
{
    SetDefaultColors(FALSE);
}

CButtonST::~CButtonST()
{
    FreeImages();
}

void CButtonST::FreeImages()
{
    for (Icon& icon : m_csIcons) {
        if (icon.hIcon)
            ::DestroyIcon(icon.hIcon);
        icon = Icon();
    }
}

static void Repaint(CWnd* pWnd, BOOL bRepaint)
{
    if (bRepaint && pWnd->m_hWnd)
        pWnd->Invalidate();
}

DWORD CButtonST::SetIcon(int nIconIn, int cxIn, int cyIn, int nIconOut, int cxOut, int cyOut)
{
    HINSTANCE hInstance = AfxGetResourceHandle();
    HICON hIn = (HICON)::LoadImageA(hInstance, MAKEINTRESOURCEA(nIconIn), IMAGE_ICON, cxIn, cyIn, LR_DEFAULTCOLOR);
    HICON hOut = nIconOut > 0
        ? (HICON)::LoadImageA(hInstance, MAKEINTRESOURCEA(nIconOut), IMAGE_ICON, cxOut, cyOut, LR_DEFAULTCOLOR)
        : nullptr;
    return SetIconHandles(hIn, hOut);
}

DWORD CButtonST::SetIconHandles(HICON hIconIn, HICON hIconOut, int cx, int cy)
{
    FreeImages();
    HICON handles[2] = {hIconIn, hIconOut};
    for (int i = 0; i < 2; ++i) {
        if (!handles[i])
            continue;
        ICONINFO info = {};
        if (!::GetIconInfo(handles[i], &info)) {
            FreeImages();
            return BTNST_INVALIDRESOURCE;
        }
        m_csIcons[i].hIcon = handles[i];
        m_csIcons[i].dwWidth = cx >= 0 ? (DWORD)cx : info.xHotspot * 2;
        m_csIcons[i].dwHeight = cy >= 0 ? (DWORD)cy : info.yHotspot * 2;
        if (info.hbmMask)
            ::DeleteObject(info.hbmMask);
        if (info.hbmColor)
            ::DeleteObject(info.hbmColor);
    }
    Repaint(this, TRUE);
    return BTNST_OK;
}

void CButtonST::InitToolTip()
{
    if (m_ToolTip.m_hWnd)
        return;
    m_ToolTip.Create(this, m_dwToolTipStyle);
    m_ToolTip.Activate(FALSE);
    m_ToolTip.SetMaxTipWidth(400);
}

void CButtonST::SetTooltipText(const char* lpszText, BOOL bActivate)
{
    if (!lpszText)
        return;
    InitToolTip();
    if (m_ToolTip.GetToolCount() == 0) {
        CRect rect;
        GetClientRect(&rect);
        m_ToolTip.AddTool(this, lpszText, &rect, 1);
    }
    m_ToolTip.UpdateTipText(lpszText, this, 1);
    m_ToolTip.Activate(bActivate);
}

DWORD CButtonST::SetFlat(BOOL bFlat, BOOL bRepaint)
{
    m_bIsFlat = bFlat;
    Repaint(this, bRepaint);
    return BTNST_OK;
}

DWORD CButtonST::SetCheck(int nCheck, BOOL bRepaint)
{
    if (m_bIsCheckBox) {
        m_nCheck = nCheck != 0;
        Repaint(this, bRepaint);
    }
    return BTNST_OK;
}

DWORD CButtonST::SetColor(BYTE byColorIndex, COLORREF crColor, BOOL bRepaint)
{
    if (byColorIndex >= BTNST_MAX_COLORS)
        return BTNST_INVALIDINDEX;
    m_crColors[byColorIndex] = crColor;
    Repaint(this, bRepaint);
    return BTNST_OK;
}

DWORD CButtonST::GetColor(BYTE byColorIndex, COLORREF* crpColor) const
{
    if (byColorIndex >= BTNST_MAX_COLORS)
        return BTNST_INVALIDINDEX;
    *crpColor = m_crColors[byColorIndex];
    return BTNST_OK;
}

DWORD CButtonST::SetDefaultColors(BOOL bRepaint)
{
    for (int i = 0; i < BTNST_MAX_COLORS; ++i)
        m_crColors[i] = ::GetSysColor(i % 2 == 0 ? COLOR_BTNFACE : COLOR_BTNTEXT);
    Repaint(this, bRepaint);
    return BTNST_OK;
}

DWORD CButtonST::ShiftColor(BYTE byColorIndex, short shOffset, BOOL bRepaint)
{
    if (byColorIndex >= BTNST_MAX_COLORS)
        return BTNST_INVALIDINDEX;
    if (shOffset < -255 || shOffset > 255)
        return BTNST_BADPARAM;
    COLORREF cr = m_crColors[byColorIndex];
    int r = GetRValue(cr), g = GetGValue(cr), b = GetBValue(cr);
    int amount = shOffset > 0 ? std::min({(int)shOffset, 255 - r, 255 - g, 255 - b})
                              : std::max({(int)shOffset, -r, -g, -b});
    m_crColors[byColorIndex] = RGB(r + amount, g + amount, b + amount);
    Repaint(this, bRepaint);
    return BTNST_OK;
}

DWORD CButtonST::SetAlign(BYTE byAlign, BOOL bRepaint)
{
    if (byAlign > ST_ALIGN_OVERLAP)
        return BTNST_INVALIDALIGN;
    m_byAlign = byAlign;
    Repaint(this, bRepaint);
    return BTNST_OK;
}

DWORD CButtonST::SetPressedStyle(BYTE byStyle, BOOL bRepaint)
{
    if (byStyle == 0)
        m_ptPressedOffset = {1, 1};
    else if (byStyle == 1)
        m_ptPressedOffset = {0, 2};
    else
        return BTNST_INVALIDPRESSEDSTYLE;
    Repaint(this, bRepaint);
    return BTNST_OK;
}

DWORD CButtonST::SetDrawBorder(BOOL bDrawBorder, BOOL bRepaint)
{
    m_bDrawBorder = bDrawBorder;
    Repaint(this, bRepaint);
    return BTNST_OK;
}

void CButtonST::CancelHover()
{
    if (m_bIsFlat && m_bMouseOnButton) {
        m_bMouseOnButton = FALSE;
        Invalidate();
    }
}

void CButtonST::PreSubclassWindow()
{
    UINT nType = GetStyle() & 0x0F;
    if (nType & BS_CHECKBOX)
        m_bIsCheckBox = TRUE;
    if (nType == BS_DEFPUSHBUTTON)
        m_bIsDefault = TRUE;
    ::SetWindowLongPtrA(m_hWnd, GWL_STYLE, (GetStyle() & ~0x0Ful) | BS_OWNERDRAW);
    ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
}

BOOL CButtonST::PreTranslateMessage(MSG* pMsg)
{
    InitToolTip();
    m_ToolTip.RelayEvent(pMsg);
    if (pMsg->message == WM_LBUTTONDBLCLK)
        pMsg->message = WM_LBUTTONDOWN;
    return CButton::PreTranslateMessage(pMsg);
}

void CButtonST::OnMouseMove(POINT point)
{
    Default();
    POINT screen = point;
    ClientToScreen(&screen);
    HWND hUnder = ::WindowFromPoint(screen);
    if (((::GetKeyState(VK_LBUTTON) & 0x8000) && !m_bMouseOnButton) || !m_bIsFlat)
        return;
    HWND hActive = m_bAlwaysTrack ? m_hWnd : ::GetActiveWindow();
    if (hUnder == m_hWnd && hActive) {
        if (!m_bMouseOnButton) {
            m_bMouseOnButton = TRUE;
            Invalidate();
            TRACKMOUSEEVENT tme = {sizeof(tme), TME_LEAVE, m_hWnd, 0};
            ::TrackMouseEvent(&tme);
        }
    } else {
        CancelHover();
    }
}

void CButtonST::OnClicked()
{
    SetFocus();
    if (m_bIsCheckBox) {
        m_nCheck = !m_nCheck;
        Invalidate();
    }
}

BOOL CButtonST::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
        OnClicked();
        return FALSE;  // the parent still receives the click
    }
    return CButton::OnChildNotify(message, wParam, lParam, pResult);
}

LRESULT CButtonST::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_MOUSEMOVE:
        OnMouseMove({(short)LOWORD(lParam), (short)HIWORD(lParam)});
        return 0;
    case WM_MOUSELEAVE:
    case WM_KILLFOCUS:
    case WM_CANCELMODE: {
        LRESULT r = message == WM_MOUSELEAVE ? 0 : CButton::WindowProc(message, wParam, lParam);
        CancelHover();
        return r;
    }
    case WM_ACTIVATE: {
        LRESULT r = CButton::WindowProc(message, wParam, lParam);
        if (LOWORD(wParam) == WA_INACTIVE)
            CancelHover();
        return r;
    }
    case WM_GETDLGCODE:
        return CButton::WindowProc(message, wParam, lParam) | (m_bIsDefault ? DLGC_DEFPUSHBUTTON : DLGC_UNDEFPUSHBUTTON);
    case BM_SETSTYLE:
        m_bIsDefault = (wParam & 0x0F) == BS_DEFPUSHBUTTON;
        return CButton::WindowProc(message, (wParam & ~0x0Full) | BS_OWNERDRAW, lParam);
    case BM_SETCHECK:
        if (m_bIsCheckBox) {
            m_nCheck = wParam == BST_CHECKED || wParam == BST_INDETERMINATE;
            Invalidate();
        }
        return 0;
    case BM_GETCHECK:
        return m_nCheck;
    case WM_SYSCOLORCHANGE:
        SetDefaultColors(TRUE);
        break;
    default:
        break;
    }
    return CButton::WindowProc(message, wParam, lParam);
}

void CButtonST::DrawItem(LPDRAWITEMSTRUCT lpDIS)
{
    CDC* pDC = CDC::FromHandle(lpDIS->hDC);
    m_bIsPressed = m_bIsCheckBox ? ((lpDIS->itemState & ODS_SELECTED) || m_nCheck) : (lpDIS->itemState & ODS_SELECTED) != 0;
    m_bIsFocused = (lpDIS->itemState & ODS_FOCUS) != 0;
    m_bIsDisabled = (lpDIS->itemState & ODS_DISABLED) != 0;
    CRect item(lpDIS->rcItem);
    pDC->SetBkMode(TRANSPARENT);
    DrawBackground(pDC, &item);
    DrawBorder(pDC, &item);
    CString title;
    GetWindowText(title);
    CRect caption(lpDIS->rcItem);
    if (m_csIcons[0].hIcon)
        DrawButtonIcon(pDC, !title.IsEmpty(), &item, &caption, m_bIsPressed, m_bIsDisabled);
    if (!title.IsEmpty())
        DrawButtonText(pDC, title, &caption, m_bIsPressed, m_bIsDisabled);
}

void CButtonST::DrawBackground(CDC* pDC, CRect* pRect)
{
    if (!m_bIsFlat && (m_bIsFocused || m_bIsDefault)) {
        CBrush black(RGB(0, 0, 0));
        pDC->FrameRect(pRect, &black);
        pRect->DeflateRect(1, 1);
    }
    COLORREF cr = m_bMouseOnButton || m_bIsPressed ? m_crColors[BTNST_COLOR_BK_IN]
                : m_bIsFocused ? m_crColors[BTNST_COLOR_BK_FOCUS] : m_crColors[BTNST_COLOR_BK_OUT];
    pDC->FillSolidRect(pRect, cr);
}

void CButtonST::DrawBorder(CDC* pDC, CRect* pRect)
{
    COLORREF highlight = ::GetSysColor(COLOR_BTNHIGHLIGHT), shadow = ::GetSysColor(COLOR_BTNSHADOW);
    if (m_bIsPressed) {
        if (!m_bIsFlat) {
            CBrush brush(shadow);
            pDC->FrameRect(pRect, &brush);
        } else if (m_bDrawBorder) {
            pDC->Draw3dRect(pRect, shadow, highlight);
        }
        return;
    }
    if (!m_bIsFlat) {
        CRect r = *pRect;
        pDC->Draw3dRect(&r, highlight, ::GetSysColor(COLOR_3DDKSHADOW));
        r.DeflateRect(1, 1);
        pDC->Draw3dRect(&r, ::GetSysColor(COLOR_3DLIGHT), shadow);
    } else if (m_bMouseOnButton && m_bDrawBorder) {
        pDC->Draw3dRect(pRect, highlight, shadow);
    }
}

void CButtonST::PrepareImageRect(BOOL bHasTitle, CRect* rpItem, CRect* rpTitle, BOOL bIsPressed, DWORD dwWidth,
                                 DWORD dwHeight, CRect* rpImage)
{
    CRect client = *rpItem;
    *rpImage = client;
    int w = (int)dwWidth, h = (int)dwHeight;
    switch (m_byAlign) {
    case ST_ALIGN_HORIZ:
        if (!bHasTitle) {
            rpImage->left += (client.Width() - w) / 2;
        } else {
            rpImage->left += m_ptImageOrg.x;
            rpTitle->left += m_ptImageOrg.x + w;
        }
        rpImage->top += (client.Height() - h) / 2;
        break;
    case ST_ALIGN_HORIZ_RIGHT:
        if (!bHasTitle) {
            rpImage->left += (client.Width() - w) / 2;
        } else {
            rpTitle->right = rpTitle->Width() - w - m_ptImageOrg.x;
            rpTitle->left = m_ptImageOrg.x;
            rpImage->left = client.right - w - m_ptImageOrg.x;
            rpImage->top += (client.Height() - h) / 2;
        }
        break;
    case ST_ALIGN_VERT:
        rpImage->left += (client.Width() - w) / 2;
        if (!bHasTitle) {
            rpImage->top += (client.Height() - h) / 2;
        } else {
            rpImage->top = m_ptImageOrg.y;
            rpTitle->top += h;
        }
        break;
    default:
        break;
    }
    if (bIsPressed && !m_bIsCheckBox)
        rpImage->OffsetRect(m_ptPressedOffset.x, m_ptPressedOffset.y);
}

void CButtonST::DrawButtonIcon(CDC* pDC, BOOL bHasTitle, CRect* rpItem, CRect* rpCaption, BOOL bIsPressed, BOOL bIsDisabled)
{
    int index = m_csIcons[1].hIcon && !bIsPressed && (m_bIsCheckBox || !m_bMouseOnButton) ? 1 : 0;
    CRect image;
    PrepareImageRect(bHasTitle, rpItem, rpCaption, bIsPressed, m_csIcons[index].dwWidth, m_csIcons[index].dwHeight, &image);
    ::DrawStateA(pDC->m_hDC, nullptr, nullptr, (LPARAM)m_csIcons[index].hIcon, 0, image.left, image.top,
                 image.Width(), image.Height(), DST_ICON | (bIsDisabled ? DSS_DISABLED : DSS_NORMAL));
}

void CButtonST::DrawButtonText(CDC* pDC, const CString& title, CRect* rpCaption, BOOL bIsPressed, BOOL bIsDisabled)
{
    if (bIsPressed && !m_bIsCheckBox)
        rpCaption->OffsetRect(m_ptPressedOffset.x, m_ptPressedOffset.y);
    CRect centre = *rpCaption;
    pDC->DrawText(title, &centre, DT_WORDBREAK | DT_CENTER | DT_CALCRECT);
    centre.OffsetRect((rpCaption->Width() - centre.Width()) / 2, (rpCaption->Height() - centre.Height()) / 2);
    pDC->SetBkMode(TRANSPARENT);
    if (bIsDisabled) {
        centre.OffsetRect(1, 1);
        pDC->SetTextColor(::GetSysColor(COLOR_BTNHIGHLIGHT));
        pDC->DrawText(title, &centre, DT_WORDBREAK | DT_CENTER);
        centre.OffsetRect(-1, -1);
        pDC->SetTextColor(::GetSysColor(COLOR_BTNSHADOW));
    } else {
        pDC->SetTextColor(m_bMouseOnButton || bIsPressed ? m_crColors[BTNST_COLOR_FG_IN]
                          : m_bIsFocused ? m_crColors[BTNST_COLOR_FG_FOCUS] : m_crColors[BTNST_COLOR_FG_OUT]);
    }
    pDC->DrawText(title, &centre, DT_WORDBREAK | DT_CENTER);
}
