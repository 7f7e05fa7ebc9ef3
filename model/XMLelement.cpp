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

#include <cstdlib>

const char* const NOT_FOUND_VALUE = "<Not Found>";

namespace
{
const BYTE kElementVersion = 2;
// Deeper nesting than this in a record is damage, not notes.
const int kMaxRecordDepth = 1000;

}

XMLelement::XMLelement() : m_nFlag(0) {}

XMLelement::~XMLelement()
{
    for (int i = 0; i < m_aChildren.GetSize(); ++i)
        delete m_aChildren[i];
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
    if (!FindChild(strName))
        AddProperty(strName, strValue, FALSE);
    for (int i = 0; i < m_aChildren.GetSize(); ++i)
    {
        XMLelement* pChild = m_aChildren[i];
        if (pChild->m_strName == strName)
        {
            pChild->m_strValue = strValue;
            CModelHooks::SetModified();
            if (!bAllLevels)
                break;
        }
        else if (bAllLevels && pChild->IsNote())
        {
            pChild->SetValue(strName, strValue, bAllLevels);
        }
    }
}

BOOL XMLelement::AddProperty(const CString& strName, const CString& strValue, BYTE bAllLevels)
{
    XMLelement* pProperty = new XMLelement;
    pProperty->m_strName = strName;
    pProperty->m_strValue = strValue;
    m_aChildren.Add(pProperty);
    MirrorPropertyWritten(strName, strValue);
    if (bAllLevels)
    {
        for (int i = 0; i < m_aChildren.GetSize(); ++i)
            if (m_aChildren[i]->IsNote())
                m_aChildren[i]->AddProperty(strName, strValue, bAllLevels);
    }
    return TRUE;
}

BOOL XMLelement::RemoveProperty(const CString& strName, BYTE bAllLevels)
{
    for (int i = 0; i < m_aChildren.GetSize();)
    {
        XMLelement* pChild = m_aChildren[i];
        if (pChild->m_strName == strName)
        {
            m_aChildren.RemoveAt(i);
            delete pChild;
            MirrorPropertyRemoved(strName);
        }
        else
        {
            if (bAllLevels && pChild->IsNote())
                pChild->RemoveProperty(strName, bAllLevels);
            ++i;
        }
    }
    return TRUE;
}

XMLelement* XMLelement::Clone(CBodyArray* pNewBodies, const CBodyArray* pSourceBodies) const
{
    XMLelement* pCopy = new XMLelement;
    pCopy->m_strName = m_strName;
    pCopy->m_strValue = m_strValue;
    pCopy->m_nFlag = m_nFlag;
    for (int i = 0; i < m_aChildren.GetSize(); ++i)
        pCopy->m_aChildren.Add(m_aChildren[i]->Clone(pNewBodies, pSourceBodies));
    if (pNewBodies && m_strName == "content")
    {
        CBaseContentNode* pBody =
            pSourceBodies ? CBaseContentNode::FindByKey(*pSourceBodies, m_strValue) : NULL;
        CBaseContentNode* pBodyCopy = pBody ? pBody->Clone() : new CRTFConentNode;
        pCopy->m_strValue = pBodyCopy->m_sAddressHash;
        pNewBodies->Add(pBodyCopy);
    }
    return pCopy;
}

int XMLelement::CountNotes(int& nCounter) const
{
    for (int i = 0; i < m_aChildren.GetSize(); ++i)
    {
        if (m_aChildren[i]->IsNote())
        {
            ++nCounter;
            m_aChildren[i]->CountNotes(nCounter);
        }
    }
    return nCounter;
}

int XMLelement::CountByName(const CString& strName, int& nCounter) const
{
    if (m_strName == strName)
        ++nCounter;
    for (int i = 0; i < m_aChildren.GetSize(); ++i)
        m_aChildren[i]->CountByName(strName, nCounter);
    return nCounter;
}

BOOL XMLelement::Contains(const XMLelement* pElement) const
{
    if (pElement == this)
        return TRUE;
    for (int i = 0; i < m_aChildren.GetSize(); ++i)
        if (m_aChildren[i]->IsNote() && m_aChildren[i]->Contains(pElement))
            return TRUE;
    return FALSE;
}

void XMLelement::CollectNotes(CElementArray& aNotes, CStringArray* pPaths,
                              const CString& strPrefix)
{
    CString strName = GetValue("name");
    if (IsNote())
    {
        aNotes.Add(this);
        if (pPaths)
            pPaths->Add(strPrefix + strName);
    }
    for (int i = 0; i < m_aChildren.GetSize(); ++i)
        if (m_aChildren[i]->IsNote())
            m_aChildren[i]->CollectNotes(aNotes, pPaths, strPrefix + strName + "/");
}

void XMLelement::CollectContentIds(CStringArray& aKeys) const
{
    for (int i = 0; i < m_aChildren.GetSize(); ++i)
        if (m_aChildren[i]->m_strName == "content")
            aKeys.Add(m_aChildren[i]->m_strValue);
    for (int i = 0; i < m_aChildren.GetSize(); ++i)
        m_aChildren[i]->CollectContentIds(aKeys);
}

BOOL XMLelement::CollectAncestors(CElementArray& aAncestors, const XMLelement* pTarget)
{
    BOOL bFound = (this == pTarget);
    for (int i = 0; !bFound && i < m_aChildren.GetSize(); ++i)
        if (m_aChildren[i]->IsNote())
            bFound = m_aChildren[i]->CollectAncestors(aAncestors, pTarget);
    if (bFound)
        aAncestors.Add(this);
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
    CString strName = GetValue("name");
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
        pBodies ? CBaseContentNode::FindByKey(*pBodies, GetValue("content")) : NULL;
    // an empty text is in every body of a searched kind
    if (!bMatch && options.m_bSearchBodies && pBody)
        bMatch = BodyContains(*pBody, options);
    if (bMatch)
    {
        aNotes.Add(this);
        aPaths.Add(strPrefix + strName);
        if (pLines)
            pLines->Add(-1);
    }
    for (int i = 0; i < m_aChildren.GetSize(); ++i)
        if (m_aChildren[i]->IsNote())
            m_aChildren[i]->FindNotes(options, aNotes, aPaths, strPrefix + strName + "\\", pLines,
                                      pBodies);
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
    SetValue("name", strPrefix + " " + GetValue("name"), FALSE);
    int nNumber = 0;
    for (int i = 0; i < m_aChildren.GetSize(); ++i)
        if (m_aChildren[i]->IsNote())
            m_aChildren[i]->NumberNotes(strPrefix + FormatInteger(++nNumber, FALSE) + ".");
}

void XMLelement::Serialize(CArchive& ar)
{
    SerializeAtDepth(ar, 0);
}

void XMLelement::SerializeAtDepth(CArchive& ar, int nDepth)
{
    if (ar.IsStoring())
    {
        ar << kElementVersion;
        ar << m_strName;
        ar << m_strValue;
        ar << m_nFlag;
        ar << static_cast<int>(0);
        ar << static_cast<int>(m_aChildren.GetSize());
        for (int i = 0; i < m_aChildren.GetSize(); ++i)
            m_aChildren[i]->SerializeAtDepth(ar, nDepth + 1);
        return;
    }

    if (nDepth > kMaxRecordDepth)
        AfxThrowArchiveException(CArchiveException::badSchema);
    BYTE nVersion = 0;
    ar >> nVersion;
    if (nVersion > kElementVersion)
        AfxThrowArchiveException(CArchiveException::badSchema);
    ar >> m_strName;
    ar >> m_strValue;
    ar >> m_nFlag;
    if (nVersion < 2 && m_strName == "icon")
        m_strValue = FormatInteger(CXMLTree::RemapOldIcon(atoi(m_strValue)), FALSE);
    int nReserved = 0;
    ar >> nReserved;
    int nCount = 0;
    ar >> nCount;
    if (nCount < 0)
        AfxThrowArchiveException(CArchiveException::badIndex);
    for (int i = 0; i < nCount; ++i)
    {
        XMLelement* pChild = new XMLelement;
        m_aChildren.Add(pChild);
        pChild->SerializeAtDepth(ar, nDepth + 1);
    }
}

void XMLelement::WriteXml(CStdioFile& file, const CString& strIndent) const
{
    CString strName = CMiniXMLParser::EscapeText(m_strName);
    CString strLine = strIndent + "<" + strName + ">" + CMiniXMLParser::EscapeText(m_strValue);
    if (m_aChildren.GetSize() > 0)
        strLine += "\n";
    else
        strLine += "</" + strName + ">\n";
    file.WriteString(strLine);
    for (int i = 0; i < m_aChildren.GetSize(); ++i)
        m_aChildren[i]->WriteXml(file, strIndent + "  ");
    if (m_aChildren.GetSize() > 0)
        file.WriteString(strIndent + "</" + strName + ">\n");
}

void XMLelement::WriteNameOutline(CStdioFile& file, const CString& strIndent) const
{
    file.WriteString(strIndent + GetValue("name") + "\n");
    for (int i = 0; i < m_aChildren.GetSize(); ++i)
        if (m_aChildren[i]->IsNote())
            m_aChildren[i]->WriteNameOutline(file, strIndent + "  ");
}
