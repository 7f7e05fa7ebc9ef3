#include "editors/TextView.h"
#include "model/DocumentHooks.h"
#include "model/FolderList.h"

#include <cstdlib>

IMPLEMENT_DYNCREATE(CTextView, CStandInNoteView)

BEGIN_MESSAGE_MAP(CTextView, CStandInNoteView)
    ON_CONTROL_REFLECT(EN_CHANGE, OnChange)
END_MESSAGE_MAP()

void CTextView::OnInitialUpdate()
{
    CStandInNoteView::OnInitialUpdate();
    SetEventMask(GetEventMask() | ENM_CHANGE);
}

void CTextView::OnChange()
{
    if (!m_bLoading)
        SaveToNode(CDocumentHooks::pfnGetFolders()->GetCurrentFolder());
}

void CTextView::WritePosition(XMLelement* pNote)
{
    long nStart = 0, nEnd = 0;
    GetSel(nStart, nEnd);
    long nLine = (long)SendMessage(EM_EXLINEFROMCHAR, 0, nStart) + 1;
    POINT pt = { 0, 0 };
    SendMessage(EM_GETSCROLLPOS, 0, (LPARAM)&pt);
    CString strLine;
    strLine.Format("%lu", (unsigned long)nLine);
    SetPositionValues(pNote, strLine, pt.x);
}

void CTextView::RestorePosition(XMLelement* pNote)
{
    int nLine = atoi(pNote->GetValue("curline"));
    long nIndex = (long)SendMessage(EM_LINEINDEX, nLine > 0 ? nLine - 1 : 0);
    if (nIndex >= 0)
        SetSel(nIndex, nIndex);
    POINT pt = { atoi(pNote->GetValue("scroll_pos")), 0 };
    SendMessage(EM_SETSCROLLPOS, 0, (LPARAM)&pt);
}
