/*
 * Reads a menu from the executable's resources, without running the program, and turns a command
 * or submenu title into a number of Down presses.
 */
#include "ProgramMenuRows.h"

int DownsToMenuRow(const std::string& strExe, int nTopMenu, UINT nID, const char* pszSubMenu)
{
    const int kMainMenu = 105;
    HMODULE hProgram = ::LoadLibraryExA(strExe.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    HMENU hBar = hProgram ? ::LoadMenuA(hProgram, MAKEINTRESOURCEA(kMainMenu)) : nullptr;
    HMENU hMenu = hBar ? ::GetSubMenu(hBar, nTopMenu) : nullptr;
    int nFound = -1;
    for (int i = 0, nDown = 0; hMenu && i < ::GetMenuItemCount(hMenu) && nFound < 0; ++i) {
        char szText[128] = "";
        ::GetMenuStringA(hMenu, i, szText, sizeof szText, MF_BYPOSITION);
        if (pszSubMenu ? std::string(szText) == pszSubMenu && ::GetSubMenu(hMenu, i) : ::GetMenuItemID(hMenu, i) == nID)
            nFound = nDown;
        // A separator adds nothing, as the Down key skips it: in New, Open, separator, Exit, the
        // row Exit is found at 2.
        nDown += !(::GetMenuState(hMenu, i, MF_BYPOSITION) & MF_SEPARATOR);
    }
    if (hBar)
        ::DestroyMenu(hBar);
    if (hProgram)
        ::FreeLibrary(hProgram);
    return nFound;
}
