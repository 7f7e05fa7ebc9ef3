// Text typed into a note, then a command whose end makes the tree anew from its folder (and a
// shared folder anew from its directory): the typing is still the note's, shown on return and
// written into its file.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>
#include <functional>
#include <string>
#include <vector>
#include "support/IconPickerInput.h"
#include "support/ProgramFixture.h"

namespace {

// Drives the running program with real keys and clicks to check that text typed into a note
// outlives a rebuild of the tree. The helpers write three notes as numbered directories, start the
// program on them, type into Charlie and, for some roads, renumber the directories under the
// running program. The test then runs one command per road, returns to Charlie to see the text,
// and leaves for Bravo so that the text is stored. It ends by reading the files on disk, where the
// text has to sit in Charlie's present directory and not in Bravo's.
class TypedTextAcrossRefill : public ProgramFixture
{
protected:
    TypedTextAcrossRefill() : ProgramFixture("TypedTextAcrossRefill") {}

    // The directory name must end in a backslash, because the file names are appended to it
    // directly: "00000\\" gives 00000\Name.txt.
    void MakeNote(const std::string& dir, const char* pszName, const char* pszText)
    {
        ::CreateDirectoryA((m_share / dir).c_str(), nullptr);
        TempFolder::WriteFile(m_share / dir + "Name.txt", pszName);
        TempFolder::WriteFile(m_share / dir + "Type.txt", "2");
        TempFolder::WriteFile(m_share / dir + "Content.rtf", pszText);
    }
    // A shared folder of Alpha, Bravo and Charlie (selected); the user types into Charlie.
    void StartAndTypeIntoCharlie()
    {
        MakeNote("00000\\", "Alpha", "{\\rtf1 Alpha text\\par}");
        MakeNote("00001\\", "Bravo", "{\\rtf1 Bravo text\\par}");
        MakeNote("00002\\", "Charlie", "{\\rtf1 Charlie text\\par}");
        TempFolder::WriteFile(m_share / "00002\\Select.txt", "true");
        StartOnSharedFolder(m_share.Path());
        // An ASSERT that fails in a called helper returns from that helper alone, so the failure
        // has to be looked for here.
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(WaitFor([&] { return Selected() == "Charlie"; })) << Selected();
        program.ClickCenter(program.View());
        ASSERT_TRUE(WaitFor([&] { return program.Focus() == program.View(); })) << ClassOf(program.Focus());
        // Ctrl+End puts the caret behind "Charlie text", so the typed words, with their leading
        // space, complete kTyped.
        UserInput::Key(VK_END, { VK_CONTROL });
        UserInput::Type(" typed before the refill");
        ASSERT_TRUE(WaitFor([&] { return Shows(kTyped); })) << program.ViewText();
    }
    // Another user deletes Alpha in their program: Bravo and Charlie move down a number.
    void AnotherUserDeletesAlpha()
    {
        // The order matters: MoveFileA fails when the target exists, so 00000 has to go before
        // Bravo takes its number, and Bravo has to leave 00001 before Charlie takes that.
        TempFolder::Remove(m_share / "00000");
        ASSERT_TRUE(::MoveFileA((m_share / "00001").c_str(), (m_share / "00000").c_str()));
        ASSERT_TRUE(::MoveFileA((m_share / "00002").c_str(), (m_share / "00001").c_str()));
    }
    // Null when no dialog with this title came in time; the callers assert on it before they use
    // the handle.
    HWND WaitForBox(const char* pszTitle) const
    {
        HWND hBox = nullptr;
        WaitFor([&] {
            hBox = program.TopWindow("#32770");
            return hBox && TextOf(hBox) == pszTitle && ::IsWindowVisible(hBox);
        });
        return hBox && TextOf(hBox) == pszTitle ? hBox : nullptr;
    }
    bool Shows(const char* pszText) const { return program.ViewText().find(pszText) != std::string::npos; }
    std::string Selected() const { return program.ItemText(program.Selection()); }
    std::string FilesOf(const std::string& dir) const { return TempFolder::FilesWithTexts(m_share / dir); }

    static constexpr const char* kTyped = "Charlie text typed before the refill";
    TempFolder m_share;
};

// Each road ends in a refill of the tree; the note is then left for Bravo, which stores it.
TEST_F(TypedTextAcrossRefill, TheTypedTextIsShownOnReturnAndReachesTheNotesFile)
{
    const struct Road {
        const char* pszName;
        bool bRenumbered;  // another user's delete moved Charlie from 00002 to 00001 before the road
        std::function<void()> run;
    } roads[] = {
        { "Folders > Folder Settings, OK", false,
          [this] { RefillThroughFolderSettings(); } },
        { "Notes > Icon, OK, the note renumbered by another user", true,
          [this] {
              UserInput::Key(VK_F2, { VK_CONTROL, VK_SHIFT });
              HWND hBox = WaitForBox("Select icon");
              ASSERT_NE(nullptr, hBox) << program.Seen();
              PickShownIcon(program, hBox, 4);
              program.ClickCenter(::GetDlgItem(hBox, IDOK));
          } },
        { "Find Notes by Name, Pass to Bravo, the notes renumbered by another user", true,
          [this] {
              ::PostMessageA(program.Frame(), WM_COMMAND, 32869, 0);  // the Find bar's button
              HWND hBox = WaitForBox("Find notes by name");
              ASSERT_NE(nullptr, hBox) << program.Seen();
              HWND hText = DescendantWithId(hBox, 1010), hPassTo = DescendantWithId(hBox, 278);
              // The focus may be in a child window of the text control, so either one counts as
              // ready for typing.
              ASSERT_TRUE(WaitFor([&] { return program.Focus() == hText || ::IsChild(hText, program.Focus()); }))
                  << program.Seen();
              UserInput::Type("Bravo");
              UserInput::Key(VK_RETURN);
              // The click has to wait, since a disabled button would ignore it.
              ASSERT_TRUE(WaitFor([&] { return ::IsWindowEnabled(hPassTo); })) << program.Seen();
              program.ClickCenter(hPassTo);
              ASSERT_TRUE(WaitFor([&] { return Selected() == "Bravo"; })) << Selected() << " / " << program.Seen();
              UserInput::Key(VK_ESCAPE);
          } },
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.pszName);
        ASSERT_NO_FATAL_FAILURE(StartAndTypeIntoCharlie());
        if (road.bRenumbered)
            ASSERT_NO_FATAL_FAILURE(AnotherUserDeletesAlpha());
        // With Alpha gone, Charlie's files lie in 00001 and Bravo's in 00000; otherwise they stay
        // in 00002 and 00001.
        const std::string charlieDir = road.bRenumbered ? "00001\\" : "00002\\";
        const std::string bravoDir = road.bRenumbered ? "00000\\" : "00001\\";
        // Read after the renumbering and before the command, as the measure for Bravo's file at
        // the end: text stored under a wrong number would change it.
        const std::string bravoText = TempFolder::ReadFile(m_share / bravoDir + "Content.rtf");

        // An ASSERT inside the road's lambda ends only the lambda, so the macro around it is what
        // stops the test.
        ASSERT_NO_FATAL_FAILURE(road.run());
        EXPECT_TRUE(WaitFor([&] { return program.BoxText() == "no box"; })) << program.Seen();
        // back to Charlie, then to Bravo, which stores Charlie
        program.ClickItem(program.TopLevelItemNamed("Charlie"));
        EXPECT_TRUE(WaitFor([&] { return Selected() == "Charlie" && Shows(kTyped); }))
            << Selected() << ": " << program.ViewText() << " / " << program.Seen();
        program.ClickItem(program.TopLevelItemNamed("Bravo"));
        EXPECT_TRUE(WaitFor([&] { return Selected() == "Bravo" && Shows("Bravo text"); }))
            << Selected() << " / " << program.Seen();
        // Looks for the typed words alone, since the stored file is RTF with markup around the
        // text.
        EXPECT_NE(std::string::npos, TempFolder::ReadFile(m_share / charlieDir + "Content.rtf").find("typed before the refill"))
            << FilesOf(charlieDir);
        EXPECT_EQ("Charlie", TempFolder::ReadFile(m_share / charlieDir + "Name.txt"));
        EXPECT_EQ(bravoText, TempFolder::ReadFile(m_share / bravoDir + "Content.rtf"));
        EXPECT_EQ("Bravo", TempFolder::ReadFile(m_share / bravoDir + "Name.txt"));
        // An icon picked for Charlie must not land in the directory that is now Bravo's.
        if (road.bRenumbered)
            EXPECT_EQ(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesA((m_share / bravoDir + "Icon.txt").c_str()));
        EXPECT_EQ("no box", program.BoxText());
        EXPECT_TRUE(program.Running());
        // The program ends before its directories are removed, and all three numbers are cleared
        // so that the next road starts from the same notes.
        program.Kill();
        for (const char* pszDir : { "00000", "00001", "00002" })
            TempFolder::Remove(m_share / pszDir);
    }
}

}  // namespace
