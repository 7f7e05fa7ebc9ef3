#pragma once
// An in-memory template of an empty child dialog: no menu, class or title.
#include <windows.h>

#pragma pack(push, 2)
struct EmptyChildTemplate
{
    DLGTEMPLATE dlg;
    WORD menu = 0, cls = 0, title = 0;
};
#pragma pack(pop)
