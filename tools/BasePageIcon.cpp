/*
 * Fills one page of the icon picker and carries out its buttons. FillList chooses the icon indexes
 * for the page's kind, ShowIcons puts them in the list with the index as item data, and the other
 * methods read the icon back from there. Favourites live in the global g_aFavoriteIcons, which the
 * favourites page shows and other pages can add to. Custom icons are files, so a change goes
 * through CCustomIconFolder and then Reload, which renews the image list shared by the pages.
 * Refilling the list drops the selection, so FinishChange sets it again.
 */
#include "tools/BasePageIcon.h"
#include "tools/ButtonLook.h"
#include <algorithm>
#include "app/BasedApp.h"
#include "app/MessageBoxes.h"
#include "app/Translator.h"
#include "mainwnd/LeftDlg.h"
#include "mainwnd/NoteImages.h"
#include "resources/AppDialogIds.h"
#include "resources/ToolDialogIds.h"
#include "tools/CustomIconFolder.h"
#include "tools/IconFile.h"
#include "tools/SelectIconDialog.h"

IMPLEMENT_DYNAMIC(CBasePageIcon, CBaseDlg)

BEGIN_MESSAGE_MAP(CBasePageIcon, CBaseDlg)
    ON_BN_CLICKED(IDC_ICON_ADD_TO_FAVORITES, OnAddToFavorites)
    ON_BN_CLICKED(IDC_ICON_REMOVE, OnRemove)
    ON_BN_CLICKED(IDC_ICON_UP, OnMoveUp)
    ON_BN_CLICKED(IDC_ICON_DOWN, OnMoveDown)
    ON_BN_CLICKED(IDC_ICON_ADD, OnAddIcon)
    ON_BN_CLICKED(IDC_ICON_ALTER, OnAlterIcon)
    ON_NOTIFY(NM_DBLCLK, IDC_ICON_LIST, OnDblClkList)
    ON_WM_SIZE()
END_MESSAGE_MAP()

BEGIN_DYNAMIC_MAP(CBasePageIcon)
    DYNAMIC_MAP_XY_ENTRY(IDC_ICON_LIST, mdResize, mdResize)
    DYNAMIC_MAP_XY_ENTRY(IDC_ICON_ADD_TO_FAVORITES, mdNone, mdRepos)
    DYNAMIC_MAP_XY_ENTRY(IDC_ICON_REMOVE, mdNone, mdRepos)
    DYNAMIC_MAP_XY_ENTRY(IDC_ICON_UP, mdNone, mdRepos)
    DYNAMIC_MAP_XY_ENTRY(IDC_ICON_DOWN, mdNone, mdRepos)
    DYNAMIC_MAP_XY_ENTRY(IDC_ICON_ADD, mdNone, mdRepos)
    DYNAMIC_MAP_XY_ENTRY(IDC_ICON_ALTER, mdNone, mdRepos)
END_DYNAMIC_MAP()

CIconIndexArray g_aFavoriteIcons;
// Set when the favourites page fills its list. While it is null, OnAddToFavorites changes the
// array alone.
CBasePageIcon* g_pFavoritesIconPage = nullptr;

namespace {

const char kPickerSection[] = "CSelectIconDialog";
const char kPageSection[] = "CBasePageIcon";

// A stored list: key + position from 0 until the first -1 (a missing key reads -1) or the limit;
// values below -1 are left out.
void ReadIconList(const char* pszKey, int nLimit, CIconIndexArray& aIcons)
{
    // A skipped value still uses up its position: with 5, -3, 7 stored, a limit of 3 gives 5 and
    // 7, but a limit of 2 gives only 5.
    for (int i = 0; g_pBasedApp && i < nLimit; ++i) {
        CString strKey;
        strKey.Format("%s%d", pszKey, i);
        int nIcon = g_pBasedApp->GetSettingInt(kPickerSection, strKey, -1);
        if (nIcon == -1)
            break;
        if (nIcon >= 0)
            aIcons.Add((UINT)nIcon);
    }
}

CString CustomIconFolderPath()
{
    // The two parts are joined without a separator, so the program folder has to end in a
    // backslash. Without an application object the path is relative.
    return (g_pBasedApp ? g_pBasedApp->GetProgramFolder() : CString()) + "Icons\\";
}

}  // namespace

// The page's kind is not a parameter: the m_bRecentPage, m_bFavoritesPage and m_bCustomPage flags
// must be set before OnInitDialog, where FillList reads them.
CBasePageIcon::CBasePageIcon(int nChosenIcon, int nFirstIcon, int nLastIcon, UINT nIDTemplate, CWnd* pParent)
    : CBaseDlg(nIDTemplate, pParent), m_nChosenIcon(nChosenIcon), m_nFirstIcon(nFirstIcon), m_nLastIcon(nLastIcon)
{
    m_strName = kPageSection;
    m_nFlags &= ~flSizeIcon;
}

void CBasePageIcon::DoDataExchange(CDataExchange* pDX)
{
    CBaseDlg::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_ICON_LIST, m_list);
    struct
    {
        int nId;
        CButtonST* pButton;
    } buttons[] = { { IDC_ICON_REMOVE, &m_btnRemove }, { IDC_ICON_UP, &m_btnUp },
                    { IDC_ICON_DOWN, &m_btnDown },     { IDC_ICON_ADD, &m_btnAdd },
                    { IDC_ICON_ALTER, &m_btnAlter },   { IDC_ICON_ADD_TO_FAVORITES, &m_btnAddToFavorites } };
    // Page templates hold different buttons, so only those present are attached; the rest keep a
    // null m_hWnd. Skipping attached ones lets the exchange run more than once.
    for (auto& b : buttons)
        if (::GetDlgItem(m_hWnd, b.nId) && !b.pButton->m_hWnd)
            DDX_Control(pDX, b.nId, *b.pButton);
}

BOOL CBasePageIcon::OnInitDialog()
{
    CBaseDlg::OnInitDialog();
    m_list.SetImageList(&g_imgNoteIcons, LVSIL_SMALL);
    COLORREF clrBack = ::GetSysColor(COLOR_WINDOW);
    if (g_pBasedApp)
        clrBack = (COLORREF)g_pBasedApp->GetSettingInt("Settings", "treeBckColor", (int)clrBack);
    m_list.SendMessage(LVM_SETBKCOLOR, 0, (LPARAM)clrBack);
    CButtonLook::Apply({ { &m_btnRemove, IDI_TOOL_DELETE, "Remove selected icon", "Remove" },
                       { &m_btnUp, IDI_TOOL_UP, "Move Up icon", "Up" },
                       { &m_btnDown, IDI_TOOL_DOWN, "Move Down icon", "Down" },
                       { &m_btnAdd, IDI_TOOL_ADD, "Add icon", "Add" },
                       { &m_btnAlter, IDI_ICON_ALTER, "Alter Icon", "Alter" },
                       { &m_btnAddToFavorites, IDI_TOOL_ADD, "Add selected icon to favorites", "Add to Favorites" } });
    FillList();
    m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_ONECLICKACTIVATE);
    if (g_pBasedApp && g_pBasedApp->m_hHandCursor)
        m_list.SendMessage(LVM_SETHOTCURSOR, 0, (LPARAM)g_pBasedApp->m_hHandCursor);
    m_list.SetFocus();
    // FALSE tells the dialog manager to leave the focus on the list, where it was just set.
    return FALSE;
}

void CBasePageIcon::FillList()
{
    CIconIndexArray aIcons;
    if (m_bRecentPage) {
        m_aRecentIcons.RemoveAll();
        ReadIconList("m_aRecentsIcons", CSelectIconDialog::kMaxRecent, m_aRecentIcons);
        aIcons.Copy(m_aRecentIcons);
    } else if (m_bFavoritesPage) {
        g_pFavoritesIconPage = this;
        g_aFavoriteIcons.RemoveAll();
        int nSize = g_pBasedApp ? g_pBasedApp->GetSettingInt(kPickerSection, "iSizeFavoritesIcons", 0) : 0;
        ReadIconList("m_aFavoritesIcons", nSize, g_aFavoriteIcons);
        aIcons.Copy(g_aFavoriteIcons);
        if (m_btnRemove.m_hWnd)
            m_btnRemove.SetWindowText(TranslateText("Remove"));
    } else {
        // Both ends are included: 10 and 12 give icons 10, 11 and 12, while -1 and -1 give the
        // whole image list.
        int nFirst = m_nFirstIcon == -1 ? 0 : m_nFirstIcon;
        int nLast = m_nLastIcon == -1 ? g_imgNoteIcons.GetImageCount() - 1 : m_nLastIcon;
        for (int nIcon = nFirst; nIcon <= nLast; ++nIcon)
            aIcons.Add((UINT)nIcon);
    }
    ShowIcons(aIcons);
    // An item's position differs from its icon index, so the stored values are compared. The loop
    // stops at the first match, since a favourite can occur twice; with no match nothing is
    // selected.
    for (int i = 0; i < aIcons.GetSize(); ++i)
        if ((int)aIcons[i] == m_nChosenIcon) {
            SelectItem(i);
            break;
        }
}

void CBasePageIcon::ShowIcons(const CIconIndexArray& aIcons)
{
    m_list.SendMessage(WM_SETREDRAW, FALSE);
    m_list.DeleteAllItems();
    // For a list that stores its own items this is only a hint that reserves memory; the items are
    // still inserted one by one below.
    m_list.SendMessage(LVM_SETITEMCOUNT, aIcons.GetSize());
    LVITEMA item = {};
    item.mask = LVIF_IMAGE | LVIF_PARAM | LVIF_TEXT;
    item.pszText = const_cast<char*>("");
    for (int i = 0; i < aIcons.GetSize(); ++i) {
        item.iItem = i;
        item.iImage = (int)aIcons[i];
        // The index is kept as item data as well as image, so the icon can be read back from an
        // item on any kind of page.
        item.lParam = (LPARAM)aIcons[i];
        m_list.InsertItem(&item);
    }
    m_list.SendMessage(LVM_ARRANGE, LVA_ALIGNTOP);
    m_list.SendMessage(WM_SETREDRAW, TRUE);
    m_list.Invalidate();
}

void CBasePageIcon::GetShownIcons(CIconIndexArray& aIcons) const
{
    aIcons.RemoveAll();
    for (int i = 0; i < m_list.GetItemCount(); ++i)
        aIcons.Add((UINT)m_list.GetItemData(i));
}

void CBasePageIcon::SelectItem(int nItem)
{
    int nCount = m_list.GetItemCount();
    if (nCount == 0)
        return;
    // Clamping lets callers pass a position that has just vanished: after removing item 2 of
    // three, two remain and item 1 is selected.
    nItem = std::max(0, std::min(nItem, nCount - 1));
    m_list.SetItemState(nItem, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    m_list.SendMessage(LVM_SETSELECTIONMARK, 0, nItem);
    m_list.EnsureVisible(nItem, FALSE);
}

int CBasePageIcon::SelectedItemOrWarn()
{
    int nItem = m_list.GetNextItem(-1, LVNI_SELECTED);
    if (nItem < 0)
        ShowInformation(TranslateText("Please select a icon"), this);
    return nItem;
}

void CBasePageIcon::OnOK()
{
    int nItem = m_list.GetNextItem(-1, LVNI_SELECTED);
    // The base OnOK is not called, so the page only records the choice and does not close itself.
    m_nChosenIcon = nItem >= 0 ? (int)m_list.GetItemData(nItem) : -1;
}

void CBasePageIcon::OnDblClkList(NMHDR*, LRESULT* pResult)
{
    *pResult = 0;
    if (g_pSelectIconDialog)
        g_pSelectIconDialog->OnBnClickedOk();
}

void CBasePageIcon::OnSize(UINT nType, int cx, int cy)
{
    CBaseDlg::OnSize(nType, cx, cy);
    // WM_SIZE can arrive before DoDataExchange has attached the list.
    if (m_list.m_hWnd) {
        m_list.SendMessage(LVM_ARRANGE, LVA_ALIGNTOP);
        m_list.Invalidate();
    }
}

void CBasePageIcon::FillFavorites()
{
    ShowIcons(g_aFavoriteIcons);
}

void CBasePageIcon::OnAddToFavorites()
{
    int nItem = SelectedItemOrWarn();
    if (nItem < 0)
        return;
    m_nChosenIcon = (int)m_list.GetItemData(nItem);
    // Duplicates are not filtered out. The new entry goes last, which is why the favourites page,
    // often not the page clicked on, selects its last item.
    g_aFavoriteIcons.Add((UINT)m_nChosenIcon);
    m_list.SetFocus();
    if (g_pFavoritesIconPage) {
        g_pFavoritesIconPage->FillFavorites();
        g_pFavoritesIconPage->SelectItem((int)g_aFavoriteIcons.GetSize() - 1);
    }
}

void CBasePageIcon::FinishChange(int nItem)
{
    SelectItem(nItem);
    m_list.SetFocus();
    m_list.Invalidate();
}

void CBasePageIcon::OnRemove()
{
    int nItem = SelectedItemOrWarn();
    if (nItem < 0)
        return;
    if (m_bFavoritesPage) {
        // The list shows the array in order, so the item's position is also its array index.
        g_aFavoriteIcons.RemoveAt(nItem);
        FillFavorites();
    } else if (m_bCustomPage) {
        CString strError;
        CString strFile = CNoteImages::IconFile((int)m_list.GetItemData(nItem));
        // The empty test comes first, so Remove is not called without a file name, and it also
        // decides which message appears.
        if (strFile.IsEmpty() || !CCustomIconFolder(CustomIconFolderPath()).Remove(strFile, strError))
            ShowInformation(strFile.IsEmpty() ? CString("The icon has no file of its own.") : strError, this);
        Reload();
    }
    FinishChange(nItem);
}

void CBasePageIcon::MoveSelected(int nBy)
{
    int nItem = SelectedItemOrWarn();
    if (nItem < 0)
        return;
    int nOther = nItem + nBy;
    if (nOther < 0 || nOther >= m_list.GetItemCount())
        return;
    if (m_bFavoritesPage) {
        UINT nIcon = g_aFavoriteIcons[nItem];
        g_aFavoriteIcons[nItem] = g_aFavoriteIcons[nOther];
        g_aFavoriteIcons[nOther] = nIcon;
        FillFavorites();
    } else if (m_bCustomPage) {
        // A custom icon moves by swapping file names with its neighbour and rebuilding the list.
        // On failure nOther goes back to nItem, so the selection stays where it was.
        CString strSelected = CNoteImages::IconFile((int)m_list.GetItemData(nItem));
        CString strNeighbour = CNoteImages::IconFile((int)m_list.GetItemData(nOther));
        CString strError;
        if (strSelected.IsEmpty() || strNeighbour.IsEmpty() ||
            !CCustomIconFolder(CustomIconFolderPath()).SwapNames(strNeighbour, strSelected, strError)) {
            ShowInformation(strError.IsEmpty() ? CString("The icon has no file of its own.") : strError, this);
            nOther = nItem;
        }
        Reload();
    }
    FinishChange(nOther);
}

void CBasePageIcon::OnMoveUp()
{
    MoveSelected(-1);
}

void CBasePageIcon::OnMoveDown()
{
    MoveSelected(1);
}

// The caller owns the returned handle and must destroy it. Null needs no further message: either
// no icon was chosen or the user has already been told.
HICON CBasePageIcon::PickIcon()
{
    CString strFile;
    int nIndex = 0;
    if (!ChooseIcon(this, kPageSection, strFile, nIndex))
        return nullptr;
    HICON hIcon = ExtractIconFromFile(strFile, nIndex);
    if (!hIcon) {
        CString strMessage;
        strMessage.Format("\"%s\" holds no icon at index %d; no icon file was written.", (const char*)strFile, nIndex);
        ShowInformation(strMessage, this);
    }
    return hIcon;
}

void CBasePageIcon::OnAddIcon()
{
    HICON hIcon = PickIcon();
    if (!hIcon)
        return;
    CString strError;
    if (!CCustomIconFolder(CustomIconFolderPath()).Add(hIcon, strError))
        ShowInformation(strError, this);
    ::DestroyIcon(hIcon);
    // Runs after a failed Add too, so the list again matches the folder. The last item is then
    // selected, as a new icon is expected at the end.
    Reload();
    FinishChange(m_list.GetItemCount() - 1);
}

void CBasePageIcon::OnAlterIcon()
{
    int nItem = SelectedItemOrWarn();
    if (nItem < 0)
        return;
    CString strFile = CNoteImages::IconFile((int)m_list.GetItemData(nItem));
    // The chooser opens only for an icon that has a file to replace.
    HICON hIcon = strFile.IsEmpty() ? nullptr : PickIcon();
    if (!hIcon)
        return;
    CString strError;
    if (!CCustomIconFolder(CustomIconFolderPath()).Replace(strFile, hIcon, strError))
        ShowInformation(strError, this);
    ::DestroyIcon(hIcon);
    Reload();
    FinishChange(nItem);
}

void CBasePageIcon::Reload()
{
    if (g_pLeftDlg)
        g_pLeftDlg->ApplyTreeSettings();
    else
        CNoteImages::BuildNoteIcons();
    // A list view keeps the image list handle it was given, so each existing page gets it again
    // after the rebuild. This page's own list is set separately below, which also covers the case
    // without an open picker.
    for (int i = 0; g_pSelectIconDialog && i < CSelectIconDialog::kPageCount; ++i)
        if (CBasePageIcon* pPage = g_pSelectIconDialog->GetPage(i))
            pPage->m_list.SetImageList(&g_imgNoteIcons, LVSIL_SMALL);
    m_list.SetImageList(&g_imgNoteIcons, LVSIL_SMALL);
    CIconIndexArray aIcons;
    // Custom icons follow the built-in ones, so item 0 shows icon kBuiltInIcons, item 1 the next,
    // and so on. With no custom icons the list ends up empty.
    for (int nIcon = CNoteImages::kBuiltInIcons; nIcon < g_imgNoteIcons.GetImageCount(); ++nIcon)
        aIcons.Add((UINT)nIcon);
    ShowIcons(aIcons);
}
