/*
 * Checks CZipArchive by writing real archives to disk, reading them back, and comparing bytes,
 * header fields and thrown causes. Inputs come from deterministic generators, so a failure repeats
 * exactly. The usual path is generated bytes to MakeZip, then Extract or a direct CZipArchive,
 * then a byte comparison; tests of bad input load the finished archive into memory, patch it at
 * fixed ZIP offsets and write it back. ZipCause turns a thrown exception into a number that can be
 * compared. The fixture's directory is the state the helpers share, and an archive has to be
 * closed before its file is read or reopened.
 */
#include <gtest/gtest.h>
#include "framework/DamagedFileException.h"
#include "model/Blowfish.h"
#include "model/ZipArchive.h"
#include "model/ZipBytes.h"
#include <functional>
#include <string>
#include <vector>

namespace
{
typedef std::vector<BYTE> Bytes;

// Gives bytes that deflate can hardly shrink, so the compressed size stays close to n. The same
// seed always yields the same sequence, and different seeds keep several entries in one archive
// distinguishable.
Bytes Noise(size_t n, unsigned seed)
{
    Bytes b(n);
    for (size_t i = 0; i < n; i++)
    {
        seed = seed * 1664525u + 1013904223u;
        // The top byte is taken because the low bits of such a generator repeat after very short
        // periods, which would make the data compressible.
        b[i] = BYTE(seed >> 24);
    }
    return b;
}

// Gives highly compressible data by repeating one line. The 36 is the length of that line without
// its terminator, so byte 36 is 'V' again; change both together.
Bytes Text(size_t n)
{
    Bytes b(n);
    const char* line = "Velmora note line, compresses well. ";
    for (size_t i = 0; i < n; i++)
        b[i] = BYTE(line[i % 36]);
    return b;
}

void WriteBytes(const std::string& path, const Bytes& data)
{
    FILE* f = fopen(path.c_str(), "wb");
    // A fatal assertion only leaves this helper, not the calling test, which carries on after the
    // failure is recorded.
    ASSERT_TRUE(f);
    if (!data.empty())
        fwrite(data.data(), 1, data.size(), f);
    fclose(f);
}

// A file that can't be opened gives the same empty result as an empty file, so tests that care
// about the difference also call Exists.
Bytes ReadBytes(const std::string& path)
{
    Bytes data;
    FILE* f = fopen(path.c_str(), "rb");
    if (!f)
        return data;
    // Must be int: a BYTE could not tell the data value 0xFF from EOF.
    int c;
    while ((c = fgetc(f)) != EOF)
        data.push_back(BYTE(c));
    fclose(f);
    return data;
}

bool Exists(const std::string& path)
{
    return ::GetFileAttributes(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Runs fn and returns the cause of the CZipException it throws (0: none, -1: other exception).
int ZipCause(const std::function<void()>& fn)
{
    // The exceptions are thrown as pointers and owned by whoever catches them, so the cause is
    // copied out before Delete. The CZipException handler has to stand before the one for
    // CException, which would otherwise take it and report -1.
    try
    {
        fn();
    }
    catch (CZipException* e)
    {
        int cause = e->m_iCause;
        e->Delete();
        return cause;
    }
    catch (CException* e)
    {
        e->Delete();
        return -1;
    }
    return 0;
}

// Gives each test a directory named after it, so tests don't meet each other's files, and wraps
// the create and extract steps that most tests repeat.
class ZipArchiveTest : public testing::Test
{
protected:
    void SetUp() override
    {
        char temp[MAX_PATH];
        ::GetTempPath(MAX_PATH, temp);
        const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
        m_dir = std::string(temp) + "VelmoraZip_" + info->name() + "\\";
        // Names of parameterized tests contain slashes, which would turn into extra directory
        // levels here.
        for (char& c : m_dir)
            if (c == '/')
                c = '_';
        // Runs before the directory is created so that files left by an aborted earlier run can't
        // influence this one.
        Clean();
        ::CreateDirectory(m_dir.c_str(), NULL);
    }
    void TearDown() override { Clean(); }

    void Clean()
    {
        std::string cmd = "cmd /c rmdir /s /q \"" + m_dir + "\" 2>nul";
        WIN32_FIND_DATA fd;
        HANDLE h = ::FindFirstFile((m_dir + "*").c_str(), &fd);
        if (h != INVALID_HANDLE_VALUE)
        {
            do
            {
                std::string path = m_dir + fd.cFileName;
                // DeleteFile refuses read-only files, hence the attribute reset before it. The
                // files have to go first because RemoveDirectory only removes an empty directory,
                // and for the same reason "sub" is removed before its parent.
                if (!(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
                {
                    ::SetFileAttributes(path.c_str(), FILE_ATTRIBUTE_NORMAL);
                    ::DeleteFile(path.c_str());
                }
            } while (::FindNextFile(h, &fd));
            ::FindClose(h);
        }
        ::RemoveDirectory((m_dir + "sub").c_str());
        ::RemoveDirectory(m_dir.c_str());
    }

    std::string Path(const char* name) const { return m_dir + name; }

    // Zips the given files (created with the given bytes) into name.
    std::string MakeZip(const char* name, const std::vector<std::pair<std::string, Bytes>>& files)
    {
        // Entries get indexes in the order of the list, which later calls to Extract rely on. The
        // source files stay in the test directory next to the archive, and an existing archive of
        // the same name is replaced.
        std::string zip = Path(name);
        CZipArchive archive;
        archive.Open(zip.c_str(), CZipArchive::zipCreate, 9);
        for (const auto& file : files)
        {
            WriteBytes(Path(file.first.c_str()), file.second);
            EXPECT_TRUE(archive.AddFile(Path(file.first.c_str()).c_str(), -1, 65535));
        }
        archive.Close();
        return zip;
    }

    Bytes Extract(const std::string& zip, int index)
    {
        CZipArchive archive;
        archive.Open(zip.c_str(), CZipArchive::zipOpen, 0);
        // Any earlier out.bin is deleted first, so a failed extraction yields empty bytes rather
        // than the result of a previous call.
        std::string out = Path("out.bin");
        ::DeleteFile(out.c_str());
        EXPECT_TRUE(archive.ExtractFile(index, out.c_str(), 1000000));
        archive.Close();
        return ReadBytes(out);
    }

    // Ends with a backslash, so Path can simply append a file name.
    std::string m_dir;
};
} // namespace

TEST_F(ZipArchiveTest, FilesGoInAndComeBackByteExact)
{
    // The sizes run from nothing at all to 1500000 bytes, which is more than both the 65535 given
    // to AddFile and the 1000000 given to ExtractFile.
    const struct
    {
        const char* name;
        Bytes data;
    } cases[] = {
        {"empty.txt", Bytes()},
        {"small.txt", Text(100)},
        {"text.txt", Text(300000)},
        {"noise.bin", Noise(1500000, 11)},
    };
    for (const auto& c : cases)
    {
        std::string zip = MakeZip("a.zip", {{c.name, c.data}});
        EXPECT_EQ(c.data, Extract(zip, 0)) << c.name;
    }
}

TEST_F(ZipArchiveTest, DocumentArchiveHasTheExpectedEntry)
{
    const Bytes data = Text(5000);
    std::string zip = MakeZip("Content.all.zip", {{"Content.all", data}});
    CZipArchive archive;
    archive.Open(zip.c_str(), CZipArchive::zipOpenReadOnly, 0);
    ASSERT_EQ(1, archive.GetNoEntries());
    CFileHeader header;
    ASSERT_TRUE(archive.GetFileInfo(header, 0));
    // Method 8 is deflate, and 20 in the version fields below means ZIP version 2.0.
    EXPECT_EQ(8, header.m_uMethod);
    EXPECT_EQ(0, header.m_uFlag);
    EXPECT_EQ(20, header.m_uVersionMadeBy);
    EXPECT_EQ(20, header.m_uVersionNeeded);
    EXPECT_EQ(0, header.m_uInternalAttr);
    EXPECT_EQ(0, header.m_uExtraFieldSize);
    EXPECT_EQ(data.size(), header.m_uUncomprSize);
    EXPECT_LT(header.m_uComprSize, header.m_uUncomprSize);
    // The stored name is the full path without drive and leading backslashes:
    // "C:\Temp\dir\Content.all" is expected as "Temp\dir\Content.all". Dropping two characters
    // removes "C:", and the loop removes the separator after it.
    std::string expected = Path("Content.all").substr(2);
    while (expected[0] == '\\')
        expected.erase(0, 1);
    EXPECT_STREQ(expected.c_str(), header.m_szFileName);
    // The result is an index, so 0 means found as the first entry.
    EXPECT_EQ(0, archive.FindFile(expected.c_str()));
    archive.Close();
}

TEST_F(ZipArchiveTest, EmptyFileGivesEmptyDeflateStream)
{
    std::string zip = MakeZip("a.zip", {{"empty", Bytes()}});
    CZipArchive archive;
    archive.Open(zip.c_str(), CZipArchive::zipOpenReadOnly, 0);
    CFileHeader header;
    ASSERT_TRUE(archive.GetFileInfo(header, 0));
    // An empty deflate stream is one final block with a 3-bit header and a 7-bit end code; those
    // 10 bits round up to 2 bytes.
    EXPECT_EQ(2u, header.m_uComprSize);
    EXPECT_EQ(0u, header.m_uUncomprSize);
}

TEST_F(ZipArchiveTest, LevelSetsTheFlags)
{
    // Pairs of compression level and expected flag. Bits 1 and 2 of the ZIP flag word record the
    // deflate effort: 2 for maximum, 4 for fast, 6 for fastest and 0 for normal, which the default
    // level -1 also gets.
    const std::pair<int, int> cases[] = {{-1, 0}, {1, 6}, {2, 4}, {6, 0}, {8, 2}, {9, 2}};
    WriteBytes(Path("f.txt"), Text(1000));
    for (const auto& c : cases)
    {
        CZipArchive archive;
        archive.Open(Path("a.zip").c_str(), CZipArchive::zipCreate, 9);
        ASSERT_TRUE(archive.AddFile(Path("f.txt").c_str(), c.first, 65535));
        CFileHeader header;
        // The header is read before Close, so the entry's flags have to be available while the
        // archive is still being written.
        archive.GetFileInfo(header, 0);
        EXPECT_EQ(c.second, header.m_uFlag) << "level " << c.first;
        archive.Close();
        EXPECT_EQ(Text(1000), Extract(Path("a.zip"), 0));
    }
}

TEST_F(ZipArchiveTest, RefusedAddsLeaveTheArchiveUsable)
{
    WriteBytes(Path("f.txt"), Text(10));
    CZipArchive archive;
    archive.Open(Path("a.zip").c_str(), CZipArchive::zipCreate, 9);
    // Refused for the zero last argument, the next call for the missing source. Both must return
    // false without leaving a half-made entry behind, which the count of 0 confirms.
    EXPECT_FALSE(archive.AddFile(Path("f.txt").c_str(), -1, 0));
    EXPECT_FALSE(archive.AddFile(Path("missing.txt").c_str(), -1, 65535));
    EXPECT_EQ(0, archive.GetNoEntries());
    EXPECT_TRUE(archive.AddFile(Path("f.txt").c_str(), -1, 65535));
    EXPECT_FALSE(archive.ExtractFile(5, Path("x").c_str(), 100));
    EXPECT_FALSE(archive.ExtractFile(0, Path("x").c_str(), 0));
    archive.Close();
    // Closing an archive that is already closed is harmless and reports -1.
    EXPECT_EQ(-1, archive.Close());
    EXPECT_EQ(Text(10), Extract(Path("a.zip"), 0));
}

TEST_F(ZipArchiveTest, DamagedArchivesFailCleanlyAndKeepTheTarget)
{
    const Bytes data = Text(20000);
    const Bytes good = ReadBytes(MakeZip("good.zip", {{"f.txt", data}}));
    // Without an archive comment the end record is the last 22 bytes, and the directory offset
    // sits 16 bytes into it, hence size - 6. The entry counts at offsets 8 and 10 are likewise
    // size - 14 and size - 12.
    const DWORD cdOffset = ZipGetDword(&good[good.size() - 6]);
    // The first local header starts at byte 0, with the compressed size at offset 18 and the name
    // length at 26. Its fixed part is 30 bytes, and as no extra field is written, the data follows
    // the name directly.
    const DWORD comprSize = ZipGetDword(&good[18]);
    const DWORD nameLen = ZipGetWord(&good[26]);
    const DWORD dataStart = 30 + nameLen;

    struct Case
    {
        const char* what;
        // Changes a private copy of the good archive in place, so the cases don't build on each
        // other.
        std::function<void(Bytes&)> damage;
    };
    // Where a value is stored in both the local header and the central directory, both copies are
    // usually changed alike, so that the damage isn't caught merely as a mismatch. Changing the
    // third byte of a 32-bit field moves it far: 0x10 there adds 1048576 to the uncompressed size
    // of 20000, and 0x40 puts the local header offset past 4 million. The case about disagreeing
    // sizes changes the central copy alone on purpose.
    const Case cases[] = {
        {"empty file", [](Bytes& b) { b.clear(); }},
        {"shorter than an end record", [](Bytes& b) { b.resize(21); }},
        {"cut in local header", [](Bytes& b) { b.resize(12); }},
        {"cut in data", [&](Bytes& b) { b.resize(dataStart + comprSize / 2); }},
        {"cut before directory", [&](Bytes& b) { b.resize(cdOffset); }},
        {"cut in directory", [&](Bytes& b) { b.resize(cdOffset + 20); }},
        {"cut in end record", [](Bytes& b) { b.resize(b.size() - 5); }},
        {"data byte changed", [&](Bytes& b) { b[dataStart + comprSize / 2] ^= 0x55; }},
        {"crc changed", [&](Bytes& b) { b[cdOffset + 16] ^= 1; b[14] ^= 1; }},
        {"local signature broken", [](Bytes& b) { b[0] = 'X'; }},
        {"central signature broken", [&](Bytes& b) { b[cdOffset] = 'X'; }},
        {"entry count too high", [](Bytes& b) { b[b.size() - 12] = 3; b[b.size() - 14] = 3; }},
        {"directory offset beyond", [](Bytes& b) { b[b.size() - 4] = 0x7F; }},
        {"uncompressed size too big", [&](Bytes& b) { b[cdOffset + 26] ^= 0x10; b[24] ^= 0x10; }},
        {"compressed size too small", [&](Bytes& b) {
             // Offsets 20 in the central entry and 18 in the local header hold the same compressed
             // size; halving both makes the deflate stream end early while the headers still
             // agree.
             ZipPutDword(&b[cdOffset + 20], comprSize / 2);
             ZipPutDword(&b[18], comprSize / 2);
         }},
        {"method unknown", [&](Bytes& b) { b[cdOffset + 10] = 12; b[8] = 12; }},
        {"local and central sizes disagree", [&](Bytes& b) { ZipPutDword(&b[cdOffset + 24], ZipGetDword(&b[cdOffset + 24]) + 1); }},
        {"local header offset beyond", [&](Bytes& b) { b[cdOffset + 44] = 0x40; }},
    };
    const Bytes keep = Text(77);
    for (const Case& c : cases)
    {
        Bytes bad = good;
        c.damage(bad);
        const std::string zip = Path("bad.zip"), target = Path("target.txt");
        WriteBytes(zip, bad);
        WriteBytes(target, keep);
        // Failure may show up in Open, as a false return from ExtractFile, or as an exception from
        // it. The false return is converted to an exception so that all three reach ZipCause. The
        // rethrow passes on the same pointer, which ZipCause then deletes.
        int cause = ZipCause([&] {
            CZipArchive archive;
            archive.Open(zip.c_str(), CZipArchive::zipOpen, 0);
            try
            {
                if (!archive.ExtractFile(0, target.c_str(), 1000000))
                    throw new CZipException(CZipException::generic);
            }
            catch (...)
            {
                archive.Close(true);
                throw;
            }
            archive.Close();
        });
        // Strictly positive, because -1 would mean some exception other than CZipException came
        // out.
        EXPECT_GT(cause, 0) << c.what;
        // A failed extraction has to leave a file already at the target path as it was, and
        // opening in the writable mode must not alter the damaged archive either.
        EXPECT_EQ(keep, ReadBytes(target)) << c.what;
        EXPECT_EQ(bad, ReadBytes(zip)) << c.what;
    }
}

TEST_F(ZipArchiveTest, InflationPastItsLimitsIsRefusedAsDamagedWhileItStreams)
{
    const ULONGLONG kMiB = 1 << 20;
    Bytes zerosThenNoise(9 * kMiB, 0);
    Bytes noise = Noise(kMiB, 7);
    // Leaves 8 MiB of zeros followed by 1 MiB of noise. The zeros shrink to roughly 8 KiB and the
    // noise hardly at all, so the ratio over the whole entry looks modest although the beginning
    // expands about a thousandfold.
    std::copy(noise.begin(), noise.end(), zerosThenNoise.begin() + 8 * kMiB);
    struct Case
    {
        const char* what;
        Bytes data;
        ULONGLONG nMaxBytes;
        DWORD nMaxRatio;
        ULONGLONG nRatioFrom;
        const char* cause;  // "" when it extracts
    };
    // Each refused case trips one limit and sets the others out of reach. In the first case the 3
    // MiB stay below both the byte limit and the 4 MiB from which the ratio counts. In the third,
    // 3 MiB from about 3 KiB is near 1000 to 1, well over 100 once past 1 MiB.
    const Case cases[] = {
        {"within the limits", Bytes(3 * kMiB, 0), 4 * kMiB, 1000, 4 * kMiB, ""},
        {"declared size past the limit", Bytes(3 * kMiB, 0), 2 * kMiB, 100000, 64 * kMiB,
         "its compressed data inflates past 2 MiB"},
        {"declared ratio past the limit", Bytes(3 * kMiB, 0), 64 * kMiB, 100, 1 * kMiB,
         "its compressed data inflates more than 100 times past 1 MiB"},
        // The whole entry inflates about nine times; its first 8 MiB far more.
        {"ratio counted as it streams", zerosThenNoise, 64 * kMiB, 100, 2 * kMiB,
         "its compressed data inflates more than 100 times past 2 MiB"},
    };
    for (const Case& c : cases)
    {
        const std::string zip = MakeZip("bomb.zip", {{"payload.bin", c.data}});
        const std::string target = Path("out.bin");
        ::DeleteFile(target.c_str());
        std::string cause;
        CZipArchive archive;
        archive.Open(zip.c_str(), CZipArchive::zipOpen, 0);
        // The limits belong to this archive object and have to be in place before ExtractFile
        // runs.
        archive.SetInflateLimits(c.nMaxBytes, c.nMaxRatio, c.nRatioFrom);
        try
        {
            EXPECT_TRUE(archive.ExtractFile(0, target.c_str(), 1000000)) << c.what;
            archive.Close();
        }
        catch (CDamagedFileException* e)
        {
            // The exception names the archive as the damaged file, not the extraction target.
            EXPECT_EQ(zip, std::string(e->m_strFileName)) << c.what;
            cause = e->m_strCause;
            e->Delete();
            archive.Close(true);
        }
        EXPECT_EQ(c.cause, cause) << c.what;
        // The target may exist only where no cause is expected, and the temporary ".part" file
        // must be gone after success and failure alike.
        EXPECT_EQ(!*c.cause, Exists(target)) << c.what;
        EXPECT_FALSE(Exists(target + ".part")) << c.what;
    }
}

TEST_F(ZipArchiveTest, CorruptDataReportsCrcOrDataError)
{
    const Bytes data = Noise(4000, 3);
    CZipArchive writer;
    WriteBytes(Path("f.bin"), data);
    writer.Open(Path("a.zip").c_str(), CZipArchive::zipCreate, 9);
    writer.AddFile(Path("f.bin").c_str(), 0, 65535); // stored: any change is only seen by the CRC
    writer.Close();
    Bytes zip = ReadBytes(Path("a.zip"));
    // Flips one bit in the data byte at index 100, after the 30-byte local header and the name.
    // The entry holds 4000 bytes, so the change stays clear of the headers.
    zip[30 + ZipGetWord(&zip[26]) + 100] ^= 1;
    WriteBytes(Path("a.zip"), zip);
    EXPECT_EQ(CZipException::badCrc, ZipCause([&] {
        CZipArchive archive;
        archive.Open(Path("a.zip").c_str(), CZipArchive::zipOpenReadOnly, 0);
        archive.ExtractFile(0, Path("out.bin").c_str(), 1000);
    }));
    // The checksum can only be judged after the last byte, so output produced until then must not
    // remain under the target name.
    EXPECT_FALSE(Exists(Path("out.bin")));
}

TEST_F(ZipArchiveTest, BytesAfterTheEndRecordAreIgnored)
{
    const Bytes data = Text(3000);
    Bytes zip = ReadBytes(MakeZip("a.zip", {{"f.txt", data}}));
    // With 13 bytes behind it, the end record no longer finishes the file, so the reader has to
    // search backwards for it. Decrypted documents have such a tail, as the encryption round trip
    // at the end shows.
    const Bytes tail = Noise(13, 99);
    zip.insert(zip.end(), tail.begin(), tail.end());
    WriteBytes(Path("a.zip"), zip);
    EXPECT_EQ(data, Extract(Path("a.zip"), 0));
}

TEST_F(ZipArchiveTest, EntryNamesNeverChooseWhereDataGoes)
{
    const Bytes data = Text(500);
    Bytes zip = ReadBytes(MakeZip("a.zip", {{"f.txt", data}}));
    const WORD nameLen = ZipGetWord(&zip[26]);
    const DWORD cdOffset = ZipGetDword(&zip[zip.size() - 6]);
    for (const char* evil : {"../../../../escaped.txt", "C:/escaped.txt", "\\escaped.txt"})
    {
        std::string name(evil);
        // Filling up to the original length keeps the name length fields and the offsets behind
        // the name valid, so nothing but the name changes.
        name.resize(nameLen, 'x');
        Bytes bad = zip;
        // The name is stored twice: after the 30-byte local header and after the 46-byte fixed
        // part of the central directory entry. Both copies are replaced so that they agree.
        std::copy(name.begin(), name.end(), bad.begin() + 30);
        std::copy(name.begin(), name.end(), bad.begin() + cdOffset + 46);
        WriteBytes(Path("evil.zip"), bad);
        ::CreateDirectory(Path("sub").c_str(), NULL);
        CZipArchive archive;
        archive.Open(Path("evil.zip").c_str(), CZipArchive::zipOpenReadOnly, 0);
        // Only the path passed by the caller decides where the data goes.
        ASSERT_TRUE(archive.ExtractFile(0, Path("sub\\out.txt").c_str(), 65535));
        archive.Close();
        EXPECT_EQ(data, ReadBytes(Path("sub\\out.txt")));
        EXPECT_FALSE(Exists(Path("escaped.txt")));
        EXPECT_FALSE(Exists("C:\\escaped.txt"));
    }
}

TEST_F(ZipArchiveTest, StoredNamesDropDotDotComponents)
{
    WriteBytes(Path("f.txt"), Text(5));
    std::string dotted = Path("sub\\..\\f.txt");
    ::CreateDirectory(Path("sub").c_str(), NULL);
    CZipArchive archive;
    archive.Open(Path("a.zip").c_str(), CZipArchive::zipCreate, 9);
    ASSERT_TRUE(archive.AddFile(dotted.c_str()));
    CFileHeader header;
    archive.GetFileInfo(header, 0);
    EXPECT_EQ(-1, CString(header.m_szFileName).Find(".."));
    archive.Close();
}

TEST_F(ZipArchiveTest, CommentsSurviveReopening)
{
    MakeZip("a.zip", {{"a.txt", Text(10)}, {"b.txt", Text(20)}});
    {
        CZipArchive archive;
        archive.Open(Path("a.zip").c_str(), CZipArchive::zipOpen, 0);
        EXPECT_TRUE(archive.SetGlobalComment("archive comment"));
        EXPECT_TRUE(archive.SetFileComment(1, "second entry"));
        // With two entries the valid indexes are 0 and 1, so 2 is refused.
        EXPECT_FALSE(archive.SetFileComment(2, "no such entry"));
        archive.Close();
    }
    CZipArchive archive;
    archive.Open(Path("a.zip").c_str(), CZipArchive::zipOpenReadOnly, 0);
    EXPECT_STREQ("archive comment", archive.GetGlobalComment());
    CFileHeader header;
    archive.GetFileInfo(header, 1);
    EXPECT_STREQ("second entry", header.m_szComment);
    archive.Close();
    EXPECT_EQ(Text(20), Extract(Path("a.zip"), 1));
    // Once closed, the archive object no longer returns the comment it had read.
    EXPECT_STREQ("", archive.GetGlobalComment());
}

TEST_F(ZipArchiveTest, DeletingEntriesKeepsTheOthersReadable)
{
    const Bytes a = Noise(30000, 1), b = Text(40000), c = Noise(50000, 2), d = Text(10);
    MakeZip("a.zip", {{"a.bin", a}, {"b.txt", b}, {"c.bin", c}, {"d.txt", d}});
    {
        CZipArchive archive;
        archive.Open(Path("a.zip").c_str(), CZipArchive::zipOpen, 0);
        EXPECT_FALSE(archive.DeleteFile(9));
        // Removing entry 1 closes the gap: c.bin moves from index 2 to 1 and d.txt from 3 to 2, as
        // the extractions below expect.
        EXPECT_TRUE(archive.DeleteFile(1));
        ASSERT_EQ(3, archive.GetNoEntries());
        archive.Close();
    }
    EXPECT_EQ(a, Extract(Path("a.zip"), 0));
    EXPECT_EQ(c, Extract(Path("a.zip"), 1));
    EXPECT_EQ(d, Extract(Path("a.zip"), 2));
    {
        CZipArchive archive;
        archive.Open(Path("a.zip").c_str(), CZipArchive::zipOpen, 0);
        CFileHeader header;
        archive.GetFileInfo(header, 2);
        // Deletion by name takes the stored name, which is why it is read from the header. A name
        // without a match is skipped, and d.txt goes.
        CStringArray names;
        names.Add(header.m_szFileName);
        names.Add("not there");
        archive.DeleteFiles(names);
        // Indexes refer to the state after the previous deletion. With a.bin and c.bin left, 0 is
        // a.bin, so c.bin remains as the only entry.
        CWordArray first;
        first.Add(0);
        archive.DeleteFiles(first);
        ASSERT_EQ(1, archive.GetNoEntries());
        archive.Close();
    }
    EXPECT_EQ(c, Extract(Path("a.zip"), 0));
}

TEST_F(ZipArchiveTest, FixedSizeVolumesAreJoinedWhenRead)
{
    const Bytes big = Noise(90000, 5), small = Text(2000);
    WriteBytes(Path("big.bin"), big);
    WriteBytes(Path("small.txt"), small);
    {
        CZipArchive archive;
        // In this mode the last argument is the volume size in bytes. The 90000 bytes of noise
        // need 4.5 volumes of 20000, which gives span.000 to span.003 and a last volume that keeps
        // the name span.zip.
        archive.Open(Path("span.zip").c_str(), CZipArchive::zipCreateSpan, 20000);
        EXPECT_EQ(1, archive.GetSpanMode() > 0);
        ASSERT_TRUE(archive.AddFile(Path("big.bin").c_str()));
        ASSERT_TRUE(archive.AddFile(Path("small.txt").c_str()));
        // While a spanned archive is being written, entries can be neither extracted nor deleted.
        EXPECT_FALSE(archive.ExtractFile(0, Path("x").c_str()));
        EXPECT_FALSE(archive.DeleteFile(0));
        archive.Close();
    }
    EXPECT_TRUE(Exists(Path("span.000")));
    EXPECT_TRUE(Exists(Path("span.003")));
    EXPECT_TRUE(Exists(Path("span.zip")));
    // The first volume of a spanned archive starts with this signature instead of a local header.
    EXPECT_EQ(0x08074B50u, ZipGetDword(ReadBytes(Path("span.000")).data()));

    CZipArchive archive;
    archive.Open(Path("span.zip").c_str(), CZipArchive::zipOpenReadOnly, 0);
    // The span mode is positive while writing volumes, negative when reading them and 0 for an
    // ordinary archive.
    EXPECT_LT(archive.GetSpanMode(), 0);
    EXPECT_FALSE(archive.SetGlobalComment("refused"));
    ASSERT_TRUE(archive.ExtractFile(0, Path("big.out").c_str(), 7000));
    ASSERT_TRUE(archive.ExtractFile(1, Path("small.out").c_str(), 7000));
    archive.Close();
    EXPECT_EQ(big, ReadBytes(Path("big.out")));
    EXPECT_EQ(small, ReadBytes(Path("small.out")));

    ::DeleteFile(Path("span.001").c_str());
    // With a middle volume gone, an exception must be thrown; a mere false from ExtractFile would
    // be ignored here and count as 0.
    EXPECT_NE(0, ZipCause([&] {
        CZipArchive broken;
        broken.Open(Path("span.zip").c_str(), CZipArchive::zipOpenReadOnly, 0);
        broken.ExtractFile(0, Path("big.out").c_str(), 7000);
    }));
}

TEST_F(ZipArchiveTest, SpanThatFitsOneVolumeBecomesOrdinary)
{
    const Bytes a = Text(100000), b = Noise(70000, 8);
    WriteBytes(Path("a.txt"), a);
    WriteBytes(Path("b.bin"), b);
    // The inputs total 170000 bytes, so even uncompressed they fit into one volume of either size.
    for (int volume : {1000000, 200000})
    {
        CZipArchive archive;
        archive.Open(Path("one.zip").c_str(), CZipArchive::zipCreateSpan, volume);
        ASSERT_TRUE(archive.AddFile(Path("a.txt").c_str()));
        ASSERT_TRUE(archive.AddFile(Path("b.bin").c_str()));
        archive.Close();
        EXPECT_FALSE(Exists(Path("one.000")));
        const Bytes zip = ReadBytes(Path("one.zip"));
        ASSERT_GT(zip.size(), 4u);
        // The file has to begin with a plain local header, without the spanning signature. Bit 3
        // of its flags, tested next, must be clear, since it would announce sizes and CRC in a
        // descriptor after the data.
        EXPECT_EQ(0x04034B50u, ZipGetDword(zip.data()));
        EXPECT_EQ(0, ZipGetWord(&zip[6]) & 8);

        CZipArchive reader;
        reader.Open(Path("one.zip").c_str(), CZipArchive::zipOpenReadOnly, 0);
        EXPECT_EQ(0, reader.GetSpanMode());
        reader.Close();
        EXPECT_EQ(a, Extract(Path("one.zip"), 0));
        EXPECT_EQ(b, Extract(Path("one.zip"), 1));
    }
}

TEST_F(ZipArchiveTest, RemovableDiskSpanningNeedsCallbackAndRemovableDrive)
{
    CZipArchive archive;
    // A volume size of 0 selects spanning over removable disks. The missing callback is reported
    // before the drive type is looked at; with a callback set, the second attempt fails on the
    // drive, which assumes that the temp directory is on a non-removable one.
    EXPECT_EQ(CZipException::noCallback,
              ZipCause([&] { archive.Open(Path("r.zip").c_str(), CZipArchive::zipCreateSpan, 0); }));
    // A failed Open leaves the object closed, so the same object can be opened again below.
    EXPECT_TRUE(archive.IsClosed());
    archive.SetSpanCallback([](int, int, void*) -> BOOL { return TRUE; });
    EXPECT_EQ(CZipException::nonRemovable,
              ZipCause([&] { archive.Open(Path("r.zip").c_str(), CZipArchive::zipCreateSpan, 0); }));
    EXPECT_TRUE(archive.IsClosed());
}

TEST_F(ZipArchiveTest, ZipThenEncryptRoundTripAsTheDocumentDoes)
{
    // Zip, pad with zeros to the next multiple of 8 (at least one byte),
    // encrypt; then decrypt the padded length and unzip.
    const Bytes payload = Text(12345);
    const Bytes zip = ReadBytes(MakeZip("Content.all.zip", {{"Content.all", payload}}));
    // A size of 100 becomes 104, while 104 becomes 112, because a full block is added when the
    // size is already a multiple of 8.
    const size_t padded = zip.size() - zip.size() % 8 + 8;
    // The decryption buffers are one block longer than the ciphertext. That extra block decrypts
    // to meaningless bytes, so the archive is followed by 1 to 8 zeros and 8 such bytes, which the
    // reader has to ignore.
    Bytes plain(padded, 0), cipher(padded), back(padded + 8, 0), clear(padded + 8);
    std::copy(zip.begin(), zip.end(), plain.begin());
    const char key[] = "pass phrase";
    // The length leaves out the string terminator. Encryption and decryption use separate objects,
    // so nothing carries over from one to the other except the key.
    CBlowfish((const BYTE*)key, sizeof(key) - 1).EncryptBuffer(plain.data(), cipher.data(), UINT(padded));
    std::copy(cipher.begin(), cipher.end(), back.begin());
    CBlowfish((const BYTE*)key, sizeof(key) - 1).DecryptBuffer(back.data(), clear.data(), UINT(back.size()));
    WriteBytes(Path("Content.all.zip"), clear);
    EXPECT_EQ(payload, Extract(Path("Content.all.zip"), 0));

    CBlowfish((const BYTE*)"wrong", 5).DecryptBuffer(back.data(), clear.data(), UINT(back.size()));
    WriteBytes(Path("Content.all.zip"), clear);
    // Under another key the result is not a readable archive, and whichever exception reports that
    // is accepted.
    EXPECT_NE(0, ZipCause([&] {
        CZipArchive archive;
        archive.Open(Path("Content.all.zip").c_str(), CZipArchive::zipOpen, 0);
        archive.ExtractFile(0, Path("out.bin").c_str(), 1000000);
    }));
}
