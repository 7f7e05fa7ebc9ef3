/*
 * Chains the changes of one command through a single stored answer: a call acts only while that
 * answer is good, then leaves its own result there. Changes made before a failure are not undone,
 * and Report belongs after the last change.
 */
#include "mainwnd/NotePropertyChange.h"
#include "mainwnd/NoteTreeHooks.h"
#include "model/XMLTree.h"
#include "model/XMLelement.h"

CNotePropertyChange::CNotePropertyChange(CXMLTree& folder) : m_folder(folder)
{
}

void CNotePropertyChange::Add(XMLelement* pNote, const char* pszProperty, const CString& strValue)
{
    if (m_answer)
        m_answer = CNoteStore(m_folder).SetProperty(pNote, pszProperty, strValue);
}

void CNotePropertyChange::Remove(XMLelement* pNote, const char* pszProperty)
{
    if (m_answer && pNote->m_properties.Find(pszProperty))
        m_answer = CNoteStore(m_folder).RemoveProperty(pNote, pszProperty);
}

void CNotePropertyChange::MoveSelectedMark(XMLelement* pTo, XMLelement* pFrom)
{
    CString strFailure;
    // The folder reports failure as FALSE plus a text, so it is turned into a store answer that
    // Report can say.
    if (m_answer && !m_folder.MoveSelectedMark(pTo, pFrom, &strFailure))
        m_answer = {CNoteStore::Answer::kFailed, strFailure};
}

BOOL CNotePropertyChange::Report() const
{
    CNoteTreeHooks::Say(m_answer);
    return m_answer ? TRUE : FALSE;
}
