/*
 * Builds, changes, searches and stores the tree of elements that a folder's notes are made of. A
 * childless element is folded into its parent's property list, except one named "source"; notes
 * and other nested elements stay objects owned by their parent. Many methods work through
 * WalkElements, where a callback returning false keeps the walk from going below that element.
 * Adding or removing a property can also write or delete a file in the note's shared directory,
 * and a failure comes back as that file's path. Each property remembers how many children came
 * before it, so saving and loading keep the order.
 */
#include "model/XMLelement.h"
#include "model/HeldNote.h"
#include "model/XMLTree.h"
#include "model/MiniXMLParser.h"
#include "model/ModelHooks.h"
#include "model/NoteFolderDirectory.h"
#include "model/ShareLinks.h"
#include "model/SharedFolderDirectory.h"
#include "model/FindOptions.h"
#include "model/RTFConentNode.h"
#include "framework/Archive.h"
#include "framework/DamagedFileException.h"
#include "app/StringHelpers.h"
#include "framework/StdioFile.h"
#include "model/ElementWalk.h"
#include "framework/ElementPool.h"
#include "model/SharedTexts.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

// GetValue's answer for a missing name. Code that has to tell a missing value from an existing one
// asks HasProperty or m_properties.Find instead.
const char* const NOT_FOUND_VALUE = "<Not Found>";

namespace
{
// Written in front of each record, and the newest version that ReadRecord accepts. A change to the
// record's fields has to be made in ReadRecord and WriteRecord together, with older versions still
// read.
const BYTE kElementVersion = 2;

// One element's record: its fields and the number of child records after it.
struct ElementRecord
{
    CString strName;
    CString strValue;
    int nFlag = 0;
    int nChildren = 0;
};

ElementRecord ReadRecord(CArchive& ar)
{
    BYTE nVersion = 0;
    ar >> nVersion;
    if (nVersion > kElementVersion)
        AfxThrowArchiveException(CArchiveException::badSchema);
    ElementRecord record;
    ar >> record.strName;
    ar >> record.strValue;
    record.strName = SharedText(record.strName);
    record.strValue = SharedText(record.strValue);
    ar >> record.nFlag;
    if (nVersion < 2 && record.strName == "icon")
        record.strValue = FormatInteger(CXMLTree::RemapOldIcon(atoi(record.strValue)), FALSE);
    int nReserved = 0;
    ar >> nReserved;
    ar >> record.nChildren;
    // LoadTree counts down to exactly 0, which a negative count would not reach.
    if (record.nChildren < 0)
        AfxThrowArchiveException(CArchiveException::badIndex);
    return record;
}

void WriteRecord(CArchive& ar, const CString& strName, const CString& strValue, int nFlag, int nChildren)
{
    ar << kElementVersion;
    ar << strName;
    ar << strValue;
    ar << nFlag;
    ar << static_cast<int>(0);
    ar << nChildren;
}

// Decides, for LoadTree and AdoptChild, what goes into the property list. "source" stays an
// element even without children.
BOOL IsSimpleProperty(const CString& strName, int nChildren)
{
    return nChildren == 0 && strName != "source";
}

// Deeper nesting than a document may hold is damage, not notes; the reader names the file.
[[noreturn]] void ThrowTooDeep()
{
    CString strCause;
    strCause.Format("its notes are nested more than %d levels deep, deeper than a document holds", kMaxNoteLevel + 1);
    AfxThrowDamagedFileException("", strCause);
}
}

namespace
{
CElementPool g_elementPool(sizeof(XMLelement));
}

// The pool hands out blocks of sizeof(XMLelement) whatever size is asked for, so a derived class
// with fields of its own would not fit.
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
    CHeldNote::OnNoteDestroyed(this);
    // The subtree is taken apart level by level: each element deleted has no children left.
    std::vector<XMLelement*> pending(m_aChildren.GetData(), m_aChildren.GetData() + m_aChildren.GetSize());
    m_aChildren.RemoveAll();
    while (!pending.empty())
    {
        XMLelement* pElement = pending.back();
        pending.pop_back();
        for (INT_PTR i = 0; i < pElement->m_aChildren.GetSize(); ++i)
            pending.push_back(pElement->m_aChildren[i]);
        // The children are on the pending list now. With the array emptied, the nested destructor
        // finds none to delete, so destructor calls do not nest deeper however deep the tree is.
        pElement->m_aChildren.RemoveAll();
        delete pElement;
    }
}

// Takes ownership of pChild, which may be deleted here, so the caller must not use it afterwards.
// The last argument of Append is the number of children present: after two children the property
// gets position 2 and is later written between the second and the third.
void XMLelement::AdoptChild(XMLelement* pChild)
{
    if (!IsSimpleProperty(pChild->m_strName, static_cast<int>(pChild->m_aChildren.GetSize())) ||
        !pChild->m_properties.IsEmpty())
    {
        m_aChildren.Add(pChild);
        return;
    }
    m_properties.Append(SharedText(pChild->m_strName), SharedText(pChild->m_strValue), pChild->m_nFlag,
                        static_cast<int>(m_aChildren.GetSize()));
    delete pChild;
}

// Answers with the first match in stored order, be it a property or a child element. For a
// property at position 1 among three children, child 0 alone is compared. The min covers children
// removed since, when the position exceeds their number.
CString XMLelement::GetValue(const CString& strName) const
{
    int nPosition = 0;
    const CString* pValue = m_properties.Find(strName, &nPosition);
    // only a child element stored before the property comes first
    INT_PTR nBefore = pValue ? std::min<INT_PTR>(nPosition, m_aChildren.GetSize()) : m_aChildren.GetSize();
    for (INT_PTR i = 0; i < nBefore; ++i)
        if (m_aChildren[i]->m_strName == strName)
            return m_aChildren[i]->m_strValue;
    return pValue ? *pValue : CString(NOT_FOUND_VALUE);
}

XMLelement* XMLelement::FindChild(const CString& strName) const
{
    for (INT_PTR i = 0; i < m_aChildren.GetSize(); ++i)
        if (m_aChildren[i]->m_strName == strName)
            return m_aChildren[i];
    return NULL;
}

BOOL XMLelement::HasChildNote() const
{
    for (INT_PTR i = 0; i < m_aChildren.GetSize(); ++i)
        if (m_aChildren[i]->IsNote())
            return TRUE;
    return FALSE;
}

// Counts levels of notes: 1 for a note without sub-notes, 2 when it has some, 0 when this element
// is no note.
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
        // the element's properties lie one level below it
        int nDeepest = pElement->m_properties.IsEmpty() ? nDepth : nDepth + 1;
        if (nDeepest > kMaxElementDepth || (nDepth > kMaxNoteLevel && pElement->IsNote()))
            bFits = FALSE;
        return bFits == TRUE;
    });
    return bFits;
}

CString XMLelement::GetSharePath() const
{
    // A note without the property (an old file's) has no directory.
    const CString* pValue = m_properties.Find("share_path");
    return pValue ? *pValue : CString();
}

// Gives the file that mirrors a property, or an empty path when there is nothing to mirror: no
// file belongs to that name, the note has no acceptable directory, or the directory holds another
// note now. The two callers below take the empty path as success.
CString XMLelement::GetMirrorPath(const CString& strName) const
{
    const char* pszFile = CSharedFolderDirectory::FindMirrorFile(strName);
    CString strDir = GetSharePath();
    if (!pszFile || strDir.IsEmpty() || !CSharedFolderDirectory::IsSafeDirectory(strDir))
        return CString();
    // another user's change put another note in the directory: its files are not this note's (a
    // note renamed there is the same note, its directory numbered by the file system as before)
    if (CHeldNote::HoldsAnotherNote(strDir, GetValue("name"), m_nDirectoryId) &&
        !CNoteFolderDirectory::IsItsOwnDirectory(this, strDir))
        return CString();
    return strDir + pszFile;
}

// Returns the path that could not be written, and an empty string both on success and when there
// is no file to write; MirrorPropertyRemoved answers alike. The || binds before the ?:, so an
// empty path does not reach the file call.
CString XMLelement::MirrorPropertyWritten(const CString& strName, const CString& strValue) const
{
    CString strPath = GetMirrorPath(strName);
    return strPath.IsEmpty() || CModelHooks::WriteTextFile(strPath, strValue) ? CString() : strPath;
}

CString XMLelement::MirrorPropertyRemoved(const CString& strName) const
{
    CString strPath = GetMirrorPath(strName);
    return strPath.IsEmpty() || CSharedFolderDirectory::RemoveFile(strPath) ? CString() : strPath;
}

namespace
{
// Keeps the first path that failed.
BOOL NoteFailure(const CString& strFailed, CString* pstrFailedPath)
{
    if (strFailed.IsEmpty())
        return TRUE;
    if (pstrFailedPath && pstrFailedPath->IsEmpty())
        *pstrFailedPath = strFailed;
    return FALSE;
}
}

// Changes the property where it exists and adds it where it does not, on this element and, with
// bAllLevels, on the notes below. A result of 0 from the property list is taken to mean that no
// property of that name was there.
void XMLelement::SetValue(const CString& strName, const CString& strValue, BYTE bAllLevels)
{
    // A child that takes the value is not searched further, even when it is a note.
    WalkElements(this, [&](XMLelement* pElement, int nDepth) {
        if (nDepth > 0 && (!bAllLevels || !pElement->IsNote() || pElement->m_strName == strName))
            return false;
        if (pElement->m_properties.SetValue(strName, SharedText(strValue), bAllLevels) == 0)
            pElement->AddOwnProperty(strName, strValue);
        CModelHooks::SetModified();
        return true;
    });
}

CString XMLelement::AddOwnProperty(const CString& strName, const CString& strValue)
{
    AppendProperty(strName, strValue);
    return MirrorPropertyWritten(strName, strValue);
}

// Changes memory alone: no mirror file, no modified mark and no test here for a property of the
// same name. SetOwnValue makes that test before it calls this.
void XMLelement::AppendProperty(const CString& strName, const CString& strValue)
{
    m_properties.Append(SharedText(strName), SharedText(strValue), 0, static_cast<int>(m_aChildren.GetSize()));
}

void XMLelement::SetOwnValue(const CString& strName, const CString& strValue)
{
    if (m_properties.SetValue(strName, SharedText(strValue), FALSE) == 0)
        AppendProperty(strName, strValue);
    CModelHooks::SetModified();
}

void XMLelement::RemoveOwnProperty(const CString& strName)
{
    m_properties.Remove(strName);
}

// The property is in memory whatever the result; FALSE tells that a mirror file failed.
// pstrFailedPath must come in empty to receive the first such path. The &= evaluates its right
// side each time, so one failure does not stop the other levels.
BOOL XMLelement::AddProperty(const CString& strName, const CString& strValue, BYTE bAllLevels,
                             CString* pstrFailedPath)
{
    BOOL bMirrored = TRUE;
    ForEachLevel(this, bAllLevels, [&](XMLelement* pElement) {
        bMirrored &= NoteFailure(pElement->AddOwnProperty(strName, strValue), pstrFailedPath);
    });
    return bMirrored;
}

BOOL XMLelement::RemoveProperty(const CString& strName, BYTE bAllLevels, CString* pstrFailedPath)
{
    BOOL bMirrored = TRUE;
    ForEachLevel(this, bAllLevels, [&](XMLelement* pElement) {
        if (pElement->m_properties.Remove(strName) > 0)
            bMirrored &= NoteFailure(pElement->MirrorPropertyRemoved(strName), pstrFailedPath);
    });
    return bMirrored;
}

// Copies the whole subtree; the caller owns the result and the bodies added to pNewBodies. Without
// pNewBodies the copy keeps the same "content" keys and so refers to the source's bodies.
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
        pCopy->m_properties = pElement->m_properties;
        // Cuts the list back to the ancestors of this element. When an element at depth 2 is
        // followed by one at depth 1, just the top's copy is left, and back() is the right parent.
        copies.resize(nDepth);
        if (nDepth == 0)
            pTop = pCopy;
        else
            copies.back()->m_aChildren.Add(pCopy);
        copies.push_back(pCopy);
        if (pNewBodies)
            pCopy->m_properties.Edit([&](const CString& strName, CString& strValue, int&) {
                if (strName != "content")
                    return TRUE;
                CBaseContentNode* pBody =
                    pSourceBodies ? CBaseContentNode::FindByKey(*pSourceBodies, strValue) : NULL;
                // A key without a body still gets a new node, so the copy's key belongs to a body
                // in pNewBodies and not to one of the source.
                CBaseContentNode* pBodyCopy = pBody ? pBody->Clone() : new CRTFConentNode;
                strValue = pBodyCopy->m_sAddressHash;
                pNewBodies->Add(pBodyCopy);
                return TRUE;
            });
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
        pElement->m_properties.ForEach([&](const CString& strProperty, const CString&, int) {
            if (strProperty == strName)
                ++nCounter;
        });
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

// aNotes and pPaths grow together, so an index means the same note in both when they start out
// empty. With an empty prefix a note Work with a sub-note Plan gives "Work" and "Work/Plan".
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
        pElement->m_properties.ForEach([&](const CString& strName, const CString& strValue, int) {
            if (strName == "content")
                aKeys.Add(strValue);
        });
        return true;
    });
}

// Fills the array from the target up to this element, so in an empty array index 0 is the target
// and index 1 its parent. When the target is not found, nothing is added.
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

// Picks the smallest remaining value for each note position and swaps, so elements that are not
// notes keep their places: C, element, A, B becomes A, element, C, B and then A, element, B, C.
// Values compare as text, where "10" comes before "9", and notes with equal values may change
// their order.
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

// Adds each match with its path, and a line entry when pLines is given, to arrays that grow
// together. Bodies are searched when pFolder is given, since they are looked up through the tree.
void XMLelement::FindNotes(CFindOptions& options, CElementArray& aNotes, CStringArray& aPaths,
                           CString strPrefix, CIntArray* pLines, CXMLTree* pFolder)
{
    // Lowered once, in the caller's own options. The name test and BodyContains count on that and
    // lower just the text they compare with it.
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
        CBaseContentNode* pBody = pFolder ? pFolder->GetNoteBody(pElement) : NULL;
        // an empty text is in every body of a searched kind
        if (!bMatch && options.m_bSearchBodies && pBody)
            bMatch = BodyContains(pBody->m_nKind, pBody->m_bLinked ? pFolder->ReadNoteBody(pElement) : pBody->GetText(),
                                  options);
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

// strText is a copy, since the conversion to plain text overwrites it; its old content is passed
// as a separate copy because source and target would otherwise be one object. A failed conversion,
// a kind switched off and a kind other than 0, 1 and 2 count as no match.
BOOL XMLelement::BodyContains(int nKind, CString strText, const CFindOptions& options)
{
    BOOL bSearched = FALSE;
    switch (nKind)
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

// Puts the number in front of each name. With the prefix "2." this note becomes "2. Name", its
// first sub-note "2.1. Name" and that one's second sub-note "2.1.2. Name".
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

// Writes each element ahead of its children. Properties count as child records with 0 children of
// their own, so the number must cover both; no end mark is written, and LoadTree finds the end by
// this count alone.
void XMLelement::StoreTree(CArchive& ar) const
{
    WalkStoredOrder(
        this,
        [&](const XMLelement* pElement, int) {
            int nChildren = pElement->m_properties.GetCount() + static_cast<int>(pElement->m_aChildren.GetSize());
            WriteRecord(ar, pElement->m_strName, pElement->m_strValue, pElement->m_nFlag, nChildren);
            return true;
        },
        [&](const CPropertyList::Entry& entry, int) { WriteRecord(ar, *entry.pName, *entry.pValue, entry.nFlag, 0); },
        [](const XMLelement*, int) {});
}

// Keeps its own stack of open elements instead of calling itself. For a top with two records, a
// note with one property and then a property, it pushes the note, gives it its property at
// position 0, pops it, and adds the last record to the top at position 1, after the one child.
void XMLelement::LoadTree(CArchive& ar)
{
    struct Frame
    {
        XMLelement* pElement;
        int nLeft;  // child records still to read
    };
    ElementRecord top = ReadRecord(ar);
    m_strName = top.strName;
    m_strValue = top.strValue;
    m_nFlag = top.nFlag;
    std::vector<Frame> stack(1, Frame{this, top.nChildren});
    while (!stack.empty())
    {
        if (stack.back().nLeft == 0)
        {
            stack.back().pElement->m_aChildren.FreeExtra();
            stack.pop_back();
            continue;
        }
        --stack.back().nLeft;
        // The size of the stack equals the depth of the record about to be read, so a record that
        // lies too deep is refused before it is built.
        if (static_cast<int>(stack.size()) > kMaxElementDepth)
            ThrowTooDeep();
        ElementRecord record = ReadRecord(ar);
        XMLelement* pParent = stack.back().pElement;
        if (IsSimpleProperty(record.strName, record.nChildren))
        {
            pParent->m_properties.Append(record.strName, record.strValue, record.nFlag,
                                         static_cast<int>(pParent->m_aChildren.GetSize()));
            continue;
        }
        XMLelement* pChild = new XMLelement;
        // Joined to the tree before anything further can throw, so a damaged file leaves no
        // element without an owner.
        pParent->m_aChildren.Add(pChild);
        pChild->m_strName = record.strName;
        pChild->m_strValue = record.strValue;
        pChild->m_nFlag = record.nFlag;
        if (pChild->IsNote() && static_cast<int>(stack.size()) > kMaxNoteLevel)
            ThrowTooDeep();
        stack.push_back(Frame{pChild, record.nChildren});
    }
}

namespace
{
BOOL HasXmlChildren(const XMLelement& element)
{
    return !element.m_properties.IsEmpty() || element.m_aChildren.GetSize() > 0;
}

// An element's opening line, or with no children its whole element.
CString XmlLine(const CString& strIndent, const CString& strName, const CString& strValue, BOOL bOpen)
{
    CString strTag = CMiniXMLParser::EncodeName(strName);
    CString strLine = strIndent + "<" + strTag + ">" + CMiniXMLParser::EscapeText(strValue);
    return bOpen ? strLine + "\n" : strLine + "</" + strTag + ">\n";
}
}

void XMLelement::WriteXml(CStdioFile& file, const CString& strIndent) const
{
    std::vector<CString> indents;  // the indent at each depth
    // Fills the list up to the depth asked for, two spaces more for each level, and keeps it for
    // later lines. The returned reference holds until the list grows, so it is used at once.
    auto indent = [&](int nDepth) -> const CString& {
        while (static_cast<int>(indents.size()) <= nDepth)
            indents.push_back(indents.empty() ? strIndent : indents.back() + "  ");
        return indents[nDepth];
    };
    WalkStoredOrder(
        this,
        [&](const XMLelement* pElement, int nDepth) {
            file.WriteString(XmlLine(indent(nDepth), pElement->m_strName, pElement->m_strValue, HasXmlChildren(*pElement)));
            return true;
        },
        [&](const CPropertyList::Entry& entry, int nDepth) {
            file.WriteString(XmlLine(indent(nDepth), *entry.pName, *entry.pValue, FALSE));
        },
        [&](const XMLelement* pElement, int nDepth) {
            if (HasXmlChildren(*pElement))
                file.WriteString(indent(nDepth) + "</" + CMiniXMLParser::EncodeName(pElement->m_strName) + ">\n");
        });
}

// Writes the names of this element and the notes below it, one to a line, each level two spaces
// further in. The resize leaves the parent's indent at the back, from which this one is made.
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
