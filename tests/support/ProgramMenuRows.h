// Rows of the program's main menu as its file has them, for reaching a row with the keys.
#pragma once

#include <windows.h>
#include <string>

// The Down keys from the first row of the main menu's nTopMenu-th menu to the row of the command,
// or of the submenu with that title when one is given: every row but a separator counts. -1 when
// there is no such row.
int DownsToMenuRow(const std::string& strExe, int nTopMenu, UINT nID, const char* pszSubMenu = nullptr);
