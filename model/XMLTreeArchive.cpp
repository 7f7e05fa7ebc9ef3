// The folder's record in the document file: written, read back (older versions too) and its
// notes linked again to their bodies.
#include "model/XMLTree.h"
#include "model/ArchiveFlag.h"
#include <string>
#include <unordered_map>
#include "framework/Archive.h"
#include "framework/TooLargeException.h"
#include "model/ElementWalk.h"
#include "model/NoteDepthException.h"
#include "model/NoteTextLimit.h"

// Storing puts a version number, the bodies, the note trees and then the folder's own fields into
// the archive; loading takes them in the same order and skips the fields that an older record
// lacks. Notes refer to bodies by the key text in "content", not by pointer, so a load ends by
// matching those keys and giving the bodies new ones. The matching needs the bodies and notes
// loaded and the stored keys collected before a body changes its key. CheckNoteTextSizes is a
// separate pass that StoreRecord does not call, so whoever wants the text limit enforced must run
// it too.
static_assert(sizeof(COLORREF) == 4, "the folder record stores the colour in 32 bits");

namespace
{
// Both the version StoreRecord writes and the highest one LoadRecord accepts. A field added to the
// record needs a higher number here, a place at the end of StoreRecord and a matching version test
// in LoadRecord, or older records are read out of step.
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

// The kind of body a note of this type gets; rich text for anything else.
int BodyKindForNote(const XMLelement* pNote)
{
    // atoi gives 0 for text that does not start with a number, so such a type means kind 0, while
    // 7 or -1 falls back to 2.
    int nType = atoi(pNote->GetValue("type"));
    return (nType >= 0 && nType <= 2) ? nType : 2;
}

// The bodies by the keys they were stored with; the first of equal keys wins.
typedef std::unordered_map<std::string, CBaseContentNode*> CBodyKeyMap;

// Ensures that no two notes end up with one body. If two notes both name key K, the first takes
// the stored body and marks it through m_bRelinked; the second finds the mark and gets a new body
// with the same text, its kind taken from that note's own type.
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

// An icon without an entry keeps its number: 3 stays 3. Apply this only once to a stored number,
// since results can be old numbers too: 45 becomes 4, and a second pass would turn 4 into 182.
int CXMLTree::RemapOldIcon(int nOldIcon)
{
    for (const IconPair& pair : kOldIcons)
        if (pair.nOld == nOldIcon)
            return pair.nNew;
    return nOldIcon;
}

// The map is filled before the walk, so bodies created during the walk are not in it and cannot be
// taken for a stored one.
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

// The current note and body, both histories and the flat list point into what is deleted here, so
// they are cleared along with it.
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

// A text of exactly the limit passes. A body that no note names is checked as well, and the
// message then gives only the folder.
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
            // The pFound test keeps elements visited after the match from replacing it.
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
    // Every top-level note is tested before the first value goes out, so a folder refused here
    // adds nothing to the archive.
    for (int i = 0; i < aRoots.GetSize(); ++i)
        if (!aRoots[i]->FitsInDocument())
            throw new CNoteDepthException(m_strName);
    ar << kFolderVersion;
    ar << static_cast<int>(m_aBodies.GetSize());
    try
    {
        for (int i = 0; i < m_aBodies.GetSize(); ++i)
        {
            // The kind goes ahead of the body because the load must create the right object before
            // that object can read itself.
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

    // Containers before version 4 hold no folder version, so their own number stands in. With
    // container version 3, the name is read below but the icon and all later fields are not.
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
        // Records of version 0 or 1 store no kind; their bodies are all created as kind 0.
        int nKind = 0;
        if (nVersion > 1)
            ar >> nKind;
        CBaseContentNode* pBody = CBaseContentNode::CreateOfKind(nKind);
        if (!pBody)
            AfxThrowArchiveException(CArchiveException::badClass);
        // Added before it is read, so that if Serialize throws, the half-read body is already in
        // the list that DeleteNotesAndBodies frees. The notes below are handled the same way.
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
        // Only versions 4 and 5 hold old icon numbers; from version 6 on the number is taken as
        // stored.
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

    // Must come before the loop below, which overwrites the stored keys the notes are matched by.
    // That loop also reaches the bodies no note named, which linking left with their stored keys.
    RelinkContent(aRoots);
    for (int i = 0; i < m_aBodies.GetSize(); ++i)
        m_aBodies[i]->RefreshAddressKey();
}
