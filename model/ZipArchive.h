#pragma once
#include "framework/PtrArray.h"
#include "framework/StringArray.h"
#include "framework/WordArray.h"
#include "framework/String.h"
#include "model/CentralDir.h"
#include "model/FileHeader.h"
#include "model/ZipException.h"
#include "model/ZipInternalInfo.h"
#include "model/ZipStorage.h"

// A PKZIP archive: entries added from files and extracted to files, raw
// deflate through zlib, optional volumes. Format and zlib failures throw
// CZipException; file-system failures throw CFileException.
class CZipArchive
{
public:
    enum { zipOpen = 0, zipOpenReadOnly = 1, zipCreate = 2, zipCreateSpan = 3 };
    enum { nothing = 0, compress = 1, extract = -1 };

    CZipArchive();
    virtual ~CZipArchive();

    // Does nothing when an archive is already open. The volume size matters
    // for zipCreateSpan (above 0: fixed-size volumes, else removable disks)
    // and for reading fixed-size volumes.
    void Open(LPCTSTR szPathName, int iMode = zipOpen, int iVolumeSize = 0);
    // Finishes an open entry and writes the directory, unless bAfterException.
    // Returns -1 when no archive was open, else the last volume's number.
    int Close(bool bAfterException = false);

    // Level -1 is zlib's default. FALSE when nothing could be added, or the
    // file's time and attributes could not be read.
    BOOL AddFile(LPCTSTR lpszFilePath, int iLevel = -1, DWORD nBufSize = 65535);
    // Writes entry iIndex to the file lpszPath (a full file path, not a folder).
    BOOL ExtractFile(int iIndex, LPCTSTR lpszPath, DWORD nBufSize = 65535);

    BOOL DeleteFile(int iIndex);
    void DeleteFiles(const CWordArray& aIndexes);
    void DeleteFiles(const CStringArray& aNames);
    int FindFile(LPCTSTR lpszFileName, bool bCaseSensitive = false) const;
    BOOL GetFileInfo(CFileHeader& header, int iIndex) const;
    BOOL IsFileDirectory(int iIndex) const;
    int GetNoEntries() const { return m_centralDir.GetCount(); }

    BOOL SetGlobalComment(const CString& szComment);
    CString GetGlobalComment() const;
    BOOL SetFileComment(int iIndex, const CString& szComment);
    int GetLocalExtraField(char* pBuf, int iSize) const;
    void SetExtraField(const char* pBuf, WORD iSize);

    int SetAdvanced(int iWriteBuffer = 65535, int iExtractBuffer = 16384, int iSearchBuffer = 32768);
    void SetSpanCallback(ZIPCALLBACKFUN pFunc, void* pData = NULL);
    int GetSpanMode() const { return m_storage.GetSpanMode(); }
    int GetCurrentDisk() const { return m_storage.m_iCurrentDisk; }
    CString GetArchivePath() const;
    bool IsClosed(bool bArchive = true) const;

    // An entry that inflates past nMaxBytes, or past nRatioFrom bytes at more
    // than nMaxRatio times the compressed bytes read, is refused as damaged
    // (CDamagedFileException): the produced bytes are counted as they come,
    // the header's sizes are not trusted. 1 GiB, 1000 and 64 MiB at first.
    void SetInflateLimits(ULONGLONG nMaxBytes, DWORD nMaxRatio, ULONGLONG nRatioFrom);

    bool m_bSlashChange;
    bool m_bOemConversion;
    bool m_bDetectZlibMemoryLeaks;

private:
    friend class CZipEntryFile;
    CZipArchive(const CZipArchive&);
    CZipArchive& operator=(const CZipArchive&);

    bool OpenNewFile(CFileHeader& header, int iLevel, bool bFolder);
    void WriteNewFile(const void* pBuf, DWORD iSize);
    void CloseNewFile();
    bool OpenFile(int iIndex);
    DWORD ReadFile(void* pBuf, DWORD iSize);
    void CloseFile();
    void AbortOpenEntry();
    void EmptyPtrList();
    void CheckForError(int iErr) const;
    void CheckInflated(ULONGLONG nProduced, ULONGLONG nConsumed) const;
    void ThrowError(int iErr) const;
    void ConvertNameToStored(CString& szName) const;
    void ConvertNameFromStored(CString& szName) const;
    bool HasValidLayout() const;
    void MoveData(DWORD uFrom, DWORD uTo, DWORD uEnd);

    static void* _zliballoc(void* opaque, UINT items, UINT size);
    static void _zlibfree(void* opaque, void* address);

    CZipInternalInfo m_info;
    CZipStorage m_storage;
    CPtrArray m_list;
    int m_iFileOpened;
    CCentralDir m_centralDir;
    ULONGLONG m_nMaxInflated;
    DWORD m_nMaxRatio;
    ULONGLONG m_nRatioFrom;
    ULONGLONG m_nInflated;  // bytes the open entry has produced
};
