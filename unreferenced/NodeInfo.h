#pragma once
// Two small pieces of the application's code that nothing uses: an empty node record and a
// routine that gives back its second argument.
#include <windows.h>

class CNodeInfo
{
public:
    virtual ~CNodeInfo() = default;
};

inline LPARAM SecondArgument(WPARAM, LPARAM lParam)
{
    return lParam;
}
