/*
 * Runs one cell edit from creation to self-deletion. The constructor picks the selection from the
 * key that started the edit and may replay that key into the box. A closing key is stored in
 * m_nLastChar and the focus goes to the parent; the resulting WM_KILLFOCUS calls EndEdit, which
 * reports the text and closes the window. PostNcDestroy then deletes the object, so it must come
 * from new, and members must not be touched after the focus has been given away.
 */
#include "toolkit/InPlaceEdit.h"
#include "framework/ClientDC.h"
#include "framework/Font.h"
#include "toolkit/GridCtrl.h"

IMPLEMENT_DYNAMIC(CInPlaceEdit, CEdit)

BEGIN_MESSAGE_MAP(CInPlaceEdit, CEdit)
    ON_WM_KILLFOCUS()
    ON_WM_CHAR()
    ON_WM_KEYDOWN()
    ON_WM_GETDLGCODE()
END_MESSAGE_MAP()

CInPlaceEdit::CInPlaceEdit(CWnd* pParent, CRect& rect, DWORD dwStyle, UINT nID, int nRow, int nColumn,
                           CString sInitText, UINT nFirstChar)
    : m_nRow(nRow), m_nColumn(nColumn), m_sInitText(sInitText), m_bExitOnArrows(nFirstChar != VK_LBUTTON),
      m_Rect(rect)
{
    DWORD dwEditStyle = WS_BORDER | WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL | dwStyle;
    if (!Create(dwEditStyle, rect, pParent, nID))
        return;
    SetFont(pParent->GetFontHandle());
    SetWindowText(sInitText);
    SetFocus();
    switch (nFirstChar) {
    case VK_LBUTTON:
    case VK_RETURN:
        // Puts the caret behind the text with nothing selected, and the starting key is not
        // replayed.
        SetSel(sInitText.GetLength(), -1);
        return;
    case VK_BACK:
        // The backspace posted below then removes the last character: "abc" becomes "ab".
        SetSel(sInitText.GetLength(), -1);
        break;
    case VK_TAB:
    case VK_SPACE:
    case VK_PRIOR:
    case VK_NEXT:
    case VK_END:
    case VK_HOME:
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
        SetSel(0, -1);
        return;
    default:
        // With the whole text selected, the replayed character replaces it.
        SetSel(0, -1);
        break;
    }
    PostMessage(nFirstChar > 127 ? WM_IME_CHAR : WM_CHAR, nFirstChar);
}

void CInPlaceEdit::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // An edit begun by a mouse click keeps these keys for moving the caret, unless Ctrl is down.
    if ((nChar == VK_PRIOR || nChar == VK_NEXT || nChar == VK_DOWN || nChar == VK_UP || nChar == VK_RIGHT ||
         nChar == VK_LEFT) &&
        (m_bExitOnArrows || ::GetKeyState(VK_CONTROL) < 0)) {
        // Must be set before SetFocus, which runs EndEdit before it returns.
        m_nLastChar = nChar;
        GetParent()->SetFocus();
        return;
    }
    CEdit::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CInPlaceEdit::OnKillFocus(CWnd* pNewWnd)
{
    // The base handler goes first because EndEdit may delete this object.
    CEdit::OnKillFocus(pNewWnd);
    EndEdit();
}

void CInPlaceEdit::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (nChar == VK_TAB || nChar == VK_RETURN) {
        m_nLastChar = nChar;
        ::Sleep(100);
        GetParent()->SetFocus();  // ends the edit; this object is gone afterwards
        return;
    }
    if (nChar == VK_ESCAPE) {
        // EndEdit reads the window text, so putting the initial text back makes it report an
        // unchanged cell.
        SetWindowText(m_sInitText);
        m_nLastChar = nChar;
        GetParent()->SetFocus();
        return;
    }
    // The base class inserts the character first, so the text measured below includes it.
    CEdit::OnChar(nChar, nRepCnt, nFlags);

    // Widen to the text, but not beyond the grid's client area.
    CString str;
    GetWindowText(str);
    str += "  ";
    CClientDC dc(this);
    CFont* pOldFont = nullptr;
    if (HFONT hFont = GetFontHandle())
        pOldFont = dc.SelectObject(CFont::FromHandle(hFont));
    CSize size = dc.GetTextExtent(str);
    if (pOldFont)
        dc.SelectObject(pOldFont);
    CRect parentClient;
    GetParent()->GetClientRect(parentClient);
    // The box grows but does not shrink. With left 10, a text of 80 and a parent ending at 70,
    // right becomes 90 and is cut to 70.
    if (size.cx > m_Rect.Width()) {
        m_Rect.right = m_Rect.left + size.cx;
        if (m_Rect.right > parentClient.right)
            m_Rect.right = parentClient.right;
        MoveWindow(m_Rect);
    }
}

UINT CInPlaceEdit::OnGetDlgCode()
{
    // Keeps a dialog from taking Tab, Enter, Escape and the arrows for its own navigation.
    return DLGC_WANTALLKEYS;
}

void CInPlaceEdit::EndEdit()
{
    // Closing the window or the owner's handler can take the focus again and re-enter here. Being
    // static, the flag can still be reset after the object is deleted.
    static BOOL bAlreadyEnding = FALSE;
    if (bAlreadyEnding)
        return;
    bAlreadyEnding = TRUE;
    CString str;
    GetWindowText(str);

    GV_DISPINFO dispinfo = {};
    dispinfo.hdr.hwndFrom = GetSafeHwnd();
    dispinfo.hdr.idFrom = GetDlgCtrlID();
    dispinfo.hdr.code = LVN_ENDLABELEDIT;
    dispinfo.item.mask = LVIF_TEXT | LVIF_PARAM;
    dispinfo.item.row = m_nRow;
    dispinfo.item.col = m_nColumn;
    dispinfo.item.strText = str;
    dispinfo.item.lParam = (LPARAM)m_nLastChar;
    CWnd* pOwner = GetOwner();
    if (!pOwner)
        pOwner = GetParent();
    // The handle is kept in a local because the owner may destroy the window while handling the
    // notification.
    HWND hWnd = m_hWnd;
    if (pOwner)
        pOwner->SendMessage(WM_NOTIFY, dispinfo.hdr.idFrom, (LPARAM)&dispinfo);
    if (::IsWindow(hWnd))
        ::SendMessageA(hWnd, WM_CLOSE, 0, 0);  // may delete this object
    bAlreadyEnding = FALSE;
}

BOOL CInPlaceEdit::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_SYSCHAR)
        return TRUE;
    return CEdit::PreTranslateMessage(pMsg);
}

void CInPlaceEdit::PostNcDestroy()
{
    CEdit::PostNcDestroy();
    delete this;
}
