/*
 * Shows a message box built as a dialog template in memory, with an optional icon, help button and
 * check box. The constructor measures the text, lays everything out in pixels from top to bottom
 * and collects the controls as items; Display turns these into a template block and runs it as a
 * modal dialog. The dialog procedure receives the box object through WM_INITDIALOG and ends with
 * the pressed button's id, to which the check box adds its bit.
 */
#include "app/DialogTemplate1.h"
#include <algorithm>
#include <cstring>

namespace {

const DWORD kDialogStyle = WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_CENTER | DS_MODALFRAME;
const DWORD kPushButtonStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
const DWORD kCheckBoxStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX;
// A step is one button plus a gap of 6 pixels, which is why a row's width is the steps less 6.
const int kButtonWidth = 75, kButtonHeight = 23, kButtonStep = 81;

struct ButtonSet
{
    int nCount;
    UINT ids[3];
    const char* texts[3];
};

// By the low four bits of the flags; values without a row of their own show OK.
const ButtonSet kButtonSets[] = {
    { 1, { IDOK }, { "OK" } },
    { 2, { IDOK, IDCANCEL }, { "OK", "Cancel" } },
    { 3, { IDABORT, IDRETRY, IDIGNORE }, { "&Abort", "&Retry", "&Ignore" } },
    { 3, { IDYES, IDNO, IDCANCEL }, { "&Yes", "&No", "Cancel" } },
    { 2, { IDYES, IDNO }, { "&Yes", "&No" } },
    { 2, { IDRETRY, IDCANCEL }, { "&Retry", "Cancel" } },
    { 1, { IDOK }, { "OK" } },
    { 1, { IDOK }, { "OK" } },
    { 2, { 10, IDABORT }, { "&Continue", "&Abort" } },
};

const ButtonSet& ButtonsOf(UINT uFlags)
{
    // The rows stand in the order of the MB_ type values: MB_YESNO is 4 and picks the fifth row. A
    // type of 9 or more lies beyond the table and uses row 0.
    UINT nType = uFlags & MB_TYPEMASK;
    return kButtonSets[nType < sizeof kButtonSets / sizeof kButtonSets[0] ? nType : 0];
}

// Writes the parts of a template one after the other; only counts them without a block.
class CTemplateWriter
{
public:
    explicit CTemplateWriter(BYTE* pBlock) : m_pBlock(pBlock) {}

    template <class T>
    void Put(T value)
    {
        if (m_pBlock)
            memcpy(m_pBlock + m_nSize, &value, sizeof value);
        m_nSize += sizeof value;
    }
    // The text as zero-terminated UTF-16 from the ANSI code page.
    void PutText(const char* pszText)
    {
        // The length -1 makes the count include the terminating zero: "OK" gives 3 characters and
        // takes 6 bytes.
        int nChars = ::MultiByteToWideChar(CP_ACP, 0, pszText, -1, nullptr, 0);
        if (nChars <= 0) {
            Put<WORD>(0);
            return;
        }
        if (m_pBlock)
            ::MultiByteToWideChar(CP_ACP, 0, pszText, -1, reinterpret_cast<WCHAR*>(m_pBlock + m_nSize), nChars);
        m_nSize += 2 * (size_t)nChars;
    }
    // Rounds the offset up to a multiple of 4, 5 to 8 while 8 stays 8. The skipped bytes are not
    // written, so the block has to be zeroed beforehand.
    void AlignToDword() { m_nSize = (m_nSize + 3) & ~(size_t)3; }
    size_t Size() const { return m_nSize; }

private:
    BYTE* m_pBlock;
    size_t m_nSize = 0;
};

// Draws the box's icon in place of the static control; answers every message with 0.
LRESULT CALLBACK IconStaticProc(HWND hWnd, UINT message, WPARAM, LPARAM)
{
    if (message == WM_PAINT) {
        PAINTSTRUCT ps;
        HDC hdc = ::BeginPaint(hWnd, &ps);
        ::DrawIcon(hdc, 0, 0, reinterpret_cast<HICON>(::GetWindowLongPtrA(hWnd, GWLP_USERDATA)));
        ::EndPaint(hWnd, &ps);
    }
    return 0;
}

void InitControls(HWND hDlg, const CDialogTemplate1& box)
{
    const UINT fontIds[] = { CDialogTemplate1::kTextId, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10,
                             CDialogTemplate1::kHelpId, CDialogTemplate1::kCheckId };
    // Ids that have no control in this box are simply passed over, so one list serves all button
    // sets. A button with a new id must be added to it, or it keeps the system font.
    for (UINT nID : fontIds)
        ::SendDlgItemMessageA(hDlg, nID, WM_SETFONT, reinterpret_cast<WPARAM>(box.m_hFont), FALSE);
    ::CheckDlgButton(hDlg, CDialogTemplate1::kCheckId, BST_UNCHECKED);
    ::SetFocus(::GetDlgItem(hDlg, box.m_nFocusId));
    if (!box.m_bCancelAllowed)
        ::EnableMenuItem(::GetSystemMenu(hDlg, FALSE), SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);
    HWND hIcon = ::GetDlgItem(hDlg, CDialogTemplate1::kIconId);
    // The icon handle is stored before the window procedure is replaced, because IconStaticProc
    // reads it from there when it paints.
    if (box.m_hIcon && hIcon) {
        ::SetWindowLongPtrA(hIcon, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(box.m_hIcon));
        ::SetWindowLongPtrA(hIcon, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&IconStaticProc));
    }
}

// The program's help file: its module path with the extension ".hlp".
void ShowHelp(HWND hDlg, DWORD dwHelpContext)
{
    // The extra 8 bytes leave room for the extension when the path has no dot to cut at.
    char szPath[MAX_PATH + 8] = {};
    ::GetModuleFileNameA(nullptr, szPath, MAX_PATH);
    char* pDot = strrchr(szPath, '.');
    strcpy(pDot ? pDot : szPath + strlen(szPath), ".hlp");
    if (dwHelpContext)
        ::WinHelpA(hDlg, szPath, HELP_CONTEXT, dwHelpContext);
    else
        ::WinHelpA(hDlg, szPath, HELP_PARTIALKEY, reinterpret_cast<ULONG_PTR>(""));
}

INT_PTR CALLBACK MessageBoxDialogProc(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        ::SetWindowLongPtrA(hDlg, DWLP_USER, lParam);
        InitControls(hDlg, *reinterpret_cast<CDialogTemplate1*>(lParam));
        // FALSE keeps the focus that InitControls has set; TRUE would let the dialog manager move
        // it to the first control with a tab stop.
        return FALSE;
    }
    // Null for messages that arrive before WM_INITDIALOG has stored the box, hence the test of
    // pBox below.
    auto* pBox = reinterpret_cast<CDialogTemplate1*>(::GetWindowLongPtrA(hDlg, DWLP_USER));
    if (message != WM_COMMAND || !pBox || HIWORD(wParam) != BN_CLICKED)
        return FALSE;
    UINT nID = LOWORD(wParam);
    if (nID == CDialogTemplate1::kHelpId) {
        ShowHelp(hDlg, pBox->m_dwHelpContext);
        return TRUE;
    }
    // Escape and the close box arrive as IDCANCEL too, so without a Cancel button they must be
    // swallowed here. A click on the check box just changes its tick and leaves the dialog open.
    if (nID == CDialogTemplate1::kCheckId || nID == IDCLOSE || (nID == IDCANCEL && !pBox->m_bCancelAllowed))
        return TRUE;
    BOOL bTicked = ::IsDlgButtonChecked(hDlg, CDialogTemplate1::kCheckId) == BST_CHECKED;
    ::EndDialog(hDlg, (INT_PTR)(nID + (bTicked ? pBox->m_uCheckBit : 0)));
    return TRUE;
}

// The rectangle the text takes in the font, from DrawText's measuring with the flags.
void MeasureText(HFONT hFont, const char* pszText, UINT uFlags, RECT& rc)
{
    // No window exists yet while the box is laid out, so the screen's device context does the
    // measuring; its old font goes back before the release.
    HDC hdc = ::GetDC(nullptr);
    HGDIOBJ hOldFont = ::SelectObject(hdc, hFont);
    ::DrawTextA(hdc, pszText, -1, &rc, DT_CALCRECT | DT_NOPREFIX | uFlags);
    ::SelectObject(hdc, hOldFont);
    ::ReleaseDC(nullptr, hdc);
}

}  // namespace

CDialogTemplate1::CDialogTemplate1(const CString& strText, UINT uFlags, HFONT hFont, DWORD dwHelpContext)
    : m_hFont(hFont), m_hIcon(nullptr), m_nFocusId(IDOK), m_bCancelAllowed(FALSE), m_uCheckBit(0),
      m_dwHelpContext(dwHelpContext), m_dwStyle(kDialogStyle), m_cx(0), m_cy(0), m_nButtons(0), m_nItems(0),
      m_apItems()
{
    // Cut to what a CDialogItem can hold, so that the text measured is the text shown.
    CString strShown = strText.Left(CDialogItem::kMaxText);

    // the text, word-wrapped within a square of half the screen width
    int nSquare = ::GetSystemMetrics(SM_CXSCREEN) / 2 + 50;
    // The right edge is the width to wrap at, 1010 pixels on a screen 1920 wide; DrawText puts the
    // real width and height in its place.
    RECT rcMeasured = { 0, 0, nSquare, nSquare };
    MeasureText(hFont, strShown, DT_WORDBREAK, rcMeasured);
    // A margin of 16 and some slack: a text of 300 by 40 pixels gets the rectangle 16, 16, 328,
    // 61.
    RECT rcText = { 16, 16, 16 + rcMeasured.right + 12, 16 + rcMeasured.bottom + 5 };
    RECT rcDialog = { 0, 0, rcText.right, rcText.bottom };
    if (uFlags & MB_SYSTEMMODAL)
        m_dwStyle |= DS_SYSMODAL;

    int nIconBottom = 0;
    UINT nIcon = (uFlags & MB_ICONMASK) >> 4;  // 1 stop, 2 question, 3 exclamation, 4 information
    if (nIcon >= 1 && nIcon <= 4) {
        // The stock icon ids follow the order of the flags: MB_ICONQUESTION gives 2 and so 32514,
        // IDI_QUESTION. These icons are shared by the system, so the destructor need not free
        // them.
        m_hIcon = ::LoadIconA(nullptr, MAKEINTRESOURCEA(32512 + nIcon));
        int cx = ::GetSystemMetrics(SM_CXICON), cy = ::GetSystemMetrics(SM_CYICON);
        ::OffsetRect(&rcText, cx + 8, 0);
        rcDialog.right = rcText.right + 8;
        RECT rcIcon = { 8, 8, cx + 10, cy + 10 };
        AddItem(CDialogItem::kStaticClass, kIconId, &rcIcon, "", WS_CHILD | WS_VISIBLE);
        nIconBottom = rcIcon.bottom;
    }
    AddItem(CDialogItem::kStaticClass, kTextId, &rcText, strShown, WS_CHILD | WS_VISIBLE);

    int nButtons = ButtonsOf(uFlags).nCount + ((uFlags & MB_HELP) ? 1 : 0);
    // The buttons go below whichever reaches lower: a text ending at 35 beside an icon ending at
    // 42 puts them at 50.
    int nTop = std::max<int>(rcText.bottom, nIconBottom) + 8;
    int nRowWidth = kButtonStep * nButtons - 6;
    rcDialog.bottom = nTop + 33;
    // Has to come before AddButtons, which centres the row in this width.
    rcDialog.right = std::max<int>(rcDialog.right, nRowWidth + 32);
    AddButtons(uFlags, nTop, nRowWidth, nButtons, rcDialog);

    // Just one check box is possible; with both flags set, 0x1000000 wins.
    m_uCheckBit = (uFlags & 0x1000000) ? 0x1000000 : (uFlags & 0x2000000) ? 0x2000000 : 0;
    if (m_uCheckBit) {
        const char* pszCheck = m_uCheckBit == 0x1000000 ? "Don't ask me again" : "Don't tell me again";
        // At least as wide as its box, the gap and its text in the box's font.
        RECT rcCheckText = {};
        MeasureText(hFont, pszCheck, DT_SINGLELINE, rcCheckText);
        RECT rcCheck = { 17, nTop + 35, std::max<int>(137, 17 + 13 + 8 + rcCheckText.right), nTop + 51 };
        AddItem(CDialogItem::kButtonClass, kCheckId, &rcCheck, pszCheck, kCheckBoxStyle);
        rcDialog.bottom = nTop + 59;
        rcDialog.right = std::max<int>(rcDialog.right, rcCheck.right);
    }
    rcDialog.right = std::max<int>(rcDialog.right, nRowWidth + 16);
    short x, y;
    // The rectangle starts at 0, 0, so x and y carry nothing; DS_CENTER places the dialog.
    CDialogItem::PixelsToDialogUnits(rcDialog, x, y, m_cx, m_cy);
}

CDialogTemplate1::~CDialogTemplate1()
{
    for (int i = 0; i < m_nItems; ++i)
        delete m_apItems[i];
}

void CDialogTemplate1::AddButtons(UINT uFlags, int nTop, int nRowWidth, int nButtons, const RECT& rcDialog)
{
    // MB_DEFBUTTON2 is 0x100 and gives 2. A number beyond the last button, Help included, falls
    // back to the first.
    int nDefault = (int)((uFlags & MB_DEFMASK) >> 8) + 1;
    if (nDefault > nButtons)
        nDefault = 1;
    const ButtonSet& set = ButtonsOf(uFlags);
    int x = (rcDialog.right - rcDialog.left - nRowWidth) / 2;
    for (int i = 0; i < set.nCount; ++i, x += kButtonStep) {
        AddButton(set.ids[i], set.texts[i], x, nTop, nDefault);
        if (set.ids[i] == IDCANCEL)
            m_bCancelAllowed = TRUE;
    }
    // The loop has already moved x on to the next free place, so Help ends the row.
    if (uFlags & MB_HELP)
        AddButton(kHelpId, "&Help", x, nTop, nDefault);
}

void CDialogTemplate1::AddButton(UINT nID, const char* pszText, int x, int y, int nDefault)
{
    RECT rc = { x, y, x + kButtonWidth, y + kButtonHeight };
    // m_nButtons numbers the buttons from 1 in the order of the calls, which the comparison with
    // nDefault depends on.
    BOOL bDefault = ++m_nButtons == nDefault;
    AddItem(CDialogItem::kButtonClass, nID, &rc, pszText, kPushButtonStyle | (bDefault ? BS_DEFPUSHBUTTON : 0));
    if (bDefault)
        m_nFocusId = nID;
}

void CDialogTemplate1::AddItem(DWORD dwClass, UINT nID, const RECT* pRect, const char* pszText, DWORD dwStyle)
{
    // Further items are dropped without notice. Those stored belong to the box until its
    // destructor deletes them.
    if (m_nItems >= kMaxItems)
        return;
    CDialogItem* pItem = new CDialogItem;
    pItem->Initialize(dwClass, nID, pRect, pszText, dwStyle);
    m_apItems[m_nItems++] = pItem;
}

// Called once without a block for the size and once to fill it; both calls need the same caption
// and items, or the block would not fit. The fields follow the order of DLGTEMPLATE and
// DLGITEMTEMPLATE.
size_t CDialogTemplate1::WriteTemplate(BYTE* pBlock, const CString& strCaption) const
{
    CTemplateWriter out(pBlock);
    out.Put<DWORD>(m_dwStyle);
    out.Put<DWORD>(0);
    out.Put<WORD>((WORD)m_nItems);
    out.Put<short>(0);
    out.Put<short>(0);
    out.Put<short>(m_cx);
    out.Put<short>(m_cy);
    out.Put<WORD>(0);  // no menu
    out.Put<WORD>(0);  // the default dialog class
    out.PutText(strCaption);
    for (int i = 0; i < m_nItems; ++i) {
        const CDialogItem& item = *m_apItems[i];
        // Windows expects each item to start on a DWORD boundary, and the texts before it may end
        // anywhere.
        out.AlignToDword();
        out.Put<DWORD>(item.m_dwStyle);
        out.Put<DWORD>(item.m_dwExtendedStyle);
        out.Put<short>(item.m_x);
        out.Put<short>(item.m_y);
        out.Put<short>(item.m_cx);
        out.Put<short>(item.m_cy);
        out.Put<WORD>(item.m_wId);
        // 0xFFFF announces that the next word is a class atom, such as 0x80 for a button, instead
        // of a class name.
        out.Put<WORD>(0xFFFF);
        out.Put<WORD>((WORD)item.m_dwClass);
        out.PutText(item.m_szText);
        out.Put<WORD>(0);  // no creation data
    }
    return out.Size();
}

int CDialogTemplate1::Display(const CString& strCaption, HWND hOwner)
{
    CString strShownCaption = strCaption.Left(CDialogItem::kMaxText);
    size_t nSize = WriteTemplate(nullptr, strShownCaption);
    HLOCAL hBlock = ::LocalAlloc(LMEM_MOVEABLE | LMEM_ZEROINIT, nSize);
    BYTE* pBlock = hBlock ? static_cast<BYTE*>(::LocalLock(hBlock)) : nullptr;
    if (!pBlock) {
        if (hBlock)
            ::LocalFree(hBlock);
        ::MessageBoxA(hOwner, "Memory allocation for dialog template failed.", "Allocation Failure",
                      MB_OK | MB_ICONWARNING);
        // The caller gets IDCANCEL even from a box that has no Cancel button.
        return IDCANCEL;
    }
    WriteTemplate(pBlock, strShownCaption);
    // Returns once the dialog is closed, so the block and this object stay valid for as long as
    // the procedure uses them.
    INT_PTR nResult = ::DialogBoxIndirectParamA(::GetModuleHandleA(nullptr), reinterpret_cast<LPCDLGTEMPLATEA>(pBlock),
                                                hOwner, &MessageBoxDialogProc, reinterpret_cast<LPARAM>(this));
    ::LocalUnlock(hBlock);
    ::LocalFree(hBlock);
    return (int)nResult;
}
