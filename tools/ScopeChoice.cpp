/*
 * Turns radio buttons into export choices: one helper reads a group's checked button, one
 * validates a stored id, and the last maps a scope button to the notes an export starts from.
 */
#include "tools/ScopeChoice.h"
#include "framework/Wnd.h"
#include "mainwnd/LeftDlg.h"
#include "model/DocumentHooks.h"
#include "resources/NoteToolIds.h"

int CheckedButton(const CWnd& dlg, std::initializer_list<int> ids, int nFallback)
{
    for (int nId : ids)
        if (dlg.IsDlgButtonChecked(nId))
            return nId;
    return nFallback;
}

int KnownButton(int nStored, std::initializer_list<int> ids, int nDefault)
{
    for (int nId : ids)
        if (nId == nStored)
            return nId;
    return nDefault;
}

CNoteRefs ProgramStartNotes(int nScopeId)
{
    CFolderList* pFolders = CDocumentHooks::pfnGetFolders();
    if (!pFolders)
        return CNoteRefs();
    // An id other than the folder and all buttons, even an unknown one, counts as the selected
    // note.
    EExportScope scope = nScopeId == IDC_SCOPE_FOLDER ? EExportScope::kCurrentFolder
                         : nScopeId == IDC_SCOPE_ALL  ? EExportScope::kAllFolders
                                                      : EExportScope::kSelectedNote;
    // Without a live tree window there is no selection to read, and null is passed on.
    XMLelement* pSelected = g_pLeftDlg && g_pLeftDlg->m_tree.GetSafeHwnd() ? g_pLeftDlg->m_tree.GetSelectedNote() : nullptr;
    return ScopeStartNotes(*pFolders, scope, pSelected);
}
