// Large texts on the clipboard, for the pastes a note cannot hold.
#pragma once

#include <windows.h>
#include <string>

// nBytes of the letter as the clipboard's only text (CF_TEXT); FALSE when it cannot be put there.
bool PutClipboardText(HWND hOwner, size_t nBytes, char ch);

// What the views say of a paste that would make the note nMB megabytes.
std::string PasteTooLargeMessage(int nMB);
