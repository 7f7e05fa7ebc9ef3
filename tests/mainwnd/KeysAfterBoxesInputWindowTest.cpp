// Where the keys are in Velmora.exe after a box, and after a new folder: the window that had
// them before the box has them again, and what the user types next goes there.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>
#include <algorithm>
#include <initializer_list>
#include <utility>
#include <string>
#include "model/FolderList.h"
#include "model/XMLTree.h"
#include "support/ProgramFixture.h"

namespace {

// Starts the program on a saved document, drives it with simulated keys and clicks, and checks
// which window has the focus once a dialog has closed. The tests put the focus in the tree or the
// note, open a box or make a folder, and then poll for the focus and the text. Several also send
// one more key, because its effect shows where input really lands. The steps depend on order: the
// document is saved before the start, the program is activated before the first key, and a box
// must be up before it is answered.
class KeysAfterBoxesInput : public ProgramFixture
{
protected:
    KeysAfterBoxesInput() : ProgramFixture("KeysAfterBoxes") {}

    // Folder "Work": Plan (shown) and Archive; bAskDelete: Del asks before it deletes.
    void StartWithDocument(bool bAskDelete = false)
    {
        // A null value removes the DelNode key instead of writing an empty one. This has to come
        // before the program starts on the document below.
        if (bAskDelete)
            ::WritePrivateProfileStringA("Settings", "DelNode", nullptr, (*m_folder / "VlmSettings.ini").c_str());
        OneFolder("Work", [](CXMLTree& work) {
            XMLelement* pPlan = work.InsertNote("Plan", NULL, NULL, 2, 0, "{\\rtf1 Hello}", FALSE, FALSE, "");
            work.InsertNote("Archive", NULL, NULL, 2, 0, "{\\rtf1 Archive text}", FALSE, FALSE, "");
            pPlan->SetValue("selected", "true");
        });
        Folders().m_iCurFolder = 0;
        ASSERT_NO_FATAL_FAILURE(StartOnSaved());
        ASSERT_TRUE(program.Activate());
        // Waits for the text as well as the selection, so that no test sends keys while the view
        // is still without the note's content.
        ASSERT_TRUE(WaitFor([&] { return Selected() == "Plan" && program.ViewText() == "Hello"; }))
            << Selected() << " " << program.ViewText();
    }
    std::string Selected() const { return program.ItemText(program.Selection()); }
    // The null test matters: with no window focused, a null hWnd would otherwise compare equal and
    // pass.
    bool KeysIn(HWND hWnd) const { return WaitFor([&] { return hWnd && program.Focus() == hWnd; }); }
    void FocusTree()
    {
        UserInput::Key(VK_F5);  // Focus To Tree
        ASSERT_TRUE(KeysIn(program.Tree())) << ClassOf(program.Focus());
    }
    HWND WaitForBox() const
    {
        HWND hBox = nullptr;
        // "#32770" is the window class of standard dialogs, message boxes included. The box must
        // also be in the foreground, or the next key could go to another window. Each poll assigns
        // hBox anew, so it is null if the last one found no box.
        WaitFor([&] { return (hBox = program.TopWindow("#32770")) != nullptr && ::GetForegroundWindow() == hBox; });
        return hBox;
    }
    bool WaitForNoBox() const { return WaitFor([&] { return program.TopWindow("#32770") == nullptr; }); }
    // The button of the box with the text, its mnemonic's "&" left out.
    static HWND Button(HWND hBox, const std::string& text)
    {
        // The callback cannot capture, so this pair carries the wanted text in and the found
        // window out through the single LPARAM.
        std::pair<const std::string*, HWND> search(&text, nullptr);
        ::EnumChildWindows(hBox, [](HWND h, LPARAM l) -> BOOL {
            auto* p = reinterpret_cast<std::pair<const std::string*, HWND>*>(l);
            std::string caption = TextOf(h);
            // Works on a copy of the caption: "&No" becomes "No" and then matches the text "No".
            caption.erase(std::remove(caption.begin(), caption.end(), '&'), caption.end());
            if (caption == *p->first)
                p->second = h;
            // Returning FALSE ends the enumeration, so the first match is the one returned.
            return p->second == nullptr;
        }, (LPARAM)&search);
        return search.second;
    }
};

TEST_F(KeysAfterBoxesInput, DeleteAnsweredNoLeavesTheKeysInTheTreeAndTheNoteWhole)
{
    StartWithDocument(true);
    FocusTree();
    // The second round shows that Del still reaches the tree after the first box has closed.
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        UserInput::Key(VK_DELETE);
        HWND hBox = WaitForBox();
        ASSERT_TRUE(hBox) << "Del in the tree asks; keys in " << ClassOf(program.Focus()) << " " << program.ViewText();
        ASSERT_TRUE(Button(hBox, "No")) << program.BoxText();
        program.ClickCenter(Button(hBox, "No"));
        ASSERT_TRUE(WaitForNoBox()) << program.BoxText();
        EXPECT_TRUE(KeysIn(program.Tree())) << ClassOf(program.Focus());
    }
    EXPECT_EQ("Hello", program.ViewText());
    EXPECT_EQ("Plan", Selected());
}

TEST_F(KeysAfterBoxesInput, EachBoxGivesTheKeysBackWhereTheyWere)
{
    StartWithDocument();
    // A row uses either a key with its modifiers or a command; nCommand 0 means the key is
    // pressed.
    const struct
    {
        const char* pszBox;
        WORD vk;
        std::initializer_list<WORD> modifiers;
        UINT nCommand;  // a menu row without a key, chosen from the menu
    } kBoxes[] = {
        { "Settings", VK_F9, {}, 0 },
        { "File Properties", VK_RETURN, { VK_CONTROL, VK_MENU }, 0 },
        { "External Tools", VK_F11, {}, 0 },
        { "Description", VK_F2, { VK_SHIFT }, 0 },
        { "Stats", VK_RETURN, { VK_SHIFT }, 0 },
        { "Find Notes by Name", 0, {}, 32869 },
        { "Note Settings", 0, {}, 35299 },
    };
    for (const auto& box : kBoxes) {
        SCOPED_TRACE(box.pszBox);
        ASSERT_NO_FATAL_FAILURE(FocusTree());
        // Posted, not sent: SendMessage would not return while a modal box is open, and the Escape
        // that closes it comes from this same test.
        if (box.nCommand)
            ::PostMessageA(program.Frame(), WM_COMMAND, box.nCommand, 0);
        else
            UserInput::Key(box.vk, box.modifiers);
        ASSERT_TRUE(WaitForBox()) << program.Seen();
        UserInput::Key(VK_ESCAPE);
        ASSERT_TRUE(WaitForNoBox()) << program.BoxText();
        ASSERT_TRUE(KeysIn(program.Tree())) << ClassOf(program.Focus());
        // the next key goes to the tree: Down selects the next note
        UserInput::Key(VK_DOWN);
        EXPECT_TRUE(WaitFor([&] { return Selected() == "Archive"; })) << Selected();
        UserInput::Key(VK_UP);
        // Back on "Plan", so the next row starts from the same selection and its Down again leads
        // to "Archive".
        ASSERT_TRUE(WaitFor([&] { return Selected() == "Plan"; })) << Selected();
        EXPECT_TRUE(WaitFor([&] { return program.ViewText() == "Hello"; })) << program.ViewText();
    }
}

TEST_F(KeysAfterBoxesInput, ABoxOpenedFromTheNoteGivesTheKeysBackToTheNote)
{
    StartWithDocument();
    program.ClickCenter(program.View());
    ASSERT_TRUE(KeysIn(program.View())) << ClassOf(program.Focus());
    UserInput::Key(VK_F9);
    ASSERT_TRUE(WaitForBox()) << program.Seen();
    UserInput::Key(VK_ESCAPE);
    ASSERT_TRUE(WaitForNoBox()) << program.BoxText();
    EXPECT_TRUE(KeysIn(program.View())) << ClassOf(program.Focus());
}

// Go to Line from the tree puts the keys into the plain-text note before its box opens: after the
// box they are there, and what is typed goes to the start of the chosen line.
TEST_F(KeysAfterBoxesInput, GoToLineFromTheTreeLeavesTheKeysAtTheChosenLine)
{
    OneFolder("Work", [](CXMLTree& work) {
        work.InsertNote("Plan", NULL, NULL, 2, 0, "{\\rtf1 Hello}", FALSE, FALSE, "")->SetValue("selected", "true");
        work.InsertNote("Lines", NULL, NULL, 0, 0, "one\r\ntwo\r\nthree", FALSE, FALSE, "");
    });
    Folders().m_iCurFolder = 0;
    ASSERT_NO_FATAL_FAILURE(StartOnSaved());
    ASSERT_TRUE(program.Activate());
    // Item indexes start at 0, so 1 is "Lines", the second note.
    program.ClickItem(program.TopLevelItem(1));
    HWND hEditor = nullptr;
    ASSERT_TRUE(WaitFor([&] {
        // The editor window can exist before its text is loaded, so the text must begin with "one"
        // too.
        return (hEditor = program.Child("Scintilla")) != nullptr && program.EditorText(hEditor).find("one") == 0;
    }));
    FocusTree();
    UserInput::Key('G', { VK_CONTROL });
    ASSERT_TRUE(WaitForBox()) << program.Seen();
    UserInput::Type("2");
    UserInput::Key(VK_RETURN);
    ASSERT_TRUE(WaitForNoBox()) << program.BoxText();
    EXPECT_TRUE(KeysIn(hEditor)) << ClassOf(program.Focus());
    UserInput::Type("X");
    EXPECT_TRUE(WaitFor([&] { return program.EditorText(hEditor) == "one\r\nXtwo\r\nthree"; }))
        << program.EditorText(hEditor);
    EXPECT_EQ("Lines", Selected());
}

TEST_F(KeysAfterBoxesInput, ANewFolderShowsItsFirstNoteWithTheKeysInTheTree)
{
    StartWithDocument();
    FocusTree();
    UserInput::Key(VK_F7);
    // The whole list is compared, so "Plan" and "Archive" of the earlier folder must be gone from
    // the tree.
    ASSERT_TRUE(WaitFor([&] { return program.TopLevelNames() == std::vector<std::string>{ "Note #1" }; }));
    EXPECT_TRUE(WaitFor([&] { return Selected() == "Note #1"; })) << "selected: " << Selected();
    EXPECT_TRUE(KeysIn(program.Tree())) << ClassOf(program.Focus());
    ASSERT_TRUE(program.View()) << "the note's view shows";
    // F6 puts the keys into the note, which takes what is typed
    UserInput::Key(VK_F6);
    ASSERT_TRUE(KeysIn(program.View())) << ClassOf(program.Focus());
    UserInput::Type("Typed");
    // An exact match also shows that the new note was empty before the typing.
    EXPECT_TRUE(WaitFor([&] { return program.ViewText() == "Typed"; })) << program.ViewText();
    EXPECT_EQ("Note #1", Selected());
}

}  // namespace
