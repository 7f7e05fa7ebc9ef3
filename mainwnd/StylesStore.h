// "Styles.ini": the named paragraph styles between runs. It is read and written
// through the settings store, whose file name is switched for the duration.
#pragma once

#include "framework/String.h"
#include "model/Styles.h"

class CVelmoraSettings;

class CStylesStore
{
public:
    // More styles than this in "count" marks a damaged file.
    static const UINT kMaxStyles = 1000;

    explicit CStylesStore(CVelmoraSettings& settings, const CString& strFile = "Styles.ini");

    // Appends the stored styles and sets the current style index.
    void Load(CStylesArray& aStyles, int& nCurrentStyle);
    // Writes a temporary file and replaces the stored one with it; FALSE (and the
    // old file untouched) when anything could not be written.
    BOOL Save(const CStylesArray& aStyles, int nCurrentStyle);
    // The two byte blocks of one style; a damaged block leaves its format as it was.
    void LoadFormats(const CString& strName, CHARFORMAT2A& cf, PARAFORMAT2& pf);

    static void Clear(CStylesArray& aStyles);
    // The first nBytes of a block of letter pairs; FALSE for an odd length, a letter
    // outside 'A'..'P' or fewer than nBytes bytes.
    static BOOL DecodeBlock(const CString& strText, BYTE* pData, UINT nBytes);

private:
    CStyles* LoadStyle(UINT nIndex, BOOL bDamagedCount);
    BOOL WriteAll(const CStylesArray& aStyles, int nCurrentStyle);

    CVelmoraSettings& m_Settings;
    CString m_strFile;
};
