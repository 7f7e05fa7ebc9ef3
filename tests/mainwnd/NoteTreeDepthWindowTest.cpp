// The note tree's keys at the deepest level a document may hold: a new
// sub-note, a paste and a move right there are refused with a warning.
#include "support/NoteWindowFixture.h"
#include "support/RealInput.h"

#include <string>

namespace
{
const char kTooDeep[] = "The notes would lie more than 1000 levels deep, deeper than a document can hold.";

class NoteTreeDepthTest : public NoteWindowFixture
{
protected:
    // Side(Side child), then a chain of notes down to the deepest level, where the
    // last two notes are Deepest and Loose.
    void SetUp() override
    {
        NoteWindowFixture::SetUp();
        Folder().DeleteAllNotes();
        m_pSide = AddNote("Side", 0, "");
        AddNote("Side child", 0, "", m_pSide);
        XMLelement* pParent = nullptr;
        for (int i = 0; i < kMaxNoteLevel; ++i)
        {
            m_pLevel997 = i == kMaxNoteLevel - 1 ? pParent : m_pLevel997;
            pParent = AddNote("chain", 0, "", pParent);
        }
        m_pDeepest = AddNote("Deepest", 0, "", pParent);
        m_pLoose = AddNote("Loose", 0, "", pParent);
        m_pTree->FillTree(FALSE);
    }

    int CountNotes()
    {
        int nNotes = 0;
        for (int i = 0; i < Folder().GetElements().GetSize(); ++i)
            Folder().GetElements()[i]->CountNotes(++nNotes);
        return nNotes;
    }

    XMLelement* m_pSide = nullptr;
    XMLelement* m_pLevel997 = nullptr;
    XMLelement* m_pDeepest = nullptr;
    XMLelement* m_pLoose = nullptr;
};
}

TEST_F(NoteTreeDepthTest, KeysThatWouldPutANoteDeeperThanTheLimitWarnAndChangeNothing)
{
    ASSERT_EQ(kMaxNoteLevel, Folder().GetNoteLevel(m_pDeepest));
    int nNotes = CountNotes();
    Select(m_pSide);
    FocusWindow(m_pTree->GetSafeHwnd());
    PressKeys({VK_CONTROL, VK_INSERT});  // copies Side with its sub-note

    const struct
    {
        const char* pszName;
        XMLelement* pSelected;
        std::initializer_list<WORD> keys;
    } rows[] = {
        {"new sub-note", m_pDeepest, {VK_INSERT}},
        {"paste", m_pDeepest, {VK_CONTROL, 'V'}},
        {"move right", m_pLoose, {VK_SHIFT, VK_RIGHT}},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.pszName);
        s_messages.clear();
        Select(row.pSelected);
        FocusWindow(m_pTree->GetSafeHwnd());
        PressKeys(row.keys);
        EXPECT_EQ(std::vector<std::string>{kTooDeep}, s_messages);
        EXPECT_EQ(nNotes, CountNotes());
        EXPECT_EQ(kMaxNoteLevel, Folder().GetNoteLevel(m_pLoose));
    }

    // where Side's sub-note lands at the deepest level, the paste goes in
    ASSERT_EQ(kMaxNoteLevel - 2, Folder().GetNoteLevel(m_pLevel997));
    s_messages.clear();
    Select(m_pLevel997);
    FocusWindow(m_pTree->GetSafeHwnd());
    PressKeys({VK_CONTROL, 'V'});
    EXPECT_TRUE(s_messages.empty());
    EXPECT_EQ(nNotes + 2, CountNotes());
}
