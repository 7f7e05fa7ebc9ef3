// Events from outside a command, played on Velmora.exe while the command's own box is up: the
// click on a reminder's popup, a document handed over by a second start, the tray menu's Exit
// (also with the window hidden in the tray), a close asked by another program, copied texts and
// the paste hot key wait until the box is answered, and the command then acts on the note it was
// opened on. Show from the tray brings the box back in front, from the tray or from the taskbar.
// The end of the session asks what Exit asks. Back and Forward keep their notes through a refill
// of a shared folder.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>
#include <shlobj.h>
#include <string>
#include <vector>
#include "app/ClipboardHelpers.h"
#include "framework/OleDateTime.h"
#include "model/FolderList.h"
#include "model/XMLTree.h"
#include "support/IconPickerInput.h"
#include "support/ProgramFixture.h"
#include "support/ProgramMenuRows.h"
#include "support/ScreenPixels.h"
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

// What comes from outside while a box of the program is up: the tray menu's Exit, texts copied
// in another program with Track Clipboard on, the paste hot key. Each waits for the box and is
// then done as asked, once for each time.
class UnderABox : public ProgramFixture
{
protected:
    UnderABox() : ProgramFixture("UnderABox") {}

    // A document of the rich-text notes One and Two and, when asked, "Locked" with a view password.
    void StartOnNotes(bool bLockedNote = false)
    {
        OneFolder("Notes", [&](CXMLTree& folder) {
            for (const char* pszName : { "One", "Two", "Locked" })
                if (pszName[0] != 'L' || bLockedNote)
                    folder.InsertNote(pszName, nullptr, nullptr, 2, 0, CString("{\\rtf1 ") + pszName + " text\\par}",
                                      FALSE, FALSE, "");
            if (bLockedNote)
                folder.GetElements()[3]->SetValue("password", "pw");
        });
        Folders().m_iCurFolder = 0;
        SetForm(FALSE, FALSE, "");
        AskBeforeDelete(*m_folder);
        ASSERT_NO_FATAL_FAILURE(m_strDoc = SaveDocument("boxed.vlm"));
        ASSERT_NO_FATAL_FAILURE(StartOn(m_strDoc));
    }
    // Notes > Delete on Two: "Are you sure ?" is up.
    void AskToDeleteTwo()
    {
        program.ClickItem(program.TopLevelItem(1));
        ASSERT_TRUE(WaitFor([&] { return program.ItemText(program.Selection()) == "Two"; }));
        ASSERT_TRUE(WaitFor([&] { return program.ViewText().find("Two text") == 0; })) << program.ViewText();
        UserInput::Key(VK_DELETE);
        ASSERT_TRUE(WaitFor([&] { return program.BoxText() == kAreYouSure; })) << program.Seen();
    }
    // The tray window goes back behind the windows, as the next test's programs find it: a window
    // left always on top puts Wine's stacking of a frame and its floating bars out of step.
    void TearDown() override
    {
        if (m_hTrayRaised) {
            for (HWND hAfter : { HWND_NOTOPMOST, HWND_BOTTOM })
                ::SetWindowPos(m_hTrayRaised, hAfter, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        }
        ProgramFixture::TearDown();
    }
    // The program's icon in Wine's tray window, which stands in front as a taskbar does.
    POINT TrayIcon()
    {
        HWND hTray = nullptr;
        WaitFor([&] { return (hTray = ::FindWindowA(nullptr, "Wine System Tray")) && ::IsWindowVisible(hTray); });
        EXPECT_TRUE(hTray) << "no tray window";
        m_hTrayRaised = hTray;
        for (HWND hAfter : { HWND_NOTOPMOST, HWND_TOPMOST })  // raised, also when it was topmost already
            ::SetWindowPos(hTray, hAfter, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        RECT rc = {};
        ::GetClientRect(hTray, &rc);
        POINT pt = { rc.bottom / 2, rc.bottom / 2 };  // the first icon: a square at the left
        ::ClientToScreen(hTray, &pt);
        return pt;
    }
    // The tray icon clicked: its first row, Show.
    void ShowFromTheTray() { UserInput::Click(TrayIcon()); }
    // The tray icon right-clicked and the last row of its menu, Exit, clicked.
    void ChooseExitFromTheTray() { ChooseInTheTrayMenu(false); }
    // The tray icon right-clicked and the first row of its menu, Show, or the last, Exit, clicked.
    void ChooseInTheTrayMenu(bool bFirstRow)
    {
        UserInput::Click(TrayIcon(), true);
        HWND hMenu = nullptr;
        ASSERT_TRUE(WaitFor([&] { return (hMenu = ::FindWindowA("#32768", nullptr)) && ::IsWindowVisible(hMenu); }))
            << "no tray menu: " << program.Seen();
        RECT rc = {};
        ::GetClientRect(hMenu, &rc);
        program.ClickWindow(hMenu, POINT{ rc.right / 2, bFirstRow ? 6 : rc.bottom - 6 });
        ASSERT_TRUE(WaitFor([&] { return !::IsWindowVisible(hMenu); })) << program.Seen();
    }
    // Tab moves the keyboard focus within the box. A key is taken only after the messages posted
    // before it, so once the focus has moved the program has handled what came before the key.
    bool TabMovesTheFocusWithin(HWND hBox) const
    {
        HWND hBefore = nullptr;
        if (!WaitFor([&] { return ::GetAncestor(hBefore = program.Focus(), GA_ROOT) == hBox; }))
            return false;
        UserInput::Key(VK_TAB);
        return WaitFor([&] {
            HWND hNow = program.Focus();
            return hNow != hBefore && ::GetAncestor(hNow, GA_ROOT) == hBox;
        });
    }
    // The box with the caption, in front.
    HWND Box(const std::string& caption) const
    {
        HWND hBox = nullptr;
        WaitFor([&] { return (hBox = program.TopWindow("#32770")) && TextOf(hBox) == caption; });
        return hBox && TextOf(hBox) == caption ? hBox : nullptr;
    }
    // The program ends by itself, answering "Save changes" with No on its way; its exit code.
    int ExitCodeWithoutSaving()
    {
        int nExit = -1;
        WaitFor([&] {
            HWND hBox = program.TopWindow("#32770");
            if (hBox && program.BoxText().find("Save changes") != std::string::npos)
                ::PostMessageA(hBox, WM_COMMAND, IDNO, 0);
            return (nExit = program.WaitForExit(100)) != -1;
        });
        return nExit;
    }
    // The document's notes as its file holds them.
    std::vector<std::string> NotesInTheFile()
    {
        std::vector<std::string> names;
        if (Open(m_strDoc))
            for (int i = 0; i < Folders().GetCurrentFolder()->GetElements().GetSize(); ++i)
                names.push_back((const char*)Folders().GetCurrentFolder()->GetElements()[i]->GetValue("name"));
        return names;
    }

    // A setting of the section "Settings", for the next start.
    void Set(const char* pszKey, const char* pszValue) const
    {
        ::WritePrivateProfileStringA("Settings", pszKey, pszValue, (*m_folder / "VlmSettings.ini").c_str());
    }
    // Notes > Delete on Two answered Yes: the document has a change.
    void DeleteTwo()
    {
        ASSERT_NO_FATAL_FAILURE(AskToDeleteTwo());
        program.ClickCenter(::GetDlgItem(Box("Question"), IDYES));
        ASSERT_TRUE(WaitFor([&] { return program.TopLevelNames() == std::vector<std::string>{ "One" }; }))
            << program.Seen();
    }
    // The program's question about unsaved changes, in front.
    HWND SaveQuestion() const
    {
        HWND hBox = program.TopWindow("#32770");
        return hBox && program.BoxText().find("Save changes to") != std::string::npos ? hBox : nullptr;
    }
    // The frame's close button, found where the frame says it is.
    POINT CloseButton() const
    {
        RECT rc = {};
        ::GetWindowRect(program.Frame(), &rc);
        const int y = rc.top + ::GetSystemMetrics(SM_CYFRAME) + ::GetSystemMetrics(SM_CYCAPTION) / 2;
        for (int x = rc.right - 1; x > rc.left; --x)
            if (::SendMessageA(program.Frame(), WM_NCHITTEST, 0, MAKELPARAM(x, y)) == HTCLOSE)
                return POINT{ x - 3, y };
        ADD_FAILURE() << "no close button";
        return POINT{};
    }

    std::string m_strDoc;
    HWND m_hTrayRaised = nullptr;
};

// The question of the end of the user's session, sent to the frame as the system sends it; its
// answer comes back while this thread's loop runs.
class SessionEndQuery
{
public:
    explicit SessionEndQuery(HWND hFrame)
    {
        s_nAnswers = 0;
        ::SendMessageCallbackA(hFrame, WM_QUERYENDSESSION, 0, 0, Answered, 0);
    }
    bool Answered() const { return s_nAnswers > 0; }
    // TRUE: the session may end.
    LRESULT Answer() const { return s_lAnswer; }

private:
    static void CALLBACK Answered(HWND, UINT, ULONG_PTR, LRESULT lAnswer)
    {
        s_lAnswer = lAnswer;
        ++s_nAnswers;
    }
    static int s_nAnswers;
    static LRESULT s_lAnswer;
};
int SessionEndQuery::s_nAnswers = 0;
LRESULT SessionEndQuery::s_lAnswer = 0;

TEST_F(UnderABox, TrayExitUnderTheDeleteQuestionWaitsForItsAnswer)
{
    ASSERT_NO_FATAL_FAILURE(StartOnNotes());
    ASSERT_NO_FATAL_FAILURE(AskToDeleteTwo());
    HWND hQuestion = Box("Question");
    ASSERT_NO_FATAL_FAILURE(ChooseExitFromTheTray());

    ASSERT_TRUE(TabMovesTheFocusWithin(hQuestion)) << program.Seen();
    ASSERT_TRUE(program.BoxText() == kAreYouSure) << program.Seen();
    ASSERT_TRUE(program.Running());
    program.ClickCenter(::GetDlgItem(hQuestion, IDNO));
    EXPECT_EQ(0, ExitCodeWithoutSaving()) << program.Seen();
    EXPECT_EQ((std::vector<std::string>{ "One", "Two" }), NotesInTheFile());
}

TEST_F(UnderABox, TrayExitUnderThePasswordPromptWaitsForItsAnswer)
{
    ASSERT_NO_FATAL_FAILURE(StartOnNotes(true));
    program.ClickItem(program.TopLevelItem(2));
    HWND hPrompt = Box("Enter a password (empty string if no password)");
    ASSERT_TRUE(hPrompt) << program.Seen();
    ASSERT_NO_FATAL_FAILURE(ChooseExitFromTheTray());

    // the password typed: a key is taken only after what was posted before it
    ASSERT_TRUE(WaitFor([&] { return ::GetAncestor(program.Focus(), GA_ROOT) == hPrompt; })) << program.Seen();
    HWND hField = program.Focus();
    UserInput::Type("pw");
    ASSERT_TRUE(WaitFor([&] { return TextOf(hField) == "pw"; })) << program.Seen();
    ASSERT_TRUE(program.Running());
    UserInput::Key(VK_RETURN);
    EXPECT_EQ(0, ExitCodeWithoutSaving()) << program.Seen();
    EXPECT_EQ((std::vector<std::string>{ "One", "Two", "Locked" }), NotesInTheFile());
}

// The frame minimised from outside while the question is up (as the desktop's Minimize All does),
// with "minimize to tray" on: the frame and its question go to the tray. Exit from the tray waits;
// Show brings both back.
TEST_F(UnderABox, TrayExitUnderTheDeleteQuestionHiddenInTheTrayWaitsForItsAnswer)
{
    Set("m_bMinimizeToTray", "1");
    ASSERT_NO_FATAL_FAILURE(StartOnNotes());
    ASSERT_NO_FATAL_FAILURE(AskToDeleteTwo());
    HWND hQuestion = Box("Question");
    ::ShowWindowAsync(program.Frame(), SW_MINIMIZE);
    ASSERT_TRUE(WaitFor([&] { return !::IsWindowVisible(program.Frame()) && !::IsWindowVisible(hQuestion); }))
        << program.Seen();
    ASSERT_NO_FATAL_FAILURE(ChooseExitFromTheTray());

    ShowFromTheTray();
    ASSERT_TRUE(WaitFor([&] { return ::IsWindowVisible(program.Frame()) && ::IsWindowVisible(hQuestion); }))
        << "running: " << program.Running() << "; " << program.Seen();
    ASSERT_TRUE(TabMovesTheFocusWithin(hQuestion)) << program.Seen();
    ASSERT_TRUE(program.BoxText() == kAreYouSure) << program.Seen();
    program.ClickCenter(::GetDlgItem(hQuestion, IDNO));
    EXPECT_EQ(0, ExitCodeWithoutSaving()) << program.Seen();
    EXPECT_EQ((std::vector<std::string>{ "One", "Two" }), NotesInTheFile());
}

// The frame minimised to the taskbar while a box is up ("minimize to tray" off): Show from the
// tray, by a click on its icon or by the first row of its menu, restores the frame with the box
// in front, where the user sees it and the keys reach it.
TEST_F(UnderABox, ShowFromTheTrayBringsTheBoxOfAFrameMinimisedToTheTaskbarToTheFront)
{
    Set("m_bMinimizeToTray", "0");
    ASSERT_NO_FATAL_FAILURE(StartOnNotes(true));
    const char kPasswordPrompt[] = "Enter a password (empty string if no password)";
    LOGFONTA lfQuestion = {};  // the font of the program's questions
    lfQuestion.lfHeight = -12;
    lfQuestion.lfWeight = FW_NORMAL;
    lstrcpynA(lfQuestion.lfFaceName, "MS Sans Serif", LF_FACESIZE);
    const struct { bool bPasswordPrompt, bByTheMenu; const char* pszSeen; LOGFONTA font; } cases[] = {
        { false, false, "Are you sure ?", lfQuestion },
        { true, true, "Cancel", DialogFont() },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bPasswordPrompt ? "the password prompt, the menu's Show" : "the Delete question, the icon");
        HWND hBox = nullptr;
        if (c.bPasswordPrompt) {
            program.ClickItem(program.TopLevelItem(2));
            hBox = Box(kPasswordPrompt);
        } else {
            ASSERT_NO_FATAL_FAILURE(AskToDeleteTwo());
            hBox = Box("Question");
        }
        ASSERT_TRUE(hBox) << program.Seen();
        ::ShowWindowAsync(program.Frame(), SW_MINIMIZE);
        ASSERT_TRUE(WaitFor([&] { return ::IsIconic(program.Frame()) != FALSE; })) << program.Seen();
        if (c.bByTheMenu)
            ASSERT_NO_FATAL_FAILURE(ChooseInTheTrayMenu(true));
        else
            ShowFromTheTray();

        ASSERT_TRUE(WaitFor([&] { return !::IsIconic(program.Frame()) && ::IsWindowVisible(hBox); })) << program.Seen();
        EXPECT_TRUE(WaitFor([&] { return ::GetForegroundWindow() == hBox; }))
            << "in front: \"" << TextOf(::GetForegroundWindow()) << "\"";
        // what the screen shows where the box stands is the box, not the frame over it
        RECT rc = {};
        ::GetClientRect(hBox, &rc);
        EXPECT_TRUE(WaitFor([&] { return ScreenPixels(hBox, rc).ShowsText(c.pszSeen, c.font); }))
            << "\"" << c.pszSeen << "\" is not seen; " << program.Seen();
        ASSERT_TRUE(TabMovesTheFocusWithin(hBox)) << program.Seen();
        if (c.bPasswordPrompt)
            UserInput::Key(VK_ESCAPE);
        else
            program.ClickCenter(::GetDlgItem(hBox, IDNO));
        ASSERT_TRUE(WaitFor([&] { return !::IsWindow(hBox) || !::IsWindowVisible(hBox); })) << program.Seen();
        ASSERT_TRUE(WaitFor([&] { return ::IsWindowEnabled(program.Frame()) != FALSE; })) << program.Seen();
    }
    EXPECT_EQ((std::vector<std::string>{ "One", "Two", "Locked" }), program.TopLevelNames());
}

// Another program asks the window to close (as taskkill without /f does) while the question is up:
// the question is answered first, its command done, then the program closes as asked.
TEST_F(UnderABox, ACloseAskedFromOutsideUnderTheDeleteQuestionWaitsForItsAnswer)
{
    ASSERT_NO_FATAL_FAILURE(StartOnNotes());
    ASSERT_NO_FATAL_FAILURE(AskToDeleteTwo());
    HWND hQuestion = Box("Question");
    ::PostMessageA(program.Frame(), WM_CLOSE, 0, 0);

    ASSERT_TRUE(TabMovesTheFocusWithin(hQuestion)) << "running: " << program.Running() << "; " << program.Seen();
    ASSERT_TRUE(program.BoxText() == kAreYouSure) << program.Seen();
    program.ClickCenter(::GetDlgItem(hQuestion, IDYES));
    HWND hSave = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (hSave = SaveQuestion()) != nullptr; })) << program.Seen();
    program.ClickCenter(::GetDlgItem(hSave, IDYES));
    EXPECT_EQ(0, program.WaitForExit()) << program.Seen();
    EXPECT_EQ((std::vector<std::string>{ "One" }), NotesInTheFile());
}

// A document handed over by a second start waits behind the tray's Exit under the question: the
// program ends without opening it.
TEST_F(UnderABox, ADocumentHandedOverAfterTheTrayExitUnderTheQuestionIsNotOpened)
{
    OneFolder("Notes", [](CXMLTree& folder) {
        folder.InsertNote("Elsewhere", nullptr, nullptr, 2, 0, "{\\rtf1 Elsewhere text\\par}", FALSE, FALSE, "");
    });
    const std::string second = SaveDocument("second.vlm");
    Set("m_bAllowOneInstance", "1");
    ASSERT_NO_FATAL_FAILURE(StartOnNotes());
    ASSERT_NO_FATAL_FAILURE(AskToDeleteTwo());
    HWND hQuestion = Box("Question");
    ASSERT_NO_FATAL_FAILURE(ChooseExitFromTheTray());
    ProgramDriver later;
    ASSERT_TRUE(later.Start(m_folder->Path(), "\"" + second + "\"", false));
    HWND hNotice = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (hNotice = later.TopWindow("#32770")) != nullptr; })) << later.Seen();
    later.ClickCenter(::GetDlgItem(hNotice, IDOK));
    ASSERT_EQ(0, later.WaitForExit()) << later.Seen();

    ASSERT_TRUE(TabMovesTheFocusWithin(hQuestion)) << program.Seen();
    program.ClickCenter(::GetDlgItem(hQuestion, IDNO));
    EXPECT_EQ(0, ExitCodeWithoutSaving()) << program.Seen();
    char szOpened[MAX_PATH] = {};
    ::GetProfileStringA("Recent File List", "File1", "", szOpened, sizeof szOpened);
    EXPECT_STREQ(m_strDoc.c_str(), szOpened) << "the handed-over document was opened";
}

// The user logs off with a change in the document: the program asks as Exit does. Cancel keeps the
// session from ending, and the program with its change; Yes saves, and the end closes the program.
TEST_F(UnderABox, TheEndOfTheSessionAsksAboutUnsavedChangesAsExitDoes)
{
    ASSERT_NO_FATAL_FAILURE(StartOnNotes());
    ASSERT_NO_FATAL_FAILURE(DeleteTwo());

    const struct { int nButton; LRESULT lAnswer; } answers[] = { { IDCANCEL, FALSE }, { IDYES, TRUE } };
    for (const auto& answer : answers) {
        SessionEndQuery query(program.Frame());
        ASSERT_TRUE(PumpUntil([&] { return query.Answered() || SaveQuestion(); })) << program.Seen();
        ASSERT_FALSE(query.Answered()) << "the session may end without a question: " << query.Answer();
        program.ClickCenter(::GetDlgItem(SaveQuestion(), answer.nButton));
        ASSERT_TRUE(PumpUntil([&] { return query.Answered(); })) << answer.nButton << ": " << program.Seen();
        EXPECT_EQ(answer.lAnswer, query.Answer() != FALSE) << answer.nButton;
        EXPECT_TRUE(program.Running()) << answer.nButton;
        EXPECT_EQ((std::vector<std::string>{ "One" }), program.TopLevelNames()) << answer.nButton;
    }

    ::PostMessageA(program.Frame(), WM_ENDSESSION, TRUE, 0);
    EXPECT_EQ(0, program.WaitForExit()) << program.Seen();
    EXPECT_EQ((std::vector<std::string>{ "One" }), NotesInTheFile());
}

// The system may end the program as soon as it has answered the end of the session: the program
// has done what Exit does (the recent files written here) and ended before that answer.
TEST_F(UnderABox, TheEndOfTheSessionIsAnsweredOnlyOnceTheProgramHasEnded)
{
    ::WriteProfileStringA("Recent File List", nullptr, nullptr);
    ASSERT_NO_FATAL_FAILURE(StartOnNotes());
    ASSERT_TRUE(program.Running());
    DWORD_PTR dwAnswer = 0;
    ::SendMessageTimeoutA(program.Frame(), WM_ENDSESSION, TRUE, 0, SMTO_NORMAL, 60000, &dwAnswer);
    EXPECT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(program.m_pi.hProcess, 0)) << "answered while still running";
    EXPECT_EQ(0, program.WaitForExit()) << program.Seen();
    char szOpened[MAX_PATH] = {};
    ::GetProfileStringA("Recent File List", "File1", "", szOpened, sizeof szOpened);
    EXPECT_STREQ(m_strDoc.c_str(), szOpened);
}

// File > Exit, Cancel on the question about unsaved changes: the close button, set to minimise,
// minimises again instead of closing.
TEST_F(UnderABox, TheCloseButtonMinimisesAgainAfterACancelledExit)
{
    Set("m_bMinimizeByClose", "1");
    ASSERT_NO_FATAL_FAILURE(StartOnNotes());
    ASSERT_NO_FATAL_FAILURE(DeleteTwo());
    ASSERT_TRUE(program.Activate()) << program.Seen();
    ASSERT_TRUE(program.OpenMenu('F')) << program.Seen();
    UserInput::Key('X');
    HWND hSave = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (hSave = SaveQuestion()) != nullptr; })) << program.Seen();
    program.ClickCenter(::GetDlgItem(hSave, IDCANCEL));
    ASSERT_TRUE(WaitFor([&] { return ::IsWindowEnabled(program.Frame()) && program.BoxText() == "no box"; }))
        << program.Seen();

    UserInput::Click(CloseButton());
    EXPECT_TRUE(WaitFor([&] { return !::IsWindowVisible(program.Frame()) || SaveQuestion(); })) << program.Seen();
    EXPECT_FALSE(SaveQuestion()) << "the close button closes: " << program.Seen();
    EXPECT_FALSE(::IsWindowVisible(program.Frame()));
    EXPECT_TRUE(program.Running());
}

// How often the piece stands in the text.
int Count(const std::string& text, const std::string& piece)
{
    int n = 0;
    for (size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + piece.size()))
        ++n;
    return n;
}

// A program that watches the clipboard ahead of Velmora, as clipboard tools do: it passes each
// change on to the next watcher, so a copy made through it has been seen by Velmora when it returns.
class ClipboardWatcherAhead
{
public:
    ClipboardWatcherAhead()
    {
        WNDCLASSA wc = {};
        wc.lpfnWndProc = Proc;
        wc.hInstance = ::GetModuleHandleA(nullptr);
        wc.lpszClassName = "ClipboardWatcherAhead";
        ::RegisterClassA(&wc);
        m_hWnd = ::CreateWindowA(wc.lpszClassName, "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, wc.hInstance, nullptr);
        s_hNext = ::SetClipboardViewer(m_hWnd);
        PumpUntil([] { return s_nSeen > 0; }, 2000);
    }
    ~ClipboardWatcherAhead()
    {
        ::ChangeClipboardChain(m_hWnd, s_hNext);
        ::DestroyWindow(m_hWnd);
        s_hNext = nullptr;
        s_nSeen = 0;
    }
    void Copy(const std::string& text) const
    {
        const int nSeen = s_nSeen;
        ASSERT_TRUE(WaitFor([&] { return CopyTextToClipboard(text.c_str(), m_hWnd) != FALSE; }));
        ASSERT_TRUE(PumpUntil([&] { return s_nSeen > nSeen; })) << "the change of " << text << " was not seen";
    }

private:
    static LRESULT CALLBACK Proc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message == WM_DRAWCLIPBOARD) {
            if (s_hNext)
                ::SendMessageA(s_hNext, message, wParam, lParam);
            ++s_nSeen;
            return 0;
        }
        if (message == WM_CHANGECBCHAIN) {
            if ((HWND)wParam == s_hNext)
                s_hNext = (HWND)lParam;
            else if (s_hNext)
                ::SendMessageA(s_hNext, message, wParam, lParam);
            return 0;
        }
        return ::DefWindowProcA(hWnd, message, wParam, lParam);
    }

    HWND m_hWnd = nullptr;
    static HWND s_hNext;
    static int s_nSeen;
};
HWND ClipboardWatcherAhead::s_hNext = nullptr;
int ClipboardWatcherAhead::s_nSeen = 0;

// Edit > Advanced... > Track Clipboard, its last row, with the keys: the Edit menu's rows as the
// program's file has them.
void TrackClipboard(const ProgramDriver& program, const ProgramFolder& folder)
{
    const int nDown = DownsToMenuRow(folder / "Velmora.exe", 2, 0, "Advanced...");
    ASSERT_GE(nDown, 0);
    program.Activate();
    ASSERT_TRUE(program.OpenMenu('E')) << program.Seen();
    for (int i = 0; i < nDown; ++i)
        UserInput::Key(VK_DOWN);
    UserInput::Key(VK_RIGHT);
    UserInput::Key(VK_UP);
    UserInput::Key(VK_RETURN);
    ASSERT_TRUE(WaitFor([] { return !::FindWindowA("#32768", nullptr); })) << program.Seen();
}

TEST_F(UnderABox, TextsCopiedUnderTheDeleteQuestionAreEachPastedInOrder)
{
    ASSERT_NO_FATAL_FAILURE(StartOnNotes());
    ClipboardWatcherAhead watcher;
    ASSERT_NO_FATAL_FAILURE(TrackClipboard(program, *m_folder));
    ASSERT_NO_FATAL_FAILURE(watcher.Copy("zero "));  // the first change seen is only noted
    ASSERT_NO_FATAL_FAILURE(AskToDeleteTwo());
    ASSERT_NO_FATAL_FAILURE(watcher.Copy("first "));
    ASSERT_NO_FATAL_FAILURE(watcher.Copy("second "));
    EXPECT_EQ(0, Count(program.ViewText(), "first ")) << program.ViewText();

    program.ClickCenter(::GetDlgItem(Box("Question"), IDNO));
    EXPECT_TRUE(WaitFor([&] {
        const std::string text = program.ViewText();
        return Count(text, "first ") == 1 && Count(text, "second ") == 1 && text.find("first second ") != std::string::npos;
    })) << program.ViewText();
    EXPECT_TRUE(program.Running());
}

TEST_F(UnderABox, TwoPressesOfThePasteHotKeyUnderTheDeleteQuestionPasteTwice)
{
    ASSERT_NO_FATAL_FAILURE(StartOnNotes());
    ClipboardWatcherAhead watcher;
    ASSERT_NO_FATAL_FAILURE(watcher.Copy("hot "));
    ASSERT_NO_FATAL_FAILURE(AskToDeleteTwo());
    for (int i = 0; i < 2; ++i)
        UserInput::Key(VK_F12, { VK_CONTROL, VK_SHIFT });  // the paste hot key
    HWND hQuestion = Box("Question");
    ASSERT_TRUE(TabMovesTheFocusWithin(hQuestion)) << program.Seen();
    EXPECT_EQ(0, Count(program.ViewText(), "hot ")) << program.ViewText();

    program.ClickCenter(::GetDlgItem(hQuestion, IDNO));
    EXPECT_TRUE(WaitFor([&] { return Count(program.ViewText(), "hot ") == 2; })) << program.ViewText();
    EXPECT_TRUE(program.Running());
}

// A document dropped on the main window while the Delete question is up: the system hands the
// program the drop's files (WM_DROPFILES, its block in the program's memory); the document opens
// once the question is answered.
TEST_F(UnderABox, ADocumentDroppedUnderTheDeleteQuestionOpensOnceItIsAnswered)
{
    OneFolder("Notes", [](CXMLTree& folder) {
        folder.InsertNote("Elsewhere", nullptr, nullptr, 2, 0, "{\\rtf1 Elsewhere text\\par}", FALSE, FALSE, "");
    });
    const std::string dropped = SaveDocument("dropped.vlm");
    ASSERT_NO_FATAL_FAILURE(StartOnNotes());
    ASSERT_NO_FATAL_FAILURE(AskToDeleteTwo());

    std::string block(sizeof(DROPFILES), '\0');
    DROPFILES header = { sizeof(DROPFILES), { 10, 10 }, FALSE, FALSE };
    memcpy(&block[0], &header, sizeof header);
    block += dropped + std::string(2, '\0');
    RemoteBuffer drop(program.m_pi.hProcess, block.size());
    drop.Write(block.data(), block.size());
    HWND hQuestion = Box("Question");
    ::PostMessageA(program.Frame(), WM_DROPFILES, (WPARAM)drop.At(0), 0);
    ASSERT_TRUE(TabMovesTheFocusWithin(hQuestion)) << program.Seen();
    EXPECT_TRUE(program.BoxText() == kAreYouSure) << program.Seen();
    EXPECT_EQ((std::vector<std::string>{ "One", "Two" }), program.TopLevelNames());

    program.ClickCenter(::GetDlgItem(hQuestion, IDNO));
    EXPECT_TRUE(WaitFor([&] {
        HWND hBox = program.TopWindow("#32770");
        if (hBox && program.BoxText().find("Save changes") != std::string::npos)
            ::PostMessageA(hBox, WM_COMMAND, IDNO, 0);
        return program.TopLevelNames() == std::vector<std::string>{ "Elsewhere" };
    })) << program.Seen();
    EXPECT_TRUE(program.Running());
}

}  // namespace
