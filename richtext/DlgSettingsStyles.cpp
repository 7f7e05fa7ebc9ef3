/*
 * Edits a private copy of the frame's styles in a grid, beside a rich edit preview that shows the
 * selected one. Some handlers write straight to the copied style, while others change the preview
 * alone, and CommitRow later reads the preview back into the style. m_nShownStyle and m_nEditedRow
 * tell which style and grid row the preview belongs to. Grid row 0 is the header, so style i sits
 * in row i + 1 and carries i as its item data. OnOK replaces the frame's list with fresh copies,
 * saves it and refills the style combo; OnCancel drops the working copy.
 */
#include "richtext/DlgSettingsStyles.h"
#include <commctrl.h>
#include "app/MessageBoxes.h"
#include "app/Translator.h"
#include "app/VelmoraSettings.h"
#include "framework/FontDialog.h"
#include "framework/OleDateTime.h"
#include "framework/WinApp.h"
#include "mainwnd/MainFrame.h"
#include "mainwnd/StylesStore.h"
#include "mainwnd/NoteTreeHooks.h"
#include "resources/AppDialogIds.h"
#include "resources/RichTextIds.h"
#include "resources/resource.h"
#include "richtext/RTFView.h"
#include "richtext/StyleNames.h"

IMPLEMENT_DYNAMIC(CDlgSettingsStyles, CBasedGridDlg)

BEGIN_MESSAGE_MAP(CDlgSettingsStyles, CBasedGridDlg)
    ON_BN_CLICKED(IDC_STYLE_ADD, OnAdd)
    ON_BN_CLICKED(IDC_STYLE_COPY, OnCopy)
    ON_BN_CLICKED(IDC_STYLE_DELETE, OnDelete)
    ON_BN_CLICKED(IDC_STYLE_DELETE_ALL, OnDeleteAll)
    ON_BN_CLICKED(IDC_STYLE_UP, OnUp)
    ON_BN_CLICKED(IDC_STYLE_DOWN, OnDown)
    ON_BN_CLICKED(IDC_STYLE_FONT, OnFont)
    ON_BN_CLICKED(IDC_STYLE_APPLY_COLORS, OnApplyColors)
    ON_BN_CLICKED(IDC_STYLE_BULLETED, OnBulleted)
    ON_BN_CLICKED(IDC_STYLE_NUMBERED, OnNumbered)
    ON_COMMAND_RANGE(IDC_STYLE_BOLD, IDC_STYLE_UNDERLINE, OnEffect)
    ON_COMMAND_RANGE(IDC_STYLE_STRIKEOUT, IDC_STYLE_STRIKEOUT, OnEffect)
    ON_EN_CHANGE(IDC_STYLE_HOTKEY, OnHotKeyChange)
    ON_MESSAGE(CPN_SELENDOK, OnColorChosen)
END_MESSAGE_MAP()

BEGIN_DYNAMIC_MAP(CDlgSettingsStyles)
    DYNAMIC_MAP_XY_ENTRY(1390, mdResize, mdResize)
    DYNAMIC_MAP_XY_ENTRY(IDC_GRID, mdResize, mdResize)
    DYNAMIC_MAP_XY_ENTRY(IDC_STYLE_PREVIEW, mdResize, mdRepos)
    DYNAMIC_MAP_XY_ENTRY(IDC_STYLE_ADD, mdRepos, mdNone)
    DYNAMIC_MAP_XY_ENTRY(IDC_STYLE_DELETE, mdRepos, mdNone)
    DYNAMIC_MAP_XY_ENTRY(IDC_STYLE_DELETE_ALL, mdRepos, mdNone)
    DYNAMIC_MAP_XY_ENTRY(IDC_STYLE_COPY, mdRepos, mdNone)
    DYNAMIC_MAP_XY_ENTRY(IDC_STYLE_UP, mdRepos, mdRepos)
    DYNAMIC_MAP_XY_ENTRY(IDC_STYLE_DOWN, mdRepos, mdRepos)
    DYNAMIC_MAP_XY_ENTRY(1486, mdRepos, mdRepos)
    DYNAMIC_MAP_XY_ENTRY(IDC_STYLE_TEXT_COLOR, mdRepos, mdRepos)
    DYNAMIC_MAP_XY_ENTRY(1466, mdRepos, mdRepos)
    DYNAMIC_MAP_XY_ENTRY(IDC_STYLE_BACK_COLOR, mdRepos, mdRepos)
    DYNAMIC_MAP_XY_ENTRY(IDC_STYLE_APPLY_COLORS, mdRepos, mdRepos)
    DYNAMIC_MAP_XY_ENTRY(IDC_STYLE_BOLD, mdRepos, mdRepos)
    DYNAMIC_MAP_XY_ENTRY(IDC_STYLE_ITALIC, mdRepos, mdRepos)
    DYNAMIC_MAP_XY_ENTRY(IDC_STYLE_UNDERLINE, mdRepos, mdRepos)
    DYNAMIC_MAP_XY_ENTRY(IDC_STYLE_STRIKEOUT, mdRepos, mdRepos)
    DYNAMIC_MAP_XY_ENTRY(IDC_STYLE_BULLETED, mdRepos, mdRepos)
    DYNAMIC_MAP_XY_ENTRY(IDC_STYLE_NUMBERED, mdRepos, mdRepos)
    DYNAMIC_MAP_XY_ENTRY(IDC_STYLE_FONT, mdRepos, mdRepos)
    DYNAMIC_MAP_XY_ENTRY(1118, mdRepos, mdRepos)
    DYNAMIC_MAP_XY_ENTRY(IDC_STYLE_HOTKEY, mdRepos, mdRepos)
    DYNAMIC_MAP_XY_ENTRY(IDOK, mdRepos, mdRepos)
    DYNAMIC_MAP_XY_ENTRY(IDCANCEL, mdRepos, mdRepos)
END_DYNAMIC_MAP()

namespace
{
// In twips, 1440 to the inch, so this is half an inch.
const int kBulletIndent = 720;
const COLORREF kMagenta = RGB(255, 0, 255);  // the transparent background of the bar's pictures

// Ties a button to two bits of CHARFORMAT2: the mask bit says that the attribute is specified, the
// effect bit that it is on.
struct CEffectButton
{
    int nID;
    DWORD dwMask;
    DWORD dwEffect;
};

const CEffectButton kEffects[] = {
    { IDC_STYLE_BOLD, CFM_BOLD, CFE_BOLD },
    { IDC_STYLE_ITALIC, CFM_ITALIC, CFE_ITALIC },
    { IDC_STYLE_UNDERLINE, CFM_UNDERLINE, CFE_UNDERLINE },
    { IDC_STYLE_STRIKEOUT, CFM_STRIKEOUT, CFE_STRIKEOUT },
};

CString Now()
{
    return COleDateTime::GetCurrentTime().Format("%Y/%m/%d %H:%M:%S");
}

// The caller owns the copy and has to delete it. Separate objects let the dialog and the frame
// free their lists independently.
CStyles* CopyOf(const CStyles& style)
{
    CStyles* pCopy = new CStyles;
    *pCopy = style;
    return pCopy;
}
}

CDlgSettingsStyles::CDlgSettingsStyles(CWnd* pParent) : CBasedGridDlg(IDD_STYLE_MANAGER, pParent)
{
    // The rich edit window class has to be registered before the dialog creates its controls, or
    // the preview cannot be created.
    AfxInitRichEdit5();
    m_strName = "CDlgSettingsStyles";
    for (const char* pszColumn : { "Name", "Time", "Hotkey" })
        m_arColumnNames.Add(TranslateText(pszColumn));
    m_strItemName = "style";

    memset(&m_defCharFormat, 0, sizeof m_defCharFormat);
    // A rich edit control tells the version of the structure by cbSize, so it has to be the size
    // of CHARFORMAT2.
    m_defCharFormat.cbSize = sizeof m_defCharFormat;
    m_defCharFormat.dwMask = 0xFEFFFFFF;
    // With these flags on, the control uses the system's text and window colours instead of the
    // colour fields.
    m_defCharFormat.dwEffects = CFE_AUTOCOLOR | CFE_AUTOBACKCOLOR;
    // The height is in twips, 20 to the point: 240 gives 12 points.
    m_defCharFormat.yHeight = 240;
    m_defCharFormat.bCharSet = 204;
    lstrcpynA(m_defCharFormat.szFaceName, "Courier New", LF_FACESIZE);
    m_defCharFormat.wWeight = 400;
    m_defCharFormat.crBackColor = ::GetSysColor(COLOR_WINDOW);
    m_defCharFormat.lcid = 0x419;
    m_defCharFormat.bUnderlineType = 1;
    memset(&m_defParaFormat, 0, sizeof m_defParaFormat);
    m_defParaFormat.cbSize = sizeof m_defParaFormat;
    m_defParaFormat.dwMask = 0xD0FFFDFF;
    m_defParaFormat.wAlignment = PFA_LEFT;
    m_defParaFormat.sStyle = -1;
    m_defParaFormat.bOutlineLevel = 1;
}

CDlgSettingsStyles::~CDlgSettingsStyles()
{
    FreeStyles();
}

// Deletes the working copies and empties the array, so that a second call, as from the destructor
// after OnOK or OnCancel, finds nothing to delete.
void CDlgSettingsStyles::FreeStyles()
{
    for (int i = 0; i < m_aStyles.GetSize(); ++i)
        delete m_aStyles[i];
    m_aStyles.RemoveAll();
}

void CDlgSettingsStyles::DoDataExchange(CDataExchange* pDX)
{
    CBasedGridDlg::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_STYLE_PREVIEW, m_preview);
    DDX_Control(pDX, IDC_STYLE_HOTKEY, m_hotKey);
    DDX_Control(pDX, IDC_STYLE_TEXT_COLOR, m_pickerText);
    DDX_Control(pDX, IDC_STYLE_BACK_COLOR, m_pickerBack);
    DDX_Control(pDX, IDC_STYLE_ADD, m_btnAdd);
    DDX_Control(pDX, IDC_STYLE_DELETE, m_btnDelete);
    DDX_Control(pDX, IDC_STYLE_UP, m_btnUp);
    DDX_Control(pDX, IDC_STYLE_DOWN, m_btnDown);
    DDX_Control(pDX, IDC_STYLE_COPY, m_btnCopy);
    DDX_Control(pDX, IDC_STYLE_DELETE_ALL, m_btnDeleteAll);
    DDX_Control(pDX, IDC_STYLE_APPLY_COLORS, m_btnApply);
    DDX_Control(pDX, IDOK, m_btnOK);
    DDX_Control(pDX, IDCANCEL, m_btnCancel);
    DDX_Control(pDX, IDC_STYLE_FONT, m_btnFont);
    DDX_Control(pDX, IDC_STYLE_BOLD, m_btnBold);
    DDX_Control(pDX, IDC_STYLE_ITALIC, m_btnItalic);
    DDX_Control(pDX, IDC_STYLE_UNDERLINE, m_btnUnderline);
    DDX_Control(pDX, IDC_STYLE_STRIKEOUT, m_btnStrikeout);
    DDX_Control(pDX, IDC_STYLE_BULLETED, m_btnBulleted);
    DDX_Control(pDX, IDC_STYLE_NUMBERED, m_btnNumbered);
}

BOOL CDlgSettingsStyles::OnInitDialog()
{
    // The dialog works on deep copies, so its edits reach the frame's styles no earlier than OnOK.
    CStylesArray& aStyles = CMainFrame::Styles();
    for (int i = 0; i < aStyles.GetSize(); ++i)
        m_aStyles.Add(CopyOf(*aStyles[i]));
    CBasedGridDlg::OnInitDialog();
    // The row order is the order of the styles, which Up and Down change; sorting by a column
    // would break the match between row and index.
    m_Grid.SetHeaderSort(FALSE);
    m_Grid.SetSortColumn(-1);
    m_Grid.SetEditable(TRUE);
    const struct { CButtonST* pButton; int nIcon; const char* pszTip; const char* pszText; } kLooks[] = {
        { &m_btnFont, 0, "Select Font", nullptr },
        { &m_btnUp, IDI_TOOL_UP, "Move item up", "Up" },
        { &m_btnDown, IDI_TOOL_DOWN, "Move item down", "Down" },
        { &m_btnDelete, IDI_TOOL_DELETE, "Delete current item", "Delete" },
        { &m_btnAdd, IDI_TOOL_ADD, "Add new item", "Add" },
        { &m_btnCancel, IDI_BUTTON_CANCEL, "Close this dialog", "Cancel" },
        { &m_btnOK, IDI_BUTTON_OK, "Ok", "Ok" },
        { &m_btnApply, 0, "Apply", "Apply" },
        { &m_btnCopy, IDI_TOOL_ADD, "Copy selected style", "Copy" },
        { &m_btnDeleteAll, IDI_TOOL_DELETE_ALL, "Delete all items", "Delete All" },
    };
    for (const auto& l : kLooks) {
        // An icon id of 0 leaves the button without an icon, and a null text below leaves its
        // caption alone.
        if (l.nIcon)
            l.pButton->SetIcon(l.nIcon, 16, 16);
        l.pButton->UseBalloonTooltip();
        l.pButton->SetTooltipText(TranslateText(l.pszTip));
        if (l.pszText)
            l.pButton->SetWindowText(TranslateText(l.pszText));
    }
    ShowEffectButtons();
    SetWindowText(TranslateText("Style Manager"));
    SetDlgItemText(1486, TranslateText("Text Color"));
    SetDlgItemText(1466, TranslateText("Back Color"));
    SetDlgItemText(1118, TranslateText("Hotkey"));
    m_preview.SetWindowText(TranslateText("is the example of current style"));
    // Character formats go to the selection, so the whole sample is selected to make them apply to
    // all of its text.
    m_preview.SetSel(0, -1);
    m_pickerText.SetColor(::GetSysColor(COLOR_WINDOWTEXT));
    m_pickerBack.SetColor(::GetSysColor(COLOR_WINDOW));
    Refresh();
    // m_iCurStyle counts from 0 and the header takes row 0, hence the + 1.
    SelectRow((g_pSettings ? g_pSettings->m_iCurStyle : 0) + 1);
    ShowSelectedStyle();
    return TRUE;
}

// The effect buttons show the format bar's pictures of their effects instead of a letter.
void CDlgSettingsStyles::ShowEffectButtons()
{
    const struct { CButtonST* pButton; int nImage; const char* pszTip; } kEffectLooks[] = {
        { &m_btnBold, 0, "Bold" },          { &m_btnItalic, 1, "Italic" },     { &m_btnUnderline, 2, "Underline" },
        { &m_btnBulleted, 10, "Bulleted" }, { &m_btnNumbered, 11, "Numeric" }, { &m_btnStrikeout, 3, "Stricout" },
    };
    // Cuts the format bar's bitmap into pictures 16 pixels wide, with magenta as the transparent
    // colour; nImage above is the index into them.
    HIMAGELIST hImages = ::ImageList_LoadImageA(AfxGetResourceHandle(), MAKEINTRESOURCEA(IDB_FORMAT_BAR), 16, 0,
                                                kMagenta, IMAGE_BITMAP, LR_CREATEDIBSECTION);
    for (const auto& l : kEffectLooks) {
        // ImageList_GetIcon makes a separate icon, so the image list can be destroyed after the
        // loop. If the bitmap did not load, the buttons keep their tooltips but get no picture.
        if (hImages)
            l.pButton->SetIconHandles(::ImageList_GetIcon(hImages, l.nImage, ILD_TRANSPARENT), nullptr, 16, 16);
        l.pButton->SetWindowText("");
        l.pButton->UseBalloonTooltip();
        l.pButton->SetTooltipText(TranslateText(l.pszTip));
    }
    if (hImages)
        ::ImageList_Destroy(hImages);
}

void CDlgSettingsStyles::FillGrid()
{
    // One row more than there are styles, for the header.
    m_Grid.SetRowCount(m_aStyles.GetSize() + 1);
    for (int i = 0; i < m_aStyles.GetSize(); ++i) {
        const CStyles* pStyle = m_aStyles[i];
        m_Grid.SetItemText(i + 1, 0, pStyle->m_strName);
        m_Grid.SetItemText(i + 1, 1, pStyle->m_strTime);
        m_Grid.SetItemText(i + 1, 2, pStyle->m_strHotKey);
        // Time and hot key are read-only in the grid, which leaves the name as the column to type
        // in. OR-ing the flag in keeps the cell's other state bits.
        for (int c = 1; c < 3; ++c)
            m_Grid.SetItemState(i + 1, c, m_Grid.GetItemState(i + 1, c) | GVIS_READONLY);
        // The item data leads from a row back to its style. It has to be written again whenever
        // the array's order or length changes.
        m_Grid.SetItemData(i + 1, 0, (LPARAM)i);
    }
    CBasedGridDlg::FillGrid();
}

// Gives null when the selected item data is not an index into m_aStyles; the callers take that as
// no selection. The array keeps ownership.
CStyles* CDlgSettingsStyles::SelectedStyle()
{
    LPARAM nIndex = GetSelectedItemData();
    return nIndex >= 0 && nIndex < m_aStyles.GetSize() ? m_aStyles[(int)nIndex] : nullptr;
}

void CDlgSettingsStyles::UpdateButtons()
{
    if (!m_hWnd)
        return;
    int nRow = GetSelectedRow();
    BOOL bSelected = SelectedStyle() != nullptr;
    m_btnDelete.EnableWindow(bSelected);
    m_btnCopy.EnableWindow(bSelected);
    m_hotKey.EnableWindow(bSelected);
    // The first style is in row 1 and the last in row count - 1. With three styles there are four
    // rows, so Up is off in row 1 and Down in row 3.
    m_btnUp.EnableWindow(bSelected && nRow > 1);
    m_btnDown.EnableWindow(bSelected && nRow < m_Grid.GetRowCount() - 1);
    m_btnDeleteAll.EnableWindow(m_aStyles.GetSize() > 0);
}

// Puts a style's formats on the whole sample text, or the defaults when pStyle is null. The mask
// in each format decides which attributes change; the rest of the preview stays as it was.
void CDlgSettingsStyles::ShowStyle(const CStyles* pStyle)
{
    m_preview.SetSel(0, -1);
    // Local copies are passed on, so neither the style nor the defaults can be altered by the
    // calls below.
    PARAFORMAT2 pf = pStyle ? pStyle->m_pf : m_defParaFormat;
    CHARFORMAT2A cf = pStyle ? pStyle->m_cf : m_defCharFormat;
    m_preview.SetParaFormat(pf);
    m_preview.SetSelectionCharFormat(cf);
    m_pickerText.SetColor(pStyle ? pStyle->m_cf.crTextColor : ::GetSysColor(COLOR_WINDOWTEXT));
    m_pickerBack.SetColor(pStyle ? pStyle->m_cf.crBackColor : ::GetSysColor(COLOR_WINDOW));
}

void CDlgSettingsStyles::ShowSelectedStyle()
{
    CStyles* pStyle = SelectedStyle();
    if (!pStyle) {
        // This changes the member itself, so a style that OnAdd creates afterwards also starts
        // with this mask.
        m_defParaFormat.dwMask = 0x800001FF;
        ShowStyle(nullptr);
        m_hotKey.SetHotKey(0, 0);
        // With -1 here OnEffect and OnBulleted stop early, and the -1 below makes CommitRow return
        // without storing anything.
        m_nShownStyle = -1;
        m_nEditedRow = -1;
    } else {
        m_hotKey.SetHotKey(pStyle->m_wVirtualKeyCode, pStyle->m_wModifiers);
        ShowStyle(pStyle);
        // Remembered together, so that CommitRow reads the name from the row whose formats are in
        // the preview.
        m_nShownStyle = (int)GetSelectedItemData();
        m_nEditedRow = GetSelectedRow();
    }
    UpdateButtons();
    ShowPreviewChecks();
}

// Sets the effect and list buttons from what the preview really holds, so handlers call it after
// changing the preview.
void CDlgSettingsStyles::ShowPreviewChecks()
{
    CHARFORMAT2A cf = {};
    cf.cbSize = sizeof cf;
    m_preview.GetSelectionCharFormat(cf);
    // The control clears a mask bit when the selected text is mixed in that attribute, and the
    // button then shows the indeterminate state.
    for (const CEffectButton& e : kEffects)
        CheckDlgButton(e.nID, !(cf.dwMask & e.dwMask) ? BST_INDETERMINATE : (cf.dwEffects & e.dwEffect) ? 1 : 0);
    PARAFORMAT2 pf = {};
    pf.cbSize = sizeof pf;
    m_preview.GetParaFormat(pf);
    CheckDlgButton(IDC_STYLE_BULLETED, pf.wNumbering == PFN_BULLET);
    CheckDlgButton(IDC_STYLE_NUMBERED, (pf.wNumbering & 2) != 0);
}

// Writes the key straight into the working style, without waiting for CommitRow, and refreshes the
// grid for its hot key column.
void CDlgSettingsStyles::OnHotKeyChange()
{
    CStyles* pStyle = SelectedStyle();
    if (!pStyle)
        return;
    m_hotKey.GetHotKey(pStyle->m_wVirtualKeyCode, pStyle->m_wModifiers);
    pStyle->m_strHotKey = m_hotKey.GetHotKeyName();
    Refresh();
}

// Changes one effect in the working style and then shows it in the preview. nID is the clicked
// button, looked up in kEffects.
void CDlgSettingsStyles::OnEffect(UINT nID)
{
    if (m_nShownStyle < 0 || m_nShownStyle >= m_aStyles.GetSize())
        return;
    CHARFORMAT2A& cf = m_aStyles[m_nShownStyle]->m_cf;
    for (const CEffectButton& e : kEffects) {
        if ((UINT)e.nID != nID)
            continue;
        // A specified effect is flipped; an unspecified one is switched on.
        if (cf.dwMask & e.dwMask)
            cf.dwEffects ^= e.dwEffect;
        else
            cf.dwEffects |= e.dwEffect;
        // Leaves this effect as the sole attribute in the mask, so ShowStyle does not overwrite
        // other character formatting in the preview, such as a font picked in OnFont.
        cf.dwMask = e.dwMask;
    }
    ShowStyle(m_aStyles[m_nShownStyle]);
    ShowPreviewChecks();
}

void CDlgSettingsStyles::OnBulleted()
{
    // Clears the button first; ShowPreviewChecks checks it again if the preview turns out to be
    // bulleted. With no style shown it stays cleared.
    CheckDlgButton(IDC_STYLE_BULLETED, 0);
    if (m_nShownStyle < 0 || m_nShownStyle >= m_aStyles.GetSize())
        return;
    PARAFORMAT2& pf = m_aStyles[m_nShownStyle]->m_pf;
    // Already bulleted, so the click removes the bullet. The indents are zeroed too, and their
    // mask bits are set because the control ignores fields that the mask does not name.
    if ((pf.dwMask & PFM_NUMBERING) && pf.wNumbering == PFN_BULLET) {
        pf.wNumbering = 0;
        pf.dxStartIndent = 0;
        pf.dxOffset = 0;
        pf.dwMask = PFM_STARTINDENT | PFM_OFFSET | PFM_NUMBERING;
    } else {
        pf.wNumbering = PFN_BULLET;
        pf.dwMask = PFM_NUMBERING;
        // An offset already present is kept: 360 stays 360, while 0 becomes 720 to make room for
        // the bullet.
        if (pf.dxOffset == 0) {
            pf.dxOffset = kBulletIndent;
            pf.dwMask |= PFM_STARTINDENT | PFM_OFFSET;
        }
    }
    ShowStyle(m_aStyles[m_nShownStyle]);
    ShowPreviewChecks();
}

// Unlike OnBulleted, this changes the preview alone. The style receives the numbering when
// CommitRow reads the preview back.
void CDlgSettingsStyles::OnNumbered()
{
    CheckDlgButton(IDC_STYLE_NUMBERED, 0);
    PARAFORMAT2 pf = {};
    pf.cbSize = sizeof pf;
    m_preview.GetParaFormat(pf);
    pf = CRTFView::NumberingToggled(pf, kBulletIndent);
    m_preview.SetParaFormat(pf);
    ShowPreviewChecks();
}

void CDlgSettingsStyles::OnFont()
{
    CHARFORMAT2A cf = {};
    cf.cbSize = sizeof cf;
    m_preview.GetSelectionCharFormat(cf);
    // CHARFORMAT2A begins with the fields of CHARFORMATA, which is what lets the cast hand it to
    // the dialog.
    CFontDialog dlg(reinterpret_cast<const CHARFORMATA&>(cf), CF_BOTH | CF_NOVECTORFONTS, nullptr, this);
    if (dlg.DoModal() != IDOK)
        return;
    CHARFORMAT2A chosen = {};
    dlg.GetCharFormat(reinterpret_cast<CHARFORMATA&>(chosen));
    // Set after the call, so the control reads the structure as CHARFORMAT2 whatever size the
    // dialog wrote. Fields the dialog does not fill stay zero.
    chosen.cbSize = sizeof chosen;
    m_preview.SetSelectionCharFormat(chosen);
    ShowPreviewChecks();
}

void CDlgSettingsStyles::SetPreviewColor(BOOL bText, COLORREF clr)
{
    CHARFORMAT2A cf = {};
    cf.cbSize = sizeof cf;
    // One mask bit limits the change to this colour. As dwEffects is zero, it also switches off
    // the automatic colour for the same attribute.
    cf.dwMask = bText ? CFM_COLOR : CFM_BACKCOLOR;
    if (bText)
        cf.crTextColor = clr;
    else
        cf.crBackColor = clr;
    m_preview.SetSelectionCharFormat(cf);
}

// wParam is the colour and lParam the picker's control id; an id other than the text picker's
// counts as the background.
LRESULT CDlgSettingsStyles::OnColorChosen(WPARAM wParam, LPARAM lParam)
{
    SetPreviewColor(lParam == IDC_STYLE_TEXT_COLOR, (COLORREF)wParam);
    return 0;
}

// Puts the colours now shown in both pickers on the preview. The style itself keeps its old ones
// until CommitRow.
void CDlgSettingsStyles::OnApplyColors()
{
    SetPreviewColor(TRUE, m_pickerText.GetColor());
    SetPreviewColor(FALSE, m_pickerBack.GetColor());
}

// Stores the edited name and the preview's formats in the style at nIndex. FALSE means that the
// name was refused; an index or row out of range has nothing to store and gives TRUE, so it does
// not hold up OnOK.
BOOL CDlgSettingsStyles::CommitRow(int nIndex)
{
    if (nIndex < 0 || nIndex >= m_aStyles.GetSize() || m_nEditedRow < 1 || m_nEditedRow >= m_Grid.GetRowCount())
        return TRUE;
    CStyles* pStyle = m_aStyles[nIndex];
    CString strName = m_Grid.GetItemText(m_nEditedRow, 0);
    // Names are kept without outer blanks and with underscores inside: " My style " becomes
    // "My_style".
    strName.Trim();
    strName.Replace(' ', '_');
    CString strProblem = CStyleNames::Problem(strName, m_aStyles, pStyle);
    if (!strProblem.IsEmpty()) {
        CNoteTreeHooks::pfnShowWarning(strProblem, "Warning");
        // Puts the old name back in the cell. The style's formats and time are not touched, and
        // the preview keeps its changes.
        m_Grid.SetItemText(m_nEditedRow, 0, pStyle->m_strName);
        return FALSE;
    }
    pStyle->m_strName = strName;
    pStyle->m_strTime = Now();
    // The control needs cbSize before it fills the structure, here and for the paragraph format
    // below.
    pStyle->m_cf.cbSize = sizeof pStyle->m_cf;
    m_preview.GetSelectionCharFormat(pStyle->m_cf);
    pStyle->m_pf.cbSize = sizeof pStyle->m_pf;
    m_preview.GetParaFormat(pStyle->m_pf);
    return TRUE;
}

void CDlgSettingsStyles::OnAdd()
{
    // Saves the current style first, because ShowSelectedStyle below overwrites the preview. The
    // result is not checked: after a refused name the new style is added all the same.
    if (SelectedStyle())
        CommitRow((int)GetSelectedItemData());
    CStyles* pStyle = new CStyles;
    pStyle->m_strName = CStyleNames::NextFree("Style#", (int)m_aStyles.GetSize(), m_aStyles);
    pStyle->m_strTime = Now();
    pStyle->m_cf = m_defCharFormat;
    pStyle->m_pf = m_defParaFormat;
    m_aStyles.Add(pStyle);
    Refresh();
    // The new style was added at the end of the array, so it is in the last row.
    SelectRow(m_Grid.GetRowCount() - 1);
    ShowSelectedStyle();
}

void CDlgSettingsStyles::OnCopy()
{
    CStyles* pSource = SelectedStyle();
    CStyles* pStyle = new CStyles;
    // The formats come from the stored style, not from the preview, so changes not yet committed
    // are missing from the copy.
    if (pSource) {
        pStyle->m_strName = CStyleNames::Generated(pSource->m_strName, m_aStyles);
        pStyle->m_strTime = pSource->m_strTime;
        pStyle->m_strHotKey = pSource->m_strHotKey;
        pStyle->m_cf = pSource->m_cf;
        pStyle->m_pf = pSource->m_pf;
    } else {
        pStyle->m_strName = CStyleNames::NextFree("Style#", (int)m_aStyles.GetSize(), m_aStyles);
    }
    m_aStyles.Add(pStyle);
    Refresh();
    ShowSelectedStyle();
}

void CDlgSettingsStyles::OnDelete()
{
    LPARAM nIndex = GetSelectedItemData(TRUE);
    if (nIndex < 0 || nIndex >= m_aStyles.GetSize())
        return;
    // The array holds bare pointers, so the object is deleted before its entry goes. Later styles
    // move down by one index, which makes the old item data stale until the grid is filled again.
    delete m_aStyles[(int)nIndex];
    m_aStyles.RemoveAt((int)nIndex);
    Refresh();
    ShowSelectedStyle();
}

void CDlgSettingsStyles::OnDeleteAll()
{
    // An answer other than Yes leaves the list alone. Even after Yes only the working copies go,
    // and Cancel still keeps the frame's styles.
    if (CNoteTreeHooks::pfnAskOnce("Are you sure to delete all styles?", "Style", "Question") != IDYES)
        return;
    FreeStyles();
    Refresh();
    ShowSelectedStyle();
}

// Swaps the selected style with the one nBy places away and does nothing if that lies outside the
// array. Index 2 moved by -1 swaps with index 1 and is then selected in row 2.
void CDlgSettingsStyles::MoveSelected(int nBy)
{
    LPARAM nIndex = GetSelectedItemData(TRUE);
    int nOther = (int)nIndex + nBy;
    if (nIndex < 0 || nOther < 0 || nOther >= m_aStyles.GetSize())
        return;
    CStyles* pStyle = m_aStyles[(int)nIndex];
    m_aStyles[(int)nIndex] = m_aStyles[nOther];
    m_aStyles[nOther] = pStyle;
    Refresh();
    SelectRow(nOther + 1);
    ShowSelectedStyle();
}

void CDlgSettingsStyles::OnOK()
{
    // A refused name keeps the dialog open, before the frame's list has been touched.
    if (SelectedStyle() && !CommitRow((int)GetSelectedItemData()))
        return;
    CMainFrame* pFrame = g_pMainFrame;
    CStylesArray& aStyles = CMainFrame::Styles();
    CStylesStore::Clear(aStyles);
    // Fresh copies again, because FreeStyles below deletes the working ones.
    for (int i = 0; i < m_aStyles.GetSize(); ++i)
        aStyles.Add(CopyOf(*m_aStyles[i]));
    if (pFrame) {
        pFrame->SaveStyles();
        CComboBox& combo = pFrame->GetStyleCombo();
        if (combo.GetSafeHwnd()) {
            // Runs backwards, since deleting a string moves the later ones down by one.
            for (int i = combo.GetCount() - 1; i >= 0; --i)
                combo.DeleteString(i);
            for (int i = 0; i < aStyles.GetSize(); ++i)
                combo.AddString(aStyles[i]->m_strName);
            // Refilling the combo loses its selection, so the current style is selected anew, by
            // index.
            combo.SetCurSel(g_pSettings ? g_pSettings->m_iCurStyle : 0);
        }
    }
    FreeStyles();
    CBasedGridDlg::OnOK();
}

// The frame's list has not changed so far, so freeing the working copies is all that undoing
// takes.
void CDlgSettingsStyles::OnCancel()
{
    FreeStyles();
    CBasedGridDlg::OnCancel();
}
