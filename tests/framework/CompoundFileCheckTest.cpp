// The check that a compound file passes before the platform opens it: sound
// files from several writers pass; each kind of damage is named.
#include "support/CompoundImage.h"
#include "support/TempFolder.h"
#include "framework/CompoundFileCheck.h"
#include "framework/DamagedFileException.h"
#include "framework/OleDocument.h"

#include <gtest/gtest.h>
#include <objbase.h>

namespace
{
std::wstring Wide(const std::string& text)
{
    return std::wstring(text.begin(), text.end());
}

std::string Pattern(size_t nBytes, int nSeed)
{
    std::string bytes(nBytes, '\0');
    for (size_t i = 0; i < nBytes; ++i)
        bytes[i] = static_cast<char>((i * 31 + nSeed * 7 + i / 97) & 0xFF);
    return bytes;
}

// Two small streams in the mini stream and two large ones in their own chains.
CompoundImage SampleImage()
{
    return CompoundImage::Create({{"CommonInformation", Pattern(30, 1)},
                                  {"Contents", Pattern(10240, 2)},
                                  {"Bookmark", Pattern(200, 3)},
                                  {"att_1", Pattern(5000, 4)}});
}

class CompoundFileCheckTest : public ::testing::Test
{
protected:
    void SetUp() override { ::OleInitialize(nullptr); }
    void TearDown() override { ::OleUninitialize(); }

    std::string Damage(const std::string& bytes)
    {
        std::string path = m_folder / "file.vlm";
        TempFolder::WriteFile(path, bytes);
        return static_cast<const char*>(CCompoundFileCheck::FindDamage(path.c_str()));
    }

    TempFolder m_folder;
};
}

TEST_F(CompoundFileCheckTest, SoundFilesOfThePlatformPass)
{
    EXPECT_EQ(std::string(), Damage(SampleImage().Bytes()));
    EXPECT_EQ(std::string(), Damage(CompoundImage::Create({}).Bytes()));
    EXPECT_EQ(std::string(), Damage(CompoundImage::Create({{"empty", ""}, {"exactly4096", Pattern(4096, 5)}}).Bytes()));

    // a sub-storage, written transacted
    std::string path = m_folder / "nested.cfb";
    IStorage* pRoot = nullptr;
    ASSERT_HRESULT_SUCCEEDED(::StgCreateDocfile(Wide(path).c_str(),
                                                STGM_READWRITE | STGM_SHARE_EXCLUSIVE | STGM_CREATE | STGM_TRANSACTED,
                                                0, &pRoot));
    IStorage* pSub = nullptr;
    ASSERT_HRESULT_SUCCEEDED(pRoot->CreateStorage(L"folder", STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, 0, &pSub));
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
    pRoot->Commit(STGC_DEFAULT);
    pRoot->Release();
    EXPECT_EQ(std::string(), static_cast<const char*>(CCompoundFileCheck::FindDamage(path.c_str())));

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
    EXPECT_EQ(4096u, image.SectorBytes());
    EXPECT_EQ(std::string(), static_cast<const char*>(CCompoundFileCheck::FindDamage(large.c_str())));
}

TEST_F(CompoundFileCheckTest, EachKindOfDamageIsNamed)
{
    struct Case
    {
        const char* pszName;
        void (*pfnDamage)(CompoundImage& image);
        const char* pszCause;  // a part of the cause; "" for any
    };
    static const Case cases[] = {
        {"0 bytes", [](CompoundImage& i) { i.Bytes().clear(); }, "0 bytes long, shorter than"},
        {"1 byte", [](CompoundImage& i) { i.Bytes().resize(1); }, "1 bytes long"},
        {"511 bytes", [](CompoundImage& i) { i.Bytes().resize(511); }, "511 bytes long"},
        {"the header alone", [](CompoundImage& i) { i.Bytes().resize(512); }, "FAT sectors in a file of 0 sectors"},
        {"signature", [](CompoundImage& i) { i.Bytes()[3] = 0; }, "it is not a compound file"},
        {"byte order", [](CompoundImage& i) { i.SetWord(CompoundImage::kByteOrder, 0xFEFF); }, "byte order"},
        {"sector shift", [](CompoundImage& i) { i.SetWord(CompoundImage::kSectorShift, 10); }, "sector shift of 10"},
        {"2^31 FAT sectors", [](CompoundImage& i) { i.SetDword(CompoundImage::kFatSectors, 0x80000000); },
         "declares 2147483648 FAT sectors"},
        {"FAT chain looping onto itself",
         [](CompoundImage& i) {
             DWORD nStart = i.Start("Contents");
             i.SetFat(nStart, nStart);
         },
         "the chain of stream \"Contents\" runs in a circle"},
        {"FAT chain looping back",
         [](CompoundImage& i) {
             std::vector<DWORD> chain = i.Chain("att_1");
             i.SetFat(chain.back(), chain[2]);
         },
         "the chain of stream \"att_1\" runs in a circle"},
        {"chain leaving the file",
         [](CompoundImage& i) { i.SetFat(i.Start("Contents"), 70000); },
         "points to sector 70000 outside the file"},
        {"chains sharing sectors",
         [](CompoundImage& i) {
             std::vector<DWORD> chain = i.Chain("Contents");
             i.SetDword(i.EntryOffset("att_1") + CompoundImage::kStart, chain[3]);
         },
         "shares sector"},
        {"broken chain",
         [](CompoundImage& i) { i.SetFat(i.Start("Contents"), 0xFFFFFFFF); },
         "the chain of stream \"Contents\" is broken"},
        {"directory siblings in a cycle",
         [](CompoundImage& i) {
             DWORD nFirst = i.Dword(i.EntryOffset(0) + CompoundImage::kChild);
             i.SetDword(i.EntryOffset(nFirst) + CompoundImage::kLeft, nFirst);
         },
         "the directory's links run in a circle"},
        {"directory link out of range",
         [](CompoundImage& i) {
             DWORD nFirst = i.Dword(i.EntryOffset(0) + CompoundImage::kChild);
             i.SetDword(i.EntryOffset(nFirst) + CompoundImage::kRight, 5000);
         },
         "links to entry 5000"},
        {"directory chain cut", [](CompoundImage& i) { i.SetDword(CompoundImage::kFirstDirectory, 0xFFFFFFFE); },
         "no root entry"},
        {"stream of 4 GiB",
         [](CompoundImage& i) { i.SetDword(i.EntryOffset("Contents") + CompoundImage::kSize, 0xFFFFFFFF); },
         "stream \"Contents\" declares 4294967295 bytes"},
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
             size_t nOffset = i.SectorOffset(i.Dword(76));
             i.Bytes().replace(nOffset, i.SectorBytes(), i.SectorBytes(), '\0');
         },
         ""},
        {"cut short", [](CompoundImage& i) { i.Bytes().resize(i.Bytes().size() - 700); }, "outside the file"},
    };
    for (const Case& c : cases)
    {
        CompoundImage image = SampleImage();
        c.pfnDamage(image);
        std::string cause = Damage(image.Bytes());
        EXPECT_FALSE(cause.empty()) << c.pszName;
        EXPECT_NE(std::string::npos, cause.find(c.pszCause)) << c.pszName << ": \"" << cause << "\"";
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
    ASSERT_HRESULT_SUCCEEDED(lpStorage->Stat(&stat, STATFLAG_NONAME));
    EXPECT_EQ(DWORD(STGM_READ | STGM_SHARE_DENY_WRITE), stat.grfMode & ~DWORD(STGM_DIRECT));
    EXPECT_EQ(0u, stat.grfMode & STGM_TRANSACTED);

    std::string copy = m_folder / "copy.vlm";
    EXPECT_TRUE(::CopyFileA(path.c_str(), copy.c_str(), FALSE));
    HANDLE hWrite = ::CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                  OPEN_EXISTING, 0, nullptr);
    EXPECT_EQ(INVALID_HANDLE_VALUE, hWrite);
    if (hWrite != INVALID_HANDLE_VALUE)
        ::CloseHandle(hWrite);
    lpStorage->Release();
}
