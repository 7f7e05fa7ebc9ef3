#pragma once
#include "framework/String.h"
#include "model/AutoBuffer.h"

class CZipStorage;

// One archive entry: its central directory record and the matching local header.
class CFileHeader
{
public:
    enum { CENTRAL_SIZE = 46, LOCAL_SIZE = 30, DESCRIPTOR_SIZE = 16 };

    CFileHeader();
    virtual ~CFileHeader() {}

    // Central record size with name, extra field and comment.
    DWORD GetSize() const;
    DWORD GetLocalSize() const { return LOCAL_SIZE + m_uFileNameSize + m_uExtraFieldSize; }

    // Reads a central record; false when its signature is wrong or it crosses volumes.
    bool Read(CZipStorage* pStorage);
    // Checks the local header against this record and reads its extra field.
    bool ReadLocal(CZipStorage* pStorage, CAutoBuffer& localExtra, bool& bDataDescr);
    DWORD Write(CZipStorage* pStorage);
    void WriteLocal(CZipStorage* pStorage);
    void WriteDataDescriptor(CZipStorage* pStorage);
    // The CRC and both sizes as the 12 bytes of a local header at offset 14.
    void GetCrcAndSizes(BYTE* pDest) const;
    bool CheckCrcAndSizes(const BYTE* pSource) const;

    // Fills the header of a new entry: flags from the zlib level, data descriptor bit.
    void PrepareData(int iLevel, bool bSpan);

    void SetTime(const FILETIME& fileTime);
    bool GetTime(FILETIME& fileTime) const;

    bool IsDirectory() const { return (m_uExternalAttr & FILE_ATTRIBUTE_DIRECTORY) != 0; }
    bool IsDataDescr() const { return (m_uFlag & 8) != 0; }

    BYTE m_szSignature[4];
    WORD m_uVersionMadeBy;
    WORD m_uVersionNeeded;
    WORD m_uFlag;
    WORD m_uMethod;
    WORD m_uModTime;
    WORD m_uModDate;
    DWORD m_uCrc32;
    DWORD m_uComprSize;
    DWORD m_uUncomprSize;
    WORD m_uFileNameSize;
    WORD m_uExtraFieldSize;
    WORD m_uCommentSize;
    WORD m_uDiskStart;
    WORD m_uInternalAttr;
    DWORD m_uExternalAttr;
    DWORD m_uOffset;
    CString m_szFileName;
    CAutoBuffer m_pExtraField;
    CString m_szComment;
};
