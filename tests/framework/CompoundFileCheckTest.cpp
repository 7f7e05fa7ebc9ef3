// The check that a compound file passes before the platform opens it: sound
// files from several writers pass; each kind of damage is named; what a careful
// reader mends is named and read back whole through the check's own reader.
#include "support/CompoundImage.h"
#include "support/TempFolder.h"
#include "framework/CompoundFileCheck.h"
#include "framework/DamagedFileException.h"
#include "framework/OleDocument.h"

#include <gtest/gtest.h>
#include <objbase.h>
#include <algorithm>
#include "support/WideText.h"

namespace
{
// Repeatable bytes that differ by seed and position. i * 31 alone repeats every 256 bytes, so two
// 512-byte sectors would look alike; i / 97 shifts them apart, by 5 or 6 from one sector to the
// next, and a sector read from the wrong place shows up. With seed 1, byte 0 is 7 and byte 97 is
// (3007 + 7 + 1) & 0xFF = 199.
std::string Pattern(size_t nBytes, int nSeed)
{
    std::string bytes(nBytes, '\0');
    for (size_t i = 0; i < nBytes; ++i)
        bytes[i] = static_cast<char>((i * 31 + nSeed * 7 + i / 97) & 0xFF);
    return bytes;
}

// Two small streams in the mini stream and two large ones in their own chains.
const std::vector<std::pair<std::string, std::string>>& SampleStreams()
{
    // The damage cases rely on these sizes. Streams under 4096 bytes live in 64-byte mini sectors:
    // 30 bytes take one and 200 take four, 320 bytes in all, which fit one 512-byte sector of the
    // mini stream. 10240 bytes fill exactly 20 sectors; 5000 bytes take 10 and leave 120 bytes
    // unused.
    static const std::vector<std::pair<std::string, std::string>> streams = {{"CommonInformation", Pattern(30, 1)},
                                                                             {"Contents", Pattern(10240, 2)},
                                                                             {"Bookmark", Pattern(200, 3)},
                                                                             {"att_1", Pattern(5000, 4)}};
    return streams;
}

CompoundImage SampleImage()
{
    return CompoundImage::Create(SampleStreams());
}

// The last sector of an entry's chain moves to a new sector at the end of the
// file, so that cutting the file cuts into that sector.
void MoveLastSectorToTheEnd(CompoundImage& image, size_t nEntryOffset)
{
    std::vector<DWORD> chain = image.Chain(image.Dword(nEntryOffset + CompoundImage::kStart));
    DWORD nLast = chain.back();
    // The header takes the place of one sector, so a file of 40 sector lengths holds sectors 0 to
    // 38 and the appended one is 40 - 1 = 39. It is computed before the append, which changes the
    // size.
    DWORD nNew = static_cast<DWORD>(image.Bytes().size() / image.SectorBytes() - 1);
    image.Bytes() += image.Bytes().substr(image.SectorOffset(nLast), image.SectorBytes());
    // The sector before the last has to lead to the new one; a chain of one sector has none, so
    // the entry's start field changes instead.
    if (chain.size() > 1)
        image.SetFat(chain[chain.size() - 2], nNew);
    else
        image.SetDword(nEntryOffset + CompoundImage::kStart, nNew);
    // The FAT itself doesn't grow here, so it needs a free slot for the new number. The old sector
    // is marked free so that it is not left in use without an owner.
    image.SetFat(nNew, CompoundImage::kEndOfChain);
    image.SetFat(nLast, 0xFFFFFFFF);
}

// The first free sibling link of an entry below the root's first child now
// leads to the entry pfnTarget names (given the entry and that first child).
void LinkAFreeSibling(CompoundImage& image, DWORD (*pfnTarget)(DWORD nId, DWORD nFirst))
{
    DWORD nFirst = image.Dword(image.EntryOffset(0) + CompoundImage::kChild);
    for (const auto& stream : SampleStreams())
    {
        DWORD nId = static_cast<DWORD>(image.EntryId(stream.first));
        // Only a link that holds 0xFFFFFFFF, meaning none, is overwritten, so every stream stays
        // reachable.
        for (size_t nLink : {size_t(CompoundImage::kLeft), size_t(CompoundImage::kRight)})
            if (nId != nFirst && image.Dword(image.EntryOffset(nId) + nLink) == 0xFFFFFFFF)
            {
                image.SetDword(image.EntryOffset(nId) + nLink, pfnTarget(nId, nFirst));
                return;
            }
    }
    FAIL() << "no free sibling link";
}

// A marker, not an entry number: CutLinkToAStream replaces it by the id of the entry whose link it
// rewrites. It has to differ from 0xFFFFFFFF, which means no link.
const DWORD kSelf = 0xFFFFFFF0;

// The link that leads to a stream with no sub-tree of its own now leads to nTarget
// (kSelf: the entry that holds the link), so that the stream is reached no more.
void CutLinkToAStream(CompoundImage& image, DWORD nTarget)
{
    const DWORD nLinks[] = {CompoundImage::kLeft, CompoundImage::kRight, CompoundImage::kChild};
    // The offset has to be checked before the bytes are read: EntryOffset gives npos for an id
    // past the directory, and an empty link, 0xFFFFFFFF, has to fail here as well. Byte 66 of an
    // entry is its type, 2 for a stream.
    auto isLeaf = [&image](DWORD nId) {
        size_t nOffset = image.EntryOffset(nId);
        return nId != 0 && nOffset != std::string::npos && image.Bytes()[nOffset + 66] == 2 &&
               image.Dword(nOffset + CompoundImage::kLeft) == 0xFFFFFFFF &&
               image.Dword(nOffset + CompoundImage::kRight) == 0xFFFFFFFF;
    };
    // With a leaf as the target exactly one stream drops out of the tree; an entry with siblings
    // below it would take them along.
    for (DWORD nFrom = 0; image.EntryOffset(nFrom) != std::string::npos; ++nFrom)
        for (DWORD nLink : nLinks)
            if (isLeaf(image.Dword(image.EntryOffset(nFrom) + nLink)))
            {
                image.SetDword(image.EntryOffset(nFrom) + nLink, nTarget == kSelf ? nFrom : nTarget);
                return;
            }
    FAIL() << "no link to a stream without siblings";
}

// Each name with its size.
std::string Names(const std::vector<std::pair<std::string, std::string>>& streams)
{
    std::string names;
    for (const auto& stream : streams)
        names += stream.first + " " + std::to_string(stream.second.size()) + "\n";
    return names;
}

// The names and bytes of a storage's streams.
std::vector<std::pair<std::string, std::string>> StreamsOf(IStorage* pStorage)
{
    // An enumeration that can't start gives an empty list, and a stream that can't be opened is
    // listed with no bytes, so either failure shows in the caller's comparison.
    std::vector<std::pair<std::string, std::string>> streams;
    IEnumSTATSTG* pEnum = nullptr;
    if (FAILED(pStorage->EnumElements(0, nullptr, 0, &pEnum)))
        return streams;
    STATSTG stat;
    while (pEnum->Next(1, &stat, nullptr) == S_OK)
    {
        std::wstring name = stat.pwcsName;
        ::CoTaskMemFree(stat.pwcsName);
        IStream* pStream = nullptr;
        std::string bytes(static_cast<size_t>(stat.cbSize.QuadPart), '\0');
        ULONG nRead = 0;
        if (SUCCEEDED(pStorage->OpenStream(name.c_str(), nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0, &pStream)))
        {
            pStream->Read(&bytes[0], static_cast<ULONG>(bytes.size()), &nRead);
            pStream->Release();
        }
        // Cut to what was read, so that a short read appears as a smaller size rather than as
        // zeros at the end.
        bytes.resize(nRead);
        streams.push_back({std::string(name.begin(), name.end()), bytes});
    }
    pEnum->Release();
    std::sort(streams.begin(), streams.end());
    return streams;
}

class CompoundFileCheckTest : public ::testing::Test
{
protected:
    void SetUp() override { ::OleInitialize(nullptr); }
    void TearDown() override { ::OleUninitialize(); }

    // Writes the bytes over file.vlm and returns the cause the check names, empty for a file that
    // passes. The file stays behind, which lets Repairs look at it next.
    std::string Damage(const std::string& bytes)
    {
        std::string path = m_folder / "file.vlm";
        TempFolder::WriteFile(path, bytes);
        return static_cast<const char*>(CCompoundFileCheck::FindDamage(path.c_str()));
    }
    std::string Repairs(const std::string& path)
    {
        return static_cast<const char*>(CCompoundFileCheck(path.c_str()).GetRepairs());
    }

    TempFolder m_folder;
};
}

TEST_F(CompoundFileCheckTest, SoundFilesOfThePlatformPass)
{
    EXPECT_EQ(std::string(), Damage(SampleImage().Bytes()));
    EXPECT_EQ(std::string(), Repairs(m_folder / "file.vlm"));
    EXPECT_EQ(std::string(), Damage(CompoundImage::Create({}).Bytes()));
    // A stream of exactly 4096 bytes sits on the cutoff and goes into sectors of its own, not into
    // the mini stream; an empty stream has no chain at all.
    EXPECT_EQ(std::string(), Damage(CompoundImage::Create({{"empty", ""}, {"exactly4096", Pattern(4096, 5)}}).Bytes()));

    // a sub-storage, written transacted
    std::string path = m_folder / "nested.cfb";
    IStorage* pRoot = nullptr;
    ASSERT_HRESULT_SUCCEEDED(::StgCreateDocfile(Wide(path).c_str(),
                                                STGM_READWRITE | STGM_SHARE_EXCLUSIVE | STGM_CREATE | STGM_TRANSACTED,
                                                0, &pRoot));
    IStorage* pSub = nullptr;
    ASSERT_HRESULT_SUCCEEDED(pRoot->CreateStorage(L"folder", STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, 0, &pSub));
    // Sizes run from 0 to 39 * 300 = 11700 bytes: the first 14 streams, up to 3900 bytes, fall
    // below the cutoff and the rest above it, so both kinds of chain occur inside the sub-storage.
    for (int i = 0; i < 40; ++i)
    {
        IStream* pStream = nullptr;
        ASSERT_HRESULT_SUCCEEDED(pSub->CreateStream(Wide("s" + std::to_string(i)).c_str(),
                                                    STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, 0, &pStream));
        std::string bytes = Pattern(i * 300, i);
        pStream->Write(bytes.data(), static_cast<ULONG>(bytes.size()), nullptr);
        pStream->Release();
    }
    pSub->Commit(STGC_DEFAULT);
    pSub->Release();
    // The root was created transacted, so without this Commit the release would throw all the
    // changes away. The release comes before the check because the file was opened for exclusive
    // use.
    pRoot->Commit(STGC_DEFAULT);
    pRoot->Release();
    EXPECT_EQ(std::string(), static_cast<const char*>(CCompoundFileCheck::FindDamage(path.c_str())));
    EXPECT_EQ(std::string(), Repairs(path));

    // sectors of 4096 bytes
    std::string large = m_folder / "large-sectors.cfb";
    STGOPTIONS options = {};
    options.usVersion = 1;
    options.ulSectorSize = 4096;
    ASSERT_HRESULT_SUCCEEDED(::StgCreateStorageEx(Wide(large).c_str(),
                                                  STGM_READWRITE | STGM_SHARE_EXCLUSIVE | STGM_CREATE, STGFMT_DOCFILE,
                                                  0, &options, nullptr, IID_IStorage,
                                                  reinterpret_cast<void**>(&pRoot)));
    for (int i = 0; i < 3; ++i)
    {
        IStream* pStream = nullptr;
        ASSERT_HRESULT_SUCCEEDED(pRoot->CreateStream(Wide("s" + std::to_string(i)).c_str(),
                                                     STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, 0, &pStream));
        std::string bytes = Pattern(i * 9000 + 100, i);
        pStream->Write(bytes.data(), static_cast<ULONG>(bytes.size()), nullptr);
        pStream->Release();
    }
    pRoot->Release();
    CompoundImage image(TempFolder::ReadFile(large));
    // Confirms that the platform took the option; otherwise the test would only repeat the case of
    // 512-byte sectors.
    EXPECT_EQ(4096u, image.SectorBytes());
    EXPECT_EQ(std::string(), static_cast<const char*>(CCompoundFileCheck::FindDamage(large.c_str())));
    EXPECT_EQ(std::string(), Repairs(large));
}

TEST_F(CompoundFileCheckTest, EachKindOfDamageIsNamed)
{
    struct Case
    {
        const char* pszName;
        void (*pfnDamage)(CompoundImage& image);
        const char* pszCause;  // a part of the cause; "" for any
    };
    // The lambdas capture nothing, so they convert to plain function pointers. The numbers follow
    // from the sample: the root and four streams take entries 0 to 4, and directory sectors of 512
    // bytes hold four entries each, so entry 6 exists but is free. att_1 has 10 sectors, 5120
    // bytes, so a declared 5200 runs past its chain, while the 2 GiB size is measured against the
    // file.
    static const Case cases[] = {
        {"0 bytes", [](CompoundImage& i) { i.Bytes().clear(); }, "0 bytes long, shorter than"},
        {"1 byte", [](CompoundImage& i) { i.Bytes().resize(1); }, "1 bytes long"},
        {"511 bytes", [](CompoundImage& i) { i.Bytes().resize(511); }, "511 bytes long"},
        {"the header alone", [](CompoundImage& i) { i.Bytes().resize(512); }, "FAT sectors in a file of 0 sectors"},
        {"signature", [](CompoundImage& i) { i.Bytes()[3] = 0; }, "it is not a compound file"},
        {"byte order", [](CompoundImage& i) { i.SetWord(CompoundImage::kByteOrder, 0xFEFF); }, "byte order"},
        {"sector shift", [](CompoundImage& i) { i.SetWord(CompoundImage::kSectorShift, 10); }, "sector shift of 10"},
        {"FAT chain looping onto itself",
         [](CompoundImage& i) {
             DWORD nStart = i.Start("Contents");
             i.SetFat(nStart, nStart);
         },
         "the chain of stream \"Contents\" runs in a circle"},
        {"FAT chain looping back",
         [](CompoundImage& i) {
             // The circle closes on the third sector, not the first, so it can't be found by
             // watching for the start alone.
             std::vector<DWORD> chain = i.Chain("att_1");
             i.SetFat(chain.back(), chain[2]);
         },
         "the chain of stream \"att_1\" runs in a circle"},
        {"chain leaving the file",
         [](CompoundImage& i) { i.SetFat(i.Start("Contents"), 70000); },
         "points to sector 70000 outside the file"},
        {"chains sharing sectors",
         [](CompoundImage& i) {
             // Both chains are well formed by themselves; the fault shows only when the sectors of
             // different streams are compared.
             std::vector<DWORD> chain = i.Chain("Contents");
             i.SetDword(i.EntryOffset("att_1") + CompoundImage::kStart, chain[3]);
         },
         "shares sector"},
        {"broken chain",
         [](CompoundImage& i) { i.SetFat(i.Start("Contents"), 0xFFFFFFFF); },
         "the chain of stream \"Contents\" is broken"},
        {"directory link to a free entry",
         [](CompoundImage& i) { LinkAFreeSibling(i, [](DWORD, DWORD) { return DWORD(6); }); },
         "links to entry 6 of type 0"},
        {"directory link cut, leaving a stream out",
         [](CompoundImage& i) { CutLinkToAStream(i, 0xFFFFFFFF); },
         "its directory links leave \""},
        {"directory link turned onto its own entry, leaving a stream out",
         [](CompoundImage& i) { CutLinkToAStream(i, kSelf); },
         "out of its tree"},
        {"directory link past the directory, leaving a stream out",
         [](CompoundImage& i) { CutLinkToAStream(i, 5000); },
         "out of its tree"},
        {"directory chain cut", [](CompoundImage& i) { i.SetDword(CompoundImage::kFirstDirectory, 0xFFFFFFFE); },
         "no root entry"},
        {"stream of 4 GiB",
         [](CompoundImage& i) { i.SetDword(i.EntryOffset("Contents") + CompoundImage::kSize, 0xFFFFFFFF); },
         "stream \"Contents\" declares 4294967295 bytes"},
        {"stream of 2 GiB",
         [](CompoundImage& i) { i.SetDword(i.EntryOffset("att_1") + CompoundImage::kSize, 0x80000000); },
         "stream \"att_1\" declares 2147483648 bytes in a file of"},
        {"stream longer than its chain",
         [](CompoundImage& i) { i.SetDword(i.EntryOffset("att_1") + CompoundImage::kSize, 5200); },
         "stream \"att_1\" declares 5200 bytes but its chain holds 5120"},
        {"small stream outside the mini stream",
         [](CompoundImage& i) { i.SetDword(i.EntryOffset("Bookmark") + CompoundImage::kStart, 900); },
         "the chain of stream \"Bookmark\" points to mini sector 900 outside the mini stream"},
        {"mini-FAT chain outside the file", [](CompoundImage& i) { i.SetDword(CompoundImage::kFirstMiniFat, 99999); },
         "the mini-FAT chain points to sector 99999"},
        {"zeroed FAT sector",
         [](CompoundImage& i) {
             // Offset 76 of the header holds the number of the first FAT sector. With that sector
             // zeroed every entry it held leads to sector 0, and the test leaves open which chain
             // is reported first.
             size_t nOffset = i.SectorOffset(i.Dword(76));
             i.Bytes().replace(nOffset, i.SectorBytes(), i.SectorBytes(), '\0');
         },
         ""},
        {"cut short", [](CompoundImage& i) { i.Bytes().resize(i.Bytes().size() - 700); }, "outside the file"},
        {"last sector short where a stream's bytes lie",
         [](CompoundImage& i) {
             // Contents fills its last sector to the end, so the 8 bytes cut off belong to the
             // stream.
             MoveLastSectorToTheEnd(i, i.EntryOffset("Contents"));
             i.Bytes().resize(i.Bytes().size() - 8);
         },
         "stream \"Contents\" runs past the end of the file"},
        {"last sector short where a small stream's bytes lie",
         [](CompoundImage& i) {
             // The root's chain is the mini stream. Cutting 300 bytes leaves 212 of its 512, fewer
             // than the 320 that the small streams take up.
             MoveLastSectorToTheEnd(i, i.EntryOffset(0));
             i.Bytes().resize(i.Bytes().size() - 300);
         },
         "stream \"Bookmark\" runs past the end of the file"},
    };
    for (const Case& c : cases)
    {
        CompoundImage image = SampleImage();
        c.pfnDamage(image);
        std::string cause = Damage(image.Bytes());
        // A search for "" matches any text, so for a case without a stated cause this line alone
        // demands that damage is found.
        EXPECT_FALSE(cause.empty()) << c.pszName;
        EXPECT_NE(std::string::npos, cause.find(c.pszCause)) << c.pszName << ": \"" << cause << "\"";
    }
}

// Damage a careful reader mends in memory: the file is not refused, the repair
// is named, and every stream reads back as written.
TEST_F(CompoundFileCheckTest, MendableDamageIsNamedAndEveryStreamReadsBackWhole)
{
    struct Case
    {
        const char* pszName;
        void (*pfnDamage)(CompoundImage& image);
        const char* pszRepair;
    };
    // What these cases break can be worked out again from the rest: counts follow from the chains,
    // and the extra sibling links replace empty ones and so cut off no stream, unlike those of
    // CutLinkToAStream. In the last case the name has 8 letters of 2 bytes, so offset 16 is its
    // terminating zero, which becomes a blank.
    static const Case cases[] = {
        {"last sector 8 bytes short where nothing is read",
         [](CompoundImage& i) {
             // Of the mini stream's 512 bytes 504 remain, more than the 320 in use, so nothing
             // that is read gets lost.
             MoveLastSectorToTheEnd(i, i.EntryOffset(0));
             i.Bytes().resize(i.Bytes().size() - 8);
         },
         "its last sector is 8 bytes short"},
        {"mini-FAT count of 2^32 - 1",
         [](CompoundImage& i) { i.SetDword(CompoundImage::kMiniFatSectors, 0xFFFFFFFF); },
         "declares 4294967295 mini-FAT sectors where the chain has 1"},
        {"directory count", [](CompoundImage& i) { i.SetDword(CompoundImage::kDirectorySectors, 7777); },
         "declares 7777 directory sectors"},
        {"DIFAT count", [](CompoundImage& i) { i.SetDword(CompoundImage::kDifatSectors, 50); },
         "declares 50 DIFAT sectors where the FAT needs 0"},
        {"sibling linking to itself",
         [](CompoundImage& i) { LinkAFreeSibling(i, [](DWORD nId, DWORD) { return nId; }); },
         "links back to entry"},
        {"sibling linking back to the first one",
         [](CompoundImage& i) { LinkAFreeSibling(i, [](DWORD, DWORD nFirst) { return nFirst; }); },
         "links back to entry"},
        {"2^31 FAT sectors", [](CompoundImage& i) { i.SetDword(CompoundImage::kFatSectors, 0x80000000); },
         "declares 2147483648 FAT sectors in a file of "},
        {"2^31 - 1 FAT sectors", [](CompoundImage& i) { i.SetDword(CompoundImage::kFatSectors, 0x7FFFFFFF); },
         "FAT sectors in a file of "},
        {"sibling linking to the root",
         [](CompoundImage& i) { LinkAFreeSibling(i, [](DWORD, DWORD) { return DWORD(0); }); },
         "links back to entry 0"},
        {"sibling linking past the directory",
         [](CompoundImage& i) { LinkAFreeSibling(i, [](DWORD, DWORD) { return DWORD(0x7FFFFFFF); }); },
         "links to entry 2147483647 of "},
        {"mini stream size of 2 GiB",
         [](CompoundImage& i) { i.SetDword(i.EntryOffset(0) + CompoundImage::kSize, 0x80000000); },
         "the mini stream declares 2147483648 bytes but its chain holds 512"},
        {"a name ending in a blank where its length puts the zero",
         [](CompoundImage& i) { i.Bytes()[i.EntryOffset("Contents") + 2 * 8] = ' '; },
         "\"Contents\", ends without its terminating zero"},
    };
    std::vector<std::pair<std::string, std::string>> expected = SampleStreams();
    std::sort(expected.begin(), expected.end());
    std::string path = m_folder / "Notes.vlm";
    for (const Case& c : cases)
    {
        CompoundImage image = SampleImage();
        c.pfnDamage(image);
        TempFolder::WriteFile(path, image.Bytes());
        CCompoundFileCheck check(path.c_str());
        EXPECT_STREQ("", check.GetDamage()) << c.pszName;
        EXPECT_NE(std::string::npos, std::string(check.GetRepairs()).find(c.pszRepair))
            << c.pszName << ": \"" << static_cast<const char*>(check.GetRepairs()) << "\"";
        // OpenStorageFile throws for a refused file, which would end the loop and leave the
        // remaining cases untried.
        if (!check.GetDamage().IsEmpty())
            continue;

        // The document's open takes the same road; the file stays as it was.
        LPSTORAGE lpStorage = COleDocument::OpenStorageFile(path.c_str());
        std::vector<std::pair<std::string, std::string>> streams = StreamsOf(lpStorage);
        EXPECT_EQ(Names(expected), Names(streams)) << c.pszName;
        // Compared through a plain bool so that a mismatch doesn't print all the bytes; the line
        // above has already named the streams.
        EXPECT_TRUE(expected == streams) << c.pszName;
        lpStorage->Release();
        EXPECT_EQ(image.Bytes(), TempFolder::ReadFile(path)) << c.pszName;
    }
}

TEST_F(CompoundFileCheckTest, DamagedFileIsRefusedBeforeTheOpenWithItsNameAndCause)
{
    CompoundImage image = SampleImage();
    DWORD nStart = image.Start("Contents");
    image.SetFat(nStart, nStart);
    std::string path = m_folder / "Notes.vlm";
    TempFolder::WriteFile(path, image.Bytes());

    try
    {
        LPSTORAGE lpStorage = COleDocument::OpenStorageFile(path.c_str());
        // Reached only if the open let the damaged file through; the storage is released first
        // because FAIL leaves the function at once.
        lpStorage->Release();
        FAIL() << "opened";
    }
    catch (CDamagedFileException* e)
    {
        char text[512] = {};
        e->GetErrorMessage(text, sizeof text);
        EXPECT_EQ(path + " is damaged: the chain of stream \"Contents\" runs in a circle.", text);
        e->Delete();
    }
}

TEST_F(CompoundFileCheckTest, OpenStorageReadsDirectlyAndLetsOthersReadButNotWrite)
{
    std::string path = m_folder / "Notes.vlm";
    TempFolder::WriteFile(path, SampleImage().Bytes());
    LPSTORAGE lpStorage = COleDocument::OpenStorageFile(path.c_str());
    STATSTG stat = {};
    // With STATFLAG_NONAME no name is allocated, so there is nothing to free.
    ASSERT_HRESULT_SUCCEEDED(lpStorage->Stat(&stat, STATFLAG_NONAME));
    EXPECT_EQ(DWORD(STGM_READ | STGM_SHARE_DENY_WRITE), stat.grfMode & ~DWORD(STGM_DIRECT));
    EXPECT_EQ(0u, stat.grfMode & STGM_TRANSACTED);

    std::string copy = m_folder / "copy.vlm";
    EXPECT_TRUE(::CopyFileA(path.c_str(), copy.c_str(), FALSE));
    // Sharing both reading and writing, this open raises no conflict of its own, so a refusal can
    // come only from the open storage, which denies writers. The storage has to stay open until
    // after this attempt.
    HANDLE hWrite = ::CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                  OPEN_EXISTING, 0, nullptr);
    EXPECT_EQ(INVALID_HANDLE_VALUE, hWrite);
    if (hWrite != INVALID_HANDLE_VALUE)
        ::CloseHandle(hWrite);
    lpStorage->Release();
}
