// A page read a piece at a time parses to the same tree, at the same source
// offsets, as the page read whole, wherever the pieces end.
#include <gtest/gtest.h>
#include <string>
#include "framework/DomDocument.h"
#include "framework/DomParser.h"
#include "framework/DomSerializer.h"
#include "framework/DomSourceText.h"

namespace
{
// The document as written, with every node's source offsets and end-tag flag.
std::wstring Parsed(const std::string& bytes, unsigned nCodePage, size_t nPieceBytes)
{
    CDomDocument* pDocument = new CDomDocument;
    CDomSourceText source(bytes.data(), bytes.size(), nCodePage, nPieceBytes);
    CDomParser::ParseDocument(source, pDocument);
    std::wstring written;
    CDomSerializer::Write(pDocument, false, written);
    // Appends start, end and an e for a written end tag to the markup, such as |0,9e for an
    // element over bytes 0 to 9. Two results are equal only if markup, offsets and flags all
    // agree, so a shifted offset shows even when the markup is the same.
    for (const CDomNode* p = pDocument->First(); p; p = p->NextInOrder(pDocument, false))
        written += L"|" + std::to_wstring(p->m_nSourceStart) + L"," + std::to_wstring(p->m_nSourceEnd) +
                   (p->m_bEndTagWritten ? L"e" : L"");
    pDocument->Release();
    return written;
}

struct Page
{
    const char* name;
    std::string bytes;
    unsigned codePage;
};
}

TEST(DomSourceTextTest, PiecesOfAnySizeGiveTheTreeOfTheWholePage)
{
    // Gathers constructs whose end is easy to mistake: a quoted attribute holding a greater-than
    // sign, a comment with dashes inside, a script containing tag-like text, and character
    // references.
    const std::string kMarkup =
        "<!doctype html><html><head><title>A &amp; B</title><style>p { x: 1 }</style></head><body>\r\n"
        "<p class=\"a > b\" id=x>text &lt;here&gt;<!-- a -- comment --><b>bold</i></b>\r\n"
        "<script>if (a</b) x = '<p>';</script><textarea>a &amp; b</textarea><?xml x?>"
        "<table><tr><td>1<td>2</table>&#x4E2D; tail <ul><li>a<li>b</ul></p>";
    const Page pages[] = {
        {"ANSI", kMarkup, 1252},
        {"UTF-8 with a mark", "\xEF\xBB\xBF" + kMarkup + "caf\xC3\xA9 \xE4\xB8\xAD\xE6\x96\x87 end", 1252},
        {"Shift-JIS by META", "<meta charset=shift_jis>" + kMarkup + "\x82\xA0\x93\xFA\x96\x7B<p>\x82\xA0", 1252},
        {"UTF-16 with a mark", [&] {
             std::string bytes = "\xFF\xFE";
             // Each ASCII character is followed by a zero, its high byte in little-endian order.
             for (char c : kMarkup)
                 bytes += std::string(1, c) + '\0';
             return bytes + "-\x4E";  // one unit, then an odd byte
         }(),
         1252},
        {"unclosed markup at the end", kMarkup + "<div title=\"never closed", 1252},
        {"an unclosed comment at the end", kMarkup + "<!-- never closed", 1252},
        {"an unclosed script at the end", kMarkup + "<script>if (a < b)", 1252},
    };
    for (const Page& page : pages)
    {
        // A piece as large as the page means a single read, which serves as the reference for the
        // smaller sizes.
        const std::wstring whole = Parsed(page.bytes, page.codePage, page.bytes.size());
        // Pieces of one byte cut inside every multi-byte character, tag and reference; the larger
        // sizes move the cuts to other places.
        for (size_t nPiece = 1; nPiece <= 70; ++nPiece)
            ASSERT_EQ(whole, Parsed(page.bytes, page.codePage, nPiece)) << page.name << ", pieces of " << nPiece;
    }
}

TEST(DomSourceTextTest, APageReadInPiecesDecodesAsAWhole)
{
    std::string bytes;
    // A round is 14 to 18 bytes long depending on its digits, so cuts at every 100 bytes fall at
    // varying places, some inside a character. The NUL needs an explicit length to be appended at
    // all.
    for (int i = 0; i < 20000; ++i)
        bytes += "caf\xC3\xA9 <\xE4\xB8\xAD> " + std::to_string(i) + std::string("\0", 1);
    CDomSourceText source(bytes.data(), bytes.size(), CP_UTF8, 100);
    std::wstring read;
    // Passing End to Read marks the current text as used up and brings in more, so both pointers
    // are fetched again each round. The second condition keeps text that is still buffered once
    // More turns false; without it the last piece would be lost.
    while (source.More() || source.Begin() != source.End())
    {
        read.append(source.Begin(), source.End());
        source.Read(source.End());
    }
    EXPECT_EQ(CDomParser::DecodeBytes(bytes.data(), bytes.size(), CP_UTF8), read);
    EXPECT_EQ(std::wstring::npos, read.find(L'\0'));
}
