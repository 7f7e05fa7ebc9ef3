/*
 * Passes calls on to m_file and turns a CException thrown by its reads and writes into FALSE, 0 or
 * an empty string. A storage is opened first, then a stream; m_bStreamOpen records that OpenStream
 * succeeded, and WriteString refuses to work without it. Both copy methods use m_file for their
 * own stream, so a stream opened before does not stay usable, and they fill a temporary stream or
 * file before they touch the target.
 */
#include "unreferenced/Storage.h"

#include <algorithm>
#include <vector>

IMPLEMENT_DYNCREATE(CStorage, CObject)

namespace {

const UINT kBlock = 4096;

// Copies until a read gives 0 bytes; FALSE when a read or write failed.
template <class Source, class Target>
BOOL CopyBlocks(Source& source, Target& target)
{
    // A 10000-byte source takes reads of 4096, 4096 and 1808 bytes, then one of 0 that ends the
    // loop. After a failure the target can hold part of the data, so the callers pass a temporary
    // one.
    std::vector<BYTE> buffer(kBlock);
    try {
        UINT nRead;
        while ((nRead = source.Read(buffer.data(), kBlock)) > 0)
            target.Write(buffer.data(), nRead);
        return TRUE;
    } catch (CException* e) {
        e->Delete();
        return FALSE;
    }
}

CString FileNameOf(const char* lpszPath)
{
    CString strPath(lpszPath);
    // The later of the two separators counts. With neither, both searches give -1 and Mid(0)
    // returns the whole string.
    return strPath.Mid(std::max(strPath.ReverseFind('\\'), strPath.ReverseFind('/')) + 1);
}

} // namespace

CStorage::~CStorage()
{
    m_file.CloseStg();
}

BOOL CStorage::OpenStorage(const char* lpszPath)
{
    m_bStreamOpen = 0;
    return m_nLastResult = m_file.OpenStg(lpszPath);
}

BOOL CStorage::CreateStorage(const char* lpszPath)
{
    m_bStreamOpen = 0;
    return m_nLastResult = m_file.Create(lpszPath);
}

BOOL CStorage::CloseStorage()
{
    m_bStreamOpen = 0;
    return m_nLastResult = m_file.CloseStg();
}

BOOL CStorage::MakeStorage(const char* lpszName)
{
    m_bStreamOpen = 0;
    return m_nLastResult = m_file.MkStg(lpszName);
}

BOOL CStorage::OpenStream(const char* lpszName, UINT nOpenFlags)
{
    m_nLastResult = m_file.Open(lpszName, nOpenFlags);
    m_bStreamOpen = m_nLastResult ? 1 : 0;
    return m_nLastResult;
}

void CStorage::CloseStream()
{
    try {
        m_file.Close();
    } catch (CException* e) {
        e->Delete();
    }
    m_bStreamOpen = 0;
}

// A failed read gives 0 bytes, the same as the end of the stream; ReadExactly takes both as too
// few.
UINT CStorage::Read(void* lpBuf, UINT nCount)
{
    try {
        return m_file.Read(lpBuf, nCount);
    } catch (CException* e) {
        e->Delete();
        return 0;
    }
}

BOOL CStorage::Write(const void* lpBuf, UINT nCount)
{
    try {
        m_file.Write(lpBuf, nCount);
        return TRUE;
    } catch (CException* e) {
        e->Delete();
        return FALSE;
    }
}

BOOL CStorage::Flush()
{
    try {
        m_file.Flush();
        return TRUE;
    } catch (CException* e) {
        e->Delete();
        return FALSE;
    }
}

ULONGLONG CStorage::Seek(LONG lOff, UINT nFrom)
{
    try {
        return m_file.SeekStream(lOff, nFrom);
    } catch (CException* e) {
        e->Delete();
        return 0;
    }
}

BOOL CStorage::ReadExactly(void* lpBuf, UINT nCount)
{
    return Read(lpBuf, nCount) == nCount;
}

CString CStorage::ReadString()
{
    try {
        return m_file.ReadString();
    } catch (CException* e) {
        e->Delete();
        return CString();
    }
}

int CStorage::ReadInt()
{
    // INT32 fixes the stored size at 4 bytes. A short read gives 0, which a caller cannot tell
    // from a stored 0.
    INT32 n = 0;
    return ReadExactly(&n, sizeof n) ? n : 0;
}

double CStorage::ReadDouble()
{
    double d = 0;
    return ReadExactly(&d, sizeof d) ? d : 0;
}

char CStorage::ReadChar()
{
    char ch = ' ';
    return ReadExactly(&ch, 1) ? ch : ' ';
}

BYTE CStorage::ReadByte()
{
    BYTE by = 0;
    return ReadExactly(&by, 1) ? by : 0;
}

BOOL CStorage::WriteString(const CString& str)
{
    if (!m_bStreamOpen)
        return FALSE;
    try {
        m_file.WriteString(str);
        return TRUE;
    } catch (CException* e) {
        e->Delete();
        return FALSE;
    }
}

BOOL CStorage::WriteInt(int n)
{
    INT32 value = n;
    return Write(&value, sizeof value);
}

BOOL CStorage::WriteDouble(double d)
{
    return Write(&d, sizeof d);
}

BOOL CStorage::WriteByte(BYTE by)
{
    return Write(&by, 1);
}

BOOL CStorage::CopyFileToStream(const char* lpszPath, const char* lpszStreamName)
{
    if (!IsStorageOpen())
        return FALSE;
    CString strTarget(lpszStreamName);
    // Only a leading backslash without a second one means a storage: "\Files" with "C:\docs\a.txt"
    // becomes "\Files\a.txt". A stream in the root is therefore named "a.txt", without the
    // backslash.
    if (strTarget.Left(1) == "\\" && strTarget.Find('\\', 1) < 0)
        strTarget += "\\" + FileNameOf(lpszPath);
    CString strStorage, strStream;
    CStgFile::SplitName(strTarget, strStorage, strStream);
    if (!CStgFile::IsValidElementName(strStream))
        return FALSE;

    // The source is opened first and the copy goes into a stream of its own,
    // so that a failure leaves the target as it was.
    CFile source;
    if (!source.Open(lpszPath, CFile::modeRead | CFile::shareDenyWrite))
        return FALSE;
    m_bStreamOpen = 0;
    CString strTemp = m_file.UnusedStreamName(strTarget);
    if (!m_file.Open(strTemp, CFile::modeCreate | CFile::modeWrite))
        return FALSE;
    BOOL bCopied = CopyBlocks(source, m_file);
    CloseStream();
    if (bCopied && m_file.ReplaceStream(strTemp, strTarget))
        return TRUE;
    // Reached when the copy or the replacement failed; the temporary stream is dropped in both
    // cases.
    m_file.RemoveStream(strTemp);
    return FALSE;
}

namespace {

// A new empty file beside lpszPath, its name in temp; FALSE when none can be made.
BOOL MakeTempFileBeside(const char* lpszPath, char (&temp)[MAX_PATH])
{
    char folder[MAX_PATH];
    char* pFilePart = nullptr;
    // A result of MAX_PATH or more means that the buffer was too small, and a path ending in a
    // backslash has no file part; both give FALSE. Cutting the file part turns "C:\docs\a.txt"
    // into its folder.
    DWORD n = GetFullPathNameA(lpszPath, MAX_PATH, folder, &pFilePart);
    if (n == 0 || n >= MAX_PATH || !pFilePart)
        return FALSE;
    *pFilePart = '\0';
    // With 0 as the number, the call picks a free name and creates the file, which keeps the name
    // taken.
    return GetTempFileNameA(folder, "vlm", 0, temp) != 0;
}

} // namespace

BOOL CStorage::CopyStreamToFile(const char* lpszStreamName, const char* lpszPath)
{
    if (!IsStorageOpen())
        return FALSE;
    m_bStreamOpen = 0;
    if (!m_file.Open(lpszStreamName, CFile::modeRead))
        return FALSE;
    // Into a temporary file beside the target, put in its place after a complete copy.
    char temp[MAX_PATH];
    if (!MakeTempFileBeside(lpszPath, temp)) {
        CloseStream();
        return FALSE;
    }
    BOOL bCopied = FALSE;
    CFile target;
    if (target.Open(temp, CFile::modeCreate | CFile::modeWrite)) {
        bCopied = CopyBlocks(m_file, target);
        // An error can still show up when the file is closed, so an exception here counts as an
        // incomplete copy.
        try {
            target.Close();
        } catch (CException* e) {
            e->Delete();
            bCopied = FALSE;
        }
    }
    CloseStream();
    // The temporary file lies in the target's folder, so the move is normally a rename and needs
    // no second copy of the data.
    if (bCopied && MoveFileExA(temp, lpszPath, MOVEFILE_REPLACE_EXISTING | MOVEFILE_COPY_ALLOWED))
        return TRUE;
    DeleteFileA(temp);
    return FALSE;
}
