#pragma once
// CHotKeyCtrl: a hot-key control, which shows and takes a key with its modifiers.
#include <windows.h>
#include <commctrl.h>
#include "framework/Wnd.h"

class CHotKeyCtrl : public CWnd
{
    DECLARE_DYNAMIC(CHotKeyCtrl)
public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    // The modifiers are HOTKEYF_ flags.
    void SetHotKey(WORD wVirtualKeyCode, WORD wModifiers) { SendMessage(HKM_SETHOTKEY, MAKEWORD(wVirtualKeyCode, wModifiers)); }
    void GetHotKey(WORD& wVirtualKeyCode, WORD& wModifiers) const;
    // The key combination as a text, such as "Ctrl + Shift + A"; empty without a key.
    CString GetHotKeyName() const;
    // The name of a key with HOTKEYF_ modifiers; empty for no key.
    static CString KeyName(WORD wVirtualKeyCode, WORD wModifiers);
};
