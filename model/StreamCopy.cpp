/*
 * Copies bytes between a file and an IStream through one 64 KB buffer. Both directions loop until
 * a read yields nothing, and only that end counts as success. Every other way out fills strError
 * through Failure, closes the file and returns FALSE.
 */
#include "model/StreamCopy.h"
#include <vector>

namespace
{
// Takes Win32 error codes and HRESULTs alike; a code the system has no text for becomes its
// number.
CString SystemText(DWORD dwError)
{
    // The system allocates the buffer and stores its address here, so it must be released with
    // LocalFree.
    char* pszText = nullptr;
    ::FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                     nullptr, dwError, 0, (LPSTR)&pszText, 0, nullptr);
    CString strText = pszText ? CString(pszText) : CString();
    if (pszText)
        ::LocalFree(pszText);
    strText.TrimRight();
    if (strText.IsEmpty())
        strText.Format("error %lu", dwError);
    return strText;
}

CString Failure(const char* pszWhat, const CString& strPath, DWORD dwError)
{
    return CString(pszWhat) + " \"" + strPath + "\": " + SystemText(dwError);
}
}

BOOL StreamCopy::FileToStream(const CString& strPath, IStream* pStream, CString& strError)
{
    HANDLE hFile = ::CreateFileA(strPath, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (hFile == INVALID_HANDLE_VALUE) {
        strError = Failure("Cannot open", strPath, ::GetLastError());
        return FALSE;
    }
    // A file of 150,000 bytes goes over as 65,536, 65,536 and 18,928 bytes, and the fourth read
    // returns 0 and ends the loop.
    std::vector<char> piece(kPieceSize);
    BOOL bDone = FALSE;
    for (;;) {
        DWORD dwRead = 0;
        if (!::ReadFile(hFile, piece.data(), kPieceSize, &dwRead, nullptr)) {
            strError = Failure("Cannot read", strPath, ::GetLastError());
            break;
        }
        if (dwRead == 0) {
            bDone = TRUE;
            break;
        }
        ULONG nWritten = 0;
        HRESULT hr = pStream->Write(piece.data(), dwRead, &nWritten);
        // A stream may report success and still take fewer bytes; that is treated as a full disk.
        if (FAILED(hr) || nWritten != dwRead) {
            strError = Failure("Cannot store", strPath, FAILED(hr) ? (DWORD)hr : ERROR_DISK_FULL);
            break;
        }
    }
    ::CloseHandle(hFile);
    return bDone;
}

BOOL StreamCopy::StreamToFile(IStream* pStream, const CString& strPath, CString& strError)
{
    // "a.png" is written as "a.png.~part" in the same folder; CREATE_ALWAYS overwrites a part file
    // left from before.
    CString strPart = strPath + ".~part";
    HANDLE hFile = ::CreateFileA(strPart, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (hFile == INVALID_HANDLE_VALUE) {
        strError = Failure("Cannot create", strPart, ::GetLastError());
        return FALSE;
    }
    std::vector<char> piece(kPieceSize);
    BOOL bDone = FALSE;
    for (;;) {
        ULONG nRead = 0;
        HRESULT hr = pStream->Read(piece.data(), kPieceSize, &nRead);
        if (FAILED(hr)) {
            strError = Failure("Cannot read the attachment for", strPath, (DWORD)hr);
            break;
        }
        if (nRead == 0) {
            bDone = TRUE;
            break;
        }
        DWORD dwWritten = 0;
        if (!::WriteFile(hFile, piece.data(), nRead, &dwWritten, nullptr)) {
            strError = Failure("Cannot write", strPath, ::GetLastError());
            break;
        }
        if (dwWritten != nRead) {
            strError = Failure("Cannot write", strPath, ERROR_DISK_FULL);
            break;
        }
    }
    // The handle is closed in every case, and before the move, because it was opened without
    // sharing. A failed close matters only after a complete copy; otherwise the first error text
    // stays.
    if (!::CloseHandle(hFile) && bDone) {
        strError = Failure("Cannot write", strPath, ::GetLastError());
        bDone = FALSE;
    }
    if (bDone && !::MoveFileExA(strPart, strPath, MOVEFILE_REPLACE_EXISTING)) {
        strError = Failure("Cannot replace", strPath, ::GetLastError());
        bDone = FALSE;
    }
    // After a failure at any step the unfinished part file is removed.
    if (!bDone)
        ::DeleteFileA(strPart);
    return bDone;
}
