// The memory an outline takes: importing 1,000,000 empty TreePad nodes (41 MB)
// as a new folder, the peak working set the import adds, in bytes per node,
// over 200 bytes.
#define PSAPI_VERSION 2
#include <windows.h>
#include <psapi.h>

#include "model/FolderList.h"
#include "model/XMLTree.h"
#include "tools/TreePadImport.h"

#include <cstdio>
#include <string>

namespace
{
const int kNodes = 1000000;

SIZE_T WorkingSet(BOOL bPeak)
{
    PROCESS_MEMORY_COUNTERS counters = {sizeof counters};
    ::GetProcessMemoryInfo(::GetCurrentProcess(), &counters, sizeof counters);
    return bPeak ? counters.PeakWorkingSetSize : counters.WorkingSetSize;
}
}

int main()
{
    std::string text = "<Treepad version 2.7>\n";
    text.reserve(text.size() + size_t(kNodes) * 41);
    for (int i = 0; i < kNodes; ++i)
        text += "dt=Text\n<node>\n\n0\n<end node> 5P9i0s8y19Z\n";
    CString strText(text);
    std::string().swap(text);

    CFolderList folders;
    SIZE_T nBefore = WorkingSet(FALSE);
    CTreePadImport importer;
    if (!importer.Import(strText, "bench.hjt", folders, NULL) || folders.m_arFolders.GetSize() != 2)
    {
        std::printf("import failed\n");
        return 1;
    }
    double dBytesPerNode = static_cast<double>(WorkingSet(TRUE) - nBefore) / kNodes;
    std::printf("outline-memory %d empty nodes (%d MB): %.0f bytes per node\n", kNodes,
                static_cast<int>(strText.GetLength() >> 20), dBytesPerNode);
    std::printf("outline-memory ratio %.2f\n", dBytesPerNode / 200);
    return 0;
}
