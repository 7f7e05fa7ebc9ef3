/*
 * Shows three texts of the open document for editing and keeps the edited copies in the page's own
 * members. The constructor copies them from the document, and DoDataExchange moves them between
 * members and edit boxes. Nothing here writes to the document, so whoever owns the page has to
 * take the texts over.
 */
#include "tools/DlgPageDescription.h"
#include "app/Translator.h"
#include "model/VelmoraDoc.h"
#include "resources/ToolDialogIds.h"

IMPLEMENT_DYNAMIC(CDlgPageDescription, CBaseDlg)

CDlgPageDescription* g_pDlgPageDescription = nullptr;

CDlgPageDescription::CDlgPageDescription(CWnd* pParent) : CBaseDlg(IDD_PAGE_DESCRIPTION, pParent)
{
    m_strName = "CDlgPageDescription";
    FixLayout();
    g_pDlgPageDescription = this;
    if (g_pDoc) {
        m_strAuthor = g_pDoc->m_strAuthor;
        m_strDescription = g_pDoc->m_strDescription;
        m_strComments = g_pDoc->m_strComments;
    }
}

CDlgPageDescription::~CDlgPageDescription()
{
    // A page created later may have taken the pointer over, and then it must stay.
    if (g_pDlgPageDescription == this)
        g_pDlgPageDescription = nullptr;
}

void CDlgPageDescription::DoDataExchange(CDataExchange* pDX)
{
    CBaseDlg::DoDataExchange(pDX);
    // The controls are attached on the first exchange only; the texts below move on each one.
    if (!m_editAuthor.m_hWnd) {
        DDX_Control(pDX, IDC_DOC_AUTHOR, m_editAuthor);
        DDX_Control(pDX, IDC_DOC_DESCRIPTION, m_editDescription);
        DDX_Control(pDX, IDC_DOC_COMMENTS, m_editComments);
    }
    DDX_Text(pDX, IDC_DOC_AUTHOR, m_strAuthor);
    DDX_Text(pDX, IDC_DOC_DESCRIPTION, m_strDescription);
    DDX_Text(pDX, IDC_DOC_COMMENTS, m_strComments);
}

BOOL CDlgPageDescription::OnInitDialog()
{
    CBaseDlg::OnInitDialog();
    SetDlgItemText(IDC_DOC_AUTHOR_LABEL, TranslateText("Author"));
    SetDlgItemText(IDC_DOC_DESCRIPTION_LABEL, TranslateText("Description"));
    SetDlgItemText(IDC_DOC_COMMENTS_LABEL, TranslateText("Comments"));
    return TRUE;
}
