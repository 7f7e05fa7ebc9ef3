/*
 * Finds the folder tab strip below a frame window and reads its tabs with tab control messages.
 * These messages carry pointers that Windows does not translate between processes, so the buffers
 * are allocated in the strip's own process, filled from here, and copied back after the control
 * has answered.
 */
#include "TabStripReader.h"
#include <commctrl.h>
#include "mainwnd/TabToolbarCtrl.h"
#include "support/ProgramDriver.h"

namespace
{
// Returning FALSE ends the enumeration, so the first match is the one kept.
BOOL CALLBACK FindTabs(HWND hWnd, LPARAM lParam)
{
    char szClass[64] = {};
    ::GetClassNameA(hWnd, szClass, sizeof szClass);
    if (::GetDlgCtrlID(hWnd) == CTabToolbarCtrl::kTabCtrlId && lstrcmpiA(szClass, WC_TABCONTROLA) == 0) {
        *reinterpret_cast<HWND*>(lParam) = hWnd;
        return FALSE;
    }
    return TRUE;
}
}

HWND FindFolderTabs(HWND hFrame)
{
    HWND hTabs = nullptr;
    ::EnumChildWindows(hFrame, FindTabs, (LPARAM)&hTabs);
    return hTabs;
}

std::vector<std::string> ReadTabTexts(HWND hTabs)
{
    std::vector<std::string> texts;
    DWORD dwProcess = 0;
    ::GetWindowThreadProcessId(hTabs, &dwProcess);
    HANDLE hProcess = ::OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, dwProcess);
    if (!hProcess)
        return texts;
    const SIZE_T cchText = 260;
    // one block there: the item record, then its text buffer
    BYTE* pRemote = static_cast<BYTE*>(
        ::VirtualAllocEx(hProcess, nullptr, sizeof(TCITEMA) + cchText, MEM_COMMIT, PAGE_READWRITE));
    if (pRemote) {
        int nCount = (int)::SendMessageA(hTabs, TCM_GETITEMCOUNT, 0, 0);
        for (int i = 0; i < nCount; ++i) {
            TCITEMA item = {};
            item.mask = TCIF_TEXT;
            // This address is valid only in the strip's process; here it serves just as a target
            // for writing and reading that process's memory.
            item.pszText = reinterpret_cast<char*>(pRemote + sizeof(TCITEMA));
            // With at most 259 bytes asked for and read back, the last byte of the zeroed szText
            // stays zero and ends the string.
            item.cchTextMax = (int)cchText - 1;
            char szText[cchText] = {};
            SIZE_T nDone = 0;
            // The first failure ends the loop, so the result then holds only the texts of the tabs
            // before it.
            if (!::WriteProcessMemory(hProcess, pRemote, &item, sizeof item, &nDone) ||
                !::WriteProcessMemory(hProcess, item.pszText, szText, cchText, &nDone) ||
                !::SendMessageA(hTabs, TCM_GETITEMA, i, (LPARAM)pRemote) ||
                !::ReadProcessMemory(hProcess, item.pszText, szText, cchText - 1, &nDone))
                break;
            texts.push_back(szText);
        }
        ::VirtualFreeEx(hProcess, pRemote, 0, MEM_RELEASE);
    }
    ::CloseHandle(hProcess);
    return texts;
}

RECT ReadTabRect(HWND hTabs, int nTab)
{
    RECT rc = {};
    DWORD dwProcess = 0;
    ::GetWindowThreadProcessId(hTabs, &dwProcess);
    HANDLE hProcess = ::OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, dwProcess);
    if (!hProcess)
        return rc;
    {
        // The inner block ends the buffer's life before hProcess, which it was built with, is
        // closed.
        RemoteBuffer buffer(hProcess, sizeof rc);
        if (::SendMessageA(hTabs, TCM_GETITEMRECT, nTab, (LPARAM)buffer.At(0)))
            buffer.Read(&rc, sizeof rc);
    }
    ::CloseHandle(hProcess);
    return rc;
}
