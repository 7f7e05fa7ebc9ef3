// Where the boxes of Velmora.exe stand, driven by clicks and keys: a box opened from another box
// belongs to it, the main window stays disabled under them, and when one closes the box that
// opened it is in front again; message boxes belong to the window in front, file boxes are
// centred on their owner.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>
#include <cstdlib>
#include <string>
#include <vector>
#include "model/FolderList.h"
#include "model/VelmoraDoc.h"
#include "model/XMLTree.h"
#include "resources/NoteToolIds.h"
#include "resources/ToolDialogIds.h"
#include "support/ProgramFixture.h"
#include "support/ScreenPixels.h"
#include "support/TempFolder.h"

namespace {

class BoxOwnersInputTest : public ProgramFixture
{
protected:
    BoxOwnersInputTest() : ProgramFixture("BoxOwners") {}

    // A document of one folder with two rich-text notes and an HTML note, and a reminder to the
    // second, due next year; the program opens on the first note.
    void StartOnDocument()
    {
        OneFolder("Work", [](CXMLTree& folder) {
            folder.InsertNote("Alpha", NULL, NULL, 2, 0, "{\\rtf1 Alpha text}", FALSE, FALSE, "");
            folder.InsertNote("Beta", NULL, NULL, 2, 0, "{\\rtf1 Beta text}", FALSE, FALSE, "");
            folder.InsertNote("Page", NULL, NULL, 1, 0, "<html><body><p>No rule here</p></body></html>", FALSE, FALSE, "");
        });
        Folders().m_iCurFolder = 0;
        AddReminder("Work", "Beta", "Later", COleDateTime::GetCurrentTime() + COleDateTimeSpan(365, 0, 0, 0));
        SetForm(FALSE, FALSE, "");
        ASSERT_NO_FATAL_FAILURE(StartOnSaved("boxes.vlm"));
        if (program.Selection() != program.TopLevelItem(0))  // a click on the selected note would rename it
            program.ClickItem(program.TopLevelItem(0));
        ASSERT_TRUE(WaitFor([&] { return program.ViewText().find("Alpha text") != std::string::npos; }))
            << program.ViewText();
    }
    // A shown box of the program with the caption, waited for.
    HWND WaitForBox(const std::string& strCaption, HWND hOwner = nullptr) const
    {
        HWND hBox = nullptr;
        WaitFor([&] { return (hBox = Box(strCaption, hOwner)) != nullptr; });
        return hBox;
    }
    // A shown box of the program with the caption (any, when empty) and the owner (any, when null).
    HWND Box(const std::string& strCaption, HWND hOwner = nullptr) const
    {
        struct Search { const BoxOwnersInputTest* pTest; const std::string* pCaption; HWND hOwner; HWND hFound; };
        Search s = { this, &strCaption, hOwner, nullptr };
        ::EnumWindows([](HWND h, LPARAM l) -> BOOL {
            auto* s = reinterpret_cast<Search*>(l);
            DWORD pid = 0;
            ::GetWindowThreadProcessId(h, &pid);
            if (pid == s->pTest->program.m_pi.dwProcessId && ::IsWindowVisible(h) && ClassOf(h) == "#32770" &&
                (s->pCaption->empty() || TextOf(h) == *s->pCaption) &&
                (!s->hOwner || ::GetWindow(h, GW_OWNER) == s->hOwner))
                s->hFound = h;
            return s->hFound == nullptr;
        }, (LPARAM)&s);
        return s.hFound;
    }
    // Waits for the box to go (hidden or destroyed).
    static bool Gone(HWND hBox)
    {
        return WaitFor([&] { return !::IsWindow(hBox) || !::IsWindowVisible(hBox); });
    }
    // Close clicked: the box goes, and the main window is enabled again.
    void CloseEnablesTheMainWindow(HWND hBox) const
    {
        ClickControl(hBox, IDCANCEL);
        ASSERT_TRUE(Gone(hBox)) << program.BoxText();
        EXPECT_TRUE(WaitFor([&] { return ::IsWindowEnabled(program.Frame()) != FALSE; }));
    }
    // Once the box has enabled the control (a box updates its buttons after the one over it closed)
    // and the screen shows the box, its caption drawn in its title bar: a click sent before the
    // box is on the screen goes to the window the screen still shows there.
    void ClickControl(HWND hBox, int nId) const
    {
        HWND h = ::GetDlgItem(hBox, nId);
        ASSERT_TRUE(h && WaitFor([&] { return ::IsWindowEnabled(h) != FALSE; })) << nId << " in " << TextOf(hBox);
        ASSERT_TRUE(WaitFor([&] { return TitleShown(hBox); })) << "\"" << TextOf(hBox) << "\" not on the screen";
        program.ClickCenter(h);
    }
    // The screen shows the box's title bar with its caption.
    static bool TitleShown(HWND hBox)
    {
        RECT rcWindow = {};
        POINT ptClient = {};
        ::GetWindowRect(hBox, &rcWindow);
        ::ClientToScreen(hBox, &ptClient);
        const RECT rcTitle = { rcWindow.left - ptClient.x, rcWindow.top - ptClient.y, rcWindow.right - ptClient.x, 0 };
        NONCLIENTMETRICSA metrics = { sizeof metrics };
        ::SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
        return rcTitle.top < 0 && ScreenPixels(hBox, rcTitle).ShowsText(TextOf(hBox), metrics.lfCaptionFont);
    }
    // A shown toolbar button of the main window with the command, and its rectangle in its bar.
    HWND ToolbarButton(int nCommand, RECT& rc) const
    {
        struct Search { int nCommand; HWND hBar; } s = { nCommand, nullptr };
        ::EnumChildWindows(program.Frame(), [](HWND h, LPARAM l) -> BOOL {
            auto* s = reinterpret_cast<Search*>(l);
            if (ClassOf(h) == TOOLBARCLASSNAMEA && ::IsWindowVisible(h) &&
                ::SendMessageA(h, TB_COMMANDTOINDEX, s->nCommand, 0) >= 0)
                s->hBar = h;
            return s->hBar == nullptr;
        }, (LPARAM)&s);
        if (!s.hBar)
            return nullptr;
        RemoteBuffer buffer(program.m_pi.hProcess, sizeof(RECT));
        const LRESULT nIndex = ::SendMessageA(s.hBar, TB_COMMANDTOINDEX, nCommand, 0);
        if (!::SendMessageA(s.hBar, TB_GETITEMRECT, nIndex, (LPARAM)buffer.At(0)))
            return nullptr;
        buffer.Read(&rc, sizeof rc);
        return s.hBar;
    }
    // The shown folder box (a box with a folder tree) owned by the window, waited for.
    HWND WaitForFolderBox(HWND hOwner) const
    {
        HWND hBox = nullptr;
        WaitFor([&] {
            hBox = Box("", hOwner);
            return hBox && ::FindWindowExA(hBox, nullptr, WC_TREEVIEWA, nullptr);
        });
        return hBox && ::FindWindowExA(hBox, nullptr, WC_TREEVIEWA, nullptr) ? hBox : nullptr;
    }
    // The name of the folder the box's tree has selected.
    std::string SelectedFolder(HWND hBox) const
    {
        HWND hTree = ::FindWindowExA(hBox, nullptr, WC_TREEVIEWA, nullptr);
        HTREEITEM hItem = hTree ? TreeView_GetSelection(hTree) : nullptr;
        return hItem ? program.ItemText(hItem, hTree) : "nothing";
    }
    // The box stands centred on its owner, and the owner is disabled under it.
    static ::testing::AssertionResult CentredOnItsDisabledOwner(HWND hBox, HWND hOwner)
    {
        RECT rcOwner, rcBox = {};
        ::GetWindowRect(hOwner, &rcOwner);
        // the box is placed once it is laid out: wait until it stands where it stays
        if (!WaitFor([&] {
                ::GetWindowRect(hBox, &rcBox);
                return abs((rcBox.left + rcBox.right) - (rcOwner.left + rcOwner.right)) <= 2 &&
                       abs((rcBox.top + rcBox.bottom) - (rcOwner.top + rcOwner.bottom)) <= 2;
            }))
            return ::testing::AssertionFailure()
                   << "the box stands at (" << rcBox.left << ", " << rcBox.top << ") - (" << rcBox.right << ", "
                   << rcBox.bottom << "); \"" << TextOf(hOwner) << "\" at (" << rcOwner.left << ", " << rcOwner.top
                   << ") - (" << rcOwner.right << ", " << rcOwner.bottom << ")";
        if (::IsWindowEnabled(hOwner))
            return ::testing::AssertionFailure() << "\"" << TextOf(hOwner) << "\" is enabled under the box";
        return ::testing::AssertionSuccess();
    }
    // The box is the active window, above the main window, and the main window is disabled.
    static ::testing::AssertionResult InFrontOfTheMainWindow(HWND hBox, HWND hMain)
    {
        if (!WaitFor([&] { return ::GetForegroundWindow() == hBox; }))
            return ::testing::AssertionFailure() << "the active window is \"" << TextOf(::GetForegroundWindow())
                                                 << "\", not \"" << TextOf(hBox) << "\"";
        // the box is made the active window first and raised above its owners next, in the same
        // step of the program's thread: read once that step is done
        UserInput::WaitUntilTaken();
        HWND h = ::GetTopWindow(nullptr);
        while (h && h != hBox && h != hMain)
            h = ::GetWindow(h, GW_HWNDNEXT);
        if (h != hBox)
            return ::testing::AssertionFailure() << "the main window is above \"" << TextOf(hBox) << "\"";
        if (::IsWindowEnabled(hMain))
            return ::testing::AssertionFailure() << "the main window is enabled under \"" << TextOf(hBox) << "\"";
        return ::testing::AssertionSuccess();
    }
};

// "Velmora has finished searching the document." raised from the find and replace boxes of a
// rich-text note and of an HTML note's source belongs to that box: once it is answered, the next
// keys go into Find What, never into the note.
TEST_F(BoxOwnersInputTest, TheFinishedSearchingMessageGivesTheKeysBackToFindWhat)
{
    StartOnDocument();
    ASSERT_FALSE(HasFailure());
    const int kFindWhat = 1152;  // the find and replace boxes' search text
    // Ctrl+F opens Find; Replace comes from Edit > Replace (in the HTML source Ctrl+H inserts a rule).
    // Enter is Find Next in both; Alt+A Replace All, which leaves the keys on its button.
    const struct { int nNote; const char* pszText; const char* pszBox; WORD vkRun; } cases[] = {
        { 0, "Alpha text", "Find", VK_RETURN }, { 0, "Alpha text", "Replace", VK_RETURN },
        { 0, "Alpha text", "Replace", 'A' },    { 2, "No rule here", "Find", VK_RETURN },
        { 2, "No rule here", "Replace", VK_RETURN }, { 2, "No rule here", "Replace", 'A' },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.pszBox) + (c.vkRun == VK_RETURN ? ", Enter" : ", Alt+A") + " in note " +
                     std::to_string(c.nNote));
        program.Activate();
        if (program.Selection() != program.TopLevelItem(c.nNote))
            program.ClickItem(program.TopLevelItem(c.nNote));
        ASSERT_TRUE(WaitFor([&] { return program.ViewText().find(c.pszText) != std::string::npos; }))
            << program.ViewText();
        const std::string before = program.ViewText();
        program.ClickWindow(program.View(), POINT{ 20, 8 });
        ASSERT_TRUE(WaitFor([&] { return program.Focus() == program.View(); })) << ClassOf(program.Focus());
        if (std::string(c.pszBox) == "Find")
            UserInput::Key('F', { VK_CONTROL });
        else
            ::PostMessageA(program.Frame(), WM_COMMAND, 57641, 0);  // Edit > Find > Replace...
        HWND hFind = WaitForBox(c.pszBox);
        ASSERT_TRUE(hFind) << program.BoxText();
        ASSERT_TRUE(WaitFor([&] { return program.Focus() == ::GetDlgItem(hFind, kFindWhat); })) << ClassOf(program.Focus());
        UserInput::Type("zzz");
        if (c.vkRun == VK_RETURN)
            UserInput::Key(VK_RETURN);
        else
            UserInput::Key(c.vkRun, { VK_MENU });
        HWND hMessage = WaitForBox("Information");
        ASSERT_TRUE(hMessage) << program.BoxText();
        EXPECT_TRUE(WaitFor([&] { return program.BoxShows("Velmora has finished searching the document."); }))
            << program.BoxText();
        EXPECT_EQ(hFind, ::GetWindow(hMessage, GW_OWNER)) << "owned by \"" << TextOf(::GetWindow(hMessage, GW_OWNER)) << "\"";
        UserInput::Key(VK_RETURN);
        ASSERT_TRUE(Gone(hMessage)) << program.BoxText();
        ASSERT_TRUE(WaitFor([&] { return ::GetForegroundWindow() == hFind; })) << TextOf(::GetForegroundWindow());
        HWND hKeys = c.vkRun == VK_RETURN ? ::GetDlgItem(hFind, kFindWhat) : DescendantWithId(hFind, 1025);
        EXPECT_TRUE(WaitFor([&] { return program.Focus() == hKeys; }))
            << "the keys are in \"" << TextOf(program.Focus()) << "\", " << ClassOf(program.Focus());
        UserInput::Type("Q");
        if (c.vkRun == VK_RETURN)
            EXPECT_TRUE(WaitFor([&] { return TextOf(hKeys).find('Q') != std::string::npos; }))
                << "Find What holds \"" << TextOf(hKeys) << "\"";
        EXPECT_EQ(before, program.ViewText()) << "the keys went into the note";
        UserInput::Key(VK_ESCAPE);
        ASSERT_TRUE(Gone(hFind)) << program.BoxText();
    }
}

// Every folder box belongs to the window it was opened from, stands centred on it and keeps it
// disabled until the box is answered.
TEST_F(BoxOwnersInputTest, FolderBoxesBelongToTheirOpenerCentredOnItAndModal)
{
    StartOnDocument();
    ASSERT_FALSE(HasFailure());
    const struct {
        const char* pszRoad;
        UINT nCommand;      // the row of the main menu
        const char* pszDialog;  // the box it opens, where the folder box comes from one
        int nChoice, nButton;   // clicked in that box, in that order
    } roads[] = {
        { "Folders > Advanced > New Virtual Folder", 35059, nullptr, 0, 0 },
        { "File > Backup To", 35004, nullptr, 0, 0 },
        { "Settings > General > backup folder", 32817, "Settings", 0, IDC_GEN_BROWSE_FOLDER },
        { "Advanced Export, In Few Files", 35390, "Advanced Export", IDC_AE_FEW_FILES, IDOK },
        { "Public to Web > Folder", 35392, "Public to Web", 0, IDC_PW_CHOOSE_FOLDER },
    };
    for (const auto& road : roads) {
        SCOPED_TRACE(road.pszRoad);
        ::PostMessageA(program.Frame(), WM_COMMAND, road.nCommand, 0);
        HWND hOpener = program.Frame();
        if (road.pszDialog) {
            hOpener = WaitForBox(road.pszDialog);
            ASSERT_TRUE(hOpener) << program.BoxText();
            for (int nId : { road.nChoice, road.nButton }) {
                HWND hControl = nId ? DescendantWithId(hOpener, nId) : nullptr;
                if (nId) {
                    ASSERT_TRUE(hControl) << nId;
                    program.ClickCenter(hControl);
                }
            }
        }
        HWND hFolderBox = WaitForFolderBox(hOpener);
        ASSERT_TRUE(hFolderBox) << "no folder box owned by \"" << TextOf(hOpener) << "\"; in front: \""
                                << TextOf(::GetForegroundWindow()) << "\", owned by \""
                                << TextOf(::GetWindow(::GetForegroundWindow(), GW_OWNER)) << "\"";
        EXPECT_TRUE(CentredOnItsDisabledOwner(hFolderBox, hOpener));
        EXPECT_FALSE(::IsWindowEnabled(program.Frame()));
        UserInput::Key(VK_ESCAPE);
        ASSERT_TRUE(Gone(hFolderBox)) << program.BoxText();
        if (road.pszDialog) {
            EXPECT_TRUE(InFrontOfTheMainWindow(hOpener, program.Frame()));
            UserInput::Key(VK_ESCAPE);
            ASSERT_TRUE(Gone(hOpener)) << program.BoxText();
        }
        EXPECT_TRUE(WaitFor([&] { return ::IsWindowEnabled(program.Frame()) != FALSE; }));
    }
}

// File > Backup To opens at the folder it was given the last time: the folder chosen there with
// the keys is kept and selected at the next opening.
TEST_F(BoxOwnersInputTest, TheBackupFolderBoxOpensAtTheFolderChosenBefore)
{
    // on the prefix's own drive, where no other program makes and removes folders while the box reads them
    TempFolder::Remove("C:\\BoxOwnersBackups");
    const std::string backups = "C:\\BoxOwnersBackups", chosen = backups + "\\Chosen";
    ::CreateDirectoryA(backups.c_str(), nullptr);
    ::CreateDirectoryA(chosen.c_str(), nullptr);
    ::WritePrivateProfileStringA("CommonSettings", "BackupFolder", backups.c_str(), (*m_folder / "VlmSettings.ini").c_str());
    StartOnDocument();
    ASSERT_FALSE(HasFailure());
    ::PostMessageA(program.Frame(), WM_COMMAND, 35004, 0);  // File > Backup To
    HWND hFolderBox = WaitForFolderBox(program.Frame());
    ASSERT_TRUE(hFolderBox) << program.BoxText();
    ASSERT_TRUE(WaitFor([&] { return SelectedFolder(hFolderBox) == "BoxOwnersBackups"; })) << SelectedFolder(hFolderBox);
    // a click on the selected folder, then the keys open it and take its sub-folder
    HWND hTree = ::FindWindowExA(hFolderBox, nullptr, WC_TREEVIEWA, nullptr);
    program.ClickItem(TreeView_GetSelection(hTree), hTree);
    ASSERT_TRUE(WaitFor([&] { return program.Focus() == hTree; })) << ClassOf(program.Focus());
    ASSERT_EQ("BoxOwnersBackups", SelectedFolder(hFolderBox));
    UserInput::Key(VK_RIGHT);
    UserInput::Key(VK_DOWN);
    ASSERT_TRUE(WaitFor([&] { return SelectedFolder(hFolderBox) == "Chosen"; })) << SelectedFolder(hFolderBox);
    UserInput::Key(VK_RETURN);
    ASSERT_TRUE(Gone(hFolderBox)) << program.BoxText();
    EXPECT_TRUE(WaitFor([&] { return ::GetFileAttributesA((chosen + "\\boxes.vlm").c_str()) != INVALID_FILE_ATTRIBUTES; }))
        << "no copy in " << chosen << "; " << program.BoxText();
    // the next opening starts there
    char szKept[MAX_PATH] = {};
    ::GetPrivateProfileStringA("CommonSettings", "BackupFolder", "", szKept, sizeof szKept,
                               (*m_folder / "VlmSettings.ini").c_str());
    EXPECT_STREQ(chosen.c_str(), szKept);
    ::PostMessageA(program.Frame(), WM_COMMAND, 35004, 0);
    hFolderBox = WaitForFolderBox(program.Frame());
    ASSERT_TRUE(hFolderBox) << program.BoxText();
    EXPECT_TRUE(WaitFor([&] { return SelectedFolder(hFolderBox) == "Chosen"; })) << SelectedFolder(hFolderBox);
    UserInput::Key(VK_ESCAPE);
    ASSERT_TRUE(Gone(hFolderBox)) << program.BoxText();
    program.Kill();
    TempFolder::Remove(backups);
}

// File > Backup To with a change in the document: Cancel on the question about the change copies
// nothing; Yes saves the change, and the copy holds it.
TEST_F(BoxOwnersInputTest, BackupToCopiesNothingWhenTheSaveQuestionIsCancelled)
{
    const std::string backups = "C:\\BoxOwnersBackupCancel", copy = backups + "\\boxes.vlm";
    TempFolder::Remove(backups);
    ::CreateDirectoryA(backups.c_str(), nullptr);
    ::WritePrivateProfileStringA("CommonSettings", "BackupFolder", backups.c_str(), (*m_folder / "VlmSettings.ini").c_str());
    StartOnDocument();
    ASSERT_FALSE(HasFailure());
    program.ClickCenter(program.View());
    ASSERT_TRUE(WaitFor([&] { return program.Focus() == program.View(); }));
    UserInput::Key(VK_END, { VK_CONTROL });
    UserInput::Type(" changed");
    ASSERT_TRUE(WaitFor([&] { return program.ViewText().find("changed") != std::string::npos; })) << program.ViewText();

    for (int nButton : { IDCANCEL, IDYES }) {
        ::PostMessageA(program.Frame(), WM_COMMAND, 35004, 0);  // File > Backup To
        HWND hFolderBox = WaitForFolderBox(program.Frame());
        ASSERT_TRUE(hFolderBox) << program.BoxText();
        // the command before this one is done
        EXPECT_EQ(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesA(copy.c_str())) << "copied after " << nButton;
        ASSERT_TRUE(WaitFor([&] { return SelectedFolder(hFolderBox) == "BoxOwnersBackupCancel"; }))
            << SelectedFolder(hFolderBox);
        HWND hTree = ::FindWindowExA(hFolderBox, nullptr, WC_TREEVIEWA, nullptr);
        program.ClickItem(TreeView_GetSelection(hTree), hTree);
        ASSERT_TRUE(WaitFor([&] { return program.Focus() == hTree; })) << ClassOf(program.Focus());
        UserInput::Key(VK_RETURN);
        ASSERT_TRUE(Gone(hFolderBox)) << program.BoxText();
        HWND hSave = nullptr;
        ASSERT_TRUE(WaitFor([&] {
            return (hSave = program.TopWindow("#32770")) && program.BoxText().find("Save changes to") != std::string::npos;
        })) << program.BoxText();
        program.ClickCenter(::GetDlgItem(hSave, nButton));
        ASSERT_TRUE(Gone(hSave)) << program.BoxText();
    }
    EXPECT_TRUE(WaitFor([&] { return ::GetFileAttributesA(copy.c_str()) != INVALID_FILE_ATTRIBUTES; })) << program.BoxText();
    EXPECT_TRUE(WaitFor([&] { return TempFolder::ReadFile(copy) == TempFolder::ReadFile(*m_folder / "boxes.vlm"); }));
    program.Kill();
    TempFolder::Remove(backups);
}

TEST_F(BoxOwnersInputTest, TheFileBoxOfFavoritesAddFileLeavesTheMainWindowDisabled)
{
    StartOnDocument();
    ASSERT_FALSE(HasFailure());
    ::PostMessageA(program.Frame(), WM_COMMAND, 35260, 0);  // File > Favorites
    HWND hFavorites = WaitForBox("Favorite Files");
    ASSERT_TRUE(hFavorites) << program.BoxText();
    ClickControl(hFavorites, IDC_FAVORITE_ADD);
    HWND hFileBox = WaitForBox("", hFavorites);
    ASSERT_TRUE(hFileBox) << "no file box owned by Favorites; in front: " << TextOf(::GetForegroundWindow());
    EXPECT_FALSE(::IsWindowEnabled(hFavorites));
    EXPECT_FALSE(::IsWindowEnabled(program.Frame()));
    UserInput::Key(VK_ESCAPE);
    ASSERT_TRUE(Gone(hFileBox));
    EXPECT_TRUE(InFrontOfTheMainWindow(hFavorites, program.Frame()));
    CloseEnablesTheMainWindow(hFavorites);
}

TEST_F(BoxOwnersInputTest, TheBoxesOfNoteSettingsBelongToItAndLeaveItInFront)
{
    StartOnDocument();
    ASSERT_FALSE(HasFailure());
    ::PostMessageA(program.Frame(), WM_COMMAND, 35299, 0);  // Notes > Note Settings
    HWND hSettings = WaitForBox("Note Settings");
    ASSERT_TRUE(hSettings) << program.BoxText();
    // Attachments first says that they are partly there
    const struct { int nButton; const char* pszNotice; const char* pszCaption; } boxes[] = {
        { IDC_NOTE_STATISTIC, nullptr, "Statistic" },
        { IDC_NOTE_DESCRIPTION, nullptr, "Enter a description" },
        { IDC_NOTE_ATTACHMENTS, "Information", "Organize note attacments" },
    };
    for (const auto& box : boxes) {
        SCOPED_TRACE(box.pszCaption);
        ClickControl(hSettings, box.nButton);
        if (box.pszNotice) {
            HWND hNotice = WaitForBox(box.pszNotice);
            ASSERT_TRUE(hNotice) << program.BoxText();
            EXPECT_EQ(hSettings, ::GetWindow(::GetWindow(hNotice, GW_OWNER), GW_OWNER));
            UserInput::Key(VK_RETURN);
            ASSERT_TRUE(Gone(hNotice)) << program.BoxText();
        }
        HWND hBox = WaitForBox(box.pszCaption);
        ASSERT_TRUE(hBox) << program.BoxText();
        EXPECT_EQ(hSettings, ::GetWindow(hBox, GW_OWNER)) << "owned by \"" << TextOf(::GetWindow(hBox, GW_OWNER)) << "\"";
        EXPECT_TRUE(WaitFor([&] { return ::GetForegroundWindow() == hBox; }));
        UserInput::Key(VK_ESCAPE);
        ASSERT_TRUE(Gone(hBox)) << program.BoxText();
        EXPECT_TRUE(InFrontOfTheMainWindow(hSettings, program.Frame()));
    }
    CloseEnablesTheMainWindow(hSettings);
}

TEST_F(BoxOwnersInputTest, RemindersStayInFrontAfterTheNotePickerAndTheirQuestion)
{
    StartOnDocument();
    ASSERT_FALSE(HasFailure());
    ::PostMessageA(program.Frame(), WM_COMMAND, 35359, 0);  // Settings > Reminders
    HWND hReminders = WaitForBox("Reminders");
    ASSERT_TRUE(hReminders) << program.BoxText();
    ClickControl(hReminders, IDC_REMINDS_SET_NOTE);
    HWND hPicker = WaitForBox("Select Note");
    ASSERT_TRUE(hPicker) << program.BoxText();
    EXPECT_EQ(hReminders, ::GetWindow(hPicker, GW_OWNER));
    ClickControl(hPicker, IDOK);
    ASSERT_TRUE(Gone(hPicker)) << program.BoxText();
    EXPECT_TRUE(InFrontOfTheMainWindow(hReminders, program.Frame()));

    // the question of Delete is the program's message box, owned by the box in front
    ClickControl(hReminders, IDC_REMINDS_DELETE);
    HWND hQuestion = WaitForBox("Question");
    ASSERT_TRUE(hQuestion) << program.BoxText();
    EXPECT_EQ(hReminders, ::GetWindow(hQuestion, GW_OWNER));
    ClickControl(hQuestion, IDNO);
    ASSERT_TRUE(Gone(hQuestion)) << program.BoxText();
    EXPECT_TRUE(InFrontOfTheMainWindow(hReminders, program.Frame()));

    CloseEnablesTheMainWindow(hReminders);
}

// The program's questions and errors belong to its main window when no box is over it.
TEST_F(BoxOwnersInputTest, TheViewPasswordQuestionAndTheRuleErrorBelongToTheMainWindow)
{
    ::WritePrivateProfileStringA("Settings", "OnNodeSetpassword", "0", (*m_folder / "VlmSettings.ini").c_str());
    StartOnDocument();
    ASSERT_FALSE(HasFailure());
    // the HTML bar's rule properties on a page without a rule
    program.ClickItem(program.TopLevelItem(2));
    ASSERT_TRUE(WaitFor([&] { return program.Selection() == program.TopLevelItem(2); }))
        << program.ItemText(program.Selection());
    HWND hBar = nullptr;
    RECT rcButton = {};
    ASSERT_TRUE(WaitFor([&] { return (hBar = ToolbarButton(1281, rcButton)) != nullptr; })) << "no rule button";
    program.ClickWindow(hBar, POINT{ (rcButton.left + rcButton.right) / 2, (rcButton.top + rcButton.bottom) / 2 });
    HWND hError = WaitForBox("Error");
    ASSERT_TRUE(hError) << program.BoxText();
    EXPECT_EQ(program.Frame(), ::GetWindow(hError, GW_OWNER));
    EXPECT_FALSE(::IsWindowEnabled(program.Frame()));
    UserInput::Key(VK_RETURN);
    ASSERT_TRUE(Gone(hError)) << program.BoxText();
    EXPECT_TRUE(::IsWindowEnabled(program.Frame()));

    // the question of Set View Password, then its password box
    ::PostMessageA(program.Frame(), WM_COMMAND, 32894, 0);  // Notes > Advanced > Set View Password
    HWND hQuestion = WaitForBox("Question");
    ASSERT_TRUE(hQuestion) << program.BoxText();
    EXPECT_EQ(program.Frame(), ::GetWindow(hQuestion, GW_OWNER));
    EXPECT_FALSE(::IsWindowEnabled(program.Frame()));
    ClickControl(hQuestion, IDNO);
    ASSERT_TRUE(Gone(hQuestion)) << program.BoxText();
    HWND hPassword = WaitForBox("Enter a password (empty string if no password)");
    ASSERT_TRUE(hPassword) << program.BoxText();
    EXPECT_EQ(program.Frame(), ::GetWindow(hPassword, GW_OWNER));
    UserInput::Key(VK_ESCAPE);
    ASSERT_TRUE(Gone(hPassword)) << program.BoxText();
}

// The framework's file boxes open centred on the main window, as the toolkit's do.
TEST_F(BoxOwnersInputTest, OpenAndSaveAsOpenCentredOnTheMainWindow)
{
    StartOnDocument();
    ASSERT_FALSE(HasFailure());
    const struct { const char* pszRoad; WORD vk; WORD vkThen; WORD modifier; } roads[] = {
        { "File > Save As", 'F', 'A', VK_MENU },
        { "Ctrl+O", 'O', 0, VK_CONTROL },
    };
    for (const auto& road : roads) {
        SCOPED_TRACE(road.pszRoad);
        program.ClickCenter(program.View());
        UserInput::Key(road.vk, { road.modifier });
        if (road.vkThen)
            UserInput::Key(road.vkThen);
        HWND hBox = WaitForBox("", program.Frame());
        ASSERT_TRUE(hBox) << program.BoxText();
        EXPECT_TRUE(CentredOnItsDisabledOwner(hBox, program.Frame()));
        UserInput::Key(VK_ESCAPE);
        ASSERT_TRUE(Gone(hBox));
        ASSERT_TRUE(WaitFor([&] { return ::IsWindowEnabled(program.Frame()) != FALSE; }));
    }
}


// The statistics page shows the same, its values whole, at every opening. Each opening stores the
// note first, and every store stamps its modification time, so that row, the page's second, is
// left out of the comparison.
TEST_F(BoxOwnersInputTest, TheStatisticShowsTheSamePageAtEveryOpening)
{
    StartOnDocument();
    ASSERT_FALSE(HasFailure());
    const COLORREF crRow = RGB(0xF0, 0xF0, 0xFF);
    // the page's pixels, the rows of the modification date's band blanked
    const auto look = [&](HWND hPage, const RECT& rcPage, int& nRowPixels) {
        const ScreenPixels pixels(hPage, rcPage);
        std::vector<COLORREF> shown;
        int nBand = -1;
        bool bInBand = false;
        nRowPixels = 0;
        for (int y = 0; y < pixels.Height(); ++y) {
            int nInLine = 0;
            for (int x = 0; x < pixels.Width(); ++x)
                nInLine += pixels.At(x, y) == crRow;
            nRowPixels += nInLine;
            const bool bRow = nInLine > pixels.Width() / 4;
            if (bRow && !bInBand)
                ++nBand;
            bInBand = bRow;
            for (int x = 0; x < pixels.Width(); ++x)
                shown.push_back(bInBand && nBand == 1 ? crRow : pixels.At(x, y));
        }
        return shown;
    };
    std::vector<COLORREF> first;
    RECT rcFirst = {};
    for (int nOpening = 1; nOpening <= 2; ++nOpening) {
        SCOPED_TRACE(nOpening);
        UserInput::Key(VK_F5);  // View > Focus To Tree
        ASSERT_TRUE(WaitFor([&] { return program.Focus() == program.Tree(); })) << ClassOf(program.Focus());
        UserInput::Key(VK_RETURN, { VK_SHIFT });  // Notes > Advanced > Stats
        HWND hBox = WaitForBox("Statistic");
        ASSERT_TRUE(hBox) << program.BoxText();
        RECT rcBox;
        ::GetWindowRect(hBox, &rcBox);
        HWND hPage = ::GetDlgItem(hBox, IDC_STATISTICS_BROWSER);
        ASSERT_TRUE(hPage);
        RECT rcPage;
        ::GetClientRect(hPage, &rcPage);
        // the page is drawn once its rows show below the heading and two looks in a row agree;
        // the second opening is awaited until it shows what the first did
        std::vector<COLORREF> shown, before;
        const bool bDrawn = WaitFor([&] {
            before.swap(shown);
            int nRowPixels = 0;
            shown = look(hPage, rcPage, nRowPixels);
            if (nRowPixels <= 1000)
                return false;
            return nOpening == 1 ? shown == before : shown == first;
        });
        if (nOpening == 1) {
            ASSERT_TRUE(bDrawn) << "no rows drawn";
            first = shown;
            rcFirst = rcBox;
        } else {
            EXPECT_EQ(rcFirst.right - rcFirst.left, rcBox.right - rcBox.left);
            EXPECT_TRUE(bDrawn) << "the second opening shows another page";
        }
        UserInput::Key(VK_ESCAPE);
        ASSERT_TRUE(Gone(hBox)) << program.BoxText();
    }
}

// Stats right after typing into a new note counts what was typed: the page the box shows is made
// from the note as stored once the typed text is in it.
TEST_F(BoxOwnersInputTest, StatsRightAfterTypingCountTheTypedText)
{
    ASSERT_TRUE(program.Start(m_folder->Path(), "")) << program.BoxText();
    program.Activate();
    program.ClickCenter(program.View());
    ASSERT_TRUE(WaitFor([&] { return program.Focus() == program.View(); })) << ClassOf(program.Focus());
    const std::string typed = "abcdefghijklmnopqrstuvwxyz";
    UserInput::Type(typed);
    ASSERT_TRUE(WaitFor([&] { return program.ViewText().find(typed) != std::string::npos; })) << program.ViewText();
    UserInput::Key(VK_F5);  // View > Focus To Tree
    ASSERT_TRUE(WaitFor([&] { return program.Focus() == program.Tree(); })) << ClassOf(program.Focus());
    UserInput::Key(VK_RETURN, { VK_SHIFT });  // Notes > Advanced > Stats
    HWND hBox = WaitForBox("Statistic");
    ASSERT_TRUE(hBox) << program.BoxText();
    // the page the box shows, while it shows it
    const std::string page = TempFolder::ReadFile(*m_folder / "Stat.html");
    auto value = [&](const std::string& label) {
        const std::string cell = label + "</b></td><td class=td2 bgcolor=#f0f0ff>&nbsp;&nbsp;&nbsp;";
        const size_t nAt = page.find(cell);
        return nAt == std::string::npos ? -1 : atoi(page.c_str() + nAt + cell.size());
    };
    EXPECT_EQ((int)typed.size(), value("Characters:")) << page;
    EXPECT_GT(value("Size:"), (int)typed.size()) << "the stored note is not what was typed: " << page;
    UserInput::Key(VK_ESCAPE);
    ASSERT_TRUE(Gone(hBox)) << program.BoxText();
}

// Insert > Picture opens a file box without "Open as read-only", which means nothing for a
// picture put into the note.
TEST_F(BoxOwnersInputTest, InsertPictureOffersNoReadOnly)
{
    StartOnDocument();
    ASSERT_FALSE(HasFailure());
    program.ClickCenter(program.View());
    ::PostMessageA(program.Frame(), WM_COMMAND, 35232, 0);  // Insert > Picture...
    HWND hBox = WaitForBox("", program.Frame());
    ASSERT_TRUE(hBox) << program.BoxText();
    ASSERT_TRUE(WaitFor([&] { return ClassOf(program.Focus()) == "Edit" || ClassOf(program.Focus()) == "ComboBox"; }))
        << "the box is not ready for a name: " << ClassOf(program.Focus());
    RECT rc;
    ::GetClientRect(hBox, &rc);
    EXPECT_FALSE(ScreenPixels(hBox, rc).ShowsText("Open as read-only", DialogFont())) << program.BoxText();
    HWND hReadOnly = DescendantWithId(hBox, 1040);  // the box's read-only check box
    EXPECT_TRUE(!hReadOnly || !::IsWindowVisible(hReadOnly));
    UserInput::Key(VK_ESCAPE);
    ASSERT_TRUE(Gone(hBox)) << program.BoxText();
}

}  // namespace
