// The check that a compound file passes before it is opened, over the load of
// the same file: the 20,000-note document of the document benchmark, saved
// without compression (its largest form, with the largest allocation tables).
#include "bench/BenchClock.h"
#include "bench/BenchDocument.h"
#include "app/BasedApp.h"
#include "framework/CompoundFileCheck.h"
#include "model/DocumentHooks.h"
#include "model/VelmoraDoc.h"

#include <objbase.h>
#include <cstdio>
#include <string>

namespace
{
std::string g_strTemp;
}

int main()
{
    ::OleInitialize(nullptr);
    char szTemp[MAX_PATH];
    ::GetTempPathA(MAX_PATH, szTemp);
    g_strTemp = std::string(szTemp) + "velmora_check_bench\\";
    ::CreateDirectoryA(g_strTemp.c_str(), nullptr);
    CDocumentHooks::pfnGetTempFolder = [] { return CString(g_strTemp.c_str()); };
    CDocumentHooks::pfnShowMessage = [](const CString& strText, const CString&) {
        printf("message: %s\n", static_cast<const char*>(strText));
    };

    CBasedApp app;
    CVelmoraDoc* pDoc = new CVelmoraDoc;
    pDoc->m_bAutoDelete = FALSE;
    pDoc->OnNewDocument();
    CFolderList& folders = *CDocumentHooks::pfnGetFolders();
    BuildDocument(folders);
    std::string path = g_strTemp + "bench.vlm";
    if (!pDoc->OnSaveDocument(path.c_str()) || !pDoc->OnNewDocument())
    {
        printf("save failed\n");
        return 1;
    }

    WIN32_FILE_ATTRIBUTE_DATA data = {};
    ::GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data);
    double start = Seconds();
    CString strDamage = CCompoundFileCheck::FindDamage(path.c_str());
    double checked = Seconds();
    BOOL bLoaded = pDoc->OnOpenDocument(path.c_str());
    double loaded = Seconds();
    if (!strDamage.IsEmpty() || !bLoaded || BodyCount(folders) != kFolders * (kNotesPerFolder + 1))
    {
        printf("check or load failed: %s\n", static_cast<const char*>(strDamage));
        return 1;
    }
    // The load checks the file once more before it opens it.
    double load = (loaded - checked) - (checked - start);
    printf("file %.1f MB: check %.4f s, load %.3f s\n", data.nFileSizeLow / 1048576.0, checked - start, load);

    delete pDoc;
    ::DeleteFileA(path.c_str());
    ::RemoveDirectoryA(g_strTemp.c_str());
    printf("storage-check ratio %.3f\n", (checked - start) / load);
    return 0;
}
