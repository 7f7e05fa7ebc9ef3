#include "toolkit/DialogTabCtrl.h"
#include "app/ImageHelpers.h"

BEGIN_MESSAGE_MAP(CDialogTabCtrl, CTabCtrl)
    ON_WM_LBUTTONDOWN()
    ON_WM_SIZE()
END_MESSAGE_MAP()

CDialogTabCtrl::~CDialogTabCtrl()
{
    for (INT_PTR i = 0; i < m_pages.GetSize(); ++i)
        delete static_cast<CDialog*>(m_pages[i]);
    m_pages.RemoveAll();
}

BOOL CDialogTabCtrl::LoadImageList(UINT nBitmapID)
{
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

void CDialogTabCtrl::AddPage(int nPosition, const char* lpszCaption, int nImage, CDialog* pPage)
{
    InsertItem(nPosition, lpszCaption, nImage);
    m_pages.Add(pPage);
}

void CDialogTabCtrl::InsertPage(int nPosition, const char* lpszCaption, int nImage, CDialog* pPage)
{
    InsertItem(nPosition, lpszCaption, nImage);
    if (nPosition < 0 || nPosition > GetPageCount())
        nPosition = GetPageCount();
    m_pages.InsertAt(nPosition, pPage);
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

void CDialogTabCtrl::ArrangePages()
{
    CRect client, tab;
    GetClientRect(&client);
    GetItemRect(0, &tab);
    int x = tab.left, y = tab.bottom + 1;
    for (int i = 0; i < GetPageCount(); ++i) {
        CDialog* pPage = GetPage(i);
        if (pPage && pPage->m_hWnd)
            ::SetWindowPos(pPage->m_hWnd, HWND_TOP, x, y, client.right - x - 1, client.bottom - y - 1, 0);
    }
    ShowOnly(0);
}

void CDialogTabCtrl::SelectPage(int nIndex)
{
    if (GetPageCount() == 0)
        return;
    CDialog* pOld = GetPage(m_nCurrent);
    if (pOld && pOld->m_hWnd)
        pOld->ShowWindow(SW_HIDE);
    SetCurSel(nIndex);
    m_nCurrent = nIndex;
    CDialog* pNew = GetPage(nIndex);
    if (pNew && pNew->m_hWnd) {
        pNew->ShowWindow(SW_SHOW);
        pNew->SetFocus();
    }
    RedrawWindow();
}

void CDialogTabCtrl::OnLButtonDown(UINT nFlags, CPoint point)
{
    CTabCtrl::OnLButtonDown(nFlags, point);
    int nFocus = (int)SendMessage(TCM_GETCURFOCUS);
    if (nFocus == m_nCurrent || !GetPage(nFocus))
        return;
    CDialog* pOld = GetPage(m_nCurrent);
    if (pOld && pOld->m_hWnd)
        pOld->ShowWindow(SW_HIDE);
    m_nCurrent = nFocus;
    CDialog* pNew = GetPage(nFocus);
    if (pNew->m_hWnd) {
        pNew->ShowWindow(SW_SHOW);
        pNew->SetFocus();
        pNew->RedrawWindow();
    }
}

void CDialogTabCtrl::OnSize(UINT nType, int cx, int cy)
{
    CTabCtrl::OnSize(nType, cx, cy);
    CRect client, tab;
    GetClientRect(&client);
    GetItemRect(0, &tab);
    int x, y, height;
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
            pPage->SetWindowPos(nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    ShowOnly(m_nCurrent);
    RedrawWindow();
}
