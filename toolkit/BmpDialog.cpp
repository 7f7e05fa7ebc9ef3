/*
 * Extends the system Open dialog through a hook and an appended template. Messages for the
 * template's window reach the static HookProc, which finds its object through a pointer stored in
 * that window at WM_INITDIALOG. A new selection or a click on the preview switch runs OnSelChange,
 * which loads the bitmap and fills the labels; WM_DRAWITEM later runs DrawPreview on whatever
 * bitmap is then held. The object owns that bitmap, while the switch is static and so shared
 * between dialogs.
 */
#include "toolkit/BmpDialog.h"
#include <algorithm>
#include "framework/WinApp.h"
#include "resources/resource.h"

IMPLEMENT_DYNAMIC(CBmpDialog, CFileDialog)

BOOL CBmpDialog::s_bShowPreview = TRUE;

CBmpDialog::CBmpDialog(const char* lpszFileName, CWnd* pParentWnd)
    : CFileDialog(TRUE, "bmp", lpszFileName, OFN_HIDEREADONLY | OFN_ENABLEHOOK | OFN_ENABLETEMPLATE | OFN_EXPLORER,
                  "Bitmaps (*.bmp)|*.bmp||", pParentWnd)
{
    m_ofn.hInstance = AfxGetResourceHandle();
    m_ofn.lpTemplateName = MAKEINTRESOURCEA(IDD_BMP_DIALOG);
    m_ofn.lpfnHook = &CBmpDialog::HookProc;
    // HookProc is static, so the object travels to it in lCustData.
    m_ofn.lCustData = (LPARAM)this;
}

CBmpDialog::~CBmpDialog()
{
    FreePreview();
}

void CBmpDialog::FreePreview()
{
    if (m_hPreview)
        ::DeleteObject(m_hPreview);
    // Clearing the handle lets OnSelChange, WM_DESTROY and the destructor call this in turn
    // without deleting the same bitmap twice.
    m_hPreview = nullptr;
}

CString CBmpDialog::ColorsText(int nBitsPerPixel)
{
    switch (nBitsPerPixel) {
    case 1: return "Colors: 2 (monocromatic)";
    case 4: return "Colors: 16";
    case 8: return "Colors: 256";
    case 16: return "Colors: 65,536";
    default: return "Colors: 16 millions";
    }
}

void CBmpDialog::ClearLabels(HWND hDlg)
{
    // Relies on the label ids being consecutive from IDC_BMP_WIDTH to IDC_BMP_SIZE; another
    // control numbered between them would be blanked too.
    for (int nID = IDC_BMP_WIDTH; nID <= IDC_BMP_SIZE; ++nID)
        ::SetDlgItemTextA(hDlg, nID, "");
}

void CBmpDialog::OnInitTemplate(HWND hDlg)
{
    ::CheckDlgButton(hDlg, IDC_BMP_SHOW_PREVIEW, s_bShowPreview ? BST_CHECKED : BST_UNCHECKED);
    ClearLabels(hDlg);
}

void CBmpDialog::OnSelChange(HWND hDlg)
{
    // The old preview and labels go first, so an early return below leaves an empty pane, not the
    // data of the previous file.
    FreePreview();
    ClearLabels(hDlg);
    ::InvalidateRect(::GetDlgItem(hDlg, IDC_BMP_PREVIEW), nullptr, TRUE);
    char szPath[MAX_PATH] = "";
    if (!s_bShowPreview || ::SendMessageA(::GetParent(hDlg), CDM_GETFILEPATH, sizeof(szPath), (LPARAM)szPath) <= 0)
        return;
    WIN32_FILE_ATTRIBUTE_DATA attributes;
    if (!::GetFileAttributesExA(szPath, GetFileExInfoStandard, &attributes) ||
        (attributes.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        return;
    // A DIB section keeps the file's own bit depth, which the colour label reads; GetObject fills
    // a whole DIBSECTION for this kind of bitmap.
    m_hPreview = (HBITMAP)::LoadImageA(nullptr, szPath, IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION);
    DIBSECTION dib = {};
    if (!m_hPreview || ::GetObjectA(m_hPreview, sizeof(dib), &dib) != sizeof(dib)) {
        FreePreview();
        return;
    }
    ULONGLONG nSize = ((ULONGLONG)attributes.nFileSizeHigh << 32) | attributes.nFileSizeLow;
    CString text;
    text.Format("Width: %d pixels", (int)dib.dsBm.bmWidth);
    ::SetDlgItemTextA(hDlg, IDC_BMP_WIDTH, text);
    text.Format("Height: %d pixels", (int)dib.dsBm.bmHeight);
    ::SetDlgItemTextA(hDlg, IDC_BMP_HEIGHT, text);
    ::SetDlgItemTextA(hDlg, IDC_BMP_COLORS, ColorsText(dib.dsBmih.biBitCount));
    // Whole kilobytes, rounded down: 2,560 bytes shows 2 and 1,023 bytes shows 0.
    text.Format("Size: %ld Kb", (long)(nSize / 1024));
    ::SetDlgItemTextA(hDlg, IDC_BMP_SIZE, text);
}

void CBmpDialog::DrawPreview(const DRAWITEMSTRUCT* pDraw) const
{
    RECT rc = pDraw->rcItem;
    ::FillRect(pDraw->hDC, &rc, ::GetSysColorBrush(COLOR_BTNFACE));
    BITMAP bm = {};
    if (!m_hPreview || !::GetObjectA(m_hPreview, sizeof(bm), &bm) || bm.bmWidth <= 0 || bm.bmHeight <= 0)
        return;
    // the largest size of the bitmap's shape that fits, centred
    int cxFrame = rc.right - rc.left, cyFrame = rc.bottom - rc.top;
    // Tries the full width first. In a 100x100 frame a 400x200 bitmap becomes 100x50; a 200x400
    // one would be 200 high, so it is refitted to 50x100. The 64-bit product keeps large bitmaps
    // from overflowing.
    int cx = cxFrame, cy = (int)((long long)bm.bmHeight * cxFrame / bm.bmWidth);
    if (cy > cyFrame) {
        cy = cyFrame;
        cx = (int)((long long)bm.bmWidth * cyFrame / bm.bmHeight);
    }
    // A very thin bitmap can scale to zero: 1000x1 in a 100-wide frame gives height 0, raised to 1
    // so that it still shows.
    cx = std::max(cx, 1);
    cy = std::max(cy, 1);
    HDC hMem = ::CreateCompatibleDC(pDraw->hDC);
    HGDIOBJ hOld = ::SelectObject(hMem, m_hPreview);
    int nOldMode = ::SetStretchBltMode(pDraw->hDC, HALFTONE);
    ::StretchBlt(pDraw->hDC, rc.left + (cxFrame - cx) / 2, rc.top + (cyFrame - cy) / 2, cx, cy, hMem, 0, 0,
                 bm.bmWidth, bm.bmHeight, SRCCOPY);
    ::SetStretchBltMode(pDraw->hDC, nOldMode);
    ::SelectObject(hMem, hOld);
    ::DeleteDC(hMem);
}

UINT_PTR CALLBACK CBmpDialog::HookProc(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        auto* pDialog = (CBmpDialog*)((OPENFILENAMEA*)lParam)->lCustData;
        ::SetWindowLongPtrA(hDlg, DWLP_USER, (LONG_PTR)pDialog);
        pDialog->OnInitTemplate(hDlg);
        return TRUE;
    }
    auto* pDialog = (CBmpDialog*)::GetWindowLongPtrA(hDlg, DWLP_USER);
    // Messages that arrive before WM_INITDIALOG find no stored pointer and get the default
    // handling.
    if (!pDialog)
        return 0;
    switch (message) {
    case WM_NOTIFY:
        if (((NMHDR*)lParam)->code == CDN_SELCHANGE)
            pDialog->OnSelChange(hDlg);
        else if (((NMHDR*)lParam)->code == CDN_INITDONE)
            AfxCentreFileDialog(::GetParent(hDlg));
        break;
    case WM_COMMAND:
        if (LOWORD(wParam) == IDC_BMP_SHOW_PREVIEW && HIWORD(wParam) == BN_CLICKED) {
            s_bShowPreview = ::IsDlgButtonChecked(hDlg, IDC_BMP_SHOW_PREVIEW) == BST_CHECKED;
            pDialog->OnSelChange(hDlg);
        }
        break;
    case WM_DRAWITEM:
        if (wParam == IDC_BMP_PREVIEW) {
            pDialog->DrawPreview((const DRAWITEMSTRUCT*)lParam);
            return TRUE;
        }
        break;
    case WM_DESTROY:
        pDialog->FreePreview();
        break;
    default:
        break;
    }
    return 0;
}
