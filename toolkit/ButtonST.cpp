/*
 * Keeps a button's look and behaviour in member state and paints it by owner-draw. The setters
 * store a value and ask for a repaint; DrawItem then reads that state and paints face, border,
 * image, caption and focus mark in that order. WindowProc and OnChildNotify feed the state from
 * messages: mouse moves start and end the hover, and a click toggles a check box, opens the menu
 * or opens the URL. PreSubclassWindow must have run before check box calls have an effect, because
 * it reads the button's type there. Images, cursor, menu and the copied parent background belong
 * to the object and are released in its destructor.
 */
#include "toolkit/ButtonST.h"
#include <algorithm>
#include "framework/Brush.h"
#include "framework/DC.h"
#include "framework/ClientDC.h"
#include "framework/WinApp.h"
#include "toolkit/SelFont.h"
#include <mmsystem.h>
#include <shellapi.h>

CButtonST::CButtonST()
{
    // There is no window yet, so the colours are filled in without a repaint.
    SetDefaultColors(FALSE);
}

CButtonST::~CButtonST()
{
    FreeBackground();
    FreeImages();
    if (m_hCursor)
        ::DestroyCursor(m_hCursor);
    if (m_menuPopup.m_hMenu)
        m_menuPopup.DestroyMenu();
}

void CButtonST::FreeImages()
{
    // Icons and bitmaps are dropped together, so setting one kind replaces the other. The slots
    // are reset to empty because DrawItem chooses what to draw by testing the handles.
    for (Icon& icon : m_csIcons) {
        if (icon.hIcon)
            ::DestroyIcon(icon.hIcon);
        icon = Icon();
    }
    for (Bitmap& bitmap : m_csBitmaps) {
        if (bitmap.hBitmap)
            ::DeleteObject(bitmap.hBitmap);
        if (bitmap.hMask)
            ::DeleteObject(bitmap.hMask);
        bitmap = Bitmap();
    }
}

static void Repaint(CWnd* pWnd, BOOL bRepaint)
{
    // Setters may be called before the window exists; the value is then just stored for the first
    // paint.
    if (bRepaint && pWnd->m_hWnd)
        pWnd->Invalidate();
}

DWORD CButtonST::SetIcon(int nIconIn, int cxIn, int cyIn, int nIconOut, int cxOut, int cyOut)
{
    HINSTANCE hInstance = AfxGetResourceHandle();
    // A size of 0, as SetIconPair passes, loads the icon at the size stored in the resource.
    HICON hIn = (HICON)::LoadImageA(hInstance, MAKEINTRESOURCEA(nIconIn), IMAGE_ICON, cxIn, cyIn, LR_DEFAULTCOLOR);
    // The two automatic ids are negative and name no resource; they are passed on as marker
    // handles, which SetIconHandles replaces with an icon derived from the first. An id of 0 means
    // no second icon.
    HICON hOut = nIconOut > 0
        ? (HICON)::LoadImageA(hInstance, MAKEINTRESOURCEA(nIconOut), IMAGE_ICON, cxOut, cyOut, LR_DEFAULTCOLOR)
        : nIconOut == BTNST_AUTO_GRAY || nIconOut == BTNST_AUTO_DARKER ? (HICON)(INT_PTR)nIconOut : nullptr;
    return SetIconHandles(hIn, hOut);
}

DWORD CButtonST::SetIconHandles(HICON hIconIn, HICON hIconOut, int cx, int cy)
{
    FreeImages();
    // Without a first icon there is nothing to derive from or alternate with, so the second is
    // dropped as well and the button ends up with no image.
    if (!hIconIn)
        hIconOut = nullptr;
    else if (hIconOut == (HICON)(INT_PTR)BTNST_AUTO_GRAY)
        hIconOut = CreateGrayIcon(hIconIn);
    else if (hIconOut == (HICON)(INT_PTR)BTNST_AUTO_DARKER)
        hIconOut = CreateDarkerIcon(hIconIn);
    HICON handles[2] = {hIconIn, hIconOut};
    for (int i = 0; i < 2; ++i) {
        if (!handles[i])
            continue;
        ICONINFO info = {};
        if (!::GetIconInfo(handles[i], &info)) {
            FreeImages();
            return BTNST_INVALIDRESOURCE;
        }
        // From here the button owns the handle and FreeImages destroys it, so a caller must not
        // pass an icon it destroys itself.
        m_csIcons[i].hIcon = handles[i];
        // An icon's hotspot is its centre, so twice the hotspot is its size: a 32-pixel icon
        // reports 16. A cx or cy of 0 or more overrides this.
        m_csIcons[i].dwWidth = cx >= 0 ? (DWORD)cx : info.xHotspot * 2;
        m_csIcons[i].dwHeight = cy >= 0 ? (DWORD)cy : info.yHotspot * 2;
        // GetIconInfo hands out new bitmaps that the caller has to delete; the icon itself does
        // not depend on them.
        if (info.hbmMask)
            ::DeleteObject(info.hbmMask);
        if (info.hbmColor)
            ::DeleteObject(info.hbmColor);
    }
    Repaint(this, TRUE);
    return BTNST_OK;
}

DWORD CButtonST::SizeToContent()
{
    // The icon has precedence over the bitmap, as in DrawItem. With neither image the window keeps
    // its size.
    DWORD cx = m_csIcons[0].hIcon ? m_csIcons[0].dwWidth : m_csBitmaps[0].dwWidth;
    DWORD cy = m_csIcons[0].hIcon ? m_csIcons[0].dwHeight : m_csBitmaps[0].dwHeight;
    if (m_csIcons[0].hIcon || m_csBitmaps[0].hBitmap) {
        // Drops the image margin, since the window now has exactly the image's size. SWP_NOMOVE
        // makes the -1 coordinates irrelevant.
        m_ptImageOrg = {0, 0};
        ::SetWindowPos(m_hWnd, nullptr, -1, -1, (int)cx, (int)cy,
                       SWP_NOMOVE | SWP_NOZORDER | SWP_NOREDRAW | SWP_NOACTIVATE);
    }
    return BTNST_OK;
}

void CButtonST::InitToolTip()
{
    // The tooltip window is created once and takes its style at that moment, so UseBalloonTooltip
    // has to come before the first tooltip text and before the first message passes through
    // PreTranslateMessage.
    if (m_ToolTip.m_hWnd)
        return;
    m_ToolTip.Create(this, m_dwToolTipStyle);
    // Stays inactive until SetTooltipText supplies something to show.
    m_ToolTip.Activate(FALSE);
    m_ToolTip.SetMaxTipWidth(400);
}

void CButtonST::SetTooltipText(const char* lpszText, BOOL bActivate)
{
    // A null text leaves the present tooltip as it is.
    if (!lpszText)
        return;
    InitToolTip();
    // The button registers a single tool, with id 1, over its client area as measured on the first
    // call; later calls change the text of that tool.
    if (m_ToolTip.GetToolCount() == 0) {
        CRect rect;
        GetClientRect(&rect);
        m_ToolTip.AddTool(this, lpszText, &rect, 1);
    }
    m_ToolTip.UpdateTipText(lpszText, this, 1);
    m_ToolTip.Activate(bActivate);
}

void CButtonST::Decorate(int nIcon, const char* pszTooltip, const char* pszText)
{
    SetIcon(nIcon, 16, 16);
    // Must precede the tooltip text, which creates the tooltip window with the style set so far.
    UseBalloonTooltip();
    SetTooltipText(pszTooltip);
    SetWindowText(pszText);
}

void CButtonST::SetTooltipTextId(int nText, BOOL bActivate)
{
    CString text;
    // A missing or empty string resource leaves the present tooltip unchanged.
    if (text.LoadString((UINT)nText) && !text.IsEmpty())
        SetTooltipText(text, bActivate);
}

void CButtonST::ActivateTooltip(BOOL bActivate)
{
    if (m_ToolTip.m_hWnd && m_ToolTip.GetToolCount() > 0)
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
    // For other button types the call is ignored, though it still returns BTNST_OK. Whatever
    // nonzero value is passed, the stored state is 1.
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
    // The slots alternate between background (even) and text (odd), so the parity of the index
    // picks the system colour. Colours set earlier are overwritten.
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
    // One amount is applied to the three channels, cut to what the channel nearest its limit can
    // take, so their differences are kept. Shifting RGB(200, 100, 50) by 80 allows 55 and gives
    // (255, 155, 105); shifting it by -80 allows -50 and gives (150, 50, 0).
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
    // The offset moves both image and caption while the button is pressed; check boxes do not use
    // it.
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
    // Matters for the flat look alone: DrawBorder draws the border of a non-flat button
    // regardless.
    m_bDrawBorder = bDrawBorder;
    Repaint(this, bRepaint);
    return BTNST_OK;
}

DWORD CButtonST::SetFlatFocus(BOOL bDrawFlatFocus, BOOL bRepaint)
{
    m_bDrawFlatFocus = bDrawFlatFocus;
    Repaint(this, bRepaint);
    return BTNST_OK;
}

DWORD CButtonST::SetCursorResource(int nCursorId, BOOL bRepaint)
{
    // The old cursor goes before the new one is loaded, so after a failed load, or with id 0, the
    // button has no cursor of its own and WM_SETCURSOR takes its default course.
    if (m_hCursor) {
        ::DestroyCursor(m_hCursor);
        m_hCursor = nullptr;
    }
    if (nCursorId != 0) {
        m_hCursor = (HCURSOR)::LoadImageA(AfxGetResourceHandle(), MAKEINTRESOURCEA(nCursorId), IMAGE_CURSOR, 0, 0, 0);
        if (!m_hCursor)
            return BTNST_INVALIDRESOURCE;
    }
    Repaint(this, bRepaint);
    return BTNST_OK;
}

DWORD CButtonST::SetCursorHandle(HCURSOR hCursor, BOOL bRepaint)
{
    // The button takes over the handle: SetCursorResource or the destructor will destroy it.
    m_hCursor = hCursor;
    Repaint(this, bRepaint);
    return BTNST_OK;
}

DWORD CButtonST::SetURL(const char* lpszURL)
{
    m_szURL[0] = '\0';
    // Copies at most 259 characters and the terminator; a longer address is cut. OnClicked uses it
    // when the button is neither a check box nor has a menu.
    if (lpszURL)
        ::lstrcpynA(m_szURL, lpszURL, (int)sizeof(m_szURL));
    return BTNST_OK;
}

DWORD CButtonST::SetSound(const char* lpszSound, HMODULE hMod, BOOL bPlayOnClick, BOOL bPlayAsync)
{
    Sound& sound = m_csSounds[bPlayOnClick ? 1 : 0];
    // Resetting first makes a null name simply clear the sound.
    sound = Sound();
    if (!lpszSound)
        return BTNST_OK;
    DWORD dwAsync = bPlayAsync ? SND_ASYNC : 0;
    if (hMod) {
        // The pointer is kept as given, without a copy, because a resource name may be an integer
        // id in pointer form. A real string must outlive its use here.
        sound.lpszSound = lpszSound;
        sound.hMod = hMod;
        sound.dwFlags = SND_RESOURCE | SND_NOWAIT | SND_NODEFAULT | dwAsync;
    } else {
        ::lstrcpynA(sound.szSound, lpszSound, (int)sizeof(sound.szSound));
        // Points into the same struct, so a Sound holding a file name must not be copied: the copy
        // would still point at the buffer of the original.
        sound.lpszSound = sound.szSound;
        sound.dwFlags = SND_FILENAME | SND_NOWAIT | SND_NODEFAULT | dwAsync;
    }
    return BTNST_OK;
}

void CButtonST::PlayButtonSound(const Sound& sound)
{
    if (sound.lpszSound)
        ::PlaySoundA(sound.lpszSound, sound.hMod, sound.dwFlags);
}

DWORD CButtonST::SetMenu(UINT nMenu, HWND hParentWnd, BOOL bWinXPStyle, UINT nToolbarID, CSize sizeToolbarIcon,
                         COLORREF crToolbarBk, BOOL bRepaint)
{
    if (m_menuPopup.m_hMenu)
        m_menuPopup.DestroyMenu();
    // Cleared before loading, so that a failure below leaves no window to receive commands for a
    // menu that is gone.
    m_hParentWndMenu = nullptr;
    m_bMenuDisplayed = FALSE;
    if (nMenu) {
        BCMenu::SetDrawMode(bWinXPStyle ? 1 : 0);
        if (!m_menuPopup.LoadMenu(nMenu))
            return BTNST_INVALIDRESOURCE;
        if (nToolbarID) {
            m_menuPopup.SetImageBackground(crToolbarBk);
            BCMenu::SetIconSize(sizeToolbarIcon.cx, sizeToolbarIcon.cy);
            if (!m_menuPopup.LoadToolbar(nToolbarID)) {
                // A menu without its toolbar images is not kept; destroying it makes OnClicked
                // treat the button as one without a menu.
                m_menuPopup.DestroyMenu();
                return BTNST_INVALIDRESOURCE;
            }
        }
        m_hParentWndMenu = hParentWnd;
    }
    Repaint(this, bRepaint);
    return BTNST_OK;
}

DWORD CButtonST::SetMenuCallback(HWND hWnd, UINT nMessage, LPARAM lParam)
{
    // OnClicked sends this message just before the menu opens, so the receiver can still adjust
    // the submenu's items.
    m_csCallbacks.hWnd = hWnd;
    m_csCallbacks.nMessage = nMessage;
    m_csCallbacks.lParam = lParam;
    return BTNST_OK;
}

DWORD CButtonST::SetTransparent(BOOL bRepaint)
{
    m_bDrawTransparent = TRUE;
    // Dropping the stored copy makes the next paint take the parent's pixels afresh.
    FreeBackground();
    Repaint(this, bRepaint);
    return BTNST_OK;
}

DWORD CButtonST::SetBackgroundFromDC(CDC* pDC)
{
    // SetTransparent has to be called first; without it the stored background would not be used
    // for painting.
    if (!m_bDrawTransparent || !pDC)
        return BTNST_BADPARAM;
    FreeBackground();
    TakeBackground(pDC);
    return BTNST_OK;
}

void CButtonST::FreeBackground()
{
    // A bitmap cannot be deleted while it is selected into a context, so the original one goes
    // back in before both are released.
    if (m_dcBk.m_hDC && m_pbmpOldBk)
        m_dcBk.SelectObject(m_pbmpOldBk);
    m_pbmpOldBk = nullptr;
    m_bmpBk.DeleteObject();
    m_dcBk.DeleteDC();
}

// Copies the pixels at the button's place in the parent's client area.
void CButtonST::TakeBackground(CDC* pSourceDC)
{
    CRect client, window;
    GetClientRect(&client);
    GetWindowRect(&window);
    // Turns the button's screen position into the parent's client coordinates, which the source
    // context uses. With the parent's client area at (100, 200) on screen, a button at (110, 220)
    // copies from (10, 20).
    GetParent()->ScreenToClient(&window);
    m_dcBk.CreateCompatibleDC(pSourceDC);
    // Made compatible with the source, not with m_dcBk: a new memory context holds a monochrome
    // bitmap and would yield a monochrome copy.
    m_bmpBk.CreateCompatibleBitmap(pSourceDC, client.Width(), client.Height());
    m_pbmpOldBk = m_dcBk.SelectObject(&m_bmpBk);
    m_dcBk.BitBlt(0, 0, client.Width(), client.Height(), pSourceDC, window.left, window.top, SRCCOPY);
}

void CButtonST::PaintParentBackground(CDC* pDC)
{
    // The parent's pixels are copied once, at the first paint, and reused from then on. If the
    // parent's face changes, SetTransparent or SetBackgroundFromDC has to refresh them.
    if (!m_dcBk.m_hDC) {
        CClientDC parentDC(GetParent());
        TakeBackground(&parentDC);
    }
    CRect client;
    GetClientRect(&client);
    pDC->BitBlt(0, 0, client.Width(), client.Height(), &m_dcBk, 0, 0, SRCCOPY);
}

void CButtonST::CancelHover()
{
    // Does nothing unless a hover is in progress, so the several messages that end one can call it
    // freely without needless repaints.
    if (m_bIsFlat && m_bMouseOnButton) {
        m_bMouseOnButton = FALSE;
        Invalidate();
    }
}

void CButtonST::PreSubclassWindow()
{
    // The type has to be read before the style is rewritten below: owner-draw occupies the same
    // four bits and would erase the check box or default type.
    UINT nType = GetStyle() & 0x0F;
    // A bit test, so that both BS_CHECKBOX (2) and BS_AUTOCHECKBOX (3) match.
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
    // The second press of a quick pair is turned into an ordinary press, so rapid clicking counts
    // each click.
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
    // A left button held down since before the pointer arrived belongs to a drag begun elsewhere
    // and starts no hover. A non-flat button has no hover at all.
    if (((::GetKeyState(VK_LBUTTON) & 0x8000) && !m_bMouseOnButton) || !m_bIsFlat)
        return;
    // With m_bAlwaysTrack the handle is simply nonnull, so hovering works even when this thread
    // has no active window; otherwise an active window is required.
    HWND hActive = m_bAlwaysTrack ? m_hWnd : ::GetActiveWindow();
    // During a press the button has the mouse capture and gets moves from outside its area too, so
    // the window under the pointer is checked.
    if (hUnder == m_hWnd && hActive) {
        if (!m_bMouseOnButton) {
            m_bMouseOnButton = TRUE;
            Invalidate();
            PlayButtonSound(m_csSounds[0]);
            // A leave request is used up when WM_MOUSELEAVE arrives, so a new one is made at each
            // entry.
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
    PlayButtonSound(m_csSounds[1]);
    // The order decides when several features are set: a check box toggles and goes no further,
    // and a menu takes precedence over a URL.
    if (m_bIsCheckBox) {
        m_nCheck = !m_nCheck;
        Invalidate();
    } else if (m_menuPopup.m_hMenu) {
        CRect rect;
        GetWindowRect(&rect);
        // While this is set, DrawItem keeps the face pressed and WindowProc passes the menu's
        // measuring and mnemonic messages on to BCMenu.
        m_bMenuDisplayed = TRUE;
        Invalidate();
        CMenu* pPopup = m_menuPopup.GetSubMenu(0);
        if (m_csCallbacks.hWnd)
            ::SendMessageA(m_csCallbacks.hWnd, m_csCallbacks.nMessage, (WPARAM)pPopup->GetSafeHmenu(), m_csCallbacks.lParam);
        // Opens below the button's left edge and blocks until the menu closes, returning the
        // chosen id, or 0 if it was dismissed. The button owns the menu, so its messages arrive in
        // WindowProc.
        UINT nCommand = (UINT)::TrackPopupMenu(pPopup->GetSafeHmenu(), TPM_LEFTALIGN | TPM_RIGHTBUTTON | TPM_NONOTIFY | TPM_RETURNCMD,
                                               rect.left, rect.bottom, 0, m_hWnd, nullptr);
        m_bMenuDisplayed = FALSE;
        Invalidate();
        // Posted rather than sent, so the command is handled after this click has finished.
        if (nCommand)
            ::PostMessageA(m_hParentWndMenu, WM_COMMAND, MAKEWPARAM(nCommand, 0), 0);
    } else if (m_szURL[0]) {
        SHELLEXECUTEINFOA info = {sizeof(info)};
        // A failed launch shows no system error box.
        info.fMask = SEE_MASK_FLAG_NO_UI;
        info.lpVerb = "open";
        info.lpFile = m_szURL;
        info.nShow = SW_SHOWMAXIMIZED;
        ::ShellExecuteExA(&info);
    }
}

BOOL CButtonST::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
        OnClicked();
        return FALSE;  // the parent still receives the click
    }
    // The control colour messages form one contiguous range. A null brush keeps the system from
    // erasing the face before DrawItem paints it.
    if (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC) {
        *pResult = (LRESULT)::GetStockObject(NULL_BRUSH);
        return TRUE;
    }
    return CButton::OnChildNotify(message, wParam, lParam, pResult);
}

LRESULT CButtonST::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_MOUSEMOVE:
        // The casts to short keep the sign: with the mouse captured, one pixel left of the button
        // arrives as 65535 and must be read as -1.
        OnMouseMove({(short)LOWORD(lParam), (short)HIWORD(lParam)});
        return 0;
    case WM_MOUSELEAVE:
    case WM_KILLFOCUS:
    case WM_CANCELMODE: {
        // The system takes the focus from a window it disables before it tells the window so.
        if (message == WM_KILLFOCUS && !IsWindowEnabled())
            m_bFocusTakenByDisable = TRUE;
        // Focus loss and cancel mode get their normal handling before the hover ends; a leave
        // notice needs none.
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
        // The owner-draw type has replaced the push button types in the style, so the dialog
        // learns from m_bIsDefault whether this is its default button.
        return CButton::WindowProc(message, wParam, lParam) | (m_bIsDefault ? DLGC_DEFPUSHBUTTON : DLGC_UNDEFPUSHBUTTON);
    case BM_SETSTYLE:
        // The dialog moves its default mark with this message. The mark is noted here, and
        // owner-draw is put back in the type bits, since the requested type would end the custom
        // painting.
        m_bIsDefault = (wParam & 0x0F) == BS_DEFPUSHBUTTON;
        return CButton::WindowProc(message, (wParam & ~0x0Full) | BS_OWNERDRAW, lParam);
    case BM_SETCHECK:
        if (m_bIsCheckBox) {
            // There is no third state: indeterminate is stored as checked.
            m_nCheck = wParam == BST_CHECKED || wParam == BST_INDETERMINATE;
            Invalidate();
        }
        return 0;
    case BM_GETCHECK:
        return m_nCheck;
    case WM_SYSCOLORCHANGE: {
        LRESULT r = CButton::WindowProc(message, wParam, lParam);
        // The parent's copied pixels show the old scheme, so the next paint takes new ones. The
        // defaults then replace colours set through SetColor or ShiftColor.
        FreeBackground();
        SetDefaultColors(TRUE);
        return r;
    }
    case WM_ENABLE: {
        LRESULT r = CButton::WindowProc(message, wParam, lParam);
        // Only a button that had the focus hands it on; any other keeps the focus where it is.
        if (!wParam && m_bFocusTakenByDisable) {
            CWnd* pParent = GetParent();
            if (pParent) {
                // The focus moves to the next tab stop, or to the parent when there is none, so
                // that the keyboard keeps working in the dialog.
                HWND hNext = ::GetNextDlgTabItem(pParent->m_hWnd, m_hWnd, FALSE);
                ::SetFocus(hNext ? hNext : pParent->m_hWnd);
            }
        }
        if (!wParam)
            CancelHover();
        // Cleared on enabling as well as disabling, so one loss of focus is acted on at most once.
        m_bFocusTakenByDisable = FALSE;
        return r;
    }
    case WM_SETCURSOR:
        if (m_hCursor) {
            ::SetCursor(m_hCursor);
            // TRUE stops further processing, which would put the class cursor back.
            return TRUE;
        }
        break;
    case WM_MEASUREITEM: {
        LPMEASUREITEMSTRUCT lpMIS = (LPMEASUREITEMSTRUCT)lParam;
        // Only menu items are measured here, and only while this button's own menu is open.
        if (lpMIS && lpMIS->CtlType == ODT_MENU && m_bMenuDisplayed && m_menuPopup.m_hMenu) {
            m_menuPopup.MeasureItem(lpMIS);
            return TRUE;
        }
        break;
    }
    case WM_MENUCHAR:
        // The system cannot find mnemonics in owner-drawn items, so BCMenu looks up the typed
        // character.
        if (m_bMenuDisplayed && BCMenu::IsTrackedMenuHandle((HMENU)lParam))
            return BCMenu::FindMnemonic(LOWORD(wParam), HIWORD(wParam), CMenu::FromHandle((HMENU)lParam));
        break;
    default:
        break;
    }
    return CButton::WindowProc(message, wParam, lParam);
}

void CButtonST::DrawItem(LPDRAWITEMSTRUCT lpDIS)
{
    CDC* pDC = CDC::FromHandle(lpDIS->hDC);
    CSelFont font(pDC, (HFONT)SendMessage(WM_GETFONT));  // the caption in the button's own font
    // The state flags are set before painting starts because the drawing methods read them. A
    // checked check box and a button whose menu is open look pressed without the mouse being down.
    m_bIsPressed = m_bIsCheckBox ? ((lpDIS->itemState & ODS_SELECTED) || m_nCheck)
                                 : (lpDIS->itemState & ODS_SELECTED) || (m_bMenuDisplayed && m_menuPopup.m_hMenu);
    m_bIsFocused = (lpDIS->itemState & ODS_FOCUS) != 0;
    m_bIsDisabled = (lpDIS->itemState & ODS_DISABLED) != 0;
    CRect item(lpDIS->rcItem);
    pDC->SetBkMode(TRANSPARENT);
    // The parent's pixels replace the whole background step, so a transparent button gets neither
    // a fill colour nor the black default frame.
    if (m_bDrawTransparent)
        PaintParentBackground(pDC);
    else
        DrawBackground(pDC, &item);
    DrawBorder(pDC, &item);
    CString title;
    GetWindowText(title);
    // Starts as the whole item; the image step below takes its share, so the image has to be
    // placed before the caption is drawn.
    CRect caption(lpDIS->rcItem);
    if (m_csIcons[0].hIcon) {
        DrawButtonIcon(pDC, !title.IsEmpty(), &item, &caption, m_bIsPressed, m_bIsDisabled);
    } else if (m_csBitmaps[0].hBitmap) {
        pDC->SetBkColor(RGB(255, 255, 255));
        DrawButtonBitmap(pDC, !title.IsEmpty(), &item, &caption, m_bIsPressed, m_bIsDisabled);
    }
    if (!title.IsEmpty())
        DrawButtonText(pDC, title, &caption, m_bIsPressed, m_bIsDisabled);
    // the keys' mark, as a plain button shows it, unless the system hides keyboard cues
    if (m_bIsFocused && !(lpDIS->itemState & ODS_NOFOCUSRECT)) {
        CRect focus(lpDIS->rcItem);
        focus.DeflateRect(3, 3);
        pDC->SetTextColor(::GetSysColor(COLOR_BTNTEXT));
        pDC->SetBkColor(::GetSysColor(COLOR_BTNFACE));
        pDC->DrawFocusRect(&focus);
    }
}

void CButtonST::DrawBackground(CDC* pDC, CRect* pRect)
{
    // The black frame marks a focused or default button. Shrinking the caller's rectangle makes
    // the border and image that follow stay inside it.
    if (!m_bIsFlat && (m_bIsFocused || m_bIsDefault)) {
        CBrush black(RGB(0, 0, 0));
        pDC->FrameRect(pRect, &black);
        pRect->DeflateRect(1, 1);
    }
    // Hovered or pressed comes before focused, and focused before normal; DrawButtonText picks the
    // text colour in the same order.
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
            // Shadow at top left and highlight at bottom right look sunken; the hover border below
            // swaps them to look raised.
            pDC->Draw3dRect(pRect, shadow, highlight);
        }
        return;
    }
    if (!m_bIsFlat) {
        // Two nested frames on a copy of the rectangle, so the caller's own is not shrunk.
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
    // The image starts as the whole item and has mainly its left and top moved. With a 100x24
    // item, a 16x16 icon, a caption and the margin of 3, ST_ALIGN_HORIZ puts the image at (3, 4)
    // and starts the caption at 19.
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
            // The right edge must be set before the left, since Width() still needs the old left.
            // A caption room 100 wide with a 16-pixel image and margin 3 becomes 3 to 81, and the
            // image starts at 81.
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
            // The caption loses the image's height at the top and is later centred in what
            // remains.
            rpTitle->top += h;
        }
        break;
    // ST_ALIGN_OVERLAP ends here: the image sits at the item's top left corner and the caption
    // keeps the full area.
    default:
        break;
    }
    // A check box looks pressed for as long as it is checked, so its image is not shifted;
    // DrawButtonText follows the same rule.
    if (bIsPressed && !m_bIsCheckBox)
        rpImage->OffsetRect(m_ptPressedOffset.x, m_ptPressedOffset.y);
}

void CButtonST::DrawButtonIcon(CDC* pDC, BOOL bHasTitle, CRect* rpItem, CRect* rpCaption, BOOL bIsPressed, BOOL bIsDisabled)
{
    int index = ImageIndex(m_csIcons[1].hIcon != nullptr, bIsPressed);
    CRect image;
    // Also narrows rpCaption, which DrawItem then hands to DrawButtonText.
    PrepareImageRect(bHasTitle, rpItem, rpCaption, bIsPressed, m_csIcons[index].dwWidth, m_csIcons[index].dwHeight, &image);
    ::DrawStateA(pDC->m_hDC, nullptr, nullptr, (LPARAM)m_csIcons[index].hIcon, 0, image.left, image.top,
                 image.Width(), image.Height(), DST_ICON | (bIsDisabled ? DSS_DISABLED : DSS_NORMAL));
}

void CButtonST::DrawButtonText(CDC* pDC, const CString& title, CRect* rpCaption, BOOL bIsPressed, BOOL bIsDisabled)
{
    if (bIsPressed && !m_bIsCheckBox)
        rpCaption->OffsetRect(m_ptPressedOffset.x, m_ptPressedOffset.y);
    CRect centre = *rpCaption;
    // DT_CALCRECT only measures: it fits the rectangle to the wrapped text, which is then centred
    // by hand. Text 41 wide in a room of 81 moves right by 20.
    pDC->DrawText(title, &centre, DT_WORDBREAK | DT_CENTER | DT_CALCRECT);
    // A caption wider than its room starts at the room's left edge, never over the image.
    centre.OffsetRect(std::max(0, (rpCaption->Width() - centre.Width()) / 2), (rpCaption->Height() - centre.Height()) / 2);
    pDC->SetBkMode(TRANSPARENT);
    if (bIsDisabled) {
        // The engraved look of a disabled caption: a highlight copy one pixel down and to the
        // right, then the shadow-coloured text drawn over it at the proper place by the last call.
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
