// The note tools as a user reaches them: Velmora.exe driven by keys and clicks at the places
// read from its dialogs, read back from its windows and files.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>
#include "app/FolderHelpers.h"
#include "model/FolderList.h"
#include "model/XMLTree.h"
#include "resources/ToolDialogIds.h"
#include "support/IconPickerInput.h"
#include "support/ProgramFixture.h"
#include "support/TempFolder.h"
#include "tools/IconFile.h"

namespace {

// Each test seeds the ini file or a document in m_folder, starts the program there and then acts
// through keys, clicks and posted commands. Results come back from window messages, the ini file
// and files on disk. Input is handled in the other process at its own pace, so nearly every step
// is followed by a WaitFor on its visible effect before the next key goes out. Two tests reopen
// the saved document in the test process with Open, after the program has exited.
class NoteToolsUserInputTest : public ProgramFixture
{
protected:
    NoteToolsUserInputTest() : ProgramFixture("NoteToolsInput") {}
    std::string Ini() const { return *m_folder / "VlmSettings.ini"; }
    // The default is a value no setting is expected to hold, so a missing key can be told from a
    // stored 0.
    int IniInt(const char* pszSection, const char* pszKey, int nDefault = -12345) const
    {
        return (int)::GetPrivateProfileIntA(pszSection, pszKey, nDefault, Ini().c_str());
    }
    // The dialog in front with this caption.
    HWND WaitForDialog(const std::string& caption)
    {
        HWND hDlg = nullptr;
        // The result is dropped on purpose: after a timeout hDlg may hold a dialog with some other
        // caption, so the return line tests the caption again and hands back null instead of the
        // wrong window.
        WaitFor([&] {
            hDlg = program.TopWindow("#32770");
            return hDlg && TextOf(hDlg) == caption;
        });
        return hDlg && TextOf(hDlg) == caption ? hDlg : nullptr;
    }
    bool WaitForNoDialog()
    {
        // This waits until no dialog at all is left, so it also fails when closing one box brings
        // another one up.
        return WaitFor([&] { return program.TopWindow("#32770") == nullptr; });
    }
    // A visible control of the dialog or of one of its pages.
    static HWND Control(HWND hDlg, int nId)
    {
        // A callback for Windows must be a lambda without captures, so the wanted id goes in and
        // the found window comes out through this struct, passed as the LPARAM.
        struct Search { int nId; HWND found; } s = { nId, nullptr };
        ::EnumChildWindows(hDlg, [](HWND h, LPARAM l) -> BOOL {
            auto* s = reinterpret_cast<Search*>(l);
            // EnumChildWindows also visits children of children, which is how controls on a
            // property page are reached from the dialog. The visibility test leaves out pages that
            // are hidden, so a null result can mean that the control exists but its page is not in
            // front.
            if (::GetDlgCtrlID(h) == s->nId && ::IsWindowVisible(h)) {
                s->found = h;
                return FALSE;
            }
            return TRUE;
        }, (LPARAM)&s);
        return s.found;
    }
    void ClickControl(HWND hDlg, int nId)
    {
        HWND h = Control(hDlg, nId);
        // A failed ASSERT leaves this helper and not the test that called it. Callers that must
        // stop there wrap the call in ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(h) << nId << " in " << program.BoxText();
        program.ClickCenter(h);
    }
    // A click on the tab of the dialog's tab control (1024).
    void ClickTab(HWND hDlg, int nTab)
    {
        HWND hTabs = Control(hDlg, 1024);
        ASSERT_TRUE(hTabs);
        // The tab control fills in the RECT through the pointer it is given, and that pointer is
        // used in the program's address space. The buffer is therefore allocated in that process
        // and copied back by Read; the address of a local variable would mean nothing there.
        RemoteBuffer buffer(program.m_pi.hProcess, sizeof(RECT));
        ASSERT_TRUE(::SendMessageA(hTabs, TCM_GETITEMRECT, nTab, (LPARAM)buffer.At(0)));
        RECT rc;
        buffer.Read(&rc, sizeof rc);
        // The rectangle is in the tab control's own coordinates, so the click is given relative to
        // that window. A tab from 60 to 110 is clicked at 85.
        program.ClickWindow(hTabs, POINT{ (rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2 });
        // The click is only queued input. Waiting for the selection keeps the caller from looking
        // for controls on a page that has not been switched to yet.
        ASSERT_TRUE(WaitFor([&] { return ::SendMessageA(hTabs, TCM_GETCURSEL, 0, 0) == nTab; }));
    }
    static bool Checked(HWND hDlg, int nId)
    {
        // When the box is on a hidden page Control gives null, the message returns 0 and the
        // answer is false. A true result thus also proves that the page is showing.
        return ::SendMessageA(Control(hDlg, nId), BM_GETCHECK, 0, 0) == BST_CHECKED;
    }
    // What the dialog shows now, kept beside the tests as a bitmap to look at.
    static void SaveScreenshot(HWND hWnd, const std::string& name)
    {
        RECT rc;
        ::GetWindowRect(hWnd, &rc);
        int cx = rc.right - rc.left, cy = rc.bottom - rc.top;
        // The picture is taken from the screen and not from the window, so anything lying over the
        // dialog is in it too.
        HDC hScreen = ::GetDC(nullptr);
        HDC hMem = ::CreateCompatibleDC(hScreen);
        BITMAPINFO bmi = {};
        // A positive height makes the rows run from bottom to top, the order a bitmap file uses,
        // so the bits can be written out unchanged.
        bmi.bmiHeader = { sizeof(BITMAPINFOHEADER), cx, cy, 1, 24 };
        void* pBits = nullptr;
        HBITMAP hBitmap = ::CreateDIBSection(hScreen, &bmi, DIB_RGB_COLORS, &pBits, nullptr, 0);
        // The old bitmap is kept to be selected again at the end, because a bitmap still selected
        // into a device context cannot be deleted.
        HGDIOBJ hOld = ::SelectObject(hMem, hBitmap);
        ::BitBlt(hMem, 0, 0, cx, cy, hScreen, rc.left, rc.top, SRCCOPY);
        ::GdiFlush();
        // Rows are padded to a multiple of four bytes: a width of 101 needs 303 bytes and takes
        // 304.
        DWORD nBytes = ((cx * 3 + 3) & ~3) * cy;
        // At 24 bits a pixel there is no colour table, so the pixel data starts right after the
        // two headers.
        BITMAPFILEHEADER file = { 0x4D42, (DWORD)(sizeof(file) + sizeof(bmi.bmiHeader) + nBytes), 0, 0,
                                  (DWORD)(sizeof(file) + sizeof(bmi.bmiHeader)) };
        std::string bytes((const char*)&file, sizeof file);
        bytes.append((const char*)&bmi.bmiHeader, sizeof bmi.bmiHeader);
        bytes.append((const char*)pBits, nBytes);
        TempFolder::WriteFile((const char*)GetAppFolder() + name + ".bmp", bytes);
        ::SelectObject(hMem, hOld);
        ::DeleteObject(hBitmap);
        ::DeleteDC(hMem);
        ::ReleaseDC(nullptr, hScreen);
    }
    // A document of one folder with two rich-text notes.
    std::string WriteDocument(const char* pszName)
    {
        // The order matters to the tests: Alpha becomes the first top-level item of the tree and
        // element 0 of the folder, Beta the second.
        OneFolder("Work", [](CXMLTree& folder) {
            folder.InsertNote("Alpha", NULL, NULL, 2, 0, "{\\rtf1 Alpha text}", FALSE, FALSE, "");
            folder.InsertNote("Beta", NULL, NULL, 2, 0, "{\\rtf1 Beta text}", FALSE, FALSE, "");
        });
        Folders().m_iCurFolder = 0;
        SetForm(FALSE, FALSE, "");
        return SaveDocument(pszName);
    }

};

// Two rounds through the dialog: the first applies a change and then cancels, the second ticks a
// box and cancels without Apply. The ini file is read after both to see which of the changes
// stayed.
TEST_F(NoteToolsUserInputTest, SettingsOpenOnGeneralMoveTheFolderTabsAndKeepWhatWasApplied)
{
    ::WritePrivateProfileStringA("CSettingsDialog", "CurrentTab", "9", Ini().c_str());
    ASSERT_TRUE(program.Start(m_folder->Path(), "")) << program.BoxText();
    program.Activate();
    UserInput::Key(VK_F9);
    HWND hDlg = WaitForDialog("Settings");
    ASSERT_TRUE(hDlg) << program.BoxText();
    HWND hTabs = Control(hDlg, 1024);
    EXPECT_EQ(0, ::SendMessageA(hTabs, TCM_GETCURSEL, 0, 0));  // 9 is no tab: General
    EXPECT_TRUE(Control(hDlg, 1343)) << "the General page shows";
    SaveScreenshot(hDlg, "SettingsGeneral");

    // The bar may not be found under this class and id. The position checks are then skipped and
    // the ini value alone shows that Apply worked.
    HWND hTabsBar = program.Child("AfxControlBar", 180);
    RECT rcFrame, rcTabsBefore = {}, rcTabsAfter = {};
    ::GetWindowRect(program.Frame(), &rcFrame);
    if (hTabsBar)
        ::GetWindowRect(hTabsBar, &rcTabsBefore);

    ClickTab(hDlg, 2);  // Folders
    ClickControl(hDlg, 1376);  // Show Folders On Bottom
    ASSERT_TRUE(WaitFor([&] { return Checked(hDlg, 1376); }));
    SaveScreenshot(hDlg, "SettingsFolders");
    ClickControl(hDlg, 5);  // Apply
    EXPECT_TRUE(WaitFor([&] { return IniInt("Settings", "m_bShowTabAsBottom") == 1; }));
    if (hTabsBar) {
        EXPECT_TRUE(WaitFor([&] {
            ::GetWindowRect(hTabsBar, &rcTabsAfter);
            // The bar counts as being at the bottom once its top edge is below the middle of the
            // frame. With a frame from 100 to 700 that means a top beyond 400. The frame is
            // measured once, before the change.
            return rcTabsAfter.top > (rcFrame.top + rcFrame.bottom) / 2;
        })) << rcTabsBefore.top << " -> " << rcTabsAfter.top;
    }
    ClickControl(hDlg, IDCANCEL);
    ASSERT_TRUE(WaitForNoDialog()) << program.BoxText();
    EXPECT_TRUE(WaitFor([&] { return IniInt("CSettingsDialog", "CurrentTab") == 2; }));  // written as it closes
    EXPECT_EQ(1, IniInt("Settings", "m_bShowTabAsBottom"));  // Apply then Cancel keeps

    // again: the box shows ticked; General's Cancel alone writes nothing of the page
    UserInput::Key(VK_F9);
    hDlg = WaitForDialog("Settings");
    ASSERT_TRUE(hDlg);
    // No tab is clicked first: the dialog has to reopen on the stored tab 2, or the box would be
    // hidden and Checked would answer false.
    EXPECT_TRUE(Checked(hDlg, 1376));
    ClickTab(hDlg, 0);
    ClickControl(hDlg, 1361);  // Start with Windows, then Cancel
    ClickControl(hDlg, IDCANCEL);
    ASSERT_TRUE(WaitForNoDialog());
    EXPECT_TRUE(WaitFor([&] { return IniInt("CSettingsDialog", "CurrentTab") == 0; }));
    // A missing key would read as -12345, so 0 means the key is there and the tick made before
    // Cancel did not reach it.
    EXPECT_EQ(0, IniInt("Settings", "m_bStartWithWindows"));  // as the first Apply wrote it
}

// Sets an author and a passphrase through the dialog, lets the program save on closing, then opens
// the file in the test process with a wrong and with the right passphrase.
TEST_F(NoteToolsUserInputTest, FilePropertiesEncryptTheDocumentAtTheNextSave)
{
    std::string path = WriteDocument("Plain.vlm");
    ASSERT_NO_FATAL_FAILURE(StartOn(path));
    UserInput::Key(VK_RETURN, { VK_CONTROL, VK_MENU });
    HWND hDlg = WaitForDialog("File Properties");
    ASSERT_TRUE(hDlg) << program.BoxText();
    ClickControl(hDlg, 1345);  // Author
    UserInput::Type("Ann");

    ClickTab(hDlg, 1);
    ClickControl(hDlg, 1288);
    // The second box comes up only after Enter in the first, so the captions are awaited one after
    // the other.
    for (const char* pszCaption : { "Enter a passphrase", "Repeat a passphrase" }) {
        ASSERT_TRUE(WaitForDialog(pszCaption)) << program.BoxText();
        // The caption can be seen before the edit field has the focus, and keys typed in that gap
        // would be lost.
        WaitFor([&] { return ClassOf(program.Focus()) == "Edit"; });
        UserInput::Type("secret1");
        UserInput::Key(VK_RETURN);
    }
    HWND hBox = WaitForDialog("Information");
    ASSERT_TRUE(hBox) << program.BoxText();
    // The passphrase typed above has seven characters, which is the number the message has to
    // give.
    EXPECT_NE(std::string::npos, program.BoxText().find("with 7 byte encoding")) << program.BoxText();
    UserInput::Key(VK_RETURN);
    ASSERT_TRUE(WaitForDialog("File Properties"));
    EXPECT_TRUE(Checked(hDlg, 1288));
    SaveScreenshot(hDlg, "FilePropertiesEncryption");
    ClickControl(hDlg, IDOK);
    ASSERT_TRUE(WaitForNoDialog()) << program.BoxText();

    // the change marks the document: closing asks to save, and Yes writes it encrypted
    ASSERT_TRUE(::PostMessageA(program.Frame(), WM_CLOSE, 0, 0));
    // WM_CLOSE was posted and not sent, since a sent message would hold the test until the
    // question had been answered.
    ASSERT_TRUE(WaitFor([&] { return program.TopWindow("#32770") != nullptr; })) << "no save question";
    UserInput::Key('Y');
    // The program has to be gone before the file is read, so that the save is complete.
    EXPECT_EQ(0, program.WaitForExit());

    // These bytes are the reference for the failed open below, so they are read before any attempt
    // to open the file.
    std::string written = TempFolder::ReadFile(path);
    // Whether Open succeeds here turns on s_passphrase, so it has to be set before each call.
    s_passphrase = "secret2";
    EXPECT_FALSE(Open(path));
    EXPECT_TRUE(written == TempFolder::ReadFile(path));  // a wrong passphrase changes nothing
    s_passphrase = "secret1";
    ASSERT_TRUE(Open(path));
    EXPECT_EQ(CString("Ann"), m_doc->m_strAuthor);
    ASSERT_EQ(1, Folders().m_arFolders.GetSize());
    EXPECT_EQ(2, Folders().m_arFolders[0]->GetElements().GetSize());
}

TEST_F(NoteToolsUserInputTest, AMissingFavouriteIsNamedAndTheOpenDocumentStays)
{
    std::string path = WriteDocument("Kept.vlm");
    // This file is never created. The favourites list written next gives a Size of two billion
    // with just one entry behind it, so the dialog has to go by the entries that exist.
    std::string missing = *m_folder / "Gone.vlm";
    ::WritePrivateProfileStringA("m_aFavorites", "Size", "2000000000", Ini().c_str());
    ::WritePrivateProfileStringA("m_aFavorites", "Favorite_0", missing.c_str(), Ini().c_str());
    ASSERT_NO_FATAL_FAILURE(StartOn(path));
    // Title and note names are compared with this state afterwards, to show that the failed open
    // did not replace the document.
    std::string title = TextOf(program.Frame());
    ::PostMessageA(program.Frame(), WM_COMMAND, 35260, 0);  // File > Favorites
    HWND hDlg = WaitForDialog("Favorite Files");
    ASSERT_TRUE(hDlg) << program.BoxText();
    SaveScreenshot(hDlg, "Favorites");
    UserInput::Key(VK_RETURN);  // Open, on the first row
    ASSERT_TRUE(WaitForDialog("Warning")) << program.BoxText();
    EXPECT_NE(std::string::npos, program.BoxText().find(missing + "\" cannot be opened: the file does not exist."))
        << program.BoxText();
    UserInput::Key(VK_RETURN);
    // With the warning answered no dialog may remain, so the favourites list must have closed as
    // well.
    ASSERT_TRUE(WaitForNoDialog()) << program.BoxText();
    EXPECT_EQ(title, TextOf(program.Frame()));
    EXPECT_EQ(std::vector<std::string>({ "Alpha", "Beta" }), program.TopLevelNames());

    // Close writes the list back, as it is
    ::PostMessageA(program.Frame(), WM_COMMAND, 35260, 0);
    hDlg = WaitForDialog("Favorite Files");
    ASSERT_TRUE(hDlg);
    ClickControl(hDlg, IDCANCEL);
    // The huge Size has shrunk to the one entry that was really there, and that entry is kept
    // although its file is missing.
    EXPECT_TRUE(WaitFor([&] { return IniInt("m_aFavorites", "Size") == 1; })) << IniInt("m_aFavorites", "Size");
}

TEST_F(NoteToolsUserInputTest, TemplatesAreTypedAddedAndSavedAndATenHyphenLineIsRefused)
{
    ASSERT_TRUE(program.Start(m_folder->Path(), "")) << program.BoxText();
    program.Activate();
    ::PostMessageA(program.Frame(), WM_COMMAND, 35368, 0);  // Edit > Edit Templates...
    HWND hDlg = WaitForDialog("Templates");
    ASSERT_TRUE(hDlg) << program.BoxText();
    ClickControl(hDlg, 1277);
    UserInput::Type("sig");
    ClickControl(hDlg, 1502);
    UserInput::Type("Best");
    UserInput::Key(VK_RETURN);
    // Ten hyphens are the line that separates name and text in templates.txt, as the last check
    // shows. Inside a text such a line would be read as the end of the entry.
    UserInput::Type("----------");
    ClickControl(hDlg, 1032);  // Add
    ASSERT_TRUE(WaitFor([&] { return ::SendMessageA(Control(hDlg, 1037), LB_GETCOUNT, 0, 0) == 1; }));
    SaveScreenshot(hDlg, "Templates");
    ClickControl(hDlg, IDOK);  // Save: refused, the dialog stays
    ASSERT_TRUE(WaitForDialog("Warning")) << program.BoxText();
    EXPECT_NE(std::string::npos, program.BoxText().find("\"sig\" cannot be saved")) << program.BoxText();
    UserInput::Key(VK_RETURN);
    ASSERT_TRUE(WaitForDialog("Templates"));
    // The refusal has to come before anything is written, so not even a partial file may exist.
    EXPECT_FALSE(FileExists((*m_folder / "templates.txt").c_str()));

    ClickControl(hDlg, 1502);
    // The click puts the caret wherever it lands in the text, so Ctrl+End moves it behind the last
    // hyphen first.
    UserInput::Key(VK_END, { VK_CONTROL });
    // Ten hyphens and one line break make eleven steps back, as the edit field removes the break
    // in one. The caret then stands right after "Best", hence "BestRegards" in the file.
    for (int i = 0; i < 11; ++i)  // the hyphens and the line break go again
        UserInput::Key(VK_BACK);
    UserInput::Type("Regards");
    // Add is not pressed again: the changed text of the template already in the list has to be
    // saved as it stands.
    ClickControl(hDlg, IDOK);
    ASSERT_TRUE(WaitForNoDialog()) << program.BoxText();
    EXPECT_TRUE(WaitFor([&] { return FileExists((*m_folder / "templates.txt").c_str()); }));
    EXPECT_EQ("sig\r\n----------\r\nBestRegards\r\n----------\r\n", TempFolder::ReadFile(*m_folder / "templates.txt"));
}

// Picks three icons at different positions, for the note, the folder and the text, and learns
// their numbers from the picker's list of recent icons. The saved document is then compared with
// those numbers.
TEST_F(NoteToolsUserInputTest, NoteFolderAndInsertedIconsComeFromThePickerAndTheStatisticsShow)
{
    ::WritePrivateProfileStringA("CSelectIconDialog", "CurrentTab", "3", Ini().c_str());
    std::string path = WriteDocument("Icons.vlm");
    ASSERT_NO_FATAL_FAILURE(StartOn(path));
    // Entry 0 holds the icon chosen last, so it must be read after one picker closes and before
    // the next one is confirmed.
    auto recent = [&](int i) { return IniInt("CSelectIconDialog", ("m_aRecentsIcons" + std::to_string(i)).c_str()); };

    UserInput::Key(VK_F5);  // View > Focus To Tree
    ASSERT_TRUE(WaitFor([&] { return program.Focus() == program.Tree(); })) << ClassOf(program.Focus());
    UserInput::Key(VK_HOME);
    ASSERT_TRUE(WaitFor([&] { return program.Selection() == program.TopLevelItem(0); }));  // Alpha
    // Notes > Icon, by its keys; Escape first changes nothing
    UserInput::Key(VK_F2, { VK_CONTROL, VK_SHIFT });
    HWND hDlg = WaitForDialog("Select icon");
    ASSERT_TRUE(hDlg) << program.BoxText();
    UserInput::Key(VK_ESCAPE);
    ASSERT_TRUE(WaitForNoDialog());
    // The default comes back because cancelling has not stored any recent icon.
    EXPECT_EQ(-12345, recent(0));
    UserInput::Key(VK_F2, { VK_CONTROL, VK_SHIFT });
    hDlg = WaitForDialog("Select icon");
    ASSERT_TRUE(hDlg) << program.BoxText();
    PickShownIcon(program, hDlg, 4);
    SaveScreenshot(hDlg, "SelectIcon");
    ClickControl(hDlg, IDOK);
    ASSERT_TRUE(WaitForNoDialog()) << program.BoxText();
    const int nNoteIcon = recent(0);
    EXPECT_GT(nNoteIcon, 0);

    // Folders > Set Icon
    UserInput::Key(VK_F7, { VK_CONTROL, VK_SHIFT });
    hDlg = WaitForDialog("Select icon");
    ASSERT_TRUE(hDlg) << program.BoxText();
    // The position differs from the one used for the note, so a folder that wrongly took the
    // note's icon would be noticed.
    PickShownIcon(program, hDlg, 7);
    ClickControl(hDlg, IDOK);
    ASSERT_TRUE(WaitForNoDialog()) << program.BoxText();
    const int nFolderIcon = recent(0);
    EXPECT_NE(nNoteIcon, nFolderIcon);

    // Insert > Icon in the rich-text view puts one object at the caret
    program.ClickCenter(program.View());
    ASSERT_TRUE(WaitFor([&] { return program.Focus() == program.View(); }));
    UserInput::Key(VK_END, { VK_CONTROL });
    // An object embedded in rich text counts as one character, so one inserted icon makes the
    // length grow by exactly one.
    const LRESULT nBefore = ::SendMessageA(program.View(), WM_GETTEXTLENGTH, 0, 0);
    UserInput::Key('I', { VK_CONTROL, VK_SHIFT });
    hDlg = WaitForDialog("Select icon");
    ASSERT_TRUE(hDlg) << program.BoxText();
    PickShownIcon(program, hDlg, 2);
    ClickControl(hDlg, IDOK);
    ASSERT_TRUE(WaitForNoDialog()) << program.BoxText();
    EXPECT_TRUE(WaitFor([&] { return ::SendMessageA(program.View(), WM_GETTEXTLENGTH, 0, 0) == nBefore + 1; }))
        << program.ViewText();

    // Notes > Advanced... > Stats from the tree: the page shows while the dialog is open
    UserInput::Key(VK_F5);
    // The keys for the statistics go to whatever has the focus, and the text view had it until
    // now.
    ASSERT_TRUE(WaitFor([&] { return program.Focus() == program.Tree(); })) << ClassOf(program.Focus());
    ASSERT_EQ(program.TopLevelItem(0), program.Selection());
    UserInput::Key(VK_RETURN, { VK_SHIFT });
    hDlg = WaitForDialog("Statistic");
    ASSERT_TRUE(hDlg) << program.BoxText();
    EXPECT_TRUE(FileExists((*m_folder / "Stat.html").c_str()));
    SaveScreenshot(hDlg, "Statistic");
    UserInput::Key(VK_ESCAPE);
    ASSERT_TRUE(WaitForNoDialog()) << program.BoxText();
    // The page is a temporary file; its removal is waited for because it may come after the dialog
    // has gone.
    EXPECT_TRUE(WaitFor([&] { return !FileExists((*m_folder / "Stat.html").c_str()); }));

    // Saving first leaves nothing to ask about on closing, so Close can end without a question.
    UserInput::Key('S', { VK_CONTROL });
    ASSERT_EQ(0, program.Close()) << program.BoxText();
    ASSERT_TRUE(Open(path));
    ASSERT_EQ(1, Folders().m_arFolders.GetSize());
    EXPECT_EQ(nFolderIcon, Folders().m_arFolders[0]->m_nIcon);
    XMLelement* pNote = Folders().m_arFolders[0]->GetElements()[0];
    // The note keeps its icon as text, so the number is turned into a string for the comparison.
    EXPECT_EQ(CString(std::to_string(nNoteIcon).c_str()), pNote->GetValue("icon"));
}

// Where the shell's icon chooser cannot open (it answers without a window, as under Wine), Add,
// Alter and Custom Tray Icon say so, and no icon file is written or changed.
TEST_F(NoteToolsUserInputTest, AnIconChooserThatCannotOpenIsSaidAndNoIconFileChanges)
{
    // The trailing backslash lets file names be appended directly below.
    const std::string icons = *m_folder / "Icons\\";
    ::CreateDirectoryA(icons.c_str(), nullptr);
    // Alter needs an existing icon to work on. The icon from LoadIcon is shared by the system and
    // must not be destroyed here.
    ASSERT_TRUE(WriteIconFile(::LoadIcon(nullptr, IDI_APPLICATION), (icons + "00000.ico").c_str(), TRUE));
    const std::string iconBytes = TempFolder::ReadFile(icons + "00000.ico");
    ::WritePrivateProfileStringA("CSelectIconDialog", "CurrentTab", "13", Ini().c_str());  // Custom
    ASSERT_NO_FATAL_FAILURE(StartOn(WriteDocument("Icons.vlm")));
    UserInput::Key(VK_F5);  // View > Focus To Tree
    ASSERT_TRUE(WaitFor([&] { return program.Focus() == program.Tree(); })) << ClassOf(program.Focus());
    UserInput::Key(VK_HOME);
    ASSERT_TRUE(WaitFor([&] { return program.Selection() == program.TopLevelItem(0); }));  // Alpha

    // The two picker cases give no tab and rely on the dialog opening on the Custom page set in
    // the ini file. Alter also needs a selected icon, so it picks item 0 first.
    const struct
    {
        const char* pszCase;
        WORD vk;  // opens the dialog
        std::initializer_list<WORD> modifiers;
        const char* pszDialog;
        int nTab;         // -1: the page it opens on
        int nSelectItem;  // -1: nothing selected first
        int nButton;
    } kCases[] = {
        { "Notes > Icon, Custom, Add", VK_F2, { VK_CONTROL, VK_SHIFT }, "Select icon", -1, -1, IDC_ICON_ADD },
        { "Notes > Icon, Custom, Alter", VK_F2, { VK_CONTROL, VK_SHIFT }, "Select icon", -1, 0, IDC_ICON_ALTER },
        { "File > Properties, Custom Tray Icon", VK_RETURN, { VK_CONTROL, VK_MENU }, "File Properties", 2, -1,
          IDC_CUSTOM_TRAY_ICON },
    };
    for (const auto& c : kCases) {
        // The cases share the same checks, so a failure has to carry the name of the case it came
        // from.
        SCOPED_TRACE(c.pszCase);
        UserInput::Key(c.vk, c.modifiers);
        HWND hDlg = WaitForDialog(c.pszDialog);
        ASSERT_TRUE(hDlg) << program.Seen();
        if (c.nTab >= 0)
            ASSERT_NO_FATAL_FAILURE(ClickTab(hDlg, c.nTab));
        if (c.nSelectItem >= 0)
            ASSERT_NO_FATAL_FAILURE(PickShownIcon(program, hDlg, c.nSelectItem));
        ASSERT_TRUE(Control(hDlg, c.nButton)) << program.BoxText();
        program.ClickCenter(Control(hDlg, c.nButton));
        EXPECT_TRUE(WaitFor([&] { return program.BoxShows("The icon chooser could not be opened."); }))
            << program.Seen();
        UserInput::Key(VK_RETURN);
        // Comparing the handle shows that only the message was closed and that the dialog below it
        // is still the same one.
        ASSERT_TRUE(WaitFor([&] { return program.TopWindow("#32770") == hDlg; })) << program.Seen();
        UserInput::Key(VK_ESCAPE);
        ASSERT_TRUE(WaitFor([&] { return program.TopWindow("#32770") == nullptr; })) << program.Seen();
        // Both checks are needed: a wrong Add would show as another file name, a wrong Alter as
        // changed bytes in the same file.
        EXPECT_EQ(std::vector<std::string>{ "00000.ico" }, TempFolder::FilesIn(icons));
        EXPECT_EQ(iconBytes, TempFolder::ReadFile(icons + "00000.ico"));
    }
}

}  // namespace
