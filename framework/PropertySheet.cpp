/*
 * Runs a system property sheet over the pages in m_pages. Create and DoModal both go through
 * CreateSheet, which makes a modeless sheet; DoModal adds the modal behaviour by disabling the
 * owner and looping until the sheet closes. Before the window exists, page calls change only
 * m_pages and m_psh; afterwards they also send PSM_ messages. One global carries the extra style
 * to the creation callback, so two sheets must not be created at the same time.
 */
#include "framework/PropertySheet.h"
#include <vector>
#include "framework/WinApp.h"

IMPLEMENT_DYNAMIC(CPropertySheet, CWnd)

BEGIN_MESSAGE_MAP(CPropertySheet, CWnd)
    ON_MESSAGE(WM_INITDIALOG, OnInitDialogMessage)
    ON_WM_CLOSE()
END_MESSAGE_MAP()

namespace {
// What the sheet being made now adds to its styles: the creation callback carries no data.
DWORD g_dwSheetAddStyle = 0;
}  // namespace

CPropertySheet::CPropertySheet(UINT nIDCaption, CWnd* pParentWnd, UINT iSelectPage) : m_psh()
{
    m_strCaption.LoadString(nIDCaption);
    Construct(pParentWnd, iSelectPage);
}

CPropertySheet::CPropertySheet(const char* pszCaption, CWnd* pParentWnd, UINT iSelectPage)
    : m_psh(), m_strCaption(pszCaption)
{
    Construct(pParentWnd, iSelectPage);
}

void CPropertySheet::Construct(CWnd* pParentWnd, UINT iSelectPage)
{
    m_pParentWnd = pParentWnd;
    m_psh.dwSize = sizeof(m_psh);
    // PSH_PROPSHEETPAGE makes ppsp an array of page structures, not handles; without
    // PSH_USECALLBACK the callback is not called.
    m_psh.dwFlags = PSH_PROPSHEETPAGE | PSH_USECALLBACK;
    m_psh.hInstance = AfxGetResourceHandle();
    m_psh.nStartPage = iSelectPage;
    m_psh.pfnCallback = &SheetCallback;
}

int CALLBACK CPropertySheet::SheetCallback(HWND, UINT message, LPARAM lParam)
{
    if (message == PSCB_PRECREATE && lParam && g_dwSheetAddStyle) {
        // DLGTEMPLATEEX: version word, 0xFFFF, help id, extended style, style
        WORD* pWords = reinterpret_cast<WORD*>(lParam);
        // In the extended template the style follows 12 bytes, or six WORDs; a plain DLGTEMPLATE
        // begins with it.
        DWORD* pStyle = pWords[1] == 0xFFFF ? reinterpret_cast<DWORD*>(pWords + 6) : reinterpret_cast<DWORD*>(pWords);
        *pStyle |= g_dwSheetAddStyle;
    }
    return 0;
}

BOOL CPropertySheet::CreateSheet(HWND hParent)
{
    if (m_hWnd || m_pages.GetSize() == 0)
        return FALSE;
    // The system wants the page structures side by side, so they are copied from the page objects.
    std::vector<PROPSHEETPAGEA> pages;
    for (INT_PTR i = 0; i < m_pages.GetSize(); ++i)
        pages.push_back(GetPage((int)i)->m_psp);
    m_psh.hwndParent = hParent;
    m_psh.pszCaption = m_strCaption;
    m_psh.nPages = (UINT)pages.size();
    m_psh.ppsp = pages.data();
    // A start page of 3 in a sheet of 2 pages falls back to the first.
    if (m_psh.nStartPage >= m_psh.nPages)
        m_psh.nStartPage = 0;
    // Makes PropertySheetA return the window at once instead of running its own loop, which
    // DoModal relies on.
    m_psh.dwFlags |= PSH_MODELESS;

    g_dwSheetAddStyle = m_dwAddStyle;
    // The hook binds the new window to this object during the call; nothing else here sets m_hWnd.
    AfxHookWindowCreate(this);
    HWND hWnd = (HWND)::PropertySheetA(&m_psh);
    AfxUnhookWindowCreate();
    g_dwSheetAddStyle = 0;
    // The array ends with this function, so no pointer to it is left behind.
    m_psh.ppsp = nullptr;
    // A window bound before the creation failed is let go, so that the result is FALSE.
    if ((!hWnd || hWnd == (HWND)-1) && m_hWnd)
        Detach();
    return m_hWnd != nullptr;
}

INT_PTR CPropertySheet::DoModal()
{
    HWND hParent = AfxGetModalOwner(m_pParentWnd->GetSafeHwnd());
    // Only an owner that was enabled is enabled again, so one disabled by an outer modal window
    // stays disabled.
    BOOL bEnableParent = hParent && ::IsWindowEnabled(hParent);
    if (bEnableParent)
        ::EnableWindow(hParent, FALSE);
    m_bModal = TRUE;
    m_bEndModal = FALSE;
    m_nModalResult = IDCANCEL;
    // Stays -1 when the sheet could not be created.
    INT_PTR nResult = -1;
    if (CreateSheet(hParent)) {
        // a modeless sheet has no current page once OK or Cancel closed it
        AfxRunModalLoop(m_hWnd, [this] { return m_bEndModal || !::SendMessageA(m_hWnd, PSM_GETCURRENTPAGEHWND, 0, 0); });
        nResult = m_nModalResult;
        ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOZORDER);
    }
    // Done before DestroyWindow, because a disabled owner cannot be activated and another
    // program's window might come forward.
    if (bEnableParent)
        ::EnableWindow(hParent, TRUE);
    if (hParent && ::GetActiveWindow() == m_hWnd)
        ::SetActiveWindow(hParent);
    DestroyWindow();
    m_bModal = FALSE;
    return nResult;
}

BOOL CPropertySheet::Create(CWnd* pParentWnd)
{
    if (pParentWnd)
        m_pParentWnd = pParentWnd;
    return CreateSheet(m_pParentWnd ? m_pParentWnd->GetSafeHwnd() : nullptr);
}

void CPropertySheet::EndDialog(int nEndID)
{
    m_nModalResult = nEndID;
    // A modal sheet is only flagged here: DoModal still uses the window after its loop and
    // destroys it itself.
    if (m_bModal) {
        m_bEndModal = TRUE;
        ::PostMessageA(m_hWnd, WM_NULL, 0, 0);  // wakes the modal loop
    } else {
        DestroyWindow();
    }
}

LRESULT CPropertySheet::OnInitDialogMessage(WPARAM, LPARAM)
{
    // The system's own handling comes first, so that OnInitDialog finds the sheet already set up.
    LRESULT lResult = Default();
    OnInitDialog();
    return lResult;
}

BOOL CPropertySheet::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // the button that closes the sheet is the modal result
    UINT nID = LOWORD(wParam);
    // An OK that a page refuses leaves IDOK here, but the sheet stays open and the next closing
    // button overwrites it.
    if (nID == IDOK || nID == IDCANCEL)
        m_nModalResult = (int)nID;
    return CWnd::OnCommand(wParam, lParam);
}

void CPropertySheet::OnClose()
{
    // Closing from the title bar counts as Cancel, even after a refused OK.
    m_nModalResult = IDCANCEL;
    Default();
}

BOOL CPropertySheet::PreTranslateMessage(MSG* pMsg)
{
    BOOL bTaken = (BOOL)SendMessage(PSM_ISDIALOGMESSAGE, 0, (LPARAM)pMsg);
    KeepKeysOnShownPage();  // Ctrl+Tab and Ctrl+PgDn change the page without moving the keys
    return bTaken;
}

// Acts only when the focus is on a hidden control inside the sheet, as after a page change. The
// focus then goes to the shown page's first usable control, or to the tab control if there is
// none.
void CPropertySheet::KeepKeysOnShownPage()
{
    HWND hFocus = ::GetFocus();
    if (!m_hWnd || !hFocus || !::IsChild(m_hWnd, hFocus) || ::IsWindowVisible(hFocus))
        return;
    HWND hPage = (HWND)SendMessage(PSM_GETCURRENTPAGEHWND);
    HWND hStop = hPage ? FirstKeyStop(hPage) : nullptr;
    // Unlike SetFocus, WM_NEXTDLGCTL also keeps the dialog's default button right; TRUE says that
    // a window handle is passed.
    if (hStop)
        ::SendMessageA(hPage, WM_NEXTDLGCTL, (WPARAM)hStop, TRUE);
    else
        ::SetFocus(GetTabControl());
}

HWND CPropertySheet::FirstKeyStop(HWND hPage)
{
    HWND hStop = ::GetNextDlgTabItem(hPage, nullptr, FALSE);
    if (!hStop || !::IsWindowVisible(hStop) || !::IsWindowEnabled(hStop))
        return nullptr;
    // in a group of choices the keys go to the chosen one
    if (::SendMessageA(hStop, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON) {
        HWND hChoice = hStop;
        // The group search wraps round, so reaching hStop again means that no choice is checked
        // and hStop itself is used.
        do {
            if (::SendMessageA(hChoice, BM_GETCHECK, 0, 0) == BST_CHECKED)
                return hChoice;
            hChoice = ::GetNextDlgGroupItem(hPage, hChoice, FALSE);
        } while (hChoice && hChoice != hStop);
    }
    return hStop;
}

void CPropertySheet::AddPage(CPropertyPage* pPage)
{
    m_pages.Add(pPage);
    if (m_hWnd) {
        HPROPSHEETPAGE hPage = ::CreatePropertySheetPageA(&pPage->m_psp);
        // The sheet owns the page handle once it accepts it; a refused one is destroyed here.
        if (hPage && !SendMessage(PSM_ADDPAGE, 0, (LPARAM)hPage))
            ::DestroyPropertySheetPage(hPage);
    }
}

void CPropertySheet::RemovePage(CPropertyPage* pPage)
{
    int nPage = GetPageIndex(pPage);
    if (nPage >= 0)
        RemovePage(nPage);
}

void CPropertySheet::RemovePage(int nPage)
{
    if (nPage < 0 || nPage >= GetPageCount())
        return;
    // The window and m_pages must lose the same index, because GetActivePage looks up the tab's
    // index in m_pages.
    if (m_hWnd)
        SendMessage(PSM_REMOVEPAGE, nPage);
    m_pages.RemoveAt(nPage);
}

int CPropertySheet::GetPageIndex(const CPropertyPage* pPage) const
{
    for (INT_PTR i = 0; i < m_pages.GetSize(); ++i)
        if (m_pages[i] == pPage)
            return (int)i;
    return -1;
}

CPropertyPage* CPropertySheet::GetActivePage() const
{
    int nPage = GetActiveIndex();
    // With no selection the index is -1, and a stored start page may lie beyond the list; both
    // give null.
    return nPage >= 0 && nPage < GetPageCount() ? GetPage(nPage) : nullptr;
}

int CPropertySheet::GetActiveIndex() const
{
    if (!m_hWnd)
        return (int)m_psh.nStartPage;
    HWND hTab = GetTabControl();
    return hTab ? (int)::SendMessageA(hTab, TCM_GETCURSEL, 0, 0) : -1;
}

BOOL CPropertySheet::SetActivePage(int nPage)
{
    if (nPage < 0 || nPage >= GetPageCount())
        return FALSE;
    // Without a window the choice is kept as the start page for CreateSheet.
    if (!m_hWnd) {
        m_psh.nStartPage = (UINT)nPage;
        return TRUE;
    }
    BOOL bShown = (BOOL)SendMessage(PSM_SETCURSEL, nPage);
    // The focus may still be on the page just hidden.
    KeepKeysOnShownPage();
    return bShown;
}

void CPropertySheet::SetTitle(const char* pszText)
{
    // Stored even while the window exists, so that a later CreateSheet uses the same caption.
    m_strCaption = pszText;
    if (m_hWnd)
        SendMessage(PSM_SETTITLEA, 0, (LPARAM)pszText);
}
