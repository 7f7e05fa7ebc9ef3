/*
 * Copies files into a stream and back through StreamCopy, using a stream in memory that records
 * the size of the requests and can be told to fail. One test checks that a large file arrives
 * unchanged in bounded pieces, the other that a failure on either side names the file and leaves
 * an existing target alone.
 */
#include <gtest/gtest.h>
#include <objbase.h>
#include <algorithm>
#include <string>
#include "model/StreamCopy.h"
#include "support/TempFolder.h"

namespace {

// A stream in memory that counts the largest piece asked of it and can fail after some bytes.
class CountingStream : public IStream
{
public:
    std::string bytes;
    // Moved by Read alone, so a stream that has just been written is read from its first byte
    // without a Seek.
    size_t nPos = 0;
    ULONG nLargestRequest = 0;
    // Calls fail once this many bytes have passed. The test comes before the transfer, so a piece
    // that crosses the limit still goes through whole; the default is too large to be reached.
    size_t nFailAfter = (size_t)-1;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** pp) override { *pp = nullptr; return E_NOINTERFACE; }
    // The count is fixed because the tests keep the stream on the stack, where Release must not
    // delete it.
    ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE Read(void* pv, ULONG cb, ULONG* pcbRead) override
    {
        nLargestRequest = std::max(nLargestRequest, cb);
        if (nPos >= nFailAfter)
            return STG_E_READFAULT;
        // At the end of the data this gives 0, and the call still returns S_OK: the reader has to
        // take the zero count as the end.
        ULONG n = (ULONG)std::min<size_t>(cb, bytes.size() - nPos);
        memcpy(pv, bytes.data() + nPos, n);
        nPos += n;
        *pcbRead = n;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Write(const void* pv, ULONG cb, ULONG* pcbWritten) override
    {
        nLargestRequest = std::max(nLargestRequest, cb);
        if (bytes.size() >= nFailAfter)
            return STG_E_MEDIUMFULL;
        bytes.append(static_cast<const char*>(pv), cb);
        *pcbWritten = cb;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Seek(LARGE_INTEGER, DWORD, ULARGE_INTEGER*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetSize(ULARGE_INTEGER) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE CopyTo(IStream*, ULARGE_INTEGER, ULARGE_INTEGER*, ULARGE_INTEGER*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Commit(DWORD) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE Revert() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE LockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE UnlockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Stat(STATSTG*, DWORD) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Clone(IStream**) override { return E_NOTIMPL; }
};

// Makes bytes that betray a lost, repeated or swapped piece. The sequence repeats after 1792
// bytes, and one megabyte is 256 bytes past a whole number of repeats, so bytes a megabyte apart
// differ by 36 or 37 modulo 256.
std::string Pattern(size_t n)
{
    std::string s(n, '\0');
    for (size_t i = 0; i < n; ++i)
        s[i] = (char)((i * 131 + i / 7) & 0xFF);
    return s;
}

TEST(StreamCopyTest, AFileOfSeveralMegabytesTravelsBothWaysInPiecesOfAtMostOneMegabyte)
{
    TempFolder temp;
    // The 17 bytes over three megabytes force a short last piece.
    std::string bytes = Pattern(3 * 1024 * 1024 + 17);
    TempFolder::WriteFile(temp / "big.bin", bytes);
    CountingStream stream;
    CString strError;
    ASSERT_TRUE(StreamCopy::FileToStream((temp / "big.bin").c_str(), &stream, strError)) << (const char*)strError;
    // Compared inside EXPECT_TRUE so that a mismatch does not print megabytes.
    EXPECT_TRUE(stream.bytes == bytes);
    EXPECT_LE(stream.nLargestRequest, 1024u * 1024u);

    // Cleared so that the next figure measures the reads and not the writes before them.
    stream.nLargestRequest = 0;
    ASSERT_TRUE(StreamCopy::StreamToFile(&stream, (temp / "back.bin").c_str(), strError)) << (const char*)strError;
    EXPECT_TRUE(TempFolder::ReadFile(temp / "back.bin") == bytes);
    EXPECT_LE(stream.nLargestRequest, 1024u * 1024u);
    EXPECT_EQ((std::vector<std::string>{ "back.bin", "big.bin" }), TempFolder::FilesIn(temp.Path()));
}

TEST(StreamCopyTest, FailuresNameTheFileAndLeaveTheTargetAsItWas)
{
    TempFolder temp;
    CountingStream stream;
    CString strError;
    EXPECT_FALSE(StreamCopy::FileToStream((temp / "missing.txt").c_str(), &stream, strError));
    EXPECT_NE(-1, strError.Find("missing.txt")) << (const char*)strError;

    TempFolder::WriteFile(temp / "source.bin", Pattern(200000));
    // A single write of all 200000 bytes would pass, so this failure is met only when the file
    // travels in several pieces.
    stream.nFailAfter = 100000;
    strError.Empty();
    EXPECT_FALSE(StreamCopy::FileToStream((temp / "source.bin").c_str(), &stream, strError));
    EXPECT_NE(-1, strError.Find("source.bin")) << (const char*)strError;

    TempFolder::WriteFile(temp / "kept.txt", "the user's own file");
    CountingStream broken;
    broken.bytes = Pattern(300000);
    // The first read succeeds and a later one fails, so the copy breaks off with data already in
    // hand, when a careless one would have overwritten the target.
    broken.nFailAfter = 70000;
    strError.Empty();
    EXPECT_FALSE(StreamCopy::StreamToFile(&broken, (temp / "kept.txt").c_str(), strError));
    EXPECT_NE(-1, strError.Find("kept.txt")) << (const char*)strError;
    EXPECT_EQ("the user's own file", TempFolder::ReadFile(temp / "kept.txt"));
    EXPECT_EQ((std::vector<std::string>{ "kept.txt", "source.bin" }), TempFolder::FilesIn(temp.Path()));
}

}  // namespace
