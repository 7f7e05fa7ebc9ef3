#pragma once
// The main window: status bar, the left pane with the note tree, the bottom pane with
// the find results, the toolbars, the note view in the right pane, hot keys, the
// clipboard viewer link, the reminder timer, the paragraph styles and the commands
// that the frame hands on to the tree.
#include "editors/AddressCombo.h"
#include <initializer_list>
#include "framework/ComboBox.h"
#include "mainwnd/CommandRules.h"
#include "mainwnd/TabToolbarCtrl.h"
#include "model/Styles.h"
#include "toolkit/BasedMainFrame.h"
#include "toolkit/TaskbarNotifier.h"
#include "toolkit/ToolBarEx.h"
#include "toolkit/cdxCDynamicBarT.h"
#include "richtext/EditToolbar.h"
#include "richtext/FormatBar.h"
#include "richtext/RulerBar.h"
#include "richtext/StyleToolbar.h"

class CBottomDlg;
class CCmdUI;
class CLeftDlg;

class CFindDlg;
class CReplaceDlg;
class CScintillaWnd;

class CRemind;

class CMainFrame : public CBasedMainFrame
{
    DECLARE_DYNCREATE(CMainFrame)
public:
    CMainFrame();
    ~CMainFrame() override;

    enum { kTextFontName = 35292, kTextFontSize = 35293, kHtmlFontName = 100, kHtmlFontSize = 101 };
    enum { kReminderTimer = 12341, kStyleCombo = 282, kViewModePane = 104, kLineColPane = 37903, kInsertPane = 59140,
           kTabsBar = 180,
           kBottomPaneId = 59424, kLeftPaneId = 59426 };

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    // Insert mode pane, paragraph-style hot keys and Advanced Find, then the accelerators.
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void ActivateFrame(int nCmdShow = -1) override;
    // A document dropped on the window waits, as one handed over does, while a box is up.
    void OpenDroppedFiles(const CStringArray& files) override;
    // The tree's commands are handled here; a probe for a handler finds them too.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) override;

    // The name status pane 1 shows for a view mode; nullptr for no mode.
    static const char* ViewModeText(int nViewMode);

    // "Styles.ini": loaded with the style bar, written back only after that load.
    void LoadStyles();
    BOOL SaveStyles();
    void ClearStyles();
    static CStylesArray& Styles();
    BOOL StylesLoaded() const { return m_bStylesLoaded; }

    CStatusBar& GetStatusBar() { return m_wndStatusBar; }
    CComboBox& GetStyleCombo() { return m_wndStyleBar.m_wndCombo; }
    CFormatBar& GetFormatBar() { return m_wndFormatBar; }
    CRulerBar& GetRulerBar() { return m_wndRulerBar; }
    // The bar of that window id when it was created; nullptr when it failed or is unknown.
    CToolBarEx* GetToolBar(UINT nId);
    CTabToolbarCtrl& GetTabsBar() { return m_wndTabsBar; }
    cdxCDynamicBarT<CLeftDlg>* GetLeftPane() const { return m_wndLeftDlg; }
    cdxCDynamicBarT<CBottomDlg>* GetBottomPane() const { return m_wndBottomDlg; }
    void DockControlBarLeftOf(CControlBar* pBar, CControlBar* pLeftOf);
    // What the command update rules look at, as things stand now.
    virtual CCommandState GetCommandState() const;

    // Resource id of a bar's buttons, replaceable by tests to make one bar fail.
    static UINT s_nFailingToolBar;

protected:
    struct CBarRow
    {
        CToolBarEx CMainFrame::*pBar;
        const char* pszTitle;
        UINT nId;
        UINT nImages;  // bitmap of the button images, magenta transparent
        DWORD dwCtrlStyle;
        const char* pszVisibleKey;  // nullptr: hidden at creation
        int nDefault;
    };
    static const CBarRow s_aBars[];

    void StoreActiveViewContent() override;
    BOOL ApplyStyleKey(UINT nKey);
    BOOL CreatePanes();
    // One bar of the table; FALSE (and no window left) when it cannot be made.
    BOOL CreateToolBar(const CBarRow& row);
    // Drop-down buttons with their text shown, on buttons the bar's table names.
    static void SetDropDownButtons(CToolBarEx& bar, std::initializer_list<int> buttons);
    BOOL CreateStyleBar(const CBarRow& row);
    BOOL CreateFormatBar();
    // The HTML bar and the text bar with their font-name and font-size combos.
    BOOL CreateEditBar(const CBarRow& row);
    BOOL CreateRulerBar();
    // The bar of a table row (the format bar is no plain toolbar).
    CToolBarEx& BarOf(const CBarRow& row);
    void FinishBar(CToolBarEx& bar, int nHeight);
    void ShowBar(CToolBarEx& bar, const CBarRow& row);
    void RegisterHotKeys();
    void UnregisterHotKeys();
    void ToggleBar(CControlBar* pBar, BOOL bDelay);

    int OnCreate(LPCREATESTRUCT lpcs);
    // The status bar's progress window, which the document's load and save drive (MainFrameProgress.cpp).
    void CreateProgressWindow();
    void DisconnectProgressWindow();
    // Closing and the end of the session (MainFrameClosing.cpp).
    void OnClose();
    void SaveFrameState();
    void SaveToOwnPath();
    LRESULT OnQueryEndSession(WPARAM, LPARAM);
    LRESULT OnEndSession(WPARAM wParam, LPARAM);
    void OnActivateApp(BOOL bActive, DWORD dwThreadID);
    void OnDestroy();
    // Shows the first due reminder in the notifier popup, when the popup is free.
    void OnTimer(UINT_PTR nIDEvent);
    // A click on the popup: the folder and note of its link text ("folder@@@@@path").
    LRESULT OnOpenNoteLink(WPARAM, LPARAM);
    void OpenNoteLink(const CString& strLink);
    LRESULT OnNotifierIgnored(WPARAM, LPARAM) { return 0; }
    // Passed on to the ruler and the note view; the bar layout per document type (MainFrameMessages.cpp).
    LRESULT OnBarState(WPARAM wParam, LPARAM lParam);
    void OnSysColorChange();
    void OnMove(int x, int y);
    LRESULT OnPaletteChanged(WPARAM wParam, LPARAM lParam);
    LRESULT OnQueryNewPalette(WPARAM wParam, LPARAM lParam);
    void ShowReminder(const CRemind& remind);
    LRESULT OnHotKey(WPARAM wParam, LPARAM lParam);
    LRESULT OnChangeCbChain(WPARAM wParam, LPARAM lParam);
    LRESULT OnDrawClipboard(WPARAM wParam, LPARAM lParam);
    // A text that clipboard tracking saw, pasted into the shown note.
    void PasteTrackedText(const CString& strText);
    void OnTrackClipboard();
    void OnUpdateTrackClipboard(CCmdUI* pCmdUI);
    // A file handed over by a later instance of the program.
    LRESULT OnCopyData(WPARAM wParam, LPARAM lParam);
    LRESULT OnQueryOpenFile(WPARAM wParam, LPARAM lParam);
    void OnUpdateViewMode(CCmdUI* pCmdUI);
    void OnUpdateLineCol(CCmdUI* pCmdUI);
    // The insert/overwrite pane keeps the text the Insert key gave it.
    void OnUpdateInsertPane(CCmdUI* pCmdUI);
    void OnUpdateCommand(CCmdUI* pCmdUI);
    void OnStyleComboSelChange();
    // The text bar's combos set the font name or size of every plain-text style.
    // The HTML bar's font combos: the choice goes to the HTML view; disabled in the source view.
    void OnHtmlFontName();
    void OnHtmlFontSize();
    void OnUpdateHtmlFontCombo(CCmdUI* pCmdUI);
    void OnTextFontName();
    void OnTextFontSize();
    // The text bar's colour buttons: the plain-text styles' text and background colours.
    void OnTextColor();
    void OnTextBackColor();
    // The plain-text view's editor while that view is shown.
    static CScintillaWnd* ActiveTextEditor();
    // Find, Replace and Find Next in a plain-text note: the modeless find and replace
    // dialogs over its editor (MainFrameFind.cpp).
    void OnEditFind();
    void OnEditReplace();
    void OnEditFindNext();
    void OnUpdateTextFind(CCmdUI* pCmdUI);
    // Folder commands, carried out by the tabs bar.
    // File > Import From and Export To: TreePad and KeyNote files.
    void OnImportTreePad();
    void OnImportKeyNote();
    void OnExportTreePad();
    void OnExportKeyNote();
    // The document saved under its own path, a never-saved one under a path asked for first;
    // FALSE when the user cancels or the save fails.
    BOOL SaveBeforeExport();
    // SaveBeforeExport, TRUE also when the save failed but the document has a file.
    BOOL SaveOrKeepPath();
    // Exports and mails (MainFrameExport.cpp).
    static const char kDocumentFilter[];
    // Moves the focus into the plain-text view, caret at the start, when it is shown and has not.
    void FocusPlainTextView();
    void ExportNote(const char* pszDefExt, const char* pszFilter, BOOL bStoredRichText);
    void ExportSelection(const char* pszDefExt, const char* pszFilter);
    void OnExportNoteHtml();
    void OnExportNoteRtf();
    void OnExportNoteText();
    void OnExportSelectionHtml();
    void OnExportSelectionRtf();
    void OnExportSelectionText();
    void OnExportFolderToFile();
    // FALSE when the mail was not taken; a failure other than the user's cancel is shown.
    BOOL MailFile(const CString& strSubject, const CString& strBody, const CString& strAttachment);
    BOOL MailZipped(const CString& strSubject, const CString& strBody, const CString& strPath);
    void OnZipMailFile();
    void OnZipMailFolder();
    void MailNote(BOOL bSelection, BOOL bZip);
    void OnMailNoteZip();
    void OnMailNoteText();
    void OnMailSelectionZip();
    void OnMailSelectionText();
    void OnUpdateSelectionCommand(CCmdUI* pCmdUI);
    // Templates (MainFrameTemplates.cpp).
    void OnSaveFolderTemplate();
    void SaveNoteTemplate(int nType);
    void OnSaveNoteTemplate();
    void OnSaveSelectionTemplate();
    void OnInsertNoteTemplate();
    void OnInsertFolderTemplate();
    void OnInsertSelectionTemplate();
    void OnUpdateInsertTemplate(CCmdUI* pCmdUI);
    void OnInsertTemplate();
    // Help pages in the browser and the toolbars' drop-down menus (MainFrameHelp.cpp).
    void OpenWebPage(const CString& strUrl);
    void OnHelpContents();
    void OnHelpVisitSite();
    void OnHelpFaq();
    void OnHelpForum();
    void OnToolbarDropDown(NMHDR* pNMHDR, LRESULT* pResult);
    // A click on a drop-down button beside its arrow opens the same menu.
    void OnDropDownButton(UINT nID);
    void ShowDropDownMenu(HWND hBar, UINT nCommand);
    void OnAdvancedExport();
    void OnPublicToWeb();
    void OnFolderNew() { m_wndTabsBar.NewFolder(); }
    void OnFolderNewShared() { m_wndTabsBar.NewSharedFolder(); }
    void OnFolderNewAutoCalendar() { m_wndTabsBar.NewAutoCalendarFolder(); }
    void OnFolderDelete() { m_wndTabsBar.DeleteFolder(); }
    void OnFolderRename() { m_wndTabsBar.RenameFolder(); }
    void OnFolderSetIcon() { m_wndTabsBar.SetFolderIcon(); }
    void OnFolderMakeFirst() { m_wndTabsBar.MakeFolderFirst(); }
    void OnFolderMoveLeft() { m_wndTabsBar.MoveFolderLeft(); }
    void OnFolderMoveRight() { m_wndTabsBar.MoveFolderRight(); }
    void OnFolderMakeLast() { m_wndTabsBar.MakeFolderLast(); }
    void OnFolderSortAscending() { m_wndTabsBar.SortFolders(TRUE); }
    void OnFolderSortDescending() { m_wndTabsBar.SortFolders(FALSE); }
    void OnFolderDescription();
    // View > Panes > Folders.
    void OnViewFolders();
    void OnUpdateViewFolders(CCmdUI* pCmdUI);
    // Commands of the frame itself (MainFrameCommands.cpp).
    void OnShowHiddenNotes();
    void OnDefaultNoteColors();
    void OnCopyNoteName();
    enum { kGoToBookmark0 = 35130, kSetBookmark0 = 35140, kClearBookmark0 = 35198 };
    void OnSetBookmark(UINT nId);
    void OnGoToBookmark(UINT nId);
    void OnClearBookmark(UINT nId);
    // The Go To and Clear rows alike.
    void OnUpdateGoToBookmark(CCmdUI* pCmdUI);
    void OnUpdateSetBookmark(CCmdUI* pCmdUI);
    void OnCopyNotePath();
    void InsertIntoView(const CString& strText);
    void OnInsertDateTime();
    void OnInsertCustomDate();
    void OnFormatBarDropDown(NMHDR* pNMHDR, LRESULT* pResult);
    void OnColorMenu();
    // A new sub-note of the selected note (of the first note when none is selected)
    // holding the text; shown when bKeepNewSelected, else the parent stays selected.
    void AddImportedNote(const CString& strName, int nType, const CString& strText, BOOL bKeepNewSelected);
    void ImportFile(const char* pszDefExt, const char* pszFilter, int nType);
    void OnImportHtmlFile();
    void OnImportRtfFile();
    void OnImportTextFile();
    void OnImportFolder();
    void OnImportIeHistory();
    void OnNoteVirtual();
    void OnUpdateNoteVirtual(CCmdUI* pCmdUI);
    void OnFileMerge();
    // The folders of the document file after the open ones, then the information box of
    // the text and the path; a file that cannot be read changes nothing.
    void AppendFoldersOfFile(const CString& strPath, const char* pszDoneText);
    // Notes > Appearance > Color & Font > Text and Background.
    void OnNoteTextColor();
    void OnNoteBackColor();
    void PickNoteColor(const char* pszProperty, const char* pszSetting, int nSysColor);
    void OnLanguageEnglish();
    void OnLanguage(UINT nId);
    void OnUpdateLanguage(CCmdUI* pCmdUI);
    void OnFocusToTree();
    void OnFocusToEditor();
    void SwitchHtmlView(int nMode);
    void OnKeyGenerator();
    void OnViewWeb();
    void OnViewSource();
    void OnBarCommand(UINT nID);
    void OnUpdateBarCommand(CCmdUI* pCmdUI);
    void OnDockTree(UINT nID);
    // A right click outside the note views: the View menu at the click point.
    void OnContextMenu(CWnd* pWnd, CPoint point);
    // The note tools (MainFrameTools.cpp).
    void OnSetReminder();
    void OnReminders();
    void OnFindNotesByName();
    void OnAdvancedFind();
    void OnNoteSettings();
    // Notes > Icon: the icon picker on the selected note's icon.
    void OnNoteIcon();
    void OnFolderSettings();
    void OnGoToLine();
    // View > RTF > Ruler: stores the new state, then shows or hides the ruler.
    void OnViewRuler();
    void OnUpdateViewRuler(CCmdUI* pCmdUI);
    // View > Customize Toolbars... > one bar: the bar's customise dialog.
    void OnCustomizeBar(UINT nID);
    // The note tools' dialogs (MainFrameTools.cpp).
    void OnFilePropertiesDialog();
    void OnFavorites();
    void OnFileManager();
    void OnSettings();
    void OnEditTemplates();
    // Opens a document the favourites or the file manager chose; a file that cannot be read is
    // named with the cause and the open document stays.
    void OpenChosenDocument(const CString& strPath);
    // Rich-text dialogs of the frame (MainFrameCommands.cpp).
    void OnInsertHyperlink();
    void OnStyleManager();
    // The style bar's drop-down: the style menu, for the rich-text view.
    void OnStyleBarDropDown(NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

    // Declared in the order that numbers the bars' stored layouts ("ToolBarEx<n>"), after the
    // base's main toolbar, which is the standard bar; the backup bar gets no window but keeps its number.
    CStyleToolbar m_wndStyleBar;
    CToolBarEx m_wndBackupBar, m_wndSupportBar;
    CFormatBar m_wndFormatBar;
    CEditToolbar m_wndHtmlBar, m_wndTextBar;
    CToolBarEx m_wndTreeBar, m_wndHtmlTableBar, m_wndAdvancedEditBar,
        m_wndAdvancedFolderBar, m_wndAdvancedNotesBar, m_wndInsert, m_wndFind, m_wndNavigateBar;
    CRulerBar m_wndRulerBar;
    CTabToolbarCtrl m_wndTabsBar;
    CAddressCombo m_wndAddress;  // constructed with the frame; no window is made for it
    cdxCDynamicBarT<CBottomDlg>* m_wndBottomDlg;
    cdxCDynamicBarT<CLeftDlg>* m_wndLeftDlg;
    HWND m_hWndNextViewer = nullptr;
    int m_bSettingViewer = 0;
    BYTE m_bTrackClipboard = 0;
    BOOL m_bFirstClipboardChange = TRUE;
    CString m_strTrackedText;  // the clipboard's text last seen while tracking
    BOOL m_bStylesLoaded = FALSE;
    int m_nHotKeyAtom = 0;

public:
    // The selected note's text: the stored body of plain-text and HTML notes; of a rich-text
    // note its stored RTF (bStoredRichText) or the view's plain text. FALSE, with an error box,
    // without a selected note; FALSE when the note's view password is asked for and not given.
    BOOL GetSelectedNoteText(BOOL bStoredRichText, CString& strText);
    // The shown view's selection as plain text; empty without one.
    static CString GetViewSelectedText();
    // Opens a web page for the user; tests replace it.
    static void (*s_pfnOpenWebPage)(HWND hOwner, const CString& strUrl);
    // The application's reminder popup; none when the program's application object is not the note keeper's.
    static CTaskbarNotifier* GetNotifier();
    CComboBox* GetTextFontNameCombo() { return &m_wndTextBar.m_wndFontName; }
    CComboBox* GetTextFontSizeCombo() { return &m_wndTextBar.m_wndFontSize; }
    CComboBox* GetHtmlFontNameCombo() { return &m_wndHtmlBar.m_wndFontName; }
    // The view that the last view switch replaced, while the new view starts; else none.
    CView* GetPreviousView() const;
    // Shows or hides the HTML toolbar (delayed).
    void ShowHtmlBar(BOOL bShow);
    CComboBox* GetHtmlFontSizeCombo() { return &m_wndHtmlBar.m_wndFontSize; }
    // The modeless find and replace dialogs over a Scintilla window, while open.
    CFindDlg* m_pFindDlg = nullptr;
    CReplaceDlg* m_pReplaceDlg = nullptr;
    // Closes those of them that search in the editor (which is going).
    void CloseFindDialogs(const CScintillaWnd* pEditor);
};

extern CMainFrame* g_pMainFrame;
