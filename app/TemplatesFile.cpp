/*
 * Reads and writes templates as plain text in which a key, a separator line, a body and another
 * separator line follow one another. ParseTemplatesText and FormatTemplatesText mirror each other,
 * and the format has no escape for a separator inside a template, so CheckTemplatesWritable should
 * pass before formatting. The arrays hold raw pointers to templates made with new; DeleteTemplates
 * frees them.
 */
#include "app/TemplatesFile.h"

namespace {

// Compared exactly: one blank more and the line is ordinary text.
const char kSeparator[] = "----------";

BOOL IsSeparatorLine(const CString& strLine)
{
    return strLine == kSeparator;
}

// The text's lines without their line ends; a last line without an end counts too.
void SplitLines(const CString& strText, CStringArray& aLines)
{
    // A line end at the very end of the text does not start another, empty line.
    int nStart = 0;
    while (nStart < strText.GetLength()) {
        int nEnd = strText.Find('\n', nStart);
        CString strLine = strText.Mid(nStart, (nEnd < 0 ? strText.GetLength() : nEnd) - nStart);
        if (strLine.Right(1) == "\r")
            strLine = strLine.Left(strLine.GetLength() - 1);
        aLines.Add(strLine);
        if (nEnd < 0)
            break;
        nStart = nEnd + 1;
    }
}

// TRUE when one of the text's lines is exactly the separator.
BOOL HoldsSeparatorLine(const CString& strText)
{
    CStringArray aLines;
    SplitLines(strText, aLines);
    for (int i = 0; i < aLines.GetSize(); ++i)
        if (IsSeparatorLine(aLines[i]))
            return TRUE;
    return FALSE;
}

}  // namespace

void ParseTemplatesText(const CString& strText, CVelmoraTemplateArray& aTemplates)
{
    CStringArray aLines;
    SplitLines(strText, aLines);
    int i = 0;
    for (;;) {
        // the key: the lines up to a separator line, joined
        CString strKey;
        while (i < aLines.GetSize() && !IsSeparatorLine(aLines[i]))
            strKey += aLines[i++];
        // Tests for the end and steps over the separator in one go; leftover lines without a
        // separator are dropped.
        if (i++ >= aLines.GetSize())
            return;
        // the text: the lines up to the next separator line
        CString strBody;
        int nFirst = i;
        while (i < aLines.GetSize() && !IsSeparatorLine(aLines[i])) {
            // The break goes before each line but the first, so the body does not end in one.
            if (i > nFirst)
                strBody += "\r\n";
            strBody += aLines[i++];
        }
        if (i++ >= aLines.GetSize())
            return;  // no closing separator: the template is incomplete
        CVelmoraTemplate* pTemplate = new CVelmoraTemplate;
        pTemplate->m_strKey = strKey;
        pTemplate->m_strText = strBody;
        aTemplates.Add(pTemplate);
    }
}

// Stops at the first template that would read back differently and names it in strError, which is
// left alone on success.
BOOL CheckTemplatesWritable(const CVelmoraTemplateArray& aTemplates, CString& strError)
{
    for (int i = 0; i < aTemplates.GetSize(); ++i) {
        const CVelmoraTemplate* p = aTemplates[i];
        const char* pszProblem = nullptr;
        if (p->m_strKey.Find('\n') >= 0 || p->m_strKey.Find('\r') >= 0)
            pszProblem = "its key holds a line break";
        else if (IsSeparatorLine(p->m_strKey))
            pszProblem = "its key is a line of ten hyphens";
        else if (HoldsSeparatorLine(p->m_strText))
            pszProblem = "its text holds a line of ten hyphens, which separates the templates in the file";
        if (pszProblem) {
            strError.Format("The template \"%s\" cannot be saved: %s.", (const char*)p->m_strKey, pszProblem);
            return FALSE;
        }
    }
    return TRUE;
}

CString FormatTemplatesText(const CVelmoraTemplateArray& aTemplates)
{
    CString strText;
    for (int i = 0; i < aTemplates.GetSize(); ++i) {
        CString strBody = aTemplates[i]->m_strText;
        // The file uses bare "\n", and parsing joins body lines with "\r\n" again. Key "Hi" with
        // body "a\r\nb" is written as the lines Hi, separator, a, b, separator.
        strBody.Replace("\r\n", "\n");
        strText += aTemplates[i]->m_strKey + "\n" + kSeparator + "\n" + strBody + "\n" + kSeparator + "\n";
    }
    return strText;
}

void DeleteTemplates(CVelmoraTemplateArray& aTemplates)
{
    // The objects go before the array lets go of their pointers; pointers from FindTemplateByKey
    // are dead afterwards.
    for (int i = 0; i < aTemplates.GetSize(); ++i)
        delete aTemplates[i];
    aTemplates.RemoveAll();
    aTemplates.FreeExtra();
}

// With duplicate keys the first one wins. The array still owns the result.
CVelmoraTemplate* FindTemplateByKey(const CVelmoraTemplateArray& aTemplates, const CString& strKey)
{
    for (int i = 0; i < aTemplates.GetSize(); ++i)
        if (aTemplates[i]->m_strKey == strKey)
            return aTemplates[i];
    return nullptr;
}
