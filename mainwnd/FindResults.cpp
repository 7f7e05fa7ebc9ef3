#include "mainwnd/FindResults.h"
#include "model/ElementWalk.h"
#include "model/FolderList.h"
#include "model/XMLTree.h"
#include "tools/FindInfo.h"

#include <algorithm>
#include <vector>

namespace
{
std::vector<CFindResults*> s_aLive;  // the result lists told of destroyed notes
}

CFindResults::CFindResults()
{
    s_aLive.push_back(this);
    XMLelement::s_pfnDestroyed = OnElementDestroyed;
}

CFindResults::~CFindResults()
{
    Clear();
    s_aLive.erase(std::find(s_aLive.begin(), s_aLive.end(), this));
    if (s_aLive.empty())
        XMLelement::s_pfnDestroyed = nullptr;
}

void CFindResults::OnElementDestroyed(const XMLelement* pElement)
{
    for (CFindResults* pResults : s_aLive)
        for (int i = 0; i < pResults->GetCount(); ++i)
            if (pResults->m_aResults[i]->m_pNote == pElement)
                pResults->m_aNoteGone[i] = TRUE;
}

void CFindResults::Add(CFindInfo* pInfo)
{
    m_aResults.Add(pInfo);
    m_aNoteGone.Add(FALSE);
    m_aFolderNames.Add(pInfo->m_pFolder ? pInfo->m_pFolder->m_strName : CString());
    m_aNoteDirs.Add(pInfo->m_pNote ? pInfo->m_pNote->GetValue("share_path") : CString());
}

void CFindResults::Clear()
{
    for (int i = 0; i < m_aResults.GetSize(); ++i)
        delete m_aResults[i];
    m_aResults.RemoveAll();
    m_aNoteGone.RemoveAll();
    m_aFolderNames.RemoveAll();
    m_aNoteDirs.RemoveAll();
}

const CFindInfo* CFindResults::GetAt(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetCount() ? m_aResults[nIndex] : nullptr;
}

CString CFindResults::GetFolderName(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetCount() ? m_aFolderNames[nIndex] : CString();
}

CFindResults::EResolve CFindResults::Resolve(int nIndex, CFolderList& folders, int& nFolder,
                                             XMLelement*& pNote) const
{
    const CFindInfo* pInfo = GetAt(nIndex);
    if (!pInfo)
        return kNoSuchRow;
    nFolder = -1;
    for (int i = 0; i < folders.m_arFolders.GetSize(); ++i)
        if (folders.m_arFolders[i] == pInfo->m_pFolder)
            nFolder = i;
    if (nFolder < 0)
        return kFolderGone;
    pNote = pInfo->m_pNote;
    if (pNote && (m_aNoteGone[nIndex] || pInfo->m_pFolder->GetNoteLevel(pNote) < 0))
        return kNoteGone;
    return kResolved;
}

XMLelement* CFindResults::FindByPath(int nIndex, CXMLTree& folder) const
{
    const CFindInfo* pInfo = GetAt(nIndex);
    if (!pInfo || !pInfo->m_pNote)
        return nullptr;
    XMLelement* pFound = nullptr;
    const CElementArray& aRoots = folder.GetElements();
    for (int i = 0; i < aRoots.GetSize(); ++i)
        WalkElements(aRoots[i], [&](XMLelement* pElement, int) {
            if (!pElement->IsNote())
                return false;
            if (folder.GetNamePath(pElement, '\\') == pInfo->m_strText &&
                (!pFound || pElement->GetValue("share_path") == m_aNoteDirs[nIndex]))
                pFound = pElement;
            return true;
        });
    return pFound;
}

void CFindResults::ForgetFolder(const CXMLTree* pFolder)
{
    for (int i = GetCount() - 1; i >= 0; --i)
        if (m_aResults[i]->m_pFolder == pFolder) {
            delete m_aResults[i];
            m_aResults.RemoveAt(i);
            m_aNoteGone.RemoveAt(i);
            m_aFolderNames.RemoveAt(i);
            m_aNoteDirs.RemoveAt(i);
        }
}
