// Large texts on the clipboard, for the pastes a note cannot hold.
#pragma once

#include <windows.h>
#include <initializer_list>
#include <string>

// nBytes of the letter as the clipboard's only text (CF_TEXT); FALSE when it cannot be put there.
bool PutClipboardText(HWND hOwner, size_t nBytes, char ch);

// What the views say of a paste that would make the note nMB megabytes.
std::string PasteTooLargeMessage(int nMB);

// The keys that paste into a note's editor.
struct PasteKeys
{
    const char* pszRoad;
    std::initializer_list<WORD> keys;
};
const PasteKeys kPasteKeys[] = {{"Ctrl+V", {VK_CONTROL, 'V'}}, {"Shift+Insert", {VK_SHIFT, VK_INSERT}}};
