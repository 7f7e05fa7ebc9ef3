// The HTML view's design road: its editing commands as engine commands (the pane's
// editing-command map), the view's own commands on the page's document, the keys, the
// Block Format and colour drop-downs and the font combos, all on the browser's document;
// links the user clicks on the page open outside it (a note link shows its note), and the
// page starts nothing by itself.
#include "editors/HTMLEdView.h"
#include <mshtmcid.h>
#include <mshtmdid.h>
#include <shellapi.h>
#include <vector>
#include "editors/HtmlDocument.h"
#include "editors/HtmlMisc.h"
#include "editors/HtmlTable.h"
#include "editors/HtmlTableCell.h"
#include "editors/MsieWnd.h"
#include "framework/CmdUI.h"
#include "framework/ComboBox.h"
#include "mainwnd/MainFrame.h"
#include "mainwnd/NoteViews.h"
#include "richtext/InternalLink.h"

namespace
{
using View = CHTMLEdView;

// Ids of the view's own dispatcher, and the engine command of those that are one.
struct CDesignCommand
{
    UINT nID;
    UINT nEngineCmd;  // 0: the view's own action
};
// DesignCmdMsg claims the view's own commands by this table, so an id must stand here to reach
// RunDesignCommand from a menu, button or key. A row with an engine command needs no more than
// that; a row with 0 needs a case in RunDesignCommand as well.
const CDesignCommand kDesignCommands[] = {
    {1007, 0},  {1031, 0},  {1256, 0},  {1262, 0},  {1266, 0},  {1274, 0},  {1276, 0},
    {1279, IDM_HORIZONTALLINE},         {1281, 0},  {1282, 0},  {1283, 0},  {1284, 0},
    {1287, 2230}, {1300, IDM_BOLD},     {1301, IDM_ITALIC},     {1302, IDM_UNDERLINE},
    {1303, IDM_JUSTIFYLEFT},            {1304, IDM_JUSTIFYCENTER},          {1305, IDM_UNORDERLIST},
    {1306, IDM_JUSTIFYRIGHT},           {1307, IDM_ORDERLIST},  {1308, 0},  {1309, IDM_IMAGE},
    {1311, IDM_HYPERLINK},  {1314, 0},  {1315, 0},  {1316, 0},  {1317, 0},  {1410, 0},
    {10005, 0}, {35087, 0}, {35088, 0},
    {View::cmdTextColour, 0}, {View::cmdBlockFormat, 0}, {View::cmdNothing, 0}, {View::cmdInsertTemplate, 0},
    {View::cmdImageAbsolute, 0}, {View::cmdImageStatic, 0}, {View::cmdImageAbsoluteToo, 0},
    {View::cmdImageStaticToo, 0}};

const CDesignCommand* FindDesignCommand(UINT nID)
{
    for (const CDesignCommand& command : kDesignCommands)
        if (command.nID == nID)
            return &command;
    return nullptr;
}

bool IsPositionCommand(UINT nID)
{
    return nID == View::cmdImageAbsolute || nID == View::cmdImageStatic || nID == View::cmdImageAbsoluteToo ||
           nID == View::cmdImageStaticToo;
}

bool NeedsCell(UINT nID)
{
    // RunDesignCommand looks up the caret's cell and table for these ids before its switch, so
    // their cases use both without a test. A new case that touches cell or table must be added
    // here too.
    return nID == 1276 || nID == 1314 || nID == 1410 || nID == 35087 || nID == 35088;
}

// A note's page runs no script, applet or control and no refresh of its own; it shows its pictures.
const LONG kPageDownloadControl =
    DLCTL_NO_SCRIPTS | DLCTL_NO_JAVA | DLCTL_NO_RUNACTIVEXCTLS | DLCTL_NO_CLIENTPULL | DLCTL_DLIMAGES;
// A navigation this soon after a click on the page is the click's.
const DWORD kGestureMs = 2000;

// A key by which the browser takes its page in again: F5 with any modifier, Ctrl+R, Browser Refresh.
bool IsReloadKey(const MSG* pMsg)
{
    if (pMsg->message != WM_KEYDOWN && pMsg->message != WM_SYSKEYDOWN)
        return false;
    return pMsg->wParam == VK_F5 || pMsg->wParam == VK_BROWSER_REFRESH ||
           (pMsg->wParam == 'R' && (::GetKeyState(VK_CONTROL) & 0x8000));
}

bool HasScheme(const CString& strUrl, const char* pszScheme)
{
    return _strnicmp(strUrl, pszScheme, strlen(pszScheme)) == 0;
}

// The web and mail open without a question.
bool OpensWithoutAsking(const CString& strUrl)
{
    for (const char* pszScheme : {"http:", "https:", "mailto:"})
        if (HasScheme(strUrl, pszScheme))
            return true;
    return false;
}

CString BstrText(BSTR bstr)
{
    // Converts to the ANSI code page in two passes, the first for the byte count and the second
    // for the text. The length is passed explicitly, so no terminator is counted. A null BSTR has
    // length 0 and gives an empty string. The caller still owns the BSTR and frees it.
    CString strText;
    const int nWide = (int)::SysStringLen(bstr);
    const int n = nWide ? ::WideCharToMultiByte(CP_ACP, 0, bstr, nWide, nullptr, 0, nullptr, nullptr) : 0;
    if (n > 0)
    {
        ::WideCharToMultiByte(CP_ACP, 0, bstr, nWide, strText.GetBuffer(n), n, nullptr, nullptr);
        strText.ReleaseBuffer(n);
    }
    return strText;
}
}

// A replaceable function pointer; by default the address goes to the shell, which opens it in the
// program registered for it.
void (*CHTMLEdView::pfnOpenLink)(HWND hOwner, const CString& strUrl) = [](HWND hOwner, const CString& strUrl) {
    ::ShellExecuteA(hOwner, "open", strUrl, nullptr, nullptr, SW_SHOWNORMAL);
};

// Lets the browser move inside the page it already shows and cancels other top-level navigations,
// passing their address to OpenPageAddress. Leaving *pbCancel untouched is what allows a move.
void CHTMLEdView::OnBeforeNavigate2(const char* lpszUrl, DWORD, const char*, CByteArray&, const char*, BOOL* pbCancel)
{
    // The browser's own first page comes before the road is taken.
    if (!IsDesignRoad() || IsFrameNavigation())
        return;
    const CString strUrl = lpszUrl ? lpszUrl : "";
    const int nHash = strUrl.Find('#');
    CHtmlEngineDocument* pDocument = GetDocumentWrapper().GetEngineDocument();
    BSTR page = pDocument ? pDocument->GetUrl() : nullptr;
    CString strPage = BstrText(page);
    ::SysFreeString(page);
    if (strPage.Find('#') >= 0)
        strPage = strPage.Left(strPage.Find('#'));
    // With the page at "about:blank", the address "about:blank#top" has its '#' at 11 and the same
    // eleven characters before it, so the jump to the anchor goes ahead. An address without '#' is
    // cancelled even when it equals the page's own.
    if (nHash >= 0 && strUrl.Left(nHash) == strPage)
        return;
    *pbCancel = TRUE;
    OpenPageAddress(strUrl);
}

void CHTMLEdView::OnNewWindow2(LPDISPATCH*, BOOL* pbCancel)
{
    // This event brings no address, so the window is refused and nothing opened in its place.
    // OnNewWindow3 has the address and passes it on.
    if (IsDesignRoad())
        *pbCancel = TRUE;
}

void CHTMLEdView::OnNewWindow3(LPDISPATCH*, BOOL* pbCancel, DWORD, const char*, const char* lpszUrl)
{
    if (!IsDesignRoad())
        return;
    *pbCancel = TRUE;
    OpenPageAddress(lpszUrl ? lpszUrl : "");
}

void CHTMLEdView::OpenPageAddress(const CString& strUrl)
{
    // Only the user's click leaves the note, once; a script address runs nowhere.
    const bool bClicked = m_bGesture && ::GetTickCount() - m_dwGestureTick <= kGestureMs;
    // The click is used up before the address is looked at. A second navigation that follows the
    // same click finds no gesture and goes nowhere, even if the first address was turned down.
    m_bGesture = FALSE;
    if (!bClicked || HasScheme(strUrl, "javascript:") || HasScheme(strUrl, "vbscript:"))
        return;
    if (CInternalLink::IsInternal(strUrl))
    {
        // The note may take the page away: not inside the browser's call.
        m_strNoteLink = strUrl;
        PostMessage(kFollowNoteLinkMessage);
        return;
    }
    // Schemes other than web and mail, "file:" for example, need the user's Yes; another answer
    // drops the address.
    if (!OpensWithoutAsking(strUrl) &&
        ShowMessage("Open this address outside the note?\n\n" + strUrl, "Question", MB_YESNO | MB_ICONQUESTION) !=
            IDYES)
        return;
    pfnOpenLink(m_hWnd, strUrl);
}

LRESULT CHTMLEdView::OnFollowNoteLink(WPARAM, LPARAM)
{
    // The link is copied and cleared before it is followed, because following it may replace this
    // view's page. If two messages were posted, the second finds an empty string and does nothing.
    const CString strLink = m_strNoteLink;
    m_strNoteLink.Empty();
    if (!strLink.IsEmpty())
        CNoteViews::FollowInternalLink(strLink);
    return 0;
}

void CHTMLEdView::NoteUserGesture(const MSG* pMsg)
{
    // Both press and release count, so a long press still works: pressed at 0 ms, released at 3000
    // ms, a navigation at 3010 ms is 10 ms after the last gesture and within the limit.
    const bool bGesture = pMsg->message == WM_LBUTTONDOWN || pMsg->message == WM_LBUTTONUP ||
                          (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN);
    // IsChild is false for the view's own window. Keys that OnTranslateAccelerator posts back to
    // the view therefore don't count as a fresh gesture on the page.
    if (!bGesture || !IsDesignRoad() || !::IsChild(m_hWnd, pMsg->hwnd))
        return;
    m_bGesture = TRUE;
    m_dwGestureTick = ::GetTickCount();
}

BOOL CHTMLEdView::OnAmbientProperty(COleControlSite* pSite, DISPID dispid, VARIANT* pvar)
{
    // The control asks its host through this property what a page may load and run. The answer is
    // the fixed set of flags above; other properties go to the base class.
    if (dispid != DISPID_AMBIENT_DLCONTROL)
        return CHtmlEditor::OnAmbientProperty(pSite, dispid, pvar);
    pvar->vt = VT_I4;
    pvar->lVal = kPageDownloadControl;
    return TRUE;
}

// S_OK tells the browser that the key has been dealt with, S_FALSE lets it act on the key. Program
// keys are tested first, so plain Ctrl+R becomes the view's command, while Ctrl+Shift+R, if it is
// no accelerator, ends at the reload test and is swallowed.
HRESULT CHTMLEdView::OnTranslateAccelerator(LPMSG lpMsg, const GUID*, DWORD)
{
    if (!lpMsg || !IsDesignRoad())
        return S_FALSE;
    NoteUserGesture(lpMsg);
    if (!IsProgramKey(lpMsg))
        return IsReloadKey(lpMsg) ? S_OK : S_FALSE;
    // Kept from the engine and run once its call has returned, from the view's own window:
    // the program's command may take the page away.
    ::PostMessageA(m_hWnd, lpMsg->message, lpMsg->wParam, lpMsg->lParam);
    return S_OK;
}

CString CHTMLEdView::GetSelectedText() const
{
    if (!IsDesignRoad())
        return m_source.GetSelText();
    CHtmlEngineDocument* pDocument = GetDocumentWrapper().GetEngineDocument();
    BSTR text = pDocument ? pDocument->GetSelectionText() : nullptr;
    const CString strText = BstrText(text);
    ::SysFreeString(text);
    return strText;
}

// Runs one engine command and shows an error if it is refused. Without a text the argument is the
// integer 0. With one it is a newly allocated BSTR, which VariantClear frees after the call.
BOOL CHTMLEdView::Engine(UINT nCommand, const char* pszText)
{
    VARIANT value;
    if (pszText)
    {
        value.vt = VT_BSTR;
        value.bstrVal = ::SysAllocString(cMisc::Wide(pszText).c_str());
    }
    else
    {
        value.vt = VT_I4;
        value.lVal = 0;
    }
    const BOOL bDone = ExecCommand(nCommand, &value, TRUE);
    ::VariantClear(&value);
    if (!bDone)
        ShowError(kInvalidHere);
    return bDone;
}

// Answers three kinds of call: a command to run, a state to update, and, when pHandlerInfo is set,
// the mere question whether the command would be handled. The last must change nothing, so the
// branches here test pHandlerInfo before they act. FALSE lets the caller route the command
// further.
BOOL CHTMLEdView::DesignCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo)
{
    const bool bUpdate = nCode == CN_UPDATE_COMMAND_UI && pExtra;
    if (nCode != CN_COMMAND && !bUpdate)
        return FALSE;
    if (FindCommandEntry(nID))
    {
        if (!CHtmlEditor::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
            return FALSE;
        // A paste is cleaned once the engine has taken it in.
        if (nCode == CN_COMMAND && !pHandlerInfo && nID == 57637)
            StartReadyPoll();
        return TRUE;
    }
    // The rows of the Block Format menu have ids in their own range. The row's text itself is the
    // argument of the engine command, so no table of formats is needed here.
    if (nCode == CN_COMMAND && nID >= CFormatMenu::kFirstId && nID <= CFormatMenu::kLastId)
    {
        CString strFormat;
        if (!m_pFormatMenu || !m_pFormatMenu->NameOf(nID, strFormat))
            return FALSE;  // not a row of the menu: someone else's command
        if (!pHandlerInfo)
            Engine(IDM_BLOCKFMT, strFormat);
        return TRUE;
    }
    // The font combos are claimed for their state alone. A command from them is not taken here and
    // goes on along the caller's route.
    const bool bFontCombo = nID == cmdFontName || nID == cmdFontSize;
    if (!FindDesignCommand(nID) && !(bUpdate && bFontCombo))
        return FALSE;
    if (pHandlerInfo)
        return TRUE;
    // On a disabled window the command does nothing but still counts as handled, so it isn't
    // offered to other handlers.
    if (bUpdate)
        UpdateDesignCommand(static_cast<CCmdUI*>(pExtra));
    else if (IsWindowEnabled())
        RunDesignCommand(nID);
    return TRUE;
}

void CHTMLEdView::UpdateDesignCommand(CCmdUI* pCmdUI)
{
    switch (pCmdUI->m_nID)
    {
    case cmdBlockFormat:
        pCmdUI->Enable((GetCommandStatus(IDM_BLOCKFMT) & OLECMDF_ENABLED) != 0);
        break;
    case cmdTextColour:
        pCmdUI->Enable((GetCommandStatus(IDM_FORECOLOR) & OLECMDF_ENABLED) != 0);
        break;
    case cmdEditMode:
        pCmdUI->Enable(IsWindowEnabled());
        pCmdUI->SetCheck(GetEditMode() == IDM_EDITMODE);
        break;
    case cmdFontName:
    case cmdFontSize:
        SyncDesignFontCombo(pCmdUI);
        break;
    default:
        // The image position commands follow the engine's own status, since they depend on what is
        // selected. The remaining commands need just an enabled window in edit mode.
        if (IsPositionCommand(pCmdUI->m_nID))
            pCmdUI->Enable((GetCommandStatus(2397) & OLECMDF_ENABLED) != 0);
        else
            pCmdUI->Enable(IsWindowEnabled() && GetEditMode() == IDM_EDITMODE);
    }
}

// Tries the three kinds of command in turn: those that are a single engine command, the image
// positions, then the view's own actions. The result tells whether the page took the edit, but
// DesignCmdMsg doesn't use it, so a case that should explain a failure must show its own message.
BOOL CHTMLEdView::RunDesignCommand(UINT nID)
{
    cHtmlDocument& doc = GetDocumentWrapper();
    const CDesignCommand* pCommand = FindDesignCommand(nID);
    if (pCommand && pCommand->nEngineCmd)
        return Engine(pCommand->nEngineCmd);
    if (IsPositionCommand(nID))
    {
        VARIANT absolute;
        absolute.vt = VT_BOOL;
        // An automation boolean is VARIANT_TRUE (-1) or VARIANT_FALSE, not the Windows TRUE (1).
        absolute.boolVal = nID == cmdImageAbsolute || nID == cmdImageAbsoluteToo ? VARIANT_TRUE : VARIANT_FALSE;
        return ExecCommand(2397, &absolute, TRUE);
    }
    cHtmlTableCell cell;
    cHtmlTable table;
    if (NeedsCell(nID))
    {
        // Outside a table both objects stay invalid, and the command ends here without a message.
        cell = doc.GetCurrentCell();
        table = cell.IsValid() ? cell.GetTable() : cHtmlTable();
        if (!table.IsValid())
            return FALSE;
    }
    switch (nID)
    {
    case 1007: NewDocument(); return TRUE;
    case 1031: return doc.InsertColumnAtCursor(TRUE);
    case 1282: return doc.InsertColumnAtCursor(FALSE);
    case 1262: return doc.InsertRowAtCursor(FALSE);
    case 1266: return doc.InsertRowAtCursor(TRUE);
    case 1276: return table.DeleteColumn(cell.GetColumnIndex());
    case 1410: return table.DeleteRow(cell.GetRowIndex());
    case 1314: return cell.Split();
    case 35088: return cell.SetBgColor(m_strColour);
    case 35087:
        if (cell.MergeRight())
            return TRUE;
        ShowError("You can only combine cells which have a right neighbour.");
        return FALSE;
    case 1256:
        if (doc.PasteHTML(kSampleTable))
            return TRUE;
        ShowError(kInvalidHere);
        return FALSE;
    case 1317:
        if (doc.WrapSelection("<Nobr>", "</Nobr>"))
            return TRUE;
        ShowError(kInvalidHere);
        return FALSE;
    case 1274:
        // On the design road the preview window serves as the cover that shows the help page.
        // While it is up, this command takes it away and goes to edit mode instead of toggling.
        if (m_wndPreview.IsWindowVisible())
        {
            // Back from the help page to the page, in edit mode.
            m_wndPreview.ShowWindow(SW_HIDE);
            SetEditMode(TRUE);
            return TRUE;
        }
        SetEditMode(GetEditMode() != IDM_EDITMODE);
        return TRUE;
    case 1281: return EditHorizontalRule(doc);
    case 1308: return EditTableProperties(doc);
    case 1283: return Engine(IDM_FORECOLOR, "red");
    case 1284: return Engine(IDM_BACKCOLOR, m_strColour);
    case 10005: return doc.GetBody(TRUE).SetAttribute("bgcolor", m_strColour);
    case 1315:
        doc.Cleanup();
        CHtmlEditor::SaveAsFile();
        return TRUE;
    case 1316:
        ShowHelpPage();
        return TRUE;
    case cmdTextColour:
        if (PickColour(CursorPoint()))
            return Engine(IDM_FORECOLOR, m_strColour);
        return FALSE;
    case cmdBlockFormat:
        ShowDesignBlockFormatMenu(CursorPoint());
        return TRUE;
    case cmdInsertTemplate:
        InsertTemplate();
        return TRUE;
    default: return TRUE;  // 32953 does nothing here
    }
}

namespace
{
bool IsCtrlOnly()
{
    return (::GetKeyState(VK_CONTROL) & 0x8000) && !(::GetKeyState(VK_SHIFT) & 0x8000) &&
           !(::GetKeyState(VK_MENU) & 0x8000);
}

// The view's own keys with Ctrl, besides Ctrl+Tab.
const CHTMLEdView::CKeyCommand kDesignKeys[] = {
    {'B', CHTMLEdView::cmdBold}, {'E', CHTMLEdView::cmdCenter}, {'I', CHTMLEdView::cmdItalic},
    {'L', CHTMLEdView::cmdLeft}, {'R', CHTMLEdView::cmdRight}, {'U', CHTMLEdView::cmdUnderline},
    {VK_DOWN, CHTMLEdView::cmdInsertTemplate}};

// The key is one of the accelerators of the table, with the modifiers held now.
bool IsAccelerator(HACCEL hAccel, const MSG* pMsg)
{
    // The first call, without a buffer, just returns the number of entries. A null table, an empty
    // one, or a copy of a different length counts as "not an accelerator".
    const int nCount = hAccel ? ::CopyAcceleratorTableA(hAccel, nullptr, 0) : 0;
    std::vector<ACCEL> table(nCount > 0 ? nCount : 0);
    if (table.empty() || ::CopyAcceleratorTableA(hAccel, table.data(), nCount) != nCount)
        return false;
    const BYTE fHeld = ((::GetKeyState(VK_CONTROL) & 0x8000) ? FCONTROL : 0) |
                       ((::GetKeyState(VK_SHIFT) & 0x8000) ? FSHIFT : 0) | ((::GetKeyState(VK_MENU) & 0x8000) ? FALT : 0);
    // The modifiers must match exactly. With Ctrl and Shift held, fHeld is 8 | 4 = 12; an entry
    // for Ctrl alone masks to 8 and is passed over. Entries given as characters instead of virtual
    // keys are skipped.
    for (const ACCEL& accel : table)
        if ((accel.fVirt & FVIRTKEY) && accel.key == pMsg->wParam && (accel.fVirt & (FCONTROL | FSHIFT | FALT)) == fHeld)
            return true;
    return false;
}
}

BOOL CHTMLEdView::DesignKey(MSG* pMsg)
{
    if (pMsg->message != WM_KEYDOWN)
        return FALSE;
    // The editor's own keys first: its window holds the focus.
    if (GetMsieWnd().PreTranslateMessage(pMsg))
        return TRUE;
    // From here on the keys belong to the view. Another combination returns FALSE, and
    // PreTranslateMessage then passes it to the base class.
    if (!IsCtrlOnly())
        return FALSE;
    if (pMsg->wParam == VK_TAB)
    {
        CNoteViews::GoBackToPreviousNote();
        return TRUE;
    }
    return SendKeyCommand(kDesignKeys, sizeof kDesignKeys / sizeof kDesignKeys[0], pMsg->wParam);
}

// Decides which keys are kept from the engine. It reads the same kDesignKeys that DesignKey sends,
// so a key added to that list is held back and run without a second change; Ctrl+Tab stands apart
// in both places.
BOOL CHTMLEdView::IsProgramKey(const MSG* pMsg)
{
    if (pMsg->message != WM_KEYDOWN && pMsg->message != WM_SYSKEYDOWN)
        return FALSE;
    if (pMsg->message == WM_KEYDOWN && IsCtrlOnly())
    {
        if (pMsg->wParam == VK_TAB)
            return TRUE;
        for (const CKeyCommand& key : kDesignKeys)
            if (key.vk == pMsg->wParam)
                return TRUE;
    }
    CFrameWnd* pFrame = GetParentFrame();
    // A key that is in neither the view's list nor the frame's accelerators stays with the engine,
    // so ordinary typing and caret movement reach the page.
    return pFrame && IsAccelerator(pFrame->GetDefaultAccelerator(), pMsg);
}

// Asks the engine for its own format names and the one at the caret, fills the menu with them and
// shows it. If either query fails, or the names aren't an array of strings, no menu appears. The
// chosen row comes back through DesignCmdMsg.
void CHTMLEdView::ShowDesignBlockFormatMenu(POINT ptScreen)
{
    VARIANT names, current;
    ::VariantInit(&names);
    ::VariantInit(&current);
    std::vector<CString> formats;
    if (QueryCommandValue(IDM_GETBLOCKFMTS, &names) && names.vt == (VT_ARRAY | VT_BSTR) && names.parray &&
        QueryCommandValue(IDM_BLOCKFMT, &current))
    {
        // These start values make an empty range, so the loop doesn't run if the bounds can't be
        // read.
        LONG nLow = 0, nHigh = -1;
        ::SafeArrayGetLBound(names.parray, 1, &nLow);
        ::SafeArrayGetUBound(names.parray, 1, &nHigh);
        for (LONG i = nLow; i <= nHigh; i++)
        {
            // SafeArrayGetElement hands out a copy of the string, which has to be freed in each
            // round; the array keeps its own until VariantClear.
            BSTR name = nullptr;
            if (SUCCEEDED(::SafeArrayGetElement(names.parray, &i, &name)))
                formats.push_back(BstrText(name));
            ::SysFreeString(name);
        }
        if (!m_pFormatMenu)
            m_pFormatMenu.reset(new CFormatMenu);
        if (m_pFormatMenu->Fill(formats, current.vt == VT_BSTR ? BstrText(current.bstrVal) : CString()))
            m_pFormatMenu->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, ptScreen.x, ptScreen.y, this);
    }
    ::VariantClear(&names);
    ::VariantClear(&current);
}

void CHTMLEdView::SyncDesignFontCombo(CCmdUI* pCmdUI)
{
    CComboBox* pCombo = dynamic_cast<CComboBox*>(pCmdUI->m_pOther);
    if (!pCombo || pCombo->GetDroppedState())
        return;
    CString strWanted;
    if (pCmdUI->m_nID == cmdFontName)
        QueryCommandText(IDM_FONTNAME, strWanted);
    else
    {
        VARIANT size;
        ::VariantInit(&size);
        // The size may come back in another type, so it is converted in place to a whole number. A
        // failed query or conversion gives "0", and if the list has no such row the combo keeps
        // what it shows.
        const BOOL bDone = QueryCommandValue(IDM_FONTSIZE, &size) &&
                           SUCCEEDED(::VariantChangeType(&size, &size, 0, VT_I4));
        strWanted.Format("%ld", bDone ? (long)size.lVal : 0L);
        ::VariantClear(&size);
    }
    CString strShown;
    pCombo->GetWindowText(strShown);
    const int nIndex = strShown == strWanted ? -1 : pCombo->FindStringExact(-1, strWanted);
    if (nIndex >= 0)
        pCombo->SetCurSel(nIndex);
}
