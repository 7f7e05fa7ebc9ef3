#pragma once
// The note a command was opened on, held across the command's own box (a question, a text
// box, a picker): after the box the command acts on that note, found again by the rule of
// CHeldNote, or says that it is gone.
#include "model/HeldNote.h"

class CNoteAcrossBox
{
public:
    CNoteAcrossBox(CXMLTree* pFolder, XMLelement* pNote);

    // After the box: the note, or NULL once "Note with name '...' not found." is said.
    XMLelement* Regain() const;
    CXMLTree* GetFolder() const { return m_held.GetFolder(); }

private:
    CHeldNote m_held;
    CString m_strName;
};
