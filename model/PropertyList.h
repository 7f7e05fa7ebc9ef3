// The simple properties of an element (name, value and flag, no children of
// their own), in the order they were added, each with its place among the
// element's child elements: the number of child elements stored before it.
// The list is a chain of immutable, reference-counted cells, newest first: a
// copy shares the chain, a change makes new cells only from the changed
// property on, and lists built alike (the notes of an import, of a template)
// share their cells, so a note tree of millions of notes holds each common run
// of properties once. Like the elements, cells belong to the thread that owns
// the document.
#pragma once

#include "framework/String.h"

#include <functional>
#include <vector>

class CPropertyList
{
public:
    CPropertyList() = default;
    CPropertyList(const CPropertyList& other);
    CPropertyList& operator=(const CPropertyList& other);
    ~CPropertyList();

    BOOL IsEmpty() const { return m_pLast == nullptr; }
    int GetCount() const;
    // The value of the first property of that name, and its place among the child
    // elements in *pnPosition when given; NULL when there is none.
    const CString* Find(const char* pszName, int* pnPosition = nullptr) const;

    void Append(const CString& strName, const CString& strValue, int nFlag, int nPosition);
    // Sets the first property of that name, or with bAll every one; the number set.
    int SetValue(const char* pszName, const CString& strValue, BOOL bAll);
    // Removes every property of that name; the number removed.
    int Remove(const char* pszName);
    void RemoveAll();

    // fn(name, value, flag) for each property as the list was when the walk
    // began, the first added first; fn may change the list.
    void ForEach(const std::function<void(const CString&, const CString&, int)>& fn) const;
    // Passes each property in order to edit(name, value, flag), which may change
    // the value and flag and returns FALSE to drop the property; edit must not
    // change the list itself. Kept properties keep their places.
    void Edit(const std::function<BOOL(const CString&, CString&, int&)>& edit);

    // One property as the list holds it; valid while the list is unchanged.
    struct Entry
    {
        const CString* pName;
        const CString* pValue;
        int nFlag;
        int nPosition;
    };
    void GetEntries(std::vector<Entry>& entries) const;

    struct Cell;

private:
    Cell* m_pLast = nullptr;
};
