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
    // they are read, written or deleted (Open, Delete). A folder has one directory at a time.
    static void OpenRoot(const void* pFolder, const CString& strRoot);
    static void CloseRoot(const void* pFolder);
    // What a file is opened for: reading (it must be there, readers may share it), writing
    // (made when missing, not emptied; nobody shares it) or deleting.
    enum EUse { kRead, kWrite, kDelete };
    // Opens the file and checks the file opened, not its path a moment before: below an open
    // shared folder's directory, a file reached through a link in any part of its path is closed
    // again and said, and INVALID_HANDLE_VALUE is returned with ERROR_CANT_ACCESS_FILE (a file
    // made for it is deleted again; a missing file's name taken is a link to nowhere).
    // Elsewhere it is opened as it is, links followed. A file another program holds a moment
    // is waited for (CFileHeldAMoment).
    static HANDLE Open(const CString& strPath, EUse use);
    // Deletes the file through a handle checked as Open checks it: TRUE once it is gone.
    static BOOL Delete(const CString& strPath);
    // The directory, or a directory or file anywhere below it (links are not followed), is a
    // link: deleting it would delete what the link leads to. strLink names the first one.
    static BOOL HoldsLink(const CString& strDir, CString& strLink);
    // The message for a link: it names the entry and says it is left alone.
    static CString LinkText(const CString& strEntry);
    // Says, once for each path, that it is a link and left alone.
    static void Say(const CString& strEntry);
};
