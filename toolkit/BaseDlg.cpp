/*
 * Keeps a dialog's size in the program's settings, gives it a context menu that follows its
 * buttons, and lets it work both as a window of its own and as a child page. m_strName prefixes
 * the setting keys and m_nContextMenu selects the menu, so a derived class has to set them for
 * these parts to work. A right click goes from OnContextMenu, which sets the icon size, to
 * TrackContextMenu, which loads the menu, matches its items to the controls and shows it.
 */
#include "toolkit/BaseDlg.h"
#include "app/BasedApp.h"
#include "framework/Menu.h"
#include "toolkit/BCMenu.h"
#include "toolkit/BasedMainFrame.h"
#include "unreferenced/Label.h"

IMPLEMENT_DYNAMIC(CBaseDlg, cdxCDynamicDialog)

BEGIN_MESSAGE_MAP(CBaseDlg, cdxCDynamicDialog)
    ON_WM_SIZE()
    ON_WM_DESTROY()
    ON_WM_CONTEXTMENU()
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

CBaseDlg::CBaseDlg(UINT nIDTemplate, CWnd* pParent)
    : cdxCDynamicDialog(nIDTemplate, pParent, fdAll, flSizeIcon | flAntiFlicker)
{
}

CBaseDlg::~CBaseDlg()
{
    for (INT_PTR i = 0; i < m_aLabels.GetSize(); ++i)
        delete m_aLabels[i];
}

void CBaseDlg::OnDestroy()
{
    // The labels let go of their windows while these still exist; the objects themselves live on
    // until the destructor deletes them.
    for (INT_PTR i = 0; i < m_aLabels.GetSize(); ++i)
        if (m_aLabels[i]->GetSafeHwnd())
            m_aLabels[i]->UnsubclassWindow();
    cdxCDynamicDialog::OnDestroy();
}

BOOL CBaseDlg::OnInitDialog()
{
    cdxCDynamicDialog::OnInitDialog();
    return TRUE;
}

void CBaseDlg::OnCancel()
{
    if (!(GetStyle() & WS_CHILD)) {
        CDialog::OnCancel();
        return;
    }
    // a page never ends itself; Esc in its multi-line edit (which closes the page) cancels the box
    CWnd* pBox = CWnd::FromHandlePermanent(::GetParent(m_hWnd));
    if (pBox && pBox->IsKindOf(RUNTIME_CLASS(CDialog)) && static_cast<CDialog*>(pBox)->IsModal())
        pBox->SendMessage(WM_COMMAND, IDCANCEL);
}

BOOL CBaseDlg::PreCreateWindow(CREATESTRUCT& cs)
{
    if (g_pBasedApp) {
        cs.x = g_pBasedApp->GetSettingInt("Settings", m_strName + " X", cs.x);
        cs.y = g_pBasedApp->GetSettingInt("Settings", m_strName + " Y", cs.y);
        cs.cx = g_pBasedApp->GetSettingInt("Settings", m_strName + " Width", cs.cx);
        cs.cy = g_pBasedApp->GetSettingInt("Settings", m_strName + " Height", cs.cy);
    }
    return cdxCDynamicDialog::PreCreateWindow(cs);
}

void CBaseDlg::OnSize(UINT nType, int cx, int cy)
{
    cdxCDynamicDialog::OnSize(nType, cx, cy);
    CRect rc;
    GetWindowRect(&rc);
    if (!g_pBasedApp)
        return;
    // A zero width or height is not stored, so it cannot become the size of the next opening.
    if (rc.Width() > 0)
        g_pBasedApp->WriteSettingInt("Settings", m_strName + " Width", rc.Width());
    if (rc.Height() > 0)
        g_pBasedApp->WriteSettingInt("Settings", m_strName + " Height", rc.Height());
}

void CBaseDlg::MirrorButtonStates(CMenu* pPopup) const
{
    for (int i = 0; i < pPopup->GetMenuItemCount(); ++i) {
        // Separators report 0 and submenus -1, so neither names a control. Items without a
        // matching control keep their state.
        UINT nID = pPopup->GetMenuItemID(i);
        if (nID == 0 || nID == (UINT)-1)
            continue;
        HWND hControl = ::GetDlgItem(m_hWnd, (int)nID);
        if (hControl)
            pPopup->EnableMenuItem(nID, MF_BYCOMMAND | (::IsWindowEnabled(hControl) ? MF_ENABLED : MF_GRAYED));
    }
}

void CBaseDlg::OnContextMenu(CWnd*, CPoint pos)
{
    if (m_nContextMenu == -1)
        return;
    const int nIconSize = CBasedMainFrame::GetMenuIconSize();
    // Set here and not in TrackContextMenu, so a derived class can choose another size and still
    // use that method, as CBasedGridDlg does.
    BCMenu::SetIconSize(nIconSize, nIconSize);
    TrackContextMenu(pos);
}

void CBaseDlg::TrackContextMenu(CPoint pos)
{
    if (m_nContextMenu == -1)
        return;
    BCMenu menu;
    if (!menu.LoadMenu((UINT)m_nContextMenu))
        return;
    CMenu* pPopup = menu.GetSubMenu(0);
    if (pPopup) {
        MirrorButtonStates(pPopup);
        pos = BCMenu::ContextMenuPoint(this, pos);
        pPopup->TrackPopupMenu(TPM_RIGHTBUTTON, pos.x, pos.y, this);
    }
    menu.DestroyMenu();
}

HBRUSH CBaseDlg::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    HBRUSH hBrush = cdxCDynamicDialog::OnCtlColor(pDC, pWnd, nCtlColor);
    return m_hBackgroundBrush ? m_hBackgroundBrush : hBrush;
}

