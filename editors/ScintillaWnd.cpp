/*
 * Drives a Scintilla control by window messages: the text, caret and selection live in the
 * control, and the methods ask for them afresh. The object itself keeps the margin flags and the
 * search flags, which Search, ReplaceSearchedText and ReplaceAll share. The DLL has to be loaded
 * before Create, and Init comes after Create because it sends the messages that set up folding,
 * colours and line ends. A successful search leaves its hit selected, and ReplaceSearchedText then
 * works on that selection. The paste limit is checked in WindowProc and in PasteText.
 */
#include "editors/ScintillaWnd.h"
#include "app/Tokenizer.h"
#include "model/PasteLimit.h"
#include "scilexer/ScintillaMessages.h"

#include <memory>
#include <new>

IMPLEMENT_DYNAMIC(CScintillaWnd, CWnd)

namespace
{
// Tested in m_nSearchFlags to choose between the plain and the regular-expression replace message.
const int kRegexFlag = SCFIND_REGEXP;

// Extensions and their lexers; the first row that names an extension wins.
const struct
{
    const char* pszExtensions;
    int nLexer;
} kExtensionLexers[] = {
    { "py", 2 },
    { "c|cc|cpp|cxx|cs|h|hh|hpp|hxx|sma|dlg|rc|rc2|idl|odl|mak|js|java", 3 },
    { "htm|html|shtml|htt|cfm|tpl|hta", 4 },
    { "xml|gcl|xsl|svg|xul|xsd|dtd|xslt|axl", 5 },
    { "pl|pm|cgi|pod", 6 },
    { "sql|spec|body|sps|spb|sf|sp", 7 },
    { "vb|bas|frm|cls|ctl|pag|dsr|dob", 8 },
    { "properties", 9 },
    { "err", 10 },
    { "iface|mak", 11 },
    { "bat|cmd|nt", 12 },
    { "xcode", 13 },
    { "tex|sty", 14 },
    { "lua", 15 },
    { "diff", 16 },
    { "conf", 17 },
    { "pas|inc|pp", 18 },
    { "ave", 19 },
    { "ada|ads|adb", 20 },
    { "lsp|lisp|scm|smd|ss", 21 },
    { "rb", 22 },
    { "e", 23 },
    { "e", 24 },
    { "tcl", 25 },
    { "tab|spf", 26 },
    { "ant", 27 },
    { "vbs|dsm", 28 },
    { "asp|aspx", 29 },
    { "php|php3|php4", 30 },
    { "bc|cln", 31 },
    { "m", 32 },
    { "sol", 33 },
    { "asm", 34 },
    { "cpp", 35 },
    { "f|for|f90|f95", 36 },
    { "f77", 37 },
    { "css", 38 },
    { "pov", 39 },
    { "lt|lot", 40 },
    { "src|em", 41 },
};
}

// Loading the DLL registers the "Scintilla" window class that Create names, so the module must
// stay loaded as long as such windows exist.
HMODULE LoadScintillaDll(const char* pszPath)
{
    HMODULE hModule = ::LoadLibraryA(pszPath ? pszPath : "scilexer.dll");
    if (!hModule)
        ::GetLastError();  // nobody is told
    return hModule;
}

// There is no window yet, so these are remembered states only. ShowLineNumbers does nothing when
// its flag already has the wanted value, so m_bLineNumbers has to agree with the control.
CScintillaWnd::CScintillaWnd()
    : m_bLineNumbers(FALSE), m_bSelectionMargin(TRUE), m_bFoldMargin(FALSE), m_nSearchFlags(0)
{
}

CScintillaWnd::~CScintillaWnd() = default;

BOOL CScintillaWnd::Create(const char* pszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParent, UINT nID)
{
    return CWnd::CreateEx(WS_EX_CLIENTEDGE, "Scintilla", pszWindowName, dwStyle, rect, pParent, nID);
}

// NULL leaves the text as it is, but the caret still goes to the start and the focus to the
// editor.
void CScintillaWnd::SetText(const char* pszText)
{
    if (pszText)
        Sci(SCI_SETTEXT, 0, (LPARAM)pszText);
    GotoPosition(0);
    SetFocus();
}

char* CScintillaWnd::GetTextBuffer()
{
    LRESULT nLength = Sci(SCI_GETLENGTH);
    // The upper bound keeps nLength + 1 within a signed 32-bit value. A length of 0 goes on and
    // gives a buffer with just the terminating zero.
    if (nLength < 0 || nLength >= 0x7FFFFFFF)
        return nullptr;
    char* pBuffer = new (std::nothrow) char[nLength + 1];
    if (!pBuffer)
        return nullptr;
    // Leaves a valid empty string if the message writes nothing.
    pBuffer[0] = '\0';
    Sci(SCI_GETTEXT, nLength + 1, (LPARAM)pBuffer);
    return pBuffer;
}

void CScintillaWnd::GetText(CString& strText)
{
    // GetTextBuffer hands over a new[] array, which the unique_ptr frees. The explicit length
    // keeps text that follows an embedded zero byte; without a buffer strText keeps its old value.
    std::unique_ptr<char[]> pBuffer(GetTextBuffer());
    if (pBuffer)
        strText = CString(pBuffer.get(), (int)Sci(SCI_GETLENGTH));
}

BOOL CScintillaWnd::SetLexerFromFileName(const char* pszFileName)
{
    // Without a name the current lexer stays, and this counts as success.
    if (!pszFileName || !*pszFileName)
        return TRUE;
    CString strName = pszFileName;
    // The part after the last dot chooses the lexer: "a.b.py" looks up "py". A name without a dot
    // is looked up whole, so a file called "conf" gets lexer 17.
    int nDot = strName.ReverseFind('.');
    SetLexer(LexerFromExtension(nDot >= 0 ? strName.Mid(nDot + 1) : strName));
    return TRUE;
}

BOOL CScintillaWnd::SaveToFile(const char* pszPath)
{
    HANDLE hFile = ::CreateFileA(pszPath, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (hFile == INVALID_HANDLE_VALUE)
        return FALSE;
    std::unique_ptr<char[]> pBuffer(GetTextBuffer());
    DWORD nLength = pBuffer ? (DWORD)Sci(SCI_GETLENGTH) : 0, nWritten = 0;
    BOOL bOk = TRUE;
    if (nLength)
        bOk = ::WriteFile(hFile, pBuffer.get(), nLength, &nWritten, nullptr) && nWritten == nLength;
    bOk = ::WriteFile(hFile, "", 1, &nWritten, nullptr) && bOk;  // the text ends in one zero byte
    ::CloseHandle(hFile);
    return bOk;
}

// Compares whole entries, ignoring case, from the top row down: "MAK" is found in the row of lexer
// 3, so the later row of lexer 11 is not reached. No match gives SCLEX_NULL.
int CScintillaWnd::LexerFromExtension(const char* pszExtension)
{
    CString strExtension = pszExtension ? pszExtension : "";
    for (const auto& row : kExtensionLexers)
    {
        CTokenizer tokens(row.pszExtensions, "|");
        while (tokens.HasMoreTokens())
            if (tokens.NextToken().CompareNoCase(strExtension) == 0)
                return row.nLexer;
    }
    return SCLEX_NULL;
}

// Starts at 1 and adds one for each decimal digit, so 100 lines give 4.
int CScintillaWnd::GetLineNumberDigits()
{
    int nCount = (int)Sci(SCI_GETLINECOUNT);
    if (nCount <= 0)
        return 1;
    int nDigits = 1;
    for (; nCount > 0; nCount /= 10)
        ++nDigits;
    return nDigits;
}

// Measured with the font of the line-number style, so a change to that style changes the width.
// With 100 lines and a "9" that is 8 pixels wide this is (4 + 1) * 8 = 40, and ShowLineNumbers
// adds 4.
int CScintillaWnd::GetLineNumberWidth()
{
    return (GetLineNumberDigits() + 1) * (int)Sci(SCI_TEXTWIDTH, STYLE_LINENUMBER, (LPARAM)"9");
}

void CScintillaWnd::ShowLineNumbers(BOOL bShow)
{
    // The width is computed only when the margin goes from hidden to shown; a repeated call with
    // the same value does not measure again.
    if (bShow == m_bLineNumbers)
        return;
    Sci(SCI_SETMARGINWIDTHN, 0, bShow ? GetLineNumberWidth() + 4 : 0);
    m_bLineNumbers = bShow;
}

void CScintillaWnd::ShowSelectionMargin(BOOL bShow)
{
    m_bSelectionMargin = bShow;
    Sci(SCI_SETMARGINWIDTHN, 1, bShow ? 16 : 0);
}

void CScintillaWnd::ShowFoldMargin(BOOL bShow)
{
    m_bFoldMargin = bShow;
    Sci(SCI_SETMARGINWIDTHN, 2, bShow ? 16 : 0);
}

// Paste() also comes through here, since it sends SCI_PASTE to this window. The read-only test
// stands before the limit test, so a read-only editor gets the message passed on without the
// clipboard being checked. The selection's length is handed over because a paste replaces the
// selection.
LRESULT CScintillaWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if ((message == SCI_PASTE || CPasteLimit::IsPasteMessage(message, wParam)) && !Sci(SCI_GETREADONLY) &&
        !CPasteLimit::AllowsClipboard(Sci(SCI_GETLENGTH), GetSelectionEnd() - GetSelectionStart()))
        return 0;
    return CWnd::WindowProc(message, wParam, lParam);
}

void CScintillaWnd::Cut() { Sci(SCI_CUT); }
void CScintillaWnd::Copy() { Sci(SCI_COPY); }
void CScintillaWnd::Paste() { Sci(SCI_PASTE); }

void CScintillaWnd::PasteText(const CString& strText)
{
    // This text goes in by SCI_REPLACESEL instead of SCI_PASTE, so the read-only state and the
    // limit are checked here.
    if (Sci(SCI_GETREADONLY) ||
        !CPasteLimit::Allows(Sci(SCI_GETLENGTH), GetSelectionEnd() - GetSelectionStart(), strText.GetLength()))
        return;
    ReplaceSel(strText);
}

void CScintillaWnd::Clear() { Sci(SCI_CLEAR); }
void CScintillaWnd::Undo() { Sci(SCI_UNDO); }
void CScintillaWnd::Redo() { Sci(SCI_REDO); }
BOOL CScintillaWnd::CanUndo() { return Sci(SCI_CANUNDO) != 0; }
BOOL CScintillaWnd::CanRedo() { return Sci(SCI_CANREDO) != 0; }
BOOL CScintillaWnd::CanPaste() { return Sci(SCI_CANPASTE) != 0; }
void CScintillaWnd::SelectAll() { Sci(SCI_SELECTALL); }
void CScintillaWnd::SetSel(int nStart, int nEnd) { Sci(SCI_SETSEL, nStart, nEnd); }
// Only the low byte of the flag is sent, as in SetReadOnly: TRUE gives 1, but a value of 0x100
// would give 0.
void CScintillaWnd::SetWrapMode(BOOL bWrap) { Sci(SCI_SETWRAPMODE, bWrap & 0xFF); }

// Scintilla counts lines from 0, the callers of this method from 1.
int CScintillaWnd::GetCurrentLine()
{
    return (int)Sci(SCI_LINEFROMPOSITION, Sci(SCI_GETCURRENTPOS)) + 1;
}

// SCI_GETCOLUMN counts a tab by its width: with the tab width of 3 set in Init, a caret just after
// a leading tab is in column 3 + 1 = 4.
int CScintillaWnd::GetCurrentColumn()
{
    return (int)Sci(SCI_GETCOLUMN, Sci(SCI_GETCURRENTPOS)) + 1;
}

int CScintillaWnd::GetCurrentPosition() { return (int)Sci(SCI_GETCURRENTPOS); }

CPoint CScintillaWnd::PointFromPosition(int nPosition)
{
    return CPoint((int)Sci(SCI_POINTXFROMPOSITION, 0, nPosition), (int)Sci(SCI_POINTYFROMPOSITION, 0, nPosition));
}

int CScintillaWnd::GetCurrentStyle() { return (int)Sci(SCI_GETSTYLEAT, Sci(SCI_GETCURRENTPOS)); }

int CScintillaWnd::GetCurrentFoldLevel()
{
    // The low twelve bits hold the level number, which starts at 1024; a raw number of 1026 gives
    // 2. The flag bits above them are cut off.
    return ((int)Sci(SCI_GETFOLDLEVEL, GetCurrentLine()) & 0xFFF) - 1024;
}

void CScintillaWnd::StyleSetFont(int nStyle, const char* pszFace) { Sci(SCI_STYLESETFONT, nStyle, (LPARAM)pszFace); }
void CScintillaWnd::StyleSetSize(int nStyle, int nPoints) { Sci(SCI_STYLESETSIZE, nStyle, nPoints); }
void CScintillaWnd::StyleSetFore(int nStyle, COLORREF clr) { Sci(SCI_STYLESETFORE, nStyle, clr); }
void CScintillaWnd::StyleSetBack(int nStyle, COLORREF clr) { Sci(SCI_STYLESETBACK, nStyle, clr); }
void CScintillaWnd::StyleSetBold(int nStyle, BOOL bBold) { Sci(SCI_STYLESETBOLD, nStyle, bBold); }
void CScintillaWnd::StyleSetItalic(int nStyle, BOOL bItalic) { Sci(SCI_STYLESETITALIC, nStyle, bItalic); }
void CScintillaWnd::StyleSetUnderline(int nStyle, BOOL bUnderline) { Sci(SCI_STYLESETUNDERLINE, nStyle, bUnderline); }
BOOL CScintillaWnd::GetOvertype() { return (BOOL)Sci(SCI_GETOVERTYPE); }
void CScintillaWnd::SetOvertype(BOOL bOvertype) { Sci(SCI_SETOVERTYPE, bOvertype); }

void CScintillaWnd::Init()
{
    Sci(SCI_CLEARDOCUMENTSTYLE);
    // Seven bits give the style numbers 0 to 127.
    Sci(SCI_SETSTYLEBITS, 7);
    Sci(SCI_SETINDENTATIONGUIDES, TRUE);
    Sci(SCI_SETTABWIDTH, 3);
    Sci(SCI_SETINDENT, 3);
    Sci(SCI_SETCARETPERIOD, 400);
    // Lexers read these properties as text, hence the string "1". Without "fold" a lexer computes
    // no fold levels and the fold margin has nothing to show.
    for (const char* pszProperty : { "fold", "fold.html", "fold.html.preprocessor", "fold.comment", "fold.at.else",
                                     "fold.flags", "fold.preprocessor", "styling.within.preprocessor",
                                     "asp.default.language" })
        Sci(SCI_SETPROPERTY, (WPARAM)pszProperty, (LPARAM)"1");
    Sci(SCI_SETFOLDFLAGS, 16);
    // Bits 25 to 31 let margin 2 show the markers 25 to 31, which are defined below.
    Sci(SCI_SETMARGINMASKN, 2, (LPARAM)0xFE000000);
    // Modification notices are sent for inserted and deleted text only, not for style or fold
    // changes.
    Sci(SCI_SETMODEVENTMASK, SC_MOD_INSERTTEXT | SC_MOD_DELETETEXT);
    // Makes clicks in the fold margin reach the parent as notifications; ToggleFold takes the
    // margin and position of such a click.
    Sci(SCI_SETMARGINSENSITIVEN, 2, TRUE);
    Sci(SCI_MARKERDEFINE, 31, 7);
    Sci(SCI_MARKERDEFINE, 30, 8);
    for (int nMarker : { 29, 28, 25, 26, 27 })
        Sci(SCI_MARKERDEFINE, nMarker, 5);
    // A COLORREF has red in its lowest byte: 0xFF0000 is pure blue, and 0x0014C8 is red 200 with
    // green 20.
    const struct
    {
        int nStyle;
        COLORREF clr;
    } foregrounds[] = { { 0, 0x000000 }, { 2, 0x004000 }, { 5, 0xFF0000 }, { 6, 0x0014C8 },
                        { 9, 0xFF0000 }, { 10, 0x4000FF }, { 11, 0x000000 } };
    for (const auto& fore : foregrounds)
        Sci(SCI_STYLESETFORE, fore.nStyle, fore.clr);
    Sci(SCI_STYLESETBACK, STYLE_BRACELIGHT, 0x00FF00);
    // The conversion changes the line ends already in the text, the mode sets those typed later;
    // both are needed to keep the text at one kind.
    Sci(SCI_CONVERTEOLS, SC_EOL_LF);
    Sci(SCI_SETEOLMODE, SC_EOL_LF);
    Sci(SCI_SETSELECTIONSTART, (WPARAM)-1);
    Sci(SCI_SETSELECTIONEND, (WPARAM)-1);
    // Marker 0 is the bookmark. It lies outside the fold margin's mask, and its bit is the 1 that
    // HasBookmark and the two bookmark searches test.
    Sci(SCI_MARKERDEFINE, 0, 0);
    ShowLineNumbers(FALSE);
    ShowFoldMargin(TRUE);
    ShowSelectionMargin(TRUE);
}

// Looks at the character just before the caret. The match is highlighted together with it; without
// one, the pair of -1 takes an earlier highlight away.
void CScintillaWnd::HighlightBrace()
{
    int nPos = GetCurrentPosition();
    int nMatch = (int)Sci(SCI_BRACEMATCH, nPos - 1);
    if (nMatch >= 0)
        Sci(SCI_BRACEHIGHLIGHT, nPos - 1, nMatch);
    else
        Sci(SCI_BRACEHIGHLIGHT, (WPARAM)-1, -1);
}

// Clicks in other margins are ignored; the position is turned into its line, which is what the
// control folds.
void CScintillaWnd::ToggleFold(int nMargin, int nPosition)
{
    if (nMargin == 2)
        Sci(SCI_TOGGLEFOLD, Sci(SCI_LINEFROMPOSITION, nPosition));
}

// The end -1 stands for the end of the document, so the whole text is styled anew.
void CScintillaWnd::Colourise() { Sci(SCI_COLOURISE, 0, -1); }
void CScintillaWnd::AddBookmark(int nLine) { Sci(SCI_MARKERADD, nLine - 1, 0); }

void CScintillaWnd::DeleteBookmark(int nLine)
{
    if (HasBookmark(nLine))
        Sci(SCI_MARKERDELETE, nLine - 1, 0);
}

BOOL CScintillaWnd::HasBookmark(int nLine)
{
    return (Sci(SCI_MARKERGET, nLine - 1) & 1) != 0;
}

// Starts on the line after the caret's, so repeated calls move on, and does not wrap around. The
// result counts from 0, unlike the line numbers AddBookmark takes, and is -1 when no bookmark
// follows.
int CScintillaWnd::FindNextBookmark()
{
    int nLine = (int)Sci(SCI_MARKERNEXT, Sci(SCI_LINEFROMPOSITION, GetCurrentPosition()) + 1, 1);
    if (nLine >= 0)
        Sci(SCI_GOTOLINE, nLine);
    return nLine;
}

// The mirror of FindNextBookmark: starts on the line above the caret's and returns a line counted
// from 0, or -1.
int CScintillaWnd::FindPreviousBookmark()
{
    int nLine = (int)Sci(SCI_MARKERPREVIOUS, Sci(SCI_LINEFROMPOSITION, GetCurrentPosition()) - 1, 1);
    if (nLine >= 0)
        Sci(SCI_GOTOLINE, nLine);
    return nLine;
}

void CScintillaWnd::GotoLine(int nLine) { Sci(SCI_GOTOLINE, nLine - 1); }
void CScintillaWnd::LineScroll(int nColumns, int nLines) { Sci(SCI_LINESCROLL, nColumns, nLines); }
int CScintillaWnd::GetLineCount() { return (int)Sci(SCI_GETLINECOUNT); }
void CScintillaWnd::SetXOffset(int nPixels) { Sci(SCI_SETXOFFSET, nPixels); }
int CScintillaWnd::GetXOffset() { return (int)Sci(SCI_GETXOFFSET); }
void CScintillaWnd::SetReadOnly(BOOL bReadOnly) { Sci(SCI_SETREADONLY, bReadOnly & 0xFF); }
void CScintillaWnd::GotoPosition(int nPosition) { Sci(SCI_GOTOPOS, nPosition); }

// The order of the bounds sets the direction: with nFrom above nTo the control searches backward,
// which SearchBackward uses by passing 0 as nTo. A miss leaves caret, selection and focus alone.
BOOL CScintillaWnd::Search(const char* pszText, int nFrom, int nTo)
{
    if (!pszText)
        return FALSE;
    SciTextToFind find = { { nFrom, nTo }, pszText, { 0, 0 } };
    if (Sci(SCI_FINDTEXT, m_nSearchFlags, (LPARAM)&find) < 0)
        return FALSE;
    SetFocus();
    GotoPosition(find.chrgText.cpMin);
    // The selected hit is where the next SearchForward or SearchBackward starts from, and what
    // ReplaceSearchedText replaces.
    SetSel(find.chrgText.cpMin, find.chrgText.cpMax);
    return TRUE;
}

BOOL CScintillaWnd::SearchForward(const char* pszText)
{
    // from the end of the selection, so that the hit just after it is found
    return Search(pszText, GetSelectionEnd(), (int)Sci(SCI_GETLENGTH));
}

BOOL CScintillaWnd::SearchBackward(const char* pszText)
{
    // hits that end at the selection's start count
    int nStart = GetSelectionStart();
    return Search(pszText, nStart < 0 ? GetCurrentPosition() : nStart, 0);
}

void CScintillaWnd::ReplaceSearchedText(const char* pszText)
{
    if (!pszText)
        return;
    Sci(SCI_TARGETFROMSELECTION);
    // The regular-expression form fills \1 to \9 in the replacement with the groups of the last
    // search, so that search has to come directly before it.
    Sci((m_nSearchFlags & kRegexFlag) ? SCI_REPLACETARGETRE : SCI_REPLACETARGET, strlen(pszText), (LPARAM)pszText);
}

void CScintillaWnd::SetLexer(int nLexer) { Sci(SCI_SETLEXER, nLexer); }
int CScintillaWnd::GetSelectionStart() { return (int)Sci(SCI_GETSELECTIONSTART); }
int CScintillaWnd::GetSelectionEnd() { return (int)Sci(SCI_GETSELECTIONEND); }

CString CScintillaWnd::GetSelectedText()
{
    int nStart = GetSelectionStart(), nEnd = GetSelectionEnd();
    if (nEnd - nStart + 1 <= 0)
        return CString();
    // Room for the text, its terminating zero and one spare byte: a selection from 10 to 14 gets 6
    // bytes and returns 4 characters.
    std::unique_ptr<char[]> pBuffer(new (std::nothrow) char[nEnd - nStart + 2]);
    if (!pBuffer)
        return CString();
    pBuffer[0] = '\0';
    Sci(SCI_GETSELTEXT, 0, (LPARAM)pBuffer.get());
    return CString(pBuffer.get(), nEnd - nStart);
}

// Replaces hit by hit from front to back and returns the count. Each search starts behind the last
// replacement, so inserted text is not searched again: "a" to "bb" in "aXa" hits at 0, goes on
// from 2, hits at 3 and ends with "bbXbb" and 2.
int CScintillaWnd::ReplaceAll(const char* pszText, const char* pszReplacement, BOOL bInSelection)
{
    // an empty text would be found everywhere without end: it replaces nothing
    if (!pszText || !*pszText || !pszReplacement)
        return 0;
    // Searches in a target take their flags from this setting, while SCI_FINDTEXT in Search gets
    // them with the call.
    Sci(SCI_SETSEARCHFLAGS, m_nSearchFlags);
    int nLength = (int)strlen(pszText), nCount = 0;
    int nFrom = bInSelection ? GetSelectionStart() : 0;
    for (;;)
    {
        // Asked anew in each round, because a replacement of another length moves the end.
        int nEnd = bInSelection ? GetSelectionEnd() : (int)Sci(SCI_GETTEXTLENGTH);
        if (nFrom > nEnd)
            break;
        Sci(SCI_SETTARGETSTART, nFrom);
        Sci(SCI_SETTARGETEND, nEnd);
        int nHit = (int)Sci(SCI_SEARCHINTARGET, nLength, (LPARAM)pszText);
        if (nHit < 0 || nHit >= nEnd)
            break;
        // Must be read before the replacement, which makes the target span the new text.
        bool bEmptyHit = Sci(SCI_GETTARGETEND) == nHit;
        UINT uReplace = (m_nSearchFlags & kRegexFlag) ? SCI_REPLACETARGETRE : SCI_REPLACETARGET;
        // The returned length is used to go on, since a filled-in \1 can make the inserted text
        // longer or shorter than pszReplacement.
        int nReplaced = (int)Sci(uReplace, strlen(pszReplacement), (LPARAM)pszReplacement);
        ++nCount;
        // after an empty hit the next search starts one character further
        nFrom = nHit + nReplaced + (bEmptyHit ? 1 : 0);
    }
    return nCount;
}

void CScintillaWnd::ReplaceSel(const char* pszText) { Sci(SCI_REPLACESEL, 0, (LPARAM)pszText); }

// No place is kept between calls: the caller passes the returned position as nStart to get the
// next page.
long CScintillaWnd::FormatRange(HDC hdc, HDC hdcTarget, const RECT& rcArea, const RECT& rcPage, long nStart,
                                BOOL bDraw)
{
    SciRangeToFormat format = {hdc, hdcTarget, {rcArea.left, rcArea.top, rcArea.right, rcArea.bottom},
                               {rcPage.left, rcPage.top, rcPage.right, rcPage.bottom}, {nStart, -1}};
    return (long)Sci(SCI_FORMATRANGE, bDraw, (LPARAM)&format);
}
