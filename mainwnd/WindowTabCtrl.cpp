/*
 * Draws the folder tabs itself and switches the note tree to the folder whose tab is chosen. A
 * tab's index serves directly as the folder's index, so both lists must keep the same order. A
 * click first passes OnSelChanging, which can refuse it, and then OnSelChange, which stores the
 * shown note and changes the folder. The font setters rebuild the two fonts that DrawItem chooses
 * between and hand one to the control as its own.
 */
#include "mainwnd/WindowTabCtrl.h"
#include "app/VelmoraSettings.h"
#include "framework/DC.h"
#include "framework/ImageList.h"
#include "framework/Menu.h"
#include "framework/View.h"
#include "framework/WinApp.h"
#include "mainwnd/CheckedTreeCtrl.h"
#include "mainwnd/NoteViews.h"
#include "mainwnd/TabToolbarCtrl.h"
#include "model/ModelHooks.h"
#include "toolkit/SelBkMode.h"
#include "toolkit/SelFont.h"
#include "toolkit/SelTextColor.h"

IMPLEMENT_DYNAMIC(CWindowTabCtrl, CTabCtrl)

BEGIN_MESSAGE_MAP(CWindowTabCtrl, CTabCtrl)
    ON_NOTIFY_REFLECT(TCN_SELCHANGING, OnSelChanging)
    ON_NOTIFY_REFLECT(TCN_SELCHANGE, OnSelChange)
    ON_WM_DRAWITEM_REFLECT()
    ON_WM_CREATE()
    ON_WM_RBUTTONDOWN()
END_MESSAGE_MAP()

namespace
{
// Counted from 0, so this is the sixth entry; a menu inserted before it means changing the number.
const int kFoldersMenu = 5;  // position of "Folders" in the main menu
}

CWindowTabCtrl::CWindowTabCtrl()
    : m_bDrawImages(1), m_clrSelected(RGB(0, 0, 255)), m_clrNormal(RGB(0, 0, 0)), m_clrUnused(RGB(50, 50, 50))
{
    NONCLIENTMETRICSA ncm = {};
    ncm.cbSize = sizeof(ncm);
    ::SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof(ncm), &ncm, 0);
    m_fontSelected.CreateFontIndirect(&ncm.lfMessageFont);
    m_fontNormal.CreateFontIndirect(&ncm.lfMessageFont);
}

CWindowTabCtrl::~CWindowTabCtrl()
{
    m_fontSelected.DeleteObject();
    m_fontNormal.DeleteObject();
}

void CWindowTabCtrl::PreSubclassWindow()
{
    CTabCtrl::PreSubclassWindow();
    // Owner drawing makes the control ask its parent to paint each tab; the message map reflects
    // that request back to DrawItem.
    ModifyStyle(0, TCS_OWNERDRAWFIXED);
}

int CWindowTabCtrl::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CTabCtrl::OnCreate(lpcs) == -1)
        return -1;
    ModifyStyle(0, TCS_OWNERDRAWFIXED);
    SendMessage(WM_SETFONT, (WPARAM)::GetStockObject(DEFAULT_GUI_FONT), TRUE);
    return 0;
}

void CWindowTabCtrl::SetButtonStyle(BOOL bButtons, BOOL bFlat)
{
    const DWORD dwStyle = GetStyle();
    if (!bButtons) {
        // The flat style has an effect only on buttons, so both go together.
        if (dwStyle & TCS_BUTTONS)
            ModifyStyle(TCS_BUTTONS | TCS_FLATBUTTONS, 0);
    } else if ((dwStyle & (TCS_BUTTONS | TCS_FLATBUTTONS)) != (TCS_BUTTONS | TCS_FLATBUTTONS)) {
        ModifyStyle(0, TCS_BUTTONS | (bFlat ? TCS_FLATBUTTONS : 0));
    }
}

void CWindowTabCtrl::SetColors(COLORREF clrSelected, COLORREF clrUnused, COLORREF clrNormal)
{
    m_clrSelected = clrSelected;
    m_clrUnused = clrUnused;
    m_clrNormal = clrNormal;
    Invalidate(TRUE);
}

// Deletes the old font first, as a wrapper holds one handle at a time. The control keeps the
// handle from WM_SETFONT, not a copy, so each caller ends with UseFont to replace one that may be
// gone.
void CWindowTabCtrl::Remake(CFont& font, const LOGFONT& lf)
{
    font.DeleteObject();
    font.CreateFontIndirect(&lf);
}

void CWindowTabCtrl::UseFont(CFont& font)
{
    SendMessage(WM_SETFONT, (WPARAM)(HFONT)font, TRUE);
}

void CWindowTabCtrl::SetFonts(CFont* pSelected, CFont* pNormal)
{
    // Both descriptions are read before either font is remade, so the control's own fonts may be
    // passed in, even swapped.
    LOGFONT lfSelected = {}, lfNormal = {};
    pSelected->GetLogFont(&lfSelected);
    pNormal->GetLogFont(&lfNormal);
    Remake(m_fontSelected, lfSelected);
    Remake(m_fontNormal, lfNormal);
    UseFont(lfSelected.lfHeight > lfNormal.lfHeight ? m_fontSelected : m_fontNormal);
}

void CWindowTabCtrl::SetTabFont(CFont* pFont, BOOL bSelected)
{
    LOGFONT lf = {};
    pFont->GetLogFont(&lf);
    CFont& font = bSelected ? m_fontSelected : m_fontNormal;
    Remake(font, lf);
    UseFont(font);
}

void CWindowTabCtrl::SetFontStyles(int nSelectedWeight, BOOL bSelectedItalic, BOOL bSelectedUnderline,
                                   int nNormalWeight, BOOL bNormalItalic, BOOL bNormalUnderline)
{
    LOGFONT lf = {};
    HFONT hFont = (HFONT)SendMessage(WM_GETFONT);
    // WM_GETFONT gives null while the control uses the system font; the message font then supplies
    // face and size.
    if (hFont) {
        ::GetObjectA(hFont, sizeof(lf), &lf);
    } else {
        NONCLIENTMETRICSA ncm = {};
        ncm.cbSize = sizeof(ncm);
        ::SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof(ncm), &ncm, 0);
        lf = ncm.lfMessageFont;
    }
    // Both fonts share face and size and differ only in weight, italic and underline.
    LOGFONT lfSelected = lf, lfNormal = lf;
    lfSelected.lfWeight = nSelectedWeight;
    lfSelected.lfItalic = (BYTE)bSelectedItalic;
    lfSelected.lfUnderline = (BYTE)bSelectedUnderline;
    lfNormal.lfWeight = nNormalWeight;
    lfNormal.lfItalic = (BYTE)bNormalItalic;
    lfNormal.lfUnderline = (BYTE)bNormalUnderline;
    Remake(m_fontSelected, lfSelected);
    Remake(m_fontNormal, lfNormal);
    // The control measures its tabs with this font, so the heavier one is given: 700 against 400
    // picks the selected font, equal weights the normal one.
    UseFont(nSelectedWeight > nNormalWeight ? m_fontSelected : m_fontNormal);
}

void CWindowTabCtrl::DrawItem(LPDRAWITEMSTRUCT lpDIS)
{
    int nItem = (int)lpDIS->itemID;
    if (nItem < 0)
        return;
    BOOL bSelected = nItem == GetCurSel();
    char szText[260] = {};
    TCITEMA item = {};
    item.mask = TCIF_TEXT | TCIF_IMAGE | TCIF_PARAM;
    item.pszText = szText;
    // One less than the zeroed buffer, so the text always ends in a zero.
    item.cchTextMax = 259;
    if (!GetItem(nItem, &item))
        return;

    CDC* pDC = CDC::FromHandle(lpDIS->hDC);
    CRect rect(lpDIS->rcItem);
    rect.NormalizeRect();
    // Keeps the fill off the border of tabs at the top. With an edge of 2, a tab from 0 to 20
    // becomes 3 to 19.
    if (!(GetStyle() & TCS_BOTTOM)) {
        rect.DeflateRect(1, 1);
        rect.top += ::GetSystemMetrics(SM_CYEDGE);
    }
    CSelBkMode bkMode(pDC, TRANSPARENT);
    pDC->FillSolidRect(&rect, ::GetSysColor(COLOR_BTNFACE));

    CImageList* pImages = GetImageList();
    if (m_bDrawImages && pImages && pImages->GetSafeHandle() && item.iImage >= 0) {
        // The icon starts one space in from the left, and the text is then centred in the width
        // remaining to its right.
        rect.left += pDC->GetTextExtent(" ", 1).cx;
        pImages->Draw(pDC, item.iImage, CPoint(rect.left, rect.top), ILD_TRANSPARENT);
        IMAGEINFO info = {};
        pImages->GetImageInfo(item.iImage, &info);
        rect.left += info.rcImage.right - info.rcImage.left;
    }

    if (bSelected) {
        // Read at every draw, so a changed setting shows at the next repaint, and the value held
        // before is replaced. Without settings it is black.
        m_clrSelected = g_pSettings ? (COLORREF)g_pSettings->GetInt("Settings", "clrFolderText", 0) : 0;
        // Raises the centred text by half the edge: with the top going from 3 back to 1, the
        // middle moves from 11 to 10.
        rect.top -= ::GetSystemMetrics(SM_CYEDGE);
    }
    CSelTextColor textColor(pDC, bSelected ? m_clrSelected : m_clrNormal);
    CSelFont font(pDC, (HFONT)(bSelected ? m_fontSelected : m_fontNormal));
    pDC->DrawText(szText, -1, &rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

// A nonzero result blocks the tab change, hence the negation.
void CWindowTabCtrl::OnSelChanging(NMHDR*, LRESULT* pResult)
{
    *pResult = !CNoteViews::MayLeaveNote();
}

void CWindowTabCtrl::OnSelChange(NMHDR*, LRESULT* pResult)
{
    *pResult = 0;
    CCheckedTreeCtrl* pTree = CNoteViews::GetConnectedTree();
    int nTab = GetCurSel();
    if (!pTree || nTab < 0 || nTab >= pTree->GetFolders().m_arFolders.GetSize())
        return;
    // Must come before the index changes, while the shown note's folder is still the current one;
    // the previous index is likewise recorded before it is overwritten.
    CCheckedTreeCtrl::StoreActiveView();
    if (g_pSettings)
        g_pSettings->m_iPrevFolder = pTree->GetCurrentFolderIndex();
    pTree->SetCurrentFolderIndex(nTab);
    // The index already names the new folder, so the old scroll positions are not to be remembered
    // here.
    CTabToolbarCtrl::RefreshCurrentFolder(FALSE);
    CModelHooks::SetModified();
    CNoteViews::FocusNoteView();
}

void CWindowTabCtrl::OnRButtonDown(UINT nFlags, CPoint point)
{
    TCHITTESTINFO hit = {};
    DWORD dwPos = ::GetMessagePos();
    // The position is packed in screen coordinates; the short casts keep the sign on monitors left
    // of or above the primary one, where 0xFFF6 means -10.
    hit.pt.x = (short)LOWORD(dwPos);
    hit.pt.y = (short)HIWORD(dwPos);
    ::ScreenToClient(m_hWnd, &hit.pt);
    int nTab = HitTest(&hit);
    if (nTab >= 0) {
        // SetCurSel sends no change notification, so the handler is called directly; the menu's
        // commands then act on the clicked folder.
        SetCurSel(nTab);
        LRESULT result = 0;
        OnSelChange(nullptr, &result);
        CWnd* pMain = AfxGetMainWnd();
        CMenu* pMenu = pMain ? pMain->GetMenu() : nullptr;
        CMenu* pFolders = pMenu ? pMenu->GetSubMenu(kFoldersMenu) : nullptr;
        if (pFolders) {
            CPoint ptScreen(point);
            ClientToScreen(&ptScreen);
            // The menu belongs to the main window, which also receives the chosen command.
            pFolders->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, ptScreen.x, ptScreen.y, pMain);
        }
    }
    CTabCtrl::OnRButtonDown(nFlags, point);
}
