/*
 * Drives the plain-text view through a real note tree and editor window, and compares what the
 * editor shows with what is stored in the note. A test adds notes, rebuilds the tree and selects
 * one, then works on the Scintilla window of the active view, with real key and mouse input where
 * focus matters. The notes carry a fixed old modification time, so an unwanted store shows as a
 * changed time. The editor is reached through the active view, so a plain-text note must be
 * selected first. A frame procedure and a timer procedure stand outside the fixture because
 * Windows calls them.
 */
#include "editors/TextView.h"
#include "framework/FrameWnd.h"
#include "mainwnd/NoteViews.h"
#include "resources/resource.h"
#include "scilexer/ScintillaMessages.h"
#include "support/LargeClipboard.h"
#include "support/RealInput.h"
#include "support/NoteWindowFixture.h"
#include "support/ScreenCanvas.h"

#include <vector>

namespace
{
const char kOldTime[] = "2001/02/03 04:05:06";

class TextViewTest : public NoteWindowFixture
{
protected:
    XMLelement* AddTextNote(const char* pszName, const char* pszText)
    {
        XMLelement* pNote = AddNote(pszName, 0, pszText);
        // Set last, so the time is the old one whatever adding the note wrote.
        pNote->SetValue("Modificate time", kOldTime);
        return pNote;
    }
    void Show(XMLelement* pNote)
    {
        // The tree has to be refilled before selecting, as notes added since the last fill have no
        // item in it yet.
        m_pTree->FillTree(FALSE);
        Select(pNote);
    }
    CTextView* View() const
    {
        return g_pActiveView && g_pActiveView->IsKindOf(RUNTIME_CLASS(CTextView)) ? static_cast<CTextView*>(g_pActiveView)
                                                                                 : nullptr;
    }
    // Uses the active view without a null check, so call it only while a plain-text note is shown.
    CScintillaWnd& Editor() { return View()->m_wndScintilla; }
    CString EditorText()
    {
        CString strText;
        Editor().GetText(strText);
        return strText;
    }
    void TypeAtEnd(const char* pszText)
    {
        // The typed keys go to the window with the focus; Ctrl+End then moves the caret behind the
        // last character.
        FocusWindow(Editor().GetSafeHwnd());
        PressKey(VK_END, true);
        TypeText(pszText, true);
    }
};
}

TEST_F(TextViewTest, ShowsTheNoteAndStoresTypingWithItsTime)
{
    XMLelement* pFirst = AddTextNote("first", "hello\nworld");
    XMLelement* pSecond = AddTextNote("second", "other");
    Show(pFirst);
    ASSERT_TRUE(View());
    EXPECT_STREQ(EditorText(), "hello\nworld");
    // showing stores nothing
    EXPECT_STREQ(pFirst->GetValue("Modificate time"), kOldTime);
    // Loading the text must not be an undo step, or Undo would empty the note.
    EXPECT_FALSE(Editor().CanUndo());

    TypeAtEnd("!");
    EXPECT_STREQ(BodyOf(pFirst)->GetText(), "hello\nworld!");
    CString strTime = pFirst->GetValue("Modificate time");
    EXPECT_STRNE(strTime, kOldTime);
    // Ten characters of date, a space and eight of time, the same form as kOldTime.
    EXPECT_EQ(strTime.GetLength(), 19);

    // the next plain-text note, and reselecting changes nothing
    Select(pSecond);
    EXPECT_STREQ(EditorText(), "other");
    EXPECT_STREQ(pSecond->GetValue("Modificate time"), kOldTime);
    // The typing changed the time, so it is put back to make a store on reselecting visible.
    pFirst->SetValue("Modificate time", kOldTime);
    Select(pFirst);
    EXPECT_STREQ(EditorText(), "hello\nworld!");
    EXPECT_STREQ(pFirst->GetValue("Modificate time"), kOldTime);
    EXPECT_STREQ(BodyOf(pFirst)->GetText(), "hello\nworld!");
}

TEST_F(TextViewTest, CancelledPasswordShowsThePlaceholderAndStoresNothing)
{
    XMLelement* pOpen = AddTextNote("open", "open text");
    XMLelement* pLocked = AddTextNote("locked", "secret text");
    pLocked->SetValue("password", "pw");
    // Put back after the password was set, so that the check below sees changes made by the view
    // alone.
    pLocked->SetValue("Modificate time", kOldTime);
    Show(pOpen);
    Select(pLocked);  // the password dialog is cancelled
    // Exactly one dialog asked for the password. No answer was queued for it, which counts as
    // Cancel.
    EXPECT_EQ(s_nTextDialogs, 1);
    EXPECT_STREQ(EditorText(), CNoteEditView::kLockedText);
    EXPECT_FALSE(Editor().IsWindowEnabled());
    Editor().SendMessage(SCI_SETREADONLY, 0);  // even if the editor takes a change
    // Changes the placeholder in the editor. The view must not store that over the locked text,
    // which would lose it.
    Editor().ReplaceSel("x");
    EXPECT_STREQ(BodyOf(pLocked)->GetText(), "secret text");
    EXPECT_STREQ(pLocked->GetValue("Modificate time"), kOldTime);
    // with the password the note opens
    Select(pOpen);
    // Queued before the selection, because the password dialog opens and takes its answer while
    // Select runs.
    s_typedTexts.push_back("pw");
    Select(pLocked);
    EXPECT_STREQ(EditorText(), "secret text");
    EXPECT_TRUE(Editor().IsWindowEnabled());
}

TEST_F(TextViewTest, ReadOnlyNoteThenAWritableNoteThatTakesTyping)
{
    // The read-only note comes first on purpose: the same view then shows the writable one, and
    // the read-only state must not stick to the editor.
    XMLelement* pReadOnly = AddTextNote("ro", "fixed");
    pReadOnly->SetValue("readonly", "true");
    XMLelement* pWritable = AddTextNote("rw", "free");
    Show(pReadOnly);
    TypeAtEnd("x");
    EXPECT_STREQ(EditorText(), "fixed");
    EXPECT_STREQ(BodyOf(pReadOnly)->GetText(), "fixed");
    Select(pWritable);
    EXPECT_STREQ(EditorText(), "free");
    TypeAtEnd("y");
    EXPECT_STREQ(BodyOf(pWritable)->GetText(), "freey");
}

TEST_F(TextViewTest, WordWrapSettingZeroGivesAnUnwrappedEditorAndTheCommandTurnsItOn)
{
    m_app->WriteSettingInt("Settings", "WordWrap", 0);
    Show(AddTextNote("n", "text"));
    EXPECT_EQ(Editor().SendMessage(SCI_GETWRAPMODE), 0);
    // Showing the note reads the setting and must not write it. The fallback of -1 tells a stored
    // 0 from a missing value.
    EXPECT_EQ(m_app->GetSettingInt("Settings", "WordWrap", -1), 0);
    View()->SendMessage(WM_COMMAND, ID_TEXT_WORD_WRAP);
    EXPECT_EQ(Editor().SendMessage(SCI_GETWRAPMODE), 1);
    EXPECT_EQ(m_app->GetSettingInt("Settings", "WordWrap", -1), 1);
}

TEST_F(TextViewTest, SettingsGiveTheTextItsSizeAndColourButKeepTheCommentColour)
{
    m_app->WriteSettingInt("Settings", "textFontSize", 30);
    m_app->WriteSettingInt("Settings", "textColor", RGB(255, 0, 0));
    Show(AddTextNote("n", "xxxx // c"));
    EXPECT_GE(Editor().SendMessage(SCI_TEXTHEIGHT, 0), 30);
    // The C++ lexer gives "// c" a comment style of its own, which the text colour setting must
    // leave alone.
    EXPECT_EQ(Editor().SendMessage(SCI_GETLEXER), SCLEX_CPP);
    CRect rc;
    Editor().GetClientRect(&rc);
    ScreenCanvas canvas(rc.Width(), rc.Height());
    // The editor paints into a memory canvas, so the pixels do not depend on what covers the
    // window on the screen.
    Editor().SendMessage(WM_PRINTCLIENT, (WPARAM)canvas.dc.GetSafeHdc(), PRF_CLIENT);
    // The x position where the comment begins: the width of "xxxx " in style 11 plus the same 16
    // pixels at which the scan starts. Red pixels left of it count as text, the others as comment.
    int nCommentX = (int)Editor().SendMessage(SCI_TEXTWIDTH, 11, (LPARAM)"xxxx ") + 16;
    int nRedText = 0, nRedComment = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 16; x < rc.Width(); ++x)
            if (::GetPixel(canvas.dc.GetSafeHdc(), x, y) == RGB(255, 0, 0))
                ++(x < nCommentX ? nRedText : nRedComment);
    // More than a few stray pixels are asked for, so that the letters themselves must be red.
    EXPECT_GT(nRedText, 20);
    EXPECT_EQ(nRedComment, 0);
}

namespace
{
std::vector<UINT> g_frameCommands;
// The frame's own procedure, to which RecordCommands passes on what it does not keep.
WNDPROC g_pfnFrameProc = nullptr;

LRESULT CALLBACK RecordCommands(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    // Menu and accelerator commands have a zero lParam, while a control's notification carries its
    // window handle. The former are recorded and swallowed, so no search dialog or save starts
    // during the test.
    if (uMsg == WM_COMMAND && lParam == 0)
    {
        g_frameCommands.push_back(LOWORD(wParam));
        return 0;
    }
    return ::CallWindowProcA(g_pfnFrameProc, hWnd, uMsg, wParam, lParam);
}
}

TEST_F(TextViewTest, CtrlKeysReachTheFrameAsCommandsAndNotTheText)
{
    Show(AddTextNote("n", "abc"));
    g_frameCommands.clear();
    // The frame is subclassed just for the key presses and gets its procedure back before the
    // checks, so the teardown runs on the real one.
    g_pfnFrameProc = (WNDPROC)::SetWindowLongPtrA(m_pFrame->GetSafeHwnd(), GWLP_WNDPROC, (LONG_PTR)RecordCommands);
    FocusWindow(Editor().GetSafeHwnd());
    for (WORD vk : { WORD('F'), WORD('G'), WORD('H'), WORD('S'), WORD(VK_F2) })
        PressKey(vk, true);
    ::SetWindowLongPtrA(m_pFrame->GetSafeHwnd(), GWLP_WNDPROC, (LONG_PTR)g_pfnFrameProc);
    // One command per key, in the order pressed. A missing or doubled command makes the lists
    // differ.
    EXPECT_EQ(g_frameCommands, (std::vector<UINT>{ 57636, 33043, 57641, 57603, 32986 }));
    // An unhandled Ctrl+letter would reach the editor as a control character and change the text.
    EXPECT_STREQ(EditorText(), "abc");
}

TEST_F(TextViewTest, CaretLineIsWrittenAndRestoredCountingFromOne)
{
    XMLelement* pFirst = AddTextNote("first", "l1\nl2\nl3\nl4");
    XMLelement* pSecond = AddTextNote("second", "x");
    Show(pFirst);
    Editor().GotoLine(3);
    Select(pSecond);
    // The line is written when the selection leaves the note.
    EXPECT_STREQ(pFirst->GetValue("curline"), "3");
    Select(pFirst);
    EXPECT_EQ(Editor().GetCurrentLine(), 3);  // not a line further on each visit
    // A second round trip, since a mix of counting from zero and from one would move the caret by
    // a line per visit.
    Select(pSecond);
    Select(pFirst);
    EXPECT_EQ(Editor().GetCurrentLine(), 3);
}

TEST_F(TextViewTest, CtrlTabGoesBackToThePreviousNote)
{
    XMLelement* pFirst = AddTextNote("first", "one");
    XMLelement* pSecond = AddTextNote("second", "two");
    Show(pFirst);
    Select(pSecond);
    FocusWindow(Editor().GetSafeHwnd());
    // The note selected before this one is the first, so Ctrl+Tab has to return there and must not
    // put a tab into the text.
    PressKey(VK_TAB, true);
    EXPECT_EQ(m_pTree->GetSelectedNote(), pFirst);
    EXPECT_STREQ(EditorText(), "one");
}

namespace
{
// Filled by ReadMenu while the menu is open and checked after it has closed; bShown tells whether
// the menu came up at all.
struct MenuStates
{
    bool bShown = false;
    UINT undo = 0, cut = 0, paste = 0, selectAll = 0, wrap = 0;
} s_menu;

// Runs from the menu's own message loop, which keeps dispatching timers while the click is still
// waiting. It reads the item states and then ends the menu, which lets the test go on.
void CALLBACK ReadMenu(HWND, UINT, UINT_PTR id, DWORD)
{
    // "#32768" is the window class of popup menus.
    HWND hMenuWnd = ::FindWindowA("#32768", nullptr);
    // Not open yet: the timer keeps running and tries again 30 ms later.
    if (!hMenuWnd || !::IsWindowVisible(hMenuWnd))
        return;
    ::KillTimer(nullptr, id);
    // Asks the popup window for its menu handle, as the test has no access to the one the view
    // created.
    HMENU hMenu = (HMENU)::SendMessageA(hMenuWnd, MN_GETHMENU, 0, 0);
    s_menu.bShown = hMenu != nullptr;
    s_menu.undo = ::GetMenuState(hMenu, 57643, MF_BYCOMMAND);
    s_menu.cut = ::GetMenuState(hMenu, 57635, MF_BYCOMMAND);
    s_menu.paste = ::GetMenuState(hMenu, 57637, MF_BYCOMMAND);
    s_menu.selectAll = ::GetMenuState(hMenu, 57642, MF_BYCOMMAND);
    s_menu.wrap = ::GetMenuState(hMenu, ID_TEXT_WORD_WRAP, MF_BYCOMMAND);
    ::EndMenu();
}
}

TEST_F(TextViewTest, RightClickOpensTheContextMenuWithItsStates)
{
    Show(AddTextNote("n", "some text"));
    m_pFrame->ShowWindow(SW_SHOW);
    s_menu = MenuStates();
    // Started before the click, because the click does not come back until the menu is closed.
    UINT_PTR nTimer = ::SetTimer(nullptr, 0, 30, &ReadMenu);
    CRect rc;
    Editor().GetClientRect(&rc);
    ClickAt(Editor().GetSafeHwnd(), rc.CenterPoint(), true);
    ::KillTimer(nullptr, nTimer);
    ASSERT_TRUE(s_menu.bShown);
    EXPECT_TRUE(s_menu.undo & MF_GRAYED);        // nothing to undo after a load
    EXPECT_TRUE(s_menu.cut & MF_GRAYED);         // no selection
    // GetMenuState returns all bits set for an item that is absent, so the EXPECT_FALSE checks
    // also fail if the item is missing.
    EXPECT_FALSE(s_menu.paste & MF_GRAYED);
    EXPECT_FALSE(s_menu.selectAll & MF_GRAYED);
    EXPECT_TRUE(s_menu.wrap & MF_CHECKED);       // "WordWrap" defaults to 1
}

// A paste the note cannot hold is refused with the note-text message, by the keys of the
// frame and of the editor alike; the text, its selection and the stored body stay.
TEST_F(TextViewTest, APasteLargerThanANoteHoldsIsRefusedWithAMessage)
{
    XMLelement* pNote = AddTextNote("n", "abc");
    Show(pNote);
    ASSERT_TRUE(View());
    // 256 MB of text, 268,435,456 characters.
    ASSERT_TRUE(PutClipboardText(Editor().GetSafeHwnd(), size_t(256) << 20, 'x'));
    FocusWindow(Editor().GetSafeHwnd());
    // Selects "b". A paste that went ahead would replace it, so text and selection together show
    // that nothing was touched.
    Editor().SetSel(1, 2);
    for (const auto& road : kPasteKeys)
    {
        // Cleared for each key combination, so that each must bring up exactly one message of its
        // own.
        s_messages.clear();
        PressKeys(road.keys);
        EXPECT_EQ(std::vector<std::string>{PasteTooLargeMessage(257)}, s_messages) << road.pszRoad;
        EXPECT_STREQ("abc", EditorText()) << road.pszRoad;
        EXPECT_EQ(1, Editor().GetSelectionStart());
        EXPECT_EQ(2, Editor().GetSelectionEnd());
    }
    EXPECT_STREQ("abc", BodyOf(pNote)->GetText());
    EXPECT_STREQ(kOldTime, pNote->GetValue("Modificate time"));
}

// A note of one line of 1 MB shows, takes typing at its end and stores it whole.
TEST_F(TextViewTest, ANoteOfOneMegabyteLineShowsAndTakesTyping)
{
    // 1,048,576 characters without a line break.
    CString strLine('w', 1 << 20);
    XMLelement* pNote = AddTextNote("long", strLine);
    Show(pNote);
    ASSERT_TRUE(View());
    // Makes the editor paint the long line now, so the drawing is part of the test.
    Editor().UpdateWindow();
    TypeAtEnd("z");
    EXPECT_STREQ(strLine + "z", BodyOf(pNote)->GetText());
}
