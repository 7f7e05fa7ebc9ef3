// Importing a generated ".hjt" as a new folder: time per node at 20,000 nodes
// over the same at 2,000 nodes (CR LF, nested up to depth 6, bodies of a few lines).
#include "bench/BenchTreePadImport.h"

#include <algorithm>
#include <cstdio>

namespace
{
CString GenerateFile(int nNodes)
{
    CString strText = "<Treepad version 2.7>\r\n";
    int nLevel = 0;
    for (int i = 0; i < nNodes; ++i)
    {
        CString strNode;
        strNode.Format("dt=Text\r\n<node>\r\nNode %d\r\n%d\r\nfirst line of %d\r\nsecond line\r\nthird line\r\n"
                       "<end node> 5P9i0s8y19Z\r\n",
                       i, nLevel, i);
        strText += strNode;
        nLevel = i % 7 == 6 ? 0 : std::min(nLevel + 1, 5);
    }
    return strText;
}
}

int main()
{
    double dSmall = TreePadImportSecondsPerNode(GenerateFile(2000), 2000);
    double dLarge = TreePadImportSecondsPerNode(GenerateFile(20000), 20000);
    std::printf("hjt-import 2000 nodes %.2f us/node, 20000 nodes %.2f us/node\n", dSmall * 1e6, dLarge * 1e6);
    std::printf("hjt-import ratio %.2f\n", dSmall > 0 ? dLarge / dSmall : 0.0);
    return 0;
}
