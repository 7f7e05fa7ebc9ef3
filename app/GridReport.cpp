#include "app/GridReport.h"

CString EscapeHtmlText(const CString& strText)
{
    CString s = strText;
    s.Replace("&", "&amp;");
    s.Replace("<", "&lt;");
    s.Replace(">", "&gt;");
    s.Replace("\"", "&quot;");
    return s;
}

CString EscapeCsvField(const CString& strField)
{
    if (strField.FindOneOf(",\"\r\n") < 0)
        return strField;
    CString s = strField;
    s.Replace("\"", "\"\"");
    return "\"" + s + "\"";
}

CString FormatHtmlReport(const CString& strTitle, const CStringArray* pRows, int nRows)
{
    CString strPage = "<center><h3>" + EscapeHtmlText(strTitle) + "</h3><p>";
    if (nRows <= 1) {
        strPage += "Empty";
    } else {
        strPage += "<p><table border=1 width=80%><tr><th colspan=10></th></tr><tr>";
        for (int c = 0; c < pRows[0].GetSize(); ++c)
            strPage += "<th>" + EscapeHtmlText(pRows[0][c]) + "</th>";
        strPage += "</tr>";
        for (int r = 1; r < nRows; ++r) {
            strPage += "<tr>";
            for (int c = 0; c < pRows[r].GetSize(); ++c)
                strPage += "<td>" + (pRows[r][c].IsEmpty() ? CString("___________") : EscapeHtmlText(pRows[r][c])) +
                           "</td>";
            strPage += "</tr>";
        }
        strPage += "</table>";
    }
    return strPage + "</center>";
}

CString FormatCsvReport(const CStringArray* pRows, int nRows)
{
    if (nRows <= 1)
        return "Empty";
    CString strText;
    for (int r = 0; r < nRows; ++r) {
        for (int c = 0; c < pRows[r].GetSize(); ++c)
            strText += (c ? "," : "") + EscapeCsvField(pRows[r][c]);
        strText += r == 0 ? "\n\n" : "\n";
    }
    return strText;
}
