#pragma once
// What the caret of an HTML source is in: the elements around it, innermost first, the
// format and alignment of its block and its font, read from a parse of the whole source.
// The state anywhere inside the run of text that holds the caret is kept with the run's
// place, so a caret moving inside that run, and characters typed into it that cannot
// change the parse, need no new parse.
#include <string>
#include <vector>
#include "framework/String.h"

class CDomDocument;
class CDomNode;

class CHtmlCaretState
{
public:
    struct State
    {
        std::vector<std::wstring> tags;  // innermost first
        CString strBlock, strAlign, strFace, strSize;
    };

    // Parses the text and reads the state at the caret.
    const State& Read(const CString& strText, long nCaret);
    // The state at the caret in the text read (and typed into since), or null when only a
    // new parse can tell it.
    const State* Known(long nCaret) const;
    // The character c was put into the text at the position: FALSE when that may change
    // the parse, and nothing is known any more.
    BOOL Inserted(long nPosition, char c);
    void Forget();

private:
    static void ReadAt(CDomNode* pAt, State& state);
    // Keeps the run of text holding the caret where the parse cannot change when a
    // character goes into it (see Inserted).
    void KeepRun(CDomDocument* pDocument, const CString& strText, long nCaret);

    State m_atCaret;
    long m_nCaret = -1;  // -1 once the text changed
    State m_inRun;  // at the caret anywhere from m_nRunFirst to m_nRunLast
    long m_nRunStart = -1, m_nRunEnd = -1;  // the run's source; -1 when no run is kept
    long m_nRunFirst = -1, m_nRunLast = -1;
    BOOL m_bRunBlank = FALSE;
};
