/*
 * Runs a toolbar with combo boxes for font name, font size and zoom. Font changes travel as
 * WM_NOTIFY messages to the bar's owner: FBN_GETFORMAT asks for the selection's format and
 * FBN_SETFORMAT carries a new one when a combo loses focus. Zoom goes straight to the active view
 * instead. OnUpdateCmdUI brings the combos back in line with the text, but leaves them alone while
 * the user is working in them. The constructor measures the font before OnCreate sizes the combos
 * from it.
 */
#include "richtext/FormatBar.h"
#include "app/BasedApp.h"
#include "framework/FrameWnd.h"
#include "mainwnd/NoteTreeHooks.h"
#include "mainwnd/NoteViews.h"
#include "richtext/ForRTF.h"
#include "richtext/PointSize.h"
#include "richtext/RTFView.h"
#include "richtext/ZoomList.h"
#include <cstring>

// Asks OnUpdateCmdUI to copy the view's zoom into the combo, which then clears it.
BYTE g_bZoomChangedByWheel = 0;

IMPLEMENT_DYNAMIC(CFormatBar, CToolBarEx)

BEGIN_MESSAGE_MAP(CFormatBar, CToolBarEx)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_CONTROL(CBN_SETFOCUS, CFormatBar::kFontName, OnComboSetFocus)
    ON_CONTROL(CBN_KILLFOCUS, CFormatBar::kFontName, OnFontNameKillFocus)
    ON_CONTROL(CBN_CLOSEUP, CFormatBar::kFontName, OnComboCloseUp)
    ON_CONTROL(CBN_SETFOCUS, CFormatBar::kFontSize, OnComboSetFocus)
    ON_CONTROL(CBN_KILLFOCUS, CFormatBar::kFontSize, OnSizeKillFocus)
    ON_CONTROL(CBN_DROPDOWN, CFormatBar::kFontSize, OnSizeDropDown)
    ON_CONTROL(CBN_CLOSEUP, CFormatBar::kFontSize, OnComboCloseUp)
    ON_CONTROL(CBN_KILLFOCUS, CFormatBar::kZoom, ApplyZoom)
    ON_CONTROL(CBN_CLOSEUP, CFormatBar::kZoom, OnComboCloseUp)
END_MESSAGE_MAP()

namespace
{
// A combo's height at creation includes its dropped list, so this sets the list's room and not the
// height of the closed box.
const int kDropHeight = 200;
const int kNameChars = 32;
// Enough for the largest size, 1638, or for one such as 10.5.
const int kSizeChars = 4;

CString Message(UINT nID, const char* pszDefault)
{
    CString text;
    if (!text.LoadString(nID))
        text = pszDefault;
    return text;
}

CRTFView* CurrentRtfView()
{
    return g_pActiveView && g_pActiveView->IsKindOf(RUNTIME_CLASS(CRTFView)) ? static_cast<CRTFView*>(g_pActiveView)
                                                                             : nullptr;
}
}

CFormatBar::CFormatBar()
{
    // Borrows the shared screen DC when there is one; only a DC obtained here may be released
    // below.
    HDC hDC = g_pForRTF && g_pForRTF->m_dcScreen ? g_pForRTF->m_dcScreen : ::GetDC(nullptr);
    HGDIOBJ hOld = ::SelectObject(hDC, ::GetStockObject(g_pForRTF ? g_pForRTF->m_nDefaultFont : DEFAULT_GUI_FONT));
    TEXTMETRICA tm = {};
    ::GetTextMetricsA(hDC, &tm);
    ::SelectObject(hDC, hOld);
    if (!g_pForRTF || hDC != g_pForRTF->m_dcScreen)
        ::ReleaseDC(nullptr, hDC);
    m_szBaseUnits = CSize(tm.tmAveCharWidth, tm.tmHeight);
    // MeasureItem reads this height, so it has to be set before the font-name combo is created.
    g_nComboItemHeight = tm.tmHeight;
}

CFormatBar::~CFormatBar()
{
    // Destroys combo windows that outlived the bar's own window, while the member objects are
    // still whole.
    if (m_comboZoom.GetSafeHwnd())
        m_comboZoom.DestroyWindow();
    if (m_comboFontSize.GetSafeHwnd())
        m_comboFontSize.DestroyWindow();
    if (m_comboFontName.GetSafeHwnd())
        m_comboFontName.DestroyWindow();
}

int CFormatBar::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CToolBarEx::OnCreate(lpcs) == -1)
        return -1;
    const DWORD dwCommon = WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP;
    // Widths follow the font: at an average character width of 7 pixels the name combo is 224 wide
    // and the other two are 70.
    CRect rect(0, 0, m_szBaseUnits.cx * 32, kDropHeight);
    // CBS_HASSTRINGS makes the owner-drawn list keep its strings, which the text lookups and
    // searches of CFontComboBox depend on.
    if (!m_comboFontName.Create(dwCommon | CBS_DROPDOWN | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS | CBS_SORT |
                                    CBS_AUTOHSCROLL,
                                rect, this, kFontName))
        return -1;
    m_comboFontName.LimitText(kNameChars);
    rect.right = m_szBaseUnits.cx * 10;
    if (!m_comboFontSize.Create(dwCommon | CBS_DROPDOWN, rect, this, kFontSize))
        return -1;
    if (!m_comboZoom.Create(dwCommon | CBS_DROPDOWNLIST, rect, this, kZoom))
        return -1;
    m_comboFontSize.LimitText(kSizeChars);
    m_comboFontName.BuildFontList(DEFAULT_CHARSET);

    HFONT hFont = (HFONT)::GetStockObject(g_pForRTF ? g_pForRTF->m_nDefaultFont : DEFAULT_GUI_FONT);
    m_comboFontName.SendMessage(WM_SETFONT, (WPARAM)hFont);
    m_comboZoom.SendMessage(WM_SETFONT, (WPARAM)hFont);
    // Must come after both the filling and WM_SETFONT, since it measures the rows in the combo's
    // current font.
    m_comboFontName.FitDroppedWidth();
    for (int i = 0; i < CZoomList::kCount; ++i)
        m_comboZoom.AddString(CZoomList::Text(i));
    int nZoom = g_pBasedApp ? g_pBasedApp->GetSettingInt("CFormatBar", "Zoom", CZoomList::kDefaultIndex)
                            : CZoomList::kDefaultIndex;
    // The setting holds a row index. A value outside the list, including the -1 saved when nothing
    // was selected, falls back to the default row.
    if (nZoom < 0 || nZoom >= CZoomList::kCount)
        nZoom = CZoomList::kDefaultIndex;
    m_comboZoom.SetCurSel(nZoom);
    return 0;
}

void CFormatBar::OnDestroy()
{
    // The selection has to be read while the combo's window still exists.
    if (g_pBasedApp && m_comboZoom.GetSafeHwnd())
        g_pBasedApp->WriteSettingInt("CFormatBar", "Zoom", m_comboZoom.GetCurSel());
    CToolBarEx::OnDestroy();
}

void CFormatBar::LayoutCombos()
{
    // Index -1 addresses the selection field rather than a list row. Giving the name combo the
    // size combo's height makes the closed boxes line up.
    int nHeight = (int)m_comboFontSize.SendMessage(CB_GETITEMHEIGHT, (WPARAM)-1);
    m_comboFontName.SendMessage(CB_SETITEMHEIGHT, (WPARAM)-1, nHeight);
    CRect rcName;
    m_comboFontName.GetWindowRect(&rcName);
    struct { CComboBox* pCombo; int nSlot; UINT nID; } slots[] = {
        { &m_comboFontName, 0, kFontName }, { &m_comboFontSize, 2, kFontSize }, { &m_comboZoom, 4, kZoom },
    };
    // Buttons 0, 2 and 4 become separators as wide as their combos, which are then laid over them.
    // Each slot is widened before its rectangle is read, and going left to right means later slots
    // already include the earlier widths.
    for (auto& s : slots) {
        CRect rcCombo;
        s.pCombo->GetWindowRect(&rcCombo);
        SetButtonInfo(s.nSlot, s.nID, TBSTYLE_SEP, rcCombo.Width());
        CRect rcSlot;
        GetItemRect(s.nSlot, &rcSlot);
        // Centred by the name combo's height: a slot 30 high and a combo 22 high give an offset of
        // 4.
        s.pCombo->SetWindowPos(nullptr, rcSlot.left, rcSlot.top + (rcSlot.Height() - rcName.Height()) / 2, 0, 0,
                               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

CWnd* CFormatBar::NotifyTarget() const
{
    // The dock site comes first, then the frame; the parent window is used when neither has a live
    // window.
    CWnd* pOwner = m_pDockSite ? m_pDockSite : FindFrame();
    return pOwner && pOwner->GetSafeHwnd() ? pOwner : GetParent();
}

LRESULT CFormatBar::NotifyOwner(UINT nCode)
{
    CWnd* pTarget = NotifyTarget();
    if (!pTarget)
        return 0;
    // A stack structure is enough because SendMessage returns only after the handler has finished.
    NMHDR nm = { GetSafeHwnd(), (UINT_PTR)GetDlgCtrlID(), nCode };
    return pTarget->SendMessage(WM_NOTIFY, nm.idFrom, (LPARAM)&nm);
}

LRESULT CFormatBar::NotifyOwner(UINT nCode, CHARFORMAT2A& cf)
{
    CWnd* pTarget = NotifyTarget();
    if (!pTarget)
        return 0;
    FormatBarNotify block;
    block.nmhdr.hwndFrom = GetSafeHwnd();
    block.nmhdr.idFrom = (UINT_PTR)GetDlgCtrlID();
    block.nmhdr.code = nCode;
    block.cf = cf;
    block.cf.cbSize = sizeof(CHARFORMAT2A);
    LRESULT result = pTarget->SendMessage(WM_NOTIFY, block.nmhdr.idFrom, (LPARAM)&block);
    // The handler may have filled in the block, so its format is copied back; SyncWithSelection
    // gets the selection's format this way. Without a target cf stays unchanged.
    cf = block.cf;
    return result;
}

void CFormatBar::ApplyZoom()
{
    // Sent before the checks, so the owner hears of the lost focus even when no zoom can be set.
    NotifyOwner(NM_KILLFOCUS);
    int nNumerator = 0, nDenominator = 0;
    if (!g_pActiveView || !g_pActiveView->GetSafeHwnd() ||
        !CZoomList::RatioOf(CZoomList::LeadingNumber(m_comboZoom.GetCurrentText()), nNumerator, nDenominator))
        return;
    // setting the zoom lays the whole text out again: a long note shows slowly enough
    int nNow = 0, nNowDenominator = 0;
    g_pActiveView->SendMessage(EM_GETZOOM, (WPARAM)&nNow, (LPARAM)&nNowDenominator);
    // The control reports 0/0 when no zoom is set, and this makes it comparable as 1/1.
    if (nNowDenominator == 0)
        nNow = nNowDenominator = 1;  // no zoom
    // Cross-multiplying compares the ratios without division: 3/2 and 150/100 both give 300, so no
    // message is sent. The wider type keeps the products from overflowing.
    if ((long long)nNow * nDenominator != (long long)nNumerator * nNowDenominator)
        g_pActiveView->SendMessage(EM_SETZOOM, nNumerator, nDenominator);
}

void CFormatBar::SyncWithSelection()
{
    CHARFORMAT2A cf = {};
    cf.cbSize = sizeof(cf);
    // Without a target dwMask stays 0, so the size combo is left as it is.
    if (NotifyTarget())
        NotifyOwner(FBN_GETFORMAT, cf);
    // A rich edit control clears the mask bit of an attribute that varies within the selection, so
    // both bits mean one face in one character set.
    if ((cf.dwMask & (CFM_FACE | CFM_CHARSET)) == (CFM_FACE | CFM_CHARSET)) {
        m_comboFontName.SelectFace(cf.szFaceName, cf.bCharSet);
    } else {
        CRTFView* pView = CurrentRtfView();
        if (pView && pView->HasSelection())
            m_comboFontName.SelectText(m_comboFontName.GetCurrentText(), FALSE);
        else
            m_comboFontName.SelectText("", FALSE);
    }
    if (cf.dwMask & CFM_SIZE)
        m_comboFontSize.SetTwipSize(cf.yHeight);
}

BOOL CFormatBar::FocusIn(const CWnd& combo) const
{
    return AfxHasFocusWithin(combo.GetSafeHwnd());
}

void CFormatBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler)
{
    CToolBarEx::OnUpdateCmdUI(pTarget, bDisableIfNoHndler);
    // Syncing while either font combo has the focus would overwrite what the user is typing.
    if (!FocusIn(m_comboFontName) && !FocusIn(m_comboFontSize))
        SyncWithSelection();
    // While the zoom combo has the focus the flag stays set, so the wheel's change is picked up on
    // a later update.
    if (!FocusIn(m_comboZoom) && g_bZoomChangedByWheel && g_pActiveView && g_pActiveView->GetSafeHwnd()) {
        int nNumerator = 0, nDenominator = 0;
        g_pActiveView->SendMessage(EM_GETZOOM, (WPARAM)&nNumerator, (LPARAM)&nDenominator);
        m_comboZoom.SetCurSel(CZoomList::IndexFromText(CZoomList::TextFromRatio(nNumerator, nDenominator)));
        g_bZoomChangedByWheel = 0;
    }
}

void CFormatBar::OnComboSetFocus()
{
    NotifyOwner(NM_SETFOCUS);
}

void CFormatBar::OnComboCloseUp()
{
    // Picking a row changes no format here; that happens when the combo loses focus.
    NotifyOwner(NM_RETURN);
}

void CFormatBar::OnFontNameKillFocus()
{
    NotifyOwner(NM_KILLFOCUS);
    m_comboFontName.SelectText(m_comboFontName.GetCurrentText(), FALSE);
    CString strFace = m_comboFontName.GetCurrentText();
    if (strFace.IsEmpty())
        return;
    CHARFORMAT2A cf = {};
    cf.cbSize = sizeof(cf);
    cf.dwMask = CFM_FACE | CFM_CHARSET;
    // A row may read "Arial (Greek)", which is no face name, so the name and character set come
    // from its entry. A typed name without a row is sent as it stands with DEFAULT_CHARSET.
    int nIndex = m_comboFontName.FindStringExact(-1, strFace);
    FontListEntry* pEntry = nIndex != CB_ERR ? m_comboFontName.EntryOf(nIndex) : nullptr;
    if (pEntry) {
        // Copies at most 31 characters and the terminator, which is all szFaceName holds.
        lstrcpynA(cf.szFaceName, pEntry->m_strName, LF_FACESIZE);
        cf.bCharSet = pEntry->m_nCharSet;
        cf.bPitchAndFamily = pEntry->m_nPitchAndFamily;
    } else {
        lstrcpynA(cf.szFaceName, strFace, LF_FACESIZE);
        cf.bCharSet = DEFAULT_CHARSET;
        cf.bPitchAndFamily = 0;
    }
    NotifyOwner(FBN_SETFORMAT, cf);
}

int CFormatBar::CheckedTwipSize(BOOL bShowMessage)
{
    int nTwips = m_comboFontSize.GetTwipSize();
    if (nTwips == CPointSize::kNotANumber) {
        if (bShowMessage)
            CNoteTreeHooks::pfnShowInformation(Message(221, "This is not a valid number."));
        return CPointSize::kNotANumber;
    }
    // An empty text is not an error and comes back as kEmpty. A number out of range is reported
    // and then returned as kNotANumber, so callers have a single failure value to test.
    if (nTwips != CPointSize::kEmpty && !CPointSize::IsValidTwips(nTwips)) {
        if (bShowMessage)
            CNoteTreeHooks::pfnShowInformation(Message(222, "The number must be between 1 and 1638."));
        return CPointSize::kNotANumber;
    }
    return nTwips;
}

void CFormatBar::OnSizeKillFocus()
{
    NotifyOwner(NM_KILLFOCUS);
    int nTwips = CheckedTwipSize(TRUE);
    // Negative results stand for no usable size, and the text keeps its format.
    if (nTwips < 0)
        return;
    CHARFORMAT2A cf = {};
    cf.cbSize = sizeof(cf);
    cf.dwMask = CFM_SIZE;
    // yHeight is in twips, 20 to the point, so 12 points are sent as 240.
    cf.yHeight = nTwips;
    NotifyOwner(FBN_SETFORMAT, cf);
}

void CFormatBar::OnSizeDropDown()
{
    CString strFace = m_comboFontName.GetCurrentText();
    int nIndex = m_comboFontName.FindStringExact(-1, strFace);
    // FillSizes needs the bare face name, without the script a row may show.
    if (FontListEntry* pEntry = nIndex != CB_ERR ? m_comboFontName.EntryOf(nIndex) : nullptr)
        strFace = pEntry->m_strName;
    // Read before the list is refilled, so the size can be put back at the end; an unusable text
    // is replaced by the last size.
    int nTwips = CheckedTwipSize(TRUE);
    if (nTwips == CPointSize::kNotANumber)
        nTwips = m_comboFontSize.m_nTwipsLast;
    HDC hDC = g_pForRTF && g_pForRTF->m_dcScreen ? g_pForRTF->m_dcScreen : ::GetDC(nullptr);
    m_comboFontSize.FillSizes(hDC, strFace);
    // Each fallback runs only if the list is still empty: first the sizes of Arial, then the
    // standard ones.
    if (m_comboFontSize.GetCount() == 0)
        m_comboFontSize.FillSizes(hDC, "Arial");
    if (m_comboFontSize.GetCount() == 0)
        m_comboFontSize.FillStandardSizes();  // a screen without Arial: the face is drawn scaled
    if (!g_pForRTF || hDC != g_pForRTF->m_dcScreen)
        ::ReleaseDC(nullptr, hDC);
    m_comboFontSize.SetTwipSize(nTwips);
}

BOOL CharFormatEquals(const CHARFORMAT2A& a, const CHARFORMAT2A& b)
{
    // Compared by field because bytes after the name's terminator may differ between equal names.
    // Values count even when dwMask doesn't mark them as valid, so both structures should be
    // filled in the same way.
    return a.dwMask == b.dwMask && a.dwEffects == b.dwEffects && a.yHeight == b.yHeight && a.yOffset == b.yOffset
           && a.crTextColor == b.crTextColor && a.bPitchAndFamily == b.bPitchAndFamily
           && strncmp(a.szFaceName, b.szFaceName, LF_FACESIZE) == 0;
}

BOOL ParaFormatEquals(const PARAFORMAT2& a, const PARAFORMAT2& b)
{
    if (a.dwMask != b.dwMask || a.wNumbering != b.wNumbering || a.wEffects != b.wEffects
        || a.dxStartIndent != b.dxStartIndent || a.dxRightIndent != b.dxRightIndent || a.dxOffset != b.dxOffset
        || a.cTabCount != b.cTabCount || a.dySpaceBefore != b.dySpaceBefore || a.dySpaceAfter != b.dySpaceAfter
        || a.dyLineSpacing != b.dyLineSpacing || a.sStyle != b.sStyle || a.bLineSpacingRule != b.bLineSpacingRule
        || a.bOutlineLevel != b.bOutlineLevel || a.wShadingWeight != b.wShadingWeight
        || a.wShadingStyle != b.wShadingStyle || a.wNumberingStart != b.wNumberingStart
        || a.wNumberingStyle != b.wNumberingStyle || a.wNumberingTab != b.wNumberingTab
        || a.wBorderSpace != b.wBorderSpace || a.wBorderWidth != b.wBorderWidth || a.wBorders != b.wBorders)
        return FALSE;
    // The tab counts are already known to be equal, so one serves for both. Only the tabs in use
    // are compared, as later array slots may hold leftovers, and the limit keeps the comparison
    // inside rgxTabs.
    const int nTabs = a.cTabCount < MAX_TAB_STOPS ? a.cTabCount : MAX_TAB_STOPS;
    return memcmp(a.rgxTabs, b.rgxTabs, nTabs * sizeof(a.rgxTabs[0])) == 0;
}
