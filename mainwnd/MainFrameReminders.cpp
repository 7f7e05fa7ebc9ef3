// The reminder timer and the notifier popup that shows a due reminder and, when
// clicked, opens the reminder's note.
#include "mainwnd/MainFrame.h"
#include "mainwnd/LeftDlg.h"
#include "model/Remind.h"
#include "model/VelmoraDoc.h"
#include "model/XMLTree.h"

namespace
{
const UINT kNotifierSkin = 136;
const char* const kLinkSeparator = "@@@@@";
}

void CMainFrame::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != kReminderTimer || !g_pDoc)
        return;
    // a reminder due while the popup shows another waits for a free tick
    if (m_wndNotifier.GetSafeHwnd() && m_wndNotifier.IsWindowVisible())
        return;
    for (int i = 0; i < g_pDoc->m_aReminders.GetSize(); ++i) {
        CRemind* pRemind = g_pDoc->m_aReminders[i];
        if (pRemind->m_bActive && pRemind->IsDue()) {
            ShowReminder(*pRemind);
            if (pRemind->m_iType == CRemind::once)
                pRemind->m_bActive = 0;
            return;
        }
    }
}

void CMainFrame::ShowReminder(const CRemind& remind)
{
    if (!m_wndNotifier.GetSafeHwnd()) {
        if (!m_wndNotifier.Create(this))
            return;
        m_wndNotifier.SetSkin(kNotifierSkin);
        m_wndNotifier.SetTextFont("Arial", 90, 0, 4);
        m_wndNotifier.SetTextColor(RGB(0, 0, 0), RGB(0, 0, 200));
        BITMAP bm = {};
        if (HBITMAP hSkin = ::LoadBitmapA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(kNotifierSkin))) {
            ::GetObjectA(hSkin, sizeof bm, &bm);
            ::DeleteObject(hSkin);
        }
        m_wndNotifier.SetTextRect(CRect(10, 40, bm.bmWidth - 10, bm.bmHeight - 25));
    }
    m_wndNotifier.SetLinkText(remind.m_strFolderName + kLinkSeparator + remind.m_strNotePath);
    CString strCaption = !remind.m_strText.IsEmpty()
                             ? "Remind activated:\n\n" + remind.m_strText
                             : "Remind from note:" + remind.m_strFolderName + ":" + remind.m_strNotePath;
    m_wndNotifier.Show(strCaption, 500, 5000000, 500, 1);
}

LRESULT CMainFrame::OnOpenNoteLink(WPARAM, LPARAM)
{
    CString strLink = m_wndNotifier.GetLinkText();
    int nSeparator = strLink.Find(kLinkSeparator);
    if (nSeparator < 0 || !g_pLeftDlg)
        return 0;
    StoreActiveViewContent();
    XMLelement* pNote = m_wndTabsBar.OpenNoteByPath(strLink.Left(nSeparator), strLink.Mid(nSeparator + 5));
    if (pNote) {
        g_pLeftDlg->m_tree.GetCurrentFolder()->SelectNote(pNote);
        g_pLeftDlg->RefreshCurrentFolder(TRUE);
    }
    return 0;
}
