// The templates editor: the editor's colours from "PHPStyles", and the key list's Add, Delete
// and Delete All on the application's templates.
#include <gtest/gtest.h>
#include <windows.h>
#include <string>
#include <vector>
#include "app/FolderHelpers.h"
#include "app/VelmoraApp.h"
#include "app/VelmoraSettings.h"
#include "resources/ToolDialogIds.h"
#include "support/DialogDriver.h"
#include "support/MessageBoxCatcher.h"
#include "support/TempFolder.h"
#include "tools/TemplatesDlg.h"

namespace {

// Fixture for the dialog tests: an app with two templates, "sig" first and "addr" second, and
// settings kept in an ini file of their own, which the destructor deletes again from the app
// folder.
class TemplatesDlgTest : public ::testing::Test
{
protected:
    TemplatesDlgTest() : m_helpPath(m_folder / "Velmora.HLP")
    {
        m_app.m_pszHelpFilePath = m_helpPath.c_str();
        m_settings = new CVelmoraSettings;
        m_settings->m_sFileName = "TemplatesDlgTest.ini";
        m_app.m_pSettings = m_settings;
        // Loading the library registers the Scintilla window class that the dialog's editor
        // control is made from. The tests assert the handle before they open the dialog.
        m_hScintilla = ::LoadLibraryA("scilexer.dll");
        for (const char* key : { "sig", "addr" }) {
            CVelmoraTemplate* p = new CVelmoraTemplate;
            p->m_strKey = key;
            p->m_strText = CString(key) + " text";
            m_app.m_aTemplates.Add(p);
        }
    }
    ~TemplatesDlgTest() override
    {
        m_app.ClearTemplates();
        // The path has to be built before the delete below, because the file name is read from the
        // settings object.
        CString file = GetAppFolder() + m_settings->m_sFileName;
        delete m_settings;
        m_app.m_pSettings = nullptr;
        ::DeleteFileA(file);
        if (m_hScintilla)
            ::FreeLibrary(m_hScintilla);
    }
    std::vector<std::string> Keys() const
    {
        std::vector<std::string> keys;
        for (int i = 0; i < m_app.m_aTemplates.GetSize(); ++i)
            keys.push_back((const char*)m_app.m_aTemplates[i]->m_strKey);
        return keys;
    }

    // The order of these members matters: m_helpPath is built from m_folder, and both outlive
    // m_app, which is given the characters of m_helpPath.
    TempFolder m_folder;
    std::string m_helpPath;
    CVelmoraApp m_app;
    CVelmoraSettings* m_settings;
    HMODULE m_hScintilla = nullptr;
};

// How many pixels of the window's client area show the colour now.
int PixelsOf(HWND hWnd, COLORREF clr)
{
    ::UpdateWindow(hWnd);
    RECT rc;
    ::GetClientRect(hWnd, &rc);
    HDC hdc = ::GetDC(hWnd);
    int n = 0;
    // Every second pixel in both directions is sampled, so the result is about a quarter of the
    // real area: a 100 x 50 client area gives 1250 at most.
    for (int y = 0; y < rc.bottom; y += 2)
        for (int x = 0; x < rc.right; x += 2)
            n += ::GetPixel(hdc, x, y) == clr;
    ::ReleaseDC(hWnd, hdc);
    return n;
}

}  // namespace

TEST_F(TemplatesDlgTest, TheEditorTakesItsColoursFromThePhpStyles)
{
    ASSERT_TRUE(m_hScintilla);
    m_app.WriteSettingInt("PHPStyles", "backColor", (int)RGB(0, 0, 255));
    // All styles get the same red, so the text shows red whichever style the editor applies to it.
    for (int n = 0; n < CTemplatesDlg::kStyleCount; ++n) {
        m_app.WriteSettingInt("PHPStyles", ("clrText" + std::to_string(n)).c_str(), (int)RGB(255, 0, 0));
        m_app.WriteSettingInt("PHPStyles", ("FontSize" + std::to_string(n)).c_str(), 20);
    }
    int nBlue = 0, nRed = 0;
    CTemplatesDlg dlg;
    // DoModal blocks until the dialog closes, so the driver must exist before it, and its code has
    // to end with a click that closes the dialog.
    DialogDriver driver([&](HWND hDlg) {
        HWND hEditor = ::GetDlgItem(hDlg, IDC_TEMPLATE_EDITOR);
        nBlue = PixelsOf(hEditor, RGB(0, 0, 255));
        nRed = PixelsOf(hEditor, RGB(255, 0, 0));
        ClickButton(hDlg, IDCANCEL);
    });
    dlg.DoModal();
    EXPECT_GT(nBlue, 100);  // "backColor" in place of the window colour
    EXPECT_GT(nRed, 5);     // the text of "sig"
    // Red was stored for the styles above, yet the defaults still come back, so stored colours do
    // not replace them.
    EXPECT_EQ(RGB(0, 64, 0), GetDefaultStyleColor(2));
    EXPECT_EQ(RGB(0, 0, 255), GetDefaultStyleColor(9));
    EXPECT_EQ(RGB(200, 20, 0), GetDefaultStyleColor(6));
    EXPECT_EQ(RGB(255, 0, 64), GetDefaultStyleColor(10));
    EXPECT_EQ(RGB(0, 0, 0), GetDefaultStyleColor(34));
}

TEST_F(TemplatesDlgTest, AddAnsweredNoChangesNothingAndDeleteAllEmptiesTheList)
{
    ASSERT_TRUE(m_hScintilla);
    std::string shownKey;
    // The start values are the opposite of what is expected, so the test fails if the driver's
    // code never runs.
    int nAfterNo = -1, nAfterDeleteAll = -1;
    bool bDelete = true, bDeleteAll = true;
    MessageBoxCatcher boxes(IDNO);
    CTemplatesDlg dlg;
    DialogDriver driver([&](HWND hDlg) {
        char szKey[32] = {};
        ::GetDlgItemTextA(hDlg, IDC_TEMPLATE_KEY, szKey, sizeof szKey);
        shownKey = szKey;
        ::SetDlgItemTextA(hDlg, IDC_TEMPLATE_KEY, "addr");
        // "addr" is already in the list, so Add asks whether to replace it. The catcher answers No
        // and both entries stay.
        ClickButton(hDlg, IDC_TEMPLATE_ADD);
        nAfterNo = (int)::SendDlgItemMessageA(hDlg, IDC_TEMPLATE_LIST, LB_GETCOUNT, 0, 0);
        ClickButton(hDlg, IDC_TEMPLATE_DELETE_ALL);
        nAfterDeleteAll = (int)::SendDlgItemMessageA(hDlg, IDC_TEMPLATE_LIST, LB_GETCOUNT, 0, 0);
        bDelete = ::IsWindowEnabled(::GetDlgItem(hDlg, IDC_TEMPLATE_DELETE)) != FALSE;
        bDeleteAll = ::IsWindowEnabled(::GetDlgItem(hDlg, IDC_TEMPLATE_DELETE_ALL)) != FALSE;
        ClickButton(hDlg, IDOK);
    });
    EXPECT_EQ(IDOK, dlg.DoModal());
    EXPECT_EQ("sig", shownKey);
    // One text in the whole run also shows that Delete All empties the list without asking.
    EXPECT_EQ(std::vector<std::string>{ "Template already exist! Do you want replace it?" }, MessageBoxCatcher::Texts());
    EXPECT_EQ(2, nAfterNo);
    EXPECT_EQ(0, nAfterDeleteAll);
    EXPECT_FALSE(bDelete);
    EXPECT_FALSE(bDeleteAll);
    EXPECT_TRUE(Keys().empty());  // Save stored nothing, no template being current
}
