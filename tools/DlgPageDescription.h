/*
 * Declares a dialog page whose texts live in members, apart from the edit boxes that show them.
 */
#pragma once
// File properties, first page: the document's author, description and comments.
#include "toolkit/BaseDlg.h"
#include "toolkit/EditEx.h"

class CDlgPageDescription : public CBaseDlg
{
    DECLARE_DYNAMIC(CDlgPageDescription)
public:
    explicit CDlgPageDescription(CWnd* pParent = nullptr);
    ~CDlgPageDescription() override;

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    // Empty, so that the base class's OK handling does not run for the page.
    void OnOK() override {}

    CEditEx m_editAuthor, m_editDescription, m_editComments;
    CString m_strAuthor, m_strDescription, m_strComments;
};

extern CDlgPageDescription* g_pDlgPageDescription;
