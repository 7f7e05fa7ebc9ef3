/*
 * Exercises the file classes on temporary files and memory blocks: CFile for raw bytes, CMemFile
 * for a growing or caller-supplied buffer, and CStdioFile for lines of text. Files are mostly
 * written in an inner scope, so that the object is gone before the path is opened again to inspect
 * the bytes. Open reports failure by its result and an optional CFileException, while the
 * constructor and Remove throw a pointer that the handler has to Delete.
 */
#include "framework/Framework.h"

#include <gtest/gtest.h>

#include "support/TempFile.h"

#include <string>

namespace {

std::string ReadBytes(const char* path)
{
    CFile file(path, CFile::modeRead);
    std::string bytes(static_cast<size_t>(file.GetLength()), '\0');
    // An empty file skips the read, as there is no first element to read into.
    if (!bytes.empty()) {
        EXPECT_EQ(bytes.size(), file.Read(&bytes[0], static_cast<UINT>(bytes.size())));
    }
    return bytes;
}

} // namespace

TEST(File, WritesSeeksReadsAndSizes)
{
    TempFile temp;
    {
        CFile file(temp.Path(), CFile::modeCreate | CFile::modeReadWrite);
        file.Write("hello world", 11);
        EXPECT_EQ(11u, file.GetLength());
        EXPECT_EQ(11u, file.GetPosition());
        // Five back from the end of 11 bytes is position 6, the w of world.
        EXPECT_EQ(6u, file.Seek(-5, CFile::end));
        char buf[8] = {};
        // Seven bytes are asked for but five remain, and the short count is not an error. The
        // zeroed buffer supplies the terminator for the string compare.
        EXPECT_EQ(5u, file.Read(buf, 7));
        EXPECT_STREQ("world", buf);
        EXPECT_EQ(0u, file.Read(buf, 7));
        file.SeekToBegin();
        // Moves from 0 to 2, so the write replaces the two l's; cutting the length to 5 then
        // leaves "heLLo".
        EXPECT_EQ(2u, file.Seek(2, CFile::current));
        file.Write("LL", 2);
        file.SetLength(5);
        EXPECT_EQ(5u, file.SeekToEnd());
        file.Flush();
        EXPECT_NE(CFile::hFileNull, file.m_hFile);
        file.Close();
        EXPECT_EQ(CFile::hFileNull, file.m_hFile);
    }
    EXPECT_EQ("heLLo", ReadBytes(temp.Path()));

    CFile append;
    // modeNoTruncate makes modeCreate keep an existing file; without it "heLLo" would be gone
    // before the append.
    ASSERT_TRUE(append.Open(temp.Path(), CFile::modeCreate | CFile::modeNoTruncate | CFile::modeWrite));
    // Without this seek the "!" would replace the h at the start.
    append.SeekToEnd();
    append.Write("!", 1);
    EXPECT_NE(-1, append.GetFilePath().Find(append.GetFileName()));
    EXPECT_EQ(-1, append.GetFileName().FindOneOf("\\/"));
    append.Close();
    EXPECT_EQ("heLLo!", ReadBytes(temp.Path()));
}

TEST(File, OpenFailureReportsOrThrows)
{
    CFile file;
    CFileException error;
    // A missing folder gives badPath, while a missing file in an existing folder gives
    // fileNotFound further down.
    EXPECT_FALSE(file.Open("C:\\no\\such\\folder\\x.txt", CFile::modeRead, &error));
    EXPECT_EQ(CFileException::badPath, error.m_cause);
    EXPECT_STREQ("C:\\no\\such\\folder\\x.txt", error.m_strFileName);
    EXPECT_FALSE(file.Open("C:\\no-such-file.txt", CFile::modeRead));
    try {
        CFile missing("C:\\no-such-file.txt", CFile::modeRead);
        FAIL();
    } catch (CFileException* e) {
        EXPECT_EQ(CFileException::fileNotFound, e->m_cause);
        EXPECT_EQ(ERROR_FILE_NOT_FOUND, e->m_lOsError);
        e->Delete();
    }
}

TEST(File, SharingDenialIsASharingViolation)
{
    TempFile temp;
    CFile first(temp.Path(), CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive);
    CFile second;
    CFileException error;
    // The second open denies nothing itself; it fails because the first object still holds the
    // file exclusively.
    EXPECT_FALSE(second.Open(temp.Path(), CFile::modeRead | CFile::shareDenyNone, &error));
    EXPECT_EQ(CFileException::sharingViolation, error.m_cause);
}

TEST(File, RenamesAndRemoves)
{
    TempFile from, to;
    // Clears the target name so that Rename does not meet an existing file.
    DeleteFileA(to.Path());
    CFile::Rename(from.Path(), to.Path());
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(from.Path()));
    CFile::Remove(to.Path());
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(to.Path()));
    try {
        CFile::Remove(to.Path());
        FAIL();
    } catch (CFileException* e) {
        EXPECT_EQ(CFileException::fileNotFound, e->m_cause);
        e->Delete();
    }
}

TEST(MemFile, GrowsZeroFillsAndDetaches)
{
    CMemFile file(4);
    std::string text(1000, 'a');
    file.Write(text.data(), 1000);
    // Seeking beyond the 1000 bytes is allowed. Writing at 1010 makes the length 1011 and leaves a
    // gap of ten bytes, 1000 to 1009, that must read as zeros.
    file.Seek(1010, CFile::begin);
    file.Write("z", 1);
    EXPECT_EQ(1011u, file.GetLength());
    file.Seek(999, CFile::begin);
    char buf[16];
    // From 999 there are 1011 - 999 = 12 bytes left: the last a, the ten zeros and the z.
    EXPECT_EQ(12u, file.Read(buf, sizeof buf)) << "reading past the end returns fewer bytes";
    EXPECT_EQ(std::string("a\0\0\0\0\0\0\0\0\0\0z", 12), std::string(buf, 12));
    EXPECT_EQ(0u, file.Read(buf, sizeof buf));
    try {
        file.Seek(-1, CFile::begin);
        FAIL();
    } catch (CFileException* e) {
        EXPECT_EQ(CFileException::badSeek, e->m_cause);
        e->Delete();
    }
    // Shrinking also pulls the position back, from 1011 to the new end at 3.
    file.SetLength(3);
    EXPECT_EQ(3u, file.GetPosition());
    // Has to be read before Detach, after which the file reports a length of 0.
    ULONGLONG length = file.GetLength();
    BYTE* data = file.Detach();
    EXPECT_EQ(3u, length);
    EXPECT_EQ(0, memcmp(data, "aaa", 3));
    // Detach hands the buffer to the caller, who gives it back with free.
    free(data);
    EXPECT_EQ(0u, file.GetLength());
}

TEST(MemFile, ReadsACallersBlockAndCopiesItToGrow)
{
    BYTE block[4] = {1, 2, 3, 4};
    {
        CMemFile fixed(block, sizeof block);
        EXPECT_EQ(4u, fixed.GetLength());
        BYTE out[8];
        EXPECT_EQ(4u, fixed.Read(out, sizeof out));
        EXPECT_EQ(4, out[3]);
        fixed.SeekToBegin();
        fixed.Write("\x09", 1);
        EXPECT_EQ(9, block[0]);
        // The position is 1, so five more bytes would need six in a block of four. This file was
        // given no growth step, so the write throws.
        EXPECT_THROW(fixed.Write("12345", 5), CException*);
    }
    CMemFile growing;
    growing.Attach(block, sizeof block, 16);
    // With a growth step the attached block counts as empty room and not as content, hence the
    // length of 0. The eight bytes written next exceed its four, so the data moves to a new buffer
    // and block keeps the 9 written earlier.
    EXPECT_EQ(0u, growing.GetLength());
    growing.Write("abcdefgh", 8);
    EXPECT_EQ(9, block[0]) << "the caller's block is left alone once outgrown";
    EXPECT_EQ(8u, growing.GetLength());
}

TEST(StdioFile, TextModeTranslatesLineEnds)
{
    TempFile temp;
    {
        CStdioFile out(temp.Path(), CFile::modeCreate | CFile::modeWrite | CFile::typeText);
        out.WriteString("one\ntwo\n");
        out.WriteString(std::string(600, 'x').c_str());
        out.WriteString("\nlast");
    }
    // ReadBytes uses a plain CFile, so it sees the line ends as they are stored.
    std::string raw = ReadBytes(temp.Path());
    EXPECT_EQ("one\r\ntwo\r\n" + std::string(600, 'x') + "\r\nlast", raw);

    CStdioFile in(temp.Path(), CFile::modeRead | CFile::typeText);
    CString line;
    EXPECT_TRUE(in.ReadString(line));
    EXPECT_STREQ("one", line);
    char small[16];
    // The buffer form keeps the line feed, while the CString form leaves it out.
    EXPECT_STREQ("two\n", in.ReadString(small, sizeof small));
    EXPECT_TRUE(in.ReadString(line));
    EXPECT_EQ(600, line.GetLength());
    EXPECT_TRUE(in.ReadString(line));
    EXPECT_STREQ("last", line);
    // The final line has no line end and is still returned; only the next call fails, and it also
    // empties the string.
    EXPECT_FALSE(in.ReadString(line));
    EXPECT_TRUE(line.IsEmpty());
    EXPECT_EQ(nullptr, in.ReadString(small, sizeof small));
}

TEST(StdioFile, BinaryModeKeepsBytes)
{
    TempFile temp;
    {
        CStdioFile out(temp.Path(), CFile::modeCreate | CFile::modeWrite | CFile::typeBinary);
        out.WriteString("a\nb");
        out.Write("\r\n", 2);
        EXPECT_EQ(5u, out.GetLength());
    }
    EXPECT_EQ("a\nb\r\n", ReadBytes(temp.Path()));
    CStdioFile in(temp.Path(), CFile::modeRead | CFile::typeBinary);
    // Skips "a" and its line feed. In binary mode the carriage return before the next line feed
    // stays part of the line.
    in.Seek(2, CFile::begin);
    CString line;
    EXPECT_TRUE(in.ReadString(line));
    EXPECT_STREQ("b\r", line);
}
