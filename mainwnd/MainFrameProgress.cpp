// The load and save progress of the document in the status bar.
#include "mainwnd/MainFrame.h"
#include "app/Translator.h"
#include "model/DocumentHooks.h"
#include "toolkit/ProgressBar.h"

namespace
{
// Routes the document model's progress hooks to the main frame's progress bar. Creating the window
// saves the hooks then in place and installs the three functions here; disconnecting puts the
// saved ones back. Each function looks the bar up anew, so a call that finds no frame or no bar
// window does nothing.
struct CProgressHooks
{
    void (*pfnShow)(BOOL);
    void (*pfnSetText)(const CString&);
    void (*pfnSetPos)(int);
};
CProgressHooks s_previous = {};

CProgressBar* FrameProgress()
{
    CProgressBar* pProgress = g_pMainFrame ? g_pMainFrame->m_pProgress.get() : nullptr;
    return pProgress && pProgress->GetSafeHwnd() ? pProgress : nullptr;
}

// No messages run during a load or save: the bar is painted as it changes.
void Redraw(CProgressBar* pProgress)
{
    pProgress->RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ERASE | RDW_INVALIDATE);
}

void ShowProgress(BOOL bShow)
{
    if (CProgressBar* pProgress = FrameProgress()) {
        pProgress->ShowWindow(bShow ? SW_SHOW : SW_HIDE);
        if (bShow)
            Redraw(pProgress);
    }
}

void SetProgressText(const CString& strText)
{
    if (CProgressBar* pProgress = FrameProgress()) {
        pProgress->SetText(strText);
        Redraw(pProgress);
    }
}

void SetProgressPos(int nPos)
{
    if (CProgressBar* pProgress = FrameProgress()) {
        pProgress->SetPos(nPos);
        Redraw(pProgress);
    }
}
}

void CMainFrame::CreateProgressWindow()
{
    // A second pass would save this file's own functions as the previous hooks, and disconnecting
    // could then no longer restore the real ones.
    if (m_pProgress)
        return;
    CBasedMainFrame::CreateProgressWindow(g_pTranslator ? g_pTranslator->Translate("Done") : CString("Done"));
    s_previous = { CDocumentHooks::pfnShowProgress, CDocumentHooks::pfnSetProgressText,
                   CDocumentHooks::pfnSetProgressPos };
    CDocumentHooks::pfnShowProgress = ShowProgress;
    CDocumentHooks::pfnSetProgressText = SetProgressText;
    CDocumentHooks::pfnSetProgressPos = SetProgressPos;
}

void CMainFrame::DisconnectProgressWindow()
{
    // The show hook stands for all three. If it is not ours, the hooks were not connected or were
    // replaced since, and writing s_previous back would overwrite them, with nulls if it was never
    // filled.
    if (CDocumentHooks::pfnShowProgress != ShowProgress)
        return;
    CDocumentHooks::pfnShowProgress = s_previous.pfnShow;
    CDocumentHooks::pfnSetProgressText = s_previous.pfnSetText;
    CDocumentHooks::pfnSetProgressPos = s_previous.pfnSetPos;
}
