/*
 * Keeps text, style bytes and line starts in step through each edit. Insert and Delete work
 * through BasicInsert and BasicDelete and then record the edit for undo; Undo and Redo call those
 * two directly, so a replayed edit is not recorded again. The line starts are adjusted after bytes
 * arrive but before bytes leave, because both steps read the text around the edit. The watcher is
 * told last, when all of it agrees.
 */
#include "scilexer/TextBuffer.h"

#include <algorithm>

void CTextBuffer::SetStyles(int nPos, int nLength, unsigned char nStyle)
{
    int nEnd = Clamp(nPos + nLength);
    for (int i = Clamp(nPos); i < nEnd; ++i)
        m_styles[i] = (char)nStyle;
}

std::string CTextBuffer::GetRange(int nPos, int nLength) const
{
    nPos = Clamp(nPos);
    nLength = std::max(0, std::min(nLength, Length() - nPos));
    std::string strOut(nLength, '\0');
    if (nLength > 0)
        m_text.GetRange(&strOut[0], nPos, nLength);
    return strOut;
}

int CTextBuffer::LineStart(int nLine) const
{
    if (nLine < 0)
        return 0;
    if (nLine >= Lines())
        return Length();
    return m_lines.LineStart(nLine);
}

int CTextBuffer::LineEnd(int nLine) const
{
    if (nLine >= Lines() - 1)
        return Length();
    // For ab CR LF cd the next line starts at 4, and the two steps back give 2.
    int nEnd = LineStart(nLine + 1);
    if (nEnd > 0 && CharAt(nEnd - 1) == '\n')
        --nEnd;
    if (nEnd > LineStart(nLine) && CharAt(nEnd - 1) == '\r')
        --nEnd;
    return nEnd;
}

bool CTextBuffer::IsLineStartAt(int nPos) const
{
    return nPos <= Length() && StartsLine(nPos, nPos);
}

// Naming the following byte apart lets DeleteLines ask how the text will look once a range is
// gone. A CR at the very end starts a line; position 0 answers false, so edits leave the first
// line's start alone.
bool CTextBuffer::StartsLine(int nPos, int nAfter) const
{
    if (nPos <= 0)
        return false;
    char chBefore = CharAt(nPos - 1);
    return chBefore == '\n' || (chBefore == '\r' && (nAfter >= Length() || CharAt(nAfter) != '\n'));
}

void CTextBuffer::InsertLines(int nPos, int nLength)
{
    // called after the bytes came: a line start depends on the two bytes around it
    int nLine = m_lines.LineFromPosition(nPos);
    bool bHadStart = nLine > 0 && m_lines.LineStart(nLine) == nPos;
    if (bHadStart && !IsLineStartAt(nPos))
        m_lines.RemoveLine(nLine--);  // a lone CR before nPos became the CR of CR LF
    // The shift comes before new starts go in, as those are given in final positions. In a CR LF
    // b, an X put between CR and LF turns the starts 0, 3 into 0, 2, 4.
    m_lines.ShiftAfter(nLine, nLength);
    if (!bHadStart && IsLineStartAt(nPos))
        m_lines.InsertLine(++nLine, nPos);  // text came between CR and LF
    // The upper bound is included: an insert ending in LF starts a line just behind itself.
    for (int s = nPos + 1; s <= nPos + nLength; ++s)
        if (IsLineStartAt(s))
            m_lines.InsertLine(++nLine, s);
}

void CTextBuffer::DeleteLines(int nPos, int nLength)
{
    // called before the bytes go: lines starting in [nPos + 1, nPos + nLength]
    // lose their line end; one at nPos stays unless its CR meets an LF
    int nLine = m_lines.LineFromPosition(nPos);
    if (nLine > 0 && m_lines.LineStart(nLine) == nPos && !StartsLine(nPos, nPos + nLength))
        m_lines.RemoveLine(nLine--);
    while (nLine + 1 < m_lines.Lines() && m_lines.LineStart(nLine + 1) <= nPos + nLength)
        m_lines.RemoveLine(nLine + 1);
    m_lines.ShiftAfter(nLine, -nLength);
}

namespace
{
// The line ends in the bytes, a CR LF counted once.
int CountLineEnds(const char* pData, int nLength)
{
    int nEnds = 0;
    for (int i = 0; i < nLength; ++i)
        if (pData[i] == '\n' || (pData[i] == '\r' && (i + 1 == nLength || pData[i + 1] != '\n')))
            ++nEnds;
    return nEnds;
}
}

bool CTextBuffer::BasicInsert(int nPos, const char* pData, int nLength)
{
    if (!pData || nLength <= 0 || nPos < 0 || nPos > Length() || !Fits(0, size_t(nLength)))
        return false;
    // The count sees only the inserted bytes, so it serves as a size hint and no more; InsertLines
    // finds the real starts.
    if (nLength > 4096)
        m_lines.Reserve(Lines() + CountLineEnds(pData, nLength) + 1);
    m_text.InsertFromArray(nPos, pData, nLength);
    m_styles.InsertValue(nPos, nLength, 0);
    InsertLines(nPos, nLength);
    // Styles from the edit on no longer count as set by the lexer.
    m_nEndStyled = std::min(m_nEndStyled, nPos);
    if (m_pWatcher)
        m_pWatcher->OnInserted(nPos, nLength);
    return true;
}

bool CTextBuffer::BasicDelete(int nPos, int nLength)
{
    if (nLength <= 0 || nPos < 0 || nPos + nLength > Length())
        return false;
    DeleteLines(nPos, nLength);
    m_text.Delete(nPos, nLength);
    m_styles.Delete(nPos, nLength);
    // Deleting the LF of a CR LF leaves a lone CR, which now starts a line at nPos; DeleteLines
    // has just dropped the start that lay behind the LF.
    int nLine = m_lines.LineFromPosition(nPos);
    if (m_lines.LineStart(nLine) != nPos && IsLineStartAt(nPos))
        m_lines.InsertLine(nLine + 1, nPos);
    m_nEndStyled = std::min(m_nEndStyled, nPos);
    if (m_pWatcher)
        m_pWatcher->OnDeleted(nPos, nLength);
    return true;
}

bool CTextBuffer::Insert(int nPos, const char* pData, int nLength, bool bTyped)
{
    if (!BasicInsert(nPos, pData, nLength))
        return false;
    if (m_bCollectUndo)
        m_history.Record(true, nPos, pData, nLength, bTyped);
    return true;
}

bool CTextBuffer::Delete(int nPos, int nLength, bool bTyped)
{
    if (nLength <= 0 || nPos < 0 || nPos + nLength > Length())
        return false;
    // The bytes are copied before they go, as undo needs them to put them back.
    std::string strGone = GetRange(nPos, nLength);
    if (!BasicDelete(nPos, nLength))
        return false;
    if (m_bCollectUndo)
        m_history.Record(false, nPos, strGone.data(), nLength, bTyped);
    return true;
}

int CTextBuffer::Undo()
{
    int nLast = -1;
    for (const SUndoAction& action : m_history.TakeUndoGroup())
    {
        if (action.bInsert)
            BasicDelete(action.nPos, (int)action.strData.size());
        else
            BasicInsert(action.nPos, action.strData.data(), (int)action.strData.size());
        // Taking back a deletion of 3 bytes at 5 answers 8, the end of the restored text; taking
        // back an insert answers its start.
        nLast = action.bInsert ? action.nPos : action.nPos + (int)action.strData.size();
    }
    return nLast;
}

int CTextBuffer::Redo()
{
    int nLast = -1;
    for (const SUndoAction& action : m_history.TakeRedoGroup())
    {
        if (action.bInsert)
            BasicInsert(action.nPos, action.strData.data(), (int)action.strData.size());
        else
            BasicDelete(action.nPos, (int)action.strData.size());
        nLast = action.bInsert ? action.nPos + (int)action.strData.size() : action.nPos;
    }
    return nLast;
}

int CTextBuffer::CharLength(int nPos) const
{
    unsigned char ch = UCharAt(nPos);
    // Bytes outside 0xC2 to 0xF4 cannot lead a valid sequence of several bytes, so they count
    // alone.
    if (m_nCodePage != 65001 || ch < 0xC2 || ch > 0xF4)
        return 1;
    int nTrail = ch >= 0xF0 ? 3 : (ch >= 0xE0 ? 2 : 1);
    if (nPos + nTrail >= Length())
        return 1;
    for (int i = 1; i <= nTrail; ++i)
        if ((UCharAt(nPos + i) & 0xC0) != 0x80)
            return 1;
    return nTrail + 1;
}

int CTextBuffer::MoveOutsideChar(int nPos, bool bForward) const
{
    nPos = Clamp(nPos);
    if (nPos > 0 && nPos < Length() && CharAt(nPos - 1) == '\r' && CharAt(nPos) == '\n')
        return bForward ? nPos + 1 : nPos - 1;
    if (m_nCodePage != 65001)
        return nPos;
    // a lead byte within three bytes before whose sequence covers nPos
    for (int nBack = 1; nBack <= 3 && nPos - nBack >= 0; ++nBack)
    {
        unsigned char ch = UCharAt(nPos - nBack);
        if ((ch & 0xC0) != 0x80)
        {
            // The nearest byte that is no trail byte decides. With E2 82 AC at 0, position 2 finds
            // E2 two back with length 3, so it moves to 0, or forward to 3; a stray trail byte
            // leaves it in place.
            int nLength = CharLength(nPos - nBack);
            if (nLength > nBack)
                return bForward ? nPos - nBack + nLength : nPos - nBack;
            break;
        }
    }
    return nPos;
}

int CTextBuffer::NextPosition(int nPos) const
{
    nPos = Clamp(nPos);
    if (nPos >= Length())
        return Length();
    // CharAt answers 0 past the end, so a CR as the last byte needs no check.
    if (CharAt(nPos) == '\r' && CharAt(nPos + 1) == '\n')
        return nPos + 2;
    return nPos + CharLength(nPos);
}

int CTextBuffer::PreviousPosition(int nPos) const
{
    nPos = Clamp(nPos);
    if (nPos <= 0)
        return 0;
    if (nPos >= 2 && CharAt(nPos - 1) == '\n' && CharAt(nPos - 2) == '\r')
        return nPos - 2;
    // One byte back may land inside a sequence, so the position goes on to that character's start.
    return MoveOutsideChar(nPos - 1, false);
}

bool CTextBuffer::IsWordChar(int nPos) const
{
    return nPos >= 0 && nPos < Length() && IsWordByte(UCharAt(nPos));
}
