// What a user does, done the way a user does it: Velmora.exe as its own process, driven only
// by the mouse and the keyboard through the system's input queue, read back from its windows.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>
#include <richedit.h>
#include <memory>
#include <string>
#include <vector>
#include "app/FolderHelpers.h"
#include "model/FolderList.h"
#include "model/XMLTree.h"
#include "resources/RichTextIds.h"
#include "support/CompoundImage.h"
#include "support/ProgramFixture.h"
#include "support/TabStripReader.h"
#include "support/TempFolder.h"

namespace {

const int kFontSizeCombo = 142;  // the format bar's combos
const int kFontNameCombo = 144;

class UserInputTest : public ProgramFixture
{
protected:
    UserInputTest() : ProgramFixture("UserInput") {}

    // Starts the program and clicks into the note's editor.
    void StartAndFocusEditor(const std::string& strArgs = "")
    {
        ASSERT_TRUE(program.Start(m_folder->Path(), strArgs)) << program.BoxText();
        program.Activate();
        FocusEditor();
    }
    void FocusEditor()
    {
        program.ClickCenter(program.View());
        ASSERT_TRUE(WaitFor([&] { return program.Focus() == program.View(); })) << ClassOf(program.Focus());
    }
    // A click below the tree's items gives it the focus without starting a rename.
    void FocusTree()
    {
        program.ClickWindow(program.Tree(), POINT{ 10, 300 });
        ASSERT_TRUE(WaitFor([&] { return program.Focus() == program.Tree(); })) << ClassOf(program.Focus());
    }
    bool ViewShows(const std::string& text)
    {
        return WaitFor([&] { return program.ViewText() == text; });
    }

    // Two folders: "Work" with three rich-text notes, "Home" with one.
    std::string WriteDocument(const char* pszName, const char* pszPassphrase = nullptr)
    {
        CFolderList& folders = Folders();
        CXMLTree* pWork = folders.ResetFolders(CString());
        pWork->m_strName = "Work";
        for (const char* name : { "Alpha", "Beta", "Gamma" }) {
            std::string body = std::string("{\\rtf1 ") + name + " text}";
            pWork->InsertNote(name, NULL, NULL, 2, 0, body.c_str(), FALSE, FALSE, "");
        }
        CXMLTree* pHome = new CXMLTree;
        pHome->m_strName = "Home";
        pHome->InsertNote("Garden", NULL, NULL, 2, 0, "{\\rtf1 Garden text}", FALSE, FALSE, "");
        folders.m_arFolders.Add(pHome);
        for (CXMLTree* pFolder : { pWork, pHome })  // without the note a new folder starts with
            pFolder->DeleteNote(pFolder->GetElements()[0], nullptr);
        folders.m_iCurFolder = 0;
        SetForm(FALSE, pszPassphrase != nullptr, pszPassphrase ? pszPassphrase : "");
        std::string path = m_folder->Path() + pszName;
        EXPECT_TRUE(m_doc->OnSaveDocument(path.c_str()));
        SetForm(FALSE, FALSE, "");
        m_doc->OnNewDocument();
        return path;
    }

    // Answers the passphrase box: the text, then Enter.
    void AnswerPassphrase(const std::string& text)
    {
        HWND hBox = nullptr;
        ASSERT_TRUE(WaitFor([&] { return (hBox = PassphraseBox()) != nullptr; })) << program.BoxText();
        ASSERT_TRUE(WaitFor([&] { return ClassOf(program.Focus()) == "Edit"; })) << ClassOf(program.Focus());
        UserInput::Type(text);
        UserInput::Key(VK_RETURN);
        ASSERT_TRUE(WaitFor([&] { return !PassphraseBox(); }));
    }
    HWND PassphraseBox() const
    {
        HWND hBox = program.TopWindow("#32770");
        return hBox && TextOf(hBox) == "Enter a passphrase" ? hBox : nullptr;
    }
    // The message box in front: its text; Enter closes it.
    std::string DismissMessage()
    {
        std::string text;
        WaitFor([&] { return program.TopWindow("#32770") != nullptr; });
        text = program.BoxText();
        UserInput::Key(VK_RETURN);
        WaitFor([&] { return program.TopWindow("#32770") == nullptr; });
        return text;
    }
    // The program runs on with a new, empty, untitled document.
    void ExpectRunningWithEmptyDocument()
    {
        ASSERT_TRUE(WaitFor([&] { return program.Running() && program.Tree() && !program.TopWindow("#32770"); }))
            << program.BoxText() << (program.Running() ? "" : " ended with " + std::to_string(program.WaitForExit(0)));
        EXPECT_TRUE(WaitFor([&] { return program.TopLevelNames() == std::vector<std::string>{ "Note #1" }; }))
            << program.TopLevelNames().size();
        EXPECT_TRUE(WaitFor([&] { return TextOf(program.Frame()).find("Untitled") != std::string::npos; }))
            << TextOf(program.Frame());
    }

};

TEST_F(UserInputTest, TypingGoesIntoTheNoteAndNotesAreNamedFromTheKeyboard)
{
    StartAndFocusEditor();
    UserInput::Type("Body one");
    EXPECT_TRUE(ViewShows("Body one")) << program.ViewText();

    // Shift+Ins in the tree makes a note after the selected one, the name box takes the keys
    FocusTree();
    UserInput::Key(VK_INSERT, { VK_SHIFT });
    HWND hEdit = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (hEdit = TreeView_GetEditControl(program.Tree())) != nullptr; }))
        << program.BoxText();
    EXPECT_TRUE(WaitFor([&] { return program.Focus() == hEdit; })) << ClassOf(program.Focus());
    UserInput::Type("Second");
    UserInput::Key(VK_RETURN);
    ASSERT_TRUE(WaitFor([&] { return !TreeView_GetEditControl(program.Tree()); }));
    EXPECT_EQ((std::vector<std::string>{ "Note #1", "Second" }), program.TopLevelNames());
    EXPECT_TRUE(ViewShows("")) << program.ViewText();

    // F2 from the editor renames the selected note; Ctrl+V while naming pastes into the name only
    FocusEditor();
    UserInput::Key(VK_F2);
    ASSERT_TRUE(WaitFor([&] { return (hEdit = TreeView_GetEditControl(program.Tree())) != nullptr; }));
    EXPECT_TRUE(WaitFor([&] { return program.Focus() == hEdit; })) << ClassOf(program.Focus());
    UserInput::Type("Renamed");
    UserInput::Key(VK_RETURN);
    ASSERT_TRUE(WaitFor([&] { return !TreeView_GetEditControl(program.Tree()); }));
    EXPECT_EQ((std::vector<std::string>{ "Note #1", "Renamed" }), program.TopLevelNames());
    EXPECT_TRUE(ViewShows("")) << program.ViewText();

    // Esc ends a rename like Enter: the name typed so far is kept
    UserInput::Key(VK_F2);
    ASSERT_TRUE(WaitFor([&] { return TreeView_GetEditControl(program.Tree()) != nullptr; }));
    UserInput::Type("Kept");
    UserInput::Key(VK_ESCAPE);
    ASSERT_TRUE(WaitFor([&] { return !TreeView_GetEditControl(program.Tree()); }));
    EXPECT_EQ((std::vector<std::string>{ "Note #1", "Kept" }), program.TopLevelNames());
    EXPECT_TRUE(ViewShows("")) << program.ViewText();
}

TEST_F(UserInputTest, ClicksAndArrowKeysInTheTreeShowEachNote)
{
    std::string doc = WriteDocument("three.vlm");
    ASSERT_NO_FATAL_FAILURE(StartOn(doc));
    ASSERT_EQ((std::vector<std::string>{ "Alpha", "Beta", "Gamma" }), program.TopLevelNames());
    const char* bodies[] = { "Beta text", "Gamma text", "Alpha text" };
    for (int i : { 1, 2, 0 }) {
        program.ClickItem(program.TopLevelItem(i));
        EXPECT_TRUE(WaitFor([&] { return program.Selection() == program.TopLevelItem(i); })) << i;
        EXPECT_TRUE(ViewShows(bodies[(i + 2) % 3])) << i << ": " << program.ViewText();
    }
    ASSERT_EQ(program.Tree(), program.Focus());
    UserInput::Key(VK_DOWN);
    EXPECT_TRUE(WaitFor([&] { return program.Selection() == program.TopLevelItem(1); }));
    EXPECT_TRUE(ViewShows("Beta text")) << program.ViewText();
    UserInput::Key(VK_DOWN);
    EXPECT_TRUE(ViewShows("Gamma text")) << program.ViewText();
    UserInput::Key(VK_UP);
    EXPECT_TRUE(WaitFor([&] { return program.Selection() == program.TopLevelItem(1); }));
    EXPECT_TRUE(ViewShows("Beta text")) << program.ViewText();
}

TEST_F(UserInputTest, BothFoldersOfADocumentAreTabsAndAClickOnOneShowsItsNotes)
{
    std::string doc = WriteDocument("two folders.vlm");
    ASSERT_NO_FATAL_FAILURE(StartOn(doc));
    HWND hTabs = FindFolderTabs(program.Frame());
    ASSERT_NE(nullptr, hTabs);
    EXPECT_TRUE(WaitFor([&] { return ReadTabTexts(hTabs) == std::vector<std::string>{ "Work", "Home" }; }))
        << ReadTabTexts(hTabs).size();
    RECT rc = {};
    ASSERT_TRUE(TabCtrl_GetItemRect(hTabs, 1, &rc) || true);
    // the tab's rectangle travels through the program's memory
    RemoteBuffer buffer(program.m_pi.hProcess, sizeof(RECT));
    ASSERT_TRUE(::SendMessageA(hTabs, TCM_GETITEMRECT, 1, (LPARAM)buffer.At(0)));
    buffer.Read(&rc, sizeof rc);
    program.ClickWindow(hTabs, POINT{ (rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2 });
    EXPECT_TRUE(WaitFor([&] { return program.TopLevelNames() == std::vector<std::string>{ "Garden" }; }))
        << program.TopLevelNames().size();
    program.ClickItem(program.TopLevelItem(0));
    EXPECT_TRUE(ViewShows("Garden text")) << program.ViewText();
}

// A passphrase of every length and non-ASCII letters opens its document.
TEST_F(UserInputTest, AnEncryptedDocumentAsksForItsPassphrase)
{
    for (const char* passphrase : { "k", "Ölberg straße é", "0123456789012345678901234567890123456789012345678901234X" }) {
        std::string doc = WriteDocument("locked.vlm", passphrase);
        std::string bytes = TempFolder::ReadFile(doc);
        ASSERT_TRUE(program.Start(m_folder->Path(), "\"" + doc + "\"", false));
        AnswerPassphrase(passphrase);
        EXPECT_TRUE(WaitFor([&] { return program.Tree() && program.TopLevelNames().size() == 3; }))
            << passphrase << ": " << program.BoxText() << (program.Running() ? "" : " ended with " + std::to_string(program.WaitForExit(0)));
        EXPECT_TRUE(ViewShows("Alpha text")) << program.ViewText();
        EXPECT_EQ(bytes, TempFolder::ReadFile(doc));
        program.Kill();
    }
}

TEST_F(UserInputTest, AWrongPassphraseWarnsAndLeavesAnEmptyDocument)
{
    std::string doc = WriteDocument("locked.vlm", "right one");
    std::string bytes = TempFolder::ReadFile(doc);
    ASSERT_TRUE(program.Start(m_folder->Path(), "\"" + doc + "\"", false));
    AnswerPassphrase("wrong one");
    std::string message = DismissMessage();
    EXPECT_NE(std::string::npos, message.find("locked.vlm")) << message;
    EXPECT_NE(std::string::npos, message.find("passphrase")) << message;
    ExpectRunningWithEmptyDocument();
    EXPECT_EQ(bytes, TempFolder::ReadFile(doc));
}

TEST_F(UserInputTest, FileOpenOfAnEncryptedDocumentAsksForThePassphrase)
{
    std::string doc = WriteDocument("opened.vlm", "by the menu");
    StartAndFocusEditor();
    UserInput::Key('O', { VK_CONTROL });
    HWND hDlg = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (hDlg = program.TopWindow("#32770")) != nullptr; })) << program.BoxText();
    ASSERT_TRUE(program.EnterInBox(doc)) << program.Seen();
    AnswerPassphrase("by the menu");
    EXPECT_TRUE(WaitFor([&] { return program.TopLevelNames().size() == 3; })) << program.BoxText();
    EXPECT_NE(std::string::npos, TextOf(program.Frame()).find("opened")) << TextOf(program.Frame());

    // Cancel at the passphrase: an empty untitled document, the file untouched
    std::string bytes = TempFolder::ReadFile(doc);
    UserInput::Key('O', { VK_CONTROL });
    ASSERT_TRUE(WaitFor([&] { return program.TopWindow("#32770") != nullptr; }));
    ASSERT_TRUE(program.EnterInBox(doc)) << program.Seen();
    ASSERT_TRUE(WaitFor([&] { return PassphraseBox() != nullptr; }));
    UserInput::Key(VK_ESCAPE);
    ExpectRunningWithEmptyDocument();
    EXPECT_EQ(bytes, TempFolder::ReadFile(doc));
}

// Files that are not documents, or whose contents are damaged or cannot be reached, are named
// in the message; the program runs on with an untitled document, so Ctrl+S asks where to save
// and never puts an empty document in place of the file.
TEST_F(UserInputTest, ADamagedFileIsNamedAndTheProgramRunsOn)
{
    std::string notDocument = m_folder->Path() + "plain text.vlm";
    TempFolder::WriteFile(notDocument, "just some text, not a document");
    const std::string corpus = std::string(VELMORA_SOURCE_DIR) + "/tests/data/documents/";
    std::string damaged = m_folder->Path() + "damaged contents.vlm";
    TempFolder::WriteFile(damaged, TempFolder::ReadFile(corpus + "damaged-truncated-contents.vlm"));
    std::string cutOff = m_folder->Path() + "contents cut off.vlm";
    TempFolder::WriteFile(cutOff, TempFolder::ReadFile(corpus + "damaged-contents-cut-off-by-sibling-self-link.vlm"));
    std::string cutOffEncrypted = m_folder->Path() + "contents cut off, encrypted.vlm";
    TempFolder::WriteFile(cutOffEncrypted,
                          TempFolder::ReadFile(corpus + "damaged-contents-cut-off-by-sibling-loop-encrypted.vlm"));
    for (const std::string& path : { notDocument, damaged, cutOff, cutOffEncrypted, m_folder->Path() + "missing.vlm" }) {
        std::string bytes = TempFolder::ReadFile(path);
        ASSERT_TRUE(program.Start(m_folder->Path(), "\"" + path + "\"", false));
        std::string name = path.substr(path.rfind('\\') + 1);
        std::string message = DismissMessage();
        EXPECT_NE(std::string::npos, message.find(name)) << message;
        ExpectRunningWithEmptyDocument();
        program.Activate();
        UserInput::Key('S', { VK_CONTROL });
        EXPECT_NE(nullptr, program.WaitForWindow("Save As")) << name << ": " << program.BoxText();
        UserInput::Key(VK_ESCAPE);
        EXPECT_TRUE(WaitFor([&] { return !program.Window("Save As"); })) << name;
        EXPECT_EQ(bytes, TempFolder::ReadFile(path)) << name;
        program.Kill();
    }
}

// A document whose compound file is damaged but whole (a sibling link back to an
// entry met before) opens from the command line with the notes of its mended copy.
TEST_F(UserInputTest, AWholeButDamagedDocumentOpensWithItsNotes)
{
    std::string source = std::string(VELMORA_SOURCE_DIR) + "/tests/data/documents/whole-but-damaged-directory-link-loop.vlm";
    std::string damaged = m_folder->Path() + "damaged.vlm", mended = m_folder->Path() + "mended.vlm";
    std::string bytes = TempFolder::ReadFile(source);
    TempFolder::WriteFile(damaged, bytes);
    CompoundImage image(bytes);
    image.SetDword(image.EntryOffset("Bookmark") + CompoundImage::kRight, 0xFFFFFFFF);
    TempFolder::WriteFile(mended, image.Bytes());

    std::vector<std::vector<std::string>> names;
    for (const std::string& path : { mended, damaged }) {
        ASSERT_TRUE(program.Start(m_folder->Path(), "\"" + path + "\"")) << program.BoxText();
        std::string title = path.substr(path.rfind('\\') + 1);
        ASSERT_TRUE(WaitFor([&] { return TextOf(program.Frame()).find(title) != std::string::npos; }))
            << TextOf(program.Frame()) << " " << program.BoxText();
        EXPECT_TRUE(WaitFor([&] { return !program.TopLevelNames().empty(); }));
        EXPECT_EQ(nullptr, program.TopWindow("#32770")) << program.BoxText();
        names.push_back(program.TopLevelNames());
        program.Kill();
    }
    EXPECT_NE(std::vector<std::string>{ "Note #1" }, names[0]);
    EXPECT_EQ(names[0], names[1]);
    EXPECT_EQ(bytes, TempFolder::ReadFile(damaged));
}

// The first line of the editor's text (a copied last paragraph brings its line end along).
std::string FirstLine(const std::string& text) { return text.substr(0, text.find_first_of("\r\n")); }

std::string ClipboardText()
{
    std::string text;
    if (::OpenClipboard(nullptr)) {
        if (HANDLE h = ::GetClipboardData(CF_TEXT)) {
            text = static_cast<const char*>(::GlobalLock(h));
            ::GlobalUnlock(h);
        }
        ::CloseClipboard();
    }
    return text;
}

void SetClipboardText(const std::string& text)
{
    if (!::OpenClipboard(nullptr))
        return;
    ::EmptyClipboard();
    HGLOBAL h = ::GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
    memcpy(::GlobalLock(h), text.c_str(), text.size() + 1);
    ::GlobalUnlock(h);
    ::SetClipboardData(CF_TEXT, h);
    ::CloseClipboard();
}

TEST_F(UserInputTest, EditKeysCopyPasteAndUndoInTheEditor)
{
    StartAndFocusEditor();
    UserInput::Type("abc");
    ASSERT_TRUE(ViewShows("abc"));
    UserInput::Key('A', { VK_CONTROL });
    UserInput::Key('C', { VK_CONTROL });
    UserInput::Key(VK_END);
    UserInput::Key('V', { VK_CONTROL });
    EXPECT_TRUE(WaitFor([&] { return FirstLine(program.ViewText()) == "abcabc"; })) << program.ViewText();
    UserInput::Key('Z', { VK_CONTROL });
    EXPECT_TRUE(ViewShows("abc")) << program.ViewText();

    // Edit > Copy from the menu copies only while something is selected
    SetClipboardText("before");
    UserInput::Key(VK_END);
    ASSERT_TRUE(program.OpenMenu('E')) << program.Seen();
    UserInput::Key('C');
    UserInput::Key(VK_ESCAPE);
    // the menu closed and whatever it sent handled
    ASSERT_TRUE(WaitFor([&] { return !program.TopWindow("#32768"); })) << program.Seen();
    ::WaitForInputIdle(program.m_pi.hProcess, kStateLimitMs);
    EXPECT_EQ("before", ClipboardText());
    UserInput::Key(VK_HOME, { VK_SHIFT });
    ASSERT_TRUE(program.OpenMenu('E')) << program.Seen();
    UserInput::Key('C');
    EXPECT_TRUE(WaitFor([&] { return ClipboardText() == "abc"; })) << ClipboardText();
    // and Edit > Delete removes the selection
    ASSERT_TRUE(program.OpenMenu('E')) << program.Seen();
    UserInput::Key('D');
    EXPECT_TRUE(ViewShows("")) << program.ViewText();
}

TEST_F(UserInputTest, TheFontSizeComboSizesTheSelectedWord)
{
    StartAndFocusEditor();
    UserInput::Type("word");
    UserInput::Key(VK_HOME, { VK_SHIFT });
    HWND hSize = program.Child("ComboBox", kFontSizeCombo);
    HWND hName = program.Child("ComboBox", kFontNameCombo);
    ASSERT_NE(nullptr, hSize);
    ASSERT_NE(nullptr, hName);
    EXPECT_TRUE(WaitFor([&] { return ::IsWindowEnabled(hSize) && ::IsWindowEnabled(hName); }));
    // a click in the box, the size selected by keys (a double click on a loaded machine can
    // arrive as two clicks); a new size, Enter
    HWND hSizeEdit = ::FindWindowExA(hSize, nullptr, "Edit", nullptr);
    ASSERT_NE(nullptr, hSizeEdit);
    POINT pt = { 6, 6 };
    ::ClientToScreen(hSizeEdit, &pt);
    UserInput::Click(pt);
    ASSERT_TRUE(WaitFor([&] { return program.Focus() == hSizeEdit; }));
    UserInput::Key(VK_END);
    UserInput::Key(VK_HOME, { VK_SHIFT });
    UserInput::Type("20");
    EXPECT_TRUE(WaitFor([&] { return TextOf(hSize) == "20"; })) << TextOf(hSize);
    UserInput::Key(VK_RETURN);
    EXPECT_TRUE(WaitFor([&] { return program.ViewCharFormat().yHeight == 400; }))
        << program.ViewCharFormat().yHeight;
}

TEST_F(UserInputTest, SaveAsThroughTheFileDialogThenExitAndStartAgain)
{
    std::string doc = m_folder->Path() + "saved.vlm";
    StartAndFocusEditor();
    UserInput::Type("First text");
    FocusTree();
    UserInput::Key(VK_INSERT, { VK_SHIFT });
    ASSERT_TRUE(WaitFor([&] { return TreeView_GetEditControl(program.Tree()) != nullptr; }));
    UserInput::Type("Second");
    UserInput::Key(VK_RETURN);
    ASSERT_TRUE(WaitFor([&] { return !TreeView_GetEditControl(program.Tree()); }));
    FocusEditor();
    UserInput::Type("Other text");
    // File > Save As... by the menu's keys
    ASSERT_TRUE(program.OpenMenu('F')) << program.Seen();
    UserInput::Key('A');
    ASSERT_TRUE(WaitFor([&] { return program.TopWindow("#32770") != nullptr; })) << program.BoxText();
    ASSERT_TRUE(program.EnterInBox(doc)) << program.Seen();
    ASSERT_TRUE(WaitFor([&] { return TextOf(program.Frame()).find("saved") != std::string::npos; }))
        << TextOf(program.Frame()) << " / " << program.BoxText();
    // File > Exit
    ASSERT_TRUE(program.OpenMenu('F')) << program.Seen();
    UserInput::Key('X');
    EXPECT_EQ(0, program.WaitForExit()) << program.Seen();

    // the note that was selected comes back selected
    ProgramDriver again;
    ASSERT_TRUE(again.Start(m_folder->Path(), "\"" + doc + "\"")) << again.BoxText();
    EXPECT_EQ((std::vector<std::string>{ "Note #1", "Second" }), again.TopLevelNames());
    EXPECT_TRUE(WaitFor([&] { return again.ViewText() == "Other text"; })) << again.ViewText();
    again.Activate();
    again.ClickItem(again.TopLevelItem(0));
    EXPECT_TRUE(WaitFor([&] { return again.ViewText() == "First text"; })) << again.ViewText();
    again.Kill();
}

// The note a new document starts with, deleted by the user before the first save: the
// saved document opens again with the note that is left.
TEST_F(UserInputTest, ADocumentSavedAfterItsFirstNoteWasDeletedOpensAgain)
{
    std::string doc = m_folder->Path() + "first-deleted.vlm";
    StartAndFocusEditor();
    UserInput::Key(VK_F5);
    ASSERT_TRUE(WaitFor([&] { return program.Focus() == program.Tree(); }));
    UserInput::Key(VK_INSERT, { VK_SHIFT });
    ASSERT_TRUE(WaitFor([&] { return TreeView_GetEditControl(program.Tree()) != nullptr; }));
    UserInput::Type("Kept");
    UserInput::Key(VK_RETURN);
    ASSERT_TRUE(WaitFor([&] { return !TreeView_GetEditControl(program.Tree()); }));
    UserInput::Key(VK_F6);
    UserInput::Type("Kept text");
    UserInput::Key(VK_F5);
    UserInput::Key(VK_UP);
    ASSERT_TRUE(WaitFor([&] { return program.Selection() == program.TopLevelItem(0); }));
    UserInput::Key(VK_DELETE);
    ASSERT_TRUE(WaitFor([&] { return program.TopLevelNames() == std::vector<std::string>{ "Kept" }; }))
        << program.BoxText();
    UserInput::Key('S', { VK_CONTROL });
    ASSERT_TRUE(WaitFor([&] { return program.TopWindow("#32770") != nullptr; })) << program.BoxText();
    ASSERT_TRUE(program.EnterInBox(doc)) << program.Seen();
    ASSERT_TRUE(WaitFor([&] { return TextOf(program.Frame()).find("first-deleted") != std::string::npos; }))
        << TextOf(program.Frame()) << " / " << program.BoxText();
    ASSERT_TRUE(program.Activate()) << program.Seen();
    UserInput::Key(VK_F4, { VK_MENU });
    EXPECT_EQ(0, program.WaitForExit()) << program.Seen();

    ProgramDriver again;
    ASSERT_TRUE(again.Start(m_folder->Path(), "\"" + doc + "\"")) << again.BoxText();
    EXPECT_EQ(std::vector<std::string>{ "Kept" }, again.TopLevelNames()) << again.BoxText();
    EXPECT_TRUE(WaitFor([&] { return again.ViewText() == "Kept text"; })) << again.ViewText();
    again.Kill();
}

// With "save by switch" on, going to another program saves the changes into the document's
// own file; an untitled document is left alone.
TEST_F(UserInputTest, SwitchingToAnotherProgramSavesTheDocument)
{
    std::string doc = WriteDocument("switch.vlm");
    ::WritePrivateProfileStringA("Settings", "m_bAutoSaveBySwitch", "1", (*m_folder / "VlmSettings.ini").c_str());
    std::string before = TempFolder::ReadFile(doc);
    StartAndFocusEditor("\"" + doc + "\"");
    UserInput::Type("more ");
    // a window of another program, clicked
    HWND hOther = ::CreateWindowExA(0, "STATIC", "other", WS_POPUP | WS_VISIBLE | WS_BORDER | SS_NOTIFY, 900, 700, 200, 100,
                                    nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(WaitFor([&] { return ::WindowFromPoint(POINT{ 1000, 750 }) == hOther; }));
    UserInput::Click(POINT{ 1000, 750 });
    EXPECT_TRUE(WaitFor([&] { return TempFolder::ReadFile(doc) != before; }));
    EXPECT_TRUE(FileExists((doc + ".1.bak").c_str()));
    MSG msg;  // the click's messages to that window, which this thread never pumped
    while (::PeekMessageA(&msg, hOther, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE))
        ;
    ::DestroyWindow(hOther);

    // the saved text is there at the next start
    program.Kill();
    ASSERT_TRUE(program.Start(m_folder->Path(), "\"" + doc + "\"")) << program.BoxText();
    EXPECT_TRUE(ViewShows("Alpha textmore ")) << program.ViewText();
}

// Each shortcut shown beside an enabled row of File, Notes, Folders and View, pressed where a
// user presses it, and what it visibly does.
TEST_F(UserInputTest, EveryShownShortcutOfAnEnabledRowRunsItsCommand)
{
    StartAndFocusEditor();
    HWND hTabs = FindFolderTabs(program.Frame());
    auto noteCount = [&] { return (int)TreeView_GetCount(program.Tree()); };
    auto boxTitled = [&](const char* pszTitle) {
        return WaitFor([&] { HWND h = program.TopWindow("#32770"); return h && TextOf(h) == pszTitle; });
    };
    auto closeBox = [&] {
        UserInput::Key(VK_ESCAPE);
        return WaitFor([&] { return program.TopWindow("#32770") == nullptr; });
    };
    auto naming = [&] { return WaitFor([&] { return TreeView_GetEditControl(program.Tree()) != nullptr; }); };
    auto endNaming = [&] {
        UserInput::Key(VK_RETURN);
        return WaitFor([&] { return TreeView_GetEditControl(program.Tree()) == nullptr; });
    };

    // View > Focus To Tree, Focus To Editor
    UserInput::Key(VK_F5);
    EXPECT_TRUE(WaitFor([&] { return program.Focus() == program.Tree(); })) << "F5";
    UserInput::Key(VK_F6);
    EXPECT_TRUE(WaitFor([&] { return program.Focus() == program.View(); })) << "F6";
    // Ctrl+Insert copies and leaves the insert/overwrite pane; Insert alone flips it, once a press
    UserInput::Key(VK_INSERT, { VK_CONTROL });
    UserInput::Key(VK_INSERT);
    EXPECT_TRUE(WaitFor([&] { return program.StatusPane(6) == "OVR"; })) << program.StatusPane(6);
    UserInput::Key(VK_INSERT);
    EXPECT_TRUE(WaitFor([&] { return program.StatusPane(6) == "INS"; })) << program.StatusPane(6);
    // Notes > Rename, Notes > Advanced... > Description, from the editor
    UserInput::Key(VK_F2);
    EXPECT_TRUE(naming()) << "F2";
    EXPECT_TRUE(endNaming());
    UserInput::Key(VK_F2, { VK_SHIFT });
    EXPECT_TRUE(boxTitled("Enter a description")) << "Shift+F2: " << program.BoxText();
    EXPECT_TRUE(closeBox());
    // Notes > New Note, New Subnote, Delete Subnotes, Delete, in the tree
    UserInput::Key(VK_F5);
    UserInput::Key(VK_INSERT, { VK_SHIFT });
    EXPECT_TRUE(naming()) << "Shift+Ins";
    EXPECT_TRUE(endNaming());
    EXPECT_EQ(2, noteCount()) << "Shift+Ins";
    UserInput::Key(VK_INSERT);
    EXPECT_TRUE(naming()) << "Ins";
    EXPECT_TRUE(endNaming());
    EXPECT_EQ(3, noteCount()) << "Ins";
    EXPECT_NE(nullptr, TreeView_GetParent(program.Tree(), program.Selection())) << "Ins makes a sub-note";
    UserInput::Key(VK_UP);
    UserInput::Key(VK_DELETE, { VK_CONTROL });
    EXPECT_TRUE(WaitFor([&] { return noteCount() == 2; })) << "Ctrl+Del";
    UserInput::Key(VK_DELETE);
    EXPECT_TRUE(WaitFor([&] { return noteCount() == 1; })) << "Del";
    // Folders > New, Rename, Delete
    UserInput::Key(VK_F7);
    EXPECT_TRUE(WaitFor([&] { return ReadTabTexts(hTabs).size() == 2; })) << "F7";
    UserInput::Key(VK_F7, { VK_SHIFT });
    EXPECT_TRUE(boxTitled("Enter a new name")) << "Shift+F7: " << program.BoxText();
    UserInput::Key('A', { VK_CONTROL });
    UserInput::Type("Renamed");
    UserInput::Key(VK_RETURN);
    EXPECT_TRUE(WaitFor([&] { auto t = ReadTabTexts(hTabs); return t.size() == 2 && t[1] == "Renamed"; }))
        << "Shift+F7";
    UserInput::Key(VK_F7, { VK_CONTROL });
    EXPECT_TRUE(WaitFor([&] { return ReadTabTexts(hTabs).size() == 1; })) << "Ctrl+F7";
    // File > Save (of an untitled document: Save As), Open, New
    UserInput::Key('S', { VK_CONTROL });
    EXPECT_TRUE(WaitFor([&] { return program.TopWindow("#32770") != nullptr; })) << "Ctrl+S";
    EXPECT_TRUE(closeBox());
    UserInput::Key('O', { VK_CONTROL });
    EXPECT_TRUE(WaitFor([&] { return program.TopWindow("#32770") != nullptr; })) << "Ctrl+O";
    EXPECT_TRUE(closeBox());
    UserInput::Key('N', { VK_CONTROL });
    EXPECT_TRUE(WaitFor([&] { return program.TopWindow("#32770") != nullptr; })) << "Ctrl+N asks first";
    UserInput::Key('N');  // do not save
    EXPECT_TRUE(WaitFor([&] { return program.TopLevelNames() == std::vector<std::string>{ "Note #1" }; }))
        << "Ctrl+N";
    // File > Exit
    UserInput::Key(VK_F4, { VK_MENU });
    EXPECT_EQ(0, program.WaitForExit()) << "Alt+F4: " << program.BoxText();
}

TEST_F(UserInputTest, TheInternalLinkDialogTakesAFolderAndANoteByClicksAndTheSavedNoteHoldsTheLink)
{
    const std::string path = WriteDocument("links.vlm");
    StartAndFocusEditor("\"" + path + "\"");
    UserInput::Key('A', { VK_CONTROL });
    UserInput::Type("XXYY");
    UserInput::Key(VK_LEFT);
    UserInput::Key(VK_LEFT);
    UserInput::Key('H', { VK_CONTROL, VK_SHIFT });
    HWND hDlg = nullptr;
    ASSERT_TRUE(WaitFor([&] {
        hDlg = program.TopWindow("#32770");
        return hDlg && TextOf(hDlg) == "Insert Internal Hyperlink";
    })) << program.BoxText();
    EXPECT_EQ("", TextOf(::GetDlgItem(hDlg, IDC_LINK_TEXT))) << "no selection, no text";
    program.ClickCenter(::GetDlgItem(hDlg, IDC_LINK_TEXT));
    UserInput::Type("see it");

    HWND hFolders = ::GetDlgItem(hDlg, IDC_LINK_FOLDERS);
    ASSERT_EQ(2, (int)::SendMessageA(hFolders, LB_GETCOUNT, 0, 0));
    int nRowHeight = (int)::SendMessageA(hFolders, LB_GETITEMHEIGHT, 0, 0);
    program.ClickWindow(hFolders, POINT{ 20, nRowHeight + nRowHeight / 2 });  // "Home"
    HWND hNotes = ::GetDlgItem(hDlg, IDC_LINK_NOTES);
    ASSERT_TRUE(WaitFor([&] { return program.ItemText(TreeView_GetRoot(hNotes), hNotes) == "Garden"; }));
    program.ClickItem(TreeView_GetRoot(hNotes), hNotes);
    program.ClickCenter(::GetDlgItem(hDlg, IDOK));
    ASSERT_TRUE(WaitFor([&] { return !::IsWindow(hDlg); })) << program.BoxText();
    // a rich edit that keeps fields shows the typed text; Wine's drops them, and the link goes in as
    // its text, parted by blanks from the letters beside it
    const std::string strLink = "wais://Home:Garden/+_+/see+it";
    ASSERT_TRUE(WaitFor([&] {
        const std::string text = program.ViewText();
        return text == "XXsee itYY" || text == "XX " + strLink + " YY";
    })) << program.ViewText();
    // a click on the link's middle opens its note
    RemoteBuffer point(program.m_pi.hProcess, sizeof(POINTL));
    ::SendMessageA(program.View(), EM_POSFROMCHAR, (WPARAM)point.At(0), 7);
    POINTL ptLink = {};
    point.Read(&ptLink, sizeof ptLink);
    program.ClickWindow(program.View(), POINT{ ptLink.x + 2, ptLink.y + 5 });
    EXPECT_TRUE(WaitFor([&] { return program.ViewText() == "Garden text"; })) << program.ViewText();
    UserInput::Key('S', { VK_CONTROL });
    EXPECT_TRUE(WaitFor([&] { return FileExists((path + ".1.bak").c_str()) != FALSE; })) << program.BoxText();
    EXPECT_EQ(0, program.Close()) << program.BoxText();
    ASSERT_TRUE(Open(path));
    CXMLTree& work = *Folders().m_arFolders[0];
    CBaseContentNode* pBody = work.GetNoteBody(work.GetElements()[0]);
    ASSERT_NE(nullptr, pBody);
    EXPECT_NE(-1, pBody->m_strText.Find(strLink.c_str())) << (const char*)pBody->m_strText;
}

// The caption buttons are drawn with the Marlett font: without it they show as letters.
TEST(SystemFonts, TheCaptionButtonsFontIsThere)
{
    HDC hdc = ::GetDC(nullptr);
    LOGFONTA lf = {};
    lstrcpyA(lf.lfFaceName, "Marlett");
    lf.lfCharSet = DEFAULT_CHARSET;
    bool bFound = false;
    ::EnumFontFamiliesExA(hdc, &lf, [](const LOGFONTA*, const TEXTMETRICA*, DWORD, LPARAM l) -> int {
        *reinterpret_cast<bool*>(l) = true;
        return 0;
    }, (LPARAM)&bFound, 0);
    ::ReleaseDC(nullptr, hdc);
    EXPECT_TRUE(bFound);
}

}  // namespace
