/*
 * Turns note names into file names: a claim cleans the name, then tries it and its numbered
 * variants against the lower-cased paths taken since the last reset.
 */
#include "tools/NoteFileNames.h"
#include <cstring>
#include "tools/InterchangeFiles.h"

CString CNoteFileNames::Clean(const CString& strName)
{
    CString strClean;
    for (int i = 0; i < strName.GetLength() && strClean.GetLength() < kMaxLength; ++i)
    {
        // Unsigned, since bytes from 0x80 up would otherwise be negative and pass for control
        // characters.
        unsigned char ch = static_cast<unsigned char>(strName[i]);
        strClean += ch < 0x20 || ch == 0x7F || strchr("\\/:*?\"<>|", ch) ? '_' : static_cast<char>(ch);
    }
    strClean.TrimRight(". ");
    if (IsReservedDeviceName(strClean))
        strClean = "_" + strClean.Left(kMaxLength - 1);
    return strClean.IsEmpty() ? CString("_") : strClean;
}

BOOL CNoteFileNames::Take(const CString& strDirectory, const CString& strName)
{
    CString strKey = strDirectory + "\\" + strName;
    strKey.MakeLower();
    return m_taken.insert(std::string(strKey.GetString())).second;
}

CString CNoteFileNames::Claim(const CString& strDirectory, const CString& strName)
{
    CString strClean = Clean(strName);
    if (Take(strDirectory, strClean))
        return strClean;
    // Numbers follow the cleaning and are not cut: a 100-character name taken before becomes 104
    // characters with " (2)".
    for (int n = 2;; ++n)
    {
        CString strNumbered;
        strNumbered.Format("%s (%d)", strClean.GetString(), n);
        if (Take(strDirectory, strNumbered))
            return strNumbered;
    }
}
