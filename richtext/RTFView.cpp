/*
 * Creates and runs the rich-text note window and keeps the document in step with it. Creation
 * installs the callbacks through which the document reaches this view and sets the default
 * formats; the first update then applies printer, word wrap and saved settings. An edit travels
 * from the change notification to the modified flag and a timer, whose tick refreshes the
 * document's embedded items. The format bar reads and writes the selection's format by
 * notifications, and its focus messages decide what a mouse click in the text does. Caret and
 * scroll position pass to and from the note's XML element as text.
 */
#include "richtext/RTFView.h"
#include "framework/CmdUI.h"
#include "framework/RichEditCtrl.h"
#include <richole.h>
#include "app/BasedApp.h"
#include "app/RegisteredMessage.h"
#include "app/VelmoraSettings.h"
#include "mainwnd/NoteTreeHooks.h"
#include "mainwnd/NoteViews.h"
#include "model/DocumentHooks.h"
#include "model/ModelHooks.h"
#include "model/VelmoraDoc.h"
#include "richtext/ForRTF.h"
#include "richtext/ColorMenu.h"
#include "richtext/FormatBar.h"
#include "richtext/RulerBar.h"
#include "framework/CmdUI.h"
#include "framework/FrameWnd.h"
#include "framework/WaitCursor.h"
#include "resources/resource.h"

#include <cstdlib>
#include <cstring>

IMPLEMENT_DYNCREATE(CRTFView, CNoteEditView)

namespace
{
const UINT kPasteUnformattedCmd = 35089;
const UINT kCancelEditCntrCmd = 32768;  // Esc while an object is edited in place
const UINT kDeactivateUICmd = 32769;
}

// A range entry hands the command ID to its handler, and some handlers compute with it:
// OnLineSpacing subtracts 35272 to get its rule. Renumbering a command therefore means changing
// the entry and the handler together.
BEGIN_MESSAGE_MAP(CRTFView, CNoteEditView)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_TIMER()
    ON_CONTROL_REFLECT(EN_CHANGE, OnChange)
    ON_MESSAGE(WM_MOUSEACTIVATE, OnRtfMouseActivate)
    ON_MESSAGE(WM_PALETTECHANGED, OnPaletteChanged)
    ON_MESSAGE(WM_QUERYNEWPALETTE, OnQueryNewPalette)
    ON_WM_MOUSEWHEEL()
    ON_NOTIFY(FBN_GETFORMAT, CRTFView::kFormatBarId, OnBarGetFormat)
    ON_NOTIFY(FBN_SETFORMAT, CRTFView::kFormatBarId, OnBarSetFormat)
    ON_NOTIFY(NM_SETFOCUS, CRTFView::kFormatBarId, OnBarSetFocus)
    ON_NOTIFY(NM_KILLFOCUS, CRTFView::kFormatBarId, OnBarKillFocus)
    ON_NOTIFY(NM_RETURN, CRTFView::kFormatBarId, OnBarReturn)
    ON_WM_CONTEXTMENU()
    ON_WM_KEYDOWN()
    ON_NOTIFY_REFLECT(EN_LINK, OnLink)
    // character and paragraph formats
    ON_COMMAND(33026, OnCharBold)
    ON_UPDATE_COMMAND_UI(33026, OnUpdateCharBold)
    ON_UPDATE_COMMAND_UI(kInsertPane, OnUpdateInsertPane)
    ON_COMMAND(33027, OnCharItalic)
    ON_UPDATE_COMMAND_UI(33027, OnUpdateCharItalic)
    ON_COMMAND(33029, OnCharUnderline)
    ON_UPDATE_COMMAND_UI(33029, OnUpdateCharUnderline)
    ON_COMMAND(33051, OnStrikeout)
    ON_UPDATE_COMMAND_UI(33051, OnUpdateStrikeout)
    ON_COMMAND(33030, OnParaLeft)
    ON_UPDATE_COMMAND_UI(33030, OnUpdateParaLeft)
    ON_COMMAND(33031, OnParaCenter)
    ON_UPDATE_COMMAND_UI(33031, OnUpdateParaCenter)
    ON_COMMAND(33032, OnParaRight)
    ON_UPDATE_COMMAND_UI(33032, OnUpdateParaRight)
    ON_COMMAND(33012, OnParaJustify)
    ON_UPDATE_COMMAND_UI(33012, OnUpdateParaJustify)
    ON_COMMAND_RANGE(35218, 35219, OnCharEffectCommand)
    ON_UPDATE_COMMAND_UI_RANGE(35218, 35219, OnUpdateCharEffectCommand)
    ON_COMMAND_RANGE(35221, 35221, OnCharEffectCommand)
    ON_UPDATE_COMMAND_UI(35221, OnUpdateCharEffectCommand)
    ON_COMMAND_RANGE(35258, 35259, OnCharEffectCommand)
    ON_UPDATE_COMMAND_UI_RANGE(35258, 35259, OnUpdateCharEffectCommand)
    ON_COMMAND(32950, OnBullet)
    ON_UPDATE_COMMAND_UI(32950, OnUpdateBullet)
    ON_COMMAND(33112, ToggleNumbering)
    ON_UPDATE_COMMAND_UI(33112, OnUpdateNumbering)
    ON_COMMAND(33054, OnIndentIncrease)
    ON_COMMAND(33055, OnIndentDecrease)
    ON_COMMAND_RANGE(35272, 35274, OnLineSpacing)
    ON_COMMAND(35275, OnLineSpacingCustom)
    ON_COMMAND(32952, OnFormatParagraph)
    ON_COMMAND(33023, OnFormatTabs)
    ON_COMMAND(57696, OnFormatFont)
    ON_COMMAND_RANGE(35345, 35346, OnFontStep)
    ON_UPDATE_COMMAND_UI_RANGE(35345, 35346, OnUpdateNeedSelection)
    ON_COMMAND(57721, OnTextColor)
    ON_UPDATE_COMMAND_UI(57721, OnAlwaysEnabled)
    ON_COMMAND(57722, ToggleTextFill)
    ON_UPDATE_COMMAND_UI(57722, OnAlwaysEnabled)
    ON_COMMAND(33218, OnColorAutomatic)
    ON_COMMAND_RANGE(33200, 33217, OnColorMenu)
    ON_COMMAND(33052, OnWrapToWindow)
    ON_UPDATE_COMMAND_UI(33052, OnUpdateWrapToWindow)
    ON_COMMAND(33053, OnWrapToRuler)
    ON_UPDATE_COMMAND_UI(33053, OnUpdateWrapToRuler)
    ON_COMMAND(35287, OnClearFormat)
    // clipboard
    ON_COMMAND(35276, OnCopyAll)
    ON_COMMAND(35280, OnCopyAll)
    ON_COMMAND(35282, OnCopyNameToNote)
    ON_UPDATE_COMMAND_UI(35282, OnUpdateCopyNameToNote)
    // paragraph styles
    ON_COMMAND(35029, OnApplySelectedStyle)
    ON_COMMAND(35027, OnApplySelectedStyle)
    ON_COMMAND(35030, OnNewStyle)
    ON_COMMAND(35034, OnRenameStyle)
    ON_COMMAND(35032, OnRedefineStyle)
    ON_COMMAND(35035, OnDeleteStyle)
    // embedded objects
    ON_COMMAND(kCancelEditCntrCmd, OnCancelEditCntr)
    ON_COMMAND(kDeactivateUICmd, OnDeactivateDocumentUI)
    ON_COMMAND(ID_INSERT_OBJECT_CMD, OnInsertObject)
    ON_UPDATE_COMMAND_UI(ID_INSERT_OBJECT_CMD, OnUpdateInsertObject)
    ON_COMMAND(ID_EDIT_PASTE_SPECIAL_CMD, OnPasteSpecial)
    ON_UPDATE_COMMAND_UI(ID_EDIT_PASTE_SPECIAL_CMD, OnUpdatePasteSpecial)
    ON_COMMAND(ID_EDIT_PROPERTIES_CMD, OnEditProperties)
    ON_UPDATE_COMMAND_UI(ID_EDIT_PROPERTIES_CMD, OnUpdateEditProperties)
    ON_COMMAND(kPasteUnformattedCmd, OnPasteUnformatted)
    ON_UPDATE_COMMAND_UI(kPasteUnformattedCmd, OnUpdatePasteUnformatted)
    // text operations
    ON_COMMAND_RANGE(35020, 35024, OnCaseCommand)
    ON_COMMAND(35025, OnDeleteHorizontalWhiteSpace)
    ON_UPDATE_COMMAND_UI_RANGE(35020, 35025, OnUpdateNeedSelection)
    ON_COMMAND_RANGE(35284, 35286, OnLineOperation)
    ON_UPDATE_COMMAND_UI_RANGE(35284, 35287, OnUpdateNeedSelection)
    ON_COMMAND_RANGE(35078, 35080, OnLineOperation)
    ON_COMMAND(35081, OnJoinLines)
    ON_COMMAND(35082, OnReverseText)
    ON_COMMAND(35065, OnExtractAddresses)
    ON_COMMAND(35083, OnCalculate)
    ON_UPDATE_COMMAND_UI_RANGE(35078, 35083, OnAlwaysEnabled)
    ON_UPDATE_COMMAND_UI(35065, OnAlwaysEnabled)
    ON_COMMAND(35071, OnInsertWebLink)
    ON_COMMAND(35074, OnInsertEmailLink)
    ON_COMMAND(35075, OnInsertFileLink)
    ON_COMMAND(35277, OnSelectWord)
    ON_COMMAND(35251, OnInsertTable)
    ON_COMMAND(57608, OnFilePrint)
    ON_COMMAND(57609, OnFilePrintPreview)
    ON_COMMAND(35233, OnPrintDirect)
    ON_UPDATE_COMMAND_UI(57608, OnAlwaysEnabled)
    ON_UPDATE_COMMAND_UI(57609, OnAlwaysEnabled)
    ON_UPDATE_COMMAND_UI(35233, OnAlwaysEnabled)
    ON_UPDATE_COMMAND_UI(57636, OnAlwaysEnabled)
    ON_UPDATE_COMMAND_UI(57641, OnAlwaysEnabled)
    ON_UPDATE_COMMAND_UI(35251, OnAlwaysEnabled)
    ON_COMMAND(35232, OnInsertPicture)
    ON_UPDATE_COMMAND_UI(35232, OnAlwaysEnabled)
    ON_COMMAND(35253, OnInsertIcon)
END_MESSAGE_MAP()

namespace
{
const DWORD kSelectionBar = 0x01000000;  // ES_SELECTIONBAR
const int kCharFormatBytes = 60;         // the CHARFORMAT part of a stored font block
const UINT kFormattingText = 216;        // "Formatting... Please Wait."

// Walks the window tree depth first. hSkip is left out only as a receiver; its own children still
// get the message.
void SendToDescendants(HWND hParent, UINT message, WPARAM wParam, HWND hSkip)
{
    for (HWND h = ::GetWindow(hParent, GW_CHILD); h; h = ::GetWindow(h, GW_HWNDNEXT)) {
        if (h != hSkip)
            ::SendMessageA(h, message, wParam, 0);
        SendToDescendants(h, message, wParam, hSkip);
    }
}

// Each window is asked before its children, and the walk ends at the first one that answers
// non-zero, so later windows are not asked at all.
BOOL AnyDescendantRealises(HWND hParent)
{
    for (HWND h = ::GetWindow(hParent, GW_CHILD); h; h = ::GetWindow(h, GW_HWNDNEXT))
        if (::SendMessageA(h, WM_QUERYNEWPALETTE, 0, 0) || AnyDescendantRealises(h))
            return TRUE;
    return FALSE;
}
}

CRTFView::CRTFView() : CNoteEditView(SF_RTF), m_bStreamRtf(1)
{
    if (g_pForRTF)
        m_rectMargin = g_pForRTF->m_rectPageMargin;
    // With a zero mask the format claims no attributes; OnCreate fills it from the control before
    // it is first applied.
    memset(&m_defParaFormat, 0, sizeof(m_defParaFormat));
    m_defParaFormat.cbSize = sizeof(PARAFORMAT);
    // Both formats start out equal; the bText argument of ResetToDefaultFormat picks between them.
    BuildDefaultCharFormat(m_defCharFormat);
    BuildDefaultCharFormat(m_defTextCharFormat);
}

void CRTFView::BuildDefaultCharFormat(CHARFORMAT2A& cf)
{
    memset(&cf, 0, sizeof(cf));
    cf.cbSize = sizeof(CHARFORMAT2A);
    // An attribute named in the mask but absent from dwEffects is switched off, so applying this
    // format also clears bold, italic, underline, strikeout and protection.
    cf.dwMask = CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_STRIKEOUT | CFM_PROTECTED | CFM_SIZE | CFM_COLOR
                | CFM_OFFSET | CFM_FACE;
    // With CFE_AUTOCOLOR the text follows the system's window text colour and crTextColor is
    // ignored.
    cf.dwEffects = CFE_AUTOCOLOR;
    // Heights are in twips, twenty to the point: 240 is 12 points.
    cf.yHeight = 240;
    lstrcpynA(cf.szFaceName, "Courier New", 32);
}

BOOL CRTFView::PreCreateWindow(CREATESTRUCT& cs)
{
    BOOL bResult = CNoteEditView::PreCreateWindow(cs);
    // Added after the base class has run, so that whatever style it sets up still gains the
    // selection bar.
    cs.style |= kSelectionBar;
    if (g_pSettings && g_pSettings->m_bRightOrientation)
        cs.dwExStyle |= WS_EX_RIGHT | WS_EX_RTLREADING | WS_EX_LEFTSCROLLBAR;
    return bResult;
}

void CRTFView::CalcWindowRect(LPRECT lpClientRect, UINT nAdjustType)
{
    CNoteEditView::CalcWindowRect(lpClientRect, nAdjustType);
    // Missing options count the same as m_bWin4 being set.
    if ((!g_pForRTF || g_pForRTF->m_bWin4) && nAdjustType != 0 && (GetStyle() & WS_VSCROLL))
        lpClientRect->right--;
    // The frame is looked up only for a view with a client edge; otherwise the null carries
    // through and the top stays as it is.
    CFrameWnd* pFrame = (GetExStyle() & WS_EX_CLIENTEDGE) ? GetParentFrame() : nullptr;
    CControlBar* pRuler = pFrame ? pFrame->GetControlBar(CRulerBar::kRulerId) : nullptr;
    if (pRuler && pRuler->IsVisible())
        lpClientRect->top -= 2;
}

int CRTFView::OnCreate(LPCREATESTRUCT lpcs)
{
    // Returning -1 makes Windows give up creating the window, so nothing below may run after a
    // failed base call.
    if (CNoteEditView::OnCreate(lpcs) == -1)
        return -1;
    // the document keeps the rich-text word wrap of the options and has this view re-wrap
    CDocumentHooks::pfnWrapChanged = [](CRichEditView* pView) { pView->WrapChanged(); };
    // The hooks are static and set again by each view created, so the lambdas capture nothing and
    // find their view through an argument or a global.
    CDocumentHooks::pfnGetDocOptions = [](int nSet) { return g_pForRTF ? &g_pForRTF->GetTypeOptions(nSet) : nullptr; };
    CDocumentHooks::pfnItemUpdatePending = [](CRichEditView* pView) -> BOOL {
        // The class test must come first: the static_cast is valid only for a CRTFView, and the
        // document may pass another rich edit view.
        return pView->IsKindOf(RUNTIME_CLASS(CRTFView)) && static_cast<CRTFView*>(pView)->m_bUpdatePending;
    };
    CDocumentHooks::pfnGetRichTextView = []() -> CRichEditView* {
        return g_pActiveView && g_pActiveView->IsKindOf(RUNTIME_CLASS(CRTFView)) ? static_cast<CRTFView*>(g_pActiveView)
                                                                                 : nullptr;
    };
    CVelmoraDoc::ApplyWordSelection(m_hWnd);
    // Reads the control's own paragraph format while it is still untouched; ResetToDefaultFormat
    // below writes it back to all text, so the order matters.
    SendMessage(EM_GETPARAFORMAT, 0, (LPARAM)&m_defParaFormat);
    ModifyStyle(0, 0x0D);
    ResetToDefaultFormat(TRUE);
    // Widens the paper by a fifth, dropping the fraction: a width of 10001 becomes 12001.
    m_sizePaper.cx = (LONG)(m_sizePaper.cx * 1.2);
    // Cleared only after the reset above, so later resets carry a tab count of zero instead of the
    // stops the control reported.
    m_defParaFormat.cTabCount = 0;
    return 0;
}

void CRTFView::OnDestroy()
{
    FreeSavedFormats();
    if (g_pForRTF)
        g_pForRTF->WriteOptions();
    // The timer belongs to this window and is stopped while the handle is still valid. An update
    // still waiting is dropped.
    if (m_nUpdateTimer) {
        KillTimer(m_nUpdateTimer);
        m_nUpdateTimer = 0;
    }
    // Embedded items are let go before the base class handles the destruction, while the window
    // they sit in still exists.
    ReleaseClientItems();
    CNoteEditView::OnDestroy();
}

void CRTFView::OnDeactivateDocumentUI()
{
    // The cast gives null for no document or one of another class, and the command then does
    // nothing.
    if (CVelmoraDoc* pDoc = dynamic_cast<CVelmoraDoc*>(GetDocument()))
        pDoc->OnDeactivateUI(FALSE);
}

void CRTFView::StartDeferredUpdate()
{
    // Restarting the timer on each call merges a burst of edits: changes at 0, 0.4 and 0.8 seconds
    // cause one update, at about 1.8 seconds.
    if (m_nUpdateTimer)
        KillTimer(m_nUpdateTimer);
    m_nUpdateTimer = SetTimer(kUpdateTimerId, 1000, nullptr);
    // The pending flag is what pfnItemUpdatePending reports to the document, so it is set only
    // when a tick will come to clear it.
    if (m_nUpdateTimer)
        m_bUpdatePending = TRUE;
    else if (g_pDoc)
        g_pDoc->UpdateAllItems(nullptr, 0, nullptr, DVASPECT_CONTENT);
}

void CRTFView::OnTimer(UINT_PTR nIDEvent)
{
    // Ticks of other timers belong to the base class. The zero test keeps a tick from matching
    // when no update timer runs.
    if (!m_nUpdateTimer || nIDEvent != m_nUpdateTimer) {
        CNoteEditView::OnTimer(nIDEvent);
        return;
    }
    // A Windows timer repeats until killed; stopping it here makes it fire once per burst.
    KillTimer(m_nUpdateTimer);
    m_nUpdateTimer = 0;
    if (m_bUpdatePending && g_pDoc)
        g_pDoc->UpdateAllItems(nullptr, 0, nullptr, DVASPECT_CONTENT);
    // Cleared after the items are updated, so a query made during UpdateAllItems still finds the
    // update pending.
    m_bUpdatePending = FALSE;
}

void CRTFView::ResetToDefaultFormat(BOOL bText)
{
    CHARFORMAT2A& cf = bText ? m_defTextCharFormat : m_defCharFormat;
    // The selection format reaches only selected text, so everything is selected before the
    // formats are sent.
    SetSel(0, -1);
    // SCF_DEFAULT sets the control's default format, while SCF_SELECTION below changes the text
    // already there; both are needed.
    SendMessage(EM_SETCHARFORMAT, SCF_DEFAULT, (LPARAM)&cf);
    SendMessage(EM_SETCHARFORMAT, SCF_SELECTION, (LPARAM)&cf);
    SendMessage(EM_SETPARAFORMAT, 0, (LPARAM)&m_defParaFormat);
    SetSel(0, 0);
    // The formatting above counts as an edit: the undo buffer is emptied and the modified flag
    // cleared last, or a fresh note would look changed and Undo would revert its defaults.
    SendMessage(EM_EMPTYUNDOBUFFER);
    SetModify(FALSE);
}

void CRTFView::OnInitialUpdate()
{
    CNoteEditView::OnInitialUpdate();
    ApplyPrinterDC();
    if (g_pDoc)
        g_pDoc->ApplyWordWrapOption(4);
    // The control sends EN_LINK and EN_CHANGE only when asked, and OnLink and OnChange depend on
    // them. Combining with the current mask keeps the events requested earlier.
    SetEventMask(GetEventMask() | ENM_LINK | ENM_CHANGE);
    SendMessage(EM_AUTOURLDETECT, TRUE);
    ApplySettings();
}

void CRTFView::ApplySettings()
{
    // May be called before the window exists; there is then nothing to colour.
    if (!GetSafeHwnd())
        return;
    // The system window colour serves twice: without an application object, and as the default
    // when the setting is absent.
    COLORREF clrBack = ::GetSysColor(COLOR_WINDOW);
    if (g_pBasedApp)
        clrBack = (COLORREF)g_pBasedApp->GetSettingInt("Settings", "rtfBckColor", (int)clrBack);
    SendMessage(EM_SETBKGNDCOLOR, 0, clrBack);

    CHARFORMAT2A cf;
    BYTE* pBlock = nullptr;
    UINT nBytes = 0;
    if (g_pBasedApp && g_pBasedApp->GetSettingBinary("Settings", "rtfFont", &pBlock, &nBytes))
    {
        memset(&cf, 0, sizeof(cf));
        // Copies at most 60 bytes, the part CHARFORMAT and CHARFORMAT2A share. A 40-byte block
        // leaves the rest zero, and of a longer one only the first 60 bytes count.
        memcpy(&cf, pBlock, nBytes < (UINT)kCharFormatBytes ? nBytes : kCharFormatBytes);
        // Set after the copy, because the block begins with its own cbSize, which would tell the
        // control the wrong structure version.
        cf.cbSize = sizeof(cf);
        // The settings call hands over an allocated buffer, and this function must free it.
        delete[] pBlock;
    }
    else
    {
        cf = m_defTextCharFormat;
    }
    // With nothing selected, this sets the format for the next typed characters and leaves
    // existing text alone.
    SendMessage(EM_SETCHARFORMAT, SCF_SELECTION, (LPARAM)&cf);
}

void CRTFView::OnNoteLocked()
{
    CNoteTreeHooks::pfnShowFormatBars(FALSE);
}

void CRTFView::OnNoteShown()
{
    CNoteTreeHooks::pfnShowFormatBars(TRUE);
    ApplySettings();
    CNoteTreeHooks::pfnApplyZoom();
}

void CRTFView::OnChange()
{
    // Streaming a note in also changes the text; without this test, opening a note would mark it
    // modified and start the update timer.
    if (m_bLoading)
        return;
    CModelHooks::SetModified();
    StartDeferredUpdate();
}

void CRTFView::WritePosition(XMLelement* pNote)
{
    long nStart = 0, nEnd = 0;
    GetSel(nStart, nEnd);
    POINT pt = { 0, 0 };
    SendMessage(EM_GETSCROLLPOS, 0, (LPARAM)&pt);
    CString strCurLine;
    // A selection from 12 to 20 is stored as "12,20", a bare caret at 12 as "12,12".
    strCurLine.Format("%lu,%lu", (unsigned long)nStart, (unsigned long)nEnd);
    SetPositionValues(pNote, strCurLine, pt.y);
}

void CRTFView::RestorePosition(XMLelement* pNote)
{
    POINT pt = { 0, atoi(pNote->GetValue("scroll_pos")) };
    SendMessage(EM_SETSCROLLPOS, 0, (LPARAM)&pt);
    CString strCurLine = pNote->GetValue("curline");
    // atol stops at the comma, so "12,20" gives 12 here and 20 from the part after the comma. A
    // value without a comma, such as "12", restores a caret there.
    long nStart = atol(strCurLine);
    long nEnd = nStart;
    int nComma = strCurLine.Find(',');
    if (nComma >= 0)
        nEnd = atol(strCurLine.Mid(nComma + 1));
    SetSel(nStart, nEnd);
    UpdateWindow();
}

LRESULT CRTFView::OnRtfMouseActivate(WPARAM wParam, LPARAM lParam)
{
    // While the format bar has the focus, the first click in the text only brings the focus back.
    // MA_ACTIVATEANDEAT discards the click, so the selection the bar was formatting survives.
    if (m_bFocusOnFormatBar) {
        SetFocus();
        return MA_ACTIVATEANDEAT;
    }
    return OnMouseActivateMessage(wParam, lParam);
}

LRESULT CRTFView::OnPaletteChanged(WPARAM wParam, LPARAM)
{
    if (!::GetWindow(m_hWnd, GW_CHILD))
        return Default();
    // wParam names the window that changed the palette; it is skipped because answering its own
    // change could set off another round.
    SendToDescendants(m_hWnd, WM_PALETTECHANGED, wParam, (HWND)wParam);
    return 0;
}

LRESULT CRTFView::OnQueryNewPalette(WPARAM, LPARAM)
{
    return AnyDescendantRealises(m_hWnd) ? TRUE : Default();
}

BOOL CRTFView::OnMouseWheel(UINT nFlags, short zDelta, CPoint pt)
{
    // Only Ctrl without Shift or Alt counts as zooming. GetKeyState is negative while a key is
    // down, so a result of 0 or more means Alt is up.
    if ((nFlags & MK_CONTROL) && !(nFlags & MK_SHIFT) && ::GetKeyState(VK_MENU) >= 0)
        g_bZoomChangedByWheel = 1;
    return CNoteEditView::OnMouseWheel(nFlags, zDelta, pt);
}

void CRTFView::OnBarGetFormat(NMHDR* pNMHDR, LRESULT* pResult)
{
    // The NMHDR pointer addresses the bar's whole FormatBarNotify, so writing cf here fills the
    // sender's structure directly.
    reinterpret_cast<FormatBarNotify*>(pNMHDR)->cf = GetCharFormatSelection();
    *pResult = 1;
}

void CRTFView::OnBarSetFormat(NMHDR* pNMHDR, LRESULT* pResult)
{
    SetCharFormat(reinterpret_cast<FormatBarNotify*>(pNMHDR)->cf);
    *pResult = 1;
}

void CRTFView::OnBarSetFocus(NMHDR*, LRESULT*)
{
    // Read by OnRtfMouseActivate to tell a click that returns from the bar from an ordinary one.
    m_bFocusOnFormatBar = TRUE;
}

void CRTFView::OnBarKillFocus(NMHDR*, LRESULT*)
{
    m_bFocusOnFormatBar = FALSE;
}

void CRTFView::OnBarReturn(NMHDR*, LRESULT*)
{
    SetFocus();
}

void CRTFView::WrapChanged()
{
    CWaitCursor wait;
    CFrameWnd* pFrame = GetParentFrame();
    auto showStatus = [pFrame](UINT nID) {
        if (!pFrame)
            return;
        CString strText;
        strText.LoadString(nID);
        pFrame->SetMessageText(strText);
        // The re-wrap runs without returning to the message loop, so the status bar must be
        // painted at once or the text would not appear until the work is over.
        if (CWnd* pBar = pFrame->GetMessageBar())
            pBar->UpdateWindow();
    };
    showStatus(kFormattingText);
    CNoteEditView::WrapChanged();
    showStatus(AFX_IDS_IDLEMESSAGE);
}

void CRTFView::OnAlwaysEnabled(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(TRUE);
}

void CRTFView::OnPasteUnformatted()
{
    PasteSpecial(CF_TEXT);
}

void CRTFView::OnUpdatePasteUnformatted(CCmdUI* pCmdUI)
{
    // Windows derives CF_TEXT from Unicode text on the clipboard, so this also holds when only
    // Unicode text was copied.
    pCmdUI->Enable(!IsReadOnly() && ::IsClipboardFormatAvailable(CF_TEXT));
}

void CRTFView::OnUpdateInsertPane(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(TRUE);
    pCmdUI->SetText(m_bInsertMode ? "INS" : "OVR");
}
