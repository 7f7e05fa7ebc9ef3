/*
 * Builds and takes apart the links that lead from note to note, and wraps a link in a small
 * rich-text document. Build and Parse are the two halves of one format, so a change to its marks
 * or to the handling of blanks concerns both. FieldRtf accepts any link text and leaves the
 * escaping of both its parts to EscapeRtf.
 */
#include "richtext/InternalLink.h"
#include <windows.h>

const char* const CInternalLink::kPrefix = "wais://";
const char* const CInternalLink::kSeparator = "/+_+/";

namespace
{
// Rich-text text of narrow characters: the control words' own characters escaped and
// every character beyond ASCII as its Unicode value, read the same under any code page.
CString EscapeRtf(const CString& strText, BOOL bInstruction)
{
    CString strOut;
    int nWide = ::MultiByteToWideChar(CP_ACP, 0, strText, strText.GetLength(), nullptr, 0);
    if (nWide <= 0)
        return strOut;
    WCHAR* pWide = new WCHAR[nWide];
    ::MultiByteToWideChar(CP_ACP, 0, strText, strText.GetLength(), pWide, nWide);
    for (int i = 0; i < nWide; ++i) {
        WCHAR ch = pWide[i];
        if (ch == '\\' || ch == '{' || ch == '}')
            strOut.AppendFormat("\\%c", (char)ch);
        else if (ch == '"' && bInstruction)
            strOut += "\\\\\"";  // a field instruction reads \" as a quote inside its argument
        else if (ch < 0x20 || ch >= 0x80)
            strOut.AppendFormat("\\u%d?", (int)(short)ch);
        else
            strOut += (char)ch;
    }
    delete[] pWide;
    return strOut;
}
}

CString CInternalLink::Build(const CString& strFolder, const CString& strNotePath, const CString& strText)
{
    CString strLink = CString(kPrefix) + strFolder + ":" + strNotePath + kSeparator + strText;
    strLink.Replace(' ', '+');
    return strLink;
}

BOOL CInternalLink::Parse(const CString& strLink, CString& strFolder, CString& strNotePath)
{
    if (!IsInternal(strLink))
        return FALSE;
    CString strRest = strLink.Mid(7);
    int nColon = strRest.Find(':');
    strFolder = nColon >= 0 ? strRest.Left(nColon) : CString();
    strFolder.Replace('+', ' ');
    strRest = strRest.Mid(nColon + 1);
    // The search must come before pluses turn into blanks, since the separator contains pluses
    // itself.
    int nSeparator = strRest.Find(kSeparator);
    strNotePath = nSeparator >= 0 ? strRest.Left(nSeparator) : CString();
    strNotePath.Replace('+', ' ');
    return TRUE;
}

CString CInternalLink::FieldRtf(const CString& strLink, const CString& strShown)
{
    return "{\\rtf1\\ansi\\ansicpg1251\\deff0\\deflang1049{\\fonttbl{\\f0\\fnil\\fcharset204 Arial;}}"
           "{\\colortbl ;\\red0\\green0\\blue255;\\red0\\green0\\blue0;}"
           "{\\field{\\*\\fldinst {HYPERLINK \"" +
           EscapeRtf(strLink, TRUE) + "\"}}{\\fldrslt{\\ul\\cf1 " + EscapeRtf(strShown, FALSE) +
           "}}}\\f1\\fs24}}";
}
