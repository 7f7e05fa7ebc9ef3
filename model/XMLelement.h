// One node of a folder's note tree: a note ("source"), or an element of an
// imported page. Its simple properties (children without children of their own
// that are not notes) are kept in m_properties; m_aChildren holds the rest:
// sub-notes and elements with children. A record stores both, each property at
// its place among the child elements.
#pragma once

#include "framework/String.h"
#include "framework/StringArray.h"
#include "model/BaseContentNode.h"
#include "model/ElementArray.h"
#include "model/PropertyList.h"

class CArchive;
class CStdioFile;
class XMLelement;
class CFindOptions;
class CXMLTree;

typedef CArray<int, int> CIntArray;

// The value a missing property reads as; every caller compares with it.
extern const char* const NOT_FOUND_VALUE;

// A document holds elements nested at most this deep (a top-level note is at
// depth 0); the load refuses deeper records. A note's properties lie one level
// below it, so notes lie at levels 0 to kMaxNoteLevel: 1,000 levels.
const int kMaxElementDepth = 1000;
const int kMaxNoteLevel = kMaxElementDepth - 1;

class XMLelement final
{
public:
    XMLelement();
    ~XMLelement();
    // Elements come from a pool of their own: a note tree holds millions of them.
    static void* operator new(size_t nBytes);
    static void operator delete(void* pElement);

    // The value of the first child of that name, in child order: a property's value, or
    // a child element's own value (empty for a sub-note); NOT_FOUND_VALUE when none.
    CString GetValue(const CString& strName) const;
    // The first child element of that name (a sub-note, or an element with children of
    // its own), or NULL. Simple properties are no elements: GetValue reaches them.
    XMLelement* FindChild(const CString& strName) const;
    BOOL HasProperty(const CString& strName) const { return m_properties.Find(strName) != nullptr; }
    void SetValue(const CString& strName, const CString& strValue, BYTE bAllLevels = FALSE);
    // In a shared folder the property's file in the note's directory is written or deleted
    // too: FALSE when one could not be, with the first such path in pstrFailedPath.
    BOOL AddProperty(const CString& strName, const CString& strValue, BYTE bAllLevels = FALSE,
                     CString* pstrFailedPath = nullptr);
    BOOL RemoveProperty(const CString& strName, BYTE bAllLevels = FALSE, CString* pstrFailedPath = nullptr);
    // This element's property in the model alone, for the note store, which wrote or deleted
    // its file first.
    void SetOwnValue(const CString& strName, const CString& strValue);
    void RemoveOwnProperty(const CString& strName);

    BOOL IsNote() const { return m_strName == "source"; }
    BOOL HasChildNote() const;
    // The levels of notes from this note down: 1 for a note without sub-notes, 0 for a property.
    int GetNoteHeight() const;
    // Whether a document may hold the element at its top level: no element below
    // it deeper than kMaxElementDepth, no note deeper than kMaxNoteLevel.
    BOOL FitsInDocument() const;

    // Deep copy. With a target body array, each "content" gets a copy of the body
    // that its key names among pSourceBodies (a new empty rich-text body when the
    // key names none), and the copies are appended to pNewBodies.
    XMLelement* Clone(CBodyArray* pNewBodies = NULL, const CBodyArray* pSourceBodies = NULL) const;

    int CountNotes(int& nCounter) const;
    int CountByName(const CString& strName, int& nCounter) const;
    BOOL Contains(const XMLelement* pElement) const;
    void CollectNotes(CElementArray& aNotes, CStringArray* pPaths,
                      const CString& strPrefix);
    void CollectContentIds(CStringArray& aKeys) const;
    BOOL CollectAncestors(CElementArray& aAncestors, const XMLelement* pTarget);
    void SortChildNotes(const CString& strProperty);
    // Selection sort of the notes of a list, ascending by the property's value
    // (string order); other elements keep their slots.
    static void SortNotes(CElementArray& aList, const CString& strProperty);
    // Appends this note and the notes below it that match: by name, or by the
    // text of its body in pFolder, read as CXMLTree::ReadNoteBody reads it. Paths join names
    // with "\"; pLines, when given, gets -1 for each match.
    void FindNotes(CFindOptions& options, CElementArray& aNotes, CStringArray& aPaths,
                   CString strPrefix, CIntArray* pLines, CXMLTree* pFolder);
    void NumberNotes(const CString& strPrefix);

    void Serialize(CArchive& ar);

    void WriteXml(CStdioFile& file, const CString& strIndent) const;
    void WriteNameOutline(CStdioFile& file, const CString& strIndent) const;

    CString m_strName;
    CString m_strValue;
    CElementArray m_aChildren;
    int m_nFlag;
    CPropertyList m_properties;
    // A shared folder's note: its directory's number in the file system, read when the
    // note was made from the directory (0: not known). Memory only.
    ULONGLONG m_nDirectoryId = 0;

    // Takes the child: a simple property goes into m_properties (the element is
    // deleted), anything else is appended to m_aChildren.
    void AdoptChild(XMLelement* pChild);

private:
    // Appends the property to this element alone, writing its mirror file; the path
    // of a mirror file that could not be written, else empty.
    CString AddOwnProperty(const CString& strName, const CString& strValue);
    void AppendProperty(const CString& strName, const CString& strValue);
    void StoreTree(CArchive& ar) const;
    void LoadTree(CArchive& ar);
    // The mirror file's path when it could not be written or deleted, else empty.
    CString MirrorPropertyWritten(const CString& strName, const CString& strValue) const;
    CString MirrorPropertyRemoved(const CString& strName) const;
    CString GetSharePath() const;
    // The file mirroring the property in the note's directory; empty when the property has
    // none, the note has no directory, or its directory holds another note now.
    CString GetMirrorPath(const CString& strName) const;
    // The text, of a body of that kind, holds the text looked for.
    static BOOL BodyContains(int nKind, CString strText, const CFindOptions& options);

    XMLelement(const XMLelement&) = delete;
    XMLelement& operator=(const XMLelement&) = delete;
};
