#pragma once
// The shortcut editor's key field: captures the chord pressed while it has the focus
// ("Ctrl+Shift+F9") and keeps it until the next key-down starts a new one.
#include "framework/Edit.h"

class CKeyboardEdit : public CEdit
{
    DECLARE_DYNAMIC(CKeyboardEdit)
public:
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // Takes one key message; FALSE for other messages, which the edit handles itself.
    BOOL TakeKeyMessage(UINT message, WPARAM wKey, LPARAM lParam);
    // FALSE while no chord is defined.
    BOOL GetAccelKey(WORD& wKey, BOOL& bCtrl, BOOL& bAlt, BOOL& bShift) const;
    void ResetKey();
    // The parts that are set, joined with "+".
    CString GetChordText() const;

    BYTE m_bKeyDefined = 0;
    WORD m_wVirtKey = 0;
    BYTE m_bCtrlPressed = 0;
    BYTE m_bAltPressed = 0;
    BYTE m_bShiftPressed = 0;
};
