#pragma once
// An icon handle as the bytes of an ".ico" file: one image of 32-bit colour with its
// alpha channel and the AND mask, so that the file loads back with its transparency.
#include <windows.h>
#include <vector>
#include "framework/String.h"

// Empty when the handle is no icon.
std::vector<BYTE> IconToIcoBytes(HICON hIcon);
// Writes the file through a temporary beside it, put in place only when it was written whole;
// an existing file of that name is replaced only when asked. FALSE, nothing changed, on failure.
BOOL WriteIconFile(HICON hIcon, const CString& strPath, BOOL bReplace);
// The icon at nIndex of the file (an .ico, .exe or .dll), or null when the file holds none there.
HICON ExtractIconFromFile(const CString& strFile, int nIndex);

class CWnd;
// The shell's icon chooser (PickIconDialog); tests put their own in its place.
extern int (*g_pfnPickIconDialog)(CWnd* pOwner, char* pszPath, UINT nChars, int& nIndex);
// The chooser opened on the file and icon last chosen (the section's "m_pszCurrentFile" and
// "m_dwCurrentIndex"): TRUE once the user confirmed a choice, which is kept as the last chosen.
// A chooser that cannot open is said to the user, and is FALSE as a cancel is.
BOOL ChooseIcon(CWnd* pOwner, const char* pszSection, CString& strFile, int& nIndex);
