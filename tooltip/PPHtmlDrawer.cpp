// The HTML drawer: its set-up, resources and links. The style sheet, the scanner, the layout
// passes, pictures and tables are in PPHtmlDrawer*.cpp beside it.
#include "tooltip/PPHtmlDrawer.h"
#include <cstring>
#include <shellapi.h>
#include "tooltip/HtmlDrawerText.h"
#include "tooltip/PageOpener.h"

using namespace HtmlDrawerText;

// ---- construction ----

CPPHtmlDrawer::CPPHtmlDrawer()
{
    std::memset(&m_tm, 0, sizeof(m_tm));
    // The numeric members of STYLE have no initialisers, so they hold garbage until this call
    // fills them.
    SetDefaultStyle(m_style);
    InitColorNames();
    LoadHandCursor();
    SetDefaultCssStyles();
}

CPPHtmlDrawer::~CPPHtmlDrawer()
{
    // Only a DLL loaded by the path overload of SetResourceDll is freed here; a handle passed in
    // directly stays with its owner.
    if (m_bFreeResourceDll && m_hResourceDll)
        ::FreeLibrary(m_hResourceDll);
    if (m_hLinkCursor)
        ::DestroyCursor(m_hLinkCursor);
    if (m_hImageList)
        ImageList_Destroy(m_hImageList);
    DeleteFonts();
}

void CPPHtmlDrawer::DeleteFonts()
{
    for (const auto& font : m_mapFonts)
        ::DeleteObject(font.second.hFont);
    // The entries must go with their fonts, or a later lookup could return a deleted handle.
    m_mapFonts.clear();
}

void CPPHtmlDrawer::LoadHandCursor()
{
    if (m_hLinkCursor)
        ::DestroyCursor(m_hLinkCursor);
    m_hLinkCursor = nullptr;
    // The 16 spare bytes hold the appended name: 13 characters and the terminator.
    char szPath[MAX_PATH + 16] = "";
    const UINT n = ::GetWindowsDirectoryA(szPath, MAX_PATH);
    // A result of MAX_PATH or more is the size needed, not a length, and the buffer then holds no
    // usable path.
    if (n > 0 && n < MAX_PATH)
    {
        std::strcat(szPath, "\\winhlp32.exe");
        if (HMODULE hModule = ::LoadLibraryExA(szPath, nullptr, LOAD_LIBRARY_AS_DATAFILE))
        {
            // The cursor belongs to the module, which is unloaded just below, so a private copy is
            // kept that DestroyCursor may release.
            if (HCURSOR hCursor = ::LoadCursorA(hModule, MAKEINTRESOURCEA(106)))
                m_hLinkCursor = (HCURSOR)::CopyIcon((HICON)hCursor);
            ::FreeLibrary(hModule);
        }
    }
    // The help program is missing on newer systems: the system hand, copied so that it can be destroyed.
    if (!m_hLinkCursor)
        if (HCURSOR hHand = ::LoadCursorA(nullptr, (LPCSTR)IDC_HAND))
            m_hLinkCursor = (HCURSOR)::CopyIcon((HICON)hHand);
}

// Takes ownership: the drawer destroys the cursor when it is replaced or in the destructor, so the
// caller must not. Null brings back the default hand.
void CPPHtmlDrawer::SetHyperlinkCursor(HCURSOR hCursor)
{
    if (!hCursor)
    {
        LoadHandCursor();
        return;
    }
    // Setting the handle already held must not destroy it, since it is stored again below.
    if (m_hLinkCursor && m_hLinkCursor != hCursor)
        ::DestroyCursor(m_hLinkCursor);
    m_hLinkCursor = hCursor;
}

// The window gets the message from OnSetCursor whenever the hot link changes, with the link index
// in WPARAM. A null window switches the notification off.
void CPPHtmlDrawer::SetCallbackRepaint(HWND hWnd, UINT nMessage, LPARAM lParam)
{
    m_hRepaintWnd = hWnd;
    m_nRepaintMsg = hWnd ? nMessage : 0;
    m_lRepaintParam = hWnd ? lParam : 0;
}

void CPPHtmlDrawer::SetCallbackHyperlink(HWND hWnd, UINT nMessage, LPARAM lParam)
{
    m_hLinkWnd = hWnd;
    m_nLinkMsg = hWnd ? nMessage : 0;
    m_lLinkParam = hWnd ? lParam : 0;
}

void CPPHtmlDrawer::SetImageList(HBITMAP hBitmap, int cx, int cy, int nCount, COLORREF crMask)
{
    if (m_hImageList)
        ImageList_Destroy(m_hImageList);
    // Cleared before the checks, so a null bitmap, a bad size or a failed creation leaves no list
    // and a zero image size.
    m_hImageList = nullptr;
    m_cxImage = m_cyImage = 0;
    if (!hBitmap || cx <= 0 || cy <= 0)
        return;
    m_hImageList = ImageList_Create(cx, cy, ILC_COLOR32 | ILC_MASK, nCount, 1);
    if (!m_hImageList)
        return;
    ImageList_AddMasked(m_hImageList, hBitmap, crMask);
    m_cxImage = cx;
    m_cyImage = cy;
}

void CPPHtmlDrawer::SetImageList(UINT nIdBitmap, int cx, int cy, int nCount, COLORREF crMask)
{
    HBITMAP hBitmap = (HBITMAP)::LoadImageA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(nIdBitmap),
                                            IMAGE_BITMAP, 0, 0, 0);
    // The image list keeps its own copy of the pixels, so the loaded bitmap can be deleted
    // straight afterwards.
    SetImageList(hBitmap, cx, cy, nCount, crMask);
    if (hBitmap)
        ::DeleteObject(hBitmap);
}

void CPPHtmlDrawer::SetResourceDll(HINSTANCE hInstDll)
{
    if (m_bFreeResourceDll && m_hResourceDll)
        ::FreeLibrary(m_hResourceDll);
    m_hResourceDll = hInstDll;
    m_bFreeResourceDll = FALSE;
}

void CPPHtmlDrawer::SetResourceDll(const char* lpszPathDll, DWORD dwFlags)
{
    HINSTANCE hDll = lpszPathDll && *lpszPathDll ? ::LoadLibraryExA(lpszPathDll, nullptr, dwFlags) : nullptr;
    // This overload releases the previous DLL and clears the ownership flag, so the flag can only
    // be set after it. A null or empty path, or a failed load, leaves no resource DLL.
    SetResourceDll(hDll);
    m_bFreeResourceDll = hDll != nullptr;
}

void CPPHtmlDrawer::SetImageShadow(int dx, int dy, BYTE nDarkness, BOOL bSoft, int nBlurWidth, int nBlurHeight)
{
    if (nDarkness > 100)
        nDarkness = 100;
    m_nShadowDx = dx;
    m_nShadowDy = dy;
    m_bShadowSoft = bSoft;
    m_nShadowBlurWidth = nBlurWidth;
    m_nShadowBlurHeight = nBlurHeight;
    // Darkness is a percentage turned into a grey level: 0 gives 255 (white), 50 gives 127.5
    // rounded to 128, and 100 gives 0 (black).
    const BYTE c = (BYTE)::MulDiv(255, 100 - nDarkness, 100);
    m_crShadow = RGB(c, c, c);
}

// ---- resources ----

LOGFONT* CPPHtmlDrawer::GetSystemStatusFont()
{
    // The result points to this static record, which the next successful call overwrites; the
    // caller copies it if needed and never frees it.
    static LOGFONT s_lf;
    NONCLIENTMETRICSA ncm = {};
    ncm.cbSize = sizeof(ncm);
    if (!::SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof(ncm), &ncm, 0))
        return nullptr;
    s_lf = ncm.lfStatusFont;
    return &s_lf;
}

CString CPPHtmlDrawer::GetStringFromResource(UINT nID)
{
    CString s;
    if (nID)
        s.LoadString(nID);
    return s;
}

CString CPPHtmlDrawer::GetStringFromDll(UINT nID, const CString& sDll)
{
    CString s;
    if (!nID || sDll.IsEmpty())
        return s;
    if (HMODULE hDll = ::LoadLibraryExA(sDll, nullptr, LOAD_LIBRARY_AS_DATAFILE))
    {
        char sz[4096];
        // LoadStringA cuts longer strings to 4095 characters and returns the length copied, or 0
        // when the id is not found.
        const int n = ::LoadStringA(hDll, nID, sz, sizeof(sz));
        if (n > 0)
            s = CString(sz, n);
        ::FreeLibrary(hDll);
    }
    return s;
}

// Returns one line of a string resource, counted from 0. For "A\nB\nC" and part 1, the loop moves
// nStart to 2, the next break is at 3, and Mid(2, 1) gives "B". A part past the last line gives an
// empty string.
CString CPPHtmlDrawer::GetResCommandPrompt(UINT nID, int nPart)
{
    const CString s = GetStringFromResource(nID);
    int nStart = 0;
    for (int i = 0; i < nPart; i++)
    {
        const int n = s.Find('\n', nStart);
        if (n < 0)
            return CString();
        nStart = n + 1;
    }
    const int nEnd = s.Find('\n', nStart);
    return nEnd < 0 ? s.Mid(nStart) : s.Mid(nStart, nEnd - nStart);
}

// ---- links ----

BOOL CPPHtmlDrawer::OnSetCursor(POINT pt)
{
    // Where areas overlap, the first one recorded wins.
    const LINK_AREA* pHit = nullptr;
    for (const LINK_AREA& area : m_arrLinks)
        if (::PtInRect(&area.rcArea, pt))
        {
            pHit = &area;
            break;
        }
    if (pHit)
    {
        // The repaint below rebuilds the link list: work on a copy.
        const LINK_AREA hit = *pHit;
        // The pieces of one link share an index, so moving between them sends no repaint.
        if (hit.nIndexLink != m_nHotLink)
        {
            // Stored before the message, because SendMessageA returns only after the window has
            // handled it, and a repaint in there compares link indexes with m_nHotLink.
            m_nHotLink = hit.nIndexLink;
            if (m_hRepaintWnd && m_nRepaintMsg)
                ::SendMessageA(m_hRepaintWnd, m_nRepaintMsg, (WPARAM)m_nHotLink, m_lRepaintParam);
        }
        if (!hit.sHyperlink.IsEmpty() && m_hLinkCursor)
        {
            ::SetCursor(m_hLinkCursor);
            return TRUE;
        }
        return FALSE;
    }
    if (m_nHotLink != -2)
    {
        // -2 means no link is hot; it differs even from the link counter's starting value of -1.
        m_nHotLink = -2;
        if (m_hRepaintWnd && m_nRepaintMsg)
            ::SendMessageA(m_hRepaintWnd, m_nRepaintMsg, (WPARAM)(INT_PTR)m_nHotLink, m_lRepaintParam);
    }
    return FALSE;
}

void CPPHtmlDrawer::OnLButtonDown(POINT pt)
{
    for (const LINK_AREA& area : m_arrLinks)
    {
        if (!::PtInRect(&area.rcArea, pt))
            continue;
        // A copy, as in OnSetCursor: the receiver of the message may cause a redraw that rebuilds
        // m_arrLinks. It also keeps the text passed in WPARAM alive, though only until
        // SendMessageA returns, so a receiver that needs it longer must copy it.
        const LINK_AREA hit = area;
        if (hit.sHyperlink.IsEmpty())
            return;
        if (hit.nTypeLink == LINK_HREF)
            OpenUrl(hit.sHyperlink, SW_SHOW);
        else if (hit.nTypeLink == LINK_MESSAGE && m_hLinkWnd && m_nLinkMsg)
            ::SendMessageA(m_hLinkWnd, m_nLinkMsg, (WPARAM)(const char*)hit.sHyperlink, m_lLinkParam);
        return;
    }
}

HINSTANCE CPPHtmlDrawer::OpenUrl(const CString& sUrl, int nShowCmd)
{
    LoadHandCursor();
    // ShellExecuteA reports success with a value above 32, so the 33 returned after the fallback
    // only signals success and is no real instance handle.
    HINSTANCE hResult = ::ShellExecuteA(nullptr, "open", sUrl, nullptr, nullptr, nShowCmd);
    // else the ".htm" program, the address given to it as one argument
    if ((INT_PTR)hResult <= 32 && CPageOpener::Open(sUrl, nShowCmd))
        return (HINSTANCE)(INT_PTR)33;
    return hResult;
}
