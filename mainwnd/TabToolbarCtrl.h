#pragma once
// The folder tabs bar: a bar docked at the top or the bottom of the main window with
// one tab per folder of the note tree. It carries the commands that change the folder
// list itself.
#include "framework/DialogBar.h"
#include "framework/ImageList.h"
#include "mainwnd/WindowTabCtrl.h"
#include <memory>

class CCheckedTreeCtrl;
class XMLelement;
class CFolderList;
class CPPToolTip;

class CTabToolbarCtrl : public CDialogBar
{
    DECLARE_DYNAMIC(CTabToolbarCtrl)
public:
    // Window id of the tab strip inside the bar.
    enum { kTabCtrlId = 1005, kTabOffset = 10 };

    CTabToolbarCtrl();
    ~CTabToolbarCtrl() override;

    // Creates the bar with the id, docks it and shows the folders' tabs.
    BOOL CreateTabsBar(CFrameWnd* pFrame, UINT nID);
    virtual BOOL Create(const char* lpszTitle, CWnd* pParent, int nWidth, int nHeight, UINT nID, DWORD dwStyle);

    BOOL PreTranslateMessage(MSG* pMsg) override;
    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    CSize CalcDynamicLayout(int nLength, DWORD dwMode) override;

    // Rebuilds the tabs from the folders and marks the current one.
    void RefreshTabs();
    // Makes the first folder of that exact name current; FALSE when there is none.
    BOOL SelectFolderByName(const CString& strName);
    // Makes the folder of that index current: the shown note stored, tree and tabs shown
    // afresh, the document marked modified.
    void SelectFolder(int nFolder);
    // Makes the named folder current and finds the note of the "/" path in it, the
    // first match below the first top-level note that has one. A missing folder or
    // note is named in an information box; NULL then, and for an empty path.
    XMLelement* OpenNoteByPath(const CString& strFolder, const CString& strPath);

    // Folder commands.
    void NewFolder();
    void NewSharedFolder();
    void NewAutoCalendarFolder();
    void DeleteFolder();
    void RenameFolder();
    // The icon picker on the current folder's icon; the tab shows the chosen one.
    void SetFolderIcon();
    void MakeFolderFirst();
    void MoveFolderLeft();
    void MoveFolderRight();
    void MakeFolderLast();
    void SortFolders(BOOL bAscending);

    // Two raised grooves inside the window's edge: down its left side when docked at the top or
    // the bottom, along its top otherwise; one groove with m_bOneGripperLine; none while
    // floating or without docking. The framework draws the bar's own gripper.
    void DrawGripper(CDC* pDC);
    BOOL m_bOneGripperLine = FALSE;

    CWindowTabCtrl& GetTabCtrl() { return m_wndTabCtrl; }
    // The tabs' icons afresh from the settings and the icon files, or none with tab icons off.
    void BuildTabImages();

    // The note tree shows the current folder again; bRemember keeps its scroll positions first.
    static void RefreshCurrentFolder(BOOL bRemember);
    // The directory picker of a new shared folder: TRUE and the directory, FALSE on Cancel.
    static BOOL (*s_pfnBrowseForFolder)(CString& strDirectory);

protected:
    int OnCreate(LPCREATESTRUCT lpcs);
    void OnSize(UINT nType, int cx, int cy);
    void OnPaint();
    LRESULT OnWindowPosChanging(WPARAM wParam, LPARAM lParam);
    void OnWindowPosChanged(WINDOWPOS* lpwndpos);
    void OnToolTipDisplay(NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

    // Stores the shown note and the tree's scroll positions into the current folder
    // before a command changes the folders.
    void StoreEditor();
    // Tree, tabs and modified flag after a command.
    void Refresh();
    void MoveCurrentFolderTo(int nIndex);
    static CCheckedTreeCtrl* Tree();

    CWindowTabCtrl m_wndTabCtrl;
    CImageList m_imgTabs;
    std::unique_ptr<CPPToolTip> m_pTooltip;
    INT32 m_nFloatWidth, m_nFloatHeight;
    INT32 m_nDockedWidth, m_nDockedHeight;
    int m_nTabLeft;
    UINT m_nDockBarId;  // the dock bar that held the bar at the last position change
};

extern CTabToolbarCtrl* g_pTabToolbar;
