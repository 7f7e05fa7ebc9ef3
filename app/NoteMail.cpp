/*
 * Sends one mail through the Simple MAPI library and packs a single file into a fresh archive.
 * Both methods report failure as FALSE with a text for the user in strError.
 */
#include "app/NoteMail.h"
#include "app/MailMsg.h"
#include "framework/Exception.h"
#include "model/ZipArchive.h"

const char* const CNoteMail::kPlaceholderAddress = "recipient@example.com";
CString CNoteMail::s_strLibrary = "mapi32.dll";

namespace
{
const DWORD kZipBufferSize = 65535;
}

BOOL CNoteMail::Send(const CString& strSubject, const CString& strBody, const CString& strAttachment,
                     CString& strError)
{
    CMailMsg mail(s_strLibrary);
    mail.SetTo(kPlaceholderAddress, "").SetSubject(strSubject).SetMessage(strBody);
    if (!strAttachment.IsEmpty())
        mail.AddAttachment(strAttachment, "File");
    BOOL bSent = mail.Send();
    strError = bSent ? CString() : mail.GetErrorText();
    return bSent;
}

BOOL CNoteMail::ZipFile(const CString& strPath, CString& strZip, CString& strError)
{
    strZip = strPath + ".zip";
    ::DeleteFileA(strZip);
    CZipArchive zip;
    try {
        zip.Open(strZip, CZipArchive::zipCreate, 9);
        BOOL bAdded = zip.AddFile(strPath, -1, kZipBufferSize);
        zip.Close();
        // A file that was not added falls through to the deletion at the end, so no archive
        // without it stays behind.
        if (bAdded)
            return TRUE;
        strError = "The file cannot be read into the archive:\n" + strPath;
    } catch (CException* e) {
        char szCause[512] = "";
        e->GetErrorMessage(szCause, sizeof szCause);
        // The exception is caught by pointer, so the handler has to free it once its text is
        // copied.
        e->Delete();
        // The archive is closed before the deletion below, which an open file would block.
        zip.Close(true);
        strError = "The archive cannot be made: " + CString(szCause) + "\n" + strZip;
    }
    ::DeleteFileA(strZip);
    return FALSE;
}
