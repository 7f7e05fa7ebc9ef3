// The rich-text view's default-format test and the character formats it keeps and gives back.
#include "richtext/RTFView.h"
#include "richtext/FormatBar.h"
#include "richtext/TextOperations.h"

#include <cstring>

namespace
{
const DWORD kEffectsOfTheMask = CFE_BOLD | CFE_ITALIC | CFE_UNDERLINE | CFE_STRIKEOUT | CFE_PROTECTED | CFE_AUTOCOLOR;

// The control's format on the fields a default format sets: the control fills the others
// (and the pitch and family of the face) itself.
CHARFORMAT2A OnDefaultFields(const CHARFORMAT2A& cf, const CHARFORMAT2A& def)
{
    CHARFORMAT2A result;
    memset(&result, 0, sizeof(result));
    result.cbSize = sizeof(result);
    result.dwMask = cf.dwMask & def.dwMask;
    result.dwEffects = cf.dwEffects & kEffectsOfTheMask;
    result.yHeight = cf.yHeight;
    result.yOffset = cf.yOffset;
    const BOOL bBothAuto = (result.dwEffects & def.dwEffects & CFE_AUTOCOLOR) != 0;
    result.crTextColor = bBothAuto ? def.crTextColor : cf.crTextColor;
    result.bPitchAndFamily = def.bPitchAndFamily ? cf.bPitchAndFamily : 0;
    memcpy(result.szFaceName, cf.szFaceName, sizeof(result.szFaceName));
    return result;
}

PARAFORMAT2 Widened(const PARAFORMAT& pf)
{
    PARAFORMAT2 result;
    memset(&result, 0, sizeof(result));
    memcpy(&result, &pf, sizeof(pf));
    result.cbSize = sizeof(result);
    return result;
}
}

BOOL CRTFView::IsDefaultFormatting()
{
    long nStart = 0, nEnd = 0;
    GetSel(nStart, nEnd);
    SendMessage(EM_HIDESELECTION, TRUE);
    SetSel(0, -1);
    const BOOL bObject = (SendMessage(EM_SELECTIONTYPE) & SEL_OBJECT) != 0;
    const CHARFORMAT2A cf = GetCharFormatSelection();
    PARAFORMAT pf;
    memset(&pf, 0, sizeof(pf));
    pf.cbSize = sizeof(pf);  // the size the default was read with, so that the masks compare
    SendMessage(EM_GETPARAFORMAT, 0, (LPARAM)&pf);
    SetSel(nStart, nEnd);
    SendMessage(EM_HIDESELECTION, FALSE);
    return !bObject && CharFormatEquals(OnDefaultFields(cf, m_defTextCharFormat), m_defTextCharFormat)
           && ParaFormatEquals(Widened(pf), Widened(m_defParaFormat));
}

void CRTFView::SaveCharFormats(long nFirst, long nLast, BOOL bSkipBlanks)
{
    FreeSavedFormats();
    for (long nPos = nFirst > 0 ? nFirst - 1 : 0; nPos < nLast; ++nPos) {
        SetSel(nPos, nPos + 1);
        if (bSkipBlanks && IsBlankOrTab(GetSelText()[0]))
            continue;
        m_aSavedFormats.Add(GetCharFormatSelection());
    }
}

void CRTFView::RestoreCharFormats(long nFirst, long nLast, BOOL bSkipBlanks)
{
    INT_PTR nIndex = 0;
    for (long nPos = nFirst > 0 ? nFirst - 1 : 0; nPos < nLast && nIndex < m_aSavedFormats.GetSize(); ++nPos) {
        SetSel(nPos, nPos + 1);
        // blanks kept no format, so they take none from the list
        if (bSkipBlanks && IsBlankOrTab(GetSelText()[0]))
            continue;
        CHARFORMAT2A cf = m_aSavedFormats[nIndex++];
        SetCharFormat(cf);
    }
    SetSel(nLast, nLast);
}
