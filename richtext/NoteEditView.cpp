#include "richtext/NoteEditView.h"
#include "resources/resource.h"
#include "app/VelmoraSettings.h"
#include "framework/OleDateTime.h"
#include "mainwnd/NoteTreeHooks.h"
#include "model/DocumentHooks.h"
#include "model/FolderList.h"
#include "model/ModelHooks.h"
#include "model/PasteLimit.h"
#include "richtext/WrittenRtf.h"
#include "toolkit/PaintPump.h"

#include <vector>

IMPLEMENT_DYNAMIC(CNoteEditView, CRichEditView)

const char* const CNoteEditView::kLockedText = "Please enter a valid password for view this content";

CNoteEditView::CNoteEditView(int nStreamFormat)
    : m_nStreamFormat(nStreamFormat), m_bLoading(FALSE), m_bStoreRefused(FALSE), m_bRefusalSaid(FALSE), m_pShownNote(nullptr),
      m_pShownBody(nullptr)
{
}

LRESULT CNoteEditView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if ((message == EM_PASTESPECIAL || CPasteLimit::IsPasteMessage(message, wParam)) && !IsReadOnly())
    {
        long nStart = 0, nEnd = 0;
        GetSel(nStart, nEnd);
        if (!CPasteLimit::AllowsClipboard(GetTextLength(), nEnd - nStart))
            return 0;
    }
    return CRichEditView::WindowProc(message, wParam, lParam);
}

HRESULT CNoteEditView::QueryAcceptData(IDataObject* pDataObject, CLIPFORMAT* pFormat, DWORD dwReco, BOOL bReally,
                                       HGLOBAL hMetaPict)
{
    long nStart = 0, nEnd = 0;
    GetSel(nStart, nEnd);
    if (bReally && !CPasteLimit::Allows(GetTextLength(), nEnd - nStart, CPasteLimit::DataObjectTextBytes(pDataObject)))
        return E_FAIL;
    // A picture, file or object goes into the stored text whole, whatever the note shows of it.
    ULONGLONG nObjectBytes = bReally ? CPasteLimit::DataObjectObjectBytes(pDataObject) : 0;
    if (nObjectBytes && !AllowsAddition(nObjectBytes, "The note with the pasted or dropped object"))
        return E_FAIL;
    return CRichEditView::QueryAcceptData(pDataObject, pFormat, dwReco, bReally, hMetaPict);
}

namespace
{
// The rich text the control writes, when it writes all it shows; otherwise FALSE and, when the
// view holds edits, the user is told that the note cannot be stored.
BOOL ReadWholeRtf(HWND hRichEdit, BOOL bEdited, const CString& strNote, CString& strContent)
{
    const CWrittenRtf written(hRichEdit);
    if (written.IsWhole())
    {
        strContent = written.GetText();
        return TRUE;
    }
    if (bEdited)
        CModelHooks::pfnShowWarning("The note \"" + strNote + "\" cannot be stored: " +
                                    CRtfStreamCheck::Describe(written.GetFault()) +
                                    "\nThe note keeps the text it had. Remove that picture or object to store "
                                    "what the note shows now.");
    return FALSE;
}

// Paragraph breaks as the control takes them: CR LF and LF become CR.
std::vector<wchar_t> ControlText(CString strText)
{
    strText.Replace("\r\n", "\r");
    strText.Replace('\n', '\r');
    const int nChars = ::MultiByteToWideChar(CP_ACP, 0, strText, strText.GetLength(), nullptr, 0);
    std::vector<wchar_t> wide(nChars + 1, L'\0');
    ::MultiByteToWideChar(CP_ACP, 0, strText, strText.GetLength(), wide.data(), nChars);
    return wide;
}
}

void CNoteEditView::InsertText(const CString& strText)
{
    std::vector<wchar_t> wide = ControlText(strText);
    // The selection is set once more before it goes: Wine's rich edit aborts when it takes out
    // a selection that a word key (Ctrl+Shift+Right) drew over a paragraph break.
    long nStart = 0, nEnd = 0;
    GetSel(nStart, nEnd);
    SetSel(nStart, nEnd);
    ::SendMessageW(m_hWnd, EM_REPLACESEL, TRUE, (LPARAM)wide.data());
}

void CNoteEditView::PasteText(const CString& strText)
{
    long nStart = 0, nEnd = 0;
    GetSel(nStart, nEnd);
    if (IsReadOnly() || !CPasteLimit::Allows(GetTextLength(), nEnd - nStart, strText.GetLength()))
        return;
    InsertText(strText);
}

ULONGLONG CNoteEditView::GetStoredTextBytes() const
{
    return m_nStreamFormat == SF_RTF ? GetStreamOutLength(SF_RTF) : static_cast<ULONGLONG>(GetTextLength());
}

BOOL CNoteEditView::AllowsAddition(ULONGLONG nAddedBytes, const char* pszWhat) const
{
    return CPasteLimit::Allows(GetStoredTextBytes(), 0, nAddedBytes, pszWhat);
}

BOOL CNoteEditView::Unlock(const XMLelement* pNote, CXMLTree* pFolder)
{
    const CString strPassword = pNote->GetValue("password");
    const CHeldNote heldFolder(pFolder, nullptr);  // across the password box
    CString strTyped;
    if (!CNoteTreeHooks::pfnAskText(strTyped, "Enter a password (empty string if no password)",
                                    IDD_INPUT_PASSWORD, nullptr))
        strTyped.Empty();
    if (heldFolder.GetFolder())
        heldFolder.GetFolder()->m_strViewPassword = strTyped;
    return strTyped == strPassword;
}

BOOL CNoteEditView::UnlockToShow(XMLelement*& pNote, CBaseContentNode*& pBody)
{
    CXMLTree* pFolder = CDocumentHooks::pfnGetFolders()->GetCurrentFolder();
    BOOL bUnlocked = TRUE;
    // a shared note asks for the password its directory holds now, not the one of the last refill
    const BOOL bFound = !pFolder || pFolder->ReadPasswordFromDisk(pNote);
    // no folder remembers a password for a note shown outside one
    if (bFound && !(pFolder ? pFolder->OpensWithoutPasswordBox(pNote) : !CXMLTree::HasViewPassword(pNote))) {
        const CHeldNote held(pFolder, pNote);
        bUnlocked = Unlock(pNote, pFolder);
        pNote = held.Get();
        pFolder = held.GetFolder();
        pBody = pNote && pFolder ? pFolder->GetNoteBody(pNote) : nullptr;
    }
    // a shared note's body is read only from the directory that holds that note now
    if (pNote && pBody && pFolder && (!bFound || !pFolder->FollowNoteToDisk(pNote))) {
        CModelHooks::pfnShowWarning(CHeldNote::NotFoundText(pNote->GetValue("name")));
        pBody = nullptr;
    }
    if (!pBody)
        pNote = nullptr;
    return bUnlocked && pNote;
}

BOOL CNoteEditView::LoadFromNode(CBaseContentNode* pBody, XMLelement* pNote)
{
    if (!GetSafeHwnd())
        return FALSE;
    if (pNote && pNote == m_pShownNote && pBody == m_pShownBody && HoldsRefusedEdit())
        return TRUE;
    m_bStoreRefused = FALSE;
    m_bRefusalSaid = FALSE;
    BeforeLoad();
    m_pShownNote = nullptr;
    m_pShownBody = nullptr;
    m_bLoading = TRUE;
    BOOL bUnlocked = pBody && pNote && UnlockToShow(pNote, pBody);
    EnableWindow(pBody && pNote);
    if (!pBody || !pNote)  // none, or gone while its password was asked for
    {
        SetText(CString());
        OnNoteCleared();
        SyncClientItems();
        m_bLoading = FALSE;
        return FALSE;
    }
    if (!bUnlocked)
    {
        SetReadOnly(TRUE);
        SetText(kLockedText);
        SetModify(FALSE);
        pNote->SetValue("save", "false");
        if (g_pSettings)
            g_pSettings->m_bNoteLocked = 1;
        EnableWindow(FALSE);
        OnNoteLocked();
        SyncClientItems();
        m_bLoading = FALSE;
        return FALSE;
    }
    SetReadOnly(FALSE);
    ShowContent(pBody->GetText());
    pBody->NoteShown();
    SetModify(FALSE);
    pNote->SetValue("save", "true");
    if (g_pSettings)
        g_pSettings->m_bNoteLocked = 0;
    SetReadOnly(pNote->GetValue("readonly") == "true");
    m_pShownNote = pNote;
    m_pShownBody = pBody;
    SyncClientItems();
    OnNoteShown();
    m_strStoredContent = ReadContent();
    m_strStoredText = GetText();
    m_bLoading = FALSE;
    return TRUE;
}

void CNoteEditView::FollowShownNote(XMLelement* pNote, CBaseContentNode* pBody)
{
    if (!m_bStoreRefused)
        return;
    m_pShownNote = pBody ? pNote : nullptr;
    m_pShownBody = pNote ? pBody : nullptr;
}

void CNoteEditView::SaveToNode(CXMLTree* pFolder)
{
    if (!pFolder || !GetSafeHwnd())
        return;
    XMLelement* pNote = pFolder->m_pCurrentNote;
    CBaseContentNode* pBody = pFolder->m_pCurrentBody;
    if (!pNote || pNote != m_pShownNote)
        return;
    WritePosition(pNote);
    if (pNote->GetValue("save") == "false")
        return;
    if (!pBody || pBody != m_pShownBody)
        return;
    BeforeStore();
    if (!IsContentReady())
        return;
    // Every store stamps the note; a text that did not change is not written again, one that
    // its file did not take yet is offered to the file again.
    const BOOL bChanged = HasContentToStore() || pBody->m_bUnwritten;
    CString strContent;
    if (bChanged && m_nStreamFormat == SF_RTF)
    {
        // said once for what the view shows: the stores of one command, or of a refill, repeat it
        const CString strShown = GetText();
        const BOOL bTell = HasEdits() && !(m_bRefusalSaid && strShown == m_strRefusedText);
        m_bStoreRefused = !ReadWholeRtf(m_hWnd, bTell, pNote->GetValue("name"), strContent);
        if (m_bStoreRefused)
        {
            if (bTell)
            {
                m_bRefusalSaid = TRUE;
                m_strRefusedText = strShown;
            }
            return;  // the note keeps its text, the view what it shows
        }
    }
    else if (bChanged)
        strContent = ReadContent();
    // looking at a note leaves its file as it was, unless the note keeps a text the file did not take
    if (pBody->m_bLinked && !pBody->m_bUnwritten && (!bChanged || strContent == m_strStoredContent))
        return;
    if (bChanged)
    {
        pFolder->SetNoteText(pNote, pBody, strContent);
        m_strStoredContent = strContent;
        m_strStoredText = GetText();
        SetModify(FALSE);
    }
    pNote->SetValue("Modificate time", NowText());
}

BOOL CNoteEditView::HasEdits()
{
    // a note no longer the folder's current one (its document or folder gone) takes nothing
    if (!GetSafeHwnd() || !m_pShownNote || !CDocumentHooks::pfnGetFolders()->IsCurrentNote(m_pShownNote, m_pShownBody))
        return FALSE;
    return IsContentReady() && HasContentToStore();
}

BOOL CNoteEditView::MayBeLeft()
{
    if (m_nStreamFormat != SF_RTF || !HasEdits())
        return TRUE;
    const CWrittenRtf written(m_hWnd);
    if (written.IsWhole())
        return TRUE;
    CModelHooks::pfnShowWarning("The note \"" + m_pShownNote->GetValue("name") + "\" cannot be stored: " +
                                CRtfStreamCheck::Describe(written.GetFault()) +
                                "\nIt stays shown with what it holds. Remove that picture or object to store it, "
                                "or undo the changes to leave the note.");
    return FALSE;
}

void CNoteEditView::ShowContent(const CString& strText)
{
    if (m_nStreamFormat == SF_RTF)
    {
        // a long note keeps the program's other windows painted while it streams in
        CPaintPump pump(m_hWnd);
        StreamIn(strText, SF_RTF, [](void* pPump) { static_cast<CPaintPump*>(pPump)->Run(); }, &pump);
    }
    else
        SetText(strText);
}

CString CNoteEditView::ReadContent() const
{
    return m_nStreamFormat == SF_RTF ? StreamOut(SF_RTF) : GetText();
}

void CNoteEditView::SetPositionValues(XMLelement* pNote, const CString& strCurLine, long nScroll)
{
    CString strScroll;
    strScroll.Format("%lu", (unsigned long)nScroll);
    pNote->SetValue("curline", strCurLine);
    pNote->SetValue("scroll_pos", strScroll);
}

CString CNoteEditView::NowText()
{
    return COleDateTime::GetCurrentTime().Format("%Y/%m/%d %H:%M:%S");
}

CPoint CNoteEditView::ContextMenuPoint(CPoint point) const
{
    if (point.x != -1 || point.y != -1)
        return point;
    long nStart = 0, nEnd = 0;
    GetSel(nStart, nEnd);
    POINTL ptCaret = {};
    SendMessage(EM_POSFROMCHAR, (WPARAM)&ptCaret, nStart);
    point = CPoint(ptCaret.x, ptCaret.y);
    ClientToScreen(&point);
    return point;
}
