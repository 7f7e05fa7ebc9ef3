#pragma once
// The rules for paragraph style names. A style's name is the name of its section in
// "Styles.ini", where case does not count: every name must be one that the file can
// hold as a section of its own.
#include "framework/String.h"
#include "model/Styles.h"

class CStyleNames
{
public:
    // Why a typed name cannot be taken (empty when it can): empty, holding "[" or "]",
    // beginning or ending with a blank, or the name of another style but pSelf, ignoring case.
    static CString Problem(const CString& strName, const CStylesArray& aStyles, const CStyles* pSelf = nullptr);
    // strBase followed by the first number from nFirst on that names no style but pSelf.
    static CString NextFree(const CString& strBase, int nFirst, const CStylesArray& aStyles,
                            const CStyles* pSelf = nullptr);
    // A generated name: strName itself when it is free, else with the next free number
    // (counting on from a number that ends it).
    static CString Generated(const CString& strName, const CStylesArray& aStyles, const CStyles* pSelf = nullptr);
    // Case-insensitive: the name is taken by a style other than pSelf.
    static BOOL IsTaken(const CString& strName, const CStylesArray& aStyles, const CStyles* pSelf);
};
