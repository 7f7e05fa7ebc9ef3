/*
 * Runs the worker functions that click, focus, read, change and list elements against the page
 * workers.htm. Most tests pass Run a table whose rows hold a label, a call, the expected BOOL, the
 * expected output text and the actions the page should report, such as "click A one|". The rows of
 * one table work on the same page, so a later row can read back what an earlier one changed. The
 * listing test also writes labels into the page and reads them back through the workers. The last
 * test uses a control without a page and checks what the workers return and leave in their
 * outputs.
 */
#include <gtest/gtest.h>
#include <string>
#include "support/AutomationPageFixture.h"
#include "unreferenced/AnchorWorkers.h"
#include "unreferenced/ButtonWorkers.h"
#include "unreferenced/CheckboxFormWorkers.h"
#include "unreferenced/FrameBodyWorkers.h"
#include "unreferenced/InputWorkers.h"

namespace
{
class ElementWorkersWindowTest : public WorkerPageFixture
{
protected:
    void SetUp() override
    {
        // The base class has to set itself up before the page is opened on top of it.
        WorkerPageFixture::SetUp();
        OpenForWorkers("workers.htm");
    }
};
}

TEST_F(ElementWorkersWindowTest, AnchorsAreClickedAndFocusedByNameAddressTextAndNumber)
{
    // The output string starts each row as "-", so an expected "-" means that the worker left it
    // alone. The page has two anchors, numbered 0 and 1, which makes 2 and -1 the misses on either
    // side.
    Run({
        {"click by name", [&](CString&) { return AnchorClickByName(p, "one", nullptr); }, TRUE, "-", "click A one|"},
        {"click by id, any kind", [&](CString&) { return AnchorClickByName(p, "go2", nullptr); }, TRUE, "-", "click P para|"},
        {"click, no such name", [&](CString&) { return AnchorClickByName(p, "ONE", nullptr); }, FALSE, "-", ""},
        {"focus by name", [&](CString&) { return AnchorSetFocusByName(p, "one", nullptr); }, TRUE, "-", "focus A one|"},
        {"focus, not an anchor", [&](CString&) { return AnchorSetFocusByName(p, "go", nullptr); }, FALSE, "-", ""},
        {"address anywhere", [&](CString&) { return AnchorClickByHref(p, "velmora", FALSE, nullptr); }, TRUE, "-", "click A t\"wo|"},
        {"address whole", [&](CString&) { return AnchorClickByHref(p, "a1.htm", TRUE, nullptr); }, TRUE, "-", "click A one|"},
        {"address, part", [&](CString&) { return AnchorClickByHref(p, "a1", TRUE, nullptr); }, FALSE, "-", ""},
        {"text whole", [&](CString&) { return AnchorClickByText(p, "second", TRUE, nullptr); }, TRUE, "-", "click A t\"wo|"},
        {"text anywhere", [&](CString&) { return AnchorClickByText(p, "<anchor>", FALSE, nullptr); }, TRUE, "-", "click A one|"},
        {"text, case", [&](CString&) { return AnchorClickByText(p, "Second", FALSE, nullptr); }, FALSE, "-", ""},
        {"click number 1", [&](CString&) { return AnchorClickByNumber(p, 1, nullptr); }, TRUE, "-", "click A t\"wo|"},
        {"click number 2", [&](CString&) { return AnchorClickByNumber(p, 2, nullptr); }, FALSE, "-", ""},
        {"name of 1", [&](CString& s) { return AnchorGetNameByNumber(p, 1, s, nullptr); }, TRUE, "t\"wo", ""},
        {"name of 2", [&](CString& s) { return AnchorGetNameByNumber(p, 2, s, nullptr); }, FALSE, "-", ""},
        {"name of -1", [&](CString& s) { return AnchorGetNameByNumber(p, -1, s, nullptr); }, FALSE, "-", ""},
        {"focus number 0", [&](CString&) { return AnchorSetFocusByNumber(p, 0, nullptr); }, TRUE, "-", "focus A one|"},
    });
}

// Numbers count BUTTON elements only, so go is 0 and stop is 1, and input buttons such as send are
// not found here. Values are compared whole and with case: the value "Go!" matches, its caption
// "Go" does not. Both buttons submit their form, so one click reports two actions, the click first
// and then the submit.
TEST_F(ElementWorkersWindowTest, ButtonElementsCountAmongThemselves)
{
    // BtnGetNumberByName returns TRUE even when no name matches and then sets the number to 2, the
    // count of buttons, so a caller has to check the number as well. Starting n at 9 shows that it
    // was written. BtnListValues appends to the caller's string, which is why the leading "-"
    // survives. The frame variant searches the frames and not the top page, so it fails although
    // the page itself has a button 0.
    Run({
        {"click number 1", [&](CString&) { return BtnClickByNumber(p, 1, nullptr); }, TRUE, "-",
         "click BUTTON stop|submit FORM f|"},
        {"click number 2", [&](CString&) { return BtnClickByNumber(p, 2, nullptr); }, FALSE, "-", ""},
        {"click by value", [&](CString&) { return BtnClickByValue(p, "Go!", nullptr); }, TRUE, "-",
         "click BUTTON go|submit FORM f|"},
        {"click by its text", [&](CString&) { return BtnClickByValue(p, "Go", nullptr); }, FALSE, "-", ""},
        {"exists by value", [&](CString&) { return BtnExistsByValue(p, "Stop", nullptr); }, TRUE, "-", ""},
        {"exists, case", [&](CString&) { return BtnExistsByValue(p, "stop", nullptr); }, FALSE, "-", ""},
        {"focus by name", [&](CString&) { return BtnSetFocusByName(p, "go", nullptr); }, TRUE, "-", "focus BUTTON go|"},
        {"focus, an input", [&](CString&) { return BtnSetFocusByName(p, "send", nullptr); }, FALSE, "-", ""},
        {"focus number 1", [&](CString&) { return BtnSetFocusByNumber(p, 1); }, TRUE, "-", "focus BUTTON stop|"},
        {"name of 0", [&](CString& s) { return BtnGetNameByNumber(p, 0, s, nullptr); }, TRUE, "go", ""},
        {"name of 5", [&](CString& s) { return BtnGetNameByNumber(p, 5, s, nullptr); }, FALSE, "-", ""},
        {"value of 1", [&](CString& s) { return BtnGetValueByNumber(p, 1, s); }, TRUE, "Stop", ""},
        {"value by name", [&](CString& s) { return BtnGetValueByName(p, "go", s); }, TRUE, "Go!", ""},
        {"value by id", [&](CString& s) { return BtnGetValueByName(p, "go2", s); }, FALSE, "-", ""},
        {"number by name", [&](CString& s) { int n = 9; BOOL b = BtnGetNumberByName(p, "stop", n, nullptr); s = NumberText(n); return b; }, TRUE, "1", ""},
        {"number, no match", [&](CString& s) { int n = 9; BOOL b = BtnGetNumberByName(p, "x", n, nullptr); s = NumberText(n); return b; }, TRUE, "2", ""},
        {"values", [&](CString& s) { return BtnListValues(p, s, nullptr); }, TRUE, "-Go!<br>Stop<br>", ""},
        {"in any frame", [&](CString&) { return BtnClickByNumberInAnyFrame(p, 0); }, FALSE, "-", ""},  // the frame's page has no buttons
    });
}

// Text and password inputs are numbered together, q as 0 and pw as 1, and input buttons have their
// own numbers, send as 0 and undo as 1. Lookups by name are not limited in this way.
// InputGetValueByName with "q" meets the hidden input first and returns "hidden value", while
// InputGetNumberByName skips it and reports 0 for the text input. The alternative text differs for
// the same reason: empty by name, "query" by number.
TEST_F(ElementWorkersWindowTest, TextInputsAndInputButtonsAreTheirOwnFamilies)
{
    // The row order matters. The password is set by name and read by number, then set by number
    // and read by name, and only the click on undo, which resets the form, brings back "secret".
    // Number lookups return TRUE on a miss: the input one then gives 1, the button one 2.
    // ElementClickByName takes any kind of element but no ids. ButtonSetFocusByName does not test
    // the type and so focuses checkbox c1, while ButtonGetValueByName does test it and refuses c2.
    Run({
        {"exists", [&](CString&) { return InputExistsByName(p, "pw", nullptr); }, TRUE, "-", ""},
        {"exists, any type", [&](CString&) { return InputExistsByName(p, "c1", nullptr); }, TRUE, "-", ""},
        {"exists, case", [&](CString&) { return InputExistsByName(p, "Q", nullptr); }, FALSE, "-", ""},
        {"value by name: the hidden one", [&](CString& s) { return InputGetValueByName(p, "q", s, nullptr); }, TRUE, "hidden value", ""},
        {"number by name: the text one", [&](CString& s) { int n = 9; BOOL b = InputGetNumberByName(p, "q", n, nullptr); s = NumberText(n); return b; }, TRUE, "0", ""},
        {"number, no match", [&](CString& s) { int n = 9; BOOL b = InputGetNumberByName(p, "zz", n, nullptr); s = NumberText(n); return b; }, TRUE, "1", ""},
        {"value of 1 (password)", [&](CString& s) { return InputGetValueByNumber(p, 1, s, nullptr); }, TRUE, "secret", ""},
        {"value of 2", [&](CString& s) { return InputGetValueByNumber(p, 2, s, nullptr); }, FALSE, "-", ""},
        {"name of 0", [&](CString& s) { return InputGetNameByNumber(p, 0, s, nullptr); }, TRUE, "q", ""},
        {"alt by name", [&](CString& s) { return InputGetAltTextByName(p, "q", s, nullptr); }, TRUE, "", ""},
        {"alt of 0", [&](CString& s) { return InputGetAltTextByNumber(p, 0, s, nullptr); }, TRUE, "query", ""},
        {"focus by name", [&](CString&) { return InputSetFocusByName(p, "pw", nullptr); }, TRUE, "-", "focus INPUT pw|"},
        {"focus number 0", [&](CString&) { return InputSetFocusByNumber(p, 0, nullptr); }, TRUE, "-", "focus INPUT q|"},
        {"set by name", [&](CString&) { return InputSetValueByName(p, "pw", "new", nullptr); }, TRUE, "-", ""},
        {"read it back", [&](CString& s) { return InputGetValueByNumber(p, 1, s, nullptr); }, TRUE, "new", ""},
        {"set number 1", [&](CString&) { return InputSetValueByNumber(p, 1, "again", nullptr); }, TRUE, "-", ""},
        {"read it back", [&](CString& s) { return InputGetValueByName(p, "pw", s, nullptr); }, TRUE, "again", ""},
        {"set number 5", [&](CString&) { return InputSetValueByNumber(p, 5, "x", nullptr); }, FALSE, "-", ""},
        {"in any frame", [&](CString&) { return InputSetValueByNameInAnyFrame(p, "q", "x"); }, FALSE, "-", ""},
        {"exists in any frame", [&](CString&) { return InputExistsByNameInAnyFrame(p, "q"); }, FALSE, "-", ""},
        {"click by name, any kind", [&](CString&) { return ElementClickByName(p, "para", nullptr); }, TRUE, "-", "click P para|"},
        {"click by id", [&](CString&) { return ElementClickByName(p, "go2", nullptr); }, FALSE, "-", ""},
        {"button focus by name", [&](CString&) { return ButtonSetFocusByName(p, "send", nullptr); }, TRUE, "-", "focus INPUT send|"},
        {"button focus, no type test", [&](CString&) { return ButtonSetFocusByName(p, "c1", nullptr); }, TRUE, "-", "focus INPUT c1|"},
        {"button focus number 1", [&](CString&) { return ButtonSetFocusByNumber(p, 1); }, TRUE, "-", "focus INPUT undo|"},
        {"button exists", [&](CString&) { return ButtonExistsByValue(p, "Send", nullptr); }, TRUE, "-", ""},
        {"a checkbox is no button", [&](CString&) { return ButtonExistsByValue(p, "v2", nullptr); }, FALSE, "-", ""},
        {"button name of 1", [&](CString& s) { return ButtonGetNameByNumber(p, 1, s, nullptr); }, TRUE, "undo", ""},
        {"button value of 0", [&](CString& s) { return ButtonGetValueByNumber(p, 0, s); }, TRUE, "Send", ""},
        {"button value by name", [&](CString& s) { return ButtonGetValueByName(p, "undo", s); }, TRUE, "Undo", ""},
        {"button value, a checkbox", [&](CString& s) { return ButtonGetValueByName(p, "c2", s); }, FALSE, "-", ""},
        {"button number", [&](CString& s) { int n = 9; BOOL b = ButtonGetNumberByName(p, "undo", n, nullptr); s = NumberText(n); return b; }, TRUE, "1", ""},
        {"button number, no match", [&](CString& s) { int n = 9; BOOL b = ButtonGetNumberByName(p, "q", n, nullptr); s = NumberText(n); return b; }, TRUE, "2", ""},
        {"button values", [&](CString& s) { return ButtonListValues(p, s, nullptr); }, TRUE, "-Send<br>Undo<br>", ""},
        {"button click 0", [&](CString&) { return ButtonClickByNumber(p, 0, nullptr); }, TRUE, "-", "click INPUT send|submit FORM f|"},
        {"button click by value", [&](CString&) { return ButtonClickByValue(p, "Undo", nullptr); }, TRUE, "-", "click INPUT undo|reset FORM f|"},
        {"reset gave the page's value", [&](CString& s) { return InputGetValueByNumber(p, 1, s, nullptr); }, TRUE, "secret", ""},
        {"button click 2", [&](CString&) { return ButtonClickByNumber(p, 2, nullptr); }, FALSE, "-", ""},
    });
}

// Workers for the same kind of element treat a miss differently, and the table fixes each case.
// CheckboxGetNameByNumber returns FALSE and writes "Not Found". FormGetNameByNumber returns TRUE
// for number 5 and leaves the string alone. FormGetNumberByName also returns TRUE without a match
// and leaves the number at 9, while CheckboxGetNumberByName sets it to 1, the same number it
// reports for c2.
TEST_F(ElementWorkersWindowTest, CheckboxesAndForms)
{
    // The checkbox rows depend on each other: c1 starts checked and c2 clear, then c1 is cleared
    // and c2 checked, each followed by a row that reads the new state. The forms are numbered f,
    // f, g, so number 2 is g and 3 is past the end. With two forms named f, FormGetNumberByName
    // reports the last one, number 1.
    Run({
        {"name of 1", [&](CString& s) { return CheckboxGetNameByNumber(p, 1, s, nullptr); }, TRUE, "c2", ""},
        {"name of 2: a radio button", [&](CString& s) { return CheckboxGetNameByNumber(p, 2, s, nullptr); }, FALSE, "Not Found", ""},
        {"number by name", [&](CString& s) { int n = 9; BOOL b = CheckboxGetNumberByName(p, "c2", n, nullptr); s = NumberText(n); return b; }, TRUE, "1", ""},
        {"number, no match", [&](CString& s) { int n = 9; BOOL b = CheckboxGetNumberByName(p, "q", n, nullptr); s = NumberText(n); return b; }, TRUE, "1", ""},
        {"checked 0", [&](CString&) { return CheckboxIsCheckedByNumber(p, 0, nullptr); }, TRUE, "-", ""},
        {"checked 1", [&](CString&) { return CheckboxIsCheckedByNumber(p, 1, nullptr); }, FALSE, "-", ""},
        {"checked by name", [&](CString&) { return CheckboxIsCheckedByName(p, "c1", nullptr); }, TRUE, "-", ""},
        {"first q is no checkbox", [&](CString&) { return CheckboxSetCheckedByName(p, "q", TRUE, nullptr); }, FALSE, "-", ""},
        {"clear 0", [&](CString&) { return CheckboxSetCheckedByNumber(p, 0, FALSE, nullptr); }, TRUE, "-", ""},
        {"cleared", [&](CString&) { return CheckboxIsCheckedByNumber(p, 0, nullptr); }, FALSE, "-", ""},
        {"check by name", [&](CString&) { return CheckboxSetCheckedByName(p, "c2", TRUE, nullptr); }, TRUE, "-", ""},
        {"checked", [&](CString&) { return CheckboxIsCheckedByName(p, "c2", nullptr); }, TRUE, "-", ""},
        {"set 2", [&](CString&) { return CheckboxSetCheckedByNumber(p, 2, TRUE, nullptr); }, FALSE, "-", ""},
        {"focus 1", [&](CString&) { return CheckboxSetFocusByNumber(p, 1, nullptr); }, TRUE, "-", "focus INPUT c2|"},
        {"submit the first f", [&](CString&) { return FormSubmitByName(p, "f", nullptr); }, TRUE, "-", "submit FORM f|"},
        {"reset 2", [&](CString&) { return FormResetByNumber(p, 2, nullptr); }, TRUE, "-", "reset FORM g|"},
        {"submit 3", [&](CString&) { return FormSubmitByNumber(p, 3, nullptr); }, FALSE, "-", ""},
        {"reset, case", [&](CString&) { return FormResetByName(p, "F", nullptr); }, FALSE, "-", ""},
        {"form name of 2", [&](CString& s) { return FormGetNameByNumber(p, 2, s, nullptr); }, TRUE, "g", ""},
        {"form name of 5", [&](CString& s) { return FormGetNameByNumber(p, 5, s, nullptr); }, TRUE, "-", ""},
        {"form number: the last match", [&](CString& s) { int n = 9; BOOL b = FormGetNumberByName(p, "f", n, nullptr); s = NumberText(n); return b; }, TRUE, "1", ""},
        {"form number, no match", [&](CString& s) { int n = 9; BOOL b = FormGetNumberByName(p, "x", n, nullptr); s = NumberText(n); return b; }, TRUE, "9", ""},
    });
}

// The lookups under the checkbox, form and frame workers: the element's name, or FALSE.
TEST_F(ElementWorkersWindowTest, TheLookupsUnderTheWorkersFindTheFirstMatch)
{
    // The smart pointer takes over the reference the lookup returned and releases it when the
    // lambda ends, so each row can pass its lookup straight in. The string is written only when a
    // node was found, so a miss leaves "-" in place.
    auto name = [](CHtmlNode* pNode, CString& s) {
        CHtmlRef<CHtmlNode> node(pNode);
        if (node)
            s = TextProperty(node.Get(), L"name");
        return node ? TRUE : FALSE;
    };
    // CheckboxByValue compares the whole value with its case, so "V2" and "v" both miss c2. An
    // empty value finds c1, the checkbox that was given none. Values of other elements are not
    // considered, and the frame lookup does not find "page", which is the name of the body.
    Run({
        {"checkbox 1", [&](CString& s) { return name(CheckboxByNumber(p, 1, nullptr), s); }, TRUE, "c2", ""},
        {"checkbox 2: a radio button", [&](CString& s) { return name(CheckboxByNumber(p, 2, nullptr), s); }, FALSE, "-", ""},
        {"checkbox by value", [&](CString& s) { return name(CheckboxByValue(p, "v2", nullptr), s); }, TRUE, "c2", ""},
        {"empty value: none given", [&](CString& s) { return name(CheckboxByValue(p, "", nullptr), s); }, TRUE, "c1", ""},
        {"value, case", [&](CString& s) { return name(CheckboxByValue(p, "V2", nullptr), s); }, FALSE, "-", ""},
        {"value, part", [&](CString& s) { return name(CheckboxByValue(p, "v", nullptr), s); }, FALSE, "-", ""},
        {"value of no checkbox", [&](CString& s) { return name(CheckboxByValue(p, "typed", nullptr), s); }, FALSE, "-", ""},
        {"form 2", [&](CString& s) { return name(FormByNumber(p, 2, nullptr), s); }, TRUE, "g", ""},
        {"form 3", [&](CString& s) { return name(FormByNumber(p, 3, nullptr), s); }, FALSE, "-", ""},
        {"form by name", [&](CString& s) { return name(FormByName(p, "g", nullptr), s); }, TRUE, "g", ""},
        {"form, case", [&](CString& s) { return name(FormByName(p, "G", nullptr), s); }, FALSE, "-", ""},
        {"frame by name", [&](CString& s) { return name(FrameByName(p, "fr", nullptr), s); }, TRUE, "fr", ""},
        {"frame, no such", [&](CString& s) { return name(FrameByName(p, "page", nullptr), s); }, FALSE, "-", ""},
    });
    // Both lookups return the same node object for the same element, so comparing pointers is
    // enough. Here the first f wins, unlike in FormGetNumberByName, which reports the last.
    CHtmlRef<CHtmlNode> first(FormByName(p, "f", nullptr)), numbered(FormByNumber(p, 0, nullptr));
    EXPECT_EQ(numbered.Get(), first.Get()) << "the first of two forms named f";
}

// Width and height are returned as text and are "0" because the page has no layout here; that is
// still a success, whereas frame number 1 does not exist and fails. A frame name that matches
// nothing leaves the number at 9 and still returns TRUE.
TEST_F(ElementWorkersWindowTest, FrameElementsAndTheBody)
{
    // The body's colour is read as blue, set to red by name and then read by number, so these rows
    // must keep their order. An empty colour with TRUE means that the body was found but has no
    // colour, as in the page inside frame 0. Body names are matched with their case, and the frame
    // name "fr" finds no body.
    Run({
        {"frame name of 0", [&](CString& s) { return FrameGetNameByNumber(p, 0, s, nullptr); }, TRUE, "fr", ""},
        {"frame number", [&](CString& s) { int n = 9; BOOL b = FrameGetNumberByName(p, "fr", n, nullptr); s = NumberText(n); return b; }, TRUE, "0", ""},
        {"frame number, no match", [&](CString& s) { int n = 9; BOOL b = FrameGetNumberByName(p, "x", n, nullptr); s = NumberText(n); return b; }, TRUE, "9", ""},
        {"src of 0", [&](CString& s) { return FrameGetSrcByNumber(p, 0, s, nullptr); }, TRUE, "plain.htm", ""},
        {"src by name", [&](CString& s) { return FrameGetSrcByName(p, "fr", s, nullptr); }, TRUE, "plain.htm", ""},
        {"src, no such frame", [&](CString& s) { return FrameGetSrcByName(p, "page", s, nullptr); }, FALSE, "-", ""},
        {"width of 0, no layout", [&](CString& s) { return FrameGetWidthByNumber(p, 0, s); }, TRUE, "0", ""},
        {"height by name", [&](CString& s) { return FrameGetHeightByName(p, "fr", s); }, TRUE, "0", ""},
        {"height of 1", [&](CString& s) { return FrameGetHeightByNumber(p, 1, s); }, FALSE, "-", ""},
        {"body colour by name", [&](CString& s) { return BodyGetTextColorByName(p, "page", s, nullptr); }, TRUE, "blue", ""},
        {"body, case", [&](CString& s) { return BodyGetTextColorByName(p, "Page", s, nullptr); }, FALSE, "-", ""},
        {"set red", [&](CString&) { return BodySetTextColorByName(p, "page", "red", nullptr); }, TRUE, "-", ""},
        {"body colour of 0", [&](CString& s) { return BodyGetTextColorByNumber(p, 0, s, nullptr); }, TRUE, "red", ""},
        {"set on 1", [&](CString&) { return BodySetTextColorByNumber(p, 1, "red", nullptr); }, FALSE, "-", ""},
        {"in frame 0, a body without colour", [&](CString& s) { return BodyGetTextColorByNumberInFrame(p, 0, s, 0); }, TRUE, "", ""},
        {"focus body 0", [&](CString&) { return BodySetFocusByNumber(p, 0, nullptr); }, TRUE, "-", "focus BODY page|"},
        {"focus body by name", [&](CString&) { return BodySetFocusByName(p, "fr", nullptr); }, FALSE, "-", ""},
    });
}

// A listing does two things: it appends script lines for each element to the caller's string, and
// it writes the element's number and name into the page as a label. The labels stay in the page,
// so the number of listing calls made before a check decides what that check must expect.
TEST_F(ElementWorkersWindowTest, ListingsWriteEscapedLinesAndLabelThePage)
{
    // The starting text shows that the listing appends and does not replace. Each element gets its
    // lines in pairs, one by name and one by number. The quote in the name t"wo is written as
    // &quot; because the lines are joined as HTML.
    CString strHtml = "start";
    AnchorListing(p, strHtml, nullptr);
    EXPECT_STREQ("start<br><br>"
                 "$anchor->click_by_name(\"one\");<br>$anchor->click_by_number(\"0\");<br>"
                 "$anchor->set_focus_by_name(\"one\");<br>$anchor->set_focus_by_number(\"0\");<br>"
                 "$anchor->click_by_name(\"t&quot;wo\");<br>$anchor->click_by_number(\"1\");<br>"
                 "$anchor->set_focus_by_name(\"t&quot;wo\");<br>$anchor->set_focus_by_number(\"1\");<br>",
                 strHtml);
    CString strTwice;
    // The second run is there for its effect on the page: strTwice collects the lines but is never
    // compared.
    AnchorListing(p, strTwice, nullptr);
    CStringArray texts;
    ListAnchorTexts(p, "", texts, nullptr);
    ASSERT_EQ(2, texts.GetSize());
    // A label is the number, a blank and the name, put in front of the text with no separator. Two
    // runs therefore turn "first <anchor>" into "0 one0 onefirst <anchor>".
    EXPECT_STREQ("0 one0 onefirst <anchor>", texts[0]);  // plain text on the page, labelled twice
    EXPECT_STREQ("1 t\"wo1 t\"wosecond", texts[1]);

    // Listings append, so the string is emptied before each new comparison.
    strHtml.Empty();
    InputListing(p, strHtml, nullptr);
    EXPECT_STREQ("<br><br>"
                 "$input->get_alt_text_by_name(\"q\");<br>$input->get_alt_text_by_number(\"0\");<br>"
                 "$input->get_value_by_name(\"q\");<br>$input->get_value_by_number(\"0\");<br>"
                 "$input->set_focus_by_name(\"q\");<br>$input->set_focus_by_number(\"0\");<br>"
                 "$input->set_value_by_name(\"q\",\"\");<br>$input->set_value_by_number(\"0\",\"\");<br>"
                 "$input->get_alt_text_by_name(\"pw\");<br>$input->get_alt_text_by_number(\"1\");<br>"
                 "$input->get_value_by_name(\"pw\");<br>$input->get_value_by_number(\"1\");<br>"
                 "$input->set_focus_by_name(\"pw\");<br>$input->set_focus_by_number(\"1\");<br>"
                 "$input->set_value_by_name(\"pw\",\"\");<br>$input->set_value_by_number(\"1\",\"\");<br>",
                 strHtml);
    InputListing(p, strTwice, nullptr);
    CString strValue;
    // For text inputs the label replaces the value instead of standing in front of it. Two runs
    // leave "1 pw", and the old value "secret" is gone from the field.
    EXPECT_TRUE(InputGetValueByNumber(p, 1, strValue, nullptr));
    EXPECT_STREQ("1 pw", strValue);  // the label alone, however often

    strHtml.Empty();
    ButtonListing(p, strHtml, nullptr);
    ButtonListing(p, strTwice, nullptr);
    EXPECT_STREQ("<br><br>"
                 "$button->click_by_name(\"send\");<br>$button->click_by_number(\"0\");<br>"
                 "$button->get_inner_text_by_name(\"send\");<br>$button->get_inner_text_by_number(\"0\");<br>"
                 "$button->set_focus_by_name(\"send\");<br>$button->set_focus_by_number(\"0\");<br>"
                 "$button->click_by_name(\"undo\");<br>$button->click_by_number(\"1\");<br>"
                 "$button->get_inner_text_by_name(\"undo\");<br>$button->get_inner_text_by_number(\"1\");<br>"
                 "$button->set_focus_by_name(\"undo\");<br>$button->set_focus_by_number(\"1\");<br>",
                 strHtml);
    EXPECT_TRUE(ButtonGetValueByNumber(p, 0, strValue));
    // Input buttons keep their value behind the labels, so two runs give "0 send" twice and then
    // "Send".
    EXPECT_STREQ("0 send0 sendSend", strValue);

    strHtml.Empty();
    BtnListing(p, strHtml, nullptr);
    // A find position of 0 means that the listing begins with this text; what follows it is not
    // compared.
    EXPECT_EQ(0, strHtml.Find("<br><br>$btn->click_by_name(\"go\");<br>$btn->click_by_number(\"0\");<br>"
                              "$btn->get_inner_text_by_name(\"go\");<br>"));
    EXPECT_TRUE(BtnGetValueByNumber(p, 1, strValue));
    // BtnListing ran once, so the label appears once in front of "Stop".
    EXPECT_STREQ("1 stopStop", strValue);
    EXPECT_STREQ("", NewActions().c_str());  // listing clicks and focuses nothing
}

using ElementWorkersWithoutPageWindowTest = AutomationPageFixture;

// This fixture opens no page, so the control exists but has no document.
TEST_F(ElementWorkersWithoutPageWindowTest, EveryWorkerFindsNothing)
{
    // The local p lets the calls read like those in the tables above.
    CHtmlCtrl* p = &ctrl;
    // The two start values show whether a failing worker wrote to its output.
    CString strOut = "-";
    int nNumber = 9;
    EXPECT_FALSE(AnchorClickByName(p, "one", nullptr));
    EXPECT_FALSE(BtnListValues(p, strOut, nullptr));
    // Without a page the number lookup returns FALSE, whereas a name that is merely missing from a
    // loaded page gives TRUE. The form name worker in the next line differs in the same way.
    EXPECT_FALSE(ButtonGetNumberByName(p, "send", nNumber, nullptr));
    EXPECT_FALSE(FormGetNameByNumber(p, 0, strOut, nullptr));
    EXPECT_FALSE(CheckboxGetNameByNumber(p, 0, strOut, nullptr));
    // The checkbox worker writes its "Not Found" text even when there is no page to search.
    EXPECT_STREQ("Not Found", strOut);
    EXPECT_EQ(9, nNumber);
    strOut.Empty();
    // A listing still writes its two leading breaks when there is nothing to list, so an empty
    // result is "<br><br>" and not an empty string.
    InputListing(p, strOut, nullptr);
    EXPECT_STREQ("<br><br>", strOut);
}
