// The page utilities of CHtmlCtrl that only the element automation uses.
#include <docobj.h>
#include "editors/HtmlCtrl.h"
#include "framework/HtmlEngineDocument.h"
#include "framework/HtmlRef.h"
#include "app/Translator.h"
#include "unreferenced/ElementActions.h"
#include "unreferenced/ElementLookup.h"

namespace
{
// The one command number ExecFormsCommand answers itself; every other number goes to the page
// document.
const DWORD kAnsweredHere = 40;
}

// Command 40 succeeds even when no page is loaded, because it is tested before GetPageDocument is
// called. Any other command needs a page document: without one the result is E_FAIL, and with one
// it is whatever Exec returns.
HRESULT CHtmlCtrl::ExecFormsCommand(DWORD nCommand, VARIANT* pIn, VARIANT* pOut)
{
    if (nCommand == kAnsweredHere)
    {
        // The caller may pass no pOut and still gets S_OK. A pOut that is passed must be an
        // initialised VARIANT, since VariantClear reads its type to decide what to free before the
        // new value is written over it.
        if (pOut)
        {
            ::VariantClear(pOut);
            pOut->vt = VT_BOOL;
            pOut->boolVal = VARIANT_TRUE;
        }
        return S_OK;
    }
    CHtmlRef<CHtmlEngineDocument> page(GetPageDocument());
    // DONTPROMPTUSER asks the page to run the command without showing a dialog, so input a command
    // needs has to come in through pIn.
    return page ? page->Exec(nCommand, OLECMDEXECOPT_DONTPROMPTUSER, pIn, pOut) : E_FAIL;
}

namespace
{
// Opens a cell and a bold run, so each use must be followed by the text and then "</b></td>".
const char kCell[] = "<td class=td1 bgcolor=#f0f0ff width=10%>&nbsp;&nbsp;&nbsp;<b>";

// Builds everything that stands before the first element: styles, title and a table of column
// headings. The heading table is closed here, but the body stays open for the rows that
// AppendElementsReport adds.
CString ReportHead()
{
    CString strHead = "<DOCTYPE HTML PUBLIC '-//W3C//DTD HTML 4.0 Transitional//EN'>"
                      "<html><head><title>Untitled</title><style>"
                      "body,table,td{ font-family:arial; font-size:12px; vertical-align:center; }"
                      "a{ text-decoration:none; color:navy;}"
                      "a:hover{ text-decoration:underline; color:red;}"
                      "a.a1:hover{ text-decoration:none; color:red;}"
                      "table.t1{ border:1px solid silver;}\t"
                      ".f1{ font-size:20; font-weight:bold; }"
                      "hr{ height=1;}"
                      "td.td1{ vertical-align:middle; text-align:center; }"
                      "td.td2{ vertical-align:middle; text-align:left; }"
                      "p.p1{ margin:5px;}"
                      "</style></head><body bgcolor='#FFFFFF' topmargin='10' rightmargin='0' leftmargin='0' "
                      "rightmargin='0'><center>"
                      "<form action='app:dialog' method='post'>";
    strHead += "<br><br><h5> <b>" + TranslateText("Elements List") + "</b> </h5>";
    strHead += "<p><table width=90%><tr><td class=td1 bgcolor=#f0f0ff width=10%><b>" + TranslateText("NUMBER") +
               "</b></td>";
    // These four headings and HEIGHT below must keep the order in which ReportRow writes its
    // cells. HEIGHT is outside the loop because its cell also ends the row and the table.
    for (const char* pszHeading : {"TAG", "ID", "INNERTEXT", "WIDTH"})
        strHead += kCell + TranslateText(pszHeading) + "</b></td>";
    return strHead + kCell + TranslateText("HEIGHT") + "</b></td></tr></table>";
}

// Makes a complete small table for one element, so rows can be appended one after another with no
// state between them.
CString ReportRow(int nNumber, CHtmlNode* pElement)
{
    CString strRow;
    // Format turns "%%" into a single percent sign. kCell has a percent sign of its own and is
    // therefore passed as an argument, where it is copied and not read as a format.
    strRow.Format("<p><table width=90%%>%s%d</b></td>", kCell, nNumber);
    BSTR tag = pElement->GetTagName();
    BSTR text = pElement->GetInnerText();
    // The array holds CString copies, which is why both BSTRs can be freed right after it and
    // before the loop uses the texts. The order is tag, id, inner text, as in the headings.
    const CString strTexts[] = {ElementText(tag), TextProperty(pElement, L"id"), ElementText(text)};
    ::SysFreeString(tag);
    ::SysFreeString(text);
    // Page text may contain angle brackets or ampersands; escaping makes them show as characters
    // and keeps them from breaking the report's own table.
    for (const CString& strText : strTexts)
        strRow += kCell + HtmlEscaped(strText) + "</b></td>";
    // "0" is what the cell shows if GetTextProperty leaves the string untouched.
    CString strWidth = "0", strHeight = "0";
    GetTextProperty(pElement, L"offsetWidth", strWidth);
    GetTextProperty(pElement, L"offsetHeight", strHeight);
    return strRow + kCell + strWidth + "</b></td>" + kCell + strHeight + "</b></td></tr></table>";
}
}

// Adds to whatever strHtml already holds and never clears it, so a caller that wants the report
// alone passes an empty string.
void CHtmlCtrl::AppendElementsReport(CString& strHtml, IWebBrowser2* pBrowser)
{
    strHtml += ReportHead();
    std::vector<CHtmlRef<CHtmlNode>> elements;
    // The head has been appended by this point, so a failed lookup leaves the headings in strHtml
    // with no rows.
    if (!GetElementsOfKind(this, CHtmlNode::elementAny, nullptr, pBrowser, elements))
        return;
    // Numbers start at 0: three elements appear as 0, 1 and 2.
    for (int n = 0; n < static_cast<int>(elements.size()); ++n)
        strHtml += ReportRow(n, elements[n].Get());
    strHtml += "</body></html>";
}
