// The HTML drawer's pictures: bitmaps, icons, image-list pictures and backgrounds.
#include "tooltip/PPHtmlDrawer.h"
#include <algorithm>
#include "tooltip/HtmlDrawerText.h"

using namespace HtmlDrawerText;

// Tries the sources in a fixed order: the program's own resource, then a file, then a resource in
// a named DLL. The first one named decides, even if loading it fails. The caller owns the bitmap
// and must delete it; DrawImage tracks this.
HBITMAP CPPHtmlDrawer::LoadBitmapSource(const IMAGE_PARAM& ip) const
{
    if (ip.nIdRes)
        return (HBITMAP)::LoadImageA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(ip.nIdRes), IMAGE_BITMAP, 0, 0, 0);
    if (!ip.sFile.IsEmpty())
        return (HBITMAP)::LoadImageA(nullptr, ip.sFile, IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION);
    if (ip.nIdDll && !ip.sSrcDll.IsEmpty())
    {
        HBITMAP hBitmap = nullptr;
        // The DLL is mapped as data, so none of its code runs. It can be freed at once because
        // LoadImage without LR_SHARED returns a separate bitmap.
        if (HMODULE hDll = ::LoadLibraryExA(ip.sSrcDll, nullptr, LOAD_LIBRARY_AS_DATAFILE))
        {
            hBitmap = (HBITMAP)::LoadImageA(hDll, MAKEINTRESOURCEA(ip.nIdDll), IMAGE_BITMAP, 0, 0, 0);
            ::FreeLibrary(hDll);
        }
        return hBitmap;
    }
    return nullptr;
}

// Follows the same source order as LoadBitmapSource, but asks for the icon at the wanted size. The
// caller must destroy the result.
HICON CPPHtmlDrawer::LoadIconSource(const IMAGE_PARAM& ip) const
{
    // A size of 0 makes LoadImage use the icon's own size, as LR_DEFAULTSIZE is not given.
    const int cx = std::max(0, std::min(ip.nWidth, 1024)), cy = std::max(0, std::min(ip.nHeight, 1024));
    if (ip.nIdRes)
        return (HICON)::LoadImageA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(ip.nIdRes), IMAGE_ICON, cx, cy, 0);
    if (!ip.sFile.IsEmpty())
        return (HICON)::LoadImageA(nullptr, ip.sFile, IMAGE_ICON, cx, cy, LR_LOADFROMFILE);
    if (ip.nIdDll && !ip.sSrcDll.IsEmpty())
    {
        HICON hIcon = nullptr;
        if (HMODULE hDll = ::LoadLibraryExA(ip.sSrcDll, nullptr, LOAD_LIBRARY_AS_DATAFILE))
        {
            hIcon = (HICON)::LoadImageA(hDll, MAKEINTRESOURCEA(ip.nIdDll), IMAGE_ICON, cx, cy, 0);
            ::FreeLibrary(hDll);
        }
        return hIcon;
    }
    return nullptr;
}

// Handles the bmp, icon and ilst tags: sets defaults, lets the attributes override them, gets a
// bitmap or an icon, then measures or draws it and moves the pen. Both passes load the picture
// again, since the width has to come out the same.
void CPPHtmlDrawer::DrawImage(const CString& sTag, const ATTRS& attrs)
{
    IMAGE_PARAM ip = {};
    const bool bIcon = sTag == "icon", bList = sTag == "ilst";
    if (bIcon)
    {
        ip.nWidth = ::GetSystemMetrics(SM_CXICON);
        ip.nHeight = ::GetSystemMetrics(SM_CYICON);
    }
    else
    {
        // Bitmaps default to 100 percent of their own size, while icons start from the system's
        // icon size in pixels.
        ip.nWidth = ip.nHeight = 100;
        ip.bPercentWidth = ip.bPercentHeight = TRUE;
        ip.crMask = RGB(255, 0, 255);
        if (bList)
        {
            ip.cx = ::GetSystemMetrics(SM_CXICON);
            ip.cy = ::GetSystemMetrics(SM_CYICON);
        }
    }
    AnalyseImageParam(attrs, ip);
    // A shadow in either state reserves its room, so the layout doesn't shift when the link
    // becomes hot.
    const BOOL bShadow = ((ip.dwStyles | ip.dwHotStyles) &
                          (CPPDrawManager::IMAGE_EFFECT_SHADOW | CPPDrawManager::IMAGE_EFFECT_SOFT_SHADOW)) != 0;
    const bool bHandle = ip.nHandle != 0;
    const bool bSource = ip.nIdRes || !ip.sFile.IsEmpty() || (ip.nIdDll && !ip.sSrcDll.IsEmpty()) || bHandle;

    HBITMAP hBitmap = nullptr;
    HICON hIcon = nullptr;
    // Tells whether the picture was made here and must be freed. A handle passed in the text
    // belongs to someone else and is left alone.
    bool bOwned = true;
    SIZE size = {0, 0};
    // Each side is scaled on its own: with a base of 64, 50 percent gives 32, while a fixed width
    // of 20 stays 20.
    auto scaled = [&](SIZE base) {
        return SIZE{ip.bPercentWidth ? MulDivSafe(base.cx, ip.nWidth, 100) : ip.nWidth,
                    ip.bPercentHeight ? MulDivSafe(base.cy, ip.nHeight, 100) : ip.nHeight};
    };
    if (bIcon)
    {
        // A handle is a last resort, used when no resource, file or DLL is named.
        if (bHandle && !ip.nIdRes && ip.sFile.IsEmpty() && !(ip.nIdDll && !ip.sSrcDll.IsEmpty()))
        {
            hIcon = (HICON)ip.nHandle;
            bOwned = false;
        }
        else
            hIcon = LoadIconSource(ip);
        size = CPPDrawManager::GetIconSize(hIcon);
    }
    else if (bList && !bSource)
    {
        if (m_hImageList && ip.nIndex >= 0 && ip.nIndex < ImageList_GetImageCount(m_hImageList))
        {
            // ImageList_GetIcon creates a new icon, so bOwned stays true and the icon is destroyed
            // at the end.
            hIcon = ImageList_GetIcon(m_hImageList, ip.nIndex, ILD_NORMAL);
            size = scaled(SIZE{m_cxImage, m_cyImage});
        }
    }
    else
    {
        HBITMAP hSource = LoadBitmapSource(ip);
        bool bSourceOwned = hSource != nullptr;
        // The number comes from the text, so GDI is asked whether it really is a bitmap before it
        // is used as one.
        if (!hSource && bHandle && ::GetObjectType((HGDIOBJ)ip.nHandle) == OBJ_BITMAP)
            hSource = (HBITMAP)ip.nHandle;
        const SIZE szSource = CPPDrawManager::GetBitmapSize(hSource);
        if (!bList)
        {
            hBitmap = hSource;
            bOwned = bSourceOwned;
            size = scaled(szSource);
        }
        else if (hSource && ip.cx > 0 && ip.cy > 0)
        {
            // Cells are counted by row from the top left. A 64 by 32 source with 16 by 16 cells
            // has 4 columns and 2 rows; index 5 is column 1, row 1, copied from (16, 16).
            const int nColumns = szSource.cx / ip.cx, nRows = szSource.cy / ip.cy;
            // The test also protects the divisions below: with no columns the range is empty and
            // nothing is copied.
            if (ip.nIndex >= 0 && ip.nIndex < (long long)nColumns * nRows)
            {
                HDC hSrc = ::CreateCompatibleDC(m_hDC), hDest = ::CreateCompatibleDC(m_hDC);
                hBitmap = ::CreateCompatibleBitmap(m_hDC, ip.cx, ip.cy);
                if (hSrc && hDest && hBitmap)
                {
                    // The bitmaps must be out of the memory DCs before they can be drawn or
                    // deleted, hence the restoring after the copy.
                    HGDIOBJ hOldSrc = ::SelectObject(hSrc, hSource), hOldDest = ::SelectObject(hDest, hBitmap);
                    ::BitBlt(hDest, 0, 0, ip.cx, ip.cy, hSrc, (ip.nIndex % nColumns) * ip.cx,
                             (ip.nIndex / nColumns) * ip.cy, SRCCOPY);
                    ::SelectObject(hSrc, hOldSrc);
                    ::SelectObject(hDest, hOldDest);
                    size = scaled(SIZE{ip.cx, ip.cy});
                }
                if (hSrc)
                    ::DeleteDC(hSrc);
                if (hDest)
                    ::DeleteDC(hDest);
            }
            // The cell has been copied out, so the sheet is no longer needed if it was loaded
            // here.
            if (bSourceOwned)
                ::DeleteObject(hSource);
        }
        else if (bSourceOwned)
            ::DeleteObject(hSource);
    }

    // Pictures are kept to a sane size whatever the text asks for.
    size.cx = std::max(0L, std::min(size.cx, 2048L));
    size.cy = std::max(0L, std::min(size.cy, 2048L));
    if ((hBitmap || hIcon) && size.cx && size.cy)
    {
        // The shadow's offset is part of the picture's space, so text after it starts beyond the
        // shadow.
        const int cxGrown = size.cx + (bShadow ? m_nShadowDx : 0), cyGrown = size.cy + (bShadow ? m_nShadowDy : 0);
        if (m_bMeasuring)
        {
            m_line.nAlign = m_style.nHorzAlign;
            m_line.nHeight = std::max(m_line.nHeight, cyGrown);
        }
        else if (!m_bRecordsOut)
        {
            // Placement and link area use the grown size, but the picture itself is drawn at its
            // own size.
            const int y = PlacePicture(cyGrown);
            AddLinkArea(m_x, y, cxGrown, cyGrown);
            const DWORD dwEffects = IsInHotLink() ? ip.dwHotStyles : ip.dwStyles;
            if (hBitmap)
                m_drawManager.DrawBitmap(m_hDC, m_x, y, size.cx, size.cy, hBitmap, ip.bUseMask, ip.crMask, dwEffects,
                                         bShadow, m_nShadowDx, m_nShadowDy, m_nShadowBlurWidth, m_nShadowBlurHeight,
                                         m_crShadow);
            else
                m_drawManager.DrawIcon(m_hDC, m_x, y, size.cx, size.cy, hIcon, dwEffects, bShadow, m_nShadowDx,
                                       m_nShadowDy, m_nShadowBlurWidth, m_nShadowBlurHeight, m_crShadow);
        }
        m_x = ClampCoord((long long)m_x + cxGrown);
    }
    // This runs in both passes and also when the picture was too small to draw, so a loaded
    // picture doesn't outlive the call.
    if (bOwned && hBitmap)
        ::DeleteObject(hBitmap);
    if (bOwned && hIcon)
        ::DestroyIcon(hIcon);
}

// Paints a background in one of two ways: a fill effect if one is set, otherwise a tiled picture
// if bPicture allows it. A fill effect shuts out the picture.
void CPPHtmlDrawer::FillBackground(const RECT& rc, const STYLE& style, BOOL bPicture)
{
    if (style.nFillBkgnd >= 0)
    {
        m_drawManager.FillEffect(m_hDC, style.nFillBkgnd, &rc, style.crBkgnd, style.crMidBkgnd, style.crEndBkgnd, 5, 0);
        return;
    }
    const CString& s = style.sBkgndPicture;
    if (!bPicture || s.GetLength() < 6)
        return;
    // The picture text has the form "key:value", with an optional ";" after it. For "idres:12;"
    // the key is "idres" and the value "12". Text without a colon is ignored.
    int i = 0;
    while (i < s.GetLength() && !IsNameStart(s[i]))
        i++;
    int nEnd = i;
    while (nEnd < s.GetLength() && s[nEnd] != ' ' && s[nEnd] != ':')
        nEnd++;
    const CString sKey = Lower(s.Mid(i, nEnd - i));
    const int nColon = s.Find(':', nEnd);
    if (nColon < 0)
        return;
    const int nSemi = s.Find(';', nColon);
    CString sValue = nSemi < 0 ? s.Mid(nColon + 1) : s.Mid(nColon + 1, nSemi - nColon - 1);
    sValue.Trim();
    HBITMAP hBitmap = nullptr;
    if (sKey == "idres")
        hBitmap = (HBITMAP)::LoadImageA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(ParseNumber(sValue)),
                                        IMAGE_BITMAP, 0, 0, 0);
    else if (sKey == "iddll" && m_hResourceDll)
        hBitmap = (HBITMAP)::LoadImageA(m_hResourceDll, MAKEINTRESOURCEA(ParseNumber(sValue)), IMAGE_BITMAP, 0, 0, 0);
    else if (sKey == "file")
        hBitmap = (HBITMAP)::LoadImageA(nullptr, sValue, IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE);
    // An unknown key and a failed load both end here, and the background stays as it was.
    if (!hBitmap)
        return;
    const SIZE sz = CPPDrawManager::GetBitmapSize(hBitmap);
    if (HDC hSrc = ::CreateCompatibleDC(m_hDC))
    {
        HGDIOBJ hOld = ::SelectObject(hSrc, hBitmap);
        // Repeats the picture over the rectangle. The bitmap was loaded for this call and is
        // deleted after it.
        m_drawManager.TileBlt(m_hDC, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, hSrc, 0, 0, sz.cx, sz.cy);
        ::SelectObject(hSrc, hOld);
        ::DeleteDC(hSrc);
    }
    ::DeleteObject(hBitmap);
}
