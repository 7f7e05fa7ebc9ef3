/*
 * Colours HTML source in a rich edit control. The text is split into lines, each line yields spans
 * for tags, quotes and comments, Runs flattens them so that later spans win, and Paint applies the
 * result through the selection. ColourAll carries the State from line to line; ColourLine looks at
 * one row alone and is the quick answer to typing. OnChar sets the format or m_bNeedsRecolour
 * before the control takes the character, and OnChange recolours after it. Positions count a line
 * break as one character throughout, as the control does.
 */
#include "editors/HtmlRichEditCtrl.h"
#include <algorithm>
#include <cstring>
#include <string>
#include "app/BasedApp.h"
#include "editors/PlainTextConversion.h"
#include "editors/RichEditUndoPause.h"

IMPLEMENT_DYNAMIC(CHtmlRichEditCtrl, CRichEditCtrl)

BEGIN_MESSAGE_MAP(CHtmlRichEditCtrl, CRichEditCtrl)
    ON_WM_CREATE()
    ON_WM_CHAR()
    ON_WM_GETDLGCODE()
    ON_CONTROL_REFLECT(EN_CHANGE, OnChange)
    ON_WM_TIMER()
END_MESSAGE_MAP()

namespace
{
const UINT_PTR kColourTimer = 100;

int Setting(const char* pszKey, int nDefault)
{
    return g_pBasedApp ? g_pBasedApp->GetSettingInt("Settings", pszKey, nDefault) : nDefault;
}

void InitFormat(CHARFORMAT2A& cf, COLORREF cr)
{
    std::memset(&cf, 0, sizeof cf);
    cf.cbSize = sizeof cf;
    // the effects named too: a control may start bold (Wine's does), and no kind is
    cf.dwMask = CFM_COLOR | CFM_FACE | CFM_SIZE | CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_STRIKEOUT;
    // Heights are in twentieths of a point: 200 is 10 points.
    cf.yHeight = 200;
    cf.crTextColor = cr;
    std::strcpy(cf.szFaceName, "Courier New");
}

// EM_STREAMIN from a file handle.
DWORD CALLBACK FileStreamInCallback(DWORD_PTR dwCookie, LPBYTE pb, LONG cb, LONG* pcb)
{
    DWORD nRead = 0;
    // A result other than 0 stops the stream. At the end of the file the read succeeds with 0
    // bytes, which ends it normally.
    const BOOL bOk = ::ReadFile((HANDLE)dwCookie, pb, (DWORD)cb, &nRead, nullptr);
    *pcb = (LONG)nRead;
    return bOk ? 0 : 1;
}

int Find(const CString& s, const char* pszWhat, int nFrom)
{
    // Callers step past a match and may land behind the end of the line; that counts as not found.
    return nFrom > s.GetLength() ? -1 : s.Find(pszWhat, nFrom);
}
}

CHtmlRichEditCtrl::CHtmlRichEditCtrl() : m_bColour(Setting("m_bUseColorHtml", 1) != 0)
{
    // Colours are COLORREF values, red in the lowest byte: 255 is red, 0x800000 dark blue,
    // 0x008000 green. With colouring off the four formats are black.
    InitFormat(m_cfTag, m_bColour ? (COLORREF)Setting("clrTag", 255) : 0);
    InitFormat(m_cfText, m_bColour ? (COLORREF)Setting("clrText", 0) : 0);
    InitFormat(m_cfQuote, m_bColour ? (COLORREF)Setting("clrQuote", 0x800000) : 0);
    InitFormat(m_cfComment, m_bColour ? (COLORREF)Setting("clrComment", 0x008000) : 0);
}

const CHARFORMAT2A& CHtmlRichEditCtrl::GetFormat(int nFormat) const
{
    switch (nFormat)
    {
    case formatTag: return m_cfTag;
    case formatQuote: return m_cfQuote;
    case formatComment: return m_cfComment;
    default: return m_cfText;
    }
}

// Adds a span from each opening mark to its closing one, ends exclusive, and returns TRUE when the
// last one stays open, its span then reaching the end of the line. With tag marks, a line start of
// 10 and the text <b>x<i the spans are 10 to 13 and 14 to 16, and the result is TRUE.
BOOL CHtmlRichEditCtrl::ColourPairs(const char* pszOpen, const char* pszClose, const CString& strLine,
                                    int nLineStart, int nOffset, int nFormat, std::vector<Span>& spans)
{
    const int nOpen = (int)std::strlen(pszOpen), nClose = (int)std::strlen(pszClose);
    int p = Find(strLine, pszOpen, nOffset);
    while (p >= 0)
    {
        const int c = Find(strLine, pszClose, p + nOpen);
        if (c < 0)
        {
            spans.push_back({nLineStart + p, nLineStart + strLine.GetLength(), nFormat});
            return TRUE;
        }
        spans.push_back({nLineStart + p, nLineStart + c + nClose, nFormat});
        p = Find(strLine, pszOpen, c + nOpen);
    }
    return FALSE;
}

// The order is the precedence: in Runs a quote covers the tag around it and a comment covers both.
// The state is set afresh from what this part of the line leaves open, except for bInTag when
// bKeepInTag is set.
void CHtmlRichEditCtrl::ColourThreePairs(const CString& strLine, int nLineStart, int nOffset, State& state,
                                         BOOL bKeepInTag, std::vector<Span>& spans)
{
    const BOOL bTag = ColourPairs("<", ">", strLine, nLineStart, nOffset, formatTag, spans);
    if (!bKeepInTag)
        state.bInTag = bTag;
    state.bInQuote = ColourPairs("\"", "\"", strLine, nLineStart, nOffset, formatQuote, spans);
    state.bInComment = ColourPairs("<!", ">", strLine, nLineStart, nOffset, formatComment, spans);
}

void CHtmlRichEditCtrl::ColourLineSpans(const CString& strLine, int nLineStart, std::vector<Span>& spans)
{
    if (strLine.IsEmpty())
        return;
    spans.push_back({nLineStart, nLineStart + strLine.GetLength(), formatText});
    if (strLine.Find("<!") >= 0 || strLine.Find('"') >= 0 || strLine.Find('<') >= 0)
    {
        // The state is thrown away: a single line knows nothing of its neighbours.
        State state;
        ColourThreePairs(strLine, nLineStart, 0, state, FALSE, spans);
    }
}

// Colours a line as the continuation of what the lines before it left open, and leaves in state
// what it leaves open itself. An empty line changes nothing, so an open tag or comment carries on
// across it.
void CHtmlRichEditCtrl::ColourAllLine(const CString& strLine, int s, State& state, std::vector<Span>& spans)
{
    if (strLine.IsEmpty())
        return;
    const int nLength = strLine.GetLength();
    BOOL bHandled = FALSE;
    if (state.bInComment)
    {
        const int g = strLine.Find('>');
        if (g < 0)
            spans.push_back({s, s + nLength, formatComment});
        else
        {
            spans.push_back({s, s + std::min(g + 3, nLength), formatComment});
            ColourThreePairs(strLine, s, g + 3, state, FALSE, spans);
        }
        bHandled = TRUE;
    }
    if (state.bInTag)
    {
        const int g = strLine.Find('>');
        if (g < 0)
            spans.push_back({s, s + nLength, formatTag});
        else
        {
            spans.push_back({s, s + g + 1, formatTag});
            ColourThreePairs(strLine, s, g + 1, state, FALSE, spans);
        }
        bHandled = TRUE;
    }
    if (state.bInQuote)
    {
        const int j = strLine.Find('"');
        if (j < 0)
            spans.push_back({s, s + nLength, formatQuote});
        else
        {
            spans.push_back({s, s + j + 1, formatQuote});
            // The tag around the quote may go on after it. If a tag and a quote are open and the
            // line is y" b, the rest has no opening bracket, and without the keep flag the tag
            // would be taken as closed.
            ColourThreePairs(strLine, s, j + 1, state, state.bInTag, spans);
        }
    }
    else if (!bHandled)
        ColourThreePairs(strLine, s, 0, state, FALSE, spans);
    // A comment's opening mark also matches as a tag, so an open comment leaves bInTag set as
    // well. Clearing both lets the next line continue as a comment alone.
    if (state.bInComment)
        state.bInTag = state.bInQuote = FALSE;
}

// Writes the spans into one byte for each character, later ones over earlier ones, and collects
// equal neighbours. A tag from 0 to 6 with a quote from 2 to 4 gives tag 0 to 2, quote 2 to 4 and
// tag 4 to 6. Plain text yields no run, since Paint lays the text format first. Spans are cut to
// the text's length.
std::vector<CHtmlRichEditCtrl::Span> CHtmlRichEditCtrl::Runs(const std::vector<Span>& spans, int nLength)
{
    std::vector<unsigned char> format(std::max(nLength, 0), (unsigned char)formatText);
    for (const Span& span : spans)
    {
        const int nStart = std::max(span.nStart, 0), nEnd = std::min(span.nEnd, nLength);
        if (nStart < nEnd)
            std::memset(&format[nStart], span.nFormat, nEnd - nStart);
    }
    std::vector<Span> runs;
    for (int i = 0; i < nLength;)
    {
        int j = i;
        while (j < nLength && format[j] == format[i])
            j++;
        if (format[i] != formatText)
            runs.push_back({i, j, format[i]});
        i = j;
    }
    return runs;
}

void CHtmlRichEditCtrl::SplitLines(const CString& strText, std::vector<CString>& lines, std::vector<int>& starts)
{
    const char* p = strText;
    const int n = strText.GetLength();
    int nPosition = 0, i = 0;
    while (i <= n)
    {
        int j = i;
        while (j < n && p[j] != '\r' && p[j] != '\n')
            j++;
        lines.push_back(CString(p + i, j - i));
        starts.push_back(nPosition);
        // A break counts as one position even when it is a CR and LF pair: in ab, CR, LF, cd the
        // second line starts at 3. A text that ends in a break yields an empty last line, and an
        // empty text yields one empty line.
        nPosition += j - i + 1;
        if (j < n && p[j] == '\r' && j + 1 < n && p[j + 1] == '\n')
            j++;
        i = j + 1;
    }
}

CString CHtmlRichEditCtrl::GetPlainText() const
{
    return PlainTextOf(m_hWnd);
}

long CHtmlRichEditCtrl::LengthOf(HWND hWnd)
{
    // 1200 is the UTF-16 code page. Without GTL_USECRLF a break counts as one character, and the
    // terminator is not counted.
    GETTEXTLENGTHEX length = {GTL_NUMCHARS | GTL_PRECISE, 1200};
    return (long)::SendMessageW(hWnd, EM_GETTEXTLENGTHEX, (WPARAM)&length, 0);
}

CString CHtmlRichEditCtrl::PlainTextOf(HWND hWnd)
{
    const int nChars = (int)LengthOf(hWnd);
    std::wstring wide(nChars + 1, L'\0');
    // The buffer has room for the terminator, which the final resize cuts off. GT_DEFAULT leaves
    // breaks as single characters, so an index into the text is a position in the control.
    GETTEXTEX get = {(DWORD)((nChars + 1) * sizeof(wchar_t)), GT_DEFAULT, 1200, nullptr, nullptr};
    const int nGot = (int)::SendMessageW(hWnd, EM_GETTEXTEX, (WPARAM)&get, (LPARAM)&wide[0]);
    wide.resize(std::max(0, nGot));
    return Narrow(wide);
}

CString CHtmlRichEditCtrl::PlainRangeOf(HWND hWnd, long nFirst, long nLast)
{
    if (nLast <= nFirst)
        return CString();
    std::wstring wide(nLast - nFirst + 1, L'\0');
    TEXTRANGEW range = {{nFirst, nLast}, &wide[0]};
    wide.resize(std::max(0, (int)::SendMessageW(hWnd, EM_GETTEXTRANGE, 0, (LPARAM)&range)));
    return Narrow(wide);
}

CString CHtmlRichEditCtrl::Narrow(const std::wstring& wide)
{
    // One character of the control stays one character here, so positions agree.
    std::string narrow(wide.size(), '?');
    for (size_t i = 0; i < wide.size(); i++)
    {
        // Each character is converted alone into one byte. One that needs two bytes makes the call
        // fail and keeps its question mark.
        char c = '?';
        BOOL bDefault = FALSE;
        if (::WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, &wide[i], 1, &c, 1, "?", &bDefault) == 1)
            narrow[i] = c;
    }
    return CString(narrow.data(), (int)narrow.size());
}

void CHtmlRichEditCtrl::Paint(HWND hWnd, const std::vector<Span>& plain, const std::vector<Span>& runs) const
{
    // Colours are no edits: an undo takes back the text alone.
    const CRichEditUndoPause pause(hWnd);
    // Formatting works on the selection, so the user's is saved and put back. The plain ranges
    // come first, as they would wipe out the coloured runs.
    CHARRANGE saved;
    ::SendMessageA(hWnd, EM_EXGETSEL, 0, (LPARAM)&saved);
    for (const Span& range : plain)
        SetTextFormat(hWnd, range.nStart, range.nEnd);
    for (const Span& run : runs)
    {
        CHARRANGE range = {run.nStart, run.nEnd};
        ::SendMessageA(hWnd, EM_EXSETSEL, 0, (LPARAM)&range);
        ::SendMessageA(hWnd, EM_SETCHARFORMAT, SCF_SELECTION, (LPARAM)&GetFormat(run.nFormat));
    }
    ::SendMessageA(hWnd, EM_EXSETSEL, 0, (LPARAM)&saved);
}

void CHtmlRichEditCtrl::ColourAll()
{
    ColourAllOf(m_hWnd);
}

std::vector<CHtmlRichEditCtrl::Span> CHtmlRichEditCtrl::ColouredRuns(const CString& strText,
                                                                    std::vector<Span>* pLongLines)
{
    const int nColoured = std::min(strText.GetLength(), (int)kColouredLength);
    std::vector<CString> lines;
    std::vector<int> starts;
    SplitLines(strText, lines, starts);
    std::vector<Span> spans, longLines;
    State state;
    // A line that starts before the limit is read whole, and Runs cuts the excess. A long line is
    // read too, since it may open a tag or comment that the next lines continue; the text span
    // added for it at the end then hides its colours.
    for (size_t i = 0; i < lines.size() && starts[i] < nColoured; i++)
    {
        ColourAllLine(lines[i], starts[i], state, spans);
        if (lines[i].GetLength() > kColouredLineLength)
            longLines.push_back({starts[i], starts[i] + lines[i].GetLength(), formatText});
    }
    spans.insert(spans.end(), longLines.begin(), longLines.end());  // over the spans inside them
    if (pLongLines)
        *pLongLines = longLines;
    return Runs(spans, nColoured);
}

void CHtmlRichEditCtrl::SetTextFormat(HWND hWnd, int nFrom, int nTo) const
{
    CHARRANGE rest = {nFrom, nTo};
    ::SendMessageA(hWnd, EM_EXSETSEL, 0, (LPARAM)&rest);
    // Reads the range's present format and sets the text format only if something differs. An nTo
    // of -1 reaches to the end of the text.
    CHARFORMAT2A cf = {};
    cf.cbSize = sizeof cf;
    ::SendMessageA(hWnd, EM_GETCHARFORMAT, SCF_SELECTION, (LPARAM)&cf);
    // A mask bit left out: the characters differ in it. CFE_AUTOCOLOR is the bit of CFM_COLOR.
    const DWORD dwEffects = m_cfText.dwMask & (CFM_COLOR | CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_STRIKEOUT);
    const DWORD dwLook = dwEffects | (m_cfText.dwMask & (CFM_FACE | CFM_SIZE));
    // A text format whose mask names more than is compared here is set in any case, as its other
    // parts cannot be checked.
    const BOOL bSame = dwLook == m_cfText.dwMask && (cf.dwMask & dwLook) == dwLook &&
                       ((cf.dwEffects ^ m_cfText.dwEffects) & dwEffects) == 0 &&
                       (!(dwLook & CFM_COLOR) || cf.crTextColor == m_cfText.crTextColor) &&
                       (!(dwLook & CFM_FACE) || std::strcmp(cf.szFaceName, m_cfText.szFaceName) == 0) &&
                       (!(dwLook & CFM_SIZE) || cf.yHeight == m_cfText.yHeight);
    if (!bSame)
        ::SendMessageA(hWnd, EM_SETCHARFORMAT, SCF_SELECTION, (LPARAM)&m_cfText);
}

void CHtmlRichEditCtrl::ColourAllOf(HWND hWnd) const
{
    const int nFirstVisible = (int)::SendMessageA(hWnd, EM_GETFIRSTVISIBLELINE, 0, 0);
    ::SendMessageA(hWnd, WM_SETREDRAW, FALSE, 0);
    const CString strText = PlainTextOf(hWnd);
    const int nColoured = std::min(strText.GetLength(), (int)kColouredLength);
    // The text format goes on where a character differs from it: each change of a long line lays all of
    // it out again (seconds a megabyte). A line too long to colour and all past the coloured part count
    // as one range each, the rest of the coloured part as the ranges between the long lines.
    std::vector<Span> longLines, plain;
    const std::vector<Span> runs = ColouredRuns(strText, &longLines);
    // With 100 coloured characters and a long line from 30 to 60 the ranges are 0 to 30, 30 to 60,
    // 60 to 100 and 100 to the end. A long line that runs past the coloured part moves the start
    // of the last range to its own end.
    int nAt = 0;
    for (const Span& line : longLines)
    {
        if (line.nStart > nAt)
            plain.push_back({nAt, line.nStart, formatText});
        plain.push_back(line);
        nAt = line.nEnd;
    }
    if (nColoured > nAt)
        plain.push_back({nAt, nColoured, formatText});
    plain.push_back({std::max(nAt, nColoured), -1, formatText});
    Paint(hWnd, plain, runs);
    const int nNowVisible = (int)::SendMessageA(hWnd, EM_GETFIRSTVISIBLELINE, 0, 0);
    ::SendMessageA(hWnd, EM_LINESCROLL, 0, nFirstVisible - nNowVisible);
    ::SendMessageA(hWnd, WM_SETREDRAW, TRUE, 0);
    ::InvalidateRect(hWnd, nullptr, FALSE);
}

void CHtmlRichEditCtrl::ColourLine(int nLine)
{
    ColourLineOf(m_hWnd, nLine);
}

void CHtmlRichEditCtrl::ColourLineOf(HWND hWnd, int nLine) const
{
    // A negative line means the one with the caret. EM_LINELENGTH below takes a character
    // position, not a line number.
    if (nLine < 0)
        nLine = (int)::SendMessageA(hWnd, EM_EXLINEFROMCHAR, 0, -1);
    const int nStart = (int)::SendMessageA(hWnd, EM_LINEINDEX, nLine, 0);
    if (nStart < 0)
        return;
    const int nLength = (int)::SendMessageA(hWnd, EM_LINELENGTH, nStart, 0);
    // Each run makes the control lay the whole line out again (see ColourAllOf).
    if (IsInLongLine(hWnd, nStart, nStart + nLength))
        return;
    CString strLine = PlainRangeOf(hWnd, nStart, nStart + nLength);
    const int nBreak = strLine.FindOneOf("\r\n");
    if (nBreak >= 0)
        strLine = strLine.Left(nBreak);
    if (strLine.IsEmpty())
        return;
    std::vector<Span> spans;
    // Spans are counted from the start of the row and moved by nStart afterwards. A row inside a
    // comment of several lines is coloured by its own marks until the next ColourAll.
    ColourLineSpans(strLine, 0, spans);
    std::vector<Span> runs = Runs(spans, strLine.GetLength());
    for (Span& run : runs)
        run.nStart += nStart, run.nEnd += nStart;
    Paint(hWnd, {{nStart, nStart + strLine.GetLength(), formatText}}, runs);
}

BOOL CHtmlRichEditCtrl::IsInLongLine(HWND hWnd, long nStart, long nEnd)
{
    // A row of the control is a part of a line: the line's breaks are looked for around it.
    const long nLength = CRichEditCtrl::GetTextLength(hWnd);
    // Only the row and one limit's length on either side are read, so the cost does not grow with
    // the text. If no break or end of text turns up in that stretch on one side, the line is
    // longer than the limit anyway.
    const long nFrom = std::max(0L, nStart - (long)kColouredLineLength);
    const long nTo = std::min(nLength, nEnd + (long)kColouredLineLength);
    const CString strAround = PlainRangeOf(hWnd, nFrom, nTo);
    const char* p = strAround;
    const int n = strAround.GetLength();
    int a = std::min(n, (int)(nStart - nFrom)), b = std::min(n, (int)(nEnd - nFrom));
    while (a > 0 && p[a - 1] != '\r' && p[a - 1] != '\n')
        a--;
    while (b < n && p[b] != '\r' && p[b] != '\n')
        b++;
    const BOOL bStartFound = a > 0 || nFrom == 0, bEndFound = b < n || nTo == nLength;
    return !bStartFound || !bEndFound || b - a > kColouredLineLength;
}

void CHtmlRichEditCtrl::StreamInString(const CString& strText, BOOL bRtf)
{
    // The stream is read while StreamIn runs, so a local copy lives long enough and the caller's
    // string is left alone.
    CString strCopy = strText;
    EDITSTREAM es = {(DWORD_PTR)&strCopy, 0, StringStreamInCallback};
    StreamIn(bRtf ? SF_RTF : SF_TEXT, es);
}

void CHtmlRichEditCtrl::LoadFile(const char* lpszPath)
{
    if (!lpszPath || !*lpszPath)
        return;
    // A file that cannot be opened leaves the present text as it is. The handle stays open until
    // StreamIn returns, as the callback reads from it.
    HANDLE h = ::CreateFileA(lpszPath, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return;
    EDITSTREAM es = {(DWORD_PTR)h, 0, FileStreamInCallback};
    StreamIn(SF_TEXT, es);
    ::CloseHandle(h);
    ColourAll();
}

void CHtmlRichEditCtrl::EnableAutoColour(BOOL bEnable, UINT nPeriod)
{
    if (bEnable)
        ::SetTimer(m_hWnd, kColourTimer, nPeriod, nullptr);
    else
        ::KillTimer(m_hWnd, kColourTimer);
}

void CHtmlRichEditCtrl::SetFont(CHARFORMAT2A& cf, int nPoints, COLORREF cr, const char* lpszFace, BOOL bRecolour)
{
    // 12 points become 240. A null face gives an empty name, and a long one is cut to fit. With
    // bRecolour FALSE a caller can change several formats and recolour once.
    cf.yHeight = nPoints * 20;
    cf.crTextColor = cr;
    ::lstrcpynA(cf.szFaceName, lpszFace ? lpszFace : "", LF_FACESIZE);
    if (bRecolour)
        ColourAll();
}

void CHtmlRichEditCtrl::SetTagFont(int nPoints, COLORREF cr, const char* lpszFace, BOOL bRecolour)
{
    SetFont(m_cfTag, nPoints, cr, lpszFace, bRecolour);
}

void CHtmlRichEditCtrl::SetQuoteFont(int nPoints, COLORREF cr, const char* lpszFace, BOOL bRecolour)
{
    SetFont(m_cfQuote, nPoints, cr, lpszFace, bRecolour);
}

void CHtmlRichEditCtrl::SetCommentFont(int nPoints, COLORREF cr, const char* lpszFace, BOOL bRecolour)
{
    SetFont(m_cfComment, nPoints, cr, lpszFace, bRecolour);
}

void CHtmlRichEditCtrl::SetTextFont(int nPoints, COLORREF cr, const char* lpszFace, BOOL bRecolour)
{
    SetFont(m_cfText, nPoints, cr, lpszFace, bRecolour);
}

// These setters replace the whole structure, mask included, where SetFont changes only height,
// colour and face.
#define HTML_FORMAT_SETTER(name, member)                                        \
    void CHtmlRichEditCtrl::name(const CHARFORMAT2A& cf, BOOL bRecolour)        \
    {                                                                           \
        member = cf;                                                            \
        if (bRecolour)                                                          \
            ColourAll();                                                        \
    }
HTML_FORMAT_SETTER(SetTagFormat, m_cfTag)
HTML_FORMAT_SETTER(SetQuoteFormat, m_cfQuote)
HTML_FORMAT_SETTER(SetCommentFormat, m_cfComment)
HTML_FORMAT_SETTER(SetTextFormat, m_cfText)
#undef HTML_FORMAT_SETTER

void CHtmlRichEditCtrl::Prepare()
{
    // Without ENM_CHANGE the control sends no EN_CHANGE and OnChange would not run. The bits
    // already set are kept.
    SetEventMask(GetEventMask() | ENM_CHANGE);
    SendMessage(EM_SETCHARFORMAT, SCF_DEFAULT, (LPARAM)&m_cfText);
}

void CHtmlRichEditCtrl::PreSubclassWindow()
{
    // A control attached to an existing window has missed WM_CREATE, so it is prepared here. The
    // timer is not started on this path.
    Prepare();
}

int CHtmlRichEditCtrl::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CWnd::OnCreate(lpcs) == -1)
        return -1;
    Prepare();
    EnableAutoColour(TRUE, 10000);
    return 0;
}

void CHtmlRichEditCtrl::OnTimer(UINT_PTR nIDEvent)
{
    // The control gets the message first, as it may run timers of its own.
    Default();
    if (nIDEvent == kColourTimer)
        ColourAll();
}

BOOL CHtmlRichEditCtrl::IsAtEnd() const
{
    long nStart = 0, nEnd = 0;
    GetSel(nStart, nEnd);
    return nEnd >= GetTextLength();
}

void CHtmlRichEditCtrl::SetTyping(CHARFORMAT2A& cf)
{
    // With nothing selected this sets the format of the next character typed at the caret.
    SendMessage(EM_SETCHARFORMAT, SCF_SELECTION, (LPARAM)&cf);
}

void CHtmlRichEditCtrl::OnChar(UINT nChar, UINT, UINT)
{
    // Runs before Default, which inserts the character and so sets off OnChange: flag and typing
    // format have to be ready by then. At the end of the text the format is simply set, which
    // spares a recolouring; elsewhere the row is marked for one.
    const BOOL bAtEnd = IsAtEnd();
    if (nChar == VK_BACK || nChar == '.')
        m_bNeedsRecolour = TRUE;
    else if (nChar == '\r')
        ;
    else if (nChar == '"')
    {
        if (!bAtEnd)
            m_bNeedsRecolour = TRUE;
        else
        {
            SetTyping(m_cfQuote);
            m_bInQuote = !m_bInQuote;
        }
    }
    else if (nChar == '<' || nChar == '>')
    {
        if (!bAtEnd)
            m_bNeedsRecolour = TRUE;
        else if (!m_bInQuote)
        {
            // The format is set before the flag turns, so the closing bracket still gets the tag
            // colour and the character after it the text colour. Inside a quote brackets are left
            // in the quote's format.
            SetTyping(m_cfTag);
            m_bInTag = !m_bInTag;
        }
    }
    else
    {
        m_bNeedsRecolour = !bAtEnd;
        if (bAtEnd)
            SetTyping(m_bInQuote ? m_cfQuote : (m_bInTag ? m_cfTag : m_cfText));
    }
    Default();
}

void CHtmlRichEditCtrl::OnChange()
{
    if (!m_bColour || !m_bNeedsRecolour)
        return;
    SendMessage(WM_SETREDRAW, FALSE);
    // The flag is cleared only here, so changes made other than by typing cause no recolouring
    // unless a key has set it.
    ColourLine(-1);
    m_bNeedsRecolour = FALSE;
    SendMessage(WM_SETREDRAW, TRUE);
    ::InvalidateRect(m_hWnd, nullptr, FALSE);
}

void CHtmlRichEditCtrl::ReplaceRange(long nStart, long nEnd, const CString& strText)
{
    SetSel(nStart, nEnd);
    ReplaceSel(strText, TRUE);
}

void CHtmlRichEditCtrl::InsertTab()
{
    long nStart = 0, nEnd = 0;
    GetSel(nStart, nEnd);
    // The tab goes behind the selection, which is not replaced.
    ReplaceRange(nEnd, nEnd, "\t");
    if (m_bColour)
        ColourLine(-1);
}

void CHtmlRichEditCtrl::UndoTextChange(HWND hWnd, BOOL bRedo)
{
    // A control that keeps colour changes as steps of their own: step until the text differs. The
    // change is told once at the end: a recolouring on each step would add steps without end.
    const CString strBefore = PlainTextOf(hWnd);
    const LRESULT nMask = ::SendMessageA(hWnd, EM_GETEVENTMASK, 0, 0);
    ::SendMessageA(hWnd, EM_SETEVENTMASK, 0, nMask & ~ENM_CHANGE);
    const UINT nCan = bRedo ? EM_CANREDO : EM_CANUNDO, nDo = bRedo ? EM_REDO : EM_UNDO;
    BOOL bChanged = FALSE;
    // Stops at the first step that changes the text, when no step is left, or at the fixed limit.
    for (int nSteps = 0; nSteps < 100000 && !bChanged && ::SendMessageA(hWnd, nCan, 0, 0); nSteps++)
    {
        ::SendMessageA(hWnd, nDo, 0, 0);
        bChanged = PlainTextOf(hWnd) != strBefore;
    }
    ::SendMessageA(hWnd, EM_SETEVENTMASK, 0, nMask);
    // EN_CHANGE was held back above, so the parent is told by hand, and only if the text differs
    // and the control was set to report changes.
    if (bChanged && (nMask & ENM_CHANGE))
        ::SendMessageA(::GetParent(hWnd), WM_COMMAND, MAKEWPARAM(::GetDlgCtrlID(hWnd), EN_CHANGE), (LPARAM)hWnd);
}
