// A note's text as the exports write it, and the rule for a walk over many notes whose
// password boxes may let the notes change under it.
#pragma once

#include <functional>
#include "framework/String.h"

class CXMLTree;
class XMLelement;

// The stored text of a plain-text, HTML or rich-text note; empty for any other type.
CString StoredNoteBody(CXMLTree& folder, XMLelement* pNote);
// The stored text, unless the note is under a view password that is not given now (it is
// asked for as selecting the note asks): then the text that stands for a locked note, and
// *pbLocked is set. Throws CNoteGoneUnderBox when the note or its folder is no more after
// the password box.
CString ExportedNoteBody(CXMLTree& folder, XMLelement* pNote, BOOL* pbLocked = nullptr);

// The walk's notes cannot be trusted after a box under which a note went away.
struct CNoteGoneUnderBox
{
    CString strName;
};

// Runs a walk over notes that asks for passwords: when a note went away under a box, the
// walk stops there, "Note with name '...' not found." is said, and the result is FALSE.
BOOL RunNoteWalk(const std::function<BOOL()>& walk);
