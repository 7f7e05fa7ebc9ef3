/*
 * Starts a bookmark as unset, with the indexes at -1, and stores or loads its fields in one fixed
 * order.
 */
#include "model/Bookmark.h"
#include "framework/Archive.h"

CBookmark::CBookmark()
    : m_bSet(0), m_iFolderIndex(-1), m_iReserved1(-1), m_iReserved2(-1),
      m_strFolderName("<no>"), m_strNotePath("<no>")
{
}

void CBookmark::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
    {
        ar << static_cast<BYTE>(m_bSet ? 1 : 0);
        ar << m_iFolderIndex << m_iReserved1 << m_iReserved2;
        ar << m_strFolderName << m_strNotePath;
    }
    else
    {
        BYTE bSet = 0;
        ar >> bSet;
        m_bSet = bSet ? 1 : 0;
        // With no version in the record, this order must stay that of the storing branch.
        ar >> m_iFolderIndex >> m_iReserved1 >> m_iReserved2;
        ar >> m_strFolderName >> m_strNotePath;
    }
}
