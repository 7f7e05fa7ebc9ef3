/*
 * Opens the real bitmap file dialog on files written to a temporary folder and reads back the
 * labels and the check box of the template it appends. DoModal blocks, so the steps inside the
 * dialog run in a lambda given to a DialogDriver that is built before the call. The lambda sends a
 * selection change, copies what it sees into locals of the test and posts IDCANCEL, which lets
 * DoModal return. The preview setting is static and outlives a dialog, so the tests set it before
 * they open one.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "resources/resource.h"
#include "support/CurrentFolderKeeper.h"
#include "support/DialogDriver.h"
#include "support/TempFolder.h"
#include "toolkit/BmpDialog.h"

namespace {
// A bitmap file of the size and depth, its pixels all zero, padded to the file size asked.
void WriteBitmap(const std::string& path, int cx, int cy, int nBits, size_t nMinFileSize = 0)
{
    // Depths up to 8 bits carry a full palette: 2, 16 or 256 entries. Deeper ones have none.
    int nColors = nBits <= 8 ? 1 << nBits : 0;
    // Rows are rounded up to whole 32-bit units. 30 pixels at 24 bits are 720 bits, (720 + 31) /
    // 32 = 23 units, so 92 bytes instead of 90.
    int nStride = ((cx * nBits + 31) / 32) * 4;
    BITMAPFILEHEADER file = {};
    BITMAPINFOHEADER info = {};
    info.biSize = sizeof(info);
    info.biWidth = cx;
    info.biHeight = cy;
    info.biPlanes = 1;
    info.biBitCount = (WORD)nBits;
    file.bfType = 0x4D42;
    file.bfOffBits = sizeof(file) + sizeof(info) + nColors * sizeof(RGBQUAD);
    std::string bytes((const char*)&file, sizeof(file));
    bytes.append((const char*)&info, sizeof(info));
    for (int i = 0; i < nColors; ++i) {
        RGBQUAD q = {(BYTE)i, (BYTE)i, (BYTE)i, 0};
        bytes.append((const char*)&q, sizeof(q));
    }
    bytes.append((size_t)nStride * cy, '\0');
    // Zero bytes are added only when the pixels end short of the size asked, and bfSize is patched
    // in afterwards because it must hold the final length.
    if (bytes.size() < nMinFileSize)
        bytes.append(nMinFileSize - bytes.size(), '\0');
    ((BITMAPFILEHEADER*)&bytes[0])->bfSize = (DWORD)bytes.size();
    TempFolder::WriteFile(path, bytes);
}

// Recognises the template by its check box, since the window itself has no known handle or ID. The
// enumeration also visits nested children, and the result is null when none of them holds the box.
HWND FindTemplate(HWND hDlg)
{
    // A lambda can serve as the Windows callback only if it captures nothing, so the result
    // travels through the LPARAM.
    struct Search { HWND hFound; } search = {nullptr};
    ::EnumChildWindows(hDlg, [](HWND h, LPARAM l) -> BOOL {
        if (::GetDlgItem(h, IDC_BMP_SHOW_PREVIEW)) {
            ((Search*)l)->hFound = h;
            return FALSE;
        }
        return TRUE;
    }, (LPARAM)&search);
    return search.hFound;
}

std::string Label(HWND hTemplate, int nID)
{
    char sz[128] = "";
    ::GetDlgItemTextA(hTemplate, nID, sz, sizeof(sz));
    return sz;
}

// The message is sent, not posted, so the dialog has handled it before this returns and the labels
// can be read at once.
void SelectionChanged(HWND hDlg, HWND hTemplate)
{
    NMHDR hdr = {hDlg, 0, (UINT)CDN_SELCHANGE};
    ::SendMessageA(hTemplate, WM_NOTIFY, 0, (LPARAM)&hdr);
}
}

TEST(BmpDialog, OpensBitmapsWithItsTemplateAndHook)
{
    CBmpDialog dlg;
    const DWORD dwFlags = OFN_ENABLEHOOK | OFN_ENABLETEMPLATE | OFN_HIDEREADONLY | OFN_EXPLORER;
    EXPECT_EQ(dwFlags, dlg.m_ofn.Flags & dwFlags);
    // memcmp reads past the embedded nulls, where a string comparison would stop after the first
    // part of the filter.
    const char expected[] = "Bitmaps (*.bmp)\0*.bmp\0\0";
    EXPECT_EQ(0, memcmp(expected, dlg.m_ofn.lpstrFilter, sizeof expected));
    EXPECT_EQ(MAKEINTRESOURCEA(IDD_BMP_DIALOG), dlg.m_ofn.lpTemplateName);
}

TEST(BmpDialog, TheSelectedBitmapFillsTheLabels)
{
    CurrentFolderKeeper keeper;
    TempFolder folder;
    struct Case { const char* name; int cx, cy, nBits; size_t nFileSize; const char* colors; const char* size; };
    // Sizes are whole kilobytes, rounded down. palette.bmp has 54 header bytes, 1024 palette bytes
    // and 300 x 200 pixel bytes, 61078 in all, which gives 59. true.bmp is padded to five bytes
    // over 3 MB and still shows 3072.
    const Case cases[] = {
        {"mono.bmp", 64, 32, 1, 0, "Colors: 2 (monocromatic)", "Size: 0 Kb"},
        {"sixteen.bmp", 40, 30, 4, 0, "Colors: 16", "Size: 0 Kb"},
        {"palette.bmp", 300, 200, 8, 0, "Colors: 256", "Size: 59 Kb"},
        {"high.bmp", 100, 50, 16, 0, "Colors: 65,536", "Size: 9 Kb"},
        {"true.bmp", 120, 80, 24, 3 * 1024 * 1024 + 5, "Colors: 16 millions", "Size: 3072 Kb"},
    };
    CBmpDialog::ShowPreview(TRUE);
    for (const Case& c : cases) {
        std::string path = folder / c.name;
        WriteBitmap(path, c.cx, c.cy, c.nBits, c.nFileSize);
        CBmpDialog dlg(path.c_str());
        std::vector<std::string> labels;
        DialogDriver driver([&](HWND hDlg) {
            HWND hTemplate = FindTemplate(hDlg);
            if (hTemplate) {
                EXPECT_EQ(BST_CHECKED, ::IsDlgButtonChecked(hTemplate, IDC_BMP_SHOW_PREVIEW));
                SelectionChanged(hDlg, hTemplate);
                // Relies on the four label IDs being consecutive, in the order width, height,
                // colours, size.
                for (int nID = IDC_BMP_WIDTH; nID <= IDC_BMP_SIZE; ++nID)
                    labels.push_back(Label(hTemplate, nID));
            }
            ::PostMessageA(hDlg, WM_COMMAND, IDCANCEL, 0);
        });
        EXPECT_EQ(IDCANCEL, dlg.DoModal()) << c.name;
        // Stops the test before the indexing below if the template was not found and the vector
        // stayed empty.
        ASSERT_EQ(4u, labels.size()) << c.name << ": the template is appended";
        EXPECT_EQ("Width: " + std::to_string(c.cx) + " pixels", labels[0]) << c.name;
        EXPECT_EQ("Height: " + std::to_string(c.cy) + " pixels", labels[1]) << c.name;
        EXPECT_EQ(c.colors, labels[2]) << c.name;
        EXPECT_EQ(c.size, labels[3]) << c.name;
    }
}

TEST(BmpDialog, TheCheckBoxClearsTheLabelsAndIsKeptForTheNextOpening)
{
    CurrentFolderKeeper keeper;
    TempFolder folder;
    std::string path = folder / "picture.bmp";
    WriteBitmap(path, 30, 20, 24);
    std::string notBitmap = folder / "text.bmp";
    TempFolder::WriteFile(notBitmap, "not a bitmap");
    CBmpDialog::ShowPreview(TRUE);
    {
        CBmpDialog dlg(path.c_str());
        std::string before, after;
        DialogDriver driver([&](HWND hDlg) {
            HWND hTemplate = FindTemplate(hDlg);
            SelectionChanged(hDlg, hTemplate);
            before = Label(hTemplate, IDC_BMP_WIDTH);
            ::SendMessageA(::GetDlgItem(hTemplate, IDC_BMP_SHOW_PREVIEW), BM_CLICK, 0, 0);
            // The click must empty the labels at once, and the selection change after it must not
            // fill them again. Both texts are joined, so one comparison with "" covers the two.
            after = Label(hTemplate, IDC_BMP_HEIGHT);
            SelectionChanged(hDlg, hTemplate);
            after += Label(hTemplate, IDC_BMP_WIDTH);
            ::PostMessageA(hDlg, WM_COMMAND, IDCANCEL, 0);
        });
        dlg.DoModal();
        EXPECT_EQ("Width: 30 pixels", before);
        EXPECT_EQ("", after);
    }
    EXPECT_FALSE(CBmpDialog::IsPreviewShown());
    {
        CBmpDialog dlg(notBitmap.c_str());
        // These start with values that the checks reject, so a lambda that never ran would fail
        // the test.
        UINT nState = BST_CHECKED;
        std::string width = "?";
        DialogDriver driver([&](HWND hDlg) {
            HWND hTemplate = FindTemplate(hDlg);
            // Read before the click, because the click switches the setting back on, as the last
            // check of the test expects.
            nState = ::IsDlgButtonChecked(hTemplate, IDC_BMP_SHOW_PREVIEW);
            ::SendMessageA(::GetDlgItem(hTemplate, IDC_BMP_SHOW_PREVIEW), BM_CLICK, 0, 0);
            width = Label(hTemplate, IDC_BMP_WIDTH);
            ::PostMessageA(hDlg, WM_COMMAND, IDCANCEL, 0);
        });
        dlg.DoModal();
        EXPECT_EQ((UINT)BST_UNCHECKED, nState) << "kept from the last opening";
        EXPECT_EQ("", width) << "a file that is no bitmap shows nothing";
    }
    EXPECT_TRUE(CBmpDialog::IsPreviewShown());
}
