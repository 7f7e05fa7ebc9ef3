/*
 * Base for dialogs built around one grid whose colours, columns and sorting survive between
 * openings. OnInitDialog sets up the grid, lays the saved values over its defaults and then calls
 * Refresh; OnDestroy writes the same values back, the colours under the section m_strName. A
 * selection change updates the buttons and then calls OnSelChangeHook.
 */
#include "toolkit/BasedGridDlg.h"
#include "app/BasedApp.h"
#include "app/MessageBoxes.h"
#include "toolkit/BCMenu.h"

IMPLEMENT_DYNAMIC(CBasedGridDlg, CBaseDlg)

BEGIN_MESSAGE_MAP(CBasedGridDlg, CBaseDlg)
    ON_WM_DESTROY()
    ON_WM_CONTEXTMENU()
    ON_NOTIFY(LVN_ITEMCHANGED, IDC_GRID, OnGridSelChanged)
END_MESSAGE_MAP()

namespace {
// The colour keys and the fields they fill.
struct ColourKey
{
    const char* pszKey;
    // A pointer to member, so one table drives both the loading in OnInitDialog and the saving in
    // OnDestroy; a new colour needs one row here, plus its reading and setting on the grid.
    COLORREF CBasedGridDlg::*pField;
};
const ColourKey kColourKeys[] = {
    { "m_clrBackground", &CBasedGridDlg::m_clrBackground },
    { "m_clrTextBackground", &CBasedGridDlg::m_clrTextBackground },
    { "m_clrTextForeground", &CBasedGridDlg::m_clrTextForeground },
    { "m_clrGridLines", &CBasedGridDlg::m_clrGridLines },
};
}  // namespace

CBasedGridDlg::CBasedGridDlg(UINT nIDTemplate, CWnd* pParent) : CBaseDlg(nIDTemplate, pParent)
{
}

void CBasedGridDlg::DoDataExchange(CDataExchange* pDX)
{
    CBaseDlg::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_GRID, m_Grid);
}

BOOL CBasedGridDlg::OnInitDialog()
{
    CBaseDlg::OnInitDialog();
    SetUpGrid();

    // The grid's own colours serve as defaults, so they must be read before the settings are
    // looked up.
    m_clrBackground = m_Grid.GetGridBkColor();
    m_clrTextBackground = m_Grid.GetTextBkColor();
    m_clrTextForeground = m_Grid.GetTextColor();
    m_clrGridLines = m_Grid.GetGridLineColor();
    for (const ColourKey& c : kColourKeys)
        this->*c.pField = (COLORREF)GetLayoutInt(c.pszKey, (int)(this->*c.pField));
    m_Grid.SetGridBkColor(m_clrBackground);
    m_Grid.SetTextBkColor(m_clrTextBackground);
    m_Grid.SetTextColor(m_clrTextForeground);
    m_Grid.SetGridLineColor(m_clrGridLines);

    RestoreColumns(&m_arColumnVisible);
    RestoreSort();
    Refresh();
    return TRUE;
}

int CBasedGridDlg::GetLayoutInt(const char* pszKey, int nDefault)
{
    return g_pBasedApp ? g_pBasedApp->GetSettingInt(m_strName, pszKey, nDefault) : nDefault;
}

void CBasedGridDlg::WriteLayoutInt(const char* pszKey, int nValue)
{
    if (g_pBasedApp)
        g_pBasedApp->WriteSettingInt(m_strName, pszKey, nValue);
}

void CBasedGridDlg::ShowNoSelection()
{
    ShowInformation("Please select a " + m_strItemName, this);
}

void CBasedGridDlg::OnDestroy()
{
    // Stored before the base call, while the grid's window still exists.
    StoreColumns(TRUE);
    StoreSort();
    for (const ColourKey& c : kColourKeys)
        WriteLayoutInt(c.pszKey, (int)(this->*c.pField));
    CBaseDlg::OnDestroy();
}

void CBasedGridDlg::OnContextMenu(CWnd*, CPoint pos)
{
    BCMenu::SetIconSize(16, 16);
    TrackContextMenu(pos);
}

void CBasedGridDlg::OnGridSelChanged(NMHDR*, LRESULT* pResult)
{
    UpdateButtons();
    OnSelChangeHook();
    *pResult = 0;
}
