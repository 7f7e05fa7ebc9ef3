#pragma once
#include "framework/Array.h"
#include "framework/String.h"
#include "model/AutoBuffer.h"
#include "model/FileHeader.h"

class CZipStorage;

// The entries' headers and the end-of-central-directory record.
class CCentralDir
{
public:
    enum { END_RECORD_SIZE = 22 };

    CCentralDir();
    virtual ~CCentralDir();

    void Init();
    // Reads the directory of an existing archive.
    void Read();
    // Writes the directory and the end record unless they are on disk unchanged.
    void Write();
    // Cuts the directory off the file before it is changed.
    void RemoveFromDisk();
    void Clear();

    CFileHeader* AddNewFile(const CFileHeader& header);
    // Positions the storage at the entry's data after checking its local header.
    void OpenFile(int iIndex);
    // Checks the data descriptor of the entry just read.
    void CloseFile();
    void RemoveFile(int iIndex);
    // File offset of an entry's local header.
    DWORD GetLocalOffset(const CFileHeader* pHeader) const { return pHeader->m_uOffset + m_uBytesBeforeZip; }

    bool IsValidIndex(int iIndex) const { return iIndex >= 0 && iIndex < m_headers.GetSize(); }
    int GetCount() const { return int(m_headers.GetSize()); }

    BYTE m_szSignature[4];
    WORD m_uThisDisk;
    WORD m_uDiskWithCD;
    WORD m_uDiskEntriesNo;
    WORD m_uEntriesNumber;
    DWORD m_uSize;
    DWORD m_uOffset;
    WORD m_uCommentSize;
    CString m_pszComment;
    CFileHeader* m_pOpenedFile;
    CZipStorage* m_pStorage;
    DWORD m_uCentrDirPos;
    DWORD m_uBytesBeforeZip;
    int m_iBufferSize;
    CArray<CFileHeader*, CFileHeader*> m_headers;
    CAutoBuffer m_pLocalExtraField;
    bool m_bDataDescr;
    bool m_bOnDisk;

private:
    DWORD LocateSignature();
    void ThrowError(int iErr) const;
    void ReadHeaders();
    DWORD GetTotalSize() const;
    bool RemoveDataDescr();
    void ConvertDescriptors(BYTE* pFile);
};
