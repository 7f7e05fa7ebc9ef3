#include "mainwnd/NotePropertyChange.h"
#include "mainwnd/NoteTreeHooks.h"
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
    CString strFailure;
    if (!folder.MoveSelectedMark(pTo, pFrom, &strFailure) && m_strError.IsEmpty())
        m_strError = strFailure;
}

BOOL CNotePropertyChange::Report() const
{
    if (m_strError.IsEmpty())
        return TRUE;
    CNoteTreeHooks::pfnShowWarning(m_strError, "Warning");
    return FALSE;
}
