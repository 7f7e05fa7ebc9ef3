/*
 * Binds a text buffer, a search, a view and keyword lists to one window handle. WndProc is the
 * public entry for window messages; editing, input, clipboard and painting helpers are private. As
 * a CBufferWatcher the class also offers OnInserted and OnDeleted, the callbacks for changes in
 * the text. The helpers share one state: the anchor and caret, the search target, the brace pair
 * and the styling position, kept as integers beside the buffer.
 */
#pragma once
// One "Scintilla" window: the document, the selection and caret, the target of
// search and replace, input from keys, mouse and clipboard, and the answers to
// the SCI_* messages.
#include "scilexer/EditorView.h"
#include "scilexer/KeywordLists.h"
#include "scilexer/TextBuffer.h"
#include "scilexer/TextSearch.h"

#include <windows.h>
#include <string>

class CEditor : public CBufferWatcher
{
public:
    explicit CEditor(HWND hWnd);
    ~CEditor() override;

    LRESULT WndProc(UINT uMsg, WPARAM wParam, LPARAM lParam);

    void OnInserted(int nPos, int nLength) override;
    void OnDeleted(int nPos, int nLength) override;

private:
    LRESULT SciMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, bool& bHandled);
    LRESULT StyleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam);
    LRESULT MarkerMessage(UINT uMsg, WPARAM wParam, LPARAM lParam);

    // editing
    int SelStart() const { return m_nAnchor < m_nCaret ? m_nAnchor : m_nCaret; }
    // The anchor may lie on either side of the caret. With anchor 9 and caret 4, SelStart gives 4
    // and SelEnd gives 9; when both are equal the selection is empty and the two agree.
    int SelEnd() const { return m_nAnchor < m_nCaret ? m_nCaret : m_nAnchor; }
    bool IsReadOnly() const { return m_bReadOnly; }
    void SetSelection(int nAnchor, int nCaret, bool bScroll = true);
    void ReplaceSelection(const std::string& strText, bool bTyped);
    void ClearSelection(bool bTyped);
    void SetText(const char* pText, size_t nLength);
    int ReplaceTarget(const std::string& strText);
    void ConvertLineEnds(int nMode);
    std::string LineEndText() const;
    std::string ConvertToLineEnds(const std::string& strText) const;
    void AfterUndoRedo(int nPos);

    // input
    bool OnKeyDown(WPARAM vk);
    void OnChar(wchar_t ch);
    void OnMouse(UINT uMsg, WPARAM wParam, LPARAM lParam);
    void MoveCaret(int nPos, bool bExtend);
    int LineMove(int nPos, int nLines);
    int WordMove(int nPos, int nDirection) const;
    int WordStart(int nPos, bool bOnlyWord) const;
    int WordEnd(int nPos, bool bOnlyWord) const;
    int Column(int nPos) const;
    int BraceMatch(int nPos);

    // clipboard
    void Copy();
    void Paste();
    bool CanPaste() const;
    std::string ToWide(const std::string& strText, std::wstring& wstrOut) const;
    std::string FromWide(const wchar_t* pText, int nLength) const;

    // painting and scrolling
    void Colourise(int nEnd);
    void Paint(HDC hdc);
    // FALSE leaves the background unerased: the view fills the margins and text area itself, so
    // erasing first would only add flicker.
    void Redraw() { ::InvalidateRect(m_hWnd, nullptr, FALSE); }
    void UpdateScrollBars();
    void ScrollToLine(int nLine);
    void OnScroll(int nBar, int nCode);
    void ScrollCaret();
    void Notify(int nCode);
    // Moves the positions over an edit, lays out again, redraws and tells the parent.
    void AfterEdit(int nPos, int nLength, int (*pfnMove)(int, int, int), int nEventBit);
    void InvalidateLayouts(int nPos);
    void ResetCaretBlink();

    HWND m_hWnd;
    // Members are destroyed in reverse order, so the view and the search go before the buffer.
    CTextBuffer m_buffer;
    CTextSearch m_search;
    CEditorView m_view;
    CKeywordLists m_keywords;
    int m_nAnchor = 0;
    int m_nCaret = 0;
    int m_nTargetStart = 0;
    int m_nTargetEnd = 0;
    // -1 equals no document position, so neither brace marks a character at the start.
    int m_nBraceA = -1;
    int m_nBraceB = -1;
    int m_nDesiredX = -1;       // the column kept by up and down
    int m_nSearchFlags = 0;
    int m_nEolMode = 0;
    int m_nModEventMask = 0xFFFFF;
    int m_nLexer = 1;
    int m_nCaretPeriod = 500;
    int m_nStylingPos = 0;
    int m_nNextMarkerHandle = 1;
    int m_nLaidOutLines = 1;
    bool m_bReadOnly = false;
    bool m_bOvertype = false;
    bool m_bFocus = false;
    bool m_bCaretOn = true;
    bool m_bDragging = false;
};
