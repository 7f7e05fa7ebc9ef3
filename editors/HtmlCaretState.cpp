#include "editors/HtmlCaretState.h"
#include "editors/HtmlBlockEdits.h"
#include <cstring>
#include "framework/DomDocument.h"

namespace
{
// The parse reads the text in the ANSI code page, one position a character, unless a
// byte-order mark or a META charset names another code page.
bool IsReadAsAnsi(const CString& strText)
{
    const unsigned char* p = reinterpret_cast<const unsigned char*>(static_cast<const char*>(strText));
    const int n = strText.GetLength();
    if ((n >= 2 && p[0] == 0xFF && p[1] == 0xFE) || (n >= 3 && p[0] == 0xEF && p[1] == 0xBB && p[2] == 0xBF))
        return false;
    for (int i = 0; i + 4 < n; ++i)
        if (p[i] == '<' && _strnicmp(reinterpret_cast<const char*>(p) + i + 1, "meta", 4) == 0)
            return false;
    return true;
}
}

void CHtmlCaretState::ReadAt(CDomNode* pAt, State& state)
{
    state.tags.clear();
    for (CDomNode* p = pAt; p; p = p->Parent())
        if (p->IsElement())
            state.tags.push_back(p->Tag());
    state.strBlock = CHtmlBlockEdits::BlockFormatAt(pAt);
    state.strAlign = CHtmlBlockEdits::AlignAt(pAt);
    CHtmlBlockEdits::FontAt(pAt, state.strFace, state.strSize);
}

const CHtmlCaretState::State& CHtmlCaretState::Read(const CString& strText, long nCaret)
{
    Forget();
    CDomDocument* pDocument = new CDomDocument;
    pDocument->LoadText(strText, (size_t)strText.GetLength());
    ReadAt(CHtmlBlockEdits::NodeAt(pDocument, nCaret), m_atCaret);
    m_nCaret = nCaret;
    KeepRun(pDocument, strText, nCaret);
    pDocument->Release();
    return m_atCaret;
}

void CHtmlCaretState::KeepRun(CDomDocument* pDocument, const CString& strText, long nCaret)
{
    CDomNode* pRun = nullptr;
    for (CDomNode* p = pDocument->First(); p; p = p->NextInOrder(pDocument, false))
        if (p->Kind() == CHtmlNode::kindText && CHtmlBlockEdits::Holds(p, (int)nCaret))
            pRun = p;
    if (!pRun || !IsReadAsAnsi(strText))
        return;
    const long nStart = pRun->m_nSourceStart, nEnd = pRun->m_nSourceEnd;
    // Characters alone: no markup and no entity in the run's source.
    for (long i = nStart; i < nEnd; ++i)
        if (strText[(int)i] == '<' || strText[(int)i] == '&')
            return;
    // No other node begins or ends inside the run, and none after it in order holds a place
    // inside it: every place inside is the run's, as the caret's node.
    long nFirst = nStart, nLast = nEnd;
    bool bAfter = false;
    for (CDomNode* p = pDocument->First(); p; p = p->NextInOrder(pDocument, false))
    {
        if (p == pRun)
        {
            bAfter = true;
            continue;
        }
        const long nNodeStart = p->m_nSourceStart, nNodeEnd = p->m_nSourceEnd;
        if ((nStart < nNodeStart && nNodeStart < nEnd) || (nStart < nNodeEnd && nNodeEnd < nEnd))
            return;
        if (!bAfter || nNodeStart < 0 || nNodeStart > nEnd || (nNodeEnd >= 0 && nNodeEnd < nStart))
            continue;
        if (nNodeStart < nEnd && (nNodeEnd < 0 || nNodeEnd > nStart))
            return;
        // A node that holds only an end of the run: the caret there is that node's.
        if (CHtmlBlockEdits::Holds(p, (int)nStart))
            nFirst = nStart + 1;
        if (CHtmlBlockEdits::Holds(p, (int)nEnd))
            nLast = nEnd - 1;
    }
    ReadAt(pRun, m_inRun);
    m_nRunStart = nStart;
    m_nRunEnd = nEnd;
    m_nRunFirst = nFirst;
    m_nRunLast = nLast;
    m_bRunBlank = CHtmlBlockEdits::IsBlankText(pRun);
}

const CHtmlCaretState::State* CHtmlCaretState::Known(long nCaret) const
{
    if (m_nCaret >= 0 && nCaret == m_nCaret)
        return &m_atCaret;
    if (m_nRunStart >= 0 && m_nRunFirst <= nCaret && nCaret <= m_nRunLast)
        return &m_inRun;
    return nullptr;
}

BOOL CHtmlCaretState::Inserted(long nPosition, char c)
{
    m_nCaret = -1;
    // The run grows by the character, and nothing else in the parse moves but the places
    // after it, unless it opens markup or an entity, makes a blank run hold text (blank runs
    // count apart), or is among the first three (it could make a byte-order mark).
    const bool bBlankKept = !m_bRunBlank || c == ' ' || c == '\t' || c == '\r' || c == '\n';
    if (m_nRunStart < 0 || nPosition < 3 || nPosition < m_nRunStart || nPosition > m_nRunEnd || c == '<' ||
        c == '&' || c == '\0' || !bBlankKept)
    {
        Forget();
        return FALSE;
    }
    m_nRunEnd++;
    m_nRunLast++;
    return TRUE;
}

void CHtmlCaretState::Forget()
{
    m_nCaret = -1;
    m_nRunStart = m_nRunEnd = m_nRunFirst = m_nRunLast = -1;
}
