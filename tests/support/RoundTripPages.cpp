/*
 * Holds the test pages, makes a page's file bytes, and writes a DOM tree out as text.
 * RoundTripBytes encodes a page's source in its code page, and DescribeChildren gives the spelling
 * in which the expected trees are written. A new page therefore needs its tree in exactly that
 * spelling, with upper-case tags and the HTML, HEAD and BODY elements that the source may leave
 * out.
 */
#include "support/RoundTripPages.h"
#include <windows.h>
#include "framework/DomNode.h"
#include "framework/DomTags.h"

const std::vector<RoundTripPage>& RoundTripPages()
{
    // Script, style and XMP keep their character references as written, while text areas,
    // attributes and plain text have them decoded: "&amp;amp;" becomes "&amp;" in the text area.
    // The lone surrogate goes with 1200 because UTF-8 has no valid form for it.
    static const std::vector<RoundTripPage> pages = {
        {"a script", L"<html><head><script>var s = \"caf\u00E9 \u0416 \u65E5 \U0001F600\"; if (a < b && c) f(\"&amp;\");"
                     L"</script></head><body>x</body></html>",
         CP_UTF8,
         L"<HTML><HEAD><SCRIPT>var s = \"caf\u00E9 \u0416 \u65E5 \U0001F600\"; if (a < b && c) f(\"&amp;\");</SCRIPT>"
         L"</HEAD><BODY>x</BODY></HTML>"},
        {"a style", L"<style>p:before { content: \"\u00BB \u00E9\" }</style><p>y</p>", CP_UTF8,
         L"<HTML><HEAD><STYLE>p:before { content: \"\u00BB \u00E9\" }</STYLE></HEAD><BODY><P>y</P></BODY></HTML>"},
        {"XMP", L"<xmp><b>\u00E9 \u0416</b> &amp;</xmp>", CP_UTF8,
         L"<HTML><HEAD></HEAD><BODY><XMP><b>\u00E9 \u0416</b> &amp;</XMP></BODY></HTML>"},
        {"a text area", L"<textarea>\u00E9 \u0416 &lt;b&gt; &amp;amp; \U0001F600</textarea>", CP_UTF8,
         L"<HTML><HEAD></HEAD><BODY><TEXTAREA>\u00E9 \u0416 <b> &amp; \U0001F600</TEXTAREA></BODY></HTML>"},
        {"attributes", L"<div title=\"\u00E9 \u0416 &quot;q&quot; \U0001F600\" class=\u00FCn\u00EF>z</div>", CP_UTF8,
         L"<HTML><HEAD></HEAD><BODY><DIV title=\"\u00E9 \u0416 \"q\" \U0001F600\" class=\"\u00FCn\u00EF\">z</DIV>"
         L"</BODY></HTML>"},
        {"plain text", L"<p>caf\u00E9&nbsp;\u0416 \u65E5 \U0001F600 &lt;tag&gt;</p>", CP_UTF8,
         L"<HTML><HEAD></HEAD><BODY><P>caf\u00E9\u00A0\u0416 \u65E5 \U0001F600 <tag></P></BODY></HTML>"},
        {"a comment", L"<p>a<!-- \u00E9 \u0416 -->b</p>", CP_UTF8,
         L"<HTML><HEAD></HEAD><BODY><P>a<!-- \u00E9 \u0416 -->b</P></BODY></HTML>"},
        {"a code page its META names",
         L"<meta charset=windows-1251><script>var s = \"\u041F\u0440\u0438\u0432\u0435\u0442\";</script>", 1251,
         L"<HTML><HEAD><META charset=\"windows-1251\"><SCRIPT>var s = \"\u041F\u0440\u0438\u0432\u0435\u0442\";"
         L"</SCRIPT></HEAD><BODY></BODY></HTML>"},
        {"a lone surrogate in a script", L"<script>var s = \"\xD800\";</script>", 1200,
         L"<HTML><HEAD><SCRIPT>var s = \"\xD800\";</SCRIPT></HEAD><BODY></BODY></HTML>"},
    };
    return pages;
}

std::string RoundTripBytes(const RoundTripPage& page)
{
    const std::wstring source = page.pszSource;
    // UTF-16 needs no conversion: the wide characters are copied as bytes, which relies on
    // Windows' two-byte little-endian wchar_t. A source of "<p>" gives 6 bytes, 8 with the mark.
    if (page.nCodePage == 1200)
        return std::string("\xFF\xFE") +
               std::string(reinterpret_cast<const char*>(source.data()), source.size() * sizeof(wchar_t));
    const int nUnits = static_cast<int>(source.size());
    // The first call only measures, the second fills. With an explicit length no terminator is
    // counted; U+0416 takes two bytes in UTF-8 but one in 1251.
    const int n = ::WideCharToMultiByte(page.nCodePage, 0, source.data(), nUnits, nullptr, 0, nullptr, nullptr);
    std::string bytes(n, '\0');
    ::WideCharToMultiByte(page.nCodePage, 0, source.data(), nUnits, &bytes[0], n, nullptr, nullptr);
    // A page in another code page gets no mark, so its META is all that names the encoding.
    return page.nCodePage == CP_UTF8 ? "\xEF\xBB\xBF" + bytes : bytes;
}

std::wstring DescribeChildren(const CDomNode* pParent)
{
    std::wstring text;
    // Text and attribute values are not escaped, so a quote inside a title stands bare in the
    // result. A no-break space is not among the blanks, so a text of just that is kept. Nodes
    // other than comments, texts and elements add nothing.
    for (const CDomNode* p = pParent->First(); p; p = p->Next())
    {
        if (p->Kind() == CHtmlNode::kindComment)
            text += L"<!--" + p->Text() + L"-->";
        else if (p->Kind() == CHtmlNode::kindText)
            text += p->Text().find_first_not_of(L" \t\r\n") == std::wstring::npos ? std::wstring() : p->Text();
        else if (p->IsElement())
        {
            text += L"<" + p->Tag();
            for (const CDomNode::Attribute& a : p->Attributes())
                text += L" " + a.first + L"=\"" + a.second + L"\"";
            text += L">";
            if (!CDomTags::IsVoid(p->Tag()))
                text += DescribeChildren(p) + L"</" + p->Tag() + L">";
        }
    }
    return text;
}
