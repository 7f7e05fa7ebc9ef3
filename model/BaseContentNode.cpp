/*
 * Holds a note's text, either alone or mirrored in a linked file. For a linked body GetText reads
 * the file and SetText writes it; when a write fails, m_bUnwritten makes the kept text take
 * precedence until a later write succeeds. NoteShown snapshots the text last read, and
 * GetFileState compares the file with it before an overwrite. Serialize stores the record head
 * with the address key by which FindByKey finds a body, and SerializeText handles the text
 * separately.
 */
#include "model/BaseContentNode.h"
#include "model/ConentNode.h"
#include "model/HTMLConentNode.h"
#include "model/RTFConentNode.h"
#include "framework/ElementPool.h"
#include "model/ModelHooks.h"
#include "framework/Archive.h"
#include "app/FolderHelpers.h"
#include "app/StringHelpers.h"

namespace
{
// The kinds add no fields, so that one slot size serves them all.
static_assert(sizeof(CConentNode) == sizeof(CBaseContentNode) && sizeof(CHTMLConentNode) == sizeof(CBaseContentNode) &&
                  sizeof(CRTFConentNode) == sizeof(CBaseContentNode),
              "a body kind with fields of its own needs a pool of its own");
CElementPool g_bodyPool(sizeof(CBaseContentNode));

// Version 2 added the link flag and the file path to the record.
const BYTE kBodyVersion = 2;
const BYTE kTextVersion = 1;

BOOL IsAbsolutePath(const CString& strPath)
{
    // A text this short, the empty one included, is left as it is; this also keeps the index 1
    // below in range.
    if (strPath.GetLength() <= 2)
        return TRUE;
    // A drive path, or a UNC or root path that a document folder cannot prefix.
    return strPath[1] == ':' || strPath[0] == '\\' || strPath[0] == '/';
}
}

// Kind -1 means not yet known: Serialize takes the kind from the record while it is negative.
CBaseContentNode::CBaseContentNode(BOOL bLinked, const CString& strFilePath)
    : m_strFilePath(strFilePath), m_bLinked(bLinked ? 1 : 0), m_bRelinked(0),
      m_bAlreadySaved(0), m_bUnwritten(0), m_nKind(-1)
{
    RefreshAddressKey();
}

CBaseContentNode::~CBaseContentNode() = default;

void* CBaseContentNode::operator new(size_t /*nBytes*/)
{
    // The size can be ignored because the assertion above holds all kinds to the size of one slot.
    return g_bodyPool.Allocate();
}

void CBaseContentNode::operator delete(void* pBody)
{
    g_bodyPool.Free(pBody);
}

CString CBaseContentNode::MakeAddressKey(const CBaseContentNode* pBody)
{
    return IntToStr(reinterpret_cast<INT_PTR>(pBody));
}

BOOL CBaseContentNode::IsValidAddressKey(const CString& strKey)
{
    // The key counts as read when atol would give a non-zero value.
    const char* p = strKey;
    // The same leading white space that atol skips. " -07" passes, since a 7 follows the sign and
    // the zero; "000" and "abc" do not.
    while (*p == ' ' || (*p >= '\t' && *p <= '\r'))
        ++p;
    if (*p == '+' || *p == '-')
        ++p;
    for (; *p >= '0' && *p <= '9'; ++p)
        if (*p != '0')
            return TRUE;
    return FALSE;
}

CBaseContentNode* CBaseContentNode::FindByKey(const CBodyArray& aBodies, const CString& strKey,
                                              int* pIndex)
{
    for (int i = 0; i < aBodies.GetSize(); ++i)
    {
        CBaseContentNode* pBody = aBodies[i];
        if (pBody && pBody->m_sAddressHash == strKey)
        {
            if (pIndex)
                *pIndex = i;
            return pBody;
        }
    }
    if (pIndex)
        *pIndex = -1;
    return NULL;
}

CBaseContentNode* CBaseContentNode::CreateOfKind(int nKind, const CString& strText, BOOL bLinked,
                                                 const CString& strFilePath)
{
    switch (nKind)
    {
    case 0: return new CConentNode(strText, bLinked, strFilePath);
    case 1: return new CHTMLConentNode(strText, bLinked, strFilePath);
    case 2: return new CRTFConentNode(strText, bLinked, strFilePath);
    default: return NULL;
    }
}

void CBaseContentNode::RefreshAddressKey()
{
    // An unchanged key stays the text the note's "content" shares.
    CString strKey = MakeAddressKey(this);
    if (m_sAddressHash != strKey)
        m_sAddressHash = strKey;
}

CString CBaseContentNode::GetResolvedFilePath() const
{
    if (IsAbsolutePath(m_strFilePath))
        return m_strFilePath;
    // Worked out at each call, so a relative path follows the document when its path changes.
    return GetFolderFromPath(CModelHooks::GetDocumentPath()) + m_strFilePath;
}

CString CBaseContentNode::GetText()
{
    // Reading here while a text is unwritten would replace the user's text with the file's older
    // one.
    if (m_bLinked && !m_bUnwritten)
        m_strText = CModelHooks::ReadTextFile(GetResolvedFilePath());
    return m_strText;
}

BOOL CBaseContentNode::SetText(const CString& strText)
{
    m_strText = strText;
    // The second argument still sees the old flag: the first failure warns, repeated ones stay
    // silent, and a success makes the next failure warn again.
    m_bUnwritten = !WriteFile(strText, !m_bUnwritten);
    // The snapshot follows the program's own write, which GetFileState would otherwise report as a
    // change made elsewhere.
    if (!m_bUnwritten && m_pShownFile)
        m_pShownFile->strFileText = strText;
    return !m_bUnwritten;
}

void CBaseContentNode::NoteShown()
{
    // a kept text is compared with what the file held when the note was shown before
    if (!m_bLinked || m_bUnwritten)
        return;
    // Takes m_strText as it stands, so GetText has to run first. The new snapshot also forgets the
    // earlier copy's directory and text.
    m_pShownFile.reset(new ShownFile{ m_strText, CString(), CString() });
}

CBaseContentNode::EFileState CBaseContentNode::GetFileState() const
{
    if (!m_bLinked || m_strFilePath.IsEmpty())
        return kAsShown;
    const CString strPath = GetResolvedFilePath();
    if (!FileExists(strPath))
        return kAsShown;
    // Tested before the read, so that an oversized file is not loaded just to be compared.
    if (CModelHooks::IsTooLargeToRead(strPath))
        return kUnreadable;
    BOOL bRead = FALSE;
    const CString strFile = CModelHooks::ReadTextFile(strPath, &bRead);
    if (!bRead)
        return kUnreadable;
    // Without a snapshot there is nothing to compare, and a readable file counts as unchanged.
    return m_pShownFile && strFile != m_pShownFile->strFileText ? kChangedElsewhere : kAsShown;
}

BOOL CBaseContentNode::WriteFile(const CString& strText, BOOL bSayFailure) const
{
    // A body without a file reports success, so SetText leaves no unwritten mark on it.
    if (!m_bLinked || m_strFilePath.IsEmpty())
        return TRUE;
    CString strPath = GetResolvedFilePath();
    if (CModelHooks::WriteTextFile(strPath, strText))
        return TRUE;
    if (bSayFailure)
        CModelHooks::pfnShowWarning("Cannot write the note's file \"" + strPath +
                                    "\". The note keeps the text until the file can be written.");
    return FALSE;
}

void CBaseContentNode::Unlink()
{
    // The text must be fetched while the link is still set; afterwards GetText would return
    // m_strText without reading the file.
    GetText();
    m_bLinked = 0;
    m_bUnwritten = 0;
    m_strFilePath.Empty();
    m_pShownFile.reset();
}

CBaseContentNode* CBaseContentNode::CopyState(CBaseContentNode* pCopy) const
{
    // The snapshot is not carried over: the copy has none until its own NoteShown.
    pCopy->m_bUnwritten = m_bUnwritten;
    return pCopy;
}

CBaseContentNode* CBaseContentNode::Clone() const
{
    CBaseContentNode* pCopy = new CBaseContentNode(m_bLinked, m_strFilePath);
    pCopy->m_nKind = m_nKind;
    return pCopy;
}

void CBaseContentNode::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
    {
        ar << kBodyVersion;
        // A loaded body still has the key of the address it was saved from, so the key is renewed
        // before it is written.
        RefreshAddressKey();
        ar << m_sAddressHash;
        ar << m_nKind;
        // Guards against storing one body twice; nothing in Serialize clears the flag again.
        if (m_bAlreadySaved)
            throw "m_bAlreadySaved error";
        m_bAlreadySaved = 1;
        ar << static_cast<BYTE>(m_bLinked ? 1 : 0);
        ar << m_strFilePath;
    }
    else
    {
        BYTE nVersion = 0;
        ar >> nVersion;
        // A record newer than this code knows may have another layout, so it is refused before
        // more is read.
        if (nVersion > kBodyVersion)
            AfxThrowArchiveException(CArchiveException::badSchema);
        ar >> m_sAddressHash;
        if (!IsValidAddressKey(m_sAddressHash))
            throw "m_sAddressHash error";
        int nKind = 0;
        ar >> nKind;
        // A derived body keeps the kind of its class, which the folder chose.
        if (m_nKind < 0)
            m_nKind = nKind;
        // A version 1 record ends at the kind; the link fields then keep their constructor values.
        if (nVersion > 1)
        {
            BYTE bLinked = 0;
            ar >> bLinked;
            m_bLinked = bLinked ? 1 : 0;
            ar >> m_strFilePath;
        }
    }
}

void CBaseContentNode::SerializeText(CArchive& ar)
{
    if (ar.IsStoring())
    {
        ar << kTextVersion;
        ar << m_strText;
    }
    else
    {
        BYTE nTextVersion = 0;
        ar >> nTextVersion;
        ar >> m_strText;
    }
}
