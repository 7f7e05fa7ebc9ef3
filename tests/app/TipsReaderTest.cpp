/*
 * Checks the reader that takes a tips file one tip at a time, passing over lines that are empty or
 * start with a semicolon or white space, and going back to the start after the last tip. The
 * fixture writes a file, opens the reader on it and keeps the string that ReadNextTip fills in.
 * Tell and Seek carry a position from one reader or opening to another. The result code tells a
 * tip from a file without tips and from a reader with no open file.
 */
#include <gtest/gtest.h>
#include <string>
#include "app/TipsReader.h"
#include "support/TempFolder.h"

namespace {

class TipsReaderTest : public ::testing::Test
{
protected:
    CTipsReader::Result Next() { return reader.ReadNextTip(tip); }
    void Open(const std::string& text)
    {
        TempFolder::WriteFile(path, text);
        // A failed ASSERT leaves only this helper; the test that called it goes on.
        ASSERT_TRUE(reader.Open(path.c_str()));
    }
    TempFolder folder;
    std::string path = folder / "tips.txt";
    CTipsReader reader;
    CString tip;
};

TEST_F(TipsReaderTest, TipsComeInTurnSkippingCommentsAndWrapAround)
{
    Open("; comment\n first indented\n\tsecond indented\n\nOne\nTwo\n;x\nThree");
    // A tip keeps its line feed. Three has none because the file ends there, and the fourth read
    // wraps round to One.
    const char* expected[] = { "One\n", "Two\n", "Three", "One\n" };
    for (const char* e : expected) {
        ASSERT_EQ(CTipsReader::tipFound, Next());
        EXPECT_EQ(CString(e), tip);
    }
    // After the wrap the position stands behind One, so another reader put there must give Two.
    long after = reader.Tell();
    CTipsReader again;
    ASSERT_TRUE(again.Open(path.c_str()));
    ASSERT_TRUE(again.Seek(after));
    ASSERT_EQ(CTipsReader::tipFound, again.ReadNextTip(tip));
    EXPECT_EQ(CString("Two\n"), tip);
}

TEST_F(TipsReaderTest, OffsetsHoldForBothLineEnds)
{
    for (const char* eol : { "\n", "\r\n" }) {
        // The empty first line ends in CR LF in both rounds, so one round mixes the two line ends
        // in a single file. Either way the tip comes back with a lone LF.
        Open(std::string("\r\n; c") + eol + "One" + eol + "Two" + eol);
        ASSERT_EQ(CTipsReader::tipFound, Next());
        EXPECT_EQ(CString("One\n"), tip);
        long after = reader.Tell();
        reader.Close();
        // Closing and reopening leaves the offset as the only thing that can lead to Two.
        ASSERT_TRUE(reader.Open(path.c_str()));
        ASSERT_TRUE(reader.Seek(after));
        ASSERT_EQ(CTipsReader::tipFound, Next());
        EXPECT_EQ(CString("Two\n"), tip) << (eol[0] == '\r' ? "CR LF" : "LF");
    }
}

TEST_F(TipsReaderTest, OnlyCommentsGiveNoTipAndEnd)
{
    for (const char* text : { "", "; a\n  b\n\n", "\t\t\n" }) {
        Open(text);
        // The old value has to survive, since noTip leaves the caller's string as it was.
        tip = "stale";
        EXPECT_EQ(CTipsReader::noTip, Next()) << text;
        EXPECT_EQ(CString("stale"), tip);
    }
}

TEST_F(TipsReaderTest, LongLinesComeInPiecesOf999)
{
    // The line has 1004 characters before its end: the first read gives the 999 a's without a line
    // feed, the second the five b's with one.
    Open(std::string(999, 'a') + std::string(5, 'b') + "\nshort\n");
    ASSERT_EQ(CTipsReader::tipFound, Next());
    EXPECT_EQ(999, tip.GetLength());
    ASSERT_EQ(CTipsReader::tipFound, Next());
    EXPECT_EQ(CString("bbbbb\n"), tip);
    ASSERT_EQ(CTipsReader::tipFound, Next());
    EXPECT_EQ(CString("short\n"), tip);
}

TEST_F(TipsReaderTest, MissingFileAndTimeStamp)
{
    CTipsReader missing;
    EXPECT_FALSE(missing.Open((folder / "none.txt").c_str()));
    EXPECT_EQ(CTipsReader::trouble, missing.ReadNextTip(tip));
    EXPECT_TRUE(CTipsReader::ModificationTimeText((folder / "none.txt").c_str()).IsEmpty());
    TempFolder::WriteFile(path, "x\n");
    CString stamp = CTipsReader::ModificationTimeText(path.c_str());
    EXPECT_EQ(24, stamp.GetLength()) << (const char*)stamp;  // "Www Mmm dd hh:mm:ss yyyy"
}

}  // namespace
