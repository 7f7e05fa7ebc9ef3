#pragma once
// The main window: status bar, toolbars, hot keys, clipboard viewer link, reminder
// timer, the paragraph styles and the command update rules.
#include "framework/ComboBox.h"
#include "framework/FrameWnd.h"
#include "framework/StatusBar.h"
#include "framework/ToolBar.h"
#include "mainwnd/CommandRules.h"
#include "model/Styles.h"
#include "richtext/FormatBar.h"
#include "richtext/RulerBar.h"

class CCmdUI;

class CMainFrame : public CFrameWnd
{
    DECLARE_DYNCREATE(CMainFrame)
public:
    CMainFrame();
    ~CMainFrame() override;

    enum { kReminderTimer = 12341, kStyleCombo = 282, kViewModePane = 104, kLineColPane = 37903 };

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

    // The name status pane 1 shows for a view mode; nullptr for no mode.
    static const char* ViewModeText(int nViewMode);

    // "Styles.ini": loaded with the style bar, written back only after that load.
    void LoadStyles();
    BOOL SaveStyles();
    void ClearStyles();
    static CStylesArray& Styles();
    BOOL StylesLoaded() const { return m_bStylesLoaded; }

    CStatusBar& GetStatusBar() { return m_wndStatusBar; }
    CComboBox& GetStyleCombo() { return m_wndStyleCombo; }
    CFormatBar& GetFormatBar() { return m_wndFormatBar; }
    CRulerBar& GetRulerBar() { return m_wndRulerBar; }
    // The bar of that window id when it was created; nullptr when it failed or is unknown.
    CToolBar* GetToolBar(UINT nId);
    void DockControlBarLeftOf(CControlBar* pBar, CControlBar* pLeftOf);
    // What the command update rules look at, as things stand now.
    virtual CCommandState GetCommandState() const;

    // Resource id of a bar's buttons, replaceable by tests to make one bar fail.
    static UINT s_nFailingToolBar;

protected:
    struct CBarRow
    {
        CToolBar CMainFrame::*pBar;
        const char* pszTitle;
        UINT nId;
        DWORD dwCtrlStyle;
        const char* pszVisibleKey;  // nullptr: hidden at creation
        int nDefault;
    };
    static const CBarRow s_aBars[];

    // One bar of the table; FALSE (and no window left) when it cannot be made.
    BOOL CreateToolBar(const CBarRow& row);
    BOOL CreateStyleBar();
    BOOL CreateFormatBar();
    BOOL CreateRulerBar();
    // The bar of a table row (the format bar is no plain toolbar).
    CToolBar& BarOf(const CBarRow& row);
    void FinishBar(CToolBar& bar, int nHeight);
    void ShowBar(CToolBar& bar, const CBarRow& row);
    void RegisterHotKeys();
    void UnregisterHotKeys();

    int OnCreate(LPCREATESTRUCT lpcs);
    void OnDestroy();
    void OnTimer(UINT_PTR nIDEvent);
    LRESULT OnHotKey(WPARAM wParam, LPARAM lParam);
    LRESULT OnChangeCbChain(WPARAM wParam, LPARAM lParam);
    LRESULT OnDrawClipboard(WPARAM wParam, LPARAM lParam);
    // A file handed over by a later instance of the program.
    LRESULT OnCopyData(WPARAM wParam, LPARAM lParam);
    void OnUpdateViewMode(CCmdUI* pCmdUI);
    void OnUpdateCommand(CCmdUI* pCmdUI);
    void OnStyleComboSelChange();
    DECLARE_MESSAGE_MAP()

    CStatusBar m_wndStatusBar;
    CToolBar m_wndToolBar, m_wndStyleBar, m_wndSupportBar, m_wndHtmlBar, m_wndTextBar,
        m_wndTreeBar, m_wndHtmlTableBar, m_wndAdvancedEditBar, m_wndAdvancedFolderBar, m_wndAdvancedNotesBar,
        m_wndInsert, m_wndFind, m_wndNavigateBar;
    CFormatBar m_wndFormatBar;
    CRulerBar m_wndRulerBar;
    CComboBox m_wndStyleCombo;
    HWND m_hWndNextViewer = nullptr;
    int m_bSettingViewer = 0;
    BYTE m_bTrackClipboard = 0;
    BOOL m_bStylesLoaded = FALSE;
    int m_nHotKeyAtom = 0;
};

extern CMainFrame* g_pMainFrame;
