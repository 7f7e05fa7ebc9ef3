#pragma once
// What the own DOM knows about each tag name (upper case).
#include <string>

class CDomTags
{
public:
    static bool IsVoid(const std::wstring& tag);        // no content, no end tag
    static bool IsBlock(const std::wstring& tag);       // written on a line of its own
    static bool IsRawText(const std::wstring& tag);     // text up to its end tag, no references
    static bool IsEscapableRaw(const std::wstring& tag);// text up to its end tag, references decoded
    static bool IsHeadContent(const std::wstring& tag); // belongs in HEAD before the body starts
    static bool ClosesParagraph(const std::wstring& tag);
    static bool IsScopeBoundary(const std::wstring& tag); // end tags never close across it
    static bool IsTableSection(const std::wstring& tag);  // TBODY, THEAD, TFOOT
    static bool IsCell(const std::wstring& tag);          // TD, TH
    static bool DropsBlankText(const std::wstring& tag);  // blank text directly inside is not kept
};
