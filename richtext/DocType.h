#pragma once
// The document types the rich-text editor knows, and the detector of a file's type.
#include "framework/String.h"

class CFileException;

struct CDocType
{
    int nID;             // type number
    UINT nIDStr;         // "name\nfilter name\nextension\ndocument name", 0 for none
    BOOL bRead;
    BOOL bWrite;
    BOOL bDup;
    const char* pszConverterName;
};

enum { RD_WINWORD2 = 0, RD_WINWORD6 = 1, RD_WORD97 = 2, RD_WRITE = 3, RD_RICHTEXT = 4, RD_TEXT = 5,
       RD_OEMTEXT = 6, RD_ALLDOCUMENT = 7, RD_EXE = 8, RD_EMBEDDED = 9 };

CString GetDocTypeName(int nType);
int GetIndexFromType(int nType, BOOL bOpen);
int GetTypeFromIndex(int nIndex, BOOL bOpen);
CString GetFileTypes(BOOL bOpen);
// -1 when the file cannot be opened; otherwise the type its first bytes (or, when
// empty, its extension) say.
int GetDocTypeFromName(const char* pszPath, CFileException* pFE = nullptr);
