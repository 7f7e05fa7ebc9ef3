// Texts that notes keep because their files (a shared folder's, a virtual note's) did not take
// them. They last only while the document is open; before it closes, and after a save, each is
// written once more, and the user is told which notes still hold one.
#pragma once

#include "framework/StringArray.h"

class CFolderList;
class CXMLTree;

namespace KeptTexts
{
// TRUE when every kept text reached its file, or the user, told which notes hold one, goes on.
BOOL MayBeDropped(CFolderList& folders);
// The same before one folder leaves the document.
BOOL MayBeDropped(CXMLTree& folder);
// After a save: the notes whose texts the document keeps but their files do not hold.
void TellAfterSave(CFolderList& folders);
// The warning's list of notes: one a line, at most kListedNotes and a line for the rest.
CString ListNotes(const CStringArray& aNotes);
enum { kListedNotes = 10 };
}
