#pragma once
// Carries one command's enabled, checked and text state from its update handler
// to a menu item or a control.
#include <windows.h>

// Sent to the main window and its descendants at idle time to update bars and controls.
const UINT WM_IDLEUPDATECMDUI = 0x0363;
// Sent to views and the frame's children after a document was opened or created.
const UINT WM_INITIALUPDATE = 0x0364;

// The commands of an OLE object's verbs, the first being its primary verb.
const UINT ID_OLE_VERB_FIRST = 0xE210, ID_OLE_VERB_LAST = 0xE21F;

class CCmdTarget;
class CWnd;

class CCmdUI
{
public:
    UINT m_nID = 0;
    UINT m_nIndex = 0;          // menu item position
    UINT m_nIndexMax = 0;
    HMENU m_hMenu = nullptr;    // the popup being updated, or null
    HMENU m_hSubMenu = nullptr; // the item's own popup, or null
    CWnd* m_pOther = nullptr;   // a control or bar being updated, or null
    BOOL m_bEnableChanged = FALSE;
    BOOL m_bContinueRouting = FALSE;

    virtual ~CCmdUI() = default;
    virtual void Enable(BOOL bOn = TRUE);
    virtual void SetCheck(int nCheck = 1);
    virtual void SetRadio(BOOL bOn = TRUE);
    virtual void SetText(const char* lpszText);
    void ContinueRouting() { m_bContinueRouting = TRUE; }

    // Asks pTarget for the state; without a handler the item is disabled when asked to.
    BOOL DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHandler);
};
