// Load and store of a rich-text body through the view's protocols over a raw
// EM_STREAMIN and EM_STREAMOUT of the same bytes. The size in bytes may be given;
// Wine's rich edit streams in time that grows faster than the size (about 9 s
// raw at 400 KB), so the default body is 256 KB rather than 5 MB. Five rounds
// of both, alternating; the median of their ratios.
#include "bench/BenchClock.h"
#include "bench/BenchNoteFrame.h"
#include "richtext/RTFView.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace
{
CString MakeRtf(size_t nBytes)
{
    std::string rtf = "{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0 Arial;}}\\f0 ";
    int n = 0;
    while (rtf.size() < nBytes)
        rtf += (++n % 7) ? "Some words of a long note \\b in bold\\b0  and caf\\'e9.\\par\n" : "Plain line.\\par\n";
    rtf += "}";
    return CString(rtf.c_str());
}

struct Source
{
    const char* p;
    LONG n;
};

DWORD CALLBACK ReadRaw(DWORD_PTR cookie, LPBYTE buf, LONG cb, LONG* pcb)
{
    auto* s = reinterpret_cast<Source*>(cookie);
    LONG n = s->n < cb ? s->n : cb;
    memcpy(buf, s->p, n);
    s->p += n;
    s->n -= n;
    *pcb = n;
    return 0;
}

DWORD CALLBACK WriteRaw(DWORD_PTR cookie, LPBYTE buf, LONG cb, LONG* pcb)
{
    reinterpret_cast<std::string*>(cookie)->append(reinterpret_cast<char*>(buf), cb);
    *pcb = cb;
    return 0;
}
}

int main(int argc, char** argv)
{
    CBenchNoteFrame frame("RtfViewBench.ini");
    CXMLTree& folder = frame.Folder();
    CString strRtf = MakeRtf(argc > 1 ? (size_t)atol(argv[1]) : 256 * 1024);
    XMLelement* pNote = frame.AddNote("Big", 2, strRtf);
    frame.Show(pNote);
    auto* pView = static_cast<CRTFView*>(g_pActiveView);

    auto raw = [&]() {
        double start = Seconds();
        Source source = {strRtf, strRtf.GetLength()};
        EDITSTREAM in = {(DWORD_PTR)&source, 0, &ReadRaw};
        pView->SendMessage(EM_STREAMIN, SF_RTF, (LPARAM)&in);
        std::string out;
        EDITSTREAM es = {(DWORD_PTR)&out, 0, &WriteRaw};
        pView->SendMessage(EM_STREAMOUT, SF_RTF, (LPARAM)&es);
        double seconds = Seconds() - start;
        printf(", raw stream in and out %.3f s\n", seconds);
        return seconds;
    };
    auto view = [&]() {
        double start = Seconds();
        folder.GetNoteBody(pNote)->SetText(strRtf);
        pView->LoadFromNode(folder.GetNoteBody(pNote), pNote);
        pView->SaveToNode(&folder);
        double seconds = Seconds() - start;
        printf("view load and store %.3f s", seconds);
        return seconds;
    };
    double ratio = MedianRatio(5, view, raw);
    printf("%d bytes\n", strRtf.GetLength());
    printf("rtf-view ratio %.2f\n", ratio);
    return 0;
}
