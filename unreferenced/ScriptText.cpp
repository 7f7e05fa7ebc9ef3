/*
 * Cuts script text apart from the front: SplitOff takes off one piece, and GetNextScriptFunction
 * calls it for words, names and parameters. The latter works on a copy and stores the rest back
 * only on success, so repeated calls walk through a script.
 */
#include "unreferenced/ScriptText.h"

CString SplitOff(CString& strText, const char* lpszDelimiters, BOOL bTrim, BOOL bAnyOf)
{
    const int nPosition = bAnyOf ? strText.FindOneOf(lpszDelimiters) : strText.Find(lpszDelimiters);
    CString strPiece;
    if (nPosition == -1)
    {
        strPiece = strText;
        strText.Empty();
    }
    else
    {
        strPiece = strText.Left(nPosition);
        strText = strText.Mid(nPosition + 1);
    }
    if (bTrim)
        strPiece.Trim(' ');
    return strPiece;
}

CString GetNextScriptFunction(CString& strScript, CStringArray& arguments)
{
    static const char kBlanks[] = " \n\r\t";
    arguments.RemoveAll();
    CString strWork = strScript;
    while (!strWork.IsEmpty())
    {
        // Two blanks in a row give an empty token, which matches neither word below and is passed
        // over.
        const CString strToken = SplitOff(strWork, kBlanks, FALSE, TRUE);
        if (strToken == "function")
        {
            const CString strName = SplitOff(strWork, "(", TRUE, FALSE);
            CString strArguments = SplitOff(strWork, ")", TRUE, FALSE);
            // Parameters are not trimmed: "a, b" is stored as "a" and " b". The empty piece left
            // after the last one ends the loop.
            for (CString strArgument; !(strArgument = SplitOff(strArguments, ",", FALSE, FALSE)).IsEmpty();)
                arguments.Add(strArgument);
            strScript = strWork;
            return strName;
        }
        if (strToken == "/*")
            while (!strWork.IsEmpty() && SplitOff(strWork, kBlanks, FALSE, TRUE) != "*/")
                ;
    }
    return CString();
}

BOOL IsInputElement(CHtmlNode* pElement)
{
    return pElement && pElement->IsElementKind(CHtmlNode::elementInput);
}
