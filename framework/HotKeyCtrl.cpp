/*
 * Creates a hot-key control and turns its packed value into a key, modifier flags and readable
 * text. GetHotKeyName reads the window through GetHotKey and passes the parts to KeyName, which
 * needs no window.
 */
#include "framework/HotKeyCtrl.h"
#include "framework/CommonControls.h"

IMPLEMENT_DYNAMIC(CHotKeyCtrl, CWnd)

BOOL CHotKeyCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    AfxInitCommonControls(ICC_HOTKEY_CLASS);
    return CWnd::Create(HOTKEY_CLASSA, nullptr, dwStyle, rect, pParentWnd, nID);
}

void CHotKeyCtrl::GetHotKey(WORD& wVirtualKeyCode, WORD& wModifiers) const
{
    // The key is in the low byte and the flags in the high one: 0x0341 gives key 0x41 (A) and
    // modifiers 0x03, shown as "Ctrl + Shift + A".
    WORD wHotKey = (WORD)SendMessage(HKM_GETHOTKEY);
    wVirtualKeyCode = LOBYTE(wHotKey);
    wModifiers = HIBYTE(wHotKey);
}

CString CHotKeyCtrl::GetHotKeyName() const
{
    WORD wKey = 0, wModifiers = 0;
    GetHotKey(wKey, wModifiers);
    return KeyName(wKey, wModifiers);
}

CString CHotKeyCtrl::KeyName(WORD wKey, WORD wModifiers)
{
    CString strName;
    if (!wKey)
        return strName;
    // The order of the rows is the order of the prefixes in the text.
    const struct { WORD wFlag; const char* pszName; } kModifiers[] = {
        { HOTKEYF_CONTROL, "Ctrl + " }, { HOTKEYF_SHIFT, "Shift + " }, { HOTKEYF_ALT, "Alt + " },
    };
    for (const auto& m : kModifiers)
        if (wModifiers & m.wFlag)
            strName += m.pszName;
    char szKey[64] = {};
    // GetKeyNameText expects the layout of a key message's lParam: scan code from bit 16,
    // extended-key flag in bit 24.
    LONG nScan = (LONG)::MapVirtualKeyA(wKey, 0) << 16;
    if (wModifiers & HOTKEYF_EXT)
        nScan |= 1 << 24;
    // A key without a name is shown by its code in hex instead.
    if (::GetKeyNameTextA(nScan, szKey, sizeof szKey) > 0)
        strName += szKey;
    else
        strName.AppendFormat("0x%02X", wKey);
    return strName;
}
