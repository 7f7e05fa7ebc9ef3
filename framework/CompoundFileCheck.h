// The structure of a compound file, checked before the platform opens it:
// the header, every sector chain a read follows (DIFAT, FAT, directory,
// mini-FAT, mini stream and each stream) within the file and without a cycle,
// every stream's size within what its chain holds, and every stream and storage
// of the directory reached from the root. Reads only the header, the allocation tables and the directory.
// What a careful reader mends in memory is not refused but named as a repair;
// such a file is read by the check itself, never handed to the platform, and
// the file on disk is never changed.
#pragma once

#include "framework/String.h"

#include <windows.h>
#include <objbase.h>
#include <memory>

class CCompoundFileCheck
{
public:
    // Reads and checks the file. Throws CFileException when it cannot be read at all.
    explicit CCompoundFileCheck(const char* lpszPathName);
    ~CCompoundFileCheck();
    CCompoundFileCheck(const CCompoundFileCheck&) = delete;
    CCompoundFileCheck& operator=(const CCompoundFileCheck&) = delete;

    // What would make a read unsafe or wrong; empty when every stream can be read whole.
    const CString& GetDamage() const { return m_strDamage; }
    // What a read mends ("; " between them), empty for a sound file: a last sector
    // cut short where no read needs the missing bytes (read as zeros), header counts
    // the chains do not need (also more FAT sectors than the file has sectors), a
    // directory link back to an entry met before or to the root, or past the
    // directory (cut there, as long as every stream and storage is still reached),
    // a mini stream whose size field exceeds its chain while every small stream lies
    // within the chain, a name whose last character, where its length ends it, is not zero.
    const CString& GetRepairs() const { return m_strRepairs; }
    // The file's storages and streams as this check reads them, mended, in a new
    // compound file in memory. Only for a file without damage. Throws
    // CDamagedFileException or COleException.
    LPSTORAGE ReadIntoMemory() const;

    // The damage of a file (empty when none). Throws CFileException when it cannot be read.
    static CString FindDamage(const char* lpszPathName);

private:
    class CStructure;
    std::unique_ptr<CStructure> m_pStructure;
    CString m_strPath;
    CString m_strDamage;
    CString m_strRepairs;
};
