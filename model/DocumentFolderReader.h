// The folders of another document file, read through that file's own storage into a
// list of their own: the open document, its storage, the program's encryption and
// compression switches and its passphrase stay as they were.
#pragma once

#include "framework/String.h"

class CFolderList;

class CDocumentFolderReader
{
public:
    enum EResult { kRead, kCancelled, kFailed };
    // kRead with the file's folders (and nothing else) in the list, which is replaced;
    // kCancelled when the passphrase was not given; kFailed with the cause, naming the
    // file, in strError.
    static EResult Read(const CString& strPath, CFolderList& folders, CString& strError);
};
