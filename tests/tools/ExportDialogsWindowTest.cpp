// The advanced export and publishing dialogs in the test process: their controls and
// the folder exports they run, with the folder picker answered by the test.
#include <gtest/gtest.h>
#include <windows.h>
#include <string>
#include <vector>
#include "model/FolderList.h"
#include "model/XMLTree.h"
#include "resources/NoteToolIds.h"
#include "support/DialogDriver.h"
#include "support/DocumentFixture.h"
#include "support/TempFolder.h"
#include "tools/AdvancedExportDlg.h"
#include "tools/NoteToolHooks.h"
#include "tools/PublicToWebDlg.h"

namespace {

// Holds the folder the picker stub answers with. The stub captures nothing, so it cannot reach the
// fixture's m_out and reads this instead; SetUp refills it for each test.
std::string g_folder;

class ExportDialogsTest : public DocumentFixture
{
protected:
    void SetUp() override
    {
        DocumentFixture::SetUp();
        g_folder = m_out.Path();
        CNoteToolHooks::pfnChooseFolder = [](CString& strFolder, const CString&) {
            strFolder = g_folder.c_str();
            return TRUE;
        };
        // The notes form the tree A > A1 beside a childless B. A note with children is expected as
        // a folder of its own name that also holds its own text, so A gives A\A.txt and A\A1.txt,
        // while B gives a plain B.txt.
        CXMLTree* pFolder = Folders().GetCurrentFolder();
        XMLelement* pA = pFolder->InsertNote("A", NULL, NULL, 0, 0, "a", FALSE, FALSE, "");
        pFolder->InsertNote("A1", pA, NULL, 0, 0, "a1", FALSE, FALSE, "");
        pFolder->InsertNote("B", NULL, NULL, 0, 0, "b", FALSE, FALSE, "");
    }
    void TearDown() override
    {
        CNoteToolHooks::ResetToDefaults();
        DocumentFixture::TearDown();
    }
    TempFolder m_out;
};

}

TEST_F(ExportDialogsTest, AdvancedExportAsATreeOfTheSelectedFolderFromItsButtons)
{
    CAdvancedExportDlg dlg;
    DialogDriver driver([](HWND hDlg) {
        for (int nId : { IDC_AE_TREE, IDC_AE_AS_TEXT, IDC_SCOPE_FOLDER })
            ClickButton(hDlg, nId);
        // OK runs the export but leaves the dialog open, so Cancel has to follow to end DoModal,
        // which is why IDCANCEL is the expected result.
        ClickButton(hDlg, IDOK);
        ClickButton(hDlg, IDCANCEL);
    });
    EXPECT_EQ(IDCANCEL, dlg.DoModal());
    ASSERT_TRUE(DialogDriver::Acted());
    EXPECT_EQ("a", TempFolder::ReadFile(m_out / "A\\A.txt"));
    EXPECT_EQ("a1", TempFolder::ReadFile(m_out / "A\\A1.txt"));
    EXPECT_EQ("b", TempFolder::ReadFile(m_out / "B.txt"));
    // The settings keep the control ids of the chosen buttons, not positions, so renumbering those
    // ids changes what stored settings mean.
    EXPECT_EQ(IDC_AE_TREE, m_app->GetSettingInt("CAdvancedExportDlg", "m_iExportCount", 0));
    EXPECT_EQ(IDC_AE_AS_TEXT, m_app->GetSettingInt("CAdvancedExportDlg", "m_iExportType", 0));
    EXPECT_EQ(IDC_SCOPE_FOLDER, m_app->GetSettingInt("CAdvancedExportDlg", "m_iOptions", 0));
}
