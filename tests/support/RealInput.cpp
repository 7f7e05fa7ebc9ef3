#include "RealInput.h"
#include "framework/WinApp.h"

#include <vector>

void PressKeys(std::initializer_list<WORD> keys, bool bPump)
{
    std::vector<INPUT> inputs;
    for (WORD vk : keys) {
        INPUT in = {};
        in.type = INPUT_KEYBOARD;
        in.ki.wVk = vk;
        inputs.push_back(in);
    }
    for (auto it = keys.end(); it != keys.begin();) {
        INPUT in = {};
        in.type = INPUT_KEYBOARD;
        in.ki.wVk = *--it;
        in.ki.dwFlags = KEYEVENTF_KEYUP;
        inputs.push_back(in);
    }
    ::SendInput((UINT)inputs.size(), inputs.data(), sizeof(INPUT));
    if (bPump)
        PumpFor(100);
}

void TypeText(const char* pszText)
{
    for (const char* p = pszText; *p; ++p) {
        SHORT nScan = ::VkKeyScanA(*p);
        WORD vk = LOBYTE(nScan);
        if (HIBYTE(nScan) & 1)
            PressKeys({ VK_SHIFT, vk }, false);
        else
            PressKeys({ vk }, false);
    }
}

void QueueClickAt(HWND hWnd, POINT ptClient, bool bRight)
{
    POINT pt = ptClient;
    ::ClientToScreen(hWnd, &pt);
    // the position travels with the click, so that clicks queued one after another land apart
    INPUT in[3] = {};
    in[0].type = in[1].type = in[2].type = INPUT_MOUSE;
    in[0].mi.dx = MulDiv(pt.x, 65535, ::GetSystemMetrics(SM_CXSCREEN) - 1);
    in[0].mi.dy = MulDiv(pt.y, 65535, ::GetSystemMetrics(SM_CYSCREEN) - 1);
    in[0].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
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
    HWND hTop = ::GetAncestor(hWnd, GA_ROOT);
    ::ShowWindow(hTop, SW_SHOW);
    ::SetForegroundWindow(hTop);
    ::SetFocus(hWnd);
    PumpFor(50);
}

void PumpFor(int nMs)
{
    DWORD dwEnd = ::GetTickCount() + nMs;
    do {
        MSG msg;
        while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (AfxGetApp() && AfxGetApp()->PreTranslateMessage(&msg))
                continue;
            ::TranslateMessage(&msg);
            ::DispatchMessageA(&msg);
        }
        ::Sleep(5);
    } while ((int)(::GetTickCount() - dwEnd) < 0);
}
