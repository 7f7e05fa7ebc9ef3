/*
 * Owns the document's open folders and stores or loads them as one container: version, current
 * index, count, then one record for each folder. SerializeFolders picks the direction, and loading
 * also takes two older layouts. The constructor, ResetFolders and a finished load leave at least
 * one folder, whereas AppendFoldersOf leaves the other list with none, so GetCurrentFolder throws
 * there until a folder is added.
 */
#include "model/FolderList.h"
#include "framework/Archive.h"
#include "framework/InvalidArgException.h"
#include "model/DocumentHooks.h"
#include "model/RecordCount.h"
#include "model/BaseContentNode.h"
#include "model/XMLTree.h"

namespace
{
// A folder record holds at least its version, its body count and its note count.
const int kMinFolderRecordBytes = 12;
}

CFolderList::CFolderList() : m_iCurFolder(0)
{
    m_arFolders.Add(new CXMLTree);
}

CFolderList::~CFolderList()
{
    DeleteFolders();
}

// Leaves m_iCurFolder as it was, so a caller that goes on using the list must add a folder and set
// the index.
void CFolderList::DeleteFolders()
{
    for (int i = 0; i < m_arFolders.GetSize(); ++i)
        delete m_arFolders[i];
    m_arFolders.RemoveAll();
}

void CFolderList::AppendFoldersOf(CFolderList& other)
{
    m_arFolders.Append(other.m_arFolders);
    // The folders now belong to this list; clearing the other one keeps its destructor from
    // deleting them too.
    other.m_arFolders.RemoveAll();
}

CXMLTree* CFolderList::ResetFolders(const CString& /*strName*/)
{
    DeleteFolders();
    m_iCurFolder = 0;
    CXMLTree* pFolder = new CXMLTree;
    m_arFolders.Add(pFolder);
    return pFolder;
}

CXMLTree* CFolderList::GetCurrentFolder() const
{
    if (m_iCurFolder < 0 || m_iCurFolder >= m_arFolders.GetSize())
        AfxThrowInvalidArgException();
    return m_arFolders[m_iCurFolder];
}

BOOL CFolderList::IsCurrentNote(const XMLelement* pNote, const CBaseContentNode* pBody) const
{
    if (m_iCurFolder < 0 || m_iCurFolder >= m_arFolders.GetSize())
        return FALSE;
    const CXMLTree* pFolder = m_arFolders[m_iCurFolder];
    return pFolder->m_pCurrentNote == pNote && pFolder->m_pCurrentBody == pBody;
}

ULONGLONG CFolderList::GetBodyTextBytes() const
{
    // Summed in 64 bits, so that many large texts together cannot overflow.
    ULONGLONG nBytes = 0;
    for (int i = 0; i < m_arFolders.GetSize(); ++i)
    {
        const CXMLTree& folder = *m_arFolders[i];
        for (int k = 0; k < folder.m_aBodies.GetSize(); ++k)
            nBytes += static_cast<ULONGLONG>(folder.m_aBodies[k]->m_strText.GetLength());
    }
    return nBytes;
}

void CFolderList::CheckNoteTextSizes(BOOL bExportCurrent) const
{
    if (bExportCurrent)
    {
        GetCurrentFolder()->CheckNoteTextSizes();
        return;
    }
    for (int i = 0; i < m_arFolders.GetSize(); ++i)
        m_arFolders[i]->CheckNoteTextSizes();
}

void CFolderList::WriteKeptTexts(CStringArray& aStillKept) const
{
    for (int i = 0; i < m_arFolders.GetSize(); ++i)
        m_arFolders[i]->WriteKeptTexts(aStillKept);
}

void CFolderList::SerializeFolders(CArchive& ar, BYTE bReplace, const CString& strName, BOOL bExportCurrent)
{
    if (ar.IsStoring())
        StoreFolders(ar, strName, bExportCurrent);
    else
        LoadFolders(ar, bReplace, strName);
}

void CFolderList::StoreFolders(CArchive& ar, const CString& strName, BOOL bExportCurrent)
{
    int nCount = static_cast<int>(m_arFolders.GetSize());
    ar << static_cast<int>(kContainerVersion);
    if (bExportCurrent)
    {
        CXMLTree* pFolder = GetCurrentFolder();
        // Index 0 and count 1 make the single folder a complete container, which loads like any
        // other.
        ar << 0 << 1;
        // Progress starts at 5 and spreads 90 over the folders: index 2 of 4 gives 5 + 45 = 50.
        // GetCurrentFolder has thrown already if there is no folder, so nCount is not 0.
        CDocumentHooks::pfnSetProgressPos(5 + static_cast<int>(m_iCurFolder * 90.0 / nCount));
        pFolder->Serialize(ar, kContainerVersion, strName);
        return;
    }
    ar << m_iCurFolder << nCount;
    for (int i = 0; i < nCount; ++i)
    {
        CDocumentHooks::pfnSetProgressPos(5 + static_cast<int>(i * 90.0 / nCount));
        m_arFolders[i]->Serialize(ar, kContainerVersion, strName);
    }
}

void CFolderList::LoadFolders(CArchive& ar, BYTE bReplace, const CString& strName)
{
    int nVersion = 0;
    ar >> nVersion;
    // A newer container is refused before any open folder is touched.
    if (nVersion > kContainerVersion)
        AfxThrowArchiveException(CArchiveException::badSchema);
    int iCurrent = 0;
    // Version 4 has a count but no current index, so the first folder becomes current.
    if (nVersion > 4)
        ar >> iCurrent;

    if (nVersion < 4)
    {
        // An old stream is one folder record without a container around it;
        // the integer just read is the record's own version.
        ResetFolders(CString());
        m_arFolders[0]->Serialize(ar, nVersion, strName);
        return;
    }

    if (bReplace)
        DeleteFolders();
    int nCount = 0;
    ar >> nCount;
    CheckRecordCount(ar, nCount, kMinFolderRecordBytes);
    for (int k = 0; k < nCount; ++k)
    {
        CXMLTree* pFolder = new CXMLTree;
        // The folder joins the list only once it is read completely; until then nothing else would
        // delete it when Serialize throws.
        try
        {
            pFolder->Serialize(ar, nVersion, strName);
        }
        catch (...)
        {
            delete pFolder;
            throw;
        }
        m_arFolders.Add(pFolder);
        CDocumentHooks::pfnSetProgressPos(10 + static_cast<int>(k * 90.0 / nCount));
    }
    // A container with count 0 must still leave a folder to be current.
    if (m_arFolders.GetSize() == 0)
        m_arFolders.Add(new CXMLTree);
    int iLast = static_cast<int>(m_arFolders.GetSize()) - 1;
    // Brings the stored index into range: with 3 folders, 7 becomes 2 and -1 becomes 0.
    m_iCurFolder = iCurrent < 0 ? 0 : (iCurrent > iLast ? iLast : iCurrent);
}
