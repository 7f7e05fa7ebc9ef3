// Importing a TreePad outline whose every node lies one level below the one
// before, as a new folder: time per node at 100,000 levels over the same at
// 1,000 levels (nodes past the deepest level a document holds are put there).
#include "bench/BenchTreePadImport.h"
#include "model/DocumentHooks.h"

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

// The warning about flattened nodes would wait for a click.
void NoMessage(const CString&, const CString&) {}
}

int main()
{
    CDocumentHooks::pfnShowMessage = NoMessage;
    double dShallow = TreePadImportSecondsPerNode(GenerateChain(1000), 1000);
    double dDeep = TreePadImportSecondsPerNode(GenerateChain(100000), 100000);
    std::printf("deep-import 1000 levels %.2f us/node, 100000 levels %.2f us/node\n", dShallow * 1e6, dDeep * 1e6);
    std::printf("deep-import ratio %.2f\n", dShallow > 0 ? dDeep / dShallow : 0.0);
    return 0;
}
