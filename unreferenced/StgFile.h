#pragma once
// CStgFile: a CFile that reads and writes one stream of an OLE compound file,
// or a plain disk file while no compound file is open. Stream names are split
// at "\": "Files\a.txt" and "\Files\a.txt" name the stream a.txt in the
// sub-storage Files; a name without "\" lies in the root.
#include <objbase.h>
#include "framework/File.h"
#include "framework/OleStreamFile.h"
#include "framework/StringArray.h"

class CStgFile : public CFile
{
    DECLARE_DYNAMIC(CStgFile)
public:
    // Called for every element of a walk; FALSE ends it after this element.
    typedef BOOL (*EnumCallback)(void* pParam, const char* lpszPath, const STATSTG& stat);

    CStgFile();
    ~CStgFile() override;

    BOOL Create(const char* lpszPath);
    BOOL OpenStg(const char* lpszPath);
    // Closes the stream, commits and releases the storages; TRUE when a root was open.
    BOOL CloseStg();
    BOOL MkStg(const char* lpszName);
    BOOL IsStorageOpen() const { return m_pRoot != nullptr; }

    // A null name throws CInvalidArgException.
    void SetFilePath(const char* lpszNewName) override;
    BOOL Open(const char* lpszName, UINT nOpenFlags, CFileException* pError = nullptr) override;
    void Close() override;
    UINT Read(void* lpBuf, UINT nCount) override;
    void Write(const void* lpBuf, UINT nCount) override;
    void Flush() override;
    // The bytes after the position of the open stream or file; 0 with none open.
    ULONGLONG GetBytesLeft() const;

    // Replaces the stream lpszName by the stream lpszFrom of the same storage; closes the open stream.
    BOOL ReplaceStream(const char* lpszFrom, const char* lpszName);
    BOOL RemoveStream(const char* lpszName);
    // A stream name of that storage that is not in use, for a copy put in place afterwards.
    CString UnusedStreamName(const char* lpszName);
    BOOL StreamExists(const char* lpszName);

    BOOL Enum(IStorage* pStorage, const char* lpszPath, EnumCallback pCallback, void* pParam);
    virtual BOOL OnEnumStg(const char* lpszPath, const STATSTG& stat);
    virtual BOOL OnEnumStream(const char* lpszPath, const STATSTG& stat);
    void ListStreams(CStringArray& names);

    // A 32-bit length, then one byte per character.
    virtual void WriteString(const CString& str);
    virtual CString ReadString();
    virtual ULONGLONG SeekStream(LONG lOff, UINT nFrom);

    // The storage part and the element name of a stream name, as Open splits them.
    static void SplitName(const char* lpszName, CString& strStorage, CString& strStream);
    // 1 to 31 characters, none of "\", "/", ":", "!".
    static BOOL IsValidElementName(const CString& strName);

private:
    void CloseStream();
    void CloseSubStorage();
    // The storage that holds a stream of that storage part (the root for an empty one), AddRef'd.
    IStorage* OpenHolder(const CString& strStorage);

    IStorage* m_pRoot = nullptr;
    IStorage* m_pSub = nullptr;
    COleStreamFile* m_pStream = nullptr;
};
