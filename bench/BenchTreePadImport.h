// The TreePad import benchmarks' measure: a file imported as a new folder.
#pragma once

#include "bench/BenchClock.h"
#include "model/FolderList.h"
#include "model/XMLTree.h"
#include "tools/TreePadImport.h"

#include <algorithm>
#include <cstdio>

// Seconds per node of the best of three imports of the text, which holds nNodes nodes; 0 when it fails.
inline double TreePadImportSecondsPerNode(const CString& strText, int nNodes)
{
    double dBest = 1e9;
    for (int nRun = 0; nRun < 3; ++nRun)
    {
        CFolderList folders;
        double dStart = Seconds();
        CTreePadImport importer;
        if (!importer.Import(strText, "bench.hjt", folders, NULL) || folders.m_arFolders.GetSize() != 2)
        {
            std::printf("import failed\n");
            return 0;
        }
        dBest = std::min(dBest, Seconds() - dStart);
    }
    return dBest / nNodes;
}
