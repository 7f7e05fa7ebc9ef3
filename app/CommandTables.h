#pragma once
// The two fixed tables that finish start-up: every command's name for the shortcut manager,
// and every caption of the main menu for translation.
#include <windows.h>
#include "framework/String.h"

class CAcceleratorManager;
class CFrameWnd;
class CTranslator;

// Registers the command names (with the frame's keys where the table says so), rebuilds the
// frame's table and makes the default table. strSite is the home page's host, "www.velmora.example".
void RegisterCommandNames(CAcceleratorManager& manager, CFrameWnd* pFrame, const CString& strSite);
// Replaces every caption the table names by its translation; other items keep their text.
void TranslateMenuCaptions(HMENU hMenu, const CTranslator& translator, const CString& strSite);
// A context menu: every caption, of its sub-menus too, replaced by its own translation.
void TranslateContextMenu(HMENU hMenu, const CTranslator& translator);

// The number of rows of each table.
int GetCommandNameCount();
int GetMenuCaptionCount();
