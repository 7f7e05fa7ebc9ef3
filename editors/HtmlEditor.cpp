#include "editors/HtmlEditor.h"
#include "editors/HtmlDocument.h"
#include "framework/CmdUI.h"

namespace
{
int SystemMessageBox(HWND hOwner, const char* pszText, const char* pszCaption, UINT nType)
{
    return ::MessageBoxA(hOwner, pszText, pszCaption, nType);
}

void DeliverNotification(CWnd* pWnd, UINT nCode, BOOL bPost)
{
    if (bPost)
        ::PostMessageA(pWnd->GetSafeHwnd(), WM_IDLEUPDATECMDUI, nCode, 0);
    else
        ::SendMessageA(pWnd->GetSafeHwnd(), WM_IDLEUPDATECMDUI, nCode, 0);
}
}

HWND CHtmlEditor::s_hMessageOwner = nullptr;
int (*CHtmlEditor::pfnMessageBox)(HWND, const char*, const char*, UINT) = SystemMessageBox;
void (*CHtmlEditor::pfnNotify)(CWnd*, UINT, BOOL) = DeliverNotification;

CHtmlEditor::CHtmlEditor() : m_pDoc(new cHtmlDocument)
{
}

CHtmlEditor::~CHtmlEditor() = default;

void CHtmlEditor::PostNotify(UINT nCode, BOOL bPost)
{
    if (m_pNotifyWnd)
        pfnNotify(m_pNotifyWnd, nCode, bPost);
}

void CHtmlEditor::StartReadyPoll()
{
    m_bCleanupPending = TRUE;
    if (m_hEditorWnd)
        ::SetTimer(m_hEditorWnd, timerReadyPoll, 100, nullptr);
}

int CHtmlEditor::ShowMessage(const char* pszText, const char* pszCaption, UINT nType)
{
    return pfnMessageBox(s_hMessageOwner, pszText, pszCaption, nType);
}
