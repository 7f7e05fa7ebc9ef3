#pragma once
// "Insert Internal Hyperlink": a folder, a note of it and a link text; OK puts a
// HYPERLINK field to that note at the rich-text view's caret.
#include "framework/Edit.h"
#include "framework/ListBox.h"
#include "toolkit/BaseDlg.h"
#include "toolkit/ButtonST.h"
#include "toolkit/XMLTreeCtrl.h"

class CXMLTree;

class CHyperlinkDlg : public CBaseDlg
{
    DECLARE_DYNAMIC(CHyperlinkDlg)
public:
    explicit CHyperlinkDlg(CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

    // The link of the chosen folder and note with the typed text.
    static CString BuildLink(CXMLTree* pFolder, XMLelement* pNote, const CString& strText);
    // The link as a field over the selection of the rich-text view, or as its own text where
    // the control keeps no field.
    static void InsertLink(CWnd& view, const CString& strLink, const CString& strShown);

    CButtonST m_btnCancel, m_btnOK;
    CEdit m_editText;
    CXMLTreeCtrl m_tree;
    CListBox m_listFolders;

protected:
    void FillTree();
    void OnFolderChange();
    void OnTreeDoubleClick(NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()
    DECLARE_DYNAMIC_MAP()
};
