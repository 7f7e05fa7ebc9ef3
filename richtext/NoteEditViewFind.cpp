// A note view's find and replace through the system's modeless dialog.
#include "richtext/NoteEditView.h"
#include "app/RegisteredMessage.h"
#include "framework/CmdUI.h"
#include "framework/FindReplaceDialog.h"
#include "framework/WaitCursor.h"
#include "mainwnd/NoteTreeHooks.h"
#include "model/ModelHooks.h"

#include <vector>

BEGIN_MESSAGE_MAP(CNoteEditView, CRichEditView)
    ON_COMMAND(57636, OnEditFind)
    ON_COMMAND(57641, OnEditReplace)
    ON_COMMAND(57640, OnEditRepeat)
    ON_UPDATE_COMMAND_UI(57640, OnUpdateEditRepeat)
    ON_REGISTERED_MESSAGE(g_nFindReplaceMessage, OnFindReplaceCmd)
END_MESSAGE_MAP()

namespace
{
const UINT kFinishedSearching = 177;  // "Velmora has finished searching the document."

// One find state for the program: the open dialog and the last search.
struct FindState
{
    CFindReplaceDialog* pDialog = nullptr;
    HWND hDialog = nullptr;  // the dialog's window: gone with its owner, the object goes too
    BOOL bFindOnly = TRUE;
    CString strFind, strReplace;
    BOOL bCase = FALSE, bWord = FALSE, bNext = TRUE;
    // TRUE until the next search records where its series starts; opening the dialog, Replace All
    // and a search that finds nothing set it again.
    BOOL bFirstSearch = TRUE;
    // Where the series began; zero or less means that no wrap round the text is left.
    long lInitialSearchPos = 0;
};

FindState& State()
{
    static FindState s_state;
    // The object may already be deleted here, so the test uses the separately kept window handle
    // and never the pointer.
    if (s_state.pDialog && !::IsWindow(s_state.hDialog))
        s_state.pDialog = nullptr;
    return s_state;
}

std::vector<wchar_t> Wide(const CString& strText)
{
    // The length -1 takes the terminating zero along, so "abc" gives 4 and data() is a terminated
    // string; a failed conversion gives 0 and leaves a single zero, the empty string.
    const int n = ::MultiByteToWideChar(CP_ACP, 0, strText, -1, nullptr, 0);
    std::vector<wchar_t> wide(n > 0 ? n : 1, L'\0');
    ::MultiByteToWideChar(CP_ACP, 0, strText, -1, wide.data(), n);
    return wide;
}
}

void CNoteEditView::OnEditFind()
{
    OnEditFindReplace(TRUE);
}

void CNoteEditView::OnEditReplace()
{
    OnEditFindReplace(FALSE);
}

void CNoteEditView::OnEditRepeat()
{
    const FindState& state = State();
    const CString strFind = state.strFind;  // the search stores it again
    if (!strFind.IsEmpty())
        OnFindNext(strFind, state.bNext, state.bCase, state.bWord);
}

void CNoteEditView::OnUpdateEditRepeat(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(!State().strFind.IsEmpty());
}

void CNoteEditView::OnEditFindReplace(BOOL bFindOnly)
{
    FindState& state = State();
    state.bFirstSearch = TRUE;
    if (state.pDialog)
    {
        // A dialog of the same kind is only brought forward. One of the other kind is closed by a
        // synchronous message before its successor is created, so that the state holds one dialog
        // at a time.
        if (state.bFindOnly == bFindOnly)
        {
            ::SetActiveWindow(state.pDialog->m_hWnd);
            state.pDialog->ShowWindow(SW_SHOW);
            return;
        }
        state.pDialog->SendMessage(WM_CLOSE);
    }
    CString strFind = GetSelText();
    // An empty selection, or one that spans lines, is no use as a search text: with "a", a line
    // break and "b" selected after a search for "cat", the dialog offers "cat".
    if (strFind.IsEmpty() || strFind.FindOneOf("\r\n") >= 0)
        strFind = state.strFind;
    DWORD dwFlags = 0;
    if (state.bNext)
        dwFlags |= FR_DOWN;
    if (state.bWord)
        dwFlags |= FR_WHOLEWORD;
    if (state.bCase)
        dwFlags |= FR_MATCHCASE;
    state.pDialog = new CFindReplaceDialog;
    if (!state.pDialog->Create(bFindOnly, strFind, state.strReplace, dwFlags, this))
    {
        delete state.pDialog;
        state.pDialog = nullptr;
        return;
    }
    state.hDialog = state.pDialog->m_hWnd;
    state.bFindOnly = bFindOnly;
    ::SetActiveWindow(state.pDialog->m_hWnd);
    state.pDialog->ShowWindow(SW_SHOW);
}

LRESULT CNoteEditView::OnFindReplaceCmd(WPARAM, LPARAM lParam)
{
    CFindReplaceDialog* pDialog = CFindReplaceDialog::GetNotifier(lParam);
    if (!pDialog)
        return 0;
    // Termination is tested first: the pointer is dropped before the dialog goes, and no search
    // runs for a closing dialog.
    if (pDialog->IsTerminating())
        State().pDialog = nullptr;
    else if (pDialog->FindNext())
        OnFindNext(pDialog->GetFindString(), pDialog->SearchDown(), pDialog->MatchCase(), pDialog->MatchWholeWord());
    else if (pDialog->ReplaceCurrent())
        OnReplaceSel(pDialog->GetFindString(), pDialog->SearchDown(), pDialog->MatchCase(), pDialog->MatchWholeWord(),
                     pDialog->GetReplaceString());
    else if (pDialog->ReplaceAll())
        OnReplaceAll(pDialog->GetFindString(), pDialog->GetReplaceString(), pDialog->MatchCase(),
                     pDialog->MatchWholeWord());
    return 0;
}

void CNoteEditView::StoreFindState(const CString& strFind, BOOL bNext, BOOL bCase, BOOL bWord)
{
    FindState& state = State();
    state.strFind = strFind;
    state.bNext = bNext;
    state.bCase = bCase;
    state.bWord = bWord;
}

void CNoteEditView::OnFindNext(const CString& strFind, BOOL bNext, BOOL bCase, BOOL bWord)
{
    StoreFindState(strFind, bNext, bCase, bWord);
    if (FindText(strFind, bCase, bWord, bNext))
        AdjustDialogPosition();
    else
        OnTextNotFound();
}

void CNoteEditView::OnReplaceSel(const CString& strFind, BOOL bNext, BOOL bCase, BOOL bWord, const CString& strReplace)
{
    StoreFindState(strFind, bNext, bCase, bWord);
    State().strReplace = strReplace;
    // Only a selection that equals the search text is replaced; otherwise the call just finds.
    // Replacing "cat" with "dog" with nothing selected therefore takes two calls: the first
    // selects "cat", the second puts "dog" there and selects the next match.
    if (!SameAsSelected(strFind, bCase, bWord))
    {
        OnFindNext(strFind, bNext, bCase, bWord);
        return;
    }
    std::vector<wchar_t> wide = Wide(strReplace);
    ::SendMessageW(m_hWnd, EM_REPLACESEL, FALSE, (LPARAM)wide.data());
    if (FindText(strFind, bCase, bWord, bNext))
        AdjustDialogPosition();
    else
        OnTextNotFound();
    SetModify(TRUE);
    CModelHooks::SetModified();
}

void CNoteEditView::OnReplaceAll(const CString& strFind, const CString& strReplace, BOOL bCase, BOOL bWord)
{
    StoreFindState(strFind, TRUE, bCase, bWord);
    FindState& state = State();
    state.strReplace = strReplace;
    // a search series of its own from the start: a wrap past the caret would find the replacements again
    state.bFirstSearch = TRUE;
    CWaitCursor wait;
    // With the caret at 0 the first search records 0 as the start of the series, so FindTextSimple
    // gives up at the end of the text and the loop below ends.
    SetSel(0, 0);
    if (!SameAsSelected(strFind, bCase, bWord) && !FindText(strFind, bCase, bWord, TRUE))
    {
        OnTextNotFound();
        return;
    }
    std::vector<wchar_t> wide = Wide(strReplace);
    // The selection stays hidden while the loop moves it. The return above comes before this line,
    // so hiding and showing stay paired.
    SendMessage(EM_HIDESELECTION, TRUE);
    // Each replacement leaves the caret behind the inserted text and the next search starts there,
    // so replacing "a" with "aa" does not meet its own output.
    do
        ::SendMessageW(m_hWnd, EM_REPLACESEL, FALSE, (LPARAM)wide.data());
    while (FindText(strFind, bCase, bWord, TRUE));
    OnTextNotFound();
    SendMessage(EM_HIDESELECTION, FALSE);
    SetModify(TRUE);
    CModelHooks::SetModified();
}

BOOL CNoteEditView::FindText(const CString& strFind, BOOL bCase, BOOL bWord, BOOL bNext)
{
    CWaitCursor wait;
    return FindTextSimple(strFind, bCase, bWord, bNext);
}

BOOL CNoteEditView::FindTextSimple(const CString& strFind, BOOL bCase, BOOL bWord, BOOL bNext)
{
    if (strFind.IsEmpty())
        return FALSE;
    FindState& state = State();
    long nStart = 0, nEnd = 0;
    GetSel(nStart, nEnd);
    if (state.bFirstSearch)
    {
        state.lInitialSearchPos = bNext ? nStart : nEnd;
        state.bFirstSearch = FALSE;
    }
    DWORD dwFlags = (bCase ? FR_MATCHCASE : 0) | (bWord ? FR_WHOLEWORD : 0) | (bNext ? FR_DOWN : 0);
    FINDTEXTEXA ft = {};
    ft.lpstrText = strFind;
    // Forward from a selection the search starts one character in, or it would find the selected
    // match again: with 10 to 13 selected it starts at 11. Backward it runs from the selection's
    // start towards 0.
    ft.chrg.cpMin = nStart != nEnd && bNext ? nStart + 1 : nStart;
    ft.chrg.cpMax = bNext ? -1 : 0;
    if (FindAndSelect(dwFlags, ft) != -1)
        return TRUE;
    if (state.lInitialSearchPos <= 0)
        return FALSE;
    // once a series: round from the other end of the text up to where it began
    ft.chrg.cpMin = bNext ? 0 : GetTextLength();
    ft.chrg.cpMax = state.lInitialSearchPos;
    // The one wrap is used up by making the position zero or negative: a series begun at 40 in a
    // text of 100 leaves -60, and the next failure returns FALSE at the test above instead of
    // going round again.
    state.lInitialSearchPos -= GetTextLength();
    return FindAndSelect(dwFlags, ft) != -1;
}

long CNoteEditView::FindAndSelect(DWORD dwFlags, FINDTEXTEXA& ft)
{
    const long nPos = CRichEditCtrl::FindText(m_hWnd, dwFlags, &ft);
    if (nPos != -1)
        SetSel(ft.chrgText.cpMin, ft.chrgText.cpMax);
    return nPos;
}

BOOL CNoteEditView::SameAsSelected(const CString& strFind, BOOL bCase, BOOL)
{
    const CString strSelected = GetSelText();
    if (strFind.GetLength() != strSelected.GetLength())
        return FALSE;
    const BOOL bSame = bCase ? strFind.Compare(strSelected) == 0 : strFind.CompareNoCase(strSelected) == 0;
    // A match marks the view as modified already here, so make this test only where a replacement
    // follows, as in both callers.
    if (bSame)
    {
        SetModify(TRUE);
        CModelHooks::SetModified();
    }
    return bSame;
}

void CNoteEditView::OnTextNotFound()
{
    State().bFirstSearch = TRUE;
    ::MessageBeep(0);
    CString strText;
    strText.LoadString(kFinishedSearching);
    CNoteTreeHooks::pfnShowInformation(strText);
}

void CNoteEditView::AdjustDialogPosition()
{
    CFindReplaceDialog* pDialog = State().pDialog;
    // A repeated search from the keyboard can run with no dialog open.
    if (!pDialog || !pDialog->GetSafeHwnd())
        return;
    long nStart = 0, nEnd = 0;
    GetSel(nStart, nEnd);
    POINTL ptl = {};
    SendMessage(EM_POSFROMCHAR, (WPARAM)&ptl, nStart);
    POINT pt = { ptl.x, ptl.y };
    ::ClientToScreen(m_hWnd, &pt);
    RECT rcDialog;
    ::GetWindowRect(pDialog->m_hWnd, &rcDialog);
    if (!::PtInRect(&rcDialog, pt))
        return;
    const int nHeight = rcDialog.bottom - rcDialog.top;
    const int nLine = 20;  // room for the found line
    // Above the match if it fits, else below, with the left edge kept. For a match at y 500 and a
    // dialog 200 high the top is 280, which leaves 20 pixels free; at y 150 it would be -70, so
    // the dialog goes to 170.
    int nTop = pt.y - nHeight - nLine;
    if (nTop < 0)
        nTop = pt.y + nLine;
    ::SetWindowPos(pDialog->m_hWnd, nullptr, rcDialog.left, nTop, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}
