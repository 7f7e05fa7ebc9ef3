#pragma once
// Registers the common-control window classes of the given ICC_ flags.
#include <windows.h>
#include <commctrl.h>

inline void AfxInitCommonControls(DWORD dwIccFlags)
{
    INITCOMMONCONTROLSEX icc = { sizeof(icc), dwIccFlags };
    ::InitCommonControlsEx(&icc);
}
