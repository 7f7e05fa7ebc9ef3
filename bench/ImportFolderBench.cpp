// Notes > Import From > Folder of 2,000 small files over the same of 200 files, per
// file, through the main window's command over a new document.
#include "app/FolderHelpers.h"
#include "app/VelmoraSettings.h"
#include "bench/BenchClock.h"
#include "mainwnd/EmptyView.h"
#include "mainwnd/LeftDlg.h"
#include "mainwnd/MainFrame.h"
#include "mainwnd/NoteTreeHooks.h"
#include "model/VelmoraDoc.h"
#include "model/XMLTree.h"

#include <objbase.h>
#include <cstdio>
#include <string>

namespace
{
// The folder-picker hook set in main is a plain function pointer and can't capture anything, so
// the directory to import reaches it through this global.
std::string g_strDirectory;

// A folder of small text, HTML and rich-text files, a tenth of them in sub-folders.
std::string MakeFolder(int nFiles)
{
    char szTemp[MAX_PATH];
    ::GetTempPathA(MAX_PATH, szTemp);
    // The file count in the name keeps the small and the large folder apart.
    std::string strDir = std::string(szTemp) + "velmora-import-bench-" + std::to_string(nFiles);
    ::CreateDirectoryA(strDir.c_str(), nullptr);
    static const char* const kExtensions[] = { ".txt", ".htm", ".rtf" };
    for (int i = 0; i < nFiles; ++i) {
        // Picks one of ten sub-folders from the tens digit, though only numbers divisible by 10
        // are stored there. File 120 goes to s2\f120.txt, while file 121 stays at the top as
        // f121.htm. Thus 200 files put 2 in each sub-folder and 2,000 put 20.
        std::string strSub = strDir + "\\s" + std::to_string(i / 10 % 10);
        ::CreateDirectoryA(strSub.c_str(), nullptr);
        std::string strPath = ((i % 10) ? strDir : strSub) + "\\f" + std::to_string(i) + kExtensions[i % 3];
        std::string strText = "note " + std::to_string(i) + " with a line of text\r\n";
        HANDLE h = ::CreateFileA(strPath.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        DWORD nWritten = 0;
        ::WriteFile(h, strText.data(), (DWORD)strText.size(), &nWritten, nullptr);
        ::CloseHandle(h);
    }
    return strDir;
}

// Seconds per listed path of one import into a new document.
double ImportSeconds(CMainFrame& frame, CVelmoraDoc& doc, const std::string& strDir)
{
    // Starts from a new document before the clock runs, so that notes of an earlier round don't
    // add to the count or the work.
    doc.OnNewDocument();
    g_strDirectory = strDir;
    double dStart = Seconds();
    // Sent rather than posted, so the call returns only after the command's handler has, and the
    // elapsed time covers it.
    frame.SendMessage(WM_COMMAND, 35288);
    double dElapsed = Seconds() - dStart;
    int nNotes = 0;
    // Divides by the notes counted under the current folder's first element, not by the number of
    // files written. A count of zero is taken as 1 to avoid dividing by zero.
    g_pLeftDlg->m_tree.GetCurrentFolder()->GetElements()[0]->CountNotes(nNotes);
    return dElapsed / (nNotes > 0 ? nNotes : 1);
}
}

int main()
{
    ::OleInitialize(nullptr);
    CVelmoraSettings settings;
    settings.m_sFileName = "ImportFolderBench.ini";
    CVelmoraDoc* pDoc = new CVelmoraDoc;
    // The document is deleted by hand at the end, after the frame is destroyed, so it must not
    // delete itself when its views close.
    pDoc->m_bAutoDelete = FALSE;
    CMainFrame* pFrame = new CMainFrame;
    CCreateContext context;
    context.m_pNewViewClass = RUNTIME_CLASS(CEmptyView);
    context.m_pCurrentDoc = pDoc;
    if (!pFrame->Create(nullptr, "bench", WS_OVERLAPPEDWINDOW, CRect(0, 0, 900, 600), nullptr, nullptr, 0, &context))
        return 1;
    pFrame->InitialUpdateFrame(pDoc, FALSE);
    // Stands in for the folder dialog, so that the command runs without a user: it hands over the
    // global's directory and reports that the choice was accepted.
    CNoteTreeHooks::pfnAskFolder = [](CString& strDirectory, const char*) -> BOOL {
        strDirectory = g_strDirectory.c_str();
        return TRUE;
    };
    std::string strSmall = MakeFolder(200), strLarge = MakeFolder(2000);
    // The lowest of three rounds counts for each size, which drops rounds slowed by other work or
    // a cold file cache.
    double dSmall = 1e9, dLarge = 1e9;
    for (int round = 0; round < 3; ++round) {
        double d = ImportSeconds(*pFrame, *pDoc, strSmall);
        dSmall = d < dSmall ? d : dSmall;
        d = ImportSeconds(*pFrame, *pDoc, strLarge);
        dLarge = d < dLarge ? d : dLarge;
    }
    printf("%.1f us per file of 200, %.1f us per file of 2,000\n", dSmall * 1e6, dLarge * 1e6);
    // Both times are already per note, so a cost that grows in step with the number of files gives
    // a ratio near 1.
    printf("import-folder ratio %.2f\n", dLarge / dSmall);
    pFrame->DestroyWindow();
    delete pDoc;
    for (const std::string& strDir : { strSmall, strLarge })
        DeleteFolderOrFile(strDir.c_str());
    ::OleUninitialize();
    return 0;
}
