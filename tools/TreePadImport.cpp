#include "tools/TreePadImport.h"
#include <stdlib.h>
#include "model/FolderList.h"
#include "model/ModelHooks.h"
#include "model/XMLTree.h"
#include "tools/ImportLines.h"
#include "tools/InterchangeFiles.h"
#include "tools/OutlineBuilder.h"

const char* const CTreePadImport::kHeader = "<Treepad version 2.7>";
const char* const CTreePadImport::kEndLine = "<end node> 5P9i0s8y19Z";

CTreePadImport::~CTreePadImport()
{
    DeleteTreePadNodes(m_aNodes);
}

BOOL CTreePadImport::Import(const CString& strText, const CString& strPath, CFolderList& folders,
                            XMLelement* pSelectedNote)
{
    if (!ReadNodes(strText, strPath))
        return FALSE;
    if (pSelectedNote && !folders.GetCurrentFolder()->FitsBelow(pSelectedNote, NULL))
    {
        ShowImportWarning(COutlineBuilder::FlattenedCause() + "; the selected note lies there already", strPath);
        return FALSE;
    }
    InsertNodes(folders, pSelectedNote);
    if (m_bFlattened)
        ShowImportWarning(COutlineBuilder::FlattenedCause(), strPath);
    return TRUE;
}

namespace
{
// Reads the node blocks after the first line; the cause of a refusal, or empty.
CString ReadNodeBlocks(CImportLines& lines, CTreePadNodeArray& aNodes)
{
    const CString strType("Text");  // shared by every node
    CString strLine;
    int nPreviousLevel = -1;
    while (lines.Next(strLine) && (strLine == "dt=Text" || strLine == "dt=text"))
    {
        CString strTitle, strLevel, strBody;
        if (!lines.Next(strLine))
            return kTruncatedCause;
        if (strLine != "<node>")
            return CString("A node does not start with \"<node>\" (line ") + FormatLineNumber(lines) + ")";
        if (!lines.Next(strTitle) || !lines.Next(strLevel))
            return kTruncatedCause;
        for (;;)
        {
            if (!lines.Next(strLine))
                return kTruncatedCause;
            if (strLine == CTreePadImport::kEndLine)
                break;
            strBody += UnguardMarkerLine(strLine, &CTreePadImport::kEndLine, 1) + "\r\n";
        }
        int nLevel = ClampNodeLevel(atol(strLevel), nPreviousLevel);
        aNodes.Add(new CTreePadNode(strTitle, nLevel, strBody, strType));
        nPreviousLevel = nLevel;
    }
    return CString();
}
}

BOOL CTreePadImport::ReadNodes(const CString& strText, const CString& strPath)
{
    DeleteTreePadNodes(m_aNodes);
    CImportLines lines(strText);
    CString strLine;
    if (!lines.Next(strLine) || strLine != kHeader)
    {
        ShowImportWarning("This is not TreePad file", strPath);
        return FALSE;
    }
    CString strCause = ReadNodeBlocks(lines, m_aNodes);
    if (strCause.IsEmpty())
        return TRUE;
    DeleteTreePadNodes(m_aNodes);
    ShowImportWarning(strCause, strPath);
    return FALSE;
}

void CTreePadImport::InsertNodes(CFolderList& folders, XMLelement* pSelectedNote)
{
    if (!pSelectedNote)
    {
        folders.m_arFolders.Add(CreateFolder());
        return;
    }
    COutlineBuilder builder(*folders.GetCurrentFolder(), pSelectedNote);
    MoveNodesInto(builder);
    CModelHooks::SetModified();
}

CXMLTree* CTreePadImport::CreateFolder()
{
    CXMLTree* pFolder = new CXMLTree();
    pFolder->m_strName = "from TreePad";
    pFolder->DeleteAllNotes();
    COutlineBuilder builder(*pFolder, NULL);
    MoveNodesInto(builder);
    CModelHooks::SetModified();
    return pFolder;
}

void CTreePadImport::MoveNodesInto(COutlineBuilder& builder)
{
    // Each node goes as soon as its note holds it.
    for (int i = 0; i < m_aNodes.GetSize(); ++i)
    {
        builder.Add(m_aNodes[i]->m_nLevel, m_aNodes[i]->m_strTitle, 0, m_aNodes[i]->m_strBody);
        delete m_aNodes[i];
        m_aNodes[i] = NULL;
    }
    m_aNodes.RemoveAll();
    m_bFlattened = builder.Flattened();
}
