/*
 * Checks how a folder of notes is built, edited, stored to bytes and loaded back. Notes and bodies
 * live in two lists of the folder, GetElements() and m_aBodies, joined by a text key: a note's
 * "content" value equals the m_sAddressHash of its body. Since that key is made from the body's
 * address, a load has to give the bodies new keys and rewrite the notes, which ExpectBodiesLinked
 * verifies. Many load tests put a record together by hand with CByteImageBuilder, so the field
 * order in the helpers below is the file format. Other tests store a folder, load the bytes into a
 * second one and compare the two.
 */
#include "model/XMLTree.h"
#include "model/ConentNode.h"
#include "model/HTMLConentNode.h"
#include "model/RTFConentNode.h"
#include "support/ArchiveBytes.h"
#include "support/ModelFixture.h"
#include "support/TempFolder.h"
#include "model/ElementWalk.h"

#include <memory>

namespace
{
class FolderTest : public ModelFixture
{
};

// "name=flag;" for each property.
std::string PropertyFlags(const XMLelement& note)
{
    // Properties come out in the order ForEach visits them, so comparing the string checks order,
    // names and flags at once.
    std::string strFlags;
    note.m_properties.ForEach([&](const CString& strName, const CString&, int nFlag) {
        strFlags += std::string(strName) + "=" + std::to_string(nFlag) + ";";
    });
    return strFlags;
}

// Every note's "content" names exactly one body of the folder, and every body's
// key is its own address.
void ExpectBodiesLinked(const CXMLTree& folder, const CElementArray& notes)
{
    // Recurses through the sub-notes, while the bodies stay in one flat list for the whole folder.
    // That is why the same folder is handed down and each call searches the full m_aBodies. Two
    // bodies with the same key fail here just as a missing body does, because the count has to be
    // exactly 1.
    for (int i = 0; i < notes.GetSize(); ++i)
    {
        const XMLelement* pNote = notes[i];
        if (!pNote->IsNote())
            continue;
        int nMatches = 0;
        for (int j = 0; j < folder.m_aBodies.GetSize(); ++j)
            if (folder.m_aBodies[j]->m_sAddressHash == pNote->GetValue("content"))
                ++nMatches;
        EXPECT_EQ(1, nMatches) << pNote->GetValue("name");
        ExpectBodiesLinked(folder, pNote->m_aChildren);
    }
    for (int j = 0; j < folder.m_aBodies.GetSize(); ++j)
        EXPECT_STREQ(CBaseContentNode::MakeAddressKey(folder.m_aBodies[j]),
                     folder.m_aBodies[j]->m_sAddressHash);
}

// With container version 5 the record begins with its own version number. Containers 1 to 3 have
// no such number and the container version stands for it, as LoadReadsEveryOlderVersion shows.
void LoadFolder(CXMLTree& folder, const ByteImage& image, int nContainerVersion = 5)
{
    LoadFromBytes(image, [&](CArchive& ar) { folder.Serialize(ar, nContainerVersion); });
}

// Items 6 and on of a folder record of the given version.
CByteImageBuilder& FolderTail(CByteImageBuilder& image, int nVersion)
{
    // The conditions add up, because a newer record keeps the older fields and appends its own.
    // Version 8, for example, has the name, the icon, the share flag with its path and the two
    // scroll positions, and stops there. The order must stay as it is, since the record has no
    // field names to find a value by.
    if (nVersion > 2) image.Str("Loaded");
    if (nVersion > 3) image.Int(25);
    if (nVersion > 6) image.Byte(1).Str("C:\\Share\\");
    if (nVersion > 7) image.Int(11).Int(22);
    // The value 5 is neither 0 nor 1 on purpose: the load must turn any such flag into 1.
    if (nVersion > 8) image.Byte(5);
    if (nVersion > 9) image.Str("about");
    if (nVersion > 10) image.Byte(0).Dword(0x00123456);
    if (nVersion > 11) image.Byte(1);
    if (nVersion > 12) image.Int(3);
    return image;
}

// A note element record with a name and a "content" key.
CByteImageBuilder& NoteRecord(CByteImageBuilder& image, const char* pszName, const char* pszKey,
                              int nSubNotes = 0)
{
    // An element record is its version, name, value, flag, a number that the load ignores, and the
    // count of child records that follow. Simple properties count as children here, hence the 2
    // for "name" and "content". A caller that passes nSubNotes must append that many note records
    // itself right after this call.
    image.Byte(2).Str("source").Str("").Int(0).Int(0).Int(2 + nSubNotes);
    image.Byte(2).Str("name").Str(pszName).Int(1).Int(0).Int(0);
    image.Byte(2).Str("content").Str(pszKey).Int(1).Int(0).Int(0);
    return image;
}
}

TEST_F(FolderTest, NewFolderHasItsDefaults)
{
    // The constructor already makes one note and its body, so a folder is not empty when a test
    // starts. Later counts build on this, such as 1 + 3 bodies after three inserts.
    CXMLTree folder;
    EXPECT_STREQ("Folder #1", folder.m_strName);
    EXPECT_EQ(47, folder.m_nIcon);
    EXPECT_EQ(0, folder.m_bShared);
    EXPECT_EQ(0, folder.m_bShowHidden);
    EXPECT_STREQ("", folder.m_strSharePath);
    EXPECT_STREQ("", folder.m_strDescription);
    EXPECT_EQ(1, folder.m_bDefaultBkColor);
    EXPECT_EQ(GetSysColor(COLOR_WINDOW), folder.m_clrBackground);
    EXPECT_EQ(0, folder.m_bAutoCalendar);
    EXPECT_EQ(0, folder.m_nAutoCalCount);
    EXPECT_EQ(0, folder.m_nHScrollPos);
    EXPECT_EQ(0, folder.m_nVScrollPos);
    EXPECT_EQ(nullptr, folder.m_pCurrentNote);
    EXPECT_EQ(nullptr, folder.m_pCurrentBody);
    ASSERT_EQ(1, folder.GetElements().GetSize());
    ASSERT_EQ(1, folder.m_aBodies.GetSize());
    const XMLelement* pNote = folder.GetElements()[0];
    EXPECT_STREQ("Note #1", pNote->GetValue("name"));
    EXPECT_STREQ("2", pNote->GetValue("type"));
    EXPECT_EQ(2, folder.m_aBodies[0]->m_nKind);
    EXPECT_EQ(folder.m_aBodies[0], folder.GetNoteBody(pNote));
}

TEST_F(FolderTest, NewNoteUsesTheDefaultIconSetting)
{
    // Must be set before the folder is constructed, because the constructor creates "Note #1" and
    // takes its icon from this hook.
    CModelHooks::pfnGetDefaultIcon = [] { return 33; };
    CXMLTree folder;
    EXPECT_STREQ("33", folder.GetElements()[0]->GetValue("icon"));
}

TEST_F(FolderTest, CreateNoteMakesItsPropertiesInOrderAndItsBody)
{
    CXMLTree folder;
    // Counting starts after the constructor, so the check further down covers the CreateNote calls
    // alone.
    s_nModifiedMarks = 0;
    const struct
    {
        int nType;
        const char* pszKindClass;
    } cases[] = {{0, typeid(CConentNode).name()}, {1, typeid(CHTMLConentNode).name()},
                 {2, typeid(CRTFConentNode).name()}};
    for (const auto& c : cases)
    {
        // CreateNote hands back a note that is in no list yet, so the test owns and deletes it.
        // The body is different: it has already been added to the folder's m_aBodies, which is why
        // GetNoteBody finds it for a note outside the tree.
        std::unique_ptr<XMLelement> note(folder.CreateNote("N", c.nType, "body", 7, FALSE, ""));
        EXPECT_EQ("share_path=1;name=1;type=1;description=1;password=1;Create time=1;Modificate time=1;icon=1;"
                  "scroll_pos=1;curline=1;content=1;",
                  PropertyFlags(*note));
        EXPECT_EQ(0, note->m_aChildren.GetSize());
        EXPECT_STREQ("7", note->GetValue("icon"));
        EXPECT_STREQ("0", note->GetValue("scroll_pos"));
        // A time such as "2009/12/31 23:59:59" has 10 + 1 + 8 = 19 characters, with the first
        // slash at index 4. The year comes first, so sorting these values as text sorts them by
        // time.
        EXPECT_EQ(19, note->GetValue("Create time").GetLength());
        EXPECT_EQ('/', note->GetValue("Create time")[4]);
        CBaseContentNode* pBody = folder.GetNoteBody(note.get());
        ASSERT_NE(nullptr, pBody);
        EXPECT_STREQ(c.pszKindClass, typeid(*pBody).name());
        EXPECT_STREQ("body", pBody->m_strText);
    }
    EXPECT_EQ(0, s_nModifiedMarks);

    int nBodies = static_cast<int>(folder.m_aBodies.GetSize());
    // Type 5 has no body class. The note is still made, but it gets no "content" property and
    // nothing is added to m_aBodies.
    std::unique_ptr<XMLelement> other(folder.CreateNote("N", 5, "", 0, FALSE, ""));
    EXPECT_FALSE(other->HasProperty("content"));
    EXPECT_EQ(nBodies, folder.m_aBodies.GetSize());
}

TEST_F(FolderTest, SharedFolderNoteReadsItsDirectoryFiles)
{
    TempFolder dir;
    // The file names have to match what the folder looks for letter by letter, this spelling
    // included; with another one the description would not be found.
    TempFolder::WriteFile(dir / "Describtion.txt", "desc");
    TempFolder::WriteFile(dir / "PasswordProtect.txt", "pw");
    TempFolder::WriteFile(dir / "Icon.txt", "12");
    TempFolder::WriteFile(dir / "Check.txt", "true");
    TempFolder::WriteFile(dir / "Content.rtf", "{\\rtf1 shared}");
    CXMLTree folder;
    folder.m_bShared = 1;
    s_nModifiedMarks = 0;
    std::string strContent = dir.Path() + "Content.rtf";
    // The note's directory is taken from the path of the content file by cutting off the file
    // name. What the files in it hold wins over the arguments: the icon becomes 12 although 3 is
    // passed, and the text comes from Content.rtf although an empty one is passed.
    std::unique_ptr<XMLelement> note(folder.CreateNote("S", 2, "", 3, TRUE, strContent.c_str()));
    EXPECT_STREQ(dir.Path().c_str(), note->GetValue("share_path"));
    EXPECT_STREQ("desc", note->GetValue("description"));
    EXPECT_STREQ("pw", note->GetValue("password"));
    EXPECT_STREQ("12", note->GetValue("icon"));
    EXPECT_STREQ("true", note->GetValue("checked"));
    // An unshared note is created without marking the document, as the test above shows, so these
    // marks come from reading the directory.
    EXPECT_EQ(3, s_nModifiedMarks);
    CBaseContentNode* pBody = folder.GetNoteBody(note.get());
    ASSERT_NE(nullptr, pBody);
    EXPECT_STREQ("{\\rtf1 shared}", pBody->GetText());

    TempFolder empty;
    std::string strOther = empty.Path() + "Content.rtf";
    // With no Icon.txt the icon is empty and does not fall back to the 3 passed in. A missing
    // Check.txt adds no "checked" property at all.
    std::unique_ptr<XMLelement> bare(folder.CreateNote("T", 0, "", 3, TRUE, strOther.c_str()));
    EXPECT_STREQ("", bare->GetValue("icon"));
    EXPECT_FALSE(bare->HasProperty("checked"));
}

TEST_F(FolderTest, InsertNoteBeforeAfterOrNowhere)
{
    CXMLTree folder;
    s_nModifiedMarks = 0;
    XMLelement* pFirst = folder.GetElements()[0];
    // The top level grows from [first] to [first, after] and then to [before, first, after]. The
    // first of the two flags chooses the side of the reference note. With a parent and no
    // reference note, the new note goes to the end of the parent's children.
    XMLelement* pAfter = folder.InsertNote("after", NULL, pFirst, 0, 0, "", FALSE, FALSE, "");
    XMLelement* pBefore = folder.InsertNote("before", NULL, pFirst, 0, 0, "", TRUE, FALSE, "");
    XMLelement* pChild = folder.InsertNote("child", pFirst, NULL, 1, 0, "", FALSE, FALSE, "");
    ASSERT_EQ(3, folder.GetElements().GetSize());
    EXPECT_EQ(pBefore, folder.GetElements()[0]);
    EXPECT_EQ(pFirst, folder.GetElements()[1]);
    EXPECT_EQ(pAfter, folder.GetElements()[2]);
    EXPECT_EQ(pChild, pFirst->m_aChildren[pFirst->m_aChildren.GetSize() - 1]);
    EXPECT_EQ(3, s_nModifiedMarks);
    EXPECT_EQ(4, folder.m_aBodies.GetSize());

    // An element outside the folder gives no position to insert at. The call must then return null
    // and leave nothing behind: no note, no extra body and no modified mark.
    XMLelement stranger;
    EXPECT_EQ(nullptr, folder.InsertNote("lost", NULL, &stranger, 2, 0, "", FALSE, FALSE, ""));
    EXPECT_EQ(3, folder.GetElements().GetSize());
    EXPECT_EQ(4, folder.m_aBodies.GetSize());
    EXPECT_EQ(3, s_nModifiedMarks);
}

TEST_F(FolderTest, AddNoteFollowsTheLastNoteOfEachLevel)
{
    CXMLTree folder;
    // A level can be filled only if the last note one level up exists. At the start there is just
    // "Note #1" on level 0, so level 1 works and level 2 fails.
    EXPECT_FALSE(folder.AddNote(2, "too deep", 0, "", FALSE, ""));
    EXPECT_TRUE(folder.AddNote(1, "A1", 0, "", FALSE, ""));
    EXPECT_TRUE(folder.AddNote(2, "A1a", 0, "", FALSE, ""));
    EXPECT_TRUE(folder.AddNote(0, "B", 0, "", FALSE, ""));
    // "A1" is still a level 1 note under "Note #1", but the search follows last children only. The
    // last top-level note is now "B", which has no sub-note yet, so level 2 has no parent.
    EXPECT_FALSE(folder.AddNote(2, "no parent", 0, "", FALSE, ""));
    EXPECT_TRUE(folder.AddNote(1, "B1", 0, "", FALSE, ""));

    const CElementArray& roots = folder.GetElements();
    ASSERT_EQ(2, roots.GetSize());
    XMLelement* pA1 = FirstSubNote(roots[0]);
    ASSERT_NE(nullptr, pA1);
    EXPECT_STREQ("A1", pA1->GetValue("name"));
    EXPECT_STREQ("A1a", FirstSubNote(pA1)->GetValue("name"));
    // Properties such as "name" are not held in m_aChildren, so the count is 1 although the note
    // has many properties.
    ASSERT_EQ(1, roots[1]->m_aChildren.GetSize());
    EXPECT_STREQ("B1", FirstSubNote(roots[1])->GetValue("name"));

    CXMLTree empty;
    // GetElements returns the folder's own list, not a copy. The note has to be deleted first,
    // because RemoveAll drops the pointers without freeing what they point to.
    CElementArray& emptyRoots = empty.GetElements();
    delete emptyRoots[0];
    emptyRoots.RemoveAll();
    EXPECT_FALSE(empty.AddNote(1, "nowhere", 0, "", FALSE, ""));
    EXPECT_TRUE(empty.AddNote(0, "first", 0, "", FALSE, ""));
}

// Level 0 is the top level, which has no parent note; each level above goes one last child down.
TEST_F(FolderTest, LastNoteAtLevelWalksTheLastChildren)
{
    CXMLTree folder;  // "Note #1"
    ASSERT_TRUE(folder.AddNote(1, "A", 0, "", FALSE, ""));
    ASSERT_TRUE(folder.AddNote(1, "B", 0, "", FALSE, ""));
    ASSERT_TRUE(folder.AddNote(2, "B1", 0, "", FALSE, ""));
    const struct
    {
        // The tree is "Note #1" with A and B, and B1 below B. The level means the same as in
        // AddNote, and the result is the note that a new note of that level would go under: level
        // 2 gives B, where B1 was added with level 2. Level 4 finds nothing, as B1 has no
        // sub-note.
        int nLevel;
        const char* pszName;  // nullptr: no note
    } cases[] = { { -1, nullptr }, { 0, nullptr }, { 1, "Note #1" }, { 2, "B" }, { 3, "B1" }, { 4, nullptr } };
    for (const auto& c : cases) {
        XMLelement* pNote = folder.GetLastNoteAtLevel(c.nLevel);
        if (!c.pszName)
            EXPECT_EQ(nullptr, pNote) << "level " << c.nLevel;
        else {
            ASSERT_NE(nullptr, pNote) << "level " << c.nLevel;
            EXPECT_STREQ(c.pszName, pNote->GetValue("name")) << "level " << c.nLevel;
        }
    }
}

TEST_F(FolderTest, NoteBodyIsFoundOnlyAmongTheFoldersBodies)
{
    CXMLTree folder, other;
    XMLelement* pNote = folder.GetElements()[0];
    EXPECT_EQ(folder.m_aBodies[0], folder.GetNoteBody(pNote));

    // A key may look like a number, but it must be compared with the keys in m_aBodies and not be
    // turned back into a pointer. The list covers an empty key, zero, an address that belongs to
    // no body, a negative number, plain text and the largest unsigned 64-bit value.
    const char* damagedKeys[] = {"", "0", "12345", "-1", "garbage", "18446744073709551615"};
    for (const char* pszKey : damagedKeys)
    {
        pNote->SetValue("content", pszKey);
        EXPECT_EQ(nullptr, folder.GetNoteBody(pNote)) << pszKey;
    }
    // This key belongs to a living body, only in another folder. Finding it would join a note to a
    // body that is destroyed along with that other folder.
    pNote->SetValue("content", other.m_aBodies[0]->m_sAddressHash);
    EXPECT_EQ(nullptr, folder.GetNoteBody(pNote));
    // Starts at a value that is neither a valid result nor -1, so the check proves that a failed
    // search sets the index itself.
    int nIndex = 7;
    EXPECT_EQ(nullptr, folder.FindContentNode(other.m_aBodies[0]->m_sAddressHash, nIndex));
    EXPECT_EQ(-1, nIndex);
    EXPECT_EQ(nullptr, folder.GetNoteBody(NULL));
}

TEST_F(FolderTest, RemapOldIconTable)
{
    // Each pair is an old icon number and the one expected for it. Numbers without a new place
    // come back unchanged, such as 3, 31, 162 and -1. The pair 25 and 16 is the one the load tests
    // rely on.
    const int cases[][2] = {{0, 0},     {1, 257},  {2, 136},  {3, 3},     {25, 16},
                            {31, 31},   {45, 4},   {60, 1},   {161, 151}, {162, 162},
                            {-1, -1},   {157, 147}};
    for (const auto& c : cases)
        EXPECT_EQ(c[1], CXMLTree::RemapOldIcon(c[0])) << c[0];
}

TEST_F(FolderTest, StoreWritesTheVersion13Record)
{
    CXMLTree folder;
    XMLelement* pNote = folder.GetElements()[0];
    CBaseContentNode* pBody = folder.m_aBodies[0];
    pBody->m_strText = "T";
    folder.m_clrBackground = 0x00ABCDEF;
    // Any value other than 0 is stored as the byte 1, which the expected record has after the two
    // scroll positions.
    folder.m_bShowHidden = 9;
    // Taken before the folder is stored and then expected inside its record byte for byte, so
    // storing the folder must not alter the note or its key.
    ByteImage noteImage = StoreToBytes([&](CArchive& ar) { pNote->Serialize(ar); });

    ByteImage image = StoreToBytes([&](CArchive& ar) { folder.Serialize(ar, 5); });
    CByteImageBuilder expected;
    // Version 13, one body, and that body's kind. The kind stands in front of the body record so
    // that a load knows which class to create, and it appears once more inside the record after
    // the key.
    expected.Int(13).Int(1).Int(2);
    expected.Byte(2).Str(std::string(pBody->m_sAddressHash)).Int(2).Byte(0).Str("").Byte(1).Str("T");
    expected.Int(1).Bytes(noteImage);
    expected.Str("Folder #1").Int(47).Byte(0).Str("").Int(0).Int(0).Byte(1).Str("").Byte(1)
        .Dword(0x00ABCDEF).Byte(0).Int(0);
    EXPECT_EQ(expected.Image(), image);
    EXPECT_STREQ(pBody->m_sAddressHash, pNote->GetValue("content"));
    // The mark has to be cleared again at the end of a store. If it stayed set, the next store of
    // the same folder would throw, as ABodyTwiceInTheArrayStopsTheStoreOnlyOnce shows.
    EXPECT_EQ(0, pBody->m_bAlreadySaved);
}

TEST_F(FolderTest, StoreAndLoadRestoreEveryFieldAndRelinkTheBodies)
{
    CXMLTree folder;
    // The values differ from the defaults of a new folder, so a field that is not stored or not
    // loaded shows up as its default in the checks below.
    folder.m_strName = "Work";
    folder.m_nIcon = 12;
    folder.m_bShared = 1;
    folder.m_strSharePath = "D:\\S\\";
    folder.m_nHScrollPos = 3;
    folder.m_nVScrollPos = 4;
    folder.m_bShowHidden = 1;
    folder.m_strDescription = "desc";
    folder.m_bDefaultBkColor = 0;
    folder.m_clrBackground = RGB(1, 2, 3);
    folder.m_bAutoCalendar = 1;
    folder.m_nAutoCalCount = 5;
    folder.m_aBodies[0]->m_strText = "first";
    folder.AddNote(1, "child", 0, "plain", FALSE, "");
    folder.AddNote(0, "html", 1, "<p>", TRUE, "rel\\x.html");

    ByteImage image = StoreToBytes([&](CArchive& ar) { folder.Serialize(ar, 5); });
    CXMLTree loaded;
    s_nModifiedMarks = 0;
    LoadFolder(loaded, image);
    EXPECT_STREQ("Work", loaded.m_strName);
    EXPECT_EQ(12, loaded.m_nIcon);
    EXPECT_EQ(1, loaded.m_bShared);
    EXPECT_STREQ("D:\\S\\", loaded.m_strSharePath);
    EXPECT_EQ(3, loaded.m_nHScrollPos);
    EXPECT_EQ(4, loaded.m_nVScrollPos);
    EXPECT_EQ(1, loaded.m_bShowHidden);
    EXPECT_STREQ("desc", loaded.m_strDescription);
    EXPECT_EQ(0, loaded.m_bDefaultBkColor);
    EXPECT_EQ(RGB(1, 2, 3), loaded.m_clrBackground);
    EXPECT_EQ(1, loaded.m_bAutoCalendar);
    EXPECT_EQ(5, loaded.m_nAutoCalCount);
    // Loading marks the document as modified; the number of marks is left open.
    EXPECT_GT(s_nModifiedMarks, 0);

    // The second folder had a note and a body of its own from its constructor. The load must
    // replace them, otherwise there would be 3 notes and 4 bodies here.
    ASSERT_EQ(2, loaded.GetElements().GetSize());
    ASSERT_EQ(3, loaded.m_aBodies.GetSize());
    ExpectBodiesLinked(loaded, loaded.GetElements());
    const XMLelement* pFirst = loaded.GetElements()[0];
    EXPECT_STREQ("first", loaded.GetNoteBody(pFirst)->m_strText);
    EXPECT_STREQ("plain", loaded.GetNoteBody(FirstSubNote(pFirst))->m_strText);
    CBaseContentNode* pHtml = loaded.GetNoteBody(loaded.GetElements()[1]);
    EXPECT_EQ(1, pHtml->m_nKind);
    EXPECT_EQ(1, pHtml->m_bLinked);
    EXPECT_STREQ("rel\\x.html", pHtml->m_strFilePath);

    // A second store of the loaded folder gives the same record but for the keys.
    ByteImage again = StoreToBytes([&](CArchive& ar) { loaded.Serialize(ar, 5); });
    // Only the sizes are compared, because the loaded bodies have other addresses and so other
    // keys than those in the first record.
    EXPECT_EQ(image.size(), again.size());
}

TEST_F(FolderTest, LoadReadsEveryOlderVersion)
{
    for (int nVersion = 1; nVersion <= 13; ++nVersion)
    {
        CByteImageBuilder image;
        // Versions 1 to 3 are passed as the container version and have no number in the record.
        // From 4 on the container is 5 and the record starts with its own version.
        int nContainer = nVersion < 4 ? nVersion : 5;
        if (nContainer >= 4)
            image.Int(nVersion);
        image.Int(1);
        // Version 1 has no kind in front of a body, so such a body is loaded as kind 0. From
        // version 2 on the kind is there, here 1.
        if (nVersion > 1)
            image.Int(1);
        image.Byte(1).Str("555").Int(nVersion > 1 ? 1 : 0).Byte(1).Str("old text");
        image.Int(1);
        NoteRecord(image, "N", "555");
        FolderTail(image, nVersion);

        CXMLTree folder;
        ASSERT_EQ("none", LoadOutcome(image.Image(), [&](CArchive& ar) {
                      folder.Serialize(ar, nContainer);
                  })) << "version " << nVersion;
        ASSERT_EQ(1, folder.m_aBodies.GetSize());
        EXPECT_EQ(nVersion > 1 ? 1 : 0, folder.m_aBodies[0]->m_nKind) << nVersion;
        EXPECT_STREQ("old text", folder.m_aBodies[0]->m_strText);
        ASSERT_EQ(1, folder.GetElements().GetSize());
        EXPECT_EQ(folder.m_aBodies[0], folder.GetNoteBody(folder.GetElements()[0]));

        EXPECT_STREQ(nVersion > 2 ? "Loaded" : "Folder #1", folder.m_strName) << nVersion;
        // Versions 4 and 5 stored an icon of the old numbering, so 25 is loaded as 16. From
        // version 6 on the number is taken as it is, and before version 4 there is none, which
        // leaves the default 47.
        int nIcon = nVersion > 5 ? 25 : (nVersion > 3 ? 16 : 47);
        EXPECT_EQ(nIcon, folder.m_nIcon) << nVersion;
        EXPECT_EQ(nVersion > 6 ? 1 : 0, folder.m_bShared) << nVersion;
        EXPECT_STREQ(nVersion > 6 ? "C:\\Share\\" : "", folder.m_strSharePath) << nVersion;
        EXPECT_EQ(nVersion > 7 ? 11 : 0, folder.m_nHScrollPos) << nVersion;
        EXPECT_EQ(nVersion > 7 ? 22 : 0, folder.m_nVScrollPos) << nVersion;
        EXPECT_EQ(nVersion > 8 ? 1 : 0, folder.m_bShowHidden) << nVersion;
        EXPECT_STREQ(nVersion > 9 ? "about" : "", folder.m_strDescription) << nVersion;
        EXPECT_EQ(nVersion > 10 ? 0 : 1, folder.m_bDefaultBkColor) << nVersion;
        EXPECT_EQ(nVersion > 10 ? 0x00123456u : GetSysColor(COLOR_WINDOW), folder.m_clrBackground);
        EXPECT_EQ(nVersion > 11 ? 1 : 0, folder.m_bAutoCalendar) << nVersion;
        EXPECT_EQ(nVersion > 12 ? 3 : 0, folder.m_nAutoCalCount) << nVersion;
    }
}

TEST_F(FolderTest, NotesSharingAStoredKeyGetBodiesOfTheirOwn)
{
    CByteImageBuilder image;
    // One body with the key 900 and three notes: two name that body, and the third names 901,
    // which does not exist. A note must not share its body with another, so the load ends with
    // three bodies. The second note gets one with the same text, the third an empty one.
    image.Int(13).Int(1).Int(0).Byte(2).Str("900").Int(0).Byte(0).Str("").Byte(1).Str("shared");
    image.Int(3);
    NoteRecord(image, "one", "900");
    NoteRecord(image, "two", "900");
    NoteRecord(image, "lost", "901");
    FolderTail(image, 13);
    CXMLTree folder;
    LoadFolder(folder, image.Image());
    ASSERT_EQ(3, folder.m_aBodies.GetSize());
    ExpectBodiesLinked(folder, folder.GetElements());
    CBaseContentNode* pOne = folder.GetNoteBody(folder.GetElements()[0]);
    CBaseContentNode* pTwo = folder.GetNoteBody(folder.GetElements()[1]);
    CBaseContentNode* pLost = folder.GetNoteBody(folder.GetElements()[2]);
    EXPECT_NE(pOne, pTwo);
    EXPECT_STREQ("shared", pOne->m_strText);
    EXPECT_STREQ("shared", pTwo->m_strText);
    EXPECT_STREQ("", pLost->m_strText);

    // The next store writes the new bodies.
    ByteImage again = StoreToBytes([&](CArchive& ar) { folder.Serialize(ar, 5); });
    CXMLTree reloaded;
    LoadFolder(reloaded, again);
    EXPECT_EQ(3, reloaded.m_aBodies.GetSize());
    ExpectBodiesLinked(reloaded, reloaded.GetElements());
}

TEST_F(FolderTest, ABodyTwiceInTheArrayStopsTheStoreOnlyOnce)
{
    CXMLTree folder;
    // The same pointer twice: the store marks a body as saved when it writes it, and throws on
    // meeting the mark again.
    folder.m_aBodies.Add(folder.m_aBodies[0]);
    std::string strThrown;
    try
    {
        StoreToBytes([&](CArchive& ar) { folder.Serialize(ar, 5); });
    }
    catch (const char* pszText)
    {
        strThrown = pszText;
    }
    EXPECT_EQ("m_bAlreadySaved error", strThrown);
    // The second entry has to go before the folder stores again or is destroyed, so that the list
    // holds each body once.
    folder.m_aBodies.RemoveAt(1);
    // The mark is cleared even though the store ended with an exception. Two more stores then run
    // through, which shows that a failed store does not block later ones.
    EXPECT_EQ(0, folder.m_aBodies[0]->m_bAlreadySaved);
    StoreToBytes([&](CArchive& ar) { folder.Serialize(ar, 5); });
    StoreToBytes([&](CArchive& ar) { folder.Serialize(ar, 5); });
}

TEST_F(FolderTest, DamagedRecordsThrowAndNeverCrash)
{
    CByteImageBuilder unknownKind;
    unknownKind.Int(13).Int(1).Int(7);
    CByteImageBuilder zeroKey;
    // The record is complete apart from its key. Zero cannot be the address of a body, and the
    // load answers with a text of its own instead of the archive exception.
    zeroKey.Int(13).Int(1).Int(0).Byte(2).Str("0").Int(0).Byte(0).Str("").Byte(1).Str("");

    const struct
    {
        const char* pszName;
        ByteImage image;
        int nContainer;
        const char* pszOutcome;
    } cases[] = {
        {"unknown body kind", unknownKind.Image(), 5, "archive"},
        {"negative body count", CByteImageBuilder().Int(13).Int(-1).Image(), 5, "archive"},
        {"negative note count", CByteImageBuilder().Int(13).Int(0).Int(-3).Image(), 5, "archive"},
        {"huge body count", CByteImageBuilder().Int(13).Int(0x7FFFFFFF).Image(), 5, "archive"},
        {"newer version", CByteImageBuilder().Int(14).Int(0).Int(0).Image(), 5, "archive"},
        {"negative version", CByteImageBuilder().Int(-2).Image(), 5, "archive"},
        {"zero key", zeroKey.Image(), 5, "m_sAddressHash error"},
        {"empty", ByteImage(), 5, "archive"},
    };
    for (const auto& c : cases)
    {
        // A new folder for each case, so its destructor also runs on whatever a broken load has
        // left behind.
        CXMLTree folder;
        EXPECT_EQ(c.pszOutcome, LoadOutcome(c.image, [&](CArchive& ar) {
                      folder.Serialize(ar, c.nContainer);
                  })) << c.pszName;
    }
}

TEST_F(FolderTest, EveryTruncationOfARecordThrowsTheArchiveException)
{
    CXMLTree folder;
    // The sub-note adds a nested element record and a second body, so the cuts below also fall
    // inside those.
    folder.AddNote(1, "child", 0, "text", FALSE, "");
    ByteImage whole = StoreToBytes([&](CArchive& ar) { folder.Serialize(ar, 5); });
    // Runs from no bytes at all up to one byte short of the whole record. The full length is left
    // out because it loads without an exception.
    for (size_t nLength = 0; nLength < whole.size(); ++nLength)
    {
        ByteImage part(whole.begin(), whole.begin() + nLength);
        CXMLTree loaded;
        EXPECT_EQ("archive", LoadOutcome(part, [&](CArchive& ar) { loaded.Serialize(ar, 5); }))
            << "length " << nLength;
    }
}

TEST_F(FolderTest, DestroyingAFolderEmptiesTheNoteClipboard)
{
    // The clipboard is global and belongs to no particular folder, yet the destructor frees the
    // note and the bodies in it. The test therefore deletes neither, and a copied note must not be
    // used after a folder is gone.
    g_pClipboardNote = Note(NULL, "copied");
    g_aClipboardBodies.Add(new CRTFConentNode("x"));
    {
        CXMLTree folder;
    }
    EXPECT_EQ(nullptr, g_pClipboardNote);
    EXPECT_EQ(0, g_aClipboardBodies.GetSize());
}

namespace
{
// Every element below the list in document order, with its depth, flag, name and
// value, and for a note the text of its body; body keys are left out.
std::string Outline(const CXMLTree& folder, const CElementArray& aList)
{
    std::string strOutline;
    for (INT_PTR i = 0; i < aList.GetSize(); ++i)
        WalkElements(static_cast<const XMLelement*>(aList[i]), [&](const XMLelement* pElement, int nDepth) {
            strOutline += std::to_string(nDepth) + " " + std::to_string(pElement->m_nFlag) + " " +
                          std::string(pElement->m_strName) + "=";
            // Body keys are addresses and differ between a folder and its loaded copy. Leaving
            // them out and adding the body's text instead makes the outlines of two folders
            // comparable.
            if (pElement->m_strName != "content")
                strOutline += std::string(pElement->m_strValue);
            // The result is used without a check, so the folder passed in must be the one that
            // holds the bodies of these notes.
            if (pElement->IsNote())
                strOutline += " body " + std::string(folder.GetNoteBody(pElement)->GetText());
            strOutline += "\n";
            return true;
        });
    return strOutline;
}
}

TEST_F(FolderTest, AWideAndDeepOutlineReopensCopiesAndDeletesWhole)
{
    CXMLTree folder;
    folder.DeleteAllNotes();
    // The level i % 60 makes chains: n0 to n59 each go one level deeper, then n60 starts again at
    // the top. This gives 1200 / 60 = 20 top-level notes with 60 notes in each chain, and i % 3
    // spreads the three body types over them. The default note is removed first so that it does
    // not disturb the counts.
    for (int i = 0; i < 1200; ++i)
        ASSERT_TRUE(folder.AddNote(i % 60, ("n" + std::to_string(i)).c_str(), i % 3,
                                   ("text " + std::to_string(i)).c_str(), FALSE, ""));
    // Added when the sub-note is already there, so this property stands after it and its place has
    // to survive the store and the load.
    folder.GetElements()[7]->AddProperty("selected", "true");
    const std::string strOutline = Outline(folder, folder.GetElements());

    ByteImage image = StoreToBytes([&](CArchive& ar) { folder.Serialize(ar, 5); });
    CXMLTree loaded;
    LoadFolder(loaded, image);
    EXPECT_EQ(strOutline, Outline(loaded, loaded.GetElements()));
    ExpectBodiesLinked(loaded, loaded.GetElements());

    // A copy of a whole top-level note with its 59 levels, then both deleted again.
    XMLelement* pTop = loaded.GetElements()[3];
    // Outline takes a list, so the single note is wrapped in one. The array does not own the note.
    CElementArray one;
    one.Add(pTop);
    const std::string strTop = Outline(loaded, one);
    XMLelement* pCopy = loaded.CopyNoteInto(pTop, loaded.GetElements()[0]);
    ASSERT_TRUE(pCopy);
    one[0] = pCopy;
    EXPECT_EQ(strTop, Outline(loaded, one));
    EXPECT_TRUE(loaded.DeleteNote(pCopy, NULL));
    EXPECT_EQ(strOutline, Outline(loaded, loaded.GetElements()));
    EXPECT_TRUE(loaded.DeleteNote(pTop, NULL));
    // Both deletes took their 60 bodies with them: 1200 + 60 for the copy, minus 60 for the copy,
    // minus 60 for the original.
    EXPECT_EQ(1200 - 60, loaded.m_aBodies.GetSize());
    ExpectBodiesLinked(loaded, loaded.GetElements());
    loaded.DeleteAllNotes();
    EXPECT_EQ(0, loaded.GetElements().GetSize());
    EXPECT_EQ(0, loaded.m_aBodies.GetSize());
}
