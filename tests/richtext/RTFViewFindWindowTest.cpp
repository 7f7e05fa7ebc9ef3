// Find and replace in the rich-text view, the way its dialog asks for them.
#include "support/NoteWindowFixture.h"
#include "mainwnd/NoteViews.h"
#include "richtext/RTFView.h"

#include <utility>

namespace
{
const char* const kFinished = "Velmora has finished searching the document.";

class RTFViewFindTest : public NoteWindowFixture
{
protected:
    void SetUp() override
    {
        NoteWindowFixture::SetUp();
        Folder().DeleteAllNotes();
        m_pNote = AddNote("R", 2, "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 x\\par}");
        m_pTree->FillTree(FALSE);
        Select(m_pNote);
        // Guards the static_cast below; a failed ASSERT in SetUp also keeps the test body from
        // running.
        ASSERT_TRUE(g_pActiveView && g_pActiveView->IsKindOf(RUNTIME_CLASS(CRTFView)));
        m_pView = static_cast<CRTFView*>(g_pActiveView);
    }
    void ShowText(const char* pszText, long nCaret = 0)
    {
        m_pView->SetText(pszText);
        m_pView->SetSel(nCaret, nCaret);
        m_pView->OnFindNext("", TRUE, FALSE, FALSE);  // ends any earlier search series
        // Drops whatever that call reported, so that a test counts only its own messages.
        s_messages.clear();
    }
    std::pair<long, long> Selection() const
    {
        long nStart = 0, nEnd = 0;
        m_pView->GetSel(nStart, nEnd);
        return { nStart, nEnd };
    }
    CString Text() const
    {
        CString strText = m_pView->GetText();
        // Line ends at the close of the text are cut off so that it can be compared with the
        // string put in.
        strText.TrimRight("\r\n");
        return strText;
    }

    XMLelement* m_pNote = nullptr;
    CRTFView* m_pView = nullptr;
};

using Range = std::pair<long, long>;

TEST_F(RTFViewFindTest, FindNextGoesRoundOnceThenSaysItHasFinished)
{
    // The word "one" stands at 0, 8 and 16. The caret at 5 lies past the first, so the series must
    // go round to reach it.
    ShowText("one two one Two one", 5);
    struct { BOOL bDown, bCase, bWord; const char* pszFind; Range found; } steps[] = {
        { TRUE, FALSE, FALSE, "one", { 8, 11 } },
        { TRUE, FALSE, FALSE, "one", { 16, 19 } },
        { TRUE, FALSE, FALSE, "one", { 0, 3 } },  // round from the start up to where the series began
        { TRUE, FALSE, FALSE, "one", { 8, 11 } }, // on to the end once more, without another round
        { TRUE, FALSE, FALSE, "one", { 16, 19 } },
    };
    for (auto& step : steps) {
        m_pView->OnFindNext(step.pszFind, step.bDown, step.bCase, step.bWord);
        EXPECT_EQ(step.found, Selection());
    }
    EXPECT_TRUE(s_messages.empty());
    // The sixth search finds nothing after 19 and the one round is used up, so it reports the end.
    m_pView->OnFindNext("one", TRUE, FALSE, FALSE);
    ASSERT_EQ(1u, s_messages.size());
    EXPECT_EQ(kFinished, s_messages[0]);
    EXPECT_EQ(Range(16, 19), Selection()) << "the last match stays selected";
    m_pView->OnFindNext("one", TRUE, FALSE, FALSE);
    EXPECT_EQ(Range(0, 3), Selection()) << "after the message a new series goes round again";
}

TEST_F(RTFViewFindTest, CaseWholeWordAndDirection)
{
    ShowText("Two two twofold two", 0);
    m_pView->OnFindNext("two", TRUE, TRUE, FALSE);
    EXPECT_EQ(Range(4, 7), Selection()) << "match case skips Two";
    m_pView->OnFindNext("two", TRUE, FALSE, TRUE);
    EXPECT_EQ(Range(16, 19), Selection()) << "whole word skips twofold";
    // Up from 16 the nearest match is the start of twofold at 8, which counts now that whole word
    // is off.
    m_pView->OnFindNext("two", FALSE, FALSE, FALSE);
    EXPECT_EQ(Range(8, 11), Selection()) << "up from the selection";
    m_pView->OnFindNext("two", FALSE, FALSE, FALSE);
    EXPECT_EQ(Range(4, 7), Selection());
    EXPECT_TRUE(s_messages.empty());
}

TEST_F(RTFViewFindTest, ReplaceTakesTheSelectedMatchThenFindsTheNext)
{
    ShowText("cat cat cat", 0);
    m_pView->OnReplaceSel("cat", TRUE, FALSE, FALSE, "dog");
    EXPECT_EQ(Range(0, 3), Selection()) << "nothing selected: the first press finds";
    EXPECT_STREQ("cat cat cat", Text());
    // Now the match is selected: it is replaced and the search goes on behind it. "dog" is as long
    // as "cat", so the next match is still at 4.
    m_pView->OnReplaceSel("cat", TRUE, FALSE, FALSE, "dog");
    EXPECT_STREQ("dog cat cat", Text());
    EXPECT_EQ(Range(4, 7), Selection());
    EXPECT_TRUE(m_pView->GetModify());
}

TEST_F(RTFViewFindTest, ReplaceAllReplacesEveryMatchOnceAndEndsWithTheMessage)
{
    // In the first three rows the caret stands behind one or more matches, so replacing must cover
    // the text before it too. In the third, searching the replacements again would turn ab into
    // abb.
    struct { const char* pszText; long nCaret; const char* pszFind; const char* pszReplace; const char* pszResult; } cases[] = {
        { "a b a b", 3, "a", "x", "x b x b" },
        { "Abc abc ABC", 11, "abc", "-", "- - -" },
        { "a a a", 2, "a", "ab", "ab ab ab" },  // the replacements are not searched again
        { "none here", 0, "zzz", "y", "none here" },
    };
    for (auto& c : cases) {
        ShowText(c.pszText, c.nCaret);
        m_pView->OnFindNext(c.pszFind, TRUE, FALSE, FALSE);  // a search series already under way
        // The search for zzz has no match to find, so a message it may leave must not be counted
        // below.
        s_messages.clear();
        m_pView->OnReplaceAll(c.pszFind, c.pszReplace, FALSE, FALSE);
        EXPECT_STREQ(c.pszResult, Text()) << c.pszText;
        ASSERT_EQ(1u, s_messages.size()) << c.pszText;
        EXPECT_EQ(kFinished, s_messages[0]);
    }
}

TEST_F(RTFViewFindTest, TheDialogStartsWithASingleLineSelection)
{
    // Reads the Find dialog's text and closes it, so that the next call opens a fresh one. The
    // loop hands out waiting messages until the window is gone or the queue is empty. Without a
    // dialog the zeroed buffer gives an empty string.
    auto findEdit = [] {
        HWND hDialog = ::FindWindowA("#32770", "Find");
        char text[64] = {};
        ::GetDlgItemTextA(hDialog, 1152, text, sizeof(text));
        if (hDialog)
            ::SendMessageA(hDialog, WM_CLOSE, 0, 0);
        MSG msg;
        while (::IsWindow(hDialog) && ::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
            ::DispatchMessageA(&msg);
        EXPECT_FALSE(::IsWindow(hDialog));
        return std::string(text);
    };
    ShowText("alpha beta\rgamma", 0);
    m_pView->SetSel(6, 10);
    m_pView->OnEditFindReplace(TRUE);
    EXPECT_EQ("beta", findEdit());
    // Makes gamma the last text searched for, which the dialog must fall back on when the
    // selection is not taken.
    m_pView->OnFindNext("gamma", TRUE, FALSE, FALSE);
    m_pView->SetSel(0, 13);
    m_pView->OnEditFindReplace(TRUE);
    EXPECT_EQ("gamma", findEdit()) << "a selection over a line break is not taken";
}
}
