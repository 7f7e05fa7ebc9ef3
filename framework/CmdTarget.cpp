/*
 * Finds the handler for a message or command and calls it. FindMessageEntry walks the message maps
 * from the most derived class to the base, OnCmdMsg chooses what to look up, and the entry's
 * dispatcher casts the generic member pointer back to its real signature. Entry and dispatcher
 * must agree, as nothing checks that cast at run time.
 */
#include "framework/CmdTarget.h"
#include "framework/CmdUI.h"

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap()
{
    // The root of the map chain: just the terminator, and no base map to go on to.
    static const AFX_MSGMAP_ENTRY entries[] = { { 0, 0, 0, 0, nullptr, nullptr, nullptr } };
    static const AFX_MSGMAP map = { nullptr, &entries[0] };
    return &map;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const
{
    return GetThisMessageMap();
}

static bool EntryMatches(const AFX_MSGMAP_ENTRY& e, UINT nMsg, UINT nCode, UINT nID)
{
    // A registered message gets its number at run time, so it is read through the pointer at each
    // search.
    UINT message = e.pnRegistered ? *e.pnRegistered : e.nMessage;
    if (message != nMsg)
        return false;
    // A reflected message has come back to the control that sent it, so the id is not compared.
    if (nMsg == WM_REFLECT_BASE + WM_COMMAND || nMsg == WM_REFLECT_BASE + WM_NOTIFY)
        return e.nCode == nCode;
    if (nMsg != WM_COMMAND && nMsg != WM_NOTIFY)
        return true;
    // Both ends of the range belong to it: 100 to 110 matches 110.
    return e.nCode == nCode && nID >= e.nID && nID <= e.nLastID;
}

const AFX_MSGMAP_ENTRY* CCmdTarget::FindMessageEntry(UINT nMsg, UINT nCode, UINT nID,
                                                     const AFX_MSGMAP_ENTRY* pAfter) const
{
    bool bPassed = pAfter == nullptr;
    for (const AFX_MSGMAP* map = GetMessageMap(); map; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr)
        for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e->pfnDispatch; ++e) {
            if (bPassed && EntryMatches(*e, nMsg, nCode, nID))
                return e;
            // Set after the test, so the search resumes behind pAfter and cannot return it again.
            bPassed = bPassed || e == pAfter;
        }
    return nullptr;
}

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo)
{
    if (HIWORD((UINT)nCode) == WM_NOTIFY && nCode != CN_UPDATE_COMMAND_UI) {
        // Notification codes are often negative, so the low word is sign-extended: NM_CLICK (-2)
        // travels as 0xFFFE and becomes 0xFFFFFFFE, the value stored in the entry.
        UINT code = (UINT)(int)(short)LOWORD((UINT)nCode);
        const AFX_MSGMAP_ENTRY* e = FindMessageEntry(WM_NOTIFY, code, nID);
        if (!e)
            return FALSE;
        if (!pHandlerInfo)
            e->pfnDispatch(this, e->pfn, WM_NOTIFY, nID, (LPARAM)pExtra);
        // A notification counts as handled once an entry exists; the handler's answer travels
        // through pResult.
        return TRUE;
    }
    const AFX_MSGMAP_ENTRY* e = FindMessageEntry(WM_COMMAND, (UINT)nCode, nID);
    if (!e)
        return FALSE;
    if (pHandlerInfo)
        return TRUE;  // only asked whether a handler exists
    if (nCode == CN_UPDATE_COMMAND_UI) {
        // A handler that declines leaves the item to the next handler of the id (a range of a
        // derived class before the base class's own); after the last, as if it had none.
        CCmdUI* pCmdUI = static_cast<CCmdUI*>(pExtra);
        // Put back if all handlers decline, so that DoUpdate can still disable the item by itself.
        const BOOL bEnableChanged = pCmdUI->m_bEnableChanged;
        for (; e; e = FindMessageEntry(WM_COMMAND, (UINT)nCode, nID, e)) {
            pCmdUI->m_bEnableChanged = TRUE;  // a handler exists: no automatic disabling
            pCmdUI->m_bContinueRouting = FALSE;
            e->pfnDispatch(this, e->pfn, WM_COMMAND, nID, (LPARAM)pCmdUI);
            if (!pCmdUI->m_bContinueRouting)
                return TRUE;
        }
        pCmdUI->m_bContinueRouting = FALSE;
        pCmdUI->m_bEnableChanged = bEnableChanged;
        return FALSE;
    }
    return e->pfnDispatch(this, e->pfn, WM_COMMAND, nID, 0) != 0;  // an _EX handler may decline
}

namespace afx_dispatch {

LRESULT Void(CCmdTarget* p, AFX_PMSG pfn, UINT, WPARAM, LPARAM)
{
    (p->*pfn)();
    return 1;
}

LRESULT BoolId(CCmdTarget* p, AFX_PMSG pfn, UINT, WPARAM wParam, LPARAM)
{
    // The handler's own BOOL is the result, so FALSE makes OnCmdMsg report the command as not
    // handled.
    return (p->*reinterpret_cast<AFX_PMSG_BOOL_ID>(pfn))((UINT)wParam);
}

LRESULT UpdateUI(CCmdTarget* p, AFX_PMSG pfn, UINT, WPARAM, LPARAM lParam)
{
    (p->*reinterpret_cast<AFX_PMSG_UPDATE>(pfn))(reinterpret_cast<CCmdUI*>(lParam));
    return 1;
}

LRESULT CommandRange(CCmdTarget* p, AFX_PMSG pfn, UINT, WPARAM wParam, LPARAM)
{
    (p->*reinterpret_cast<AFX_PMSG_ID>(pfn))((UINT)wParam);
    return 1;
}

LRESULT UpdateRange(CCmdTarget* p, AFX_PMSG pfn, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    return UpdateUI(p, pfn, nMsg, wParam, lParam);
}

LRESULT Notify(CCmdTarget* p, AFX_PMSG pfn, UINT, WPARAM, LPARAM lParam)
{
    AFX_NOTIFY* n = reinterpret_cast<AFX_NOTIFY*>(lParam);
    (p->*reinterpret_cast<AFX_PMSG_NOTIFY>(pfn))(n->pNMHDR, n->pResult);
    return 1;
}

LRESULT NotifyRange(CCmdTarget* p, AFX_PMSG pfn, UINT, WPARAM wParam, LPARAM lParam)
{
    AFX_NOTIFY* n = reinterpret_cast<AFX_NOTIFY*>(lParam);
    (p->*reinterpret_cast<AFX_PMSG_NOTIFY_RANGE>(pfn))((UINT)wParam, n->pNMHDR, n->pResult);
    return 1;
}

LRESULT Message(CCmdTarget* p, AFX_PMSG pfn, UINT, WPARAM wParam, LPARAM lParam)
{
    // The handler's result is passed on unchanged, not replaced by 1 as for void handlers.
    return (p->*reinterpret_cast<AFX_PMSG_MESSAGE>(pfn))(wParam, lParam);
}

}  // namespace afx_dispatch
