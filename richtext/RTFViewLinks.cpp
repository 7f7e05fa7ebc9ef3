// The rich-text view's links, clipboard rules, context menu and keys.
#include "richtext/RTFView.h"
#include "app/OverwriteKey.h"
#include "app/ClipboardHelpers.h"
#include "app/VelmoraSettings.h"
#include "framework/CmdUI.h"
#include "framework/FrameWnd.h"
#include "framework/Menu.h"
#include "mainwnd/CheckedTreeCtrl.h"
#include "mainwnd/NoteViews.h"
#include "model/VelmoraDoc.h"
#include "model/XMLTree.h"
#include "richtext/ForRTF.h"
#include "toolkit/BCMenu.h"

#include <ole2.h>
#include <shellapi.h>

namespace
{
const UINT kTextPopupMenu = 116;
const UINT kEditToolbar = 119;
const UINT kInsertTemplate = 35369;

void OpenWithShell(HWND hOwner, const CString& strLink)
{
    ::ShellExecuteA(hOwner, "open", strLink, nullptr, nullptr, SW_SHOWNORMAL);
}

// The whole of a stream, at most nLimit bytes.
CString ReadStream(IStream* pStream, ULONG nLimit)
{
    CString strData;
    char buffer[4096];
    ULONG nRead = 0;
    // A read may bring fewer bytes than the buffer holds, so a short block does not end the loop;
    // a failure, a count of zero or the limit does. The count is passed on because the buffer has
    // no terminator.
    while ((ULONG)strData.GetLength() < nLimit && SUCCEEDED(pStream->Read(buffer, sizeof buffer, &nRead)) && nRead)
        strData += CString(buffer, (int)nRead);
    return strData;
}

// GetKeyState sets the high bit of a held key, which makes the value negative. Ctrl must be down
// while Shift and Alt are both up.
BOOL IsCtrlAlone()
{
    return ::GetKeyState(VK_CONTROL) < 0 && ::GetKeyState(VK_SHIFT) >= 0 && ::GetKeyState(VK_MENU) >= 0;
}
}

// FollowLink opens outside links through this pointer, so another function with the same signature
// can take the shell's place.
void (*CRTFView::s_pfnOpenLink)(HWND hOwner, const CString& strLink) = OpenWithShell;

// ---- links ----

void CRTFView::OnLink(NMHDR* pNMHDR, LRESULT*)
{
    // The control can send this notification for several mouse messages. Only the press of the
    // left button follows the link, and only when the range has at least one character.
    const ENLINK* pLink = reinterpret_cast<const ENLINK*>(pNMHDR);
    if (pLink->msg != WM_LBUTTONDOWN || pLink->chrg.cpMax <= pLink->chrg.cpMin)
        return;
    FollowLink(GetTextRange(pLink->chrg.cpMin, pLink->chrg.cpMax));
}

void CRTFView::FollowLink(const CString& strLink)
{
    // The note views get the first chance at the link; what they do not take as internal goes to
    // the opener.
    if (!CNoteViews::FollowInternalLink(strLink))
        s_pfnOpenLink(m_hWnd, strLink);
}

// ---- clipboard ----

HRESULT CRTFView::QueryAcceptData(IDataObject* pDataObject, CLIPFORMAT* pFormat, DWORD dwReco, BOOL bReally,
                                  HGLOBAL hMetaPict)
{
    // The base class decides first. PasteNative is tried only after its S_OK, for a real paste and
    // not a mere query, with no format chosen yet and a paste type of 0.
    HRESULT hr = CNoteEditView::QueryAcceptData(pDataObject, pFormat, dwReco, bReally, hMetaPict);
    if (hr == S_OK && bReally && pFormat && *pFormat == 0 && m_nPasteType == 0 && pDataObject) {
        FORMATETC fmtRto = { (CLIPFORMAT)g_cfRichEditTextAndObjects, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL };
        FORMATETC fmtObject = { (CLIPFORMAT)g_cfEmbeddedObject, nullptr, DVASPECT_CONTENT, -1, TYMED_ISTORAGE };
        // Data that also offers the text-and-objects format stays with the control; only an
        // embedded object without it is read here. S_FALSE is returned once PasteNative has put
        // the text in, otherwise the base class's answer stands.
        if (pDataObject->QueryGetData(&fmtRto) != S_OK && pDataObject->QueryGetData(&fmtObject) == S_OK &&
            PasteNative(pDataObject))
            return S_FALSE;
    }
    return hr;
}

// Has the source write its embedded object into a storage in memory, then streams the RTF of its
// "Contents" stream over the selection. Each check comes before StreamIn, so a FALSE means that
// the note is unchanged and the caller can go on with the normal paste.
BOOL CRTFView::PasteNative(IDataObject* pDataObject)
{
    ILockBytes* pBytes = nullptr;
    if (FAILED(::CreateILockBytesOnHGlobal(nullptr, TRUE, &pBytes)))
        return FALSE;
    IStorage* pStorage = nullptr;
    HRESULT hr = ::StgCreateDocfileOnILockBytes(pBytes, STGM_CREATE | STGM_SHARE_EXCLUSIVE | STGM_READWRITE, 0,
                                                &pStorage);
    // The storage keeps its own reference to the bytes, so this one can go at once, whether or not
    // the storage was made.
    pBytes->Release();
    if (FAILED(hr))
        return FALSE;
    FORMATETC fmt = { (CLIPFORMAT)g_cfEmbeddedObject, nullptr, DVASPECT_CONTENT, -1, TYMED_ISTORAGE };
    // The release member stays null, so ReleaseStgMedium releases the storage itself. The memory
    // was created with delete-on-release and goes with it.
    STGMEDIUM medium = {};
    medium.tymed = TYMED_ISTORAGE;
    medium.pstg = pStorage;
    BOOL bRead = FALSE;
    CLSID clsidObject = {}, clsidDoc = {};
    // The object's class must be that of the open document, since only then is the "Contents"
    // stream taken to be RTF.
    if (SUCCEEDED(pDataObject->GetDataHere(&fmt, &medium)) && SUCCEEDED(::ReadClassStg(pStorage, &clsidObject)) &&
        g_pDoc && g_pDoc->GetClassID(&clsidDoc) && clsidObject == clsidDoc) {
        IStream* pStream = nullptr;
        if (SUCCEEDED(pStorage->OpenStream(L"Contents", nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0, &pStream))) {
            // The limit is 64 times 1,048,576, or 67,108,864 bytes. SFF_SELECTION replaces the
            // selection and leaves the rest of the note.
            StreamIn(ReadStream(pStream, 64u << 20), SF_RTF | SFF_SELECTION);
            pStream->Release();
            bRead = TRUE;
        }
    }
    ::ReleaseStgMedium(&medium);
    return bRead;
}

void CRTFView::OnCopyAll()
{
    // The whole text stays selected after the copy; the earlier selection is not put back.
    SetSel(0, -1);
    SendMessage(WM_COPY);
}

void CRTFView::OnCopyNameToNote()
{
    CCheckedTreeCtrl* pTree = CNoteViews::GetConnectedTree();
    XMLelement* pNote = pTree ? pTree->GetSelectedNote() : nullptr;
    if (!pNote)
        return;
    // The command is posted only when the name is not empty and has reached the clipboard. Being
    // posted, it runs after this handler has returned.
    CString strName = pNote->GetValue("name");
    if (!strName.IsEmpty() && CopyTextToClipboard(strName, m_hWnd))
        PostMessage(WM_COMMAND, 57637);
}

void CRTFView::OnUpdateCopyNameToNote(CCmdUI* pCmdUI)
{
    CCheckedTreeCtrl* pTree = CNoteViews::GetConnectedTree();
    pCmdUI->Enable(pTree && pTree->GetSelectedNote());
}

// ---- context menu and keys ----

void CRTFView::PrepareContextMenu(CMenu* pPopup)
{
    long nLength = (long)SendMessage(WM_GETTEXTLENGTH);
    BOOL bSelection = HasSelection();
    BOOL bClipboard = ::CountClipboardFormats() > 0;
    const struct
    {
        UINT nID;
        BOOL bEnable;
    } kItems[] = {
        { 57643, (BOOL)SendMessage(EM_CANUNDO) }, { 57644, (BOOL)SendMessage(EM_CANREDO) },
        { 57635, bSelection },  { 57634, bSelection },      { 57632, bSelection },
        { 57637, bClipboard },  { 35089, bClipboard },      { 57636, nLength != 0 },
        { 57641, nLength != 0 }, { 57642, nLength != 0 },   { 57639, CanPaste() },
        { 57860, GetSelectedItem() != nullptr },
    };
    // Each id is set one way or the other, so nothing depends on the state in the menu resource.
    // In an empty note nLength is 0, which grays 57636, 57641 and 57642.
    for (const auto& item : kItems)
        pPopup->EnableMenuItem(item.nID, MF_BYCOMMAND | (item.bEnable ? MF_ENABLED : MF_DISABLED | MF_GRAYED));
}

void CRTFView::ShowContextMenu(CPoint point)
{
    point = ContextMenuPoint(point);
    BCMenu menu;
    if (!menu.LoadMenu(kTextPopupMenu))
        return;
    menu.LoadToolbar(kEditToolbar);
    CMenu* pPopup = menu.GetSubMenu(0);
    if (!pPopup)
        return;
    PrepareContextMenu(pPopup);
    // The call returns only when the menu has closed, so the local menu object lives long enough.
    // The chosen command comes to this view as WM_COMMAND.
    pPopup->TrackPopupMenu(TPM_RIGHTBUTTON, point.x, point.y, this);
}

void CRTFView::OnContextMenu(CWnd*, CPoint pos)
{
    ShowContextMenu(pos);
}

void CRTFView::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (nChar == VK_F10 && ::GetKeyState(VK_SHIFT) < 0) {
        long nStart = 0, nEnd = 0;
        GetSel(nStart, nEnd);
        // EM_POSFROMCHAR fills pt with client coordinates of the selection's start, while
        // WM_CONTEXTMENU carries screen coordinates, hence the conversion between the two
        // messages.
        POINTL pt = {};
        SendMessage(EM_POSFROMCHAR, (WPARAM)&pt, nStart);
        CPoint point(pt.x, pt.y);
        ClientToScreen(&point);
        SendMessage(WM_CONTEXTMENU, (WPARAM)m_hWnd, MAKELPARAM(point.x, point.y));
    }
    CNoteEditView::OnKeyDown(nChar, nRepCnt, nFlags);
}

// Returning TRUE swallows a message before it is dispatched, so the control never acts on it.
// Everything not handled here, and each message for another window, goes to the base class.
BOOL CRTFView::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->hwnd == m_hWnd && pMsg->message == WM_RBUTTONUP) {
        // The point in a MSG is already in screen coordinates, so it needs no conversion.
        ShowContextMenu(CPoint(pMsg->pt));
        return TRUE;
    }
    if (pMsg->hwnd == m_hWnd && pMsg->message == WM_KEYDOWN) {
        // The flag is only turned over; there is no return, so the key goes on through the checks
        // below.
        if (TogglesOverwrite(pMsg))
            m_bInsertMode = !m_bInsertMode;
        if (IsCtrlAlone() && pMsg->wParam == VK_TAB) {
            CNoteViews::GoBackToPreviousNote();
            return TRUE;
        }
        if (IsCtrlAlone() && pMsg->wParam == VK_DOWN) {
            if (CWnd* pFrame = GetParentFrame())
                pFrame->SendMessage(WM_COMMAND, kInsertTemplate);
            return TRUE;
        }
        // Ctrl+Shift+N needs its own test, because IsCtrlAlone refuses a held Shift.
        if (pMsg->wParam == 'N' && ::GetKeyState(VK_CONTROL) < 0 && ::GetKeyState(VK_SHIFT) < 0 &&
            ::GetKeyState(VK_MENU) >= 0) {
            ToggleNumbering();
            return TRUE;
        }
    }
    return CNoteEditView::PreTranslateMessage(pMsg);
}
