#pragma once
// A window message registered with the system by name, kept in a program-wide number.
#include <windows.h>

class CRegisteredMessage
{
public:
    CRegisteredMessage(UINT& nMessage, const char* pszName) { nMessage = ::RegisterWindowMessageA(pszName); }
};

// "commdlg_FindReplace": the find and replace dialogs' notifications.
extern UINT g_nFindReplaceMessage;
// "VelmoraOpenMessage": asks a main window whether a file is its open document.
extern UINT g_nVelmoraOpenMessage;
