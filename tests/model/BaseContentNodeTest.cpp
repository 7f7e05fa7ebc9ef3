/*
 * Checks note bodies of kinds 0, 1 and 2 (plain text, HTML, rich text) directly through the model,
 * without a window. A body carries a key made from its own address, which is written to its
 * archive record and looked up by FindByKey. A linked body takes its text from a file and writes
 * it back there, and a text the file refuses stays in the body until a later write succeeds.
 * Records are built byte by byte with BodyRecord, so storing and loading are checked apart from
 * each other. The last two tests create thousands of bodies and count the memory regions still
 * committed after these are deleted.
 */
#include "model/ConentNode.h"
#include "model/HTMLConentNode.h"
#include "model/RTFConentNode.h"
#include "support/ArchiveBytes.h"
#include "support/CommittedRegions.h"
#include "support/ModelFixture.h"
#include "support/TempFolder.h"

#include <cstdlib>
#include <memory>
#include <set>
#include <vector>

namespace
{
class BodyTest : public ModelFixture
{
protected:
    // The warnings the model shows from now on.
    static std::vector<std::string>& CatchWarnings()
    {
        // One static vector serves all calls, so the hook needs no capture, and a reference taken
        // earlier in a test sees the list emptied by a later call.
        static std::vector<std::string> s_warnings;
        s_warnings.clear();
        CModelHooks::pfnShowWarning = [](const CString& strText) { s_warnings.push_back(strText.GetString()); };
        return s_warnings;
    }
};

// The caller owns the body. The kind must be 0, 1 or 2: CreateOfKind gives null for 3 and -1, and
// the tests use the result without checking it.
std::unique_ptr<CBaseContentNode> MakeBody(int nKind, const char* pszText = "",
                                           BOOL bLinked = FALSE, const char* pszPath = "")
{
    return std::unique_ptr<CBaseContentNode>(
        CBaseContentNode::CreateOfKind(nKind, pszText, bLinked, pszPath));
}

// A body record of version 2 as the store writes it.
ByteImage BodyRecord(const std::string& strKey, int nKind, BYTE bLinked, const std::string& strPath,
                     const std::string& strText)
{
    // The order is the format: version, key, kind, link byte, path, a byte of 1, then the text. A
    // change here shifts what the store, load, damage and truncation tests all expect.
    return CByteImageBuilder()
        .Byte(2).Str(strKey).Int(nKind).Byte(bLinked).Str(strPath).Byte(1).Str(strText)
        .Image();
}
}

TEST_F(BodyTest, EachKindHasItsClassAndKindNumber)
{
    CConentNode text("a");
    CHTMLConentNode html("<b>");
    CRTFConentNode rtf("{\\rtf1}", TRUE, "x.rtf");
    EXPECT_EQ(0, text.m_nKind);
    EXPECT_EQ(1, html.m_nKind);
    EXPECT_EQ(2, rtf.m_nKind);
    EXPECT_STREQ("{\\rtf1}", rtf.m_strText);
    EXPECT_EQ(1, rtf.m_bLinked);
    EXPECT_STREQ("x.rtf", rtf.m_strFilePath);
    EXPECT_EQ(0, rtf.m_bRelinked);
    EXPECT_EQ(0, rtf.m_bAlreadySaved);
    CBaseContentNode base;
    // A plain base object has kind -1, which no factory call accepts: CreateOfKind(-1) is null
    // just like the first number past the known kinds.
    EXPECT_EQ(-1, base.m_nKind);
    EXPECT_EQ(nullptr, CBaseContentNode::CreateOfKind(3));
    EXPECT_EQ(nullptr, CBaseContentNode::CreateOfKind(-1));
}

TEST_F(BodyTest, AddressKeyIsTheExactDecimalAddress)
{
    CConentNode body;
    EXPECT_STREQ(CBaseContentNode::MakeAddressKey(&body), body.m_sAddressHash);
    // Parsing the key back gives the object's address, so no digit is lost or added; the 64-bit
    // parse covers both pointer sizes.
    EXPECT_EQ(reinterpret_cast<DWORD_PTR>(&body),
              static_cast<DWORD_PTR>(_strtoui64(body.m_sAddressHash, NULL, 10)));
    // Both bodies are alive at once, so their addresses, and with them their keys, must differ.
    CConentNode other;
    EXPECT_STRNE(body.m_sAddressHash, other.m_sAddressHash);

#ifdef _WIN64
    // An address above 4 GB keeps all its digits.
    const CBaseContentNode* pHigh = reinterpret_cast<const CBaseContentNode*>(0x123456789ABCull);
    // 0x123456789ABC is 20015998343868. Cut to 32 bits it would be 0x56789ABC, or 1450744508, and
    // the key would name another place. The pointer is made up, so it may be formatted but not
    // followed.
    EXPECT_STREQ("20015998343868", CBaseContentNode::MakeAddressKey(pHigh));
#endif
    EXPECT_STREQ("0", CBaseContentNode::MakeAddressKey(NULL));
}

// A key is valid when the number at its start is not zero. Leading blanks are skipped and trailing
// letters ignored, so "12abc" counts as 12, while " 0x12" stops at the x and counts as 0. Negative
// numbers and ones too long for 64 bits are valid as well.
TEST_F(BodyTest, AddressKeyValidityFollowsItsIntegerValue)
{
    const struct
    {
        const char* pszKey;
        BOOL bValid;
    } cases[] = {
        {"", FALSE},      {"0", FALSE},     {"000", FALSE},    {"-0", FALSE},
        {"abc", FALSE},   {" 0x12", FALSE}, {"12", TRUE},      {" 12", TRUE},
        {"-2147000000", TRUE}, {"12abc", TRUE}, {"20015998343868", TRUE},
        {"99999999999999999999999", TRUE},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.bValid, CBaseContentNode::IsValidAddressKey(c.pszKey)) << c.pszKey;
}

TEST_F(BodyTest, FindByKeyLooksOnlyAmongTheGivenBodies)
{
    CConentNode a, b;
    CBodyArray bodies;
    bodies.Add(&a);
    bodies.Add(&b);
    // Neither a found index nor the -1 for "not found" equals -5, so the checks show that
    // FindByKey wrote the index itself.
    int nIndex = -5;
    EXPECT_EQ(&b, CBaseContentNode::FindByKey(bodies, b.m_sAddressHash, &nIndex));
    EXPECT_EQ(1, nIndex);
    // This body is alive and its key well formed; it is not found because it is missing from the
    // array, which shows that the key is not simply turned back into a pointer.
    CConentNode stranger;
    EXPECT_EQ(nullptr, CBaseContentNode::FindByKey(bodies, stranger.m_sAddressHash, &nIndex));
    EXPECT_EQ(-1, nIndex);
    EXPECT_EQ(nullptr, CBaseContentNode::FindByKey(bodies, "12345", &nIndex));
}

TEST_F(BodyTest, StoreWritesTheVersionTwoRecordOfEachKind)
{
    const struct
    {
        int nKind;
        const char* pszText;
        BOOL bLinked;
        const char* pszPath;
    } cases[] = {
        {0, "plain", FALSE, ""},
        {1, "<p>x</p>", FALSE, ""},
        {2, "{\\rtf1 y}", TRUE, "notes\\a.rtf"},
    };
    for (const auto& c : cases)
    {
        auto body = MakeBody(c.nKind, c.pszText, c.bLinked, c.pszPath);
        ByteImage image = StoreToBytes([&](CArchive& ar) { body->Serialize(ar); });
        EXPECT_EQ(BodyRecord(std::string(body->m_sAddressHash), c.nKind, c.bLinked ? 1 : 0,
                             c.pszPath, c.pszText),
                  image)
            << "kind " << c.nKind;
        // Storing marks the body, and the mark makes a second store throw.
        EXPECT_EQ(1, body->m_bAlreadySaved);
    }
}

TEST_F(BodyTest, StoringTheSameBodyTwiceInOneRecordThrowsItsText)
{
    CConentNode body("t");
    // The first store succeeds and leaves m_bAlreadySaved set; nothing clears it before the second
    // one.
    StoreToBytes([&](CArchive& ar) { body.Serialize(ar); });
    std::string strThrown;
    try
    {
        // What is thrown here is a bare string, not an MFC exception, so the handler must catch
        // const char*.
        StoreToBytes([&](CArchive& ar) { body.Serialize(ar); });
    }
    catch (const char* pszText)
    {
        strThrown = pszText;
    }
    EXPECT_EQ("m_bAlreadySaved error", strThrown);
}

TEST_F(BodyTest, LoadReadsEveryVersion)
{
    // Any non-zero link byte loads as 1, as the 7 shows. A version 1 record has neither link byte
    // nor path: after the kind come a byte of 1 and the text, so the body loads unlinked with an
    // empty path.
    const struct
    {
        const char* pszName;
        ByteImage image;
        BYTE bLinked;
        const char* pszPath;
        const char* pszText;
    } cases[] = {
        {"version 2", BodyRecord("1234", 0, 1, "C:\\a.txt", "hello"), 1, "C:\\a.txt", "hello"},
        {"non-zero link byte", BodyRecord("1234", 0, 7, "p", "t"), 1, "p", "t"},
        {"version 1", CByteImageBuilder().Byte(1).Str("99").Int(0).Byte(1).Str("old").Image(), 0,
         "", "old"},
    };
    for (const auto& c : cases)
    {
        CConentNode body;
        // LoadOutcome gives "none" when the load throws nothing.
        EXPECT_EQ("none", LoadOutcome(c.image, [&](CArchive& ar) { body.Serialize(ar); }))
            << c.pszName;
        EXPECT_EQ(c.bLinked, body.m_bLinked) << c.pszName;
        EXPECT_STREQ(c.pszPath, body.m_strFilePath) << c.pszName;
        EXPECT_STREQ(c.pszText, body.m_strText) << c.pszName;
        EXPECT_EQ(0, body.m_nKind);
    }
}

TEST_F(BodyTest, LoadKeepsTheKindOfTheClassTheFolderChose)
{
    CHTMLConentNode body;
    // The record says kind 2 but is read into an HTML body: the kind stays 1, whereas the key is
    // taken from the record and no longer matches the object's address.
    LoadFromBytes(BodyRecord("77", 2, 0, "", "x"), [&](CArchive& ar) { body.Serialize(ar); });
    EXPECT_EQ(1, body.m_nKind);
    EXPECT_STREQ("77", body.m_sAddressHash);
}

// Rich-text bodies stored by earlier versions end with the rich edit's NUL after the closing
// brace: it is left out on load, and nothing else is; the other kinds keep their bytes.
TEST_F(BodyTest, ARichTextBodyLoadsWithoutTheNulAfterItsClosingBrace)
{
    // Built with an explicit length, since a string made from a literal would end before the NUL.
    const std::string nul(1, '\0');
    // Only a NUL at the very end of a kind 2 text goes, even with a line break between it and the
    // brace. One inside the braces stays, and a text that is nothing but a NUL becomes empty.
    const struct
    {
        int nKind;
        std::string stored;
        std::string loaded;
    } cases[] = {
        {2, "{\\rtf1 a\r\n}" + nul, "{\\rtf1 a\r\n}"},
        {2, "{\\rtf1 a}\r\n" + nul, "{\\rtf1 a}\r\n"},
        {2, "{\\rtf1 a" + nul + "}", "{\\rtf1 a" + nul + "}"},
        {2, "{\\rtf1 a}", "{\\rtf1 a}"},
        {2, nul, ""},
        {0, "}" + nul, "}" + nul},
        {1, "}" + nul, "}" + nul},
    };
    for (const auto& c : cases)
    {
        std::unique_ptr<CBaseContentNode> body = MakeBody(c.nKind);
        LoadFromBytes(BodyRecord("1", c.nKind, 0, "", c.stored), [&](CArchive& ar) { body->Serialize(ar); });
        // The length is passed along so that NULs inside or at the end take part in the
        // comparison.
        EXPECT_EQ(c.loaded, std::string(body->m_strText.GetString(), body->m_strText.GetLength()))
            << c.nKind << " " << c.stored.size();
    }
}

TEST_F(BodyTest, DamagedRecordsThrowAndNeverCrash)
{
    // A bad key throws the string "m_sAddressHash error"; an unknown version or an impossible
    // length ends in the archive exception. In the last record the three 0xFF bytes are MFC's
    // escape to a 32-bit length, which announces 0x7FFFFFF0 bytes of text though none follow.
    const struct
    {
        const char* pszName;
        ByteImage image;
        const char* pszOutcome;
    } cases[] = {
        {"key 0", BodyRecord("0", 0, 0, "", "t"), "m_sAddressHash error"},
        {"empty key", BodyRecord("", 0, 0, "", "t"), "m_sAddressHash error"},
        {"key not a number", BodyRecord("abc", 0, 0, "", "t"), "m_sAddressHash error"},
        {"newer version", CByteImageBuilder().Byte(3).Str("12").Int(0).Image(), "archive"},
        {"string longer than the record",
         CByteImageBuilder().Byte(2).Str("12").Int(0).Byte(0).Str("").Byte(1)
             .Byte(0xFF).Byte(0xFF).Byte(0xFF).Dword(0x7FFFFFF0).Image(),
         "archive"},
    };
    for (const auto& c : cases)
    {
        CRTFConentNode body;
        EXPECT_EQ(c.pszOutcome, LoadOutcome(c.image, [&](CArchive& ar) { body.Serialize(ar); }))
            << c.pszName;
    }
}

TEST_F(BodyTest, EveryTruncationOfARecordThrowsTheArchiveException)
{
    ByteImage whole = BodyRecord("123456", 2, 1, "dir\\f.rtf", "some text");
    // Runs from the empty record up to one byte short of the whole; the full length is left out
    // because it loads.
    for (size_t nLength = 0; nLength < whole.size(); ++nLength)
    {
        ByteImage part(whole.begin(), whole.begin() + nLength);
        CRTFConentNode body;
        EXPECT_EQ("archive", LoadOutcome(part, [&](CArchive& ar) { body.Serialize(ar); }))
            << "length " << nLength;
    }
}

TEST_F(BodyTest, CloneIsANewBodyOfTheSameClassWithItsOwnKey)
{
    for (int nKind = 0; nKind <= 2; ++nKind)
    {
        auto body = MakeBody(nKind, "text", TRUE, "f.txt");
        // Both flags are set on the source so that the zeros found in the copy prove a reset
        // rather than a default carried over.
        body->m_bRelinked = 1;
        body->m_bAlreadySaved = 1;
        std::unique_ptr<CBaseContentNode> copy(body->Clone());
        EXPECT_EQ(nKind, copy->m_nKind);
        // typeid on the dereferenced pointers compares the classes the objects really have, not
        // the declared base.
        EXPECT_EQ(typeid(*body), typeid(*copy));
        EXPECT_STREQ("text", copy->m_strText);
        EXPECT_EQ(1, copy->m_bLinked);
        EXPECT_STREQ("f.txt", copy->m_strFilePath);
        EXPECT_EQ(0, copy->m_bRelinked);
        EXPECT_EQ(0, copy->m_bAlreadySaved);
        EXPECT_STREQ(CBaseContentNode::MakeAddressKey(copy.get()), copy->m_sAddressHash);
        EXPECT_STRNE(body->m_sAddressHash, copy->m_sAddressHash);
    }
    CBaseContentNode base(TRUE, "p");
    std::unique_ptr<CBaseContentNode> baseCopy(base.Clone());
    EXPECT_EQ(-1, baseCopy->m_nKind);
    EXPECT_STRNE(base.m_sAddressHash, baseCopy->m_sAddressHash);
}

TEST_F(BodyTest, LinkedBodyReadsAndWritesItsFile)
{
    TempFolder folder;
    // Relative link paths are resolved against the folder of this document path.
    SetDocumentPath((folder / "x.vlm").c_str());
    CreateDirectoryA((folder / "notes").c_str(), NULL);
    TempFolder::WriteFile(folder / "notes\\a.rtf", "from file");

    const struct
    {
        std::string strPath;
        const char* pszFile;
    } cases[] = {
        {"notes\\a.rtf", "notes\\a.rtf"},          // relative to the document's folder
        {folder.Path() + "notes\\a.rtf", "notes\\a.rtf"}, // a drive path stays as it is
    };
    for (const auto& c : cases)
    {
        CRTFConentNode body("old", TRUE, c.strPath.c_str());
        // Reading a linked body replaces the "old" text given at construction with the file's, in
        // m_strText too.
        EXPECT_STREQ("from file", body.GetText()) << c.strPath;
        EXPECT_STREQ("from file", body.m_strText);
        EXPECT_TRUE(body.SetText("new\ntext"));
        EXPECT_EQ("new\ntext", TempFolder::ReadFile(folder / c.pszFile));
        // Both cases name the same file, so its first text is put back for the next one.
        TempFolder::WriteFile(folder / "notes\\a.rtf", "from file");
    }
}

TEST_F(BodyTest, FailedWriteOfALinkedFileIsReported)
{
    std::vector<std::string>& warnings = CatchWarnings();
    TempFolder folder;
    std::string path = folder / "missing\\a.rtf";
    CRTFConentNode body("", TRUE, path.c_str());

    // SetText does not make the missing folder: the write fails, and one warning naming the path
    // is shown.
    EXPECT_FALSE(body.SetText("typed text"));
    EXPECT_STREQ("typed text", body.m_strText);  // kept in memory
    ASSERT_EQ(1u, warnings.size());
    EXPECT_NE(std::string::npos, warnings[0].find(path)) << warnings[0];

    CreateDirectoryA((folder / "missing").c_str(), NULL);
    EXPECT_TRUE(body.SetText("typed text"));
    EXPECT_EQ("typed text", TempFolder::ReadFile(path));
    // The count is still 1: a write that succeeds adds no warning.
    EXPECT_EQ(1u, warnings.size());
}

TEST_F(BodyTest, ATextItsFileDoesNotTakeStaysTheBodysTextUntilItIsWritten)
{
    std::vector<std::string>& warnings = CatchWarnings();
    TempFolder folder;
    const std::string path = folder / "share\\Content.rtf";
    CreateDirectoryA((folder / "share").c_str(), NULL);
    CreateDirectoryA(path.c_str(), NULL);  // a directory in the file's place takes no text
    for (int nKind = 0; nKind <= 2; ++nKind)
    {
        // Empties the list that "warnings" refers to, so that each kind is counted from zero.
        CatchWarnings();
        auto body = MakeBody(nKind, "", TRUE, path.c_str());
        EXPECT_FALSE(body->SetText("typed"));
        // A second failure for the same body replaces the kept text but shows no further warning.
        EXPECT_FALSE(body->SetText("typed more"));
        ASSERT_EQ(1u, warnings.size()) << "said once";
        EXPECT_EQ("Cannot write the note's file \"" + path + "\". The note keeps the text until the file can be written.",
                  warnings[0]);
        EXPECT_STREQ("typed more", body->GetText()) << "shown, searched and stored as the note's text";
        std::unique_ptr<CBaseContentNode> copy(body->Clone());
        EXPECT_STREQ("typed more", copy->GetText()) << "a copy keeps it too";
        // The record still carries the link and the path, with the kept text in place of the
        // file's.
        EXPECT_EQ(BodyRecord(std::string(body->m_sAddressHash), nKind, 1, path, "typed more"),
                  StoreToBytes([&](CArchive& ar) { body->Serialize(ar); }))
            << "saved with the document";

        RemoveDirectoryA(path.c_str());
        // The text equals the kept one, yet it must be written: skipping an unchanged text here
        // would leave the file missing.
        EXPECT_TRUE(body->SetText("typed more"));
        EXPECT_EQ("typed more", TempFolder::ReadFile(path));
        TempFolder::WriteFile(path, "changed outside");
        EXPECT_STREQ("changed outside", body->GetText()) << "written: the file is the text again";
        DeleteFileA(path.c_str());
        // The directory goes back in the file's place so that the next kind meets the same
        // refusal.
        CreateDirectoryA(path.c_str(), NULL);
    }
}

TEST_F(BodyTest, ATextKeptWhileItsFileIsHeldReachesTheFileOnceItIsFree)
{
    std::vector<std::string>& warnings = CatchWarnings();
    TempFolder folder;
    const std::string path = folder / "Content.rtf";
    TempFolder::WriteFile(path, "on disk");
    CConentNode body("", TRUE, path.c_str());
    // A share mode of 0 makes other opens of the file fail until this handle is closed.
    HANDLE hHeld = CreateFileA(path.c_str(), GENERIC_READ, 0, NULL, OPEN_EXISTING, 0, NULL);
    ASSERT_NE(INVALID_HANDLE_VALUE, hHeld);
    EXPECT_FALSE(body.SetText("typed"));
    ASSERT_EQ(1u, warnings.size());
    EXPECT_EQ("Cannot write the note's file \"" + path + "\". The note keeps the text until the file can be written.",
              warnings[0]);
    CloseHandle(hHeld);
    // The file can be read again and still holds "on disk", but the unwritten text takes
    // precedence until a SetText succeeds.
    EXPECT_STREQ("typed", body.GetText()) << "kept, not the file's text";
    EXPECT_TRUE(body.SetText("typed"));
    EXPECT_EQ("typed", TempFolder::ReadFile(path));

    // a kept text stays the text when the body lets its file go
    hHeld = CreateFileA(path.c_str(), GENERIC_READ, 0, NULL, OPEN_EXISTING, 0, NULL);
    EXPECT_FALSE(body.SetText("kept"));
    CloseHandle(hHeld);
    // Unlink clears the link and keeps the text in memory without trying the file again, which
    // therefore still holds "typed".
    body.Unlink();
    EXPECT_EQ(0, body.m_bLinked);
    EXPECT_STREQ("kept", body.GetText());
    EXPECT_EQ("typed", TempFolder::ReadFile(path));
}

TEST_F(BodyTest, RootAndUncPathsAreNotPutUnderTheDocumentFolder)
{
    SetDocumentPath("D:\\Docs\\x.vlm");
    EXPECT_STREQ("D:\\Docs\\notes\\a.rtf", CRTFConentNode("", TRUE, "notes\\a.rtf").GetResolvedFilePath());
    EXPECT_STREQ("E:\\a.rtf", CRTFConentNode("", TRUE, "E:\\a.rtf").GetResolvedFilePath());
    EXPECT_STREQ("\\\\srv\\share\\a.rtf",
                 CRTFConentNode("", TRUE, "\\\\srv\\share\\a.rtf").GetResolvedFilePath());
    // Without a document path there is no folder to put in front, so the relative path comes back
    // unchanged.
    SetDocumentPath("");
    EXPECT_STREQ("notes\\a.rtf", CRTFConentNode("", TRUE, "notes\\a.rtf").GetResolvedFilePath());
}

TEST_F(BodyTest, LinkedBodyWhoseFileIsGoneReadsEmpty)
{
    TempFolder folder;
    CConentNode body("kept in memory", TRUE, (folder.Path() + "gone.txt").c_str());
    // A missing file counts as an empty text and also clears the one held in memory, unlike a text
    // kept after a failed write.
    EXPECT_STREQ("", body.GetText());
    EXPECT_STREQ("", body.m_strText);

    CConentNode noPath("x", TRUE, "");
    EXPECT_STREQ("", noPath.GetText());
    // With an empty path there is no file to write, and SetText still reports success.
    EXPECT_TRUE(noPath.SetText("y"));

    CConentNode unlinked("stays");
    EXPECT_STREQ("stays", unlinked.GetText());
}

TEST_F(BodyTest, BodiesOfEveryKindTakeFreedPlacesAgainAndGiveEmptiedMemoryBack)
{
    const int nBodies = 24000;
    std::vector<CBaseContentNode*> aBodies;
    std::vector<const void*> aPlaces;
    for (int i = 0; i < nBodies; ++i)
    {
        CString strText;
        strText.Format("text %d", i);
        aBodies.push_back(CBaseContentNode::CreateOfKind(i % 3, strText));
        aPlaces.push_back(aBodies.back());
    }
    size_t nRegions = CommittedRegions(aPlaces);
    // Enough regions are needed for the bound at the end to mean something: with 12, a quarter
    // allows 3 to stay.
    ASSERT_GE(nRegions, 12u);

    // Every other body deleted and made again as another kind: the new ones take freed
    // places, and the bodies between them keep their kind, text and key.
    for (int i = 0; i < nBodies; i += 2)
        delete aBodies[i];
    // The kind moves on by one, so body 4, once kind 1, returns as kind 2 and a freed place may
    // serve another class.
    for (int i = 0; i < nBodies; i += 2)
    {
        aBodies[i] = CBaseContentNode::CreateOfKind((i + 1) % 3, "again");
        // The new addresses join the old ones, so a body placed in a fresh region would raise the
        // count and break the equality below.
        aPlaces.push_back(aBodies[i]);
    }
    EXPECT_EQ(nRegions, CommittedRegions(aPlaces));
    std::set<CString> keys;
    for (int i = 0; i < nBodies; ++i)
    {
        CString strText;
        strText.Format("text %d", i);
        // Even indexes expect the new kind, (i + 1) % 3; for odd ones the 1 is taken off again,
        // leaving i % 3. Body 5 gives (6 - 1) % 3 = 2.
        ASSERT_EQ((i + 1 - i % 2) % 3, aBodies[i]->m_nKind) << i;
        ASSERT_STREQ(i % 2 ? strText.GetString() : "again", aBodies[i]->m_strText) << i;
        ASSERT_STREQ(CBaseContentNode::MakeAddressKey(aBodies[i]), aBodies[i]->m_sAddressHash) << i;
        keys.insert(aBodies[i]->m_sAddressHash);
    }
    EXPECT_EQ(size_t(nBodies), keys.size());

    for (CBaseContentNode* pBody : aBodies)
        delete pBody;
    // A few may stay: one kept back, one that other bodies share, freed ones that the
    // system gave out again for something else.
    EXPECT_LE(CommittedRegions(aPlaces), nRegions / 4);
}

// Whichever way a folder lets its bodies go, their memory goes back.
TEST_F(BodyTest, BodiesAFolderLetsGoOnAnyRoadGiveTheirMemoryBack)
{
    const struct
    {
        const char* pszRoad;
        // The folder pointer is passed by reference so that a road can delete the folder and set
        // the caller's pointer to null.
        void (*pfnLetGo)(CXMLTree*& pFolder, XMLelement* pParent);
    } roads[] = {
        {"the note above them deleted", [](CXMLTree*& pFolder, XMLelement* pParent) { pFolder->DeleteNote(pParent, NULL); }},
        {"cut, then the clipboard emptied",
         [](CXMLTree*& pFolder, XMLelement* pParent) {
             pFolder->CutNote(pParent, NULL);
             // Emptying the note clipboard belongs to this road; the memory is measured only after
             // both steps.
             CXMLTree::ClearNoteClipboard();
         }},
        {"every note deleted", [](CXMLTree*& pFolder, XMLelement*) { pFolder->DeleteAllNotes(); }},
        {"the folder deleted",
         [](CXMLTree*& pFolder, XMLelement*) {
             delete pFolder;
             pFolder = NULL;
         }},
    };
    for (const auto& road : roads)
    {
        SCOPED_TRACE(road.pszRoad);
        CXMLTree* pFolder = new CXMLTree();
        XMLelement* pParent = pFolder->InsertNote("parent", NULL, NULL, 0, 0, "", FALSE, FALSE, "");
        std::vector<const void*> aPlaces;
        for (int i = 0; i < 20000; ++i)
        {
            XMLelement* pNote = pFolder->InsertNote("n", pParent, NULL, i % 3, 0, "x", FALSE, FALSE, "");
            // The addresses are noted while the notes exist. Afterwards they serve only to ask
            // whether their memory is committed and must not be followed.
            aPlaces.push_back(pFolder->GetNoteBody(pNote));
        }
        size_t nRegions = CommittedRegions(aPlaces);
        ASSERT_GE(nRegions, 12u);
        road.pfnLetGo(pFolder, pParent);
        EXPECT_LE(CommittedRegions(aPlaces), nRegions / 4);
        // After the last road the pointer is null and this delete does nothing; for the others it
        // frees the folder.
        delete pFolder;
    }
}
