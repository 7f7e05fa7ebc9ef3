/*
 * Nests a flat run of outline nodes: Add clamps the level, takes the parent from the path left by
 * earlier calls, then records the new note there.
 */
#include "tools/OutlineBuilder.h"
#include "model/ModelHooks.h"
#include "model/XMLTree.h"

COutlineBuilder::COutlineBuilder(CXMLTree& folder, XMLelement* pBase)
    : m_folder(folder), m_pBase(pBase), m_bFlattened(FALSE)
{
    // A base at level 2 leaves kMaxNoteLevel - 3; a base at the limit gives -1, which Add refuses.
    m_nMaxLevel = kMaxNoteLevel - (pBase ? folder.GetNoteLevel(pBase) + 1 : 0);
}

XMLelement* COutlineBuilder::Add(int nLevel, const CString& strName, int nType, const CString& strText)
{
    if (m_nMaxLevel < 0)
        return NULL;
    if (nLevel > m_nMaxLevel)
    {
        nLevel = m_nMaxLevel;
        m_bFlattened = TRUE;
    }
    int nDeepest = static_cast<int>(m_path.size());
    // After notes at levels 0 and 1 a level 5 becomes 2.
    nLevel = nLevel < 0 ? 0 : (nLevel > nDeepest ? nDeepest : nLevel);
    XMLelement* pParent = nLevel == 0 ? m_pBase : m_path[nLevel - 1];
    XMLelement* pNote = m_folder.InsertNote(strName, pParent, NULL, nType, CModelHooks::GetDefaultIcon(), strText,
                                            FALSE, FALSE, CString());
    m_path.resize(nLevel);
    m_path.push_back(pNote);
    return pNote;
}

CString COutlineBuilder::FlattenedCause()
{
    CString strCause;
    strCause.Format("Notes deeper than %d levels were put at level %d", kMaxNoteLevel + 1, kMaxNoteLevel + 1);
    return strCause;
}
