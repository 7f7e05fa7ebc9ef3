// File > Advanced Export... and File > Public to Web... in the running program: the menu's
// keys, clicks on the dialogs' buttons, the file dialog and the note picker, and the files
// that come out.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>
#include <memory>
#include <cstring>
#include <string>
#include "model/FolderList.h"
#include "model/XMLTree.h"
#include "support/ProgramFixture.h"
#include "support/TempFolder.h"

namespace {

// Control ids in the dialogs, written as plain numbers, so they have to be kept equal to the ids
// the program uses.
const int kOneFile = 1163, kAsText = 1169, kAsRtf = 1168, kAnyCheck = 1180, kAnyType = 1179, kSelectedNode = 1171;
const int kFolderEdit = 1200, kTemplateEdit = 1202, kChooseTemplate = 1203, kPickTree = 1002;

// In a published page the first marker becomes the note's name and the second its text; the CR LF
// between them is kept.
const char kTemplate[] = "<h1>{VELMORA_HEADER}</h1>\r\n{VELMORA_BODY}";

class ExportDialogsProgramTest : public ProgramFixture
{
protected:
    ExportDialogsProgramTest() : ProgramFixture("ExportDialogs") {}
    void SetUp() override
    {
        ProgramFixture::SetUp();
        // Site: the new document's note, Template, Index (<b>& rich text, Page HTML)
        CXMLTree* pSite = Folders().ResetFolders(CString());
        pSite->m_strName = "Site";
        pSite->InsertNote("Template", NULL, NULL, 0, 0, kTemplate, FALSE, FALSE, "");
        XMLelement* pIndex = pSite->InsertNote("Index", NULL, NULL, 0, 0, "index < &", FALSE, FALSE, "");
        // The characters <, > and & in the name let one note test both the escaping in the page
        // heading and the replacing in the file name.
        pSite->InsertNote("<b>&", pIndex, NULL, 2, 0, "{\\rtf1\\ansi rich \\b bold\\b0}", FALSE, FALSE, "");
        pSite->InsertNote("Page", pIndex, NULL, 1, 0, "<p>page</p>", FALSE, FALSE, "");
        ASSERT_NO_FATAL_FAILURE(StartOnSaved("site.vlm"));
        std::vector<std::string> names = program.TopLevelNames();
        // Three at the top level: the new document's own note, Template and Index. The two notes
        // under Index are not among them.
        ASSERT_EQ(3u, names.size());
        ASSERT_EQ("Index", names[2]);
        // Leaves Index as the selected note, which the export and publishing tests rely on for
        // what they write.
        program.ClickItem(program.TopLevelItem(2));
    }
    // Alt+F and the row's letter.
    HWND OpenFromFileMenu(char chKey, const std::string& title)
    {
        program.Activate();
        // EXPECT and not ASSERT, because ASSERT returns without a value and this function has to
        // return an HWND. The callers test the result for null instead.
        EXPECT_TRUE(program.OpenMenu('F')) << program.Seen();
        UserInput::Key(chKey);
        return program.WaitForWindow(title);
    }
    static bool Checked(HWND hDlg, int nId) { return ::SendDlgItemMessageA(hDlg, nId, BM_GETCHECK, 0, 0) == BST_CHECKED; }
    // Cancels the dialog and waits until it has gone, so that the next menu command does not find
    // the old window under the same title.
    void CloseWindow(HWND hDlg, const std::string& title)
    {
        program.ClickCenter(::GetDlgItem(hDlg, IDCANCEL));
        ASSERT_TRUE(WaitFor([&] { return !program.Window(title); }));
    }

};

}

TEST_F(ExportDialogsProgramTest, AdvancedExportWritesTheSelectedNoteAsTextAndRemembersTheChoices)
{
    HWND hDlg = OpenFromFileMenu('D', "Advanced Export");
    ASSERT_NE(nullptr, hDlg) << program.BoxText();
    for (int nId : { kOneFile, kAsRtf, kAnyCheck, kAnyType, kSelectedNode })
        EXPECT_TRUE(Checked(hDlg, nId)) << nId << " is checked on fresh settings";
    program.ClickCenter(::GetDlgItem(hDlg, kAsText));
    // Waits for both buttons, as choosing one also has to clear the one that was checked before.
    ASSERT_TRUE(WaitFor([&] { return Checked(hDlg, kAsText) && !Checked(hDlg, kAsRtf); }));

    program.ClickCenter(::GetDlgItem(hDlg, IDOK));
    ASSERT_NE(nullptr, program.WaitForWindow("Save As")) << program.BoxText();
    std::string path = (*m_folder) / "notes.txt";
    ASSERT_TRUE(program.EnterInBox(path)) << program.Seen();
    // written up to the last note's text
    ASSERT_TRUE(WaitFor([&] { return TempFolder::ReadFile(path).find("page") != std::string::npos; }))
        << TempFolder::ReadFile(path) << " / " << program.Seen();
    std::string text = TempFolder::ReadFile(path);
    // Position 0 means the file begins with Index's own text. The child's text follows with no
    // break between them, and its RTF comes out as plain words.
    EXPECT_EQ(0u, text.find("index < &rich bold")) << text;
    EXPECT_NE(std::string::npos, text.find("page")) << text;
    // Both markers in Template's text contain this word, so its absence shows that only Index and
    // the notes below it were written.
    EXPECT_EQ(std::string::npos, text.find("VELMORA")) << "the template note is not selected";
    ASSERT_TRUE(::IsWindow(hDlg)) << "the dialog stays open after an export";
    CloseWindow(hDlg, "Advanced Export");

    // Opened a second time to see that the choice of text outlived the dialog, although that was
    // closed with Cancel.
    hDlg = OpenFromFileMenu('D', "Advanced Export");
    ASSERT_NE(nullptr, hDlg) << program.BoxText();
    EXPECT_TRUE(Checked(hDlg, kAsText));
    EXPECT_FALSE(Checked(hDlg, kAsRtf));
    CloseWindow(hDlg, "Advanced Export");
}

TEST_F(ExportDialogsProgramTest, PublishingWithAPickedTemplateWritesAPagePerNote)
{
    std::string site = (*m_folder) / "site";
    ::CreateDirectoryA(site.c_str(), NULL);
    HWND hDlg = OpenFromFileMenu('U', "Public to Web");
    ASSERT_NE(nullptr, hDlg) << program.BoxText();
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(hDlg, IDOK))) << "no folder, no template yet";
    program.ClickCenter(::GetDlgItem(hDlg, kFolderEdit));
    UserInput::Type(site);
    ASSERT_TRUE(WaitFor([&] { return TextOf(::GetDlgItem(hDlg, kFolderEdit)) == site; }));
    // The folder alone is not enough: OK is enabled only after a template has been picked too.
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(hDlg, IDOK)));

    program.ClickCenter(::GetDlgItem(hDlg, kChooseTemplate));
    HWND hPick = program.WaitForWindow("Select Note");
    ASSERT_NE(nullptr, hPick) << program.BoxText();
    HWND hTree = ::GetDlgItem(hPick, kPickTree);
    // The first root appearing shows that the picker has filled its tree. Template is the second
    // root, after the new document's own note.
    ASSERT_TRUE(WaitFor([&] { return TreeView_GetRoot(hTree) != nullptr; }));
    HTREEITEM hTemplate = TreeView_GetNextSibling(hTree, TreeView_GetRoot(hTree));
    ASSERT_EQ("Template", program.ItemText(hTemplate, hTree));
    program.ClickItem(hTemplate, hTree);
    // OK must not be clicked before the tree shows the new selection, or the pick could be another
    // note.
    ASSERT_TRUE(WaitFor([&] { return TreeView_GetSelection(hTree) == hTemplate; }));
    program.ClickCenter(::GetDlgItem(hPick, IDOK));
    // The field shows the folder's name, a colon and the note's name.
    ASSERT_TRUE(WaitFor([&] { return TextOf(::GetDlgItem(hDlg, kTemplateEdit)) == "Site:Template"; }))
        << TextOf(::GetDlgItem(hDlg, kTemplateEdit));
    EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(hDlg, IDOK)));

    program.ClickCenter(::GetDlgItem(hDlg, IDOK));
    ASSERT_TRUE(WaitFor([&] { return !program.Window("Public to Web"); })) << program.BoxText();
    // Index gets a page in the site folder, and its child notes get theirs in a subfolder named
    // Index. For the child "<b>&" the heading is escaped to &lt;b&gt;&amp;, while its file name
    // has _ for < and > and keeps the &. The text of the plain note goes into the page as it is,
    // with its < and & unescaped.
    EXPECT_EQ("<h1>Index</h1>\r\nindex < &", TempFolder::ReadFile(site + "\\Index.php"));
    EXPECT_EQ("<h1>&lt;b&gt;&amp;</h1>\r\nrich bold", TempFolder::ReadFile(site + "\\Index\\_b_&.php"));
    EXPECT_EQ("<h1>Page</h1>\r\n<p>page</p>", TempFolder::ReadFile(site + "\\Index\\Page.php"));
    // Only Index.php lies directly in the site folder, so neither the template nor the document's
    // first note was published.
    EXPECT_EQ((std::vector<std::string>{ "Index.php" }), TempFolder::FilesIn(site + "\\"));

    hDlg = OpenFromFileMenu('U', "Public to Web");
    ASSERT_NE(nullptr, hDlg) << program.BoxText();
    EXPECT_EQ(site, TextOf(::GetDlgItem(hDlg, kFolderEdit)));
    // The folder is remembered from the last time but the template is not, so OK starts disabled
    // again.
    EXPECT_EQ("", TextOf(::GetDlgItem(hDlg, kTemplateEdit)));
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(hDlg, IDOK))) << "the template is chosen anew";
    CloseWindow(hDlg, "Public to Web");
}

// The TreePad and KeyNote commands give a plain-text view without the focus the focus,
// with the caret at the start, before their file dialogs.
TEST_F(ExportDialogsProgramTest, TreePadAndKeyNoteFileDialogsComeAfterThePlainTextViewTookTheFocus)
{
    const struct { const char* pszName; std::initializer_list<WORD> keys; } commands[] = {
        { "import TreePad", { 'I', VK_RETURN } },
        { "export KeyNote", { 'I', VK_ESCAPE, VK_DOWN, VK_RETURN, VK_DOWN, VK_RETURN } },
    };
    program.ClickItem(program.TopLevelItem(1));  // Template, a plain-text note
    HWND hText = nullptr;
    ASSERT_TRUE(WaitFor([&] {
        ::EnumChildWindows(program.Frame(), [](HWND h, LPARAM l) -> BOOL {
            // The lambda captures nothing, as a Windows callback requires, so the address of hText
            // comes in through the LPARAM.
            if (ClassOf(h) == "Scintilla" && ::IsWindowVisible(h))
                *reinterpret_cast<HWND*>(l) = h;
            return TRUE;
        }, (LPARAM)&hText);
        // A visible editor is not enough: its length has to equal that of the template, which
        // shows that Template's text has been loaded into it.
        return hText && ::SendMessageA(hText, 2006 /* SCI_GETLENGTH */, 0, 0) == (LRESULT)strlen(kTemplate);
    })) << "Template's text not shown";
    for (const auto& command : commands) {
        program.ClickCenter(hText);  // the caret goes after the text
        RECT rcText = {};
        ::GetWindowRect(hText, &rcText);
        // The caret must be away from 0 first; otherwise the check for 0 at the end would pass
        // even if the command had not moved it.
        ASSERT_TRUE(WaitFor([&] { return ::SendMessageA(hText, 2008 /* SCI_GETCURRENTPOS */, 0, 0) > 0; }))
            << "clicked the middle of " << rcText.left << "," << rcText.top << " - " << rcText.right << ","
            << rcText.bottom << " (" << (::IsWindow(hText) ? "a window" : "no window") << "), the keys are in "
            << ClassOf(program.Focus()) << ", seen: " << program.Seen();
        // Clicks an empty part of the tree to take the focus off the text while Template stays the
        // selected note.
        program.ClickWindow(program.Tree(), POINT{ 60, 200 });  // below the notes
        ASSERT_TRUE(WaitFor([&] { return ClassOf(program.Focus()) == WC_TREEVIEWA; })) << ClassOf(program.Focus());
        EXPECT_TRUE(program.OpenMenu('F')) << program.Seen();
        for (WORD vk : command.keys)
            UserInput::Key(vk);
        // One wait serves both commands, so it accepts the title of either file dialog.
        ASSERT_TRUE(WaitFor([&] { return program.Window("Open") || program.Window("Save As"); })) << command.pszName;
        UserInput::Key(VK_ESCAPE);
        // Windows gives the focus back to the window that had it before the dialog. Finding it in
        // the text, and not in the tree clicked above, shows that the command had moved it there
        // before the dialog opened.
        EXPECT_TRUE(WaitFor([&] { return program.Focus() == hText; })) << command.pszName << ": " << ClassOf(program.Focus());
        EXPECT_EQ(0, ::SendMessageA(hText, 2008, 0, 0)) << command.pszName;
    }
}
