// Parses, cleans, serializes and turns into text a generated note of 5 MB and
// one of 0.5 MB, and 100,000 and 10,000 nested inline tags; prints the time
// per byte (per tag) of the large input over that of the small one.
#include "bench/BenchClock.h"
#include <cstdio>
#include <string>
#include "editors/HtmlDocument.h"
#include "editors/PlainTextConversion.h"
#include "framework/HtmlEngine.h"

namespace
{
int QuietMessageBox(HWND, const char*, const char*, UINT) { return IDOK; }

std::string MakeNote(size_t nBytes)
{
    static const char* const kPieces[] = {
        "<DIV>Meeting notes for the project plan</DIV>",
        "<DIV><FONT size=4 color=#004080>Budget <B>review</B> and caf&eacute; list</FONT></DIV>",
        "<TABLE border=1><TR><TD>one</TD><TD colspan=2>two &amp; three</TD></TR><TR><TD>a</TD><TD>b</TD><TD>c</TD></TR></TABLE>",
        "<DIV><A href=\"http://example.org/page?x=1&amp;y=2\">link</A> &nbsp;text&#x2026;</DIV>",
        "<P>A paragraph<SPAN class=x onclick=y>span</SPAN> with <I>style</I></P>",
    };
    std::string note = "<HTML><HEAD><TITLE>n</TITLE></HEAD><BODY>";
    for (unsigned i = 0; note.size() < nBytes; ++i)
        note += kPieces[(i * 7 + i / 3) % 5];
    return note + "</BODY></HTML>";
}

double Process(const std::string& html)
{
    double start = Seconds();
    CHtmlEditor editor;
    CHtmlEditor::cHtmlDocument& document = editor.GetDocumentWrapper();
    document.Attach(CHtmlEngine::CreateOwnDocument(), &editor);
    document.SetHTML(html.c_str());
    document.Cleanup();
    CString cleaned = document.GetDocumentHTML();
    CString text = HtmlToPlainText(nullptr, cleaned);
    return text.IsEmpty() ? 0 : Seconds() - start;
}

// The best of three runs: the machine's other work only ever adds time.
double Best(const std::string& html)
{
    double best = Process(html);
    for (int i = 0; i < 2; ++i)
    {
        double t = Process(html);
        if (t < best)
            best = t;
    }
    return best;
}

std::string Nested(int nTags)
{
    std::string html;
    for (int i = 0; i < nTags; ++i)
        html += i % 2 ? "<B>" : "<FONT color=red>";
    return html + "x";
}
}

int main()
{
    CHtmlEditor::pfnMessageBox = QuietMessageBox;
    std::string small = MakeNote(512 * 1024), large = MakeNote(5 * 1024 * 1024);
    double perByteSmall = Best(small) / small.size();
    double perByteLarge = Best(large) / large.size();
    printf("html-dom ratio %.2f\n", perByteLarge / perByteSmall);
    double perTagSmall = Best(Nested(10000)) / 10000;
    double perTagLarge = Best(Nested(100000)) / 100000;
    printf("html-deep ratio %.2f\n", perTagLarge / perTagSmall);
    return 0;
}
