#pragma once
// The application's OLE lock count and its user-control flag. Objects that OLE hands out
// and documents keep the application running by a lock each; a program started by OLE
// (the user does not control it) ends when its last lock goes.
#include <windows.h>

void AfxOleLockApp();
// At zero locks without user control: the main window is closed, or without one the message loop ends.
void AfxOleUnlockApp();
LONG AfxOleGetLockCount();
void AfxOleSetUserCtrl(BOOL bUserCtrl);
BOOL AfxOleGetUserCtrl();
