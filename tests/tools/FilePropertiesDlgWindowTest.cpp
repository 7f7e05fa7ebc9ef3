// File properties: OK hands the switches, texts and a picked tray icon to the document and
// marks it modified; the saved file keeps them; Cancel changes nothing.
#include <gtest/gtest.h>
#include <windows.h>
#include <functional>
#include <string>
#include "app/FolderHelpers.h"
#include "model/DocumentHooks.h"
#include "resources/ToolDialogIds.h"
#include "support/DialogDriver.h"
#include "support/DocumentFixture.h"
#include "support/TempFolder.h"
#include "tools/FilePropertiesDlg.h"
#include "tools/IconFile.h"

namespace {

std::string g_iconFile;
// Stands in for the icon picker: it reports a pick of the first icon in g_iconFile. lstrcpynA cuts
// the path to fit nChars, terminator included.
int PickStub(CWnd*, char* pszPath, UINT nChars, int& nIndex)
{
    lstrcpynA(pszPath, g_iconFile.c_str(), (int)nChars);
    nIndex = 0;
    return 1;
}

class FilePropertiesDlgTest : public DocumentFixture
{
protected:
    void SetUp() override
    {
        DocumentFixture::SetUp();
        m_helpPath = m_program / "Velmora.HLP";
        // The application borrows the characters of m_helpPath, so that string must stay unchanged
        // while the pointer is set. TearDown nulls the pointer before the fixture's members are
        // destroyed.
        g_pBasedApp->m_pszHelpFilePath = m_helpPath.c_str();
        g_pfnPickIconDialog = PickStub;
        g_iconFile = m_program / "tray.ico";
        // Loaded without LR_SHARED, so this code owns the handle and has to destroy it once the
        // icon file is written.
        HICON hIcon = (HICON)::LoadImageA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(108), IMAGE_ICON, 16, 16, 0);
        ASSERT_TRUE(WriteIconFile(hIcon, g_iconFile.c_str(), TRUE));
        ::DestroyIcon(hIcon);
        // The sample is saved and opened again so that each test starts from an unmodified
        // document backed by a file, which the IsModified checks depend on.
        BuildSampleDocument();
        m_path = m_program / "Doc.vlm";
        ASSERT_TRUE(m_doc->OnSaveDocument(m_path.c_str()));
        ASSERT_TRUE(Open(m_path));
    }
    void TearDown() override
    {
        g_pfnPickIconDialog = nullptr;
        g_pBasedApp->m_pszHelpFilePath = nullptr;
        DocumentFixture::TearDown();
    }
    // Runs the dialog; the action gets its pages (description, encryption, other).
    int Run(const std::function<void(HWND, HWND, HWND, HWND)>& action)
    {
        CFilePropertiesDlg dlg;
        DialogDriver driver([&](HWND hDlg) {
            action(hDlg, dlg.m_tabs.GetPage(0)->m_hWnd, dlg.m_tabs.GetPage(1)->m_hWnd, dlg.m_tabs.GetPage(2)->m_hWnd);
        });
        return (int)dlg.DoModal();
    }
    void SaveAndReopen()
    {
        ASSERT_TRUE(m_doc->OnSaveDocument(m_path.c_str()));
        // The form settings and the document are reset between saving and opening. Otherwise
        // values left in memory, such as m_bCompress, which lives in the application and not in
        // the document, could pass for values read from the file.
        SetForm(FALSE, FALSE, "");
        m_doc->OnNewDocument();
        ASSERT_TRUE(Open(m_path));
    }

    TempFolder m_program;
    std::string m_helpPath, m_path;
};

TEST_F(FilePropertiesDlgTest, CancelChangesNothing)
{
    // Taken before the dialog runs, to compare the whole description afterwards and not just the
    // fields touched here.
    std::string before = Describe();
    EXPECT_EQ(IDCANCEL, Run([](HWND hDlg, HWND hDescription, HWND hEncrypt, HWND hOther) {
                  ::SetDlgItemTextA(hDescription, IDC_DOC_AUTHOR, "Someone");
                  ClickButton(hEncrypt, IDC_COMPRESS);
                  ClickButton(hOther, IDC_CUSTOM_TRAY_ICON);
                  // The icon is picked and then cleared before Cancel, so both actions on it must
                  // stay inside the dialog.
                  ClickButton(hOther, IDC_CLEAR_TRAY_ICON);
                  ClickButton(hDlg, IDCANCEL);
              }));
    EXPECT_EQ(before, Describe());
    EXPECT_FALSE(m_doc->IsModified());
    EXPECT_EQ(0, m_doc->m_bCustomIcon);
    // The picked icon must not leave its temporary copy behind after Cancel.
    EXPECT_FALSE(FileExists((g_pBasedApp->GetTempFolder() + "customicon.ico")));
}

TEST_F(FilePropertiesDlgTest, CompressionDescriptionsAndAPickedIconSurviveTheSaveAndClearRemovesTheIcon)
{
    EXPECT_EQ(IDOK, Run([](HWND hDlg, HWND hDescription, HWND hEncrypt, HWND hOther) {
                  ::SetDlgItemTextA(hDescription, IDC_DOC_AUTHOR, "Ann");
                  ::SetDlgItemTextA(hDescription, IDC_DOC_COMMENTS, "first line\r\nsecond line");
                  // A click toggles the box. It turns compression on here, and the same click in
                  // the last run turns it off, which works because the box opens showing the
                  // current setting.
                  ClickButton(hEncrypt, IDC_COMPRESS);
                  ClickButton(hOther, IDC_CUSTOM_TRAY_ICON);
                  ClickButton(hDlg, IDOK);
              }));
    EXPECT_TRUE(m_doc->IsModified());
    EXPECT_EQ(1, g_pBasedApp->m_bCompress);
    EXPECT_EQ(1, m_doc->m_bCustomIcon);
    // A copy of the icon's bytes, because SaveAndReopen replaces the document's own; the reloaded
    // icon must match it byte for byte.
    std::vector<BYTE> icon = m_doc->m_aCustomIcon;
    EXPECT_FALSE(icon.empty());
    SaveAndReopen();
    EXPECT_EQ(CString("Ann"), m_doc->m_strAuthor);
    EXPECT_EQ(CString("first line\r\nsecond line"), m_doc->m_strComments);
    EXPECT_EQ(1, g_pBasedApp->m_bCompress);
    EXPECT_EQ(1, m_doc->m_bCustomIcon);
    EXPECT_TRUE(icon == m_doc->m_aCustomIcon);

    // OK without touching the icon keeps it; Clear and compression off reach the file too
    EXPECT_EQ(IDOK, Run([](HWND hDlg, HWND, HWND, HWND) { ClickButton(hDlg, IDOK); }));
    EXPECT_EQ(1, m_doc->m_bCustomIcon);
    // OK by itself does not mark the document modified; a value has to change.
    EXPECT_FALSE(m_doc->IsModified());
    EXPECT_EQ(IDOK, Run([](HWND hDlg, HWND, HWND hEncrypt, HWND hOther) {
                  ClickButton(hEncrypt, IDC_COMPRESS);
                  ClickButton(hOther, IDC_CLEAR_TRAY_ICON);
                  ClickButton(hDlg, IDOK);
              }));
    EXPECT_TRUE(m_doc->IsModified());
    SaveAndReopen();
    EXPECT_EQ(0, g_pBasedApp->m_bCompress);
    // Clearing must reach both the flag and the stored bytes, and both must still be clear after
    // loading.
    EXPECT_EQ(0, m_doc->m_bCustomIcon);
    EXPECT_TRUE(m_doc->m_aCustomIcon.empty());
}

}  // namespace
