#pragma once
// The about box's credits text: the version in place of "***" and the kinds of its lines.
#include "framework/String.h"

enum CreditsLineKind { creditsTitle, creditsHeading, creditsNormal };

// The text with every "***" replaced by the version.
CString PrepareAboutText(const CString& strText, const CString& strVersion);
// The kind of the line by its first character (tab: title, carriage return: heading);
// removes every leading marker of that kind.
CreditsLineKind TakeCreditsLineKind(CString& strLine);

// The prepared about text, kept for the whole run (constructed among the program's statics).
class CAboutTextHolder
{
public:
    CAboutTextHolder();
    ~CAboutTextHolder();
    CAboutTextHolder(const CAboutTextHolder&) = delete;
    CAboutTextHolder& operator=(const CAboutTextHolder&) = delete;
    CString m_strText;
};
extern CAboutTextHolder* g_pAboutText;
