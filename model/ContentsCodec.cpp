/*
 * Turns a payload into its stored form and back. Zip and Unzip wrap ZipFrom and UnzipTo, handing
 * them a callback that copies between the payload and an open file, while a guard object owns the
 * temporary files. Encrypt and Decrypt both go through RunCipher and work in the caller's buffer.
 * The two pairs are independent: a reader of contents that are both encrypted and zipped decrypts
 * first, then unzips.
 */
#include "model/ContentsCodec.h"
#include "framework/File.h"
#include "model/Blowfish.h"
#include "model/ZipArchive.h"
#include "model/ZipEntryFile.h"

#include <algorithm>

namespace
{
const char* const kPayloadFile = "Content.all";
const char* const kZipFile = "Content.all.zip";
const DWORD kZipBufferSize = 65535;
const DWORD kExtractBufferSize = 1000000;

// Deletes the temporary files when it goes, whatever happened.
class CTempFilesGuard
{
public:
    explicit CTempFilesGuard(const CString& strFolder)
        : m_strFolder(strFolder), m_strPayload(strFolder + kPayloadFile), m_strZip(strFolder + kZipFile)
    {
    }
    // Runs during exception unwinding too. ZipFrom and UnzipTo declare the guard before the
    // archive, so the archive is destroyed first and the files are deleted last.
    ~CTempFilesGuard() { CContentsCodec::RemoveTempFiles(m_strFolder); }
    const CString m_strFolder;
    const CString m_strPayload;
    const CString m_strZip;
};

void RunCipher(CByteVector& payload, const CString& strPassphrase, bool bEncrypt)
{
    // Both directions grow the buffer: 13 bytes become 16, and 16 become 24. Decrypting 16 stored
    // bytes therefore also yields 24, the last 8 being no data. The true length is not recorded,
    // so the caller must find the end of the data itself.
    payload.resize(CContentsCodec::PaddedLength(payload.size()), 0);
    CBlowfish cipher(reinterpret_cast<const BYTE*>(static_cast<const char*>(strPassphrase)),
                     static_cast<UINT>(strPassphrase.GetLength()));
    UINT n = static_cast<UINT>(payload.size());
    if (bEncrypt)
        cipher.EncryptBuffer(payload.data(), payload.data(), n, CBlowfish::ECB);
    else
        cipher.DecryptBuffer(payload.data(), payload.data(), n, CBlowfish::ECB);
}

void WriteAll(CFile& file, const CByteVector& bytes)
{
    const UINT kChunk = 1u << 30;
    for (size_t nDone = 0; nDone < bytes.size();)
    {
        // Write takes a UINT count, so a large payload goes out in pieces of at most 1 GiB. An
        // empty one skips the loop and writes nothing.
        UINT n = static_cast<UINT>(std::min<size_t>(kChunk, bytes.size() - nDone));
        file.Write(bytes.data() + nDone, n);
        nDone += n;
    }
}

CByteVector ReadAll(CFile& file, const CString& strPath)
{
    ULONGLONG nLength = file.GetLength();
    // Read takes a UINT count; a longer file is refused here, before the casts below could cut its
    // length.
    if (nLength > static_cast<ULONGLONG>(static_cast<UINT>(-1)))
        AfxThrowFileException(CFileException::invalidFile, -1, strPath);
    CByteVector bytes(static_cast<size_t>(nLength));
    if (!bytes.empty() && file.Read(bytes.data(), static_cast<UINT>(bytes.size())) != bytes.size())
        AfxThrowFileException(CFileException::endOfFile, -1, strPath);
    return bytes;
}
} // namespace

void CContentsCodec::RemoveTempFiles(const CString& strTempFolder)
{
    // An extraction by earlier versions wrote the payload under its name + ".part" first.
    for (const char* pszName : {kPayloadFile, kZipFile, "Content.all.part"})
        ::DeleteFileA(strTempFolder + pszName);
}

void CContentsCodec::WriteWholeFile(const CString& strPath, const CByteVector& bytes)
{
    CFile file(strPath, CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive);
    WriteAll(file, bytes);
    file.Close();
}

CByteVector CContentsCodec::ReadWholeFile(const CString& strPath)
{
    CFile file(strPath, CFile::modeRead | CFile::shareDenyWrite);
    CByteVector bytes = ReadAll(file, strPath);
    file.Close();
    return bytes;
}

void CContentsCodec::Zip(CByteVector& payload, const CString& strTempFolder)
{
    // The swap comes only after ZipFrom has returned, so a failure leaves the payload as it was.
    CByteVector zip = ZipFrom(strTempFolder, [&payload](CFile& file) { WriteAll(file, payload); });
    payload.swap(zip);
}

void CContentsCodec::Unzip(CByteVector& payload, const CString& strTempFolder)
{
    // The payload is source and target at once. That works because UnzipTo has written it to disk
    // before the callback replaces it.
    UnzipTo(payload, strTempFolder, [&payload](CFile& file) { payload = ReadAll(file, file.GetFilePath()); });
}

CByteVector CContentsCodec::ZipFrom(const CString& strTempFolder, const CPayloadFunc& writePayload)
{
    CTempFilesGuard files(strTempFolder);
    {
        // The inner block ends this exclusive handle before AddFile needs to read the same path.
        CFile file(files.m_strPayload, CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive);
        writePayload(file);
        file.Close();
    }
    ::DeleteFileA(files.m_strZip);
    CZipArchive zip;
    try
    {
        zip.Open(files.m_strZip, CZipArchive::zipCreate, 9);
        if (!zip.AddFile(files.m_strPayload, -1, kZipBufferSize))
            throw new CZipException(CZipException::generic, files.m_strZip);
        zip.Close();
    }
    catch (...)
    {
        zip.Close(true);
        throw;
    }
    // The ZIP file is in memory before the guard's destructor deletes it from disk.
    return ReadWholeFile(files.m_strZip);
}

void CContentsCodec::UnzipTo(const CByteVector& zip, const CString& strTempFolder, const CPayloadFunc& readPayload)
{
    CTempFilesGuard files(strTempFolder);
    WriteWholeFile(files.m_strZip, zip);
    CZipArchive archive;
    try
    {
        archive.Open(files.m_strZip, CZipArchive::zipOpen, 0);
        if (archive.GetNoEntries() < 1)
            throw new CZipException(CZipException::badZipFile, files.m_strZip);
        // Read as it inflates: the payload is never written out or held whole here.
        CZipEntryFile payload(archive, 0);
        readPayload(payload);
        payload.Finish();
        archive.Close();
    }
    catch (...)
    {
        archive.Close(true);
        throw;
    }
}

void CContentsCodec::Encrypt(CByteVector& payload, const CString& strPassphrase)
{
    RunCipher(payload, strPassphrase, true);
}

void CContentsCodec::Decrypt(CByteVector& payload, const CString& strPassphrase)
{
    RunCipher(payload, strPassphrase, false);
}
