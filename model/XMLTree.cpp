#include "model/XMLTree.h"
#include "model/NoteAttachments.h"
#include "model/HeldNote.h"
#include "model/SharedTexts.h"
#include "model/ModelHooks.h"
#include "model/NoteStatistics.h"
#include "model/SharedFolderDirectory.h"
#include "model/ElementWalk.h"
#include "model/NoteDepthException.h"
#include "model/NoteTextLimit.h"
#include "framework/TooLargeException.h"
#include "framework/Archive.h"
#include "app/FolderHelpers.h"
#include "app/StringHelpers.h"

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <algorithm>
#include <vector>

static_assert(sizeof(COLORREF) == 4, "the folder record stores the colour in 32 bits");

XMLelement* g_pClipboardNote = NULL;
CBodyArray g_aClipboardBodies;

namespace
{
const int kFolderVersion = 13;

struct IconPair
{
    int nOld;
    int nNew;
};

const IconPair kOldIcons[] = {
    {0, 0}, {1, 257}, {2, 136}, {4, 182}, {5, 183}, {6, 184}, {7, 185}, {8, 186},
    {9, 187}, {10, 188}, {11, 189}, {12, 190}, {13, 191}, {14, 192}, {15, 193}, {16, 194},
    {17, 195}, {18, 196}, {19, 197}, {20, 198}, {21, 199}, {22, 200}, {23, 201}, {24, 202},
    {25, 16}, {26, 263}, {27, 264}, {28, 265}, {29, 266}, {30, 267}, {32, 269}, {33, 270},
    {34, 271}, {35, 272}, {37, 274}, {38, 258}, {43, 203}, {44, 157}, {45, 4}, {46, 268},
    {50, 165}, {51, 101}, {52, 102}, {53, 103}, {54, 104}, {55, 275}, {56, 105}, {57, 106},
    {58, 107}, {59, 108}, {60, 1}, {61, 109}, {62, 110}, {63, 111}, {69, 62}, {70, 63},
    {71, 82}, {72, 84}, {73, 87}, {74, 64}, {75, 276}, {77, 273}, {78, 112}, {79, 113},
    {80, 114}, {81, 115}, {84, 167}, {85, 168}, {86, 116}, {87, 117}, {88, 169}, {89, 118},
    {90, 119}, {91, 170}, {92, 171}, {93, 172}, {94, 173}, {95, 174}, {96, 175}, {97, 176},
    {98, 177}, {99, 178}, {101, 223}, {102, 41}, {106, 179}, {108, 5}, {109, 180}, {112, 24},
    {113, 23}, {114, 33}, {117, 234}, {118, 245}, {119, 248}, {120, 277}, {121, 20}, {122, 49},
    {123, 100}, {124, 166}, {125, 21}, {126, 17}, {127, 25}, {129, 260}, {130, 163}, {131, 122},
    {132, 123}, {133, 124}, {134, 125}, {135, 126}, {136, 127}, {137, 128}, {138, 129}, {139, 130},
    {140, 131}, {141, 132}, {142, 133}, {143, 134}, {144, 135}, {145, 138}, {146, 139}, {148, 137},
    {149, 141}, {150, 142}, {151, 143}, {152, 144}, {153, 145}, {157, 147}, {161, 151},
};
static_assert(sizeof(kOldIcons) / sizeof(kOldIcons[0]) == 127, "old icon table");


CString CurrentTimeText()
{
    SYSTEMTIME st;
    GetLocalTime(&st);
    CString str;
    str.Format("%04d/%02d/%02d %02d:%02d:%02d", st.wYear, st.wMonth, st.wDay, st.wHour,
               st.wMinute, st.wSecond);
    // Notes made within the same second share the text.
    thread_local CString s_strLast;
    if (str != s_strLast)
        s_strLast = str;
    return s_strLast;
}

BYTE ReadFlag(CArchive& ar)
{
    BYTE b = 0;
    ar >> b;
    return b ? 1 : 0;
}

void WriteFlag(CArchive& ar, BYTE b)
{
    ar << static_cast<BYTE>(b ? 1 : 0);
}

XMLelement* LastChildNote(const XMLelement* pElement)
{
    for (int i = pElement->m_aChildren.GetSize() - 1; i >= 0; --i)
        if (pElement->m_aChildren[i]->IsNote())
            return pElement->m_aChildren[i];
    return NULL;
}

// The kind of body a note of this type gets; rich text for anything else.
int BodyKindForNote(const XMLelement* pNote)
{
    int nType = atoi(pNote->GetValue("type"));
    return (nType >= 0 && nType <= 2) ? nType : 2;
}
}

CXMLTree::CXMLTree(const char* pszXml, int nLength)
    : CMiniXMLParser(pszXml, nLength), m_strName("Folder #1"), m_nIcon(47), m_bShared(0),
      m_bShowHidden(0), m_bDefaultBkColor(1), m_clrBackground(GetSysColor(COLOR_WINDOW)),
      m_bAutoCalendar(0), m_nAutoCalCount(0), m_nHScrollPos(0), m_nVScrollPos(0),
      m_pCurrentBody(NULL), m_pCurrentNote(NULL), m_aBackNotes(this), m_aForwardNotes(this)
{
    AddNote(0, "Note #1", 2, CString(), FALSE, CString());
}

CXMLTree::~CXMLTree()
{
    for (int i = 0; i < m_aBodies.GetSize(); ++i)
        delete m_aBodies[i];
    m_aBodies.RemoveAll();
    m_pCurrentBody = NULL;
    m_pCurrentNote = NULL;
    ClearNoteClipboard();
    CHeldNote::OnFolderDestroyed(this);
}

void CXMLTree::ClearNoteClipboard()
{
    delete g_pClipboardNote;
    g_pClipboardNote = NULL;
    for (int i = 0; i < g_aClipboardBodies.GetSize(); ++i)
        delete g_aClipboardBodies[i];
    g_aClipboardBodies.RemoveAll();
}

int CXMLTree::RemapOldIcon(int nOldIcon)
{
    for (const IconPair& pair : kOldIcons)
        if (pair.nOld == nOldIcon)
            return pair.nNew;
    return nOldIcon;
}

CBaseContentNode* CXMLTree::FindContentNode(const CString& strKey, int& nIndex) const
{
    return CBaseContentNode::FindByKey(m_aBodies, strKey, &nIndex);
}

CBaseContentNode* CXMLTree::GetNoteBody(const XMLelement* pNote) const
{
    int nIndex = -1;
    return pNote ? FindContentNode(pNote->GetValue("content"), nIndex) : NULL;
}

void CXMLTree::AppendProperty(XMLelement* pNote, const CString& strName,
                               const CString& strValue)
{
    pNote->m_properties.Append(SharedText(strName), SharedText(strValue), 1,
                               static_cast<int>(pNote->m_aChildren.GetSize()));
}

CString CXMLTree::ReadSharedFile(const CString& strDir, const char* pszFile) const
{
    return CModelHooks::ReadTextFile(strDir + pszFile);
}

XMLelement* CXMLTree::CreateNote(const CString& strName, int nType, const CString& strText,
                                 int nIcon, BOOL bLinked, const CString& strFilePath)
{
    XMLelement* pNote = new XMLelement;
    pNote->m_strName = SharedText("source");

    CString strDir = GetFolderFromPath(strFilePath);
    AppendProperty(pNote, "share_path", strDir);
    AppendProperty(pNote, "name", strName);
    AppendProperty(pNote, "type", FormatInteger(nType, FALSE));
    AppendProperty(pNote, "description", CString());
    if (m_bShared)
        pNote->SetValue("description", ReadSharedFile(strDir, "Describtion.txt"));
    AppendProperty(pNote, "password", CString());
    if (m_bShared)
        pNote->SetValue("password", ReadSharedFile(strDir, "PasswordProtect.txt"));
    AppendProperty(pNote, "Create time", CurrentTimeText());
    AppendProperty(pNote, "Modificate time", CurrentTimeText());
    AppendProperty(pNote, "icon", FormatInteger(nIcon, FALSE));
    if (m_bShared)
    {
        pNote->SetValue("icon", ReadSharedFile(strDir, "Icon.txt"));
        CString strChecked = ReadSharedFile(strDir, "Check.txt");
        if (!strChecked.IsEmpty())
            AppendProperty(pNote, "checked", strChecked);
    }
    AppendProperty(pNote, "scroll_pos", "0");
    AppendProperty(pNote, "curline", "0");

    CBaseContentNode* pBody = CBaseContentNode::CreateOfKind(nType, strText, bLinked, strFilePath);
    if (pBody)
    {
        m_aBodies.Add(pBody);
        AppendProperty(pNote, "content", pBody->m_sAddressHash);
    }
    return pNote;
}

void CXMLTree::DeleteBody(CBaseContentNode* pBody)
{
    for (int i = 0; i < m_aBodies.GetSize(); ++i)
    {
        if (m_aBodies[i] == pBody)
        {
            m_aBodies.RemoveAt(i);
            break;
        }
    }
    if (m_pCurrentBody == pBody)
        m_pCurrentBody = NULL;
    delete pBody;
}

XMLelement* CXMLTree::InsertNote(const CString& strName, XMLelement* pParent,
                                 XMLelement* pSibling, int nType, int nIcon,
                                 const CString& strText, BOOL bBefore, BOOL bLinked,
                                 const CString& strFilePath)
{
    XMLelement* pNote = CreateNote(strName, nType, strText, nIcon, bLinked, strFilePath);
    CElementArray& aList = pParent ? pParent->m_aChildren : GetElements();
    if (!pSibling)
    {
        aList.Add(pNote);
    }
    else
    {
        int nIndex = -1;
        for (int i = 0; i < aList.GetSize() && nIndex < 0; ++i)
            if (aList[i] == pSibling)
                nIndex = i;
        if (nIndex < 0)
        {
            DeleteBody(GetNoteBody(pNote));
            delete pNote;
            return NULL;
        }
        aList.InsertAt(bBefore ? nIndex : nIndex + 1, pNote);
    }
    CModelHooks::SetModified();
    return pNote;
}

XMLelement* CXMLTree::GetLastNoteAtLevel(int nLevel)
{
    if (nLevel <= 0)
        return NULL;  // top-level notes have no parent note
    const CElementArray& aRoots = GetElements();
    XMLelement* pParent = NULL;
    for (int i = aRoots.GetSize() - 1; i >= 0 && !pParent; --i)
        if (aRoots[i]->IsNote())
            pParent = aRoots[i];
    for (int i = 1; i < nLevel && pParent; ++i)
        pParent = LastChildNote(pParent);
    return pParent;
}

BOOL CXMLTree::AddNote(int nLevel, const CString& strName, int nType, const CString& strText,
                       BOOL bLinked, const CString& strFilePath)
{
    if (nLevel > kMaxNoteLevel)
        return FALSE;
    XMLelement* pParent = NULL;
    if (nLevel > 0)
    {
        pParent = GetLastNoteAtLevel(nLevel);
        if (!pParent)
            return FALSE;
    }
    return InsertNote(strName, pParent, NULL, nType, CModelHooks::GetDefaultIcon(), strText,
                      FALSE, bLinked, strFilePath) != NULL;
}

namespace
{
// The bodies by the keys they were stored with; the first of equal keys wins.
typedef std::unordered_map<std::string, CBaseContentNode*> CBodyKeyMap;

void LinkNoteToBody(CBodyArray& aBodies, const CBodyKeyMap& keys, XMLelement* pNote)
{
    CBodyKeyMap::const_iterator it = keys.find(static_cast<const char*>(pNote->GetValue("content")));
    CBaseContentNode* pBody = it == keys.end() ? NULL : it->second;
    if (!pBody)
    {
        pBody = CBaseContentNode::CreateOfKind(BodyKindForNote(pNote));
        aBodies.Add(pBody);
    }
    else if (pBody->m_bRelinked)
    {
        // A second note naming the same body gets a copy of its own.
        pBody = CBaseContentNode::CreateOfKind(BodyKindForNote(pNote), pBody->GetText());
        aBodies.Add(pBody);
    }
    pBody->m_bRelinked = 1;
    // The map holds the stored keys: the body can take its own key now, and the note shares its text.
    pBody->RefreshAddressKey();
    pNote->SetValue("content", pBody->m_sAddressHash);
}
}

void CXMLTree::RelinkContent(CElementArray& aElements)
{
    CBodyKeyMap keys;
    keys.reserve(static_cast<size_t>(m_aBodies.GetSize()));
    for (int i = 0; i < m_aBodies.GetSize(); ++i)
        keys.emplace(static_cast<const char*>(m_aBodies[i]->m_sAddressHash), m_aBodies[i]);
    for (int i = 0; i < aElements.GetSize(); ++i)
        WalkElements(aElements[i], [&](XMLelement* pElement, int) {
            if (!pElement->IsNote())
                return false;
            LinkNoteToBody(m_aBodies, keys, pElement);
            return true;
        });
}

void CXMLTree::DeleteNotesAndBodies()
{
    CElementArray& aRoots = GetElements();
    for (int i = 0; i < aRoots.GetSize(); ++i)
        delete aRoots[i];
    aRoots.RemoveAll();
    for (int i = 0; i < m_aBodies.GetSize(); ++i)
        delete m_aBodies[i];
    m_aBodies.RemoveAll();
    m_pCurrentBody = NULL;
    m_pCurrentNote = NULL;
    m_aBackNotes.RemoveAll();
    m_aForwardNotes.RemoveAll();
    m_aAllNotes.RemoveAll();
}

void CXMLTree::Serialize(CArchive& ar, int nContainerVersion, const CString& /*strText*/)
{
    if (ar.IsStoring())
        StoreRecord(ar);
    else
        LoadRecord(ar, nContainerVersion);
}

void CXMLTree::CheckNoteTextSizes()
{
    const ULONGLONG nLimit = MaxNoteTextBytes();
    for (int i = 0; i < m_aBodies.GetSize(); ++i)
    {
        ULONGLONG nBytes = static_cast<ULONGLONG>(m_aBodies[i]->m_strText.GetLength());
        if (nBytes <= nLimit)
            continue;
        CString strNote;
        if (XMLelement* pNote = FindNoteOfBody(m_aBodies[i]))
            strNote.Format("The note \"%s\" in the folder \"%s\"", (const char*)GetNamePath(pNote, '/'),
                           (const char*)m_strName);
        else
            strNote.Format("A note in the folder \"%s\"", (const char*)m_strName);
        throw new CTooLargeException(strNote, nBytes, nLimit);
    }
}

XMLelement* CXMLTree::FindNoteOfBody(const CBaseContentNode* pBody)
{
    XMLelement* pFound = NULL;
    const CElementArray& aRoots = GetElements();
    for (int i = 0; i < aRoots.GetSize() && !pFound; ++i)
        WalkElements(aRoots[i], [&](XMLelement* pElement, int) {
            if (pFound || !pElement->IsNote())
                return false;
            if (GetNoteBody(pElement) == pBody)
                pFound = pElement;
            return !pFound;
        });
    return pFound;
}

void CXMLTree::StoreRecord(CArchive& ar)
{
    // Nothing is written that the load would refuse.
    const CElementArray& aRoots = GetElements();
    for (int i = 0; i < aRoots.GetSize(); ++i)
        if (!aRoots[i]->FitsInDocument())
            throw new CNoteDepthException(m_strName);
    ar << kFolderVersion;
    ar << static_cast<int>(m_aBodies.GetSize());
    try
    {
        for (int i = 0; i < m_aBodies.GetSize(); ++i)
        {
            ar << m_aBodies[i]->m_nKind;
            m_aBodies[i]->Serialize(ar);
        }
    }
    catch (...)
    {
        // A failed store must not leave bodies marked for the next one.
        for (int i = 0; i < m_aBodies.GetSize(); ++i)
            m_aBodies[i]->m_bAlreadySaved = 0;
        throw;
    }
    for (int i = 0; i < m_aBodies.GetSize(); ++i)
        m_aBodies[i]->m_bAlreadySaved = 0;

    ar << static_cast<int>(aRoots.GetSize());
    for (int i = 0; i < aRoots.GetSize(); ++i)
        aRoots[i]->Serialize(ar);

    ar << m_strName;
    ar << m_nIcon;
    WriteFlag(ar, m_bShared);
    ar << m_strSharePath;
    ar << m_nHScrollPos;
    ar << m_nVScrollPos;
    WriteFlag(ar, m_bShowHidden);
    ar << m_strDescription;
    WriteFlag(ar, m_bDefaultBkColor);
    ar << static_cast<DWORD>(m_clrBackground);
    WriteFlag(ar, m_bAutoCalendar);
    ar << m_nAutoCalCount;
}

void CXMLTree::LoadRecord(CArchive& ar, int nContainerVersion)
{
    // The folder is a new one; what it holds gives way to the record.
    DeleteNotesAndBodies();

    int nVersion = nContainerVersion;
    if (nContainerVersion >= 4)
        ar >> nVersion;
    if (nVersion < 0 || nVersion > kFolderVersion)
        AfxThrowArchiveException(CArchiveException::badSchema);

    int nBodies = 0;
    ar >> nBodies;
    if (nBodies < 0)
        AfxThrowArchiveException(CArchiveException::badIndex);
    for (int i = 0; i < nBodies; ++i)
    {
        int nKind = 0;
        if (nVersion > 1)
            ar >> nKind;
        CBaseContentNode* pBody = CBaseContentNode::CreateOfKind(nKind);
        if (!pBody)
            AfxThrowArchiveException(CArchiveException::badClass);
        m_aBodies.Add(pBody);
        pBody->Serialize(ar);
    }

    int nNotes = 0;
    ar >> nNotes;
    if (nNotes < 0)
        AfxThrowArchiveException(CArchiveException::badIndex);
    CElementArray& aRoots = GetElements();
    for (int i = 0; i < nNotes; ++i)
    {
        XMLelement* pNote = new XMLelement;
        aRoots.Add(pNote);
        pNote->Serialize(ar);
    }

    if (nVersion > 2)
        ar >> m_strName;
    if (nVersion > 3)
    {
        ar >> m_nIcon;
        if (nVersion == 4 || nVersion == 5)
            m_nIcon = RemapOldIcon(m_nIcon);
    }
    if (nVersion > 6)
    {
        m_bShared = ReadFlag(ar);
        ar >> m_strSharePath;
    }
    if (nVersion > 7)
    {
        ar >> m_nHScrollPos;
        ar >> m_nVScrollPos;
    }
    if (nVersion > 8)
        m_bShowHidden = ReadFlag(ar);
    if (nVersion > 9)
        ar >> m_strDescription;
    if (nVersion > 10)
    {
        m_bDefaultBkColor = ReadFlag(ar);
        DWORD dwColor = 0;
        ar >> dwColor;
        m_clrBackground = dwColor;
    }
    if (nVersion > 11)
        m_bAutoCalendar = ReadFlag(ar);
    if (nVersion > 12)
        ar >> m_nAutoCalCount;

    RelinkContent(aRoots);
    for (int i = 0; i < m_aBodies.GetSize(); ++i)
        m_aBodies[i]->RefreshAddressKey();
}

namespace
{
int IndexOf(const CElementArray& aList, const XMLelement* pElement)
{
    for (int i = 0; i < aList.GetSize(); ++i)
        if (aList[i] == pElement)
            return i;
    return -1;
}

// The nearest note in the list before (nStep -1) or after (nStep 1) position nIndex; -1 when none.
int NeighbourNote(const CElementArray& aList, int nIndex, int nStep)
{
    for (int i = nIndex + nStep; i >= 0 && i < aList.GetSize(); i += nStep)
        if (aList[i]->IsNote())
            return i;
    return -1;
}

void RemoveEntries(CElementArray& aList, const std::unordered_set<const XMLelement*>& notes)
{
    int nKept = 0;
    for (int i = 0; i < aList.GetSize(); ++i)
        if (!notes.count(aList[i]))
            aList[nKept++] = aList[i];
    aList.SetSize(nKept);
}
}

BOOL CXMLTree::IsOwnNoteDirectory(const XMLelement* pNote) const
{
    return m_bShared && pNote && CSharedFolderDirectory(m_strSharePath).Contains(pNote->GetValue("share_path")) &&
           !CHeldNote(const_cast<CXMLTree*>(this), const_cast<XMLelement*>(pNote)).IsReplaced();
}

void CXMLTree::WriteSelectFile(const XMLelement* pNote, const char* pszValue) const
{
    if (IsOwnNoteDirectory(pNote))
        CModelHooks::WriteTextFile(pNote->GetValue("share_path") + "Select.txt", pszValue);
}

void CXMLTree::SelectNote(XMLelement* pNote)
{
    try
    {
        if (m_pCurrentNote)
            m_pCurrentNote->RemoveProperty("selected");
        m_pCurrentNote = pNote;
        m_pCurrentBody = pNote ? GetNoteBody(pNote) : NULL;
        if (!pNote)
            return;
        int nType = atoi(pNote->GetValue("type"));
        const CHeldNote held(this, pNote);  // across the view's password box
        if (nType >= 0 && nType <= 2)
            CModelHooks::pfnLoadNoteInView(nType, m_pCurrentBody, pNote);
        if (held.Get() == pNote)
            MoveSelectedMark(pNote);
    }
    catch (CException* e)
    {
        e->Delete();
        m_pCurrentNote = NULL;
        m_pCurrentBody = NULL;
    }
    catch (...)
    {
        m_pCurrentNote = NULL;
        m_pCurrentBody = NULL;
    }
}

void CXMLTree::ClearSelected()
{
    CElementArray& aRoots = GetElements();
    for (int i = 0; i < aRoots.GetSize(); ++i)
        aRoots[i]->RemoveProperty("selected", TRUE);
}

CElementArray& CXMLTree::GetChildElements(XMLelement* pNote)
{
    return pNote ? pNote->m_aChildren : GetElements();
}

BOOL CXMLTree::HasChildNotes(XMLelement* pNote)
{
    const CElementArray& aList = GetChildElements(pNote);
    for (int i = 0; i < aList.GetSize(); ++i)
        if (aList[i]->IsNote())
            return TRUE;
    return FALSE;
}

int CXMLTree::GetNoteLevel(const XMLelement* pNote)
{
    const CElementArray& aRoots = GetElements();
    int nLevel = -1;
    for (int i = 0; i < aRoots.GetSize() && aRoots[i] && nLevel < 0; ++i)
        WalkElements(static_cast<const XMLelement*>(aRoots[i]), [&](const XMLelement* pElement, int nDepth) {
            if (pElement == pNote)
                nLevel = nDepth;
            return nLevel < 0 && pElement->HasChildNote();
        });
    return nLevel;
}

BOOL CXMLTree::FitsBelow(const XMLelement* pParent, const XMLelement* pSubtree)
{
    int nParentLevel = pParent ? GetNoteLevel(pParent) : -1;
    int nHeight = pSubtree ? pSubtree->GetNoteHeight() : 1;
    return nParentLevel + nHeight <= kMaxNoteLevel;
}

BOOL CXMLTree::GetAncestors(CElementArray& aAncestors, const XMLelement* pNote)
{
    CElementArray& aRoots = GetElements();
    for (int i = 0; i < aRoots.GetSize(); ++i)
        if (aRoots[i]->IsNote() && aRoots[i]->CollectAncestors(aAncestors, pNote))
            break;
    return aAncestors.GetSize() > 0;
}

CString CXMLTree::GetNamePath(const XMLelement* pNote, char cSeparator)
{
    CElementArray aAncestors;
    CString strPath;
    if (pNote && GetAncestors(aAncestors, pNote))
        for (int i = (int)aAncestors.GetSize() - 1; i >= 0; --i)
        {
            strPath += aAncestors[i]->GetValue("name");
            if (i > 0)
                strPath += cSeparator;
        }
    return strPath;
}

XMLelement* CXMLTree::FindNoteByPath(XMLelement* pElement, const CStringArray& aNames, int nIndex)
{
    if (!pElement || nIndex < 0 || nIndex >= aNames.GetSize())
        return NULL;
    XMLelement* pFound = NULL;
    WalkElements(pElement, [&](XMLelement* pVisited, int nDepth) {
        if (pFound || (nDepth > 0 && !pVisited->IsNote()) || pVisited->GetValue("name") != aNames[nIndex + nDepth])
            return false;
        if (nIndex + nDepth == aNames.GetSize() - 1)
            pFound = pVisited;
        return !pFound;
    });
    return pFound;
}

BOOL CXMLTree::MoveSelectedMark(XMLelement* pNote, XMLelement* pAlsoFrom, CString* pstrFailedPath)
{
    BOOL bMirrored = TRUE;
    for (XMLelement* pFrom : { pAlsoFrom, m_pCurrentNote, pNote })
        if (pFrom)
            bMirrored &= pFrom->RemoveProperty("selected", FALSE, pstrFailedPath);
    if (pNote)
        bMirrored &= pNote->AddProperty("selected", "true", FALSE, pstrFailedPath);
    return bMirrored;
}

BOOL CXMLTree::MoveNoteBy(XMLelement* pParent, XMLelement* pNote, int nStep)
{
    CElementArray& aList = GetChildElements(pParent);
    int nIndex = IndexOf(aList, pNote);
    int nOther = nIndex < 0 ? -1 : NeighbourNote(aList, nIndex, nStep);
    if (nOther < 0)
        return FALSE;
    if (m_bShared)
    {
        CSharedFolderDirectory directory(m_strSharePath);
        CString strDir = pNote->GetValue("share_path");
        return IsOwnNoteDirectory(pNote) &&
               (nStep < 0 ? directory.MoveUp(strDir) : directory.MoveDown(strDir));
    }
    ClearSelected();
    aList[nIndex] = aList[nOther];
    aList[nOther] = pNote;
    MoveSelectedMark(pNote);
    return TRUE;
}

BOOL CXMLTree::MoveNoteUp(XMLelement* pParent, XMLelement* pNote)
{
    return MoveNoteBy(pParent, pNote, -1);
}

BOOL CXMLTree::MoveNoteDown(XMLelement* pParent, XMLelement* pNote)
{
    return MoveNoteBy(pParent, pNote, 1);
}

BOOL CXMLTree::MoveNoteLeft(XMLelement* pParent, XMLelement* pNote, XMLelement* pGrandparent)
{
    if (!pParent)
        return FALSE;
    int nIndex = IndexOf(pParent->m_aChildren, pNote);
    CElementArray& aOuter = GetChildElements(pGrandparent);
    int nParentIndex = IndexOf(aOuter, pParent);
    if (nIndex < 0 || nParentIndex < 0)
        return FALSE;
    if (m_bShared)
        return IsOwnNoteDirectory(pNote) && IsOwnNoteDirectory(pParent) &&
               CSharedFolderDirectory(m_strSharePath)
                   .MoveLeft(pNote->GetValue("share_path"), pParent->GetValue("share_path"));
    ClearSelected();
    pParent->m_aChildren.RemoveAt(nIndex);
    aOuter.InsertAt(nParentIndex + 1, pNote);
    MoveSelectedMark(pNote);
    return TRUE;
}

BOOL CXMLTree::MoveNoteRight(XMLelement* pParent, XMLelement* pNote, XMLelement* pPrevious)
{
    CElementArray& aList = GetChildElements(pParent);
    int nIndex = IndexOf(aList, pNote);
    int nPrevious = nIndex < 0 ? -1 : NeighbourNote(aList, nIndex, -1);
    if (nPrevious < 0)
        return FALSE;
    if (pPrevious)
    {
        nPrevious = IndexOf(aList, pPrevious);
        if (nPrevious < 0 || nPrevious > nIndex || !pPrevious->IsNote())
            return FALSE;
    }
    XMLelement* pTarget = aList[nPrevious];
    if (!FitsBelow(pTarget, pNote))
        return FALSE;
    if (m_bShared)
        return IsOwnNoteDirectory(pNote) && IsOwnNoteDirectory(pTarget) &&
               CSharedFolderDirectory(m_strSharePath)
                   .MoveRight(pNote->GetValue("share_path"), pTarget->GetValue("share_path"));
    ClearSelected();
    aList.RemoveAt(nIndex);
    pTarget->m_aChildren.Add(pNote);
    MoveSelectedMark(pNote);
    return TRUE;
}

BOOL CXMLTree::CollectDirectories(const CElementArray& aList, CStringArray& aDirs) const
{
    for (int i = 0; i < aList.GetSize(); ++i)
        if (aList[i]->IsNote())
        {
            if (!IsOwnNoteDirectory(aList[i]))
                return FALSE;
            aDirs.Add(aList[i]->GetValue("share_path"));
        }
    return TRUE;
}

BOOL CXMLTree::SortNotes(XMLelement* pParent, const CString& strProperty)
{
    // the lists to sort; in a shared folder the sub-notes' directories go first, while
    // their parents' directories keep their names
    std::vector<CElementArray*> lists;
    CElementArray& aTop = GetElements();
    if (pParent)
        lists.push_back(&pParent->m_aChildren);
    else
        for (int i = 0; i < aTop.GetSize(); ++i)
            if (aTop[i]->IsNote())
                lists.push_back(&aTop[i]->m_aChildren);
    std::vector<CStringArray> dirs(lists.size() + (pParent ? 0 : 1));
    for (CElementArray* pList : lists)
        XMLelement::SortNotes(*pList, strProperty);
    if (!pParent)
    {
        XMLelement::SortNotes(aTop, strProperty);
        lists.push_back(&aTop);
    }
    if (!m_bShared)
        return TRUE;
    std::vector<const CStringArray*> aLists;
    for (size_t i = 0; i < lists.size(); ++i)
    {
        if (!CollectDirectories(*lists[i], dirs[i]))
            return FALSE;
        aLists.push_back(&dirs[i]);
    }
    return CSharedFolderDirectory(m_strSharePath).RenumberAll(aLists);
}

BOOL CXMLTree::CopyNote(XMLelement* pNote)
{
    if (!pNote)
        return FALSE;
    ClearNoteClipboard();
    g_pClipboardNote = pNote->Clone(&g_aClipboardBodies, &m_aBodies);
    g_pClipboardNote->RemoveProperty("selected");
    WriteSelectFile(g_pClipboardNote, "false");
    if (m_bShared)
        DetachFromSharedFolder(g_pClipboardNote, g_aClipboardBodies);
    return TRUE;
}

void CXMLTree::DetachFromSharedFolder(XMLelement* pNote, const CBodyArray& aBodies)
{
    const CString* pSharePath = pNote->m_properties.Find("share_path");
    if (pSharePath && !pSharePath->IsEmpty())
    {
        CBaseContentNode* pBody = CBaseContentNode::FindByKey(aBodies, pNote->GetValue("content"));
        if (pBody)
            pBody->Unlink();
        pNote->m_properties.SetValue("share_path", CString(), FALSE);
    }
    for (int i = 0; i < pNote->m_aChildren.GetSize(); ++i)
        if (pNote->m_aChildren[i]->IsNote())
            DetachFromSharedFolder(pNote->m_aChildren[i], aBodies);
}

XMLelement* CXMLTree::AppendCopy(const XMLelement& note, const CBodyArray& aSourceBodies, XMLelement* pParent)
{
    CBodyArray aNewBodies;
    XMLelement* pCopy = note.Clone(&aNewBodies, &aSourceBodies);
    // Outside a shared folder the copy keeps its text but no longer mirrors
    // into, or reads from, the directory of the note it was copied from.
    if (!m_bShared)
        DetachFromSharedFolder(pCopy, aNewBodies);
    GetChildElements(pParent).Add(pCopy);
    m_aBodies.Append(aNewBodies);
    return pCopy;
}

BOOL CXMLTree::PasteNote(XMLelement* pParent)
{
    if (!g_pClipboardNote || !FitsBelow(pParent, g_pClipboardNote))
        return FALSE;
    MoveSelectedMark(AppendCopy(*g_pClipboardNote, g_aClipboardBodies, pParent));
    return TRUE;
}

BOOL CXMLTree::RelinkNote(XMLelement* pNote, XMLelement* pNewParent)
{
    CElementArray aAncestors;
    if (!pNote || !GetAncestors(aAncestors, pNote) || pNote->Contains(pNewParent))
        return FALSE;
    if ((pNewParent && GetNoteLevel(pNewParent) < 0) || !FitsBelow(pNewParent, pNote))
        return FALSE;
    CElementArray& aFrom = GetChildElements(aAncestors.GetSize() > 1 ? aAncestors[1] : NULL);
    for (int i = 0; i < aFrom.GetSize(); ++i)
        if (aFrom[i] == pNote)
        {
            aFrom.RemoveAt(i);
            break;
        }
    GetChildElements(pNewParent).Add(pNote);
    CModelHooks::SetModified();
    return TRUE;
}

XMLelement* CXMLTree::CopyNoteInto(const XMLelement* pNote, XMLelement* pNewParent)
{
    if (m_bShared || !pNote || GetNoteLevel(pNote) < 0 || (pNewParent && GetNoteLevel(pNewParent) < 0) ||
        !FitsBelow(pNewParent, pNote))
        return NULL;
    XMLelement* pCopy = AppendCopy(*pNote, m_aBodies, pNewParent);
    pCopy->RemoveProperty("selected", TRUE);
    CModelHooks::SetModified();
    return pCopy;
}

BOOL CXMLTree::CutNote(XMLelement* pNote, XMLelement* pParent)
{
    if (!CopyNote(pNote))
        return FALSE;
    DeleteNote(pNote, &GetChildElements(pParent));
    return TRUE;
}

void CXMLTree::ForgetSubtree(XMLelement* pNote)
{
    CStringArray aKeys;
    pNote->CollectContentIds(aKeys);
    // How often each key is named; as many bodies of that key go, the first ones.
    std::unordered_map<std::string, int> keys;
    for (int i = 0; i < aKeys.GetSize(); ++i)
        ++keys[static_cast<const char*>(aKeys[i])];
    // One pass over the bodies, whatever the size of the subtree.
    int nKept = 0;
    for (int i = 0; i < m_aBodies.GetSize(); ++i)
    {
        CBaseContentNode* pBody = m_aBodies[i];
        std::unordered_map<std::string, int>::iterator it = keys.find(static_cast<const char*>(pBody->m_sAddressHash));
        if (it != keys.end() && it->second > 0)
        {
            --it->second;
            if (m_pCurrentBody == pBody)
                m_pCurrentBody = NULL;
            delete pBody;
        }
        else
        {
            m_aBodies[nKept++] = pBody;
        }
    }
    m_aBodies.SetSize(nKept);
    std::unordered_set<const XMLelement*> notes;
    WalkElements(static_cast<const XMLelement*>(pNote), [&](const XMLelement* pElement, int nDepth) {
        if (nDepth > 0 && !pElement->IsNote())
            return false;
        notes.insert(pElement);
        return true;
    });
    if (notes.count(m_pCurrentNote))
    {
        m_pCurrentNote = NULL;
        m_pCurrentBody = NULL;
    }
    RemoveEntries(m_aAllNotes, notes);
}

BOOL CXMLTree::DeleteNote(XMLelement* pNote, CElementArray* pList)
{
    if (!pNote)
        return FALSE;
    // The list that holds the note: pList itself or the children of a note below it.
    CElementArray* pHolder = NULL;
    CElementArray& aList = pList ? *pList : GetElements();
    for (int i = 0; i < aList.GetSize() && !pHolder; ++i)
        WalkElements(aList[i], [&](XMLelement* pElement, int nDepth) {
            if (nDepth == 0 && pElement == pNote)
                pHolder = &aList;
            if (pHolder || !pElement->IsNote())
                return false;
            for (int j = 0; j < pElement->m_aChildren.GetSize() && !pHolder; ++j)
                if (pElement->m_aChildren[j] == pNote)
                    pHolder = &pElement->m_aChildren;
            return !pHolder;
        });
    if (!pHolder)
        return FALSE;
    ForgetSubtree(pNote);
    for (int i = 0; i < pHolder->GetSize(); ++i)
        if ((*pHolder)[i] == pNote)
        {
            pHolder->RemoveAt(i);
            break;
        }
    delete pNote;
    CModelHooks::SetModified();
    return TRUE;
}

void CXMLTree::DeleteAllNotes()
{
    m_aAllNotes.RemoveAll();
    CElementArray& aRoots = GetElements();
    // The top-level notes go together, below one holder: one pass over the bodies
    // whatever their number; the holder deletes them.
    XMLelement all;
    for (int i = 0; i < aRoots.GetSize(); ++i)
        if (aRoots[i])
            all.m_aChildren.Add(aRoots[i]);
    aRoots.RemoveAll();
    ForgetSubtree(&all);
    if (all.m_aChildren.GetSize() > 0)
        CModelHooks::SetModified();
}

void CXMLTree::CollectAllNotes(CElementArray& aList)
{
    for (int i = 0; i < aList.GetSize() && aList[i]; ++i)
        WalkElements(aList[i], [&](XMLelement* pElement, int) {
            if (pElement->IsNote())
                m_aAllNotes.Add(pElement);
            return pElement->HasChildNote() == TRUE;
        });
}

void CXMLTree::ReadMirrorFiles(XMLelement* pNote, const CString& strDir)
{
    for (int i = 0; i < CSharedFolderDirectory::kMirrorFileCount; ++i)
    {
        const CSharedFolderDirectory::MirrorFile& entry = CSharedFolderDirectory::kMirrorFiles[i];
        CString strPath = strDir + entry.pszFile;
        // "Check.txt" was read when the note was made.
        if (pNote->HasProperty(entry.pszProperty) || !FileExists(strPath))
            continue;
        CString strValue = ReadSharedFile(strDir, entry.pszFile);
        if (CString(entry.pszProperty) == "selected" && strValue != "true")
            continue;
        AppendProperty(pNote, entry.pszProperty, strValue);
    }
    if (FileExists(strDir + NoteAttachments::kSharedFile)) {
        CAttachmentArray aAttachments;
        NoteAttachments::LoadSharedText(ReadSharedFile(strDir, NoteAttachments::kSharedFile), aAttachments);
        NoteAttachments::Write(*pNote, aAttachments);
        NoteAttachments::DeleteAll(aAttachments);
    }
}

void CXMLTree::ImportSharedFolder(const CString& strDir, int nLevel)
{
    CSharedFolderDirectory::RestoreParkedDirectories(strDir);
    CStringArray aDirs;
    CSharedFolderDirectory::ListNoteDirectories(strDir, aDirs);
    for (int i = 0; i < aDirs.GetSize(); ++i)
    {
        const CString& strNoteDir = aDirs[i];
        CString strName = ReadSharedFile(strNoteDir, "Name.txt");
        strName.Remove('\r');
        strName.Remove('\n');
        int nType = atoi(ReadSharedFile(strNoteDir, "Type.txt"));
        if (!AddNote(nLevel, strName, nType, CString(), TRUE, strNoteDir + "Content.rtf"))
            continue;
        XMLelement* pNote = GetLastNoteAtLevel(nLevel + 1);
        pNote->m_nDirectoryId = CSharedFolderDirectory::GetDirectoryId(strNoteDir);
        ReadMirrorFiles(pNote, strNoteDir);
        ImportSharedFolder(strNoteDir, nLevel + 1);
    }
}

BOOL CXMLTree::SetNoteText(XMLelement* pNote, CBaseContentNode* pBody, const CString& strText)
{
    if (!m_bShared || !pBody->m_bLinked || !CHeldNote(this, pNote).IsReplaced()) {
        if (pBody->SetText(strText))
            return TRUE;
    } else {
        if (!pBody->m_bUnwritten)
            CModelHooks::pfnShowWarning(CHeldNote::NotFoundText(pNote->GetValue("name")));
        pBody->m_strText = strText;
        pBody->m_bUnwritten = 1;
    }
    BOOL bHeld = FALSE;
    for (const CHeldNote& held : m_aUnwrittenNotes)
        bHeld = bHeld || held.Get() == pNote;
    if (m_bShared && pBody->m_bUnwritten && !bHeld)
        m_aUnwrittenNotes.emplace_back(this, pNote);
    return FALSE;
}

void CXMLTree::ReloadSharedFolder()
{
    std::vector<std::pair<CHeldNote, CString>> kept;
    for (const CHeldNote& held : m_aUnwrittenNotes)
    {
        CBaseContentNode* pBody = GetNoteBody(held.Get());
        if (pBody && pBody->m_bUnwritten)
            kept.emplace_back(held, pBody->m_strText);
    }
    m_aUnwrittenNotes.clear();
    CString strDir = m_strSharePath;
    DeleteAllNotes();
    ImportSharedFolder(strDir, 0);
    // the held notes followed their directories: each is found in its directory now
    for (const auto& entry : kept)
        if (CBaseContentNode* pBody = GetNoteBody(entry.first.Get()))
        {
            pBody->m_strText = entry.second;
            pBody->m_bUnwritten = 1;
            m_aUnwrittenNotes.push_back(entry.first);
        }
}

void CXMLTree::WriteKeptTexts(CStringArray& aStillKept)
{
    const CElementArray& aRoots = GetElements();
    for (int i = 0; i < aRoots.GetSize(); ++i)
        WalkElements(aRoots[i], [&](XMLelement* pElement, int) {
            if (!pElement->IsNote())
                return false;
            CBaseContentNode* pBody = GetNoteBody(pElement);
            if (pBody && pBody->m_bUnwritten && !SetNoteText(pElement, pBody, pBody->m_strText))
            {
                CString strNote;
                strNote.Format("\"%s\" in the folder \"%s\"", (const char*)GetNamePath(pElement, '/'),
                               (const char*)m_strName);
                aStillKept.Add(strNote);
            }
            return true;
        });
}

void CXMLTree::WriteNoteStatistics(XMLelement* pNote)
{
    if (!pNote)
        return;
    CString strViewText;
    int nViewLines = 0;
    CBaseContentNode* pBody = GetNoteBody(pNote);
    if (pNote == m_pCurrentNote)
        CModelHooks::pfnGetViewText(strViewText, nViewLines);
    else if (pBody && CModelHooks::pfnRichTextToPlain(pBody->GetText(), strViewText))
        nViewLines = (int)std::count((const char*)strViewText, (const char*)strViewText + strViewText.GetLength(),
                                     '\n') + 1;  // a note that is not shown: its paragraphs
    CNoteStatistics statistics(*pNote, m_aBodies, strViewText, nViewLines);
    CString strPath = GetAppFolder() + "Stat.html";
    CModelHooks::WriteTextFile(strPath, statistics.BuildPage());
    CModelHooks::pfnShowNoteStatistics();
    DeleteFileA(strPath);
}
