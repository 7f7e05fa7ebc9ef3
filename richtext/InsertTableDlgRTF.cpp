/*
 * Asks for the size of a new table and leaves it in m_nColumns and m_nRows, which the data
 * exchange fills from the two edit fields, while the buttons and labels get their translated texts
 * when the dialog opens.
 */
#include "richtext/InsertTableDlgRTF.h"
#include "app/Translator.h"
#include "resources/RichTextIds.h"
#include "resources/resource.h"

IMPLEMENT_DYNAMIC(CInsertTableDlgRTF, CBaseDlg)

CInsertTableDlgRTF::CInsertTableDlgRTF(CWnd* pParent) : CBaseDlg(IDD_INSERT_TABLE, pParent)
{
    m_strName = "CInsertTableDlgRTF";
}

void CInsertTableDlgRTF::DoDataExchange(CDataExchange* pDX)
{
    CBaseDlg::DoDataExchange(pDX);
    DDX_Control(pDX, IDOK, m_btnOK);
    DDX_Control(pDX, IDCANCEL, m_btnCancel);
    DDX_Text(pDX, IDC_TABLE_COLUMNS, m_nColumns);
    // A range check must come directly after its own DDX_Text, because a failing check sends the
    // focus back to the control exchanged last.
    DDV_MinMaxInt(pDX, m_nColumns, 1, kMaxCount);
    DDX_Text(pDX, IDC_TABLE_ROWS, m_nRows);
    DDV_MinMaxInt(pDX, m_nRows, 1, kMaxCount);
}

BOOL CInsertTableDlgRTF::OnInitDialog()
{
    CBaseDlg::OnInitDialog();
    m_btnCancel.Decorate(IDI_BUTTON_CANCEL, TranslateText("Cancel and close this dialog"), TranslateText("Cancel"));
    m_btnOK.Decorate(IDI_BUTTON_OK, TranslateText("Create table"), TranslateText("OK"));
    SetWindowText(TranslateText("Insert Table"));
    SetDlgItemText(IDC_TABLE_COLUMNS_LABEL, TranslateText("Numer of columns"));
    SetDlgItemText(IDC_TABLE_ROWS_LABEL, TranslateText("Numer of rows"));
    return TRUE;
}
