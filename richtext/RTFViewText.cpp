// The rich-text view's commands that rewrite the selected text, insert link texts and
// work out a selected expression.
#include "richtext/RTFView.h"
#include "app/VelmoraSettings.h"
#include "framework/CmdUI.h"
#include "framework/WinApp.h"
#include "mainwnd/NoteTreeHooks.h"
#include "resources/resource.h"
#include "richtext/Expression.h"
#include "richtext/TextOperations.h"
#include "toolkit/FileDialogST.h"

// Without a selection this does nothing; InsertText alone would put the text at the caret. The
// commands below rely on it and need no test of their own.
void CRTFView::ReplaceSelection(const CString& strText)
{
    if (HasSelection())
        InsertText(strText);
}

void CRTFView::OnUpdateNeedSelection(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(HasSelection());
}

void CRTFView::OnCaseCommand(UINT nID)
{
    CString strText = GetSelText();
    switch (nID)
    {
    case 35020: strText.MakeLower(); break;
    case 35021: strText.MakeUpper(); break;
    case 35022: strText = Capitalize(strText); break;
    case 35023: strText = Sentencize(strText); break;
    // Every id other than the four above inverts the case, so a new case command needs its own
    // label here.
    default: strText = InvertCase(strText); break;
    }
    ReplaceSelection(strText);
}

void CRTFView::OnDeleteHorizontalWhiteSpace()
{
    ReplaceSelection(DeleteHorizontalWhiteSpace(GetSelText()));
}

void CRTFView::OnLineOperation(UINT nID)
{
    static const LineOperation operations[] = { LineOperation::Sort, LineOperation::Tabify, LineOperation::Untabify };
    static const LineOperation trims[] = { LineOperation::TrimLeft, LineOperation::TrimRight, LineOperation::TrimBoth };
    // The id minus the first id of its group is the index: 35079 gives operations[1], Tabify, and
    // 35285 gives trims[1], TrimRight. Only 35078 to 35080 and 35284 to 35286 may be routed here,
    // and the tables must keep the order of the ids.
    const LineOperation operation = nID >= 35284 ? trims[nID - 35284] : operations[nID - 35078];
    if (!HasSelection())
        return;
    long nStart = 0, nEnd = 0;
    // The start is read before the replacement, which moves the selection. With a start of 10 and
    // 25 characters of new text, the selection set at the end runs from 10 to 34.
    GetSel(nStart, nEnd);
    const CString strText = ChangeLines(GetSelText(), operation);
    ReplaceSelection(strText);
    // the changed lines stay selected, without the last line break
    if (operation != LineOperation::Sort)
        SetSel(nStart, nStart + strText.GetLength() - 1);
}

void CRTFView::OnJoinLines()
{
    ReplaceSelection(JoinLines(GetSelText()));
}

void CRTFView::OnReverseText()
{
    ReplaceSelection(ReverseText(GetSelText()));
}

void CRTFView::OnExtractAddresses()
{
    ReplaceSelection(ExtractAddresses(GetSelText()));
}

void CRTFView::OnCalculate()
{
    // A parse failure is tested first and shown as its position; zero is a valid position, so a
    // negative value means none. On either error the selected expression stays as it is, and only
    // a result replaces it.
    const Calculation calculation = CalculateSelection(GetSelText());
    if (calculation.nParseFailure >= 0)
    {
        CString strPosition;
        strPosition.Format("%d", calculation.nParseFailure);
        AfxMessageBox(strPosition);
        return;
    }
    if (calculation.nError == CExpression::kDivisionByZero)
    {
        AfxMessageBox("Division by zero.");
        return;
    }
    ReplaceSelection(calculation.strText);
}

void CRTFView::OnInsertWebLink()
{
    CString strLink;
    if (CNoteTreeHooks::pfnAskText(strLink, "Please enter a hyperlink (http://www.example.com)", IDD_INPUT_STRING, this))
        InsertText(strLink);
}

void CRTFView::OnInsertEmailLink()
{
    CString strAddress;
    if (CNoteTreeHooks::pfnAskText(strAddress, "Please enter a email (someone@example.com)", IDD_INPUT_STRING, this))
        InsertText("mailto:" + strAddress);
}

void CRTFView::OnInsertFileLink()
{
    const CString strLast = g_pSettings ? g_pSettings->GetString("CRTFView", "OnInsertLinkToFile", "") : CString();
    // Label and pattern are parted by null characters here and a double null ends the list, unlike
    // the bars used in OnInsertPicture.
    CFileDialogST dialog(TRUE, "*.doc", strLast, OFN_OVERWRITEPROMPT, "All files\0*.*\0\0",
                         AfxGetMainWnd());
    if (dialog.DoModal() != IDOK)
        return;
    CString strPath = dialog.GetPathName();
    if (g_pSettings)
        g_pSettings->WriteString("CRTFView", "OnInsertLinkToFile", strPath);
    strPath.Replace(" ", "%20");
    InsertText("file:///" + strPath);
}

void CRTFView::OnSelectWord()
{
    // Sends the control a double click at the caret, so its own rule for words decides what is
    // selected. The caret position is in client coordinates, as mouse messages need, and the
    // button-up message ends the click.
    POINT pt = {};
    ::GetCaretPos(&pt);
    SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
    SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
}

CString CRTFView::WrapAsHtmlDocument(const CString& strBody)
{
    // The body goes in as it is, neither escaped nor converted. It must already be HTML, in the
    // windows-1251 code page that the head declares.
    return "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">"
           "<HTML><HEAD><META http-equiv=Content-Type content=\"text/html; charset=windows-1251\">"
           "<META content=no name=MSThemeCompatible><META content=\"MSHTML 6.00.2900.2180\" name=GENERATOR></HEAD>"
           "<BODY><DIV align=right></DIV>"
           + strBody + "</BODY></HTML>";
}
