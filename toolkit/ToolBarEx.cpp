/*
 * Adds user customization, text and icon options, drop-down menus and a context menu to a toolbar.
 * m_arrButtons is the catalogue of available buttons, the bar's own first and extras after them,
 * while the control holds those now on the bar; the two are matched by command ID.
 * InitCustomization copies the control's buttons, so they must be in place before it runs.
 * OnCustomize subclasses the system's dialog through a hook and saves the result afterwards.
 * Saving and restoring run inside the control, whose notifications reach OnSave and OnRestore,
 * which keep the two options ahead of the control's own data.
 */
#include "toolkit/ToolBarEx.h"
#include <algorithm>
#include <shlwapi.h>
#include "app/Translator.h"
#include "framework/FrameWnd.h"
#include "framework/InvalidArgException.h"
#include "framework/ToolBarCtrl.h"
#include "framework/WinApp.h"
#include "toolkit/ChevDrop.h"
#include "toolkit/CustomizeDialog.h"

IMPLEMENT_DYNCREATE(CToolBarEx, CToolBar)

BEGIN_MESSAGE_MAP(CToolBarEx, CToolBar)
    ON_WM_CREATE()
    ON_WM_PAINT()
    ON_WM_NCPAINT()
    ON_WM_SYSCOLORCHANGE()
    ON_WM_CONTEXTMENU()
    ON_WM_LBUTTONDOWN()
    ON_MESSAGE(TB_CUSTOMIZE, OnCustomize)
    ON_NOTIFY_REFLECT(TBN_INITCUSTOMIZE, OnInitCustomize)
    ON_NOTIFY_REFLECT(TBN_BEGINADJUST, OnBeginAdjust)
    ON_NOTIFY_REFLECT(TBN_ENDADJUST, OnEndAdjust)
    ON_NOTIFY_REFLECT(TBN_CUSTHELP, OnEndAdjust)
    ON_NOTIFY_REFLECT(TBN_QUERYINSERT, OnQueryInsert)
    ON_NOTIFY_REFLECT(TBN_QUERYDELETE, OnQueryDelete)
    ON_NOTIFY_REFLECT(TBN_GETBUTTONINFOA, OnGetButtonInfo)
    ON_NOTIFY_REFLECT(TBN_GETBUTTONINFOW, OnGetButtonInfo)
    ON_NOTIFY_REFLECT(TBN_TOOLBARCHANGE, OnToolbarChange)
    ON_NOTIFY_REFLECT(TBN_RESET, OnReset)
    ON_NOTIFY_REFLECT(TBN_SAVE, OnSave)
    ON_NOTIFY_REFLECT(TBN_RESTORE, OnRestore)
    ON_NOTIFY_REFLECT(TBN_DROPDOWN, OnDropDown)
END_MESSAGE_MAP()

namespace {

int g_nToolBarCount = 0;
CCustomizeDialog* g_pCustomizeDialog = nullptr;
// Set while OnCustomize waits for the dialog; CustomizeHookProc clears it when subclassing fails,
// so OnCustomize must test it before unhooking.
HHOOK g_hCustomizeHook = nullptr;
const int kSmallImage = 16, kLargeImage = 24;
const COLORREF kProcessorKey = 0xFF00FF;
const DWORD kOptionsPrefix = 2 * sizeof(DWORD);  // icon option, then text option

// The part of the command's string after its last line feed.
CString ButtonText(UINT nID)
{
    CString s;
    if (nID == 0 || !s.LoadString(nID))
        return CString();
    // "Open a file\nOpen" gives "Open"; a string without a line feed is used whole.
    int nl = s.ReverseFind('\n');
    return nl < 0 ? s : s.Mid(nl + 1);
}

// Takes the first window created on this thread after the hook is set as the customization dialog.
// Once the dialog object has a handle, later windows, such as the dialog's controls, pass straight
// through.
LRESULT CALLBACK CustomizeHookProc(int nCode, WPARAM wParam, LPARAM lParam)
{
    HHOOK hHook = g_hCustomizeHook;
    if (nCode == HCBT_CREATEWND && g_pCustomizeDialog && !g_pCustomizeDialog->m_hWnd) {
        if (!g_pCustomizeDialog->SubclassWindow((HWND)wParam)) {
            LRESULT result = ::CallNextHookEx(hHook, nCode, wParam, lParam);
            ::UnhookWindowsHookEx(hHook);
            g_hCustomizeHook = nullptr;
            // With both globals cleared, OnCustomize sees that there is no dialog object left to
            // read or delete.
            delete g_pCustomizeDialog;
            g_pCustomizeDialog = nullptr;
            return result;
        }
    }
    return ::CallNextHookEx(hHook, nCode, wParam, lParam);
}

bool SameButton(const TBBUTTON& a, const TBBUTTON& b)
{
    // Compared field by field because the structure also holds reserved bytes, which may differ
    // between equal buttons.
    return a.iBitmap == b.iBitmap && a.idCommand == b.idCommand && a.fsState == b.fsState &&
           a.fsStyle == b.fsStyle && a.dwData == b.dwData && a.iString == b.iString;
}

}  // namespace

CToolBarEx::CToolBarEx()
{
    ++g_nToolBarCount;
    m_strSubKey = AppRegistrySubKey();
    // The default value name depends on the order of construction: the first bar gets ToolBarEx1,
    // the second ToolBarEx2. The destructor does not give numbers back, so a changed order makes a
    // bar read another one's saved layout.
    m_strValueName.Format("ToolBarEx%d", g_nToolBarCount);
    ReadSysColors();
}

CString CToolBarEx::AppRegistrySubKey()
{
    CWinApp* pApp = AfxGetApp();
    CString strKey;
    strKey.Format("Software\\%s\\%s\\Settings", pApp && pApp->m_pszRegistryKey ? pApp->m_pszRegistryKey : "",
                  pApp && pApp->m_pszProfileName ? pApp->m_pszProfileName : "");
    return strKey;
}

CToolBarEx::~CToolBarEx()
{
    delete m_pChevronDrop;
    delete m_pStringMap;
    // The bar owns the controls in this list. The string map above needs no such loop, as its
    // values are indexes stored as pointers.
    for (POSITION pos = m_listControls.GetHeadPosition(); pos;)
        delete static_cast<CWnd*>(m_listControls.GetNext(pos));
    while (m_pDropDowns) {
        DropDownInfo* pNext = m_pDropDowns->pNext;
        delete m_pDropDowns;
        m_pDropDowns = pNext;
    }
}

void CToolBarEx::ReadSysColors()
{
    m_clrBtnHilight = ::GetSysColor(COLOR_BTNHIGHLIGHT);
    m_clrBtnShadow = ::GetSysColor(COLOR_BTNSHADOW);
    m_clrBtnFace = ::GetSysColor(COLOR_BTNFACE);
}

CCustomizeDialog* CToolBarEx::GetCustomizeDialog()
{
    return g_pCustomizeDialog;
}

// The major version goes in the high word, so that versions compare as plain numbers: 5.81 gives
// 0x00050051. The answer is worked out once and kept.
DWORD CToolBarEx::GetComCtlVersion()
{
    static DWORD s_version = (DWORD)-1;
    if (s_version != (DWORD)-1)
        return s_version;
    // 4.0 stands when the library has no DllGetVersion or the call fails.
    s_version = MAKELONG(0, 4);
    HMODULE hModule = ::GetModuleHandleA("COMCTL32.DLL");
    auto pfn = hModule ? (DLLGETVERSIONPROC)(void*)::GetProcAddress(hModule, "DllGetVersion") : nullptr;
    DLLVERSIONINFO info = {};
    info.cbSize = sizeof(info);
    static_assert(sizeof(DLLVERSIONINFO) == 20, "version record");
    if (pfn && SUCCEEDED(pfn(&info)))
        s_version = MAKELONG(info.dwMinorVersion, info.dwMajorVersion);
    return s_version;
}

int CToolBarEx::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CToolBar::OnCreate(lpcs) == -1)
        return -1;
    GetComCtlVersion();
    return 0;
}

// The index counts catalogue records, not places on the bar, and must be in range.
const CToolBarEx::CToolBarButtonInfo& CToolBarEx::GetButtonInfoAt(int nIndex) const
{
    return m_arrButtons[nIndex];
}

// ---- images ----

BOOL CToolBarEx::SetImageLists(UINT nIDBitmap, COLORREF crMask)
{
    return BuildImageLists(nIDBitmap, crMask, kSmallImage);
}

BOOL CToolBarEx::SetImageListsSized(UINT nIDBitmap, COLORREF crMask, int nImageSize)
{
    return BuildImageLists(nIDBitmap, crMask, nImageSize);
}

// Loads the same bitmap three times: unchanged for the button under the pointer, greyed for
// disabled ones and lightened for the rest. When a list cannot be created, those already handed to
// the control stay in use.
BOOL CToolBarEx::BuildImageLists(UINT nIDBitmap, COLORREF crMask, int nImageSize)
{
    struct Look
    {
        CBitmap* pBitmap;
        CImageList* pList;
        UINT message;
    };
    m_bmpHot.DeleteObject();
    m_bmpDisabled.DeleteObject();
    m_bmpNormal.DeleteObject();
    if (!m_bmpHot.LoadBitmap(nIDBitmap) || !m_bmpDisabled.LoadBitmap(nIDBitmap) || !m_bmpNormal.LoadBitmap(nIDBitmap))
        return FALSE;
    m_bmpDisabled.GrayAndLighten(kProcessorKey);
    m_bmpNormal.Lighten(kProcessorKey);
    const Look looks[] = {
        { &m_bmpHot, &m_imageListHot, TB_SETHOTIMAGELIST },
        { &m_bmpDisabled, &m_imageListDisabled, TB_SETDISABLEDIMAGELIST },
        { &m_bmpNormal, &m_imageListNormal, TB_SETIMAGELIST },
    };
    for (const Look& look : looks) {
        look.pList->DeleteImageList();
        if (!look.pList->Create(nImageSize, nImageSize, ILC_COLOR24 | ILC_MASK, 1, 1))
            return FALSE;
        look.pList->Add(look.pBitmap, crMask);
        // The control keeps just the handle, so the lists are members that must live as long as it
        // uses them.
        SendMessage(look.message, 0, (LPARAM)look.pList->m_hImageList);
    }
    return TRUE;
}

// Just finds the resource and remembers it; the bits are read when SetIconOptions calls
// LoadSizedBitmap. Call it before the icon options are set, or no sized images are made.
BOOL CToolBarEx::LoadBitmap(const char* lpszResourceName)
{
    HINSTANCE hInst = AfxGetResourceHandle();
    HRSRC hRes = ::FindResourceA(hInst, lpszResourceName, MAKEINTRESOURCEA(2) /* RT_BITMAP */);
    if (!hRes)
        return FALSE;
    m_hBitmapModule = hInst;
    m_hBitmapResource = hRes;
    return TRUE;
}

// Stretches the remembered resource to cx by cy in the current system colours. The caller owns the
// bitmap returned; null means that the resource could not be used.
HBITMAP CToolBarEx::LoadSizedBitmap(int cx, int cy) const
{
    HGLOBAL hGlobal = ::LoadResource(m_hBitmapModule, m_hBitmapResource);
    auto* pHeader = hGlobal ? static_cast<const BITMAPINFOHEADER*>(::LockResource(hGlobal)) : nullptr;
    DWORD cbResource = ::SizeofResource(m_hBitmapModule, m_hBitmapResource);
    if (!pHeader || cbResource < sizeof(BITMAPINFOHEADER) || pHeader->biSize < sizeof(BITMAPINFOHEADER))
        return nullptr;
    // the system colours take the place of black, dark grey, light grey and white
    static const struct
    {
        COLORREF from;
        int sysColor;
    } kMap[] = { { RGB(0, 0, 0), COLOR_BTNTEXT },
                 { RGB(128, 128, 128), COLOR_BTNSHADOW },
                 { RGB(192, 192, 192), COLOR_BTNFACE },
                 { RGB(255, 255, 255), COLOR_BTNHIGHLIGHT } };
    int nBits = pHeader->biBitCount;
    // A colour count of 0 means a full palette: a 4-bit image then has 16 entries, and with a
    // 40-byte header cbInfo is 40 + 16 * 4 = 104. Above 8 bits no palette is counted.
    DWORD nColors = nBits <= 8 ? (pHeader->biClrUsed ? pHeader->biClrUsed : 1u << nBits) : 0;
    DWORD cbInfo = pHeader->biSize + nColors * sizeof(RGBQUAD);
    if (cbResource < cbInfo)
        return nullptr;  // a header that promises more than the resource holds
    // Resource memory is read-only, so the palette is changed in a copy; the bits are still read
    // from the resource.
    std::vector<BYTE> info(reinterpret_cast<const BYTE*>(pHeader), reinterpret_cast<const BYTE*>(pHeader) + cbInfo);
    auto* pInfo = reinterpret_cast<BITMAPINFO*>(info.data());
    for (DWORD i = 0; i < nColors; ++i) {
        RGBQUAD& q = pInfo->bmiColors[i];
        // Kept from before the change, so that a system colour just put in is not itself mapped
        // again.
        COLORREF clr = RGB(q.rgbRed, q.rgbGreen, q.rgbBlue);
        for (const auto& m : kMap)
            if (clr == m.from) {
                COLORREF sys = ::GetSysColor(m.sysColor);
                q.rgbRed = GetRValue(sys);
                q.rgbGreen = GetGValue(sys);
                q.rgbBlue = GetBValue(sys);
            }
    }
    const BYTE* pBits = reinterpret_cast<const BYTE*>(pHeader) + cbInfo;
    HDC hdcScreen = ::GetDC(nullptr);
    HBITMAP hbm = ::CreateCompatibleBitmap(hdcScreen, cx, cy);
    HDC hdc = ::CreateCompatibleDC(hdcScreen);
    HGDIOBJ hOld = ::SelectObject(hdc, hbm);
    // A negative height marks a bitmap stored from the top down; the source size passed on has to
    // be positive.
    LONG height = pHeader->biHeight < 0 ? -pHeader->biHeight : pHeader->biHeight;
    ::StretchDIBits(hdc, 0, 0, cx, cy, 0, 0, pHeader->biWidth, height, pBits, pInfo, DIB_RGB_COLORS, SRCCOPY);
    // Without a palette the colours are swapped pixel by pixel after stretching, and just exact
    // matches change.
    if (nBits > 8) {
        for (int y = 0; y < cy; ++y)
            for (int x = 0; x < cx; ++x) {
                COLORREF clr = ::GetPixel(hdc, x, y);
                for (const auto& m : kMap)
                    if (clr == m.from)
                        ::SetPixel(hdc, x, y, ::GetSysColor(m.sysColor));
            }
    }
    ::SelectObject(hdc, hOld);
    ::DeleteDC(hdc);
    ::ReleaseDC(nullptr, hdcScreen);
    ::FreeResource(hGlobal);
    return hbm;
}

// ---- customisation ----

void CToolBarEx::InitCustomization(const CToolBarButtonInfo* pExtraButtons, int nExtraButtons)
{
    std::vector<TBBUTTON> buttons = GetButtons();
    m_arrButtons.RemoveAll();
    m_arrButtons.SetSize((INT_PTR)buttons.size());
    for (size_t i = 0; i < buttons.size(); ++i) {
        CToolBarButtonInfo& info = m_arrButtons[(INT_PTR)i];
        info.tbButton = buttons[i];
        info.strText = ButtonText((UINT)buttons[i].idCommand);
        info.bInitiallyVisible = TRUE;
    }
    // Marks where the extras begin: with 12 buttons on the bar and 5 extras, records 0 to 11 are
    // its own. SetIconOptions counts images up to here.
    m_nOwnButtons = (int)m_arrButtons.GetSize();
    for (int i = 0; i < nExtraButtons; ++i)
        m_arrButtons.Add(pExtraButtons[i]);
    m_arrButtons.FreeExtra();
    // This style makes the control offer its built-in customization.
    ModifyStyle(0, CCS_ADJUSTABLE);
    ApplyNoTextLabels();
    SetIconOptions(ioSmallIcons, TRUE);
}

// Makes the buttons now on the bar the set that OnReset brings back.
BOOL CToolBarEx::CaptureDefaultButtons()
{
    for (INT_PTR i = 0; i < m_arrButtons.GetSize(); ++i) {
        CToolBarButtonInfo& info = m_arrButtons[i];
        const TBBUTTON& b = info.tbButton;
        // A plain separator has no command to look up, so it counts as visible; one with an ID
        // above 0 is looked up like a button.
        BOOL bPlainSeparator = (b.fsStyle & TBSTYLE_SEP) && b.idCommand < 1;
        info.bInitiallyVisible = bPlainSeparator || CommandToIndex((UINT)b.idCommand) >= 0;
    }
    return TRUE;
}

// Gives the place in the catalogue, not on the bar, of the first record with this command, or -1.
int CToolBarEx::RecordIndexOf(UINT nID) const
{
    for (INT_PTR i = 0; i < m_arrButtons.GetSize(); ++i)
        if ((UINT)m_arrButtons[i].tbButton.idCommand == nID)
            return (int)i;
    return -1;
}

// Swaps a button by deleting it and inserting the new one at the same index. An equal button is
// left alone, which saves the flicker when options are applied again.
void CToolBarEx::ReplaceButton(int nIndex, const TBBUTTON& button)
{
    TBBUTTON current = {};
    if (!SendMessage(TB_GETBUTTON, nIndex, (LPARAM)&current) || SameButton(current, button))
        return;
    BOOL bSameLook = current.fsStyle == button.fsStyle && current.iBitmap == button.iBitmap;
    SendMessage(WM_SETREDRAW, FALSE);
    SendMessage(TB_DELETEBUTTON, nIndex);
    SendMessage(TB_INSERTBUTTONA, nIndex, (LPARAM)&button);
    SendMessage(WM_SETREDRAW, TRUE);
    // With the same style and image, repainting the one button is enough; otherwise the whole bar
    // is repainted.
    if (bSameLook) {
        CRect rect;
        GetItemRect(nIndex, &rect);
        InvalidateRect(&rect);
    } else {
        Invalidate();
    }
}

void CToolBarEx::ApplyNoTextLabels()
{
    m_eTextOptions = toNoTextLabels;
    ModifyStyle(TBSTYLE_LIST, 0);
    // A mask of 0 replaces the whole set of extended styles, so the current ones are read first
    // and passed back with the one change.
    SendMessage(TB_SETEXTENDEDSTYLE, 0, GetToolBarCtrl().GetExtendedStyle() & ~TBSTYLE_EX_MIXEDBUTTONS);
    for (INT_PTR i = 0; i < m_arrButtons.GetSize(); ++i) {
        TBBUTTON& b = m_arrButtons[i].tbButton;
        int nIndex = CommandToIndex((UINT)b.idCommand);
        if (nIndex < 0 || (b.fsStyle & TBSTYLE_SEP))
            continue;
        // The record changes along with the button, because OnReset and OnGetButtonInfo hand out
        // the record.
        b.iString = -1;
        b.fsStyle = (BYTE)((b.fsStyle & ~BTNS_SHOWTEXT) | BTNS_AUTOSIZE);
        // Read back from the control so that its present state, such as checked or disabled,
        // survives the swap.
        TBBUTTON onBar = {};
        SendMessage(TB_GETBUTTON, nIndex, (LPARAM)&onBar);
        onBar.iString = -1;
        onBar.fsStyle = (BYTE)((onBar.fsStyle & ~BTNS_SHOWTEXT) | BTNS_AUTOSIZE);
        ReplaceButton(nIndex, onBar);
    }
    SendMessage(TB_SETMAXTEXTROWS, 0);
    Relayout();
}

void CToolBarEx::Relayout()
{
    SendMessage(TB_AUTOSIZE);
    m_bDelayedButtonLayout = TRUE;
    if (CFrameWnd* pFrame = GetDockingFrame()) {
        pFrame->RecalcLayout();
        OnUpdateCmdUI(pFrame, FALSE);
    }
}

// Adds each text to the control's string pool once and remembers its index, since the pool would
// otherwise grow with each change of options.
int CToolBarEx::StringIndexOf(const CString& strText)
{
    if (!m_pStringMap)
        m_pStringMap = new CMapStringToPtr;
    void* p = nullptr;
    // The result of Lookup decides, not the pointer, because 0 is a valid index.
    if (m_pStringMap->Lookup(strText, p))
        return (int)(INT_PTR)p;
    // one string, ended by two nulls
    std::vector<char> buf(strText.GetLength() + 2, '\0');
    std::copy((const char*)strText, (const char*)strText + strText.GetLength(), buf.begin());
    int nIndex = (int)SendMessage(TB_ADDSTRINGA, 0, (LPARAM)buf.data());
    // A failed add is not remembered, so the next call tries again.
    if (nIndex != -1)
        m_pStringMap->SetAt(strText, (void*)(INT_PTR)nIndex);
    return nIndex;
}

// SetTextOptions asks this before it puts text at the right of a button; here the answer is yes
// for each command.
BOOL CToolBarEx::HasButtonText(UINT)
{
    return TRUE;
}

// Applies one text option to the buttons on the bar and to their records. Text below needs a
// string index; text on the right also needs the list style, mixed buttons and BTNS_SHOWTEXT on
// the button; no labels sets the index to -1.
void CToolBarEx::SetTextOptions(int eTextOptions, BOOL bRelayout)
{
    m_eTextOptions = eTextOptions;
    if (eTextOptions == toTextOnRight) {
        ModifyStyle(0, TBSTYLE_LIST);
        SendMessage(TB_SETEXTENDEDSTYLE, 0, GetToolBarCtrl().GetExtendedStyle() | TBSTYLE_EX_MIXEDBUTTONS);
    } else {
        ModifyStyle(TBSTYLE_LIST, 0);
        SendMessage(TB_SETEXTENDEDSTYLE, 0, GetToolBarCtrl().GetExtendedStyle() & ~TBSTYLE_EX_MIXEDBUTTONS);
    }
    for (INT_PTR i = 0; i < m_arrButtons.GetSize(); ++i) {
        CToolBarButtonInfo& info = m_arrButtons[i];
        int nIndex = CommandToIndex((UINT)info.tbButton.idCommand);
        TBBUTTON onBar = {};
        // Records whose button is not on the bar keep their old style and text, which is why
        // OnToolbarChange applies the options again after a button is added.
        if (nIndex < 0 || !SendMessage(TB_GETBUTTON, nIndex, (LPARAM)&onBar) || (onBar.fsStyle & TBSTYLE_SEP))
            continue;
        int iString = eTextOptions == toNoTextLabels ? -1 : StringIndexOf(info.strText);
        BYTE fsStyle = (BYTE)((onBar.fsStyle & ~BTNS_SHOWTEXT) | BTNS_AUTOSIZE);
        BOOL bShowText = eTextOptions == toTextOnRight && iString != -1 && HasButtonText((UINT)onBar.idCommand);
        if (bShowText)
            fsStyle |= BTNS_SHOWTEXT;
        onBar.fsStyle = fsStyle;
        if (eTextOptions == toTextLabels || bShowText)
            onBar.iString = iString;
        else if (eTextOptions == toNoTextLabels)
            onBar.iString = -1;
        info.tbButton.fsStyle = onBar.fsStyle;
        info.tbButton.iString = onBar.iString;
        ReplaceButton(nIndex, onBar);
    }
    // With 0 rows the control draws no text.
    SendMessage(TB_SETMAXTEXTROWS, eTextOptions == toNoTextLabels ? 0 : 1);
    if (bRelayout)
        Relayout();
}

void CToolBarEx::SetIconOptions(int eIconOptions, BOOL bRelayout)
{
    m_eIconOptions = eIconOptions;
    if (m_hBitmapResource) {
        int nImages = 0;
        // The strip has one image for each own button with a command: 12 own buttons, 2 of them
        // separators, give 10 images and a strip 240 pixels wide.
        for (int i = 0; i < m_nOwnButtons && i < (int)m_arrButtons.GetSize(); ++i)
            if (m_arrButtons[i].tbButton.idCommand != 0)
                ++nImages;
        HBITMAP hbm = nImages ? LoadSizedBitmap(kLargeImage * nImages, kLargeImage) : nullptr;
        if (hbm) {
            HBITMAP hbmOld = (HBITMAP)m_bmpSized.Detach();
            if (hbmOld) {
                // Later calls replace the earlier strip rather than add one, so the buttons' image
                // indexes stay valid. The old bitmap is deleted after the control has let go of
                // it.
                TBREPLACEBITMAP replace = { nullptr, (UINT_PTR)hbmOld, nullptr, (UINT_PTR)hbm, nImages };
                SendMessage(TB_REPLACEBITMAP, 0, (LPARAM)&replace);
                ::DeleteObject(hbmOld);
            } else {
                TBADDBITMAP add = { nullptr, (UINT_PTR)hbm };
                SendMessage(TB_ADDBITMAP, nImages, (LPARAM)&add);
            }
            // Kept because the next call has to name this bitmap as the one to replace.
            m_bmpSized.Attach(hbm);
        }
    }
    // nudge the control into laying its buttons out again
    int nRows = (int)SendMessage(TB_GETTEXTROWS);
    SendMessage(WM_SETREDRAW, FALSE);
    SendMessage(TB_SETMAXTEXTROWS, nRows + 1);
    SendMessage(TB_SETMAXTEXTROWS, nRows);
    SendMessage(WM_SETREDRAW, TRUE);
    // after the nudge, which lets the control size its buttons again
    SetSizes(CSize(kLargeImage, kLargeImage), m_sizeImage);
    if (bRelayout)
        Relayout();
}

// The control writes the registry value itself and sends TBN_SAVE on the way, where OnSave adds
// the options.
void CToolBarEx::SaveState()
{
    TBSAVEPARAMSA params = { HKEY_CURRENT_USER, m_strSubKey, m_strValueName };
    SendMessage(TB_SAVERESTOREA, TRUE, (LPARAM)&params);
}

void CToolBarEx::RestoreState()
{
    // OnRestore writes the members while the message below runs, so the old values are kept to
    // tell what changed.
    int eTextOptions = m_eTextOptions, eIconOptions = m_eIconOptions;
    TBSAVEPARAMSA params = { HKEY_CURRENT_USER, m_strSubKey, m_strValueName };
    SendMessage(TB_SAVERESTOREA, FALSE, (LPARAM)&params);
    if (m_eTextOptions != eTextOptions) {
        int eNew = m_eTextOptions;
        // Put back first, so that the setter makes the change from the old option to the new one.
        m_eTextOptions = eTextOptions;
        SetTextOptions(eNew, TRUE);
    }
    if (m_eIconOptions != eIconOptions) {
        int eNew = m_eIconOptions;
        m_eIconOptions = eIconOptions;
        SetIconOptions(eNew, TRUE);
    }
}

LRESULT CToolBarEx::OnCustomize(WPARAM, LPARAM)
{
    if (g_pCustomizeDialog)
        return 0;  // one customization at a time
    // The object must exist before the hook is set, as the hook procedure attaches it to the
    // dialog.
    g_pCustomizeDialog = new CCustomizeDialog(this, m_eTextOptions, m_eIconOptions);
    g_hCustomizeHook = ::SetWindowsHookExA(WH_CBT, CustomizeHookProc, nullptr, ::GetCurrentThreadId());
    // Runs the system's dialog and returns when it is closed.
    LRESULT result = Default();
    if (g_hCustomizeHook) {
        ::UnhookWindowsHookEx(g_hCustomizeHook);
        g_hCustomizeHook = nullptr;
    }
    if (g_pCustomizeDialog) {
        if (g_pCustomizeDialog->m_eIconOptions != m_eIconOptions)
            SetIconOptions(g_pCustomizeDialog->m_eIconOptions, TRUE);
        // Detached first, so that deleting the object does not act on a window it did not create.
        if (g_pCustomizeDialog->m_hWnd)
            g_pCustomizeDialog->Detach();
        delete g_pCustomizeDialog;
        g_pCustomizeDialog = nullptr;
    }
    SaveState();
    return result;
}

void CToolBarEx::OnInitCustomize(NMHDR*, LRESULT* pResult)
{
    *pResult = TBNRF_HIDEHELP;
}

void CToolBarEx::OnBeginAdjust(NMHDR*, LRESULT* pResult)
{
    *pResult = 0;
}

void CToolBarEx::OnEndAdjust(NMHDR*, LRESULT*)
{
}

// TRUE lets a button go in wherever the control asks.
void CToolBarEx::OnQueryInsert(NMHDR*, LRESULT* pResult)
{
    *pResult = TRUE;
}

void CToolBarEx::OnQueryDelete(NMHDR* pNMHDR, LRESULT* pResult)
{
    auto* pnm = reinterpret_cast<NMTOOLBARA*>(pNMHDR);
    UINT nID = (UINT)pnm->tbButton.idCommand;
    // The state is looked up by command, which says nothing for ID 0, so separators may be
    // removed; hidden buttons may not.
    BOOL bHidden = nID != 0 && (GetToolBarCtrl().GetState(nID) & TBSTATE_HIDDEN);
    *pResult = !bHidden;
}

void CToolBarEx::OnGetButtonInfo(NMHDR* pNMHDR, LRESULT* pResult)
{
    auto* pnm = reinterpret_cast<NMTOOLBARA*>(pNMHDR);
    // The control asks for 0, 1, 2 and so on until it gets FALSE, so this test ends the list of
    // available buttons.
    if (pnm->iItem < 0 || pnm->iItem >= (int)m_arrButtons.GetSize()) {
        *pResult = FALSE;
        return;
    }
    const CToolBarButtonInfo& info = m_arrButtons[pnm->iItem];
    pnm->tbButton = info.tbButton;
    if (pnm->pszText && pnm->cchText > 0) {
        // a control that speaks wide characters to the frame asks for the text so
        if (pnm->hdr.code == TBN_GETBUTTONINFOW)
            ::MultiByteToWideChar(CP_ACP, 0, info.strText, -1, reinterpret_cast<NMTOOLBARW*>(pnm)->pszText,
                                  pnm->cchText);
        else
            lstrcpynA(pnm->pszText, info.strText, pnm->cchText);
    }
    *pResult = TRUE;
}

void CToolBarEx::OnToolbarChange(NMHDR*, LRESULT*)
{
    // A button just added comes from its record, which may carry an older text option. The layout
    // is held back here and done once below.
    SetTextOptions(m_eTextOptions, FALSE);
    Relayout();
}

void CToolBarEx::OnReset(NMHDR*, LRESULT* pResult)
{
    // From the end, so that the indexes still to be deleted do not shift.
    for (int i = GetCount() - 1; i >= 0; --i)
        SendMessage(TB_DELETEBUTTON, i);
    for (INT_PTR i = 0; i < m_arrButtons.GetSize(); ++i)
        if (m_arrButtons[i].bInitiallyVisible)
            SendMessage(TB_ADDBUTTONSA, 1, (LPARAM)&m_arrButtons[i].tbButton);
    // An open dialog must show the same options as the bar gets below.
    if (g_pCustomizeDialog)
        g_pCustomizeDialog->SetOptions(toNoTextLabels, ioSmallIcons);
    ApplyNoTextLabels();
    *pResult = TRUE;
}

void CToolBarEx::OnSave(NMHDR* pNMHDR, LRESULT* pResult)
{
    auto* pnm = reinterpret_cast<NMTBSAVE*>(pNMHDR);
    *pResult = 0;
    // -1 marks the first call, before any button is saved; the calls for single buttons need
    // nothing added.
    if (pnm->iItem != -1)
        return;
    // Room for the options comes on top of what the control asked for: 100 bytes become 108.
    pnm->cbData += kOptionsPrefix;
    pnm->pData = (DWORD*)::GlobalAlloc(GMEM_FIXED, pnm->cbData);
    if (!pnm->pData)
        return;
    pnm->pData[0] = (DWORD)m_eIconOptions;
    pnm->pData[1] = (DWORD)m_eTextOptions;
    // The control goes on writing here, behind the two options; OnRestore skips the same 8 bytes.
    pnm->pCurrent = pnm->pData + 2;
}

void CToolBarEx::OnRestore(NMHDR* pNMHDR, LRESULT* pResult)
{
    auto* pnm = reinterpret_cast<NMTBRESTORE*>(pNMHDR);
    *pResult = 0;
    if (pnm->iItem != -1)
        return;
    if (pnm->cbData < kOptionsPrefix || pnm->cbBytesPerRecord <= 0) {
        pnm->cButtons = 0;  // too short to hold the options: nothing to restore
        return;
    }
    // The options must not count as buttons: 48 bytes with 4 per record give (48 - 8) / 4 = 10,
    // not 12.
    pnm->cButtons = (int)((pnm->cbData - kOptionsPrefix) / (UINT)pnm->cbBytesPerRecord);
    int eIcon = (int)pnm->pData[0], eText = (int)pnm->pData[1];
    // A stored value out of range is ignored and the present option stays.
    if (eIcon >= ioSmallIcons && eIcon <= ioLargeIcons)
        m_eIconOptions = eIcon;
    if (eText >= toTextLabels && eText <= toNoTextLabels)
        m_eTextOptions = eText;
    pnm->pCurrent = pnm->pData + 2;
}

// Gives a button a menu, reusing the record if the command has one already. A menu ID of 0 leaves
// the drop-down to the frame's handler, as OnDropDown shows.
void CToolBarEx::SetButtonDropDown(UINT nID, UINT nMenuID, BOOL bArrowOnly)
{
    DropDownInfo* pInfo = m_pDropDowns;
    while (pInfo && pInfo->nID != nID)
        pInfo = pInfo->pNext;
    if (!pInfo) {
        pInfo = new DropDownInfo{ nID, nMenuID, m_pDropDowns };
        m_pDropDowns = pInfo;
    }
    pInfo->nMenuID = nMenuID;
    int nIndex = CommandToIndex(nID);
    if (nIndex >= 0) {
        UINT nStyle = GetButtonStyle(nIndex);
        // With bArrowOnly just the arrow opens the menu; otherwise the whole button does.
        nStyle |= TBSTYLE_DROPDOWN | (bArrowOnly ? 0 : BTNS_WHOLEDROPDOWN);
        SetButtonStyle(nIndex, nStyle);
    }
    SendMessage(TB_SETEXTENDEDSTYLE, 0, GetToolBarCtrl().GetExtendedStyle() | TBSTYLE_EX_DRAWDDARROWS);
}

void CToolBarEx::OnDropDown(NMHDR* pNMHDR, LRESULT* pResult)
{
    auto* pnm = reinterpret_cast<NMTOOLBARA*>(pNMHDR);
    *pResult = 0;
    DropDownInfo* pInfo = m_pDropDowns;
    // For this notification iItem holds the command ID, not an index.
    while (pInfo && pInfo->nID != (UINT)pnm->iItem)
        pInfo = pInfo->pNext;
    if (!pInfo || !pInfo->nMenuID) {
        // a button without a menu of its own: its frame's handler shows what it drops down
        CFrameWnd* pFrame = m_pDockSite ? m_pDockSite : FindFrame();
        // Packed the way the framework passes notifications, so a frame handler can set the result
        // itself.
        AFX_NOTIFY notify = { pResult, pNMHDR };
        if (pFrame)
            pFrame->OnCmdMsg((UINT)pNMHDR->idFrom, (int)MAKELONG(TBN_DROPDOWN, WM_NOTIFY), &notify, nullptr);
        return;
    }
    CMenu menu;
    if (!menu.LoadMenu(pInfo->nMenuID))
        return;
    CMenu* pPopup = menu.GetSubMenu(0);
    CRect rect;
    GetItemRect(CommandToIndex(pInfo->nID), &rect);
    ClientToScreen(&rect);
    // Opens under the button's lower left corner. The popup belongs to menu, so menu has to live
    // until this returns.
    if (pPopup)
        pPopup->TrackPopupMenu(TPM_LEFTALIGN | TPM_LEFTBUTTON, rect.left, rect.bottom, AfxGetMainWnd());
    *pResult = 1;
}

// ---- context menu ----

BOOL CToolBarEx::BuildToolbarMenu(CMenu& menu)
{
    if (GetCount() == 0 || m_arrButtons.GetSize() == 0)
        return FALSE;
    if (!menu.CreatePopupMenu())
        return FALSE;
    CWnd* pMain = AfxGetMainWnd();
    if (pMain && pMain->IsKindOf(RUNTIME_CLASS(CFrameWnd))) {
        CFrameWnd* pFrame = static_cast<CFrameWnd*>(pMain);
        for (POSITION pos = pFrame->m_listControlBars.GetHeadPosition(); pos;) {
            auto* pBar = static_cast<CControlBar*>(pFrame->m_listControlBars.GetNext(pos));
            if (!pBar->m_hWnd || !pBar->IsKindOf(RUNTIME_CLASS(CToolBar)))
                continue;
            CString title;
            pBar->GetWindowText(title);
            // Each item uses the bar's control ID as its command, which lets OnToolbarMenuCommand
            // pass the choice straight to OnBarCheck.
            menu.AppendMenu(MF_STRING | (pBar->IsVisible() ? MF_CHECKED : 0), pBar->GetDlgCtrlID(), title);
        }
        menu.AppendMenu(MF_SEPARATOR);
    }
    CString customize = "&Customize Toolbar...";
    if (g_pTranslator)
        customize = g_pTranslator->Translate(customize);
    menu.AppendMenu(MF_STRING, kCustomizeCommand, customize);
    return TRUE;
}

void CToolBarEx::OnToolbarMenuCommand(UINT nID)
{
    if (nID == kCustomizeCommand) {
        // Goes through the message map to OnCustomize.
        SendMessage(TB_CUSTOMIZE);
        return;
    }
    CWnd* pMain = AfxGetMainWnd();
    // 0 means that the menu was closed without a choice.
    if (nID && pMain && pMain->IsKindOf(RUNTIME_CLASS(CFrameWnd)))
        static_cast<CFrameWnd*>(pMain)->OnBarCheck(nID);
}

void CToolBarEx::TrackToolbarMenu(CPoint point)
{
    CMenu menu;
    if (!BuildToolbarMenu(menu)) {
        Default();
        return;
    }
    // TPM_RETURNCMD returns the choice instead of sending a command message.
    UINT nID = (UINT)::TrackPopupMenu(menu.m_hMenu, TPM_LEFTALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD | TPM_NONOTIFY,
                                      point.x, point.y, 0, m_hWnd, nullptr);
    OnToolbarMenuCommand(nID);
}

void CToolBarEx::OnContextMenu(CWnd*, CPoint point)
{
    // A menu asked for by keyboard comes with the point (-1, -1), which normally is not over the
    // bar, so it gets the default handling.
    if (::WindowFromPoint(point) != m_hWnd) {
        Default();
        return;
    }
    TrackToolbarMenu(point);
}

void CToolBarEx::OnSysColorChange()
{
    ReadSysColors();
    // LoadSizedBitmap puts system colours into the images, so they have to be built again.
    if (m_eIconOptions != ioNone)
        SetIconOptions(m_eIconOptions, TRUE);
}
