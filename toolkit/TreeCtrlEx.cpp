/*
 * Paints a tree in two passes: the control draws itself into an off-screen bitmap, then each
 * visible item's text is drawn over it in its own colours and font, and the clipped part is copied
 * out. Setters create an item's record in m_mapColorFont on first use, while getters and drawing
 * only look records up and fall back to defaults. Selection and drop highlighting override an
 * item's own colours. The font read from the settings is static and shared by the trees, and an
 * instance count decides when it is freed.
 */
#include "toolkit/TreeCtrlEx.h"
#include "app/BasedApp.h"
#include "framework/PaintDC.h"

namespace {
// Without an application object the system colour itself is the answer; otherwise it is the
// default for a missing setting.
COLORREF ColorSetting(const char* pszKey, int nSysColor)
{
    int nDefault = (int)::GetSysColor(nSysColor);
    return (COLORREF)(g_pBasedApp ? g_pBasedApp->GetSettingInt("Settings", pszKey, nDefault) : nDefault);
}
}  // namespace

CTreeCtrlEx::FolderBackgroundHook CTreeCtrlEx::s_pfnFolderBackground = nullptr;
LOGFONTA* CTreeCtrlEx::s_pTreeFont = nullptr;
int CTreeCtrlEx::s_nInstances = 0;

IMPLEMENT_DYNAMIC(CTreeCtrlEx, CTreeCtrl)

BEGIN_MESSAGE_MAP(CTreeCtrlEx, CTreeCtrl)
    ON_WM_PAINT()
END_MESSAGE_MAP()

CTreeCtrlEx::CTreeCtrlEx() : m_mapColorFont(10)
{
    ++s_nInstances;
    // Each new tree reads the setting again, so trees already open also draw with the newly read
    // font from their next painting on.
    delete s_pTreeFont;
    s_pTreeFont = nullptr;
    BYTE* pData = nullptr;
    UINT nBytes = 0;
    if (g_pBasedApp && g_pBasedApp->GetSettingBinary("Settings", "treeFont", &pData, &nBytes)) {
        // only a whole font description is taken
        if (nBytes == sizeof(LOGFONTA)) {
            s_pTreeFont = new LOGFONTA;
            memcpy(s_pTreeFont, pData, sizeof(LOGFONTA));
        }
        // The buffer belongs to the caller, whether or not its size was accepted.
        delete[] pData;
    }
}

CTreeCtrlEx::~CTreeCtrlEx()
{
    // the shared font goes with the last tree, not with the first one closed
    if (--s_nInstances == 0) {
        delete s_pTreeFont;
        s_pTreeFont = nullptr;
    }
    m_mapColorFont.RemoveAll();
}

Color_Font& CTreeCtrlEx::Record(HTREEITEM hItem)
{
    // Indexing adds a default record for an unknown item, so this is for setters only; a getter
    // using it would fill the map.
    return m_mapColorFont[hItem];
}

void CTreeCtrlEx::SetItemStyle(HTREEITEM hItem, COLORREF clrText, COLORREF clrBack, BOOL bItalic, BOOL bUnderline,
                               BOOL bStrikeout)
{
    // The record's font is left as it was; SetItemFont sets it separately.
    Color_Font& cf = Record(hItem);
    cf.clrText = clrText;
    cf.clrBack = clrBack;
    cf.bItalic = (BYTE)bItalic;
    cf.bUnderline = (BYTE)bUnderline;
    cf.bStrikeout = (BYTE)bStrikeout;
}

COLORREF CTreeCtrlEx::GetItemColor(HTREEITEM hItem) const
{
    Color_Font cf;
    // The result is -1 both for an item without a record and for one whose record keeps the
    // default colour.
    return m_mapColorFont.Lookup(hItem, cf) ? cf.clrText : (COLORREF)-1;
}

COLORREF CTreeCtrlEx::GetItemBkColor(HTREEITEM hItem) const
{
    Color_Font cf;
    return m_mapColorFont.Lookup(hItem, cf) ? cf.clrBack : (COLORREF)-1;
}

BOOL CTreeCtrlEx::GetItemItalic(HTREEITEM hItem) const
{
    Color_Font cf;
    return m_mapColorFont.Lookup(hItem, cf) ? cf.bItalic : 0;
}

BOOL CTreeCtrlEx::GetItemStrikeout(HTREEITEM hItem) const
{
    Color_Font cf;
    return m_mapColorFont.Lookup(hItem, cf) ? cf.bStrikeout : 0;
}

BOOL CTreeCtrlEx::GetItemUnderline(HTREEITEM hItem) const
{
    Color_Font cf;
    return m_mapColorFont.Lookup(hItem, cf) ? cf.bUnderline : 0;
}

BOOL CTreeCtrlEx::GetItemFont(HTREEITEM hItem, LOGFONTA* pFont) const
{
    Color_Font cf;
    // On FALSE the caller's pFont is left untouched.
    if (!m_mapColorFont.Lookup(hItem, cf) || cf.lfFont.lfFaceName[0] == '\0')
        return FALSE;
    *pFont = cf.lfFont;
    return TRUE;
}

void CTreeCtrlEx::OnPaint()
{
    CPaintDC dc(this);
    DrawTree(&dc);
}

void CTreeCtrlEx::DrawTree(CDC* pDC)
{
    CRect rcClip, rcClient;
    pDC->GetClipBox(&rcClip);
    GetClientRect(&rcClient);
    HDC hMemDC = ::CreateCompatibleDC(pDC->GetSafeHdc());
    HDC hScreen = ::GetDC(nullptr);
    // Made compatible with the screen, because a new memory DC holds a monochrome bitmap and would
    // yield another. It spans the whole client area, so client coordinates serve both DCs
    // unchanged.
    HBITMAP hBitmap = ::CreateCompatibleBitmap(hScreen, rcClient.Width(), rcClient.Height());
    ::ReleaseDC(nullptr, hScreen);
    HGDIOBJ hOldBitmap = ::SelectObject(hMemDC, hBitmap);
    HRGN hClip = ::CreateRectRgnIndirect(&rcClip);
    ::SelectClipRgn(hMemDC, hClip);

    // the control's own drawing: lines, buttons, images, selection band and plain texts
    CTreeCtrl::DefWindowProc(WM_PAINT, (WPARAM)hMemDC, 0);

    CDC* pMemDC = CDC::FromHandle(hMemDC);
    // The visible count covers only fully visible items; one more takes in an item cut off at the
    // bottom. The limit is needed because the next visible item may lie below the window.
    UINT nItems = GetVisibleCount() + 1;
    HTREEITEM hItem = GetFirstVisibleItem();
    for (UINT i = 0; hItem && i < nItems; ++i, hItem = GetNextVisibleItem(hItem))
        DrawItemText(pMemDC, hItem);

    ::BitBlt(pDC->GetSafeHdc(), rcClip.left, rcClip.top, rcClip.Width(), rcClip.Height(), hMemDC, rcClip.left,
             rcClip.top, SRCCOPY);
    ::SelectClipRgn(hMemDC, nullptr);
    ::DeleteObject(hClip);
    ::SelectObject(hMemDC, hOldBitmap);
    ::DeleteObject(hBitmap);
    ::DeleteDC(hMemDC);
}

void CTreeCtrlEx::DrawItemText(CDC* pDC, HTREEITEM hItem)
{
    Color_Font cf;
    bool bHasRecord = m_mapColorFont.Lookup(hItem, cf) != FALSE;
    if (!bHasRecord && s_pTreeFont)
        cf.lfFont = *s_pTreeFont;

    LOGFONTA lf = {};
    if (cf.lfFont.lfFaceName[0] != '\0' && s_pTreeFont)
        lf = cf.lfFont;
    else
        ::GetObjectA(GetFontHandle() ? (HGDIOBJ)GetFontHandle() : ::GetStockObject(DEFAULT_GUI_FONT), sizeof(lf), &lf);
    UINT nState = GetItemState(hItem, TVIS_BOLD | TVIS_SELECTED | TVIS_DROPHILITED);
    if (nState & TVIS_BOLD)
        lf.lfWeight = FW_BOLD;
    // The three flags come from the item's record and replace those stored in the chosen font.
    lf.lfItalic = cf.bItalic;
    lf.lfStrikeOut = cf.bStrikeout;
    lf.lfUnderline = cf.bUnderline;
    HFONT hFont = ::CreateFontIndirectA(&lf);

    COLORREF clrText, clrBack;
    if (nState & (TVIS_SELECTED | TVIS_DROPHILITED)) {
        clrText = ::GetSysColor(COLOR_HIGHLIGHTTEXT);
        clrBack = ::GetSysColor(COLOR_HIGHLIGHT);
    } else {
        clrText = cf.clrText;
        if (clrText == (COLORREF)-1)
            clrText = ColorSetting("treeTextColor", COLOR_WINDOWTEXT);
        clrBack = cf.clrBack;
        // The hook is asked only when the item has no background of its own, and writes the
        // folder's colour straight into clrBack. The setting is read only when there is no hook or
        // it returns FALSE.
        if (clrBack == (COLORREF)-1 && !(s_pfnFolderBackground && s_pfnFolderBackground(clrBack)))
            clrBack = ColorSetting("treeBckColor", COLOR_WINDOW);
    }

    CRect rcText;
    GetItemRect(hItem, &rcText, TRUE);
    HDC hDC = pDC->GetSafeHdc();
    // The old font is kept so that the new one can be selected out before it is deleted; a font is
    // made for every item drawn.
    HGDIOBJ hOldFont = ::SelectObject(hDC, hFont);
    COLORREF clrOldText = ::SetTextColor(hDC, clrText);
    COLORREF clrOldBack = ::SetBkColor(hDC, clrBack);
    // An opaque background paints over the plain text the control has already drawn in the same
    // place.
    int nOldMode = ::SetBkMode(hDC, OPAQUE);
    CString strText = GetItemText(hItem);
    ::TextOutA(hDC, rcText.left + 2, rcText.top + 1, strText, strText.GetLength());
    ::SetBkMode(hDC, nOldMode);
    ::SetBkColor(hDC, clrOldBack);
    ::SetTextColor(hDC, clrOldText);
    ::SelectObject(hDC, hOldFont);
    ::DeleteObject(hFont);
}
