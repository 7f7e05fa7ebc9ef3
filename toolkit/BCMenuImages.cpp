// BCMenu: the image store shared by every menu, toolbar images and derived shades.
#include "toolkit/BCMenu.h"
#include <algorithm>
#include <vector>
#include "framework/Brush.h"
#include "framework/Pen.h"
#include "framework/WinApp.h"
#include "framework/Wnd.h"

namespace {
// Runs parallel to g_sharedIds: image i belongs to the command g_sharedIds[i], so whatever adds to
// one must add to the other. Under the XP look a command takes four entries in a row, normal,
// lightened, shadow and grey, all with the same id.
CImageList* g_pSharedImages = nullptr;
CArray<UINT_PTR, UINT_PTR> g_sharedIds;
BOOL g_bHighColor = FALSE;
// The background the toolbar strips are drawn on; the menus show the face colour there.
const COLORREF kToolbarKey = RGB(255, 0, 255);

// Frees the shared list at exit.
struct SharedImagesOwner
{
    ~SharedImagesOwner() { delete g_pSharedImages; g_pSharedImages = nullptr; }
} g_sharedImagesOwner;

// A resource of the framework's resource module, else of the program.
const BYTE* FindResourceBytes(const char* lpszName, const char* lpszType, DWORD* pcb = nullptr)
{
    for (HINSTANCE hModule : {AfxGetResourceHandle(), ::GetModuleHandleA(nullptr)}) {
        HRSRC hRes = ::FindResourceA(hModule, lpszName, lpszType);
        if (!hRes)
            continue;
        HGLOBAL hGlobal = ::LoadResource(hModule, hRes);
        if (!hGlobal)
            return nullptr;
        if (pcb)
            *pcb = ::SizeofResource(hModule, hRes);
        return (const BYTE*)::LockResource(hGlobal);
    }
    return nullptr;
}

// The commands of a toolbar resource (0 for a separator), in button order.
bool ReadToolbarCommands(UINT nToolbarID, std::vector<WORD>& commands)
{
    DWORD cb = 0;
    // The standard toolbar type, else the RCDATA layout the framework's toolbar loads.
    const BYTE* p = FindResourceBytes(MAKEINTRESOURCEA(nToolbarID), MAKEINTRESOURCEA(241), &cb);
    if (!p)
        p = FindResourceBytes(MAKEINTRESOURCEA(nToolbarID), (LPCSTR)RT_RCDATA, &cb);
    if (!p || cb < 8)
        return false;
    // The data starts with four words, the last of them the entry count, and the command ids
    // follow. Three entries therefore need 8 + 2 * 3 = 14 bytes, and a shorter resource is refused
    // before any id is read.
    const WORD* words = (const WORD*)p;
    WORD nCount = words[3];
    if (cb < 8u + 2u * nCount)
        return false;
    commands.assign(words + 4, words + 4 + nCount);
    return true;
}

// The image index a toolbar gives button k: the count of buttons before it.
int OwnImageIndex(const std::vector<WORD>& commands, size_t k)
{
    // Separators have no picture in the strip, so they are not counted. For the commands 100, 0,
    // 101 the button at k = 2 gets image 1.
    int n = 0;
    for (size_t i = 0; i < k; ++i)
        if (commands[i] != 0)
            ++n;
    return n;
}

// The colour the display gives back for a brush colour, on a scratch bitmap.
COLORREF RenderedColour(CDC* pDC, COLORREF cr, int cx, int cy)
{
    // A display with fewer colours rounds what it is given, so a pixel read from a bitmap may
    // differ from the colour asked for. Comparing against a colour that made the same round trip
    // keeps the background recognisable.
    CDC scratch;
    scratch.CreateCompatibleDC(pDC);
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(pDC, std::max(cx, 2), std::max(cy, 2));
    CBitmap* pOld = scratch.SelectObject(&bitmap);
    scratch.FillSolidRect(0, 0, std::max(cx, 2), std::max(cy, 2), cr);
    COLORREF rendered = scratch.GetPixel(1, 1);
    scratch.SelectObject(pOld);
    return rendered;
}

// Walks every pixel of a bitmap (columns outer, rows inner) against the rendered
// background of crBackground; f returns the new colour of a pixel.
template <class F>
void MapPixels(CBitmap& bitmap, COLORREF crBackground, F f)
{
    BITMAP bm = {};
    bitmap.GetBitmap(&bm);
    CDC screen;
    // Borrowed from the system only to create compatible objects; it is detached before its
    // release so that the CDC destructor does not delete it.
    screen.Attach(::GetDC(nullptr));
    COLORREF bg = RenderedColour(&screen, crBackground, bm.bmWidth, bm.bmHeight);
    CDC dc;
    dc.CreateCompatibleDC(&screen);
    ::ReleaseDC(nullptr, screen.Detach());
    CBitmap* pOld = dc.SelectObject(&bitmap);
    for (int x = 0; x < bm.bmWidth; ++x)
        for (int y = 0; y < bm.bmHeight; ++y) {
            COLORREF pixel = dc.GetPixel(x, y);
            COLORREF mapped = f(pixel, pixel == bg);
            if (mapped != pixel)
                dc.SetPixel(x, y, mapped);
        }
    dc.SelectObject(pOld);
}

// Every pixel of the colour becomes the face colour, which the image lists mask out.
void ReplaceWithFace(CBitmap& bitmap, COLORREF crFrom)
{
    COLORREF face = ::GetSysColor(COLOR_BTNFACE);
    MapPixels(bitmap, crFrom, [face](COLORREF px, bool bBackground) { return bBackground ? face : px; });
}

COLORREF ShadowColour()
{
    COLORREF shadow = ::GetSysColor(COLOR_BTNSHADOW);
    return BCMenu::IsXPThemedSystem() ? shadow : BlendToWhite(shadow, 0.49);
}

// Appends the lightened, shadow and grey versions of image nIndex to pDest.
void AddDerivedImages(CImageList* pSource, int nIndex, CImageList* pDest)
{
    // Each shade starts from its own fresh rendering because the mappings overwrite the bitmap.
    // All three are rendered before the first is added, so pSource and pDest may be the same list,
    // as in AddBitmapResourceToList.
    CDC screen;
    screen.Attach(::GetDC(nullptr));
    CBitmap shades[3];
    for (CBitmap& shade : shades)
        BCMenu::GetImageBitmap(&screen, pSource, nIndex, shade);
    ::ReleaseDC(nullptr, screen.Detach());
    BCMenu::LightenBitmap(shades[0]);
    BCMenu::ShadowBitmap(shades[1]);
    // The 0 keeps the background in the face colour, which the mask colour of the Add calls below
    // turns transparent.
    BCMenu::GreyBitmap(shades[2], 0);
    for (CBitmap& shade : shades)
        pDest->Add(&shade, ::GetSysColor(COLOR_BTNFACE));
}
}

int GetBitmapColorCount(const BITMAPINFOHEADER& header)
{
    // An explicit count in the header wins over the one implied by the depth. Depths above 8 bits
    // give 0, meaning no colour table.
    if (header.biClrUsed != 0)
        return (int)header.biClrUsed;
    switch (header.biBitCount) {
    case 1: return 2;
    case 4: return 16;
    case 8: return 256;
    default: return 0;
    }
}

// A 16-colour bitmap resource with black, greys and white mapped to the system's
// button colours; null for any other bitmap.
HBITMAP LoadSysColorBitmap16(int nBitmapID)
{
    DWORD cb = 0;
    const BYTE* p = FindResourceBytes(MAKEINTRESOURCEA(nBitmapID), (LPCSTR)RT_BITMAP, &cb);
    if (!p || cb < sizeof(BITMAPINFOHEADER))
        return nullptr;
    const auto* header = (const BITMAPINFOHEADER*)p;
    int nColors = GetBitmapColorCount(*header);
    // Header and full colour table must both be present: with a 40-byte header that is 40 + 16 * 4
    // = 104 bytes.
    if (nColors != 16 || cb < header->biSize + 16 * sizeof(RGBQUAD))
        return nullptr;
    // The resource memory is read-only, so the table is recoloured in a copy, while the pixels,
    // being only indices into it, are still taken from the resource.
    std::vector<BYTE> info(p, p + header->biSize + 16 * sizeof(RGBQUAD));
    auto* colours = (RGBQUAD*)(info.data() + header->biSize);
    static const struct { COLORREF from; int sysColor; } kMap[] = {
        {RGB(0, 0, 0), COLOR_BTNTEXT},
        {RGB(128, 128, 128), COLOR_BTNSHADOW},
        {RGB(192, 192, 192), COLOR_BTNFACE},
        {RGB(255, 255, 255), COLOR_BTNHIGHLIGHT},
        {kToolbarKey, COLOR_BTNFACE},
    };
    for (int i = 0; i < 16; ++i) {
        COLORREF cr = RGB(colours[i].rgbRed, colours[i].rgbGreen, colours[i].rgbBlue);
        for (const auto& m : kMap)
            if (cr == m.from) {
                COLORREF sys = ::GetSysColor(m.sysColor);
                colours[i].rgbRed = GetRValue(sys);
                colours[i].rgbGreen = GetGValue(sys);
                colours[i].rgbBlue = GetBValue(sys);
                break;
            }
    }
    const BYTE* bits = p + header->biSize + 16 * sizeof(RGBQUAD);
    HDC hScreen = ::GetDC(nullptr);
    HBITMAP hBitmap = ::CreateDIBitmap(hScreen, header, CBM_INIT, bits, (const BITMAPINFO*)info.data(), DIB_RGB_COLORS);
    ::ReleaseDC(nullptr, hScreen);
    return hBitmap;
}

CImageList* BCMenu::GetSharedImages() { return g_pSharedImages; }
INT_PTR BCMenu::GetSharedImageCount() { return g_sharedIds.GetSize(); }
UINT_PTR BCMenu::GetSharedImageId(INT_PTR nIndex) { return g_sharedIds[nIndex]; }
BOOL BCMenu::IsHighColor() { return g_bHighColor; }

int BCMenu::FindSharedImage(UINT_PTR nID)
{
    for (INT_PTR i = 0; i < g_sharedIds.GetSize(); ++i)
        if (g_sharedIds[i] == nID)
            return (int)i;
    return -1;
}

BOOL BCMenu::HasDerivedImages(int nIndex)
{
    // Expects the index of a normal image, as FindSharedImage returns it. With the ids 5, 5, 5, 5,
    // 7 index 0 gives TRUE and index 4 FALSE, but index 1 would also give TRUE, since only the
    // next two entries are compared.
    INT_PTR n = g_sharedIds.GetSize();
    return nIndex >= 0 && nIndex + 2 < n && g_sharedIds[nIndex + 1] == g_sharedIds[nIndex]
        && g_sharedIds[nIndex + 2] == g_sharedIds[nIndex];
}

int BCMenu::AddToSharedImages(CImageList* pSource, int nIndex, UINT_PTR nID)
{
    CSize icon = GetIconSize();
    if (!g_pSharedImages) {
        g_pSharedImages = new CImageList;
        g_pSharedImages->Create(icon.cx, icon.cy, ILC_COLORDDB | ILC_MASK, 1, 1);
    }
    // Extracted first, so a null source, a negative index or a failed extraction returns -1 with
    // no entry changed. The icon is a new handle that each later exit has to destroy.
    HICON hIcon = pSource && nIndex >= 0 ? ImageList_GetIcon(pSource->m_hImageList, nIndex, ILD_NORMAL) : nullptr;
    if (!hIcon)
        return -1;
    BOOL bXP = IsXPLookActive();
    CImageList derived;
    if (bXP) {
        derived.Create(icon.cx, icon.cy, ILC_COLORDDB | ILC_MASK, 3, 1);
        AddDerivedImages(pSource, nIndex, &derived);
    }
    int nResult = FindSharedImage(nID);
    if (nResult < 0) {
        nResult = (int)g_sharedIds.GetSize();
        if (g_pSharedImages->Add(hIcon) < 0) {
            ::DestroyIcon(hIcon);
            return -1;
        }
        // Recorded only after the image went in, so a failed Add leaves the two stores in step.
        g_sharedIds.Add(nID);
        for (int k = 0; bXP && k < 3; ++k) {
            HICON hDerived = ImageList_GetIcon(derived.m_hImageList, k, ILD_NORMAL);
            g_pSharedImages->Add(hDerived);
            ::DestroyIcon(hDerived);
            g_sharedIds.Add(nID);
        }
    } else {
        // A known id keeps its position, so indices already handed out stay valid. An id stored
        // without derived images gets just its normal one replaced.
        g_pSharedImages->Replace(nResult, hIcon);
        if (bXP && HasDerivedImages(nResult) && nResult + 3 < g_sharedIds.GetSize()) {
            for (int k = 0; k < 3; ++k) {
                HICON hDerived = ImageList_GetIcon(derived.m_hImageList, k, ILD_NORMAL);
                g_pSharedImages->Replace(nResult + 1 + k, hDerived);
                ::DestroyIcon(hDerived);
            }
        }
    }
    ::DestroyIcon(hIcon);
    return nResult;
}

BOOL BCMenu::CopyImageToList(CImageList* pSource, int nIndex, CImageList* pDest)
{
    if (!pSource || !pSource->GetSafeHandle() || nIndex < 0 || !pDest)
        return FALSE;
    int cx = 0, cy = 0;
    ImageList_GetIconSize(pSource->m_hImageList, &cx, &cy);
    HICON hIcon = ImageList_GetIcon(pSource->m_hImageList, nIndex, ILD_NORMAL);
    if (!hIcon)
        return FALSE;
    // Whatever pDest held is dropped, so the copy is image 0 and, under the XP look, the derived
    // ones are 1 to 3. The icon is fetched beforehand so that a failed extraction leaves pDest as
    // it was.
    pDest->DeleteImageList();
    BOOL bResult = pDest->Create(cx, cy, ILC_COLORDDB | ILC_MASK, 1, 1) && pDest->Add(hIcon) >= 0;
    ::DestroyIcon(hIcon);
    if (bResult && IsXPLookActive())
        AddDerivedImages(pSource, nIndex, pDest);
    return bResult;
}

BOOL BCMenu::GetToolbarButtonImage(UINT_PTR nID, UINT nToolbarID, int& nImage)
{
    std::vector<WORD> commands;
    if (!ReadToolbarCommands(nToolbarID, commands))
        return FALSE;
    for (size_t k = 0; k < commands.size(); ++k)
        if (commands[k] != 0 && commands[k] == nID) {
            // The first button has no picture before it, so nImage then keeps the value the caller
            // put in, and the result is still TRUE. With the commands 10, 0, 11 the id 11 sets
            // nImage to 1.
            int nOwn = OwnImageIndex(commands, k);
            if (nOwn > 0)
                nImage = nOwn;
            return TRUE;
        }
    return FALSE;
}

BOOL BCMenu::AddBitmapResourceToList(CImageList* pList, int nBitmapID)
{
    COLORREF crMask = m_bImageBackgroundSet ? m_crImageBackground : ::GetSysColor(COLOR_BTNFACE);
    BOOL bAdded = FALSE;
    if (HBITMAP hSys = LoadSysColorBitmap16(nBitmapID)) {
        CBitmap bitmap;
        bitmap.Attach(hSys);
        bAdded = pList->Add(&bitmap, crMask) >= 0;
    } else {
        CBitmap bitmap;
        if (!bitmap.LoadBitmap((UINT)nBitmapID))
            return FALSE;
        g_bHighColor = TRUE;
        ReplaceSilverWithFace(bitmap);
        ReplaceWithFace(bitmap, kToolbarKey);
        bAdded = pList->Add(&bitmap, crMask) >= 0;
    }
    if (bAdded && IsXPLookActive())
        AddDerivedImages(pList, 0, pList);
    return bAdded;
}

BOOL BCMenu::LoadToolbar(UINT nToolbarID)
{
    std::vector<WORD> commands;
    if (!ReadToolbarCommands(nToolbarID, commands))
        return FALSE;
    CSize icon = GetIconSize();
    CImageList list;
    list.Create(icon.cx, icon.cy, ILC_COLORDDB | ILC_MASK, 1, 1);
    if (!AddBitmapResourceToList(&list, (int)nToolbarID))
        return FALSE;
    for (size_t k = 0; k < commands.size(); ++k) {
        WORD nID = commands[k];
        // Separators are skipped, and so are commands this menu does not contain, for which
        // GetMenuState gives -1.
        if (nID == 0 || GetMenuState(nID, MF_BYCOMMAND) == (UINT)-1)
            continue;
        int nOwn = OwnImageIndex(commands, k);
        int nImage = nOwn > 0 ? nOwn : (int)k;
        ModifyOwnerDrawnListA(nullptr, nID, &list, nImage);
    }
    return TRUE;
}

BOOL BCMenu::LoadToolbars(const UINT* pToolbarIDs, int nCount)
{
    // One failure does not stop the loop: the remaining toolbars are still loaded and the result
    // turns FALSE. An empty list gives TRUE.
    BOOL bAll = TRUE;
    for (int i = 0; i < nCount; ++i)
        if (!LoadToolbar(pToolbarIDs[i]))
            bAll = FALSE;
    return bAll;
}

BOOL BCMenu::AddFromToolBar(CWnd* pToolBar, int nBitmapID)
{
    if (!pToolBar || !pToolBar->m_hWnd)
        return FALSE;
    int nButtons = (int)pToolBar->SendMessage(TB_BUTTONCOUNT);
    for (int i = 0; i < nButtons; ++i) {
        TBBUTTON button = {};
        pToolBar->SendMessage(TB_GETBUTTON, (WPARAM)i, (LPARAM)&button);
        UINT nID = (UINT)button.idCommand;
        if (nID == 0 || GetMenuState(nID, MF_BYCOMMAND) == (UINT)-1)
            continue;
        BCMenuData* pData = FindRecord(nID);
        if (!pData) {
            pData = NewRecord(nullptr, 0, nID);
            m_MenuList.Add(pData);
        }
        pData->nFlags = MF_OWNERDRAW;
        ReloadOwnList(pData, nBitmapID, button.iBitmap);
        // For an owner-drawn item Windows takes the last argument as plain item data, not as text,
        // and hands it back when the item is measured and drawn. The record must therefore outlive
        // the menu item.
        CMenu::ModifyMenu(nID, MF_BYCOMMAND | MF_OWNERDRAW, nID, (const char*)pData);
    }
    return TRUE;
}

BOOL BCMenu::SetCheckmarkBitmaps(int nUnselectedID, int nSelectedID)
{
    if (nUnselectedID < 1 || nSelectedID < 1)
        return FALSE;
    m_nUnselectedCheckID = nUnselectedID;
    m_nSelectedCheckID = nSelectedID;
    // A shared list belongs to someone else and is merely let go; only an own list is deleted. The
    // list created below is an own one, hence the cleared flag.
    if (!m_bCheckmarksShared)
        delete m_pCheckmarks;
    m_bCheckmarksShared = FALSE;
    CSize icon = GetIconSize();
    m_pCheckmarks = new CImageList;
    // The order fixes the indices: with bitmaps one icon wide, the unselected mark is image 0 and
    // the selected one image 1, or image 4 under the XP look, where three shades follow each mark.
    if (m_pCheckmarks->Create(icon.cx, icon.cy, ILC_COLORDDB | ILC_MASK, 2, 1)
        && AddBitmapResourceToList(m_pCheckmarks, nUnselectedID)
        && AddBitmapResourceToList(m_pCheckmarks, nSelectedID))
        return TRUE;
    delete m_pCheckmarks;
    m_pCheckmarks = nullptr;
    return FALSE;
}

// ---- rendering and pixel rules ----

void BCMenu::GetImageBitmap(CDC* pDC, CImageList* pList, int nIndex, CBitmap& bitmap)
{
    CSize icon = GetIconSize();
    HICON hIcon = ImageList_GetIcon(pList->m_hImageList, nIndex, ILD_NORMAL);
    CDC mem;
    mem.CreateCompatibleDC(pDC);
    bitmap.DeleteObject();
    bitmap.CreateCompatibleBitmap(pDC, icon.cx, icon.cy);
    CBitmap* pOld = mem.SelectObject(&bitmap);
    // Transparent parts of the icon come out in the face colour, the very colour LightenBitmap,
    // ShadowBitmap and GreyBitmap treat as background.
    CBrush face(::GetSysColor(COLOR_BTNFACE));
    ::DrawIconEx(mem.m_hDC, 0, 0, hIcon, icon.cx, icon.cy, 0, (HBRUSH)face.GetSafeHandle(), DI_NORMAL);
    mem.SelectObject(pOld);
    if (hIcon)
        ::DestroyIcon(hIcon);
}

void BCMenu::LightenBitmap(CBitmap& bitmap)
{
    MapPixels(bitmap, ::GetSysColor(COLOR_BTNFACE),
              [](COLORREF px, bool bBackground) { return bBackground ? px : BlendToWhite(px, 0.3); });
}

void BCMenu::ShadowBitmap(CBitmap& bitmap)
{
    COLORREF shadow = ShadowColour();
    MapPixels(bitmap, ::GetSysColor(COLOR_BTNFACE),
              [shadow](COLORREF px, bool bBackground) { return bBackground ? px : shadow; });
}

void BCMenu::GreyBitmap(CBitmap& bitmap, COLORREF crBackground)
{
    COLORREF shadow = ::GetSysColor(COLOR_BTNSHADOW);
    // A crBackground of 0 means keep the background, so black cannot be asked for.
    MapPixels(bitmap, ::GetSysColor(COLOR_BTNFACE), [shadow, crBackground](COLORREF px, bool bBackground) {
        if (bBackground)
            return crBackground != 0 ? crBackground : px;
        // The plain average decides the blend: pure red gives 255 / 3 = 85, and 85 / 255 is about
        // 0.33, so brighter pixels pass a larger share to BlendToWhite.
        int grey = (GetRValue(px) + GetGValue(px) + GetBValue(px)) / 3;
        return BlendToWhite(shadow, grey / 255.0);
    });
}

void BCMenu::ReplaceSilverWithFace(CBitmap& bitmap)
{
    ReplaceWithFace(bitmap, RGB(192, 192, 192));
}

void BCMenu::MakeColourSwatch(CDC* pDC, CBitmap& bitmap, int nSwatchWidth, int nSwatchHeight, int nIconWidth,
                              int nIconHeight, COLORREF crFill, COLORREF crBorder, int nHatchStyle)
{
    CDC mem;
    mem.CreateCompatibleDC(pDC);
    bitmap.DeleteObject();
    bitmap.CreateCompatibleBitmap(pDC, nIconWidth, nIconHeight);
    CBitmap* pOld = mem.SelectObject(&bitmap);
    int left = 0, top = 0;
    // A swatch smaller than the icon is centred on a filled background: 12 wide in 16 leaves (16 -
    // 12) / 2 = 2 on the left. At equal size the rectangle below covers the whole bitmap, so no
    // fill is needed.
    if (nSwatchWidth != nIconWidth || nSwatchHeight != nIconHeight) {
        mem.FillSolidRect(0, 0, nIconWidth, nIconHeight,
                          ::GetSysColor(IsXPThemedSystem() ? COLOR_BTNFACE : COLOR_MENU));
        left = (nIconWidth - nSwatchWidth) / 2;
        top = (nIconHeight - nSwatchHeight) / 2;
    }
    CPen pen(PS_SOLID, 1, crBorder);
    CBrush brush;
    // 0 is a real hatch style in GDI, so -1 stands for a solid fill.
    if (nHatchStyle == -1)
        brush.CreateSolidBrush(crFill);
    else
        brush.CreateHatchBrush(nHatchStyle, crFill);
    CPen* pOldPen = mem.SelectObject(&pen);
    CBrush* pOldBrush = mem.SelectObject(&brush);
    mem.Rectangle(left, top, left + nSwatchWidth, top + nSwatchHeight);
    mem.SelectObject(pOldBrush);
    mem.SelectObject(pOldPen);
    mem.SelectObject(pOld);
}
