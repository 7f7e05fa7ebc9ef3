// The rich-text extras used as a user uses them: Velmora.exe driven by the keyboard and the
// mouse through the system's input queue, the note's text read back from its editor.
#include <gtest/gtest.h>
#include <windows.h>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <utility>
#include <string>
#include "app/ClipboardHelpers.h"
#include "support/ProgramFixture.h"

namespace
{
// Each test gets its own freshly started program with the note's editor holding the keys. The
// program is another process that handles input later than it is sent, so the helpers wait for a
// visible result before they go on.
class RichTextExtrasTest : public ProgramFixture
{
protected:
    RichTextExtrasTest() : ProgramFixture("RichTextExtras") {}
    void SetUp() override
    {
        ProgramFixture::SetUp();
        // A fatal failure in SetUp makes gtest skip the test body, so no keys are sent when the
        // program did not start.
        ASSERT_TRUE(program.Start(m_folder->Path(), "")) << program.BoxText();
        program.Activate();
        program.ClickCenter(program.View());
        // Keys go to whatever window has the focus, so typing must not begin before the editor has
        // it.
        ASSERT_TRUE(WaitFor([&] { return program.Focus() == program.View(); })) << ClassOf(program.Focus());
    }
    bool ViewShows(const std::string& text)
    {
        // The text is polled rather than read once, because the keys before it may still be
        // waiting in the input queue.
        return WaitFor([&] { return program.ViewText() == text; });
    }
    // Types the text into the empty note and selects it.
    void TypeAndSelect(const std::string& text)
    {
        // Clearing first lets one test call this several times: whatever the last operation left
        // in the note is gone before the new text is typed.
        UserInput::Key('A', { VK_CONTROL });
        UserInput::Key(VK_DELETE);
        for (char ch : text) {
            // Enter stands for the whole "\r\n" pair: '\r' presses it and '\n' is skipped, so
            // "b\r\na" is typed as b, Enter, a and still compares equal to the text read back.
            if (ch == '\r')
                UserInput::Key(VK_RETURN);
            else if (ch != '\n')
                UserInput::Type(std::string(1, ch));
        }
        // Selecting waits until all the text has arrived. A failure here returns from this helper
        // only; the calling test runs on.
        ASSERT_TRUE(ViewShows(text)) << program.ViewText();
        UserInput::Key('A', { VK_CONTROL });
    }
    // Edit > Advanced... > Operations > the row, by the keyboard (this Wine's menus cannot be
    // read from another process): rows are counted from Join Selected Lines, Up wraps to the last.
    enum { kJoin = 0, kSort = 1, kExtract = -2, kCalculate = -1 };
    // Opens Edit > Advanced..., its first row (Go To Line) highlighted.
    void OpenAdvanced()
    {
        EXPECT_TRUE(program.OpenMenu('E')) << program.Seen();
        for (int i = 0; i < 5; ++i)
            UserInput::Key(VK_UP);  // Insert Template, Edit Templates, Object, Object Properties, Advanced...
        UserInput::Key(VK_RIGHT);   // Go To Line
    }
    // The sign of the row gives the direction: kSort (1) is one Down from Join Selected Lines,
    // kExtract (-2) is two Ups, the first of which wraps to Calculate. The operation works on the
    // selection, so TypeAndSelect comes before it.
    void Operation(int nRow)
    {
        OpenAdvanced();
        UserInput::Key(VK_DOWN);    // Case
        UserInput::Key(VK_DOWN);    // Operations
        UserInput::Key(VK_RIGHT);   // Join Selected Lines
        for (int i = 0; i < abs(nRow); ++i)
            UserInput::Key(nRow > 0 ? VK_DOWN : VK_UP);
        UserInput::Key(VK_RETURN);
    }
    // The message box in front: its text; Enter closes it.
    std::string DismissMessage()
    {
        HWND hBox = nullptr;
        // The handle is kept so that the last wait is for this very box. If none appears, hBox
        // stays null and that wait ends at once; the caller then notices by the text it does not
        // find.
        WaitFor([&] { return (hBox = program.TopWindow("#32770")) != nullptr; });
        // The text has to be read before Enter, which takes the box away.
        std::string text = program.BoxText();
        UserInput::Key(VK_RETURN);
        // the box itself: a modeless box it was raised over stays
        WaitFor([&] { return !::IsWindow(hBox); });
        return text;
    }
};

TEST_F(RichTextExtrasTest, CaseShortcutsRewriteTheSelection)
{
    // The order matters, since each shortcut works on the result of the one before: 'K' inverts
    // what 'J' left, turning "Hello world. Again" into "hELLO WORLD. aGAIN".
    struct { WORD key; const char* pszResult; } cases[] = {
        { 'P', "Hello World. Again" }, { 'U', "HELLO WORLD. AGAIN" }, { 'L', "hello world. again" },
        { 'J', "Hello world. Again" }, { 'K', "hELLO WORLD. aGAIN" },
    };
    TypeAndSelect("hello wORLD. again");
    for (auto& c : cases) {
        UserInput::Key(c.key, { VK_CONTROL, VK_MENU, VK_SHIFT });
        EXPECT_TRUE(ViewShows(c.pszResult)) << (char)c.key << ": " << program.ViewText();
        // The next shortcut needs a selection again; selecting everything does not rely on what
        // the rewrite left selected.
        UserInput::Key('A', { VK_CONTROL });
    }
}

TEST_F(RichTextExtrasTest, TheCalculatorWritesTheValueOrSaysWhatWentWrong)
{
    TypeAndSelect("2+3*4");
    Operation(kCalculate);
    // Multiplication binds tighter, 2 + 12 = 14. The expression stays, and "=" and the value with
    // two decimals are put behind it.
    EXPECT_TRUE(ViewShows("2+3*4=14.00")) << program.ViewText() << " / " << program.BoxText();

    TypeAndSelect("1/0");
    Operation(kCalculate);
    // The box is closed here before the note is checked, and before the next text is typed, as its
    // keys would otherwise go to the box.
    EXPECT_NE(std::string::npos, DismissMessage().find("Division by zero."));
    EXPECT_TRUE(ViewShows("1/0")) << program.ViewText();

    TypeAndSelect("2+");
    Operation(kCalculate);
    EXPECT_NE(std::string::npos, DismissMessage().find("2"));
    EXPECT_TRUE(ViewShows("2+")) << program.ViewText();
}

TEST_F(RichTextExtrasTest, SortAndExtractFromTheOperationsMenu)
{
    TypeAndSelect("b\r\na\r\nB");
    Operation(kSort);
    // The order is by character code, capitals before small letters: B (66), a (97), b (98). The
    // last line gets a line break too, although none was typed behind it.
    EXPECT_TRUE(ViewShows("B\r\na\r\nb\r\n")) << program.ViewText();

    TypeAndSelect("proxy 10.0.0.1:8080 and 192.168.1.1 3128 ");
    Operation(kExtract);
    // An address and its port may be parted by a colon or by a space; both come out with a colon,
    // one on each line, and the words between them are dropped.
    EXPECT_TRUE(ViewShows("10.0.0.1:8080\r\n192.168.1.1:3128\r\n")) << program.ViewText();
}
}

// Every row of Edit > Advanced..., one after another on the first word selected by the keys,
// three times over: the program runs on. Under Wine a word key's selection reaches over the
// paragraph break that Trim put behind the word, and Wine's rich edit aborted when the next
// row took that selection out.
TEST_F(RichTextExtrasTest, EveryAdvancedRowOnTheFirstWordLeavesTheProgramRunning)
{
    // Each row by the keys from Go To Line: Down to its submenu, then Right and Down to the row.
    const struct { const char* pszRow; int nSubmenu; int nRow; bool bBox; } rows[] = {
        { "Go To Line", 0, -1, true },        { "Lowercase", 1, 0, false },      { "Uppercase", 1, 1, false },
        { "Capitalize", 1, 2, false },        { "Sentencize", 1, 3, false },     { "Invert Case", 1, 4, false },
        { "Join Selected Lines", 2, 0, false }, { "Sort Selected Lines", 2, 1, false },
        { "Tabify Selection", 2, 2, false },  { "Untabify Selection", 2, 3, false },
        { "Reverse Selected Text", 2, 4, false }, { "Extract Web/Proxy Addresses", 2, 5, false },
        { "Calculate Selected Expression", 2, 6, true }, { "Trim Left", 3, 0, false }, { "Trim Right", 3, 1, false },
        { "Trim Both", 3, 2, false },         { "Delete Horizontal White Space", 3, 3, false },
        { "Track Clipboard", 4, -1, false },
    };
    auto selection = [&] {
        // The return value packs the start in the low word and the end in the high word. Sixteen
        // bits each are plenty for a text of a few words.
        DWORD dw = (DWORD)::SendMessageA(program.View(), EM_GETSEL, 0, 0);
        return std::make_pair((int)LOWORD(dw), (int)HIWORD(dw));
    };
    // the state each step waits for, or the end of the program
    auto waitFor = [&](const std::function<bool()>& done) {
        // The wait also ends when the program does, and then returns false. A crash is thus
        // reported at once under the row that was running, not after a full timeout.
        return WaitFor([&] { return !program.Running() || done(); }) && program.Running();
    };
    for (int nRound = 0; nRound < 3; ++nRound) {
        // The rows change the text as they go, so each round starts again from the same four
        // words.
        TypeAndSelect("alpha beta gamma delta");
        for (const auto& row : rows) {
            UserInput::Key(VK_HOME, { VK_CONTROL });
            // The caret must be seen at 0 first. The next check, start 0 and end above 0, could
            // otherwise be met by a selection left over from the previous row.
            ASSERT_TRUE(waitFor([&] { return selection() == std::make_pair(0, 0); })) << "before " << row.pszRow;
            UserInput::Key(VK_RIGHT, { VK_CONTROL, VK_SHIFT });
            ASSERT_TRUE(waitFor([&] { return selection().first == 0 && selection().second > 0; }))
                << "the first word before " << row.pszRow;
            OpenAdvanced();
            for (int i = 0; i < row.nSubmenu; ++i)
                UserInput::Key(VK_DOWN);
            // A row of -1 is an entry of the Advanced menu itself, so no submenu is opened.
            // Reverse Selected Text (2, 4) takes two Downs to Operations, Right to enter it, then
            // four Downs.
            if (row.nRow >= 0) {
                UserInput::Key(VK_RIGHT);
                for (int i = 0; i < row.nRow; ++i)
                    UserInput::Key(VK_DOWN);
            }
            UserInput::Key(VK_RETURN);
            // "#32768" is the window class of menus. While one is still open, the keys for the
            // next row would steer the menu and not the editor.
            ASSERT_TRUE(waitFor([&] { return !program.TopWindow("#32768"); })) << row.pszRow << " in round " << nRound;
            if (row.bBox) {
                // These rows end in a dialog or message box; it has to be seen and closed, or it
                // would swallow the keys of the next row.
                ASSERT_TRUE(waitFor([&] { return program.TopWindow("#32770") != nullptr; })) << row.pszRow;
                UserInput::Key(VK_ESCAPE);
                ASSERT_TRUE(waitFor([&] { return !program.TopWindow("#32770"); })) << row.pszRow;
            }
        }
    }
    // A last key after all the rounds shows that the editor still answers, not merely that the
    // process exists.
    UserInput::Key(VK_HOME, { VK_CONTROL });
    EXPECT_TRUE(waitFor([&] { return selection() == std::make_pair(0, 0); }));
    EXPECT_TRUE(program.Running()) << "the program ended with " << program.WaitForExit(0);
}

TEST_F(RichTextExtrasTest, TheTableDialogRefusesSizesOutsideOneTo200)
{
    EXPECT_TRUE(program.OpenMenu('I')) << program.Seen();
    for (int i = 0; i < 4; ++i)
        UserInput::Key(VK_UP);  // Object..., Icon, Picture..., Table
    UserInput::Key(VK_RETURN);
    HWND hDialog = nullptr;
    // Dialogs and message boxes share the class "#32770", so the title tells whether the right one
    // is in front.
    ASSERT_TRUE(WaitFor([&] { return (hDialog = program.TopWindow("#32770")) && TextOf(hDialog) == "Insert Table"; }))
        << program.BoxText();
    EXPECT_EQ("2", TextOf(::GetDlgItem(hDialog, 1255)));
    EXPECT_EQ("2", TextOf(::GetDlgItem(hDialog, 1257)));
    // The old number is selected so that 201, the first value over the limit, replaces it and is
    // not added to it.
    UserInput::Key('A', { VK_CONTROL });
    UserInput::Type("201");
    UserInput::Key(VK_RETURN);
    // The refusal is a second "#32770" window over the dialog; comparing handles keeps the dialog
    // from being taken for it.
    ASSERT_TRUE(WaitFor([&] { HWND h = program.TopWindow("#32770"); return h && h != hDialog; }));
    EXPECT_NE(std::string::npos, DismissMessage().find("between 1 and 200"));
    ASSERT_TRUE(WaitFor([&] { return program.TopWindow("#32770") == hDialog; })) << "the dialog stays open";
    UserInput::Type("3");  // the refused number is selected
    UserInput::Key(VK_RETURN);
    ASSERT_TRUE(WaitFor([&] { return program.TopWindow("#32770") == nullptr; })) << program.BoxText();
    // the editor shows each row as its cells' ends: two rows of three cells
    const std::string text = program.ViewText();
    // The field typed into sets the cells of a row and the other keeps its 2: 2 x 3 = 6 tabs. The
    // first and last run of three must start at different places, so a single row of three fails.
    EXPECT_EQ(6, std::count(text.begin(), text.end(), '\t')) << text;
    EXPECT_NE(text.find("\t\t\t"), text.rfind("\t\t\t")) << text;
}

TEST_F(RichTextExtrasTest, TheKeyGeneratorMakesDigitsOnlyPasswordsAndRunsOnce)
{
    auto openGenerator = [&] {
        // The second call comes while the generator is still open, so the main window must be in
        // front again for the menu keys to reach it.
        program.Activate();
        EXPECT_TRUE(program.OpenMenu('I')) << program.Seen();
        for (int i = 0; i < 6; ++i)
            UserInput::Key(VK_DOWN);  // Custom Date, Internal, Web, E-Mail, File, Login\Key Generator
        UserInput::Key(VK_RETURN);
    };
    // The title sets the generator apart from the "already run" message, which has the same window
    // class.
    auto generator = [&] {
        HWND h = program.TopWindow("#32770");
        return h && TextOf(h) == "Login\\Key Generator" ? h : nullptr;
    };
    openGenerator();
    HWND hDialog = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (hDialog = generator()) != nullptr; })) << program.BoxText();
    HWND hLogin = ::GetDlgItem(hDialog, 1418), hPassword = ::GetDlgItem(hDialog, 1419);
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(hDialog, 1423))) << "nothing to copy yet";
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(hDialog, 1424)));
    for (int nBox : { 1500, 1501 }) {  // upper and lower case off: digits stay
        program.ClickCenter(::GetDlgItem(hDialog, nBox));
        // Each click is seen to take effect before the next, so that both letter sets are off when
        // the generating button is pressed.
        ASSERT_TRUE(WaitFor([&] { return ::SendMessageA(::GetDlgItem(hDialog, nBox), BM_GETCHECK, 0, 0) == 0; }));
    }
    program.ClickCenter(::GetDlgItem(hDialog, 1420));
    // Both fields fill some time after the click; ten characters in each mark the result as
    // complete.
    ASSERT_TRUE(WaitFor([&] { return TextOf(hLogin).size() == 10 && TextOf(hPassword).size() == 10; }))
        << TextOf(hLogin) << " " << TextOf(hPassword);
    const std::string password = TextOf(hPassword);
    EXPECT_EQ(std::string::npos, (TextOf(hLogin) + password).find_first_not_of("0123456789"));
    program.ClickCenter(::GetDlgItem(hDialog, 1422));
    EXPECT_TRUE(WaitFor([&] { return TextOf(hPassword) != password; })) << "a new password each time";
    ASSERT_TRUE(::IsWindowEnabled(::GetDlgItem(hDialog, 1424)));
    program.ClickCenter(::GetDlgItem(hDialog, 1424));
    CString strClipboard;
    // The clipboard is shared between processes, so the test reads it directly. It polls because
    // the copy comes after the click and a read may fail until then.
    EXPECT_TRUE(WaitFor([&] { return GetClipboardText(strClipboard, nullptr) && TextOf(hPassword) == (const char*)strClipboard; })) << strClipboard;

    openGenerator();
    HWND hBox = nullptr;
    // With the generator still open, the command must bring a message and not a second dialog: a
    // "#32770" window with another handle.
    ASSERT_TRUE(WaitFor([&] { hBox = program.TopWindow("#32770"); return hBox && hBox != hDialog; }));
    EXPECT_NE(std::string::npos, program.BoxText().find("Login/Key Generate Dialog already run!")) << program.BoxText();
    UserInput::Key(VK_RETURN);
    ASSERT_TRUE(WaitFor([&] { return !::IsWindow(hBox); }));
    ::SetForegroundWindow(hDialog);
    // The click on Cancel goes through the real mouse, so the dialog has to be in front before it.
    ASSERT_TRUE(WaitFor([&] { return ::GetForegroundWindow() == hDialog; }));
    program.ClickCenter(::GetDlgItem(hDialog, IDCANCEL));
    ASSERT_TRUE(WaitFor([&] { return !::IsWindow(hDialog); }));
    openGenerator();
    EXPECT_TRUE(WaitFor([&] { return generator() != nullptr; })) << "closed, it opens again: " << program.BoxText();
}

TEST_F(RichTextExtrasTest, FindAndReplaceAllThroughTheDialogs)
{
    TypeAndSelect("red green red blue");
    // Home drops the selection and puts the caret at 0, where the search is to begin.
    UserInput::Key(VK_HOME);
    auto dialogTitled = [&](const char* pszTitle) {
        HWND hDialog = nullptr;
        WaitFor([&] { hDialog = program.TopWindow("#32770"); return hDialog && TextOf(hDialog) == pszTitle; });
        // The title is checked again because the wait may have run out with some other dialog in
        // hDialog; the caller then gets null.
        return hDialog && TextOf(hDialog) == pszTitle ? hDialog : nullptr;
    };
    auto selection = [&] {
        DWORD dw = (DWORD)::SendMessageA(program.View(), EM_GETSEL, 0, 0);
        return std::make_pair((int)LOWORD(dw), (int)HIWORD(dw));
    };
    UserInput::Key('F', { VK_CONTROL });
    HWND hFind = dialogTitled("Find");
    ASSERT_NE(nullptr, hFind) << program.BoxText();
    UserInput::Type("green");
    UserInput::Key(VK_RETURN);
    // "green" follows "red " and so covers 4 to 9. It stays selected when the dialog closes, and
    // Replace picks it up below.
    EXPECT_TRUE(WaitFor([&] { return selection() == std::make_pair(4, 9); })) << selection().first;
    UserInput::Key(VK_ESCAPE);
    ASSERT_TRUE(WaitFor([&] { return !::IsWindow(hFind); }));

    UserInput::Key('H', { VK_CONTROL });
    HWND hReplace = dialogTitled("Replace");
    ASSERT_NE(nullptr, hReplace) << program.BoxText();
    EXPECT_EQ("green", TextOf(::GetDlgItem(hReplace, 1152))) << "the selected word is the text to find";
    program.ClickCenter(::GetDlgItem(hReplace, 1152));
    // The click may put the caret anywhere in the field. End and then Shift+Home select all of it,
    // so "red" replaces "green".
    UserInput::Key(VK_END);
    UserInput::Key(VK_HOME, { VK_SHIFT });
    UserInput::Type("red");
    program.ClickCenter(::GetDlgItem(hReplace, 1153));
    UserInput::Type("pink");
    program.ClickCenter(::GetDlgItem(hReplace, 1025));  // Replace All
    EXPECT_NE(std::string::npos, DismissMessage().find("Velmora has finished searching the document."));
    // The selection stood on "green", behind the first "red". Both are replaced, so Replace All is
    // not limited to the text after the caret.
    EXPECT_TRUE(ViewShows("pink green pink blue")) << program.ViewText();
}

TEST_F(RichTextExtrasTest, F3FindsTheNextMatchOfTheLastSearch)
{
    TypeAndSelect("red green red blue red");
    UserInput::Key(VK_HOME);
    auto selection = [&] {
        DWORD dw = (DWORD)::SendMessageA(program.View(), EM_GETSEL, 0, 0);
        return std::make_pair((int)LOWORD(dw), (int)HIWORD(dw));
    };
    UserInput::Key('F', { VK_CONTROL });
    HWND hFind = nullptr;
    WaitFor([&] { hFind = program.TopWindow("#32770"); return hFind && TextOf(hFind) == "Find"; });
    ASSERT_TRUE(hFind && TextOf(hFind) == "Find") << program.BoxText();
    UserInput::Type("red");
    UserInput::Key(VK_RETURN);
    // The three matches lie at 0-3, 10-13 and 19-22; starting at the caret, the search takes the
    // first.
    EXPECT_TRUE(WaitFor([&] { return selection() == std::make_pair(0, 3); })) << selection().first;
    UserInput::Key(VK_ESCAPE);
    ASSERT_TRUE(WaitFor([&] { return !::IsWindow(hFind); }));
    // F3 is meant for the editor, so the focus must be back there once the dialog has gone.
    ASSERT_TRUE(WaitFor([&] { return program.Focus() == program.View(); })) << ClassOf(program.Focus());

    UserInput::Key(VK_F3);
    EXPECT_TRUE(WaitFor([&] { return selection() == std::make_pair(10, 13); })) << selection().first;
    UserInput::Key(VK_F3);
    EXPECT_TRUE(WaitFor([&] { return selection() == std::make_pair(19, 22); })) << selection().first;
    // Nothing follows the match at 19-22, and the search does not wrap to the start: it reports
    // the end instead.
    UserInput::Key(VK_F3);
    EXPECT_NE(std::string::npos, DismissMessage().find("Velmora has finished searching the document."));
    EXPECT_EQ(std::make_pair(19, 22), selection()) << "the last match stays selected";
    EXPECT_TRUE(ViewShows("red green red blue red")) << "a search changes nothing";
}
