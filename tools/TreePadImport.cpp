/*
 * Imports TreePad text in two passes over the same reader, ReadNodeBlocks. CheckText runs it with
 * a callback that does nothing, so a refusal comes before the document is touched. AddNodes then
 * runs it again and hands each node to a COutlineBuilder, below the selected note or in a new
 * folder. The builder's report of flattened nodes comes back to Import through m_bFlattened.
 */
#include "tools/TreePadImport.h"
#include <stdlib.h>
#include "framework/TooLargeException.h"
#include "model/DocumentHooks.h"
#include "model/FolderList.h"
#include "model/ModelHooks.h"
#include "model/NoteTextLimit.h"
#include "model/XMLTree.h"
#include "tools/ImportLines.h"
#include "tools/InterchangeFiles.h"
#include "tools/OutlineBuilder.h"
#include "tools/TreePadNode.h"

const char* const CTreePadImport::kHeader = "<Treepad version 2.7>";
const char* const CTreePadImport::kEndLine = "<end node> 5P9i0s8y19Z";

namespace
{
// Reads the node blocks after the first line, handing each node to addNode(level, title, body)
// as it is read (with its body only when bKeepBodies); the cause of a refusal, or empty. A
// body larger than a note holds is not taken in: the cause is then the whole note-text
// message, naming the note and the file.
template <class AddNode>
CString ReadNodeBlocks(CImportLines& lines, const CString& strPath, BOOL bKeepBodies, BOOL& bTooLarge,
                       AddNode addNode)
{
    const ULONGLONG nLimit = MaxNoteTextBytes();
    CString strLine, strTitle, strLevel, strBody;
    // With -1 the first node can take level 0 only.
    int nPreviousLevel = -1;
    // A line other than a dt line ends the reading without a cause, so a header with no nodes is
    // accepted as well.
    while (lines.Next(strLine) && (strLine == "dt=Text" || strLine == "dt=text"))
    {
        strBody.Empty();
        ULONGLONG nBodyBytes = 0;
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
            CString strBodyLine = UnguardMarkerLine(strLine, &CTreePadImport::kEndLine, 1);
            // Counts the line as stored, with its carriage return and line feed: "abc" and an
            // empty line make 5 + 2 = 7 bytes.
            nBodyBytes += strBodyLine.GetLength() + 2;
            // Past the limit the body stops growing, but counting goes on so that the message can
            // give the full size.
            if (bKeepBodies && nBodyBytes <= nLimit)
                strBody += strBodyLine + "\r\n";
        }
        if (nBodyBytes > nLimit)
        {
            bTooLarge = TRUE;
            return CTooLargeException::Describe("The note \"" + OneLineName(strTitle) + "\" in " + strPath,
                                                nBodyBytes, nLimit);
        }
        // Levels 0, 3, 3 in the file become 0, 1, 2, because each is measured against the level
        // given to the node before it, not the one read.
        int nLevel = ClampNodeLevel(atol(strLevel), nPreviousLevel);
        addNode(nLevel, strTitle, strBody);
        nPreviousLevel = nLevel;
    }
    return CString();
}
}

BOOL CTreePadImport::Import(const CString& strText, const CString& strPath, CFolderList& folders,
                            XMLelement* pSelectedNote)
{
    if (!CheckText(strText, strPath))
        return FALSE;
    // Asked before anything is inserted, so this refusal too leaves the document unchanged.
    if (pSelectedNote && !folders.GetCurrentFolder()->FitsBelow(pSelectedNote, NULL))
    {
        ShowImportWarning(COutlineBuilder::FlattenedCause() + "; the selected note lies there already", strPath);
        return FALSE;
    }
    InsertNodes(strText, folders, pSelectedNote);
    if (m_bFlattened)
        ShowImportWarning(COutlineBuilder::FlattenedCause(), strPath);
    return TRUE;
}

BOOL CTreePadImport::CheckText(const CString& strText, const CString& strPath)
{
    CImportLines lines(strText);
    CString strLine;
    if (!lines.Next(strLine) || strLine != kHeader)
    {
        ShowImportWarning("This is not TreePad file", strPath);
        return FALSE;
    }
    BOOL bTooLarge = FALSE;
    CString strCause = ReadNodeBlocks(lines, strPath, FALSE, bTooLarge, [](int, const CString&, const CString&) {});
    if (strCause.IsEmpty())
        return TRUE;
    // A too-large cause is already a full message naming the file, so it is shown as it stands.
    if (bTooLarge)
        CDocumentHooks::pfnShowMessage(strCause, "Warning");
    else
        ShowImportWarning(strCause, strPath);
    return FALSE;
}

void CTreePadImport::InsertNodes(const CString& strText, CFolderList& folders, XMLelement* pSelectedNote)
{
    if (!pSelectedNote)
    {
        folders.m_arFolders.Add(CreateFolder(strText));
        return;
    }
    COutlineBuilder builder(*folders.GetCurrentFolder(), pSelectedNote);
    AddNodes(strText, builder);
    CModelHooks::SetModified();
}

CXMLTree* CTreePadImport::CreateFolder(const CString& strText)
{
    CXMLTree* pFolder = new CXMLTree();
    pFolder->m_strName = "from TreePad";
    pFolder->DeleteAllNotes();
    COutlineBuilder builder(*pFolder, NULL);
    AddNodes(strText, builder);
    CModelHooks::SetModified();
    return pFolder;
}

void CTreePadImport::AddNodes(const CString& strText, COutlineBuilder& builder)
{
    CImportLines lines(strText);
    CString strHeader;
    // CheckText has matched the header already; it is only stepped over.
    lines.Next(strHeader);
    BOOL bTooLarge = FALSE;
    // The same text has passed CheckText, so no cause is expected back: the result is dropped and
    // no path is given for a message.
    ReadNodeBlocks(lines, CString(), TRUE, bTooLarge, [&builder](int nLevel, const CString& strTitle, const CString& strBody) {
        builder.Add(nLevel, strTitle, 0, strBody);
    });
    m_bFlattened = builder.Flattened();
}
