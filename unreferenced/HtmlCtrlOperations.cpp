// The element automation's public operations: each member hands its arguments to
// the worker of the same words, with the control and no browser object.
#include "editors/HtmlCtrl.h"
#include "unreferenced/AnchorWorkers.h"
#include "unreferenced/ButtonWorkers.h"
#include "unreferenced/CheckboxFormWorkers.h"
#include "unreferenced/ElementActions.h"
#include "unreferenced/ElementLookup.h"
#include "unreferenced/FormFieldWorkers.h"
#include "unreferenced/FrameBodyWorkers.h"
#include "unreferenced/ImageWorkers.h"
#include "unreferenced/InputWorkers.h"
#include "unreferenced/ScriptWorkers.h"
#include "unreferenced/SelectWorkers.h"

// The leading "::" is needed here and in the members below. Inside the class the plain name finds
// the member first and hides the free function, so the call would not compile with the extra
// control argument. The listing members also differ from the rest in passing on the caller's
// browser pointer.
void CHtmlCtrl::InputListing(CString& strHtml, IWebBrowser2* pBrowser)
{
    ::InputListing(this, strHtml, pBrowser);
}

void CHtmlCtrl::TextareaListing(CString& strHtml, IWebBrowser2* pBrowser)
{
    ::TextareaListing(this, strHtml, pBrowser);
}

// Button and Btn are two separate families with their own workers, listed separately here and in
// BtnListing. Check which family a caller uses before changing either one.
void CHtmlCtrl::ButtonListing(CString& strHtml, IWebBrowser2* pBrowser)
{
    ::ButtonListing(this, strHtml, pBrowser);
}

void CHtmlCtrl::AnchorListing(CString& strHtml, IWebBrowser2* pBrowser)
{
    ::AnchorListing(this, strHtml, pBrowser);
}

// Like the other listings it returns nothing, so a caller can judge the outcome just by looking at
// strHtml.
void CHtmlCtrl::BtnListing(CString& strHtml, IWebBrowser2* pBrowser)
{
    ::BtnListing(this, strHtml, pBrowser);
}

// The BOOL is the worker's own result and the text comes back through the reference. Test the
// result before using strText, since nothing here sets or clears the string.
BOOL CHtmlCtrl::InputGetValueByName(const char* lpszName, CString& strText)
{
    return ::InputGetValueByName(this, lpszName, strText, nullptr);
}

BOOL CHtmlCtrl::InputGetNameByNumber(int nNumber, CString& strText)
{
    return ::InputGetNameByNumber(this, nNumber, strText, nullptr);
}

// nNumberOut is not initialised here. A caller that ignores a FALSE result may go on with the
// value the variable had before the call.
BOOL CHtmlCtrl::InputGetNumberByName(const char* lpszName, int& nNumberOut)
{
    return ::InputGetNumberByName(this, lpszName, nNumberOut, nullptr);
}

BOOL CHtmlCtrl::InputSetValueByName(const char* lpszName, const char* lpszText)
{
    return ::InputSetValueByName(this, lpszName, lpszText, nullptr);
}

// The number comes first and the text second, the same order as in the ByName form, so the two
// differ just in how the field is chosen.
BOOL CHtmlCtrl::InputSetValueByNumber(int nNumber, const char* lpszText)
{
    return ::InputSetValueByNumber(this, nNumber, lpszText, nullptr);
}

BOOL CHtmlCtrl::InputGetValueByNumber(int nNumber, CString& strText)
{
    return ::InputGetValueByNumber(this, nNumber, strText, nullptr);
}

BOOL CHtmlCtrl::InputExistsByName(const char* lpszName)
{
    return ::InputExistsByName(this, lpszName, nullptr);
}

// The AnyFrame members pass no browser argument at all, unlike their plain twins, which pass a
// null one. The worker receives just the control and has to find the frames from there.
BOOL CHtmlCtrl::InputExistsByNameInAnyFrame(const char* lpszName)
{
    return ::InputExistsByNameInAnyFrame(this, lpszName);
}

BOOL CHtmlCtrl::InputSetValueByNameInAnyFrame(const char* lpszName, const char* lpszText)
{
    return ::InputSetValueByNameInAnyFrame(this, lpszName, lpszText);
}

// A number names a position and not a particular field, so after the page's content changes the
// same number may stand for another element.
BOOL CHtmlCtrl::InputSetValueByNumberInAnyFrame(int nNumber, const char* lpszText)
{
    return ::InputSetValueByNumberInAnyFrame(this, nNumber, lpszText);
}

// Two strings with different roles: lpszName is read to find the element, and strText receives the
// answer.
BOOL CHtmlCtrl::InputGetAltTextByName(const char* lpszName, CString& strText)
{
    return ::InputGetAltTextByName(this, lpszName, strText, nullptr);
}

BOOL CHtmlCtrl::InputGetAltTextByNumber(int nNumber, CString& strText)
{
    return ::InputGetAltTextByNumber(this, nNumber, strText, nullptr);
}

BOOL CHtmlCtrl::InputSetFocusByNumber(int nNumber)
{
    return ::InputSetFocusByNumber(this, nNumber, nullptr);
}

BOOL CHtmlCtrl::InputSetFocusByName(const char* lpszName)
{
    return ::InputSetFocusByName(this, lpszName, nullptr);
}

// File inputs have their own set of workers, apart from the Input ones, so a change to
// InputSetValueByName does not by itself alter what happens here.
BOOL CHtmlCtrl::FileInputSetPathByName(const char* lpszName, const char* lpszText)
{
    return ::FileInputSetPathByName(this, lpszName, lpszText, nullptr);
}

BOOL CHtmlCtrl::FileInputSetPathByNumber(int nNumber, const char* lpszText)
{
    return ::FileInputSetPathByNumber(this, nNumber, lpszText, nullptr);
}

BOOL CHtmlCtrl::FileInputGetValueByName(const char* lpszName, CString& strText)
{
    return ::FileInputGetValueByName(this, lpszName, strText, nullptr);
}

BOOL CHtmlCtrl::FileInputGetValueByNumber(int nNumber, CString& strText)
{
    return ::FileInputGetValueByNumber(this, nNumber, strText, nullptr);
}

// The out parameter is an int reference, so the caller must supply a variable; the BOOL says
// whether its value can be used.
BOOL CHtmlCtrl::FileInputGetNumberByName(const char* lpszName, int& nNumberOut)
{
    return ::FileInputGetNumberByName(this, lpszName, nNumberOut, nullptr);
}

BOOL CHtmlCtrl::FileInputGetNameByNumber(int nNumber, CString& strText)
{
    return ::FileInputGetNameByNumber(this, nNumber, strText, nullptr);
}

BOOL CHtmlCtrl::FileInputSetFocusByName(const char* lpszName)
{
    return ::FileInputSetFocusByName(this, lpszName, nullptr);
}

BOOL CHtmlCtrl::FileInputSetFocusByNumber(int nNumber)
{
    return ::FileInputSetFocusByNumber(this, nNumber, nullptr);
}

BOOL CHtmlCtrl::CheckboxGetNameByNumber(int nNumber, CString& strText)
{
    return ::CheckboxGetNameByNumber(this, nNumber, strText, nullptr);
}

// The state is the return value itself. With no out parameter, the signature gives a caller no
// separate sign for an unticked box and for a checkbox that was not found.
BOOL CHtmlCtrl::CheckboxIsCheckedByNumber(int nNumber)
{
    return ::CheckboxIsCheckedByNumber(this, nNumber, nullptr);
}

// bFlag is handed on as it came, as a BOOL, which can hold values other than 0 and 1. Pass TRUE or
// FALSE, so that the result does not depend on how the worker tests it.
BOOL CHtmlCtrl::CheckboxSetCheckedByNumber(int nNumber, BOOL bFlag)
{
    return ::CheckboxSetCheckedByNumber(this, nNumber, bFlag, nullptr);
}

BOOL CHtmlCtrl::CheckboxIsCheckedByName(const char* lpszName)
{
    return ::CheckboxIsCheckedByName(this, lpszName, nullptr);
}

// The return value reports on the operation and is not the new state of the box. Use
// CheckboxIsCheckedByName to read the state back.
BOOL CHtmlCtrl::CheckboxSetCheckedByName(const char* lpszName, BOOL bFlag)
{
    return ::CheckboxSetCheckedByName(this, lpszName, bFlag, nullptr);
}

BOOL CHtmlCtrl::CheckboxGetNumberByName(const char* lpszName, int& nNumberOut)
{
    return ::CheckboxGetNumberByName(this, lpszName, nNumberOut, nullptr);
}

BOOL CHtmlCtrl::CheckboxSetFocusByNumber(int nNumber)
{
    return ::CheckboxSetFocusByNumber(this, nNumber, nullptr);
}

BOOL CHtmlCtrl::RadioGetNameByNumber(int nNumber, CString& strText)
{
    return ::RadioGetNameByNumber(this, nNumber, strText, nullptr);
}

// As with checkboxes, the BOOL carries the answer, so FALSE should not be taken as proof that the
// button exists.
BOOL CHtmlCtrl::RadioIsCheckedByNumber(int nNumber)
{
    return ::RadioIsCheckedByNumber(this, nNumber, nullptr);
}

BOOL CHtmlCtrl::RadioSetCheckedByNumber(int nNumber, BOOL bFlag)
{
    return ::RadioSetCheckedByNumber(this, nNumber, bFlag, nullptr);
}

BOOL CHtmlCtrl::RadioIsCheckedByName(const char* lpszName)
{
    return ::RadioIsCheckedByName(this, lpszName, nullptr);
}

// Radio buttons of one group share a name in HTML, so a name may fit several buttons and which one
// is taken is up to the worker. RadioSetCheckedByNumber is the form that can tell the buttons of a
// group apart.
BOOL CHtmlCtrl::RadioSetCheckedByName(const char* lpszName, BOOL bFlag)
{
    return ::RadioSetCheckedByName(this, lpszName, bFlag, nullptr);
}

BOOL CHtmlCtrl::RadioSetFocusByName(const char* lpszName)
{
    return ::RadioSetFocusByName(this, lpszName, nullptr);
}

BOOL CHtmlCtrl::RadioSetFocusByNumber(int nNumber)
{
    return ::RadioSetFocusByNumber(this, nNumber, nullptr);
}

BOOL CHtmlCtrl::AnchorClickByNumber(int nNumber)
{
    return ::AnchorClickByNumber(this, nNumber, nullptr);
}

// bExact travels beside the text to be matched, and the comparison itself is done in the worker.
// The three anchor members that take it pass it in the same place, just before the browser
// argument.
BOOL CHtmlCtrl::AnchorClickByHref(const char* lpszText, BOOL bExact)
{
    return ::AnchorClickByHref(this, lpszText, bExact, nullptr);
}

BOOL CHtmlCtrl::AnchorClickByText(const char* lpszText, BOOL bExact)
{
    return ::AnchorClickByText(this, lpszText, bExact, nullptr);
}

// Takes the same text and flag as AnchorClickByText, so a caller can ask first and click
// afterwards with identical arguments.
BOOL CHtmlCtrl::AnchorExistsByText(const char* lpszText, BOOL bExact)
{
    return ::AnchorExistsByText(this, lpszText, bExact, nullptr);
}

BOOL CHtmlCtrl::AnchorClickByName(const char* lpszName)
{
    return ::AnchorClickByName(this, lpszName, nullptr);
}

// The worker is called ListAnchorAddresses, so a search for this member's name will not lead to
// it. The array is passed by reference because a CStringArray cannot be copied.
BOOL CHtmlCtrl::AnchorListHrefs(const char* lpszText, CStringArray& arrTexts)
{
    return ::ListAnchorAddresses(this, lpszText, arrTexts, nullptr);
}

// Goes to ListAnchorTexts, another worker whose word order differs from the member's. lpszText is
// an input, while the results go into arrTexts.
BOOL CHtmlCtrl::AnchorListTexts(const char* lpszText, CStringArray& arrTexts)
{
    return ::ListAnchorTexts(this, lpszText, arrTexts, nullptr);
}

BOOL CHtmlCtrl::AnchorGetNameByNumber(int nNumber, CString& strText)
{
    return ::AnchorGetNameByNumber(this, nNumber, strText, nullptr);
}

// Here too the worker's words are in another order: GetAnchorNumberByName.
BOOL CHtmlCtrl::AnchorGetNumberByName(const char* lpszName, int& nNumberOut)
{
    return ::GetAnchorNumberByName(this, lpszName, nNumberOut, nullptr);
}

BOOL CHtmlCtrl::AnchorSetFocusByName(const char* lpszName)
{
    return ::AnchorSetFocusByName(this, lpszName, nullptr);
}

BOOL CHtmlCtrl::AnchorSetFocusByNumber(int nNumber)
{
    return ::AnchorSetFocusByNumber(this, nNumber, nullptr);
}

BOOL CHtmlCtrl::BtnClickByNumber(int nNumber)
{
    return ::BtnClickByNumber(this, nNumber, nullptr);
}

// Uses the general ElementClickByNameInAnyFrame and not a Btn worker. ButtonClickByNameInAnyFrame
// makes the same call, so both members do the same thing for a given name and a change to that
// worker reaches both.
BOOL CHtmlCtrl::BtnClickByNameInAnyFrame(const char* lpszName)
{
    return ::ElementClickByNameInAnyFrame(this, lpszName);
}

// Unlike the ByName form above, this one has a worker of its own family, because a number has
// meaning just within one kind of element.
BOOL CHtmlCtrl::BtnClickByNumberInAnyFrame(int nNumber)
{
    return ::BtnClickByNumberInAnyFrame(this, nNumber);
}

BOOL CHtmlCtrl::BtnGetNameByNumber(int nNumber, CString& strText)
{
    return ::BtnGetNameByNumber(this, nNumber, strText, nullptr);
}

BOOL CHtmlCtrl::BtnGetNumberByName(const char* lpszName, int& nNumberOut)
{
    return ::BtnGetNumberByName(this, lpszName, nNumberOut, nullptr);
}

BOOL CHtmlCtrl::BtnClickByValue(const char* lpszText)
{
    return ::BtnClickByValue(this, lpszText, nullptr);
}

BOOL CHtmlCtrl::BtnExistsByValue(const char* lpszText)
{
    return ::BtnExistsByValue(this, lpszText, nullptr);
}

// One CString receives all the values, where the anchor lists fill an array. How the values are
// separated is settled in the worker, and a caller that splits the string depends on it.
BOOL CHtmlCtrl::BtnListValues(CString& strText)
{
    return ::BtnListValues(this, strText, nullptr);
}

// No browser argument is passed here, nor in BtnGetValueByName and BtnSetFocusByNumber, although
// neighbouring members pass a null one. Keep this in mind when copying a call from one member to
// another.
BOOL CHtmlCtrl::BtnGetValueByNumber(int nNumber, CString& strText)
{
    return ::BtnGetValueByNumber(this, nNumber, strText);
}

BOOL CHtmlCtrl::BtnGetValueByName(const char* lpszName, CString& strText)
{
    return ::BtnGetValueByName(this, lpszName, strText);
}

BOOL CHtmlCtrl::BtnSetFocusByNumber(int nNumber)
{
    return ::BtnSetFocusByNumber(this, nNumber);
}

// The ByName focus call does pass a browser argument, while the ByNumber one above does not.
BOOL CHtmlCtrl::BtnSetFocusByName(const char* lpszName)
{
    return ::BtnSetFocusByName(this, lpszName, nullptr);
}

// Calls the general ElementClickByName, which is not told that a button is wanted.
// ImageClickByName makes the same call, so for one name the two members act alike.
BOOL CHtmlCtrl::ButtonClickByName(const char* lpszName)
{
    return ::ElementClickByName(this, lpszName, nullptr);
}

// Goes to the Button family's own worker, in contrast to ButtonClickByName, so the ByName and
// ByNumber forms run different code.
BOOL CHtmlCtrl::ButtonClickByNumber(int nNumber)
{
    return ::ButtonClickByNumber(this, nNumber, nullptr);
}

// Shares its worker with BtnClickByNameInAnyFrame.
BOOL CHtmlCtrl::ButtonClickByNameInAnyFrame(const char* lpszName)
{
    return ::ElementClickByNameInAnyFrame(this, lpszName);
}

BOOL CHtmlCtrl::ButtonClickByNumberInAnyFrame(int nNumber)
{
    return ::ButtonClickByNumberInAnyFrame(this, nNumber);
}

BOOL CHtmlCtrl::ButtonGetNameByNumber(int nNumber, CString& strText)
{
    return ::ButtonGetNameByNumber(this, nNumber, strText, nullptr);
}

BOOL CHtmlCtrl::ButtonGetNumberByName(const char* lpszName, int& nNumberOut)
{
    return ::ButtonGetNumberByName(this, lpszName, nNumberOut, nullptr);
}

BOOL CHtmlCtrl::ButtonClickByValue(const char* lpszText)
{
    return ::ButtonClickByValue(this, lpszText, nullptr);
}

BOOL CHtmlCtrl::ButtonExistsByValue(const char* lpszText)
{
    return ::ButtonExistsByValue(this, lpszText, nullptr);
}

BOOL CHtmlCtrl::ButtonListValues(CString& strText)
{
    return ::ButtonListValues(this, strText, nullptr);
}

// The member speaks of inner text but its worker is ButtonGetValueByNumber. Look there for what is
// actually read, and not for a function with this member's name.
BOOL CHtmlCtrl::ButtonGetInnerTextByNumber(int nNumber, CString& strText)
{
    return ::ButtonGetValueByNumber(this, nNumber, strText);
}

// Paired with ButtonGetValueByName in the same way as the ByNumber form above.
BOOL CHtmlCtrl::ButtonGetInnerTextByName(const char* lpszName, CString& strText)
{
    return ::ButtonGetValueByName(this, lpszName, strText);
}

BOOL CHtmlCtrl::ButtonSetFocusByNumber(int nNumber)
{
    return ::ButtonSetFocusByNumber(this, nNumber);
}

BOOL CHtmlCtrl::ButtonSetFocusByName(const char* lpszName)
{
    return ::ButtonSetFocusByName(this, lpszName, nullptr);
}

BOOL CHtmlCtrl::TextareaSetValueByName(const char* lpszName, const char* lpszText)
{
    return ::TextareaSetValueByName(this, lpszName, lpszText, nullptr);
}

BOOL CHtmlCtrl::TextareaSetValueByNumber(int nNumber, const char* lpszText)
{
    return ::TextareaSetValueByNumber(this, nNumber, lpszText, nullptr);
}

// The argument order matches TextareaSetValueByName, so a caller can move from one to the other
// without touching its arguments. What changes is the worker and the reach of the search.
BOOL CHtmlCtrl::TextareaSetValueByNameInAnyFrame(const char* lpszName, const char* lpszText)
{
    return ::TextareaSetValueByNameInAnyFrame(this, lpszName, lpszText);
}

BOOL CHtmlCtrl::TextareaSetValueByNumberInAnyFrame(int nNumber, const char* lpszText)
{
    return ::TextareaSetValueByNumberInAnyFrame(this, nNumber, lpszText);
}

BOOL CHtmlCtrl::TextareaGetValueByName(const char* lpszName, CString& strText)
{
    return ::TextareaGetValueByName(this, lpszName, strText, nullptr);
}

BOOL CHtmlCtrl::TextareaGetValueByNumber(int nNumber, CString& strText)
{
    return ::TextareaGetValueByNumber(this, nNumber, strText, nullptr);
}

// The column count comes back as text, for example "20" and not the number 20, so a caller that
// calculates with it must convert it after checking the result.
BOOL CHtmlCtrl::TextareaGetColsByNumber(int nNumber, CString& strText)
{
    return ::TextareaGetColsByNumber(this, nNumber, strText, nullptr);
}

BOOL CHtmlCtrl::TextareaGetRowsByNumber(int nNumber, CString& strText)
{
    return ::TextareaGetRowsByNumber(this, nNumber, strText, nullptr);
}

// The BOOL is the answer to the question, not a success code, unlike that of
// TextareaSetReadOnlyByNumber just below.
BOOL CHtmlCtrl::TextareaIsReadOnlyByNumber(int nNumber)
{
    return ::TextareaIsReadOnlyByNumber(this, nNumber, nullptr);
}

BOOL CHtmlCtrl::TextareaSetReadOnlyByNumber(int nNumber, BOOL bFlag)
{
    return ::TextareaSetReadOnlyByNumber(this, nNumber, bFlag, nullptr);
}

BOOL CHtmlCtrl::TextareaGetNameByNumber(int nNumber, CString& strText)
{
    return ::TextareaGetNameByNumber(this, nNumber, strText, nullptr);
}

BOOL CHtmlCtrl::TextareaGetColsByName(const char* lpszName, CString& strText)
{
    return ::TextareaGetColsByName(this, lpszName, strText, nullptr);
}

BOOL CHtmlCtrl::TextareaGetRowsByName(const char* lpszName, CString& strText)
{
    return ::TextareaGetRowsByName(this, lpszName, strText, nullptr);
}

BOOL CHtmlCtrl::TextareaIsReadOnlyByName(const char* lpszName)
{
    return ::TextareaIsReadOnlyByName(this, lpszName, nullptr);
}

// One member serves both directions: TRUE asks for the read-only state and FALSE for its removal.
BOOL CHtmlCtrl::TextareaSetReadOnlyByName(const char* lpszName, BOOL bFlag)
{
    return ::TextareaSetReadOnlyByName(this, lpszName, bFlag, nullptr);
}

BOOL CHtmlCtrl::TextareaSetFocusByName(const char* lpszName)
{
    return ::TextareaSetFocusByName(this, lpszName, nullptr);
}

BOOL CHtmlCtrl::TextareaSetFocusByNumber(int nNumber)
{
    return ::TextareaSetFocusByNumber(this, nNumber, nullptr);
}

// Takes the index as an int, while SelectGetSelectedIndexByName returns it as text. To save and
// restore a selection the caller must convert, for example "2" to 2.
BOOL CHtmlCtrl::SelectSetSelectedIndexByName(const char* lpszName, int nIndex)
{
    return ::SelectSetSelectedIndexByName(this, lpszName, nIndex, nullptr);
}

// Has no say in how the text is compared, as no flag is passed. A caller that needs to choose
// between exact and loose matching uses the Ex form below.
BOOL CHtmlCtrl::SelectChooseByTextByName(const char* lpszName, const char* lpszText)
{
    return ::SelectChooseByTextByName(this, lpszName, lpszText, nullptr);
}

BOOL CHtmlCtrl::SelectChooseByTextByNameEx(const char* lpszName, const char* lpszText, BOOL bExact)
{
    return ::SelectChooseByTextByNameEx(this, lpszName, lpszText, bExact, nullptr);
}

// Both arguments are ints, so swapping them compiles without a warning: the first picks the list
// and the second the entry in it. The worker is called without a browser argument, as in
// SelectChooseByTextByNumber and SelectChooseByValueByNumber.
BOOL CHtmlCtrl::SelectSetSelectedIndexByNumber(int nNumber, int nIndex)
{
    return ::SelectSetSelectedIndexByNumber(this, nNumber, nIndex);
}

BOOL CHtmlCtrl::SelectChooseByTextByNumber(int nNumber, const char* lpszText)
{
    return ::SelectChooseByTextByNumber(this, nNumber, lpszText);
}

// In HTML an option's value can differ from the text it shows, so a string that works with
// SelectChooseByTextByName need not work here.
BOOL CHtmlCtrl::SelectChooseByValueByName(const char* lpszName, const char* lpszText)
{
    return ::SelectChooseByValueByName(this, lpszName, lpszText, nullptr);
}

BOOL CHtmlCtrl::SelectChooseByValueByNumber(int nNumber, const char* lpszText)
{
    return ::SelectChooseByValueByNumber(this, nNumber, lpszText);
}

// Several indexes are packed into one string, where SelectSetSelectedIndexByName takes a single
// int. The string goes on unparsed, so its format is the one the worker reads.
BOOL CHtmlCtrl::SelectChooseIndexesByName(const char* lpszName, const char* lpszText)
{
    return ::SelectChooseIndexesByName(this, lpszName, lpszText, nullptr);
}

BOOL CHtmlCtrl::SelectChooseIndexesByNumber(int nNumber, const char* lpszText)
{
    return ::SelectChooseIndexesByNumber(this, nNumber, lpszText, nullptr);
}

// The plural members take the same two strings as the singular ones. Putting one in place of the
// other compiles but calls a different worker.
BOOL CHtmlCtrl::SelectChooseTextsByName(const char* lpszName, const char* lpszText)
{
    return ::SelectChooseTextsByName(this, lpszName, lpszText, nullptr);
}

BOOL CHtmlCtrl::SelectChooseTextsByNumber(int nNumber, const char* lpszText)
{
    return ::SelectChooseTextsByNumber(this, nNumber, lpszText, nullptr);
}

BOOL CHtmlCtrl::SelectChooseValuesByName(const char* lpszName, const char* lpszText)
{
    return ::SelectChooseValuesByName(this, lpszName, lpszText, nullptr);
}

// This ByNumber form does pass a browser argument, unlike the singular
// SelectChooseByValueByNumber.
BOOL CHtmlCtrl::SelectChooseValuesByNumber(int nNumber, const char* lpszText)
{
    return ::SelectChooseValuesByNumber(this, nNumber, lpszText, nullptr);
}

BOOL CHtmlCtrl::SelectGetSizeByNumber(int nNumber, CString& strText)
{
    return ::SelectGetSizeByNumber(this, nNumber, strText, nullptr);
}

// Size and length are separate properties of an HTML select: size is the number of rows shown and
// length the number of options.
BOOL CHtmlCtrl::SelectGetLengthByNumber(int nNumber, CString& strText)
{
    return ::SelectGetLengthByNumber(this, nNumber, strText, nullptr);
}

BOOL CHtmlCtrl::SelectGetTypeByNumber(int nNumber, CString& strText)
{
    return ::SelectGetTypeByNumber(this, nNumber, strText, nullptr);
}

// In the HTML object model selectedIndex is -1 when nothing is selected, so do not assume that the
// text converts to a usable position.
BOOL CHtmlCtrl::SelectGetSelectedIndexByNumber(int nNumber, CString& strText)
{
    return ::SelectGetSelectedIndexByNumber(this, nNumber, strText, nullptr);
}

BOOL CHtmlCtrl::SelectGetNameByNumber(int nNumber, CString& strText)
{
    return ::SelectGetNameByNumber(this, nNumber, strText, nullptr);
}

// The number goes into an int, although the other Select getters return text even for numeric
// properties.
BOOL CHtmlCtrl::SelectGetNumberByName(const char* lpszName, int& nNumberOut)
{
    return ::SelectGetNumberByName(this, lpszName, nNumberOut, nullptr);
}

BOOL CHtmlCtrl::SelectGetSizeByName(const char* lpszName, CString& strText)
{
    return ::SelectGetSizeByName(this, lpszName, strText, nullptr);
}

BOOL CHtmlCtrl::SelectGetLengthByName(const char* lpszName, CString& strText)
{
    return ::SelectGetLengthByName(this, lpszName, strText, nullptr);
}

BOOL CHtmlCtrl::SelectGetTypeByName(const char* lpszName, CString& strText)
{
    return ::SelectGetTypeByName(this, lpszName, strText, nullptr);
}

BOOL CHtmlCtrl::SelectGetSelectedIndexByName(const char* lpszName, CString& strText)
{
    return ::SelectGetSelectedIndexByName(this, lpszName, strText, nullptr);
}

BOOL CHtmlCtrl::SelectSetFocusByNumber(int nNumber)
{
    return ::SelectSetFocusByNumber(this, nNumber, nullptr);
}

BOOL CHtmlCtrl::SelectSetFocusByName(const char* lpszName)
{
    return ::SelectSetFocusByName(this, lpszName, nullptr);
}

// The four table members choose the table by number and return the measure as text.
BOOL CHtmlCtrl::TableGetColsByNumber(int nNumber, CString& strText)
{
    return ::TableGetColsByNumber(this, nNumber, strText, nullptr);
}

BOOL CHtmlCtrl::TableGetRowsByNumber(int nNumber, CString& strText)
{
    return ::TableGetRowsByNumber(this, nNumber, strText, nullptr);
}

// Nothing is converted or checked here, so the caller gets the text in the form the worker wrote
// it.
BOOL CHtmlCtrl::TableGetWidthByNumber(int nNumber, CString& strText)
{
    return ::TableGetWidthByNumber(this, nNumber, strText, nullptr);
}

BOOL CHtmlCtrl::TableGetHeightByNumber(int nNumber, CString& strText)
{
    return ::TableGetHeightByNumber(this, nNumber, strText, nullptr);
}

BOOL CHtmlCtrl::FrameGetNameByNumber(int nNumber, CString& strText)
{
    return ::FrameGetNameByNumber(this, nNumber, strText, nullptr);
}

BOOL CHtmlCtrl::FrameGetNumberByName(const char* lpszName, int& nNumberOut)
{
    return ::FrameGetNumberByName(this, lpszName, nNumberOut, nullptr);
}

// Returns an address as text and does not move to the frame or load it.
BOOL CHtmlCtrl::FrameGetSrcByNumber(int nNumber, CString& strText)
{
    return ::FrameGetSrcByNumber(this, nNumber, strText, nullptr);
}

BOOL CHtmlCtrl::FrameGetSrcByName(const char* lpszName, CString& strText)
{
    return ::FrameGetSrcByName(this, lpszName, strText, nullptr);
}

// The four frame width and height members pass no browser argument, while the name, number and src
// members above pass a null one.
BOOL CHtmlCtrl::FrameGetWidthByNumber(int nNumber, CString& strText)
{
    return ::FrameGetWidthByNumber(this, nNumber, strText);
}

BOOL CHtmlCtrl::FrameGetWidthByName(const char* lpszName, CString& strText)
{
    return ::FrameGetWidthByName(this, lpszName, strText);
}

BOOL CHtmlCtrl::FrameGetHeightByNumber(int nNumber, CString& strText)
{
    return ::FrameGetHeightByNumber(this, nNumber, strText);
}

BOOL CHtmlCtrl::FrameGetHeightByName(const char* lpszName, CString& strText)
{
    return ::FrameGetHeightByName(this, lpszName, strText);
}

// Fills strHtml for one chosen frame. It differs from the listing members at the top in returning
// a BOOL and in taking a frame number in place of a browser pointer.
BOOL CHtmlCtrl::FrameGetElementsList(int nFrame, CString& strHtml)
{
    return ::FrameGetElementsList(this, nFrame, strHtml);
}

// The colour is passed as text and is neither parsed nor checked here.
BOOL CHtmlCtrl::BodySetTextColorByNumber(int nNumber, const char* lpszText)
{
    return ::BodySetTextColorByNumber(this, nNumber, lpszText, nullptr);
}

BOOL CHtmlCtrl::BodyGetTextColorByNumber(int nNumber, CString& strText)
{
    return ::BodyGetTextColorByNumber(this, nNumber, strText, nullptr);
}

BOOL CHtmlCtrl::BodySetTextColorByName(const char* lpszName, const char* lpszText)
{
    return ::BodySetTextColorByName(this, lpszName, lpszText, nullptr);
}

BOOL CHtmlCtrl::BodyGetTextColorByName(const char* lpszName, CString& strText)
{
    return ::BodyGetTextColorByName(this, lpszName, strText, nullptr);
}

// In the InFrame members the frame number takes the last place, where the plain forms pass a null
// browser. The first argument still chooses the element, not the frame.
BOOL CHtmlCtrl::BodySetTextColorByNameInFrame(const char* lpszName, const char* lpszText, int nFrame)
{
    return ::BodySetTextColorByNameInFrame(this, lpszName, lpszText, nFrame);
}

BOOL CHtmlCtrl::BodySetTextColorByNumberInFrame(int nNumber, const char* lpszText, int nFrame)
{
    return ::BodySetTextColorByNumberInFrame(this, nNumber, lpszText, nFrame);
}

BOOL CHtmlCtrl::BodyGetTextColorByNameInFrame(const char* lpszName, CString& strText, int nFrame)
{
    return ::BodyGetTextColorByNameInFrame(this, lpszName, strText, nFrame);
}

// Two ints with different meanings stand on either side of the string: element first, frame last.
// The compiler will not notice if a caller swaps them.
BOOL CHtmlCtrl::BodyGetTextColorByNumberInFrame(int nNumber, CString& strText, int nFrame)
{
    return ::BodyGetTextColorByNumberInFrame(this, nNumber, strText, nFrame);
}

BOOL CHtmlCtrl::BodySetFocusByNumber(int nNumber)
{
    return ::BodySetFocusByNumber(this, nNumber, nullptr);
}

BOOL CHtmlCtrl::BodySetFocusByName(const char* lpszName)
{
    return ::BodySetFocusByName(this, lpszName, nullptr);
}

// A form's number and its name are two ways to choose it. This member and the next convert between
// them.
BOOL CHtmlCtrl::FormGetNameByNumber(int nNumber, CString& strText)
{
    return ::FormGetNameByNumber(this, nNumber, strText, nullptr);
}

BOOL CHtmlCtrl::FormGetNumberByName(const char* lpszName, int& nNumberOut)
{
    return ::FormGetNumberByName(this, lpszName, nNumberOut, nullptr);
}

// Submitting can make the browser load another page, after which numbers and names taken from the
// old page may no longer fit.
BOOL CHtmlCtrl::FormSubmitByNumber(int nNumber)
{
    return ::FormSubmitByNumber(this, nNumber, nullptr);
}

BOOL CHtmlCtrl::FormSubmitByName(const char* lpszName)
{
    return ::FormSubmitByName(this, lpszName, nullptr);
}

// Has the same arguments as FormSubmitByNumber, so a wrong choice between the two is not caught by
// the compiler.
BOOL CHtmlCtrl::FormResetByNumber(int nNumber)
{
    return ::FormResetByNumber(this, nNumber, nullptr);
}

BOOL CHtmlCtrl::FormResetByName(const char* lpszName)
{
    return ::FormResetByName(this, lpszName, nullptr);
}

// There are two answers: the BOOL is the outcome of the call and bFlagOut is the property.
// bFlagOut is a C++ bool, and a BOOL variable cannot be bound to it because BOOL is an int.
BOOL CHtmlCtrl::ScriptGetDeferByNumber(int nNumber, bool& bFlagOut)
{
    return ::ScriptGetDeferByNumber(this, nNumber, bFlagOut, nullptr);
}

BOOL CHtmlCtrl::ScriptGetDeferBySrc(const char* lpszText, bool& bFlagOut)
{
    return ::ScriptGetDeferBySrc(this, lpszText, bFlagOut, nullptr);
}

// The setter takes a BOOL where the getter gives a bool. A value read with ScriptGetDeferByNumber
// can be passed back directly, as bool converts to int.
BOOL CHtmlCtrl::ScriptSetDeferByNumber(int nNumber, BOOL bFlag)
{
    return ::ScriptSetDeferByNumber(this, nNumber, bFlag, nullptr);
}

BOOL CHtmlCtrl::ScriptSetDeferBySrc(const char* lpszText, BOOL bFlag)
{
    return ::ScriptSetDeferBySrc(this, lpszText, bFlag, nullptr);
}

// From here on most script members share four general workers, get or set and by number or by src,
// and name the property in a wide string. A mistake in that string compiles and shows up just at
// run time.
BOOL CHtmlCtrl::ScriptGetEventByNumber(int nNumber, CString& strText)
{
    return ::ScriptGetByNumber(this, nNumber, L"event", strText, nullptr);
}

BOOL CHtmlCtrl::ScriptGetEventBySrc(const char* lpszText, CString& strText)
{
    return ::ScriptGetBySrc(this, lpszText, L"event", strText, nullptr);
}

// lpszText is the new value here, as the script is chosen by number.
BOOL CHtmlCtrl::ScriptSetEventByNumber(int nNumber, const char* lpszText)
{
    return ::ScriptSetByNumber(this, nNumber, L"event", lpszText, nullptr);
}

// lpszText is now the src that finds the script and lpszValue the new value. In the ByNumber
// setter lpszText is the value, so take care when changing a call from one form to the other.
BOOL CHtmlCtrl::ScriptSetEventBySrc(const char* lpszText, const char* lpszValue)
{
    return ::ScriptSetBySrc(this, lpszText, L"event", lpszValue, nullptr);
}

// "htmlFor" is the object model's name for the HTML attribute "for", which is a reserved word in
// script.
BOOL CHtmlCtrl::ScriptGetHtmlForByNumber(int nNumber, CString& strText)
{
    return ::ScriptGetByNumber(this, nNumber, L"htmlFor", strText, nullptr);
}

BOOL CHtmlCtrl::ScriptGetHtmlForBySrc(const char* lpszText, CString& strText)
{
    return ::ScriptGetBySrc(this, lpszText, L"htmlFor", strText, nullptr);
}

BOOL CHtmlCtrl::ScriptSetHtmlForByNumber(int nNumber, const char* lpszText)
{
    return ::ScriptSetByNumber(this, nNumber, L"htmlFor", lpszText, nullptr);
}

// The src comes first and the new value second, in the same order as in the other BySrc setters.
// Both are plain strings, so a swap is not caught by the compiler.
BOOL CHtmlCtrl::ScriptSetHtmlForBySrc(const char* lpszText, const char* lpszValue)
{
    return ::ScriptSetBySrc(this, lpszText, L"htmlFor", lpszValue, nullptr);
}

// readyState has getters and no setter because the browser itself maintains it as the script
// loads.
BOOL CHtmlCtrl::ScriptGetReadyStateByNumber(int nNumber, CString& strText)
{
    return ::ScriptGetByNumber(this, nNumber, L"readyState", strText, nullptr);
}

BOOL CHtmlCtrl::ScriptGetReadyStateBySrc(const char* lpszText, CString& strText)
{
    return ::ScriptGetBySrc(this, lpszText, L"readyState", strText, nullptr);
}

// Reading src is offered by number alone: a caller choosing by src would already hold the answer.
BOOL CHtmlCtrl::ScriptGetSrcByNumber(int nNumber, CString& strText)
{
    return ::ScriptGetByNumber(this, nNumber, L"src", strText, nullptr);
}

// After the src changes, a BySrc call with the old address can no longer be counted on to find
// this script, while its number does not depend on the address.
BOOL CHtmlCtrl::ScriptSetSrcByNumber(int nNumber, const char* lpszText)
{
    return ::ScriptSetByNumber(this, nNumber, L"src", lpszText, nullptr);
}

// Has its own worker, since the result is a position and not a property that the general workers
// could fetch by name.
BOOL CHtmlCtrl::ScriptGetNumberBySrc(const char* lpszText, int& nNumberOut)
{
    return ::ScriptGetNumberBySrc(this, lpszText, nNumberOut, nullptr);
}

// A script written inside the page has no src, so its text has to be reached by number.
BOOL CHtmlCtrl::ScriptGetTextByNumber(int nNumber, CString& strText)
{
    return ::ScriptGetByNumber(this, nNumber, L"text", strText, nullptr);
}

BOOL CHtmlCtrl::ScriptGetTextBySrc(const char* lpszText, CString& strText)
{
    return ::ScriptGetBySrc(this, lpszText, L"text", strText, nullptr);
}

BOOL CHtmlCtrl::ScriptSetTextByNumber(int nNumber, const char* lpszText)
{
    return ::ScriptSetByNumber(this, nNumber, L"text", lpszText, nullptr);
}

// Replaces the text of the script found by lpszText with lpszValue. Despite its name, lpszText is
// the address and not the script's text.
BOOL CHtmlCtrl::ScriptSetTextBySrc(const char* lpszText, const char* lpszValue)
{
    return ::ScriptSetBySrc(this, lpszText, L"text", lpszValue, nullptr);
}

BOOL CHtmlCtrl::ScriptGetTypeByNumber(int nNumber, CString& strText)
{
    return ::ScriptGetByNumber(this, nNumber, L"type", strText, nullptr);
}

BOOL CHtmlCtrl::ScriptGetTypeBySrc(const char* lpszText, CString& strText)
{
    return ::ScriptGetBySrc(this, lpszText, L"type", strText, nullptr);
}

BOOL CHtmlCtrl::ScriptSetTypeByNumber(int nNumber, const char* lpszText)
{
    return ::ScriptSetByNumber(this, nNumber, L"type", lpszText, nullptr);
}

// The last of the members that use the general script workers. A further property needs no new
// worker, just another property name.
BOOL CHtmlCtrl::ScriptSetTypeBySrc(const char* lpszText, const char* lpszValue)
{
    return ::ScriptSetBySrc(this, lpszText, L"type", lpszValue, nullptr);
}

// The sixth listing member. Like the others it passes on the caller's browser pointer, while the
// image members below pass a null one.
void CHtmlCtrl::ImageListing(CString& strHtml, IWebBrowser2* pBrowser)
{
    ::ImageListing(this, strHtml, pBrowser);
}
BOOL CHtmlCtrl::ImageGetHrefByNumber(int nNumber, CString& strText)
{
    return ::ImageGetHrefByNumber(this, nNumber, strText, nullptr);
}
BOOL CHtmlCtrl::ImageGetAltByNumber(int nNumber, CString& strText)
{
    return ::ImageGetAltByNumber(this, nNumber, strText, nullptr);
}
// The answer is the return value, so a caller waiting for an image should limit its wait: FALSE
// alone does not show that the image exists.
BOOL CHtmlCtrl::ImageIsCompleteByNumber(int nNumber)
{
    return ::ImageIsCompleteByNumber(this, nNumber, nullptr);
}
// The date arrives as text and is not converted here, so do not compare two such dates by order
// without knowing their format.
BOOL CHtmlCtrl::ImageGetFileCreateDateByNumber(int nNumber, CString& strText)
{
    return ::ImageGetFileCreateDateByNumber(this, nNumber, strText, nullptr);
}
BOOL CHtmlCtrl::ImageGetFileModificationDateByNumber(int nNumber, CString& strText)
{
    return ::ImageGetFileModificationDateByNumber(this, nNumber, strText, nullptr);
}
// The size is text as well; convert it before adding or comparing, since as strings "9" sorts
// after "10".
BOOL CHtmlCtrl::ImageGetFileSizeByNumber(int nNumber, CString& strText)
{
    return ::ImageGetFileSizeByNumber(this, nNumber, strText, nullptr);
}
BOOL CHtmlCtrl::ImageGetHeightByNumber(int nNumber, CString& strText)
{
    return ::ImageGetHeightByNumber(this, nNumber, strText, nullptr);
}
BOOL CHtmlCtrl::ImageGetWidthByNumber(int nNumber, CString& strText)
{
    return ::ImageGetWidthByNumber(this, nNumber, strText, nullptr);
}
// Both arguments are inputs and no text comes back: the BOOL is the single result the caller gets.
BOOL CHtmlCtrl::ImageSaveToFileByNumber(int nNumber, const char* lpszText)
{
    return ::ImageSaveToFileByNumber(this, nNumber, lpszText, nullptr);
}
// The ByName members from here mirror the ByNumber ones above, each with its own worker, so a
// change to one form has to be repeated in the other.
BOOL CHtmlCtrl::ImageGetHrefByName(const char* lpszName, CString& strText)
{
    return ::ImageGetHrefByName(this, lpszName, strText, nullptr);
}
BOOL CHtmlCtrl::ImageGetAltByName(const char* lpszName, CString& strText)
{
    return ::ImageGetAltByName(this, lpszName, strText, nullptr);
}
BOOL CHtmlCtrl::ImageIsCompleteByName(const char* lpszName)
{
    return ::ImageIsCompleteByName(this, lpszName, nullptr);
}
BOOL CHtmlCtrl::ImageGetFileCreateDateByName(const char* lpszName, CString& strText)
{
    return ::ImageGetFileCreateDateByName(this, lpszName, strText, nullptr);
}
BOOL CHtmlCtrl::ImageGetFileModificationDateByName(const char* lpszName, CString& strText)
{
    return ::ImageGetFileModificationDateByName(this, lpszName, strText, nullptr);
}
BOOL CHtmlCtrl::ImageGetFileSizeByName(const char* lpszName, CString& strText)
{
    return ::ImageGetFileSizeByName(this, lpszName, strText, nullptr);
}
BOOL CHtmlCtrl::ImageGetHeightByName(const char* lpszName, CString& strText)
{
    return ::ImageGetHeightByName(this, lpszName, strText, nullptr);
}
BOOL CHtmlCtrl::ImageGetWidthByName(const char* lpszName, CString& strText)
{
    return ::ImageGetWidthByName(this, lpszName, strText, nullptr);
}
BOOL CHtmlCtrl::ImageSaveToFileByName(const char* lpszName, const char* lpszText)
{
    return ::ImageSaveToFileByName(this, lpszName, lpszText, nullptr);
}
// Has an image worker of its own, unlike the ByName form that follows.
BOOL CHtmlCtrl::ImageClickByNumber(int nNumber)
{
    return ::ImageClickByNumber(this, nNumber, nullptr);
}
// Makes the same ElementClickByName call as ButtonClickByName. Nothing in the arguments limits it
// to images, so a name shared by an image and another element may lead to either.
BOOL CHtmlCtrl::ImageClickByName(const char* lpszName)
{
    return ::ElementClickByName(this, lpszName, nullptr);
}
BOOL CHtmlCtrl::ImageSetFocusByName(const char* lpszName)
{
    return ::ImageSetFocusByName(this, lpszName, nullptr);
}
BOOL CHtmlCtrl::ImageSetFocusByNumber(int nNumber)
{
    return ::ImageSetFocusByNumber(this, nNumber, nullptr);
}

// The one member here that combines two helpers in place of calling a single worker. elementAny
// means the name is looked up without limiting the kind of element. The element found goes
// straight into GetPropertyAndRelease and no pointer is kept, so adding a second use of the
// element means holding it and taking care of its release. innerHTML gives the content with its
// tags, not just the visible text.
BOOL CHtmlCtrl::ElementGetInnerHtmlByName(const char* lpszName, CString& strText)
{
    return GetPropertyAndRelease(GetElementByName(this, lpszName, CHtmlNode::elementAny, nullptr), L"innerHTML",
                                 strText);
}
