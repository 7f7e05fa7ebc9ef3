#pragma once
// A user-defined external tool of the Tools menu, and its file "ExternalTools.ini".
#include <windows.h>
#include "framework/String.h"
#include "framework/TypedPtrArray.h"
#include "framework/PtrArray.h"

class CMenu;

class CExternalTool
{
public:
    CExternalTool();

    // Opens the command through the shell with the arguments; FALSE when that fails.
    BOOL Run() const;
    // The Tools menu text: the title, and the hot key after a tab when there is one.
    CString GetMenuText() const;

    CString m_sTitle;
    CString m_sCommand;
    CString m_sArguments;
    CString m_sHotKeyText;
    WORD m_wKeyCode;     // 0 = no hot key
    WORD m_wModifiers;   // hot-key control flags: Shift 1, Ctrl 2, Alt 4, extended 8
};

typedef CTypedPtrArray<CPtrArray, CExternalTool*> CExternalToolArray;

// The tools menu's first item opens the editor; tools follow as commands from this id.
const UINT ID_EXTERNAL_TOOL_FIRST = 40000;
const UINT ID_EXTERNAL_TOOL_LAST = 40100;

// Appends the tools of the file; FALSE when it cannot be read (tools read so far stay).
BOOL ReadExternalToolsFile(const CString& strPath, CExternalToolArray& aTools);
// Replaces the file with the tools; FALSE when it could not be written completely.
BOOL WriteExternalToolsFile(const CString& strPath, const CExternalToolArray& aTools);
void DeleteExternalTools(CExternalToolArray& aTools);
// Keeps the menu's first item and lists the tools after a separator.
void FillExternalToolsMenu(CMenu& menu, const CExternalToolArray& aTools);
