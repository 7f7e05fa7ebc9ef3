/*
 * Reads another document's folders in stages: open its storage, take the two switches from
 * "CommonInformation", load "Contents", then decrypt and unzip as the switches say. Both the
 * zipped and the plain road end in the same readFolders callback, which parses the records and
 * checks what lies behind them. Failures become a message in strError, and exceptions caught by
 * pointer are deleted here.
 */
#include "model/DocumentFolderReader.h"
#include "framework/Archive.h"
#include "framework/DamagedFileException.h"
#include "framework/Exception.h"
#include "framework/MemFile.h"
#include "framework/OleDocument.h"
#include "framework/TooLargeException.h"
#include "model/ContentsCodec.h"
#include "model/DocumentHooks.h"
#include "model/FolderList.h"
#include "model/NoteTextLimit.h"
#include "model/StreamEnd.h"

#include <ole2.h>

namespace
{
// Releases the storage on each return path of Read; p stays null when opening threw.
struct CStorageRef
{
    IStorage* p = nullptr;
    ~CStorageRef()
    {
        if (p)
            p->Release();
    }
};

// The whole stream; FALSE when it is missing or cannot be read.
BOOL ReadStreamBytes(IStorage* pStorage, const wchar_t* pszName, CByteVector& bytes, ULONG nMax)
{
    IStream* pStream = nullptr;
    // Compound files require exclusive sharing for a stream, even one opened just to read.
    if (FAILED(pStorage->OpenStream(pszName, nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0, &pStream)))
        return FALSE;
    STATSTG stat = {};
    // The size must be strictly below nMax. Both callers pass limits under 2 GiB, so the later
    // casts to ULONG and UINT lose nothing.
    BOOL bRead = SUCCEEDED(pStream->Stat(&stat, STATFLAG_NONAME)) && stat.cbSize.QuadPart < nMax;
    if (bRead) {
        bytes.resize(static_cast<size_t>(stat.cbSize.QuadPart));
        ULONG nRead = 0;
        bRead = bytes.empty() || (SUCCEEDED(pStream->Read(bytes.data(), (ULONG)bytes.size(), &nRead))
                                  && nRead == bytes.size());
    }
    pStream->Release();
    return bRead;
}

// Reading the folders shows the progress bar; it goes whatever the end of the read.
struct CProgressHider
{
    ~CProgressHider() { CDocumentHooks::pfnShowProgress(FALSE); }
};

CString Cause(CException* e)
{
    char szCause[512] = {};
    if (!e->GetErrorMessage(szCause, sizeof szCause) || !szCause[0])
        return "its contents are damaged";
    // The final full stop and line break go, because callers put the cause inside a sentence and
    // add their own full stop.
    return CString(szCause).TrimRight(". \r\n");
}

// The message of an exception that names a file, naming this one; the exception is deleted.
template <class TException>
CString CauseNamingFile(TException* e, const CString& strPath)
{
    e->m_strFileName = strPath;
    // The text is taken after the name is set and before the exception is deleted.
    CString strCause = Cause(e) + ".";
    e->Delete();
    return strCause;
}
}

CDocumentFolderReader::EResult CDocumentFolderReader::Read(const CString& strPath, CFolderList& folders,
                                                            CString& strError)
{
    CStorageRef storage;
    try {
        storage.p = COleDocument::OpenStorageFile(strPath);
    } catch (CDamagedFileException* e) {
        strError = Cause(e) + ".";
        e->Delete();
        return kFailed;
    } catch (CException* e) {
        // Any other failure to open gets one general message, so the exception's own text is
        // dropped.
        e->Delete();
        strError.Format("%s cannot be read: it is missing, in use or not a Velmora document.", (const char*)strPath);
        return kFailed;
    }
    // The switches lead the common information: its version, encrypted, then compressed
    // from version 2 on. A damaged record reads as neither, as the document's own load does.
    CByteVector info;
    BOOL bEncrypted = FALSE, bCompressed = FALSE;
    if (ReadStreamBytes(storage.p, L"CommonInformation", info, 0x10000000) && info.size() >= 5) {
        // The version is stored low byte first. Bytes 02 00 00 00 01 01 mean version 2, encrypted
        // and compressed; with version 1 the sixth byte is ignored.
        int nVersion = info[0] | info[1] << 8 | info[2] << 16 | info[3] << 24;
        if (nVersion >= 1 && nVersion <= 3) {
            bEncrypted = info[4] != 0;
            bCompressed = nVersion > 1 && info.size() >= 6 && info[5] != 0;
        }
    }
    CByteVector contents;
    if (!ReadStreamBytes(storage.p, L"Contents", contents, 0x7FFFFFF0) || contents.empty()) {
        strError.Format("%s holds no folders that can be read.", (const char*)strPath);
        return kFailed;
    }
    CString strPassphrase;
    // An empty passphrase counts as cancelling, so strError stays untouched.
    if (bEncrypted && (!CDocumentHooks::pfnAskPassphrase(strPassphrase) || strPassphrase.IsEmpty()))
        return kCancelled;
    // Behind the records of decrypted contents: the zero fill, then what the decryption adds.
    ULONGLONG nFill = 0;
    // nFill is captured by reference, since its value is set only after this lambda is made.
    // bNoFlushOnDelete covers an exception leaving the archive, Abort the normal end.
    auto readFolders = [&folders, &nFill](CFile& file) {
        CArchive ar(&file, CArchive::load | CArchive::bNoFlushOnDelete);
        ar.SetMaxStringLength(MaxNoteTextBytes());
        folders.SerializeFolders(ar, 1, "Contents");
        CheckStreamEnd(ar, "Contents", nFill);
        ar.Abort();
    };
    CProgressHider hider;
    try {
        if (bEncrypted) {
            const size_t nStored = contents.size();
            CContentsCodec::Decrypt(contents, strPassphrase);
            // For 13 bytes stored as 16, Decrypt grows the buffer to 24, so nFill is 24 - 16 + 8 =
            // 16: up to 8 bytes of zero fill and 8 that decryption added. Zipped contents need
            // none, as the ZIP entry ends with its own data.
            nFill = bCompressed ? 0 : contents.size() - nStored + 8;
        }
        if (bCompressed) {
            CContentsCodec::UnzipTo(contents, CDocumentHooks::pfnGetTempFolder(), readFolders);
        } else {
            CMemFile file(contents.data(), static_cast<UINT>(contents.size()));
            readFolders(file);
        }
        return kRead;
    } catch (CTooLargeException* e) {
        // These two types come before CException because they carry a file name to replace; the
        // helper also deletes them.
        strError = CauseNamingFile(e, strPath);
    } catch (CDamagedFileException* e) {
        strError = CauseNamingFile(e, strPath);
    } catch (CException* e) {
        // Decrypt does not report a wrong passphrase. It shows only as unreadable data later on,
        // so the message offers both causes.
        strError.Format(bEncrypted ? "%s cannot be read: the passphrase is wrong or %s."
                                   : "%s cannot be read: %s.",
                        (const char*)strPath, (const char*)Cause(e));
        e->Delete();
    } catch (...) {
        // Catches what is not a CException pointer, such as the texts the cipher throws.
        strError.Format(bEncrypted ? "%s cannot be read: the passphrase is wrong or its contents are damaged."
                                   : "%s cannot be read: its contents are damaged.",
                        (const char*)strPath);
    }
    return kFailed;
}
