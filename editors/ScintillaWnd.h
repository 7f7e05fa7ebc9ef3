#pragma once
// A window object over one "Scintilla" window of scilexer.dll: each editor
// action the program needs is one message or a few. Lines are counted from 1
// where the operation says so.
#include "framework/String.h"
#include "framework/Wnd.h"

// Loads scilexer.dll (from pszPath, or by the usual search when NULL); NULL on failure.
HMODULE LoadScintillaDll(const char* pszPath = nullptr);

class CScintillaWnd : public CWnd
{
    DECLARE_DYNAMIC(CScintillaWnd)
public:
    CScintillaWnd();
    ~CScintillaWnd() override;

    virtual void SetSearchFlags(int nFlags) { m_nSearchFlags = nFlags; }
    virtual BOOL Create(const char* pszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParent, UINT nID);
    virtual void SetText(const char* pszText);
    // A new[] copy of the whole text that the caller deletes; NULL when it cannot be had.
    virtual char* GetTextBuffer();
    virtual void GetText(CString& strText);
    virtual BOOL SetLexerFromFileName(const char* pszFileName);
    virtual BOOL SaveToFile(const char* pszPath);
    virtual int LexerFromExtension(const char* pszExtension);
    virtual int GetLineNumberDigits();
    virtual int GetLineNumberWidth();
    virtual void ShowLineNumbers(BOOL bShow);
    virtual void ShowSelectionMargin(BOOL bShow);
    virtual void ShowFoldMargin(BOOL bShow);
    virtual void Cut();
    virtual void Copy();
    virtual void Paste();
    // The text put in as a paste puts the clipboard's: not into a read-only editor, and
    // refused with a warning past the note-text limit.
    void PasteText(const CString& strText);
    virtual void Clear();
    virtual void Undo();
    virtual void Redo();
    virtual BOOL CanUndo();
    virtual BOOL CanRedo();
    virtual BOOL CanPaste();
    virtual void SelectAll();
    virtual void SetSel(int nStart, int nEnd);
    virtual void SetWrapMode(BOOL bWrap);
    virtual int GetCurrentLine();
    virtual int GetCurrentColumn();
    virtual int GetCurrentPosition();
    // The client point of a position: the top of its character, which may lie outside the window.
    CPoint PointFromPosition(int nPosition);
    virtual int GetCurrentStyle();
    virtual int GetCurrentFoldLevel();
    virtual void StyleSetFont(int nStyle, const char* pszFace);
    virtual void StyleSetSize(int nStyle, int nPoints);
    virtual void StyleSetFore(int nStyle, COLORREF clr);
    virtual void StyleSetBack(int nStyle, COLORREF clr);
    virtual void StyleSetBold(int nStyle, BOOL bBold);
    virtual void StyleSetItalic(int nStyle, BOOL bItalic);
    virtual void StyleSetUnderline(int nStyle, BOOL bUnderline);
    virtual BOOL GetOvertype();
    virtual void SetOvertype(BOOL bOvertype);
    virtual void Init();
    virtual void HighlightBrace();
    virtual void ToggleFold(int nMargin, int nPosition);
    virtual void Colourise();
    virtual void AddBookmark(int nLine);
    virtual void DeleteBookmark(int nLine);
    virtual BOOL HasBookmark(int nLine);
    virtual int FindNextBookmark();
    virtual int FindPreviousBookmark();
    virtual void GotoLine(int nLine);
    virtual void LineScroll(int nColumns, int nLines);
    virtual int GetLineCount();
    virtual void SetXOffset(int nPixels);
    virtual int GetXOffset();
    virtual void SetReadOnly(BOOL bReadOnly);
    virtual void GotoPosition(int nPosition);
    virtual BOOL SearchForward(const char* pszText);
    virtual BOOL SearchBackward(const char* pszText);
    virtual void ReplaceSearchedText(const char* pszText);
    virtual void SetLexer(int nLexer);
    virtual int GetSelectionStart();
    virtual int GetSelectionEnd();
    virtual CString GetSelectedText();
    virtual int ReplaceAll(const char* pszText, const char* pszReplacement, BOOL bInSelection);
    virtual void ReplaceSel(const char* pszText);
    // Lays out (and with bDraw draws on hdc) the text from nStart in the area of the page, in
    // the units of hdcTarget; the position where the next page starts.
    long FormatRange(HDC hdc, HDC hdcTarget, const RECT& rcArea, const RECT& rcPage, long nStart, BOOL bDraw);

    BOOL IsLineNumbersShown() const { return m_bLineNumbers; }
    BOOL IsSelectionMarginShown() const { return m_bSelectionMargin; }
    BOOL IsFoldMarginShown() const { return m_bFoldMargin; }
    int GetSearchFlags() const { return m_nSearchFlags; }

protected:
    // Every road of a paste (keys, WM_PASTE, SCI_PASTE) first asks whether the
    // document can hold the clipboard's text, and refuses with a warning when not.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    BOOL Search(const char* pszText, int nFrom, int nTo);
    LRESULT Sci(UINT uMsg, WPARAM wParam = 0, LPARAM lParam = 0) { return SendMessage(uMsg, wParam, lParam); }

    BOOL m_bLineNumbers;
    BOOL m_bSelectionMargin;
    BOOL m_bFoldMargin;
    int m_nSearchFlags;
};
