/*
 * An edit control that draws in its own colours and font and screens typed characters. The colour
 * request sent to the parent is reflected to CtlColor, which answers with m_brushBack; that brush
 * must match m_clrBack, so SetBkColor rebuilds it with every change. Characters meet the filter
 * before the base class sees them.
 */
#include "toolkit/EditEx.h"
#include <cstring>
#include "framework/DC.h"
#include "framework/Menu.h"
#include "framework/WinApp.h"

IMPLEMENT_DYNCREATE(CEditEx, CEdit)

BEGIN_MESSAGE_MAP(CEditEx, CEdit)
    ON_WM_CTLCOLOR_REFLECT()
    ON_WM_CHAR()
    ON_WM_CONTEXTMENU()
END_MESSAGE_MAP()

CEditEx::CEditEx() : m_clrBack(::GetSysColor(COLOR_WINDOW)), m_clrText(::GetSysColor(COLOR_WINDOWTEXT))
{
    m_brushBack.CreateSolidBrush(m_clrBack);
}

CEditEx::~CEditEx() = default;

void CEditEx::SetFont(const LOGFONT* pLogFont)
{
    if (!pLogFont)
        return;
    auto pFont = std::make_unique<CFont>();
    // A font that cannot be created leaves the current one in place.
    if (!pFont->CreateFontIndirect(pLogFont))
        return;
    if (m_hWnd)
        CWnd::SetFont((HFONT)pFont->GetSafeHandle(), TRUE);
    m_pFont = std::move(pFont);  // the old font goes once the edit no longer uses it
}

void CEditEx::SetFontByName(int nHeight, BYTE nPitchAndFamily, const char* lpszFaceName)
{
    LOGFONT lf = {};
    lf.lfHeight = nHeight;
    lf.lfWeight = FW_NORMAL;
    lf.lfPitchAndFamily = nPitchAndFamily;
    lstrcpynA(lf.lfFaceName, lpszFaceName ? lpszFaceName : "", LF_FACESIZE);
    SetFont(&lf);
}

void CEditEx::CreateBkBrush()
{
    m_brushBack.CreateSolidBrush(m_clrBack);
}

COLORREF CEditEx::SetBkColor(COLORREF color)
{
    COLORREF old = m_clrBack;
    m_clrBack = color;
    // The old brush goes first, because CreateBkBrush creates into the same object.
    m_brushBack.DeleteObject();
    CreateBkBrush();
    if (m_hWnd)
        Invalidate();
    return old;
}

COLORREF CEditEx::SetTextColor(COLORREF color)
{
    COLORREF old = m_clrText;
    m_clrText = color;
    if (m_hWnd)
        Invalidate();
    return old;
}

CEditEx& CEditEx::operator=(const CEditEx& other)
{
    // The same window counts as the same edit, as in operator==, but two edits without windows are
    // still copied.
    if (&other == this || (m_hWnd && m_hWnd == other.m_hWnd))
        return *this;
    SetBkColor(other.m_clrBack);
    SetTextColor(other.m_clrText);
    // A source without its own font leaves this edit's font alone; the filter and the menu ID are
    // not copied.
    if (other.m_pFont) {
        LOGFONT lf = {};
        lstrcpyA(lf.lfFaceName, "MS Sans Serif");
        lf.lfHeight = -8;
        lf.lfWeight = FW_NORMAL;
        other.m_pFont->GetLogFont(&lf);
        SetFont(&lf);
    }
    return *this;
}

HBRUSH CEditEx::CtlColor(CDC* pDC, UINT)
{
    pDC->SetTextColor(m_clrText);
    pDC->SetBkColor(m_clrBack);
    return (HBRUSH)m_brushBack.GetSafeHandle();
}

void CEditEx::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // Backspace arrives here as character 8, so a filter must accept it for the key to work.
    if (m_pFilter && !m_pFilter->Accept(nChar)) {
        ::MessageBeep(0);
        return;
    }
    CEdit::OnChar(nChar, nRepCnt, nFlags);
}

void CEditEx::OnContextMenu(CWnd* pWnd, CPoint point)
{
    // The popup belongs to the loaded menu, so destroying that menu frees both.
    HMENU hMenu = m_nMenuId ? ::LoadMenuA(AfxGetResourceHandle(), MAKEINTRESOURCEA(m_nMenuId)) : nullptr;
    HMENU hPopup = hMenu ? ::GetSubMenu(hMenu, 0) : nullptr;
    if (!hPopup) {
        if (hMenu)
            ::DestroyMenu(hMenu);
        CEdit::OnContextMenu(pWnd, point);  // the standard edit menu
        return;
    }
    ::TrackPopupMenu(hPopup, TPM_LEFTALIGN | TPM_RIGHTBUTTON, point.x, point.y, 0, m_hWnd, nullptr);
    ::DestroyMenu(hMenu);
}
