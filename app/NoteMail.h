#pragma once
// What the mail commands hand to the user's mail program: a mail to one placeholder recipient,
// which the user replaces in the mail program, with at most one attached file titled "File";
// and the archive of one file that goes with the zipped mails.
#include <windows.h>
#include "framework/String.h"

class CNoteMail
{
public:
    // The recipient every mail is addressed to.
    static const char* const kPlaceholderAddress;
    // The Simple MAPI library the mails go through.
    static CString s_strLibrary;

    // FALSE when the mail program did not take the mail; strError then tells why, and is empty
    // when the user cancelled it.
    static BOOL Send(const CString& strSubject, const CString& strBody, const CString& strAttachment,
                     CString& strError);
    // The file's path + ".zip", made afresh, holding the file as its one entry; FALSE with the
    // cause (naming the archive) when it cannot be made.
    static BOOL ZipFile(const CString& strPath, CString& strZip, CString& strError);
};
