#pragma once
// A rich edit control that colours HTML: tags, quoted strings and comments. The
// colour spans are worked out from the lines alone (the static functions);
// the control then paints them, one run of characters per format.
#include <string>
#include <vector>
#include "framework/RichEditCtrl.h"

class CHtmlRichEditCtrl : public CRichEditCtrl
{
    DECLARE_DYNAMIC(CHtmlRichEditCtrl)
public:
    enum Format { formatText, formatTag, formatQuote, formatComment };
    struct Span
    {
        int nStart, nEnd;  // positions in the text
        int nFormat;
    };
    // The carried state of ColourAll from one line to the next.
    struct State
    {
        BOOL bInComment = FALSE, bInTag = FALSE, bInQuote = FALSE;
    };

    CHtmlRichEditCtrl();

    // The spans of one delimiter pair from nOffset on; TRUE when the last span stays open.
    static BOOL ColourPairs(const char* pszOpen, const char* pszClose, const CString& strLine, int nLineStart,
                            int nOffset, int nFormat, std::vector<Span>& spans);
    // Tags, quotes and comments from nOffset on, later pairs over earlier ones.
    static void ColourThreePairs(const CString& strLine, int nLineStart, int nOffset, State& state,
                                 BOOL bKeepInTag, std::vector<Span>& spans);
    // One line alone, as a recolouring after typing sees it.
    static void ColourLineSpans(const CString& strLine, int nLineStart, std::vector<Span>& spans);
    // Every line in turn, carrying open tags, quotes and comments into the next.
    static void ColourAllLine(const CString& strLine, int nLineStart, State& state, std::vector<Span>& spans);
    // The format of every character after the spans, as runs (text runs left out).
    static std::vector<Span> Runs(const std::vector<Span>& spans, int nLength);
    // The text's lines (without their breaks) and where each starts; a break is one
    // position ("\r", "\n" or "\r\n" all count once, as the control counts them).
    static void SplitLines(const CString& strText, std::vector<CString>& lines, std::vector<int>& starts);

    void ColourAll();
    // The caret's line for -1.
    void ColourLine(int nLine);
    // The same on another rich edit window, in this control's formats.
    // A long text is coloured up to kColouredLength characters: each coloured run is a format
    // change of its own in the control, and a note of megabytes would take minutes. A line longer
    // than kColouredLineLength stays in the text format: the control lays the whole line out
    // again for each run in it, which for a line of a megabyte never ends.
    void ColourAllOf(HWND hWnd) const;
    enum { kColouredLength = 100000, kColouredLineLength = 2000 };
    // The runs that ColourAllOf paints on the text; the lines too long to colour into pLongLines.
    static std::vector<Span> ColouredRuns(const CString& strText, std::vector<Span>* pLongLines = nullptr);
    void ColourLineOf(HWND hWnd, int nLine) const;
    void StreamInString(const CString& strText, BOOL bRtf);
    void LoadFile(const char* lpszPath);
    void EnableAutoColour(BOOL bEnable, UINT nPeriod);

    void SetTagFont(int nPoints, COLORREF cr, const char* lpszFace, BOOL bRecolour);
    void SetQuoteFont(int nPoints, COLORREF cr, const char* lpszFace, BOOL bRecolour);
    void SetCommentFont(int nPoints, COLORREF cr, const char* lpszFace, BOOL bRecolour);
    void SetTextFont(int nPoints, COLORREF cr, const char* lpszFace, BOOL bRecolour);
    void SetTagFormat(const CHARFORMAT2A& cf, BOOL bRecolour);
    void SetQuoteFormat(const CHARFORMAT2A& cf, BOOL bRecolour);
    void SetCommentFormat(const CHARFORMAT2A& cf, BOOL bRecolour);
    void SetTextFormat(const CHARFORMAT2A& cf, BOOL bRecolour);
    const CHARFORMAT2A& GetFormat(int nFormat) const;
    BOOL IsColouring() const { return m_bColour; }

    // The control's whole text, with each line break as one "\r": one character per position.
    CString GetPlainText() const;
    static CString PlainTextOf(HWND hWnd);
    // The number of positions in the control's text.
    static long LengthOf(HWND hWnd);
    // The characters nFirst to nLast the same way.
    static CString PlainRangeOf(HWND hWnd, long nFirst, long nLast);
    // Replaces the characters nStart to nEnd as one undoable step.
    void ReplaceRange(long nStart, long nEnd, const CString& strText);
    // Undoes (or redoes) the last change of the text, and tells the parent of the change once.
    static void UndoTextChange(HWND hWnd, BOOL bRedo);
    // Inserts a tab at the caret (the selection's end) as an undoable step, and recolours the line.
    void InsertTab();
    // Attaches to a window made elsewhere (a view or a dialog item): change events and the text format.
    void Prepare();

protected:
    void PreSubclassWindow() override;
    int OnCreate(LPCREATESTRUCT lpcs);
    void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    UINT OnGetDlgCode() { return DLGC_WANTALLKEYS; }
    void OnChange();
    void OnTimer(UINT_PTR nIDEvent);
    DECLARE_MESSAGE_MAP()

private:
    // The text format on the plain ranges, then each run in its format; the selection stays.
    void Paint(HWND hWnd, const std::vector<Span>& plain, const std::vector<Span>& runs) const;
    // Sets the text format on the characters nFrom to nTo (-1: the end) where any of them differs from it.
    void SetTextFormat(HWND hWnd, int nFrom, int nTo) const;
    void SetFont(CHARFORMAT2A& cf, int nPoints, COLORREF cr, const char* lpszFace, BOOL bRecolour);
    void SetTyping(CHARFORMAT2A& cf);
    BOOL IsAtEnd() const;
    static CString Narrow(const std::wstring& wide);
    // Whether the characters nStart to nEnd lie in a line longer than kColouredLineLength.
    static BOOL IsInLongLine(HWND hWnd, long nStart, long nEnd);

    BOOL m_bColour;
    CHARFORMAT2A m_cfTag, m_cfText, m_cfQuote, m_cfComment;
    BOOL m_bInTag = FALSE, m_bInQuote = FALSE, m_bNeedsRecolour = FALSE;
};
