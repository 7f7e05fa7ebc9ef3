/*
 * Exercises CFileHandle on real files in a temporary folder: records, plain text, opening modes,
 * line reading and failures. A string record is the byte "s", a 4-byte length and the text; a date
 * record is the byte "t" and a 4-byte number. Most failures are thrown as a CString, which
 * ThrownText turns into a value to compare. Many tests put a handle in an inner block so that it
 * is closed before the file is opened again or its bytes are compared.
 */
#include <gtest/gtest.h>
#include "app/FileHandle.h"
#include "app/StringHelpers.h"
#include "support/OleExceptionCheck.h"
#include "support/TempFolder.h"

#include <string>

namespace
{
// Runs the call and returns the text of the CString it throws, or "" when it throws nothing.
template <class F> std::string ThrownText(F call)
{
    // Only a CString is caught. Another exception type passes through and fails the test, which is
    // why bad dates are checked with ThrownOleCode instead.
    try
    {
        call();
    }
    catch (const CString& str)
    {
        return str.GetString();
    }
    return "";
}

std::string Int32Bytes(INT32 n)
{
    // Copies the number as it lies in memory, low byte first on Windows: 2 becomes 02 00 00 00.
    return std::string((const char*)&n, 4);
}

class FileHandleTest : public ::testing::Test
{
protected:
    TempFolder folder;
    std::string path = folder / "data.bin";
};
}

TEST_F(FileHandleTest, RecordsRoundTrip)
{
    // 10000 is the longest text a string record may hold when read; DamagedRecordsAreRefused shows
    // 10001 being rejected.
    std::string long10000(10000, 'x');
    {
        CFileHandle file(path.c_str());
        file.Create();
        file.WriteString("Hello, notes");
        file.WriteString("");
        file.WriteString(long10000.c_str());
        file.WriteInt(-123456789);
        file.WriteByte(0xFE);
        file.WriteDate(MakeLocalTime(2024, 2, 29, 15, 30, 0));
        file.WriteText("tail");
        file.Close();
    }
    CFileHandle file(path.c_str());
    file.OpenRead();
    EXPECT_STREQ("Hello, notes", file.ReadString());
    EXPECT_STREQ("", file.ReadString());
    EXPECT_EQ(long10000, file.ReadString().GetString());
    EXPECT_EQ(-123456789, file.ReadInt());
    EXPECT_EQ(0xFE, file.ReadByte());
    // A date record keeps only the day, so 15:30 comes back as midnight.
    EXPECT_EQ(MakeLocalTime(2024, 2, 29, 0, 0, 0), file.ReadDate());
    // WriteText stores neither a type nor a length, so the text can only be read back as bytes.
    // The read after the loop fails because no terminating zero was written either.
    for (char ch : std::string("tail"))
        EXPECT_EQ((BYTE)ch, file.ReadByte());
    EXPECT_EQ("Error reading from file", ThrownText([&] { file.ReadByte(); }));
}

TEST_F(FileHandleTest, RecordBytesOnDisk)
{
    {
        CFileHandle file(path.c_str());
        file.Create();
        file.WriteString("ab");
        file.WriteDate(MakeLocalTime(2001, 12, 31, 23, 59, 59));
        file.Close();
    }
    // The date is stored as year * 10000 + month * 100 + day, so 31 December 2001 is 20011231, and
    // its time is dropped.
    EXPECT_EQ(std::string("s") + Int32Bytes(2) + "ab" + "t" + Int32Bytes(20011231), TempFolder::ReadFile(path));
}

TEST_F(FileHandleTest, DamagedRecordsAreRefused)
{
    // The two bad lengths have no text behind them and still give the format message: the length
    // is checked before the text is read. A record that merely ends too early gives the reading
    // error.
    struct Case
    {
        const char* name;
        std::string bytes;
        std::string message;
    } cases[] = {
        {"wrong type", "x" + Int32Bytes(1) + "a", "File corrupted or unsupported format"},
        {"length too long", "s" + Int32Bytes(10001), "File corrupted or unsupported format"},
        {"negative length", "s" + Int32Bytes(-1), "File corrupted or unsupported format"},
        {"truncated length", std::string("s\x02", 2), "Error reading from file"},
        {"truncated text", "s" + Int32Bytes(5) + "abc", "Error reading from file"},
        {"empty file", "", "Error reading from file"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        TempFolder::WriteFile(path, c.bytes);
        CFileHandle file(path.c_str());
        file.OpenRead();
        EXPECT_EQ(c.message, ThrownText([&] { file.ReadString(); }));
    }
}

TEST_F(FileHandleTest, DateRecords)
{
    // 2023 has no 29 February. The day is not refused but carried over to 1 March.
    TempFolder::WriteFile(path, "t" + Int32Bytes(20230229));
    {
        CFileHandle file(path.c_str());
        file.OpenRead();
        EXPECT_EQ(MakeLocalTime(2023, 3, 1, 0, 0, 0), file.ReadDate());
    }
    // A year before 1900, a month 13 and a day 0 are refused, each with an OLE exception carrying
    // E_FAIL.
    for (INT32 value : {18991231, 20231301, 20230100})
    {
        SCOPED_TRACE(value);
        TempFolder::WriteFile(path, "t" + Int32Bytes(value));
        CFileHandle file(path.c_str());
        file.OpenRead();
        EXPECT_EQ(E_FAIL, ThrownOleCode([&] { file.ReadDate(); }));
    }
    // A wrong type byte is found before the number is converted, so it throws a CString, here with
    // the path in it.
    TempFolder::WriteFile(path, "s" + Int32Bytes(20230101));
    CFileHandle file(path.c_str());
    file.OpenRead();
    EXPECT_EQ("Invalid file format: " + path, ThrownText([&] { file.ReadDate(); }));
}

TEST_F(FileHandleTest, FailuresThrowTheirMessages)
{
    // An empty path is refused by the constructor itself, before any open.
    EXPECT_EQ("Empty file path", ThrownText([] { CFileHandle file(""); }));

    std::string missing = folder / "missing.txt";
    CFileHandle file(missing.c_str());
    EXPECT_EQ("Can't open file " + missing, ThrownText([&] { file.OpenRead(); }));
    // A failed open leaves the handle closed, which the calls below rely on to get their
    // closed-file messages.
    EXPECT_FALSE(file.IsOpen());
    EXPECT_EQ("Attempt to close closed file", ThrownText([&] { file.Close(); }));
    EXPECT_EQ("Attemt to read closed file", ThrownText([&] { file.ReadInt(); }));
    EXPECT_EQ("Attemt to write closed file", ThrownText([&] { file.WriteText("x"); }));
    EXPECT_EQ("Attempt to write closed file", ThrownText([&] { file.Write("x", 1); }));
    EXPECT_EQ("Attempt to get size of closed file", ThrownText([&] { file.GetSize(); }));
    EXPECT_EQ("Attempt to seek closed file " + missing, ThrownText([&] { file.ReadAllText(); }));
    EXPECT_EQ("Can't delete file: " + missing, ThrownText([&] { file.Delete(); }));

    TempFolder::WriteFile(path, "old");
    CFileHandle existing(path.c_str());
    // CreateNew refuses a file that already exists. The handle stays closed, so OpenRead can use
    // it next.
    EXPECT_EQ("Can't create file " + path, ThrownText([&] { existing.CreateNew(); }));
    existing.OpenRead();
    // A second open on the same handle is refused without closing the first.
    EXPECT_EQ("Attempt to open busy file " + path, ThrownText([&] { existing.OpenRead(); }));
    EXPECT_TRUE(existing.IsOpen());
    EXPECT_EQ("Attemt to write closed file", ThrownText([] {
                  CFileHandle closed("x");
                  closed.WriteString("never");
              }));
}

TEST_F(FileHandleTest, OpeningModes)
{
    TempFolder::WriteFile(path, "old contents");
    {
        CFileHandle file(path.c_str());
        file.Create();
        file.WriteText("");
        // Create empties an existing file, and writing an empty text adds nothing and does not
        // throw.
        EXPECT_EQ(0u, file.GetSize());
    }
    std::string appended = folder / "log.txt";
    {
        CFileHandle file(appended.c_str());
        // OpenAppend creates the file when it is missing, as it is here.
        file.OpenAppend();
        // With a size of 0 there is nothing to divide by, and the percentage is 0.
        EXPECT_EQ(0, file.GetPercent());
        file.WriteText("one");
    }
    {
        CFileHandle file(appended.c_str());
        file.OpenAppend();
        file.WriteText("two");
    }
    EXPECT_EQ("onetwo", TempFolder::ReadFile(appended));
    {
        CFileHandle file(appended.c_str());
        // OpenWrite keeps the contents and starts at the beginning, so two bytes of "onetwo" are
        // replaced and the other four remain.
        file.OpenWrite();
        file.WriteText("ON");
    }
    EXPECT_EQ("ONetwo", TempFolder::ReadFile(appended));
}

TEST_F(FileHandleTest, WholeTextStopsAtZeroByte)
{
    // The length 12 is given because the text has a zero inside: 6 + 1 + 5 bytes. Without it the
    // string would end at "before".
    TempFolder::WriteFile(path, std::string("before\0after", 12));
    {
        CFileHandle file(path.c_str());
        file.OpenRead();
        EXPECT_STREQ("before", file.ReadAllText());
        // The whole file was read, although the returned text ends at the zero byte.
        EXPECT_EQ(100, file.GetPercent());
    }

    TempFolder::WriteFile(path, "");
    CFileHandle empty(path.c_str());
    empty.OpenRead();
    EXPECT_STREQ("", empty.ReadAllText());
}

TEST_F(FileHandleTest, ReadLines)
{
    // Both kinds of line end are accepted and removed. An empty line in the middle counts, but a
    // line end at the very end of the file does not start another line.
    struct Case
    {
        std::string bytes;
        std::vector<std::string> lines;
    } cases[] = {
        {"a\r\nb", {"a", "b"}},
        {"a\n\nb\n", {"a", "", "b"}},
        {"", {}},
        {"only", {"only"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.bytes);
        TempFolder::WriteFile(path, c.bytes);
        CFileHandle file(path.c_str());
        file.OpenRead();
        file.ReadLines();
        ASSERT_EQ((int)c.lines.size(), file.GetLineCount());
        for (size_t i = 0; i < c.lines.size(); i++)
            EXPECT_EQ(c.lines[i], file.GetLine((int)i).GetString());
        // An index below 0 or past the last line gives an empty string instead of throwing.
        EXPECT_STREQ("", file.GetLine(-1));
        EXPECT_STREQ("", file.GetLine(file.GetLineCount()));
    }
}

TEST_F(FileHandleTest, ReadLineBlockStopsAfterItsLinesAndLeavesTheRest)
{
    TempFolder::WriteFile(path, "one\ntwo\nthree");
    CFileHandle file(path.c_str());
    file.OpenRead();
    // The block keeps its line ends, and the caller must release it with free.
    char* pBlock = file.ReadLineBlock(2);
    EXPECT_STREQ("one\ntwo\n", pBlock);
    free(pBlock);
    // The reading goes on where the first block stopped. The count is an upper limit: five are
    // asked for and the one remaining line is returned.
    pBlock = file.ReadLineBlock(5);
    EXPECT_STREQ("three", pBlock);
    free(pBlock);
    // A negative count throws; the free releases the block should the call return one after all.
    EXPECT_EQ("Error reading from file", ThrownText([&] { free(file.ReadLineBlock(-1)); }));
}

TEST_F(FileHandleTest, DestructorClosesAnOpenFile)
{
    {
        // There is no Close in this block, so only the destructor can release the file.
        CFileHandle file(path.c_str());
        file.Create();
        file.WriteText("x");
    }
    // Create shares nothing: a second open would fail while the handle lived.
    CFileHandle again(path.c_str());
    again.Create();
    EXPECT_TRUE(again.IsOpen());
}
