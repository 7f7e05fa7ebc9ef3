/*
 * Runs a text editing window that is driven by window messages. WndProc hands keys, mouse and
 * scrolling to their handlers and the numbers from 2000 to 4999 to SciMessage; these change the
 * text through m_buffer, which reports each edit back through OnInserted and OnDeleted. AfterEdit
 * then moves the stored positions, drops stale layouts and tells the parent. The buffer holds the
 * text with its styles, line data and undo history, m_view does layout and painting, and the lexer
 * runs when styles are needed. Anchor, caret and target are byte positions.
 */
#include "scilexer/Editor.h"
#include "scilexer/RangePrinter.h"
#include "scilexer/Lexers.h"
#include "scilexer/ScintillaMessages.h"

#include <algorithm>
#include <cstring>

namespace
{
const UINT_PTR kCaretTimer = 1;

// A position exactly at the insertion stays in front of the new text: with 3 bytes inserted at 5,
// position 5 stays and 6 becomes 9. Code that wants the caret behind its insertion must therefore
// set it afterwards.
int MovedForInsertion(int nPos, int nAt, int nLength)
{
    return nPos > nAt ? nPos + nLength : nPos;
}

// Positions inside the deleted stretch fall back to its start: with 4 bytes deleted at 10, both 12
// and 14 become 10, and 15 becomes 11.
int MovedForDeletion(int nPos, int nAt, int nLength)
{
    if (nPos <= nAt)
        return nPos;
    return nPos >= nAt + nLength ? nPos - nLength : nAt;
}

bool KeyDown(int vk)
{
    // The high bit tells whether the key was down when the current message was generated; the low
    // bit is only the toggle state.
    return (::GetKeyState(vk) & 0x8000) != 0;
}

// The values are compared for equality, to find runs of one kind. Line breaks have a class of
// their own, so skipping blanks stops at the end of a line.
int CharClass(unsigned char ch)
{
    if (ch == ' ' || ch == '\t')
        return 0;
    if (ch == '\r' || ch == '\n')
        return 1;
    return CTextBuffer::IsWordByte(ch) ? 2 : 3;
}
}

CEditor::CEditor(HWND hWnd) : m_hWnd(hWnd), m_search(m_buffer)
{
    // From now on each edit of the buffer comes back to this object, whoever caused it.
    m_buffer.SetWatcher(this);
    // The view calls this before it needs styles, so text is coloured as far as it is used and not
    // all at once.
    m_view.m_fnEnsureStyled = [this](int nEnd) { Colourise(nEnd); };
    for (int i = 0; i < 32; ++i)
        m_view.m_markerSymbols[i] = i < 25 ? 0 : 5;
}

CEditor::~CEditor()
{
    // Takes this object out of the buffer before its members go, so no edit can call into a
    // half-destroyed editor.
    m_buffer.SetWatcher(nullptr);
}

void CEditor::OnInserted(int nPos, int nLength)
{
    AfterEdit(nPos, nLength, MovedForInsertion, SC_MOD_INSERTTEXT);
}

void CEditor::OnDeleted(int nPos, int nLength)
{
    AfterEdit(nPos, nLength, MovedForDeletion, SC_MOD_DELETETEXT);
}

// The common end of both kinds of edit. The order counts: Notify comes last, so the parent finds
// the positions and layouts already up to date when it asks for them in its handler.
void CEditor::AfterEdit(int nPos, int nLength, int (*pfnMove)(int, int, int), int nEventBit)
{
    for (int* pPosition : { &m_nAnchor, &m_nCaret, &m_nTargetStart, &m_nTargetEnd })
        *pPosition = pfnMove(*pPosition, nPos, nLength);
    // The highlighted braces are not moved along with the text but switched off; the parent has to
    // ask for them again.
    m_nBraceA = m_nBraceB = -1;
    InvalidateLayouts(nPos);
    Redraw();
    if (m_nModEventMask & nEventBit)
        Notify(SCEN_CHANGE);
}

void CEditor::InvalidateLayouts(int nPos)
{
    // an edit within one line leaves the other lines' layouts as they were
    if (m_buffer.Lines() == m_nLaidOutLines)
        m_view.InvalidateLine(m_buffer.LineFromPosition(nPos));
    else
        m_view.Invalidate();
    // Brought up to date on each edit, so that the next one can tell by the count whether lines
    // came or went.
    m_nLaidOutLines = m_buffer.Lines();
}

// Sends WM_COMMAND in the manner of a standard control, with the id in the low word and the code
// in the high word. SendMessage waits, so the parent's handler runs in the middle of the edit or
// focus change that caused it.
void CEditor::Notify(int nCode)
{
    HWND hParent = ::GetParent(m_hWnd);
    if (hParent)
        ::SendMessageA(hParent, WM_COMMAND, MAKEWPARAM(::GetDlgCtrlID(m_hWnd), nCode), (LPARAM)m_hWnd);
}

void CEditor::Colourise(int nEnd)
{
    // Read before the lexer runs, since Colourise moves the end of the styled part; the stretch
    // between the old and the new end is what has been restyled.
    int nFrom = m_buffer.EndStyled();
    CLexers::Colourise(m_buffer, m_nLexer, m_keywords, nEnd);
    // restyled lines may have changed their fonts
    int nFirst = m_buffer.LineFromPosition(nFrom), nLast = m_buffer.LineFromPosition(m_buffer.EndStyled());
    // For a long stretch all layouts are dropped at once instead of line by line.
    if (nLast - nFirst > 100)
        m_view.Invalidate();
    else
        for (int nLine = nFirst; nLine <= nLast && nFrom < m_buffer.EndStyled(); ++nLine)
            m_view.InvalidateLine(nLine);
}

// ---- selection and editing ----

void CEditor::SetSelection(int nAnchor, int nCaret, bool bScroll)
{
    // Both ends are clamped to the document and moved out of the inside of a multi-byte character,
    // so callers can pass raw numbers straight from a message.
    m_nAnchor = m_buffer.MoveOutsideChar(m_buffer.Clamp(nAnchor), false);
    m_nCaret = m_buffer.MoveOutsideChar(m_buffer.Clamp(nCaret), false);
    if (bScroll)
        ScrollCaret();
    ResetCaretBlink();
    Redraw();
}

// Does not look at the read-only flag: ReplaceSelection has done so before it calls.
void CEditor::ClearSelection(bool bTyped)
{
    if (SelStart() < SelEnd())
        m_buffer.Delete(SelStart(), SelEnd() - SelStart(), bTyped);
}

// The way in for typing, pasting, cutting and deleting a selection; an empty text just deletes. A
// read-only document or a text too long for it makes the call do nothing, without a report to the
// caller.
void CEditor::ReplaceSelection(const std::string& strText, bool bTyped)
{
    // What the document cannot hold leaves the selection as it was.
    if (m_bReadOnly || !m_buffer.Fits(SelEnd() - SelStart(), strText.size()))
        return;
    // Deleting and inserting together must be undone in one step, so they are grouped. The typed
    // mark, which lets the history join single keystrokes, is passed on only when there is no
    // group.
    bool bGroup = SelStart() < SelEnd() && !strText.empty();
    if (bGroup)
        m_buffer.History().BeginGroup();
    int nAt = SelStart();
    ClearSelection(bTyped && !bGroup);
    if (!strText.empty())
        m_buffer.Insert(nAt, strText.data(), (int)strText.size(), bTyped && !bGroup);
    if (bGroup)
        m_buffer.History().EndGroup();
    // Needed because an insertion at the caret leaves the caret in front of the new text.
    SetSelection(nAt + (int)strText.size(), nAt + (int)strText.size());
}

// Replaces the whole document as one step that can be undone, then goes back to the top with an
// empty selection and target.
void CEditor::SetText(const char* pText, size_t nLength)
{
    // The old text counts as freed room. The length is tested as size_t, before it is cast to int.
    if (m_bReadOnly || !m_buffer.Fits(m_buffer.Length(), nLength))
        return;
    m_buffer.History().BeginGroup();
    m_buffer.Delete(0, m_buffer.Length());
    m_buffer.Insert(0, pText, (int)nLength);
    m_buffer.History().EndGroup();
    m_nTargetStart = m_nTargetEnd = 0;
    m_view.m_nTopLine = 0;
    SetSelection(0, 0);
    UpdateScrollBars();
}

// Replaces the text between the target ends without setting the selection, which merely moves
// along with the edits. Returns the length of the new text, so 0 can mean an empty replacement as
// well as a refusal.
int CEditor::ReplaceTarget(const std::string& strText)
{
    if (m_bReadOnly)
        return 0;
    // The two ends are set by separate messages and may be in either order.
    int nStart = std::min(m_nTargetStart, m_nTargetEnd), nEnd = std::max(m_nTargetStart, m_nTargetEnd);
    nStart = m_buffer.Clamp(nStart);
    nEnd = m_buffer.Clamp(nEnd);
    if (!m_buffer.Fits(nEnd - nStart, strText.size()))
        return 0;
    m_buffer.History().BeginGroup();
    if (nEnd > nStart)
        m_buffer.Delete(nStart, nEnd - nStart);
    if (!strText.empty())
        m_buffer.Insert(nStart, strText.data(), (int)strText.size());
    m_buffer.History().EndGroup();
    // The target now spans the replacement. The ends have to be set by hand, since an insertion at
    // the start leaves both in front of it; a caller can then search on from the target's end.
    m_nTargetStart = nStart;
    m_nTargetEnd = nStart + (int)strText.size();
    return (int)strText.size();
}

std::string CEditor::LineEndText() const
{
    return m_nEolMode == SC_EOL_CR ? "\r" : (m_nEolMode == SC_EOL_LF ? "\n" : "\r\n");
}

std::string CEditor::ConvertToLineEnds(const std::string& strText) const
{
    std::string strOut, strEol = LineEndText();
    for (size_t i = 0; i < strText.size(); ++i)
    {
        if (strText[i] == '\r' || strText[i] == '\n')
        {
            // A CR LF pair counts as one line end: in CR mode "a\r\nb\nc" becomes "a\rb\rc".
            if (strText[i] == '\r' && i + 1 < strText.size() && strText[i + 1] == '\n')
                ++i;
            strOut += strEol;
        }
        else
            strOut += strText[i];
    }
    return strOut;
}

void CEditor::ConvertLineEnds(int nMode)
{
    if (m_bReadOnly || nMode < 0 || nMode > 2)
        return;
    const char* pEol = nMode == SC_EOL_CR ? "\r" : (nMode == SC_EOL_LF ? "\n" : "\r\n");
    int nEolLength = (int)strlen(pEol);
    m_buffer.History().BeginGroup();
    // The last line has no line end, hence the start at Lines() - 2. Going backwards leaves the
    // lines still to be done at their positions while line ends change length behind them.
    for (int nLine = m_buffer.Lines() - 2; nLine >= 0; --nLine)
    {
        int nEnd = m_buffer.LineEnd(nLine), nNext = m_buffer.LineStart(nLine + 1);
        // Line ends that are right already are skipped, so they put nothing into the undo history.
        if (m_buffer.GetRange(nEnd, nNext - nEnd) == pEol)
            continue;
        m_buffer.Delete(nEnd, nNext - nEnd);
        m_buffer.Insert(nEnd, pEol, nEolLength);
    }
    m_buffer.History().EndGroup();
}

void CEditor::AfterUndoRedo(int nPos)
{
    // A negative position leaves the selection where it is.
    if (nPos >= 0)
        SetSelection(nPos, nPos);
}

// Goes back over the run of characters of the same class as the one before nPos. In "foo  bar"
// position 5 leads to 3, the start of the blanks; with bOnlyWord it stays at 5, as no word ends
// there.
int CEditor::WordStart(int nPos, bool bOnlyWord) const
{
    nPos = m_buffer.Clamp(nPos);
    if (nPos == 0)
        return 0;
    int nClass = CharClass(m_buffer.UCharAt(nPos - 1));
    if (bOnlyWord && nClass != 2)
        return nPos;
    while (nPos > 0 && CharClass(m_buffer.UCharAt(nPos - 1)) == nClass)
        --nPos;
    // The run was walked in bytes, so the result may lie inside a multi-byte character and is
    // moved out of it.
    return m_buffer.MoveOutsideChar(nPos, false);
}

// The counterpart of WordStart looks at the character at nPos and not at the one before it: in
// "foo  bar" position 5 leads to 8.
int CEditor::WordEnd(int nPos, bool bOnlyWord) const
{
    nPos = m_buffer.Clamp(nPos);
    if (nPos >= m_buffer.Length())
        return nPos;
    int nClass = CharClass(m_buffer.UCharAt(nPos));
    if (bOnlyWord && nClass != 2)
        return nPos;
    while (nPos < m_buffer.Length() && CharClass(m_buffer.UCharAt(nPos)) == nClass)
        ++nPos;
    return m_buffer.MoveOutsideChar(nPos, true);
}

// Both directions stop at the start of a word, because blanks are skipped before the run going
// left and after it going right. In "foo  bar" a step right from 0 gives 5, and steps left from 8
// give 5 and then 0.
int CEditor::WordMove(int nPos, int nDirection) const
{
    if (nDirection < 0)
    {
        while (nPos > 0 && CharClass(m_buffer.UCharAt(nPos - 1)) == 0)
            --nPos;
        return WordStart(nPos, false);
    }
    nPos = WordEnd(nPos, false);
    while (nPos < m_buffer.Length() && CharClass(m_buffer.UCharAt(nPos)) == 0)
        ++nPos;
    return nPos;
}

// Counts characters, not bytes, and takes a tab to the next multiple of the tab width. With a
// width of 8, position 3 in "ab\tc" is column 8.
int CEditor::Column(int nPos) const
{
    nPos = m_buffer.Clamp(nPos);
    int nColumn = 0, nTab = std::max(1, m_view.m_nTabWidth);
    for (int p = m_buffer.LineStart(m_buffer.LineFromPosition(nPos)); p < nPos; p = m_buffer.NextPosition(p))
        nColumn = m_buffer.CharAt(p) == '\t' ? (nColumn / nTab + 1) * nTab : nColumn + 1;
    return nColumn;
}

// Finds the partner of the brace at nPos, or -1 when there is no brace there or it has no partner.
int CEditor::BraceMatch(int nPos)
{
    if (nPos < 0 || nPos >= m_buffer.Length())
        return -1;
    static const char kBraces[] = "()[]{}<>";
    const char* pBrace = strchr(kBraces, m_buffer.CharAt(nPos));
    // strchr also finds the closing NUL of the list, so a NUL byte in the document has to be ruled
    // out separately.
    if (!pBrace || !*pBrace)
        return -1;
    int nIndex = (int)(pBrace - kBraces);
    // Pairs stand at an even and the following odd index. For ']' at index 3 the pair is 2 and 3,
    // and the odd index makes the search go backwards.
    char chOpen = kBraces[nIndex & ~1], chClose = kBraces[nIndex | 1];
    int nDirection = (nIndex & 1) ? -1 : 1;
    // Styles are compared below, so colouring must first reach as far as the search can go: to the
    // end of the text going forward, up to the brace itself going backward.
    Colourise(nDirection > 0 ? m_buffer.Length() : nPos + 1);
    int nStyle = m_buffer.StyleAt(nPos), nDepth = 0;
    for (int p = nPos; p >= 0 && p < m_buffer.Length(); p += nDirection)
    {
        char ch = m_buffer.CharAt(p);
        // Only braces of the same style count, so one in a comment or a string is not paired with
        // one in the code.
        if ((ch != chOpen && ch != chClose) || m_buffer.StyleAt(p) != nStyle)
            continue;
        // The starting brace makes the depth 1, each further one of its kind adds 1 and each
        // partner takes 1 away. In "(a(b))" from position 0 the depth runs 1, 2, 1, 0 and the
        // match is at 5.
        nDepth += (ch == chOpen) == (nDirection > 0) ? 1 : -1;
        if (nDepth == 0)
            return p;
    }
    return -1;
}

// ---- keys and mouse ----

void CEditor::MoveCaret(int nPos, bool bExtend)
{
    SetSelection(bExtend ? m_nAnchor : nPos, nPos);
}

// Keeps the x coordinate from which a series of vertical moves began, so the caret returns to its
// column after passing a shorter line. -1 means none is kept; horizontal keys, typing and the
// mouse set it back to that.
int CEditor::LineMove(int nPos, int nLines)
{
    if (m_nDesiredX < 0)
        m_nDesiredX = m_view.PointFromPosition(m_buffer, nPos).x;
    return m_view.RowMove(m_buffer, nPos, nLines, m_nDesiredX);
}

// Returns true when the key is dealt with; false passes it to the default window procedure.
bool CEditor::OnKeyDown(WPARAM vk)
{
    bool bShift = KeyDown(VK_SHIFT), bCtrl = KeyDown(VK_CONTROL), bAlt = KeyDown(VK_MENU);
    // Keys with Alt are left alone. That includes AltGr, which reports Ctrl and Alt together, so
    // characters typed with it are not taken for Ctrl commands.
    if (bAlt)
        return false;
    bool bVertical = vk == VK_UP || vk == VK_DOWN || vk == VK_PRIOR || vk == VK_NEXT;
    if (!bVertical)
        m_nDesiredX = -1;
    int nLine = m_buffer.LineFromPosition(m_nCaret);
    switch (vk)
    {
    case VK_LEFT:
        // A plain arrow key with a selection only collapses it to the edge on that side; the caret
        // does not move on from there.
        if (!bShift && !bCtrl && SelStart() < SelEnd())
            MoveCaret(SelStart(), false);
        else
            MoveCaret(bCtrl ? WordMove(m_nCaret, -1) : m_buffer.PreviousPosition(m_nCaret), bShift);
        return true;
    case VK_RIGHT:
        if (!bShift && !bCtrl && SelStart() < SelEnd())
            MoveCaret(SelEnd(), false);
        else
            MoveCaret(bCtrl ? WordMove(m_nCaret, 1) : m_buffer.NextPosition(m_nCaret), bShift);
        return true;
    case VK_UP:
    case VK_DOWN:
        // With Ctrl the text scrolls and the caret stays where it is.
        if (bCtrl)
            ScrollToLine(m_view.m_nTopLine + (vk == VK_UP ? -1 : 1));
        else
            MoveCaret(LineMove(m_nCaret, vk == VK_UP ? -1 : 1), bShift);
        return true;
    case VK_PRIOR:
    case VK_NEXT:
    {
        // A page is one row less than is visible, so one row stays in sight, but at least one row:
        // 20 visible rows move by 19. The view scrolls first and the caret follows by the same
        // number.
        int nPage = std::max(1, m_view.VisibleRows() - 1) * (vk == VK_PRIOR ? -1 : 1);
        ScrollToLine(m_view.m_nTopLine + nPage);
        MoveCaret(LineMove(m_nCaret, nPage), bShift);
        return true;
    }
    case VK_HOME:
        MoveCaret(bCtrl ? 0 : m_buffer.LineStart(nLine), bShift);
        return true;
    case VK_END:
        MoveCaret(bCtrl ? m_buffer.Length() : m_buffer.LineEnd(nLine), bShift);
        return true;
    case VK_BACK:
        if (m_bReadOnly)
            return true;
        if (SelStart() < SelEnd())
            ReplaceSelection("", false);
        else if (m_nCaret > 0)
        {
            int nFrom = bCtrl ? WordMove(m_nCaret, -1) : m_buffer.PreviousPosition(m_nCaret);
            // Single characters are marked as typed, so that a series of them can be undone
            // together; a word deleted with Ctrl is not.
            m_buffer.Delete(nFrom, m_nCaret - nFrom, !bCtrl);
            SetSelection(nFrom, nFrom);
        }
        return true;
    case VK_DELETE:
        // Shift+Delete cuts. In a read-only document the copy is still made, and ReplaceSelection
        // refuses the deletion.
        if (bShift)
        {
            Copy();
            ReplaceSelection("", false);
        }
        else if (!m_bReadOnly)
        {
            if (SelStart() < SelEnd())
                ReplaceSelection("", false);
            else
            {
                int nTo = bCtrl ? WordMove(m_nCaret, 1) : m_buffer.NextPosition(m_nCaret);
                m_buffer.Delete(m_nCaret, nTo - m_nCaret, !bCtrl);
                SetSelection(m_nCaret, m_nCaret);
            }
        }
        return true;
    case VK_RETURN:
        // Ends the current run of typing, so that undo takes back the line break apart from the
        // text before it.
        m_buffer.History().BreakCoalescing();
        ReplaceSelection(LineEndText(), false);
        return true;
    case VK_TAB:
        if (!bCtrl)
            ReplaceSelection("\t", false);
        // Ctrl+Tab is reported as not handled and goes to the default window procedure.
        return !bCtrl;
    case VK_INSERT:
        if (bCtrl)
            Copy();
        else if (bShift)
            Paste();
        else
            m_bOvertype = !m_bOvertype;
        return true;
    case VK_ESCAPE:
        return true;
    }
    // Without Ctrl, letter keys are left for WM_CHAR, which brings them to OnChar as characters.
    if (!bCtrl)
        return false;
    switch (vk)
    {
    case 'A': SetSelection(0, m_buffer.Length()); return true;
    case 'C': Copy(); return true;
    case 'X': Copy(); ReplaceSelection("", false); return true;
    case 'V': Paste(); return true;
    case 'Z':
        if (!m_bReadOnly)
            AfterUndoRedo(bShift ? m_buffer.Redo() : m_buffer.Undo());
        return true;
    case 'Y':
        if (!m_bReadOnly)
            AfterUndoRedo(m_buffer.Redo());
        return true;
    }
    return false;
}

void CEditor::OnChar(wchar_t ch)
{
    // Control characters are dropped here because Return, Tab and Backspace have been carried out
    // in OnKeyDown and their WM_CHAR follows it. 127 is what Ctrl+Backspace sends.
    if (ch < 32 || ch == 127 || m_bReadOnly)
        return;
    std::string strBytes = FromWide(&ch, 1);
    if (strBytes.empty())
        return;
    // Overtyping stops at the end of a line, so typing there adds to the line and does not eat its
    // line break.
    if (m_bOvertype && SelStart() == SelEnd() && m_nCaret < m_buffer.LineEnd(m_buffer.LineFromPosition(m_nCaret)))
        m_nAnchor = m_buffer.NextPosition(m_nCaret);  // the typed character takes the place of the next
    ReplaceSelection(strBytes, true);
    m_nDesiredX = -1;
}

void CEditor::OnMouse(UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    // The casts to short keep negative coordinates, which arrive while the mouse is captured and
    // outside the window.
    POINT pt = { (short)LOWORD(lParam), (short)HIWORD(lParam) };
    int nPos = m_view.PositionFromPoint(m_buffer, pt);
    m_nDesiredX = -1;
    switch (uMsg)
    {
    case WM_LBUTTONDOWN:
        ::SetFocus(m_hWnd);
        // A click in the margin selects the whole line with its line break and starts no drag.
        if (pt.x < m_view.TextLeft())
        {
            int nLine = m_buffer.LineFromPosition(nPos);
            SetSelection(m_buffer.LineStart(nLine), m_buffer.LineStart(nLine + 1));
            return;
        }
        MoveCaret(nPos, (wParam & MK_SHIFT) != 0);
        // The capture keeps mouse moves coming when the pointer leaves the window; WM_LBUTTONUP
        // gives it back.
        m_bDragging = true;
        ::SetCapture(m_hWnd);
        break;
    case WM_RBUTTONDOWN:
        // the context menu acts where the user pointed: on the selection, or at a new caret
        ::SetFocus(m_hWnd);
        if (nPos < SelStart() || nPos > SelEnd())
            MoveCaret(nPos, false);
        break;
    case WM_LBUTTONDBLCLK:
        SetSelection(WordStart(nPos, true) < nPos ? WordStart(nPos, true) : nPos, WordEnd(nPos, true));
        break;
    case WM_MOUSEMOVE:
        // The flag is set by a press in the text area alone, so moves after a click in the margin
        // do not extend the selected line.
        if (m_bDragging && (wParam & MK_LBUTTON))
            MoveCaret(nPos, true);
        break;
    case WM_LBUTTONUP:
        if (m_bDragging)
        {
            m_bDragging = false;
            ::ReleaseCapture();
        }
        break;
    }
}

// ---- clipboard ----

std::string CEditor::ToWide(const std::string& strText, std::wstring& wstrOut) const
{
    // Fills wstrOut with the UTF-16 form and returns the ANSI form of the same text. The document
    // holds either UTF-8 or ANSI, and ANSI text is returned as it came.
    UINT nCodePage = m_buffer.CodePage() == SC_CP_UTF8 ? CP_UTF8 : CP_ACP;
    // The first call measures and the second converts. With the length given, no closing NUL is
    // counted or written.
    int nWide = ::MultiByteToWideChar(nCodePage, 0, strText.data(), (int)strText.size(), nullptr, 0);
    wstrOut.assign(nWide, L'\0');
    if (nWide > 0)
        ::MultiByteToWideChar(nCodePage, 0, strText.data(), (int)strText.size(), &wstrOut[0], nWide);
    if (nCodePage == CP_ACP)
        return strText;
    int nAnsi = ::WideCharToMultiByte(CP_ACP, 0, wstrOut.data(), nWide, nullptr, 0, nullptr, nullptr);
    std::string strAnsi(nAnsi, '\0');
    if (nAnsi > 0)
        ::WideCharToMultiByte(CP_ACP, 0, wstrOut.data(), nWide, &strAnsi[0], nAnsi, nullptr, nullptr);
    return strAnsi;
}

// Gives UTF-16 text in the encoding of the document. The result is empty when nothing can be
// converted, which OnChar takes as nothing to insert.
std::string CEditor::FromWide(const wchar_t* pText, int nLength) const
{
    UINT nCodePage = m_buffer.CodePage() == SC_CP_UTF8 ? CP_UTF8 : CP_ACP;
    int nBytes = ::WideCharToMultiByte(nCodePage, 0, pText, nLength, nullptr, 0, nullptr, nullptr);
    std::string strOut(std::max(nBytes, 0), '\0');
    if (nBytes > 0)
        ::WideCharToMultiByte(nCodePage, 0, pText, nLength, &strOut[0], nBytes, nullptr, nullptr);
    return strOut;
}

void CEditor::Copy()
{
    // Without a selection the clipboard keeps its content, so a stray copy or cut destroys
    // nothing.
    if (SelStart() == SelEnd() || !::OpenClipboard(m_hWnd))
        return;
    ::EmptyClipboard();
    std::wstring wstrText;
    std::string strAnsi = ToWide(m_buffer.GetRange(SelStart(), SelEnd() - SelStart()), wstrText);
    // The text is offered as UTF-16 and as ANSI, each in its own movable block with a closing NUL.
    if (HGLOBAL hWide = ::GlobalAlloc(GMEM_MOVEABLE, (wstrText.size() + 1) * sizeof(wchar_t)))
    {
        wchar_t* p = (wchar_t*)::GlobalLock(hWide);
        memcpy(p, wstrText.c_str(), (wstrText.size() + 1) * sizeof(wchar_t));
        ::GlobalUnlock(hWide);
        // Once the clipboard has accepted the block it belongs to the system and must not be
        // freed; only a refused one is still ours.
        if (!::SetClipboardData(CF_UNICODETEXT, hWide))
            ::GlobalFree(hWide);
    }
    if (HGLOBAL hAnsi = ::GlobalAlloc(GMEM_MOVEABLE, strAnsi.size() + 1))
    {
        char* p = (char*)::GlobalLock(hAnsi);
        memcpy(p, strAnsi.c_str(), strAnsi.size() + 1);
        ::GlobalUnlock(hAnsi);
        if (!::SetClipboardData(CF_TEXT, hAnsi))
            ::GlobalFree(hAnsi);
    }
    ::CloseClipboard();
}

bool CEditor::CanPaste() const
{
    return !m_bReadOnly && (::IsClipboardFormatAvailable(CF_UNICODETEXT) || ::IsClipboardFormatAvailable(CF_TEXT));
}

void CEditor::Paste()
{
    if (m_bReadOnly || !::OpenClipboard(m_hWnd))
        return;
    std::string strText;
    bool bFound = false, bFits = true;
    // UTF-16 is taken first, since the ANSI form may have lost characters.
    if (HANDLE hWide = ::GetClipboardData(CF_UNICODETEXT))
        if (const wchar_t* p = (const wchar_t*)::GlobalLock(hWide))
        {
            // The size of the block bounds the search for the closing NUL, which another program
            // may have left out. A surrogate pair is one character, hence the separate count of
            // its second halves.
            size_t nMax = ::GlobalSize(hWide) / sizeof(wchar_t), n = 0, nLowSurrogates = 0;
            for (; n < nMax && p[n]; ++n)
                nLowSurrogates += p[n] >= 0xDC00 && p[n] <= 0xDFFF;
            // every character takes a byte at least: a text the document cannot hold is not converted
            bFits = m_buffer.Fits(SelEnd() - SelStart(), n - nLowSurrogates);
            if (bFits)
                strText = FromWide(p, (int)n);
            // Set even for a text that does not fit, so that the ANSI form is not tried in its
            // place.
            bFound = true;
            ::GlobalUnlock(hWide);
        }
    if (!bFound)
        if (HANDLE hAnsi = ::GetClipboardData(CF_TEXT))
            if (const char* p = (const char*)::GlobalLock(hAnsi))
            {
                strText.assign(p, strnlen(p, ::GlobalSize(hAnsi)));
                ::GlobalUnlock(hAnsi);
                if (m_buffer.CodePage() == SC_CP_UTF8)
                {
                    // One UTF-16 unit for each ANSI byte is room enough, so no measuring call is
                    // needed. The text then goes on from UTF-16 to UTF-8.
                    std::wstring wstr(strText.size(), L'\0');
                    int n = ::MultiByteToWideChar(CP_ACP, 0, strText.data(), (int)strText.size(), &wstr[0],
                                                  (int)wstr.size());
                    strText = FromWide(wstr.data(), std::max(n, 0));
                }
            }
    ::CloseClipboard();
    // Line ends are converted to those of the document once the clipboard is closed. This can
    // lengthen the text, and ReplaceSelection checks again whether it fits.
    if (bFits)
        ReplaceSelection(ConvertToLineEnds(strText), false);
}

// ---- painting and scrolling ----

void CEditor::ResetCaretBlink()
{
    // After each move the caret is shown at once and the timer begins anew, so it does not vanish
    // while the user is moving it.
    m_bCaretOn = true;
    if (m_bFocus && m_nCaretPeriod > 0)
        ::SetTimer(m_hWnd, kCaretTimer, m_nCaretPeriod, nullptr);
}

void CEditor::ScrollCaret()
{
    // The scroll bars are brought up to date only when the view had to move.
    if (m_view.EnsureVisible(m_buffer, m_nCaret))
        UpdateScrollBars();
}

void CEditor::ScrollToLine(int nLine)
{
    // Callers pass plain sums that may lie outside the text. The last line may become the top one.
    m_view.m_nTopLine = std::max(0, std::min(nLine, m_buffer.Lines() - 1));
    UpdateScrollBars();
    Redraw();
}

void CEditor::UpdateScrollBars()
{
    SCROLLINFO si = { sizeof(si), SIF_ALL | SIF_DISABLENOSCROLL, 0, 0, 0, 0, 0 };
    // Windows lets the thumb go no further than nMax - nPage + 1. For 100 lines and 20 visible
    // rows nMax is 118, so the last position is 99, the index of the last line.
    si.nMax = m_buffer.Lines() - 1 + m_view.VisibleRows() - 1;
    si.nPage = m_view.VisibleRows();
    si.nPos = m_view.m_nTopLine;
    ::SetScrollInfo(m_hWnd, SB_VERT, &si, TRUE);
    SCROLLINFO sh = { sizeof(sh), SIF_ALL, 0, 0, 0, 0, 0 };
    int nTextWidth = std::max(1, m_view.ClientWidth() - m_view.TextLeft());
    // With wrapping, a range of 0 and a page of 1 leave nothing to scroll. Otherwise the range
    // allows half a window beyond the widest line and is at least 2000 pixels.
    sh.nMax = m_view.m_bWrap ? 0 : std::max(m_view.WidestLine() + nTextWidth / 2, 2000);
    sh.nPage = m_view.m_bWrap ? 1 : nTextWidth;
    sh.nPos = m_view.m_nXOffset;
    ::SetScrollInfo(m_hWnd, SB_HORZ, &sh, TRUE);
}

void CEditor::OnScroll(int nBar, int nCode)
{
    // The position is asked for because the scroll message carries only 16 bits of it, too few for
    // a long document.
    SCROLLINFO si = { sizeof(si), SIF_ALL, 0, 0, 0, 0, 0 };
    ::GetScrollInfo(m_hWnd, nBar, &si);
    // One step is a line vertically and four blanks' width horizontally.
    int nPos = si.nPos, nLine = nBar == SB_VERT ? 1 : m_view.SpaceWidth() * 4;
    switch (nCode)
    {
    case SB_LINEUP: nPos -= nLine; break;
    case SB_LINEDOWN: nPos += nLine; break;
    case SB_PAGEUP: nPos -= (int)si.nPage; break;
    case SB_PAGEDOWN: nPos += (int)si.nPage; break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: nPos = si.nTrackPos; break;
    case SB_TOP: nPos = 0; break;
    case SB_BOTTOM: nPos = si.nMax; break;
    default: return;
    }
    if (nBar == SB_VERT)
        ScrollToLine(nPos);
    else
    {
        // ScrollToLine limits the vertical position itself; the horizontal one is limited here.
        m_view.m_nXOffset = std::max(0, std::min(nPos, si.nMax));
        UpdateScrollBars();
        Redraw();
    }
}

void CEditor::Paint(HDC hdc)
{
    RECT rc;
    ::GetClientRect(m_hWnd, &rc);
    if (rc.right <= 0 || rc.bottom <= 0)
        return;
    // The picture is put together in a bitmap and copied in one go. Together with WM_ERASEBKGND,
    // which erases nothing, this avoids flicker.
    HDC hMemDC = ::CreateCompatibleDC(hdc);
    HBITMAP hBitmap = ::CreateCompatibleBitmap(hdc, rc.right, rc.bottom);
    HGDIOBJ hOld = ::SelectObject(hMemDC, hBitmap);
    // The caret is painted by the view like the text, and only while the window has the focus and
    // the blink is in its visible half.
    SPaintState state = { &m_buffer, SelStart(), SelEnd(), m_nCaret, m_bFocus && m_bCaretOn, m_nBraceA, m_nBraceB };
    m_view.Paint(hMemDC, rc, state);
    ::BitBlt(hdc, 0, 0, rc.right, rc.bottom, hMemDC, 0, 0, SRCCOPY);
    ::SelectObject(hMemDC, hOld);
    ::DeleteObject(hBitmap);
    ::DeleteDC(hMemDC);
}

// ---- messages ----

LRESULT CEditor::WndProc(UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    switch (uMsg)
    {
    case WM_PAINT:
    {
        PAINTSTRUCT ps;
        HDC hdc = ::BeginPaint(m_hWnd, &ps);
        Paint(hdc);
        ::EndPaint(m_hWnd, &ps);
        return 0;
    }
    // Paints into the DC of the caller, without BeginPaint, which is for the window's own update
    // region.
    case WM_PRINTCLIENT:
        Paint((HDC)wParam);
        return 0;
    case WM_ERASEBKGND:
        // Claims that the background is erased; Paint covers the whole client area.
        return 1;
    case WM_SIZE:
        m_view.SetClientSize(LOWORD(lParam), HIWORD(lParam));
        UpdateScrollBars();
        Redraw();
        return 0;
    case WM_GETDLGCODE:
        // In a dialog this brings Tab, the arrows and Return to the editor instead of moving the
        // focus or pressing the default button.
        return DLGC_HASSETSEL | DLGC_WANTALLKEYS | DLGC_WANTARROWS | DLGC_WANTCHARS | DLGC_WANTTAB;
    case WM_SETFOCUS:
        m_bFocus = true;
        ResetCaretBlink();
        Redraw();
        Notify(SCEN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        m_bFocus = false;
        ::KillTimer(m_hWnd, kCaretTimer);
        Redraw();
        Notify(SCEN_KILLFOCUS);
        return 0;
    case WM_TIMER:
        if (wParam == kCaretTimer)
        {
            m_bCaretOn = !m_bCaretOn;
            Redraw();
        }
        return 0;
    case WM_KEYDOWN:
        if (OnKeyDown(wParam))
            return 0;
        break;
    case WM_CHAR:
        OnChar((wchar_t)wParam);
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_LBUTTONUP:
    case WM_MOUSEMOVE:
        OnMouse(uMsg, wParam, lParam);
        return 0;
    case WM_RBUTTONDOWN:
        OnMouse(uMsg, wParam, lParam);
        break;  // the default road raises WM_CONTEXTMENU at the button's release
    case WM_MOUSEWHEEL:
        // Multiplying first keeps part turns of a fine wheel: 120 gives 3 lines and 40 still gives
        // 1. Turning forward is positive and scrolls up.
        ScrollToLine(m_view.m_nTopLine - 3 * (short)HIWORD(wParam) / WHEEL_DELTA);
        return 0;
    case WM_VSCROLL:
        OnScroll(SB_VERT, LOWORD(wParam));
        return 0;
    case WM_HSCROLL:
        OnScroll(SB_HORZ, LOWORD(wParam));
        return 0;
    case WM_CUT:
        Copy();
        ReplaceSelection("", false);
        return 0;
    case WM_COPY:
        Copy();
        return 0;
    case WM_PASTE:
        Paste();
        return 0;
    case WM_CLEAR:
        ReplaceSelection("", false);
        return 0;
    case WM_UNDO:
        if (!m_bReadOnly)
            AfterUndoRedo(m_buffer.Undo());
        return 0;
    }
    // This range belongs to the editor's own messages and never reaches DefWindowProc.
    if (uMsg >= 2000 && uMsg < 5000)
    {
        bool bHandled = true;
        LRESULT lResult = SciMessage(uMsg, wParam, lParam, bHandled);
        return bHandled ? lResult : 0;  // unknown messages answer 0
    }
    return ::DefWindowProcW(m_hWnd, uMsg, wParam, lParam);
}

// Changes one attribute of the style numbered in wParam. Each of these can alter the look of laid
// out text, so every layout is dropped afterwards.
LRESULT CEditor::StyleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    SStyle* pStyle = m_view.Styles().Style((int)wParam);
    if (!pStyle)
        return 0;
    switch (uMsg)
    {
    case SCI_STYLESETFORE: pStyle->clrFore = (COLORREF)lParam; break;
    case SCI_STYLESETBACK: pStyle->clrBack = (COLORREF)lParam; break;
    case SCI_STYLESETBOLD: pStyle->bBold = lParam != 0; break;
    case SCI_STYLESETITALIC: pStyle->bItalic = lParam != 0; break;
    case SCI_STYLESETUNDERLINE: pStyle->bUnderline = lParam != 0; break;
    case SCI_STYLESETSIZE:
        // A size outside 1 to 999 leaves the old one in place.
        if (lParam > 0 && lParam < 1000)
            pStyle->nSize = (int)lParam;
        break;
    case SCI_STYLESETFONT:
        // The name is cut to what a LOGFONT can hold with its closing NUL.
        if (lParam)
            pStyle->strFont.assign((const char*)lParam, strnlen((const char*)lParam, LF_FACESIZE - 1));
        break;
    }
    m_view.Styles().Changed();
    m_view.Invalidate();
    Redraw();
    return 0;
}

// Markers are kept as a 32-bit mask for each line, so a line can carry several at once and adding
// one twice changes nothing.
LRESULT CEditor::MarkerMessage(UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    CLineStarts& lines = m_buffer.LineData();
    int nLine = (int)wParam;
    bool bValidLine = nLine >= 0 && nLine < lines.Lines();
    bool bValidMarker = lParam >= 0 && lParam < 32;
    switch (uMsg)
    {
    case SCI_MARKERDEFINE:
        if (wParam < 32)
            m_view.m_markerSymbols[wParam] = (int)lParam;
        return 0;
    case SCI_MARKERADD:
        if (!bValidLine || !bValidMarker)
            return -1;
        lines.SetMarkers(nLine, lines.Markers(nLine) | (1 << lParam));
        Redraw();
        // The handle is a running number, different for each marker added; -1 reports a wrong line
        // or marker number.
        return m_nNextMarkerHandle++;
    case SCI_MARKERDELETE:
        // -1 takes all markers off the line, any other valid number just that one.
        if (bValidLine && (bValidMarker || lParam == -1))
            lines.SetMarkers(nLine, lParam == -1 ? 0 : lines.Markers(nLine) & ~(1 << lParam));
        Redraw();
        return 0;
    case SCI_MARKERDELETEALL:
        for (int l = 0; l < lines.Lines(); ++l)
            lines.SetMarkers(l, wParam == (WPARAM)-1 || (int)wParam < 0 ? 0 : lines.Markers(l) & ~(1 << (wParam & 31)));
        Redraw();
        return 0;
    case SCI_MARKERGET:
        return bValidLine ? lines.Markers(nLine) : 0;
    case SCI_MARKERNEXT:
        // lParam is a mask, not a number: 6 finds a line with marker 1 or 2. The starting line
        // itself is looked at, so a caller that wants the next one must start a line further on.
        for (int l = std::max(nLine, 0); l < lines.Lines(); ++l)
            if (lines.Markers(l) & (int)lParam)
                return l;
        return -1;
    case SCI_MARKERPREVIOUS:
        for (int l = std::min(nLine, lines.Lines() - 1); l >= 0; --l)
            if (lines.Markers(l) & (int)lParam)
                return l;
        return -1;
    }
    return 0;
}

// Answers the editor's own messages. Clearing bHandled marks a number it does not know; messages
// accepted without effect still count as handled.
LRESULT CEditor::SciMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, bool& bHandled)
{
    // The parameter is read as a signed number, because several messages give -1 or any negative
    // value a meaning of its own.
    int nParam = (int)(INT_PTR)wParam;
    const char* pText = (const char*)lParam;
    switch (uMsg)
    {
    // text
    case SCI_SETTEXT:
        if (pText)
            SetText(pText, strlen(pText));
        return 0;
    case SCI_GETTEXT:
    {
        if (!pText || wParam == 0)
            return 0;
        // wParam is the size of the caller's buffer with its closing NUL, so one byte less of text
        // is copied. The result does not count the NUL.
        int nCopy = (int)std::min<WPARAM>(wParam - 1, (WPARAM)m_buffer.Length());
        std::string strText = m_buffer.GetRange(0, nCopy);
        memcpy((char*)lParam, strText.data(), nCopy);
        ((char*)lParam)[nCopy] = '\0';
        return nCopy;
    }
    case SCI_GETLENGTH:
    case SCI_GETTEXTLENGTH:
        return m_buffer.Length();
    case SCI_GETCHARAT:
        return nParam >= 0 && nParam < m_buffer.Length() ? m_buffer.CharAt(nParam) : 0;
    case SCI_ADDTEXT:
        // The length is given by the caller, so the text may contain NUL bytes, unlike that of
        // SCI_SETTEXT.
        if (!pText || nParam <= 0 || m_bReadOnly)
            return 0;
        // The insertion leaves the caret in front of the text, so adding the length puts it
        // behind. A failed insertion moves nothing.
        if (m_buffer.Insert(m_nCaret, pText, nParam))
            SetSelection(m_nCaret + nParam, m_nCaret + nParam);
        return 0;
    case SCI_INSERTTEXT:
        if (pText && !m_bReadOnly)
        {
            size_t nLength = strlen(pText);
            if (m_buffer.Fits(0, nLength))
                m_buffer.Insert(nParam < 0 ? m_nCaret : m_buffer.Clamp(nParam), pText, (int)nLength);
        }
        return 0;
    case SCI_CLEARALL:
        if (!m_bReadOnly)
            m_buffer.Delete(0, m_buffer.Length());
        SetSelection(0, 0);
        return 0;
    case SCI_REPLACESEL:
        if (pText)
            ReplaceSelection(pText, false);
        return 0;
    case SCI_GETSELTEXT:
    {
        std::string strSel = m_buffer.GetRange(SelStart(), SelEnd() - SelStart());
        if (pText)
            memcpy((char*)lParam, strSel.c_str(), strSel.size() + 1);
        // Counts the closing NUL too, so a first call with a null pointer tells how large the
        // buffer has to be.
        return (LRESULT)strSel.size() + 1;
    }
    case SCI_GETLINE:
    {
        if (nParam < 0 || nParam >= m_buffer.Lines())
            return 0;
        int nStart = m_buffer.LineStart(nParam);
        std::string strLine = m_buffer.GetRange(nStart, m_buffer.LineStart(nParam + 1) - nStart);
        // A line is copied with its line break but without a closing NUL; the caller has to go by
        // the returned length.
        if (pText)
            memcpy((char*)lParam, strLine.data(), strLine.size());
        return (LRESULT)strLine.size();
    }
    case SCI_SETREADONLY:
        m_bReadOnly = (wParam & 0xFF) != 0;
        return 0;
    case SCI_GETREADONLY:
        return m_bReadOnly;
    case SCI_SETCODEPAGE:
        // Every code page but UTF-8 is treated as the ANSI one. The layouts go because the same
        // bytes now stand for other characters.
        m_buffer.SetCodePage(nParam == SC_CP_UTF8 ? SC_CP_UTF8 : 0);
        m_view.Invalidate();
        Redraw();
        return 0;
    case SCI_GETCODEPAGE:
        return m_buffer.CodePage();
    case SCI_SETEOLMODE:
        if (nParam >= 0 && nParam <= 2)
            m_nEolMode = nParam;
        return 0;
    case SCI_GETEOLMODE:
        return m_nEolMode;
    case SCI_CONVERTEOLS:
        ConvertLineEnds(nParam);
        return 0;
    // undo
    case SCI_UNDO:
        if (!m_bReadOnly)
            AfterUndoRedo(m_buffer.Undo());
        return 0;
    case SCI_REDO:
        if (!m_bReadOnly)
            AfterUndoRedo(m_buffer.Redo());
        return 0;
    case SCI_CANUNDO:
        // In a read-only document there is nothing to undo as far as the caller can see, which
        // agrees with SCI_UNDO doing nothing.
        return !m_bReadOnly && m_buffer.History().CanUndo();
    case SCI_CANREDO:
        return !m_bReadOnly && m_buffer.History().CanRedo();
    case SCI_EMPTYUNDOBUFFER:
        m_buffer.History().Clear();
        return 0;
    case SCI_BEGINUNDOACTION:
        m_buffer.History().BeginGroup();
        return 0;
    case SCI_ENDUNDOACTION:
        m_buffer.History().EndGroup();
        return 0;
    case SCI_SETUNDOCOLLECTION:
        m_buffer.SetUndoCollection(wParam != 0);
        return 0;
    case SCI_SETSAVEPOINT:
        m_buffer.History().SetSavePoint();
        return 0;
    case SCI_GETMODIFY:
        return !m_buffer.History().IsAtSavePoint();
    // clipboard
    case SCI_CUT:
        Copy();
        ReplaceSelection("", false);
        return 0;
    case SCI_COPY:
        Copy();
        return 0;
    case SCI_PASTE:
        Paste();
        return 0;
    case SCI_CLEAR:
        // Without a selection the character after the caret is deleted, as the Delete key does.
        if (SelStart() < SelEnd())
            ReplaceSelection("", false);
        else if (!m_bReadOnly)
            m_buffer.Delete(m_nCaret, m_buffer.NextPosition(m_nCaret) - m_nCaret);
        return 0;
    case SCI_CANPASTE:
        return CanPaste();
    // selection and caret
    case SCI_GETCURRENTPOS:
        return m_nCaret;
    case SCI_GETANCHOR:
        return m_nAnchor;
    case SCI_SETANCHOR:
        SetSelection(nParam, m_nCaret, false);
        return 0;
    case SCI_SETSEL:
    {
        // A negative caret means the end of the text, and a negative anchor means no selection: 0
        // and -1 select everything, while -1 and 5 put the caret at 5.
        int nCaret = (int)lParam < 0 ? m_buffer.Length() : (int)lParam;
        SetSelection(nParam < 0 ? nCaret : nParam, nCaret);
        return 0;
    }
    case SCI_GOTOPOS:
        SetSelection(nParam, nParam);
        return 0;
    case SCI_GOTOLINE:
    {
        int nPos = m_buffer.LineStart(std::max(0, std::min(nParam, m_buffer.Lines() - 1)));
        SetSelection(nPos, nPos);
        return 0;
    }
    case SCI_SELECTALL:
        SetSelection(0, m_buffer.Length());
        return 0;
    case SCI_SETSELECTIONSTART:
        // A start beyond the caret takes the caret along: with the caret at 6, a start of 10
        // leaves both at 10. The view does not scroll.
        SetSelection(nParam, std::max(m_buffer.Clamp(nParam), m_nCaret), false);
        return 0;
    case SCI_SETSELECTIONEND:
        // The mirror case: an end in front of the anchor pulls the anchor back to it.
        SetSelection(std::min(m_nAnchor, m_buffer.Clamp(nParam)), nParam, false);
        return 0;
    case SCI_GETSELECTIONSTART:
        return SelStart();
    case SCI_GETSELECTIONEND:
        return SelEnd();
    case SCI_SETOVERTYPE:
        m_bOvertype = wParam != 0;
        return 0;
    case SCI_GETOVERTYPE:
        return m_bOvertype;
    case SCI_SCROLLCARET:
        ScrollCaret();
        return 0;
    // lines and positions
    case SCI_GETLINECOUNT:
        return m_buffer.Lines();
    case SCI_LINEFROMPOSITION:
        return m_buffer.LineFromPosition(nParam);
    case SCI_POSITIONFROMLINE:
        // A negative line stands for the one where the selection starts; a line past the last
        // gives -1.
        if (nParam < 0)
            return m_buffer.LineStart(m_buffer.LineFromPosition(SelStart()));
        return nParam < m_buffer.Lines() ? m_buffer.LineStart(nParam) : -1;
    case SCI_GETLINEENDPOSITION:
        return nParam < 0 ? 0 : m_buffer.LineEnd(std::min(nParam, m_buffer.Lines() - 1));
    case SCI_LINELENGTH:
        if (nParam < 0 || nParam >= m_buffer.Lines())
            return 0;
        return m_buffer.LineStart(nParam + 1) - m_buffer.LineStart(nParam);
    case SCI_GETCOLUMN:
        return Column(nParam);
    case SCI_POINTXFROMPOSITION:
        return m_view.PointFromPosition(m_buffer, (int)lParam).x;
    case SCI_POINTYFROMPOSITION:
        return m_view.PointFromPosition(m_buffer, (int)lParam).y;
    case SCI_WORDSTARTPOSITION:
        return WordStart(nParam, lParam != 0);
    case SCI_WORDENDPOSITION:
        return WordEnd(nParam, lParam != 0);
    case SCI_BRACEMATCH:
        return BraceMatch(nParam);
    case SCI_BRACEHIGHLIGHT:
        m_nBraceA = nParam;
        m_nBraceB = (int)lParam;
        Redraw();
        return 0;
    case SCI_GETFOLDLEVEL:
        return SC_FOLDLEVELBASE;
    // search and target
    case SCI_SETSEARCHFLAGS:
        m_nSearchFlags = nParam;
        return 0;
    case SCI_GETSEARCHFLAGS:
        return m_nSearchFlags;
    case SCI_FORMATRANGE:
        // A null range ends a print job, which would be the time to free things kept from page to
        // page.
        if (!lParam)
            return 0;  // no layout is kept between pages
        {
            const SciRangeToFormat& format = *(const SciRangeToFormat*)lParam;
            // Printing uses the styles, so they must be ready up to the end of the range; a
            // negative end means the whole text.
            Colourise(format.chrg.cpMax < 0 ? m_buffer.Length() : (int)format.chrg.cpMax);
            return FormatRange(m_buffer, m_view.Styles(), m_view.m_nTabWidth, wParam != 0, format);
        }
    case SCI_FINDTEXT:
    {
        SciTextToFind* pFind = (SciTextToFind*)lParam;
        if (!pFind || !pFind->lpstrText)
            return -1;
        int nEnd = 0;
        int nHit = m_search.Find(pFind->chrg.cpMin, pFind->chrg.cpMax, pFind->lpstrText,
                                 (int)strlen(pFind->lpstrText), nParam, &nEnd);
        if (nHit < 0)
            return -1;
        pFind->chrgText.cpMin = nHit;
        pFind->chrgText.cpMax = nEnd;
        return nHit;
    }
    case SCI_SETTARGETSTART:
        m_nTargetStart = m_buffer.Clamp(nParam);
        return 0;
    case SCI_GETTARGETSTART:
        return m_nTargetStart;
    case SCI_SETTARGETEND:
        m_nTargetEnd = m_buffer.Clamp(nParam);
        return 0;
    case SCI_GETTARGETEND:
        return m_nTargetEnd;
    case SCI_TARGETFROMSELECTION:
        m_nTargetStart = SelStart();
        m_nTargetEnd = SelEnd();
        return 0;
    case SCI_SEARCHINTARGET:
    {
        if (!pText || nParam < 0)
            return -1;
        int nEnd = 0;
        // A hit shrinks the target to the text found, ready for SCI_REPLACETARGET. A miss leaves
        // it alone, so the caller can try another text in the same range.
        int nHit = m_search.Find(m_nTargetStart, m_nTargetEnd, pText, nParam, m_nSearchFlags, &nEnd);
        if (nHit < 0)
            return -1;
        m_nTargetStart = nHit;
        m_nTargetEnd = nEnd;
        return nHit;
    }
    case SCI_REPLACETARGET:
    case SCI_REPLACETARGETRE:
    {
        // A null text is allowed with length 0 alone, where it means deleting the target. This
        // also keeps strlen below from getting a null pointer.
        if (!pText && nParam != 0)
            return 0;
        int nLength = nParam < 0 ? (int)strlen(pText) : nParam;
        std::string strText(pText ? pText : "", nLength);
        // The replacement is worked out while the text found is still in the buffer; ReplaceTarget
        // changes it only afterwards.
        if (uMsg == SCI_REPLACETARGETRE)
            strText = m_search.Substitute(strText.data(), (int)strText.size());
        return ReplaceTarget(strText);
    }
    // styles
    case SCI_STYLESETFORE:
    case SCI_STYLESETBACK:
    case SCI_STYLESETBOLD:
    case SCI_STYLESETITALIC:
    case SCI_STYLESETSIZE:
    case SCI_STYLESETFONT:
    case SCI_STYLESETUNDERLINE:
        return StyleMessage(uMsg, wParam, lParam);
    case SCI_STYLECLEARALL:
        m_view.Styles().ClearAll();
        m_view.Invalidate();
        Redraw();
        return 0;
    case SCI_CLEARDOCUMENTSTYLE:
        m_buffer.SetStyles(0, m_buffer.Length(), 0);
        // With nothing counted as styled, the next Colourise starts from the beginning of the
        // text.
        m_buffer.SetEndStyled(0);
        m_view.Invalidate();
        return 0;
    case SCI_GETSTYLEAT:
        if (nParam < 0 || nParam >= m_buffer.Length())
            return 0;
        // The character may lie beyond what has been coloured so far, so its style is worked out
        // before it is read.
        Colourise(nParam + 1);
        return m_buffer.StyleAt(nParam);
    case SCI_GETENDSTYLED:
        return m_buffer.EndStyled();
    case SCI_STARTSTYLING:
        m_nStylingPos = m_buffer.Clamp(nParam);
        return 0;
    case SCI_SETSTYLING:
        if (nParam > 0 && lParam >= 0 && lParam < 128)
        {
            m_buffer.SetStyles(m_nStylingPos, nParam, (unsigned char)lParam);
            // Each call goes on where the last one ended, so after one SCI_STARTSTYLING a caller
            // can style one stretch after another. The end of the styled part is only ever moved
            // forward here.
            m_nStylingPos = m_buffer.Clamp(m_nStylingPos + nParam);
            m_buffer.SetEndStyled(std::max(m_buffer.EndStyled(), m_nStylingPos));
            m_view.Invalidate();
            Redraw();
        }
        return 0;
    case SCI_SETLINESTATE:
        if (nParam >= 0 && nParam < m_buffer.Lines())
            m_buffer.LineData().SetState(nParam, (int)lParam);
        return 0;
    case SCI_GETLINESTATE:
        return nParam >= 0 && nParam < m_buffer.Lines() ? m_buffer.LineData().State(nParam) : 0;
    case SCI_SETLEXER:
        m_nLexer = nParam;
        // Another lexer makes all styles out of date; they are worked out again as they are
        // needed. New keywords do the same.
        m_buffer.SetEndStyled(0);
        m_view.Invalidate();
        Redraw();
        return 0;
    case SCI_GETLEXER:
        return m_nLexer;
    case SCI_COLOURISE:
        // The start can only move the styled end back. Moving it forward would count text as
        // styled that no lexer has seen.
        m_buffer.SetEndStyled(std::min(m_buffer.EndStyled(), m_buffer.Clamp(nParam)));
        Colourise((int)lParam < 0 ? m_buffer.Length() : (int)lParam);
        m_view.Invalidate();
        Redraw();
        return 0;
    case SCI_SETKEYWORDS:
        m_keywords.Set(nParam, pText);
        m_buffer.SetEndStyled(0);
        m_view.Invalidate();
        Redraw();
        return 0;
    case SCI_TEXTWIDTH:
        // A null text or an unknown style number measures as 0.
        return pText && m_view.Styles().Style(nParam) ? m_view.TextWidth(nParam, pText, (int)strlen(pText)) : 0;
    case SCI_TEXTHEIGHT:
        return m_view.LineHeight();
    // margins and markers
    case SCI_SETMARGINTYPEN:
    case SCI_SETMARGINWIDTHN:
    case SCI_SETMARGINMASKN:
    case SCI_SETMARGINSENSITIVEN:
        // There are three margins; other numbers are ignored by the set messages and answered with
        // 0 by the get ones.
        if (wParam < 3)
        {
            SMargin& margin = m_view.m_margins[wParam];
            if (uMsg == SCI_SETMARGINTYPEN)
                margin.nType = (int)lParam;
            else if (uMsg == SCI_SETMARGINWIDTHN)
                margin.nWidth = std::max(0, std::min((int)lParam, 2000));
            else if (uMsg == SCI_SETMARGINMASKN)
                margin.nMask = (int)lParam;
            else
                margin.bSensitive = lParam != 0;
            m_view.Invalidate();
            // Margins take room from the text, so the horizontal page changes with them.
            UpdateScrollBars();
            Redraw();
        }
        return 0;
    case SCI_GETMARGINTYPEN:
        return wParam < 3 ? m_view.m_margins[wParam].nType : 0;
    case SCI_GETMARGINWIDTHN:
        return wParam < 3 ? m_view.m_margins[wParam].nWidth : 0;
    case SCI_GETMARGINMASKN:
        return wParam < 3 ? m_view.m_margins[wParam].nMask : 0;
    case SCI_GETMARGINSENSITIVEN:
        return wParam < 3 ? m_view.m_margins[wParam].bSensitive : 0;
    case SCI_MARKERDEFINE:
    case SCI_MARKERADD:
    case SCI_MARKERDELETE:
    case SCI_MARKERDELETEALL:
    case SCI_MARKERGET:
    case SCI_MARKERNEXT:
    case SCI_MARKERPREVIOUS:
        return MarkerMessage(uMsg, wParam, lParam);
    // view
    case SCI_SETWRAPMODE:
        m_view.m_bWrap = (wParam & 0xFF) != 0;
        m_view.Invalidate();
        // Wrapped text has no sideways scrolling, so an offset left over from before would hide
        // its left edge for good.
        if (m_view.m_bWrap)
            m_view.m_nXOffset = 0;
        UpdateScrollBars();
        Redraw();
        return 0;
    case SCI_GETWRAPMODE:
        return m_view.m_bWrap;
    case SCI_SETXOFFSET:
        m_view.m_nXOffset = m_view.m_bWrap ? 0 : std::max(0, nParam);
        UpdateScrollBars();
        Redraw();
        return 0;
    case SCI_GETXOFFSET:
        return m_view.m_nXOffset;
    case SCI_LINESCROLL:
        // The columns count in blanks' widths and are ignored while wrapping; the lines are
        // limited in ScrollToLine.
        if (!m_view.m_bWrap)
            m_view.m_nXOffset = std::max(0, m_view.m_nXOffset + nParam * m_view.SpaceWidth());
        ScrollToLine(m_view.m_nTopLine + (int)lParam);
        return 0;
    case SCI_GETFIRSTVISIBLELINE:
        return m_view.m_nTopLine;
    case SCI_SETTABWIDTH:
        if (nParam > 0 && nParam < 100)
            m_view.m_nTabWidth = nParam;
        m_view.Invalidate();
        Redraw();
        return 0;
    case SCI_SETCARETPERIOD:
        // A negative period is taken as 0, with which ResetCaretBlink starts no timer.
        m_nCaretPeriod = std::max(0, nParam);
        ResetCaretBlink();
        return 0;
    case SCI_SETSELBACK:
        if (wParam)
            m_view.m_clrSelBack = (COLORREF)lParam;
        return 0;
    case SCI_SETCARETFORE:
        m_view.m_clrCaret = (COLORREF)wParam;
        return 0;
    case SCI_SETMODEVENTMASK:
        m_nModEventMask = nParam;
        return 0;
    case SCI_GETMODEVENTMASK:
        return m_nModEventMask;
    case SCI_SETINDENTATIONGUIDES:
        m_view.m_nIndentGuides = nParam;
        Redraw();
        return 0;
    case SCI_SETINDENT:
        if (nParam >= 0 && nParam < 100)
            m_view.m_nIndent = nParam;
        Redraw();
        return 0;
    // accepted without effect here: no folding
    case SCI_SETSTYLEBITS:
    case SCI_SETPROPERTY:
    case SCI_SETFOLDFLAGS:
    case SCI_TOGGLEFOLD:
    case SCI_SETSELFORE:
        return 0;
    }
    bHandled = false;
    return 0;
}
