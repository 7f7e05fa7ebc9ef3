// The text of a bar button's tip: the frame answers a tooltip's request with the part of the
// command's string after its first line feed ("prompt\ntip").
#include "framework/FrameWnd.h"
#include <commctrl.h>

namespace {

// The tip of the command id; empty for a separator or a command without one.
CString TipOf(UINT_PTR nID)
{
    CString full;
    if (nID == 0 || nID > 0xFFFF || !full.LoadString((UINT)nID))
        return CString();
    int nStart = full.Find('\n');
    if (nStart < 0)
        return CString();
    CString tip = full.Mid(nStart + 1);
    int nEnd = tip.Find('\n');
    return nEnd < 0 ? tip : tip.Left(nEnd);
}

}  // namespace

void CFrameWnd::OnToolTipText(UINT, NMHDR* pNMHDR, LRESULT* pResult)
{
    auto* pTextA = reinterpret_cast<NMTTDISPINFOA*>(pNMHDR);
    auto* pTextW = reinterpret_cast<NMTTDISPINFOW*>(pNMHDR);
    const BOOL bWide = pNMHDR->code == TTN_NEEDTEXTW;
    const UINT uFlags = bWide ? pTextW->uFlags : pTextA->uFlags;
    UINT_PTR nID = pNMHDR->idFrom;
    if (uFlags & TTF_IDISHWND)
        nID = (UINT_PTR)::GetDlgCtrlID(reinterpret_cast<HWND>(nID));  // the tool is a child window
    const CString tip = TipOf(nID);
    if (bWide) {
        ::MultiByteToWideChar(CP_ACP, 0, tip, -1, pTextW->szText, (int)(sizeof(pTextW->szText) / sizeof(WCHAR)));
        pTextW->szText[sizeof(pTextW->szText) / sizeof(WCHAR) - 1] = L'\0';
        pTextW->lpszText = pTextW->szText;
        pTextW->hinst = nullptr;
    } else {
        ::lstrcpynA(pTextA->szText, tip, (int)sizeof(pTextA->szText));
        pTextA->lpszText = pTextA->szText;
        pTextA->hinst = nullptr;
    }
    *pResult = 0;
}
