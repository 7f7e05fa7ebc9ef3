// The note settings and folder settings dialogs over a document's folder.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>
#include <string>
#include "app/StringHelpers.h"
#include "mainwnd/NoteTreeHooks.h"
#include "model/FolderList.h"
#include "model/XMLTree.h"
#include "resources/NoteToolIds.h"
#include "support/DialogDriver.h"
#include "support/DocumentFixture.h"
#include "tools/NoteSettingsDlg.h"
#include "tools/NoteToolHooks.h"
#include "tools/SettingsFolder.h"

namespace {

// Runs the note and folder settings dialogs inside the test process, on the first note of the
// fixture's document. Some tests set the dialog's members and call ApplyToNote without a window;
// others open it with DoModal while a DialogDriver, created beforehand because DoModal blocks,
// presses the buttons. Questions the dialogs would put to the user go through replaceable function
// pointers, which tests swap for canned answers and TearDown restores. Results are then read from
// the note's properties, the folder's members or files on disk.
class NoteSettingsTest : public DocumentFixture
{
protected:
    void SetUp() override
    {
        DocumentFixture::SetUp();
        // Registers the common control classes first; a dialog template that uses an unregistered
        // class fails to create its window.
        INITCOMMONCONTROLSEX icc = { sizeof icc, ICC_WIN95_CLASSES };
        ::InitCommonControlsEx(&icc);
        m_pNote = Folders().GetCurrentFolder()->GetElements()[0];
        // Starts from an unmodified document, so that a later IsModified can only come from what
        // the test did.
        m_doc->SetModifiedFlag(FALSE);
    }
    void TearDown() override
    {
        // The hooks are static and would otherwise carry one test's answers into the next.
        CNoteToolHooks::ResetToDefaults();
        CNoteTreeHooks::ResetToDefaults();
        DocumentFixture::TearDown();
    }
    // Counts entries of one name, which GetValue cannot do: it returns a single value even if the
    // name is held twice.
    int Count(const char* pszName) const
    {
        int n = 0;
        m_pNote->m_properties.ForEach([&](const CString& strName, const CString&, int) { n += strName == pszName; });
        return n;
    }
    XMLelement* m_pNote = nullptr;
};

TEST_F(NoteSettingsTest, FlagsAreReadAsShownAndWrittenOnceEachTime)
{
    // With both colours gone from the note the dialog has to fall back: text to the treeTextColor
    // setting, background to the system's window colour.
    m_pNote->RemoveProperty("color");
    m_pNote->RemoveProperty("bk_color");
    m_pNote->AddProperty("bold", "false");
    m_pNote->AddProperty("readonly", "yes");
    m_pNote->AddProperty("italic", "");
    g_pBasedApp->WriteSettingInt("Settings", "treeTextColor", 0x123456);
    CNoteSettingsDlg dlg(Folders().GetCurrentFolder(), m_pNote);
    EXPECT_EQ(0, dlg.m_aFlags[4]) << "bold \"false\" shows clear";
    EXPECT_EQ(0, dlg.m_aFlags[8]) << "read-only shows ticked only for \"true\"";
    EXPECT_EQ(1, dlg.m_aFlags[2]) << "italic with any other value shows ticked";
    EXPECT_EQ((COLORREF)0x123456, dlg.m_clrText);
    EXPECT_EQ(::GetSysColor(COLOR_WINDOW), dlg.m_clrBack);

    // Applying unchanged settings still rewrites the note: flags shown clear lose their entry,
    // whether it held "false" or "yes", and the fallback colours become the note's own. Colours
    // are stored in decimal, so 0x123456 is expected as "1193046".
    dlg.ApplyToNote(*m_pNote, *Folders().GetCurrentFolder());
    EXPECT_EQ(0, Count("bold"));
    EXPECT_EQ(0, Count("readonly"));
    EXPECT_EQ(CString("1193046"), m_pNote->GetValue("color"));
    EXPECT_EQ(UIntToStr(::GetSysColor(COLOR_WINDOW)), m_pNote->GetValue("bk_color"));

    dlg.m_aFlags[4] = 1;
    dlg.ApplyToNote(*m_pNote, *Folders().GetCurrentFolder());
    dlg.ApplyToNote(*m_pNote, *Folders().GetCurrentFolder());
    EXPECT_EQ(1, Count("bold")) << "Apply twice leaves one bold";
    dlg.m_aFlags[4] = 0;
    // Added on top of the bold that the last Apply wrote; the count must reach 0, not just drop by
    // one.
    m_pNote->AddProperty("bold", "true");
    dlg.ApplyToNote(*m_pNote, *Folders().GetCurrentFolder());
    EXPECT_EQ(0, Count("bold")) << "clearing removes every one";
    EXPECT_TRUE(m_doc->IsModified());
}

TEST_F(NoteSettingsTest, OkWritesWhatTheDialogShowsAndKeepsAnUntouchedDescription)
{
    m_pNote->SetValue("description", "kept words");
    // Would overwrite the description if OK asked for it; the last check of this test would then
    // find "never asked".
    CNoteTreeHooks::pfnAskText = [](CString& strText, const CString&, UINT, CWnd*) {
        strText = "never asked";
        return TRUE;
    };
    CNoteSettingsDlg dlg(Folders().GetCurrentFolder(), m_pNote);
    DialogDriver driver([](HWND hDlg) {
        ::SetDlgItemTextA(hDlg, IDC_NOTE_NAME, "Renamed");
        ::CheckDlgButton(hDlg, IDC_NOTE_UNDERLINED, BST_CHECKED);
        ClickButton(hDlg, IDOK);
    });
    ASSERT_EQ(IDOK, dlg.DoModal());
    EXPECT_EQ(CString("Renamed"), m_pNote->GetValue("name"));
    EXPECT_EQ(CString("true"), m_pNote->GetValue("underlined"));
    EXPECT_EQ(CString("kept words"), m_pNote->GetValue("description"));
}

TEST_F(NoteSettingsTest, InASharedFolderTheIconAndDescriptionFilesAreRewritten)
{
    TempFolder dir;
    CXMLTree* pFolder = Folders().GetCurrentFolder();
    pFolder->m_bShared = 1;
    m_pNote->SetValue("share_path", dir.Path().c_str());
    CNoteSettingsDlg dlg(Folders().GetCurrentFolder(), m_pNote);
    dlg.m_nIcon = 42;
    // Set directly, with no window open: ApplyToNote works from the members alone.
    dlg.m_strDescription = "about it";
    dlg.ApplyToNote(*m_pNote, *pFolder);
    pFolder->m_bShared = 0;
    EXPECT_EQ("42", TempFolder::ReadFile(dir / "Icon.txt"));
    // The odd spelling is the name expected on disk and has to match the one the dialog code
    // writes.
    EXPECT_EQ("about it", TempFolder::ReadFile(dir / "Describtion.txt"));
}

TEST_F(NoteSettingsTest, FolderSettingsTakeTheNameOnOkAndTheDescriptionAtOnce)
{
    CXMLTree* pFolder = Folders().GetCurrentFolder();
    pFolder->m_strName = "Work";
    pFolder->m_nIcon = 7;
    CNoteTreeHooks::pfnAskText = [](CString& strText, const CString&, UINT, CWnd*) {
        strText = "new description";
        return TRUE;
    };
    // Changes the number and still reports a cancel, so the icon must stay 7 even though 99 was
    // written to the reference.
    CNoteToolHooks::pfnPickIcon = [](int& nIcon, CWnd*) {
        nIcon = 99;
        return FALSE;  // cancelled
    };
    {
        CSettingsFolder dlg;
        dlg.m_pFolder = pFolder;
        DialogDriver driver([](HWND hDlg) {
            ::SetDlgItemTextA(hDlg, IDC_FOLDER_NAME, "Dropped");
            ClickButton(hDlg, IDC_NOTE_SET_ICON);
            ClickButton(hDlg, IDC_NOTE_DESCRIPTION);
            ClickButton(hDlg, IDCANCEL);
        });
        dlg.DoModal();
    }
    EXPECT_EQ(CString("Work"), pFolder->m_strName);
    EXPECT_EQ(7, pFolder->m_nIcon);
    // The description survives the Cancel that dropped the name, because its button stores it at
    // once.
    EXPECT_EQ(CString("new description"), pFolder->m_strDescription);
    EXPECT_TRUE(m_doc->IsModified()) << "a new description is not lost at exit";

    CSettingsFolder dlg;
    dlg.m_pFolder = pFolder;
    // An empty name is accepted on OK and replaces "Work".
    DialogDriver driver([](HWND hDlg) {
        ::SetDlgItemTextA(hDlg, IDC_FOLDER_NAME, "");
        ClickButton(hDlg, IDOK);
    });
    dlg.DoModal();
    EXPECT_EQ(CString(""), pFolder->m_strName);
}

}  // namespace
