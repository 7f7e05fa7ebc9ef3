/*
 * Turns the notes of a folder into TreePad text in two steps: CollectFolderNotes flattens the tree
 * into an array of nodes with levels, and BuildText writes one block per node. The exporter owns
 * the nodes until its destructor or the next collection deletes them.
 */
#include "tools/TreePadExport.h"
#include "model/XMLTree.h"
#include "tools/ExportedNote.h"
#include "tools/InterchangeFiles.h"
#include "tools/TreePadImport.h"

CTreePadExport::~CTreePadExport()
{
    DeleteTreePadNodes(m_aNodes);
}

BOOL CTreePadExport::ExportToFile(const CString& strPath, CXMLTree& folder)
{
    return RunNoteWalk([&] {
        CollectNodes(folder);
        return WriteExportFile(strPath, BuildText());
    });
}

void CTreePadExport::CollectNodes(CXMLTree& folder)
{
    CollectFolderNotes(folder, m_aNodes);
}

CString CTreePadExport::BuildText() const
{
    static const char* const kMarkers[] = {CTreePadImport::kEndLine};
    CString strText = CString(CTreePadImport::kHeader) + "\n";
    for (int i = 0; i < m_aNodes.GetSize(); ++i)
    {
        const CTreePadNode& node = *m_aNodes[i];
        CString strLevel;
        strLevel.Format("%d", node.m_nLevel);
        // A body line that reads like the end marker would close the block early, so it is guarded
        // here and CTreePadImport undoes it.
        CString strBody = GuardMarkerLines(ToLineFeeds(node.m_strBody), kMarkers, 1);
        // The end marker needs a line of its own: "abc" gets a line feed, an empty body adds no
        // line.
        if (!strBody.IsEmpty() && strBody.Right(1) != "\n")
            strBody += "\n";
        strText += "dt=Text\n<node>\n" + OneLineName(node.m_strTitle) + "\n" + strLevel + "\n" + strBody +
                   CTreePadImport::kEndLine + "\n";
    }
    return strText;
}

namespace
{
void AddNoteNodes(CXMLTree& folder, const CElementArray& aList, int nLevel, CTreePadNodeArray& aNodes)
{
    for (int i = 0; i < aList.GetSize(); ++i)
    {
        XMLelement* pNote = aList[i];
        // An element that is no note is skipped together with everything below it.
        if (!pNote || !pNote->IsNote())
            continue;
        aNodes.Add(new CTreePadNode(pNote->GetValue("name"), nLevel, ExportedNoteBody(folder, pNote), "RTF"));
        AddNoteNodes(folder, pNote->m_aChildren, nLevel + 1, aNodes);
    }
}
}

void CollectFolderNotes(CXMLTree& folder, CTreePadNodeArray& aNodes)
{
    DeleteTreePadNodes(aNodes);
    AddNoteNodes(folder, folder.GetElements(), 0, aNodes);
}
