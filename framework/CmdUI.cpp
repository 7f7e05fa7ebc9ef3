/*
 * Lets one update handler set the state of either a menu item or a control; m_hMenu wins when both
 * are set. DoUpdate sends the object to the target's handlers, which call the setters.
 */
#include "framework/CmdUI.h"
#include "framework/CmdTarget.h"
#include "framework/Wnd.h"

void CCmdUI::Enable(BOOL bOn)
{
    if (m_hMenu) {
        EnableMenuItem(m_hMenu, m_nIndex, MF_BYPOSITION | (bOn ? MF_ENABLED : (MF_DISABLED | MF_GRAYED)));
    } else if (m_pOther) {
        // A disabled window gets no keyboard input, so the focus moves to the parent first.
        if (!bOn && ::GetFocus() == m_pOther->m_hWnd)
            ::SetFocus(::GetParent(m_pOther->m_hWnd));
        m_pOther->EnableWindow(bOn);
    }
    m_bEnableChanged = TRUE;
}

void CCmdUI::SetCheck(int nCheck)
{
    if (m_hMenu)
        CheckMenuItem(m_hMenu, m_nIndex, MF_BYPOSITION | (nCheck ? MF_CHECKED : MF_UNCHECKED));
    else if (m_pOther)
        m_pOther->SendMessage(BM_SETCHECK, (WPARAM)nCheck, 0);
}

void CCmdUI::SetRadio(BOOL bOn)
{
    SetCheck(bOn ? 1 : 0);
}

void CCmdUI::SetText(const char* lpszText)
{
    if (m_hMenu) {
        // ModifyMenuA replaces the item's flags, so the check and grey state are read and passed
        // back in.
        UINT state = GetMenuState(m_hMenu, m_nIndex, MF_BYPOSITION) & (MF_CHECKED | MF_GRAYED | MF_DISABLED);
        ModifyMenuA(m_hMenu, m_nIndex, MF_BYPOSITION | MF_STRING | state, m_nID, lpszText);
    } else if (m_pOther) {
        m_pOther->SetWindowText(lpszText);
    }
}

BOOL CCmdUI::DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHandler)
{
    // Cleared first, so that afterwards it tells whether a handler took charge.
    m_bEnableChanged = FALSE;
    BOOL bResult = pTarget->OnCmdMsg(m_nID, CN_UPDATE_COMMAND_UI, this, nullptr);
    if (bDisableIfNoHandler && !m_bEnableChanged) {
        // no update handler: enabled when a command handler exists
        BOOL bHandler = pTarget->OnCmdMsg(m_nID, CN_COMMAND, nullptr, (void*)1);
        Enable(bHandler);
    }
    return bResult;
}
