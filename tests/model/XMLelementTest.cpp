/*
 * Checks a single element of the note tree: reading and changing its properties, copying, sorting
 * and numbering its sub-notes, and storing it. An element keeps simple properties in m_properties
 * and child elements in m_aChildren, but both share one order, which ChildNames shows and which
 * storing, loading, cloning and the XML output must keep. A note is an element named "source", and
 * its sub-notes are child elements of that same name. Some properties are also mirrored as small
 * text files in the directory named by the note's "share_path". Tests build their trees with the
 * helpers Note and Prop, and the root is held in a unique_ptr or on the stack.
 */
#include "model/XMLelement.h"
#include "framework/StdioFile.h"
#include "model/ConentNode.h"
#include "model/RTFConentNode.h"
#include "support/ArchiveBytes.h"
#include "support/ModelFixture.h"
#include "support/TempFolder.h"
#include "support/UnwritableShare.h"
#include "app/FolderHelpers.h"

#include <memory>

namespace
{
class ElementTest : public ModelFixture
{
};

// "name=flag;" for each property of that name.
std::string FlagsOf(const XMLelement& element, const char* pszName)
{
    // A property that occurs twice appears twice in the result, so a check such as "color=0;" also
    // proves that there is just one.
    std::string strFlags;
    element.m_properties.ForEach([&](const CString& strName, const CString&, int nFlag) {
        if (strName == pszName)
            strFlags += std::string(strName) + "=" + std::to_string(nFlag) + ";";
    });
    return strFlags;
}

// An element record of version nVersion without children.
CByteImageBuilder& LeafRecord(CByteImageBuilder& image, BYTE nVersion, const char* pszName,
                              const char* pszValue, int nFlag = 0)
{
    // The last number is the child count, and a record with none is loaded as a simple property of
    // its parent. The number before it is ignored by the load.
    return image.Byte(nVersion).Str(pszName).Str(pszValue).Int(nFlag).Int(0).Int(0);
}
}

TEST_F(ElementTest, MissingPropertyReadsAsNotFound)
{
    std::unique_ptr<XMLelement> note(Note(NULL, "A"));
    Prop(note.get(), "description", "");
    Note(note.get(), "child");
    // A missing property reads as a fixed text and not as an empty one, so that an existing
    // property with an empty value can be told apart. Code that uses a value has to compare it
    // with NOT_FOUND_VALUE or ask HasProperty first.
    EXPECT_STREQ("<Not Found>", note->GetValue("password"));
    EXPECT_STREQ("<Not Found>", NOT_FOUND_VALUE);
    EXPECT_STREQ("", note->GetValue("description"));
    EXPECT_STREQ("", note->GetValue("source")); // a sub-note is a child: its value is empty
    EXPECT_STREQ("<Not Found>", note->GetValue("Name")); // names keep their case
    EXPECT_FALSE(note->HasProperty("password"));
    EXPECT_TRUE(note->HasProperty("description"));
    // HasProperty looks at simple properties only, while GetValue also answers for child elements.
    // For a sub-note the two therefore disagree.
    EXPECT_FALSE(note->HasProperty("source"));
}

// Any child counts, in child order: a property, or a child element with children of its
// own, whichever comes first; FindChild finds child elements only.
TEST_F(ElementTest, GetValueTakesTheFirstChildOfThatName)
{
    std::unique_ptr<XMLelement> note(Note(NULL, "A"));
    auto element = [&](const char* pszName, const char* pszValue) {
        XMLelement* pElement = new XMLelement;
        pElement->m_strName = pszName;
        pElement->m_strValue = pszValue;
        Note(pElement, "inside");  // children of its own: no simple property
        // The note takes over the new element; the pointer returned is used only for comparing.
        note->m_aChildren.Add(pElement);
        return pElement;
    };
    // The order of the children is now name, early (property), early (element), late (element),
    // late (property) and the sub-note B. Each name thus exists in both forms, once with the
    // property first and once with the element first.
    Prop(note.get(), "early", "property");
    XMLelement* pEarly = element("early", "element");
    XMLelement* pLate = element("late", "element");
    Prop(note.get(), "late", "property");
    XMLelement* pSub = Note(note.get(), "B");
    EXPECT_STREQ("property", note->GetValue("early"));
    EXPECT_STREQ("element", note->GetValue("late"));
    EXPECT_STREQ("", note->GetValue("source"));
    EXPECT_STREQ("B", pSub->GetValue("name"));
    EXPECT_STREQ("<Not Found>", pSub->GetValue("source")) << "no sub-notes of its own";

    // Skips the property of the same name that stands before it, although GetValue takes that one.
    EXPECT_EQ(pEarly, note->FindChild("early"));
    EXPECT_EQ(pLate, note->FindChild("late"));
    EXPECT_EQ(pSub, note->FindChild("source"));
    EXPECT_EQ(nullptr, note->FindChild("name")) << "a simple property is no element";
    EXPECT_EQ(nullptr, note->FindChild("missing"));
}

TEST_F(ElementTest, SetValueAppendsOrChangesAndMarksTheDocument)
{
    std::unique_ptr<XMLelement> note(Note(NULL, "A"));
    // The name is not there yet, so a property with flag 0 is appended at the end. The next call
    // finds it and changes it in place, without a second entry. Both calls mark the document, one
    // mark each.
    note->SetValue("color", "255");
    EXPECT_EQ("name;color;", ChildNames(*note));
    EXPECT_STREQ("255", note->GetValue("color"));
    EXPECT_EQ("color=0;", FlagsOf(*note, "color"));
    EXPECT_EQ(1, s_nModifiedMarks);

    note->SetValue("color", "0");
    EXPECT_EQ("name;color;", ChildNames(*note));
    EXPECT_STREQ("0", note->GetValue("color"));
    EXPECT_EQ(2, s_nModifiedMarks);
}

TEST_F(ElementTest, SetValueOnAllLevelsReachesEverySubNote)
{
    std::unique_ptr<XMLelement> root(Note(NULL, "Root"));
    XMLelement* pChild = Note(root.get(), "Child");
    XMLelement* pGrandChild = Note(pChild, "GrandChild");
    // The child already has the property and the grandchild does not, so the call on all levels
    // has to change one and add the other.
    Prop(pChild, "readonly", "false");
    root->SetValue("readonly", "true", TRUE);
    EXPECT_STREQ("true", root->GetValue("readonly"));
    EXPECT_STREQ("true", pChild->GetValue("readonly"));
    EXPECT_STREQ("true", pGrandChild->GetValue("readonly"));
    // Without all levels only the first match of this note changes.
    root->SetValue("readonly", "no");
    EXPECT_STREQ("no", root->GetValue("readonly"));
    EXPECT_STREQ("true", pChild->GetValue("readonly"));
}

TEST_F(ElementTest, AddAndRemoveProperty)
{
    std::unique_ptr<XMLelement> note(Note(NULL, "A"));
    EXPECT_TRUE(note->AddProperty("bold", "1"));
    // AddProperty does not look for an existing entry, so the same name can occur twice and
    // GetValue returns the older one. Use SetValue to replace a value. AddProperty also leaves the
    // document unmarked, so a caller that needs the mark must set it.
    EXPECT_TRUE(note->AddProperty("bold", "2"));
    EXPECT_EQ("name;bold;bold;", ChildNames(*note));
    EXPECT_STREQ("1", note->GetValue("bold"));
    EXPECT_EQ(0, s_nModifiedMarks);

    XMLelement* pChild = Note(note.get(), "B");
    Prop(pChild, "bold", "x");
    // Removes both entries of that name, not just the first, but leaves the sub-note's property
    // alone as long as all levels are not asked for.
    EXPECT_TRUE(note->RemoveProperty("bold"));
    EXPECT_EQ("name;B;", ChildNames(*note));
    EXPECT_STREQ("x", pChild->GetValue("bold"));

    note->AddProperty("hide", "", TRUE);
    // An empty string means the property has arrived on the sub-note; without it the result would
    // be "<Not Found>".
    EXPECT_STREQ("", pChild->GetValue("hide"));
    note->RemoveProperty("hide", TRUE);
    EXPECT_FALSE(note->HasProperty("hide"));
    EXPECT_FALSE(pChild->HasProperty("hide"));
}

TEST_F(ElementTest, MirroredPropertiesFollowTheNoteDirectory)
{
    TempFolder folder;
    std::unique_ptr<XMLelement> note(Note(NULL, "A"));
    // The file names are appended directly to this value, so it has to end with a separator.
    Prop(note.get(), "share_path", folder.Path().c_str());

    const struct
    {
        const char* pszProperty;
        const char* pszFile;
    } mirrored[] = {
        {"selected", "Select.txt"},     {"expand", "Expand.txt"},       {"checked", "Check.txt"},
        {"hide", "Hide.txt"},           {"color", "Color.txt"},         {"bk_color", "Bk_Color.txt"},
        {"bold", "Bold.txt"},           {"italic", "Italic.txt"},       {"underlined", "Underlined.txt"},
        {"strikeout", "Strikeout.txt"}, {"grayed", "Grayed.txt"},       {"highlighted", "Highlighted.txt"},
        {"readonly", "ReadOnly.txt"},
    };
    // Each round goes through the life of one mirror file: adding the property writes it, changing
    // the value leaves it alone, and removing the property deletes it. The file can therefore hold
    // an older value than the note.
    for (const auto& m : mirrored)
    {
        note->AddProperty(m.pszProperty, "true");
        EXPECT_EQ("true", TempFolder::ReadFile(folder / m.pszFile)) << m.pszProperty;
        // Changing an existing value does not rewrite the file.
        note->SetValue(m.pszProperty, "false");
        EXPECT_EQ("true", TempFolder::ReadFile(folder / m.pszFile)) << m.pszProperty;
        note->RemoveProperty(m.pszProperty);
        EXPECT_FALSE(FileExists((folder / m.pszFile).c_str())) << m.pszProperty;
    }
    // Not a mirrored property: it is added to the note, but no file is written for it.
    note->AddProperty("description", "d");
    EXPECT_FALSE(FileExists((folder / "description").c_str()));
    // A missing property is added by SetValue, and then written.
    note->SetValue("checked", "false");
    EXPECT_EQ("false", TempFolder::ReadFile(folder / "Check.txt"));
}

// In a directory that takes no file, adding or removing a mirrored property names the first
// file that could not be written or deleted; a mirror file that is not there needs no deleting.
TEST_F(ElementTest, MirrorFilesThatCannotBeWrittenOrDeletedAreNamed)
{
    // Writable() and ReadOnly() lead to the same directory. Files are placed through the first
    // path, and the note is then given the second, through which they can be seen but not changed.
    UnwritableShare share;
    if (!share.Available())
        GTEST_SKIP() << "no read-only directory at " << share.ReadOnly() << " (scripts/test.sh makes one as root)";
    ::CreateDirectoryA((share.Writable() + "00000").c_str(), nullptr);
    // Deleting can fail only if there is a file, so both levels get a Hide.txt. There is no
    // Bold.txt, which makes removing "bold" succeed further down.
    TempFolder::WriteFile(share.Writable() + "Hide.txt", "true");
    TempFolder::WriteFile(share.Writable() + "00000\\Hide.txt", "true");
    std::unique_ptr<XMLelement> note(Note(NULL, "A"));
    XMLelement* pChild = Note(note.get(), "A1");
    Prop(note.get(), "share_path", share.ReadOnly().c_str());
    Prop(pChild, "share_path", (share.ReadOnly() + "00000\\").c_str());
    for (XMLelement* pNote : { note.get(), pChild })
        Prop(pNote, "hide", "true");

    CString strFailed;
    // A failed write returns FALSE and gives the full path of the file, but the property stays on
    // the note.
    EXPECT_FALSE(note->AddProperty("bold", "true", FALSE, &strFailed));
    EXPECT_STREQ((share.ReadOnly() + "Bold.txt").c_str(), strFailed);
    EXPECT_TRUE(note->HasProperty("bold"));  // the refill shows what the disk holds
    // Cleared so that the next check shows that a successful call writes nothing into it.
    strFailed.Empty();
    EXPECT_TRUE(note->RemoveProperty("bold", FALSE, &strFailed));
    EXPECT_STREQ("", strFailed);
    // Fails at the note's own file and still goes on to the sub-note, whose property is gone
    // afterwards. The path is that of the first failure, so the one from the sub-note must not
    // overwrite it.
    EXPECT_FALSE(note->RemoveProperty("hide", TRUE, &strFailed));
    EXPECT_STREQ((share.ReadOnly() + "Hide.txt").c_str(), strFailed) << "the first failure";
    EXPECT_FALSE(pChild->HasProperty("hide"));
    EXPECT_FALSE(note->AddProperty("italic", "true"));  // without asking for the path
    // Read through the writable path: the sub-note's file is still there, so its delete failed as
    // well without being named.
    EXPECT_EQ("true", TempFolder::ReadFile(share.Writable() + "00000\\Hide.txt"));
}

TEST_F(ElementTest, NoteWithoutDirectoryWritesNoMirrorFile)
{
    TempFolder folder;
    char szOld[MAX_PATH];
    GetCurrentDirectoryA(MAX_PATH, szOld);
    // Without a directory in front, a mirror file would land in the current directory. Making the
    // temporary folder the current one means a stray file would be found by the checks below.
    SetCurrentDirectoryA(folder.Path().c_str());
    std::unique_ptr<XMLelement> note(Note(NULL, "old file's note"));
    // The note has no "share_path" at all here, so GetValue gives "<Not Found>", which must not be
    // used as the start of a file name. The second case has the property with an empty value.
    note->AddProperty("selected", "true");
    Prop(note.get(), "share_path", "");
    note->AddProperty("expand", "true");
    // Has to be restored before the test ends, since the current directory belongs to the whole
    // process and the temporary folder is removed afterwards.
    SetCurrentDirectoryA(szOld);
    EXPECT_FALSE(FileExists((folder / "Select.txt").c_str()));
    EXPECT_FALSE(FileExists((folder / "<Not Found>Select.txt").c_str()));
    EXPECT_FALSE(FileExists((folder / "Expand.txt").c_str()));
}

TEST_F(ElementTest, CloneIsDeepAndSharesBodiesOnlyWithoutABodyArray)
{
    std::unique_ptr<XMLelement> note(Note(NULL, "A"));
    // These bodies live on the stack and the source array merely points to them, so neither the
    // array nor a clone may delete them.
    CConentNode body("text of A");
    CRTFConentNode childBody("text of B");
    Prop(note.get(), "content", body.m_sAddressHash, 1);
    XMLelement* pChild = Note(note.get(), "B");
    Prop(pChild, "content", childBody.m_sAddressHash);
    CBodyArray source;
    source.Add(&body);
    source.Add(&childBody);

    // Without arrays the clone keeps the key as it is, so both notes name the same body. That is
    // fine for a short-lived copy, but in one folder it would break the rule that each note has a
    // body of its own.
    std::unique_ptr<XMLelement> shared(note->Clone());
    EXPECT_STREQ(body.m_sAddressHash, shared->GetValue("content"));
    EXPECT_EQ("content=1;", FlagsOf(*shared, "content"));
    shared->SetValue("name", "changed");
    EXPECT_STREQ("A", note->GetValue("name"));
    // The note has a name and a "content" property as well, but only the sub-note counts as a
    // child element.
    ASSERT_EQ(1, shared->m_aChildren.GetSize());
    EXPECT_NE(pChild, shared->m_aChildren[0]);

    CBodyArray copies;
    // Each key is looked up in the source array. The body found is copied with its text and kind,
    // added to the target array, and its new key is written into the clone. The note's own body
    // comes first, then those of its sub-notes. The copies belong to the caller, which is why the
    // test deletes them at the end.
    std::unique_ptr<XMLelement> copy(note->Clone(&copies, &source));
    ASSERT_EQ(2, copies.GetSize());
    EXPECT_STREQ(copies[0]->m_sAddressHash, copy->GetValue("content"));
    EXPECT_STREQ("text of A", copies[0]->m_strText);
    EXPECT_EQ(0, copies[0]->m_nKind);
    EXPECT_STREQ(copies[1]->m_sAddressHash, copy->m_aChildren[0]->GetValue("content"));
    EXPECT_STREQ("text of B", copies[1]->m_strText);
    EXPECT_EQ(2, copies[1]->m_nKind);
    for (int i = 0; i < copies.GetSize(); ++i)
        delete copies[i];
}

TEST_F(ElementTest, CloneOfAKeyNamingNoBodyGetsAnEmptyBody)
{
    std::unique_ptr<XMLelement> note(Note(NULL, "A"));
    // The key matches nothing in the source array, which is empty. The clone must not keep such a
    // key, so it gets a new empty body and that body's key.
    Prop(note.get(), "content", "4242");
    CBodyArray none, copies;
    std::unique_ptr<XMLelement> copy(note->Clone(&copies, &none));
    ASSERT_EQ(1, copies.GetSize());
    EXPECT_STREQ(copies[0]->m_sAddressHash, copy->GetValue("content"));
    EXPECT_STREQ("", copies[0]->m_strText);
    delete copies[0];
}

TEST_F(ElementTest, CountsAndContainment)
{
    std::unique_ptr<XMLelement> root(Note(NULL, "Root"));
    XMLelement* pA = Note(root.get(), "A");
    XMLelement* pA1 = Note(pA, "A1");
    Note(root.get(), "B");
    XMLelement* pOther = new XMLelement;  // an element that is not a note
    pOther->m_strName = "source_like";
    Prop(pOther, "name", "inner");
    root->m_aChildren.Add(pOther);
    int nCounter = 10;
    // The count is added to the counter passed in: 10 plus the three notes A, A1 and B. The note
    // it is called on is not counted, while CountByName does count it and so arrives at 4 for
    // "source".
    EXPECT_EQ(13, root->CountNotes(nCounter));
    nCounter = 0;
    EXPECT_EQ(4, root->CountByName("source", nCounter));
    nCounter = 0;
    // Four notes have a name each, and the fifth is that of the element which is no note.
    // CountByName goes by the name alone and looks into such elements as well.
    EXPECT_EQ(5, root->CountByName("name", nCounter));
    EXPECT_TRUE(root->Contains(root.get()));
    EXPECT_TRUE(root->Contains(pA1));
    EXPECT_FALSE(pA->Contains(root.get()));
    // The element is a direct child, but containment covers notes only. A note does contain
    // itself.
    EXPECT_FALSE(root->Contains(pOther));
}

TEST_F(ElementTest, CollectNotesGivesSlashPaths)
{
    std::unique_ptr<XMLelement> root(Note(NULL, "Root"));
    XMLelement* pA = Note(root.get(), "A");
    Note(pA, "A1");
    Note(root.get(), "B");
    CElementArray notes;
    CStringArray paths;
    // Both arrays are filled in step, so paths[i] belongs to notes[i]. A note comes before its
    // sub-notes, and the starting note is included, which gives four entries here. The array of
    // paths may be left out by passing NULL.
    root->CollectNotes(notes, &paths, "");
    ASSERT_EQ(4, paths.GetSize());
    EXPECT_STREQ("Root", paths[0]);
    EXPECT_STREQ("Root/A", paths[1]);
    EXPECT_STREQ("Root/A/A1", paths[2]);
    EXPECT_STREQ("Root/B", paths[3]);
    EXPECT_EQ(pA, notes[1]);
    CElementArray only;
    pA->CollectNotes(only, NULL, "");
    EXPECT_EQ(2, only.GetSize());
}

TEST_F(ElementTest, CollectContentIdsStartsWithTheNotesOwnBody)
{
    std::unique_ptr<XMLelement> root(Note(NULL, "Root"));
    XMLelement* pA = Note(root.get(), "A");
    Prop(pA, "content", "2");
    Prop(Note(pA, "A1"), "content", "3");
    // Added last, after the sub-note that holds 2 and 3, and still collected first. The order of
    // the result does not depend on where the property stands among the children.
    Prop(root.get(), "content", "1");
    CStringArray keys;
    root->CollectContentIds(keys);
    ASSERT_EQ(3, keys.GetSize());
    EXPECT_STREQ("1", keys[0]);
    EXPECT_STREQ("2", keys[1]);
    EXPECT_STREQ("3", keys[2]);
}

TEST_F(ElementTest, CollectAncestorsInnermostFirst)
{
    std::unique_ptr<XMLelement> root(Note(NULL, "Root"));
    XMLelement* pA = Note(root.get(), "A");
    XMLelement* pA1 = Note(pA, "A1");
    XMLelement* pB = Note(root.get(), "B");
    CElementArray ancestors;
    // The result starts with the note searched for and ends with the one the search was started
    // on, both included. If the note is not found below, the array stays empty.
    EXPECT_TRUE(root->CollectAncestors(ancestors, pA1));
    ASSERT_EQ(3, ancestors.GetSize());
    EXPECT_EQ(pA1, ancestors[0]);
    EXPECT_EQ(pA, ancestors[1]);
    EXPECT_EQ(root.get(), ancestors[2]);
    CElementArray none;
    EXPECT_FALSE(pA->CollectAncestors(none, pB));
    EXPECT_EQ(0, none.GetSize());
}

TEST_F(ElementTest, SortChildNotesMovesOnlyNotes)
{
    std::unique_ptr<XMLelement> root(Note(NULL, "Root"));
    Note(root.get(), "b");
    Prop(root.get(), "checked", "true");
    Note(root.get(), "a");
    // The order before is name, b, checked, a. Only the second and fourth places hold notes, so
    // these two are exchanged and the properties stay where they are.
    root->SortChildNotes("name");
    EXPECT_EQ("name;a;checked;b;", ChildNames(*root));

    std::unique_ptr<XMLelement> dates(Note(NULL, "Dates"));
    // The values are compared as text, which works for dates because they run from year to second
    // with fixed widths. The character '<' has a higher code than the digits, so the note without
    // a date ends up last.
    Prop(Note(dates.get(), "late"), "Create time", "2010/01/02 00:00:00");
    Note(dates.get(), "none");
    Prop(Note(dates.get(), "early"), "Create time", "2009/12/31 23:59:59");
    dates->SortChildNotes("Create time");
    // A note without the property sorts as "<Not Found>", after the digits.
    EXPECT_EQ("name;early;late;none;", ChildNames(*dates));
}

TEST_F(ElementTest, NumberNotesPrefixesEveryLevel)
{
    std::unique_ptr<XMLelement> root(Note(NULL, "Root"));
    XMLelement* pA = Note(root.get(), "A");
    Note(pA, "A1");
    Prop(root.get(), "expand", "true");
    Note(root.get(), "B");
    // Each note gets the prefix, a space and its old name, and passes the prefix plus its own
    // running number and a dot to its sub-notes. Only notes are counted: "expand" stands between A
    // and B, and B is still 1.2.
    root->NumberNotes("1.");
    EXPECT_STREQ("1. Root", root->GetValue("name"));
    EXPECT_STREQ("1.1. A", pA->GetValue("name"));
    EXPECT_STREQ("1.1.1. A1", pA->m_aChildren[0]->GetValue("name"));
    EXPECT_STREQ("1.2. B", root->m_aChildren[1]->GetValue("name"));
}

TEST_F(ElementTest, StoreWritesTheVersionTwoRecord)
{
    std::unique_ptr<XMLelement> note(Note(NULL, "A"));
    Prop(note.get(), "icon", "25", 1);
    ByteImage image = StoreToBytes([&](CArchive& ar) { note->Serialize(ar); });
    CByteImageBuilder expected;
    // The 2 counts the simple properties, which are written as full records with a version byte of
    // their own, in child order. The record has no mark that tells a property from a child
    // element.
    expected.Byte(2).Str("source").Str("").Int(0).Int(0).Int(2);
    LeafRecord(expected, 2, "name", "A");
    LeafRecord(expected, 2, "icon", "25", 1);
    EXPECT_EQ(expected.Image(), image);
}

TEST_F(ElementTest, LoadReadsEveryVersionAndRenumbersOldIcons)
{
    const struct
    {
        BYTE nVersion;
        const char* pszName;
        const char* pszValue;
        const char* pszLoaded;
    } cases[] = {
        {1, "icon", "25", "16"}, {1, "icon", "3", "3"},    {1, "icon", "1", "257"},
        {1, "icon", "", "0"},    {1, "name", "25", "25"},  {2, "icon", "25", "25"},
    };
    for (const auto& c : cases)
    {
        CByteImageBuilder image;
        // The 77 stands where a store writes 0. It must make no difference to the load.
        image.Byte(c.nVersion).Str("source").Str("").Int(0).Int(77).Int(1);
        LeafRecord(image, c.nVersion, c.pszName, c.pszValue, 1);
        XMLelement note;
        ASSERT_EQ("none", LoadOutcome(image.Image(), [&](CArchive& ar) { note.Serialize(ar); }));
        EXPECT_EQ(0, note.m_aChildren.GetSize());
        EXPECT_STREQ(c.pszLoaded, note.GetValue(c.pszName)) << int(c.nVersion) << " " << c.pszName << "=" << c.pszValue;
        EXPECT_EQ(std::string(c.pszName) + "=1;", FlagsOf(note, c.pszName));
    }
}

TEST_F(ElementTest, StoreAndLoadRoundTrip)
{
    std::unique_ptr<XMLelement> root(Note(NULL, "Root"));
    // 300 characters are more than a length of one byte can express, so this covers long strings.
    // The byte E9 in the sub-note's name checks that characters beyond ASCII come back unchanged,
    // and "hide" that an empty value is kept.
    Prop(root.get(), "description", std::string(300, 'd').c_str());
    XMLelement* pA = Note(root.get(), "A \xE9");
    Prop(pA, "hide", "");
    Prop(root.get(), "selected", "true", 1);
    ByteImage image = StoreToBytes([&](CArchive& ar) { root->Serialize(ar); });
    XMLelement loaded;
    LoadFromBytes(image, [&](CArchive& ar) { loaded.Serialize(ar); });
    // Storing the loaded element again and comparing the bytes covers names, values, flags and
    // order in one step.
    EXPECT_EQ(image, StoreToBytes([&](CArchive& ar) { loaded.Serialize(ar); }));
    EXPECT_EQ(std::string(300, 'd'), std::string(loaded.GetValue("description")));
    EXPECT_STREQ("A \xE9", loaded.m_aChildren[0]->GetValue("name"));
}

TEST_F(ElementTest, PropertiesKeepTheirPlaceAmongSubNotesThroughSaveLoadCopyAndXml)
{
    std::unique_ptr<XMLelement> root(Note(NULL, "Root"));
    Note(root.get(), "A");
    // Added between the two sub-notes. Properties and child elements are held in separate
    // containers, so their common order must be kept track of as well, and each way of copying the
    // note has to carry it over.
    root->AddProperty("expand", "true");
    Note(root.get(), "B");
    root->SetValue("name", "Top");  // a changed value keeps its place
    ASSERT_EQ("name;A;expand;B;", ChildNames(*root));

    ByteImage image = StoreToBytes([&](CArchive& ar) { root->Serialize(ar); });
    XMLelement loaded;
    LoadFromBytes(image, [&](CArchive& ar) { loaded.Serialize(ar); });
    EXPECT_EQ("name;A;expand;B;", ChildNames(loaded));
    EXPECT_EQ(image, StoreToBytes([&](CArchive& ar) { loaded.Serialize(ar); }));
    std::unique_ptr<XMLelement> copy(loaded.Clone());
    EXPECT_EQ(image, StoreToBytes([&](CArchive& ar) { copy->Serialize(ar); }));

    TempFolder folder;
    std::string strPath = folder / "tree.xml";
    {
        // The inner block closes the file before it is read back below.
        CStdioFile file(strPath.c_str(), CFile::modeCreate | CFile::modeWrite);
        loaded.WriteXml(file, "");
    }
    // Sub-notes are nested elements indented by two more spaces per level, and "expand" appears
    // between them just as in the tree.
    EXPECT_EQ("<source>\r\n  <name>Top</name>\r\n  <source>\r\n    <name>A</name>\r\n  </source>\r\n"
              "  <expand>true</expand>\r\n  <source>\r\n    <name>B</name>\r\n  </source>\r\n</source>\r\n",
              TempFolder::ReadFile(strPath));
}

TEST_F(ElementTest, DamagedRecordsThrowTheArchiveException)
{
    CByteImageBuilder deep;
    // Each record announces one child, which is the next record. The nesting limit of 1000 is
    // reached long before the 5000 records run out, so the load must stop with the text about the
    // depth and not with the archive exception.
    for (int i = 0; i < 5000; ++i)
        deep.Byte(2).Str("source").Str("").Int(0).Int(0).Int(1);

    const struct
    {
        const char* pszName;
        ByteImage image;
        const char* pszOutcome;
    } cases[] = {
        {"negative count", CByteImageBuilder().Byte(2).Str("a").Str("").Int(0).Int(0).Int(-1).Image(), "archive"},
        {"count beyond the data", CByteImageBuilder().Byte(2).Str("a").Str("").Int(0).Int(0)
                                      .Int(0x7FFFFFFF).Image(), "archive"},
        {"newer version", CByteImageBuilder().Byte(3).Str("a").Str("").Int(0).Int(0).Int(0).Image(), "archive"},
        // the depth is named; the document's load names the file
        {"nesting without end", deep.Image(),
         "The file is damaged: its notes are nested more than 1000 levels deep, deeper than a document holds."},
    };
    for (const auto& c : cases)
    {
        XMLelement element;
        EXPECT_EQ(c.pszOutcome, LoadOutcome(c.image, [&](CArchive& ar) { element.Serialize(ar); })) << c.pszName;
    }
}

TEST_F(ElementTest, EveryTruncationOfARecordThrowsTheArchiveException)
{
    // The sub-note with its icon makes the record nested, so the cuts also hit the inside of a
    // child and of its properties.
    std::unique_ptr<XMLelement> root(Note(NULL, "Root"));
    Prop(Note(root.get(), "A"), "icon", "5");
    ByteImage whole = StoreToBytes([&](CArchive& ar) { root->Serialize(ar); });
    for (size_t nLength = 0; nLength < whole.size(); ++nLength)
    {
        // A new element for each length, so that one broken load cannot affect the next and its
        // partly filled tree is destroyed as well.
        XMLelement element;
        ByteImage part(whole.begin(), whole.begin() + nLength);
        EXPECT_EQ("archive", LoadOutcome(part, [&](CArchive& ar) { element.Serialize(ar); }))
            << "length " << nLength;
    }
}
