/*
 * Moves the caret to a typed line number in whichever of three kinds of view the dialog works on.
 * EditorOf and RichEditOf sort the view out, and a view of neither kind ends with a count of -1
 * and no move. OnOK stores the typed text, then has it turned into a number, kept within the text
 * and applied by GoToLine.
 */
#include "tools/DlgGoTo.h"
#include <algorithm>
#include <cstdlib>
#include <richedit.h>
#include "app/BasedApp.h"
#include "app/StringHelpers.h"
#include "app/Translator.h"
#include "editors/SourceViewEx.h"
#include "editors/TextView.h"
#include "mainwnd/NoteViews.h"
#include "resources/NoteToolIds.h"
#include "resources/resource.h"
#include "richtext/RTFView.h"
#include "tools/ButtonLook.h"

IMPLEMENT_DYNAMIC(CDlgGoTo, CBaseDlg)

namespace
{
CScintillaWnd* EditorOf(CView* pView)
{
    CTextView* pText = dynamic_cast<CTextView*>(pView);
    return pText && pText->m_wndScintilla.GetSafeHwnd() ? &pText->m_wndScintilla : nullptr;
}

// The rich edit of the source or the rich-text view.
HWND RichEditOf(CView* pView)
{
    return (dynamic_cast<CSourceViewEx*>(pView) || dynamic_cast<CRTFView*>(pView)) ? pView->GetSafeHwnd() : nullptr;
}

// The rich edit's text with one character for each line end, as its positions count them.
CString PositionText(HWND hEdit)
{
    GETTEXTLENGTHEX length = { GTL_NUMCHARS | GTL_PRECISE, CP_ACP };
    int n = (int)::SendMessageA(hEdit, EM_GETTEXTLENGTHEX, (WPARAM)&length, 0);
    CString strText;
    // A character can take two bytes in a double-byte code page, so 10 characters ask for 10 * 2 +
    // 2 = 22 bytes, terminator included.
    GETTEXTEX get = { (DWORD)(n * 2 + 2), GT_DEFAULT, CP_ACP, nullptr, nullptr };
    ::SendMessageA(hEdit, EM_GETTEXTEX, (WPARAM)&get, (LPARAM)strText.GetBuffer(n * 2 + 2));
    strText.ReleaseBuffer();
    // The rich edit hands out a lone CR for a line end; trading it one for one for LF leaves the
    // offsets as they are.
    strText.Replace('\r', '\n');
    return strText;
}
}

CDlgGoTo::CDlgGoTo(CWnd* pParent) : CBaseDlg(IDD_GO_TO_LINE, pParent), m_pView(g_pActiveView)
{
    m_strName = "CDlgGoTo";
    m_nFreedom = fdNone;
}

void CDlgGoTo::DoDataExchange(CDataExchange* pDX)
{
    CBaseDlg::DoDataExchange(pDX);
    DDX_Control(pDX, IDOK, m_btnOK);
    DDX_Control(pDX, IDCANCEL, m_btnCancel);
}

int CDlgGoTo::LineNumberOf(const CString& strText)
{
    return atoi(strText);
}

int CDlgGoTo::StartOfLine(const CString& strText, int nLine)
{
    int nStart = 0;
    for (int i = 1; i < nLine; ++i) {
        int nNext = 0;
        GetNextLine(strText, nStart, nNext);
        if (nNext < 0)
            break;
        nStart = nNext;
    }
    return nStart;
}

int CDlgGoTo::LineCount() const
{
    if (CScintillaWnd* pEditor = EditorOf(m_pView))
        return pEditor->GetLineCount();
    if (HWND hEdit = RichEditOf(m_pView))
        return (int)::SendMessageA(hEdit, EM_GETLINECOUNT, 0, 0);
    return -1;
}

BOOL CDlgGoTo::OnInitDialog()
{
    CBaseDlg::OnInitDialog();
    CButtonLook::Apply({ { &m_btnOK, IDI_BUTTON_OK, "Go to line" },
                         { &m_btnCancel, IDI_BUTTON_CANCEL, "Close this dialog" } });
    int nCount = LineCount();
    CString strCount = nCount >= 0 ? FormatInteger(nCount, FALSE) : CString();
    SetDlgItemText(IDC_GOTO_RANGE, TranslateText("Line number (1 - ") + strCount + ")");
    SetWindowText(TranslateText("Go to line"));
    CScintillaWnd* pEditor = EditorOf(m_pView);
    CString strLast = g_pBasedApp ? g_pBasedApp->GetSettingString(m_strName, "lastLine", "0") : CString("0");
    // The plain-text editor offers its current line; the other views offer the text typed last
    // time.
    SetDlgItemText(IDC_GOTO_LINE, pEditor ? FormatInteger(pEditor->GetCurrentLine(), FALSE) : strLast);
    m_btnCancel.SetWindowText(TranslateText("Cancel"));
    return TRUE;
}

void CDlgGoTo::OnOK()
{
    CString strText;
    GetDlgItemText(IDC_GOTO_LINE, strText);
    if (g_pBasedApp)
        g_pBasedApp->WriteSettingString(m_strName, "lastLine", strText);
    GoToLine(LineNumberOf(strText));
    CBaseDlg::OnOK();
}

void CDlgGoTo::GoToLine(int nLine)
{
    int nCount = LineCount();
    if (nCount < 1)
        return;
    nLine = std::max(1, std::min(nLine, nCount));
    if (CScintillaWnd* pEditor = EditorOf(m_pView)) {
        pEditor->GotoLine(nLine);
        return;
    }
    HWND hEdit = RichEditOf(m_pView);
    CHARRANGE range;
    // EM_LINEINDEX counts lines as displayed, wrapped ones included, so the source view's position
    // comes from the line ends in its text instead.
    if (dynamic_cast<CSourceViewEx*>(m_pView))
        range.cpMin = StartOfLine(PositionText(hEdit), nLine);
    else
        range.cpMin = (LONG)::SendMessageA(hEdit, EM_LINEINDEX, nLine - 1, 0);
    range.cpMax = range.cpMin;
    ::SendMessageA(hEdit, EM_EXSETSEL, 0, (LPARAM)&range);
    ::SendMessageA(hEdit, EM_SCROLLCARET, 0, 0);
}
