// The pieces of a directory path as the shared folder's directories are handled:
// the trailing backslash taken off or put on, the last component and the parent, and
// a path below a directory that moved.
#pragma once

#include "framework/String.h"

// "C:\S\00001\\" gives "C:\S\00001": every trailing backslash off.
CString WithoutTrailingSlash(const CString& strDir);
// "C:\S\00001" gives "C:\S\00001\"; a path already ending in one, and the empty
// path, are kept as they are.
CString WithTrailingSlash(const CString& strDir);
// "C:\S\00001\00002\" and "C:\S\00001\00002" give "00002".
CString LastComponent(const CString& strDir);
// "C:\S\00001\00002\" and "C:\S\00001\00002" give "C:\S\00001\"; empty when the
// path has no backslash before its last component.
CString ParentDirectory(const CString& strDir);
// The two paths name the same directory, compared as the file system does, each with or
// without its trailing backslash; the empty path names none.
bool IsSameDirectory(const CString& strDir, const CString& strOther);
// strPath is strDir or lies below it, compared as the file system does; never below the
// empty path.
bool IsAtOrBelow(const CString& strPath, const CString& strDir);
// strPath as it is once strFrom moved to strTo: "C:\S\00002\00000\" from "C:\S\00002\" to
// "C:\S\00001\" gives "C:\S\00001\00000\"; a path not at or below strFrom is kept.
CString MovedPath(const CString& strPath, const CString& strFrom, const CString& strTo);
