// A 100 MB disk file copied into a compound-file stream and back by CStorage,
// over the same two copies made by bare ole32 and file calls in 4096-byte blocks.
#include "bench/BenchClock.h"
#include "framework/OleStreamFile.h"
#include "unreferenced/Storage.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

// 104,857,600 bytes, which is 25,600 blocks of kBlock and exactly 100 of the 1 MB blocks that
// WriteSource writes.
const DWORD kSize = 100 * 1024 * 1024;
const DWORD kBlock = 4096;

std::string TempPath(const char* name)
{
    char folder[MAX_PATH];
    ::GetTempPathA(MAX_PATH, folder);
    return std::string(folder) + name;
}

bool WriteSource(const std::string& path)
{
    HANDLE h = ::CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return false;
    std::vector<BYTE> block(1024 * 1024);
    DWORD seed = 1;
    // A linear congruential generator whose 32-bit state wraps on overflow; each byte is the
    // state's low 8 bits. From seed 1 the first state is 1103527590, giving the byte 166. The
    // fixed seed makes the file the same on every run.
    for (BYTE& b : block)
        b = static_cast<BYTE>(seed = seed * 1103515245 + 12345);
    DWORD written = 0;
    bool ok = true;
    // Stops at the first failed write. The size is a whole multiple of the block, so the file ends
    // at exactly kSize.
    for (DWORD n = 0; ok && n < kSize; n += static_cast<DWORD>(block.size()))
        ok = ::WriteFile(h, block.data(), static_cast<DWORD>(block.size()), &written, nullptr) != 0;
    ::CloseHandle(h);
    return ok;
}

// The same copies with nothing around the platform calls.
bool BareCopies(const std::string& source, const std::string& storage, const std::string& target)
{
    IStorage* pRoot = nullptr;
    IStorage* pSub = nullptr;
    IStream* pStream = nullptr;
    // Compound-file elements inside a storage have to be opened for exclusive sharing. The create
    // flag replaces a file left at the same path.
    const DWORD mode = STGM_CREATE | STGM_SHARE_EXCLUSIVE | STGM_READWRITE;
    // Each step uses the pointer the one before it filled in, so the order matters and the first
    // failure skips the rest.
    if (FAILED(StgCreateDocfile(AfxOleName(storage.c_str()).c_str(), mode, 0, &pRoot)) ||
        FAILED(pRoot->CreateStorage(L"Files", mode, 0, 0, &pSub)) ||
        FAILED(pSub->CreateStream(L"source.bin", mode, 0, 0, &pStream)))
        return false;
    std::vector<BYTE> buffer(kBlock);
    HANDLE hIn = ::CreateFileA(source.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    DWORD nRead = 0;
    ULONG nDone = 0;
    // At the end of a file ReadFile succeeds with zero bytes, so the count ends the loop.
    while (::ReadFile(hIn, buffer.data(), kBlock, &nRead, nullptr) && nRead > 0)
        pStream->Write(buffer.data(), nRead, &nDone);
    ::CloseHandle(hIn);
    // The stream is open exclusively, so it must be released before it can be opened again below.
    // The reopened stream also starts at its beginning, ready for the copy back.
    pStream->Release();
    pSub->Commit(STGC_DEFAULT);

    if (FAILED(pSub->OpenStream(L"source.bin", nullptr, STGM_SHARE_EXCLUSIVE | STGM_READWRITE, 0, &pStream)))
        return false;
    HANDLE hOut = ::CreateFileA(target.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD nWritten = 0;
    // A read at the end of a stream may still return a success code, so here too the loop needs
    // the byte count to stop.
    while (SUCCEEDED(pStream->Read(buffer.data(), kBlock, &nDone)) && nDone > 0)
        ::WriteFile(hOut, buffer.data(), nDone, &nWritten, nullptr);
    ::CloseHandle(hOut);
    pStream->Release();
    pSub->Release();
    // The mode has no transacted flag, so nothing is waiting to be committed; for a root storage
    // the call flushes the buffers to disk, which puts that cost inside the measured time.
    pRoot->Commit(STGC_OVERWRITE);
    pRoot->Release();
    return true;
}

// The same path through CStorage, stopping at the first step that fails. The first copy names only
// the storage; the second reads "source.bin" from it, the stream being named after the source
// file. The store is destroyed on return, so its closing work is timed as well.
bool StorageCopies(const std::string& source, const std::string& storage, const std::string& target)
{
    CStorage store;
    return store.CreateStorage(storage.c_str()) && store.MakeStorage("Files") &&
           store.CopyFileToStream(source.c_str(), "\\Files") &&
           store.CopyStreamToFile("\\Files\\source.bin", target.c_str());
}

// The structure starts zeroed, so a file that can't be queried counts as 0 bytes and fails the
// comparison with kSize. The low half is enough for sizes below 4 GB.
DWORD FileSize(const std::string& path)
{
    WIN32_FILE_ATTRIBUTE_DATA data = {};
    ::GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data);
    return data.nFileSizeLow;
}

} // namespace

int main()
{
    std::string source = TempPath("source.bin"), storage = TempPath("stream-copy.cfb");
    std::string target = TempPath("stream-copy.out");
    if (!WriteSource(source)) {
        printf("cannot write %s\n", source.c_str());
        return 1;
    }
    double start = Seconds();
    // A copy counts as done only if the file that came back has the full size, which catches one
    // cut short without an error.
    bool bBare = BareCopies(source, storage, target) && FileSize(target) == kSize;
    double bare = Seconds();
    bool bOurs = StorageCopies(source, storage, target) && FileSize(target) == kSize;
    // These are clock readings, not durations: the bare copies took bare - start and CStorage took
    // ours - bare.
    double ours = Seconds();
    ::DeleteFileA(source.c_str());
    ::DeleteFileA(storage.c_str());
    ::DeleteFileA(target.c_str());
    // Tested after the files are deleted, so a failed run also leaves no 100 MB files behind.
    if (!bBare || !bOurs) {
        printf("copy failed (bare %d, storage %d)\n", bBare, bOurs);
        return 1;
    }
    printf("100 MB: bare calls %.2f s, CStorage %.2f s\n", bare - start, ours - bare);
    printf("stream-copy ratio %.3f\n", (ours - bare) / (bare - start));
    return 0;
}
