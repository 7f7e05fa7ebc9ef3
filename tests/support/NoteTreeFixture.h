// A small folder of notes for the note operation tests, and a compact text of
// its shape: "A(A1,A2(A2a)),B" lists the notes with their sub-notes.
#pragma once

#include "support/ModelFixture.h"

#include <string>

class NoteTreeFixture : public ModelFixture
{
protected:
    // A(2: A1(0), A2(1: A2a(2)), A3(2), property "checked" after A3), B(0), C(2).
    void SetUp() override;
    // Builds the tree afresh in m_folder.
    void BuildTree();

    enum Move { Up, Down, Left, Right };
    // Moves the named note within its parent, as the note tree's commands do.
    BOOL ApplyMove(Move move, const char* pszNote);

    XMLelement* Find(const char* pszName) const;
    XMLelement* ParentOf(const XMLelement* pNote) const;
    static std::string Outline(const CElementArray& aList);
    std::string Outline() const { return Outline(m_folder.GetElements()); }
    // The names of the notes that carry "selected", in preorder.
    std::string SelectedNotes() const;
    // Every note names exactly one body and every body is named once.
    void ExpectBodiesConsistent() const;

    CXMLTree m_folder;
};
