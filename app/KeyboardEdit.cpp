/*
 * Turns raw key messages into a stored chord and shows it as the field's text. PreTranslateMessage
 * takes them before normal dispatch, so the edit does not type the characters itself. Modifiers
 * are tracked until another key goes down, which fixes the chord for GetAccelKey.
 */
#include "app/KeyboardEdit.h"
#include "app/AccelsOb.h"

IMPLEMENT_DYNAMIC(CKeyboardEdit, CEdit)

BOOL CKeyboardEdit::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->hwnd == m_hWnd && TakeKeyMessage(pMsg->message, pMsg->wParam, pMsg->lParam))
        return TRUE;
    return CEdit::PreTranslateMessage(pMsg);
}

BOOL CKeyboardEdit::TakeKeyMessage(UINT message, WPARAM wKey, LPARAM lParam)
{
    bool bDown = message == WM_KEYDOWN || message == WM_SYSKEYDOWN;
    if (!bDown && message != WM_KEYUP && message != WM_SYSKEYUP)
        return FALSE;
    // Bit 30 is set when the key was already down, so auto-repeat does not restart a finished
    // chord.
    if (bDown && m_bKeyDefined && !(lParam & (1 << 30)))
        ResetKey();
    // Once the chord is fixed, releases change nothing. Ctrl down, F9 down, both up still leaves
    // Ctrl+F9, while Ctrl pressed and released alone clears its flag again.
    if (!m_bKeyDefined) {
        if (wKey == VK_SHIFT)
            m_bShiftPressed = bDown;
        else if (wKey == VK_CONTROL)
            m_bCtrlPressed = bDown;
        else if (wKey == VK_MENU)
            m_bAltPressed = bDown;
        else {
            m_wVirtKey = (WORD)wKey;
            if (bDown)
                m_bKeyDefined = 1;
        }
    }
    // The chord logic also works without a window.
    if (m_hWnd)
        SetWindowText(GetChordText());
    return TRUE;
}

CString CKeyboardEdit::GetChordText() const
{
    CString strText;
    auto add = [&strText](const char* pszPart) { strText += (strText.IsEmpty() ? "" : "+") + CString(pszPart); };
    if (m_bCtrlPressed)
        add("Ctrl");
    if (m_bAltPressed)
        add("Alt");
    if (m_bShiftPressed)
        add("Shift");
    if (const char* pszKey = m_wVirtKey ? CAccelsOb::FindKeyName(m_wVirtKey) : nullptr)
        add(pszKey);
    return strText;
}

BOOL CKeyboardEdit::GetAccelKey(WORD& wKey, BOOL& bCtrl, BOOL& bAlt, BOOL& bShift) const
{
    if (!m_bKeyDefined)
        return FALSE;
    wKey = m_wVirtKey;
    bCtrl = m_bCtrlPressed;
    bAlt = m_bAltPressed;
    bShift = m_bShiftPressed;
    return TRUE;
}

void CKeyboardEdit::ResetKey()
{
    m_wVirtKey = 0;
    m_bCtrlPressed = m_bAltPressed = m_bShiftPressed = 0;
    m_bKeyDefined = 0;
    if (m_hWnd)
        SetWindowText("");
}
