#pragma once
// The bottom pane: the advanced find's results in a grid with the columns "Folder"
// and "Notes". A double click on a result makes its folder current, selects and
// reveals its note in the tree and selects the searched text in it.
#include "mainwnd/FindResults.h"
#include "toolkit/BasedGridDlgBar.h"

class CXMLTree;

class CBottomDlg : public CBasedGridDlgBar
{
    DECLARE_DYNAMIC(CBottomDlg)
public:
    explicit CBottomDlg(CWnd* pParent = nullptr);
    ~CBottomDlg() override;

    BOOL OnInitDialog() override;
    void FillGrid() override;
    // Forgets every result; the grid follows when the pane has its window.
    void ClearResults();
    // Shows the pane that holds the results, where the user left it docked or floating.
    void ShowPane();
    // Opens result nIndex in the left pane's tree; FALSE for a row that is no result or
    // a result whose folder or note is gone (the user is told which).
    BOOL OpenResult(int nIndex);
    // The first occurrence of the text in the shown rich-text note is selected.
    static void SelectFoundText(const CString& strText, BOOL bMatchCase, BOOL bWholeWord);
    // Drops the results of a folder that is being deleted.
    void ForgetFolder(const CXMLTree* pFolder);

    CFindResults m_results;

protected:
    void OnResultDblClick(NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

private:
    // Tells the user that the result's note is gone; FALSE.
    BOOL NoteNotFound(int nIndex) const;
};

extern CBottomDlg* g_pBottomDlg;
