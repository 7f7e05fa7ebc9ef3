/*
 * Edits the application's external tools in place: a grid lists them and the fields below show the
 * selected one. Selecting a row runs OnSelChanged, which copies the tool into the fields; typing
 * runs OnFieldChanged, which copies the fields back into the tool and refreshes the grid. Adding,
 * deleting and moving change the array first and then rebuild the grid from it. m_bLoadingFields
 * is set around changes made by the program, so that their notices are not taken for user input.
 * Grid row and array index differ by one because row 0 is the header.
 */
#include "app/ExternalToolDlg.h"
#include <commctrl.h>
#include "app/BasedApp.h"
#include "app/MessageBoxes.h"
#include "framework/HotKeyCtrl.h"
#include "resources/AppDialogIds.h"
#include "resources/resource.h"
#include "toolkit/FileDialogST.h"

IMPLEMENT_DYNAMIC(CExternalToolDlg, CBasedGridDlg)

BEGIN_MESSAGE_MAP(CExternalToolDlg, CBasedGridDlg)
    ON_BN_CLICKED(IDC_TOOL_ADD, OnAdd)
    ON_BN_CLICKED(IDC_TOOL_DELETE, OnDelete)
    ON_BN_CLICKED(IDC_TOOL_DELETE_ALL, OnDeleteAll)
    ON_BN_CLICKED(IDC_TOOL_UP, OnMoveUp)
    ON_BN_CLICKED(IDC_TOOL_DOWN, OnMoveDown)
    ON_BN_CLICKED(IDC_TOOL_CHOOSE, OnChooseCommand)
    ON_EN_CHANGE(IDC_TOOL_TITLE, OnFieldChanged)
    ON_EN_CHANGE(IDC_TOOL_COMMAND, OnFieldChanged)
    ON_EN_CHANGE(IDC_TOOL_ARGUMENTS, OnFieldChanged)
    ON_EN_CHANGE(IDC_TOOL_HOTKEY, OnFieldChanged)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

BEGIN_DYNAMIC_MAP(CExternalToolDlg)
    DYNAMIC_MAP_XY_ENTRY(IDC_GRID, mdResize, mdResize)
    DYNAMIC_MAP_XY_ENTRY(1056, mdNone, mdRepos)
    DYNAMIC_MAP_XY_ENTRY(IDC_TOOL_TITLE, mdResize, mdRepos)
    DYNAMIC_MAP_XY_ENTRY(1057, mdNone, mdRepos)
    DYNAMIC_MAP_XY_ENTRY(IDC_TOOL_COMMAND, mdResize, mdRepos)
    DYNAMIC_MAP_XY_ENTRY(IDC_TOOL_CHOOSE, mdRepos, mdRepos)
    DYNAMIC_MAP_XY_ENTRY(1058, mdNone, mdRepos)
    DYNAMIC_MAP_XY_ENTRY(IDC_TOOL_ARGUMENTS, mdResize, mdRepos)
    DYNAMIC_MAP_XY_ENTRY(1059, mdNone, mdRepos)
    DYNAMIC_MAP_XY_ENTRY(IDC_TOOL_HOTKEY, mdResize, mdRepos)
    DYNAMIC_MAP_XY_ENTRY(IDC_TOOL_ADD, mdRepos, mdNone)
    DYNAMIC_MAP_XY_ENTRY(IDC_TOOL_DELETE, mdRepos, mdNone)
    DYNAMIC_MAP_XY_ENTRY(IDC_TOOL_DELETE_ALL, mdRepos, mdNone)
    DYNAMIC_MAP_XY_ENTRY(IDC_TOOL_UP, mdRepos, mdRepos)
    DYNAMIC_MAP_XY_ENTRY(IDC_TOOL_DOWN, mdRepos, mdRepos)
    DYNAMIC_MAP_XY_ENTRY(IDCANCEL, mdRepos, mdRepos)
END_DYNAMIC_MAP()

CExternalToolDlg::CExternalToolDlg(CWnd* pParent) : CBasedGridDlg(IDD_EXTERNAL_TOOLS, pParent), m_pApp(g_pBasedApp)
{
    m_strName = "CExternalToolDlg";
    m_nContextMenu = IDR_EXTERNAL_TOOLS_MENU;
    // The order has to match the texts array in FillGrid, which fills the columns by position.
    for (const char* pszColumn : { "Title", "Command", "Arguments", "Hotkey" })
        m_arColumnNames.Add(pszColumn);
    m_nDefaultColumnWidth = 70;
    m_strItemName = "external tool";
}

// Returns a reference to the application's own array, so changes made through it need no copying
// back when the dialog closes.
CExternalToolArray& CExternalToolDlg::Tools()
{
    return m_pApp->m_aExternalTools;
}

void CExternalToolDlg::DoDataExchange(CDataExchange* pDX)
{
    CBasedGridDlg::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_TOOL_TITLE, m_sTitle);
    DDX_Text(pDX, IDC_TOOL_COMMAND, m_sCommand);
    DDX_Text(pDX, IDC_TOOL_ARGUMENTS, m_sArguments);
    DDX_Control(pDX, IDC_TOOL_ADD, m_btnAdd);
    DDX_Control(pDX, IDC_TOOL_DELETE, m_btnDelete);
    DDX_Control(pDX, IDC_TOOL_UP, m_btnUp);
    DDX_Control(pDX, IDC_TOOL_DOWN, m_btnDown);
    DDX_Control(pDX, IDC_TOOL_CHOOSE, m_btnChoose);
    DDX_Control(pDX, IDCANCEL, m_btnClose);
    DDX_Control(pDX, IDC_TOOL_DELETE_ALL, m_btnDeleteAll);
    // The hot key has no text exchange; its value travels by HKM_ messages in OnSelChanged and
    // OnFieldChanged.
    DDX_Control(pDX, IDC_TOOL_HOTKEY, m_hotKey);
}

BOOL CExternalToolDlg::OnInitDialog()
{
    // Set before the base class sets up the dialog, so that change and selection notices raised
    // meanwhile return early instead of writing half-loaded fields into a tool.
    m_bLoadingFields = TRUE;
    CBasedGridDlg::OnInitDialog();
    // Rows must stay in array order: moving a tool selects its new row by index, and the Up and
    // Down buttons are enabled by row number.
    m_Grid.SetHeaderSort(FALSE);
    struct Look
    {
        CButtonST* pButton;
        int nIcon;
        const char* pszTip;
    } looks[] = { { &m_btnChoose, IDI_TOOL_CHOOSE, "Choose command" },
                  { &m_btnAdd, IDI_TOOL_ADD, "Add new item" },
                  { &m_btnDelete, IDI_TOOL_DELETE, "Delete current item" },
                  { &m_btnDeleteAll, IDI_TOOL_DELETE_ALL, "Delete all items" },
                  { &m_btnUp, IDI_TOOL_UP, "Move item up" },
                  { &m_btnDown, IDI_TOOL_DOWN, "Move item down" },
                  { &m_btnClose, IDI_BUTTON_CANCEL, "Close this dialog" } };
    for (const Look& l : looks) {
        l.pButton->SetIcon(l.nIcon, 16, 16);
        l.pButton->UseBalloonTooltip();
        l.pButton->SetTooltipText(l.pszTip);
    }
    // Restores the row that OnDestroy saved.
    int nRow = m_pApp->GetSettingInt(m_strName, "SelectedRow", 0);
    SelectRow(nRow);
    m_bLoadingFields = FALSE;
    // Selecting the row above loaded no fields because the guard was set, so they are loaded now.
    OnSelChanged();
    return TRUE;
}

void CExternalToolDlg::FillGrid()
{
    // One row more than there are tools, for the header: tool 0 stands in row 1.
    m_Grid.SetRowCount(Tools().GetSize() + 1);
    for (int i = 0; i < Tools().GetSize(); ++i) {
        const CExternalTool* pTool = Tools()[i];
        const CString* texts[] = { &pTool->m_sTitle, &pTool->m_sCommand, &pTool->m_sArguments, &pTool->m_sHotKeyText };
        for (int c = 0; c < 4; ++c)
            m_Grid.SetItemText(i + 1, c, *texts[c]);
        // The array index is kept with the row, and SelectedTool finds the tool by it. It is
        // renewed on each fill, since deleting or moving shifts the indexes.
        m_Grid.SetItemData(i + 1, 0, (LPARAM)i);
    }
}

// Returns nullptr when the selected row's data is no valid array index, so callers must check. The
// array keeps ownership of the tool.
CExternalTool* CExternalToolDlg::SelectedTool()
{
    LPARAM nIndex = GetSelectedItemData();
    return nIndex >= 0 && nIndex < Tools().GetSize() ? Tools()[(int)nIndex] : nullptr;
}

void CExternalToolDlg::UpdateButtons()
{
    // Without a window there are no controls for GetDlgItem to find.
    if (!m_hWnd)
        return;
    int nRow = GetSelectedRow();
    BOOL bSelected = SelectedTool() != nullptr;
    for (int nId : { IDC_TOOL_DELETE, IDC_TOOL_CHOOSE, IDC_TOOL_TITLE, IDC_TOOL_COMMAND, IDC_TOOL_ARGUMENTS,
                     IDC_TOOL_HOTKEY })
        GetDlgItem(nId)->EnableWindow(bSelected);
    // Row 1 is the first tool and cannot go up. With three tools the grid has four rows, so row 3
    // is the last and cannot go down.
    GetDlgItem(IDC_TOOL_UP)->EnableWindow(bSelected && nRow > 1);
    GetDlgItem(IDC_TOOL_DOWN)->EnableWindow(bSelected && nRow < m_Grid.GetRowCount() - 1);
    GetDlgItem(IDC_TOOL_DELETE_ALL)->EnableWindow(Tools().GetSize() > 0);
}

void CExternalToolDlg::OnSelChanged()
{
    if (m_bLoadingFields || !m_hWnd)
        return;
    // UpdateData below changes the edit texts, and their notices would otherwise call
    // OnFieldChanged while the fields are being loaded.
    m_bLoadingFields = TRUE;
    CExternalTool* pTool = SelectedTool();
    m_sTitle = pTool ? pTool->m_sTitle : CString();
    m_sCommand = pTool ? pTool->m_sCommand : CString();
    m_sArguments = pTool ? pTool->m_sArguments : CString();
    // The hot-key control takes the key code in the low byte and the modifiers in the high byte:
    // Ctrl (2) with key code 0x41 becomes 0x0241. Zero clears the control when no tool is
    // selected.
    WPARAM wHotKey = pTool ? (WPARAM)(((pTool->m_wModifiers & 0xFF) << 8) | (pTool->m_wKeyCode & 0xFF)) : 0;
    m_hotKey.SendMessage(HKM_SETHOTKEY, wHotKey);
    UpdateData(FALSE);
    UpdateButtons();
    m_Grid.SetFocus();
    m_bLoadingFields = FALSE;
}

void CExternalToolDlg::OnFieldChanged()
{
    if (m_bLoadingFields)
        return;
    CExternalTool* pTool = SelectedTool();
    if (!pTool) {
        GetSelectedRow(TRUE);  // tells the user to select a tool
        return;
    }
    // Fetches the three texts together, so a change in one field stores them all again with their
    // current contents.
    UpdateData(TRUE);
    pTool->m_sTitle = m_sTitle;
    pTool->m_sCommand = m_sCommand;
    pTool->m_sArguments = m_sArguments;
    // Reverses the packing in OnSelChanged: 0x0241 splits into key code 0x41 and modifiers 2.
    WORD wHotKey = (WORD)m_hotKey.SendMessage(HKM_GETHOTKEY);
    pTool->m_wKeyCode = LOBYTE(wHotKey);
    pTool->m_wModifiers = HIBYTE(wHotKey);
    pTool->m_sHotKeyText = HotKeyText(pTool->m_wKeyCode, pTool->m_wModifiers);
    // Keeps a selection notice during the refresh from reaching OnSelChanged, which would reload
    // the fields and take the focus to the grid while the user is typing.
    m_bLoadingFields = TRUE;
    Refresh();
    m_bLoadingFields = FALSE;
}

void CExternalToolDlg::OnAdd()
{
    CExternalTool* pTool = new CExternalTool;
    // The number is the count before adding, so the first tool of an empty list is #0.
    pTool->m_sTitle.Format("External Tool #%d", (int)Tools().GetSize());
    Tools().Add(pTool);
    m_bLoadingFields = TRUE;
    Refresh();
    // The new tool was appended, so it is in the last row.
    SelectRow(m_Grid.GetRowCount() - 1);
    m_bLoadingFields = FALSE;
    OnSelChanged();
    UpdateButtons();
}

void CExternalToolDlg::OnDelete()
{
    LPARAM nIndex = GetSelectedItemData(TRUE);
    if (nIndex < 0 || nIndex >= Tools().GetSize())
        return;
    // The array holds bare pointers and RemoveAt only drops the slot, so the tool is deleted
    // first.
    delete Tools()[(int)nIndex];
    Tools().RemoveAt((int)nIndex);
    m_bLoadingFields = TRUE;
    Refresh();
    m_bLoadingFields = FALSE;
    OnSelChanged();
}

void CExternalToolDlg::OnDeleteAll()
{
    if (AskOnce("Are you sure to delete all external tools ?", "ExtTools", "Question") != IDYES)
        return;
    DeleteExternalTools(Tools());
    m_bLoadingFields = TRUE;
    Refresh();
    m_bLoadingFields = FALSE;
    OnSelChanged();
}

// Swaps the selected tool with the neighbour nBy places away and does nothing at either end of the
// list. With index 2 and nBy -1, tools 2 and 1 change places and row 2 is selected, which is index
// 1 plus the header.
void CExternalToolDlg::MoveSelected(int nBy)
{
    LPARAM nIndex = GetSelectedItemData();
    int nOther = (int)nIndex + nBy;
    if (nIndex < 0 || nOther < 0 || nOther >= Tools().GetSize())
        return;
    CExternalTool* pTool = Tools()[(int)nIndex];
    Tools()[(int)nIndex] = Tools()[nOther];
    Tools()[nOther] = pTool;
    m_bLoadingFields = TRUE;
    Refresh();
    SelectRow(nOther + 1);
    m_bLoadingFields = FALSE;
    // The fields still show the same tool, so only the buttons need updating for its new row.
    UpdateButtons();
}

void CExternalToolDlg::OnMoveUp()
{
    MoveSelected(-1);
}

void CExternalToolDlg::OnMoveDown()
{
    MoveSelected(1);
}

void CExternalToolDlg::OnChooseCommand()
{
    CFileDialogST dlg(TRUE, "Open file", nullptr, OFN_OVERWRITEPROMPT,
                      "All Exetables (*.exe)\0*.exe\0All files (*.*)\0*.*\0\0", this);
    if (dlg.DoModal() != IDOK)
        return;
    // The path goes through the member into the edit field first, because OnFieldChanged reads the
    // fields back before storing them in the tool.
    m_sCommand = dlg.GetPathName();
    m_bLoadingFields = TRUE;
    UpdateData(FALSE);
    m_bLoadingFields = FALSE;
    OnFieldChanged();
}

void CExternalToolDlg::OnDestroy()
{
    // Saved before the base class handles the destruction, while the grid can still be asked for
    // its row.
    m_pApp->WriteSettingInt(m_strName, "SelectedRow", GetSelectedRow());
    CBasedGridDlg::OnDestroy();
}

CString CExternalToolDlg::HotKeyText(WORD wKeyCode, WORD wModifiers)
{
    return CHotKeyCtrl::KeyName(wKeyCode, wModifiers);
}
