#pragma once
// The folder and note picker: the document's folders in a list, the chosen folder's notes
// in a tree; it can open with a folder and a note path ("/" between names) preselected.
#include "framework/ListBox.h"
#include "toolkit/BaseDlg.h"
#include "toolkit/ButtonST.h"
#include "toolkit/XMLTreeCtrl.h"

class CFolderList;
class CXMLTree;
class XMLelement;

class CSelectNodeDlg : public CBaseDlg
{
    DECLARE_DYNAMIC(CSelectNodeDlg)
public:
    CSelectNodeDlg(const CString& strFolder, const CString& strNotePath, CWnd* pParent = nullptr);

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    // The choice after IDOK: the folder's index, name and object, and the note with its
    // path (none and empty when no note was chosen).
    struct CResult
    {
        CString strUnused;
        int nFolder = -1;
        CString strFolder;
        CString strNotePath;
    } m_result;
    CXMLTree* m_pFolder = nullptr;
    XMLelement* m_pNote = nullptr;

    // The note of the folder at the "/" path, looked for under each top-level note in turn.
    static XMLelement* FindByPath(CXMLTree& folder, const CString& strPath);
    // The note's "/" path in the folder; empty when the folder does not hold it.
    static CString PathOf(CXMLTree& folder, const XMLelement* pNote);

protected:
    CXMLTree* SelectedFolder();
    void FillTree();
    void Preselect(CXMLTree& folder, XMLelement* pNote);
    BOOL ShowNote(HTREEITEM hItem, const XMLelement* pNote);
    void OnFolderChanged();
    DECLARE_MESSAGE_MAP()

    CString m_strInitialFolder;
    CString m_strInitialPath;
    CButtonST m_btnOK, m_btnCancel;
    CXMLTreeCtrl m_tree;
    CListBox m_listFolders;
};
