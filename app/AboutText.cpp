/*
 * Keeps the prepared credits text reachable through g_pAboutText and sorts its lines into kinds by
 * their leading marker.
 */
#include "app/AboutText.h"

CAboutTextHolder* g_pAboutText = nullptr;

CAboutTextHolder::CAboutTextHolder()
{
    g_pAboutText = this;
}

CAboutTextHolder::~CAboutTextHolder()
{
    // A holder constructed later has taken over the pointer, and it must stay.
    if (g_pAboutText == this)
        g_pAboutText = nullptr;
}

CString PrepareAboutText(const CString& strText, const CString& strVersion)
{
    CString s = strText;
    s.Replace("***", strVersion);
    return s;
}

CreditsLineKind TakeCreditsLineKind(CString& strLine)
{
    if (strLine.IsEmpty())
        return creditsNormal;
    // A line of nothing but tabs comes back empty, still as a title.
    if (strLine[0] == '\t') {
        strLine.TrimLeft('\t');
        return creditsTitle;
    }
    if (strLine[0] == '\r') {
        strLine.TrimLeft('\r');
        return creditsHeading;
    }
    return creditsNormal;
}
