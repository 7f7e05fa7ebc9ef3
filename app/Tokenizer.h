#pragma once
// Splits a text at single delimiter characters and reads typed values from the pieces.
#include <windows.h>
#include "framework/String.h"

class CTokenizer
{
public:
    CTokenizer();
    CTokenizer(const CString& strText, const CString& strDelimiters);
    virtual ~CTokenizer();

    // The text up to the next delimiter (consumed); the rest when none follows; empty at the end.
    virtual CString NextToken();
    // With bQuoted: the text between the next pair of double quotes, then past the next delimiter.
    virtual CString NextTokenQuoted(BOOL bQuoted, const CString& strDefault);
    virtual int NextInt(int nDefault);
    virtual long NextLong(long nDefault);
    // A comma counts as the decimal point.
    virtual float NextFloat(float fDefault);
    virtual double NextDouble(double dDefault);
    // A number (non-zero is true), or "true"/"false" in any case.
    virtual bool NextBool(bool bDefault);
    virtual bool HasMoreTokens() const;
    virtual void SetDelimiters(const CString& strDelimiters);
    virtual void SetText(const CString& strText);

protected:
    CString m_strText;
    CString m_strDelimiters;
    int m_nPos;
};
