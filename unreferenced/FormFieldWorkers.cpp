/*
 * Reads, writes and focuses form fields and tables of a page by name or by number. Nearly every
 * function is one chain: a small lookup helper finds the element and returns a reference, and an
 * "AndRelease" helper uses that reference and gives it up, so the element must not be touched
 * afterwards. The browser argument chooses the page, with null standing for the control's own one.
 * Setting a file input's path is the exception in method, since it goes through focus, clipboard
 * and paste instead of a property.
 */
#include "unreferenced/FormFieldWorkers.h"
#include <mshtmcid.h>
#include <docobj.h>
#include "app/ClipboardHelpers.h"
#include "editors/HtmlCtrl.h"
#include "framework/HtmlRef.h"
#include "framework/WinApp.h"
#include "unreferenced/ElementActions.h"
#include "unreferenced/ElementLookup.h"

namespace
{
typedef CHtmlRef<CHtmlNode> Node;
const int kFile = CHtmlNode::elementInputFile;
const int kInput = CHtmlNode::elementInput;
const int kTable = CHtmlNode::elementTable;
const int kTextArea = CHtmlNode::elementTextArea;

CHtmlNode* NthFile(CHtmlCtrl* pCtrl, int nNumber, IWebBrowser2* pBrowser)
{
    // No type filter is given, and other inputs count as well: where a text box precedes a file
    // input, the file input is number 1, not 0.
    return GetNthElement(pCtrl, kFile, nullptr, nNumber, pBrowser);
}

CHtmlNode* FileByName(CHtmlCtrl* pCtrl, const char* lpszName, IWebBrowser2* pBrowser)
{
    return GetElementByName(pCtrl, lpszName, kFile, pBrowser);
}

// FALSE as well when the path could not be put on the clipboard or the paste failed; an
// empty path pastes what the clipboard holds. The paste goes to the page the input is on:
// the control's, or the frame's of the browser object.
BOOL PasteIntoAndRelease(CHtmlCtrl* pCtrl, CHtmlNode* pInput, const char* lpszPath, IWebBrowser2* pBrowser)
{
    // The paste lands where the focus is, so focusing has to come first. The call also gives up
    // pInput, which is not used again below.
    if (!FocusInPageAndRelease(pCtrl, pInput))
        return FALSE;
    CWnd* pMain = AfxGetMainWnd();
    if (lpszPath && *lpszPath && !CopyTextToClipboard(lpszPath, pMain ? pMain->GetSafeHwnd() : nullptr))
        return FALSE;
    if (!pBrowser)
        return SUCCEEDED(pCtrl->ExecFormsCommand(IDM_PASTE, nullptr, nullptr));
    // The reference holder releases the frame's document on return; a null document makes the
    // result FALSE without a call to Exec.
    CHtmlRef<CHtmlEngineDocument> frame(GetDocument2(pCtrl, pBrowser));
    return frame && SUCCEEDED(frame->Exec(IDM_PASTE, OLECMDEXECOPT_DONTPROMPTUSER, nullptr, nullptr));
}

CHtmlNode* NthRadio(CHtmlCtrl* pCtrl, int nNumber, IWebBrowser2* pBrowser)
{
    // The type filter makes the number count radio buttons alone: with a text box and then two
    // radio buttons, number 1 is the second radio button.
    return GetNthElement(pCtrl, kInput, L"radio", nNumber, pBrowser);
}

CHtmlNode* NthTable(CHtmlCtrl* pCtrl, int nNumber, IWebBrowser2* pBrowser)
{
    return GetNthElement(pCtrl, kTable, nullptr, nNumber, pBrowser);
}

CHtmlNode* NthArea(CHtmlCtrl* pCtrl, int nNumber, IWebBrowser2* pBrowser)
{
    return GetNthElement(pCtrl, kTextArea, nullptr, nNumber, pBrowser);
}

CHtmlNode* AreaByName(CHtmlCtrl* pCtrl, const char* lpszName, IWebBrowser2* pBrowser)
{
    return GetElementByName(pCtrl, lpszName, kTextArea, pBrowser);
}
}

BOOL FileInputSetPathByName(CHtmlCtrl* pCtrl, const char* lpszName, const char* lpszPath, IWebBrowser2* pBrowser)
{
    return PasteIntoAndRelease(pCtrl, FileByName(pCtrl, lpszName, pBrowser), lpszPath, pBrowser);
}

BOOL FileInputSetPathByNumber(CHtmlCtrl* pCtrl, int nNumber, const char* lpszPath, IWebBrowser2* pBrowser)
{
    return PasteIntoAndRelease(pCtrl, NthFile(pCtrl, nNumber, pBrowser), lpszPath, pBrowser);
}

BOOL FileInputGetValueByName(CHtmlCtrl* pCtrl, const char* lpszName, CString& strValue, IWebBrowser2* pBrowser)
{
    return ReadAndRelease(FileByName(pCtrl, lpszName, pBrowser), L"value", strValue);
}

BOOL FileInputGetValueByNumber(CHtmlCtrl* pCtrl, int nNumber, CString& strValue, IWebBrowser2* pBrowser)
{
    return ReadAndRelease(NthFile(pCtrl, nNumber, pBrowser), L"value", strValue);
}

BOOL FileInputGetNameByNumber(CHtmlCtrl* pCtrl, int nNumber, CString& strName, IWebBrowser2* pBrowser)
{
    return ReadAndRelease(NthFile(pCtrl, nNumber, pBrowser), L"name", strName);
}

BOOL FileInputGetNumberByName(CHtmlCtrl* pCtrl, const char* lpszName, int& nNumber, IWebBrowser2* pBrowser)
{
    // The number is set even when the name is missing: with three inputs it becomes 2, with none
    // -1. A caller cannot tell from the number alone that the name was found.
    return GetElementNumberByProperty(pCtrl, kFile, nullptr, L"name", lpszName, numberLastOfKind, nNumber, pBrowser);
}

BOOL FileInputSetFocusByName(CHtmlCtrl* pCtrl, const char* lpszName, IWebBrowser2* pBrowser)
{
    // Passes the control along with the element, unlike the radio and text area functions, which
    // call FocusAndRelease with the element alone.
    return FocusInPageAndRelease(pCtrl, FileByName(pCtrl, lpszName, pBrowser));
}

BOOL FileInputSetFocusByNumber(CHtmlCtrl* pCtrl, int nNumber, IWebBrowser2* pBrowser)
{
    return FocusInPageAndRelease(pCtrl, NthFile(pCtrl, nNumber, pBrowser));
}

BOOL RadioGetNameByNumber(CHtmlCtrl* pCtrl, int nNumber, CString& strName, IWebBrowser2* pBrowser)
{
    // Written before the lookup, so the caller's earlier text is lost even when there is no such
    // radio button.
    strName = "Not Found";
    return GetPropertyAndRelease(NthRadio(pCtrl, nNumber, pBrowser), L"name", strName);
}

BOOL RadioIsCheckedByNumber(CHtmlCtrl* pCtrl, int nNumber, IWebBrowser2* pBrowser)
{
    // FALSE means unchecked as well as not found; callers that need the difference must look the
    // button up another way.
    return IsFlagSetAndRelease(NthRadio(pCtrl, nNumber, pBrowser), L"checked");
}

BOOL RadioSetCheckedByNumber(CHtmlCtrl* pCtrl, int nNumber, BOOL bChecked, IWebBrowser2* pBrowser)
{
    return SetFlagAndRelease(NthRadio(pCtrl, nNumber, pBrowser), L"checked", bChecked);
}

BOOL RadioIsCheckedByName(CHtmlCtrl* pCtrl, const char* lpszName, IWebBrowser2* pBrowser)
{
    // Looks at one button of the group: if three share a name and the second is checked, the
    // answer is FALSE. Use the number to ask about the others.
    return IsFlagSetAndRelease(GetInputByNameOfType(pCtrl, lpszName, "radio", pBrowser), L"checked");
}

BOOL RadioSetCheckedByName(CHtmlCtrl* pCtrl, const char* lpszName, BOOL bChecked, IWebBrowser2* pBrowser)
{
    // Reaches the first button of the name; checking a later one in the group takes
    // RadioSetCheckedByNumber.
    return SetFlagAndRelease(GetInputByNameOfType(pCtrl, lpszName, "radio", pBrowser), L"checked", bChecked);
}

BOOL RadioSetFocusByNumber(CHtmlCtrl* pCtrl, int nNumber, IWebBrowser2* pBrowser)
{
    return FocusAndRelease(NthRadio(pCtrl, nNumber, pBrowser));
}

BOOL RadioSetFocusByName(CHtmlCtrl* pCtrl, const char* lpszName, IWebBrowser2* pBrowser)
{
    return FocusAndRelease(GetInputByNameOfType(pCtrl, lpszName, "radio", pBrowser));
}

BOOL TableGetColsByNumber(CHtmlCtrl* pCtrl, int nNumber, CString& strCols, IWebBrowser2* pBrowser)
{
    return GetPropertyAndRelease(NthTable(pCtrl, nNumber, pBrowser), L"cols", strCols);
}

BOOL TableGetRowsByNumber(CHtmlCtrl* pCtrl, int nNumber, CString& strRows, IWebBrowser2* pBrowser)
{
    // Both holders release their references on either return, the row list before the table
    // because it is declared later.
    Node table(NthTable(pCtrl, nNumber, pBrowser));
    CHtmlRef<CHtmlNodeList> rows(table ? table->GetRows() : nullptr);
    if (!rows)
        return FALSE;
    // Formatted as text to match the other table getters. A table without rows gives "0" and TRUE;
    // FALSE means that no row list was obtained.
    strRows.Format("%u", static_cast<unsigned>(rows->GetLength()));
    return TRUE;
}

BOOL TableGetWidthByNumber(CHtmlCtrl* pCtrl, int nNumber, CString& strWidth, IWebBrowser2* pBrowser)
{
    // Reads the width property, which mirrors the HTML attribute, so it may be a text such as
    // "90%" and is not the laid-out size.
    return GetPropertyAndRelease(NthTable(pCtrl, nNumber, pBrowser), L"width", strWidth);
}

BOOL TableGetHeightByNumber(CHtmlCtrl* pCtrl, int nNumber, CString& strHeight, IWebBrowser2* pBrowser)
{
    return GetPropertyAndRelease(NthTable(pCtrl, nNumber, pBrowser), L"height", strHeight);
}

BOOL TextareaGetColsByName(CHtmlCtrl* pCtrl, const char* lpszName, CString& strCols, IWebBrowser2* pBrowser)
{
    return GetPropertyAndRelease(AreaByName(pCtrl, lpszName, pBrowser), L"cols", strCols);
}

BOOL TextareaGetRowsByName(CHtmlCtrl* pCtrl, const char* lpszName, CString& strRows, IWebBrowser2* pBrowser)
{
    return GetPropertyAndRelease(AreaByName(pCtrl, lpszName, pBrowser), L"rows", strRows);
}

BOOL TextareaGetValueByName(CHtmlCtrl* pCtrl, const char* lpszName, CString& strValue, IWebBrowser2* pBrowser)
{
    return GetPropertyAndRelease(AreaByName(pCtrl, lpszName, pBrowser), L"value", strValue);
}

BOOL TextareaIsReadOnlyByName(CHtmlCtrl* pCtrl, const char* lpszName, IWebBrowser2* pBrowser)
{
    // The DOM property is spelled readOnly, with a capital, while the HTML attribute is readonly.
    return IsFlagSetAndRelease(AreaByName(pCtrl, lpszName, pBrowser), L"readOnly");
}

BOOL TextareaSetReadOnlyByName(CHtmlCtrl* pCtrl, const char* lpszName, BOOL bReadOnly, IWebBrowser2* pBrowser)
{
    return SetFlagAndRelease(AreaByName(pCtrl, lpszName, pBrowser), L"readOnly", bReadOnly);
}

BOOL TextareaSetValueByName(CHtmlCtrl* pCtrl, const char* lpszName, const char* lpszValue, IWebBrowser2* pBrowser)
{
    // Assigning value replaces the whole text of the area; nothing is appended or inserted.
    return WriteAndRelease(AreaByName(pCtrl, lpszName, pBrowser), L"value", lpszValue);
}

BOOL TextareaSetFocusByName(CHtmlCtrl* pCtrl, const char* lpszName, IWebBrowser2* pBrowser)
{
    return FocusAndRelease(AreaByName(pCtrl, lpszName, pBrowser));
}

BOOL TextareaGetColsByNumber(CHtmlCtrl* pCtrl, int nNumber, CString& strCols, IWebBrowser2* pBrowser)
{
    return GetPropertyAndRelease(NthArea(pCtrl, nNumber, pBrowser), L"cols", strCols);
}

BOOL TextareaGetRowsByNumber(CHtmlCtrl* pCtrl, int nNumber, CString& strRows, IWebBrowser2* pBrowser)
{
    return GetPropertyAndRelease(NthArea(pCtrl, nNumber, pBrowser), L"rows", strRows);
}

BOOL TextareaGetNameByNumber(CHtmlCtrl* pCtrl, int nNumber, CString& strName, IWebBrowser2* pBrowser)
{
    // Unlike RadioGetNameByNumber, no default is written first, so strName keeps its old text when
    // the area is missing.
    return GetPropertyAndRelease(NthArea(pCtrl, nNumber, pBrowser), L"name", strName);
}

BOOL TextareaGetValueByNumber(CHtmlCtrl* pCtrl, int nNumber, CString& strValue, IWebBrowser2* pBrowser)
{
    return GetPropertyAndRelease(NthArea(pCtrl, nNumber, pBrowser), L"value", strValue);
}

BOOL TextareaIsReadOnlyByNumber(CHtmlCtrl* pCtrl, int nNumber, IWebBrowser2* pBrowser)
{
    return IsFlagSetAndRelease(NthArea(pCtrl, nNumber, pBrowser), L"readOnly");
}

BOOL TextareaSetReadOnlyByNumber(CHtmlCtrl* pCtrl, int nNumber, BOOL bReadOnly, IWebBrowser2* pBrowser)
{
    return SetFlagAndRelease(NthArea(pCtrl, nNumber, pBrowser), L"readOnly", bReadOnly);
}

BOOL TextareaSetValueByNumber(CHtmlCtrl* pCtrl, int nNumber, const char* lpszValue, IWebBrowser2* pBrowser)
{
    return WriteAndRelease(NthArea(pCtrl, nNumber, pBrowser), L"value", lpszValue);
}

BOOL TextareaSetFocusByNumber(CHtmlCtrl* pCtrl, int nNumber, IWebBrowser2* pBrowser)
{
    return FocusAndRelease(NthArea(pCtrl, nNumber, pBrowser));
}

BOOL TextareaSetValueByNameInAnyFrame(CHtmlCtrl* pCtrl, const char* lpszName, const char* lpszValue)
{
    // The lambda passes the worker's own result back, so InAnyFrame learns whether the write
    // worked in the frame it handed over. It captures the parameters by reference and must not be
    // kept beyond this call.
    return InAnyFrame(pCtrl, [&](IWebBrowser2* pFrame) { return TextareaSetValueByName(pCtrl, lpszName, lpszValue, pFrame); });
}

BOOL TextareaSetValueByNumberInAnyFrame(CHtmlCtrl* pCtrl, int nNumber, const char* lpszValue)
{
    // The number is counted anew in each frame handed over: 0 means that frame's first text area,
    // not a position across frames.
    return InAnyFrame(pCtrl, [&](IWebBrowser2* pFrame) { return TextareaSetValueByNumber(pCtrl, nNumber, lpszValue, pFrame); });
}

void TextareaListing(CHtmlCtrl* pCtrl, CString& strHtml, IWebBrowser2* pBrowser)
{
    // The first flag is TRUE in the by_name rows, the second in the set_ rows; a new row has to
    // follow the same pattern.
    static const ListingLine kLines[] = {
        {"get_cols_by_name", TRUE, FALSE},      {"get_cols_by_number", FALSE, FALSE},
        {"get_readonly_by_name", TRUE, FALSE},  {"get_readonly_by_number", FALSE, FALSE},
        {"get_rows_by_name", TRUE, FALSE},      {"get_rows_by_number", FALSE, FALSE},
        {"get_value_by_name", TRUE, FALSE},     {"get_value_by_number", FALSE, FALSE},
        {"set_readonly_by_name", TRUE, TRUE},   {"set_readonly_by_number", FALSE, TRUE},
        {"set_value_by_name", TRUE, TRUE},      {"set_value_by_number", FALSE, TRUE}};
    // The count must match the table, now six lines of two entries. A larger number would read
    // past the array, a smaller one would drop the last entries.
    AppendListing(pCtrl, kTextArea, nullptr, "textarea", kLines, 12, labelAsValue, strHtml, pBrowser);
}
