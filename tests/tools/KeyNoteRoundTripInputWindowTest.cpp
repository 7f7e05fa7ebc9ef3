// File > Export To > KeyNote and File > Import From > KeyNote in the running program, by the
// menu's keys and the file dialog: the notes come back as they were, empty lines included.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>
#include <memory>
#include <string>
#include <vector>

#include "model/FolderList.h"
#include "model/XMLTree.h"
#include "support/ProgramFixture.h"
#include "support/TabStripReader.h"
#include "support/TempFolder.h"
#include "tools/InterchangeFiles.h"

namespace
{
const char kPlainBody[] = "\nStart\n\nafter a blank line\n\n\n}";

class KeyNoteRoundTripInput : public ProgramFixture
{
protected:
    KeyNoteRoundTripInput() : ProgramFixture("KeyNoteRoundTrip") {}

    // Folder "Work": a rich-text note "Rich" and a plain-text note "Plain", locked by the
    // view password when one is given.
    std::string WriteDocument(const char* pszPassword = "")
    {
        OneFolder("Work", [&](CXMLTree& work) {
            work.InsertNote("Rich", NULL, NULL, 2, 0, "{\\rtf1\\ansi Rich\\par}", FALSE, FALSE, "");
            work.InsertNote("Plain", NULL, NULL, 0, 0, kPlainBody, FALSE, FALSE, "")->SetValue("password", pszPassword);
        });
        Folders().m_iCurFolder = 0;
        return SaveDocument();
    }
    // Alt+F, then the keys that lead to the row, then the path typed into the file dialog.
    void RunFileCommand(std::initializer_list<WORD> keys, const std::string& path)
    {
        EXPECT_TRUE(program.OpenMenu('F')) << program.Seen();
        for (WORD vk : keys)
            UserInput::Key(vk);
        HWND hDialog = nullptr;
        ASSERT_TRUE(WaitFor([&] { return (hDialog = program.TopWindow("#32770")) != nullptr; })) << program.BoxText();
        ASSERT_TRUE(WaitFor([&] {
            HWND hFocus = program.Focus();
            return hFocus && ::GetAncestor(hFocus, GA_ROOT) == hDialog && ClassOf(hFocus) == "Edit";
        })) << ClassOf(program.Focus());
        UserInput::Type(path);
        UserInput::Key(VK_RETURN);
        ASSERT_TRUE(WaitFor([&] { return !::IsWindow(hDialog); })) << program.BoxText();
    }
    void ClickTab(int nIndex)
    {
        HWND hTabs = FindFolderTabs(program.Frame());
        RemoteBuffer buffer(program.m_pi.hProcess, sizeof(RECT));
        ASSERT_TRUE(::SendMessageA(hTabs, TCM_GETITEMRECT, nIndex, (LPARAM)buffer.At(0)));
        RECT rc = {};
        buffer.Read(&rc, sizeof rc);
        program.ClickWindow(hTabs, POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2});
    }
    std::string PlainEditorText() const
    {
        HWND hEditor = program.Child("Scintilla");
        if (!hEditor)
            return "<no plain-text editor>";
        const size_t kSize = 4096;
        RemoteBuffer buffer(program.m_pi.hProcess, kSize);
        ::SendMessageA(hEditor, 2182 /* SCI_GETTEXT */, kSize, (LPARAM)buffer.At(0));
        std::vector<char> text(kSize + 1, '\0');
        buffer.Read(text.data(), kSize);
        return text.data();
    }
    static XMLelement* NoteAt(CXMLTree& folder, int nNote)
    {
        const CElementArray& aElements = folder.GetElements();
        for (int i = 0; i < aElements.GetSize(); ++i)
            if (aElements[i]->IsNote() && nNote-- == 0)
                return aElements[i];
        return nullptr;
    }
    static std::string Body(CXMLTree& folder, int nNote)
    {
        CString s = folder.GetNoteBody(NoteAt(folder, nNote))->GetText();
        return std::string(s.GetString(), s.GetLength());
    }

};
}

TEST_F(KeyNoteRoundTripInput, ExportedNotesImportAgainWithTheSameBodies)
{
    std::string doc = WriteDocument(), exported = m_folder->Path() + "notes.knt";
    ASSERT_NO_FATAL_FAILURE(StartOn(doc));
    ASSERT_TRUE(WaitFor([&] { return program.TopLevelNames() == std::vector<std::string>{"Rich", "Plain"}; }));

    // the rich-text note, shown first, gets a line, an empty line and another line typed at its end
    ASSERT_TRUE(WaitFor([&] { return program.ViewText().find("Rich") == 0; })) << program.ViewText();
    program.ClickCenter(program.View());
    ASSERT_TRUE(WaitFor([&] { return program.Focus() == program.View(); }));
    UserInput::Key(VK_END, {VK_CONTROL});
    UserInput::Type("Start");
    UserInput::Key(VK_RETURN);
    UserInput::Key(VK_RETURN);
    UserInput::Type("after a blank line");
    ASSERT_TRUE(WaitFor([&] { return program.ViewText().find("after a blank line") != std::string::npos; }))
        << program.ViewText() << " focus " << ClassOf(program.Focus()) << " " << program.BoxText();
    std::string richShown = program.ViewText();

    // File > Export To > KeyNote 1.6.5 saves the document, then writes the file
    RunFileCommand({'I', VK_ESCAPE, VK_DOWN, VK_RETURN, VK_DOWN, VK_RETURN}, exported);
    ASSERT_TRUE(WaitFor([&] {
        std::string text = TempFolder::ReadFile(exported);
        return text.size() > 2 && text.substr(text.size() - 2) == "%%";
    })) << program.BoxText();

    // File > Import From > KeyNote 1.6.5 adds the file's folder after the open one
    RunFileCommand({'I', VK_DOWN, VK_RETURN}, exported);
    HWND hTabs = FindFolderTabs(program.Frame());
    ASSERT_TRUE(WaitFor([&] { return ReadTabTexts(hTabs) == std::vector<std::string>{"Work", "Work"}; }))
        << ReadTabTexts(hTabs).size() << " " << program.BoxText();
    ClickTab(1);
    ASSERT_TRUE(WaitFor([&] { return program.TopLevelNames() == std::vector<std::string>{"Rich", "Plain"}; }));
    program.ClickItem(program.TopLevelItem(0));
    EXPECT_TRUE(WaitFor([&] { return program.ViewText() == richShown; })) << program.ViewText();
    program.ClickItem(program.TopLevelItem(1));
    EXPECT_TRUE(WaitFor([&] { return PlainEditorText() == kPlainBody; })) << PlainEditorText();

    // saved, the imported folder holds the bodies of the exported one
    std::string before = TempFolder::ReadFile(doc);
    UserInput::Key('S', {VK_CONTROL});
    ASSERT_TRUE(WaitFor([&] { return TempFolder::ReadFile(doc) != before; })) << program.BoxText();
    program.Kill();
    ASSERT_TRUE(Open(doc));
    ASSERT_EQ(2, Folders().m_arFolders.GetSize());
    CXMLTree& original = *Folders().m_arFolders[0];
    CXMLTree& imported = *Folders().m_arFolders[1];
    EXPECT_EQ(kPlainBody, Body(imported, 1));
    ASSERT_NE(nullptr, NoteAt(imported, 1));
    EXPECT_STREQ("2", NoteAt(imported, 0)->GetValue("type"));
    EXPECT_STREQ("0", NoteAt(imported, 1)->GetValue("type"));
    // rich text comes back as the same RTF lines (the view stores the note it showed again)
    auto lines = [](const std::string& rtf) {
        CString strLines = ToLineFeeds(rtf.c_str());
        strLines.TrimRight("\n");
        return std::string(strLines);
    };
    EXPECT_EQ(lines(Body(original, 0)), lines(Body(imported, 0)));
}

// The export of the whole document meets a locked note: it asks for its password as selecting
// the note does; refused, the note is written with the text its view shows in place of its body.
TEST_F(KeyNoteRoundTripInput, ALockedNoteIsExportedOnlyWithItsPassword)
{
    std::string doc = WriteDocument("pw");
    ASSERT_NO_FATAL_FAILURE(StartOn(doc));
    ASSERT_TRUE(WaitFor([&] { return program.TopLevelNames() == std::vector<std::string>{"Rich", "Plain"}; }));
    ASSERT_TRUE(WaitFor([&] { return program.ViewText().find("Rich") == 0; })) << program.ViewText();
    const char kAsk[] = "Enter a password (empty string if no password)";
    const char kLocked[] = "Please enter a valid password for view this content";

    for (const char* pszAnswer : {"wrong", "pw"}) {
        SCOPED_TRACE(pszAnswer);
        std::string exported = m_folder->Path() + pszAnswer + ".knt";
        EXPECT_TRUE(program.OpenMenu('F')) << program.Seen();
        for (WORD vk : {WORD('I'), WORD(VK_ESCAPE), WORD(VK_DOWN), WORD(VK_RETURN), WORD(VK_DOWN), WORD(VK_RETURN)})
            UserInput::Key(vk);
        HWND hDialog = nullptr;
        ASSERT_TRUE(WaitFor([&] { return (hDialog = program.TopWindow("#32770")) != nullptr; })) << program.BoxText();
        ASSERT_TRUE(WaitFor([&] { return ClassOf(program.Focus()) == "Edit"; })) << ClassOf(program.Focus());
        UserInput::Type(exported);
        UserInput::Key(VK_RETURN);

        HWND hAsk = program.WaitForWindow(kAsk);
        ASSERT_NE(nullptr, hAsk) << program.BoxText();
        ASSERT_TRUE(WaitFor([&] { return ::GetAncestor(program.Focus(), GA_ROOT) == hAsk; }));
        UserInput::Type(pszAnswer);
        UserInput::Key(VK_RETURN);
        std::string text;
        ASSERT_TRUE(WaitFor([&] {
            text = TempFolder::ReadFile(exported);
            return text.size() > 2 && text.substr(text.size() - 2) == "%%";
        })) << program.BoxText();
        EXPECT_NE(std::string::npos, text.find("ND=Rich")) << text;
        EXPECT_NE(std::string::npos, text.find("ND=Plain")) << text;
        EXPECT_NE(std::string::npos, text.find("Rich\\par")) << text;
        bool bGiven = std::string(pszAnswer) == "pw";
        EXPECT_EQ(bGiven, text.find("after a blank line") != std::string::npos) << text;
        EXPECT_EQ(!bGiven, text.find(kLocked) != std::string::npos) << text;
    }
}
