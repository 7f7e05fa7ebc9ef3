/*
 * Fills an owner-drawn combo box with the screen's fonts and draws its rows. BuildFontList runs a
 * GDI enumeration whose callbacks collect heap entries in m_arrayFontDesc, then turns them into
 * rows and hands each entry to its row as item data. From then on drawing and face selection read
 * the entry through that item data. The entries have to be deleted before their rows or the window
 * go, which BuildFontList and OnDestroy do through DeleteEntries.
 */
#include "richtext/FontComboBox.h"
#include "resources/resource.h"
#include "richtext/ForRTF.h"
#include <cstring>

int g_nComboItemHeight = 15;

IMPLEMENT_DYNAMIC(CFontComboBox, CLocalComboBox)

BEGIN_MESSAGE_MAP(CFontComboBox, CLocalComboBox)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace
{
const BYTE kMacCharSet = 77;

int CALLBACK EnumFamiliesEx(const LOGFONTA* plf, const TEXTMETRICA*, DWORD nFontType, LPARAM lParam)
{
    if (nFontType & RASTER_FONTTYPE)
        return 1;
    // EnumFontFamiliesEx passes an ENUMLOGFONTEX behind the LOGFONT pointer, so the script name
    // can be read after the cast.
    const auto* pelf = reinterpret_cast<const ENUMLOGFONTEXA*>(plf);
    reinterpret_cast<CFontComboBox*>(lParam)->AddFontEntry(
        plf->lfFaceName, (const char*)pelf->elfScript, plf->lfCharSet, plf->lfPitchAndFamily,
        (nFontType & TRUETYPE_FONTTYPE) ? FontListEntry::kTrueType : 0);
    return 1;
}

int CALLBACK EnumFamilies(const LOGFONTA* plf, const TEXTMETRICA*, DWORD nFontType, LPARAM lParam)
{
    if (nFontType & RASTER_FONTTYPE)
        return 1;
    reinterpret_cast<CFontComboBox*>(lParam)->AddFontEntry(
        plf->lfFaceName, "", plf->lfCharSet, plf->lfPitchAndFamily,
        (nFontType & TRUETYPE_FONTTYPE) ? FontListEntry::kTrueType : 0);
    return 1;
}
}

CFontComboBox::~CFontComboBox()
{
    // Frees only entries still waiting in the array; those handed to rows are freed by
    // DeleteEntries.
    for (int i = 0; i < m_arrayFontDesc.GetSize(); ++i)
        delete static_cast<FontListEntry*>(m_arrayFontDesc[i]);
}

FontListEntry* CFontComboBox::EntryOf(int nIndex) const
{
    DWORD_PTR data = GetItemData(nIndex);
    return data == (DWORD_PTR)CB_ERR ? nullptr : reinterpret_cast<FontListEntry*>(data);
}

void CFontComboBox::DeleteEntries()
{
    if (!GetSafeHwnd())
        return;
    for (int i = 0; i < GetCount(); ++i) {
        delete EntryOf(i);
        // Cleared so that a later EntryOf or DeleteEntries finds null rather than a freed pointer.
        SetItemData(i, 0);
    }
}

void CFontComboBox::BuildFontList(BYTE nCharSet)
{
    CString strCurrent = GetCurrentText();
    DeleteEntries();
    ResetContent();
    HDC hDC = g_pForRTF && g_pForRTF->m_dcScreen ? g_pForRTF->m_dcScreen : nullptr;
    HDC hOwnDC = hDC ? nullptr : ::GetDC(nullptr);
    if (!g_pForRTF || g_pForRTF->m_bWin4) {
        LOGFONTA lf = {};
        // With an empty face name, DEFAULT_CHARSET lists a face once for each of its character
        // sets, which is where repeated names come from.
        lf.lfCharSet = nCharSet;
        ::EnumFontFamiliesExA(hDC ? hDC : hOwnDC, &lf, (FONTENUMPROCA)EnumFamiliesEx, (LPARAM)this, 0);
    } else {
        ::EnumFontFamiliesA(hDC ? hDC : hOwnDC, nullptr, (FONTENUMPROCA)EnumFamilies, (LPARAM)this);
    }
    if (hOwnDC)
        ::ReleaseDC(nullptr, hOwnDC);

    int nCount = (int)m_arrayFontDesc.GetSize();
    for (int i = 0; i < nCount; ++i) {
        auto* pEntry = static_cast<FontListEntry*>(m_arrayFontDesc[i]);
        // A name is repeated when another entry has it too; the script then tells the rows apart,
        // as in "Arial (Greek)". A name found once stays bare.
        BOOL bRepeated = FALSE;
        for (int j = 0; j < nCount && !bRepeated; ++j)
            bRepeated = j != i && static_cast<FontListEntry*>(m_arrayFontDesc[j])->m_strName == pEntry->m_strName;
        CString strRow = pEntry->m_strName;
        if (bRepeated && !pEntry->m_strScript.IsEmpty())
            strRow += " (" + pEntry->m_strScript + ")";
        // On a sorted list the new row can land anywhere, so the entry is attached at the index
        // AddString returns. Without a row nothing would own the entry, so it is deleted.
        int nIndex = AddString(strRow);
        if (nIndex < 0)
            delete pEntry;
        else
            SetItemData(nIndex, (DWORD_PTR)pEntry);
    }
    // The rows own the entries now, so the pointers are dropped without deleting them.
    m_arrayFontDesc.RemoveAll();
    SelectText(strCurrent, FALSE);
}

void CFontComboBox::FitDroppedWidth()
{
    HDC hDC = ::GetDC(m_hWnd);
    HGDIOBJ hOld = ::SelectObject(hDC, (HFONT)SendMessage(WM_GETFONT));
    int nWidest = 0;
    CString strRow;
    for (int i = 0; i < GetCount(); ++i) {
        GetLBText(i, strRow);
        SIZE size = {};
        ::GetTextExtentPoint32A(hDC, strRow, strRow.GetLength(), &size);
        // With a widest row of 150 pixels, a 17-pixel scroll bar and 1-pixel borders, the
        // requested width is 22 + 150 + 4 + 17 + 2 = 195 pixels.
        nWidest = size.cx > nWidest ? size.cx : nWidest;
    }
    ::SelectObject(hDC, hOld);
    ::ReleaseDC(m_hWnd, hDC);
    // the glyph column, the text, a margin and the list's scroll bar
    SetDroppedWidth(kTextLeft + nWidest + 4 + ::GetSystemMetrics(SM_CXVSCROLL) + 2 * ::GetSystemMetrics(SM_CXBORDER));
}

void CFontComboBox::AddFontEntry(const char* lpszName, const char* lpszScript, BYTE nCharSet,
                                 BYTE nPitchAndFamily, DWORD dwFlags)
{
    if (nCharSet == kMacCharSet)
        return;
    // On double-byte systems a leading @ marks the vertical-writing variant of a face.
    if (::GetSystemMetrics(SM_DBCSENABLED) && lpszName[0] == '@')
        return;
    auto* pEntry = new FontListEntry;
    pEntry->m_strName = CString(lpszName).Left(31);
    pEntry->m_strScript = lpszScript;
    pEntry->m_nCharSet = nCharSet;
    pEntry->m_nPitchAndFamily = nPitchAndFamily;
    pEntry->m_dwFlags = dwFlags;
    m_arrayFontDesc.Add(pEntry);
}

void CFontComboBox::SelectFace(const char* lpszFace, BYTE nCharSet)
{
    // FindString matches prefixes, so "Arial" also stops at "Arial Black" and "Arial (Greek)".
    // Comparing the entry's bare name drops the first and keeps the second if its character set
    // fits.
    int nFirst = FindString(-1, lpszFace);
    for (int nIndex = nFirst; nIndex != CB_ERR;) {
        FontListEntry* pEntry = EntryOf(nIndex);
        if (pEntry && (nCharSet == DEFAULT_CHARSET || nCharSet == pEntry->m_nCharSet) &&
            pEntry->m_strName == lpszFace) {
            if (GetCurSel() != nIndex)
                SetCurSel(nIndex);
            return;
        }
        nIndex = FindString(nIndex, lpszFace);
        if (nIndex == nFirst)
            break;  // the search came round
    }
    SelectText(lpszFace, TRUE);
}

void CFontComboBox::MeasureItem(LPMEASUREITEMSTRUCT lpMIS)
{
    RECT rc = {};
    if (GetSafeHwnd())
        GetWindowRect(&rc);
    lpMIS->itemWidth = rc.right - rc.left;
    lpMIS->itemHeight = g_nComboItemHeight > 15 ? g_nComboItemHeight : 15;
}

void CFontComboBox::DrawItem(LPDRAWITEMSTRUCT lpDIS)
{
    HDC hDC = lpDIS->hDC;
    RECT rc = lpDIS->rcItem;
    if (lpDIS->itemState & ODS_FOCUS)
        ::DrawFocusRect(hDC, &rc);
    int nSaved = ::SaveDC(hDC);
    COLORREF clrBack = ::GetBkColor(hDC);
    if (lpDIS->itemState & ODS_SELECTED) {
        clrBack = ::GetSysColor(COLOR_HIGHLIGHT);
        ::SetTextColor(hDC, ::GetSysColor(COLOR_HIGHLIGHTTEXT));
    }
    HBRUSH hBrush = ::CreateSolidBrush(clrBack);
    ::FillRect(hDC, &rc, hBrush);
    ::DeleteObject(hBrush);
    ::SetBkMode(hDC, TRANSPARENT);
    // An itemID of -1 means there is no row to read: only the background is painted.
    if ((int)lpDIS->itemID < 0) {
        ::RestoreDC(hDC, nSaved);
        return;
    }
    auto* pEntry = reinterpret_cast<FontListEntry*>(lpDIS->itemData);
    if (pEntry && (pEntry->m_dwFlags & FontListEntry::kTrueType)) {
        HBITMAP hGlyph = (HBITMAP)::LoadImageA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDB_TRUETYPE_GLYPH),
                                               IMAGE_BITMAP, 0, 0, LR_DEFAULTCOLOR);
        if (hGlyph) {
            // The 16 by 15 glyph starts at x 16 in the bitmap and is ANDed in, so its white parts
            // let the row's background through.
            HDC hMem = ::CreateCompatibleDC(hDC);
            HGDIOBJ hOld = ::SelectObject(hMem, hGlyph);
            ::BitBlt(hDC, rc.left, rc.top, 16, 15, hMem, 16, 0, SRCAND);
            ::SelectObject(hMem, hOld);
            ::DeleteDC(hMem);
            ::DeleteObject(hGlyph);
        }
    }
    CString strText;
    GetLBText((int)lpDIS->itemID, strText);
    ::TextOutA(hDC, rc.left + kTextLeft, rc.top, strText, strText.GetLength());
    ::RestoreDC(hDC, nSaved);
}

void CFontComboBox::OnDestroy()
{
    // The entries are reached through the list's item data, so this has to run while the window
    // still answers.
    DeleteEntries();
    CLocalComboBox::OnDestroy();
}
