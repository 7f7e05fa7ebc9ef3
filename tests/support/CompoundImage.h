// The bytes of a compound file with just enough of its structure read to
// damage it on purpose: header fields, FAT entries, chains and directory
// entries (a file with at most 109 FAT sectors).
#pragma once

#include <windows.h>
#include <string>
#include <vector>

class CompoundImage
{
public:
    enum { kEndOfChain = 0xFFFFFFFE, kEntryBytes = 128 };
    // Header offsets of the fields the tests change.
    enum { kByteOrder = 28, kSectorShift = 30, kDirectorySectors = 40, kFatSectors = 44, kFirstDirectory = 48,
           kFirstMiniFat = 60, kMiniFatSectors = 64, kDifatSectors = 72 };
    // Directory entry offsets.
    enum { kLeft = 68, kRight = 72, kChild = 76, kStart = 116, kSize = 120 };

    explicit CompoundImage(std::string bytes) : m_bytes(std::move(bytes)) {}
    // A new compound file written by the platform with these streams, in order.
    static CompoundImage Create(const std::vector<std::pair<std::string, std::string>>& streams);

    std::string& Bytes() { return m_bytes; }
    DWORD SectorBytes() const { return 1u << Word(kSectorShift); }
    size_t SectorOffset(DWORD nSector) const { return size_t(nSector + 1) * SectorBytes(); }

    DWORD Dword(size_t nOffset) const;
    void SetDword(size_t nOffset, DWORD nValue);
    WORD Word(size_t nOffset) const;
    void SetWord(size_t nOffset, WORD nValue);

    // The FAT entry of a sector and where it lies in the file.
    size_t FatEntryOffset(DWORD nSector) const;
    DWORD Fat(DWORD nSector) const { return Dword(FatEntryOffset(nSector)); }
    void SetFat(DWORD nSector, DWORD nValue) { SetDword(FatEntryOffset(nSector), nValue); }
    // The sectors of a chain, stopped after as many steps as the file has sectors.
    std::vector<DWORD> Chain(DWORD nStart) const;
    // The first sector and the chain of a stream.
    DWORD Start(const std::string& stream) const { return Dword(EntryOffset(stream) + kStart); }
    std::vector<DWORD> Chain(const std::string& stream) const { return Chain(Start(stream)); }

    // Offset of directory entry nId, or of the entry with that name (npos when none).
    size_t EntryOffset(DWORD nId) const;
    size_t EntryOffset(const std::string& name) const;
    // The id of the entry named so, or -1.
    int EntryId(const std::string& name) const;

private:
    std::string m_bytes;
};
