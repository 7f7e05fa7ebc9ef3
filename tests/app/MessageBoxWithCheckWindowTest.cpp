/*
 * Shows real message boxes on the test's own thread and inspects or answers them from inside their
 * modal loop. RunBox sets up a BoxDriver and then calls MessageBoxWithCheck, which blocks; the
 * driver's timer fires in that loop, finds the box and runs the test's action on it. The tests
 * then compare controls, layout and the returned button with its check box bit. AskOnceTest drives
 * AskOnce in the same way and also looks at what was stored in the settings.
 */
#include <gtest/gtest.h>
#include <windows.h>
#include <functional>
#include "app/FolderHelpers.h"
#include "app/MessageBoxWithCheck.h"
#include "app/MessageBoxes.h"
#include "app/VelmoraSettings.h"

namespace {

// Runs an action on the first dialog box this thread shows, from a timer that the
// box's own modal loop dispatches. A box still shown after the action is ended with -2.
class BoxDriver
{
public:
    // A timer without a window hands its callback no pointer to the object, so the action and the
    // flag are static. Only one driver may therefore be alive at a time. Both are set before the
    // timer starts.
    explicit BoxDriver(std::function<void(HWND)> action)
    {
        s_action = std::move(action);
        s_bShown = false;
        m_nTimer = ::SetTimer(nullptr, 0, 30, &OnTimer);
    }
    // The timer has to end with the driver: a later box would otherwise run the old action, whose
    // captured references may point to locals that are gone.
    ~BoxDriver() { ::KillTimer(nullptr, m_nTimer); }
    static bool Shown() { return s_bShown; }

private:
    static BOOL CALLBACK FindDialog(HWND h, LPARAM l)
    {
        char cls[32] = {};
        ::GetClassNameA(h, cls, sizeof cls);
        // #32770 is the system's class for dialog boxes. A box not yet visible is passed over, and
        // a later tick finds it once it is shown.
        if (strcmp(cls, "#32770") == 0 && ::IsWindowVisible(h)) {
            *reinterpret_cast<HWND*>(l) = h;
            return FALSE;
        }
        return TRUE;
    }
    static void CALLBACK OnTimer(HWND, UINT, UINT_PTR, DWORD)
    {
        HWND hBox = nullptr;
        ::EnumThreadWindows(::GetCurrentThreadId(), &FindDialog, (LPARAM)&hBox);
        if (!hBox || s_bShown)
            return;
        // Set before the action runs, so that a tick arriving while the action handles messages
        // does not start it again. It stays set, which leaves any second box alone.
        s_bShown = true;
        s_action(hBox);
        // An action that ended the box has left it hidden, and its result stands. Otherwise the
        // modal loop would keep the test waiting, so the box is ended with a value that no button
        // has.
        if (::IsWindowVisible(hBox))
            ::EndDialog(hBox, -2);
    }

    UINT_PTR m_nTimer;
    static std::function<void(HWND)> s_action;
    static bool s_bShown;
};

std::function<void(HWND)> BoxDriver::s_action;
bool BoxDriver::s_bShown;

const UINT kAskOnceFlags = MB_DONT_ASK_AGAIN | MB_SYSTEMMODAL | MB_ICONQUESTION | MB_YESNO;

// A missing control gives an empty text, and a text over 255 characters is cut.
CString TextOf(HWND hBox, int nID)
{
    char text[256] = {};
    ::GetDlgItemTextA(hBox, nID, text, sizeof text);
    return text;
}

RECT ClientRectOf(HWND hBox, int nID)
{
    RECT rc = {};
    // The two corners are turned from screen into client coordinates, so the result can be
    // compared with GetClientRect. For a missing control the rectangle is meaningless, so its
    // existence needs a check of its own.
    HWND h = ::GetDlgItem(hBox, nID);
    ::GetWindowRect(h, &rc);
    ::MapWindowPoints(nullptr, hBox, reinterpret_cast<POINT*>(&rc), 2);
    return rc;
}

// The message is sent, not posted: when this returns, the box has already handled the click, and a
// check box has its new state.
void Click(HWND hBox, int nID)
{
    ::SendMessageA(::GetDlgItem(hBox, nID), BM_CLICK, 0, 0);
}

// Shows the box, runs the action on it and returns the box's result.
int RunBox(UINT uFlags, const std::function<void(HWND)>& action, const char* text = "Are you sure ?")
{
    // The driver must exist before the call, which returns only when the box has ended.
    BoxDriver driver(action);
    return MessageBoxWithCheck(nullptr, text, "Question", uFlags, 0);
}

TEST(MessageBoxWithCheck, AskOnceBoxHasIconTextYesNoAndCheckBox)
{
    // The checks sit inside the action, so without this flag a box that never appeared would pass
    // them unnoticed.
    bool bInspected = false;
    int nResult = RunBox(kAskOnceFlags, [&](HWND hBox) {
        char caption[64] = {};
        ::GetWindowTextA(hBox, caption, sizeof caption);
        EXPECT_STREQ("Question", caption);
        EXPECT_STREQ("Are you sure ?", TextOf(hBox, 1001));
        EXPECT_STREQ("&Yes", TextOf(hBox, IDYES));
        EXPECT_STREQ("&No", TextOf(hBox, IDNO));
        EXPECT_STREQ("Don't ask me again", TextOf(hBox, 5555));
        EXPECT_EQ(nullptr, ::GetDlgItem(hBox, IDCANCEL));
        EXPECT_EQ(nullptr, ::GetDlgItem(hBox, 300));
        EXPECT_EQ(BST_UNCHECKED, (int)::IsDlgButtonChecked(hBox, 5555));

        // icon at the left, the text right of it, Yes and No centred below, the box under them
        RECT rcIcon = ClientRectOf(hBox, 1000), rcText = ClientRectOf(hBox, 1001);
        RECT rcYes = ClientRectOf(hBox, IDYES), rcNo = ClientRectOf(hBox, IDNO), rcCheck = ClientRectOf(hBox, 5555);
        RECT rcClient;
        ::GetClientRect(hBox, &rcClient);
        EXPECT_NE(nullptr, ::GetDlgItem(hBox, 1000));
        EXPECT_GT(rcText.left, rcIcon.right);
        EXPECT_EQ(rcYes.top, rcNo.top);
        EXPECT_GT(rcNo.left, rcYes.right);
        EXPECT_GE(rcYes.top, rcText.bottom);
        // Centred means that the margin left of Yes and the one right of No differ by at most 6
        // pixels.
        EXPECT_NEAR(rcYes.left - rcClient.left, rcClient.right - rcNo.right, 6);
        EXPECT_GT(rcCheck.top, rcYes.bottom);
        EXPECT_LE(rcCheck.bottom, rcClient.bottom);

        // Yes is the default button and has the focus
        EXPECT_EQ(DWORD(BS_DEFPUSHBUTTON), ::GetWindowLongA(::GetDlgItem(hBox, IDYES), GWL_STYLE) & 0x0F);
        EXPECT_EQ(::GetDlgItem(hBox, IDYES), ::GetFocus());

        // no way to cancel: Close is greyed, Esc and the Close box do nothing
        EXPECT_TRUE(::GetMenuState(::GetSystemMenu(hBox, FALSE), SC_CLOSE, MF_BYCOMMAND) & MF_GRAYED);
        ::SendMessageA(hBox, WM_COMMAND, IDCANCEL, 0);
        ::SendMessageA(hBox, WM_CLOSE, 0, 0);
        ::SendMessageA(hBox, WM_COMMAND, 8, 0);
        ::SendMessageA(hBox, WM_COMMAND, 5555, 0);
        // Each message was handled before its SendMessageA returned, so a box still visible here
        // was ended by none of the four.
        EXPECT_TRUE(::IsWindowVisible(hBox));
        bInspected = true;
        Click(hBox, IDNO);
    });
    EXPECT_TRUE(bInspected);
    EXPECT_EQ(IDNO, nResult);
}

TEST(MessageBoxWithCheck, ResultIsTheButtonPlusTheBitOfATickedBox)
{
    // The tick is added to the button as one bit: IDYES is 6, so a ticked Yes gives 0x1000006. The
    // "tell" form uses 0x2000000 instead. With both flags given, the "ask" bit is the one
    // returned, so a ticked Cancel gives 0x1000002.
    const struct { UINT uFlags; bool bTick; int nButton; int nExpected; } cases[] = {
        { kAskOnceFlags, true, IDYES, IDYES | 0x1000000 },
        { kAskOnceFlags, true, IDNO, IDNO | 0x1000000 },
        { kAskOnceFlags, false, IDYES, IDYES },
        { kAskOnceFlags, false, IDNO, IDNO },
        { MB_DONT_TELL_AGAIN | MB_OK, true, IDOK, IDOK | 0x2000000 },
        { MB_DONT_TELL_AGAIN | MB_RETRYCANCEL, false, IDCANCEL, IDCANCEL },
        { MB_DONT_ASK_AGAIN | MB_DONT_TELL_AGAIN | MB_OKCANCEL, true, IDCANCEL, IDCANCEL | 0x1000000 },
        { MB_ABORTRETRYIGNORE, false, IDIGNORE, IDIGNORE },
        { 8, false, 10, 10 },
    };
    for (auto& c : cases) {
        int nResult = RunBox(c.uFlags, [&](HWND hBox) {
            // The tick must come first, because the button ends the box.
            if (c.bTick)
                Click(hBox, 5555);
            Click(hBox, c.nButton);
        });
        EXPECT_EQ(c.nExpected, nResult) << std::hex << c.uFlags << " button " << std::dec << c.nButton;
    }
}

TEST(MessageBoxWithCheck, ButtonsCheckBoxAndDefaultFollowTheFlags)
{
    // Close is greyed in the rows without a Cancel button, a lone OK included. The help button
    // counts as a button: Yes, No and Help make 3.
    const struct { UINT uFlags; int nButtons; int nDefaultId; const char* pszCheck; bool bCloseGreyed; } cases[] = {
        { MB_OK, 1, IDOK, nullptr, true },
        { MB_OKCANCEL | MB_DEFBUTTON2, 2, IDCANCEL, nullptr, false },
        { MB_YESNOCANCEL | MB_DEFBUTTON3, 3, IDCANCEL, nullptr, false },
        { MB_YESNO | MB_DEFBUTTON4, 2, IDYES, nullptr, true },  // above the count: the first
        { MB_YESNO | MB_DEFBUTTON2 | MB_HELP, 3, IDNO, nullptr, true },
        { MB_DONT_TELL_AGAIN | MB_OK, 1, IDOK, "Don't tell me again", true },
        { 7, 1, IDOK, nullptr, true },  // a type without buttons of its own shows OK
    };
    for (auto& c : cases) {
        RunBox(c.uFlags, [&](HWND hBox) {
            int nButtons = 0;
            // Counts the buttons by asking for every id in the list, so an unexpected extra one
            // shows up as well.
            for (int nID : { IDOK, IDCANCEL, IDABORT, IDRETRY, IDIGNORE, IDYES, IDNO, 10, 300 })
                nButtons += ::GetDlgItem(hBox, nID) != nullptr;
            EXPECT_EQ(c.nButtons, nButtons) << std::hex << c.uFlags;
            EXPECT_EQ(::GetDlgItem(hBox, c.nDefaultId), ::GetFocus()) << std::hex << c.uFlags;
            EXPECT_EQ(c.pszCheck != nullptr, ::GetDlgItem(hBox, 5555) != nullptr) << std::hex << c.uFlags;
            if (c.pszCheck) {
                EXPECT_STREQ(c.pszCheck, TextOf(hBox, 5555));
            }
            bool bGreyed = (::GetMenuState(::GetSystemMenu(hBox, FALSE), SC_CLOSE, MF_BYCOMMAND) & MF_GRAYED) != 0;
            EXPECT_EQ(c.bCloseGreyed, bGreyed) << std::hex << c.uFlags;
            EXPECT_EQ(nullptr, ::GetDlgItem(hBox, 1000)) << "no icon asked for";
            ::EndDialog(hBox, 0);
        });
    }
}

TEST(MessageBoxWithCheck, CancelEndsABoxThatHasACancelButton)
{
    int nResult = RunBox(MB_YESNOCANCEL | MB_DONT_ASK_AGAIN, [](HWND hBox) {
        ::SendMessageA(hBox, WM_COMMAND, IDCANCEL, 0);
    });
    // The check box was there but not ticked, so the plain button comes back without a bit.
    EXPECT_EQ(IDCANCEL, nResult);
}

TEST(MessageBoxWithCheck, LongTextWrapsAndTheBoxGrowsInHeight)
{
    // Measures the box for a text and ends it with 0 itself; the size is what counts here, not the
    // result.
    auto sizeFor = [](const char* text) {
        SIZE size = {};
        RunBox(kAskOnceFlags, [&](HWND hBox) {
            RECT rc;
            ::GetWindowRect(hBox, &rc);
            size.cx = rc.right - rc.left;
            size.cy = rc.bottom - rc.top;
            ::EndDialog(hBox, 0);
        }, text);
        return size;
    };
    // 60 times 11 characters make 660, meant to be too long for one line.
    CString longText;
    for (int i = 0; i < 60; ++i)
        longText += "many words ";
    SIZE shortBox = sizeFor("Are you sure ?"), longBox = sizeFor(longText);
    EXPECT_GT(longBox.cy, shortBox.cy + 20);
    // The width may exceed half the screen by 200 pixels at most: 712 on a screen 1024 wide.
    EXPECT_LE(longBox.cx, ::GetSystemMetrics(SM_CXSCREEN) / 2 + 200);
}

TEST(MessageBoxWithCheck, StopIconWithSystemModalShowsThePlatformBoxWithoutCheckBox)
{
    // Starts as true so that the test fails if the action never runs.
    bool bHadCheckBox = true;
    int nResult = RunBox(MB_DONT_ASK_AGAIN | MB_SYSTEMMODAL | MB_ICONSTOP | MB_OK, [&](HWND hBox) {
        bHadCheckBox = ::GetDlgItem(hBox, 5555) != nullptr;
        ::SendMessageA(hBox, WM_COMMAND, IDOK, 0);
    });
    EXPECT_FALSE(bHadCheckBox);
    EXPECT_EQ(IDOK, nResult);
}

// AskOnce over a settings file of its own in the program folder, removed afterwards.
class AskOnceTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Also removes what an interrupted earlier run may have left, since a stored answer would
        // keep the box from showing.
        Remove();
        settings = new CVelmoraSettings;
        settings->m_sFileName = kFile;
    }
    void TearDown() override
    {
        // The object goes before its files, so nothing it does while being destroyed can bring
        // them back.
        delete settings;
        Remove();
    }
    // DeleteFileA merely fails for a file that is not there, so this can run before a test as well
    // as after it.
    static void Remove()
    {
        ::DeleteFileA(GetAppFolder() + "VlmSettings.ini");
        ::DeleteFileA(GetAppFolder() + kFile);
    }
    // Answers the box (ticking it first when asked) and reports whether it was shown.
    int Ask(bool bTick, int nButton, bool& bShown)
    {
        // Every call makes a new driver, which resets the shown flag, so bShown speaks of this one
        // question. If AskOnce answers from the settings, no box appears and bTick and nButton
        // have no effect.
        BoxDriver driver([&](HWND hBox) {
            EXPECT_STREQ("Delete it ?", TextOf(hBox, 1001));
            EXPECT_NE(nullptr, ::GetDlgItem(hBox, 1000));
            if (bTick)
                Click(hBox, 5555);
            Click(hBox, nButton);
        });
        int nResult = AskOnce("Delete it ?", "DelNode", "Question");
        bShown = BoxDriver::Shown();
        return nResult;
    }
    // The default tells a missing entry from a stored 0 or an empty one.
    CString Stored() { return settings->GetString("Settings", "DelNode", "<none>"); }

    static constexpr const char* kFile = "AskOnceTest.ini";
    CVelmoraSettings* settings = nullptr;
};

TEST_F(AskOnceTest, TickedYesIsStoredAndAnswersLaterQuestions)
{
    bool bShown = false;
    EXPECT_EQ(IDYES, Ask(true, IDYES, bShown));
    EXPECT_TRUE(bShown);
    EXPECT_STREQ("1", Stored());
    // The action would press No, so a Yes here can only come from the stored answer.
    EXPECT_EQ(IDYES, Ask(false, IDNO, bShown));
    EXPECT_FALSE(bShown);
}

TEST_F(AskOnceTest, OnlyATickedYesIsStored)
{
    // A ticked No is neither stored nor marked: AskOnce returns the plain IDNO without the
    // 0x1000000 bit that the box adds.
    const struct { bool bTick; int nButton; int nExpected; } cases[] = {
        { true, IDNO, IDNO },
        { false, IDYES, IDYES },
        { false, IDNO, IDNO },
    };
    for (auto& c : cases) {
        bool bShown = false;
        EXPECT_EQ(c.nExpected, Ask(c.bTick, c.nButton, bShown));
        EXPECT_TRUE(bShown);
        EXPECT_STREQ("<none>", Stored()) << c.bTick << " " << c.nButton;
    }
}

TEST_F(AskOnceTest, AnyNonZeroValueAnswersYesWithoutAsking)
{
    // The values 5 and -1 show that the entry is tested for not being zero, not for being 1.
    // bShown starts as the opposite of what is expected, so Ask must really set it.
    for (int nValue : { 1, 5, -1 }) {
        settings->WriteInt("Settings", "DelNode", nValue);
        bool bShown = true;
        EXPECT_EQ(IDYES, Ask(false, IDNO, bShown));
        EXPECT_FALSE(bShown) << nValue;
    }
    // A stored 0 acts like a missing entry: the question is asked.
    settings->WriteInt("Settings", "DelNode", 0);
    bool bShown = false;
    EXPECT_EQ(IDNO, Ask(false, IDNO, bShown));
    EXPECT_TRUE(bShown);
}

}  // namespace
