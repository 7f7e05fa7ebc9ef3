/*
 * Drives CStorage and CStgFile against real files in a temporary folder and checks what comes
 * back. The fixture creates one compound file for each of its tests, which copy disk files in and
 * out or write typed values and read them back in the same order. The tests without the fixture
 * cover name splitting, damaged files and CStgFile on an ordinary disk file. Where a second object
 * opens the same file, the storage is closed first.
 */
#include "unreferenced/Storage.h"

#include <gtest/gtest.h>

#include "framework/InvalidArgException.h"
#include "support/TempFolder.h"

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

// The seed is fixed, so the same length gives the same bytes on every run and a failure can be
// repeated. Each byte is the low eight bits of one generator value, so zeros and bytes above 0x7F
// occur as well.
std::string RandomBytes(size_t n)
{
    std::mt19937 rng(7);
    std::string bytes(n, '\0');
    for (char& ch : bytes)
        ch = static_cast<char>(rng());
    return bytes;
}

// A compound file with the sub-storage "Files", open in a CStorage.
class StorageFixture : public testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure here makes gtest skip the test body, so the tests can rely on an open
        // storage with its "Files" sub-storage.
        ASSERT_TRUE(m_storage.CreateStorage((m_folder / "store.cfb").c_str()));
        ASSERT_TRUE(m_storage.MakeStorage("Files"));
    }

    // Copies the stream to out.bin and reads that file back. A failed copy gives the marker text,
    // so a missing stream can be told from an empty one, which gives "". The file out.bin stays in
    // the folder, and a test that lists the folder has to count it.
    std::string StreamBytes(const char* name)
    {
        std::string out = m_folder / "out.bin";
        if (!m_storage.CopyStreamToFile(name, out.c_str()))
            return "<no stream>";
        return TempFolder::ReadFile(out);
    }

    // Members are destroyed in reverse order, so the storage goes before the folder that holds its
    // file.
    TempFolder m_folder;
    CStorage m_storage;
};

} // namespace

TEST_F(StorageFixture, FilesCopiedIntoASubStorageComeBackByteExact)
{
    // 5 MiB and 17 more, 5,242,897 bytes in all, so a copy made in blocks of a round size ends
    // with a partial block.
    std::string big = RandomBytes(5 * 1024 * 1024 + 17);
    TempFolder::WriteFile(m_folder / "report.bin", big);
    TempFolder::WriteFile(m_folder / "empty.txt", "");

    EXPECT_TRUE(m_storage.CopyFileToStream((m_folder / "report.bin").c_str(), "\\Files"));
    EXPECT_TRUE(m_storage.CopyFileToStream((m_folder / "empty.txt").c_str(), "\\Files"));
    // A target with a backslash names the storage and the stream takes the disk file's name. "Top"
    // has none and is itself the stream name, listed below as "\Top".
    EXPECT_TRUE(m_storage.CopyFileToStream((m_folder / "empty.txt").c_str(), "Top"));

    // Compared with == inside EXPECT_TRUE so that a mismatch does not print five megabytes of
    // bytes.
    EXPECT_TRUE(StreamBytes("\\Files\\report.bin") == big);
    EXPECT_EQ("", StreamBytes("\\Files\\empty.txt"));
    // The leading backslash is optional: both spellings reach the same stream.
    EXPECT_EQ("", StreamBytes("Files\\empty.txt"));

    // Closed and opened again: the copies are in the file, and no temporary stream is left.
    std::string path = m_folder / "store.cfb";
    EXPECT_TRUE(m_storage.CloseStorage());
    CStgFile stg;
    ASSERT_TRUE(stg.OpenStg(path.c_str()));
    CStringArray names;
    stg.ListStreams(names);
    ASSERT_EQ(3, names.GetSize());
    std::vector<std::string> listed;
    for (int i = 0; i < names.GetSize(); ++i)
        listed.push_back((const char*)names[i]);
    // Sorted first, so the test does not depend on the order in which the streams are listed.
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ((std::vector<std::string>{"\\Files\\empty.txt", "\\Files\\report.bin", "\\Top"}), listed);
}

TEST_F(StorageFixture, CopiesFailWithoutTheirStorageOrSource)
{
    TempFolder::WriteFile(m_folder / "a.txt", "abc");
    EXPECT_FALSE(m_storage.CopyFileToStream((m_folder / "a.txt").c_str(), "\\Missing"));
    EXPECT_FALSE(m_storage.CopyStreamToFile("\\Files\\none.txt", (m_folder / "b.txt").c_str()));
    // INVALID_FILE_ATTRIBUTES means there is no such file: the failed copy did not create its
    // target.
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA((m_folder / "b.txt").c_str()));

    // This storage has neither created nor opened a file, so both directions must fail.
    CStorage closed;
    EXPECT_FALSE(closed.CopyFileToStream((m_folder / "a.txt").c_str(), "\\Files"));
    EXPECT_FALSE(closed.CopyStreamToFile("\\Files\\a.txt", (m_folder / "b.txt").c_str()));
}

TEST_F(StorageFixture, FailedCopiesLeaveTheirTargetsIntact)
{
    TempFolder::WriteFile(m_folder / "report.txt", "first copy");
    ASSERT_TRUE(m_storage.CopyFileToStream((m_folder / "report.txt").c_str(), "\\Files"));

    // The same name from a folder where it cannot be opened.
    std::string missing = m_folder / "gone\\report.txt";
    // The stream name comes from the last part of the path, so this copy aims at the same
    // \Files\report.txt that already holds "first copy".
    EXPECT_FALSE(m_storage.CopyFileToStream(missing.c_str(), "\\Files"));
    EXPECT_EQ("first copy", StreamBytes("\\Files\\report.txt"));

    // A source held open without sharing cannot be read either.
    HANDLE hLocked = CreateFileA((m_folder / "report.txt").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    // Share mode 0 refuses every other open until the handle is closed, so the lock must last
    // through this call.
    EXPECT_FALSE(m_storage.CopyFileToStream((m_folder / "report.txt").c_str(), "\\Files"));
    CloseHandle(hLocked);
    EXPECT_EQ("first copy", StreamBytes("\\Files\\report.txt"));

    // A missing stream does not empty the disk file it would have replaced.
    TempFolder::WriteFile(m_folder / "keep.txt", "keep me");
    EXPECT_FALSE(m_storage.CopyStreamToFile("\\Files\\other.txt", (m_folder / "keep.txt").c_str()));
    EXPECT_EQ("keep me", TempFolder::ReadFile(m_folder / "keep.txt"));
    // No temporary file is left behind.
    EXPECT_EQ((std::vector<std::string>{"keep.txt", "out.bin", "report.txt", "store.cfb"}),
              TempFolder::FilesIn(m_folder.Path()));
}

TEST_F(StorageFixture, BadStreamNamesAreRefused)
{
    TempFolder::WriteFile(m_folder / "a.txt", "abc");
    // Each name breaks one rule: empty, a forbidden character (/, : or !), nothing after the last
    // backslash, or 34 characters where a stream name may have 31.
    const char* names[] = {"", "a/b", "a:b", "bang!", "\\Files\\", "0123456789012345678901234567890123"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(m_storage.CopyFileToStream((m_folder / "a.txt").c_str(), name));
        EXPECT_FALSE(m_storage.OpenStream(name, CFile::modeCreate | CFile::modeWrite));
    }
    // A disk file whose name is too long for a stream.
    std::string longName = m_folder / "a-file-name-of-more-than-31-characters.txt";
    TempFolder::WriteFile(longName, "abc");
    // The stream would take the file's name of 42 characters, over the limit of 31.
    EXPECT_FALSE(m_storage.CopyFileToStream(longName.c_str(), "\\Files"));
}

TEST(StgFile, SplitsStreamNamesAtBackslashes)
{
    // A leading backslash is dropped and the text after the last one is the stream. It still
    // matters for deeper names: "\a\b\c" gives the storage "a\b", while "a\b\c" gives "a".
    struct Case { const char* name; const char* storage; const char* stream; } cases[] = {
        {"Contents", "", "Contents"},
        {"\\Contents", "", "Contents"},
        {"\\Files\\report.txt", "Files", "report.txt"},
        {"Files\\report.txt", "Files", "report.txt"},
        {"\\Files\\", "Files", ""},
        {"a\\b\\c", "a", "c"},
        {"\\a\\b\\c", "a\\b", "c"},
    };
    for (const Case& c : cases) {
        CString strStorage, strStream;
        CStgFile::SplitName(c.name, strStorage, strStream);
        EXPECT_STREQ(c.storage, strStorage) << c.name;
        EXPECT_STREQ(c.stream, strStream) << c.name;
    }
}

TEST_F(StorageFixture, TypedValuesRoundTrip)
{
    ASSERT_TRUE(m_storage.OpenStream("\\Files\\values", CFile::modeCreate | CFile::modeWrite));
    EXPECT_TRUE(m_storage.WriteString("note name"));
    EXPECT_TRUE(m_storage.WriteString(""));
    // A negative number needing more than two bytes shows that the whole width and the sign are
    // kept.
    EXPECT_TRUE(m_storage.WriteInt(-123456));
    // 2.5 has an exact binary form, so the value read back can be compared with plain equality.
    EXPECT_TRUE(m_storage.WriteDouble(2.5));
    EXPECT_TRUE(m_storage.WriteByte(0xAB));
    EXPECT_TRUE(m_storage.Write("x", 1));
    m_storage.CloseStream();
    EXPECT_FALSE(m_storage.WriteString("no stream open"));

    ASSERT_TRUE(m_storage.OpenStream("\\Files\\values", CFile::modeRead));
    EXPECT_STREQ("note name", m_storage.ReadString());
    EXPECT_STREQ("", m_storage.ReadString());
    EXPECT_EQ(-123456, m_storage.ReadInt());
    EXPECT_EQ(2.5, m_storage.ReadDouble());
    EXPECT_EQ(0xAB, m_storage.ReadByte());
    EXPECT_EQ('x', m_storage.ReadChar());
    // At the end of the stream.
    EXPECT_EQ(' ', m_storage.ReadChar());
    // Past the end the reads give zero, an empty string or a blank instead of failing, so a caller
    // cannot tell them from stored values.
    EXPECT_EQ(0, m_storage.ReadByte());
    EXPECT_EQ(0, m_storage.ReadInt());
    EXPECT_EQ(0.0, m_storage.ReadDouble());
    EXPECT_STREQ("", m_storage.ReadString());
    m_storage.CloseStream();
}

TEST_F(StorageFixture, ADamagedStringLengthEndsAtTheLastByte)
{
    ASSERT_TRUE(m_storage.OpenStream("damaged", CFile::modeCreate | CFile::modeWrite));
    // The length claims 4,294,967,280 characters but only four bytes follow. The reader has to
    // stop at the end of the stream and not trust the count.
    UINT32 hugeLength = 0xFFFFFFF0u;
    m_storage.Write(&hugeLength, 4);
    m_storage.Write("tail", 4);
    m_storage.CloseStream();

    ASSERT_TRUE(m_storage.OpenStream("damaged", CFile::modeRead));
    EXPECT_STREQ("tail", m_storage.ReadString());
    m_storage.CloseStream();

    CStgFile stg;
    m_storage.CloseStorage();
    ASSERT_TRUE(stg.OpenStg((m_folder / "store.cfb").c_str()));
    ASSERT_TRUE(stg.Open("damaged", CFile::modeRead));
    EXPECT_STREQ("tail", stg.ReadString());
}

TEST(StgFile, DamagedOrForeignFilesDoNotOpen)
{
    TempFolder folder;
    TempFolder::WriteFile(folder / "text.cfb", "just some text, not a compound file");
    CStorage storage;
    EXPECT_FALSE(storage.OpenStorage((folder / "text.cfb").c_str()));
    EXPECT_FALSE(storage.OpenStorage((folder / "missing.cfb").c_str()));
    EXPECT_FALSE(storage.IsStorageOpen());

    // A real compound file cut after its header.
    {
        CStorage whole;
        ASSERT_TRUE(whole.CreateStorage((folder / "whole.cfb").c_str()));
        ASSERT_TRUE(whole.OpenStream("s", CFile::modeCreate | CFile::modeWrite));
        whole.Write(RandomBytes(10000).data(), 10000);
    }
    std::string bytes = TempFolder::ReadFile(folder / "whole.cfb");
    // The header of a compound file takes 512 bytes, so 600 keeps it and 88 bytes of what follows.
    TempFolder::WriteFile(folder / "cut.cfb", bytes.substr(0, 600));
    if (storage.OpenStorage((folder / "cut.cfb").c_str())) {
        // Where the header alone opens, the stream does not read past what is there.
        char buffer[16];
        // Either outcome of the two opens is accepted; only a Read that reports more than the
        // buffer holds would fail.
        if (storage.OpenStream("s", CFile::modeRead)) {
            EXPECT_LE(storage.Read(buffer, sizeof buffer), sizeof buffer);
        }
    }
}

TEST(StgFile, WithoutACompoundFileItIsAPlainFile)
{
    TempFolder folder;
    std::string path = folder / "plain.bin";
    CStgFile file;
    // No OpenStg came before, so the name is taken as a disk path.
    ASSERT_TRUE(file.Open(path.c_str(), CFile::modeCreate | CFile::modeWrite));
    file.WriteString("plain");
    file.Close();
    ASSERT_TRUE(file.Open(path.c_str(), CFile::modeRead));
    EXPECT_STREQ("plain", file.ReadString());
    file.Close();
    // A string is a four-byte length, low byte first, and then its characters without a closing
    // zero: 4 + 5 = 9 bytes. The explicit 9 is needed because the literal contains zeros.
    EXPECT_EQ(std::string("\x05\0\0\0plain", 9), TempFolder::ReadFile(path));
}

// The name is stored as given, through the file's own interface; a null name is refused and
// leaves the name before.
TEST(StgFile, SetFilePathStoresTheNameAndRefusesNone)
{
    CStgFile stg;
    CFile& file = stg;
    file.SetFilePath("C:\\notes\\stream.bin");
    EXPECT_STREQ("C:\\notes\\stream.bin", file.GetFilePath());
    bool bRefused = false;
    try {
        file.SetFilePath(nullptr);
    } catch (CInvalidArgException* e) {
        bRefused = true;
        // The exception is thrown as a pointer, so the code that catches it has to release it.
        e->Delete();
    }
    EXPECT_TRUE(bRefused);
    EXPECT_STREQ("C:\\notes\\stream.bin", file.GetFilePath());
}
