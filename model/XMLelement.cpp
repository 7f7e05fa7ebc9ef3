#include "model/XMLelement.h"
#include "model/XMLTree.h"
#include "model/MiniXMLParser.h"
#include "model/ModelHooks.h"
#include "model/SharedFolderDirectory.h"
#include "model/FindOptions.h"
#include "model/RTFConentNode.h"
#include "framework/Archive.h"
#include "app/StringHelpers.h"
#include "framework/StdioFile.h"
#include "model/ElementWalk.h"
#include "model/ElementPool.h"
#include "model/SharedTexts.h"

#include <cstdlib>
#include <vector>

const char* const NOT_FOUND_VALUE = "<Not Found>";

namespace
{
const BYTE kElementVersion = 2;
// The fewest bytes an element's record takes: version, two empty strings, three ints.
const ULONGLONG kMinElementRecord = 1 + 1 + 1 + 3 * 4;

// Room for the children a record announces, as far as the bytes left can hold them.
void ReserveChildren(CArchive& ar, CElementArray& aChildren, int nCount)
{
    ULONGLONG nLeft = ar.GetBytesLeft();
    if (nLeft != CArchive::kUnknownLeft && static_cast<ULONGLONG>(nCount) <= nLeft / kMinElementRecord)
        aChildren.Reserve(nCount);
}
}

namespace
{
CElementPool g_elementPool(sizeof(XMLelement));
}

void* XMLelement::operator new(size_t /*nBytes*/)
{
    return g_elementPool.Allocate();
}

void XMLelement::operator delete(void* pElement)
{
    g_elementPool.Free(pElement);
}

XMLelement::XMLelement() : m_nFlag(0) {}

XMLelement::~XMLelement()
{
    // The subtree is taken apart level by level: each element deleted has no children left.
    std::vector<XMLelement*> pending(m_aChildren.GetData(), m_aChildren.GetData() + m_aChildren.GetSize());
    m_aChildren.RemoveAll();
    while (!pending.empty())
    {
        XMLelement* pElement = pending.back();
        pending.pop_back();
        for (INT_PTR i = 0; i < pElement->m_aChildren.GetSize(); ++i)
            pending.push_back(pElement->m_aChildren[i]);
        pElement->m_aChildren.RemoveAll();
        delete pElement;
    }
}

XMLelement* XMLelement::FindChild(const CString& strName) const
{
    for (int i = 0; i < m_aChildren.GetSize(); ++i)
        if (m_aChildren[i]->m_strName == strName)
            return m_aChildren[i];
    return NULL;
}

CString XMLelement::GetValue(const CString& strName) const
{
    const XMLelement* pChild = FindChild(strName);
    return pChild ? pChild->m_strValue : CString(NOT_FOUND_VALUE);
}

BOOL XMLelement::HasChildNote() const
{
    return FindChild("source") != NULL;
}

int XMLelement::GetNoteHeight() const
{
    int nHeight = 0;
    WalkElements(this, [&](const XMLelement* pElement, int nDepth) {
        if (!pElement->IsNote())
            return false;
        if (nDepth + 1 > nHeight)
            nHeight = nDepth + 1;
        return true;
    });
    return nHeight;
}

BOOL XMLelement::FitsInDocument() const
{
    BOOL bFits = TRUE;
    WalkElements(this, [&](const XMLelement* pElement, int nDepth) {
        if (nDepth > kMaxElementDepth || (nDepth > kMaxNoteLevel && pElement->IsNote()))
            bFits = FALSE;
        return bFits == TRUE;
    });
    return bFits;
}

CString XMLelement::GetSharePath() const
{
    // A note without the property (an old file's, or a property element) has no directory.
    const XMLelement* pChild = FindChild("share_path");
    return pChild ? pChild->m_strValue : CString();
}

CString XMLelement::GetMirrorPath(const CString& strName) const
{
    const char* pszFile = CSharedFolderDirectory::FindMirrorFile(strName);
    CString strDir = GetSharePath();
    if (!pszFile || strDir.IsEmpty() || !CSharedFolderDirectory::IsSafeDirectory(strDir))
        return CString();
    return strDir + pszFile;
}

void XMLelement::MirrorPropertyWritten(const CString& strName, const CString& strValue) const
{
    CString strPath = GetMirrorPath(strName);
    if (!strPath.IsEmpty())
        CModelHooks::WriteTextFile(strPath, strValue);
}

void XMLelement::MirrorPropertyRemoved(const CString& strName) const
{
    CString strPath = GetMirrorPath(strName);
    if (!strPath.IsEmpty())
        DeleteFileA(strPath);
}

void XMLelement::SetValue(const CString& strName, const CString& strValue, BYTE bAllLevels)
{
    // A child that takes the value is not searched further, even when it is a note.
    WalkElements(this, [&](XMLelement* pElement, int nDepth) {
        if (nDepth > 0 && (!bAllLevels || !pElement->IsNote() || pElement->m_strName == strName))
            return false;
        if (!pElement->FindChild(strName))
            pElement->AddOwnProperty(strName, strValue);
        for (int i = 0; i < pElement->m_aChildren.GetSize(); ++i)
        {
            XMLelement* pChild = pElement->m_aChildren[i];
            if (pChild->m_strName == strName)
            {
                pChild->m_strValue = SharedText(strValue);
                CModelHooks::SetModified();
                if (!bAllLevels)
                    break;
            }
        }
        return true;
    });
}

void XMLelement::AddOwnProperty(const CString& strName, const CString& strValue)
{
    XMLelement* pProperty = new XMLelement;
    pProperty->m_strName = SharedText(strName);
    pProperty->m_strValue = SharedText(strValue);
    m_aChildren.Add(pProperty);
    MirrorPropertyWritten(strName, strValue);
}

BOOL XMLelement::AddProperty(const CString& strName, const CString& strValue, BYTE bAllLevels)
{
    ForEachLevel(this, bAllLevels, [&](XMLelement* pElement) { pElement->AddOwnProperty(strName, strValue); });
    return TRUE;
}

BOOL XMLelement::RemoveProperty(const CString& strName, BYTE bAllLevels)
{
    ForEachLevel(this, bAllLevels, [&](XMLelement* pElement) {
        for (int i = 0; i < pElement->m_aChildren.GetSize();)
        {
            XMLelement* pChild = pElement->m_aChildren[i];
            if (pChild->m_strName != strName)
            {
                ++i;
                continue;
            }
            pElement->m_aChildren.RemoveAt(i);
            delete pChild;
            pElement->MirrorPropertyRemoved(strName);
        }
    });
    return TRUE;
}

XMLelement* XMLelement::Clone(CBodyArray* pNewBodies, const CBodyArray* pSourceBodies) const
{
    XMLelement* pTop = NULL;
    // The copies of the elements whose children are being copied, by depth.
    std::vector<XMLelement*> copies;
    WalkElements(this, [&](const XMLelement* pElement, int nDepth) {
        XMLelement* pCopy = new XMLelement;
        pCopy->m_aChildren.Reserve(pElement->m_aChildren.GetSize());
        pCopy->m_strName = pElement->m_strName;
        pCopy->m_strValue = pElement->m_strValue;
        pCopy->m_nFlag = pElement->m_nFlag;
        copies.resize(nDepth);
        if (nDepth == 0)
            pTop = pCopy;
        else
            copies.back()->m_aChildren.Add(pCopy);
        copies.push_back(pCopy);
        if (pNewBodies && pElement->m_strName == "content")
        {
            CBaseContentNode* pBody =
                pSourceBodies ? CBaseContentNode::FindByKey(*pSourceBodies, pElement->m_strValue) : NULL;
            CBaseContentNode* pBodyCopy = pBody ? pBody->Clone() : new CRTFConentNode;
            pCopy->m_strValue = pBodyCopy->m_sAddressHash;
            pNewBodies->Add(pBodyCopy);
        }
        return true;
    });
    return pTop;
}

int XMLelement::CountNotes(int& nCounter) const
{
    WalkElements(this, [&](const XMLelement* pElement, int nDepth) {
        if (nDepth > 0 && pElement->IsNote())
            ++nCounter;
        return nDepth == 0 || pElement->IsNote();
    });
    return nCounter;
}

int XMLelement::CountByName(const CString& strName, int& nCounter) const
{
    WalkElements(this, [&](const XMLelement* pElement, int) {
        if (pElement->m_strName == strName)
            ++nCounter;
        return true;
    });
    return nCounter;
}

BOOL XMLelement::Contains(const XMLelement* pElement) const
{
    BOOL bFound = FALSE;
    WalkElements(this, [&](const XMLelement* pVisited, int nDepth) {
        if (nDepth > 0 && !pVisited->IsNote())
            return false;
        bFound = bFound || pVisited == pElement;
        return !bFound;
    });
    return bFound;
}

void XMLelement::CollectNotes(CElementArray& aNotes, CStringArray* pPaths,
                              const CString& strPrefix)
{
    std::vector<CString> prefixes(1, strPrefix);  // the path before the element at each depth
    WalkElements(this, [&](XMLelement* pElement, int nDepth) {
        if (nDepth > 0 && !pElement->IsNote())
            return false;
        if (pElement->IsNote())
            aNotes.Add(pElement);
        if (pPaths)
        {
            CString strPath = prefixes[nDepth] + pElement->GetValue("name");
            if (pElement->IsNote())
                pPaths->Add(strPath);
            prefixes.resize(nDepth + 1);
            prefixes.push_back(strPath + "/");
        }
        return true;
    });
}

void XMLelement::CollectContentIds(CStringArray& aKeys) const
{
    WalkElements(this, [&](const XMLelement* pElement, int) {
        for (int i = 0; i < pElement->m_aChildren.GetSize(); ++i)
            if (pElement->m_aChildren[i]->m_strName == "content")
                aKeys.Add(pElement->m_aChildren[i]->m_strValue);
        return true;
    });
}

BOOL XMLelement::CollectAncestors(CElementArray& aAncestors, const XMLelement* pTarget)
{
    std::vector<XMLelement*> path;  // from this element down to the one visited
    BOOL bFound = FALSE;
    WalkElements(this, [&](XMLelement* pElement, int nDepth) {
        if (bFound || (nDepth > 0 && !pElement->IsNote()))
            return false;
        path.resize(nDepth);
        path.push_back(pElement);
        bFound = pElement == pTarget;
        return !bFound;
    });
    for (size_t i = bFound ? path.size() : 0; i > 0; --i)
        aAncestors.Add(path[i - 1]);
    return bFound;
}

void XMLelement::SortChildNotes(const CString& strProperty)
{
    SortNotes(m_aChildren, strProperty);
}

void XMLelement::SortNotes(CElementArray& aList, const CString& strProperty)
{
    for (int i = 0; i < aList.GetSize(); ++i)
    {
        if (!aList[i]->IsNote())
            continue;
        CString strBest = aList[i]->GetValue(strProperty);
        int nBest = -1;
        for (int j = i + 1; j < aList.GetSize(); ++j)
        {
            if (!aList[j]->IsNote())
                continue;
            CString strValue = aList[j]->GetValue(strProperty);
            if (strValue.Compare(strBest) < 0)
            {
                strBest = strValue;
                nBest = j;
            }
        }
        if (nBest >= 0)
        {
            XMLelement* pSwap = aList[i];
            aList[i] = aList[nBest];
            aList[nBest] = pSwap;
        }
    }
}

void XMLelement::FindNotes(CFindOptions& options, CElementArray& aNotes, CStringArray& aPaths,
                           CString strPrefix, CIntArray* pLines, const CBodyArray* pBodies)
{
    if (!options.m_bMatchCase)
        options.m_strText.MakeLower();
    std::vector<CString> prefixes(1, strPrefix);  // the path before the element at each depth
    WalkElements(this, [&](XMLelement* pElement, int nDepth) {
        if (nDepth > 0 && !pElement->IsNote())
            return false;
        CString strName = pElement->GetValue("name");
        BOOL bMatch = FALSE;
        if (options.m_bSearchNames && !options.m_strText.IsEmpty())
        {
            CString strCompared = strName;
            if (!options.m_bMatchCase)
                strCompared.MakeLower();
            bMatch = options.m_bWholeWord ? strCompared == options.m_strText
                                          : strCompared.Find(options.m_strText) >= 0;
        }
        CBaseContentNode* pBody =
            pBodies ? CBaseContentNode::FindByKey(*pBodies, pElement->GetValue("content")) : NULL;
        // an empty text is in every body of a searched kind
        if (!bMatch && options.m_bSearchBodies && pBody)
            bMatch = BodyContains(*pBody, options);
        if (bMatch)
        {
            aNotes.Add(pElement);
            aPaths.Add(prefixes[nDepth] + strName);
            if (pLines)
                pLines->Add(-1);
        }
        prefixes.resize(nDepth + 1);
        prefixes.push_back(prefixes[nDepth] + strName + "\\");
        return true;
    });
}

BOOL XMLelement::BodyContains(CBaseContentNode& body, const CFindOptions& options)
{
    CString strText = body.GetText();
    BOOL bSearched = FALSE;
    switch (body.m_nKind)
    {
    case 0:
        bSearched = options.m_bSearchText;
        break;
    case 1:
        bSearched = options.m_bSearchHtml && CModelHooks::pfnBodyToPlainText(1, CString(strText), strText);
        break;
    case 2:
        bSearched = options.m_bSearchRtf && CModelHooks::pfnBodyToPlainText(2, CString(strText), strText);
        break;
    }
    if (!bSearched)
        return FALSE;
    if (!options.m_bMatchCase)
        strText.MakeLower();
    return strText.Find(options.m_strText) >= 0;
}

void XMLelement::NumberNotes(const CString& strPrefix)
{
    std::vector<CString> prefixes(1, strPrefix);  // the number of the element at each depth
    std::vector<int> counts(1, 0);                // the sub-notes numbered so far at each depth
    WalkElements(this, [&](XMLelement* pElement, int nDepth) {
        if (nDepth > 0)
        {
            if (!pElement->IsNote())
                return false;
            prefixes.resize(nDepth);
            counts.resize(nDepth);
            prefixes.push_back(prefixes[nDepth - 1] + FormatInteger(++counts[nDepth - 1], FALSE) + ".");
            counts.push_back(0);
        }
        pElement->SetValue("name", prefixes[nDepth] + " " + pElement->GetValue("name"), FALSE);
        return true;
    });
}

void XMLelement::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        StoreTree(ar);
    else
        LoadTree(ar);
}

void XMLelement::StoreTree(CArchive& ar) const
{
    WalkElements(this, [&](const XMLelement* pElement, int) {
        ar << kElementVersion;
        ar << pElement->m_strName;
        ar << pElement->m_strValue;
        ar << pElement->m_nFlag;
        ar << static_cast<int>(0);
        ar << static_cast<int>(pElement->m_aChildren.GetSize());
        return true;
    });
}

int XMLelement::LoadHeader(CArchive& ar)
{
    BYTE nVersion = 0;
    ar >> nVersion;
    if (nVersion > kElementVersion)
        AfxThrowArchiveException(CArchiveException::badSchema);
    ar >> m_strName;
    ar >> m_strValue;
    m_strName = SharedText(m_strName);
    m_strValue = SharedText(m_strValue);
    ar >> m_nFlag;
    if (nVersion < 2 && m_strName == "icon")
        m_strValue = FormatInteger(CXMLTree::RemapOldIcon(atoi(m_strValue)), FALSE);
    int nReserved = 0;
    ar >> nReserved;
    int nCount = 0;
    ar >> nCount;
    if (nCount < 0)
        AfxThrowArchiveException(CArchiveException::badIndex);
    return nCount;
}

void XMLelement::LoadTree(CArchive& ar)
{
    struct Frame
    {
        XMLelement* pElement;
        int nLeft;  // children still to read
    };
    int nTopCount = LoadHeader(ar);
    ReserveChildren(ar, m_aChildren, nTopCount);
    std::vector<Frame> stack(1, Frame{this, nTopCount});
    while (!stack.empty())
    {
        if (stack.back().nLeft == 0)
        {
            stack.pop_back();
            continue;
        }
        --stack.back().nLeft;
        // Deeper nesting than a document may hold is damage, not notes.
        if (static_cast<int>(stack.size()) > kMaxElementDepth)
            AfxThrowArchiveException(CArchiveException::badSchema);
        XMLelement* pChild = new XMLelement;
        stack.back().pElement->m_aChildren.Add(pChild);
        int nCount = pChild->LoadHeader(ar);
        if (pChild->IsNote() && static_cast<int>(stack.size()) > kMaxNoteLevel)
            AfxThrowArchiveException(CArchiveException::badSchema);
        ReserveChildren(ar, pChild->m_aChildren, nCount);
        stack.push_back(Frame{pChild, nCount});
    }
}

void XMLelement::WriteXml(CStdioFile& file, const CString& strIndent) const
{
    std::vector<CString> indents;  // the indent at each depth
    WalkElements(
        this,
        [&](const XMLelement* pElement, int nDepth) {
            indents.resize(nDepth);
            indents.push_back(nDepth == 0 ? strIndent : indents.back() + "  ");
            CString strName = CMiniXMLParser::EscapeText(pElement->m_strName);
            CString strLine = indents.back() + "<" + strName + ">" + CMiniXMLParser::EscapeText(pElement->m_strValue);
            if (pElement->m_aChildren.GetSize() > 0)
                strLine += "\n";
            else
                strLine += "</" + strName + ">\n";
            file.WriteString(strLine);
            return true;
        },
        [&](const XMLelement* pElement, int nDepth) {
            if (pElement->m_aChildren.GetSize() > 0)
                file.WriteString(indents[nDepth] + "</" + CMiniXMLParser::EscapeText(pElement->m_strName) + ">\n");
        });
}

void XMLelement::WriteNameOutline(CStdioFile& file, const CString& strIndent) const
{
    std::vector<CString> indents;  // the indent at each depth
    WalkElements(this, [&](const XMLelement* pElement, int nDepth) {
        if (nDepth > 0 && !pElement->IsNote())
            return false;
        indents.resize(nDepth);
        indents.push_back(nDepth == 0 ? strIndent : indents.back() + "  ");
        file.WriteString(indents.back() + pElement->GetValue("name") + "\n");
        return true;
    });
}
