#pragma once
// A folder's Back or Forward list, used as a stack: the last entry is taken first. Each note is
// held as a CHeldNote, so a refill of a shared folder keeps the list; a note that is gone
// drops out of it.
#include <vector>
#include "model/HeldNote.h"

class CNoteHistory
{
public:
    explicit CNoteHistory(CXMLTree* pFolder) : m_pFolder(pFolder) {}
    CNoteHistory(const CNoteHistory&) = delete;
    CNoteHistory& operator=(const CNoteHistory&) = delete;

    void Add(XMLelement* pNote);
    // The number of entries, once those whose notes are gone have left.
    int GetSize();
    // The note of an entry as its folder holds it now; NULL when it is gone.
    XMLelement* operator[](int nIndex) const;
    void RemoveAt(int nIndex);
    void RemoveAll() { m_entries.clear(); }

private:
    CXMLTree* m_pFolder;
    std::vector<CHeldNote> m_entries;
};
