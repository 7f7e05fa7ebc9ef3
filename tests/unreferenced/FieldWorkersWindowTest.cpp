/*
 * Runs the worker functions for selects, radio buttons, file inputs, tables, text areas and
 * scripts against one loaded page, then the control's forms command and its elements report. Most
 * tests hand a table of rows to Run: a title, the call, the expected return value, the expected
 * text and the expected page events. Rows share the page, so a row often checks what the one
 * before it did, and their order matters. The page is opened again for each test, so nothing
 * carries over between tests, except what is left on the system clipboard.
 */
#include <gtest/gtest.h>
#include <mshtmcid.h>
#include <string>
#include <thread>
#include "app/ClipboardHelpers.h"
#include "support/AutomationPageFixture.h"
#include "support/StateWait.h"
#include "unreferenced/FormFieldWorkers.h"
#include "unreferenced/ScriptWorkers.h"
#include "unreferenced/SelectWorkers.h"

namespace
{
// The base set-up must come first, since it provides the control and the page pointer that the
// rows use as ctrl and p.
class FieldWorkersWindowTest : public WorkerPageFixture
{
protected:
    void SetUp() override
    {
        WorkerPageFixture::SetUp();
        OpenForWorkers("fields.htm");
    }
    // The indexes of the chosen options of the select of that name, as "0 1 2".
    CString Chosen(const wchar_t* pszSelect)
    {
        // Reads the page itself instead of calling a select worker, so that the list-choosing rows
        // are checked independently of the code under test.
        CHtmlRef<CHtmlEngineDocument> page(ctrl.GetPageDocument());
        CHtmlRef<CHtmlNode> select(page->GetNamedItem(pszSelect));
        CHtmlRef<CHtmlNodeList> options(select->GetChildElements());
        CString strChosen;
        for (int i = 0; i < options->GetLength(); ++i)
        {
            CHtmlRef<CHtmlNode> option(options->Item(i));
            VARIANT selected;
            // The variant is read only after GetProperty succeeded; before that its content is
            // undefined.
            if (option->GetProperty(L"selected", &selected) && selected.boolVal)
                strChosen += (strChosen.IsEmpty() ? "" : " ") + NumberText(i);
        }
        return strChosen;
    }
};
}

// The page has four selects, numbered from 0 in page order: "many", "one", "handled" and "empty".
// The reading workers accept a name but not an id, so "oneId" finds nothing here, although the
// choosing workers of the next test do accept it.
TEST_F(FieldWorkersWindowTest, SelectsAreReadByNumberAndByNameOnly)
{
    // With nothing chosen the index is -1, which comes back as unsigned text, 4294967295. A search
    // for a number by name returns TRUE even without a match and leaves the last select's number,
    // 3, so the return value does not tell whether the name was found.
    Run({
        {"size of 0", [&](CString& s) { return SelectGetSizeByNumber(p, 0, s, nullptr); }, TRUE, "0", ""},
        {"size by name", [&](CString& s) { return SelectGetSizeByName(p, "empty", s, nullptr); }, TRUE, "4", ""},
        {"options of 0", [&](CString& s) { return SelectGetLengthByNumber(p, 0, s, nullptr); }, TRUE, "4", ""},
        {"options by name", [&](CString& s) { return SelectGetLengthByName(p, "one", s, nullptr); }, TRUE, "3", ""},
        {"by id: not a name", [&](CString& s) { return SelectGetLengthByName(p, "oneId", s, nullptr); }, FALSE, "Not Found", ""},
        {"type of 0", [&](CString& s) { return SelectGetTypeByNumber(p, 0, s, nullptr); }, TRUE, "select-multiple", ""},
        {"type by name", [&](CString& s) { return SelectGetTypeByName(p, "one", s, nullptr); }, TRUE, "select-one", ""},
        {"index of 0", [&](CString& s) { return SelectGetSelectedIndexByNumber(p, 0, s, nullptr); }, TRUE, "1", ""},
        {"index, none chosen", [&](CString& s) { return SelectGetSelectedIndexByName(p, "empty", s, nullptr); }, TRUE, "4294967295", ""},
        {"index of a drop-down", [&](CString& s) { return SelectGetSelectedIndexByNumber(p, 1, s, nullptr); }, TRUE, "0", ""},
        {"name of 2", [&](CString& s) { return SelectGetNameByNumber(p, 2, s, nullptr); }, TRUE, "handled", ""},
        {"name of 4", [&](CString& s) { return SelectGetNameByNumber(p, 4, s, nullptr); }, FALSE, "Not Found", ""},
        {"number by name", [&](CString& s) { int n = 9; BOOL b = SelectGetNumberByName(p, "handled", n, nullptr); s = NumberText(n); return b; }, TRUE, "2", ""},
        {"number, no match", [&](CString& s) { int n = 9; BOOL b = SelectGetNumberByName(p, "x", n, nullptr); s = NumberText(n); return b; }, TRUE, "3", ""},
        {"focus 1", [&](CString&) { return SelectSetFocusByNumber(p, 1, nullptr); }, TRUE, "-", "focus SELECT one|"},
        {"focus, no name", [&](CString&) { return SelectSetFocusByName(p, "x", nullptr); }, FALSE, "-", ""},
    });
}

// For the workers that take a name, the return value says whether an onchange handler was run, not
// whether an option was chosen. Choosing index 2 of "oneId" returns FALSE because that select has
// no handler, yet the next row reads back 2.
TEST_F(FieldWorkersWindowTest, ChoicesAnnounceThemselvesAsTheirLookupSays)
{
    // Searching "one" for the text "one" fails as a whole text but succeeds as a part, and both
    // calls return FALSE; only the row that reads index 1 afterwards tells them apart. The workers
    // that take a number count single-choice selects alone, so their 0 is "one" and their 1 is
    // "handled", where the readers call these 1 and 2. They return TRUE once an option is chosen
    // and fire onchange even on "one".
    Run({
        {"index by id, no handler", [&](CString&) { return SelectSetSelectedIndexByName(p, "oneId", 2, nullptr); }, FALSE, "-", ""},
        {"the choice stays", [&](CString& s) { return SelectGetSelectedIndexByName(p, "one", s, nullptr); }, TRUE, "2", ""},
        {"index, handler", [&](CString&) { return SelectSetSelectedIndexByName(p, "handled", 1, nullptr); }, TRUE, "-", "onchange SELECT handled|"},
        {"text whole", [&](CString&) { return SelectChooseByTextByName(p, "one", "one", nullptr); }, FALSE, "-", ""},
        {"text anywhere", [&](CString&) { return SelectChooseByTextByNameEx(p, "one", "one", FALSE, nullptr); }, FALSE, "-", ""},
        {"took option 1", [&](CString& s) { return SelectGetSelectedIndexByName(p, "one", s, nullptr); }, TRUE, "1", ""},
        {"text, case", [&](CString&) { return SelectChooseByTextByNameEx(p, "one", "Two", FALSE, nullptr); }, FALSE, "-", ""},
        {"text, handler", [&](CString&) { return SelectChooseByTextByName(p, "handled", "h0", nullptr); }, TRUE, "-", "onchange SELECT handled|"},
        {"value, handler", [&](CString&) { return SelectChooseByValueByName(p, "handled", "h1", nullptr); }, TRUE, "-", "onchange SELECT handled|"},
        {"value", [&](CString&) { return SelectChooseByValueByName(p, "oneId", "v0", nullptr); }, FALSE, "-", ""},
        {"not a select", [&](CString&) { return SelectSetSelectedIndexByName(p, "upload", 0, nullptr); }, FALSE, "-", ""},
        // single-choice numbers skip the multiple-choice selects and always fire
        {"single 0", [&](CString&) { return SelectSetSelectedIndexByNumber(p, 0, 2); }, TRUE, "-", "onchange SELECT one|"},
        {"single 1", [&](CString&) { return SelectChooseByTextByNumber(p, 1, "h1"); }, TRUE, "-", "onchange SELECT handled|"},
        {"single 2", [&](CString&) { return SelectSetSelectedIndexByNumber(p, 2, 0); }, FALSE, "-", ""},
        {"single, no value", [&](CString&) { return SelectChooseByValueByNumber(p, 0, "nope"); }, FALSE, "-", ""},
        {"single value", [&](CString&) { return SelectChooseByValueByNumber(p, 0, "v1"); }, TRUE, "-", "onchange SELECT one|"},
    });
}

// A list is split at its commas and each entry is chosen in turn. A multiple-choice select keeps
// what was chosen before, while in a single-choice one the last entry that matches wins. The
// return value only says that the select was found.
TEST_F(FieldWorkersWindowTest, SeveralOptionsComeFromAListText)
{
    // "many" starts with option 1 chosen, so "0, 2" makes it "0 1 2" and the value m3 later adds
    // 3. In "one" the same list ends at 2. Entries that match no option, such as "(1)" read as -1,
    // or 7 past the end, leave the choice alone, while ",," gives three zeros and so picks option
    // 0. A tab around an entry is dropped: "v2, v0" with a tab at its end still finishes on v0.
    Run({
        {"indexes, multiple", [&](CString& s) { BOOL b = SelectChooseIndexesByName(p, "many", "0, 2", nullptr); s = Chosen(L"many"); return b; }, TRUE, "0 1 2", ""},
        {"indexes, single", [&](CString& s) { BOOL b = SelectChooseIndexesByNumber(p, 1, "0, 2", nullptr); s = Chosen(L"one"); return b; }, TRUE, "2", ""},
        {"empty list", [&](CString& s) { BOOL b = SelectChooseIndexesByName(p, "one", "", nullptr); s = Chosen(L"one"); return b; }, TRUE, "2", ""},
        {"no select", [&](CString&) { return SelectChooseIndexesByName(p, "missing", "0", nullptr); }, FALSE, "-", ""},
        {"(1) is -1", [&](CString& s) { BOOL b = SelectChooseIndexesByName(p, "one", "(1)", nullptr); s = Chosen(L"one"); return b; }, TRUE, "2", ""},
        {"past the end", [&](CString& s) { BOOL b = SelectChooseIndexesByNumber(p, 1, "7", nullptr); s = Chosen(L"one"); return b; }, TRUE, "2", ""},
        {",, is three zeros", [&](CString& s) { BOOL b = SelectChooseIndexesByName(p, "one", ",,", nullptr); s = Chosen(L"one"); return b; }, TRUE, "0", ""},
        {"texts", [&](CString& s) { BOOL b = SelectChooseTextsByNumber(p, 1, "two, one two", nullptr); s = Chosen(L"one"); return b; }, TRUE, "1", ""},
        {"text x matches none", [&](CString& s) { BOOL b = SelectChooseTextsByName(p, "one", "x", nullptr); s = Chosen(L"one"); return b; }, TRUE, "1", ""},
        {"values", [&](CString& s) { BOOL b = SelectChooseValuesByName(p, "many", "m3", nullptr); s = Chosen(L"many"); return b; }, TRUE, "0 1 2 3", ""},
        {"values by number", [&](CString& s) { BOOL b = SelectChooseValuesByNumber(p, 1, "v2", nullptr); s = Chosen(L"one"); return b; }, TRUE, "2", ""},
        {"a tab before the first", [&](CString& s) { BOOL b = SelectChooseTextsByNumber(p, 1, "\tone two", nullptr); s = Chosen(L"one"); return b; }, TRUE, "1", ""},
        {"a tab after the last", [&](CString& s) { BOOL b = SelectChooseValuesByName(p, "one", "v2, v0\t", nullptr); s = Chosen(L"one"); return b; }, TRUE, "0", ""},
    });
}

// Numbers count radio buttons only: 0 belongs to group "r", and 1 to 3 belong to group "size". A
// name reaches the first input that carries it, which for "size" is button 1 and for "r" is a text
// input, so setting "r" fails.
TEST_F(FieldWorkersWindowTest, RadioButtonsByNameReachTheFirstOfTheirGroup)
{
    // Button 1 starts checked and is cleared by name. After 3 is checked, asking by the name
    // "size" still answers FALSE, because it looks at button 1 alone. Checking 2 then turns 3 off,
    // checking by name turns 1 on and 2 off, and checking 0 in the other group leaves 1 on. FALSE
    // from an is-checked call means either unchecked or not found.
    Run({
        {"name of 0", [&](CString& s) { return RadioGetNameByNumber(p, 0, s, nullptr); }, TRUE, "r", ""},
        {"name of 4", [&](CString& s) { return RadioGetNameByNumber(p, 4, s, nullptr); }, FALSE, "Not Found", ""},
        {"checked 1", [&](CString&) { return RadioIsCheckedByNumber(p, 1, nullptr); }, TRUE, "-", ""},
        {"checked 0", [&](CString&) { return RadioIsCheckedByNumber(p, 0, nullptr); }, FALSE, "-", ""},
        {"a text input first", [&](CString&) { return RadioSetCheckedByName(p, "r", TRUE, nullptr); }, FALSE, "-", ""},
        {"clear by name", [&](CString&) { return RadioSetCheckedByName(p, "size", FALSE, nullptr); }, TRUE, "-", ""},
        {"cleared", [&](CString&) { return RadioIsCheckedByNumber(p, 1, nullptr); }, FALSE, "-", ""},
        {"check 3", [&](CString&) { return RadioSetCheckedByNumber(p, 3, TRUE, nullptr); }, TRUE, "-", ""},
        {"by name: the first", [&](CString&) { return RadioIsCheckedByName(p, "size", nullptr); }, FALSE, "-", ""},
        {"check 2", [&](CString&) { return RadioSetCheckedByNumber(p, 2, TRUE, nullptr); }, TRUE, "-", ""},
        {"the group's other goes off", [&](CString&) { return RadioIsCheckedByNumber(p, 3, nullptr); }, FALSE, "-", ""},
        {"check by name", [&](CString&) { return RadioSetCheckedByName(p, "size", TRUE, nullptr); }, TRUE, "-", ""},
        {"2 goes off", [&](CString&) { return RadioIsCheckedByNumber(p, 2, nullptr); }, FALSE, "-", ""},
        {"another group stays", [&](CString&) { return RadioSetCheckedByNumber(p, 0, TRUE, nullptr); }, TRUE, "-", ""},
        {"1 still on", [&](CString&) { return RadioIsCheckedByNumber(p, 1, nullptr); }, TRUE, "-", ""},
        {"focus by name", [&](CString&) { return RadioSetFocusByName(p, "size", nullptr); }, TRUE, "-", "focus INPUT size|"},
        {"focus 9", [&](CString&) { return RadioSetFocusByNumber(p, 9, nullptr); }, FALSE, "-", ""},
    });
}

TEST_F(FieldWorkersWindowTest, APathTheClipboardRefusesIsReportedAndNothingIsPasted)
{
    // Another program holds the clipboard open.
    HANDLE hOpened = ::CreateEventA(nullptr, TRUE, FALSE, nullptr), hDone = ::CreateEventA(nullptr, TRUE, FALSE, nullptr);
    // The holder needs a thread and a window of its own, because a clipboard opened by another
    // window is what makes the worker's attempt to open it fail.
    std::thread holder([&] {
        HWND hOwner = ::CreateWindowExA(0, "STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
        // The result is kept for the clean-up; the event is set either way, so the test does not
        // wait out its limit when the clipboard could not be opened.
        const BOOL bOpen = ::OpenClipboard(hOwner);
        ::SetEvent(hOpened);
        ::WaitForSingleObject(hDone, kStateLimitMs);
        // The thread that opened the clipboard has to close it, and the window can be destroyed
        // only by the thread that created it.
        if (bOpen)
            ::CloseClipboard();
        ::DestroyWindow(hOwner);
    });
    ::WaitForSingleObject(hOpened, kStateLimitMs);
    // The input gets the focus before the clipboard is tried, so the focus event is logged even
    // though the call fails.
    Run({
        {"set path", [&](CString&) { return FileInputSetPathByName(p, "upload", "C:\\file.txt", nullptr); }, FALSE, "-", "focus INPUT upload|"},
        {"nothing pasted", [&](CString& s) { return FileInputGetValueByName(p, "upload", s, nullptr); }, TRUE, "", ""},
    });
    ::SetEvent(hDone);
    // The thread uses both events through references to this test's variables, so it must have
    // ended before the handles are closed.
    holder.join();
    ::CloseHandle(hOpened);
    ::CloseHandle(hDone);
}

// File inputs are numbered among all inputs of the page, not among file inputs alone. Five inputs
// come before "upload", which makes it 5 and the last, so 6 does not exist.
TEST_F(FieldWorkersWindowTest, FileInputsTakeTheirPathThroughTheClipboard)
{
    // Setting a path focuses the input, copies the path to the clipboard and pastes it, so the
    // path replaces what the clipboard held and stays there afterwards. A second paste adds to the
    // input's text instead of replacing it, which is why the path is read back twice in a row. As
    // with selects, a number search without a match returns TRUE with the last number, 5.
    Run({
        {"every input counts", [&](CString& s) { return FileInputGetNameByNumber(p, 5, s, nullptr); }, TRUE, "upload", ""},
        {"number by name", [&](CString& s) { int n = 9; BOOL b = FileInputGetNumberByName(p, "upload", n, nullptr); s = NumberText(n); return b; }, TRUE, "5", ""},
        {"number, no match", [&](CString& s) { int n = 9; BOOL b = FileInputGetNumberByName(p, "x", n, nullptr); s = NumberText(n); return b; }, TRUE, "5", ""},
        {"set path", [&](CString&) { return FileInputSetPathByName(p, "upload", "C:\\file.txt", nullptr); }, TRUE, "-", "focus INPUT upload|"},
        {"read back", [&](CString& s) { return FileInputGetValueByName(p, "upload", s, nullptr); }, TRUE, "C:\\file.txt", ""},
        {"the clipboard holds it", [&](CString& s) { return GetClipboardText(s, nullptr); }, TRUE, "C:\\file.txt", ""},
        {"an empty path pastes the clipboard", [&](CString&) { return FileInputSetPathByNumber(p, 5, "", nullptr); }, TRUE, "-", "focus INPUT upload|"},
        {"read back", [&](CString& s) { return FileInputGetValueByNumber(p, 5, s, nullptr); }, TRUE, "C:\\file.txtC:\\file.txt", ""},
        {"no such input", [&](CString&) { return FileInputSetPathByNumber(p, 6, "x", nullptr); }, FALSE, "-", ""},
        {"focus 0", [&](CString&) { return FileInputSetFocusByNumber(p, 0, nullptr); }, TRUE, "-", "focus INPUT r|"},
        {"focus by name", [&](CString&) { return FileInputSetFocusByName(p, "x", nullptr); }, FALSE, "-", ""},
    });
}

// Covers the plain readers and setters first and then the listing, which comes last because it
// changes the text areas.
TEST_F(FieldWorkersWindowTest, TablesAndTextAreas)
{
    // Widths and heights come back as the page writes them, "50%" and "20", not as measured
    // pixels. A text area without sizes of its own reports the defaults, 20 columns and 2 rows.
    // Read-only is answered through the return value, so FALSE can mean writable or missing. Rows
    // that set a value or flag are followed by a read through the other kind of lookup where
    // possible: "notes" is set by name and read as number 0.
    Run({
        {"cols of 0", [&](CString& s) { return TableGetColsByNumber(p, 0, s, nullptr); }, TRUE, "3", ""},
        {"rows of 0", [&](CString& s) { return TableGetRowsByNumber(p, 0, s, nullptr); }, TRUE, "2", ""},
        {"width of 0", [&](CString& s) { return TableGetWidthByNumber(p, 0, s, nullptr); }, TRUE, "50%", ""},
        {"height of 0", [&](CString& s) { return TableGetHeightByNumber(p, 0, s, nullptr); }, TRUE, "20", ""},
        {"rows of 1", [&](CString& s) { return TableGetRowsByNumber(p, 1, s, nullptr); }, TRUE, "0", ""},
        {"width of 1", [&](CString& s) { return TableGetWidthByNumber(p, 1, s, nullptr); }, TRUE, "", ""},
        {"cols of 2", [&](CString& s) { return TableGetColsByNumber(p, 2, s, nullptr); }, FALSE, "-", ""},
        {"area cols", [&](CString& s) { return TextareaGetColsByName(p, "notes", s, nullptr); }, TRUE, "40", ""},
        {"area rows", [&](CString& s) { return TextareaGetRowsByName(p, "notes", s, nullptr); }, TRUE, "5", ""},
        {"area value", [&](CString& s) { return TextareaGetValueByName(p, "notes", s, nullptr); }, TRUE, "first notes", ""},
        {"read-only", [&](CString&) { return TextareaIsReadOnlyByName(p, "more", nullptr); }, TRUE, "-", ""},
        {"not read-only", [&](CString&) { return TextareaIsReadOnlyByName(p, "notes", nullptr); }, FALSE, "-", ""},
        {"make read-only", [&](CString&) { return TextareaSetReadOnlyByName(p, "notes", TRUE, nullptr); }, TRUE, "-", ""},
        {"it is", [&](CString&) { return TextareaIsReadOnlyByNumber(p, 0, nullptr); }, TRUE, "-", ""},
        {"clear 1", [&](CString&) { return TextareaSetReadOnlyByNumber(p, 1, FALSE, nullptr); }, TRUE, "-", ""},
        {"set value", [&](CString&) { return TextareaSetValueByName(p, "notes", "x", nullptr); }, TRUE, "-", ""},
        {"read back", [&](CString& s) { return TextareaGetValueByNumber(p, 0, s, nullptr); }, TRUE, "x", ""},
        {"default cols", [&](CString& s) { return TextareaGetColsByNumber(p, 1, s, nullptr); }, TRUE, "20", ""},
        {"default rows", [&](CString& s) { return TextareaGetRowsByNumber(p, 1, s, nullptr); }, TRUE, "2", ""},
        {"name of 1", [&](CString& s) { return TextareaGetNameByNumber(p, 1, s, nullptr); }, TRUE, "more", ""},
        {"value of 2", [&](CString& s) { return TextareaGetValueByNumber(p, 2, s, nullptr); }, FALSE, "-", ""},
        {"set 1", [&](CString&) { return TextareaSetValueByNumber(p, 1, "y", nullptr); }, TRUE, "-", ""},
        {"focus by name", [&](CString&) { return TextareaSetFocusByName(p, "more", nullptr); }, TRUE, "-", "focus TEXTAREA more|"},
        {"focus 5", [&](CString&) { return TextareaSetFocusByNumber(p, 5, nullptr); }, FALSE, "-", ""},
        {"any frame", [&](CString&) { return TextareaSetValueByNameInAnyFrame(p, "notes", "z"); }, FALSE, "-", ""},
    });
    CString strHtml;
    // Called twice into the same string, to show that the listing appends and that a second run
    // gives the same text as the first.
    TextareaListing(p, strHtml, nullptr);
    TextareaListing(p, strHtml, nullptr);
    CString strExpected = "<br><br>";
    const char* const kMethods[] = {"get_cols", "get_readonly", "get_rows", "get_value", "set_readonly", "set_value"};
    // Each entry packs a name and a number around the quotes and comma between them: the part
    // before the first quote is "notes" and the last character is "0".
    for (const char* pszArea : {"notes\",\"0", "more\",\"1"})
    {
        const CString strName = CString(pszArea).Left(CString(pszArea).Find('"'));
        const CString strNumber = CString(pszArea).Right(1);
        for (const char* pszMethod : kMethods)
        {
            // The setters are listed with a second argument, the getters with one only.
            const CString strSecond = CString(pszMethod).Left(3) == "set" ? ",\"\"" : "";
            // One line by name and one by number for each method, in this order: six methods give
            // 12 lines for an area and 24 for a listing.
            strExpected += CString("$textarea->") + pszMethod + "_by_name(\"" + strName + "\"" + strSecond + ");<br>";
            strExpected += CString("$textarea->") + pszMethod + "_by_number(\"" + strNumber + "\"" + strSecond + ");<br>";
        }
    }
    // The leading line breaks stand once per listing, so the whole expected text is simply
    // doubled.
    EXPECT_STREQ(strExpected + strExpected, strHtml);
    CString strValue;
    EXPECT_TRUE(TextareaGetValueByNumber(p, 1, strValue, nullptr));
    // Area 1 held "y" after the rows above. The listing writes each area's number and name into
    // it, and the second run replaces that text instead of adding to it.
    EXPECT_STREQ("1 more", strValue);
}

// The page has three scripts: 0 is loaded from a.js, 1 is inline and 2 is bound to the window's
// onload event. The same two workers read and set any property by its name, found by number or by
// source.
TEST_F(FieldWorkersWindowTest, ScriptsByNumberAndBySource)
{
    // The defer workers give the flag through this variable and use the return value for whether
    // the script was found, so the rows turn the flag into "yes" or "no" to compare both.
    bool bDefer = false;
    // The source is compared with case, so "A.js" finds nothing. A number search without a match
    // leaves the last number, 2, as the select search does, but here it returns FALSE. Setting
    // readyState fails because the property is read-only. Script 1 starts with defer and script 0
    // without, and the rows then swap the two.
    Run({
        {"src of 0", [&](CString& s) { return ScriptGetByNumber(p, 0, L"src", s, nullptr); }, TRUE, "a.js", ""},
        {"type of 1", [&](CString& s) { return ScriptGetByNumber(p, 1, L"type", s, nullptr); }, TRUE, "text/javascript", ""},
        {"text of 1", [&](CString& s) { return ScriptGetByNumber(p, 1, L"text", s, nullptr); }, TRUE, "var x = 1;", ""},
        {"for of 2", [&](CString& s) { return ScriptGetByNumber(p, 2, L"htmlFor", s, nullptr); }, TRUE, "window", ""},
        {"event of 2", [&](CString& s) { return ScriptGetByNumber(p, 2, L"event", s, nullptr); }, TRUE, "onload", ""},
        {"state of 0", [&](CString& s) { return ScriptGetByNumber(p, 0, L"readyState", s, nullptr); }, TRUE, "complete", ""},
        {"src of 3", [&](CString& s) { return ScriptGetByNumber(p, 3, L"src", s, nullptr); }, FALSE, "-", ""},
        {"the first a.js", [&](CString& s) { return ScriptGetBySrc(p, "a.js", L"event", s, nullptr); }, TRUE, "", ""},
        {"inline: empty src", [&](CString&) { return ScriptSetBySrc(p, "", L"text", "var y;", nullptr); }, TRUE, "-", ""},
        {"read back", [&](CString& s) { return ScriptGetByNumber(p, 1, L"text", s, nullptr); }, TRUE, "var y;", ""},
        {"set type", [&](CString&) { return ScriptSetByNumber(p, 2, L"type", "text/x", nullptr); }, TRUE, "-", ""},
        {"state is read-only", [&](CString&) { return ScriptSetByNumber(p, 0, L"readyState", "x", nullptr); }, FALSE, "-", ""},
        {"case counts", [&](CString& s) { return ScriptGetBySrc(p, "A.js", L"src", s, nullptr); }, FALSE, "-", ""},
        {"number by src", [&](CString& s) { int n = 9; BOOL b = ScriptGetNumberBySrc(p, "a.js", n, nullptr); s = NumberText(n); return b; }, TRUE, "0", ""},
        {"number, no match", [&](CString& s) { int n = 9; BOOL b = ScriptGetNumberBySrc(p, "b.js", n, nullptr); s = NumberText(n); return b; }, FALSE, "2", ""},
        {"defer of 1", [&](CString& s) { BOOL b = ScriptGetDeferByNumber(p, 1, bDefer, nullptr); s = bDefer ? "yes" : "no"; return b; }, TRUE, "yes", ""},
        {"defer of 0", [&](CString& s) { BOOL b = ScriptGetDeferByNumber(p, 0, bDefer, nullptr); s = bDefer ? "yes" : "no"; return b; }, TRUE, "no", ""},
        {"set defer", [&](CString&) { return ScriptSetDeferBySrc(p, "a.js", TRUE, nullptr); }, TRUE, "-", ""},
        {"it is", [&](CString& s) { BOOL b = ScriptGetDeferBySrc(p, "a.js", bDefer, nullptr); s = bDefer ? "yes" : "no"; return b; }, TRUE, "yes", ""},
        {"clear 1", [&](CString&) { return ScriptSetDeferByNumber(p, 1, FALSE, nullptr); }, TRUE, "-", ""},
        {"no such src", [&](CString&) { return ScriptGetDeferBySrc(p, "nope", bDefer, nullptr); }, FALSE, "-", ""},
    });
}

TEST_F(FieldWorkersWindowTest, FormsCommandFortyNeverReachesThePage)
{
    CString strValue;
    // The paste command goes to the focused element, so the file input has to have the focus
    // before any command runs.
    ASSERT_TRUE(FileInputSetFocusByName(p, "upload", nullptr));
    // The rows build on each other, since the expected value is the input's text after the
    // command. 40 is answered by the control itself with a true result, the paste puts "pasted"
    // in, and 9999 is refused and leaves that text as it is.
    const struct
    {
        DWORD nCommand;
        HRESULT hr;
        VARTYPE vtOut;
        const char* pszValue;
    } cases[] = {
        {40, S_OK, VT_BOOL, ""},
        {IDM_PASTE, S_OK, VT_EMPTY, "pasted"},
        {9999, OLECMDERR_E_NOTSUPPORTED, VT_EMPTY, "pasted"},
    };
    // The clipboard is filled before the loop, so a paste by command 40 would show in the very
    // first row.
    ASSERT_TRUE(CopyTextToClipboard("pasted", nullptr));
    for (const auto& c : cases)
    {
        // Made afresh as VT_EMPTY for each command, so that VT_EMPTY afterwards means the command
        // wrote no result.
        VARIANT out;
        ::VariantInit(&out);
        EXPECT_EQ(c.hr, ctrl.ExecFormsCommand(c.nCommand, nullptr, &out)) << c.nCommand;
        EXPECT_EQ(c.vtOut, out.vt) << c.nCommand;
        // boolVal means something only when the type is VT_BOOL, which is the case for command 40
        // alone.
        if (out.vt == VT_BOOL)
            EXPECT_EQ(VARIANT_TRUE, out.boolVal);
        EXPECT_TRUE(FileInputGetValueByName(p, "upload", strValue, nullptr));
        EXPECT_STREQ(c.pszValue, strValue) << c.nCommand;
    }
}

using ElementsReportWindowTest = AutomationPageFixture;

// The report is compared character by character, so a change to a style, space or attribute in the
// writer has to be repeated here exactly.
TEST_F(ElementsReportWindowTest, EveryElementInOrderWithItsTextEscaped)
{
    // The start shared by nearly all cells, with its three spaces and bold text; the NUMBER
    // heading has no such spaces and is therefore written out in full below.
    const char kCell[] = "<td class=td1 bgcolor=#f0f0ff width=10%>&nbsp;&nbsp;&nbsp;<b>";
    const CString strHead =
        CString("<DOCTYPE HTML PUBLIC '-//W3C//DTD HTML 4.0 Transitional//EN'><html><head><title>Untitled</title>"
                "<style>body,table,td{ font-family:arial; font-size:12px; vertical-align:center; }"
                "a{ text-decoration:none; color:navy;}a:hover{ text-decoration:underline; color:red;}"
                "a.a1:hover{ text-decoration:none; color:red;}table.t1{ border:1px solid silver;}\t"
                ".f1{ font-size:20; font-weight:bold; }hr{ height=1;}"
                "td.td1{ vertical-align:middle; text-align:center; }td.td2{ vertical-align:middle; text-align:left; }"
                "p.p1{ margin:5px;}</style></head><body bgcolor='#FFFFFF' topmargin='10' rightmargin='0' "
                "leftmargin='0' rightmargin='0'><center><form action='app:dialog' method='post'>"
                "<br><br><h5> <b>Elements List</b> </h5>"
                "<p><table width=90%><tr><td class=td1 bgcolor=#f0f0ff width=10%><b>NUMBER</b></td>") +
        kCell + "TAG</b></td>" + kCell + "ID</b></td>" + kCell + "INNERTEXT</b></td>" + kCell + "WIDTH</b></td>" +
        kCell + "HEIGHT</b></td></tr></table>";
    // Text already in the string has to stay in front, because the report is appended.
    CString strReport = "before";
    ctrl.AppendElementsReport(strReport, nullptr);
    EXPECT_STREQ("before" + strHead, strReport);  // no page: the head alone

    Open("report.htm");
    strReport.Empty();
    ctrl.AppendElementsReport(strReport, nullptr);
    CString strRows;
    // Tag, id and inner text of each element in page order. The less-than sign must come out as
    // its entity, while the line end stays as it is; an outer element repeats the text of the
    // elements within it.
    const char* const kRows[][3] = {
        {"HTML", "", "x&lt;y\n"}, {"HEAD", "", ""}, {"TITLE", "", ""}, {"BODY", "main", "x&lt;y\n"}};
    // The row's number is the element's index from 0, and each element gets a table of its own.
    // Width and height are expected as 0 for all four.
    for (int n = 0; n < 4; ++n)
        strRows += "<p><table width=90%>" + CString(kCell) + NumberText(n) + "</b></td>" + kCell + kRows[n][0] +
                   "</b></td>" + kCell + kRows[n][1] + "</b></td>" + kCell + kRows[n][2] + "</b></td>" + kCell +
                   "0</b></td>" + kCell + "0</b></td></tr></table>";
    // The closing tags come only with a page: the report without one, checked above, stops after
    // the heading table.
    EXPECT_STREQ(strHead + strRows + "</body></html>", strReport);
}
