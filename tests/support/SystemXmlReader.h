// The system's own XML reader (MSXML), as another program would read a file the program wrote.
#pragma once

#include <string>

// The text of the first element the XPath selects in the file, read by the system's XML
// reader; false, with its reason (the reader's own) in strText, when it refuses the file.
bool ReadWithSystemXmlReader(const std::string& path, const wchar_t* pszXPath, std::wstring& strText);
