// Importing a TreePad outline whose every node lies one level below the one
// before, as a new folder: time per node at 100,000 levels over the same at
// 1,000 levels (nodes past the deepest level a document holds are put there).
#include "bench/BenchClock.h"
#include "model/DocumentHooks.h"
#include "model/FolderList.h"
#include "model/XMLTree.h"
#include "tools/TreePadImport.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace
{
CString GenerateChain(int nLevels)
{
    std::string text = "<Treepad version 2.7>\r\n";
    char szNode[96];
    for (int i = 0; i < nLevels; ++i)
    {
        std::snprintf(szNode, sizeof szNode, "dt=Text\r\n<node>\r\nLevel %d\r\n%d\r\n<end node> 5P9i0s8y19Z\r\n", i, i);
        text += szNode;
    }
    return CString(text);
}

// Seconds per node of the best of three imports.
double SecondsPerNode(int nLevels)
{
    CString strText = GenerateChain(nLevels);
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
    return dBest / nLevels;
}

// The warning about flattened nodes would wait for a click.
void NoMessage(const CString&, const CString&) {}
}

int main()
{
    CDocumentHooks::pfnShowMessage = NoMessage;
    double dShallow = SecondsPerNode(1000);
    double dDeep = SecondsPerNode(100000);
    std::printf("deep-import 1000 levels %.2f us/node, 100000 levels %.2f us/node\n", dShallow * 1e6, dDeep * 1e6);
    std::printf("deep-import ratio %.2f\n", dShallow > 0 ? dDeep / dShallow : 0.0);
    return 0;
}
