#include "model/HeldNote.h"
#include "model/ElementWalk.h"
#include "model/XMLTree.h"

#include <unordered_map>
#include <unordered_set>

namespace
{
std::unordered_set<CHeldNote*> s_refs;
std::unordered_multimap<const XMLelement*, const CHeldNote*> s_byNote;

CString WithSlash(const CString& strDir)
{
    return strDir.IsEmpty() || strDir.Right(1) == "\\" ? strDir : strDir + "\\";
}

// strDir is strParent or lies below it, compared as the file system does.
bool IsAtOrBelow(const CString& strDir, const CString& strParent)
{
    return !strParent.IsEmpty() && strDir.GetLength() >= strParent.GetLength() &&
           strDir.Left(strParent.GetLength()).CompareNoCase(strParent) == 0;
}
}

CHeldNote::CHeldNote(CXMLTree* pFolder, XMLelement* pNote)
{
    s_refs.insert(this);
    Set(pFolder, pNote);
}

CHeldNote::CHeldNote(const CHeldNote& other) : m_pFolder(other.m_pFolder), m_strDir(other.m_strDir)
{
    s_refs.insert(this);
    Bind(other.m_pNote);
}

CHeldNote& CHeldNote::operator=(const CHeldNote& other)
{
    if (this != &other) {
        s_refs.insert(this);
        Unbind();
        m_pFolder = other.m_pFolder;
        m_strDir = other.m_strDir;
        Bind(other.m_pNote);
    }
    return *this;
}

CHeldNote::~CHeldNote()
{
    Unbind();
    s_refs.erase(this);
}

void CHeldNote::Set(CXMLTree* pFolder, XMLelement* pNote)
{
    s_refs.insert(this);
    Unbind();
    m_pFolder = pFolder;
    m_strDir.Empty();
    if (pFolder && pFolder->m_bShared && pNote) {
        CString strDir = pNote->GetValue("share_path");
        m_strDir = strDir == NOT_FOUND_VALUE ? CString() : strDir;
    }
    Bind(pNote);
}

CString CHeldNote::NotFoundText(const CString& strName)
{
    return "Note with name '" + strName + "' not found.";
}

XMLelement* CHeldNote::Get() const
{
    if (m_pNote || m_strDir.IsEmpty() || !m_pFolder)
        return m_pNote;
    XMLelement* pFound = nullptr;
    const CElementArray& aRoots = m_pFolder->GetElements();
    for (int i = 0; i < aRoots.GetSize() && !pFound; ++i)
        WalkElements(aRoots[i], [&](XMLelement* pElement, int) {
            if (pFound || !pElement->IsNote())
                return false;
            if (pElement->GetValue("share_path").CompareNoCase(m_strDir) == 0)
                pFound = pElement;
            return !pFound;
        });
    Bind(pFound);
    return pFound;
}

void CHeldNote::Bind(XMLelement* pNote) const
{
    m_pNote = pNote;
    if (pNote)
        s_byNote.emplace(pNote, this);
}

void CHeldNote::Unbind() const
{
    if (!m_pNote)
        return;
    auto range = s_byNote.equal_range(m_pNote);
    for (auto it = range.first; it != range.second; ++it)
        if (it->second == this) {
            s_byNote.erase(it);
            break;
        }
    m_pNote = nullptr;
}

void CHeldNote::OnNoteDestroyed(const XMLelement* pNote)
{
    if (s_byNote.empty())
        return;
    auto range = s_byNote.equal_range(pNote);
    for (auto it = range.first; it != range.second; ++it)
        it->second->m_pNote = nullptr;
    s_byNote.erase(range.first, range.second);
}

void CHeldNote::OnFolderDestroyed(const CXMLTree* pFolder)
{
    for (CHeldNote* pRef : s_refs)
        if (pRef->m_pFolder == pFolder) {
            pRef->Unbind();
            pRef->m_pFolder = nullptr;
        }
}

void CHeldNote::OnDirectoryMoved(const CString& strFrom, const CString& strTo)
{
    CString strOld = WithSlash(strFrom), strNew = WithSlash(strTo);
    for (CHeldNote* pRef : s_refs)
        if (IsAtOrBelow(pRef->m_strDir, strOld))
            pRef->m_strDir = strNew + pRef->m_strDir.Mid(strOld.GetLength());
}

void CHeldNote::OnDirectoryDeleted(const CString& strDir)
{
    CString strGone = WithSlash(strDir);
    for (CHeldNote* pRef : s_refs)
        if (IsAtOrBelow(pRef->m_strDir, strGone)) {
            pRef->Unbind();
            pRef->m_strDir.Empty();
        }
}
