#include "app/TemplatesFile.h"

namespace {

const char kSeparator[] = "----------";
const int kSeparatorLength = 10;

// Removes one line break at the start and one at the end.
CString WithoutEnclosingLineBreaks(CString strText)
{
    if (strText.Left(2) == "\r\n")
        strText = strText.Mid(2);
    else if (strText.Left(1) == "\n")
        strText = strText.Mid(1);
    if (strText.Right(2) == "\r\n")
        strText = strText.Left(strText.GetLength() - 2);
    else if (strText.Right(1) == "\n")
        strText = strText.Left(strText.GetLength() - 1);
    return strText;
}

}  // namespace

void ParseTemplatesText(const CString& strText, CVelmoraTemplateArray& aTemplates)
{
    int p = 0;
    for (;;) {
        int d = strText.Find(kSeparator, p + 1);
        if (d < 0)
            return;
        int q = strText.Find(kSeparator, d + 1);
        if (q < 0)
            return;
        // The key's text starts at the previous closing separator: drop that line only,
        // so hyphens inside the key stay.
        CString strKey = strText.Mid(p, d - p);
        if (p > 0 && strKey.Left(kSeparatorLength) == kSeparator)
            strKey = strKey.Mid(kSeparatorLength);
        strKey.Remove('\r');
        strKey.Remove('\n');
        int nStart = d + kSeparatorLength;
        CVelmoraTemplate* pTemplate = new CVelmoraTemplate;
        pTemplate->m_strKey = strKey;
        pTemplate->m_strText = WithoutEnclosingLineBreaks(strText.Mid(nStart, q - nStart));
        aTemplates.Add(pTemplate);
        p = q;
    }
}

CString FormatTemplatesText(const CVelmoraTemplateArray& aTemplates)
{
    CString strText;
    for (int i = 0; i < aTemplates.GetSize(); ++i) {
        CString strBody = aTemplates[i]->m_strText;
        strBody.Replace("\r\n", "\n");
        strText += aTemplates[i]->m_strKey + "\n" + kSeparator + "\n" + strBody + "\n" + kSeparator + "\n";
    }
    return strText;
}

void DeleteTemplates(CVelmoraTemplateArray& aTemplates)
{
    for (int i = 0; i < aTemplates.GetSize(); ++i)
        delete aTemplates[i];
    aTemplates.RemoveAll();
    aTemplates.FreeExtra();
}

CVelmoraTemplate* FindTemplateByKey(const CVelmoraTemplateArray& aTemplates, const CString& strKey)
{
    for (int i = 0; i < aTemplates.GetSize(); ++i)
        if (aTemplates[i]->m_strKey == strKey)
            return aTemplates[i];
    return nullptr;
}
