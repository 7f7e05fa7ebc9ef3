/*
 * Builds a fixed tree of notes, moves notes in it by name, and reads the result back as text or
 * checks it against the stored bodies. Most lookups first flatten the tree with Collect and then
 * scan that list, so they see the folder as it is at the call and stay right after a move.
 */
#include "support/NoteTreeFixture.h"

#include <vector>

namespace
{
// Appends a note before its sub-notes, which gives preorder; elements that are not notes are
// skipped with all they contain.
void Collect(const CElementArray& aList, CElementArray& aNotes)
{
    for (int i = 0; i < aList.GetSize(); ++i)
    {
        if (!aList[i]->IsNote())
            continue;
        aNotes.Add(aList[i]);
        Collect(aList[i]->m_aChildren, aNotes);
    }
}
}

void NoteTreeFixture::SetUp()
{
    ModelFixture::SetUp();
    BuildTree();
}

void NoteTreeFixture::BuildTree()
{
    m_folder.DeleteAllNotes();
    XMLelement* pA = m_folder.InsertNote("A", NULL, NULL, 2, 0, "{\\rtf1 a}", FALSE, FALSE, "");
    m_folder.InsertNote("A1", pA, NULL, 0, 0, "Hello World", FALSE, FALSE, "");
    XMLelement* pA2 = m_folder.InsertNote("A2", pA, NULL, 1, 0, "<b>html</b>", FALSE, FALSE, "");
    m_folder.InsertNote("A2a", pA2, NULL, 2, 0, "{\\rtf1 deep}", FALSE, FALSE, "");
    m_folder.InsertNote("A3", pA, NULL, 2, 0, "", FALSE, FALSE, "");
    // Added only after the three sub-notes, as its place behind A3 is part of the shape the tests
    // rely on.
    pA->AddProperty("checked", "true");
    m_folder.InsertNote("B", NULL, NULL, 0, 0, "bee", FALSE, FALSE, "");
    m_folder.InsertNote("C", NULL, NULL, 2, 0, "", FALSE, FALSE, "");
    // Marks made while building are dropped, so a test counts only those of its own operation.
    s_nModifiedMarks = 0;
}

XMLelement* NoteTreeFixture::Find(const char* pszName) const
{
    CElementArray aNotes;
    Collect(m_folder.GetElements(), aNotes);
    for (int i = 0; i < aNotes.GetSize(); ++i)
        if (aNotes[i]->GetValue("name") == pszName)
            return aNotes[i];
    return NULL;
}

// NULL means a top-level note as well as one that is not in the folder.
XMLelement* NoteTreeFixture::ParentOf(const XMLelement* pNote) const
{
    CElementArray aNotes;
    Collect(m_folder.GetElements(), aNotes);
    for (int i = 0; i < aNotes.GetSize(); ++i)
        for (int j = 0; j < aNotes[i]->m_aChildren.GetSize(); ++j)
            if (aNotes[i]->m_aChildren[j] == pNote)
                return aNotes[i];
    return NULL;
}

std::string NoteTreeFixture::Outline(const CElementArray& aList)
{
    std::string strOutline;
    for (int i = 0; i < aList.GetSize(); ++i)
    {
        const XMLelement* pNote = aList[i];
        if (!pNote->IsNote())
            continue;
        // The comma depends on text already written, not on the index, so skipped elements leave
        // no stray one. The tree from BuildTree gives "A(A1,A2(A2a),A3),B,C".
        if (!strOutline.empty())
            strOutline += ",";
        strOutline += pNote->GetValue("name");
        if (pNote->HasChildNote())
            strOutline += "(" + Outline(pNote->m_aChildren) + ")";
    }
    return strOutline;
}

std::string NoteTreeFixture::SelectedNotes() const
{
    CElementArray aNotes;
    Collect(m_folder.GetElements(), aNotes);
    std::string strNames;
    for (int i = 0; i < aNotes.GetSize(); ++i)
        if (aNotes[i]->HasProperty("selected"))
            strNames += std::string(aNotes[i]->GetValue("name")) + ";";
    return strNames;
}

void NoteTreeFixture::ExpectBodiesConsistent() const
{
    CElementArray aNotes;
    Collect(m_folder.GetElements(), aNotes);
    // One counter for each stored body, indexed as FindContentNode reports it.
    std::vector<int> aUses(m_folder.m_aBodies.GetSize(), 0);
    for (int i = 0; i < aNotes.GetSize(); ++i)
    {
        int nIndex = -1;
        m_folder.FindContentNode(aNotes[i]->GetValue("content"), nIndex);
        EXPECT_GE(nIndex, 0) << aNotes[i]->GetValue("name");
        // EXPECT_GE does not stop the test, so a note without a body must be kept from indexing
        // with -1.
        if (nIndex >= 0)
            ++aUses[nIndex];
    }
    // Finds both kinds of damage: 0 is a body that no note names, 2 or more a body that notes
    // share.
    for (size_t j = 0; j < aUses.size(); ++j)
        EXPECT_EQ(1, aUses[j]) << "body " << j;
}

// The parent is looked up afresh for each move, since an earlier one may have changed it. pszNote
// has to name a note of the tree.
BOOL NoteTreeFixture::ApplyMove(Move move, const char* pszNote)
{
    XMLelement* pNote = Find(pszNote);
    XMLelement* pParent = ParentOf(pNote);
    switch (move)
    {
    case Up: return m_folder.MoveNoteUp(pParent, pNote);
    case Down: return m_folder.MoveNoteDown(pParent, pNote);
    // Moving left also takes the grandparent: for A2a the parent is A2 and the grandparent A,
    // while for A1 it is NULL.
    case Left: return m_folder.MoveNoteLeft(pParent, pNote, pParent ? ParentOf(pParent) : NULL);
    case Right: return m_folder.MoveNoteRight(pParent, pNote, NULL);
    }
    return FALSE;
}
