/*
 * Injects keystrokes into the system's input, so they reach whichever window has the focus.
 * Characters are mapped to keys through the current keyboard layout.
 */
#include "app/KeyboardSimulation.h"
#include <windows.h>
#include "framework/String.h"

namespace {

// Every simulated key but TypeText's carries scan code 0x45 and the extended-key flag.
void SendKey(BYTE vk, BOOL bDown)
{
    ::keybd_event(vk, 0x45, KEYEVENTF_EXTENDEDKEY | (bDown ? 0 : KEYEVENTF_KEYUP), 0);
}

void ToggleKey(BYTE vk)
{
    // Lock keys change state on a press, and the release completes the stroke.
    SendKey(vk, TRUE);
    SendKey(vk, FALSE);
}

}  // namespace

void TypeText(const CString& strText)
{
    for (int i = 0; i < strText.GetLength(); ++i) {
        // The low byte is the key and bit 0 of the high byte means Shift. On a US layout "A" gives
        // 0x0141: key 0x41 with Shift. A character without a key gives -1 and is skipped.
        SHORT scan = ::VkKeyScanA(strText[i]);
        if (scan == -1)
            continue;
        BYTE vk = LOBYTE(scan);
        bool bShift = (HIBYTE(scan) & 1) != 0;
        if (bShift)
            ::keybd_event(VK_SHIFT, 0, 0, 0);
        ::keybd_event(vk, 0, 0, 0);
        ::keybd_event(vk, 0, KEYEVENTF_KEYUP, 0);
        if (bShift)
            ::keybd_event(VK_SHIFT, 0, KEYEVENTF_KEYUP, 0);
    }
}

// Shift is not applied here, so "a" and "A" move the same key; a press needs a matching release.
void PressKeyOfChar(char ch, BOOL bDown)
{
    SHORT scan = ::VkKeyScanA(ch);
    if (scan != -1)
        SendKey(LOBYTE(scan), bDown);
}

void ToggleNumLock() { ToggleKey(VK_NUMLOCK); }
void ToggleCapsLock() { ToggleKey(VK_CAPITAL); }
void ToggleScrollLock() { ToggleKey(VK_SCROLL); }
void PressCtrl(BOOL bDown) { SendKey(VK_CONTROL, bDown); }
void PressShift(BOOL bDown) { SendKey(VK_SHIFT, bDown); }
void PressAlt(BOOL bDown) { SendKey(VK_MENU, bDown); }
