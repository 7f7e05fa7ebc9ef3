/*
 * Tests how deep notes may nest, on both sides of kMaxNoteLevel. Chains are built through
 * InsertNote up to the limit, from bare elements far beyond it, and as raw bytes for depths the
 * store refuses to write. Storing and loading report their outcome as text, so that a refusal can
 * be compared with its message. Levels count from 0 and heights from 1: a note at level
 * kMaxNoteLevel ends a chain of kMaxNoteLevel + 1 notes. In the tests of 100,000 levels a walk
 * that took a stack frame per level would crash the program, not fail an expectation.
 */
#include "model/XMLTree.h"
#include "model/NoteDepthException.h"
#include "model/FindOptions.h"
#include "support/ArchiveBytes.h"
#include "support/ModelFixture.h"
#include "support/TempFolder.h"
#include "framework/StdioFile.h"

#include <functional>
#include <string>
#include <vector>

namespace
{
class NoteDepthTest : public ModelFixture
{
protected:
    void SetUp() override
    {
        ModelFixture::SetUp();
        m_folder.DeleteAllNotes();
    }

    // nLevels notes, each the only sub-note of the one before, as real notes of the folder.
    std::vector<XMLelement*> Chain(int nLevels, const char* pszName = "n")
    {
        std::vector<XMLelement*> chain;
        XMLelement* pParent = NULL;
        // pParent is NULL on the first turn, which puts that note at the top level; the assignment
        // inside push_back then makes each new note the parent of the next. chain[i] is therefore
        // the note at level i.
        for (int i = 0; i < nLevels; ++i)
            chain.push_back(pParent = m_folder.InsertNote(pszName, pParent, NULL, 0, 0, "", FALSE, FALSE, ""));
        return chain;
    }

    // The same of bare elements (a "source" with a "name"), appended to the folder's top level.
    std::vector<XMLelement*> BareChain(int nLevels)
    {
        // Linking the elements by hand leaves InsertNote and AddNote out of it, so a chain can
        // grow past kMaxNoteLevel. The top note goes into the folder's own list, and
        // DeleteAllNotes later frees the chain through it.
        std::vector<XMLelement*> chain;
        XMLelement* pNote = Note(NULL, "bare");
        m_folder.GetElements().Add(pNote);
        // The loop's first part already pushes the top note, so the result has at least one note
        // even for nLevels below 1.
        for (chain.push_back(pNote); static_cast<int>(chain.size()) < nLevels;)
            chain.push_back(Note(chain.back(), "bare"));
        return chain;
    }

    // "stored", or the message the store threw.
    std::string StoreOutcome(ByteImage& image)
    {
        try
        {
            // A throw skips the assignment, so after a refusal the caller's image is what it was
            // before.
            image = StoreToBytes([&](CArchive& ar) { m_folder.Serialize(ar, 5); });
            return "stored";
        }
        catch (CException* e)
        {
            // MFC throws its exceptions by pointer. The message is copied into the local buffer
            // before Delete, because e must not be used afterwards.
            char szMessage[512] = {};
            e->GetErrorMessage(szMessage, sizeof szMessage);
            e->Delete();
            return szMessage;
        }
    }

    CXMLTree m_folder;
};

// A folder record holding one element record nested nElements deep, each a note.
ByteImage NestedNotesRecord(int nElements)
{
    // Written by hand because the store would refuse the deeper records, and the load has to be
    // tried on them.
    CByteImageBuilder image;
    image.Int(13).Int(0).Int(1);
    // The last Int of an element is the number of its children, and the children follow at once.
    // Three elements write 1, 1, 0, so each lies inside the one before and nothing has to be
    // closed. The fields of the folder itself come after the innermost element.
    for (int i = 0; i < nElements; ++i)
        image.Byte(2).Str("source").Str("").Int(0).Int(0).Int(i + 1 < nElements ? 1 : 0);
    image.Str("Nested").Int(47).Byte(0).Str("").Int(0).Int(0).Byte(0).Str("").Byte(1).Dword(0).Byte(0).Int(0);
    return image.Image();
}
}

TEST_F(NoteDepthTest, NoRoadPutsANoteDeeperThanTheLoadReadsAndTheSavedFolderOpens)
{
    // "side" has a child and so is two levels high. A check that looked at the level of the moved
    // note alone, and not at its height, would let the child slip below the limit.
    XMLelement* pSide = m_folder.InsertNote("side", NULL, NULL, 0, 0, "", FALSE, FALSE, "");
    m_folder.InsertNote("side child", pSide, NULL, 0, 0, "", FALSE, FALSE, "");
    std::vector<XMLelement*> chain = Chain(kMaxNoteLevel + 1);
    ASSERT_EQ(kMaxNoteLevel, m_folder.GetNoteLevel(chain.back()));
    // chain[i] lies at level i, so this is the parent of the deepest note and the next one its
    // grandparent.
    XMLelement* pLevel998 = chain[kMaxNoteLevel - 1];
    XMLelement* pLevel997 = chain[kMaxNoteLevel - 2];

    EXPECT_FALSE(m_folder.AddNote(kMaxNoteLevel + 1, "too deep", 0, "", FALSE, ""));
    ASSERT_TRUE(m_folder.AddNote(kMaxNoteLevel, "deepest", 0, "", FALSE, ""));
    // AddNote returns no note, so the new one is fetched as the last child of pLevel998, where it
    // stands after chain.back().
    XMLelement* pDeepest = pLevel998->m_aChildren[pLevel998->m_aChildren.GetSize() - 1];
    EXPECT_EQ(kMaxNoteLevel, m_folder.GetNoteLevel(pDeepest));

    // one level too deep: each road refuses and changes nothing
    EXPECT_FALSE(m_folder.FitsBelow(chain.back(), NULL));
    // pDeepest would go under its sibling chain.back(), which is at kMaxNoteLevel already.
    EXPECT_FALSE(m_folder.MoveNoteRight(pLevel998, pDeepest, chain.back()));
    // Under pLevel998 "side" itself would still fit, at kMaxNoteLevel, but its child would come to
    // kMaxNoteLevel + 1. Paste, relink and copy must therefore refuse the pair as a whole.
    ASSERT_TRUE(m_folder.CopyNote(pSide));
    EXPECT_FALSE(m_folder.PasteNote(pLevel998));
    EXPECT_FALSE(m_folder.RelinkNote(pSide, pLevel998));
    EXPECT_EQ(NULL, m_folder.CopyNoteInto(pSide, pLevel998));
    EXPECT_EQ(kMaxNoteLevel, m_folder.GetNoteLevel(pDeepest));
    EXPECT_EQ(0, m_folder.GetNoteLevel(pSide));

    // at the deepest level itself they go on as before
    EXPECT_TRUE(m_folder.FitsBelow(pLevel998, NULL));
    // One level higher the same pair fits exactly: "side" at kMaxNoteLevel - 1 and its child at
    // kMaxNoteLevel. The paste still uses what CopyNote put on the clipboard above.
    EXPECT_TRUE(m_folder.PasteNote(pLevel997));
    EXPECT_NE((XMLelement*)NULL, m_folder.CopyNoteInto(pSide, pLevel997));
    // The relink moves "side" itself away from the top level, which is why the reopened folder
    // below has a single top note.
    EXPECT_TRUE(m_folder.RelinkNote(pSide, pLevel997));
    XMLelement* pSibling = m_folder.InsertNote("sibling", pLevel997, NULL, 0, 0, "", FALSE, FALSE, "");
    // The sibling starts beside pLevel998, at kMaxNoteLevel - 1, and goes one level down to become
    // its child.
    EXPECT_TRUE(m_folder.MoveNoteRight(pLevel997, pSibling, pLevel998));
    EXPECT_EQ(kMaxNoteLevel, m_folder.GetNoteLevel(pSibling));

    ByteImage image;
    ASSERT_EQ("stored", StoreOutcome(image));
    CXMLTree reopened;
    ASSERT_EQ("none", LoadOutcome(image, [&](CArchive& ar) { reopened.Serialize(ar, 5); }));
    ASSERT_EQ(1, reopened.GetElements().GetSize());
    // Height is counted from 1, so the deepest note at kMaxNoteLevel gives kMaxNoteLevel + 1.
    EXPECT_EQ(kMaxNoteLevel + 1, reopened.GetElements()[0]->GetNoteHeight());
    EXPECT_EQ(m_folder.m_aBodies.GetSize(), reopened.m_aBodies.GetSize());
}

TEST_F(NoteDepthTest, WhatTheLoadRefusesTheSaveRefusesNamingTheFolder)
{
    // The boundary lies between the second and the third case: kMaxNoteLevel + 1 levels are the
    // highest chain that fits. The last case shows that a chain far beyond it gets the same
    // message and does not crash the store.
    const struct
    {
        int nLevels;
        bool bFits;
    } cases[] = {{kMaxNoteLevel, true}, {kMaxNoteLevel + 1, true}, {kMaxNoteLevel + 2, false}, {50000, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.nLevels);
        // The cases share m_folder, so the chain of the case before has to go first; otherwise
        // element 0 would still be the old chain.
        m_folder.DeleteAllNotes();
        m_folder.m_strName = "Deep one";
        BareChain(c.nLevels);
        ByteImage image;
        std::string outcome = StoreOutcome(image);
        if (!c.bFits)
        {
            EXPECT_EQ("The folder \"Deep one\" holds notes more than 1000 levels deep; a document cannot hold them.",
                      outcome);
            // A refused store leaves nothing to load.
            continue;
        }
        ASSERT_EQ("stored", outcome);
        CXMLTree reopened;
        ASSERT_EQ("none", LoadOutcome(image, [&](CArchive& ar) { reopened.Serialize(ar, 5); }));
        EXPECT_EQ(c.nLevels, reopened.GetElements()[0]->GetNoteHeight());
    }
}

TEST_F(NoteDepthTest, TheLoadRefusesNotesAndElementsNestedDeeperThanTheLimit)
{
    // The document's load puts its file's name in place of "The file".
    const char* const kTooDeep =
        "The file is damaged: its notes are nested more than 1000 levels deep, deeper than a document holds.";
    // The same boundary as for the store, counted in nested elements: kMaxNoteLevel + 1 of them
    // put the innermost at level kMaxNoteLevel.
    const struct
    {
        const char* pszName;
        ByteImage image;
        const char* pszOutcome;
    } cases[] = {
        {"notes at every level up to the deepest", NestedNotesRecord(kMaxNoteLevel + 1), "none"},
        {"a note one level deeper", NestedNotesRecord(kMaxNoteLevel + 2), kTooDeep},
        {"50,000 levels", NestedNotesRecord(50000), kTooDeep},
    };
    for (const auto& c : cases)
    {
        // A new folder for each case, so that whatever a refused load left behind cannot touch the
        // next one.
        CXMLTree folder;
        EXPECT_EQ(c.pszOutcome, LoadOutcome(c.image, [&](CArchive& ar) { folder.Serialize(ar, 5); })) << c.pszName;
    }
}

TEST_F(NoteDepthTest, HundredThousandLevelsAreCopiedCountedAndDeletedWithoutRunningOutOfStack)
{
    const int nLevels = 100000;
    std::vector<XMLelement*> chain = BareChain(nLevels);
    XMLelement* pTop = chain.front();
    EXPECT_EQ(nLevels, pTop->GetNoteHeight());
    // The last of 100,000 notes is at level 99,999, and the 99,999 notes counted below the top do
    // not include the top itself.
    EXPECT_EQ(nLevels - 1, m_folder.GetNoteLevel(chain.back()));
    int nNotes = 0;
    EXPECT_EQ(nLevels - 1, pTop->CountNotes(nNotes));
    EXPECT_TRUE(pTop->Contains(chain.back()));
    EXPECT_FALSE(pTop->FitsInDocument());

    // The caller owns the clone. Deleting its top has to free the whole copied chain, again
    // without a stack frame per level.
    XMLelement* pCopy = pTop->Clone();
    EXPECT_EQ(nLevels, pCopy->GetNoteHeight());
    delete pCopy;
    ASSERT_TRUE(m_folder.CopyNote(pTop));
    // The clipboard belongs to the class, not to m_folder, so the copied chain is dropped here and
    // does not wait for the folder to go.
    CXMLTree::ClearNoteClipboard();

    ByteImage image;
    EXPECT_NE("stored", StoreOutcome(image));
    // The listed note, chain[50001], is the child of the one deleted next. DeleteNote has to take
    // the notes below the deleted one out of m_aAllNotes as well, or the list would keep a pointer
    // to a freed note. Notes 0 to 49,999 remain, a height of 50,000.
    m_folder.m_aAllNotes.Add(chain[nLevels / 2 + 1]);
    ASSERT_TRUE(m_folder.DeleteNote(chain[nLevels / 2], NULL));
    EXPECT_EQ(0, m_folder.m_aAllNotes.GetSize());
    EXPECT_EQ(nLevels / 2, pTop->GetNoteHeight());
    m_folder.DeleteAllNotes();
    EXPECT_EQ(0, m_folder.GetElements().GetSize());

    // closing a document: the folder goes with whatever it holds
    CXMLTree* pClosed = new CXMLTree;
    XMLelement* pNote = Note(NULL, "deep");
    pClosed->GetElements().Add(pNote);
    // Starts at 1 because the top note is in the folder already; pNote moves down to the newest
    // note each time.
    for (int i = 1; i < nLevels; ++i)
        pNote = Note(pNote, "deep");
    delete pClosed;
}

namespace
{
std::string Joined(int nNames, const std::string& name, const std::string& separator)
{
    // Joined(3, "n", "/") gives "n/n/n". The first name is set before the loop, so a count below 1
    // still gives one name.
    std::string joined = name;
    for (int i = 1; i < nNames; ++i)
        joined += separator + name;
    return joined;
}

// The note at the path of nNames names, the last of them pszLast, every other "n".
XMLelement* FindByPath(XMLelement* pTop, int nNames, const char* pszLast)
{
    // The first name of the path stands for pTop itself: two names lead to its child, not to its
    // grandchild.
    CStringArray aNames;
    for (int i = 0; i < nNames; ++i)
        aNames.Add(i + 1 < nNames ? "n" : pszLast);
    return CXMLTree::FindNoteByPath(pTop, aNames, 0);
}

// The lines a writer put into a text-mode file, without their line breaks.
std::vector<std::string> WrittenLines(const std::function<void(CStdioFile&)>& pfnWrite)
{
    TempFolder folder;
    std::string strPath = folder / "out.txt";
    {
        // The inner block closes the file before it is read back, so that buffered text has
        // reached the disk. Text mode writes a line break as "\r\n", which the loop below splits
        // on; text after the last break is not returned.
        CStdioFile file(strPath.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::typeText);
        pfnWrite(file);
    }
    std::string strText = TempFolder::ReadFile(strPath);
    std::vector<std::string> lines;
    for (size_t nStart = 0, nEnd; (nEnd = strText.find("\r\n", nStart)) != std::string::npos; nStart = nEnd + 2)
        lines.push_back(strText.substr(nStart, nEnd - nStart));
    return lines;
}
}

TEST_F(NoteDepthTest, PropertiesOnAllLevelsAndTheExportWritersReachTheDeepestLevel)
{
    const int nLevels = kMaxNoteLevel + 1;
    std::vector<XMLelement*> chain = Chain(nLevels);
    XMLelement* pTop = chain.front();
    XMLelement* pDeepest = chain.back();
    // Counted before "hide" is added, so while that property is set a note takes one line more
    // than this.
    const int nNoteLines = 2 + pDeepest->m_properties.GetCount();  // its tags and one line per property

    pTop->AddProperty("hide", "1", TRUE);
    EXPECT_STREQ("1", pDeepest->GetValue("hide"));
    pTop->SetValue("hide", "2", TRUE);
    EXPECT_STREQ("2", pDeepest->GetValue("hide"));
    // Both writers run before RemoveProperty, while "hide" still holds "2" on every level.
    std::vector<std::string> xml = WrittenLines([&](CStdioFile& file) { pTop->WriteXml(file, ""); });
    std::vector<std::string> outline = WrittenLines([&](CStdioFile& file) { pTop->WriteNameOutline(file, ""); });
    pTop->RemoveProperty("hide", TRUE);
    EXPECT_STREQ(NOT_FOUND_VALUE, pDeepest->GetValue("hide"));

    // Two blanks for each level below the top, whose lines are not indented.
    const std::string deepIndent(2 * (nLevels - 1), ' ');
    ASSERT_EQ(static_cast<size_t>(nLevels) * (nNoteLines + 1), xml.size());  // each note's "hide" as well
    EXPECT_EQ("<source>", xml.front());
    EXPECT_EQ("</source>", xml.back());
    const size_t nDeepestOpen = static_cast<size_t>(nLevels - 1) * (nNoteLines - 1);
    EXPECT_EQ(deepIndent + "<source>", xml[nDeepestOpen]);
    EXPECT_EQ(deepIndent + "  <name>n</name>", xml[nDeepestOpen + 2]);
    EXPECT_EQ(deepIndent + "  <hide>2</hide>", xml[nDeepestOpen + nNoteLines - 1]);
    EXPECT_EQ(deepIndent + "</source>", xml[nDeepestOpen + nNoteLines]);

    ASSERT_EQ(static_cast<size_t>(nLevels), outline.size());
    EXPECT_EQ("n", outline.front());
    EXPECT_EQ(deepIndent + "n", outline.back());
}

// Collecting, finding, numbering and resolving paths reach a note at the deepest level.
TEST_F(NoteDepthTest, EveryWalkOfTheNoteTreeReachesTheDeepestLevelWithItsPath)
{
    const int nLevels = kMaxNoteLevel + 1;
    std::vector<XMLelement*> chain = Chain(nLevels);
    XMLelement* pTop = chain.front();
    XMLelement* pDeepest = chain.back();

    CElementArray aNotes;
    CStringArray aPaths;
    pTop->CollectNotes(aNotes, &aPaths, "");
    ASSERT_EQ(nLevels, aNotes.GetSize());
    EXPECT_EQ(pDeepest, aNotes[nLevels - 1]);
    EXPECT_EQ(Joined(nLevels, "n", "/"), std::string(aPaths[nLevels - 1]));

    CFindOptions options;
    // The capital finds notes named "n": the search ignores case unless the options say otherwise.
    options.m_strText = "N";
    CElementArray aFound;
    CStringArray aFoundPaths;
    CIntArray aLines;
    pTop->FindNotes(options, aFound, aFoundPaths, "", &aLines, &m_folder);
    ASSERT_EQ(nLevels, aFound.GetSize());
    EXPECT_EQ(pDeepest, aFound[nLevels - 1]);
    EXPECT_EQ(Joined(nLevels, "n", "\\"), std::string(aFoundPaths[nLevels - 1]));
    EXPECT_EQ(nLevels, aLines.GetSize());

    CElementArray aAncestors;
    ASSERT_TRUE(m_folder.GetAncestors(aAncestors, pDeepest));
    ASSERT_EQ(nLevels, aAncestors.GetSize());
    EXPECT_EQ(pDeepest, aAncestors[0]);
    EXPECT_EQ(pTop, aAncestors[nLevels - 1]);
    // The list runs from the note itself up to the top, so chain[i] is found at nLevels - 1 - i.
    // In a chain of 1000, chain[500] is at 499.
    EXPECT_EQ(chain[nLevels / 2], aAncestors[nLevels - 1 - nLevels / 2]);

    EXPECT_EQ(pDeepest, FindByPath(pTop, nLevels, "n"));
    EXPECT_EQ(chain[1], FindByPath(pTop, 2, "n"));
    // Every name but the last matches here, and a path one name longer than the chain runs out of
    // notes; neither may fall back to the nearest note.
    EXPECT_EQ(NULL, FindByPath(pTop, nLevels, "x"));
    EXPECT_EQ(NULL, FindByPath(pTop, nLevels + 1, "n"));

    // Numbering rewrites the names, so it has to come after the searches for "n". A level adds its
    // own "1." to the prefix: the top becomes "1. n", its child "1.1. n", and the deepest carries
    // nLevels times "1.".
    pTop->NumberNotes("1.");
    EXPECT_EQ("1. n", std::string(pTop->GetValue("name")));
    EXPECT_EQ("1." + Joined(nLevels - 1, "1.", "") + " n", std::string(pDeepest->GetValue("name")));
}

// Beyond the limit, as an outline may hold it before it is flattened, no walk runs out of stack.
TEST_F(NoteDepthTest, WalksOfAHundredThousandLevelsDoNotRunOutOfStack)
{
    const int nLevels = 100000;
    std::vector<XMLelement*> chain = BareChain(nLevels);
    CElementArray aNotes;
    // No paths are collected here. With "bare" and a separator at 5 characters a level, the paths
    // of all 100,000 notes would add up to about 25 billion characters.
    chain.front()->CollectNotes(aNotes, NULL, "");
    EXPECT_EQ(nLevels, aNotes.GetSize());

    CElementArray aAncestors;
    ASSERT_TRUE(m_folder.GetAncestors(aAncestors, chain.back()));
    EXPECT_EQ(nLevels, aAncestors.GetSize());
    EXPECT_EQ(chain.front(), aAncestors[nLevels - 1]);

    CStringArray aNames;
    for (int i = 0; i < nLevels; ++i)
        aNames.Add("bare");
    EXPECT_EQ(chain.back(), CXMLTree::FindNoteByPath(chain.front(), aNames, 0));

    chain.front()->AddProperty("hide", "1", TRUE);
    EXPECT_STREQ("1", chain.back()->GetValue("hide"));
    chain.front()->SetValue("hide", "2", TRUE);
    EXPECT_STREQ("2", chain.back()->GetValue("hide"));
    chain.front()->RemoveProperty("hide", TRUE);
    EXPECT_STREQ(NOT_FOUND_VALUE, chain.back()->GetValue("hide"));
}
