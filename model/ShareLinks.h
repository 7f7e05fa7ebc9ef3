// Links inside a shared folder's directory. A directory or file there that is a symbolic link,
// a junction or another reparse point, or that the file system resolves to another place, is
// no part of the share: it is never a note, and nothing is read, written or deleted through
// it. Each one met is said once, naming it.
#pragma once

#include "framework/String.h"

class CShareLinks
{
public:
    // The entry (a file, or a directory with or without its trailing backslash) leads
    // elsewhere than to its own place in its parent directory.
    static BOOL IsLink(const CString& strEntry);
    // A shared folder's directory, read by pFolder: the files below it are checked before
    // they are read or written (Refuses). A folder has one directory at a time.
    static void OpenRoot(const void* pFolder, const CString& strRoot);
    static void CloseRoot(const void* pFolder);
    // strPath lies below an open shared folder's directory and leads elsewhere through a
    // link, in any part of it below that directory: nothing may be read from or written to
    // it. bWriting: a missing file is made first, so that a dangling link does not make one
    // elsewhere (which the file system tells only then).
    static BOOL Refuses(const CString& strPath, BOOL bWriting);
    // Refuses for a read whose caller has read the entry's attributes already (as
    // GetFileAttributes gives them; INVALID_FILE_ATTRIBUTES when nothing is there).
    static BOOL RefusesRead(const CString& strPath, DWORD dwAttributes);
    // The directory, or a directory or file anywhere below it (links are not followed), is a
    // link: deleting it would delete what the link leads to. strLink names the first one.
    static BOOL HoldsLink(const CString& strDir, CString& strLink);
    // The message for a link: it names the entry and says it is left alone.
    static CString LinkText(const CString& strEntry);
    // Says, once for each path, that it is a link and left alone.
    static void Say(const CString& strEntry);
};
