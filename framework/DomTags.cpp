/*
 * Sorts tag names into groups that may overlap, by looking them up in fixed sets or, for the
 * smallest groups, by comparing directly. The match is exact, so names must come in upper case,
 * and an unknown name belongs to no group. The functions do not depend on each other or on any
 * order of calls.
 */
#include "framework/DomTags.h"
#include <unordered_set>

namespace
{
using TagSet = std::unordered_set<std::wstring>;

bool In(const TagSet& set, const std::wstring& tag) { return set.count(tag) != 0; }
}

bool CDomTags::IsVoid(const std::wstring& tag)
{
    // Built on the first call and kept from then on, as are the sets below; a name added here
    // needs no other change in this function.
    static const TagSet s = {L"AREA", L"BASE", L"BASEFONT", L"BGSOUND", L"BR", L"COL", L"EMBED", L"FRAME",
                             L"HR", L"IMG", L"INPUT", L"ISINDEX", L"LINK", L"META", L"PARAM", L"WBR", L"KEYGEN",
                             L"SOURCE", L"SPACER"};
    return In(s, tag);
}

bool CDomTags::IsBlock(const std::wstring& tag)
{
    // Wider than the blocks of a page's layout: META, SCRIPT and OPTION are in it too, since it
    // decides line breaks in written text.
    static const TagSet s = {L"HEAD", L"BODY", L"TITLE", L"META", L"LINK", L"STYLE", L"SCRIPT", L"DIV", L"P",
                             L"TABLE", L"TBODY", L"THEAD", L"TFOOT", L"TR", L"TD", L"TH", L"CAPTION", L"COLGROUP",
                             L"UL", L"OL", L"LI", L"DL", L"DT", L"DD", L"H1", L"H2", L"H3", L"H4", L"H5", L"H6",
                             L"HR", L"PRE", L"BLOCKQUOTE", L"CENTER", L"FORM", L"ADDRESS", L"DIR", L"MENU",
                             L"FIELDSET", L"NOSCRIPT", L"IFRAME", L"FRAMESET", L"OBJECT", L"SELECT", L"OPTION",
                             L"MAP", L"XMP", L"LISTING", L"PLAINTEXT"};
    return In(s, tag);
}

bool CDomTags::IsRawText(const std::wstring& tag)
{
    static const TagSet s = {L"SCRIPT", L"STYLE", L"XMP"};
    return In(s, tag);
}

bool CDomTags::IsEscapableRaw(const std::wstring& tag)
{
    return tag == L"TITLE" || tag == L"TEXTAREA";
}

bool CDomTags::IsHeadContent(const std::wstring& tag)
{
    static const TagSet s = {L"TITLE", L"META", L"LINK", L"STYLE", L"BASE", L"SCRIPT"};
    return In(s, tag);
}

bool CDomTags::ClosesParagraph(const std::wstring& tag)
{
    // P is itself in the set, so "<P>a<P>b" gives two paragraphs side by side, not one inside the
    // other.
    static const TagSet s = {L"P", L"DIV", L"TABLE", L"UL", L"OL", L"DL", L"H1", L"H2", L"H3", L"H4", L"H5",
                             L"H6", L"PRE", L"BLOCKQUOTE", L"CENTER", L"FORM", L"ADDRESS", L"HR", L"DIR",
                             L"MENU", L"FIELDSET", L"LISTING", L"XMP", L"PLAINTEXT"};
    return In(s, tag);
}

bool CDomTags::IsScopeBoundary(const std::wstring& tag)
{
    // With TD here, a stray "</DIV>" in a cell cannot close a DIV that surrounds the table.
    static const TagSet s = {L"HTML", L"BODY", L"TABLE", L"TD", L"TH", L"CAPTION", L"BUTTON", L"OBJECT",
                             L"APPLET", L"MARQUEE"};
    return In(s, tag);
}

bool CDomTags::IsTableSection(const std::wstring& tag)
{
    return tag == L"TBODY" || tag == L"THEAD" || tag == L"TFOOT";
}

bool CDomTags::IsCell(const std::wstring& tag)
{
    return tag == L"TD" || tag == L"TH";
}

bool CDomTags::DropsBlankText(const std::wstring& tag)
{
    // Blanks between a TR and its TD are only source layout. TD and TH are absent, as blanks in a
    // cell can be content.
    static const TagSet s = {L"HTML", L"HEAD", L"TABLE", L"TBODY", L"THEAD", L"TFOOT", L"TR", L"COLGROUP",
                             L"SELECT"};
    return In(s, tag);
}
