#pragma once
// The document of the control: bytes with a style byte each, their lines, and
// the undo history. Line ends are CR LF, LF or a lone CR. In code page 65001 a
// character is a UTF-8 sequence; otherwise every byte is one.
#include "model/NoteTextLimit.h"
#include "scilexer/LineStarts.h"
#include "scilexer/SplitVector.h"
#include "scilexer/UndoHistory.h"

#include <string>

class CBufferWatcher
{
public:
    virtual ~CBufferWatcher() = default;
    virtual void OnInserted(int nPos, int nLength) = 0;
    virtual void OnDeleted(int nPos, int nLength) = 0;
};

class CTextBuffer
{
public:
    // The document never grows beyond nMaxLength bytes: the most a note holds.
    explicit CTextBuffer(int nMaxLength = static_cast<int>(MaxNoteTextBytes())) : m_nMaxLength(nMaxLength) {}

    int Length() const { return m_text.Length(); }
    char CharAt(int nPos) const { return m_text.ValueAt(nPos); }
    unsigned char UCharAt(int nPos) const { return (unsigned char)m_text.ValueAt(nPos); }
    unsigned char StyleAt(int nPos) const { return (unsigned char)m_styles.ValueAt(nPos); }
    void SetStyles(int nPos, int nLength, unsigned char nStyle);
    std::string GetRange(int nPos, int nLength) const;
    // The bytes from nPos on in one piece, valid until the next edit.
    const char* RangePointer(int nPos, int nLength) { return m_text.RangePointer(nPos, nLength); }

    // Clamps a position into 0..Length().
    int Clamp(int nPos) const { return nPos < 0 ? 0 : (nPos > Length() ? Length() : nPos); }

    // Whether nAdded bytes in place of nReplaced keep the document within its length.
    bool Fits(int nReplaced, size_t nAdded) const { return nAdded <= size_t(m_nMaxLength - Length() + nReplaced); }
    // FALSE for an empty or misplaced edit, and for one the document cannot hold. bTyped: a keystroke, joining the
    // typed run before it in the undo history.
    bool Insert(int nPos, const char* pData, int nLength, bool bTyped = false);
    bool Delete(int nPos, int nLength, bool bTyped = false);
    // Takes back or does again one group; the position of its last edit, or -1.
    int Undo();
    int Redo();
    CUndoHistory& History() { return m_history; }
    void SetUndoCollection(bool bCollect) { m_bCollectUndo = bCollect; }
    bool IsCollectingUndo() const { return m_bCollectUndo; }

    void SetWatcher(CBufferWatcher* pWatcher) { m_pWatcher = pWatcher; }

    int Lines() const { return m_lines.Lines(); }
    int LineStart(int nLine) const;
    // The end of the line's text, before its line end.
    int LineEnd(int nLine) const;
    int LineFromPosition(int nPos) const { return m_lines.LineFromPosition(Clamp(nPos)); }
    CLineStarts& LineData() { return m_lines; }
    const CLineStarts& LineData() const { return m_lines; }

    void SetCodePage(int nCodePage) { m_nCodePage = nCodePage; }
    int CodePage() const { return m_nCodePage; }
    // The next or previous character boundary; never inside a UTF-8 sequence
    // or between CR and LF.
    int NextPosition(int nPos) const;
    int PreviousPosition(int nPos) const;
    // Moves a position that lies inside a character to its start (or end when bForward).
    int MoveOutsideChar(int nPos, bool bForward) const;
    // The length in bytes of the character at nPos (1 for an invalid sequence).
    int CharLength(int nPos) const;
    bool IsWordChar(int nPos) const;
    static bool IsWordByte(unsigned char ch) { return ch >= 0x80 || ch == '_' || (ch >= '0' && ch <= '9') || ((ch | 0x20) >= 'a' && (ch | 0x20) <= 'z'); }

    // The lexer has styled everything before this position.
    int EndStyled() const { return m_nEndStyled; }
    void SetEndStyled(int nPos) { m_nEndStyled = Clamp(nPos); }

private:
    bool IsLineStartAt(int nPos) const;
    // A line starts at nPos when the byte before it ends a line, given that
    // the byte at nAfter follows it.
    bool StartsLine(int nPos, int nAfter) const;
    void InsertLines(int nPos, int nLength);
    void DeleteLines(int nPos, int nLength);
    bool BasicInsert(int nPos, const char* pData, int nLength);
    bool BasicDelete(int nPos, int nLength);

    CSplitVector<char> m_text;
    CSplitVector<char> m_styles;
    CLineStarts m_lines;
    CUndoHistory m_history;
    CBufferWatcher* m_pWatcher = nullptr;
    bool m_bCollectUndo = true;
    int m_nCodePage = 0;
    int m_nEndStyled = 0;
    int m_nMaxLength;
};
