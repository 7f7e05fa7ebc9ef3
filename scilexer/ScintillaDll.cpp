// scilexer.dll: loading registers the window class "Scintilla" for every
// process that loads it; unloading unregisters it.
#include "scilexer/Editor.h"

#include <windows.h>
#include <new>

namespace
{
const wchar_t kClassName[] = L"Scintilla";

LRESULT CALLBACK ScintillaWndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    CEditor* pEditor = (CEditor*)::GetWindowLongPtrW(hWnd, 0);
    try
    {
        if (uMsg == WM_NCCREATE)
        {
            pEditor = new (std::nothrow) CEditor(hWnd);
            if (!pEditor)
                return FALSE;
            ::SetWindowLongPtrW(hWnd, 0, (LONG_PTR)pEditor);
        }
        else if (uMsg == WM_NCDESTROY)
        {
            ::SetWindowLongPtrW(hWnd, 0, 0);
            delete pEditor;
            pEditor = nullptr;
        }
        if (pEditor && uMsg != WM_NCCREATE)
            return pEditor->WndProc(uMsg, wParam, lParam);
    }
    catch (...)
    {
        return 0;  // out of memory in an edit: the message answers nothing
    }
    return ::DefWindowProcW(hWnd, uMsg, wParam, lParam);
}

bool RegisterScintillaClass(HINSTANCE hInstance)
{
    WNDCLASSEXW wc = { sizeof(wc) };
    wc.style = CS_GLOBALCLASS | CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = ScintillaWndProc;
    wc.cbWndExtra = sizeof(LONG_PTR);
    wc.hInstance = hInstance;
    wc.hCursor = ::LoadCursorW(nullptr, (LPCWSTR)IDC_IBEAM);
    wc.lpszClassName = kClassName;
    return ::RegisterClassExW(&wc) != 0;
}
}

extern "C" BOOL WINAPI DllMain(HINSTANCE hInstance, DWORD dwReason, LPVOID pReserved)
{
    if (dwReason == DLL_PROCESS_ATTACH)
        return RegisterScintillaClass(hInstance) ? TRUE : FALSE;
    // unloaded by FreeLibrary; at process exit the classes go with the process
    if (dwReason == DLL_PROCESS_DETACH && !pReserved)
        ::UnregisterClassW(kClassName, hInstance);
    return TRUE;
}
