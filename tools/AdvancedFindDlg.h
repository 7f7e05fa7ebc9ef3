#pragma once
// The advanced find: folder names, note names and the bodies of plain-text, rich-text and
// HTML notes of every open folder. Hits go to the bottom pane's results and the dialog's
// grid; Pass to opens one. While the dialog exists its hidden rich edit turns rich-text
// bodies into plain text for the search.
#include "app/SearchHistory.h"
#include "framework/ComboBox.h"
#include "richtext/RichEditControl50W.h"
#include "toolkit/BasedGridDlg.h"
#include "toolkit/ButtonST.h"

class CFindOptions;
class CFindResults;
class CFolderList;

class CAdvancedFindDlg : public CBasedGridDlg
{
    DECLARE_DYNAMIC(CAdvancedFindDlg)
public:
    explicit CAdvancedFindDlg(CWnd* pParent = nullptr);
    ~CAdvancedFindDlg() override;

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void FillGrid() override;
    void UpdateButtons() override;

    void OnFind();
    void OnPassTo();

    // Every folder whose name holds the text (case matters, whatever the options), then
    // the notes that FindNotes finds in it, appended to the results.
    static void Search(CFolderList& folders, const CFindOptions& options, CFindResults& results);
    // The body's text as plain text through the dialog's controls; FALSE while no dialog exists.
    static BOOL BodyToPlainText(int nKind, const CString& strText, CString& strPlain);

    CSearchHistory m_history;

protected:
    void OnOK() override { OnFind(); }
    int OnCreate(LPCREATESTRUCT lpcs);
    void OnDestroy();
    void OnScopeClicked();
    void OnResultDblClick(NMHDR* pNMHDR, LRESULT* pResult);
    CFindResults* Results();
    DECLARE_MESSAGE_MAP()
    DECLARE_DYNAMIC_MAP()

    CComboBox m_comboText, m_comboScope;
    CButtonST m_btnFind, m_btnClose, m_btnPassTo;
    CRichEditControl50W m_wndRtf;
    BOOL (*m_pfnPreviousConversion)(int, const CString&, CString&);
};

extern CAdvancedFindDlg* g_pAdvancedFindDlg;
