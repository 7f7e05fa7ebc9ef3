// The rich-text view's inserts of tables, pictures and icons.
#include "richtext/RTFView.h"
#include "richtext/InsertTableDlgRTF.h"
#include "richtext/TableRtf.h"

void CRTFView::InsertRtf(const CString& strRtf)
{
    // The table text is plain ASCII: the ANSI code page reads it as it is.
    SETTEXTEX st = { ST_KEEPUNDO | ST_SELECTION, CP_ACP };
    SendMessage(EM_SETTEXTEX, (WPARAM)&st, (LPARAM)strRtf.GetString());
}

void CRTFView::OnInsertTable()
{
    CInsertTableDlgRTF dialog(this);
    if (dialog.DoModal() != IDOK)
        return;
    InsertRtf(TableRtf(dialog.m_nColumns, dialog.m_nRows));
}
