// The radio-button choices of the export dialogs: which button of a group is checked or
// remembered, and the notes the scope buttons ("Selected Folder", "Selected Node",
// "All") start from in the running program.
#pragma once

#include <initializer_list>
#include "tools/NoteFilesRun.h"

class CWnd;

// The checked button of the group; the fallback when none is.
int CheckedButton(const CWnd& dlg, std::initializer_list<int> ids, int nFallback);
// The stored id when it is one of the group's, else the default.
int KnownButton(int nStored, std::initializer_list<int> ids, int nDefault);
// The start notes of the scope button's choice: the note tree's selected note, the
// current folder or every folder.
CNoteRefs ProgramStartNotes(int nScopeId);
