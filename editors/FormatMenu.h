#pragma once
// The Block Format drop-down of the HTML view: one item per block format name, the
// current one checked; item i carries the command kFirstId + i.
#include <vector>
#include "framework/Menu.h"

class CFormatMenu : public CMenu
{
public:
    enum { kFirstId = 200, kLastId = 300 };

    // Makes a new popup of the names in place of the old one.
    BOOL Fill(const std::vector<CString>& names, const CString& strCurrent);
    // The name of a command; FALSE for an id outside the list.
    BOOL NameOf(UINT nID, CString& strName) const;

private:
    std::vector<CString> m_names;
};
