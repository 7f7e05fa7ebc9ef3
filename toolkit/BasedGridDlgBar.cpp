/*
 * Docks the shared grid list in a dialog pane and connects it to the window's life. Opening sets
 * up the grid, restores columns and sort and then fills the rows; selection changes lead to
 * UpdateButtons, and destruction writes the layout back. The context menu mirrors the pane's own
 * controls, so UpdateButtons also decides which commands the menu offers.
 */
#include "toolkit/BasedGridDlgBar.h"
#include "framework/WinApp.h"
#include "toolkit/BCMenu.h"

IMPLEMENT_DYNAMIC(CBasedGridDlgBar, cdxCDynamicBarDlg)

BEGIN_MESSAGE_MAP(CBasedGridDlgBar, cdxCDynamicBarDlg)
    ON_WM_DESTROY()
    ON_WM_CONTEXTMENU()
    ON_NOTIFY(LVN_ITEMCHANGED, IDC_GRID, OnGridSelChanged)
END_MESSAGE_MAP()

CBasedGridDlgBar::CBasedGridDlgBar(UINT nIDTemplate, CWnd* pParent) : cdxCDynamicBarDlg(nIDTemplate, pParent)
{
}

void CBasedGridDlgBar::DoDataExchange(CDataExchange* pDX)
{
    cdxCDynamicBarDlg::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_GRID, m_Grid);
}

BOOL CBasedGridDlgBar::OnInitDialog()
{
    cdxCDynamicDialog::OnInitDialog();
    SetUpGrid();
    // Null means the pane keeps no visibility flags, which matches StoreColumns(FALSE) in
    // OnDestroy.
    RestoreColumns(nullptr);
    // Must come before Refresh, which first stores the grid's current sort: the default from
    // SetUpGrid would otherwise overwrite the stored one.
    RestoreSort();
    Refresh();
    return TRUE;
}

void CBasedGridDlgBar::OnOK()
{
    if (m_bClosable)
        CDialog::OnOK();
}

void CBasedGridDlgBar::OnCancel()
{
    if (m_bClosable)
        CDialog::OnCancel();
}

int CBasedGridDlgBar::GetLayoutInt(const char* pszKey, int nDefault)
{
    CWinApp* pApp = AfxGetApp();
    return pApp ? (int)pApp->GetProfileInt(m_strName, pszKey, nDefault) : nDefault;
}

void CBasedGridDlgBar::WriteLayoutInt(const char* pszKey, int nValue)
{
    if (CWinApp* pApp = AfxGetApp())
        pApp->WriteProfileInt(m_strName, pszKey, nValue);
}

void CBasedGridDlgBar::ShowNoSelection()
{
    MessageBox("Please select a " + m_strItemName, "Warning", MB_ICONEXCLAMATION);
}

void CBasedGridDlgBar::OnDestroy()
{
    // The widths and sort are read from the grid itself, so they are stored before the base
    // handles the destruction.
    StoreColumns(FALSE);
    StoreSort();
    cdxCDynamicBarDlg::OnDestroy();
}

void CBasedGridDlgBar::OnContextMenu(CWnd*, CPoint pos)
{
    if (m_nContextMenu == -1)
        return;
    BCMenu::SetIconSize(32, 32);
    BCMenu menu;
    if (!menu.LoadMenu((UINT)m_nContextMenu))
        return;
    if (CMenu* pPopup = menu.GetSubMenu(0)) {
        // Only the items whose control is there and enabled can be chosen.
        for (int i = 0; i < pPopup->GetMenuItemCount(); ++i) {
            UINT nID = pPopup->GetMenuItemID(i);
            // Separators report 0 and submenus -1; neither has a control to ask.
            if (nID == 0 || nID == (UINT)-1)
                continue;
            HWND hControl = ::GetDlgItem(m_hWnd, (int)nID);
            BOOL bEnabled = hControl && ::IsWindowEnabled(hControl);
            pPopup->EnableMenuItem(nID, MF_BYCOMMAND | (bEnabled ? MF_ENABLED : MF_GRAYED));
        }
        pos = BCMenu::ContextMenuPoint(this, pos);
        pPopup->TrackPopupMenu(TPM_RIGHTBUTTON, pos.x, pos.y, this);
    }
    menu.DestroyMenu();
}

void CBasedGridDlgBar::OnGridSelChanged(NMHDR*, LRESULT* pResult)
{
    UpdateButtons();
    *pResult = 0;
}
