/*
 * Exercises CRichEditCtrl on real windows: text, selection, search, streams, formats, undo and
 * options. Two controls share a parent, so that what one streams out can be read into the other
 * and compared. Out and In wrap the stream calls: Append gathers the chunks written into a string,
 * and Read deals a string out in chunks. The last test takes tables through the bare control,
 * through MarkTableParagraphs and through a CRichEditView, to show where the row marks are needed.
 */
#include <gtest/gtest.h>
#include <string>
#include "framework/RichEditCtrl.h"
#include "framework/RichEditView.h"
#include "framework/RtfTableParagraphs.h"

namespace {
// "Café crème brûlée" in the Western code page.
const char kAccented[] = "Caf\xE9 cr\xE8me br\xFBl\xE9" "e";

class RichEditTest : public ::testing::Test
{
protected:
    CWnd parent;
    CRichEditCtrl edit, other;

    void SetUp() override
    {
        ASSERT_EQ(1252u, ::GetACP()) << "the texts below are in code page 1252";
        ASSERT_TRUE(parent.CreateEx(0, nullptr, "rich", WS_OVERLAPPEDWINDOW, 0, 0, 400, 300, nullptr, nullptr));
        DWORD style = WS_CHILD | WS_VISIBLE | ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL;
        ASSERT_TRUE(edit.Create(style, CRect(0, 0, 380, 130), &parent, 1));
        ASSERT_TRUE(other.Create(style, CRect(0, 140, 380, 270), &parent, 2));
    }
    void TearDown() override
    {
        edit.DestroyWindow();
        other.DestroyWindow();
        parent.DestroyWindow();
    }

    // Can be called several times for one stream, so it appends. Reporting all cb bytes as taken
    // and returning 0 tells the control to go on.
    static DWORD CALLBACK Append(DWORD_PTR cookie, LPBYTE pb, LONG cb, LONG* pcb)
    {
        ((std::string*)cookie)->append((const char*)pb, cb);
        *pcb = cb;
        return 0;
    }
    struct Source
    {
        std::string data;
        size_t pos = 0;
    };
    // Gives the smaller of cb and what is left, and pos carries the place over to the next call.
    // With 10 bytes and a cb of 4 the calls give 4, 4, 2 and then 0, and 0 bytes with a 0 result
    // ends the stream.
    static DWORD CALLBACK Read(DWORD_PTR cookie, LPBYTE pb, LONG cb, LONG* pcb)
    {
        Source* src = (Source*)cookie;
        LONG n = (LONG)std::min<size_t>(cb, src->data.size() - src->pos);
        memcpy(pb, src->data.data() + src->pos, n);
        src->pos += n;
        *pcb = n;
        return 0;
    }
    static std::string Out(CRichEditCtrl& ctrl, int format)
    {
        std::string out;
        // The cookie points to a local string, which is enough because StreamOut runs the callback
        // to the end before it returns.
        EDITSTREAM es = { (DWORD_PTR)&out, 0, &Append };
        ctrl.StreamOut(format, es);
        return out;
    }
    static void In(CRichEditCtrl& ctrl, int format, const std::string& data)
    {
        Source src{ data };
        EDITSTREAM es = { (DWORD_PTR)&src, 0, &Read };
        ctrl.StreamIn(format, es);
        EXPECT_EQ(0u, es.dwError);
    }
    static CString Text(CRichEditCtrl& ctrl)
    {
        CString s;
        ctrl.GetWindowText(s);
        return s;
    }
};
}

TEST_F(RichEditTest, AnsiTextGoesInAndComesBackUnchanged)
{
    edit.SetWindowText(kAccented);
    EXPECT_STREQ(kAccented, Text(edit));
    // 4 + 1 + 5 + 1 + 6: three words and two spaces, one character for each accented byte.
    EXPECT_EQ(17, edit.GetTextLength());

    edit.SetSel(0, 4);
    EXPECT_STREQ("Caf\xE9", edit.GetSelText());
    long start = -1, end = -1;
    edit.GetSel(start, end);
    EXPECT_EQ(0, start);
    EXPECT_EQ(4, end);
    // Three characters replace four, so all that follows moves down by one: the second word to
    // 4..9 and the third to 10..16, the positions checked below.
    edit.ReplaceSel("Th\xE9");
    EXPECT_STREQ("Th\xE9 cr\xE8me br\xFBl\xE9" "e", Text(edit));

    CString range;
    EXPECT_EQ(5, edit.GetTextRange(4, 9, range));
    EXPECT_STREQ("cr\xE8me", range);

    // A range of 0 to -1 searches the whole text. The literal is split before its last e because
    // the hex escape would take that e as another digit.
    FINDTEXTEXA find = { { 0, -1 }, "br\xFBl\xE9" "e", { 0, 0 } };
    EXPECT_EQ(10, edit.FindText(FR_DOWN, &find));
    EXPECT_EQ(10, find.chrgText.cpMin);
    EXPECT_EQ(16, find.chrgText.cpMax);
    find.lpstrText = "absent";
    EXPECT_EQ(-1, edit.FindText(FR_DOWN, &find));

    edit.SetSel(0, -1);
    edit.Clear();
    EXPECT_EQ(0, edit.GetTextLength());
    EXPECT_STREQ("", edit.GetSelText());
}

TEST_F(RichEditTest, PlainTextStreamsInTheAnsiCodePage)
{
    In(edit, SF_TEXT, kAccented);
    EXPECT_STREQ(kAccented, Text(edit));
    EXPECT_EQ(kAccented, Out(edit, SF_TEXT));
    edit.SetSel(5, 10);
    // Here the text is unshortened, so the second word is at 5..10.
    EXPECT_EQ("cr\xE8me", Out(edit, SF_TEXT | SFF_SELECTION));
}

TEST_F(RichEditTest, RtfRoundTripKeepsTextAndFormats)
{
    edit.SetWindowText(kAccented);
    CHARFORMAT2A cf = {};
    // The mask names what is set. With CFM_BOLD in it and dwEffects still 0, bold is turned off
    // over the whole text, which gives the second run a known weight.
    cf.dwMask = CFM_BOLD | CFM_FACE;
    lstrcpyA(cf.szFaceName, "Courier New");
    edit.SetSel(0, -1);
    ASSERT_TRUE(edit.SetSelectionCharFormat(cf));  // the default font may be bold
    cf.dwEffects = CFE_BOLD;
    lstrcpyA(cf.szFaceName, "Arial");
    edit.SetSel(0, 4);
    ASSERT_TRUE(edit.SetSelectionCharFormat(cf));

    PARAFORMAT2 pf = {};
    pf.dwMask = PFM_ALIGNMENT;
    pf.wAlignment = PFA_CENTER;
    ASSERT_TRUE(edit.SetParaFormat(pf));

    std::string rtf = Out(edit, SF_RTF);
    // A search allowed to match only at position 0, so the output has to begin with this.
    ASSERT_EQ(0u, rtf.rfind("{\\rtf", 0)) << rtf;
    In(other, SF_RTF, rtf);
    EXPECT_STREQ(kAccented, Text(other));

    // Each range stays inside one run; the space at 4 belongs to neither.
    struct { long start, end; bool bold; const char* face; } runs[] = {
        { 0, 4, true, "Arial" }, { 5, 9, false, "Courier New" },
    };
    for (auto& run : runs) {
        other.SetSel(run.start, run.end);
        CHARFORMAT2A got = {};
        other.GetSelectionCharFormat(got);
        // The control clears this bit when the selection mixes weights, so it shows that the whole
        // run has one.
        EXPECT_TRUE(got.dwMask & CFM_BOLD) << run.start;
        EXPECT_EQ(run.bold, (got.dwEffects & CFE_BOLD) != 0) << run.start;
        EXPECT_STREQ(run.face, got.szFaceName);
    }
    PARAFORMAT2 gotPara = {};
    other.GetParaFormat(gotPara);
    EXPECT_EQ(PFA_CENTER, gotPara.wAlignment);

    // RTF given to ReplaceSel is read, not shown (its closing paragraph mark comes with it).
    other.SetSel(0, -1);
    other.ReplaceSel(rtf.c_str());
    EXPECT_EQ(0, Text(other).Find(kAccented));
    EXPECT_EQ(-1, Text(other).Find("rtf"));
}

TEST_F(RichEditTest, LinesUndoAndFlags)
{
    edit.SetWindowText("one\r\ntwo\r\nthree");
    EXPECT_EQ(3, edit.GetLineCount());
    EXPECT_EQ(4, edit.LineIndex(1));
    EXPECT_EQ(1, edit.LineFromChar(5));
    EXPECT_EQ(0, edit.GetFirstVisibleLine());

    // Clears the undo steps and the changed flag left by filling the control, so that what follows
    // comes from ReplaceSel alone.
    edit.EmptyUndoBuffer();
    edit.SetModify(FALSE);
    edit.SetSel(0, 3);
    edit.ReplaceSel("ONE", TRUE);
    EXPECT_TRUE(edit.GetModify());
    EXPECT_TRUE(edit.CanUndo());
    EXPECT_TRUE(edit.Undo());
    // Selected afresh, so the check does not rest on where Undo leaves the selection.
    edit.SetSel(0, 3);
    EXPECT_STREQ("one", edit.GetSelText());
    EXPECT_TRUE(edit.CanRedo());
    EXPECT_TRUE(edit.Redo());
    edit.SetSel(0, 3);
    EXPECT_STREQ("ONE", edit.GetSelText());

    edit.SetEventMask(ENM_CHANGE | ENM_SELCHANGE);
    EXPECT_EQ((DWORD)(ENM_CHANGE | ENM_SELCHANGE), edit.GetEventMask());
    edit.SetReadOnly(TRUE);
    EXPECT_TRUE(edit.GetStyle() & ES_READONLY);
    // ECOOP_AND keeps the options present in the mask, so this drops read-only and leaves the
    // others.
    edit.SetOptions(ECOOP_AND, ~(DWORD)ECO_READONLY);
    EXPECT_FALSE(edit.GetStyle() & ES_READONLY);
}

// This platform's rich edit writes a table's rows without marking their paragraphs as in the
// table (\intbl), and reads them back as plain paragraphs: the table goes, its cells' texts
// run together. Marked, the same rows read back as rows; the view's streams mark them.
TEST_F(RichEditTest, TablesComeBackAsTablesOnlyWithTheirRowsMarked)
{
    const std::string kTable = "{\\rtf1\\ansi\\trowd\\cellx2000\\cellx4000\\pard\\intbl a\\cell b\\cell\\row"
                               "\\trowd\\cellx2000\\cellx4000\\pard\\intbl c\\cell d\\cell\\row\\pard after\\par}";
    // Each row has a line end before and after it, hence the two in a row between b and c.
    const CString strRows = "\r\na\tb\t\r\n\r\nc\td\t\r\nafter";  // a row's text: its cells, each ended by a tab
    In(edit, SF_RTF, kTable);
    ASSERT_STREQ(strRows, Text(edit));
    const std::string written = Out(edit, SF_RTF);
    // The rest of the test needs unmarked rows; if the platform wrote the marks itself, the
    // comparison below would show nothing.
    EXPECT_EQ(std::string::npos, written.find("\\intbl")) << written;

    In(other, SF_RTF, written);
    EXPECT_STREQ("abcdafter", Text(other)) << "the platform reads its own rows back as rows; the marks can go";
    // The same RTF as just before, so the marks alone account for the rows coming back.
    In(other, SF_RTF, MarkTableParagraphs(written.c_str()).GetString());
    EXPECT_STREQ(strRows, Text(other));

    CRichEditView view;  // its streams over a control of its own
    // The view takes over a control made here instead of creating its own, so the test detaches it
    // again at the end and destroys the window itself.
    view.Attach(::CreateWindowExA(0, "RICHEDIT50W", "", WS_CHILD | ES_MULTILINE, 0, 0, 380, 130, parent.m_hWnd,
                                  nullptr, nullptr, nullptr));
    ASSERT_TRUE(view.m_hWnd);
    view.StreamIn(written.c_str(), SF_RTF);
    EXPECT_STREQ(strRows, view.GetText()) << "rows stored unmarked";
    const CString strStored = view.StreamOut(SF_RTF);
    view.StreamIn(strStored, SF_RTF);
    EXPECT_STREQ(strRows, view.GetText()) << strStored;
    // In does not go through the view, so this passes only if the marks are in the stored text and
    // not merely added while the view reads.
    In(edit, SF_RTF, strStored.GetString());
    EXPECT_STREQ(strRows, Text(edit)) << "what the view stores reads back in a bare control";
    ::DestroyWindow(view.Detach());
}
