// The check that a compound file passes before it is opened, over the load of
// the same file: the 20,000-note document of the document benchmark, saved
// without compression (its largest form, with the largest allocation tables).
#include "bench/BenchClock.h"
#include "bench/BenchDocument.h"
#include "framework/CompoundFileCheck.h"

#include <cstdio>
#include <string>

int main()
{
    CBenchDocument bench("velmora_check_bench");
    std::string path = bench.Path();
    if (!bench.m_pDoc->OnSaveDocument(path.c_str()) || !bench.m_pDoc->OnNewDocument())
    {
        printf("save failed\n");
        return 1;
    }

    WIN32_FILE_ATTRIBUTE_DATA data = {};
    ::GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data);
    double start = Seconds();
    CString strDamage = CCompoundFileCheck::FindDamage(path.c_str());
    double checked = Seconds();
    BOOL bLoaded = bench.m_pDoc->OnOpenDocument(path.c_str());
    double loaded = Seconds();
    if (!strDamage.IsEmpty() || !bLoaded || BodyCount(bench.Folders()) != kFolders * (kNotesPerFolder + 1))
    {
        printf("check or load failed: %s\n", static_cast<const char*>(strDamage));
        return 1;
    }
    // The load checks the file once more before it opens it.
    double load = (loaded - checked) - (checked - start);
    printf("file %.1f MB: check %.4f s, load %.3f s\n", data.nFileSizeLow / 1048576.0, checked - start, load);
    printf("storage-check ratio %.3f\n", (checked - start) / load);
    return 0;
}
