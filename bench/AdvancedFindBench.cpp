// One advanced-find search, both grids filled, over a document of 20,000 notes against one
// of 2,000 of the same mix: the time per note of the large search over that of the small,
// the median of five paired rounds. Rich-text bodies go through a conversion window made
// as the dialogs make theirs.
#include "BenchClock.h"
#include "editors/PlainTextConversion.h"
#include "framework/FrameWnd.h"
#include "mainwnd/FindResults.h"
#include "model/FindOptions.h"
#include "model/FolderList.h"
#include "model/ModelHooks.h"
#include "model/XMLTree.h"
#include "richtext/RichEditControl50W.h"
#include "toolkit/GridCtrl.h"
#include "tools/AdvancedFindDlg.h"
#include "tools/FindInfo.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace
{
CRichEditControl50W* g_pConverter = nullptr;

BOOL Convert(int nKind, const CString& strText, CString& strPlain)
{
    strPlain = nKind == 1 ? HtmlToPlainText(nullptr, strText) : RtfToPlainText(*g_pConverter, strText);
    return TRUE;
}

// About 1 KB of words; every twentieth body holds the searched word.
CString Body(int nType, int nIndex)
{
    CString strWords;
    for (int i = 0; strWords.GetLength() < 1000; ++i)
        strWords += (i == 7 && nIndex % 20 == 0) ? "needle " : "lorem ipsum dolor ";
    if (nType == 1)
        return "<html><body><p>" + strWords + "</p></body></html>";
    if (nType == 2)
        return "{\\rtf1\\ansi " + strWords + "}";
    return strWords;
}

// Ten folders, notes five deep, a third of each type.
void Build(CFolderList& folders, int nNotes)
{
    CXMLTree* pFirst = folders.ResetFolders(CString());
    for (int f = 1; f < 10; ++f)
        folders.m_arFolders.Add(new CXMLTree);
    for (int f = 0; f < 10; ++f) {
        CXMLTree* pFolder = folders.m_arFolders[f];
        pFolder->DeleteAllNotes();
        pFolder->m_strName.Format("Folder %d", f);
        std::vector<XMLelement*> chain;
        for (int i = f; i < nNotes; i += 10) {
            int nType = i % 3;
            size_t nLevel = chain.empty() ? 0 : (size_t)(i / 10) % 5;
            chain.resize(std::min(nLevel, chain.size()));
            CString strName;
            strName.Format("Note %d", i);
            XMLelement* pNote = pFolder->InsertNote(strName, chain.empty() ? nullptr : chain.back(), nullptr, nType, 0,
                                                    Body(nType, i), FALSE, FALSE, CString());
            chain.push_back(pNote);
        }
    }
    (void)pFirst;
}

double SecondsPerNote(CWnd& host, int nNotes)
{
    CFolderList folders;
    Build(folders, nNotes);
    CGridCtrl dialogGrid, paneGrid;
    dialogGrid.Create(CRect(0, 0, 300, 300), &host, 1);
    paneGrid.Create(CRect(0, 0, 300, 300), &host, 2);
    CFindOptions options;
    options.m_strText = "Needle";
    options.m_bSearchBodies = 1;
    double dStart = Seconds();
    CFindResults results;
    CAdvancedFindDlg::Search(folders, options, results);
    for (CGridCtrl* pGrid : { &dialogGrid, &paneGrid }) {
        pGrid->SetColumnCount(2);
        pGrid->SetRowCount(results.GetCount() + 1);
        for (int i = 0; i < results.GetCount(); ++i) {
            pGrid->SetItemText(i + 1, 0, results.GetFolderName(i));
            pGrid->SetItemText(i + 1, 1, results.GetAt(i)->m_strText);
        }
    }
    double dSeconds = Seconds() - dStart;
    if (results.GetCount() < nNotes / 20)
        std::printf("advanced-find found only %d of %d\n", results.GetCount(), nNotes / 20);
    return dSeconds / nNotes;
}
}

int main()
{
    ::OleInitialize(nullptr);
    CFrameWnd host;
    host.Create(nullptr, "bench", WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 400));
    CRichEditControl50W converter;
    if (!CreateConversionWindow(converter, &host))
        return 1;
    g_pConverter = &converter;
    CModelHooks::pfnBodyToPlainText = Convert;
    double dRatio = MedianRatio(
        5, [&] { return SecondsPerNote(host, 20000); }, [&] { return SecondsPerNote(host, 2000); });
    std::printf("advanced-find ratio %.2f\n", dRatio);
    host.DestroyWindow();
    return 0;
}
