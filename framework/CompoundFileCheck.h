// The structure of a compound file, checked before the platform opens it:
// the header and its counts, every sector chain (DIFAT, FAT, directory,
// mini-FAT, mini stream and each stream) within the file and without a cycle,
// the directory tree's links in range and acyclic, and every stream's size
// within what its chain holds. Reads only the header, the allocation tables
// and the directory.
#pragma once

#include "framework/String.h"

class CCompoundFileCheck
{
public:
    // What is wrong with the file, empty when its structure is sound. Throws
    // CFileException when the file cannot be read at all.
    static CString FindDamage(const char* lpszPathName);
    // Throws CDamagedFileException ("<file> is damaged: <cause>") for a file
    // that fails, CFileException for one that cannot be read.
    static void Check(const char* lpszPathName);
};
