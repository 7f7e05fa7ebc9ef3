// Saves and loads a document of 20,000 notes (about 50 MB of bodies), zipped
// and encrypted, and compares the time with raw zlib deflate + inflate and
// Blowfish over the same "Contents" bytes: five rounds of both, alternating,
// and the median of their ratios.
#include "bench/BenchClock.h"
#include "bench/BenchDocument.h"
#include "framework/Archive.h"
#include "framework/MemFile.h"
#include "model/Blowfish.h"

#include <zlib.h>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{
const char* const kPassphrase = "benchmark passphrase";

std::vector<BYTE> PlainContents(CFolderList& folders)
{
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    folders.SerializeFolders(ar, 1, "Contents");
    // Closing writes out what the archive still buffers; a length read before it could fall short.
    ar.Close();
    size_t nLength = static_cast<size_t>(file.GetLength());
    // Detach hands the buffer to the caller, so it is freed here once its bytes are copied.
    BYTE* pData = file.Detach();
    std::vector<BYTE> bytes(pData, pData + nLength);
    free(pData);
    return bytes;
}

// Raw deflate and inflate (window bits -15, memory level 8) and Blowfish both ways.
double RawSeconds(const std::vector<BYTE>& plain)
{
    double start = Seconds();
    z_stream zs = {};
    deflateInit2(&zs, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
    // Sized by deflateBound so that the single Z_FINISH call has room to complete the stream.
    std::vector<BYTE> packed(deflateBound(&zs, static_cast<uLong>(plain.size())));
    zs.next_in = const_cast<BYTE*>(plain.data());
    zs.avail_in = static_cast<uInt>(plain.size());
    zs.next_out = packed.data();
    zs.avail_out = static_cast<uInt>(packed.size());
    deflate(&zs, Z_FINISH);
    packed.resize(zs.total_out);
    deflateEnd(&zs);

    // Pads to Blowfish's 8-byte blocks and adds 1 to 8 bytes even to a full block: 13 becomes 16,
    // and 16 becomes 24.
    size_t nPadded = packed.size() - packed.size() % 8 + 8;
    std::vector<BYTE> cipher(nPadded, 0);
    std::copy(packed.begin(), packed.end(), cipher.begin());
    CBlowfish bf(reinterpret_cast<const BYTE*>(kPassphrase), static_cast<UINT>(strlen(kPassphrase)));
    bf.Encrypt(cipher.data(), static_cast<UINT>(nPadded));
    CBlowfish bf2(reinterpret_cast<const BYTE*>(kPassphrase), static_cast<UINT>(strlen(kPassphrase)));
    bf2.Decrypt(cipher.data(), static_cast<UINT>(nPadded));

    std::vector<BYTE> unpacked(plain.size());
    z_stream zi = {};
    inflateInit2(&zi, -15);
    zi.next_in = cipher.data();
    // The length before padding, so the zero bytes added for the cipher are not fed to inflate.
    zi.avail_in = static_cast<uInt>(packed.size());
    zi.next_out = unpacked.data();
    zi.avail_out = static_cast<uInt>(unpacked.size());
    inflate(&zi, Z_SYNC_FLUSH);
    inflateEnd(&zi);
    // The clock stops before the comparison, which checks the round trip without adding to the
    // measured time.
    double seconds = Seconds() - start;
    if (unpacked != plain)
    {
        printf("raw round trip failed\n");
        exit(1);
    }
    return seconds;
}
}

int main()
{
    CBenchDocument bench("velmora_bench");
    // Answers with the passphrase at once, so that a load that asks for it does not wait for a
    // user.
    CDocumentHooks::pfnAskPassphrase = [](CString& strPassphrase) -> BOOL {
        strPassphrase = kPassphrase;
        return TRUE;
    };
    CFolderList& folders = bench.Folders();
    // Taken once, before the first save, so that every raw round works on the same bytes.
    std::vector<BYTE> plain = PlainContents(folders);
    printf("contents: %.1f MB in %d notes\n", plain.size() / 1048576.0, kFolders * kNotesPerFolder);

    bench.m_app.m_bCompress = 1;
    bench.m_app.m_bEncrypt = 1;
    bench.m_app.m_strPassphrase = kPassphrase;
    std::string path = bench.Path();
    bool bFailed = false;
    auto document = [&]() {
        double start = Seconds();
        BOOL bSaved = bench.m_pDoc->OnSaveDocument(path.c_str());
        double saved = Seconds();
        BOOL bLoaded = bench.m_pDoc->OnOpenDocument(path.c_str());
        double loaded = Seconds();
        // Each folder holds its 2000 built notes and the one it starts with, so 10 * 2001 = 20010
        // bodies must come back.
        if (!bSaved || !bLoaded || BodyCount(folders) != kFolders * (kNotesPerFolder + 1))
        {
            printf("document round trip failed: saved %d, loaded %d, %d bodies\n", bSaved, bLoaded,
                   BodyCount(folders));
            // Only noted here, because the lambda still owes MedianRatio a time; main returns 1
            // once the rounds are over.
            bFailed = true;
        }
        // No line break: MedianRatio calls raw right after this, and its output ends the line.
        printf("save %.3f s, load %.3f s", saved - start, loaded - saved);
        return loaded - start;
    };
    auto raw = [&]() {
        double seconds = RawSeconds(plain);
        printf(", raw zlib + Blowfish %.3f s\n", seconds);
        return seconds;
    };
    // Each round divides save plus load by the raw time, so 1.5 would mean the document took half
    // as long again as the bare work.
    double ratio = MedianRatio(5, document, raw);
    if (bFailed)
        return 1;
    printf("document ratio %.2f\n", ratio);
    return 0;
}
