// Saves one document again and again, each time as the next generation of
// SaveLoop's content, compressed every other time, with three backups.
// Usage: save_loop_helper <document> <temporary folder> <event> <first generation>
// The named event is set once the first save is complete. It runs until killed.
#include <windows.h>
#include <objbase.h>
#include <cstdlib>
#include "SaveLoopContent.h"
#include "app/BasedApp.h"
#include "app/VelmoraSettings.h"
#include "model/DocumentHooks.h"
#include "model/FolderList.h"
#include "model/VelmoraDoc.h"
#include "model/XMLTree.h"

namespace
{
CString g_strTempFolder;
}

int main(int argc, char** argv)
{
    if (argc < 5)
        return 2;
    ::OleInitialize(nullptr);
    g_strTempFolder = argv[2];
    HANDLE hSaved = ::OpenEventA(EVENT_MODIFY_STATE, FALSE, argv[3]);
    int nGeneration = atoi(argv[4]);

    CBasedApp app;
    CVelmoraSettings settings;
    settings.m_sFileName = "SaveLoopHelper.ini";
    settings.iNumBackCopies = 3;
    CDocumentHooks::pfnGetTempFolder = [] { return g_strTempFolder; };
    CDocumentHooks::pfnShowMessage = [](const CString&, const CString&) {};
    CVelmoraDoc* pDoc = new CVelmoraDoc;
    pDoc->m_bAutoDelete = FALSE;
    pDoc->OnNewDocument();
    for (;; ++nGeneration)
    {
        CXMLTree* pFolder = CDocumentHooks::pfnGetFolders()->ResetFolders(CString());
        for (int i = 0; i < SaveLoop::kNotes; ++i)
            pFolder->InsertNote("note", NULL, NULL, 0, 0, SaveLoop::Body(nGeneration, i).c_str(), FALSE, FALSE, "");
        pDoc->m_strAuthor = SaveLoop::Author(nGeneration).c_str();
        app.m_bCompress = nGeneration % 2 == 0;
        if (!pDoc->OnSaveDocument(argv[1]))
            return 1;
        ::SetEvent(hSaved);
    }
}
