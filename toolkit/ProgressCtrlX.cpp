/*
 * Answers the progress-control messages and the window text, font, paint and timer messages from
 * the state of the CProgress engine, so the messages and the direct calls work on one position,
 * range and text template. WindowProc is the entry for messages: it changes the engine, then
 * invalidates the window, and the later WM_PAINT draws the bar. The tooltip is created on first
 * use and gets its text from the same formatting as the engine's values.
 */
#include "toolkit/ProgressCtrlX.h"
#include <algorithm>
#include <cstring>
#include "framework/PaintDC.h"

IMPLEMENT_DYNAMIC(CProgressCtrlX, CProgressCtrl)

DWORD CProgressCtrlX::GetBarStyle() const
{
    // Until the window exists the engine keeps the style bits itself; from then on they are read
    // from the window.
    return m_hWnd ? GetStyle() : CProgress::GetBarStyle();
}

DWORD CProgressCtrlX::ModifyBarStyle(DWORD dwRemove, DWORD dwAdd)
{
    if (!m_hWnd)
        return CProgress::ModifyBarStyle(dwRemove, dwAdd);
    ModifyStyle(dwRemove, dwAdd, 0);
    Invalidate();
    return GetStyle();
}

void CProgressCtrlX::OnPosChanged(int)
{
    if (!m_hWnd || !m_ToolTip.m_hWnd)
        return;
    CString text = FormatValue(m_strTooltipFormat, m_dwTooltipMode, GetTextValue(m_dwTooltipMode));
    if (!text.IsEmpty())
        m_ToolTip.UpdateTipText(text, this);
}

int CProgressCtrlX::SetPos(int nPos)
{
    int nOld = CProgress::SetPos(nPos);
    Invalidate();
    return nOld;
}

void CProgressCtrlX::SetRange(int nLower, int nUpper)
{
    CProgress::SetRange(nLower, nUpper);
    Invalidate();
}

void CProgressCtrlX::SetTooltipFormat(const char* lpszFormat, DWORD dwMode)
{
    dwMode &= PBS_X_SHOW_PERCENT | PBS_X_SHOW_POSITION;
    // Switching off only deactivates the tooltip; its format and mode stay as they were.
    if (!lpszFormat || !*lpszFormat || dwMode == 0) {
        if (m_ToolTip.m_hWnd)
            m_ToolTip.Activate(FALSE);
        return;
    }
    m_strTooltipFormat = lpszFormat;
    m_dwTooltipMode = dwMode;
    if (!m_ToolTip.m_hWnd) {
        m_ToolTip.Create(this, TTS_ALWAYSTIP | TTS_NOPREFIX);
        // The tool starts with an empty text because the real one is set below, on first use and
        // on later calls alike.
        m_ToolTip.AddTool(this, "");
    }
    m_ToolTip.UpdateTipText(FormatValue(m_strTooltipFormat, m_dwTooltipMode, GetTextValue(m_dwTooltipMode)), this);
    m_ToolTip.Activate(TRUE);
}

BOOL CProgressCtrlX::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_MOUSEMOVE && m_ToolTip.m_hWnd)
        m_ToolTip.RelayEvent(pMsg);
    return CProgressCtrl::PreTranslateMessage(pMsg);
}

void CProgressCtrlX::Paint(HDC hDC)
{
    CRect client;
    GetClientRect(&client);
    // A DC passed in wParam is drawn on directly; otherwise CPaintDC is needed, as it also
    // validates the update region and so ends the WM_PAINT.
    if (hDC) {
        Draw(CDC::FromHandle(hDC), client);
        return;
    }
    CPaintDC dc(this);
    Draw(&dc, client);
}

LRESULT CProgressCtrlX::GetText(char* lpszBuffer, int nBufferSize) const
{
    if (!lpszBuffer || nBufferSize <= 0)
        return 0;
    // One byte is kept for the terminator: a buffer of 5 takes 4 characters and the zero. The text
    // returned is the template, not the formatted value.
    int nCopied = std::min(m_strTextFormat.GetLength(), nBufferSize - 1);
    memcpy(lpszBuffer, (const char*)m_strTextFormat, nCopied);
    lpszBuffer[nCopied] = '\0';
    return nCopied;
}

LRESULT CProgressCtrlX::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    switch (message) {
    case PBM_SETRANGE:
    case PBM_SETRANGE32:
        // The old range has to be packed before SetRange replaces it. Each limit gets 16 bits, so
        // an upper limit of 100000 is reported as 34464.
        result = PackedRange();
        if (message == PBM_SETRANGE)
            SetRange(LOWORD(lParam), HIWORD(lParam));
        else
            SetRange((int)wParam, (int)lParam);
        return result;
    case PBM_GETRANGE:
        if (lParam) {
            ((PBRANGE*)lParam)->iLow = m_nLower;
            ((PBRANGE*)lParam)->iHigh = m_nUpper;
        }
        return wParam ? m_nLower : m_nUpper;
    case PBM_SETPOS:
        return SetPos((int)wParam);
    case PBM_GETPOS:
        return m_nPos;
    case PBM_DELTAPOS:
        // The engine's own method is called here, so the repaint is requested separately.
        result = OffsetPos((int)wParam);
        Invalidate();
        return result;
    case PBM_SETSTEP:
        result = SetStep((int)wParam);
        Invalidate();
        return result;
    case PBM_STEPIT:
        result = StepIt();
        Invalidate();
        return result;
    case PBM_SETBARCOLOR:
        // A wParam of 0 means no second colour, and the gradient then runs from lParam to lParam,
        // a plain bar.
        SetGradientColors((COLORREF)lParam, wParam ? (COLORREF)wParam : (COLORREF)lParam);
        Invalidate();
        return CLR_DEFAULT;
    case PBM_SETBKCOLOR:
        return CLR_DEFAULT;
    case WM_SETTEXT:
        m_strTextFormat = lParam ? (const char*)lParam : "";
        Invalidate();
        return TRUE;
    case WM_GETTEXT:
        return GetText((char*)lParam, (int)wParam);
    case WM_GETTEXTLENGTH:
        return m_strTextFormat.GetLength();
    case WM_SETFONT:
        CProgress::SetFont((HFONT)wParam);
        if (LOWORD(lParam))
            RedrawWindow();
        return 0;
    case WM_GETFONT:
        return (LRESULT)CProgress::GetFont();
    case WM_ERASEBKGND:
        // Reporting the background as erased avoids flicker, but leaves Draw to cover the whole
        // client area.
        return TRUE;
    case WM_PAINT:
        Paint((HDC)wParam);
        return 0;
    case WM_TIMER:
        if (wParam == kStepTimer) {
            StepIt();
            Invalidate();
            return 0;
        }
        if (wParam == kAnimationTimer) {
            AnimateStep(m_nAnimationStep);
            Invalidate();
            return 0;
        }
        // Timers with other ids go on to the base class.
        break;
    default:
        break;
    }
    return CProgressCtrl::WindowProc(message, wParam, lParam);
}
