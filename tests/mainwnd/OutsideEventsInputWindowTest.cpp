// Events from outside a command, played on Velmora.exe while the command's own box is up: the
// click on a reminder's popup and a document handed over by a second start wait until the box
// is answered, and the command then acts on the note it was opened on. Back and Forward keep
// their notes through a refill of a shared folder.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>
#include <string>
#include <vector>
#include "framework/OleDateTime.h"
#include "model/FolderList.h"
#include "model/XMLTree.h"
#include "support/IconPickerInput.h"
#include "support/ProgramFixture.h"
#include "support/ShownReminder.h"
#include "support/TempFolder.h"

namespace {

const char kAreYouSure[] = "Question |  | Are you sure ? | &Yes | &No | Don't ask me again";

// Notes > Delete asks "Are you sure ?" again.
void AskBeforeDelete(const ProgramFolder& folder)
{
    ::WritePrivateProfileStringA("Settings", "DelNode", "0", (folder / "VlmSettings.ini").c_str());
}

class OutsideEventsInput : public ProgramFixture
{
protected:
    OutsideEventsInput() : ProgramFixture("OutsideEvents") {}
    void SetUp() override
    {
        ProgramFixture::SetUp();
        AskBeforeDelete(*m_folder);
    }

    // A shared folder "Shared": Alpha (A1, A2 selected), Beta; with a reminder on A1 due at once when asked.
    void StartWithSharedFolder(bool bReminderOnA1)
    {
        WriteAlphaBetaShare(m_share, " text");
        if (bReminderOnA1)
            AddReminder("Shared", "Alpha/A1", "Call back", COleDateTime::GetCurrentTime() - COleDateTimeSpan(0, 0, 1, 0));
        StartOnSharedFolder(m_share.Path());
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(WaitFor([&] { return Shows("A2"); })) << Selected();
        m_before = { FilesOf("00000\\"), FilesOf("00000\\00000\\"), FilesOf("00001\\") };
    }
    // The shared folder with the reminder on A1 started; once the reminder shows, A1 clicked
    // and Down to A2.
    void StartThenGoFromA1DownToA2(ShownReminder& reminder)
    {
        StartWithSharedFolder(true);
        ASSERT_TRUE(reminder.WaitFor(program, Exe())) << "no reminder shown";
        program.ClickItem(A1());
        ASSERT_TRUE(WaitFor([&] { return Shows("A1"); })) << Selected();
        UserInput::Key(VK_DOWN);
        ASSERT_TRUE(WaitFor([&] { return Shows("A2"); })) << Selected();
    }
    HTREEITEM A1() const
    {
        return (HTREEITEM)::SendMessageA(program.Tree(), TVM_GETNEXTITEM, TVGN_CHILD, (LPARAM)program.TopLevelItem(0));
    }
    std::string Selected() const { return program.ItemText(program.Selection()); }
    // The note is the selected one and the view shows its text.
    bool Shows(const std::string& name) const
    {
        return Selected() == name && program.ViewText().find(name + " text") != std::string::npos;
    }
    // "Alpha(A1,A2),Beta" as the tree shows it.
    std::string Outline() const
    {
        std::string text;
        for (int i = 0; HTREEITEM hTop = program.TopLevelItem(i); ++i) {
            text += (i ? "," : "") + program.ItemText(hTop);
            std::string inner;
            for (HTREEITEM h = (HTREEITEM)::SendMessageA(program.Tree(), TVM_GETNEXTITEM, TVGN_CHILD, (LPARAM)hTop); h;
                 h = (HTREEITEM)::SendMessageA(program.Tree(), TVM_GETNEXTITEM, TVGN_NEXT, (LPARAM)h))
                inner += (inner.empty() ? "" : ",") + program.ItemText(h);
            if (!inner.empty())
                text += "(" + inner + ")";
        }
        return text;
    }
    // The files of a note directory with their contents, but the selection's.
    std::string FilesOf(const std::string& dir) const
    {
        std::string files;
        for (const std::string& name : TempFolder::FilesIn(m_share / dir))
            if (name != "Select.txt")
                files += name + "=" + TempFolder::ReadFile(m_share / dir + name) + ";";
        return files;
    }
    // Alpha's, A1's and Beta's files are as they were.
    void ExpectOthersUntouched() const
    {
        EXPECT_EQ(m_before[0], FilesOf("00000\\")) << "Alpha";
        EXPECT_EQ(m_before[1], FilesOf("00000\\00000\\")) << "A1";
        EXPECT_EQ(m_before[2], FilesOf("00001\\")) << "Beta";
    }
    // Clicks the popup in the middle of its text while a box of the program is up; the popup
    // goes, and the box stays.
    void ClickReminderUnderBox(const ShownReminder& reminder) const
    {
        ASSERT_TRUE(WaitFor([&] { return reminder.InFront(); })) << "the popup is hidden";
        program.ClickWindow(reminder.hPopup, POINT{ reminder.bm.bmWidth / 2, reminder.bm.bmHeight / 2 });
        ASSERT_TRUE(WaitFor([&] { return !::IsWindowVisible(reminder.hPopup); })) << "the popup stays";
    }
    HWND WaitForBox(const std::string& caption) const
    {
        HWND hBox = nullptr;
        WaitFor([&] { return (hBox = program.TopWindow("#32770")) && TextOf(hBox) == caption; });
        return hBox && TextOf(hBox) == caption ? hBox : nullptr;
    }
    std::string Exe() const { return *m_folder / "Velmora.exe"; }

    TempFolder m_share;
    std::vector<std::string> m_before;
};

TEST_F(OutsideEventsInput, DeleteAnsweredAfterTheReminderWasClickedDeletesOnlyItsNote)
{
    ShownReminder reminder;
    ASSERT_NO_FATAL_FAILURE(StartThenGoFromA1DownToA2(reminder));

    UserInput::Key(VK_DELETE);  // Notes > Delete
    ASSERT_TRUE(WaitFor([&] { return program.BoxText() == kAreYouSure; })) << program.Seen();
    ClickReminderUnderBox(reminder);
    EXPECT_TRUE(program.BoxText() == kAreYouSure) << program.Seen();
    HWND hBox = program.TopWindow("#32770");
    program.ClickCenter(::GetDlgItem(hBox, IDYES));

    // A2 goes, then the reminder's note is opened
    EXPECT_TRUE(WaitFor([&] { return Shows("A1"); })) << Selected() << " / " << program.Seen();
    EXPECT_EQ("Alpha(A1),Beta", Outline());
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesA((m_share / "00000\\00001").c_str()));
    ExpectOthersUntouched();
    EXPECT_EQ("no box", program.BoxText());
    EXPECT_TRUE(program.Running());
}

TEST_F(OutsideEventsInput, IconChosenAfterTheReminderWasClickedGoesToItsOwnNote)
{
    ::WritePrivateProfileStringA("CSelectIconDialog", "CurrentTab", "3", (*m_folder / "VlmSettings.ini").c_str());
    ShownReminder reminder;
    ASSERT_NO_FATAL_FAILURE(StartThenGoFromA1DownToA2(reminder));

    UserInput::Key(VK_F2, { VK_CONTROL, VK_SHIFT });  // Notes > Icon
    HWND hPicker = WaitForBox("Select icon");
    ASSERT_NE(nullptr, hPicker) << program.Seen();
    ClickReminderUnderBox(reminder);
    ASSERT_EQ(hPicker, WaitForBox("Select icon")) << program.Seen();
    PickShownIcon(program, hPicker, 4);
    program.ClickCenter(::GetDlgItem(hPicker, IDOK));

    EXPECT_TRUE(WaitFor([&] { return Shows("A1"); })) << Selected() << " / " << program.Seen();
    const int nChosen = (int)::GetPrivateProfileIntA("CSelectIconDialog", "m_aRecentsIcons0", -1,
                                                     (*m_folder / "VlmSettings.ini").c_str());
    EXPECT_GT(nChosen, 0);
    EXPECT_EQ(std::to_string(nChosen), TempFolder::ReadFile(m_share / "00000\\00001\\Icon.txt"));
    EXPECT_EQ("Alpha(A1,A2),Beta", Outline());
    ExpectOthersUntouched();
    EXPECT_TRUE(program.Running());
}

// Back and Forward after the folder was made anew from its directory (Expand Subnotes refills
// it); a note whose directory another user removed drops out of the way back.
TEST_F(OutsideEventsInput, BackAndForwardFindTheirNotesAfterASharedRefill)
{
    StartWithSharedFolder(false);
    program.ClickItem(A1());
    ASSERT_TRUE(WaitFor([&] { return Shows("A1"); })) << Selected();
    program.ClickItem(program.TopLevelItem(1));
    ASSERT_TRUE(WaitFor([&] { return Shows("Beta"); })) << Selected();

    const struct { WORD vk; const char* pszShown; } steps[] = {
        { VK_LEFT, "A1" }, { VK_LEFT, "A2" }, { VK_RIGHT, "A1" }, { VK_RIGHT, "Beta" } };
    UserInput::Key('E', { VK_CONTROL });  // Notes > Expand > Expand Subnotes
    for (const auto& step : steps) {
        UserInput::Key(step.vk, { VK_CONTROL });
        ASSERT_TRUE(WaitFor([&] { return Shows(step.pszShown); })) << step.pszShown << ": " << Selected();
    }

    TempFolder::Remove(m_share / "00000\\00000");  // A1
    UserInput::Key('E', { VK_CONTROL });
    ASSERT_TRUE(WaitFor([&] { return Outline() == "Alpha(A2),Beta"; })) << Outline();
    UserInput::Key(VK_LEFT, { VK_CONTROL });
    EXPECT_TRUE(WaitFor([&] { return Shows("A2"); })) << Selected();
    EXPECT_TRUE(program.Running());
}

// The second start of the program with one instance hands its document to the first, whose
// question is up: the document opens once the question is answered, after its command.
class HandedOverDocument : public ProgramFixture
{
protected:
    HandedOverDocument() : ProgramFixture("HandedOver") {}

    std::string SaveDocument(const char* pszFile, std::initializer_list<const char*> names)
    {
        OneFolder("Notes", [&](CXMLTree& folder) {
            for (const char* pszName : names)
                folder.InsertNote(pszName, nullptr, nullptr, 2, 0, CString("{\\rtf1 ") + pszName + " text\\par}",
                                  FALSE, FALSE, "");
        });
        return ProgramFixture::SaveDocument(pszFile);
    }
    std::string TitleOfFrame() const { return TextOf(program.Frame()); }
};

TEST_F(HandedOverDocument, OpensOnceTheBoxIsAnsweredAndAfterItsCommand)
{
    const std::string first = SaveDocument("first.vlm", { "One", "Two" });
    const std::string second = SaveDocument("second.vlm", { "Elsewhere" });
    ::WritePrivateProfileStringA("Settings", "m_bAllowOneInstance", "1", (*m_folder / "VlmSettings.ini").c_str());
    AskBeforeDelete(*m_folder);
    ASSERT_NO_FATAL_FAILURE(StartOn(first));
    program.ClickItem(program.TopLevelItem(1));
    ASSERT_TRUE(WaitFor([&] { return program.ItemText(program.Selection()) == "Two"; }));
    UserInput::Key(VK_DELETE);
    ASSERT_TRUE(WaitFor([&] { return program.BoxText() == kAreYouSure; })) << program.Seen();

    ProgramDriver later;
    ASSERT_TRUE(later.Start(m_folder->Path(), "\"" + second + "\"", false));
    HWND hNotice = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (hNotice = later.TopWindow("#32770")) != nullptr; })) << later.Seen();
    EXPECT_NE(std::string::npos, later.BoxText().find("Previous version detected")) << later.BoxText();
    later.ClickCenter(::GetDlgItem(hNotice, IDOK));
    ASSERT_EQ(0, later.WaitForExit()) << later.Seen();

    // handed over and not opened: the question and its document stay
    EXPECT_TRUE(program.BoxText() == kAreYouSure) << program.Seen();
    EXPECT_NE(std::string::npos, TitleOfFrame().find("first")) << TitleOfFrame();
    EXPECT_EQ((std::vector<std::string>{ "One", "Two" }), program.TopLevelNames());

    program.ClickCenter(::GetDlgItem(program.TopWindow("#32770"), IDYES));
    HWND hSave = nullptr;
    ASSERT_TRUE(WaitFor([&] {
        return (hSave = program.TopWindow("#32770")) && program.BoxText().find("Save changes to") != std::string::npos;
    })) << program.Seen();
    program.ClickCenter(::GetDlgItem(hSave, IDYES));
    EXPECT_TRUE(WaitFor([&] { return TitleOfFrame().find("second") != std::string::npos; })) << TitleOfFrame();
    EXPECT_TRUE(WaitFor([&] { return program.TopLevelNames() == std::vector<std::string>{ "Elsewhere" }; }));
    ASSERT_TRUE(Open(first));
    CXMLTree* pFolder = Folders().GetCurrentFolder();
    ASSERT_EQ(1, pFolder->GetElements().GetSize());
    EXPECT_STREQ("One", pFolder->GetElements()[0]->GetValue("name"));
}

}  // namespace
