/*
 * Pins down the bytes that CArchive writes and the way it fails on bad input. Most tests go
 * through two helpers: Store collects what a callback writes into a byte string, and Load feeds
 * bytes to a callback through a very small buffer. ArchiveFailure turns a thrown archive exception
 * into its cause, so that it can be compared. Expected images are written out byte by byte,
 * because a round trip alone would also pass if writer and reader changed together. The last tests
 * use the files and archives directly, for buffer sizes, file names and closing.
 */
#include "framework/Framework.h"

#include <gtest/gtest.h>

#include "support/TempFile.h"

#include <functional>
#include <string>

namespace {

using Bytes = std::string;

// Returns exactly the bytes that the callback wrote, empty if it wrote none.
Bytes Store(const std::function<void(CArchive&)>& write)
{
    CMemFile file;
    {
        // The inner scope destroys the archive, which flushes its buffer; before that the file's
        // length would be too small.
        CArchive ar(&file, CArchive::store);
        write(ar);
    }
    Bytes bytes(static_cast<size_t>(file.GetLength()), '\0');
    file.SeekToBegin();
    // An empty image has no first byte to read into.
    if (!bytes.empty())
        file.Read(&bytes[0], static_cast<UINT>(bytes.size()));
    return bytes;
}

void Load(const Bytes& bytes, const std::function<void(CArchive&)>& read)
{
    // The memory file wants a writable buffer and uses it in place, so the copy is declared before
    // the file and outlives it.
    Bytes copy = bytes;
    CMemFile file(reinterpret_cast<BYTE*>(&copy[0]), static_cast<UINT>(copy.size()));
    // The 16-byte buffer makes longer values cross a refill, which a large buffer would hide.
    CArchive ar(&file, CArchive::load, 16);
    read(ar);
}

// Gives the exception's cause, or -1 if nothing was thrown, so a missing failure also breaks the
// comparison.
int ArchiveFailure(const std::function<void()>& f)
{
    try {
        f();
    } catch (CArchiveException* e) {
        // Read before Delete, which frees the exception object.
        int cause = e->m_cause;
        e->Delete();
        return cause;
    }
    return -1;
}

Bytes Hex(std::initializer_list<int> values)
{
    Bytes bytes;
    // Takes ints so that values above 0x7F can be listed without a cast; each is cut to one byte.
    for (int v : values)
        bytes += static_cast<char>(v);
    return bytes;
}

} // namespace

TEST(Archive, IntegersHaveFixedLittleEndianImages)
{
    // One row per type: how it is written, the image expected, and a read that must give the value
    // back.
    struct Case {
        const char* name;
        std::function<void(CArchive&)> write;
        Bytes image;
        std::function<bool(CArchive&)> readBack;
    };
    // The values have a high bit set or differing bytes, so wrong order, width or sign shows:
    // 0xBEEF must become EF BE. In the count row, 5 fits a word, but 0xFFFF is itself the mark for
    // a longer count and so is written as FF FF followed by the four bytes FF FF 00 00.
    const Case cases[] = {
        {"BYTE", [](CArchive& ar) { ar << static_cast<BYTE>(0xAB); }, Hex({0xAB}),
         [](CArchive& ar) { BYTE v; ar >> v; return v == 0xAB; }},
        {"WORD", [](CArchive& ar) { ar << static_cast<WORD>(0xBEEF); }, Hex({0xEF, 0xBE}),
         [](CArchive& ar) { WORD v; ar >> v; return v == 0xBEEF; }},
        {"short", [](CArchive& ar) { ar << static_cast<short>(-2); }, Hex({0xFE, 0xFF}),
         [](CArchive& ar) { short v; ar >> v; return v == -2; }},
        {"char", [](CArchive& ar) { ar << static_cast<char>(-128); }, Hex({0x80}),
         [](CArchive& ar) { char v; ar >> v; return v == static_cast<char>(-128); }},
        {"int", [](CArchive& ar) { ar << -1; }, Hex({0xFF, 0xFF, 0xFF, 0xFF}),
         [](CArchive& ar) { int v; ar >> v; return v == -1; }},
        {"unsigned int", [](CArchive& ar) { ar << 0xDEADBEEFu; }, Hex({0xEF, 0xBE, 0xAD, 0xDE}),
         [](CArchive& ar) { unsigned int v; ar >> v; return v == 0xDEADBEEFu; }},
        {"LONG", [](CArchive& ar) { ar << static_cast<LONG>(-2); }, Hex({0xFE, 0xFF, 0xFF, 0xFF}),
         [](CArchive& ar) { LONG v; ar >> v; return v == -2; }},
        {"DWORD", [](CArchive& ar) { ar << static_cast<DWORD>(0x80000001); }, Hex({0x01, 0, 0, 0x80}),
         [](CArchive& ar) { DWORD v; ar >> v; return v == 0x80000001; }},
        {"LONGLONG", [](CArchive& ar) { ar << static_cast<LONGLONG>(-2); },
         Hex({0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}),
         [](CArchive& ar) { LONGLONG v; ar >> v; return v == -2; }},
        {"ULONGLONG", [](CArchive& ar) { ar << static_cast<ULONGLONG>(0x8000000000000001ull); },
         Hex({0x01, 0, 0, 0, 0, 0, 0, 0x80}),
         [](CArchive& ar) { ULONGLONG v; ar >> v; return v == 0x8000000000000001ull; }},
        {"float", [](CArchive& ar) { ar << 1.0f; }, Hex({0, 0, 0x80, 0x3F}),
         [](CArchive& ar) { float v; ar >> v; return v == 1.0f; }},
        {"double", [](CArchive& ar) { ar << -2.5; }, Hex({0, 0, 0, 0, 0, 0, 0x04, 0xC0}),
         [](CArchive& ar) { double v; ar >> v; return v == -2.5; }},
        {"bool", [](CArchive& ar) { ar << true << false; }, Hex({0x01, 0x00}),
         [](CArchive& ar) { bool a, b; ar >> a >> b; return a && !b; }},
        {"BOOL", [](CArchive& ar) { ar << static_cast<BOOL>(TRUE); }, Hex({0x01, 0, 0, 0}),
         [](CArchive& ar) { BOOL v; ar >> v; return v == TRUE; }},
        {"count", [](CArchive& ar) { ar.WriteCount(5); ar.WriteCount(0xFFFF); },
         Hex({0x05, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00}),
         [](CArchive& ar) { return ar.ReadCount() == 5 && ar.ReadCount() == 0xFFFF; }},
    };
    for (const Case& c : cases) {
        Bytes image = Store(c.write);
        EXPECT_EQ(c.image, image) << c.name;
        // Reads the image just produced, which has already been compared with the table.
        Load(image, [&](CArchive& ar) { EXPECT_TRUE(c.readBack(ar)) << c.name; });
    }
}

TEST(Archive, FlagBytesAreWrittenZeroOrOneByTheirCallers)
{
    // A BYTE is stored unchanged; callers storing a flag write 0 or 1 and read "!= 0".
    BOOL bFlag = 5;
    Bytes image = Store([&](CArchive& ar) { ar << static_cast<BYTE>(7) << static_cast<BYTE>(bFlag ? 1 : 0); });
    EXPECT_EQ(Hex({0x07, 0x01}), image);
    // A flag byte of 2, which these callers would not write, still reads as true with "!= 0"; a
    // comparison with 1 would miss it.
    Load(Hex({0x02}), [](CArchive& ar) {
        BYTE by;
        ar >> by;
        EXPECT_EQ(2, by);
        EXPECT_TRUE(by != 0);
    });
}

TEST(Archive, StringLengthPrefixes)
{
    // The lengths sit on both sides of each change of form. Up to 254 the length is one byte; from
    // 255 it is FF and a word; from 0xFFFE it is FF, FF FF and a double word. 0xFFFE may not use
    // the word form, since FF FE FF marks a wide string. 70000 is 0x11170, stored as 70 11 01 00.
    struct Case { DWORD length; Bytes prefix; };
    const Case cases[] = {
        {0, Hex({0x00})},
        {254, Hex({0xFE})},
        {255, Hex({0xFF, 0xFF, 0x00})},
        {0xFFFD, Hex({0xFF, 0xFD, 0xFF})},
        {0xFFFE, Hex({0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00})},
        {0xFFFF, Hex({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00})},
        {70000, Hex({0xFF, 0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00})},
    };
    for (const Case& c : cases) {
        Bytes text(c.length, 'q');
        // A different last character reveals a string that is cut short or shifted by one.
        if (c.length)
            text.back() = 'z';
        Bytes image = Store([&](CArchive& ar) { ar << CString(text); });
        EXPECT_EQ(c.prefix + text, image) << c.length;
        // The bytes behind the string must still be there, so the reader took neither too few nor
        // too many.
        Load(image + "tail", [&](CArchive& ar) {
            CString read;
            ar >> read;
            EXPECT_EQ(text, read.GetString()) << c.length;
            char tail[4];
            EXPECT_EQ(4u, ar.Read(tail, 4));
        });
    }
    EXPECT_EQ(Hex({0x02, 'h', 'i'}), Store([](CArchive& ar) { ar << "hi"; })) << "a literal is a string";
}

TEST(Archive, StringsReplaceWhatTheTargetHeldWhereverTheBufferEnds)
{
    // The second to last needs the three-byte prefix, and the one before it holds a nul, which
    // must not end the string.
    const Bytes texts[] = {"", "a", Bytes("nul\0inside", 10), Bytes(300, 'w'), "short"};
    Bytes image = Store([&](CArchive& ar) {
        for (const Bytes& text : texts)
            ar << CString(text);
    });
    // The image has 323 bytes: with 128 the long string runs over several refills, with 4096
    // everything fits into the first.
    for (int nBufSize : {128, 4096}) {
        Bytes copy = image;
        CMemFile file(reinterpret_cast<BYTE*>(&copy[0]), static_cast<UINT>(copy.size()));
        CArchive ar(&file, CArchive::load, nBufSize);
        // Longer than all the texts, so leftovers of the old content would show. The same target
        // is then reused for each read.
        CString read(Bytes(500, 'x'));
        for (const Bytes& text : texts) {
            ar >> read;
            // Built with the length, because a comparison as a C string would stop at the nul.
            EXPECT_EQ(text, Bytes(read.GetString(), read.GetLength())) << nBufSize;
        }
        char extra;
        EXPECT_EQ(0u, ar.Read(&extra, 1)) << nBufSize;
    }
}

TEST(Archive, ReadsTheWideStringForm)
{
    EXPECT_EQ(1252u, GetACP()) << "the test expects the Western code page";
    // FF FE FF announces two-byte characters, and 03 is their number, not the number of bytes. E9
    // 00 becomes the single byte E9 in code page 1252, and 2A is the next value in the stream.
    Load(Hex({0xFF, 0xFE, 0xFF, 0x03, 'a', 0, 'b', 0, 0xE9, 0x00, 0x2A}), [](CArchive& ar) {
        CString s;
        BYTE next;
        ar >> s >> next;
        EXPECT_STREQ("ab\xE9", s);
        EXPECT_EQ(0x2A, next);
    });
    // After the mark, FF leads to a word length: 2C 01 is 0x012C, or 300 characters.
    Bytes longText = Hex({0xFF, 0xFE, 0xFF, 0xFF, 0x2C, 0x01});
    for (int i = 0; i < 300; ++i)
        longText += Hex({'w', 0});
    Load(longText, [](CArchive& ar) {
        CString s;
        ar >> s;
        EXPECT_EQ(300, s.GetLength());
        EXPECT_STREQ("www", s.Left(3));
    });
    // The longest form of the length, with a value of zero: the target must be emptied and not
    // keep its "x".
    Load(Hex({0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00}), [](CArchive& ar) {
        CString s("x");
        ar >> s;
        EXPECT_TRUE(s.IsEmpty());
    });
    EXPECT_EQ(CArchiveException::endOfFile, ArchiveFailure([] {
                  // Three characters need six bytes and only three follow, so the text ends in the
                  // middle of a character.
                  Load(Hex({0xFF, 0xFE, 0xFF, 0x03, 'a', 0, 'b'}), [](CArchive& ar) {
                      CString s;
                      ar >> s;
                  });
              }));
}

TEST(Archive, EveryCutOfARecordThrowsEndOfFile)
{
    Bytes record = Store([](CArchive& ar) {
        ar << 42 << CString("abc") << static_cast<WORD>(7) << CString('x', 300) << 1.5;
    });
    // The record has 321 bytes, 4 + 4 + 2 + 303 + 8, and is cut at each position from 0 to 320.
    // That covers ends inside a number, a length prefix and a text as well as between two values.
    for (size_t cut = 0; cut < record.size(); ++cut) {
        int cause = ArchiveFailure([&] {
            Load(record.substr(0, cut), [](CArchive& ar) {
                int i;
                CString a, b;
                WORD w;
                double d;
                ar >> i >> a >> w >> b >> d;
            });
        });
        EXPECT_EQ(CArchiveException::endOfFile, cause) << "cut at " << cut;
    }
}

TEST(Archive, ImpossibleStringLengthFailsWithoutAllocating)
{
    // The length field says 0xFFFFFFF0, but just two bytes of text follow.
    const Bytes huge = Hex({0xFF, 0xFF, 0xFF, 0xF0, 0xFF, 0xFF, 0xFF, 'a', 'b'});
    EXPECT_EQ(CArchiveException::endOfFile, ArchiveFailure([&] {
                  Load(huge, [](CArchive& ar) { CString s; ar >> s; });
              }));
    const Bytes hugeWide = Hex({0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 'a', 0});
    EXPECT_EQ(CArchiveException::endOfFile, ArchiveFailure([&] {
                  Load(hugeWide, [](CArchive& ar) { CString s; ar >> s; });
              }));

    // The same bytes from a file on disk, where the exception can also name the file.
    TempFile temp;
    {
        // The scope closes the file, so its content is complete before it is opened for reading.
        CFile out(temp.Path(), CFile::modeCreate | CFile::modeWrite);
        out.Write(huge.data(), static_cast<UINT>(huge.size()));
    }
    CFile in(temp.Path(), CFile::modeRead);
    CArchive ar(&in, CArchive::load);
    // Caught here and not by ArchiveFailure, which returns the cause alone and would drop the file
    // name.
    try {
        CString s;
        ar >> s;
        FAIL();
    } catch (CArchiveException* e) {
        EXPECT_EQ(CArchiveException::endOfFile, e->m_cause);
        EXPECT_STREQ(in.GetFilePath(), e->m_strFileName);
        e->Delete();
    }
}

TEST(Archive, TextLinesAndRawBytes)
{
    Bytes image = Store([](CArchive& ar) {
        // WriteString puts out the bare characters, without the length prefix that << writes for a
        // string.
        ar.WriteString("first\r\nsecond\n");
        ar.Write("raw", 3);
    });
    EXPECT_EQ("first\r\nsecond\nraw", image);
    Load(image, [](CArchive& ar) {
        CString line;
        // The line end is removed, be it CR LF or a single LF. The last piece has none and still
        // counts as a line; only the call after it returns FALSE.
        EXPECT_TRUE(ar.ReadString(line));
        EXPECT_STREQ("first", line);
        EXPECT_TRUE(ar.ReadString(line));
        EXPECT_STREQ("second", line);
        EXPECT_TRUE(ar.ReadString(line));
        EXPECT_STREQ("raw", line);
        EXPECT_FALSE(ar.ReadString(line));
        char buf[4];
        EXPECT_EQ(0u, ar.Read(buf, 4));
    });
}

TEST(Archive, ModesFileAndClose)
{
    CMemFile file;
    CArchive store(&file, CArchive::store);
    EXPECT_TRUE(store.IsStoring());
    EXPECT_EQ(&file, store.GetFile());
    int i;
    // Each direction refuses the other's operator, and the refused call leaves the archive usable,
    // as the writes below show.
    EXPECT_EQ(CArchiveException::writeOnly, ArchiveFailure([&] { store >> i; }));
    // Larger than the archive's buffer, with an int on either side, so that buffered and bulk data
    // must keep their order.
    Bytes big(10000, 'b');
    store << 1;
    store.Write(big.data(), static_cast<UINT>(big.size()));
    store << 2;
    store.Close();
    EXPECT_EQ(nullptr, store.GetFile());
    // 4 + 10000 + 4 bytes.
    EXPECT_EQ(10008u, file.GetLength());

    file.SeekToBegin();
    {
        CArchive load(&file, CArchive::load, 128);
        EXPECT_TRUE(load.IsLoading());
        EXPECT_EQ(CArchiveException::readOnly, ArchiveFailure([&] { load << 1; }));
        Bytes back(10000, '\0');
        load >> i;
        EXPECT_EQ(10000u, load.Read(&back[0], 10000));
        EXPECT_EQ(big, back);
        load >> i;
        EXPECT_EQ(2, i);
    }
    file.Seek(0, CFile::begin);
    {
        CArchive load(&file, CArchive::load);
        // Fills the buffer with far more than the four bytes taken, so the file's position runs
        // ahead of what was read. Close has to move it back to 4.
        load >> i;
        load.Close();
    }
    EXPECT_EQ(4u, file.GetPosition()) << "closing puts the file at the next unread byte";
    {
        CMemFile scratch;
        CArchive aborted(&scratch, CArchive::store);
        aborted << 1;
        // Abort drops what is still in the buffer, whereas Close would have written the four
        // bytes.
        aborted.Abort();
        EXPECT_EQ(0u, scratch.GetLength());
    }
}
