/*
 * Draws a static control as a link that chooses its own colour, font, cursor and size.
 * PreSubclassWindow sets everything up once a window is attached: address, underlined font, fitted
 * size, cursor and tooltip. After that, mouse and focus messages change the hover and active flags
 * and ask for a repaint, during which the reflected colour message reaches CtlColor and, through
 * it, CurrentColor. The colours and the cursor are static, so a change applies to every link in
 * the process. The free functions at the end put link error codes into words and read the default
 * value of a registry key.
 */
#include "unreferenced/NodeHyperLink.h"

#include "framework/DC.h"
#include "framework/WinApp.h"

IMPLEMENT_DYNAMIC(CNodeHyperLink, CStatic)

CNodeHyperLink::Colors CNodeHyperLink::s_colors = {RGB(0, 0, 255), RGB(0, 128, 128), RGB(128, 0, 128), RGB(255, 0, 0)};
HCURSOR CNodeHyperLink::s_hLinkCursor = nullptr;

namespace {

// AddTool, UpdateTipText and GetText must all use this id, or the tooltip text is not found again.
const UINT_PTR kToolId = 1;
const int kHandCursor = 106;

} // namespace

// The parent gets the colour request for a static control; the reflected entry brings it back
// here, so the link colours itself without help from its parent.
BEGIN_MESSAGE_MAP(CNodeHyperLink, CStatic)
    ON_WM_CTLCOLOR_REFLECT()
    ON_WM_SETCURSOR()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_WM_KEYDOWN()
    ON_WM_NCHITTEST()
END_MESSAGE_MAP()

CNodeHyperLink::~CNodeHyperLink()
{
    m_font.DeleteObject();
    if (m_toolTip.m_hWnd)
        m_toolTip.DestroyWindow();
}

void CNodeHyperLink::SetColors(COLORREF crLink, COLORREF crActive, COLORREF crVisited, COLORREF crHover)
{
    // The value -1 has all 32 bits set, which RGB() cannot produce, so it cannot be mistaken for a
    // real colour. The system colour is looked up now and stored as a plain value.
    s_colors = {crLink, crActive, crVisited, crHover == (COLORREF)-1 ? ::GetSysColor(COLOR_HIGHLIGHT) : crHover};
}

void CNodeHyperLink::SetColors(const Colors& colors)
{
    SetColors(colors.crLink, colors.crActive, colors.crVisited, colors.crHover);
}

CNodeHyperLink::Colors CNodeHyperLink::GetColors()
{
    return s_colors;
}

void CNodeHyperLink::SetLinkCursor(HCURSOR hCursor)
{
    s_hLinkCursor = hCursor;
    // The static is already NULL here, so the early return in LoadDefaultCursor does not stop the
    // reload.
    if (!hCursor)
        LoadDefaultCursor();
}

HCURSOR CNodeHyperLink::GetLinkCursor()
{
    return s_hLinkCursor;
}

void CNodeHyperLink::LoadDefaultCursor()
{
    if (s_hLinkCursor)
        return;
    char path[MAX_PATH];
    UINT n = ::GetWindowsDirectoryA(path, MAX_PATH);
    // The sizeof counts the 13 characters and the closing zero, 14 in all, so the directory may
    // have at most 246 characters. A return of 0 means the call failed.
    if (n > 0 && n + sizeof "\\winhlp32.exe" <= MAX_PATH) {
        lstrcatA(path, "\\winhlp32.exe");
        if (HMODULE hModule = ::LoadLibraryA(path)) {
            // A cursor loaded from a module belongs to that module; the copy stays usable after
            // FreeLibrary below.
            if (HCURSOR hCursor = ::LoadCursorA(hModule, MAKEINTRESOURCEA(kHandCursor)))
                s_hLinkCursor = ::CopyIcon(hCursor);
            ::FreeLibrary(hModule);
        }
    }
    // Where winhlp32.exe has no hand (Wine's does not load as a library), the system's.
    if (!s_hLinkCursor)
        s_hLinkCursor = ::LoadCursorA(nullptr, IDC_HAND);
}

void CNodeHyperLink::PreSubclassWindow()
{
    CString strText;
    GetWindowText(strText);
    // Address and caption fill in for each other: without an address the caption becomes the
    // address, and without a caption the address is shown. If both are set, both stay.
    if (m_strUrl.IsEmpty())
        m_strUrl = strText;
    else if (strText.IsEmpty())
        SetWindowText(m_strUrl);

    if (HFONT hFont = GetFontHandle()) {
        LOGFONT lf;
        ::GetObjectA(hFont, sizeof lf, &lf);
        lf.lfUnderline = (m_dwStyle & StyleUnderline) ? 1 : 0;
        // The old font object is released before a new one is created in the same member. The
        // description in lf is a copy, so it does not depend on the old font.
        m_font.DeleteObject();
        m_font.CreateFontIndirect(&lf);
        SetFont(m_font, TRUE);
        FitToText();
    } else {
        // Without a font there is nothing to measure the text with, so fitting is switched off for
        // this control.
        m_dwStyle &= ~StyleAutoSize;
    }
    if (!(m_dwStyle & StyleNoHandCursor))
        LoadDefaultCursor();

    m_toolTip.Create(this);
    CRect rect;
    GetClientRect(&rect);
    // The rectangle is read after FitToText, so the tool covers the fitted client area and not the
    // size from the dialog.
    m_toolTip.AddTool(this, m_strUrl, &rect, kToolId);
    CStatic::PreSubclassWindow();
}

void CNodeHyperLink::SetLinkUrl(CString strUrl)
{
    // Before a window exists only the address is stored, and PreSubclassWindow picks it up later.
    // With a window, the tooltip changes too but the caption does not.
    m_strUrl = strUrl;
    if (!m_hWnd)
        return;
    ShowWindow(SW_HIDE);
    FitToText();
    m_toolTip.UpdateTipText(m_strUrl, this, kToolId);
    ShowWindow(SW_SHOW);
}

BOOL CNodeHyperLink::SetLinkText(const char* lpszText)
{
    if (!m_hWnd)
        return FALSE;
    ShowWindow(SW_HIDE);
    SetWindowText(lpszText);
    FitToText();
    // ShowWindow answers whether the control was visible before: it was hidden just now.
    ShowWindow(SW_SHOW);
    return TRUE;
}

void CNodeHyperLink::ApplyFont(const LOGFONT& lf)
{
    m_font.DeleteObject();
    m_font.CreateFontIndirect(&lf);
    SetFont(m_font, TRUE);
}

void CNodeHyperLink::SetLinkFont(CFont* pFont)
{
    ShowWindow(SW_HIDE);
    LOGFONT lf;
    pFont->GetLogFont(&lf);
    ApplyFont(lf);
    FitToText();
    ShowWindow(SW_SHOW);
}

void CNodeHyperLink::UpdateLinkFont()
{
    HFONT hFont = GetFontHandle();
    if (!hFont)
        return;
    LOGFONT lf;
    ::GetObjectA(hFont, sizeof lf, &lf);
    lf.lfUnderline = (m_dwStyle & StyleUnderline) ? 1 : 0;
    // Goes through a temporary font because SetLinkFont takes a font object; it copies the
    // description into m_font, so the temporary may die at the end of this function.
    CFont font;
    font.CreateFontIndirect(&lf);
    SetLinkFont(&font);
}

BOOL CNodeHyperLink::ModifyLinkStyle(DWORD dwRemove, DWORD dwAdd, BOOL bApply)
{
    // Removing the underline while adding any style is refused, with nothing changed:
    // (StyleUnderline, StyleUseHover) returns FALSE. Such a change takes two calls.
    if ((dwRemove & StyleUnderline) && dwAdd)
        return FALSE;
    // Bits are removed first and added second, so a bit named in both ends up set.
    m_dwStyle = (m_dwStyle & ~dwRemove) | dwAdd;
    if (bApply && m_hWnd) {
        if ((dwRemove | dwAdd) & StyleUnderline)
            UpdateLinkFont();
        if (dwAdd & StyleAutoSize)
            FitToText();
        if (dwRemove & StyleUseHover)
            RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE);
    }
    return TRUE;
}

void CNodeHyperLink::FitToText()
{
    if (!(m_dwStyle & StyleAutoSize) || !m_hWnd)
        return;
    CRect rcWindow, rcClient;
    GetWindowRect(&rcWindow);
    // MoveWindow takes parent client coordinates for a child, so the screen rectangle is converted
    // before any arithmetic.
    GetParent()->ScreenToClient(&rcWindow);
    GetClientRect(&rcClient);
    CString strText;
    GetWindowText(strText);
    CDC* pDC = GetDC();
    // A fresh DC does not carry the control's font; without this selection the text would be
    // measured in another font. The old font goes back before the DC is released.
    CFont* pOld = pDC->SelectObject(&m_font);
    CSize extent = pDC->GetTextExtent(strText);
    pDC->SelectObject(pOld);
    ReleaseDC(pDC);

    DWORD dwStyle = GetStyle();
    if (dwStyle & SS_CENTERIMAGE) {
        // Shrinks evenly from top and bottom to keep the text centred: a height of 40 with text 16
        // high gives 12 on each side, leaving 16.
        int nShrink = (rcWindow.Height() - extent.cy) / 2;
        rcWindow.top += nShrink;
        rcWindow.bottom -= nShrink;
    } else {
        rcWindow.bottom = rcWindow.top + extent.cy;
    }
    // The edge the text is aligned to stays in place: centred text loses width on both sides,
    // right-aligned text keeps its right edge, and other types keep the left one.
    switch (dwStyle & SS_TYPEMASK) {
    case SS_CENTER: {
        int nShrink = (rcWindow.Width() - extent.cx) / 2;
        rcWindow.left += nShrink;
        rcWindow.right -= nShrink;
        break;
    }
    case SS_RIGHT: rcWindow.left = rcWindow.right - extent.cx; break;
    default: rcWindow.right = rcWindow.left + extent.cx; break;
    }
    // The border comes on top of the text.
    CRect rcOuter;
    GetWindowRect(&rcOuter);
    int nBorderX = rcOuter.Width() - rcClient.Width(), nBorderY = rcOuter.Height() - rcClient.Height();
    MoveWindow(rcWindow.left, rcWindow.top, rcWindow.Width() + nBorderX, rcWindow.Height() + nBorderY, TRUE);
}

CString CNodeHyperLink::GetTipText() const
{
    CString strText;
    if (m_toolTip.m_hWnd)
        m_toolTip.GetText(strText, const_cast<CNodeHyperLink*>(this), kToolId);
    return strText;
}

COLORREF CNodeHyperLink::CurrentColor() const
{
    // Hover wins over active, and active over visited. StyleUseHover is not in the default style,
    // so by default a focused link under the mouse shows the active colour.
    if (m_bHover && (m_dwStyle & StyleUseHover))
        return s_colors.crHover;
    if (m_bActive && !(m_dwStyle & StyleNoActiveColor))
        return s_colors.crActive;
    return m_bVisited ? s_colors.crVisited : s_colors.crLink;
}

HBRUSH CNodeHyperLink::CtlColor(CDC* pDC, UINT)
{
    pDC->SetTextColor(CurrentColor());
    pDC->SetBkMode(TRANSPARENT);
    // The null brush leaves the background unpainted, so what lies beneath shows through. It is a
    // stock object and needs no deletion.
    return static_cast<HBRUSH>(::GetStockObject(NULL_BRUSH));
}

BOOL CNodeHyperLink::OnSetCursor(CWnd*, UINT, UINT)
{
    if (!s_hLinkCursor)
        return FALSE;
    ::SetCursor(s_hLinkCursor);
    // TRUE ends the cursor handling; otherwise the default processing could set another cursor.
    return TRUE;
}

void CNodeHyperLink::OnMouseMove(UINT, CPoint point)
{
    if (!m_bHover) {
        m_bHover = TRUE;
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE);
        // With the capture, moves outside the control still arrive here, which is how leaving is
        // noticed: the first point outside the client rectangle clears the flag and releases the
        // capture.
        SetCapture();
        return;
    }
    CRect rect;
    GetClientRect(&rect);
    if (!rect.PtInRect(point)) {
        m_bHover = FALSE;
        ::ReleaseCapture();
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE);
    }
}

void CNodeHyperLink::OnLButtonDown(UINT, CPoint)
{
    // A static control does not take the focus on a click by itself. SetFocus leads to OnSetFocus,
    // which repaints in the active colour.
    if (m_dwStyle & StyleGetFocusOnClick)
        SetFocus();
    m_bActive = TRUE;
}

void CNodeHyperLink::OnLButtonUp(UINT, CPoint) {}

void CNodeHyperLink::OnSetFocus(CWnd*)
{
    m_bActive = TRUE;
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE);
}

void CNodeHyperLink::OnKillFocus(CWnd*)
{
    m_bHover = FALSE;
    m_bActive = FALSE;
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE);
}

void CNodeHyperLink::OnKeyDown(UINT nChar, UINT, UINT)
{
    // The space key is swallowed; other keys go on to the default processing.
    if (nChar != VK_SPACE)
        Default();
}

LRESULT CNodeHyperLink::OnNcHitTest(CPoint)
{
    // A static control without SS_NOTIFY normally reports itself as transparent, and the mouse
    // messages would go to the parent. This answer keeps them coming to the link.
    return HTCLIENT;
}

BOOL CNodeHyperLink::PreTranslateMessage(MSG* pMsg)
{
    // The tooltip sees mouse messages only when they are relayed to it, and it has no window
    // before PreSubclassWindow has run.
    if (m_toolTip.m_hWnd)
        m_toolTip.RelayEvent(pMsg);
    return CStatic::PreTranslateMessage(pMsg);
}

CString LinkErrorText(int nCode)
{
    // ShellExecute reports failure with values up to 32, so callers should pass only those. A code
    // without its own text, such as 10, gives "Unknown Error (10) occurred."
    switch (nCode) {
    case 0: return "The operating system is out\nof memory or resources.";
    case ERROR_FILE_NOT_FOUND: return "The specified file was not found.";
    case ERROR_PATH_NOT_FOUND: return "The specified path was not found.";
    case ERROR_ACCESS_DENIED: return "The operating system denied\naccess to the specified file.";
    case SE_ERR_OOM: return "There was not enough memory to complete the operation.";
    case ERROR_BAD_FORMAT: return "The .EXE file is invalid\n(non-Win32 .EXE or error in .EXE image).";
    case SE_ERR_SHARE: return "A sharing violation occurred. ";
    case SE_ERR_ASSOCINCOMPLETE: return "The filename association is\nincomplete or invalid.";
    case SE_ERR_DDETIMEOUT: return "The DDE transaction could not\nbe completed because the request timed out.";
    case SE_ERR_DDEFAIL: return "The DDE transaction failed.";
    case SE_ERR_DDEBUSY:
        return "The DDE transaction could not\nbe completed because other DDE transactions\nwere being processed.";
    case SE_ERR_NOASSOC: return "There is no application associated\nwith the given filename extension.";
    case SE_ERR_DLLNOTFOUND: return "The specified dynamic-link library was not found.";
    default: {
        CString strText;
        strText.Format("Unknown Error (%d) occurred.", nCode);
        return strText;
    }
    }
}

void ReportLinkError(int nCode)
{
    AfxMessageBox("Can't open link:\n\n" + LinkErrorText(nCode), MB_ICONEXCLAMATION);
}

LONG QueryRegistryDefault(HKEY hRoot, const char* lpszSubKey, char* lpszValue)
{
    HKEY hKey = nullptr;
    LONG lResult = ::RegOpenKeyExA(hRoot, lpszSubKey, 0, KEY_QUERY_VALUE, &hKey);
    if (lResult != ERROR_SUCCESS)
        return lResult;
    char value[MAX_PATH] = {};
    DWORD nSize = sizeof value;
    // A null name asks for the key's default value. Data over 260 bytes fails with
    // ERROR_MORE_DATA, and on any failure the caller's buffer is left untouched.
    lResult = ::RegQueryValueExA(hKey, nullptr, nullptr, nullptr, reinterpret_cast<BYTE*>(value), &nSize);
    ::RegCloseKey(hKey);
    if (lResult == ERROR_SUCCESS)
        lstrcpynA(lpszValue, value, MAX_PATH);
    return lResult;
}
