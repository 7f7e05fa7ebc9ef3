// The reminder timer and the notifier popup that shows a due reminder and, when
// clicked, opens the reminder's note.
#include "mainwnd/MainFrame.h"
#include "app/OutsideEventGate.h"
#include "app/VelmoraApp.h"
#include "mainwnd/LeftDlg.h"
#include "mainwnd/NoteViews.h"
#include "model/Remind.h"
#include "model/VelmoraDoc.h"
#include "model/XMLTree.h"

namespace
{
// Polls the document's reminders on a timer and shows a due one in the application's popup. The
// popup is created on first use and carries the note's folder name and path as its link text. A
// click reads that link back and hands it to the gate, which runs the opening step; that step
// splits the link and selects the note.
const UINT kNotifierSkin = 136;
const char* const kLinkSeparator = "@@@@@";
}

CTaskbarNotifier* CMainFrame::GetNotifier()
{
    CVelmoraApp* pApp = dynamic_cast<CVelmoraApp*>(AfxGetApp());
    return pApp ? &pApp->m_wndTaskbarNotifier : nullptr;
}

void CMainFrame::OnTimer(UINT_PTR nIDEvent)
{
    CTaskbarNotifier* pNotifier = GetNotifier();
    if (nIDEvent != kReminderTimer || !g_pDoc || !pNotifier)
        return;
    // a reminder due while the popup shows another waits for a free tick
    if (pNotifier->GetSafeHwnd() && pNotifier->IsWindowVisible())
        return;
    // The first active due reminder in array order wins, and the return after it leaves the others
    // for later ticks, as there is one popup.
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
    CTaskbarNotifier* pNotifier = GetNotifier();
    if (!pNotifier)
        return;
    CTaskbarNotifier& notifier = *pNotifier;
    // Skin, font, colours and text area are set once with the window; later reminders change only
    // the link and caption.
    if (!notifier.GetSafeHwnd()) {
        if (!notifier.Create(this))
            return;
        notifier.SetSkin(kNotifierSkin);
        notifier.SetTextFont("Arial", 90, 0, 4);
        notifier.SetTextColor(RGB(0, 0, 0), RGB(0, 0, 200));
        BITMAP bm = {};
        if (HBITMAP hSkin = ::LoadBitmapA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(kNotifierSkin))) {
            ::GetObjectA(hSkin, sizeof bm, &bm);
            ::DeleteObject(hSkin);
        }
        // The margins follow the bitmap's size: a 200 by 120 skin gives the rectangle 10, 40, 190,
        // 95.
        notifier.SetTextRect(CRect(10, 40, bm.bmWidth - 10, bm.bmHeight - 25));
    }
    notifier.SetLinkText(remind.m_strFolderName + kLinkSeparator + remind.m_strNotePath);
    CString strCaption = !remind.m_strText.IsEmpty()
                             ? "Remind activated:\n\n" + remind.m_strText
                             : "Remind from note:" + remind.m_strFolderName + ":" + remind.m_strNotePath;
    notifier.Show(strCaption, 500, 5000000, 500, 1);
}

// The link of the reminder clicked, opened once no box of the program is up.
LRESULT CMainFrame::OnOpenNoteLink(WPARAM, LPARAM)
{
    CTaskbarNotifier* pNotifier = GetNotifier();
    if (!pNotifier)
        return 0;
    const CString strLink = pNotifier->GetLinkText();
    // The link is captured by value, so a later reminder that changes the popup's link cannot
    // redirect this click.
    COutsideEventGate::Run(COutsideEventGate::kOpenNoteLink, [strLink] {
        if (g_pMainFrame)
            g_pMainFrame->OpenNoteLink(strLink);
    });
    return 0;
}

void CMainFrame::OpenNoteLink(const CString& strLink)
{
    int nSeparator = strLink.Find(kLinkSeparator);
    if (nSeparator < 0 || !g_pLeftDlg || !CNoteViews::MayLeaveNote())
        return;
    StoreActiveViewContent();
    // The 5 is the length of kLinkSeparator and must change with it. "Work@@@@@Plan" has its
    // separator at 4, giving "Work" and, from position 9, "Plan".
    XMLelement* pNote = m_wndTabsBar.OpenNoteByPath(strLink.Left(nSeparator), strLink.Mid(nSeparator + 5));
    if (pNote) {
        g_pLeftDlg->m_tree.GetCurrentFolder()->SelectNote(pNote);
        g_pLeftDlg->RefreshCurrentFolder(TRUE);
    }
}
