/*
 * Keeps a note findable across a modal box, copying its name beforehand so that the message can
 * still name a note that has gone.
 */
#include "mainwnd/NoteAcrossBox.h"
#include "mainwnd/NoteTreeHooks.h"
#include "model/XMLelement.h"

CNoteAcrossBox::CNoteAcrossBox(CXMLTree* pFolder, XMLelement* pNote)
    : m_held(pFolder, pNote), m_strName(pNote ? pNote->GetValue("name") : CString())
{
}

XMLelement* CNoteAcrossBox::Regain() const
{
    XMLelement* pNote = m_held.GetCheckedRereadingFolder();
    if (!pNote)
        CNoteTreeHooks::pfnShowInformation(CHeldNote::NotFoundText(m_strName));
    return pNote;
}

