#include "RealInput.h"
#include "framework/WinApp.h"

#include <vector>

void PressKeys(std::initializer_list<WORD> keys)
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
    PumpFor(100);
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
