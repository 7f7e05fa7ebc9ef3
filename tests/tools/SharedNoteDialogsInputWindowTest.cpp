// The note dialogs of Velmora.exe on a shared folder with sub-notes, driven with the mouse
// and the keyboard. Each of them refills the folder, which makes every note anew from its
// directory; the next step of the same dialog still reaches the note it was opened on, as
// its directory and the tree show, and a note that is gone is said.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>
#include <map>
#include <string>
#include <vector>
#include "model/FolderList.h"
#include "model/XMLTree.h"
#include "resources/NoteToolIds.h"
#include "support/ProgramFixture.h"
#include "support/TempFolder.h"
#include "support/ProgramWindowIds.h"

namespace {


class SharedNoteDialogsInput : public ProgramFixture
{
protected:
    SharedNoteDialogsInput() : ProgramFixture("SharedNoteDialogs") {}

    // A document whose one folder is shared: Alpha (A1, A2 selected), Beta.
    void StartWithSharedFolder()
    {
        WriteAlphaBetaShare(m_share, "");
        StartOnSharedFolder(m_share.Path());
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(WaitFor([&] { return Selected() == "A2"; })) << Selected();
        m_a1Files = FilesOf("00000\\00000\\");
    }
    std::string Selected() const { return program.ItemText(program.Selection()); }
    // The names under the first top-level note, as the tree shows them.
    std::vector<std::string> AlphaChildren() const
    {
        std::vector<std::string> names;
        HTREEITEM hItem = (HTREEITEM)::SendMessageA(program.Tree(), TVM_GETNEXTITEM, TVGN_CHILD,
                                                    (LPARAM)program.TopLevelItem(0));
        for (; hItem; hItem = (HTREEITEM)::SendMessageA(program.Tree(), TVM_GETNEXTITEM, TVGN_NEXT, (LPARAM)hItem))
            names.push_back(program.ItemText(hItem));
        return names;
    }
    // The files of a note directory with their contents, "name=text;" each.
    std::string FilesOf(const std::string& dir) const { return TempFolder::FilesWithTexts(m_share / dir); }
    HWND WaitForDialog(const std::string& caption) const
    {
        HWND hDlg = nullptr;
        WaitFor([&] { return (hDlg = program.Window(caption)) != nullptr && ::IsWindowEnabled(hDlg); });
        return hDlg;
    }
    // Notes > Advanced... > Attachments ..., past its warning; NULL when it did not open.
    HWND OpenAttachments() const
    {
        ::PostMessageA(program.Frame(), WM_COMMAND, 35006, 0);
        if (!WaitFor([&] { return program.BoxText().find("underconstruction") != std::string::npos; }))
            return nullptr;
        UserInput::Key(VK_RETURN);
        return WaitForDialog("Organize note attacments");
    }
    // Notes > Note Settings, with the keys; NULL when it did not open.
    HWND OpenNoteSettingsFromTheMenu() const
    {
        if (!program.Activate() || !program.OpenMenu('N'))
            return nullptr;
        UserInput::Key(VK_UP);  // round past Set Reminder, the last row
        UserInput::Key(VK_UP);
        UserInput::Key(VK_RETURN);
        return WaitForDialog("Note Settings");
    }
    // Attachments... of the dialog, past its warning; NULL when it did not open.
    HWND OpenAttachmentsFrom(HWND hDlg) const
    {
        program.ClickCenter(::GetDlgItem(hDlg, IDC_NOTE_ATTACHMENTS));
        if (!WaitFor([&] { return program.BoxText().find("underconstruction") != std::string::npos; }))
            return nullptr;
        UserInput::Key(VK_RETURN);
        return WaitForDialog("Organize note attacments");
    }
    // Replaces the text of an edit field (or a combo box's) as a user does: click, select it all, type.
    void Retype(HWND hEdit, const std::string& text) const
    {
        program.ClickCenter(hEdit);
        EXPECT_TRUE(WaitFor([&] { return program.Focus() == hEdit || ::IsChild(hEdit, program.Focus()); }))
            << "the field took no keys";
        UserInput::Key(VK_END);
        UserInput::Key(VK_HOME, { VK_SHIFT });
        UserInput::Type(text);
    }
    // Edit > Find > Find Notes by Name, searching for the text: the dialog, and its grid in hGrid;
    // NULL when it did not open.
    HWND FindNotesByName(const char* pszText, HWND& hGrid) const
    {
        ::PostMessageA(program.Frame(), WM_COMMAND, 32869, 0);
        HWND hDlg = WaitForDialog("Find notes by name");
        if (!hDlg)
            return nullptr;
        Retype(DescendantWithId(hDlg, IDC_FIND_NODE_TEXT), pszText);
        UserInput::Key(VK_RETURN);
        hGrid = DescendantWithId(hDlg, kGridId);
        return hDlg;
    }
    void ClickRow(HWND hGrid, int y) const { program.ClickWindow(hGrid, POINT{ 20, y }); }
    // Another user deletes A1 in their program: A2's directory takes its number.
    void OtherUserDeletesA1() const
    {
        TempFolder::Remove(m_share / "00000\\00000");
        ASSERT_TRUE(::MoveFileA((m_share / "00000\\00001").c_str(), (m_share / "00000\\00000").c_str()));
    }
    HTREEITEM AlphaChild(int nIndex) const
    {
        HTREEITEM hItem = (HTREEITEM)::SendMessageA(program.Tree(), TVM_GETNEXTITEM, TVGN_CHILD,
                                                    (LPARAM)program.TopLevelItem(0));
        for (int i = 0; i < nIndex && hItem; ++i)
            hItem = (HTREEITEM)::SendMessageA(program.Tree(), TVM_GETNEXTITEM, TVGN_NEXT, (LPARAM)hItem);
        return hItem;
    }

    TempFolder m_share;
    std::string m_a1Files;  // A1's files as the program started
};

TEST_F(SharedNoteDialogsInput, NoteSettingsApplyThenOkChangeTheirOwnNoteOnly)
{
    StartWithSharedFolder();
    ::PostMessageA(program.Frame(), WM_COMMAND, 35299, 0);  // Notes > Note Settings
    HWND hDlg = WaitForDialog("Note Settings");
    ASSERT_NE(nullptr, hDlg) << program.Seen();
    // meanwhile another user gives A1 a sub-note: the refill makes one note more before A2
    WriteSharedNote(m_share / "00000\\00000\\00000\\", "A1a", "");
    std::string a1aFiles = FilesOf("00000\\00000\\00000\\");
    Retype(::GetDlgItem(hDlg, IDC_NOTE_NAME), "First");
    program.ClickCenter(::GetDlgItem(hDlg, 3));  // Apply
    ASSERT_TRUE(WaitFor([&] { return AlphaChildren() == std::vector<std::string>{ "A1", "First" }; }))
        << program.Seen();
    EXPECT_EQ("First", TempFolder::ReadFile(m_share / "00000\\00001\\Name.txt"));

    Retype(::GetDlgItem(hDlg, IDC_NOTE_NAME), "Second");
    program.ClickCenter(::GetDlgItem(hDlg, IDC_NOTE_BOLD));
    program.ClickCenter(::GetDlgItem(hDlg, IDOK));
    ASSERT_TRUE(WaitFor([&] { return !program.Window("Note Settings"); })) << program.Seen();
    EXPECT_TRUE(WaitFor([&] { return AlphaChildren() == std::vector<std::string>{ "A1", "Second" }; }))
        << program.Seen();
    EXPECT_EQ("Second", TempFolder::ReadFile(m_share / "00000\\00001\\Name.txt"));
    EXPECT_EQ("true", TempFolder::ReadFile(m_share / "00000\\00001\\Bold.txt"));
    EXPECT_EQ(m_a1Files, FilesOf("00000\\00000\\")) << "A1's directory is left as it was";
    EXPECT_EQ(a1aFiles, FilesOf("00000\\00000\\00000\\")) << "and A1a's";
    EXPECT_EQ((std::vector<std::string>{ "Alpha", "Beta" }), program.TopLevelNames());
    EXPECT_TRUE(program.Running());
}

// Note Settings open on A1; another user deletes A1, and A2's directory takes its number. OK
// writes nothing into A2: A1 is said gone.
TEST_F(SharedNoteDialogsInput, NoteSettingsOkWritesNothingIntoTheNoteMovedIntoItsDirectory)
{
    StartWithSharedFolder();
    program.ClickItem(AlphaChild(0));
    ASSERT_TRUE(WaitFor([&] { return Selected() == "A1"; })) << Selected();
    ::PostMessageA(program.Frame(), WM_COMMAND, 35299, 0);  // Notes > Note Settings
    HWND hDlg = WaitForDialog("Note Settings");
    ASSERT_NE(nullptr, hDlg) << program.Seen();
    ASSERT_NO_FATAL_FAILURE(OtherUserDeletesA1());
    std::string a2Files = FilesOf("00000\\00000\\");
    ASSERT_NE(std::string::npos, a2Files.find("Name.txt=A2;")) << a2Files;

    Retype(::GetDlgItem(hDlg, IDC_NOTE_NAME), "Renamed");
    program.ClickCenter(::GetDlgItem(hDlg, IDC_NOTE_BOLD));
    program.ClickCenter(::GetDlgItem(hDlg, IDOK));
    EXPECT_TRUE(WaitFor([&] { return program.BoxShows("Note with name 'A1' not found."); })) << program.Seen();
    UserInput::Key(VK_RETURN);
    ASSERT_TRUE(WaitFor([&] { return program.TopWindow("#32770") == hDlg; })) << program.Seen();
    EXPECT_EQ(a2Files, FilesOf("00000\\00000\\")) << "A2 is left as the other user left it";
    program.ClickCenter(::GetDlgItem(hDlg, IDCANCEL));
    ASSERT_TRUE(WaitFor([&] { return !program.Window("Note Settings"); })) << program.Seen();
    EXPECT_EQ(a2Files, FilesOf("00000\\00000\\"));
    EXPECT_TRUE(program.Running());
}

// Note Settings open on A2; another user's selection mark moves to Alpha. The refill of Apply
// keeps this user's caret on A2 and leaves the other mark alone; Attachments... of the same dialog
// adds the file to A2.
TEST_F(SharedNoteDialogsInput, NoteSettingsAttachmentsGoOnTheDialogsNoteAfterARefill)
{
    StartWithSharedFolder();
    std::string plan = *m_folder / "plan.txt";
    TempFolder::WriteFile(plan, "one");
    ::PostMessageA(program.Frame(), WM_COMMAND, 35299, 0);  // Notes > Note Settings
    HWND hDlg = WaitForDialog("Note Settings");
    ASSERT_NE(nullptr, hDlg) << program.Seen();
    TempFolder::Remove(m_share / "00000\\00001\\Select.txt");
    TempFolder::WriteFile(m_share / "00000\\Select.txt", "true");
    program.ClickCenter(::GetDlgItem(hDlg, 3));  // Apply
    ASSERT_TRUE(WaitFor([&] {
        return Selected() == "A2" && TempFolder::ReadFile(m_share / "00000\\00001\\Select.txt") == "true";
    })) << Selected();
    EXPECT_EQ("true", TempFolder::ReadFile(m_share / "00000\\Select.txt")) << "the other user's mark stays";

    program.ClickCenter(::GetDlgItem(hDlg, IDC_NOTE_ATTACHMENTS));
    ASSERT_TRUE(WaitFor([&] { return program.BoxText().find("underconstruction") != std::string::npos; }))
        << program.Seen();
    UserInput::Key(VK_RETURN);
    HWND hAttachments = WaitForDialog("Organize note attacments");
    ASSERT_NE(nullptr, hAttachments) << program.Seen();
    program.ClickCenter(::GetDlgItem(hAttachments, IDC_ATT_ADD_FILE));
    ASSERT_TRUE(program.EnterInBox(plan)) << program.Seen();
    HWND hGrid = DescendantWithId(hAttachments, kGridId);
    EXPECT_TRUE(WaitFor([&] { return WaitForDialog("Organize note attacments") && TextRowsOnScreen(hGrid).size() == 2; }))
        << program.Seen();
    EXPECT_EQ("plan.txt", TempFolder::ReadFile(m_share / "00000\\00001\\Attachments.txt").substr(0, 8));
    EXPECT_EQ("", TempFolder::ReadFile(m_share / "00000\\Attachments.txt")) << "Alpha has none";
    program.ClickCenter(::GetDlgItem(hAttachments, IDCANCEL));
    ASSERT_TRUE(WaitFor([&] { return program.TopWindow("#32770") == hDlg; })) << program.Seen();
    program.ClickCenter(::GetDlgItem(hDlg, IDCANCEL));
    ASSERT_TRUE(WaitFor([&] { return !program.Window("Note Settings"); })) << program.Seen();
    EXPECT_TRUE(program.Running());
}

// Another user deletes A1 after the search: A2 was only renumbered, and Pass to opens it there.
TEST_F(SharedNoteDialogsInput, PassToFindsANoteThatWasOnlyRenumbered)
{
    StartWithSharedFolder();
    program.ClickItem(program.TopLevelItem(1));
    ASSERT_TRUE(WaitFor([&] { return Selected() == "Beta"; })) << Selected();
    HWND hGrid = nullptr;
    HWND hDlg = FindNotesByName("A2", hGrid);
    ASSERT_NE(nullptr, hDlg) << program.Seen();
    std::vector<int> rows;  // the header, then Alpha\A2
    ASSERT_TRUE(WaitFor([&] { return (rows = TextRowsOnScreen(hGrid)).size() == 2; })) << rows.size();

    ASSERT_NO_FATAL_FAILURE(OtherUserDeletesA1());
    ClickRow(hGrid, rows[1]);
    program.ClickCenter(::GetDlgItem(hDlg, IDC_PASS_TO));
    EXPECT_TRUE(WaitFor([&] { return Selected() == "A2" && AlphaChildren() == std::vector<std::string>{ "A2" }; }))
        << Selected() << " " << program.Seen();
    EXPECT_EQ("true", TempFolder::ReadFile(m_share / "00000\\00000\\Select.txt"));
    EXPECT_EQ("A2", TempFolder::ReadFile(m_share / "00000\\00000\\Name.txt"));
    EXPECT_EQ(std::string::npos, program.BoxText().find("not found")) << program.Seen();
    EXPECT_TRUE(program.Running());
}

TEST_F(SharedNoteDialogsInput, EachPassToOpensItsOwnNoteAndAGoneOneIsSaid)
{
    StartWithSharedFolder();
    HWND hGrid = nullptr;
    HWND hDlg = FindNotesByName("a", hGrid);
    ASSERT_NE(nullptr, hDlg) << program.Seen();
    std::vector<int> rows;  // the header, then Alpha, Alpha\A1, Alpha\A2, Beta
    ASSERT_TRUE(WaitFor([&] { return (rows = TextRowsOnScreen(hGrid)).size() == 5; })) << rows.size();

    struct Pass { int nRow; const char* pszNote; const char* pszDir; } passes[] = {
        { 2, "A1", "00000\\00000\\" }, { 3, "A2", "00000\\00001\\" }, { 1, "Alpha", "00000\\" } };
    for (const Pass& pass : passes) {
        ClickRow(hGrid, rows[pass.nRow]);
        program.ClickCenter(::GetDlgItem(hDlg, IDC_PASS_TO));
        ASSERT_TRUE(WaitFor([&] { return Selected() == pass.pszNote; })) << pass.pszNote << ": " << Selected();
        EXPECT_EQ("true", TempFolder::ReadFile(m_share / pass.pszDir + "Select.txt")) << pass.pszNote;
        for (const Pass& other : passes)
            if (&other != &pass)
                EXPECT_NE("true", TempFolder::ReadFile(m_share / other.pszDir + "Select.txt")) << other.pszNote;
    }

    // another user takes Beta away; the next Pass to's refill drops it, and Beta is then said gone
    TempFolder::Remove(m_share / "00001");
    ClickRow(hGrid, rows[2]);
    program.ClickCenter(::GetDlgItem(hDlg, IDC_PASS_TO));
    ASSERT_TRUE(WaitFor([&] { return Selected() == "A1" && program.TopLevelNames().size() == 1; })) << Selected();
    ClickRow(hGrid, rows[4]);
    program.ClickCenter(::GetDlgItem(hDlg, IDC_PASS_TO));
    EXPECT_TRUE(WaitFor([&] { return program.BoxShows("Note with name 'Beta' not found."); })) << program.Seen();
    UserInput::Key(VK_RETURN);
    EXPECT_TRUE(WaitFor([&] { return program.Window("Find notes by name") && Selected() == "A1"; })) << program.Seen();
    EXPECT_TRUE(program.Running());
}

TEST_F(SharedNoteDialogsInput, EveryAttachmentChangeReachesTheNotesOwnDirectory)
{
    StartWithSharedFolder();
    std::string first = *m_folder / "first.txt", second = *m_folder / "second.txt";
    TempFolder::WriteFile(first, "one");
    TempFolder::WriteFile(second, "two");
    HWND hDlg = OpenAttachments();
    ASSERT_NE(nullptr, hDlg) << program.Seen();
    HWND hGrid = DescendantWithId(hDlg, kGridId);
    std::vector<int> rows;
    const std::string files[] = { first, second };
    for (size_t i = 0; i < 2; ++i) {
        program.ClickCenter(::GetDlgItem(hDlg, IDC_ATT_ADD_FILE));
        ASSERT_TRUE(program.EnterInBox(files[i])) << program.Seen();
        size_t nRows = i + 2;  // the header and the attachments
        ASSERT_TRUE(WaitFor([&] { return WaitForDialog("Organize note attacments") &&
                                         (rows = TextRowsOnScreen(hGrid)).size() == nRows; }))
            << rows.size() << " " << program.Seen();
    }
    ClickRow(hGrid, rows[1]);
    program.ClickCenter(::GetDlgItem(hDlg, IDC_ATT_DOWN));
    EXPECT_TRUE(WaitFor([&] {
        return TempFolder::ReadFile(m_share / "00000\\00001\\Attachments.txt").find("second.txt") == 0;
    })) << TempFolder::ReadFile(m_share / "00000\\00001\\Attachments.txt");
    program.ClickCenter(::GetDlgItem(hDlg, IDCANCEL));
    ASSERT_TRUE(WaitFor([&] { return !program.Window("Organize note attacments"); })) << program.Seen();
    EXPECT_EQ(m_a1Files, FilesOf("00000\\00000\\")) << "A1's directory is left as it was";

    // opened again after the refills, the note lists both
    hDlg = OpenAttachments();
    ASSERT_NE(nullptr, hDlg) << program.Seen();
    hGrid = DescendantWithId(hDlg, kGridId);
    EXPECT_TRUE(WaitFor([&] { return TextRowsOnScreen(hGrid).size() == 3; })) << TextRowsOnScreen(hGrid).size();
    EXPECT_TRUE(program.Running());
}

// Another user removes A1's directory; the tree shows A1 until its next refill. Pass to on A1,
// from Find Notes by Name and from the advanced find, says it is gone, and the tree keeps its
// selection and the shown note, as in an ordinary folder.
TEST_F(SharedNoteDialogsInput, PassToANoteWhoseDirectoryIsGoneIsSaidAndTheSelectionStays)
{
    StartWithSharedFolder();
    ASSERT_TRUE(WaitFor([&] { return program.ViewText().find("A2") != std::string::npos; })) << program.ViewText();
    const struct { UINT nCommand; const char* pszCaption; int nTextId; } finders[] = {
        { 32869, "Find notes by name", IDC_FIND_NODE_TEXT },  // Edit > Find > Find Notes by Name
        { 35017, "Advanced search ", IDC_AF_TEXT },            // Edit > Find > Advanced Find
    };
    for (const auto& finder : finders) {
        ::PostMessageA(program.Frame(), WM_COMMAND, finder.nCommand, 0);
        HWND hDlg = WaitForDialog(finder.pszCaption);
        ASSERT_NE(nullptr, hDlg) << program.Seen();
        Retype(DescendantWithId(hDlg, finder.nTextId), "A1");
        UserInput::Key(VK_RETURN);
        HWND hGrid = DescendantWithId(hDlg, kGridId);
        std::vector<int> rows;  // the header, then A1
        ASSERT_TRUE(WaitFor([&] { return (rows = TextRowsOnScreen(hGrid)).size() == 2; }))
            << finder.pszCaption << ": " << rows.size();

        TempFolder::Remove(m_share / "00000\\00000");
        ClickRow(hGrid, rows[1]);
        program.ClickCenter(::GetDlgItem(hDlg, IDC_PASS_TO));
        EXPECT_TRUE(WaitFor([&] { return program.BoxShows("Note with name 'Alpha\\A1' not found."); }))
            << finder.pszCaption << ": " << program.Seen();
        UserInput::Key(VK_RETURN);
        EXPECT_TRUE(WaitFor([&] { return program.TopWindow("#32770") == hDlg; })) << program.Seen();
        EXPECT_EQ("A2", Selected()) << finder.pszCaption;
        EXPECT_NE(std::string::npos, program.ViewText().find("A2")) << finder.pszCaption << ": " << program.ViewText();
        EXPECT_EQ("true", TempFolder::ReadFile(m_share / "00000\\00001\\Select.txt")) << finder.pszCaption;
        program.ClickCenter(::GetDlgItem(hDlg, IDCANCEL));
        ASSERT_TRUE(WaitFor([&] { return !program.Window(finder.pszCaption); })) << program.Seen();
    }
    EXPECT_TRUE(program.Running());
}

// A copy of a note with attachments lists them after the refill the paste makes.
TEST_F(SharedNoteDialogsInput, PastedCopyOfANoteKeepsItsAttachmentList)
{
    ::CreateDirectoryA((m_share / "00000").c_str(), nullptr);
    ::CreateDirectoryA((m_share / "00000\\00001").c_str(), nullptr);
    TempFolder::WriteFile(m_share / "00000\\00001\\Attachments.txt", "plan.txt\r\n1/2/2026 10:00\r\n");
    StartWithSharedFolder();
    program.ClickItem(program.TopLevelItem(1));
    ASSERT_TRUE(WaitFor([&] { return Selected() == "Beta" && program.Focus() == program.Tree(); })) << Selected();
    UserInput::Key(VK_UP);
    ASSERT_TRUE(WaitFor([&] { return Selected() == "A2"; })) << Selected();
    UserInput::Key('C', { VK_CONTROL });  // Notes > Copy Notes
    UserInput::Key(VK_DOWN);
    ASSERT_TRUE(WaitFor([&] { return Selected() == "Beta"; })) << Selected();
    UserInput::Key('V', { VK_CONTROL });  // Notes > Paste Notes, below Beta
    ASSERT_TRUE(WaitFor([&] { return Selected() == "A2" && !FilesOf("00001\\00000\\").empty(); }))
        << program.Seen();
    EXPECT_EQ("plan.txt\r\n1/2/2026 10:00\r\n", TempFolder::ReadFile(m_share / "00001\\00000\\Attachments.txt"));

    HWND hDlg = OpenAttachments();
    ASSERT_NE(nullptr, hDlg) << program.Seen();
    HWND hGrid = DescendantWithId(hDlg, kGridId);
    EXPECT_TRUE(WaitFor([&] { return TextRowsOnScreen(hGrid).size() == 2; })) << TextRowsOnScreen(hGrid).size();
    EXPECT_TRUE(program.Running());
}

// Another user removes A2's directory: adding an attachment to A2 before the next refill is
// refused, and no stream is left behind to block the file's name for another note.
TEST_F(SharedNoteDialogsInput, AttachmentToANoteWhoseDirectoryIsGoneIsRefusedAndLeavesNothing)
{
    StartWithSharedFolder();
    std::string plan = *m_folder / "plan.txt";
    TempFolder::WriteFile(plan, "one");
    HWND hDlg = OpenAttachments();
    ASSERT_NE(nullptr, hDlg) << program.Seen();
    TempFolder::Remove(m_share / "00000\\00001");
    program.ClickCenter(::GetDlgItem(hDlg, IDC_ATT_ADD_FILE));
    ASSERT_TRUE(program.EnterInBox(plan)) << program.Seen();
    EXPECT_TRUE(WaitFor([&] {
        return program.BoxShows("Cannot write the file " + m_share.Path() + "00000\\00001\\Attachments.txt");
    })) << program.Seen();
    UserInput::Key(VK_RETURN);
    HWND hGrid = DescendantWithId(hDlg, kGridId);
    EXPECT_TRUE(WaitFor([&] { return program.TopWindow("#32770") == hDlg; })) << program.Seen();
    ::SendMessageA(hDlg, WM_NULL, 0, 0);  // answered once the Add has run to its end
    EXPECT_EQ(1u, TextRowsOnScreen(hGrid).size()) << "the header alone";
    program.ClickCenter(::GetDlgItem(hDlg, IDCANCEL));
    ASSERT_TRUE(WaitFor([&] { return !program.Window("Organize note attacments"); })) << program.Seen();

    // A1 takes a file of the same name
    HTREEITEM hA1 = (HTREEITEM)::SendMessageA(program.Tree(), TVM_GETNEXTITEM, TVGN_CHILD,
                                              (LPARAM)program.TopLevelItem(0));
    program.ClickItem(hA1);
    ASSERT_TRUE(WaitFor([&] { return Selected() == "A1"; })) << Selected();
    hDlg = OpenAttachments();
    ASSERT_NE(nullptr, hDlg) << program.Seen();
    program.ClickCenter(::GetDlgItem(hDlg, IDC_ATT_ADD_FILE));
    ASSERT_TRUE(program.EnterInBox(plan)) << program.Seen();
    hGrid = DescendantWithId(hDlg, kGridId);
    EXPECT_TRUE(WaitFor([&] { return WaitForDialog("Organize note attacments") && TextRowsOnScreen(hGrid).size() == 2; }))
        << program.Seen();
    EXPECT_EQ("plan.txt", TempFolder::ReadFile(m_share / "00000\\00000\\Attachments.txt").substr(0, 8));
    EXPECT_TRUE(program.Running());
}

// Notes > Virtual would bind the body to another file, which the refill drops: it is refused.
TEST_F(SharedNoteDialogsInput, VirtualIsRefusedWithAMessage)
{
    StartWithSharedFolder();
    std::string before = FilesOf("00000\\00001\\");
    ::PostMessageA(program.Frame(), WM_COMMAND, 35321, 0);  // Notes > Virtual
    EXPECT_TRUE(WaitFor([&] { return program.BoxShows("A note of a shared folder cannot be made virtual."); }))
        << program.Seen();
    UserInput::Key(VK_RETURN);
    EXPECT_TRUE(WaitFor([&] { return program.BoxText() == "no box"; })) << program.Seen();
    EXPECT_EQ(before, FilesOf("00000\\00001\\"));
    EXPECT_EQ("A2", Selected());
}

// Another user attaches "theirs.txt" to A2 after this program's last refill; user 1 then attaches
// "mine.txt" (Notes > Note Settings > Attachments...) and deletes it again. A2's list in its directory keeps the other user's entry through
// both; every other file of the share is left as it was.
TEST_F(SharedNoteDialogsInput, AttachmentChangesKeepTheEntriesAnotherUserAddedSinceTheRefill)
{
    StartWithSharedFolder();
    const std::string mine = *m_folder / "mine.txt";
    TempFolder::WriteFile(mine, "one");
    const std::string list = m_share / "00000\\00001\\Attachments.txt";
    const std::string theirs = "theirs.txt\r\n1/2/2026 10:00\r\n";
    TempFolder::WriteFile(list, theirs);
    std::map<std::string, std::string> expected = TempFolder::TreeWithTexts(m_share.Path());
    HWND hSettings = OpenNoteSettingsFromTheMenu();
    ASSERT_NE(nullptr, hSettings) << program.Seen();
    HWND hDlg = OpenAttachmentsFrom(hSettings);
    ASSERT_NE(nullptr, hDlg) << program.Seen();
    HWND hGrid = DescendantWithId(hDlg, kGridId);

    program.ClickCenter(::GetDlgItem(hDlg, IDC_ATT_ADD_FILE));
    ASSERT_TRUE(program.EnterInBox(mine)) << program.Seen();
    std::vector<int> rows;  // the header, theirs.txt, mine.txt
    EXPECT_TRUE(WaitFor([&] {
        return WaitForDialog("Organize note attacments") && (rows = TextRowsOnScreen(hGrid)).size() == 3 &&
               TempFolder::ReadFile(list).rfind(theirs + "mine.txt\r\n", 0) == 0;
    })) << rows.size() << " " << TempFolder::ReadFile(list) << " / " << program.Seen();
    std::map<std::string, std::string> after = TempFolder::TreeWithTexts(m_share.Path());
    after[list.substr(m_share.Path().size())] = theirs;
    EXPECT_EQ(expected, after) << "A2's list takes mine.txt after theirs.txt; no other file changes";
    ASSERT_EQ(3u, rows.size());

    ClickRow(hGrid, rows[2]);
    program.ClickCenter(::GetDlgItem(hDlg, IDC_ATT_DELETE));
    ASSERT_TRUE(WaitFor([&] { return program.BoxText().find("Are you sure") != std::string::npos; }))
        << program.Seen();
    UserInput::Key('Y');
    EXPECT_TRUE(WaitFor([&] {
        return WaitForDialog("Organize note attacments") && TextRowsOnScreen(hGrid).size() == 2 &&
               TempFolder::TreeWithTexts(m_share.Path()) == expected;
    })) << TempFolder::ReadFile(list) << " / " << program.Seen();
    EXPECT_EQ(expected, TempFolder::TreeWithTexts(m_share.Path()));
    program.ClickCenter(::GetDlgItem(hDlg, IDCANCEL));
    ASSERT_TRUE(WaitFor([&] { return program.TopWindow("#32770") == hSettings; })) << program.Seen();
    program.ClickCenter(::GetDlgItem(hSettings, IDCANCEL));
    ASSERT_TRUE(WaitFor([&] { return !program.Window("Note Settings"); })) << program.Seen();
    EXPECT_EQ(expected, TempFolder::TreeWithTexts(m_share.Path()));
    EXPECT_TRUE(program.Running());
}

// Note Settings open on A2; another user moves A2 under Beta. OK finds A2 there and gives it the
// settings typed; every other file of the share is left as it was.
TEST_F(SharedNoteDialogsInput, NoteSettingsOkReachesANoteAnotherUserMovedUnderAnotherNote)
{
    StartWithSharedFolder();
    HWND hDlg = OpenNoteSettingsFromTheMenu();
    ASSERT_NE(nullptr, hDlg) << program.Seen();
    ASSERT_TRUE(::MoveFileA((m_share / "00000\\00001").c_str(), (m_share / "00001\\00000").c_str()));
    std::map<std::string, std::string> expected = TempFolder::TreeWithTexts(m_share.Path());
    expected["00001\\00000\\Name.txt"] = "Renamed";
    expected["00001\\00000\\Bold.txt"] = "true";
    expected["00001\\00000\\Color.txt"] = "0";  // the dialog's colours, as OK gives them to any note
    expected["00001\\00000\\Bk_Color.txt"] = "16777215";

    Retype(::GetDlgItem(hDlg, IDC_NOTE_NAME), "Renamed");
    program.ClickCenter(::GetDlgItem(hDlg, IDC_NOTE_BOLD));
    program.ClickCenter(::GetDlgItem(hDlg, IDOK));
    EXPECT_TRUE(WaitFor([&] {
        return !program.Window("Note Settings") && TempFolder::TreeWithTexts(m_share.Path()) == expected;
    })) << program.Seen();
    EXPECT_EQ(expected, TempFolder::TreeWithTexts(m_share.Path()));
    EXPECT_EQ("no box", program.BoxText());
    EXPECT_TRUE(program.Running());
}

}  // namespace
