// The main frame's bookmarks (set, go to, clear, their menu rows) and the
// selected note's path on the clipboard.
#include "mainwnd/MainFrame.h"
#include "app/ClipboardHelpers.h"
#include "framework/CmdUI.h"
#include "mainwnd/LeftDlg.h"
#include "mainwnd/NoteViews.h"
#include "model/Bookmark.h"
#include "model/VelmoraDoc.h"
#include "model/XMLTree.h"

namespace
{
// Turns a command id into a slot by its distance from the first id of its row: 35143 with
// kSetBookmark0 (35140) gives slot 3. Yields nullptr without a document or for a slot outside the
// array, so callers test the result first.
CBookmark* BookmarkOf(UINT nId, UINT nFirst)
{
    // An id below nFirst wraps in the unsigned subtraction and turns negative in the cast, which
    // the i < 0 test catches.
    int i = (int)(nId - nFirst);
    if (!g_pDoc || i < 0 || i >= g_pDoc->m_aBookmarks.GetSize())
        return nullptr;
    return g_pDoc->m_aBookmarks[i];
}

}

// Keeps the folder's name and the note's path as text, which OnGoToBookmark later uses to look the
// note up again.
void CMainFrame::OnSetBookmark(UINT nId)
{
    CBookmark* pBookmark = BookmarkOf(nId, kSetBookmark0);
    if (!pBookmark || !CLeftDlg::ShownTree())
        return;
    CXMLTree* pFolder = CLeftDlg::ShownTree()->GetCurrentFolder();
    pBookmark->m_bSet = 1;
    pBookmark->m_iFolderIndex = CLeftDlg::ShownTree()->GetCurrentFolderIndex();
    pBookmark->m_iReserved1 = pBookmark->m_iReserved2 = 0;
    pBookmark->m_strFolderName = pFolder->m_strName;
    pBookmark->m_strNotePath = pFolder->GetNamePath(pFolder->m_pCurrentNote, '/');
    g_pDoc->SetModifiedFlag(TRUE);
}

// Drops only the flag; the stored name and path stay behind, so m_bSet must be tested before they
// are used.
void CMainFrame::OnClearBookmark(UINT nId)
{
    if (CBookmark* pBookmark = BookmarkOf(nId, kClearBookmark0)) {
        pBookmark->m_bSet = 0;
        g_pDoc->SetModifiedFlag(TRUE);
    }
}

void CMainFrame::OnGoToBookmark(UINT nId)
{
    CBookmark* pBookmark = BookmarkOf(nId, kGoToBookmark0);
    if (!pBookmark || !pBookmark->m_bSet || !CLeftDlg::ShownTree() || !CNoteViews::MayLeaveNote())
        return;
    // Must come before OpenNoteByPath and SelectNote, while the note being left is still the
    // active view's.
    StoreActiveViewContent();
    if (XMLelement* pNote = m_wndTabsBar.OpenNoteByPath(pBookmark->m_strFolderName, pBookmark->m_strNotePath)) {
        CLeftDlg::ShownTree()->GetCurrentFolder()->SelectNote(pNote);
        g_pLeftDlg->RefreshCurrentFolder(TRUE);
    }
}

// "&3       Ctrl+3 (Work:Projects/2008/Plan)" while set, enabled only then.
void CMainFrame::OnUpdateGoToBookmark(CCmdUI* pCmdUI)
{
    // The Clear ids start at 35198, above the Go To ids from 35130, so one comparison tells the
    // rows apart: 35201 is slot 3 of Clear.
    UINT nFirst = pCmdUI->m_nID >= kClearBookmark0 ? kClearBookmark0 : kGoToBookmark0;
    CBookmark* pBookmark = BookmarkOf(pCmdUI->m_nID, nFirst);
    pCmdUI->Enable(pBookmark && pBookmark->m_bSet);
    if (!pBookmark || !pCmdUI->m_hMenu)
        return;
    CString strText;
    int i = (int)(pCmdUI->m_nID - nFirst);
    strText.Format("&%d       Ctrl+%d", i, i);
    if (pBookmark->m_bSet)
        strText += " (" + pBookmark->m_strFolderName + ":" + pBookmark->m_strNotePath + ")";
    pCmdUI->SetText(strText);
}

void CMainFrame::OnUpdateSetBookmark(CCmdUI* pCmdUI)
{
    CBookmark* pBookmark = BookmarkOf(pCmdUI->m_nID, kSetBookmark0);
    pCmdUI->Enable(pBookmark && CLeftDlg::ShownTree() && CLeftDlg::ShownTree()->HasSelectedNote());
    pCmdUI->SetCheck(pBookmark && pBookmark->m_bSet);
}

// Joins the path with backslashes, as in "Work:Projects\2008\Plan", where bookmarks use '/'.
void CMainFrame::OnCopyNotePath()
{
    XMLelement* pNote = CLeftDlg::ShownTree() ? CLeftDlg::ShownTree()->GetSelectedNote() : nullptr;
    if (!pNote)
        return;
    CXMLTree* pFolder = CLeftDlg::ShownTree()->GetCurrentFolder();
    CopyTextToClipboard(pFolder->m_strName + ":" + pFolder->GetNamePath(pNote, '\\'), m_hWnd);
}
