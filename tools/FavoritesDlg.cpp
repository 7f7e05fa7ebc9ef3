/*
 * Shows a list of document files in a grid and lets the user add, remove or open one. FillGrid
 * builds the rows from m_aFavorites, and each row carries its index in that list, which OnRemove
 * uses to find the entry again. Adding and removing change the list first and then refresh the
 * grid. OnOK leaves the chosen row's path in m_strChosenPath for the caller.
 */
#include "tools/FavoritesDlg.h"
#include "tools/ButtonLook.h"
#include "app/Translator.h"
#include "app/VelmoraApp.h"
#include "resources/AppDialogIds.h"
#include "resources/ToolDialogIds.h"
#include "resources/resource.h"
#include "toolkit/FileDialogST.h"
#include "tools/DocumentFileInfo.h"

IMPLEMENT_DYNAMIC(CFavoritesDlg, CBasedGridDlg)

BEGIN_MESSAGE_MAP(CFavoritesDlg, CBasedGridDlg)
    ON_BN_CLICKED(IDC_FAVORITE_ADD, OnAddFile)
    ON_BN_CLICKED(IDC_FAVORITE_REMOVE, OnRemove)
END_MESSAGE_MAP()

namespace {

// Stands in for the application's list when the application object is missing or of another class.
CStringArray g_aNoFavorites;

BOOL ChooseDocumentFile(CString& strPath)
{
    // The filter is pairs of label and pattern, each ended by a null; the literal's own terminator
    // supplies the second null that closes the list.
    CFileDialogST dlg(TRUE, "*.vlm", nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST,
                      "Velmora files\0*.vlm\0All files\0*.*\0", AfxGetMainWnd());
    if (dlg.DoModal() != IDOK)
        return FALSE;
    strPath = dlg.GetPathName();
    return TRUE;
}

CStringArray& ApplicationFavorites()
{
    CVelmoraApp* pApp = dynamic_cast<CVelmoraApp*>(g_pBasedApp);
    return pApp ? pApp->m_aFavorites : g_aNoFavorites;
}

}  // namespace

BOOL (*CFavoritesDlg::s_pfnChooseFile)(CString&) = ChooseDocumentFile;

void CFavoritesDlg::SetFileColumns(CStringArray& aColumns)
{
    for (const char* pszColumn :
         { "Filename", "Full Path", "Size", "Creation Date", "Access Date", "Modification Date" })
        aColumns.Add(TranslateText(pszColumn));
}

// Empty paths get no row, so they are counted out first; the extra row is the heading, row 0.
void CFavoritesDlg::FillFileRows(CGridCtrl& grid, const CStringArray& aPaths)
{
    int nRows = 0;
    for (int i = 0; i < aPaths.GetSize(); ++i)
        nRows += aPaths[i].IsEmpty() ? 0 : 1;
    grid.SetRowCount(nRows + 1);
    int nRow = 1;
    for (int i = 0; i < aPaths.GetSize(); ++i) {
        if (aPaths[i].IsEmpty())
            continue;
        CDocumentFileInfo info(aPaths[i]);
        // The order must match the headings that SetFileColumns adds.
        const CString* cells[] = { &info.m_strTitle, &info.m_strPath, &info.m_strSize,
                                   &info.m_strCreated, &info.m_strAccessed, &info.m_strModified };
        for (int c = 0; c < 6; ++c)
            grid.SetItemText(nRow, c, *cells[c]);
        // Rows and indexes drift apart when a path is empty: of "a", "" and "b", the last sits in
        // row 2 but has index 2, while "a" in row 1 has index 0.
        grid.SetItemData(nRow, 0, (LPARAM)i);
        ++nRow;
    }
}

CFavoritesDlg::CFavoritesDlg(CWnd* pParent, CStringArray* pFavorites)
    : CBasedGridDlg(IDD_FAVORITES, pParent), m_aFavorites(pFavorites ? *pFavorites : ApplicationFavorites())
{
    m_strName = "CFavoritesDlg";
    SetFileColumns(m_arColumnNames);
    m_nDefaultColumnWidth = 100;
    m_strItemName = "vlm file";
}

void CFavoritesDlg::DoDataExchange(CDataExchange* pDX)
{
    CBasedGridDlg::DoDataExchange(pDX);
    DDX_Control(pDX, IDOK, m_btnOpen);
    DDX_Control(pDX, IDCANCEL, m_btnClose);
    DDX_Control(pDX, IDC_FAVORITE_ADD, m_btnAdd);
    DDX_Control(pDX, IDC_FAVORITE_REMOVE, m_btnRemove);
}

BOOL CFavoritesDlg::OnInitDialog()
{
    CBasedGridDlg::OnInitDialog();
    SetWindowText(TranslateText("Favorite Files"));
    CButtonLook::Apply({ { &m_btnOpen, IDI_BUTTON_OK, "Open selected file", "Open" },
                       { &m_btnClose, IDI_BUTTON_CANCEL, "Close this dialog", "Close" },
                       { &m_btnAdd, IDI_TOOL_ADD, "Add a favorite", "Add File" },
                       { &m_btnRemove, IDI_TOOL_DELETE, "Remove the selected favorite", "Remove" } });
    UpdateButtons();
    return TRUE;
}

void CFavoritesDlg::FillGrid()
{
    FillFileRows(m_Grid, m_aFavorites);
    CBasedGridDlg::FillGrid();
}

void CFavoritesDlg::UpdateButtons()
{
    // Does nothing until the dialog and its buttons have windows.
    if (!m_hWnd || !m_btnOpen.m_hWnd)
        return;
    // Row 0 is the heading, so a real selection starts at 1.
    BOOL bSelected = GetSelectedRow() >= 1;
    m_btnOpen.EnableWindow(bSelected);
    m_btnRemove.EnableWindow(bSelected);
}

void CFavoritesDlg::OnOK()
{
    int nRow = GetSelectedRow(TRUE);
    if (nRow < 1)
        return;
    // Taken from the grid before the base class ends the dialog; with no row selected the dialog
    // stays open.
    m_strChosenPath = m_Grid.GetItemText(nRow, 1);
    CBasedGridDlg::OnOK();
}

void CFavoritesDlg::OnAddFile()
{
    CString strPath;
    if (!s_pfnChooseFile(strPath))
        return;
    m_aFavorites.Add(strPath);
    Refresh();
}

void CFavoritesDlg::OnRemove()
{
    if (GetSelectedRow(TRUE) < 1)
        return;
    // The stored index, not the row number, names the entry to remove.
    LPARAM nIndex = GetSelectedItemData();
    if (nIndex < 0 || nIndex >= m_aFavorites.GetSize())
        return;
    m_aFavorites.RemoveAt((int)nIndex);
    Refresh();
    // The removed row was the selected one, so the buttons are set again.
    UpdateButtons();
}
