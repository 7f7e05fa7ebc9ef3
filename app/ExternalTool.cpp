/*
 * Stores the user's external tools as a text file, starts a tool through the shell and lists the
 * tools in a menu. The file holds a version line and then five lines per tool, and the reader and
 * the writer must agree on that order. The array owns heap-allocated tools, which
 * DeleteExternalTools frees. Menu commands are numbered by array index, so the menu has to be
 * refilled after the array changes.
 */
#include "app/ExternalTool.h"
#include "app/FolderHelpers.h"
#include <shellapi.h>
#include <stdlib.h>
#include "framework/Menu.h"
#include "framework/StdioFile.h"

namespace {

const char kFileVersionLine[] = "1.1";

}  // namespace

CExternalTool::CExternalTool() : m_wKeyCode(0), m_wModifiers(0) {}

BOOL CExternalTool::Run() const
{
    HINSTANCE h = ::ShellExecuteA(nullptr, nullptr, m_sCommand, m_sArguments, "", SW_SHOW);
    // ShellExecute returns no real instance handle: a value above 32 means success, a lower one is
    // an error code.
    return (INT_PTR)h > 32;
}

CString CExternalTool::GetMenuText() const
{
    if (m_sHotKeyText.IsEmpty())
        return m_sTitle;
    // The tab makes Windows set the hot key in the menu's right-hand column.
    return m_sTitle + "\t        " + m_sHotKeyText;
}

BOOL ReadExternalToolsFile(const CString& strPath, CExternalToolArray& aTools)
{
    CStdioFile file;
    if (!file.Open(strPath, CFile::modeRead | CFile::shareDenyWrite | CFile::typeText))
        return FALSE;
    try {
        CString line;
        // Read only to step past it; its value is not checked.
        file.ReadString(line);  // the format version
        while (file.ReadString(line)) {
            CExternalTool* pTool = new CExternalTool;
            pTool->m_sTitle = line;
            CString numbers;
            file.ReadString(pTool->m_sCommand);
            file.ReadString(pTool->m_sArguments);
            file.ReadString(pTool->m_sHotKeyText);
            file.ReadString(numbers);
            // "65 2" gives key code 65 and modifiers 2, as atoi skips the leading blank of " 2".
            // Without a blank the whole line is the key code and the modifiers are 0.
            int blank = numbers.Find(' ');
            pTool->m_wKeyCode = (WORD)atoi(blank < 0 ? (const char*)numbers : (const char*)numbers.Left(blank));
            pTool->m_wModifiers = (WORD)(blank < 0 ? 0 : atoi(numbers.Mid(blank)));
            aTools.Add(pTool);
        }
        file.Close();
    } catch (CException* e) {
        e->Delete();
        return FALSE;
    }
    return TRUE;
}

BOOL WriteExternalToolsFile(const CString& strPath, const CExternalToolArray& aTools)
{
    CString strText = CString(kFileVersionLine) + "\r\n";
    for (int i = 0; i < aTools.GetSize(); ++i) {
        const CExternalTool* p = aTools[i];
        CString numbers;
        numbers.Format("%d %d\r\n", p->m_wKeyCode, p->m_wModifiers);
        strText += p->m_sTitle + "\r\n" + p->m_sCommand + "\r\n" + p->m_sArguments + "\r\n" + p->m_sHotKeyText +
                   "\r\n" + numbers;
    }
    // written whole beside it, then put in its place: another program saving it at the same
    // moment neither blocks this one nor leaves half a file
    return ReplaceFileBytes(strPath, strText);
}

void DeleteExternalTools(CExternalToolArray& aTools)
{
    for (int i = 0; i < aTools.GetSize(); ++i)
        delete aTools[i];
    // The pointers are dangling by now, so the array is emptied before it can be used again.
    aTools.RemoveAll();
}

void FillExternalToolsMenu(CMenu& menu, const CExternalToolArray& aTools)
{
    // Deleting position 1 moves the later items up, so the same position is deleted until only the
    // first item is left.
    while (menu.GetMenuItemCount() > 1)
        menu.DeleteMenu(1, MF_BYPOSITION);
    if (aTools.GetSize() == 0)
        return;
    menu.AppendMenu(MF_SEPARATOR);
    for (int i = 0; i < aTools.GetSize(); ++i)
        menu.AppendMenu(MF_STRING, ID_EXTERNAL_TOOL_FIRST + i, aTools[i]->GetMenuText());
}
