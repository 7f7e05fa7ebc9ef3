/*
 * Feeds randomly damaged TreePad and KeyNote files to both importers and checks that each import
 * either succeeds or leaves the document untouched. Every round takes a sample file, mutates it
 * one to three times, notes the state of the first folder and runs one importer. A refusal must
 * give exactly one message and change nothing; whatever a successful import added is removed
 * before the next round.
 */
#include <random>

#include "model/XMLTree.h"
#include "support/InterchangeFixture.h"
#include "support/TempFolder.h"
#include "tools/KeyNoteImport.h"
#include "tools/TreePadImport.h"

namespace
{
const std::string kOutlineSamples = std::string(VELMORA_SOURCE_DIR) + "/tests/data/outline/";

// Cuts the text, flips bytes, drops or doubles a line.
std::string Mutate(std::string text, std::mt19937& random)
{
    // Gives a random index from 0 to n - 1, or 0 when n is 0, so that an emptied text can be
    // mutated again.
    auto pick = [&](size_t n) { return n ? std::uniform_int_distribution<size_t>(0, n - 1)(random) : 0; };
    switch (pick(4))
    {
    case 0:
        text.resize(pick(text.size() + 1));
        break;
    case 1:
        for (size_t i = 0, n = 1 + pick(4); i < n && !text.empty(); ++i)
            text[pick(text.size())] = static_cast<char>(pick(256));
        break;
    // Two of the four picks land here, so half of the mutations work on whole lines.
    default:
    {
        // The line starts after the last line feed at or before the picked position: in "ab\ncd"
        // position 2 is the line feed itself and selects "cd".
        size_t start = text.rfind('\n', pick(text.size()));
        start = start == std::string::npos ? 0 : start + 1;
        size_t end = text.find('\n', start);
        end = end == std::string::npos ? text.size() : end + 1;
        std::string line = text.substr(start, end - start);
        if (pick(2))
            text.erase(start, end - start);
        else
            text.insert(start, line);
    }
    }
    return text;
}

class InterchangeFuzzTest : public InterchangeFixture
{
};
}

TEST_F(InterchangeFuzzTest, MutatedFilesAreReadOrRefusedWithoutAnyChange)
{
    std::vector<std::string> seeds;
    for (const std::string& name : TempFolder::FilesIn(kOutlineSamples))
        if (name.find(".hjt") != std::string::npos || name.find(".knt") != std::string::npos)
            seeds.push_back(TempFolder::ReadFile(kOutlineSamples + name));
    ASSERT_FALSE(seeds.empty());
    XMLelement* pSelected = AddNote(FirstFolder(), NULL, "Selected", 0, "");
    // The fixed seed repeats the same mutations on every run, so the index printed by a failure
    // leads back to the same text.
    std::mt19937 random(20261212);
    int nRead = 0;
    for (int i = 0; i < 3000; ++i)
    {
        std::string text = seeds[i % seeds.size()];
        for (int n = 1 + i % 3; n > 0; --n)
            text = Mutate(text, random);
        s_nModifiedMarks = 0;
        s_messages.clear();
        std::string before = DescribeFolder(FirstFolder());
        // Odd rounds read as KeyNote, even ones as TreePad; of the even ones, every second goes
        // below the selected note and the others get NULL.
        BOOL bRead = i % 2 ? CKeyNoteImport().Import(CString(text), "C:\\fuzz.knt", m_folders)
                           : CTreePadImport().Import(CString(text), "C:\\fuzz.hjt", m_folders,
                                                     i % 4 ? pSelected : NULL);
        nRead += bRead;
        if (!bRead)
        {
            ASSERT_EQ(1u, s_messages.size()) << i;
            ASSERT_EQ(1, m_folders.m_arFolders.GetSize()) << i;
            ASSERT_EQ(before, DescribeFolder(FirstFolder())) << i;
            ASSERT_EQ(0, s_nModifiedMarks) << i;
        }
        DropAddedFolders();
        // Walks from the end, so that deleting a child does not shift the ones still to be
        // visited.
        for (int j = pSelected->m_aChildren.GetSize() - 1; j >= 0; --j)
            if (pSelected->m_aChildren[j]->IsNote())
                FirstFolder().DeleteNote(pSelected->m_aChildren[j], &FirstFolder().GetElements());
    }
    // the mutations leave many files readable, so both roads are taken
    EXPECT_GT(nRead, 100);
    // Together the bounds demand at least 301 imports read and at least 301 refused out of 3000.
    EXPECT_LT(nRead, 2700);
}
