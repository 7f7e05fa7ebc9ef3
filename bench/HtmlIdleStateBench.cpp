// The HTML view's idle update on the source road: the checks of Bold, Italic, Underline,
// the two lists and the three alignments, read after each typed character, in a note of
// 1 MB over one of 10 KB. A typed character must not cost a parse of the whole note: the
// ratio should stay near 1.
#include "bench/BenchClock.h"
#include "bench/BenchNoteFrame.h"
#include "editors/HTMLEdView.h"
#include "framework/CmdUI.h"

#include <cstdio>
#include <vector>

namespace
{
const char kMarker[] = "typed here";

// Rows of blocks, inline tags, comments, links and tables up to nBytes; the marker's row,
// right-aligned and bold, in the middle.
CString MakeNote(int nBytes)
{
    CString text;
    bool bMarked = false;
    for (int i = 0; text.GetLength() < nBytes; ++i)
    {
        if (!bMarked && text.GetLength() >= nBytes / 2)
        {
            text.AppendFormat("<DIV align=right><B>%s and on</B> after</DIV>\r\n", kMarker);
            bMarked = true;
        }
        text.AppendFormat("<DIV%s><B>Line %d</B> with <FONT color=\"#ff0000\" face=\"Arial\">text</FONT> "
                          "<!-- note %d -->and <I><A href=\"app:%d\">a link</A></I></DIV>\r\n",
                          i % 3 ? "" : " align=center", i, i, i % 4);
        if (i % 20 == 0)
            text += "<TABLE border=1><TR><TD>a</TD><TD>b</TD></TR></TABLE>\r\n<UL><LI>item</LI></UL>\r\n";
    }
    return text;
}

// The checks of the HTML bar's buttons, as the idle update asks the view for them.
const UINT kChecked[] = {CHTMLEdView::cmdBold,    CHTMLEdView::cmdItalic,  CHTMLEdView::cmdUnderline,
                         CHTMLEdView::cmdBullets, CHTMLEdView::cmdNumbers, CHTMLEdView::cmdLeft,
                         CHTMLEdView::cmdCenter,  CHTMLEdView::cmdRight};

struct CProbe : CCmdUI
{
    int nCheck = 0;
    void Enable(BOOL) override {}
    void SetCheck(int nState) override { nCheck = nState; }
    void SetText(const char*) override {}
};

// The checked commands, one bit each in the order of kChecked.
unsigned ReadChecks(CHTMLEdView& view)
{
    unsigned nBits = 0;
    for (size_t i = 0; i < sizeof kChecked / sizeof kChecked[0]; ++i)
    {
        CProbe probe;
        probe.m_nID = kChecked[i];
        view.OnCmdMsg(kChecked[i], CN_UPDATE_COMMAND_UI, &probe, nullptr);
        if (probe.nCheck)
            nBits |= 1u << i;
    }
    return nBits;
}

// The note shown with the caret in the marker; then per typed character the seconds of the
// checks' read after it, the median of nChars characters. Any wrong check is reported.
double ReadAfterTyping(CHTMLEdView& view, CXMLTree& folder, XMLelement* pNote, int nChars)
{
    view.GetSourceEdit().LoadFromNode(folder.GetNoteBody(pNote), pNote);
    const long nCaret = view.GetDocumentHTML().Find(kMarker) + 5;
    view.GetSourceEdit().SetSel(nCaret, nCaret);
    const unsigned nExpected = 1u << 0 | 1u << 7;  // Bold and Right
    ReadChecks(view);
    std::vector<double> times;
    int nWrong = 0;
    for (int i = 0; i < nChars; ++i)
    {
        view.GetSourceEdit().SendMessage(WM_CHAR, 'x', 1);
        const double start = Seconds();
        const unsigned nChecks = ReadChecks(view);
        times.push_back(Seconds() - start);
        nWrong += nChecks != nExpected;
    }
    if (nWrong || view.GetDocumentHTML().Find(CString(kMarker).Left(5) + CString('x', nChars)) < 0)
        std::printf("wrong checks after %d of %d characters\n", nWrong, nChars);
    return Median(times);
}
}

int main()
{
    CBenchNoteFrame frame("HtmlIdleStateBench.ini");
    const int kSmall = 10 * 1024, kLarge = 1024 * 1024, kChars = 101;
    XMLelement* pSmall = frame.AddNote("Small", 1, MakeNote(kSmall));
    XMLelement* pLarge = frame.AddNote("Large", 1, MakeNote(kLarge));
    frame.Show(pSmall);
    auto* pView = dynamic_cast<CHTMLEdView*>(g_pActiveView);
    if (!pView || pView->IsDesignRoad())
    {
        std::printf("no HTML view on the source road\n");
        return 1;
    }
    const double tSmall = ReadAfterTyping(*pView, frame.Folder(), pSmall, kChars);
    const double tLarge = ReadAfterTyping(*pView, frame.Folder(), pLarge, kChars);
    std::printf("%d bytes: %.1f us a read\n", kSmall, tSmall * 1e6);
    std::printf("%d bytes: %.1f us a read\n", kLarge, tLarge * 1e6);
    std::printf("html-idle-state ratio %.2f\n", tSmall > 0 ? tLarge / tSmall : 0);
    return 0;
}
