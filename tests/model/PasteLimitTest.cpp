#include "model/PasteLimit.h"
#include "framework/OleDataSource.h"
#include "model/ModelHooks.h"
#include "model/NoteTextLimit.h"
#include "support/LargeClipboard.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <shlobj.h>
#include <cstring>
#include <string>
#include <vector>

namespace
{
std::vector<std::string> s_pasteWarnings;

class PasteLimitTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        s_pasteWarnings.clear();
        CModelHooks::pfnShowWarning = [](const CString& strText) { s_pasteWarnings.push_back((const char*)strText); };
    }
    void TearDown() override { CModelHooks::ResetToDefaults(); }
};

HGLOBAL Block(const std::string& bytes)
{
    HGLOBAL hBlock = ::GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    memcpy(::GlobalLock(hBlock), bytes.data(), bytes.size());
    ::GlobalUnlock(hBlock);
    return hBlock;
}

// A CF_HDROP block naming the files, in wide characters as the shell writes it.
std::string DroppedFiles(const std::vector<std::string>& paths)
{
    DROPFILES header = {sizeof(DROPFILES), {0, 0}, FALSE, TRUE};
    std::string bytes(reinterpret_cast<const char*>(&header), sizeof header);
    for (const std::string& path : paths)
    {
        std::wstring wide(path.begin(), path.end());
        bytes.append(reinterpret_cast<const char*>(wide.c_str()), (wide.size() + 1) * sizeof(wchar_t));
    }
    return bytes.append(sizeof(wchar_t), '\0');
}
}

// The note as it would be after the paste counts: the text kept plus the text pasted.
TEST_F(PasteLimitTest, APasteGoesInWhenTheNoteStillHoldsItAndIsRefusedWithTheSizeWhenNot)
{
    const ULONGLONG kLimit = kMaxNoteTextBytes, kMB = 1 << 20;
    const struct
    {
        ULONGLONG nNote, nReplaced, nPasted;
        int nMB;  // the size the warning names; 0 when the paste goes in
    } cases[] = {
        {0, 0, kLimit, 0},
        {0, 0, kLimit + 1, 257},
        {kLimit - 10, 0, 10, 0},
        {kLimit - 10, 0, 11, 257},
        {kLimit, 5, 5, 0},
        {kLimit, 5, 6, 257},
        {10 * kMB, 0, 300 * kMB, 310},
        {kLimit + kMB, 0, 1, 258},        // a note already larger takes nothing more
        {kLimit + kMB, 2 * kMB, kMB, 0},  // but may shrink
        {3, 10, kLimit, 0},               // more replaced than held counts as all of it
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.nNote) + " " + std::to_string(c.nReplaced) + " " + std::to_string(c.nPasted));
        s_pasteWarnings.clear();
        EXPECT_EQ(c.nMB == 0, CPasteLimit::Allows(c.nNote, c.nReplaced, c.nPasted) == TRUE);
        if (c.nMB == 0)
        {
            EXPECT_TRUE(s_pasteWarnings.empty());
            continue;
        }
        ASSERT_EQ(1u, s_pasteWarnings.size());
        EXPECT_EQ(PasteTooLargeMessage(c.nMB), s_pasteWarnings[0]);
    }
}

// A picture, a file or an object goes into stored rich text whole, at two hex digits a byte;
// of what the data offers the largest counts, and text counts apart (above).
TEST_F(PasteLimitTest, PicturesFilesAndObjectsCountAtTwiceTheirBytesAndTextNotAtAll)
{
    TempFolder folder;
    const std::string a = folder / "a.bin", b = folder / "b.bin";
    TempFolder::WriteFile(a, std::string(1000, 'x'));
    TempFolder::WriteFile(b, std::string(3000, 'y'));
    const CLIPFORMAT cfRtf = static_cast<CLIPFORMAT>(::RegisterClipboardFormatA("Rich Text Format"));
    const struct
    {
        const char* pszCase;
        std::vector<std::pair<CLIPFORMAT, std::string>> offered;
        ULONGLONG nBytes;
    } cases[] = {
        {"a picture", {{CF_DIB, std::string(5000, 'p')}}, 10000},
        {"two dropped files", {{CF_HDROP, DroppedFiles({a, b})}}, 8000},
        {"a dropped file that is gone", {{CF_HDROP, DroppedFiles({folder / "gone.bin", a})}}, 2000},
        {"a picture beside a larger text", {{CF_TEXT, std::string(9000, 't')}, {CF_DIB, std::string(100, 'p')}}, 200},
        {"text alone", {{CF_TEXT, std::string(10, 't')}, {cfRtf, "{\\rtf1 t}"}, {CF_LOCALE, std::string(4, '\0')}}, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pszCase);
        COleDataSource* pSource = new COleDataSource;
        for (const auto& format : c.offered)
            pSource->CacheGlobalData(format.first, Block(format.second));
        EXPECT_EQ(c.nBytes, CPasteLimit::DataObjectObjectBytes(pSource));
        pSource->Release();
    }
    EXPECT_EQ(0u, CPasteLimit::DataObjectObjectBytes(nullptr));

    HBITMAP hBitmap = ::CreateBitmap(100, 50, 1, 32, nullptr);
    EXPECT_EQ(2u * 400 * 50, CPasteLimit::StoredBitmapBytes(hBitmap));
    ::DeleteObject(hBitmap);
    EXPECT_EQ(0u, CPasteLimit::StoredBitmapBytes(nullptr));
}
