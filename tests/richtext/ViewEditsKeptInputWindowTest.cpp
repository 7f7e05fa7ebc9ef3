// Changes that are no typing (a paragraph format from the menu, an undo) made in a rich-text
// note of Velmora.exe with the keys: File > Exit asks about them, and a refill of the tree
// (Folders > Folder Settings, OK) keeps what the view shows.
#include <gtest/gtest.h>
#include <windows.h>
#include <richedit.h>
#include <functional>
#include <string>
#include <vector>
#include "model/FolderList.h"
#include "model/XMLTree.h"
#include "support/ProgramFixture.h"

namespace
{
const char* const kAlphaText = "alpha text";

class ViewEditsKept : public ProgramFixture
{
protected:
    ViewEditsKept() : ProgramFixture("ViewEditsKept") {}

    // A saved document of one folder with the notes Alpha (a link, then its text) and Bravo;
    // the program shows Alpha, the caret at the end of its text, the document unchanged.
    void StartOnAlpha()
    {
        OneFolder("Notes", [](CXMLTree& folder) {
            folder.InsertNote("Alpha", NULL, NULL, 2, 0, "{\\rtf1\\ansi see http://example.com/\\par alpha text\\par}",
                              FALSE, FALSE, "");
            folder.InsertNote("Bravo", NULL, NULL, 2, 0, "{\\rtf1\\ansi bravo text\\par}", FALSE, FALSE, "");
        });
        Folders().m_iCurFolder = 0;
        SetForm(FALSE, FALSE, "");
        ASSERT_NO_FATAL_FAILURE(m_path = SaveDocument());
        ASSERT_NO_FATAL_FAILURE(StartOn(m_path));
        ShowAlphaWithCaret();
    }
    void ShowAlphaWithCaret()
    {
        ASSERT_TRUE(WaitFor([&] { return program.ItemText(program.Selection()) == "Alpha" && Shows(kAlphaText); }))
            << program.ViewText() << " / " << program.Seen();
        HWND hView = program.View();
        program.ClickCenter(hView);
        ASSERT_TRUE(WaitFor([&] { return program.Focus() == hView; })) << program.Seen();
        UserInput::Key(VK_END, { VK_CONTROL });
    }
    bool Shows(const std::string& text) const { return program.ViewText().find(text) != std::string::npos; }

    // The rows of a menu of the main menu bar, by the keys: the menu's letter, then in each
    // (sub)menu the Down keys to the row, Right into a submenu and Enter on the last row.
    bool ChooseMenuRow(WORD wLetter, const std::vector<int>& rows) const
    {
        if (!program.OpenMenu(wLetter))
            return false;
        for (size_t i = 0; i < rows.size(); ++i) {
            for (int n = 0; n < rows[i]; ++n)
                UserInput::Key(VK_DOWN);
            UserInput::Key(i + 1 < rows.size() ? VK_RIGHT : VK_RETURN);
        }
        return WaitFor([&] { return !program.TopWindow("#32768"); });
    }
    // Format > RTF > Align > Center.
    bool CenterParagraph() const { return ChooseMenuRow('R', { 0, 2, 1 }); }
    // Ctrl+S; waits until the save has written the file again (its backups count the saves).
    void SaveWithKeys(int nSave) const
    {
        UserInput::Key('S', { VK_CONTROL });
        const std::string backup = m_path + "." + std::to_string(nSave) + ".bak";
        ASSERT_TRUE(WaitFor([&] { return ::GetFileAttributesA(backup.c_str()) != INVALID_FILE_ATTRIBUTES; }))
            << program.Seen();
        ASSERT_TRUE(WaitFor([&] { return program.BoxText() == "no box"; })) << program.Seen();
    }
    // The paragraph format at the view's caret.
    PARAFORMAT2 ViewParaFormat() const
    {
        RemoteBuffer buffer(program.m_pi.hProcess, sizeof(PARAFORMAT2));
        PARAFORMAT2 pf = {};
        pf.cbSize = sizeof pf;
        buffer.Write(&pf, sizeof pf);
        ::SendMessageA(program.View(), EM_GETPARAFORMAT, 0, (LPARAM)buffer.At(0));
        buffer.Read(&pf, sizeof pf);
        return pf;
    }
    // Alpha's body as the saved document holds it.
    std::string SavedAlphaBody()
    {
        program.Kill();
        if (!Open(m_path))
            return "<not opened>";
        CXMLTree& folder = *Folders().m_arFolders[0];
        CElementArray& notes = folder.GetElements();
        CBaseContentNode* pBody = notes.GetSize() ? folder.GetNoteBody(notes[0]) : nullptr;
        return pBody ? std::string(pBody->m_strText) : "<no body>";
    }

    std::string m_path;
};

// A paragraph format from the menu, and nothing at all: File > Exit asks about the change (and
// Yes saves it: the program opened again shows it), and asks nothing when there is none.
TEST_F(ViewEditsKept, FileExitAsksAboutAFormatOnlyChangeAndYesKeepsIt)
{
    const struct Change {
        const char* pszName;
        std::vector<int> rows;  // below Format; none: no change
        std::function<bool(const PARAFORMAT2&)> shown;
    } changes[] = {
        { "Format > RTF > Align > Center", { 0, 2, 1 },
          [](const PARAFORMAT2& pf) { return pf.wAlignment == PFA_CENTER; } },
        { "Format > RTF > Style > Ident Increase", { 0, 3, 1 },
          [](const PARAFORMAT2& pf) { return pf.dxStartIndent > 0; } },
        { "Format > RTF > Style > Bulled List", { 0, 3, 2 },
          [](const PARAFORMAT2& pf) { return pf.wNumbering == PFN_BULLET; } },
        { "no change", {}, [](const PARAFORMAT2& pf) { return pf.wAlignment == PFA_LEFT && pf.dxStartIndent == 0; } },
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.pszName);
        ASSERT_NO_FATAL_FAILURE(StartOnAlpha());
        const std::string before = TempFolder::ReadFile(m_path);
        if (!change.rows.empty()) {
            ASSERT_FALSE(change.shown(ViewParaFormat()));
            ASSERT_TRUE(ChooseMenuRow('R', change.rows)) << program.Seen();
            ASSERT_TRUE(WaitFor([&] { return change.shown(ViewParaFormat()); })) << program.Seen();
        }

        // File > Exit
        ASSERT_TRUE(program.OpenMenu('F')) << program.Seen();
        UserInput::Key('X');
        HWND hBox = nullptr;
        const bool bAsked = WaitFor([&] {
            hBox = program.TopWindow("#32770");
            return (hBox && program.BoxText().find("Save changes") != std::string::npos) || !program.Running();
        }) && program.Running();
        EXPECT_EQ(!change.rows.empty(), bAsked) << program.Seen();
        if (bAsked)
            program.ClickCenter(::GetDlgItem(hBox, IDYES));
        EXPECT_EQ(0, program.WaitForExit()) << program.Seen();
        if (change.rows.empty())
            EXPECT_EQ(before, TempFolder::ReadFile(m_path));

        // opened again, the note shows what the user left
        ASSERT_NO_FATAL_FAILURE(StartOn(m_path));
        ASSERT_NO_FATAL_FAILURE(ShowAlphaWithCaret());
        EXPECT_TRUE(WaitFor([&] { return change.shown(ViewParaFormat()); })) << program.ViewText();
        program.Kill();
        for (const char* pszBak : { ".1.bak", ".2.bak" })
            ::DeleteFileA((m_path + pszBak).c_str());
    }
}

// A centred paragraph, then Folders > Folder Settings, OK: the paragraph stays centred, and the
// next save writes it so.
TEST_F(ViewEditsKept, ARefillKeepsAParagraphFormat)
{
    ASSERT_NO_FATAL_FAILURE(StartOnAlpha());
    ASSERT_TRUE(CenterParagraph()) << program.Seen();
    ASSERT_TRUE(WaitFor([&] { return ViewParaFormat().wAlignment == PFA_CENTER; })) << program.Seen();

    ASSERT_NO_FATAL_FAILURE(RefillThroughFolderSettings());
    EXPECT_TRUE(WaitFor([&] { return Shows(kAlphaText) && ViewParaFormat().wAlignment == PFA_CENTER; }))
        << program.ViewText() << " / alignment " << ViewParaFormat().wAlignment;

    ASSERT_NO_FATAL_FAILURE(SaveWithKeys(1));
    const std::string body = SavedAlphaBody();
    EXPECT_NE(std::string::npos, body.find("\\qc")) << body;
    EXPECT_NE(std::string::npos, body.find(kAlphaText)) << body;
}

// Typing saved, then undone with Ctrl+Z, then Folders > Folder Settings, OK: the view shows the
// text as the undo left it, and that is what the next save writes.
TEST_F(ViewEditsKept, ARefillAfterAnUndoKeepsTheUndoneText)
{
    ASSERT_NO_FATAL_FAILURE(StartOnAlpha());
    UserInput::Type(" more");
    ASSERT_TRUE(WaitFor([&] { return Shows("alpha text more"); })) << program.ViewText();
    ASSERT_NO_FATAL_FAILURE(SaveWithKeys(1));
    UserInput::Key('Z', { VK_CONTROL });
    ASSERT_TRUE(WaitFor([&] { return Shows(kAlphaText) && !Shows("more"); })) << program.ViewText();

    ASSERT_NO_FATAL_FAILURE(RefillThroughFolderSettings());
    EXPECT_TRUE(WaitFor([&] { return Shows(kAlphaText); })) << program.ViewText();
    EXPECT_FALSE(Shows("more")) << program.ViewText();

    ASSERT_NO_FATAL_FAILURE(SaveWithKeys(2));
    const std::string body = SavedAlphaBody();
    EXPECT_NE(std::string::npos, body.find(kAlphaText)) << body;
    EXPECT_EQ(std::string::npos, body.find("more")) << body;
}

}  // namespace
