// Load and store of a rich-text body through the view's protocols over a raw
// EM_STREAMIN and EM_STREAMOUT of the same bytes. The size in bytes may be given;
// Wine's rich edit streams in time that grows faster than the size (about 9 s
// raw at 400 KB), so the default body is 256 KB rather than 5 MB. Five rounds
// of both, alternating; the median of their ratios.
#include "bench/BenchClock.h"
#include "app/VelmoraSettings.h"
#include "framework/FrameWnd.h"
#include "mainwnd/EmptyView.h"
#include "mainwnd/MyCheckedTreeCtrl.h"
#include "mainwnd/NoteViews.h"
#include "model/VelmoraDoc.h"
#include "model/XMLTree.h"
#include "richtext/RTFView.h"

#include <objbase.h>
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
    ::OleInitialize(nullptr);
    CVelmoraSettings settings;
    settings.m_sFileName = "RtfViewBench.ini";
    settings.bSetDef = 1;
    CMyCheckedTreeCtrl tree;
    CNoteViews::ConnectTree(&tree);
    CVelmoraDoc* pDoc = new CVelmoraDoc;
    pDoc->m_bAutoDelete = FALSE;
    pDoc->OnNewDocument();
    CFrameWnd* pFrame = new CFrameWnd;
    CCreateContext context;
    context.m_pNewViewClass = RUNTIME_CLASS(CEmptyView);
    context.m_pCurrentDoc = pDoc;
    pFrame->Create(nullptr, "bench", WS_OVERLAPPEDWINDOW, CRect(0, 0, 600, 400), nullptr, nullptr, 0, &context);
    pFrame->InitialUpdateFrame(pDoc, FALSE);
    tree.Create(WS_CHILD, CRect(0, 0, 10, 10), pFrame, 1);
    tree.SetViewFrame(pFrame);

    CXMLTree& folder = *tree.GetCurrentFolder();
    folder.DeleteAllNotes();
    CString strRtf = MakeRtf(argc > 1 ? (size_t)atol(argv[1]) : 256 * 1024);
    XMLelement* pNote = folder.InsertNote("Big", nullptr, nullptr, 2, 0, CString(), FALSE, FALSE, CString());
    pNote->AddProperty("selected", "true");
    folder.GetNoteBody(pNote)->SetText(strRtf);
    tree.FillTree(FALSE);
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
    pFrame->DestroyWindow();
    delete pDoc;
    CNoteViews::DisconnectTree(&tree);
    ::OleUninitialize();
    return 0;
}
