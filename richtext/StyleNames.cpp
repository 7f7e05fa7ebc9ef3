/*
 * Checks typed style names and makes up free ones. Problem and Generated both rest on IsTaken, and
 * Generated passes a taken name to NextFree, split into its text and its closing number.
 */
#include "richtext/StyleNames.h"
#include <cctype>
#include <cstdlib>

BOOL CStyleNames::IsTaken(const CString& strName, const CStylesArray& aStyles, const CStyles* pSelf)
{
    // The style itself is told apart by its pointer, so it may keep its name or change just the
    // case of it.
    for (int i = 0; i < aStyles.GetSize(); ++i)
        if (aStyles[i] != pSelf && aStyles[i]->m_strName.CompareNoCase(strName) == 0)
            return TRUE;
    return FALSE;
}

CString CStyleNames::Problem(const CString& strName, const CStylesArray& aStyles, const CStyles* pSelf)
{
    if (strName.IsEmpty())
        return "A style name cannot be empty.";
    if (strName.FindOneOf("[]") >= 0)
        return "A style name cannot hold \"[\" or \"]\".";
    CString strTrimmed = strName;
    strTrimmed.Trim();
    if (strTrimmed != strName)
        return "A style name cannot begin or end with a blank.";
    if (IsTaken(strName, aStyles, pSelf))
        return "There is a style named \"" + strName + "\" already.";
    return CString();
}

CString CStyleNames::NextFree(const CString& strBase, int nFirst, const CStylesArray& aStyles, const CStyles* pSelf)
{
    // The loop has no upper bound: it ends because the array holds finitely many names.
    for (int n = nFirst;; ++n) {
        CString strName;
        strName.Format("%s%d", (const char*)strBase, n);
        if (!IsTaken(strName, aStyles, pSelf))
            return strName;
    }
}

CString CStyleNames::Generated(const CString& strName, const CStylesArray& aStyles, const CStyles* pSelf)
{
    if (!IsTaken(strName, aStyles, pSelf))
        return strName;
    // a name ending in a number counts on from it, any other gets 2, 3, ...
    int nDigits = 0;
    // Nine digits at most keep the number, and one more, within an int. With "Heading 9" taken the
    // base is "Heading " and counting starts at 10; a taken "Note" gives "Note2"; "A007" goes on
    // as "A8", without its zeros.
    while (nDigits < strName.GetLength() && nDigits < 9 && isdigit((unsigned char)strName[strName.GetLength() - 1 - nDigits]))
        ++nDigits;
    CString strBase = strName.Left(strName.GetLength() - nDigits);
    return NextFree(strBase, nDigits ? atoi(strName.Right(nDigits)) + 1 : 2, aStyles, pSelf);
}
