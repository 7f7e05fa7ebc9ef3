#include "mainwnd/NotePropertyChange.h"
#include "mainwnd/NoteTreeHooks.h"
#include "model/NoteDirectoryFiles.h"
#include "model/XMLTree.h"
#include "model/XMLelement.h"

void CNotePropertyChange::Add(XMLelement* pNote, const char* pszProperty, const CString& strValue)
{
    CString strPath;
    if (!pNote->AddProperty(pszProperty, strValue, FALSE, &strPath) && m_strError.IsEmpty())
        m_strError = "Cannot write the file " + strPath;
}

void CNotePropertyChange::Remove(XMLelement* pNote, const char* pszProperty)
{
    CString strPath;
    if (!pNote->RemoveProperty(pszProperty, FALSE, &strPath) && m_strError.IsEmpty())
        m_strError = "Cannot delete the file " + strPath;
}

void CNotePropertyChange::MoveSelectedMark(CXMLTree& folder, XMLelement* pTo, XMLelement* pFrom)
{
    CString strPath;
    if (folder.MoveSelectedMark(pTo, pFrom, &strPath) || !m_strError.IsEmpty())
        return;
    // the mark's file is written for the note it moves to, deleted for the others
    BOOL bWritten = pTo && strPath == pTo->GetValue("share_path") + NoteDirectoryFiles::kSelect;
    m_strError = (bWritten ? "Cannot write the file " : "Cannot delete the file ") + strPath;
}

BOOL CNotePropertyChange::Report() const
{
    if (m_strError.IsEmpty())
        return TRUE;
    CNoteTreeHooks::pfnShowWarning(m_strError, "Warning");
    return FALSE;
}
