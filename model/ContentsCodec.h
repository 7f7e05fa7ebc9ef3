// The stored forms of the stream "Contents": the container zipped through two
// temporary files (unzipped through one), and zero-filled and Blowfish-encrypted in ECB mode.
// Failures throw (CZipException*, CFileException*, the cipher's texts); the
// temporary files are gone afterwards on every road.
#pragma once

#include <windows.h>
#include <functional>
#include <vector>
#include "framework/String.h"

class CFile;
typedef std::vector<BYTE> CByteVector;
// Writes the payload to the open "Content.all", or reads it from the ZIP entry.
typedef std::function<void(CFile&)> CPayloadFunc;

class CContentsCodec
{
public:
    // The payload becomes a ZIP file whose one entry is the payload, made
    // through strTempFolder + "Content.all" and + "Content.all.zip".
    static void Zip(CByteVector& payload, const CString& strTempFolder);
    // The ZIP file becomes the data of its first entry.
    static void Unzip(CByteVector& payload, const CString& strTempFolder);
    // As Zip, with the payload written straight into "Content.all" by
    // writePayload; returns the ZIP file.
    static CByteVector ZipFrom(const CString& strTempFolder, const CPayloadFunc& writePayload);
    // As Unzip, with the entry handed to readPayload as a file that inflates as it
    // is read, forward only; what readPayload leaves is read and checked after it.
    static void UnzipTo(const CByteVector& zip, const CString& strTempFolder, const CPayloadFunc& readPayload);

    // Zero-fills to the next multiple of 8, always by at least one byte, and
    // encrypts in place. The key is the passphrase's bytes (at most 56 count).
    static void Encrypt(CByteVector& payload, const CString& strPassphrase);
    // Zero-fills as Encrypt does and decrypts in place; what lies behind the
    // data decrypts to meaningless bytes.
    static void Decrypt(CByteVector& payload, const CString& strPassphrase);

    static size_t PaddedLength(size_t nLength) { return nLength - nLength % 8 + 8; }

    // Deletes what an interrupted zip or unzip left in strTempFolder.
    static void RemoveTempFiles(const CString& strTempFolder);

    static void WriteWholeFile(const CString& strPath, const CByteVector& bytes);
    static CByteVector ReadWholeFile(const CString& strPath);
};
