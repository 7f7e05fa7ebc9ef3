// A picture in the middle of a rich-text note of Velmora.exe, put there with Insert > Picture...
// or brought by the note itself: the text after it is never cut off what the note stores.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>
#include <string>
#include <vector>
#include "model/BaseContentNode.h"
#include "model/FolderList.h"
#include "model/XMLTree.h"
#include "support/ProgramFixture.h"
#include "support/ProgramMenuRows.h"
#include "support/RtfPictures.h"
#include "support/ScreenFile.h"
#include "tooltip/CeXDib.h"

namespace
{
const UINT kInsertPicture = 35232;
const char* const kWords = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 alpha beta gamma\\par}";

class RTFViewPictureProgramTest : public ProgramFixture
{
protected:
    RTFViewPictureProgramTest() : ProgramFixture("RTFViewPicture") {}

    // Saves a document of the rich-text note "Words" with the body (and a note "Other" after it
    // when asked), and starts the program on it.
    void StartOnWords(const std::string& body, bool bOther = false)
    {
        OneFolder("Notes", [&](CXMLTree& folder) {
            folder.InsertNote("Words", NULL, NULL, 2, 0, body.c_str(), FALSE, FALSE, "");
            if (bOther)
                folder.InsertNote("Other", NULL, NULL, 2, 0, "{\\rtf1\\ansi other text\\par}", FALSE, FALSE, "");
        });
        Folders().m_iCurFolder = 0;
        SetForm(FALSE, FALSE, "");
        ASSERT_NO_FATAL_FAILURE(m_path = SaveDocument());
        ASSERT_NO_FATAL_FAILURE(StartOn(m_path));
        ASSERT_TRUE(WaitFor([&] { return program.ViewText().find("beta gamma") != std::string::npos; }))
            << program.Seen();
    }
    // A click into the note, then the caret after "alpha " with the keys.
    void CaretAfterAlpha()
    {
        HWND hView = program.View();
        program.ClickCenter(hView);
        ASSERT_TRUE(WaitFor([&] { return program.Focus() == hView; })) << program.Seen();
        UserInput::Key(VK_HOME, {VK_CONTROL});
        for (int i = 0; i < 6; ++i)
            UserInput::Key(VK_RIGHT);
        ASSERT_TRUE(WaitFor([&] { return ::SendMessageA(hView, EM_GETSEL, 0, 0) == MAKELONG(6, 6); }))
            << std::hex << ::SendMessageA(hView, EM_GETSEL, 0, 0);
    }
    // "alpha ", one object, "beta gamma", and what follows.
    bool ShowsPictureAmidTheWords() const
    {
        const std::string text = program.ViewText();
        return text.compare(0, 6, "alpha ") == 0 && text.compare(7, 10, "beta gamma") == 0;
    }
    void SaveAndExit()
    {
        UserInput::Key('S', {VK_CONTROL});
        ASSERT_NO_FATAL_FAILURE(Exit());
    }
    // Folders > Folder Settings, OK: the tree is made anew from the folder, twice; each of the
    // three stores on the way is refused, the user is told once, and the view keeps the edit.
    void RefillRefusedThroughFolderSettings()
    {
        ASSERT_NO_FATAL_FAILURE(OkFolderSettings());
        // the box in front, holding the keys (the settings dialog may still be the first one found)
        HWND hBox = nullptr;
        ASSERT_TRUE(WaitFor([&] {
            hBox = program.TopWindow("#32770");
            return hBox && program.BoxText().find("\"Words\" cannot be stored") != std::string::npos &&
                   ::GetAncestor(program.Focus(), GA_ROOT) == hBox;
        })) << program.Seen();
        UserInput::Key(VK_RETURN);
        ASSERT_TRUE(WaitFor([&] { return !::IsWindow(hBox); })) << program.Seen();
        // the rest of the refill has run once the frame answers
        DWORD_PTR dwResult = 0;
        ASSERT_TRUE(::SendMessageTimeoutA(program.Frame(), WM_NULL, 0, 0, SMTO_NORMAL, kStateLimitMs, &dwResult));
        EXPECT_EQ("no box", program.BoxText());
        EXPECT_TRUE(WaitFor([&] { return ShowsPictureAmidTheWords(); })) << program.ViewText();
        EXPECT_NE(std::string::npos, program.ViewText().find("gamma delta")) << "the refill keeps the edit shown";
    }
    // The box that keeps the note, looked at; Enter closes it.
    void ExpectTheNoteStaysShown(const char* pszShot)
    {
        HWND hBox = nullptr;
        ASSERT_TRUE(WaitFor([&] {
            hBox = program.TopWindow("#32770");
            return program.BoxShows(
                       "The note \"Words\" cannot be stored: the rich-text control stopped writing it before its end, "
                       "at something in it that it cannot write (a picture or an object).\nIt stays shown with what it "
                       "holds. Remove that picture or object to store it, or undo the changes to leave the note.") &&
                   ::GetAncestor(program.Focus(), GA_ROOT) == hBox;
        })) << program.Seen();
        LookAt(pszShot);
        UserInput::Key(VK_RETURN);
        ASSERT_TRUE(WaitFor([&] { return !::IsWindow(hBox); })) << program.Seen();
        EXPECT_EQ("Words", Selected());
        EXPECT_NE(std::string::npos, program.ViewText().find("gamma delta")) << program.ViewText();
    }
    std::string Selected() const { return program.ItemText(program.Selection()); }
    // A click into the view, then Ctrl+End: the caret at the end of the note.
    void CaretAtTheEnd() const
    {
        HWND hView = program.View();
        program.ClickCenter(hView);
        ASSERT_TRUE(WaitFor([&] { return program.Focus() == hView; })) << program.Seen();
        UserInput::Key(VK_END, {VK_CONTROL});
    }
    // " delta" typed after "beta gamma", shown in the view.
    void TypeDeltaAtTheEnd() const
    {
        ASSERT_NO_FATAL_FAILURE(CaretAtTheEnd());
        UserInput::Type(" delta");
        ASSERT_TRUE(WaitFor([&] { return program.ViewText().find("gamma delta") != std::string::npos; }))
            << program.ViewText();
    }
    // File > Exit tries the store again: the user is told once more, then answers No to saving.
    void ExitToldOnceMoreWithoutSaving()
    {
        ASSERT_TRUE(program.OpenMenu('F')) << program.Seen();
        UserInput::Key('X');
        ASSERT_TRUE(WaitFor([&] { return program.BoxText().find("\"Words\" cannot be stored") != std::string::npos; }))
            << program.Seen();
        UserInput::Key(VK_RETURN);
        ASSERT_TRUE(WaitFor([&] { return program.BoxText().find("Save changes") != std::string::npos; }))
            << program.Seen();
        UserInput::Key('N');
        ASSERT_EQ(0, program.WaitForExit()) << program.Seen();
    }
    void Exit()
    {
        ASSERT_TRUE(program.Activate()) << program.Seen();
        ASSERT_TRUE(program.OpenMenu('F')) << program.Seen();
        UserInput::Key('X');
        ASSERT_EQ(0, program.WaitForExit()) << program.Seen();
    }
    // The stored body of the note "Words", read from the document file.
    CString StoredWords()
    {
        if (!Open(m_path))
            return "<no document>";
        CXMLTree* pFolder = Folders().GetCurrentFolder();
        XMLelement* pNote = pFolder->GetElements().GetSize() ? pFolder->GetElements()[0] : nullptr;
        CBaseContentNode* pBody = pNote ? pFolder->GetNoteBody(pNote) : nullptr;
        return pBody ? pBody->GetText() : CString("<no note>");
    }
    std::string WritePicture() const
    {
        CCeXDib dib;
        dib.Create(24, 24, 8);
        dib.SetPaletteIndex(1, 255, 0, 0);
        dib.Clear(1);
        const std::string path = *m_folder / "square.bmp";
        EXPECT_TRUE(dib.WriteBMP(path.c_str()));
        return path;
    }
    void LookAt(const char* pszName) const
    {
        if (const char* pszDir = getenv("VELMORA_SCREENSHOTS"))
            SaveScreen(std::string(pszDir) + "/" + pszName + ".bmp");
    }

    std::string m_path;
};
}

TEST_F(RTFViewPictureProgramTest, APictureInsertedMidTextKeepsTheTextAfterItAcrossSaveAndReopen)
{
    const int nDowns = DownsToMenuRow(*m_folder / "Velmora.exe", 6, kInsertPicture);
    ASSERT_LE(0, nDowns);
    const std::string picture = WritePicture();
    ASSERT_NO_FATAL_FAILURE(StartOnWords(kWords));
    ASSERT_NO_FATAL_FAILURE(CaretAfterAlpha());

    ASSERT_TRUE(program.OpenMenu('I')) << program.Seen();
    for (int i = 0; i < nDowns; ++i)
        UserInput::Key(VK_DOWN);
    LookAt("insert-menu");
    UserInput::Key(VK_RETURN);
    ASSERT_TRUE(program.EnterInBox(picture)) << program.Seen();
    ASSERT_TRUE(WaitFor([&] { return ShowsPictureAmidTheWords() && program.BoxText() == "no box"; }))
        << program.ViewText() << " / " << program.Seen();
    LookAt("picture-inserted");
    ASSERT_NO_FATAL_FAILURE(SaveAndExit());

    const CString stored = StoredWords();
    EXPECT_NE(-1, stored.Find("alpha ")) << stored;
    EXPECT_NE(-1, stored.Find("beta gamma")) << "the text after the picture is cut off: " << stored;
    EXPECT_NE(-1, stored.Find("\\pict")) << stored;

    ASSERT_NO_FATAL_FAILURE(StartOn(m_path));
    EXPECT_TRUE(WaitFor([&] { return ShowsPictureAmidTheWords(); })) << program.ViewText();
    LookAt("reopened");
}

// A note holding a picture the control cannot write: what is typed into it cannot be stored, and
// the user is told so at the save; the note keeps its whole text and its picture.
TEST_F(RTFViewPictureProgramTest, ANoteTheControlCannotWriteWholeIsNotStoredCutShortAndTheUserIsTold)
{
    ASSERT_NO_FATAL_FAILURE(StartOnWords("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 alpha " + DibPictureRtf() + "beta gamma\\par}"));
    ASSERT_TRUE(WaitFor([&] { return ShowsPictureAmidTheWords(); })) << program.ViewText();
    ASSERT_NO_FATAL_FAILURE(TypeDeltaAtTheEnd());

    UserInput::Key('S', {VK_CONTROL});
    ASSERT_TRUE(WaitFor([&] { return program.BoxShows(
            "The note \"Words\" cannot be stored: the rich-text control stopped writing it before its end, at "
            "something in it that it cannot write (a picture or an object).\nThe note keeps the text it had. Remove "
            "that picture or object to store what the note shows now."); }))
        << program.Seen();
    LookAt("cannot-be-stored");
    UserInput::Key(VK_RETURN);
    ASSERT_TRUE(WaitFor([&] { return program.BoxText() == "no box"; })) << program.Seen();
    EXPECT_NE(std::string::npos, program.ViewText().find("beta gamma delta")) << "the view keeps what it holds";
    ASSERT_TRUE(program.Activate()) << program.Seen();
    ASSERT_NO_FATAL_FAILURE(ExitToldOnceMoreWithoutSaving());

    const CString stored = StoredWords();
    EXPECT_NE(-1, stored.Find("beta gamma\\par}")) << "the text after the picture is cut off: " << stored;
    EXPECT_NE(-1, stored.Find("\\dibitmap0")) << stored;
}

// After the warning the view still holds what the user typed: a refill shows it on, the tree does
// not leave the note for another (the user is told why), and File > Exit asks about the edit.
TEST_F(RTFViewPictureProgramTest, AnEditTheNoteCannotTakeStaysShownAcrossARefillAndTheNoteIsNotLeft)
{
    // a new note's type is asked: the note is not left before that box either
    ::WritePrivateProfileStringA("Settings", "bSetDef", "0", (*m_folder / "VlmSettings.ini").c_str());
    ASSERT_NO_FATAL_FAILURE(StartOnWords("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 alpha " + DibPictureRtf() + "beta gamma\\par}",
                                         true));
    ASSERT_TRUE(WaitFor([&] { return ShowsPictureAmidTheWords() && Selected() == "Words"; }))
        << program.ViewText() << " / " << program.Seen();
    ASSERT_NO_FATAL_FAILURE(TypeDeltaAtTheEnd());

    ASSERT_NO_FATAL_FAILURE(RefillRefusedThroughFolderSettings());
    LookAt("refilled");

    program.ClickItem(program.TopLevelItemNamed("Other"));
    ASSERT_NO_FATAL_FAILURE(ExpectTheNoteStaysShown("stays-shown"));
    // a new note would leave it too
    const UINT nNotes = (UINT)::SendMessageA(program.Tree(), TVM_GETCOUNT, 0, 0);
    ASSERT_TRUE(WaitFor([&] { return program.Focus() == program.Tree(); })) << program.Seen();
    UserInput::Key(VK_INSERT);
    ASSERT_NO_FATAL_FAILURE(ExpectTheNoteStaysShown("no-new-note"));
    EXPECT_EQ(nNotes, (UINT)::SendMessageA(program.Tree(), TVM_GETCOUNT, 0, 0));
    EXPECT_EQ("no box", program.BoxText());
    // and so would Pass to from Find
    ::PostMessageA(program.Frame(), WM_COMMAND, 32869, 0);  // the Find bar's button
    HWND hFind = program.WaitForWindow("Find notes by name");
    ASSERT_NE(nullptr, hFind) << program.Seen();
    HWND hText = DescendantWithId(hFind, 1010), hPassTo = DescendantWithId(hFind, 278);
    ASSERT_TRUE(WaitFor([&] { return program.Focus() == hText || ::IsChild(hText, program.Focus()); })) << program.Seen();
    UserInput::Type("Other");
    UserInput::Key(VK_RETURN);
    ASSERT_TRUE(WaitFor([&] { return ::IsWindowEnabled(hPassTo); })) << program.Seen();
    program.ClickCenter(hPassTo);
    ASSERT_NO_FATAL_FAILURE(ExpectTheNoteStaysShown("no-pass-to"));
    UserInput::Key(VK_ESCAPE);
    ASSERT_TRUE(WaitFor([&] { return !::IsWindow(hFind) || !::IsWindowVisible(hFind); })) << program.Seen();
    EXPECT_EQ("Words", Selected());

    // the edit undone, the note is left
    ASSERT_NO_FATAL_FAILURE(CaretAtTheEnd());
    for (int i = 0; i < 6; ++i)
        UserInput::Key(VK_BACK);
    ASSERT_TRUE(WaitFor([&] { return program.ViewText().find("gamma ") == std::string::npos; })) << program.ViewText();
    program.ClickItem(program.TopLevelItemNamed("Other"));
    EXPECT_TRUE(WaitFor([&] { return Selected() == "Other" && program.ViewText().find("other text") != std::string::npos; }))
        << program.ViewText() << " / " << program.Seen();
    ASSERT_TRUE(program.OpenMenu('F')) << program.Seen();
    UserInput::Key('X');
    ASSERT_TRUE(WaitFor([&] { return program.BoxText().find("Save changes") != std::string::npos; })) << program.Seen();
    UserInput::Key('N');
    ASSERT_EQ(0, program.WaitForExit()) << program.Seen();
}

// A shared folder's refill reads its notes anew from the directory: the view follows its note
// and keeps the edit, the note's file keeps what it held, and File > Exit says it again.
TEST_F(RTFViewPictureProgramTest, AnEditTheNoteCannotTakeStaysShownAcrossARefillOfASharedFolder)
{
    const std::string share = *m_folder / "share\\";
    const std::string words = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 alpha " + DibPictureRtf() + "beta gamma\\par}";
    ::CreateDirectoryA(share.c_str(), nullptr);
    WriteSharedNote(share + "00000\\", "Words", "");
    TempFolder::WriteFile(share + "00000\\Content.rtf", words);
    TempFolder::WriteFile(share + "00000\\Select.txt", "true");
    WriteSharedNote(share + "00001\\", "Other", "");
    ASSERT_NO_FATAL_FAILURE(StartOnSharedFolder(share));
    ASSERT_TRUE(WaitFor([&] { return ShowsPictureAmidTheWords() && Selected() == "Words"; }))
        << program.ViewText() << " / " << program.Seen();
    ASSERT_NO_FATAL_FAILURE(TypeDeltaAtTheEnd());

    ASSERT_NO_FATAL_FAILURE(RefillRefusedThroughFolderSettings());
    EXPECT_EQ("Words", Selected());
    EXPECT_EQ(words, TempFolder::ReadFile(share + "00000\\Content.rtf"));

    // moved below Other: its directory is renamed, and the folder read anew
    program.ClickItem(program.TopLevelItemNamed("Words"));
    ASSERT_TRUE(WaitFor([&] { return program.Focus() == program.Tree(); })) << program.Seen();
    EXPECT_EQ("no box", program.BoxText()) << "the note shown is not left";
    UserInput::Key(VK_DOWN, {VK_SHIFT});
    ASSERT_TRUE(WaitFor([&] { return program.TopLevelNames() == std::vector<std::string>{"Other", "Words"}; }))
        << program.Seen();
    EXPECT_EQ("no box", program.BoxText());
    EXPECT_EQ("Words", Selected());
    EXPECT_NE(std::string::npos, program.ViewText().find("gamma delta")) << "the move keeps the edit shown";
    EXPECT_EQ(words, TempFolder::ReadFile(share + "00001\\Content.rtf"));

    ASSERT_NO_FATAL_FAILURE(ExitToldOnceMoreWithoutSaving());
    EXPECT_EQ(words, TempFolder::ReadFile(share + "00001\\Content.rtf"));
}
