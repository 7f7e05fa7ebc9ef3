/*
 * Builds a compound file through the platform's structured storage and then works on its raw
 * bytes, so that a test can read and overwrite single fields. Numbers are read and written low
 * byte first. Lookups build on each other: a name gives an entry id, the id gives a place in the
 * directory's chain, the chain is followed through the FAT, and the FAT's own sectors are found
 * from the header. A changed byte therefore affects every later lookup that passes through it.
 */
#include "CompoundImage.h"
#include "TempFolder.h"

#include <objbase.h>
#include "support/WideText.h"


CompoundImage CompoundImage::Create(const std::vector<std::pair<std::string, std::string>>& streams)
{
    TempFolder folder;
    std::string path = folder / "image.cfb";
    IStorage* pStorage = nullptr;
    if (SUCCEEDED(::StgCreateDocfile(Wide(path).c_str(), STGM_READWRITE | STGM_SHARE_EXCLUSIVE | STGM_CREATE, 0,
                                     &pStorage)))
    {
        for (const auto& stream : streams)
        {
            IStream* pStream = nullptr;
            if (SUCCEEDED(pStorage->CreateStream(Wide(stream.first).c_str(),
                                                 STGM_READWRITE | STGM_SHARE_EXCLUSIVE | STGM_CREATE, 0, 0, &pStream)))
            {
                pStream->Write(stream.second.data(), static_cast<ULONG>(stream.second.size()), nullptr);
                pStream->Release();
            }
        }
        // Each stream is released before the commit, and the storage before the file is read back,
        // because it was opened for exclusive use.
        pStorage->Commit(STGC_DEFAULT);
        pStorage->Release();
    }
    return CompoundImage(TempFolder::ReadFile(path));
}

DWORD CompoundImage::Dword(size_t nOffset) const
{
    const BYTE* p = reinterpret_cast<const BYTE*>(m_bytes.data()) + nOffset;
    // The top byte is widened to DWORD first: as an int, a value of 0x80 or more would be shifted
    // into the sign bit.
    return p[0] | p[1] << 8 | p[2] << 16 | DWORD(p[3]) << 24;
}

void CompoundImage::SetDword(size_t nOffset, DWORD nValue)
{
    for (int i = 0; i < 4; ++i)
        m_bytes[nOffset + i] = static_cast<char>(nValue >> (8 * i));
}

WORD CompoundImage::Word(size_t nOffset) const
{
    const BYTE* p = reinterpret_cast<const BYTE*>(m_bytes.data()) + nOffset;
    return static_cast<WORD>(p[0] | p[1] << 8);
}

void CompoundImage::SetWord(size_t nOffset, WORD nValue)
{
    m_bytes[nOffset] = static_cast<char>(nValue);
    m_bytes[nOffset + 1] = static_cast<char>(nValue >> 8);
}

// With 512-byte sectors a FAT sector holds 128 entries. Sector 130 is then entry 2 of the second
// FAT sector, whose number stands in the header at 76 + 4 = 80, so the result lies 8 bytes into
// that sector.
size_t CompoundImage::FatEntryOffset(DWORD nSector) const
{
    DWORD nPerSector = SectorBytes() / 4;
    DWORD nFatSector = Dword(76 + 4 * (nSector / nPerSector));
    return SectorOffset(nFatSector) + 4 * (nSector % nPerSector);
}

std::vector<DWORD> CompoundImage::Chain(DWORD nStart) const
{
    std::vector<DWORD> chain;
    size_t nMax = m_bytes.size() / SectorBytes();
    // Values from 0xFFFFFFFA up are markers, not sectors, and end the chain. The step limit ends
    // one that a test has bent into a loop.
    for (DWORD n = nStart; n < 0xFFFFFFFA && chain.size() < nMax; n = Fat(n))
        chain.push_back(n);
    return chain;
}

// With 512-byte sectors four entries fit in one, so id 6 is the third entry of the chain's second
// sector, 256 bytes in. An id past the chain's end gives npos.
size_t CompoundImage::EntryOffset(DWORD nId) const
{
    DWORD nPerSector = SectorBytes() / kEntryBytes;
    std::vector<DWORD> chain = Chain(Dword(kFirstDirectory));
    if (nId / nPerSector >= chain.size())
        return std::string::npos;
    return SectorOffset(chain[nId / nPerSector]) + (nId % nPerSector) * kEntryBytes;
}

int CompoundImage::EntryId(const std::string& name) const
{
    std::vector<DWORD> chain = Chain(Dword(kFirstDirectory));
    DWORD nCount = static_cast<DWORD>(chain.size() * (SectorBytes() / kEntryBytes));
    for (DWORD nId = 0; nId < nCount; ++nId)
    {
        size_t nOffset = EntryOffset(nId);
        WORD nNameBytes = Word(nOffset + 64);
        std::string entryName;
        // The stored name length counts bytes and includes the terminator: "AB" has 6, so the loop
        // takes the characters at 0 and 2 and stops.
        for (int i = 0; i + 2 < nNameBytes && i < 64; i += 2)
            entryName += static_cast<char>(Word(nOffset + i));
        // A zero type byte marks an unused entry, which must not match.
        if (m_bytes[nOffset + 66] != 0 && entryName == name)
            return static_cast<int>(nId);
    }
    return -1;
}

size_t CompoundImage::EntryOffset(const std::string& name) const
{
    int nId = EntryId(name);
    return nId < 0 ? std::string::npos : EntryOffset(static_cast<DWORD>(nId));
}
