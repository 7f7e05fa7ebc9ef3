#pragma once
// Keystrokes sent through the system's keyboard events.
#include "framework/Types.h"

class CString;

// Every character as a press and release of its key, wrapped in Shift where it needs it.
void TypeText(const CString& strText);
void PressKeyOfChar(char ch, BOOL bDown);
void ToggleNumLock();
void ToggleCapsLock();
void ToggleScrollLock();
void PressCtrl(BOOL bDown);
void PressShift(BOOL bDown);
void PressAlt(BOOL bDown);
