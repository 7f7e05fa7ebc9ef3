#pragma once
// The HTML note view (type 1), an HTML editing engine view. Where its browser's document
// goes into design mode (the design road), the note is edited in place in it: the editing
// commands run as engine commands, the table and property commands on its document, and
// every loaded page is cleaned once parsed. Elsewhere (the source road) the note's HTML is
// edited as source in a coloured rich edit child, above a read-only preview child drawn
// from the document; browse mode shows the preview alone. Formatting commands wrap the
// selection in tags, or take the tag off where the caret is inside one; alignment, table
// and property commands find the caret's element through the parsed document's source
// positions, change the document and rewrite the source as one undoable step. On both
// roads the note comes and goes through the source child.
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include "editors/FormatMenu.h"
#include "editors/HtmlCaretState.h"
#include "editors/HtmlEditor.h"
#include "editors/HtmlPreviewWnd.h"
#include "editors/HtmlRichEditCtrl.h"
#include "editors/HtmlSourceEdit.h"

class CDialog;
class CDomNode;

class CHTMLEdView : public CHtmlEditor
{
    DECLARE_DYNCREATE(CHTMLEdView)
public:
    // Commands of this view.
    enum Command : UINT
    {
        cmdBold = 32818, cmdItalic = 32822, cmdUnderline = 32823, cmdLeft = 32826, cmdCenter = 32809,
        cmdRight = 32827, cmdBullets = 32830, cmdNumbers = 32835, cmdTextColour = 32945, cmdImage = 32795,
        cmdHyperlink = 32807, cmdInsertTable = 1256, cmdTableProperties = 1308, cmdColumnLeft = 1282,
        cmdColumnRight = 1031, cmdDeleteColumn = 1276, cmdDeleteRow = 1410, cmdRowAbove = 1262, cmdRowBelow = 1266,
        cmdCellColour = 35088, cmdCombineCells = 35087, cmdSplitCell = 1314, cmdRule = 1279, cmdRuleProperties = 1281,
        cmdFillColour = 1284, cmdBackground = 10005, cmdEditMode = 1274, cmdNothing = 32953, cmdBlockFormat = 32946,
        cmdIndent = 32834, cmdOutdent = 32832, cmdImageAbsolute = 32813, cmdImageStatic = 32815,
        cmdImageAbsoluteToo = 32801, cmdImageStaticToo = 32802, cmdSaveAs = 1315, cmdHelp = 1316,
        cmdInsertTemplate = 35369, cmdEditTemplates = 35368, cmdFontName = 100, cmdFontSize = 101, cmdNobr = 1317,
        cmdRedText = 1283, cmdNewDocument = 1007, cmdEngineOnly = 1287
    };

    enum { idSource = 2, idPreview = 1 };
    // Posted to the view: a clicked note link is followed.
    enum : UINT { kFollowNoteLinkMessage = WM_APP + 0x342 };
    // A key and the command it sends the frame.
    struct CKeyCommand
    {
        UINT vk;
        UINT nCommand;
    };

    CHTMLEdView();

    // "curline" and "scroll_pos" both hold the vertical scroll position of the source.
    void WritePosition(XMLelement* pNote);
    void RestorePosition(XMLelement* pNote);

    // The note is edited in the browser's document in design mode.
    BOOL IsDesignRoad() const { return m_bDesignRoad; }
    // The note view that notes come and go through; the source road's editor.
    CHtmlSourceEdit& GetSourceEdit() { return m_source; }
    const XMLelement* GetShownNote() const { return m_source.GetShownNote(); }
    const CBaseContentNode* GetShownBody() const { return m_source.GetShownBody(); }
    // The selected text (of the source, or of the page).
    CString GetSelectedText() const;
    void ApplySettings();
    void ExecTableCommand(UINT nID);
    BOOL IsEditMode() const;
    void SetEditMode(BOOL bEditMode);
    CHtmlPreviewWnd& GetPreview() { return m_wndPreview; }
    // The font-name and font-size combos' choices wrap the selection.
    void SetFontName(const CString& strFace);
    void SetFontSize(const CString& strSize);
    // The font dialog's face, size, colour and effects wrap the selection.
    void PickFont();
    // The document as the source shows it, each line break one "\r"; on the design road the page's HTML.
    CString GetDocumentHTML() const;
    // Replaces the whole source as one undoable step.
    void SetDocumentHTML(const CString& strHtml);
    // Takes the text of the source view that this view replaces, when it does.
    void TakeSourceText();
    void RefreshPreview();

    // The text after a cleanup of the document, and whether the cleanup changed it.
    CString CleanedText(const CString& strHtml, BOOL& bChanged);

    // A width or height as the style takes it: "px" after a number, a percentage as it is.
    static CString CssLength(const CString& strValue);
    // How the property dialogs are run (a seam for tests).
    static int (*pfnRunDialog)(CDialog& dialog);
    // How a link followed on the page is opened outside the note: the shell's open verb
    // unless replaced.
    static void (*pfnOpenLink)(HWND hOwner, const CString& strUrl);
    // The document the view edits in design mode: its browser's (a new reference), null
    // without a browser. A seam for tests.
    static CHtmlEngineDocument* (*pfnDesignDocument)(CHTMLEdView& view);

    static const char* const kLockedPage;
    static const char* const kSampleTable;
    static const char* const kHelpResource;
    static const char* const kInvalidHere;  // said when the selection does not suit a command

    BOOL Create(const char* lpszClassName, const char* lpszWindowName, DWORD dwStyle, const RECT& rect,
                CWnd* pParentWnd, UINT nID, void* pContext = nullptr) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnInitialUpdate() override;
    void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) override;
    // The browser's request for a context menu: the view's own opens at the point.
    HRESULT OnShowContextMenu(DWORD dwId, LPPOINT ppt, IUnknown* pcmdtReserved, IDispatch* pdispReserved) override;
    // The page changed: its changes mark the document modified, and the bars follow at once.
    HRESULT OnUpdateUI() override;
    // A completed page is edited only in edit mode, on a note that may be changed.
    BOOL IsDesignModeWanted() override;
    // The page is the note's: an address the user clicked on it (in browse mode) opens outside
    // the note, at once for the web, mail and note links, after a question for any other; the
    // page stays. A navigation the page starts by itself and a script address open nothing. A
    // jump within the page and a frame's navigation go ahead.
    void OnBeforeNavigate2(const char* lpszUrl, DWORD nFlags, const char* lpszTargetFrame, CByteArray& baPostedData,
                           const char* lpszHeaders, BOOL* pbCancel) override;
    // A link that would open a new window of the browser (target=_blank, a Shift+click): no
    // window opens; the address, where the browser names it, follows the clicked link's rule.
    void OnNewWindow2(LPDISPATCH* ppDisp, BOOL* pbCancel) override;
    void OnNewWindow3(LPDISPATCH* ppDisp, BOOL* pbCancel, DWORD dwFlags, const char* lpszUrlContext,
                      const char* lpszUrl) override;
    // The editing-command map, on the design road only.
    const CommandEntry* GetDHtmlCommandMapping() const override;
    // The page's download options: no script, applet, control or refresh of its own; pictures.
    BOOL OnAmbientProperty(COleControlSite* pSite, DISPID dispid, VARIANT* pvar) override;
    // A key the engine offers first: the program's own keys (the view's, then the frame's
    // accelerators) take it before the engine does, run once the engine's call has returned;
    // the browser's reload keys never reach it, since a reload would show the page blank.
    HRESULT OnTranslateAccelerator(LPMSG lpMsg, const GUID* pguidCmdGroup, DWORD nCmdID) override;

protected:
    friend class CHtmlSourceEdit;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    // What the source child does with the note it loads and stores.
    void ShowContent(const CString& strText);
    CString ReadContent() const;
    BOOL HasContentToStore() const;
    // On the design road: the page changed since it was shown or stored, as the engine tells.
    BOOL IsPageEdited();
    BOOL IsContentReady() const;
    void BeforeStore();
    void OnNoteCleared();
    void OnNoteLocked();
    void OnNoteShown();

    int OnCreate(LPCREATESTRUCT lpcs);
    void OnSize(UINT nType, int cx, int cy);
    void OnTimer(UINT_PTR nIDEvent);
    void OnSetFocus(CWnd* pOldWnd);
    // A click on the page gives the view the focus.
    LRESULT OnMouseActivate(WPARAM wParam, LPARAM lParam);
    void OnSourceChange();
    void OnContextMenu(CWnd* pWnd, CPoint point);
    // The view's context menu at the screen point (the mouse's for -1, -1), its rows enabled
    // and checked as the commands' update says; the chosen row's command goes to the view.
    void ShowContextMenuAt(CPoint point);
    void OnToolbarDropDown(NMHDR* pNMHDR, LRESULT* pResult);
    // The idle update: a page changed without telling its host still marks the document.
    LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    void OnUndoText() { CHtmlRichEditCtrl::UndoTextChange(m_source.m_hWnd, FALSE); }
    void OnRedoText() { CHtmlRichEditCtrl::UndoTextChange(m_source.m_hWnd, TRUE); }
    DECLARE_MESSAGE_MAP()

private:
    // Line breaks of any kind count alike: the control gives back "\r" for what was "\r\n".
    static CString SameBreaks(CString s);
    // Takes the design road where the browser's document goes into design mode; else
    // the browser goes and the source road is taken.
    void ChooseRoad();
    // The view's enabled state follows the source child's, which the note's load sets.
    void FollowSourceEnabled();
    // The "HTMLFont" setting's face and size in points; FALSE when none is stored.
    static BOOL ReadHtmlFont(CString& strFace, int& nPoints);
    // Every parsed page shows in the "HTMLFont" setting's font.
    void OnPageParsed() override;
    void ApplyPageFont();
    // The page edited since it was shown or stored marks the document modified; bPageChanged:
    // the engine reported a change (of the page or its selection).
    void MarkModifiedIfDirty(BOOL bPageChanged);
    // A page the user changed while the engine still loads it (its pictures, say) is the
    // note's text from then on, as a parsed page is.
    void TakePageIfChanged();
    // The word before the caret of the page, selected; FALSE without one.
    BOOL SelectDesignWordBeforeCaret(CString& strWord);
    // The design road's commands: TRUE when the id is one of them (run, or its state shown).
    BOOL DesignCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo);
    BOOL RunDesignCommand(UINT nID);
    void UpdateDesignCommand(CCmdUI* pCmdUI);
    // An engine command with the integer 0 or a text; an error box when the engine refuses it.
    BOOL Engine(UINT nCommand, const char* pszText = nullptr);
    BOOL DesignKey(MSG* pMsg);
    // A key the view (with Ctrl) or the frame's accelerators take.
    BOOL IsProgramKey(const MSG* pMsg);
    // A click or Enter on the page: the navigation that follows it is the user's.
    void NoteUserGesture(const MSG* pMsg);
    // An address the page asks to open: outside the note when the user just clicked (web, mail
    // and note links at once, any other after a question), else nowhere.
    void OpenPageAddress(const CString& strUrl);
    // A note link clicked on the page, followed once the browser's call has returned.
    LRESULT OnFollowNoteLink(WPARAM, LPARAM);
    void ShowDesignBlockFormatMenu(POINT ptScreen);
    void SyncDesignFontCombo(CCmdUI* pCmdUI);
    void Layout();
    // Sends the frame the command of the key's row; FALSE when no row has the key.
    BOOL SendKeyCommand(const CKeyCommand* pRows, size_t nRows, WPARAM vk);
    // Sets the engine's design mode of the page as it is, without reading the page back.
    void SetPageDesignMode(BOOL bDesign);
    BOOL IsWritable() const;
    // Parses the source, puts the selection at the caret and runs the operation; the
    // changed document replaces the source.
    BOOL EditAtCaret(UINT nID);
    BOOL EditTableProperties(cHtmlDocument& doc);
    BOOL EditHorizontalRule(cHtmlDocument& doc);
    // The view's own commands: run (TRUE when the id is one), and their state.
    BOOL RunCommand(UINT nID);
    BOOL UpdateCommand(CCmdUI* pCmdUI);
    void Wrap(const CString& strOpen, const CString& strClose);
    // The Block Format drop-down at the screen point, and its command.
    void ShowBlockFormatMenu(POINT ptScreen);
    // From the menu or the button's command: under the button when the bar shows, else at the mouse.
    void ShowBlockFormatMenuAtButton();
    // Where a colour dialog or menu opens for a command that came without its button.
    static POINT CursorPoint();
    BOOL OnBlockFormat(UINT nID);
    // The colour dialog with its corner at the point; then the colour is applied as the kind
    // says: 0 text, 1 fill, 2 page background, 3 cell background.
    void PickAndApplyColour(int nKind, POINT ptScreen);
    void ApplyColour(int nKind);
    // The font-name and size combos show the font at the caret.
    void SyncFontCombo(CCmdUI* pCmdUI);
    // The word before the caret becomes the template of that key; without one the user may
    // open the templates editor.
    void InsertTemplate();
    // The cleaned document into a file that the user picks.
    void SaveAsFile();
    // The help page in the preview, in browse mode.
    void ShowHelpPage();
    void InsertAtCaret(const CString& strText);
    // The clipboard's text into the source, the page cleaned at once when it needs it.
    void PasteText();
    BOOL PickColour(POINT ptScreen);
    void ShowError(const char* pszText);
    // Whether the caret is inside an element of the tag, in the source as it is.
    BOOL IsCaretInside(const wchar_t* pszTag);
    // The elements, block format and font at the caret; the source is parsed again only
    // where its change or the caret's move may change them.
    const CHtmlCaretState::State& CaretState();
    // A character typed into the source: type() hands it to the control. The caret's state
    // stays known when it put in that one character at the caret and the state allows it.
    void OnSourceChar(const std::function<void()>& type);

    BOOL m_bDesignRoad = FALSE;
    CHtmlSourceEdit m_source;  // hidden on the design road
    CHtmlRichEditCtrl m_colours;  // the source's formats; paints the source child
    CHtmlPreviewWnd m_wndPreview;
    BOOL m_bEditMode = TRUE;
    BOOL m_bInsertMode = TRUE;  // the insert/overwrite pane, flipped by the Insert key
    BOOL m_bCleanWhenParsed = FALSE;  // the page being loaded counts as unchanged once cleaned
    BOOL m_bModeWhenParsed = FALSE;   // the edit mode changes once the page being loaded is parsed
    CString m_strColour;
    int m_nChanges = 0;  // counts the source's changes
    int m_nStatusChanges = -1;  // the changes m_caretState knows of
    CHtmlCaretState m_caretState;
    std::unique_ptr<CFormatMenu> m_pFormatMenu;  // made on first use
    BOOL m_bGesture = FALSE;    // the user clicked the page (or pressed Enter on it) ...
    DWORD m_dwGestureTick = 0;  // ... at this tick, and no navigation took it yet
    CString m_strNoteLink;      // the note link clicked, until it is followed
    // The page as last parsed or stored: what the page reads as while the engine reports no
    // change, so that a page the engine took in again by itself (a refresh) is not the note's.
    CString m_strPageKnown;
};
