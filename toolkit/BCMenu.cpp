/*
 * Keeps a record beside each menu item, with text, flags, ID and image, and hands the record's
 * address to Windows as owner-draw data. Appending, inserting, modifying and removing change the
 * record list and the real menu together; SynchronizeItems repairs the list before a popup opens
 * if other code changed the menu. The wide-text methods do the work, and the narrow ones convert
 * and call them. Popups are BCMenu objects owned by their parent, with the window handle of the
 * menu as item ID. Icon size, draw modes and the list of known popups are shared by all menus.
 */
#include "toolkit/BCMenu.h"
#include <algorithm>
#include <cwchar>
#include <string>
#include "framework/InvalidArgException.h"
#include "framework/WinApp.h"
#include "framework/Wnd.h"

// Gives the class its runtime type. The IsKindOf checks before each downcast from CMenu depend on
// it.
IMPLEMENT_DYNAMIC(BCMenu, CMenu)

namespace {
CArray<HMENU, HMENU> g_trackedMenus;  // every popup appended or inserted through the class
int g_nIconX = 16;
int g_nIconY = 15;
// One mode for a themed XP system and one for all others; GetActiveDrawMode chooses between them.
int g_nXPThemedDrawMode = 1;
int g_nOtherDrawMode = 0;

// A wide copy in the ANSI code page; empty when the text is null or does not convert.
std::wstring Widen(const char* lpszText, bool& bValid)
{
    bValid = false;
    if (!lpszText)
        return std::wstring();
    // The length includes the closing zero, so an empty text gives 1 and counts as valid, while 0
    // means that the conversion failed.
    int n = ::MultiByteToWideChar(CP_ACP, 0, lpszText, -1, nullptr, 0);
    if (n <= 0)
        return std::wstring();
    std::wstring w((size_t)n, L'\0');
    ::MultiByteToWideChar(CP_ACP, 0, lpszText, -1, &w[0], n);
    // Drops the closing zero from the length; c_str() still supplies one.
    w.resize((size_t)n - 1);
    bValid = true;
    return w;
}

// Runs a wide-text operation on the converted narrow text (null when it does not convert).
template <class F>
auto WithWide(const char* lpszText, F f)
{
    bool bValid = false;
    // The wide copy lives only until f returns, so f must copy the text if it wants to keep it, as
    // SetWideText does.
    std::wstring w = Widen(lpszText, bValid);
    return f(bValid ? w.c_str() : nullptr);
}

// A null text matches nothing, not even another null, so records without text are never found by
// text.
bool SameText(const wchar_t* a, const wchar_t* b)
{
    return a && b && wcscmp(a, b) == 0;
}

// Removes each occurrence, since a handle can be added more than once. Going backwards keeps the
// positions still to be visited unchanged by RemoveAt.
void RemoveHandle(CArray<HMENU, HMENU>& handles, HMENU hMenu)
{
    for (INT_PTR i = handles.GetSize() - 1; i >= 0; --i)
        if (handles[i] == hMenu)
            handles.RemoveAt(i);
}

// Gives null for a handle without a permanent wrapper and for one whose wrapper is another kind of
// menu. Callers use this to tell popups of this class from plain ones.
BCMenu* AsBCMenu(HMENU hMenu)
{
    CMenu* pMenu = CMenu::FromHandlePermanent(hMenu);
    return pMenu && pMenu->IsKindOf(RUNTIME_CLASS(BCMenu)) ? static_cast<BCMenu*>(pMenu) : nullptr;
}
}

// ---- colour helpers and system facts ----

COLORREF BlendToWhite(COLORREF cr, double factor)
{
    if (factor <= 0.0 || factor > 1.0)
        return cr;
    // Moves each channel the given part of the way to 255: 100 with 0.5 gives 100 + 77.5, cut to
    // 177. A factor of 1 gives white; one outside the accepted range leaves the colour as it was.
    auto blend = [factor](int c) { return (int)(c + factor * (255 - c)); };
    return RGB(blend(GetRValue(cr)), blend(GetGValue(cr)), blend(GetBValue(cr)));
}

COLORREF BlendToBlack(COLORREF cr, double factor)
{
    if (factor <= 0.0 || factor > 1.0)
        return cr;
    // Takes the given part of each channel away: 100 with 0.5 gives 50, and a factor of 1 gives
    // black.
    auto blend = [factor](int c) { return (int)(c - factor * c); };
    return RGB(blend(GetRValue(cr)), blend(GetGValue(cr)), blend(GetBValue(cr)));
}

// Turns the system version into a small code. The Windows 9x line gives 0 below version 4, 3 for
// 4.10, 4 for 4.90 and 2 otherwise. The NT line gives 5 for version 4, 6 for 5.0, 7 for 5.1 and 1
// for anything else, later systems included. The codes are therefore no scale on which a newer
// system has a higher number.
static int ComputeWindowsVersionCode()
{
    DWORD dwVersion = ::GetVersion();
    OSVERSIONINFOA info = {};
    info.dwOSVersionInfoSize = sizeof(info);
    // The top bit of GetVersion is set on the Windows 9x line and clear on the NT line.
    if (dwVersion & 0x80000000) {
        if (LOBYTE(LOWORD(dwVersion)) < 4)
            return 0;
        if (!::GetVersionExA(&info))
            return 2;
        if (info.dwMajorVersion == 4 && info.dwMinorVersion == 10)
            return 3;
        if (info.dwMajorVersion == 4 && info.dwMinorVersion == 90)
            return 4;
        return 2;
    }
    if (!::GetVersionExA(&info))
        return 1;
    if (info.dwMajorVersion == 4)
        return 5;
    if (info.dwMajorVersion == 5 && info.dwMinorVersion == 0)
        return 6;
    if (info.dwMajorVersion == 5 && info.dwMinorVersion == 1)
        return 7;
    return 1;
}

// Worked out on the first call and kept for the life of the process.
int GetWindowsVersionCode()
{
    static const int nCode = ComputeWindowsVersionCode();
    return nCode;
}

static BOOL ReadClassicTheme()
{
    HKEY hKey = nullptr;
    if (::RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Microsoft\\Plus!\\Themes\\Current", 0, KEY_READ, &hKey) != ERROR_SUCCESS)
        return FALSE;
    char buffer[260] = {};
    // One byte less than the buffer, which starts out all zeros, so the text is terminated even if
    // the stored value is not.
    DWORD cb = sizeof(buffer) - 1;
    DWORD type = 0;
    LONG r = ::RegQueryValueExA(hKey, nullptr, nullptr, &type, (BYTE*)buffer, &cb);
    ::RegCloseKey(hKey);
    if (r != ERROR_SUCCESS)
        return FALSE;
    const char* kClassic = "Windows Classic.theme";
    size_t len = strlen(buffer), n = strlen(kClassic);
    // Compares only the end of the value, ignoring case, so a full path to the theme file matches
    // too. The length test keeps the pointer from going before the buffer.
    return len >= n && lstrcmpiA(buffer + len - n, kClassic) == 0;
}

BOOL IsClassicThemeActive()
{
    // Read once, so a change of theme while the program runs is not noticed.
    static const BOOL bClassic = ReadClassicTheme();
    return bClassic;
}

// ---- records ----

BCMenuData::~BCMenuData()
{
    // The record owns its private image list and its text; an index into the shared images owns
    // nothing.
    delete m_pOwnList;
    delete[] m_szMenuText;
}

// Stores a private copy, and null removes the text. The old text is freed before the new one is
// copied, so the argument must not point into this record's own text.
void BCMenuData::SetWideText(const wchar_t* lpszText)
{
    delete[] m_szMenuText;
    m_szMenuText = nullptr;
    if (!lpszText)
        return;
    size_t n = wcslen(lpszText) + 1;
    m_szMenuText = new wchar_t[n];
    memcpy(m_szMenuText, lpszText, n * sizeof(wchar_t));
}

void BCMenuData::SetNarrowText(const char* lpszText)
{
    // A text that does not convert arrives as null and so clears the record's text.
    WithWide(lpszText, [this](const wchar_t* w) { SetWideText(w); return 0; });
}

CString BCMenuData::GetNarrowText() const
{
    if (!m_szMenuText)
        return CString();
    int n = ::WideCharToMultiByte(CP_ACP, 0, m_szMenuText, -1, nullptr, 0, nullptr, nullptr);
    // A length of 1 is the closing zero alone, so an empty text and a failed conversion both give
    // an empty string.
    if (n <= 1)
        return CString();
    CString s;
    char* buf = s.GetBuffer(n);
    ::WideCharToMultiByte(CP_ACP, 0, m_szMenuText, -1, buf, n, nullptr, nullptr);
    s.ReleaseBuffer();
    return s;
}

// ---- class-wide state ----

void BCMenu::SetIconSize(int nWidth, int nHeight)
{
    // Applies to image lists created from now on. Lists that already exist keep their size.
    g_nIconX = nWidth;
    g_nIconY = nHeight;
}

CSize BCMenu::GetIconSize()
{
    return CSize(g_nIconX, g_nIconY);
}

void BCMenu::SetDrawMode(int nMode)
{
    // Sets both modes, so the choice holds whichever kind of system GetActiveDrawMode finds.
    g_nXPThemedDrawMode = nMode;
    g_nOtherDrawMode = nMode;
}

BOOL BCMenu::IsXPThemedSystem()
{
    // Only code 7, version 5.1, counts, and only without the classic theme.
    return GetWindowsVersionCode() == 7 && !IsClassicThemeActive();
}

int BCMenu::GetActiveDrawMode()
{
    return IsXPThemedSystem() ? g_nXPThemedDrawMode : g_nOtherDrawMode;
}

BOOL BCMenu::HasNewShell()
{
    return GetWindowsVersionCode() > 1;
}

BOOL BCMenu::IsTrackedMenuHandle(HMENU hMenu)
{
    for (INT_PTR i = 0; i < g_trackedMenus.GetSize(); ++i)
        if (g_trackedMenus[i] == hMenu)
            return TRUE;
    return FALSE;
}

BOOL BCMenu::IsTrackedMenu(CMenu* pMenu)
{
    return pMenu && IsTrackedMenuHandle(pMenu->m_hMenu);
}

void BCMenu::ForgetTracked(HMENU hMenu)
{
    RemoveHandle(g_trackedMenus, hMenu);
}

void BCMenu::UpdateMenuBeforePopup(CMenu* pMenu)
{
    // Other kinds of menu have no records to bring up to date and are left alone.
    if (pMenu && pMenu->IsKindOf(RUNTIME_CLASS(BCMenu)))
        static_cast<BCMenu*>(pMenu)->SynchronizeItems();
}

CPoint BCMenu::ContextMenuPoint(CWnd* pWnd, CPoint point)
{
    // A point of (-1, -1) means that the keyboard asked for the menu. It then opens at the top
    // left corner of the focused window if the focus lies within pWnd, and otherwise at that of
    // pWnd.
    if (point.x != -1 || point.y != -1)
        return point;
    HWND hFocus = ::GetFocus();
    HWND hAt = AfxHasFocusWithin(pWnd->m_hWnd) ? hFocus : pWnd->m_hWnd;
    RECT rc = {};
    ::GetWindowRect(hAt, &rc);
    return CPoint(rc.left, rc.top);
}

BOOL BCMenu::MenuChar(UINT nChar, UINT nFlags, LRESULT& result)
{
    // FALSE leaves result untouched, so the caller can go on with its default handling. For a
    // known popup the answer is TRUE even when no item matches and result is 0.
    if (!IsTrackedMenu(this))
        return FALSE;
    result = FindMnemonic(nChar, nFlags, this);
    return TRUE;
}

void BCMenu::OnPopupInitialized()
{
    if (IsTrackedMenu(this))
        UpdateMenuBeforePopup(this);
}

// Windows cannot search owner-drawn items for a mnemonic, so the record texts are searched here.
// The first item containing "&" and the key wins: for F the key is "&f", which is found in "&File"
// after lower-casing. The result tells Windows to execute that position; 0 means no match.
LRESULT BCMenu::FindMnemonic(UINT nChar, UINT nFlags, CMenu* pMenu)
{
    if (!pMenu || !pMenu->IsKindOf(RUNTIME_CLASS(BCMenu)) || !(nFlags & MF_POPUP))
        return 0;
    BCMenu* pBC = static_cast<BCMenu*>(pMenu);
    char key[3] = {'&', (char)nChar, 0};
    CharLowerBuffA(key, 2);
    // The loop uses one position for both the real menu and the record list, so differing counts
    // mean that the list must be rebuilt first.
    if (pBC->GetMenuItemCount() != pBC->m_MenuList.GetSize())
        pBC->SynchronizeItems();
    int nCount = pBC->GetMenuItemCount();
    for (int p = 0; p < nCount; ++p) {
        CString text;
        if (!pBC->GetMenuText((UINT)p, text, MF_BYPOSITION))
            continue;
        text.MakeLower();
        if (text.Find(key) >= 0)
            return MAKELRESULT(p, MNC_EXECUTE);
    }
    return 0;
}

// ---- life ----

BCMenu::BCMenu() = default;

BCMenu::~BCMenu()
{
    DestroyMenu();
}

// The submenu borrows the parent's check mark images and is flagged so that it does not delete
// them. The parent deletes its submenus before the images, so the pointer stays valid for them.
BCMenu* BCMenu::NewSubmenu()
{
    auto* pSub = new BCMenu;
    pSub->m_pCheckmarks = m_pCheckmarks;
    pSub->m_nSelectedCheckID = m_nSelectedCheckID;
    pSub->m_nUnselectedCheckID = m_nUnselectedCheckID;
    pSub->m_bCheckmarksShared = TRUE;
    return pSub;
}

BCMenuData* BCMenu::NewRecord(const wchar_t* lpszText, UINT nFlags, UINT_PTR nID)
{
    auto* pData = new BCMenuData;
    pData->SetWideText(lpszText);
    pData->nFlags = nFlags;
    pData->nID = nID;
    return pData;
}

// Frees everything the menu owns and then the Windows menu itself. It also runs from the
// destructor and before a load, so it has to cope with a menu that is already empty.
BOOL BCMenu::DestroyMenu()
{
    // Forgotten before it is destroyed, because Windows may give the same handle value to a new
    // menu.
    ForgetTracked(m_hMenu);
    for (INT_PTR i = m_SubMenus.GetSize() - 1; i >= 0; --i) {
        HMENU hSub = m_SubMenus[i];
        ForgetTracked(hSub);
        // Deleting a BCMenu runs this method for that popup and so clears the whole tree below it.
        // For a plain popup the pointer is null and nothing is deleted here.
        delete AsBCMenu(hSub);
    }
    m_SubMenus.RemoveAll();
    for (INT_PTR i = 0; i < m_MenuList.GetSize(); ++i)
        delete m_MenuList[i];
    m_MenuList.RemoveAll();
    if (m_pCheckmarks && !m_bCheckmarksShared)
        delete m_pCheckmarks;
    // Cleared in either case, so a second call does not delete the images again.
    m_pCheckmarks = nullptr;
    return CMenu::DestroyMenu();
}

// ---- loading ----

BOOL BCMenu::LoadMenu(UINT nIDResource)
{
    return LoadMenuByName(MAKEINTRESOURCEA(nIDResource));
}

BOOL BCMenu::LoadMenuByName(const char* lpszResourceName)
{
    // The module set for resources is searched first and the program file second, so a menu kept
    // in either of them is found.
    HINSTANCE hModule = AfxGetResourceHandle();
    HRSRC hRes = ::FindResourceA(hModule, lpszResourceName, (LPCSTR)RT_MENU);
    if (!hRes) {
        hModule = ::GetModuleHandleA(nullptr);
        hRes = ::FindResourceA(hModule, lpszResourceName, (LPCSTR)RT_MENU);
    }
    HGLOBAL hGlobal = hRes ? ::LoadResource(hModule, hRes) : nullptr;
    const void* pTemplate = hGlobal ? ::LockResource(hGlobal) : nullptr;
    return pTemplate && LoadMenuIndirect(pTemplate);
}

// Reads a binary menu template item by item. The array "open" is a stack of the menus being
// filled, the innermost last, and "ended" notes for each whether its last item has been read. At
// the end the top-level items are turned back into ordinary text items, so the system draws the
// menu bar itself.
BOOL BCMenu::LoadMenuIndirect(const void* lpMenuTemplate)
{
    // Loading again replaces the earlier items and their records.
    DestroyMenu();
    if (!CreateMenu())
        return FALSE;
    const BYTE* p = (const BYTE*)lpMenuTemplate;
    // The second word of the header gives the number of extra bytes between the four-byte header
    // and the first item.
    WORD wOffset = *(const WORD*)(p + 2);
    p += 4 + wOffset;
    CArray<BCMenu*, BCMenu*> open;
    CArray<int, int> ended;
    open.Add(this);
    ended.Add(0);
    while (open.GetSize() > 0) {
        WORD wFlags = *(const WORD*)p;
        p += 2;
        UINT nID = 0;
        // A popup entry has no ID word, so the text follows its flags at once. Reading an ID here
        // would shift everything after it.
        if (!(wFlags & MF_POPUP)) {
            nID = *(const WORD*)p;
            p += 2;
        }
        const wchar_t* lpszText = (const wchar_t*)p;
        // Steps over the wide text and its closing zero: "Open" takes (4 + 1) x 2 = 10 bytes.
        p += (wcslen(lpszText) + 1) * sizeof(wchar_t);
        // MF_END only marks the last entry in the template and must not reach the real menu.
        UINT nFlags = wFlags & ~MF_END;
        INT_PTR top = open.GetSize() - 1;
        if (wFlags & MF_POPUP) {
            // The popup may be the last item of its parent, but its own items come next in the
            // template. The parent's end is therefore noted here and acted on once the popup is
            // complete.
            if (wFlags & MF_END)
                ended[top] = 1;
            BCMenu* pSub = open[top]->NewSubmenu();
            pSub->CreatePopupMenu();
            // A popup is known by its handle, which takes the place of a command ID in the record
            // and in the menu. The -1 says that no bitmap resource is named.
            open[top]->AppendOwnerDrawnW(lpszText, nFlags, (UINT_PTR)pSub->m_hMenu, -1);
            open.Add(pSub);
            ended.Add(0);
            continue;
        }
        open[top]->AppendOwnerDrawnW(lpszText, nFlags, nID, -1);
        if (wFlags & MF_END)
            ended[top] = 1;
        // One last item can close several menus. If File is the last popup of the bar and Exit the
        // last item of File, reading Exit closes File and then the bar; the stack is empty and the
        // reading stops.
        while (open.GetSize() > 0 && ended[open.GetSize() - 1]) {
            // Done only now, since the widest text is not known before the last item is read.
            open[open.GetSize() - 1]->AlignShortcuts();
            open.RemoveAt(open.GetSize() - 1);
            ended.RemoveAt(ended.GetSize() - 1);
        }
    }
    int nCount = GetMenuItemCount();
    for (int pos = 0; pos < nCount; ++pos) {
        BCMenuData* pData = m_MenuList[pos];
        HMENU hSub = ::GetSubMenu(m_hMenu, pos);
        if (hSub) {
            // The record loses its owner-draw flag along with the item, so the two stay in
            // agreement.
            pData->nFlags = MF_BYPOSITION | MF_POPUP;
            ::ModifyMenuW(m_hMenu, pos, MF_BYPOSITION | MF_STRING | MF_POPUP, (UINT_PTR)hSub, pData->m_szMenuText);
        } else {
            pData->nFlags = MF_BYPOSITION;
            ::ModifyMenuW(m_hMenu, pos, MF_BYPOSITION | MF_STRING, pData->nID, pData->m_szMenuText);
        }
    }
    // From here on GetTopLevelStart looks for the offset of the records, and appended or inserted
    // popups are turned back into plain titles.
    m_bTopLevelLoaded = TRUE;
    return TRUE;
}

// The menu font and a context to measure with, released together.
class CMenuMeasureDC
{
public:
    explicit CMenuMeasureDC(BOOL bSelectFont)
    {
        CWnd* pMain = AfxGetMainWnd();
        // Without a main window the desktop window supplies the context, so a menu can be measured
        // before the program has a window.
        m_hWnd = pMain && pMain->m_hWnd ? pMain->m_hWnd : ::GetDesktopWindow();
        m_hDC = ::GetDC(m_hWnd);
        NONCLIENTMETRICSA ncm = {};
        ncm.cbSize = sizeof(ncm);
        ::SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, ncm.cbSize, &ncm, 0);
        // The font is the one the system currently uses for menus, so measured widths agree with
        // drawn text.
        m_hFont = ::CreateFontIndirectA(&ncm.lfMenuFont);
        if (bSelectFont)
            m_hOldFont = (HFONT)::SelectObject(m_hDC, m_hFont);
    }
    ~CMenuMeasureDC()
    {
        // The former font has to be selected again before the delete below, because a font still
        // selected in a context must not be deleted.
        if (m_hOldFont)
            ::SelectObject(m_hDC, m_hOldFont);
        ::DeleteObject(m_hFont);
        ::ReleaseDC(m_hWnd, m_hDC);
    }
    // A copy would release the same font and context a second time.
    CMenuMeasureDC(const CMenuMeasureDC&) = delete;
    CMenuMeasureDC& operator=(const CMenuMeasureDC&) = delete;
    HDC m_hDC;
private:
    HWND m_hWnd;
    HFONT m_hFont;
    HFONT m_hOldFont = nullptr;
};

// Pads the text before each tab with spaces until the shortcuts start at the same place. The first
// pass finds the widest text and the second pads. With spaces of 4 pixels and texts of 30 and 50,
// the goal is 54, so the first gets six spaces and the second one. The list and the menu must have
// the same number of items.
void BCMenu::AlignShortcuts()
{
    CMenuMeasureDC dc(TRUE);
    auto widthOf = [&dc](const CString& s) {
        SIZE size = {};
        ::GetTextExtentPoint32A(dc.m_hDC, s, s.GetLength(), &size);
        return (int)size.cx;
    };
    int nCount = GetMenuItemCount();
    int nMaxWidth = 0;
    for (int i = 0; i < nCount; ++i) {
        CString text = m_MenuList[i]->GetNarrowText();
        int tab = text.Find('\t');
        CString prefix = tab >= 0 ? text.Left(tab) : text;
        // Items without a shortcut count too, so a shortcut never starts to the left of a longer
        // plain item's end.
        nMaxWidth = std::max(nMaxWidth, widthOf(prefix + " "));
    }
    for (int i = 0; i < nCount; ++i) {
        CString text = m_MenuList[i]->GetNarrowText();
        int tab = text.Find('\t');
        if (tab < 0)
            continue;
        CString aligned = text.Left(tab);
        // Whole spaces are added, so a text may go past the goal by less than the width of one
        // space.
        while (widthOf(aligned) < nMaxWidth)
            aligned += " ";
        aligned += text.Mid(tab);
        m_MenuList[i]->SetNarrowText(aligned);
    }
}

// Finds how far the records are shifted against the real menu when items stand in front of the
// loaded ones. The first item with a text is looked up among the records: if it stands at position
// 1 and matches record 0, the result is 1. Without a match, or with a record index above the
// position, it is 0.
int BCMenu::GetTopLevelStart()
{
    if (!m_bTopLevelLoaded)
        return 0;
    int nCount = GetMenuItemCount();
    for (int p = 0; p < nCount; ++p) {
        CString item;
        GetMenuString((UINT)p, item, MF_BYPOSITION);
        // An item without a text cannot be matched with a record, so the search moves on to the
        // next one.
        if (item.IsEmpty())
            continue;
        for (INT_PTR r = 0; r < m_MenuList.GetSize(); ++r)
            if (m_MenuList[r]->GetNarrowText() == item)
                return p >= r ? (int)(p - r) : 0;
    }
    return 0;
}

// Sets the top-level popups back to plain text titles after an append or insert has added an
// owner-drawn one. Items without a submenu are skipped.
void BCMenu::RefreshTopLevelTexts()
{
    int nStart = GetTopLevelStart();
    int nCount = GetMenuItemCount();
    // Stops at the end of the shorter side, since the menu can hold items without a record and the
    // list may be longer than what follows the offset.
    for (INT_PTR i = 0; i < m_MenuList.GetSize() && nStart + i < nCount; ++i) {
        UINT pos = (UINT)(nStart + i);
        HMENU hSub = ::GetSubMenu(m_hMenu, (int)pos);
        if (!hSub)
            continue;
        m_MenuList[i]->nFlags = MF_BYPOSITION | MF_POPUP;
        ::ModifyMenuW(m_hMenu, pos, MF_BYPOSITION | MF_STRING | MF_POPUP, (UINT_PTR)hSub, m_MenuList[i]->m_szMenuText);
    }
}

// ---- appending and inserting ----

void BCMenu::AttachSharedImage(BCMenuData* pData, UINT_PTR nID, int nBitmapID)
{
    // A negative number names no bitmap, so the item takes whatever image the shared store already
    // has for this command.
    if (nBitmapID < 0) {
        pData->m_nSharedIndex = FindSharedImage(nID);
        return;
    }
    // Stays 0, the first image of the bitmap, if the call below does not set another index.
    int nImage = 0;
    GetToolbarButtonImage(nID, (UINT)nBitmapID, nImage);
    CImageList list;
    // A list at the current icon size that only carries the bitmap to the shared store. If the
    // resource cannot be added, the record's index stays as it was.
    list.Create(g_nIconX, g_nIconY, ILC_COLORDDB | ILC_MASK, 1, 1);
    if (AddBitmapResourceToList(&list, nBitmapID))
        pData->m_nSharedIndex = AddToSharedImages(&list, nImage, nID);
}

// Separators and owner drawing, and the registry for popups; the final flags.
static UINT OwnerDrawnFlags(UINT nFlags, UINT_PTR nID, CArray<HMENU, HMENU>* pSubMenus, INT_PTR nSubIndex)
{
    // An ID of 0 always makes a separator: of the caller's flags only MF_BYPOSITION is kept.
    if (nID == 0)
        return MF_SEPARATOR | MF_OWNERDRAW | (nFlags & MF_BYPOSITION);
    nFlags |= MF_OWNERDRAW;
    // For a popup the ID is its handle, which goes into the list shared by all menus and into the
    // parent's own list. The parent needs it there to delete the popup later.
    if (nFlags & MF_POPUP) {
        g_trackedMenus.Add((HMENU)nID);
        // An index outside the list adds at the end. Appends pass -1 for this, and a menu position
        // can exceed the number of popups because it counts ordinary items too.
        if (nSubIndex < 0 || nSubIndex > pSubMenus->GetSize())
            pSubMenus->Add((HMENU)nID);
        else
            pSubMenus->InsertAt(nSubIndex, (HMENU)nID);
    }
    return nFlags;
}

BOOL BCMenu::AppendOwnerDrawnW(const wchar_t* lpszText, UINT nFlags, UINT_PTR nID, int nBitmapID)
{
    nFlags = OwnerDrawnFlags(nFlags, nID, &m_SubMenus, -1);
    BCMenuData* pData = NewRecord(lpszText, 0, 0);
    m_MenuList.Add(pData);
    AttachSharedImage(pData, nID, nBitmapID);
    pData->nFlags = nFlags;
    pData->nID = nID;
    // With MF_OWNERDRAW Windows keeps the pointer as item data and does not read it as text. The
    // record must therefore live as long as the item refers to it.
    BOOL bResult = CMenu::AppendMenu(nFlags, nID, (const char*)pData);
    if (m_bTopLevelLoaded)
        RefreshTopLevelTexts();
    return bResult;
}

BOOL BCMenu::AppendOwnerDrawnA(const char* lpszText, UINT nFlags, UINT_PTR nID, int nBitmapID)
{
    return WithWide(lpszText, [&](const wchar_t* w) { return AppendOwnerDrawnW(w, nFlags, nID, nBitmapID); });
}

BOOL BCMenu::AppendOwnerDrawnListW(const wchar_t* lpszText, UINT nFlags, UINT_PTR nID, CImageList* pList, int nIndex)
{
    nFlags = OwnerDrawnFlags(nFlags, nID, &m_SubMenus, -1);
    BCMenuData* pData = NewRecord(lpszText, nFlags, nID);
    m_MenuList.Add(pData);
    // The image is copied into a list that belongs to the record, so the caller may destroy its
    // own afterwards.
    if (pList) {
        pData->m_pOwnList = new CImageList;
        if (CopyImageToList(pList, nIndex, pData->m_pOwnList)) {
            // The private list holds just the one copied image, so the index is 0 whatever nIndex
            // was.
            pData->m_nOwnListIndex = 0;
            pData->m_nImageSource = 0;
        } else {
            // A failed copy leaves the item without a private image, but the item itself is still
            // appended.
            delete pData->m_pOwnList;
            pData->m_pOwnList = nullptr;
        }
    }
    return CMenu::AppendMenu(nFlags, nID, (const char*)pData);
}

BOOL BCMenu::AppendOwnerDrawnListA(const char* lpszText, UINT nFlags, UINT_PTR nID, CImageList* pList, int nIndex)
{
    return WithWide(lpszText, [&](const wchar_t* w) { return AppendOwnerDrawnListW(w, nFlags, nID, pList, nIndex); });
}

// A temporary list at the icon size holding one bitmap, masked by the image background.
static BOOL ListFromBitmap(CImageList& list, CBitmap* pBitmap, COLORREF crMask)
{
    // A missing bitmap or a failed step gives FALSE, and the callers then go on without an image.
    // Pixels in the mask colour become transparent.
    return pBitmap && list.Create(BCMenu::GetIconSize().cx, BCMenu::GetIconSize().cy, ILC_COLORDDB | ILC_MASK, 1, 1)
        && list.Add(pBitmap, crMask) >= 0;
}

static COLORREF ImageBackground(BOOL bSet, COLORREF cr)
{
    // Without a colour of its own the menu uses the system's button face.
    return bSet ? cr : ::GetSysColor(COLOR_BTNFACE);
}

BOOL BCMenu::AppendItemBitmapW(UINT nFlags, UINT_PTR nID, const wchar_t* lpszText, CBitmap* pBitmap)
{
    // The list may end with this call, because the append copies the image out of it.
    CImageList list;
    if (!ListFromBitmap(list, pBitmap, ImageBackground(m_bImageBackgroundSet, m_crImageBackground)))
        return AppendOwnerDrawnListW(lpszText, nFlags, nID, nullptr, 0);
    return AppendOwnerDrawnListW(lpszText, nFlags, nID, &list, 0);
}

BOOL BCMenu::AppendItemBitmapA(UINT nFlags, UINT_PTR nID, const char* lpszText, CBitmap* pBitmap)
{
    return WithWide(lpszText, [&](const wchar_t* w) { return AppendItemBitmapW(nFlags, nID, w, pBitmap); });
}

// Creates a popup and appends it. The menu keeps ownership and deletes the popup with itself, so
// the caller uses the returned pointer but must not delete it. If Windows cannot create the popup,
// the result is null and nothing is appended.
BCMenu* BCMenu::AppendPopupW(const wchar_t* lpszText)
{
    BCMenu* pSub = NewSubmenu();
    if (!pSub->CreatePopupMenu()) {
        delete pSub;
        return nullptr;
    }
    AppendOwnerDrawnW(lpszText, MF_POPUP, (UINT_PTR)pSub->m_hMenu, -1);
    return pSub;
}

BCMenu* BCMenu::AppendPopupA(const char* lpszText)
{
    return WithWide(lpszText, [&](const wchar_t* w) { return AppendPopupW(w); });
}

BOOL BCMenu::InsertRecordByPosition(UINT nPosition, const wchar_t* lpszText, UINT nFlags, UINT_PTR nID, int nBitmapID,
                                    CImageList* pList, int nIndex, BOOL bListForm)
{
    // Position -1 means the end, and so does a position past the last item. The later steps can
    // then rely on a place that exists.
    int nCount = GetMenuItemCount();
    if (nPosition == (UINT)-1 || (int)nPosition > nCount)
        nPosition = (UINT)nCount;
    nFlags = nID == 0 ? (MF_BYPOSITION | MF_SEPARATOR | MF_OWNERDRAW) : (nFlags | MF_OWNERDRAW);
    // Called only to enter the popup in the two handle lists; the flags were settled on the line
    // above, so the result is not used.
    if (nFlags & MF_POPUP)
        OwnerDrawnFlags(nFlags, nID, &m_SubMenus, (INT_PTR)nPosition);
    INT_PTR nRecord = (INT_PTR)nPosition;
    // Items in front of the loaded ones have no records, so a popup's place in the list is shifted
    // by their number. With an offset of 1, menu position 2 becomes record 1.
    if (!bListForm && (nFlags & MF_POPUP) && m_bTopLevelLoaded) {
        int nStart = GetTopLevelStart();
        if ((int)nPosition >= nStart)
            nRecord = (INT_PTR)nPosition - nStart;
    }
    // The list can be shorter than the menu, and InsertAt must not leave a gap of empty entries.
    nRecord = std::min(nRecord, m_MenuList.GetSize());
    BCMenuData* pData = NewRecord(lpszText, nFlags, nID);
    m_MenuList.InsertAt(nRecord, pData);
    if (bListForm) {
        if (pList)
            pData->m_nSharedIndex = AddToSharedImages(pList, nIndex, nID);
    } else {
        AttachSharedImage(pData, nID, nBitmapID);
    }
    BOOL bResult = CMenu::InsertMenu(nPosition, nFlags, nID, (const char*)pData);
    if (!bListForm && m_bTopLevelLoaded)
        RefreshTopLevelTexts();
    return bResult;
}

BOOL BCMenu::InsertOwnerDrawnW(UINT nPosition, const wchar_t* lpszText, UINT nFlags, UINT_PTR nID, int nBitmapID)
{
    // Without MF_BYPOSITION the number is a command ID. The command is looked up in the whole
    // tree, and the new item goes in front of it, in the popup where it was found. An unknown ID
    // inserts nothing and gives FALSE.
    if (!(nFlags & MF_BYPOSITION)) {
        int nFound = -1;
        BCMenu* pMenu = FindCommand(nPosition, nFound);
        return pMenu && pMenu->InsertRecordByPosition((UINT)nFound, lpszText, nFlags | MF_BYPOSITION, nID, nBitmapID, nullptr, 0, FALSE);
    }
    return InsertRecordByPosition(nPosition, lpszText, nFlags, nID, nBitmapID, nullptr, 0, FALSE);
}

BOOL BCMenu::InsertOwnerDrawnA(UINT nPosition, const char* lpszText, UINT nFlags, UINT_PTR nID, int nBitmapID)
{
    return WithWide(lpszText, [&](const wchar_t* w) { return InsertOwnerDrawnW(nPosition, w, nFlags, nID, nBitmapID); });
}

BOOL BCMenu::InsertOwnerDrawnListW(UINT nPosition, const wchar_t* lpszText, UINT nFlags, UINT_PTR nID, CImageList* pList, int nIndex)
{
    // Same search by command as in InsertOwnerDrawnW, but the image comes from the caller's list;
    // the -1 is not used in that form.
    if (!(nFlags & MF_BYPOSITION)) {
        int nFound = -1;
        BCMenu* pMenu = FindCommand(nPosition, nFound);
        return pMenu && pMenu->InsertRecordByPosition((UINT)nFound, lpszText, nFlags | MF_BYPOSITION, nID, -1, pList, nIndex, TRUE);
    }
    return InsertRecordByPosition(nPosition, lpszText, nFlags, nID, -1, pList, nIndex, TRUE);
}

BOOL BCMenu::InsertOwnerDrawnListA(UINT nPosition, const char* lpszText, UINT nFlags, UINT_PTR nID, CImageList* pList, int nIndex)
{
    return WithWide(lpszText, [&](const wchar_t* w) { return InsertOwnerDrawnListW(nPosition, w, nFlags, nID, pList, nIndex); });
}

BOOL BCMenu::InsertItemBitmapW(UINT nPosition, UINT nFlags, UINT_PTR nID, const wchar_t* lpszText, CBitmap* pBitmap)
{
    CImageList list;
    // If no list can be made, the item is inserted without an image. The image goes to the shared
    // store here, whereas AppendItemBitmapW gives the record a private list.
    BOOL bList = ListFromBitmap(list, pBitmap, ImageBackground(m_bImageBackgroundSet, m_crImageBackground));
    return InsertOwnerDrawnListW(nPosition, lpszText, nFlags, nID, bList ? &list : nullptr, 0);
}

BOOL BCMenu::InsertItemBitmapA(UINT nPosition, UINT nFlags, UINT_PTR nID, const char* lpszText, CBitmap* pBitmap)
{
    return WithWide(lpszText, [&](const wchar_t* w) { return InsertItemBitmapW(nPosition, nFlags, nID, w, pBitmap); });
}

// ---- modifying ----

BOOL BCMenu::ModifyCommand(const wchar_t* lpszText, UINT_PTR nID, int nBitmapID, CImageList* pList, int nIndex, BOOL bListForm)
{
    // The image goes to the shared store once, whatever the number of occurrences.
    int nShared = -1;
    if (bListForm) {
        if (pList)
            nShared = AddToSharedImages(pList, nIndex, nID);
    } else {
        // A scratch record, so that the lookup in AttachSharedImage can be used before any real
        // record is known. Only its image index is kept.
        BCMenuData probe;
        AttachSharedImage(&probe, nID, nBitmapID);
        nShared = probe.m_nSharedIndex;
    }
    auto apply = [&](BCMenuData* pData) {
        // A null text keeps the old one, so an image can be changed alone.
        if (lpszText)
            pData->SetWideText(lpszText);
        pData->m_nOwnListIndex = -1;
        pData->m_nImageSource = -1;
        if (!bListForm || pList) {
            delete pData->m_pOwnList;
            pData->m_pOwnList = nullptr;
            pData->m_nSharedIndex = nShared;
        }
        // MF_BYPOSITION has to go, because these flags are passed on with MF_BYCOMMAND, which is
        // 0. A position flag left in them would make Windows take the ID for a position.
        pData->nFlags = (pData->nFlags & ~MF_BYPOSITION) | MF_OWNERDRAW;
        pData->nID = nID;
    };
    // These remember the places already handled, so each call of FindNextCommand gives the next
    // occurrence and the loop comes to an end.
    CArray<HMENU, HMENU> visitedMenus;
    CArray<int, int> visitedPositions;
    BCMenuData* pLast = nullptr;
    int nPos = -1;
    for (BCMenu* pMenu = FindNextCommand(nID, nPos, visitedMenus, visitedPositions); pMenu;
         pMenu = FindNextCommand(nID, nPos, visitedMenus, visitedPositions)) {
        // The record at the same position is preferred, because FindRecord returns the first one
        // with this ID, and a command can occur several times in a menu. It is the fallback when
        // list and menu are out of step.
        BCMenuData* pData = nPos < pMenu->m_MenuList.GetSize() && pMenu->m_MenuList[nPos]->nID == nID
            ? pMenu->m_MenuList[nPos] : pMenu->FindRecord(nID);
        if (!pData)
            continue;
        apply(pData);
        pLast = pData;
    }
    // No record was found anywhere. One is made and put in this menu's list, so that the pointer
    // given to Windows below has an owner.
    if (!pLast) {
        pLast = NewRecord(nullptr, 0, nID);
        m_MenuList.Add(pLast);
        apply(pLast);
    }
    return CMenu::ModifyMenu((UINT)nID, MF_BYCOMMAND | pLast->nFlags, nID, (const char*)pLast);
}

BOOL BCMenu::ModifyOwnerDrawnW(const wchar_t* lpszText, UINT_PTR nID, int nBitmapID)
{
    return ModifyCommand(lpszText, nID, nBitmapID, nullptr, 0, FALSE);
}

BOOL BCMenu::ModifyOwnerDrawnA(const char* lpszText, UINT_PTR nID, int nBitmapID)
{
    return WithWide(lpszText, [&](const wchar_t* w) { return ModifyOwnerDrawnW(w, nID, nBitmapID); });
}

BOOL BCMenu::ModifyOwnerDrawnListW(const wchar_t* lpszText, UINT_PTR nID, CImageList* pList, int nIndex)
{
    return ModifyCommand(lpszText, nID, -1, pList, nIndex, TRUE);
}

BOOL BCMenu::ModifyOwnerDrawnListA(const char* lpszText, UINT_PTR nID, CImageList* pList, int nIndex)
{
    return WithWide(lpszText, [&](const wchar_t* w) { return ModifyOwnerDrawnListW(w, nID, pList, nIndex); });
}

BOOL BCMenu::ModifyOwnerDrawnBitmapW(const wchar_t* lpszText, UINT_PTR nID, CBitmap* pBitmap)
{
    CImageList list;
    if (!ListFromBitmap(list, pBitmap, ImageBackground(m_bImageBackgroundSet, m_crImageBackground)))
        return ModifyOwnerDrawnListW(lpszText, nID, nullptr, 0);
    return ModifyOwnerDrawnListW(lpszText, nID, &list, 0);
}

BOOL BCMenu::ModifyOwnerDrawnBitmapA(const char* lpszText, UINT_PTR nID, CBitmap* pBitmap)
{
    return WithWide(lpszText, [&](const wchar_t* w) { return ModifyOwnerDrawnBitmapW(w, nID, pBitmap); });
}

BOOL BCMenu::ModifyOwnerDrawnSwatchW(const wchar_t* lpszText, UINT_PTR nID, COLORREF crFill, COLORREF crBorder,
                                     int nHatchStyle, const CSize* pSwatchSize)
{
    // Without a size of its own the swatch fills the whole icon.
    CSize swatch = pSwatchSize ? *pSwatchSize : GetIconSize();
    CDC screen;
    // The context comes from GetDC and has to go back through ReleaseDC. Detach takes it out of
    // the CDC first, so the destructor does not delete it as well.
    screen.Attach(::GetDC(nullptr));
    CBitmap bitmap;
    MakeColourSwatch(&screen, bitmap, swatch.cx, swatch.cy, g_nIconX, g_nIconY, crFill, crBorder, nHatchStyle);
    ::ReleaseDC(nullptr, screen.Detach());
    return ModifyOwnerDrawnBitmapW(lpszText, nID, &bitmap);
}

BOOL BCMenu::ModifyOwnerDrawnSwatchA(const char* lpszText, UINT_PTR nID, COLORREF crFill, COLORREF crBorder,
                                     int nHatchStyle, const CSize* pSwatchSize)
{
    return WithWide(lpszText, [&](const wchar_t* w) { return ModifyOwnerDrawnSwatchW(w, nID, crFill, crBorder, nHatchStyle, pSwatchSize); });
}

BOOL BCMenu::ReloadOwnList(BCMenuData* pData, int nBitmapID, int nImage)
{
    // The old list goes first, and then either a complete new one takes its place or the record
    // ends without one. A half-filled list is never left in the record.
    delete pData->m_pOwnList;
    pData->m_pOwnList = new CImageList;
    if (pData->m_pOwnList->Create(g_nIconX, g_nIconY, ILC_COLORDDB | ILC_MASK, 1, 1)
        && AddBitmapResourceToList(pData->m_pOwnList, nBitmapID)) {
        // The list holds all images of the bitmap, so the index chooses among them;
        // AppendOwnerDrawnListW copies a single image instead.
        pData->m_nOwnListIndex = nImage;
        pData->m_nImageSource = nBitmapID;
        return TRUE;
    }
    delete pData->m_pOwnList;
    pData->m_pOwnList = nullptr;
    pData->m_nOwnListIndex = -1;
    pData->m_nImageSource = -1;
    return FALSE;
}

BOOL BCMenu::ModifyOwnerDrawnByTextW(const wchar_t* lpszNewText, const wchar_t* lpszOldText, int nBitmapID)
{
    // The text must match exactly. The search also goes into popups, and the first record found is
    // the only one changed.
    BCMenuData* pData = FindRecordByText(lpszOldText);
    if (!pData)
        return FALSE;
    if (lpszNewText)
        pData->SetWideText(lpszNewText);
    pData->m_nImageSource = nBitmapID;
    pData->m_nOwnListIndex = -1;
    // A negative number loads nothing and leaves the record without a private image index.
    if (nBitmapID >= 0)
        ReloadOwnList(pData, nBitmapID, 0);
    return TRUE;
}

BOOL BCMenu::ModifyOwnerDrawnByTextA(const char* lpszNewText, const char* lpszOldText, int nBitmapID)
{
    // Two texts have to stay converted during the call, so WithWide, which holds only one, does
    // not serve here. Either may be null by itself.
    bool bNew = false, bOld = false;
    std::wstring wNew = Widen(lpszNewText, bNew), wOld = Widen(lpszOldText, bOld);
    return ModifyOwnerDrawnByTextW(bNew ? wNew.c_str() : nullptr, bOld ? wOld.c_str() : nullptr, nBitmapID);
}

// ---- texts ----

BOOL BCMenu::SetMenuText(UINT nID, const char* lpszText, UINT nFlags)
{
    // Changes the record only. An owner-drawn item shows the record's text when it is next drawn,
    // so the real menu is not touched.
    if (nFlags & MF_BYPOSITION) {
        if (nID >= (UINT)m_MenuList.GetSize())
            return FALSE;
        m_MenuList[nID]->SetNarrowText(lpszText);
        return TRUE;
    }
    // The command may be in a popup, so the call is repeated by position on the menu where it was
    // found.
    int nPos = -1;
    BCMenu* pMenu = FindCommand(nID, nPos);
    return pMenu && pMenu->SetMenuText((UINT)nPos, lpszText, MF_BYPOSITION);
}

BOOL BCMenu::GetMenuText(UINT nID, CString& strText, UINT nFlags)
{
    // The text comes from the record, because for an owner-drawn item Windows holds a pointer and
    // no text. On FALSE for a bad position strText stays as it was.
    if (nFlags & MF_BYPOSITION) {
        if (nID >= (UINT)m_MenuList.GetSize())
            return FALSE;
        strText = m_MenuList[nID]->GetNarrowText();
        return TRUE;
    }
    int nPos = -1;
    BCMenu* pMenu = FindCommand(nID, nPos);
    return pMenu && pMenu->GetMenuText((UINT)nPos, strText, MF_BYPOSITION);
}

// ---- finding ----

BCMenu* BCMenu::FindCommand(UINT_PTR nID, int& nPosition)
{
    // Empty lists of visited places make the search return the first occurrence.
    CArray<HMENU, HMENU> menus;
    CArray<int, int> positions;
    return FindNextCommand(nID, nPosition, menus, positions);
}

// Searches depth first in menu order and returns the menu that holds the command, with its
// position there. Places in the two lists are skipped, and the new one is added to them, so
// repeated calls walk through the occurrences. At the end the result is null and the position -1.
BCMenu* BCMenu::FindNextCommand(UINT_PTR nID, int& nPosition, CArray<HMENU, HMENU>& visitedMenus, CArray<int, int>& visitedPositions)
{
    int nCount = GetMenuItemCount();
    for (int p = 0; p < nCount; ++p) {
        HMENU hSub = ::GetSubMenu(m_hMenu, p);
        // A popup is only a way down and never a match itself. Plain popups that are not BCMenu
        // objects are not searched.
        if (hSub) {
            if (BCMenu* pSub = AsBCMenu(hSub))
                if (BCMenu* pFound = pSub->FindNextCommand(nID, nPosition, visitedMenus, visitedPositions))
                    return pFound;
            continue;
        }
        if ((UINT_PTR)::GetMenuItemID(m_hMenu, p) != nID)
            continue;
        bool bVisited = false;
        // A place is the pair of menu and position, since the same position occurs in several
        // menus.
        for (INT_PTR v = 0; v < visitedMenus.GetSize() && !bVisited; ++v)
            bVisited = visitedMenus[v] == m_hMenu && visitedPositions[v] == p;
        if (bVisited)
            continue;
        visitedMenus.Add(m_hMenu);
        visitedPositions.Add(p);
        nPosition = p;
        return this;
    }
    nPosition = -1;
    return nullptr;
}

// Looks through this menu's own records first and then through those of the popup where the real
// menu has the command. It gives null if neither has a record, even if the item exists.
BCMenuData* BCMenu::FindRecord(UINT_PTR nID)
{
    for (INT_PTR i = 0; i < m_MenuList.GetSize(); ++i)
        if (m_MenuList[i]->nID == nID)
            return m_MenuList[i];
    int nPos = -1;
    BCMenu* pMenu = FindCommand(nID, nPos);
    // Found in this menu, but the loop above has already shown that there is no record for it
    // here.
    if (!pMenu || pMenu == this)
        return nullptr;
    for (INT_PTR i = 0; i < pMenu->m_MenuList.GetSize(); ++i)
        if (pMenu->m_MenuList[i]->nID == nID)
            return pMenu->m_MenuList[i];
    return nullptr;
}

BCMenuData* BCMenu::FindRecordByText(const wchar_t* lpszText)
{
    // A popup's own title is compared before the items inside it, and the first match in this
    // order wins. The whole text counts, including the spaces that AlignShortcuts puts before a
    // tab.
    for (INT_PTR i = 0; i < m_MenuList.GetSize(); ++i) {
        BCMenuData* pData = m_MenuList[i];
        if (SameText(pData->m_szMenuText, lpszText))
            return pData;
        if (pData->nFlags & MF_POPUP)
            if (BCMenu* pSub = AsBCMenu((HMENU)pData->nID))
                if (BCMenuData* pFound = pSub->FindRecordByText(lpszText))
                    return pFound;
    }
    return nullptr;
}

BCMenu* BCMenu::GetSubmenuByTextW(const wchar_t* lpszText)
{
    // For a popup the record's nID is the menu handle, which leads to the object.
    BCMenuData* pData = FindRecordByText(lpszText);
    return pData ? AsBCMenu((HMENU)pData->nID) : nullptr;
}

BCMenu* BCMenu::GetSubmenuByTextA(const char* lpszText)
{
    return WithWide(lpszText, [&](const wchar_t* w) { return GetSubmenuByTextW(w); });
}

int BCMenu::GetPositionByTextW(const wchar_t* lpszText)
{
    // Searches this menu alone, without its popups. The result is the record's index, which is the
    // item's position as long as list and menu agree.
    for (INT_PTR i = 0; i < m_MenuList.GetSize(); ++i)
        if (SameText(m_MenuList[i]->m_szMenuText, lpszText))
            return (int)i;
    return -1;
}

int BCMenu::GetPositionByTextA(const char* lpszText)
{
    return WithWide(lpszText, [&](const wchar_t* w) { return GetPositionByTextW(w); });
}

CMenu* BCMenu::FindSubmenuByText(CMenu* pMenu, const char* lpszText)
{
    // Works on any kind of menu, since it asks Windows for the texts and not the records. The
    // first item with this text decides: if it opens no submenu, the search does not go on.
    if (!pMenu || !lpszText)
        return nullptr;
    int nCount = pMenu->GetMenuItemCount();
    for (int p = 0; p < nCount; ++p) {
        CString item;
        pMenu->GetMenuString((UINT)p, item, MF_BYPOSITION);
        if (item == lpszText)
            return pMenu->GetSubMenu(p);
    }
    return nullptr;
}

// ---- removing ----

BOOL BCMenu::RemoveOrDelete(UINT nPosition, UINT nFlags, BOOL bDelete)
{
    // The number is a command ID here. It is resolved to the menu and position that hold it, and
    // the work goes on there. A command that is not found goes straight to the CMenu method.
    if (!(nFlags & MF_BYPOSITION)) {
        int nPos = -1;
        BCMenu* pMenu = FindCommand(nPosition, nPos);
        if (!pMenu)
            return bDelete ? CMenu::DeleteMenu(nPosition, nFlags) : CMenu::RemoveMenu(nPosition, nFlags);
        return pMenu->RemoveOrDelete((UINT)nPos, MF_BYPOSITION, bDelete);
    }
    // Frees the record and closes the gap in the list, so later records move down by one.
    auto freeRecord = [this](INT_PTR i) {
        delete m_MenuList[i];
        m_MenuList.RemoveAt(i);
    };
    // The submenu and the state are read before anything changes, because they decide which record
    // belongs to the item.
    HMENU hSub = ::GetSubMenu(m_hMenu, (int)nPosition);
    UINT nState = ::GetMenuState(m_hMenu, nPosition, MF_BYPOSITION);
    if (hSub) {
        // The handle leaves both lists before the popup is destroyed, so nothing reaches it
        // through them later.
        RemoveHandle(m_SubMenus, hSub);
        ForgetTracked(hSub);
        // The popup's items are removed from last to first, which keeps the positions of the
        // remaining ones valid. A popup of another kind has no records to free.
        BCMenu* pSub = AsBCMenu(hSub);
        if (pSub)
            for (int i = pSub->GetMenuItemCount() - 1; i >= 0; --i)
                pSub->RemoveOrDelete((UINT)i, MF_BYPOSITION, bDelete);
        // Looked up by handle and not by position, so the right record goes even if the list is
        // out of step with the menu.
        for (INT_PTR i = 0; i < m_MenuList.GetSize(); ++i)
            if (m_MenuList[i]->nID == (UINT_PTR)hSub) {
                freeRecord(i);
                break;
            }
        // The item goes first, so that the system never refers to a destroyed submenu.
        BOOL bResult = CMenu::RemoveMenu(nPosition, MF_BYPOSITION);
        // A BCMenu popup is deleted in both cases, because this menu owns it. A plain popup is
        // destroyed only on delete; on remove its handle stays valid for the caller.
        if (pSub)
            delete pSub;
        else if (bDelete)
            ::DestroyMenu(hSub);
        return bResult;
    }
    // Separators share the ID 0, so a search by ID could hit another one; their record is taken by
    // position. A state of -1 means that there is no such item.
    if (nState != (UINT)-1 && (nState & MF_SEPARATOR)) {
        if ((INT_PTR)nPosition < m_MenuList.GetSize()) {
            BCMenuData* pData = m_MenuList[nPosition];
            if (!bDelete || !pData->m_szMenuText || !*pData->m_szMenuText)
                freeRecord(nPosition);
        }
    } else {
        UINT_PTR nID = (UINT_PTR)::GetMenuItemID(m_hMenu, (int)nPosition);
        for (INT_PTR i = 0; i < m_MenuList.GetSize(); ++i)
            if (m_MenuList[i]->nID == nID) {
                freeRecord(i);
                break;
            }
    }
    return bDelete ? CMenu::DeleteMenu(nPosition, MF_BYPOSITION) : CMenu::RemoveMenu(nPosition, MF_BYPOSITION);
}

BOOL BCMenu::RemoveMenu(UINT nPosition, UINT nFlags)
{
    return RemoveOrDelete(nPosition, nFlags, FALSE);
}

BOOL BCMenu::DeleteMenu(UINT nPosition, UINT nFlags)
{
    return RemoveOrDelete(nPosition, nFlags, TRUE);
}

// Removes the item with this text and, for kinds 1 and 2, the one before it, or for kind 3 the two
// before it. Going backwards keeps the positions right: an item at 5 with kind 3 removes 5, 4 and
// 3. Returns the former position, or -1 if the text is not in this menu.
int BCMenu::RemoveOrDeleteByText(const wchar_t* lpszText, int nExtraKind, BOOL bDelete)
{
    int nPos = GetPositionByTextW(lpszText);
    if (nPos < 0)
        return -1;
    RemoveOrDelete((UINT)nPos, MF_BYPOSITION, bDelete);
    int nExtra = nExtraKind == 1 || nExtraKind == 2 ? 1 : nExtraKind == 3 ? 2 : 0;
    for (int k = 1; k <= nExtra && nPos - k >= 0; ++k)
        RemoveOrDelete((UINT)(nPos - k), MF_BYPOSITION, bDelete);
    return nPos;
}

int BCMenu::RemoveByTextW(const wchar_t* lpszText, int nExtraKind) { return RemoveOrDeleteByText(lpszText, nExtraKind, FALSE); }
int BCMenu::DeleteByTextW(const wchar_t* lpszText, int nExtraKind) { return RemoveOrDeleteByText(lpszText, nExtraKind, TRUE); }

int BCMenu::RemoveByTextA(const char* lpszText, int nExtraKind)
{
    return WithWide(lpszText, [&](const wchar_t* w) { return RemoveByTextW(w, nExtraKind); });
}

int BCMenu::DeleteByTextA(const char* lpszText, int nExtraKind)
{
    return WithWide(lpszText, [&](const wchar_t* w) { return DeleteByTextW(w, nExtraKind); });
}

// ---- synchronising with the real menu ----

BCMenuData* BCMenu::NewOwnerDrawnItem(int nPosition, UINT nFlags, UINT_PTR nID, const CString& strText)
{
    // The record is not put in m_MenuList. SynchronizeItems, which calls this, collects it in its
    // new list.
    BCMenuData* pData = NewRecord(nullptr, nFlags, nID);
    pData->SetNarrowText(strText);
    ::ModifyMenuA(m_hMenu, (UINT)nPosition, nFlags | MF_BYPOSITION | MF_OWNERDRAW, nID, (const char*)pData);
    return pData;
}

// Rebuilds the record list so that record p belongs to item p again. It walks through the real
// menu, reuses the record with the same ID or makes a new one, turns ordinary items into
// owner-drawn ones and frees the records whose items have gone.
void BCMenu::SynchronizeItems()
{
    for (INT_PTR i = 0; i < m_MenuList.GetSize(); ++i)
        m_MenuList[i]->m_bSynced = FALSE;
    // Hands out each record at most once. Several items can share an ID, as separators do with 0,
    // and each of them then gets a record of its own, in list order.
    auto takeUnsynced = [this](UINT_PTR nID) -> BCMenuData* {
        for (INT_PTR i = 0; i < m_MenuList.GetSize(); ++i)
            if (!m_MenuList[i]->m_bSynced && m_MenuList[i]->nID == nID) {
                m_MenuList[i]->m_bSynced = TRUE;
                return m_MenuList[i];
            }
        return nullptr;
    };
    CArray<BCMenuData*, BCMenuData*> fresh;
    int nCount = GetMenuItemCount();
    for (int p = 0; p < nCount; ++p) {
        // A popup's state carries its item count in the high byte; other items' the full flags.
        const UINT nFullState = ::GetMenuState(m_hMenu, (UINT)p, MF_BYPOSITION);
        // Only the low byte holds the flags in both cases, so the new item flags are built from
        // it.
        UINT nState = nFullState & 0xFF;
        HMENU hSub = ::GetSubMenu(m_hMenu, p);
        CString text;
        BCMenuData* pData = nullptr;
        if (hSub) {
            GetMenuString((UINT)p, text, MF_BYPOSITION);
            pData = takeUnsynced((UINT_PTR)hSub);
            // A text read from the menu is newer than the record's and replaces it. An empty one
            // means that Windows holds no text, as with an owner-drawn item, so the record's text
            // is kept.
            if (pData && !text.IsEmpty())
                pData->SetNarrowText(text);
            else if (!pData)
                pData = NewOwnerDrawnItem(p, (nState & 0xEF) | 0x510, (UINT_PTR)hSub, text);
        } else if (nFullState & MF_SEPARATOR) {
            // The nth separator of the menu takes the nth unused separator record.
            pData = takeUnsynced(0);
            if (pData)
                ::ModifyMenuA(m_hMenu, (UINT)p, pData->nFlags | MF_BYPOSITION | MF_OWNERDRAW, 0, (const char*)pData);
            else
                pData = NewOwnerDrawnItem(p, nState | MF_BYPOSITION | MF_SEPARATOR | MF_OWNERDRAW, 0, text);
        } else {
            UINT_PTR nID = ::GetMenuItemID(m_hMenu, p);
            GetMenuString((UINT)p, text, MF_BYPOSITION);
            UINT nFlags = nState | MF_BYPOSITION | MF_OWNERDRAW;
            pData = takeUnsynced(nID);
            if (pData) {
                // Refreshed from the real menu, so a check mark or greying set by other code
                // reaches the record.
                pData->nFlags = nFlags;
                // A text here means that other code turned the item into an ordinary one. It is
                // taken over, and the item is made owner-drawn with its record again.
                if (!text.IsEmpty()) {
                    pData->SetNarrowText(text);
                    ::ModifyMenuA(m_hMenu, (UINT)p, nFlags, nID, (const char*)pData);
                }
            } else {
                pData = NewOwnerDrawnItem(p, nFlags, nID, text);
            }
        }
        // Added once per item in menu order, which makes the list index equal to the position.
        fresh.Add(pData);
    }
    // What no item claimed belongs to items that are gone. The claimed records must survive, since
    // the new list points to the same objects.
    for (INT_PTR i = 0; i < m_MenuList.GetSize(); ++i)
        if (!m_MenuList[i]->m_bSynced)
            delete m_MenuList[i];
    // Copies pointers only. The unclaimed records were freed above, so each remaining one has a
    // single owner.
    m_MenuList.Copy(fresh);
}
