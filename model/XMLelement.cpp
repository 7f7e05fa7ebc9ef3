#include "model/XMLelement.h"
#include "model/XMLTree.h"
#include "model/MiniXMLParser.h"
#include "model/ModelHooks.h"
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

struct MirrorFile
{
    const char* pszProperty;
    const char* pszFile;
};

const MirrorFile kMirrorFiles[] = {
    {"selected", "Select.txt"},     {"expand", "Expand.txt"},       {"checked", "Check.txt"},
    {"hide", "Hide.txt"},           {"color", "Color.txt"},         {"bk_color", "Bk_Color.txt"},
    {"bold", "Bold.txt"},           {"italic", "Italic.txt"},       {"underlined", "Underlined.txt"},
    {"strikeout", "Strikeout.txt"}, {"grayed", "Grayed.txt"},       {"highlighted", "Highlighted.txt"},
    {"readonly", "ReadOnly.txt"},
};

const char* FindMirrorFile(const CString& strName)
{
    for (const MirrorFile& entry : kMirrorFiles)
        if (strName == entry.pszProperty)
            return entry.pszFile;
    return NULL;
}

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

void XMLelement::MirrorPropertyWritten(const CString& strName, const CString& strValue) const
{
    const char* pszFile = FindMirrorFile(strName);
    CString strDir = GetSharePath();
    if (pszFile && !strDir.IsEmpty())
        CModelHooks::WriteTextFile(strDir + pszFile, strValue);
}

void XMLelement::MirrorPropertyRemoved(const CString& strName) const
{
    const char* pszFile = FindMirrorFile(strName);
    CString strDir = GetSharePath();
    if (pszFile && !strDir.IsEmpty())
        DeleteFileA(strDir + pszFile);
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
    for (int i = 0; i < m_aChildren.GetSize(); ++i)
    {
        if (!m_aChildren[i]->IsNote())
            continue;
        CString strBest = m_aChildren[i]->GetValue(strProperty);
        int nBest = -1;
        for (int j = i + 1; j < m_aChildren.GetSize(); ++j)
        {
            if (!m_aChildren[j]->IsNote())
                continue;
            CString strValue = m_aChildren[j]->GetValue(strProperty);
            if (strValue.Compare(strBest) < 0)
            {
                strBest = strValue;
                nBest = j;
            }
        }
        if (nBest >= 0)
        {
            XMLelement* pSwap = m_aChildren[i];
            m_aChildren[i] = m_aChildren[nBest];
            m_aChildren[nBest] = pSwap;
        }
    }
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
