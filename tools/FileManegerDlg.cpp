/*
 * Lets the user pick one document from a grid of paths. The constructor fills m_aFiles, FillGrid
 * turns it into rows through the static helpers of CFavoritesDlg, and OnOK leaves the picked path
 * in m_strChosenPath for the caller to read once the dialog has closed.
 */
#include "tools/FileManegerDlg.h"
#include "tools/ButtonLook.h"
#include "app/BasedApp.h"
#include "app/Translator.h"
#include "framework/WinApp.h"
#include "resources/ToolDialogIds.h"
#include "resources/resource.h"
#include "tools/FavoritesDlg.h"

IMPLEMENT_DYNAMIC(CFileManegerDlg, CBasedGridDlg)

BEGIN_MESSAGE_MAP(CFileManegerDlg, CBasedGridDlg)
    ON_NOTIFY(NM_DBLCLK, IDC_GRID, OnGridDblClk)
END_MESSAGE_MAP()

CFileManegerDlg::CFileManegerDlg(CWnd* pParent, const CStringArray* pFiles) : CBasedGridDlg(IDD_FILE_MANAGER, pParent)
{
    m_strName = "CFileManegerDlg";
    CFavoritesDlg::SetFileColumns(m_arColumnNames);
    m_nDefaultColumnWidth = 100;
    m_strItemName = "vlm file";
    // A given list is copied, so later changes to the caller's array do not reach the grid.
    if (pFiles)
        m_aFiles.Copy(*pFiles);
    else if (g_pBasedApp && g_pBasedApp->m_pRecentFileList)
        for (int i = 0; i < g_pBasedApp->m_pRecentFileList->GetSize(); ++i)
            m_aFiles.Add((*g_pBasedApp->m_pRecentFileList)[i]);
}

void CFileManegerDlg::DoDataExchange(CDataExchange* pDX)
{
    CBasedGridDlg::DoDataExchange(pDX);
    DDX_Control(pDX, IDOK, m_btnOpen);
    DDX_Control(pDX, IDCANCEL, m_btnClose);
}

BOOL CFileManegerDlg::OnInitDialog()
{
    CBasedGridDlg::OnInitDialog();
    SetWindowText(TranslateText("File Manager - select a recent file for open"));
    CButtonLook::Apply({ { &m_btnOpen, IDI_BUTTON_OK, "Open selected file", "Open" },
                       { &m_btnClose, IDI_BUTTON_CANCEL, "Close this dialog", "Close" } });
    UpdateButtons();
    return TRUE;
}

void CFileManegerDlg::FillGrid()
{
    CFavoritesDlg::FillFileRows(m_Grid, m_aFiles);
    CBasedGridDlg::FillGrid();
}

void CFileManegerDlg::UpdateButtons()
{
    if (m_hWnd && m_btnOpen.m_hWnd)
        m_btnOpen.EnableWindow(GetSelectedRow() >= 1);
}

void CFileManegerDlg::OnOK()
{
    int nRow = GetSelectedRow(TRUE);
    // Rows below 1 hold no file, so the dialog then stays open, after a double click too.
    if (nRow < 1)
        return;
    // The path comes from the grid, not from m_aFiles[nRow - 1]: empty paths get no row, so with
    // an empty first entry row 1 shows m_aFiles[1].
    m_strChosenPath = m_Grid.GetItemText(nRow, 1);
    CBasedGridDlg::OnOK();
}

void CFileManegerDlg::OnGridDblClk(NMHDR*, LRESULT* pResult)
{
    *pResult = 0;
    OnOK();
}
