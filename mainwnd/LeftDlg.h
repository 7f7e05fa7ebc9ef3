#pragma once
// The left pane: the note tree in the resizable dialog of a docking bar. It applies
// the tree's look settings, refreshes the current folder, offers the Notes menu as
// its context menu and keeps the auto-calendar folders supplied with today's note.
#include "mainwnd/MyCheckedTreeCtrl.h"
#include "toolkit/cdxCDynamicBarDlg.h"
#include "tooltip/PPToolTip.h"

class CFont;

class CLeftDlg : public cdxCDynamicBarDlg
{
    DECLARE_DYNAMIC(CLeftDlg)
public:
    explicit CLeftDlg(CWnd* pParent = nullptr);
    ~CLeftDlg() override;

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnInitDialog() override;

    // The left pane's note tree while it has its window, else nullptr.
    static CCheckedTreeCtrl* ShownTree();
    // Refills the tree from the current folder and restores the current note's position.
    void RefreshCurrentFolder(BOOL bRemember);
    void ApplyTreeSettings();
    // The folders of a new or loaded document; a folder without a selected note
    // shows its first note.
    void ShowDocumentFolders();
    // Brings every auto-calendar folder from nIndex on, nIndex included, up to date.
    void UpdateAutoCalendarFolders(int nIndex);

    CMyCheckedTreeCtrl m_tree;
    CPPToolTip m_tooltip;

protected:
    void OnContextMenu(CWnd* pWnd, CPoint point);
    void OnTooltipNotify(NMHDR* pNMHDR, LRESULT* pResult);
    void OnDestroy();
    DECLARE_MESSAGE_MAP()
};

extern CLeftDlg* g_pLeftDlg;
