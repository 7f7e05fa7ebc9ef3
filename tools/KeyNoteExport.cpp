#include "tools/KeyNoteExport.h"
#include "model/FolderList.h"
#include "model/XMLTree.h"
#include "tools/ExportedNote.h"
#include "tools/InterchangeFiles.h"
#include "tools/KeyNoteImport.h"
#include "tools/TreePadExport.h"

namespace
{
const char kHeader[] =
    "#!GFKNT 2.0\n"
    "# This is an automatically generated file. Do not edit.\n"
    "#/\n#?\n#$2\n#C17-05-2005 15:42:04\n#^011000000000000000000000\n";

const char kTreeNoteProperties[] =
    "ID=1\nII=0\nDC=\nTI=0\nTS=4\nCX=0\nCY=0\nBG=clWindow\nCH=1\nFC=clWindowText\nFN=MS Sans Serif\nFS=8\n"
    "LN=1049\nST=\nFL=101110000000100001000000\nSN=0\nTW=188\nEN=New node\nTB=clWindow\nTH=1\n"
    "TC=clWindowText\nTN=MS Sans Serif\nTZ=8\nTY=\n";

const char kNodeProperties[] = "NF=000000000000000000000000\nBC=clWindow\nIX=0\nSS=11\n%:\n";

// A body as the reader gives it back: a reader drops an empty line and reads the line after
// it in its place, so every empty line is written twice; every line read is taken with a line
// feed after it, so the last line is ended. A body without a final line break then gets one
// more empty line before the marker that follows: dropped, it leaves the marker in its place,
// and it tells the import to take the line feed off again.
CString BodyLines(const CString& strBody)
{
    CString strLines = GuardMarkerLines(ToLineFeeds(strBody), CKeyNoteImport::kMarkers, 4);
    BOOL bFinalBreak = strLines.IsEmpty() || strLines.Right(1) == "\n";
    if (!bFinalBreak)
        strLines += "\n";
    CString strResult;
    for (int i = 0; i < strLines.GetLength(); ++i)
    {
        if (strLines[i] == '\n' && (i == 0 || strLines[i - 1] == '\n'))
            strResult += '\n';
        strResult += strLines[i];
    }
    return bFinalBreak ? strResult : strResult + "\n";
}
}

CKeyNoteExport::~CKeyNoteExport()
{
    ClearFolders();
}

void CKeyNoteExport::ClearFolders()
{
    DeleteKeyNoteTrees(m_aFolders);
}

BOOL CKeyNoteExport::ExportToFile(const CString& strPath, const CFolderList& folders)
{
    return RunNoteWalk([&] {
        CollectFolders(folders);
        return WriteExportFile(strPath, BuildText());
    });
}

void CKeyNoteExport::CollectFolders(const CFolderList& folders)
{
    ClearFolders();
    for (int i = 0; i < folders.m_arFolders.GetSize(); ++i)
    {
        CKeyNoteTree* pTree = new CKeyNoteTree(folders.m_arFolders[i]->m_strName);
        m_aFolders.Add(pTree);
        CollectFolderNodes(*folders.m_arFolders[i], *pTree);
    }
}

void CKeyNoteExport::CollectFolderNodes(CXMLTree& folder, CKeyNoteTree& tree)
{
    CollectFolderNotes(folder, tree.m_aNodes);
}

CString CKeyNoteExport::BuildText() const
{
    CString strText = kHeader;
    for (int i = 0; i < m_aFolders.GetSize(); ++i)
    {
        const CKeyNoteTree& tree = *m_aFolders[i];
        strText += "%+\nNN=" + OneLineName(tree.m_strName) + "\n" + kTreeNoteProperties;
        for (int j = 0; j < tree.m_aNodes.GetSize(); ++j)
        {
            const CTreePadNode& node = *tree.m_aNodes[j];
            CString strNumbers;
            strNumbers.Format("LV=%d\n", node.m_nLevel);
            strText += "%-\n" + strNumbers + "ND=" + OneLineName(node.m_strTitle) + "\n";
            strNumbers.Format("DI=%d\n", j + 1);
            strText += strNumbers + kNodeProperties + BodyLines(node.m_strBody);
        }
    }
    return strText + "%%";
}
