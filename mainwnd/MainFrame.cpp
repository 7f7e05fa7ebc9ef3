// The main window: its message map, its creation with the bars and panes, the hot keys,
// clipboard tracking, dropped and handed-over files, the status panes, the styles and the
// text bar; its commands live in the MainFrame*.cpp files beside it, by concern.
#include "mainwnd/MainFrame.h"
#include "app/BasedApp.h"
#include "app/OutsideEventGate.h"
#include "app/RegisteredMessage.h"
#include "app/Translator.h"
#include "app/VelmoraApp.h"
#include "app/VelmoraSettings.h"
#include "framework/CmdUI.h"
#include "app/ClipboardHelpers.h"
#include "editors/HTMLEdView.h"
#include "editors/SourceViewEx.h"
#include "editors/TextView.h"
#include "mainwnd/BottomDlg.h"
#include "mainwnd/CheckedTreeCtrl.h"
#include "mainwnd/LeftDlg.h"
#include "mainwnd/NoteTreeHooks.h"
#include "mainwnd/NoteViews.h"
#include "mainwnd/StylesStore.h"
#include "model/ModelHooks.h"
#include "model/VelmoraDoc.h"
#include "model/XMLTree.h"
#include "resources/resource.h"
#include "richtext/RTFView.h"
#include "tools/TemplatesDlg.h"
#include <vector>

// Startup is driven by the table s_aBars: OnCreate makes the status bar and both panes, without
// which the window is refused, then walks the rows and drops a bar that fails. Outside events
// (dropped files, the paste hot key, tracked clipboard text) go through COutsideEventGate and look
// up g_pMainFrame again when they run, since the frame may have gone by then. Status and menu
// updates read the shared g_pSettings, g_pActiveView and g_pLeftDlg, collected by GetCommandState
// into one value for the rule table. OnDestroy undoes the system registrations and saves the
// styles before clearing them.
CMainFrame* g_pMainFrame = nullptr;
// The toolbar resource id that creation treats as failed, which exercises the path where a bar is
// left out. The initial 0 matches no row, because 0 ends the table. For the style bar the value to
// set is 283, not 59392, since CreateToolBar compares after mapping the id.
UINT CMainFrame::s_nFailingToolBar = 0;

// In the message map below the first matching entry wins. Single update entries such as those for
// 33042 and 35321 stand before the wide range 282 to 57856 and so keep their own handlers; the
// same entry placed after the range would be shadowed by OnUpdateCommand.
IMPLEMENT_DYNCREATE(CMainFrame, CBasedMainFrame)

BEGIN_MESSAGE_MAP(CMainFrame, CBasedMainFrame)
    ON_WM_CREATE()
    ON_WM_CLOSE()
    ON_MESSAGE(WM_QUERYENDSESSION, OnQueryEndSession)
    ON_MESSAGE(WM_ENDSESSION, OnEndSession)
    ON_WM_DESTROY()
    ON_WM_TIMER()
    ON_MESSAGE(WM_HOTKEY, OnHotKey)
    ON_MESSAGE(WM_TASKBARNOTIFIERCLICKED, OnOpenNoteLink)
    ON_MESSAGE(WM_TASKBARNOTIFIER_BUTTON1, OnNotifierIgnored)
    ON_MESSAGE(WM_TASKBARNOTIFIER_BUTTON2, OnNotifierIgnored)
    ON_MESSAGE(WM_CHANGECBCHAIN, OnChangeCbChain)
    ON_MESSAGE(WM_DRAWCLIPBOARD, OnDrawClipboard)
    ON_COMMAND(33042, OnTrackClipboard)
    ON_UPDATE_COMMAND_UI(33042, OnUpdateTrackClipboard)
    ON_MESSAGE(WM_COPYDATA, OnCopyData)
    ON_REGISTERED_MESSAGE(g_nVelmoraOpenMessage, OnQueryOpenFile)
    ON_UPDATE_COMMAND_UI(CMainFrame::kViewModePane, OnUpdateViewMode)
    ON_COMMAND(33041, OnViewFolders)
    ON_UPDATE_COMMAND_UI(33041, OnUpdateViewFolders)
    ON_CBN_SELCHANGE(CMainFrame::kStyleCombo, OnStyleComboSelChange)
    ON_CBN_SELCHANGE(CMainFrame::kTextFontName, OnTextFontName)
    ON_CBN_SELCHANGE(CMainFrame::kTextFontSize, OnTextFontSize)
    ON_CBN_SELCHANGE(CMainFrame::kHtmlFontName, OnHtmlFontName)
    ON_CBN_SELCHANGE(CMainFrame::kHtmlFontSize, OnHtmlFontSize)
    ON_UPDATE_COMMAND_UI_RANGE(CMainFrame::kHtmlFontName, CMainFrame::kHtmlFontSize, OnUpdateHtmlFontCombo)
    ON_COMMAND(32884, OnImportTreePad)
    ON_COMMAND(35390, OnAdvancedExport)
    ON_COMMAND(35392, OnPublicToWeb)
    ON_COMMAND(32947, OnImportKeyNote)
    ON_COMMAND(33034, OnExportTreePad)
    ON_COMMAND(32954, OnExportKeyNote)
    ON_COMMAND(32984, OnFolderNew)
    ON_COMMAND(35059, OnFolderNewShared)
    ON_COMMAND(35289, OnFolderNewAutoCalendar)
    ON_COMMAND(32988, OnFolderDelete)
    ON_COMMAND(32986, OnFolderRename)
    ON_COMMAND(35005, OnFolderSetIcon)
    ON_COMMAND(32993, OnFolderMakeFirst)
    ON_COMMAND(32990, OnFolderMoveLeft)
    ON_COMMAND(32991, OnFolderMoveRight)
    ON_COMMAND(32995, OnFolderMakeLast)
    ON_COMMAND(33000, OnFolderSortAscending)
    ON_COMMAND(33001, OnFolderSortDescending)
    ON_COMMAND(35270, OnFolderDescription)
    ON_COMMAND(35350, OnSetReminder)
    ON_COMMAND(35359, OnReminders)
    ON_COMMAND(32869, OnFindNotesByName)
    ON_COMMAND(35017, OnAdvancedFind)
    ON_COMMAND(35299, OnNoteSettings)
    ON_COMMAND(32939, OnNoteIcon)
    ON_COMMAND(35291, OnFolderSettings)
    ON_COMMAND(33043, OnGoToLine)
    ON_UPDATE_COMMAND_UI(CMainFrame::kLineColPane, OnUpdateLineCol)
    ON_COMMAND(35077, OnShowHiddenNotes)
    ON_COMMAND(35113, OnDefaultNoteColors)
    ON_COMMAND(35279, OnCopyNoteName)
    ON_COMMAND(35281, OnCopyNotePath)
    ON_COMMAND_RANGE(35130, 35139, OnGoToBookmark)
    ON_COMMAND_RANGE(35140, 35149, OnSetBookmark)
    ON_COMMAND_RANGE(35198, 35207, OnClearBookmark)
    ON_UPDATE_COMMAND_UI_RANGE(35130, 35139, OnUpdateGoToBookmark)
    ON_UPDATE_COMMAND_UI_RANGE(35140, 35149, OnUpdateSetBookmark)
    ON_UPDATE_COMMAND_UI_RANGE(35198, 35207, OnUpdateGoToBookmark)
    ON_COMMAND(35178, OnFocusToTree)
    ON_COMMAND(35179, OnFocusToEditor)
    ON_COMMAND(35351, OnKeyGenerator)
    ON_COMMAND(32804, OnViewWeb)
    ON_COMMAND(32805, OnViewSource)
    ON_COMMAND_RANGE(35364, 35367, OnDockTree)
    ON_WM_CONTEXTMENU()
    ON_COMMAND_RANGE(32799, 32799, OnBarCommand)
    ON_COMMAND_RANGE(35361, 35361, OnBarCommand)
    ON_COMMAND_RANGE(35297, 35297, OnBarCommand)
    ON_COMMAND_RANGE(35296, 35296, OnBarCommand)
    ON_COMMAND_RANGE(35261, 35261, OnBarCommand)
    ON_COMMAND_RANGE(35320, 35320, OnBarCommand)
    ON_COMMAND_RANGE(35325, 35325, OnBarCommand)
    ON_COMMAND_RANGE(35341, 35341, OnBarCommand)
    ON_COMMAND_RANGE(35344, 35344, OnBarCommand)
    ON_COMMAND_RANGE(35354, 35354, OnBarCommand)
    ON_COMMAND_RANGE(35028, 35028, OnBarCommand)
    ON_COMMAND_RANGE(32796, 32796, OnBarCommand)
    ON_COMMAND_RANGE(35009, 35009, OnBarCommand)
    ON_UPDATE_COMMAND_UI(32799, OnUpdateBarCommand)
    ON_UPDATE_COMMAND_UI(35361, OnUpdateBarCommand)
    ON_UPDATE_COMMAND_UI(35297, OnUpdateBarCommand)
    ON_UPDATE_COMMAND_UI(35296, OnUpdateBarCommand)
    ON_UPDATE_COMMAND_UI(35261, OnUpdateBarCommand)
    ON_UPDATE_COMMAND_UI(35320, OnUpdateBarCommand)
    ON_UPDATE_COMMAND_UI(35325, OnUpdateBarCommand)
    ON_UPDATE_COMMAND_UI(35341, OnUpdateBarCommand)
    ON_UPDATE_COMMAND_UI(35344, OnUpdateBarCommand)
    ON_UPDATE_COMMAND_UI(35354, OnUpdateBarCommand)
    ON_UPDATE_COMMAND_UI(35028, OnUpdateBarCommand)
    ON_UPDATE_COMMAND_UI(32796, OnUpdateBarCommand)
    ON_UPDATE_COMMAND_UI(35009, OnUpdateBarCommand)
    ON_COMMAND(CRulerBar::kRulerId, OnViewRuler)
    ON_UPDATE_COMMAND_UI(CRulerBar::kRulerId, OnUpdateViewRuler)
    ON_COMMAND_RANGE(35379, 35389, OnCustomizeBar)
    ON_COMMAND(33024, OnFilePropertiesDialog)
    ON_COMMAND(35260, OnFavorites)
    ON_COMMAND(35097, OnFileManager)
    ON_COMMAND(32817, OnSettings)
    ON_COMMAND(35368, OnEditTemplates)
    ON_COMMAND(35007, OnInsertHyperlink)
    ON_COMMAND(35322, OnStyleManager)
    ON_NOTIFY(TBN_DROPDOWN, 59392, OnStyleBarDropDown)
    ON_NOTIFY(TBN_DROPDOWN, 35009, OnFormatBarDropDown)
    ON_COMMAND(32951, OnInsertDateTime)
    ON_COMMAND(35700, OnLanguageEnglish)
    ON_COMMAND(33036, OnImportHtmlFile)
    ON_COMMAND(33037, OnImportRtfFile)
    ON_COMMAND(33035, OnImportTextFile)
    ON_COMMAND(35288, OnImportFolder)
    ON_COMMAND(35248, OnImportIeHistory)
    ON_COMMAND(35321, OnNoteVirtual)
    ON_UPDATE_COMMAND_UI(35321, OnUpdateNoteVirtual)
    ON_COMMAND(35038, OnFileMerge)
    ON_COMMAND(35109, OnNoteTextColor)
    ON_COMMAND(35111, OnNoteBackColor)
    ON_COMMAND_RANGE(40300, 40400, OnLanguage)
    ON_UPDATE_COMMAND_UI(40300, OnUpdateLanguage)
    ON_COMMAND(35012, OnInsertCustomDate)
    ON_COMMAND(33028, OnColorMenu)
    ON_COMMAND(33039, OnExportNoteHtml)
    ON_COMMAND(33040, OnExportNoteRtf)
    ON_COMMAND(33038, OnExportNoteText)
    ON_COMMAND(59398, OnExportSelectionHtml)
    ON_COMMAND(59399, OnExportSelectionRtf)
    ON_COMMAND(59400, OnExportSelectionText)
    ON_COMMAND(35061, OnExportFolderToFile)
    ON_COMMAND(35067, OnZipMailFile)
    ON_COMMAND(35069, OnZipMailFolder)
    ON_COMMAND(35177, OnMailNoteZip)
    ON_COMMAND(35176, OnMailNoteText)
    ON_COMMAND(35307, OnMailSelectionZip)
    ON_COMMAND(35306, OnMailSelectionText)
    ON_UPDATE_COMMAND_UI(35307, OnUpdateSelectionCommand)
    ON_UPDATE_COMMAND_UI(35306, OnUpdateSelectionCommand)
    ON_UPDATE_COMMAND_UI(35314, OnUpdateSelectionCommand)
    ON_COMMAND(35190, OnSaveFolderTemplate)
    ON_COMMAND(35191, OnInsertNoteTemplate)
    ON_COMMAND(35189, OnInsertFolderTemplate)
    ON_UPDATE_COMMAND_UI(35189, OnUpdateInsertTemplate)
    ON_COMMAND(35192, OnSaveNoteTemplate)
    ON_COMMAND(35313, OnInsertSelectionTemplate)
    ON_COMMAND(35314, OnSaveSelectionTemplate)
    ON_UPDATE_COMMAND_UI(35191, OnUpdateInsertTemplate)
    ON_UPDATE_COMMAND_UI(35313, OnUpdateInsertTemplate)
    ON_COMMAND(35369, OnInsertTemplate)
    ON_COMMAND(32806, OnHelpContents)
    ON_COMMAND(32808, OnHelpVisitSite)
    ON_COMMAND(35093, OnHelpFaq)
    ON_COMMAND(35094, OnHelpForum)
    ON_NOTIFY(TBN_DROPDOWN, 287, OnToolbarDropDown)
    ON_NOTIFY(TBN_DROPDOWN, 303, OnToolbarDropDown)
    ON_NOTIFY(TBN_DROPDOWN, 265, OnToolbarDropDown)
    ON_NOTIFY(TBN_DROPDOWN, 285, OnToolbarDropDown)
    ON_COMMAND(35047, OnHelpVisitSite)
    ON_COMMAND_RANGE(35327, 35327, OnDropDownButton)
    ON_COMMAND_RANGE(35331, 35335, OnDropDownButton)
    ON_COMMAND_RANGE(35342, 35343, OnDropDownButton)
    ON_COMMAND(35300, OnTextColor)
    ON_COMMAND(35295, OnTextBackColor)
    ON_COMMAND(57636, OnEditFind)
    ON_COMMAND(57641, OnEditReplace)
    ON_COMMAND(57640, OnEditFindNext)
    ON_UPDATE_COMMAND_UI(57636, OnUpdateTextFind)
    ON_UPDATE_COMMAND_UI(57641, OnUpdateTextFind)
    ON_UPDATE_COMMAND_UI(57640, OnUpdateTextFind)
    ON_UPDATE_COMMAND_UI_RANGE(282, 57856, OnUpdateCommand)
    ON_WM_ACTIVATEAPP()
    ON_UPDATE_COMMAND_UI(kInsertPane, OnUpdateInsertPane)
    ON_MESSAGE(WM_USER, OnBarState)
    ON_WM_SYSCOLORCHANGE()
    ON_WM_MOVE()
    ON_MESSAGE(WM_PALETTECHANGED, OnPaletteChanged)
    ON_MESSAGE(WM_QUERYNEWPALETTE, OnQueryNewPalette)
END_MESSAGE_MAP()

namespace
{
// The panes from left to right. OnCreate passes their number as a literal 7, so adding or removing
// a pane here means changing that count too.
const UINT kIndicators[] = { ID_SEPARATOR, CMainFrame::kViewModePane, CMainFrame::kLineColPane,
                             ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL, CMainFrame::kInsertPane };

const DWORD kListStyle = TBSTYLE_FLAT | TBSTYLE_LIST;
const COLORREF kMagenta = RGB(255, 0, 255);  // the transparent background of the button images
// Includes WS_VISIBLE, so a bar made with this style shows until ShowBar or a view mode hides it.
// The format bar is made with its own style, without WS_VISIBLE.
const DWORD kBarWindowStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | CBRS_GRIPPER | CBRS_TOP |
                              CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC;

// Falls back to the text as given while there is no translator, so titles can be set at any point
// of startup.
CString Tr(const char* pszText)
{
    return g_pTranslator ? g_pTranslator->Translate(pszText) : CString(pszText);
}

// Without a settings object the default is the answer, so the bars still get a defined visibility.
int SettingInt(const char* pszSection, const char* pszKey, int nDefault)
{
    return g_pSettings ? g_pSettings->GetInt(pszSection, pszKey, nDefault) : nDefault;
}
}

// The bars of the table in creation order. Every bar that fails is left out alone.
const CMainFrame::CBarRow CMainFrame::s_aBars[] = {
    { &CMainFrame::m_wndToolBar, "Standard Bar", 105, 146, TBSTYLE_FLAT, "m_wndToolBar", 1 },
    { &CMainFrame::m_wndSupportBar, "Support bar", 287, 287, kListStyle, "m_wndSupportBar", 1 },
    { nullptr, "Style Bar", 59392, 167, TBSTYLE_FLAT, "m_wndStyleBar", 0 },  // m_wndStyleBar
    { nullptr, "RTF Formatting", 35009, 164, TBSTYLE_FLAT, nullptr, 0 },  // m_wndFormatBar
    { nullptr, "HTML toolbar", 99, 161, TBSTYLE_FLAT, nullptr, 0 },  // m_wndHtmlBar
    { &CMainFrame::m_wndHtmlTableBar, "HTML Table Toolbar", 288, 288, kListStyle, nullptr, 0 },
    { nullptr, "Text Bar", 294, 295, TBSTYLE_FLAT, nullptr, 0 },  // m_wndTextBar
    { &CMainFrame::m_wndTreeBar, "Tree Bar", 293, 293, kListStyle, "m_wndTreeBar", 0 },
    { &CMainFrame::m_wndAdvancedEditBar, "Advanced Edit Bar", 535, 535, kListStyle, "m_wndAdvancedEditBar", 0 },
    { &CMainFrame::m_wndAdvancedFolderBar, "Advanced Folder Bar", 241, 241, kListStyle, "m_wndAdvancedFolderBar", 0 },
    { &CMainFrame::m_wndAdvancedNotesBar, "Advanced Notes Bar", 303, 303, kListStyle, "m_wndAdvancedNotesBar", 0 },
    { &CMainFrame::m_wndInsert, "Insert Bar", 265, 265, kListStyle, "m_wndInsert", 0 },
    { &CMainFrame::m_wndFind, "Find Bar", 307, 307, kListStyle, "m_wndFind", 0 },
    { &CMainFrame::m_wndNavigateBar, "Navigate toolbar", 286, 290, kListStyle, nullptr, 0 },
    { nullptr, nullptr, 0, 0, 0, nullptr, 0 },
};

// Bars of a class derived from CToolBarEx cannot be held in the row's member pointer, because a
// pointer to a derived-type member does not convert to one of the base type. Their rows hold
// nullptr and are told apart by id here. The default case is the format bar, so a new row with a
// null pBar needs its own case or it would be taken for that bar.
CToolBarEx& CMainFrame::BarOf(const CBarRow& row)
{
    if (row.pBar)
        return this->*(row.pBar);
    switch (row.nId) {
    case 59392: return m_wndStyleBar;
    case 99: return m_wndHtmlBar;
    case 294: return m_wndTextBar;
    default: return m_wndFormatBar;
    }
}

// The two docking panes live on the heap and exist before any window does; CreatePanes gives them
// their windows. The global pointer is set here already, so code running during window creation
// can find the frame.
CMainFrame::CMainFrame()
    : m_wndBottomDlg(new cdxCDynamicBarT<CBottomDlg>), m_wndLeftDlg(new cdxCDynamicBarT<CLeftDlg>)
{
    SetMenuIconSize(16);
    g_pMainFrame = this;
}

CMainFrame::~CMainFrame()
{
    // Normally both pointers are already null, because OnDestroy deletes the panes and clears
    // them. These deletes serve a frame whose window was never created.
    delete m_wndBottomDlg;
    delete m_wndLeftDlg;
    // Cleared only when it still points here, so destroying one frame does not cut off another
    // that has since registered itself.
    if (g_pMainFrame == this)
        g_pMainFrame = nullptr;
}

BOOL CMainFrame::PreCreateWindow(CREATESTRUCT& cs)
{
    if (!CBasedMainFrame::PreCreateWindow(cs))
        return FALSE;
    // Assigned rather than combined, after the base class has run, so whatever style the base
    // chose is replaced. The window starts maximized and carries the document name in its title.
    cs.style = WS_OVERLAPPEDWINDOW | WS_MAXIMIZE | FWS_ADDTOTITLE;
    return TRUE;
}

// Order matters throughout: the status bar and panes are required and end creation with -1, while
// toolbars, ruler and tooltip are optional. Docking is enabled before anything docks, and the
// saved bar layout is loaded once the bars exist. If creation is refused, the window is destroyed
// with m_bStylesLoaded possibly still unset, which SaveStyles checks.
int CMainFrame::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CFrameWnd::OnCreate(lpcs) == -1)
        return -1;
    if (!m_wndStatusBar.Create(this) || !m_wndStatusBar.SetIndicators(kIndicators, 7))
        return -1;
    ApplyTopmost();
    CreateTrayIcon();
    CreateProgressWindow();
    // Has to come before CreatePanes and the loop below, as both dock bars into the frame's edges.
    EnableDocking(CBRS_ALIGN_ANY);
    if (!CreatePanes())
        return -1;

    // A bar that cannot be made is left out; the frame and every later step go on.
    for (const CBarRow* pRow = s_aBars; pRow->nId; ++pRow) {
        // BarOf yields a reference even for a bar that has no window yet, so a failed bar can be
        // tidied up through the same variable.
        CToolBarEx& bar = BarOf(*pRow);
        BOOL bMade = pRow->nId == 59392 ? CreateStyleBar(*pRow)
                     : pRow->nId == 35009 ? CreateFormatBar()
                     : pRow->nId == 99 || pRow->nId == 294 ? CreateEditBar(*pRow)
                                          : CreateToolBar(*pRow);
        // The create methods may return FALSE with the window already made, for example when the
        // images do not load. Destroying it leaves a null handle, which GetToolBar and the show
        // functions read as "no such bar".
        if (!bMade) {
            if (bar.GetSafeHwnd())
                bar.DestroyWindow();
            continue;
        }
        bar.SetWindowText(Tr(pRow->pszTitle));
        if (pRow->nId == 286)
            continue;  // the navigate bar is neither finished nor docked
        FinishBar(bar, pRow->nId == 294 ? 26 : 28);
        // These two share a row with the standard bar. The standard bar is the table's first row,
        // so by now it is docked if it could be made; if it could not, they dock like the others.
        if ((pRow->nId == 287 || pRow->nId == 59392) && m_wndToolBar.GetSafeHwnd())
            DockControlBarLeftOf(&bar, &m_wndToolBar);
        else
            DockControlBar(&bar);
        ShowBar(bar, *pRow);
    }
    // Runs after the loop because FinishBar restores the bar's saved state first. The count check
    // guards index 12, which exists only when the bar has at least 13 buttons.
    if (CToolBarEx* pTable = GetToolBar(288))
        if (pTable->GetCount() > 12)
            pTable->SetButtonStyle(12, TBSTYLE_DROPDOWN);
    CreateRulerBar();  // hidden at creation; a ruler that cannot be made is left out
    m_wndTabsBar.CreateTabsBar(this, kTabsBar);

    // SetClipboardViewer sends WM_DRAWCLIPBOARD to this window before it returns, when
    // m_hWndNextViewer does not hold the next viewer yet. The flag stops OnDrawClipboard from
    // passing the message on during that call.
    m_bSettingViewer = 1;
    m_hWndNextViewer = ::SetClipboardViewer(m_hWnd);
    m_bSettingViewer = 0;
    RegisterHotKeys();
    m_wndLeftDlg->LoadState("m_wndLeftDlg");
    if (m_tooltip.Create(this, TRUE)) {
        for (const CBarRow* pRow = s_aBars; pRow->nId; ++pRow)
            if (pRow->nId != 286)  // every bar but the navigate bar
                m_tooltip.AddToolBar(&BarOf(*pRow));
    }
    // Loading the saved layout comes after the bars are created and docked, because it finds them
    // by their control ids; it may then override the docking and visibility chosen above.
    LoadBarState("MainT");
    // Ticks once a second until OnDestroy kills it.
    SetTimer(kReminderTimer, 1000, nullptr);
    return 0;
}

// The bottom pane with the find results and the left pane with the note tree.
BOOL CMainFrame::CreatePanes()
{
    const DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP;
    if (!m_wndBottomDlg->Create(Tr("Bottom dialog"), this, CSize(240, 60), TRUE, kBottomPaneId, dwStyle))
        return FALSE;
    m_wndBottomDlg->SetBarStyle(m_wndBottomDlg->GetBarStyle() | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC);
    m_wndBottomDlg->EnableDocking(CBRS_ALIGN_ANY);
    DockControlBar(m_wndBottomDlg, AFX_IDW_DOCKBAR_BOTTOM);
    // Hidden unless the saved setting is nonzero; the default of 0 keeps it hidden on a first run
    // or without settings.
    ShowControlBar(m_wndBottomDlg, SettingInt("MainFrame", "m_wndBottomDlg", 0) != 0, FALSE);

    // A failure here also ends frame creation, since OnCreate returns -1 when this method returns
    // FALSE.
    if (!m_wndLeftDlg->Create(Tr("Left dialog"), this, CSize(240, 500), FALSE, kLeftPaneId, dwStyle))
        return FALSE;
    m_wndLeftDlg->SetBarStyle(m_wndLeftDlg->GetBarStyle() | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC);
    m_wndLeftDlg->EnableDocking(CBRS_ALIGN_ANY);
    DockControlBar(m_wndLeftDlg, AFX_IDW_DOCKBAR_LEFT);
    // Set once the pane's window exists, as the tree is a control inside that pane's dialog.
    m_wndLeftDlg->m_dialog.m_tree.SetViewFrame(this);
    return TRUE;
}

// Makes the window, loads the buttons and then the images, in that order. A FALSE may leave a
// window behind, which OnCreate destroys. CreateStyleBar and CreateEditBar call this first and add
// their combo boxes to the result.
BOOL CMainFrame::CreateToolBar(const CBarRow& row)
{
    CToolBarEx& bar = BarOf(row);
    // The style bar's window id and its toolbar resource id differ: the window is 59392 but the
    // buttons come from 283. For the other rows the two are the same number.
    UINT nButtons = row.nId == 59392 ? 283 : row.nId;
    if (nButtons == s_nFailingToolBar)
        return FALSE;
    if (!bar.CreateEx(this, row.dwCtrlStyle, kBarWindowStyle, CRect(0, 0, 0, 0), row.nId) ||
        !bar.LoadToolBar(nButtons))
        return FALSE;
    // The navigate bar is the one row with 24-pixel images, and it has no drop-down buttons to set
    // up.
    if (row.nId == 286)
        return bar.SetImageListsSized(row.nImages, kMagenta, 24);
    if (!bar.SetImageLists(row.nImages, kMagenta))
        return FALSE;
    if (row.nId == 287) {
        SetDropDownButtons(bar, { 0 });
        bar.SetButtonText(0, Tr("Support"));
    } else if (row.nId == 303) {
        SetDropDownButtons(bar, { 0, 1, 6, 7, 8, 9, 10 });
    } else if (row.nId == 265) {
        SetDropDownButtons(bar, { 7 });
    }
    return TRUE;
}

// Gives the listed buttons a drop-down arrow and a visible caption. On a list-style bar,
// TBSTYLE_EX_MIXEDBUTTONS limits captions to buttons with BTNS_SHOWTEXT, so both are needed. The
// indices are positions in the loaded toolbar, separators included; one past the end is skipped.
void CMainFrame::SetDropDownButtons(CToolBarEx& bar, std::initializer_list<int> buttons)
{
    // With a zero mask, TB_SETEXTENDEDSTYLE replaces the whole extended style, so the present one
    // is read and combined first.
    bar.SendMessage(TB_SETEXTENDEDSTYLE, 0,
                    (DWORD)bar.SendMessage(TB_GETEXTENDEDSTYLE) | TBSTYLE_EX_DRAWDDARROWS | TBSTYLE_EX_MIXEDBUTTONS);
    for (int nIndex : buttons)
        if (nIndex < bar.GetCount())
            bar.SetButtonStyle(nIndex, bar.GetButtonStyle(nIndex) | BTNS_SHOWTEXT | BTNS_DROPDOWN);
}

BOOL CMainFrame::CreateStyleBar(const CBarRow& row)
{
    if (!CreateToolBar(row))
        return FALSE;
    m_wndStyleBar.SendMessage(TB_SETEXTENDEDSTYLE, 0,
                              (DWORD)m_wndStyleBar.SendMessage(TB_GETEXTENDEDSTYLE) | TBSTYLE_EX_DRAWDDARROWS);
    // The index is negative when the command is not on the bar, and the style is then left alone.
    int nApply = m_wndStyleBar.CommandToIndex(35027);
    if (nApply >= 0)
        m_wndStyleBar.SetButtonStyle(nApply, m_wndStyleBar.GetButtonStyle(nApply) | TBSTYLE_DROPDOWN);
    // Button 0 becomes a 150-pixel separator, which reserves the space the combo box is laid over.
    // GetItemRect below therefore has to run after this line.
    m_wndStyleBar.SetButtonInfo(0, kStyleCombo, TBSTYLE_SEP, 150);
    CRect rect;
    m_wndStyleBar.GetItemRect(0, &rect);
    // For a drop-down combo the height includes the opened list: from 1 to 201 gives 200 pixels,
    // mostly list. The closed box takes its height from its font.
    rect.top = 1;
    rect.bottom = 201;
    // the combo lists the styles in their order: the style commands and the Style Manager rely on it
    CStyleCombo& combo = m_wndStyleBar.m_wndCombo;
    if (!combo.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP | CBS_DROPDOWN, rect, &m_wndStyleBar, kStyleCombo))
        return FALSE;
    combo.SendMessage(WM_SETFONT, (WPARAM)::GetStockObject(DEFAULT_GUI_FONT), FALSE);
    // Reached only once the combo exists. If the bar fails before this, the styles stay unloaded
    // and SaveStyles leaves the stored ones untouched.
    LoadStyles();
    CStylesArray& aStyles = Styles();
    for (int i = 0; i < aStyles.GetSize(); ++i)
        combo.AddString(aStyles[i]->m_strName);
    // Uses the index LoadStyles has just stored, which fits the list because the names were added
    // in array order.
    if (g_pSettings)
        combo.SetCurSel(g_pSettings->m_iCurStyle);
    return TRUE;
}

BOOL CMainFrame::CreateEditBar(const CBarRow& row)
{
    if (!CreateToolBar(row))
        return FALSE;
    // Row 99 is the HTML bar; the other row sent here, 294, is the text bar and falls through to
    // the code below.
    if (row.nId == 99)
    {
        static const char* const kHtmlSizes[] = { "1", "2", "3", "4", "5", "6", "7" };
        // Block Format and the three colour buttons open their drop-downs.
        for (UINT nCommand : { 32946u, 32945u, 1284u, 10005u }) {
            // A button missing from the toolbar gives a negative index and is skipped.
            const int nButton = m_wndHtmlBar.CommandToIndex(nCommand);
            if (nButton >= 0)
                m_wndHtmlBar.SetButtonStyle(nButton, m_wndHtmlBar.GetButtonStyle(nButton) | TBSTYLE_DROPDOWN);
        }
        return m_wndHtmlBar.AddFontCombos(kHtmlFontName, kHtmlFontSize, CBS_DROPDOWNLIST, kHtmlSizes, 7);
    }
    static const char* const kTextSizes[] = { "8", "9", "10", "11", "12", "14", "16", "18",
                                              "20", "22", "24", "26", "28", "36", "48", "72" };
    // the sizes stay in their numeric order: sorted as text "8" and "9" would come last
    return m_wndTextBar.AddFontCombos(kTextFontName, kTextFontSize, CBS_DROPDOWNLIST | WS_VSCROLL, kTextSizes, 16);
}

namespace
{
// The format bar and the ruler follow the rich-text view: a locked note hides them.
void ShowFormatBars(BOOL bShow)
{
    // The note tree calls this through a hook that can outlive the frame, so the frame pointer is
    // checked on each call.
    if (!g_pMainFrame)
        return;
    CFormatBar& bar = g_pMainFrame->GetFormatBar();
    CRulerBar& ruler = g_pMainFrame->GetRulerBar();
    if (bar.GetSafeHwnd())
        g_pMainFrame->ShowControlBar(&bar, bShow, TRUE);
    // Hiding is unconditional, but showing also needs the ruler setting, which counts as on when
    // nothing is saved.
    if (ruler.GetSafeHwnd())
        g_pMainFrame->ShowControlBar(&ruler, bShow && SettingInt("CMainFrame", "m_wndRulerBar", 1) != 0, TRUE);
}

// Each view mode shows its own bars and hides the others of the six; the ruler also follows
// its setting.
void ShowViewBars(int nMode)
{
    if (!g_pMainFrame)
        return;
    const BOOL bRuler = SettingInt("CMainFrame", "m_wndRulerBar", 1) != 0;
    // Mode 0 shows the text bar, mode 1 the HTML and table bars, and mode 2 the format and style
    // bars plus the ruler if enabled. Any other mode, such as 5 or 6, hides all six.
    const struct { CControlBar* pBar; BOOL bShow; } bars[] = {
        { g_pMainFrame->GetToolBar(99), nMode == 1 },
        { g_pMainFrame->GetToolBar(35009), nMode == 2 },
        { &g_pMainFrame->GetRulerBar(), nMode == 2 && bRuler },
        { g_pMainFrame->GetToolBar(294), nMode == 0 },
        { g_pMainFrame->GetToolBar(288), nMode == 1 },
        { g_pMainFrame->GetToolBar(59392), nMode == 2 },
    };
    // GetToolBar returns null for a bar that was left out, while the ruler's address is never
    // null, so its window handle has to be checked as well.
    for (const auto& bar : bars)
        if (bar.pBar && bar.pBar->GetSafeHwnd())
            g_pMainFrame->ShowControlBar(bar.pBar, bar.bShow, TRUE);
}

// A note shown takes the bar's zoom, and the bar shows the note's face and size at once, also
// while a modal box keeps the idle updates from running.
void ApplyFormatBarZoom()
{
    if (!g_pMainFrame || !g_pMainFrame->GetFormatBar().GetSafeHwnd())
        return;
    g_pMainFrame->GetFormatBar().ApplyZoom();
    g_pMainFrame->GetFormatBar().SyncWithSelection();
}
}

BOOL CMainFrame::CreateFormatBar()
{
    // A 0 is a separator and takes no picture; the other ids take the bitmap's images in turn, so
    // reordering or inserting an id shifts the images unless the bitmap changes with it. With
    // fewer entries than kButtonCount, the rest would be zeros and become separators.
    static const UINT kButtons[CFormatBar::kButtonCount] = {
        0, 0, 0, 0, 0, 0, 33026, 33027, 33029, 33051, 0, 33030, 33031, 33032, 33012, 0, 33055,
        33054, 0, 32950, 33112, 33052, 33053, 0, 57696, 32952, 0, 57721, 57722, 0, 35251, 35232, 35253,
    };
    if (s_nFailingToolBar == 35009)
        return FALSE;
    const DWORD dwStyle = WS_CHILD | CBRS_GRIPPER | CBRS_TOP | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_HIDE_INPLACE |
                          CBRS_SIZE_DYNAMIC;
    if (!m_wndFormatBar.Create(this, dwStyle, 35009))
        return FALSE;
    m_wndFormatBar.ModifyStyle(0, TBSTYLE_FLAT);
    if (!m_wndFormatBar.LoadBitmap(IDB_FORMAT_BAR) || !m_wndFormatBar.SetButtons(kButtons, CFormatBar::kButtonCount))
        return FALSE;
    m_wndFormatBar.SetImageLists(IDB_FORMAT_BAR, kMagenta);
    m_wndFormatBar.SendMessage(TB_SETEXTENDEDSTYLE, 0, TBSTYLE_EX_DRAWDDARROWS);
    // Both ids are in kButtons above, so they have an index.
    for (UINT nID : { 57721u, 57722u }) {
        int nIndex = m_wndFormatBar.CommandToIndex(nID);
        m_wndFormatBar.SetButtonStyle(nIndex, m_wndFormatBar.GetButtonStyle(nIndex) | TBSTYLE_DROPDOWN);
    }
    m_wndFormatBar.LayoutCombos();
    // Hooked up only once the bar has been built. The three functions look at g_pMainFrame and the
    // window handles themselves, so they can be called while later bars are still missing.
    CNoteTreeHooks::pfnShowFormatBars = ShowFormatBars;
    CNoteTreeHooks::pfnShowViewBars = ShowViewBars;
    CNoteTreeHooks::pfnApplyZoom = ApplyFormatBarZoom;
    return TRUE;
}

BOOL CMainFrame::CreateRulerBar()
{
    if (!m_wndRulerBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_HIDE_INPLACE, CRulerBar::kRulerId))
        return FALSE;
    // Created visible and hidden at once; ShowFormatBars and ShowViewBars bring it up when a
    // rich-text note is shown.
    ShowControlBar(&m_wndRulerBar, FALSE, FALSE);
    return TRUE;
}

// The default buttons are captured before RestoreState puts back the user's own layout; the other
// way round, a customized layout would be taken for the default.
void CMainFrame::FinishBar(CToolBarEx& bar, int nHeight)
{
    bar.InitCustomization();
    bar.CaptureDefaultButtons();
    bar.RestoreState();
    bar.EnableDocking(CBRS_ALIGN_ANY);
    // A toolbar button must be at least 7 pixels wider and 6 higher than its image: 16 + 7 = 23
    // and 16 + 6 = 22. Larger images need larger buttons here.
    bar.SetSizes(CSize(23, 22), CSize(16, 16));
    bar.SetHeight(nHeight);
}

void CMainFrame::ShowBar(CToolBarEx& bar, const CBarRow& row)
{
    // A row without a key starts hidden whatever the settings say. Those bars, such as the format
    // and HTML bars, are shown by ShowViewBars when their view mode comes up.
    BOOL bShow = row.pszVisibleKey && SettingInt("MainFrame", row.pszVisibleKey, row.nDefault) != 0;
    ShowControlBar(&bar, bShow, FALSE);
}

// Null means either an id outside the table or a bar that could not be made, so callers need just
// one check.
CToolBarEx* CMainFrame::GetToolBar(UINT nId)
{
    for (const CBarRow* pRow = s_aBars; pRow->nId; ++pRow)
        if (pRow->nId == nId)
            return BarOf(*pRow).GetSafeHwnd() ? &BarOf(*pRow) : nullptr;
    return nullptr;
}

// Puts pBar on the same row as pLeftOf. The layout is brought up to date first, because the
// rectangle of a bar just docked is not final until then. Moving that rectangle by one pixel makes
// the new bar overlap the existing one, and docking then sets them side by side instead of
// starting a new row.
void CMainFrame::DockControlBarLeftOf(CControlBar* pBar, CControlBar* pLeftOf)
{
    RecalcLayout(TRUE);
    CRect rect;
    pLeftOf->GetWindowRect(&rect);
    rect.OffsetRect(1, 0);
    DWORD dw = pLeftOf->GetBarStyle();
    // Keeps to the side where the other bar is docked; 0 names no side and leaves the choice to
    // DockControlBar.
    UINT n = (dw & CBRS_ALIGN_TOP) ? AFX_IDW_DOCKBAR_TOP
             : (dw & CBRS_ALIGN_BOTTOM) ? AFX_IDW_DOCKBAR_BOTTOM
             : (dw & CBRS_ALIGN_LEFT) ? AFX_IDW_DOCKBAR_LEFT
             : (dw & CBRS_ALIGN_RIGHT) ? AFX_IDW_DOCKBAR_RIGHT : 0;
    DockControlBar(pBar, n, &rect);
}

void CMainFrame::RegisterHotKeys()
{
    if (!g_pSettings)
        return;
    // The atom serves as the id of the activation hot key and the atom plus 1 as that of the paste
    // hot key. OnHotKey and UnregisterHotKeys rely on the same pairing.
    m_nHotKeyAtom = ::GlobalAddAtomA("Velmora");
    g_pSettings->m_nHotKeyId = m_nHotKeyAtom;
    ::RegisterHotKey(m_hWnd, m_nHotKeyAtom, g_pSettings->m_wActShortcutKeyModifiers,
                     g_pSettings->m_wActShortcutKeyCode);
    ::RegisterHotKey(m_hWnd, m_nHotKeyAtom + 1, g_pSettings->m_wPasteShortcutKeyModifiers,
                     g_pSettings->m_wPasteShortcutKeyCode);
}

void CMainFrame::UnregisterHotKeys()
{
    // Zero means nothing was registered, as when there were no settings. It is reset at the end,
    // so a second call does nothing.
    if (!m_nHotKeyAtom)
        return;
    ::UnregisterHotKey(m_hWnd, m_nHotKeyAtom);
    ::UnregisterHotKey(m_hWnd, m_nHotKeyAtom + 1);
    ::GlobalDeleteAtom((ATOM)m_nHotKeyAtom);
    m_nHotKeyAtom = 0;
}

// The note views show their editor's own insert state; without one the pane is empty.
void CMainFrame::OnUpdateInsertPane(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(TRUE);
    pCmdUI->SetText("");
}

void CMainFrame::OnActivateApp(BOOL bActive, DWORD dwThreadID)
{
    CBasedMainFrame::OnActivateApp(bActive, dwThreadID);
    // Saves only when the application loses activation and the option is on; gaining activation
    // passes straight through.
    if (!bActive && g_pBasedApp && g_pBasedApp->m_bAutoSaveBySwitch)
        SaveToOwnPath();
}

// Runs while the window handle is still valid, which the timer, the hot keys and the clipboard
// chain all need. Leaving the chain here keeps the next viewer linked to the one before. The panes
// are deleted and nulled so the destructor does not free them again, and the base handler comes
// last.
void CMainFrame::OnDestroy()
{
    KillTimer(kReminderTimer);
    DisconnectProgressWindow();
    UnregisterHotKeys();
    delete m_wndBottomDlg;
    m_wndBottomDlg = nullptr;
    delete m_wndLeftDlg;
    m_wndLeftDlg = nullptr;
    g_pActiveView = nullptr;
    ::ChangeClipboardChain(m_hWnd, m_hWndNextViewer);
    // Must precede ClearStyles, or an empty list would be written.
    SaveStyles();
    ClearStyles();
    CBasedMainFrame::OnDestroy();
}

void CMainFrame::StoreActiveViewContent()
{
    if (g_pDoc)
        g_pDoc->StoreActiveViewContent();
}

// A first document was opened before the frame had a view to show its note in.
void CMainFrame::ActivateFrame(int nCmdShow)
{
    CBasedMainFrame::ActivateFrame(nCmdShow);
    if (!g_pActiveView && g_pLeftDlg && g_pLeftDlg->GetSafeHwnd()) {
        // the window is painted before a long first note keeps it busy
        RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
        g_pLeftDlg->ShowDocumentFolders();
    }
    // Updates the bars and status panes at once instead of waiting for the first idle moment.
    SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE);
    UpdateWindow();
}

void CMainFrame::OpenDroppedFiles(const CStringArray& files)
{
    // The names are copied into a vector that the lambda captures by value, because the gate may
    // run it after the caller's array is gone. A CStringArray cannot be copied, hence the
    // conversion here and back inside.
    std::vector<CString> names(files.GetData(), files.GetData() + files.GetSize());
    COutsideEventGate::Run(COutsideEventGate::kDroppedFiles, [names] {
        if (!g_pMainFrame)
            return;
        CStringArray waited;
        for (const CString& name : names)
            waited.Add(name);
        // The qualified call reaches the base version directly; an unqualified one would come back
        // to this override and enter the gate again.
        g_pMainFrame->CBasedMainFrame::OpenDroppedFiles(waited);
    });
}

LRESULT CMainFrame::OnHotKey(WPARAM wParam, LPARAM)
{
    // Activation is sent at once, while the paste goes through the gate since it changes the note.
    if ((int)wParam == m_nHotKeyAtom)
        SendMessage(WM_COMMAND, 32828);
    else if ((int)wParam == m_nHotKeyAtom + 1)
        COutsideEventGate::Run(COutsideEventGate::kPasteHotKey, [] {
            if (g_pMainFrame)
                g_pMainFrame->SendMessage(WM_COMMAND, 57637);
        });
    return 0;
}

LRESULT CMainFrame::OnChangeCbChain(WPARAM wParam, LPARAM lParam)
{
    // wParam is the viewer leaving the chain and lParam the one after it. If the leaver is this
    // window's neighbour, the link skips over it; otherwise the news is passed along for the
    // viewer it concerns.
    if ((HWND)wParam == m_hWndNextViewer)
        m_hWndNextViewer = (HWND)lParam;
    else if (m_hWndNextViewer)
        ::SendMessageA(m_hWndNextViewer, WM_CHANGECBCHAIN, wParam, lParam);
    return 0;
}

// With tracking on, every new text on the clipboard after the first change seen is
// pasted into the shown note.
LRESULT CMainFrame::OnDrawClipboard(WPARAM wParam, LPARAM lParam)
{
    // Passed on before anything else, even with tracking off, because the viewers further down
    // depend on it.
    if (!m_bSettingViewer && m_hWndNextViewer)
        ::SendMessageA(m_hWndNextViewer, WM_DRAWCLIPBOARD, wParam, lParam);
    if (!m_bTrackClipboard)
        return 0;
    CString strText;
    GetClipboardText(strText, m_hWnd);
    // The first text seen becomes the baseline, so the comparison below finds it equal and nothing
    // is pasted. For example, "A" is only remembered, then "B" is pasted, a repeated "B" is
    // ignored, and a later "A" is pasted again since only the latest text is kept.
    if (m_bFirstClipboardChange) {
        m_strTrackedText = strText;
        m_bFirstClipboardChange = FALSE;
    }
    if (strText == m_strTrackedText)
        return 0;
    // Remembered before the gate, so a repeated notice for the same text is dropped even while the
    // paste is still waiting.
    m_strTrackedText = strText;
    // each text as it was seen: under a box, more may follow before it is pasted
    COutsideEventGate::Run(COutsideEventGate::kTrackedClipboard, [strText] {
        if (g_pMainFrame)
            g_pMainFrame->PasteTrackedText(strText);
    });
    return 0;
}

// From the clipboard while it still holds the text (with its formatting), else the text alone.
void CMainFrame::PasteTrackedText(const CString& strText)
{
    CString strNow;
    GetClipboardText(strNow, m_hWnd);
    // The clipboard may have moved on while the paste waited. A normal paste would then insert the
    // wrong content, so the remembered text is inserted instead.
    const BOOL bOnClipboard = strNow == strText;
    if (g_pActiveView && g_pActiveView->IsKindOf(RUNTIME_CLASS(CTextView))) {
        CScintillaWnd& editor = static_cast<CTextView*>(g_pActiveView)->m_wndScintilla;
        if (bOnClipboard)
            editor.Paste();
        else
            editor.PasteText(strText);
    } else if (CNoteEditView* pNoteEdit = CNoteViews::ActiveNoteEdit()) {
        if (bOnClipboard)
            pNoteEdit->SendMessage(WM_PASTE);
        else
            pNoteEdit->PasteText(strText);
    }
}

void CMainFrame::OnTrackClipboard()
{
    m_bTrackClipboard = !m_bTrackClipboard;
}

void CMainFrame::OnUpdateTrackClipboard(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(TRUE);
    pCmdUI->SetCheck(m_bTrackClipboard);
}

// Another instance asks whether the file its global atom names is the open document.
LRESULT CMainFrame::OnQueryOpenFile(WPARAM, LPARAM lParam)
{
    // An atom name has at most 255 characters, so the buffer holds it with its terminator. An
    // unknown atom or an empty name answers 0, meaning not open here.
    char szPath[257] = "";
    if (!::GlobalGetAtomNameA((ATOM)lParam, szPath, sizeof szPath) || !szPath[0])
        return 0;
    CDocument* pDoc = GetActiveDocument();
    // Paths are compared without regard to case, as Windows file names are. No document, or a
    // different one, also answers 0.
    return pDoc && pDoc->GetPathName().CompareNoCase(szPath) == 0;
}

LRESULT CMainFrame::OnCopyData(WPARAM, LPARAM lParam)
{
    // The structure lParam points to is valid only while this message is being handled. The answer
    // is 0 when the application is of another class or does not take the file.
    CVelmoraApp* pApp = dynamic_cast<CVelmoraApp*>(AfxGetApp());
    return pApp && pApp->OpenHandedOverFile((const COPYDATASTRUCT*)lParam);
}

// Returns nullptr for a mode without a name, and OnUpdateViewMode then disables the pane and
// leaves its text as it was.
const char* CMainFrame::ViewModeText(int nViewMode)
{
    switch (nViewMode) {
    case 0: return "TEXT VIEW";
    case 1: return "WEB VIEW";
    case 2: return "RTF VIEW";
    case 5: return "SOURCE VIEW";
    case 6: return "EMPTY VIEW";
    default: return nullptr;
    }
}

namespace
{
// The line (from 1), the line count and the column (from 0) of a rich edit at a character.
void RichEditLineCol(HWND hEdit, int nChar, int& nLine, int& nCount, int& nColumn)
{
    const int nLineIndex = (int)::SendMessageA(hEdit, EM_EXLINEFROMCHAR, 0, nChar);
    nCount = (int)::SendMessageA(hEdit, EM_GETLINECOUNT, 0, 0);
    nLine = nLineIndex + 1;
    nColumn = nChar - (int)::SendMessageA(hEdit, EM_LINEINDEX, nLineIndex, 0);
}

// The character at a source editor's caret: the one nearest the caret's point while the editor
// has the caret, else the selection's end, where the caret comes back.
int SourceCaretChar(HWND hEdit)
{
    POINT ptCaret = {};
    // GetCaretPos reports the caret of the window that owns it, in that window's client
    // coordinates, so the point means something here only while hEdit has the focus.
    if (::GetFocus() == hEdit && ::GetCaretPos(&ptCaret)) {
        // A rich edit takes a pointer to a POINTL here, unlike a plain edit control, which takes
        // packed coordinates.
        POINTL pt = { ptCaret.x, ptCaret.y };
        return (int)::SendMessageA(hEdit, EM_CHARFROMPOS, 0, (LPARAM)&pt);
    }
    CHARRANGE range = {};
    ::SendMessageA(hEdit, EM_EXGETSEL, 0, (LPARAM)&range);
    return range.cpMax;
}
}

void CMainFrame::OnUpdateLineCol(CCmdUI* pCmdUI)
{
    if (!g_pActiveView)
        return;
    // These zeros stay for a view that has no line position, such as a page shown by its engine,
    // and the pane then reads "Ln 0/0,    Col 0".
    int nLine = 0, nCount = 0, nColumn = 0;
    auto* pHtml = dynamic_cast<CHTMLEdView*>(g_pActiveView);
    if (g_pActiveView->IsKindOf(RUNTIME_CLASS(CTextView)))
    {
        CScintillaWnd& editor = static_cast<CTextView*>(g_pActiveView)->m_wndScintilla;
        if (editor.GetSafeHwnd())
        {
            nLine = editor.GetCurrentLine();
            nCount = editor.GetLineCount();
            nColumn = editor.GetCurrentColumn();
        }
    }
    else if (pHtml || g_pActiveView->IsKindOf(RUNTIME_CLASS(CSourceViewEx)))
    {
        // the HTML view edits its source where no engine shows the page
        HWND hEdit = pHtml ? (pHtml->IsDesignRoad() ? nullptr : pHtml->GetSourceEdit().GetSafeHwnd())
                           : g_pActiveView->GetSafeHwnd();
        // Null when the HTML view is showing the designed page or when the source editor has no
        // window.
        if (hEdit)
            RichEditLineCol(hEdit, SourceCaretChar(hEdit), nLine, nCount, nColumn);
    }
    else if (g_pActiveView->IsKindOf(RUNTIME_CLASS(CNoteEditView)))
    {
        HWND hEdit = g_pActiveView->GetSafeHwnd();
        CHARRANGE range = {};
        ::SendMessageA(hEdit, EM_EXGETSEL, 0, (LPARAM)&range);
        // Uses the start of the selection, so with text selected the pane gives the position where
        // the selection begins.
        RichEditLineCol(hEdit, range.cpMin, nLine, nCount, nColumn);
    }
    CString strText;
    strText.Format("Ln %d/%d,    Col %d", nLine, nCount, nColumn);
    pCmdUI->SetText(strText);
}

void CMainFrame::OnUpdateViewMode(CCmdUI* pCmdUI)
{
    const char* pszText = ViewModeText(g_pSettings ? g_pSettings->m_iCurrentView : -1);
    pCmdUI->Enable(pszText != nullptr);
    if (pszText)
        pCmdUI->SetText(pszText);
}

// A fresh snapshot for each command update, so the rules work on plain values. Parts that do not
// exist yet leave their fields at the defaults: without the tree window, nothing is reported about
// notes, folders or tree focus.
CCommandState CMainFrame::GetCommandState() const
{
    CCommandState state;
    if (g_pSettings) {
        state.nViewMode = g_pSettings->m_iCurrentView;
        state.bNoteLocked = g_pSettings->m_bNoteLocked;
        state.bEnableTreeIcons = g_pSettings->m_bEnableTreeIcons;
    }
    state.bRichTextView = g_pActiveView && g_pActiveView->IsKindOf(RUNTIME_CLASS(CRTFView));
    state.bTranslationOn = g_pTranslator && g_pTranslator->m_mapTranslations.GetCount() > 0;
    HWND hView = g_pActiveView ? g_pActiveView->GetSafeHwnd() : nullptr;
    state.bEditorFocus = AfxHasFocusWithin(hView);
    state.bViewSelection = hView && !CNoteViews::GetSelectedText().IsEmpty();
    state.bTreePaneVisible = m_wndLeftDlg && m_wndLeftDlg->GetSafeHwnd() && m_wndLeftDlg->IsWindowVisible();
    if (g_pLeftDlg && g_pLeftDlg->m_tree.GetSafeHwnd()) {
        CMyCheckedTreeCtrl& tree = g_pLeftDlg->m_tree;
        CFolderList& folders = tree.GetFolders();
        XMLelement* pNote = tree.GetSelectedNote();
        state.bHasSelectedNote = pNote != nullptr;
        state.bNoteClipboardFull = g_pClipboardNote != nullptr;
        // Only the exact text "true" makes a note read-only; a missing or differently written
        // value does not.
        state.bNoteReadOnly = pNote && pNote->GetValue("readonly") == "true";
        state.bNotePassword = pNote && CXMLTree::HasViewPassword(pNote);
        state.bTreeFocus = ::GetFocus() == tree.GetSafeHwnd();
        state.nFolder = folders.m_iCurFolder;
        state.nFolderCount = (int)folders.m_arFolders.GetSize();
        // The current folder index can lie outside the list, for instance when there are no
        // folders, so it is checked before use.
        if (state.nFolder >= 0 && state.nFolder < state.nFolderCount)
            state.bShowHidden = folders.m_arFolders[state.nFolder]->m_bShowHidden;
    }
    return state;
}

// The rule of the command's row; a row whose command has no handler yet stays disabled.
// A command outside the table gets the framework's own update: a menu row or a bar
// button is enabled exactly when something handles it, a control in a pane is left be.
void CMainFrame::OnUpdateCommand(CCmdUI* pCmdUI)
{
    if (CCommandRules::RuleOf(pCmdUI->m_nID) == CCommandRules::kNoRule) {
        // Hands the update on as though this range entry had not matched.
        pCmdUI->ContinueRouting();
        return;
    }
    CCommandUpdate u = CCommandRules::Update(pCmdUI->m_nID, GetCommandState());
    // The rule asks for the item to be left as it is, so neither its enabled state nor its check
    // mark is changed.
    if (!u.bTouch)
        return;
    // Routing is consulted only for a command the rule would enable; finding no handler can turn
    // it off but never on. The check mark below is set in either case.
    if (u.bEnable && !OnCmdMsg(pCmdUI->m_nID, CN_COMMAND, nullptr, (void*)1))
        u.bEnable = FALSE;
    pCmdUI->Enable(u.bEnable);
    if (u.nCheck != CCommandUpdate::kLeave) {
        if (u.bRadio)
            pCmdUI->SetRadio(u.nCheck);
        else
            pCmdUI->SetCheck(u.nCheck);
    }
}

CStylesArray& CMainFrame::Styles()
{
    static CStylesArray s_aOwnStyles;  // when the application is not the note keeper's
    CVelmoraApp* pApp = dynamic_cast<CVelmoraApp*>(AfxGetApp());
    return pApp ? pApp->m_aStyles : s_aOwnStyles;
}

void CMainFrame::LoadStyles()
{
    if (!g_pSettings)
        return;
    // Style 0 is current unless the store reports another.
    int nCurrent = 0;
    CStylesStore(*g_pSettings).Load(Styles(), nCurrent);
    g_pSettings->m_iCurStyle = nCurrent;
    m_bStylesLoaded = TRUE;
}

// Writes nothing unless this run loaded the styles: a frame that stopped before its
// style bar would otherwise replace the file with an empty list.
BOOL CMainFrame::SaveStyles()
{
    if (!m_bStylesLoaded || !g_pSettings)
        return FALSE;
    return CStylesStore(*g_pSettings).Save(Styles(), g_pSettings->m_iCurStyle);
}

void CMainFrame::ClearStyles()
{
    CStylesStore::Clear(Styles());
}

void CMainFrame::OnStyleComboSelChange()
{
    // The index is negative with nothing selected. A choice made outside the rich-text view is
    // ignored and does not become the current style.
    int nIndex = m_wndStyleBar.m_wndCombo.GetCurSel();
    if (!g_pActiveView || !g_pActiveView->IsKindOf(RUNTIME_CLASS(CRTFView)) || nIndex < 0)
        return;
    CString strName;
    // Reads the list entry rather than the combo's own text, because the edit part still shows the
    // previous choice when this notification arrives.
    m_wndStyleBar.m_wndCombo.GetLBText(nIndex, strName);
    static_cast<CRTFView*>(g_pActiveView)->ApplyStyle(strName);
    if (g_pSettings)
        g_pSettings->m_iCurStyle = nIndex;
    if (g_pDoc)
        g_pDoc->ApplyWordWrapOption(4);
}

// Null when another kind of view is shown or the editor has no window yet. Callers then save the
// setting and skip the live change.
CScintillaWnd* CMainFrame::ActiveTextEditor()
{
    if (!g_pActiveView || !g_pActiveView->IsKindOf(RUNTIME_CLASS(CTextView)))
        return nullptr;
    CScintillaWnd& editor = static_cast<CTextView*>(g_pActiveView)->m_wndScintilla;
    return editor.GetSafeHwnd() ? &editor : nullptr;
}

void CMainFrame::OnTextFontName()
{
    CString strName = CEditToolbar::SelectedText(m_wndTextBar.m_wndFontName);
    if (strName.IsEmpty())
        return;
    // Saved even when no text note is shown, so the choice is not lost.
    if (g_pSettings)
        g_pSettings->WriteString("Settings", "textFontName", strName);
    if (CScintillaWnd* pEditor = ActiveTextEditor())
        for (int nStyle = 0; nStyle < 127; ++nStyle)
            pEditor->StyleSetFont(nStyle, strName);
}

void CMainFrame::OnTextFontSize()
{
    // An empty or non-numeric selection converts to 0 and is rejected below.
    int nSize = atoi(CEditToolbar::SelectedText(m_wndTextBar.m_wndFontSize));
    if (nSize <= 0)
        return;
    if (g_pSettings)
        g_pSettings->WriteInt("Settings", "textFontSize", nSize);
    if (CScintillaWnd* pEditor = ActiveTextEditor())
        for (int nStyle = 0; nStyle < 127; ++nStyle)
            pEditor->StyleSetSize(nStyle, nSize);
}

namespace
{
// The colour box over a colour setting of the plain-text styles; on OK the shown editor's
// styles take the colour (as text colour only those the lexer does not colour) and it is kept.
void PickTextColor(CScintillaWnd* pEditor, const char* pszKey, int nSysColor, BOOL bBackground)
{
    // With nothing saved, the box opens on the matching system colour.
    COLORREF clr = (COLORREF)SettingInt("Settings", pszKey, (int)::GetSysColor(nSysColor));
    // Cancelling leaves both the editor and the setting untouched.
    if (!CNoteTreeHooks::pfnPickColor(clr))
        return;
    // The null test sits in the loop condition, so without an editor the loop is skipped and the
    // colour is still saved.
    for (int nStyle = 0; pEditor && nStyle < 127; ++nStyle) {
        if (bBackground)
            pEditor->StyleSetBack(nStyle, clr);
        else if (GetDefaultStyleColor(nStyle) == 0)
            pEditor->StyleSetFore(nStyle, clr);
    }
    if (g_pSettings)
        g_pSettings->WriteInt("Settings", pszKey, (int)clr);
}
}

void CMainFrame::OnTextColor()
{
    PickTextColor(ActiveTextEditor(), "textColor", COLOR_WINDOWTEXT, FALSE);
}

void CMainFrame::OnTextBackColor()
{
    PickTextColor(ActiveTextEditor(), "textBckColor", COLOR_WINDOW, TRUE);
}

void CMainFrame::OnViewFolders()
{
    ShowControlBar(&m_wndTabsBar, !m_wndTabsBar.IsVisible(), FALSE);
}

void CMainFrame::OnUpdateViewFolders(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(m_wndTabsBar.IsVisible());
}

void CMainFrame::OnFolderDescription()
{
    CCheckedTreeCtrl* pTree = CNoteViews::GetConnectedTree();
    if (!pTree)
        return;
    // Stores the shown note's edits before the box opens.
    CCheckedTreeCtrl::StoreActiveView();
    CString strText;
    // The box works on a copy of the description, so cancelling changes nothing. The result goes
    // into the folder this call returns, not the reference given to the lambda, because the
    // folders may change while the box is open; null means there is nothing to update.
    CXMLTree* pFolder = pTree->CurrentFolderAcrossBox([&](CXMLTree& folder) {
        strText = folder.m_strDescription;
        return CNoteTreeHooks::pfnAskText(strText, "Enter a description", IDD_INPUT_TEXT, this);
    });
    if (!pFolder)
        return;
    pFolder->m_strDescription = strText;
    CModelHooks::SetModified();
}

CView* CMainFrame::GetPreviousView() const
{
    return g_pPreviousView;
}

void CMainFrame::ShowHtmlBar(BOOL bShow)
{
    // The HTML bar may have been left out at creation, in which case there is nothing to show or
    // hide.
    if (m_wndHtmlBar.GetSafeHwnd())
        ShowControlBar(&m_wndHtmlBar, bShow, TRUE);
}
