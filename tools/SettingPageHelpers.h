#pragma once
// Helpers the settings pages share: a colour key with its picker, and a check box over a
// switch of the settings object.
#include <windows.h>
#include "toolkit/CJColorPicker.h"

class CDialog;

namespace SettingPages
{
COLORREF ReadColor(const char* pszKey, COLORREF clrDefault);
int ReadInt(const char* pszKey, int nDefault);
void WriteInt(const char* pszKey, int nValue);
// A check box mirrors a BYTE switch: shown from the field, applied to field and key.
void ShowSwitch(CDialog* pPage, int nControl, BYTE bValue);
void ApplySwitch(CDialog* pPage, int nControl, const char* pszKey, BYTE& bField);
// An ask-once key stored inverted: a ticked box stores 0.
void ShowAskOnce(CDialog* pPage, int nControl, const char* pszKey);
void ApplyAskOnce(CDialog* pPage, int nControl, const char* pszKey);
// The note tree's font, as the Font buttons start from it.
LOGFONTA TreeFont();
}
