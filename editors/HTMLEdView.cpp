#include "editors/HTMLEdView.h"

#include <cstdlib>

IMPLEMENT_DYNCREATE(CHTMLEdView, CStandInNoteView)

void CHTMLEdView::WritePosition(XMLelement* pNote)
{
    POINT pt = { 0, 0 };
    SendMessage(EM_GETSCROLLPOS, 0, (LPARAM)&pt);
    CString strScroll;
    strScroll.Format("%lu", (unsigned long)pt.y);
    SetPositionValues(pNote, strScroll, pt.y);
}

void CHTMLEdView::RestorePosition(XMLelement* pNote)
{
    POINT pt = { 0, atoi(pNote->GetValue("curline")) };
    SendMessage(EM_SETSCROLLPOS, 0, (LPARAM)&pt);
    UpdateWindow();
}
