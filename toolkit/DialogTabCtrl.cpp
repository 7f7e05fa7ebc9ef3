/*
 * Runs a tab control whose pages are dialogs, with m_pages[i] belonging to tab i and m_nCurrent
 * naming the page on show. Pages are added first, then InitPages lays them out and shows the
 * first. A click arrives as TCN_SELCHANGE and swaps the pages through ShowPage; the keyboard goes
 * through TranslatePageKey to SelectPage, which also moves the tab selection. The control owns its
 * pages and deletes them in its destructor, so they must come from new.
 */
#include "toolkit/DialogTabCtrl.h"
#include "app/ImageHelpers.h"

BEGIN_MESSAGE_MAP(CDialogTabCtrl, CTabCtrl)
    ON_WM_LBUTTONDOWN()
    ON_WM_SIZE()
    ON_NOTIFY_REFLECT(TCN_SELCHANGE, OnSelChange)
END_MESSAGE_MAP()

CDialogTabCtrl::~CDialogTabCtrl()
{
    for (INT_PTR i = 0; i < m_pages.GetSize(); ++i)
        delete static_cast<CDialog*>(m_pages[i]);
    m_pages.RemoveAll();
}

BOOL CDialogTabCtrl::LoadImageList(UINT nBitmapID)
{
    // The control lets go of the old list before it is deleted, since a tab control does not own
    // its image list and would go on drawing from it.
    SendMessage(TCM_SETIMAGELIST, 0, 0);
    m_imageList.DeleteImageList();
    const COLORREF clrFace = ::GetSysColor(COLOR_BTNFACE);
    if (!CreateImageListFromBitmap(nBitmapID, m_imageList, 16, 16, ILC_COLOR24, 26, clrFace, clrFace))
        return FALSE;
    SetImageList(&m_imageList);
    return TRUE;
}

CDialog* CDialogTabCtrl::GetPage(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetPageCount() ? static_cast<CDialog*>(m_pages[nIndex]) : nullptr;
}

void CDialogTabCtrl::TakePage(CDialog* pPage)
{
    // WS_EX_CONTROLPARENT lets the dialog's Tab key walk enter the page's controls. It needs the
    // page's window, so the page should be created before it is added.
    if (pPage->m_hWnd)
        pPage->ModifyStyleEx(0, WS_EX_CONTROLPARENT);
    // a page beside the control lies over its page area: the control paints around it
    ModifyStyle(0, WS_CLIPSIBLINGS);
}

void CDialogTabCtrl::AddPage(int nPosition, const char* lpszCaption, int nImage, CDialog* pPage)
{
    InsertItem(nPosition, lpszCaption, nImage);
    // The page goes to the end of the array whatever nPosition says, so tab and page match when
    // the tab is added last. InsertPage serves other positions.
    m_pages.Add(pPage);
    TakePage(pPage);
}

void CDialogTabCtrl::InsertPage(int nPosition, const char* lpszCaption, int nImage, CDialog* pPage)
{
    InsertItem(nPosition, lpszCaption, nImage);
    // The count is still the one before insertion: with 3 pages, position 3 appends and position 7
    // is brought down to 3.
    if (nPosition < 0 || nPosition > GetPageCount())
        nPosition = GetPageCount();
    m_pages.InsertAt(nPosition, pPage);
    TakePage(pPage);
}

void CDialogTabCtrl::InitPages()
{
    m_nCurrent = 0;
    ArrangePages();
}

void CDialogTabCtrl::ShowOnly(int nIndex)
{
    for (int i = 0; i < GetPageCount(); ++i) {
        CDialog* pPage = GetPage(i);
        if (pPage && pPage->m_hWnd)
            pPage->ShowWindow(i == nIndex ? SW_SHOW : SW_HIDE);
    }
}

void CDialogTabCtrl::PlacePage(CDialog* pPage, int x, int y, int cx, int cy, HWND hInsertAfter, UINT nFlags)
{
    // The page may be a child of this control or of the box around it, so the point is converted
    // to the co-ordinates of its actual parent.
    POINT pt = { x, y };
    ::MapWindowPoints(m_hWnd, ::GetParent(pPage->m_hWnd), &pt, 1);
    ::SetWindowPos(pPage->m_hWnd, hInsertAfter, pt.x, pt.y, cx, cy, nFlags);
}

void CDialogTabCtrl::ArrangePages()
{
    CRect client, tab;
    GetClientRect(&client);
    GetItemRect(0, &tab);
    int x = tab.left, y = tab.bottom + 1;
    for (int i = 0; i < GetPageCount(); ++i) {
        CDialog* pPage = GetPage(i);
        if (pPage && pPage->m_hWnd)
            PlacePage(pPage, x, y, client.right - x - 1, client.bottom - y - 1, HWND_TOP, 0);
    }
    // Shows page 0, which agrees with m_nCurrent because InitPages has just reset it.
    ShowOnly(0);
}

void CDialogTabCtrl::SelectPage(int nIndex)
{
    if (GetPageCount() == 0)
        return;
    CDialog* pOld = GetPage(m_nCurrent);
    if (pOld && pOld->m_hWnd)
        pOld->ShowWindow(SW_HIDE);
    // Selecting a tab by code sends no TCN_SELCHANGE, so hiding, showing and updating m_nCurrent
    // are done here by hand.
    SetCurSel(nIndex);
    m_nCurrent = nIndex;
    CDialog* pNew = GetPage(nIndex);
    if (pNew && pNew->m_hWnd) {
        pNew->ShowWindow(SW_SHOW);
        pNew->SetFocus();
    }
    RedrawWindow();
}

void CDialogTabCtrl::ShowPage(int nIndex)
{
    CDialog* pNew = GetPage(nIndex);
    // Without a window to show, the old page stays visible and m_nCurrent stays as it was.
    // OnLButtonDown relies on this: a changed m_nCurrent names a page that exists.
    if (nIndex == m_nCurrent || !pNew || !pNew->m_hWnd)
        return;
    CDialog* pOld = GetPage(m_nCurrent);
    if (pOld && pOld->m_hWnd)
        pOld->ShowWindow(SW_HIDE);
    m_nCurrent = nIndex;
    pNew->ShowWindow(SW_SHOW);
    pNew->RedrawWindow();
}

void CDialogTabCtrl::OnSelChange(NMHDR*, LRESULT* pResult)
{
    ShowPage(GetCurSel());
    *pResult = 0;
}

void CDialogTabCtrl::OnLButtonDown(UINT nFlags, CPoint point)
{
    // Read before the base call, because the notification arrives, and m_nCurrent changes, while
    // that call is still running.
    const int nBefore = m_nCurrent;
    CTabCtrl::OnLButtonDown(nFlags, point);
    // a click on another tab has shown its page (OnSelChange): the page takes the keys
    if (m_nCurrent != nBefore)
        GetPage(m_nCurrent)->SetFocus();
}

BOOL CDialogTabCtrl::IsMultiLineEdit(HWND hWnd)
{
    // Longer class names are cut to 15 characters, which still cannot equal "Edit".
    char szClass[16] = {};
    ::GetClassNameA(hWnd, szClass, sizeof(szClass));
    return _stricmp(szClass, "Edit") == 0 && (::GetWindowLongPtrA(hWnd, GWL_STYLE) & ES_MULTILINE);
}

BOOL CDialogTabCtrl::TranslatePageKey(const MSG* pMsg)
{
    // The parent box is the scope, so keys pressed in its buttons count as well as those in the
    // pages. TRUE means the key has been used up; with Alt held it is left alone.
    HWND hBox = ::GetParent(m_hWnd);
    if (pMsg->message != WM_KEYDOWN || GetPageCount() == 0 || !::IsChild(hBox, pMsg->hwnd) ||
        ::GetKeyState(VK_MENU) < 0)
        return FALSE;
    const bool bShift = ::GetKeyState(VK_SHIFT) < 0;
    if (::GetKeyState(VK_CONTROL) >= 0) {
        // a multi-line edit hands a plain Tab to the page it stands on, whose walk never leaves
        // the page: the box walks on from it, to the tabs and the buttons too
        if (pMsg->wParam != VK_TAB || !IsMultiLineEdit(pMsg->hwnd))
            return FALSE;
        // WM_NEXTDLGCTL is used instead of SetFocus so that the dialog keeps its default button in
        // step; TRUE says that wParam is a window handle.
        if (HWND hNext = ::GetNextDlgTabItem(hBox, pMsg->hwnd, bShift))
            ::SendMessageA(hBox, WM_NEXTDLGCTL, (WPARAM)hNext, TRUE);
        return TRUE;
    }
    int nStep = 0;
    if (pMsg->wParam == VK_TAB)
        nStep = bShift ? -1 : 1;
    else if (pMsg->wParam == VK_NEXT && !bShift)
        nStep = 1;
    else if (pMsg->wParam == VK_PRIOR && !bShift)
        nStep = -1;
    else
        return FALSE;
    // Adding the count keeps the sum from going negative when stepping back: with 4 pages, from
    // page 0, (0 - 1 + 4) % 4 = 3. Stepping on from page 3 gives 4 % 4 = 0.
    SelectPage((m_nCurrent + nStep + GetPageCount()) % GetPageCount());
    return TRUE;
}

void CDialogTabCtrl::OnSize(UINT nType, int cx, int cy)
{
    CTabCtrl::OnSize(nType, cx, cy);
    CRect client, tab;
    GetClientRect(&client);
    GetItemRect(0, &tab);
    int x, y, height;
    // The first tab's top edge tells where the tabs are. With a client height of 200, a tab ending
    // at 21 puts the pages at y = 22 with height 177; tabs 20 high at the bottom leave 200 - 20 -
    // 1 = 179 from y = 0.
    if (tab.top < 8) {
        x = 2;
        y = tab.bottom + 1;
        height = client.bottom - y - 1;
    } else {  // tabs at the bottom
        x = 0;
        y = 0;
        height = client.bottom - tab.bottom + tab.top - 1;
    }
    int width = client.right - tab.left - 1;
    for (int i = 0; i < GetPageCount(); ++i) {
        CDialog* pPage = GetPage(i);
        if (pPage && pPage->m_hWnd)
            PlacePage(pPage, x, y, width, height, nullptr, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    ShowOnly(m_nCurrent);
    RedrawWindow();
}
