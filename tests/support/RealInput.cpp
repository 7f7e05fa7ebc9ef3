/*
 * Turns requests for keys, text and clicks into INPUT records for SendInput, and runs the message
 * loop that delivers them in this process. PressKeys carries PressKey and TypeText as well.
 * QueueClickAt leaves its click for another loop to take, while ClickAt and FocusWindow pump
 * before they return. The pumping comes down to PumpWaiting, which PumpFor repeats.
 */
#include "RealInput.h"
#include "framework/WinApp.h"

#include <vector>

INPUT KeyEvent(WORD vk, bool bUp)
{
    INPUT in = {};
    in.type = INPUT_KEYBOARD;
    in.ki.wVk = vk;
    in.ki.wScan = (WORD)::MapVirtualKeyA(vk, 0);
    in.ki.dwFlags = bUp ? KEYEVENTF_KEYUP : 0;
    // These keys share their scan codes with the numeric keypad; the extended flag tells the two
    // apart.
    switch (vk) {
    case VK_LEFT: case VK_RIGHT: case VK_UP: case VK_DOWN: case VK_HOME: case VK_END:
    case VK_DELETE: case VK_INSERT: case VK_PRIOR: case VK_NEXT:
        in.ki.dwFlags |= KEYEVENTF_EXTENDEDKEY;
        break;
    }
    return in;
}

INPUT MouseMoveEvent(POINT ptScreen)
{
    INPUT in = {};
    in.type = INPUT_MOUSE;
    // Absolute positions run from 0 to 65535 across the primary screen: at a width of 1920, x =
    // 1919 gives 65535.
    in.mi.dx = MulDiv(ptScreen.x, 65535, ::GetSystemMetrics(SM_CXSCREEN) - 1);
    in.mi.dy = MulDiv(ptScreen.y, 65535, ::GetSystemMetrics(SM_CYSCREEN) - 1);
    in.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    return in;
}

void PressKeys(std::initializer_list<WORD> keys, bool bPump)
{
    std::vector<INPUT> inputs;
    for (WORD vk : keys)
        inputs.push_back(KeyEvent(vk, false));
    // The iterator steps back before it is read, so Ctrl, Shift, N are let go as N, Shift, Ctrl
    // and the modifiers outlast the key.
    for (auto it = keys.end(); it != keys.begin();)
        inputs.push_back(KeyEvent(*--it, true));
    ::SendInput((UINT)inputs.size(), inputs.data(), sizeof(INPUT));
    if (bPump)
        PumpFor(100);
}

void PressKey(WORD vk, bool bCtrl, bool bShift)
{
    if (bCtrl && bShift)
        PressKeys({ VK_CONTROL, VK_SHIFT, vk });
    else if (bCtrl)
        PressKeys({ VK_CONTROL, vk });
    else if (bShift)
        PressKeys({ VK_SHIFT, vk });
    else
        PressKeys({ vk });
}

void TypeText(const std::string& strText, bool bPump)
{
    for (char ch : strText) {
        SHORT nScan = ::VkKeyScanA(ch);
        WORD vk = LOBYTE(nScan);
        if (HIBYTE(nScan) & 1)
            PressKeys({ VK_SHIFT, vk }, false);
        else
            PressKeys({ vk }, false);
    }
    if (bPump)
        PumpFor(100);
}

void QueueClickAt(HWND hWnd, POINT ptClient, bool bRight)
{
    POINT pt = ptClient;
    ::ClientToScreen(hWnd, &pt);
    // the position travels with the click, so that clicks queued one after another land apart
    INPUT in[3] = { MouseMoveEvent(pt) };
    in[1].type = in[2].type = INPUT_MOUSE;
    in[1].mi.dwFlags = bRight ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_LEFTDOWN;
    in[2].mi.dwFlags = bRight ? MOUSEEVENTF_RIGHTUP : MOUSEEVENTF_LEFTUP;
    ::SendInput(3, in, sizeof(INPUT));
}

POINT CentreOf(HWND hWnd)
{
    RECT rc = {};
    ::GetClientRect(hWnd, &rc);
    return POINT{ rc.right / 2, rc.bottom / 2 };
}

void ClickAt(HWND hWnd, POINT ptClient, bool bRight)
{
    POINT pt = ptClient;
    ::ClientToScreen(hWnd, &pt);
    ::SetCursorPos(pt.x, pt.y);
    // Lets the window handle the cursor's move before the button goes down.
    PumpFor(30);
    INPUT in[2] = {};
    in[0].type = in[1].type = INPUT_MOUSE;
    in[0].mi.dwFlags = bRight ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_LEFTDOWN;
    in[1].mi.dwFlags = bRight ? MOUSEEVENTF_RIGHTUP : MOUSEEVENTF_LEFTUP;
    ::SendInput(2, in, sizeof(INPUT));
    PumpFor(100);
}

void FocusWindow(HWND hWnd)
{
    // Activation belongs to the top-level window and can move the focus itself, so SetFocus on the
    // child comes last.
    HWND hTop = ::GetAncestor(hWnd, GA_ROOT);
    ::ShowWindow(hTop, SW_SHOW);
    ::SetForegroundWindow(hTop);
    ::SetActiveWindow(hTop);
    ::SetFocus(hWnd);
    PumpFor(50);
}

void PumpWaiting()
{
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        // A message the application has taken, such as an accelerator key, must not be dispatched
        // a second time.
        if (AfxGetApp() && AfxGetApp()->PreTranslateMessage(&msg))
            continue;
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
    }
    if (CWinApp* pApp = AfxGetApp())
        for (LONG lCount = 0; pApp->OnIdle(lCount); ++lCount) {
        }
}

void PumpFor(int nMs)
{
    // The loop compares by signed difference, which survives the tick count's wrap: with the end
    // at 0x10 and the clock at 0xFFFFFFF0 the difference is -32, so it goes on.
    DWORD dwEnd = ::GetTickCount() + nMs;
    do {
        PumpWaiting();
        ::Sleep(5);
    } while ((int)(::GetTickCount() - dwEnd) < 0);
}
