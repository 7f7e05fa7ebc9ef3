// Puts the current folder back at the end of a test: a file chosen in a common dialog
// makes its folder the current one, and later tests expect the first again.
#pragma once

#include <windows.h>

class CurrentFolderKeeper
{
public:
    CurrentFolderKeeper() { ::GetCurrentDirectoryA(sizeof m_szFolder, m_szFolder); }
    ~CurrentFolderKeeper() { ::SetCurrentDirectoryA(m_szFolder); }

private:
    char m_szFolder[MAX_PATH] = {};
};
