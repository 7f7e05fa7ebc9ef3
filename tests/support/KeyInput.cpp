/*
 * Turns key presses, clicks and typed text into SendInput events, then dispatches the calling
 * thread's messages so that the effect is there when the call returns. TypeText goes through
 * PressKey one character at a time, and PressKey, ClickAt and FocusWindow each end in PumpInput.
 * Keys carry no window handle, so the target has to get the focus first, as FocusWindow does.
 */
#include "support/KeyInput.h"
#include "framework/WinApp.h"

#include <vector>

void PumpInput()
{
    MSG msg;
    // Input is queued asynchronously, so an empty queue does not prove that it has all arrived;
    // the 10 ms sleep between rounds lets late messages in.
    for (int nRound = 0; nRound < 3; ++nRound)
    {
        // through the application's pump when there is one, so that windows pre-translate
        while (::PeekMessageA(&msg, nullptr, 0, 0, AfxGetApp() ? PM_NOREMOVE : PM_REMOVE))
        {
            // The peek left this message in the queue, because PumpMessage fetches it itself; a
            // removing peek would lose it.
            if (AfxGetApp())
            {
                AfxGetApp()->PumpMessage();
                continue;
            }
            ::TranslateMessage(&msg);
            ::DispatchMessageA(&msg);
        }
        ::Sleep(10);
    }
}

namespace
{
INPUT Key(WORD vk, bool bUp)
{
    INPUT input = {};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = vk;
    input.ki.wScan = (WORD)::MapVirtualKeyA(vk, 0);
    input.ki.dwFlags = bUp ? KEYEVENTF_KEYUP : 0;
    // These keys share scan codes with the numeric keypad, and the extended flag tells them apart.
    if (vk == VK_LEFT || vk == VK_RIGHT || vk == VK_UP || vk == VK_DOWN || vk == VK_HOME || vk == VK_END ||
        vk == VK_DELETE || vk == VK_INSERT || vk == VK_PRIOR || vk == VK_NEXT)
        input.ki.dwFlags |= KEYEVENTF_EXTENDEDKEY;
    return input;
}
}

void PressKey(WORD vk, bool bCtrl, bool bShift)
{
    std::vector<INPUT> inputs;
    if (bCtrl)
        inputs.push_back(Key(VK_CONTROL, false));
    if (bShift)
        inputs.push_back(Key(VK_SHIFT, false));
    inputs.push_back(Key(vk, false));
    inputs.push_back(Key(vk, true));
    // Modifiers are released in reverse order of pressing, so none is still down at the next call.
    if (bShift)
        inputs.push_back(Key(VK_SHIFT, true));
    if (bCtrl)
        inputs.push_back(Key(VK_CONTROL, true));
    ::SendInput((UINT)inputs.size(), inputs.data(), sizeof(INPUT));
    PumpInput();
}

void TypeText(const std::string& strText)
{
    for (char ch : strText)
    {
        // The low byte is the virtual key and bit 0 of the high byte means Shift: on a US layout
        // 'A' gives 0x0141, key 0x41 with Shift.
        SHORT nScan = ::VkKeyScanA(ch);
        PressKey(LOBYTE(nScan), false, (HIBYTE(nScan) & 1) != 0);
    }
}

void ClickAt(HWND hWnd, POINT ptClient, bool bRight)
{
    POINT pt = ptClient;
    ::ClientToScreen(hWnd, &pt);
    ::SetCursorPos(pt.x, pt.y);
    // The events carry no position: the button acts where SetCursorPos has just put the cursor.
    INPUT inputs[2] = {};
    inputs[0].type = inputs[1].type = INPUT_MOUSE;
    inputs[0].mi.dwFlags = bRight ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_LEFTDOWN;
    inputs[1].mi.dwFlags = bRight ? MOUSEEVENTF_RIGHTUP : MOUSEEVENTF_LEFTUP;
    ::SendInput(2, inputs, sizeof(INPUT));
    PumpInput();
}

void FocusWindow(HWND hWnd)
{
    HWND hTop = ::GetAncestor(hWnd, GA_ROOT);
    ::SetForegroundWindow(hTop);
    ::SetActiveWindow(hTop);
    ::SetFocus(hWnd);
    PumpInput();
}
