// The HTML view's work on a note's text: the source's colour spans and the preview's
// dialect, for a generated note of 0.4 MB and of 4 MB; the time per byte should stay flat.
#include "bench/BenchClock.h"
#include "editors/HtmlPreviewDialect.h"
#include "editors/HtmlRichEditCtrl.h"

#include <cstdio>
#include <vector>

namespace
{
// Tags across lines, quoted attributes, comments and tables, up to nBytes.
CString MakeNote(int nBytes)
{
    CString text;
    for (int i = 0; text.GetLength() < nBytes; ++i)
    {
        text.AppendFormat("<DIV class=\"row %d\"><B>Line %d</B> with <FONT\r\ncolor=\"#ff0000\" face=\"Arial\">text"
                          "</FONT> <!-- note %d\r\n spanning -->and <A href=\"app:%d\">a link</A></DIV>\r\n",
                          i, i, i, i % 4);
        if (i % 20 == 0)
            text += "<TABLE border=1><TR><TD colspan=2>a</TD><TD>b</TD></TR><TR><TD>c</TD><TD>d</TD><TD>e</TD>"
                    "</TR></TABLE>\r\n";
    }
    return text;
}

// Seconds for the spans and the dialect of the text.
double SpansAndDialect(const CString& text)
{
    const double start = Seconds();
    std::vector<CString> lines;
    std::vector<int> starts;
    CHtmlRichEditCtrl::SplitLines(text, lines, starts);
    std::vector<CHtmlRichEditCtrl::Span> spans;
    CHtmlRichEditCtrl::State state;
    for (size_t i = 0; i < lines.size(); i++)
        CHtmlRichEditCtrl::ColourAllLine(lines[i], starts[i], state, spans);
    const size_t nRuns = CHtmlRichEditCtrl::Runs(spans, text.GetLength()).size();
    const CString dialect = HtmlTextPreviewDialect(text);
    const double elapsed = Seconds() - start;
    if (nRuns == 0 || dialect.IsEmpty())
        std::printf("nothing coloured or shown\n");
    return elapsed;
}
}

int main()
{
    const int kSmall = 400 * 1024, kLarge = 4 * 1024 * 1024;
    const CString small = MakeNote(kSmall), large = MakeNote(kLarge);
    const double tSmall = SpansAndDialect(small), tLarge = SpansAndDialect(large);
    const double perByteSmall = tSmall / small.GetLength(), perByteLarge = tLarge / large.GetLength();
    std::printf("%d bytes: %.3f s (%.1f ns per byte)\n", small.GetLength(), tSmall, perByteSmall * 1e9);
    std::printf("%d bytes: %.3f s (%.1f ns per byte)\n", large.GetLength(), tLarge, perByteLarge * 1e9);
    std::printf("html-view ratio %.2f\n", perByteLarge / perByteSmall);
    return 0;
}
