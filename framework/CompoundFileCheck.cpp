/*
 * Checks an OLE compound file by reading its sectors directly, then copies its contents into a
 * storage in memory. The constructor runs the whole check: what would lose or garble data is
 * thrown as CDamage and kept as the damage text, while contradictions a read can get round are
 * noted as repairs. ReadIntoMemory then follows the same tables the check has filled, so it relies
 * on a check that ended without damage. Sector ownership, kept across all chains, is what exposes
 * cycles and cross-links.
 */
#include "framework/CompoundFileCheck.h"
#include "framework/DamagedFileException.h"
#include "framework/FileException.h"
#include "framework/OleException.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

const DWORD kEndOfChain = 0xFFFFFFFE;
// Values above this are markers such as the end of a chain or a free entry, not sector numbers.
const DWORD kLastRegularSector = 0xFFFFFFFA;
const DWORD kNoEntry = 0xFFFFFFFF;
const DWORD kHeaderBytes = 512;
const DWORD kEntryBytes = 128;
const DWORD kMiniSectorBytes = 64;
const DWORD kMiniStreamCutoff = 4096;
// The list starts at byte 76 of the header and fills it: 76 + 4 * 109 = 512.
const DWORD kHeaderDifatEntries = 109;
const size_t kMaxRepairsNamed = 8;
const BYTE kSignature[8] = { 0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1 };
enum { kTypeEmpty = 0, kTypeStorage = 1, kTypeStream = 2, kTypeRoot = 5 };

// Thrown by Fail and caught in the CCompoundFileCheck constructor and in ReadIntoMemory, which
// turn the cause into a stored text or a framework exception.
struct CDamage {
    std::string cause;
};

[[noreturn]] void Fail(const std::string& cause)
{
    throw CDamage{ cause };
}

std::string Num(ULONGLONG n)
{
    return std::to_string(n);
}

WORD Word(const BYTE* p)
{
    // Built byte by byte in little-endian order, so p needs no alignment.
    return static_cast<WORD>(p[0] | p[1] << 8);
}

DWORD Dword(const BYTE* p)
{
    // The top byte is widened before the shift, because a value of 0x80 or more shifted by 24
    // would not fit a signed int.
    return p[0] | p[1] << 8 | p[2] << 16 | static_cast<DWORD>(p[3]) << 24;
}

void CheckResult(SCODE sc)
{
    if (FAILED(sc))
        AfxThrowOleException(sc);
}

// The file read at given offsets; what lies past its end reads as zeros.
class CSectorFile
{
public:
    explicit CSectorFile(const char* lpszPathName)
        : m_hFile(::CreateFileA(lpszPathName, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr))
    {
        LARGE_INTEGER size = {};
        if (m_hFile == INVALID_HANDLE_VALUE || !::GetFileSizeEx(m_hFile, &size)) {
            // The error code is taken before CloseHandle can replace it. The handle is closed here
            // because the destructor does not run when the constructor throws.
            LONG lError = static_cast<LONG>(::GetLastError());
            if (m_hFile != INVALID_HANDLE_VALUE)
                ::CloseHandle(m_hFile);
            AfxThrowFileException(CFileException::OsErrorToException(lError), lError, lpszPathName);
        }
        m_nLength = static_cast<ULONGLONG>(size.QuadPart);
    }
    ~CSectorFile() { ::CloseHandle(m_hFile); }
    CSectorFile(const CSectorFile&) = delete;
    CSectorFile& operator=(const CSectorFile&) = delete;

    ULONGLONG Length() const { return m_nLength; }

    void Read(ULONGLONG nOffset, BYTE* pData, DWORD nBytes) const
    {
        // In a file of 1000 bytes, a read of 512 at offset 512 takes 488 bytes from the file and
        // leaves 24 zeros. The offset is compared first so that the subtraction cannot wrap.
        DWORD nPresent = nOffset < m_nLength ? static_cast<DWORD>(std::min<ULONGLONG>(nBytes, m_nLength - nOffset)) : 0;
        memset(pData + nPresent, 0, nBytes - nPresent);
        LARGE_INTEGER pos;
        pos.QuadPart = static_cast<LONGLONG>(nOffset);
        DWORD nRead = 0;
        // A short read counts as a failure too, since nPresent was already cut to the file's
        // length.
        if (nPresent > 0 && (!::SetFilePointerEx(m_hFile, pos, nullptr, FILE_BEGIN) ||
                             !::ReadFile(m_hFile, pData, nPresent, &nRead, nullptr) || nRead != nPresent))
            Fail("it cannot be read at offset " + Num(nOffset));
    }

private:
    HANDLE m_hFile;
    ULONGLONG m_nLength = 0;
};

struct CEntry {
    std::string name;   // for messages
    std::wstring wide;  // as stored
    BYTE type;
    // The links are indexes into the directory: left and right lead to entries of the same
    // storage, child to the contents of this one. The start is a sector or a mini sector,
    // depending on the size.
    DWORD left, right, child, start;
    CLSID clsid;
    ULONGLONG size;
};

// An entry reached from the root, and the storage it lies in.
struct CReached {
    DWORD id, parent;
};

// Storages opened while a copy is made, released at the end.
class CStorageList
{
public:
    ~CStorageList()
    {
        // Gives up one reference for each storage, which is why CopyTo takes an extra one on the
        // root before adding it.
        for (const auto& storage : m_storages)
            storage.second->Release();
    }
    void Add(DWORD nId, LPSTORAGE lpStorage) { m_storages[nId] = lpStorage; }
    // Throws if the storage was not added before, so parents must be created ahead of what lies in
    // them.
    LPSTORAGE operator[](DWORD nId) const { return m_storages.at(nId); }

private:
    std::map<DWORD, LPSTORAGE> m_storages;
};

} // namespace

class CCompoundFileCheck::CStructure
{
public:
    explicit CStructure(const char* lpszPathName) : m_file(lpszPathName) {}

    // The order is fixed. The header gives the sector size, the FAT the chains, the directory the
    // root entry whose chain is the mini stream, and the walk needs all of them to test each
    // stream.
    void Check()
    {
        ReadHeader();
        ReadFat();
        ReadDirectory();
        ReadMiniStream();
        WalkTree();
        CheckCounts();
    }

    std::string Repairs() const
    {
        std::string text;
        for (const std::string& repair : m_repairs)
            text += (text.empty() ? "" : "; ") + repair;
        return text;
    }

    // Every storage and stream reached, each in the storage it lies in.
    void CopyTo(LPSTORAGE lpRoot, const char* lpszPathName) const
    {
        CheckResult(lpRoot->SetClass(m_entries[0].clsid));
        CStorageList storages;
        lpRoot->AddRef();
        storages.Add(0, lpRoot);
        // STGM_FAILIFTHERE makes a second entry of the same name in one storage an error instead
        // of a replacement.
        const DWORD kCreate = STGM_READWRITE | STGM_SHARE_EXCLUSIVE | STGM_FAILIFTHERE;
        // WalkTree records a storage before it visits the storage's child, so the parent looked up
        // here already exists.
        for (const CReached& reached : m_reached) {
            const CEntry& entry = m_entries[reached.id];
            LPSTORAGE lpParent = storages[reached.parent];
            SCODE sc;
            if (entry.type == kTypeStream) {
                IStream* pStream = nullptr;
                sc = lpParent->CreateStream(entry.wide.c_str(), kCreate, 0, 0, &pStream);
                if (SUCCEEDED(sc)) {
                    std::vector<BYTE> bytes = ReadStream(entry);
                    sc = bytes.empty() ? S_OK : pStream->Write(bytes.data(), static_cast<ULONG>(bytes.size()), nullptr);
                    pStream->Release();
                }
            } else {
                LPSTORAGE lpStorage = nullptr;
                sc = lpParent->CreateStorage(entry.wide.c_str(), kCreate, 0, 0, &lpStorage);
                if (SUCCEEDED(sc)) {
                    storages.Add(reached.id, lpStorage);
                    sc = lpStorage->SetClass(entry.clsid);
                }
            }
            // Equal names come to light only here, because the walk tells entries apart by number
            // and not by name.
            if (sc == STG_E_FILEALREADYEXISTS)
                AfxThrowDamagedFileException(lpszPathName, ("it holds two entries named \"" + entry.name + "\"").c_str());
            CheckResult(sc);
        }
    }

private:
    // The header takes the place of one whole sector, hence the + 1: with a shift of 9, sector 0
    // starts at 512 and sector 3 at 2048; with a shift of 12, sector 0 starts at 4096.
    ULONGLONG SectorOffset(DWORD nSector) const { return static_cast<ULONGLONG>(nSector + 1) << m_nShift; }

    void Repair(const std::string& what)
    {
        // Repairs after the eighth are dropped, which keeps the message short.
        if (m_repairs.size() < kMaxRepairsNamed)
            m_repairs.push_back(what);
    }

    // The bytes a read takes from the file must be in it; past its end only zero padding may lie.
    void Need(ULONGLONG nOffset, ULONGLONG nBytes, const std::string& what) const
    {
        if (nOffset + nBytes > m_file.Length())
            Fail(what + " runs past the end of the file");
    }

    // Does not fail for a sector cut off by the end of the file, whose rest reads as zeros.
    // Callers use Need for the part they depend on.
    void ReadSector(DWORD nSector, std::vector<BYTE>& sector) const
    {
        sector.resize(m_nSectorBytes);
        m_file.Read(SectorOffset(nSector), sector.data(), m_nSectorBytes);
    }

    void ReadHeader()
    {
        // Tested before the read, which would otherwise fill a short header with zeros.
        if (m_file.Length() < kHeaderBytes)
            Fail("it is " + Num(m_file.Length()) + " bytes long, shorter than a compound file's header");
        m_file.Read(0, m_header, kHeaderBytes);
        if (memcmp(m_header, kSignature, sizeof kSignature) != 0)
            Fail("it is not a compound file");
        if (Word(m_header + 28) != 0xFFFE)
            Fail("its header gives an unknown byte order");
        m_nShift = Word(m_header + 30);
        if (m_nShift != 9 && m_nShift != 12)
            Fail("its header gives a sector shift of " + Num(m_nShift));
        if (Word(m_header + 32) != 6)
            Fail("its header gives a mini sector shift of " + Num(Word(m_header + 32)));
        if (Dword(m_header + 56) != kMiniStreamCutoff)
            Fail("its header gives a mini stream cutoff of " + Num(Dword(m_header + 56)));
        m_nSectorBytes = 1u << m_nShift;
        // Rounds up so that a partial last sector counts, then leaves out the header's. With
        // 512-byte sectors a file of 2000 bytes has 4 started, so 3 sectors follow the header. The
        // length test above keeps nStarted at 1 or more.
        ULONGLONG nStarted = (m_file.Length() + m_nSectorBytes - 1) >> m_nShift;
        // The cap keeps sector numbers below the marker values.
        m_nSectors = static_cast<DWORD>(std::min<ULONGLONG>(nStarted - 1, kLastRegularSector));
        m_owner.assign(m_nSectors, 0);
        // For 2000 bytes this gives 512 - 464 = 48; the outer remainder turns a full 512 into 0
        // for a file that ends on a sector boundary.
        DWORD nMissing = static_cast<DWORD>((m_nSectorBytes - m_file.Length() % m_nSectorBytes) % m_nSectorBytes);
        if (nMissing > 0)
            Repair("its last sector is " + Num(nMissing) + " bytes short");

        m_nFatSectors = Dword(m_header + 44);
        if (m_nFatSectors == 0)
            Fail("its header declares no FAT sector");
        if (m_nFatSectors > m_nSectors)
            MendFatCount();
    }

    // More FAT sectors than the file has sectors: the FAT is read as far as it covers the
    // file, from the sectors the header lists before its first free entry.
    void MendFatCount()
    {
        if (m_nSectors == 0)
            Fail("its header declares " + Num(m_nFatSectors) + " FAT sectors in a file of 0 sectors");
        const DWORD nPerSector = m_nSectorBytes / 4;
        // Each FAT entry describes one sector, so 300 sectors at 128 entries per FAT sector need
        // 3.
        DWORD nNeeded = static_cast<DWORD>((ULONGLONG(m_nSectors) + nPerSector - 1) / nPerSector);
        DWORD nListed = 0;
        while (nListed < kHeaderDifatEntries && Dword(m_header + 76 + 4 * nListed) <= kLastRegularSector)
            ++nListed;
        // A free slot in the header means the list ends there, so no more than the listed sectors
        // are read: with 3 needed, 2 listed gives 2 and 5 listed gives 3. A full header may
        // continue in the DIFAT chain, so the needed count is used. The minimum of 1 makes an
        // empty list fail in Claim instead of passing as an empty FAT.
        DWORD nRead = nListed < kHeaderDifatEntries ? std::min(nNeeded, std::max<DWORD>(nListed, 1)) : nNeeded;
        Repair("its header declares " + Num(m_nFatSectors) + " FAT sectors in a file of " + Num(m_nSectors) +
               " sectors; " + Num(nRead) + " are read");
        m_nFatSectors = nRead;
    }

    // Marks a sector as part of the current chain; a sector met twice is a cycle or a cross-link.
    void Claim(DWORD nSector, DWORD nLimit, const std::string& what)
    {
        // The range test must come first, because the number is the index into m_owner below.
        if (nSector >= nLimit)
            Fail(what + " points to sector " + Num(nSector) + " outside the file");
        if (m_owner[nSector] == m_nChain)
            Fail(what + " runs in a circle");
        if (m_owner[nSector] != 0)
            Fail(what + " shares sector " + Num(nSector) + " with another chain");
        m_owner[nSector] = m_nChain;
    }

    void ReadFat()
    {
        // The FAT's sectors: 109 in the header, the rest in the DIFAT chain, followed
        // as far as the FAT needs whatever the header counts.
        std::vector<DWORD> fatSectors;
        for (DWORD i = 0; i < kHeaderDifatEntries && fatSectors.size() < m_nFatSectors; ++i)
            fatSectors.push_back(Dword(m_header + 76 + 4 * i));
        const DWORD nPerSector = m_nSectorBytes / 4;
        std::vector<BYTE> sector;
        ++m_nChain;
        DWORD nWalked = 0;
        // Does not run when the header's 109 slots are enough. With 512-byte sectors, 300 FAT
        // sectors leave 191: the first DIFAT sector gives 127 and the second 64, so nWalked ends
        // at 2.
        for (DWORD n = Dword(m_header + 68); fatSectors.size() < m_nFatSectors; ++nWalked) {
            if (n > kLastRegularSector)
                Fail("its DIFAT lists " + Num(fatSectors.size()) + " of the " + Num(m_nFatSectors) + " FAT sectors");
            Claim(n, m_nSectors, "the DIFAT chain");
            ReadSector(n, sector);
            DWORD nTaken = 0;
            // The last slot of a DIFAT sector is the link to the next one, not a FAT sector.
            for (; nTaken + 1 < nPerSector && fatSectors.size() < m_nFatSectors; ++nTaken)
                fatSectors.push_back(Dword(&sector[4 * nTaken]));
            // The last DIFAT sector needs only its used slots inside the file; in the case of 64
            // slots that is 256 bytes.
            Need(SectorOffset(n), fatSectors.size() < m_nFatSectors ? m_nSectorBytes : 4 * nTaken, "the DIFAT");
            n = Dword(&sector[4 * (nPerSector - 1)]);
        }
        if (Dword(m_header + 72) != nWalked)
            Repair("its header declares " + Num(Dword(m_header + 72)) + " DIFAT sectors where the FAT needs " +
                   Num(nWalked));

        // Only the entries of sectors inside the file are ever followed.
        ++m_nChain;
        // By now the count is no larger than the number of sectors in the file, which bounds this
        // allocation.
        m_fat.resize(static_cast<size_t>(m_nFatSectors) * nPerSector);
        for (DWORD i = 0; i < m_nFatSectors; ++i) {
            // The FAT's sectors share one chain number, so a sector listed twice fails, as does
            // any later chain that runs into one of them.
            Claim(fatSectors[i], m_nSectors, "the FAT's sector list");
            ReadSector(fatSectors[i], sector);
            ULONGLONG nFirst = static_cast<ULONGLONG>(i) * nPerSector;
            // With 200 sectors in the file and 128 entries per FAT sector, the first needs all 512
            // bytes and the second only 72 entries, or 288 bytes.
            Need(SectorOffset(fatSectors[i]), 4 * std::min<ULONGLONG>(nPerSector, m_nSectors > nFirst ? m_nSectors - nFirst : 0),
                 "the FAT");
            for (DWORD k = 0; k < nPerSector; ++k)
                m_fat[static_cast<size_t>(nFirst) + k] = Dword(&sector[4 * k]);
        }
    }

    // The sectors of the chain from nStart, each claimed for it.
    std::vector<DWORD> Chain(DWORD nStart, const std::string& what)
    {
        // A fresh number for each chain lets Claim tell a circle from a clash with another chain.
        // A start of kEndOfChain gives an empty chain.
        ++m_nChain;
        std::vector<DWORD> chain;
        for (DWORD n = nStart; n != kEndOfChain;) {
            if (n > kLastRegularSector)
                Fail(what + " is broken");
            // The smaller limit covers both uses of n, as an index into m_owner and into m_fat.
            // Since no sector can be claimed twice, the loop must end.
            Claim(n, static_cast<DWORD>(std::min<ULONGLONG>(m_nSectors, m_fat.size())), what);
            chain.push_back(n);
            n = m_fat[n];
        }
        return chain;
    }

    // A chain of data that must hold nSize bytes, all of them inside the file.
    void CheckDataChain(DWORD nStart, ULONGLONG nSize, const std::string& what)
    {
        std::vector<DWORD> chain = Chain(nStart, "the chain of " + what);
        // Only a chain that is too short is damage; surplus sectors are accepted.
        if (static_cast<ULONGLONG>(chain.size()) * m_nSectorBytes < nSize)
            Fail(what + " declares " + Num(nSize) + " bytes but its chain holds " +
                 Num(static_cast<ULONGLONG>(chain.size()) * m_nSectorBytes));
        // The last sector needs just the bytes in use: a stream of 5000 bytes takes ten 512-byte
        // sectors, and the tenth must hold 392.
        for (size_t k = 0; k < chain.size() && k * m_nSectorBytes < nSize; ++k)
            Need(SectorOffset(chain[k]), std::min<ULONGLONG>(m_nSectorBytes, nSize - k * m_nSectorBytes), what);
    }

    std::vector<BYTE> ReadChain(const std::vector<DWORD>& chain) const
    {
        // Reads whole sectors, so the result may end in zeros that are not in the file.
        std::vector<BYTE> bytes(chain.size() * m_nSectorBytes);
        for (size_t k = 0; k < chain.size(); ++k)
            m_file.Read(SectorOffset(chain[k]), &bytes[k * m_nSectorBytes], m_nSectorBytes);
        return bytes;
    }

    ULONGLONG StreamSize(const BYTE* p) const
    {
        // Version-3 files keep sizes below 2 GiB, and some writers leave the high half unset.
        ULONGLONG nLow = Dword(p), nHigh = Dword(p + 4);
        return m_nShift == 9 ? nLow : nLow | nHigh << 32;
    }

    void ReadDirectory()
    {
        m_directory = Chain(Dword(m_header + 48), "the directory chain");
        std::vector<BYTE> bytes = ReadChain(m_directory);
        // Unused entries are kept as well, so that a position in m_entries equals the number the
        // links use.
        for (size_t offset = 0; offset + kEntryBytes <= bytes.size(); offset += kEntryBytes) {
            const BYTE* p = &bytes[offset];
            CEntry entry;
            WORD nNameBytes = Word(p + 64);
            entry.type = p[66];
            if (entry.type != kTypeEmpty && (nNameBytes > 64 || nNameBytes % 2 != 0))
                Fail("directory entry " + Num(m_entries.size()) + " gives a name of " + Num(nNameBytes) + " bytes");
            // Leaves out the last character, which should be the terminating zero: a length of 10
            // bytes gives 4 characters.
            for (int i = 0; i + 2 < nNameBytes; i += 2) {
                WORD ch = Word(p + i);
                entry.wide += static_cast<wchar_t>(ch);
                // Only the name for messages is reduced to printable ASCII; the copy is made with
                // the wide name.
                entry.name += ch >= 0x20 && ch < 0x7F ? static_cast<char>(ch) : '?';
            }
            // The name ends where its length says; the platform would read on to a zero.
            if (entry.type != kTypeEmpty && nNameBytes >= 2 && Word(p + nNameBytes - 2) != 0)
                Repair("the name of directory entry " + Num(m_entries.size()) + ", \"" + entry.name +
                       "\", ends without its terminating zero");
            entry.left = Dword(p + 68);
            entry.right = Dword(p + 72);
            entry.child = Dword(p + 76);
            memcpy(&entry.clsid, p + 80, sizeof entry.clsid);
            entry.start = Dword(p + 116);
            entry.size = StreamSize(p + 120);
            m_entries.push_back(entry);
        }
        // Entry 0 must be the root, because the mini stream and the tree walk both start from it.
        if (m_entries.empty() || m_entries[0].type != kTypeRoot)
            Fail("its directory has no root entry");
    }

    // The mini stream is the root's chain; its size field only bounds it, and what the
    // small streams really use must lie in the chain.
    void ReadMiniStream()
    {
        const CEntry& root = m_entries[0];
        ULONGLONG nHeld = 0;
        // A root of size 0 leaves no mini sectors, so any small stream that is not empty fails in
        // CheckMiniChain.
        if (root.size > 0) {
            m_miniStream = Chain(root.start, "the chain of the mini stream");
            nHeld = static_cast<ULONGLONG>(m_miniStream.size()) * m_nSectorBytes;
            if (root.size > nHeld)
                Repair("the mini stream declares " + Num(root.size) + " bytes but its chain holds " + Num(nHeld));
        }
        // The smaller of declared and held size counts, so each mini sector lies in a sector of
        // m_miniStream. It is rounded up: 100 bytes make 2 mini sectors.
        m_nMiniSectors = static_cast<DWORD>(
            std::min<ULONGLONG>((std::min(root.size, nHeld) + kMiniSectorBytes - 1) / kMiniSectorBytes, kLastRegularSector));
        m_miniOwner.assign(m_nMiniSectors, 0);
        if (Dword(m_header + 60) != kEndOfChain)
            m_miniFatChain = Chain(Dword(m_header + 60), "the mini-FAT chain");
        std::vector<BYTE> bytes = ReadChain(m_miniFatChain);
        m_miniFat.resize(bytes.size() / 4);
        for (size_t k = 0; k < m_miniFat.size(); ++k)
            m_miniFat[k] = Dword(&bytes[4 * k]);
        // Only the entries of mini sectors inside the mini stream are ever followed.
        const DWORD nPerSector = m_nSectorBytes / 4;
        // With 300 mini sectors and 128 entries per sector, the third mini-FAT sector needs only
        // 44 entries, or 176 bytes.
        for (size_t k = 0; k < m_miniFatChain.size() && k * nPerSector < m_nMiniSectors; ++k)
            Need(SectorOffset(m_miniFatChain[k]), 4 * std::min<ULONGLONG>(nPerSector, m_nMiniSectors - k * nPerSector),
                 "the mini-FAT");
    }

    // Finds the sector of the mini stream, then the place in it: with 512-byte sectors, mini
    // sector 10 is at byte 640, which is 128 bytes into the second sector of the chain. The number
    // must be below m_nMiniSectors.
    ULONGLONG MiniSectorOffset(DWORD nMini) const
    {
        ULONGLONG nByte = static_cast<ULONGLONG>(nMini) * kMiniSectorBytes;
        return SectorOffset(m_miniStream[static_cast<size_t>(nByte >> m_nShift)]) + (nByte & (m_nSectorBytes - 1));
    }

    void CheckMiniChain(DWORD nStart, ULONGLONG nSize, const std::string& what)
    {
        // Mini sectors are numbered apart from sectors and have their own owner table, but the
        // chain counter is shared.
        ++m_nChain;
        ULONGLONG nHeld = 0;
        // A mini sector must lie in the mini stream and also have an entry in the mini-FAT, since
        // n indexes both tables.
        DWORD nLimit = static_cast<DWORD>(std::min<size_t>(m_nMiniSectors, m_miniFat.size()));
        for (DWORD n = nStart; n != kEndOfChain; n = m_miniFat[n]) {
            if (n > kLastRegularSector)
                Fail("the chain of " + what + " is broken");
            if (n >= nLimit)
                Fail("the chain of " + what + " points to mini sector " + Num(n) + " outside the mini stream");
            if (m_miniOwner[n] == m_nChain)
                Fail("the chain of " + what + " runs in a circle");
            if (m_miniOwner[n] != 0)
                Fail("the chain of " + what + " shares mini sector " + Num(n) + " with another chain");
            m_miniOwner[n] = m_nChain;
            // A stream of 100 bytes needs 64 from its first mini sector and 36 from its second;
            // mini sectors beyond that hold no data and are not tested.
            if (nHeld < nSize)
                Need(MiniSectorOffset(n), std::min<ULONGLONG>(kMiniSectorBytes, nSize - nHeld), what);
            nHeld += kMiniSectorBytes;
        }
        if (nHeld < nSize)
            Fail(what + " declares " + Num(nSize) + " bytes but its chain holds " + Num(nHeld));
    }

    void CheckStream(const CEntry& entry)
    {
        std::string what = "stream \"" + entry.name + "\"";
        // The start of an empty stream means nothing, so it is not followed.
        if (entry.size == 0)
            return;
        if (entry.size > m_file.Length() && entry.size >= kMiniStreamCutoff)
            Fail(what + " declares " + Num(entry.size) + " bytes in a file of " + Num(m_file.Length()));
        // A stream of 4095 bytes lies in the mini stream, one of 4096 in sectors of its own.
        // ReadStream has to make the same choice.
        if (entry.size < kMiniStreamCutoff)
            CheckMiniChain(entry.start, entry.size, what);
        else
            CheckDataChain(entry.start, entry.size, what);
    }

    void NeedEntry(DWORD nId)
    {
        // Entries were read with zeros past the end of the file, so each one the walk uses is
        // tested here. With 512-byte sectors, entry 5 is at byte 640, 128 bytes into the
        // directory's second sector.
        ULONGLONG nByte = static_cast<ULONGLONG>(nId) * kEntryBytes;
        Need(SectorOffset(m_directory[static_cast<size_t>(nByte >> m_nShift)]) + (nByte & (m_nSectorBytes - 1)),
             kEntryBytes, "directory entry " + Num(nId));
    }

    // Every entry reachable from the root, each once: a link back to an entry met
    // before (the root too) or past the directory is cut there. No stream or storage
    // may be left out of the tree: a read would lose it without a word.
    void WalkTree()
    {
        NeedEntry(0);
        std::vector<bool> seen(m_entries.size(), false);
        seen[0] = true;
        // Each item is an entry to visit, with the entry that links to it and the storage it lies
        // in. A list instead of recursion keeps a long run of links off the call stack.
        std::vector<std::pair<DWORD, CReached>> pending = { { m_entries[0].child, { 0, 0 } } };
        while (!pending.empty()) {
            DWORD nId = pending.back().first, nFrom = pending.back().second.id, nParent = pending.back().second.parent;
            pending.pop_back();
            if (nId == kNoEntry)
                continue;
            if (nId >= m_entries.size()) {
                Repair("directory entry " + Num(nFrom) + " links to entry " + Num(nId) + " of " +
                       Num(m_entries.size()));
                continue;
            }
            if (seen[nId]) {
                Repair("directory entry " + Num(nFrom) + " links back to entry " + Num(nId));
                continue;
            }
            const CEntry& entry = m_entries[nId];
            // An unused entry or a second root cannot be a member of a storage, so this link is
            // damage and is not cut.
            if (entry.type != kTypeStorage && entry.type != kTypeStream)
                Fail("directory entry " + Num(nFrom) + " links to entry " + Num(nId) + " of type " + Num(entry.type));
            seen[nId] = true;
            NeedEntry(nId);
            // Recorded before its child is queued, which gives CopyTo parents ahead of their
            // contents.
            m_reached.push_back({ nId, nParent });
            // Siblings keep the same parent; only the child link below makes this entry the
            // parent.
            pending.push_back({ entry.left, { nId, nParent } });
            pending.push_back({ entry.right, { nId, nParent } });
            if (entry.type == kTypeStorage)
                pending.push_back({ entry.child, { nId, nId } });
            else
                CheckStream(entry);
        }
        CheckAllReached(seen);
    }

    void CheckAllReached(const std::vector<bool>& seen) const
    {
        std::string names;
        size_t nLeftOut = 0;
        for (size_t nId = 0; nId < m_entries.size(); ++nId) {
            if (seen[nId] || (m_entries[nId].type != kTypeStorage && m_entries[nId].type != kTypeStream))
                continue;
            // All are counted but only eight are named: ten entries left out give eight names and
            // "and 2 more".
            if (++nLeftOut <= kMaxRepairsNamed)
                names += (names.empty() ? "\"" : ", \"") + m_entries[nId].name + "\"";
        }
        if (nLeftOut > kMaxRepairsNamed)
            names += " and " + Num(nLeftOut - kMaxRepairsNamed) + " more";
        if (nLeftOut > 0)
            Fail("its directory links leave " + names + " out of its tree");
    }

    // Counts that a read never needs: it follows the chains instead.
    void CheckCounts()
    {
        DWORD nDirectory = Dword(m_header + 40);
        // Zero is accepted because version-3 files do not give this count.
        if (nDirectory != 0 && nDirectory != m_directory.size())
            Repair("its header declares " + Num(nDirectory) + " directory sectors where the chain has " +
                   Num(m_directory.size()));
        if (Dword(m_header + 64) != m_miniFatChain.size())
            Repair("its header declares " + Num(Dword(m_header + 64)) + " mini-FAT sectors where the chain has " +
                   Num(m_miniFatChain.size()));
    }

    // A stream's bytes along its chain, which the check has found sound.
    std::vector<BYTE> ReadStream(const CEntry& entry) const
    {
        // The check has compared this size with what the chain holds, so the loops below run out
        // of bytes before they run out of chain.
        std::vector<BYTE> bytes(static_cast<size_t>(entry.size));
        if (entry.size < kMiniStreamCutoff) {
            DWORD n = entry.start;
            // The size ends the loop, not the end marker, so surplus mini sectors are ignored. The
            // link taken after the last block may be a marker, but it is not used.
            for (size_t nDone = 0; nDone < bytes.size(); nDone += kMiniSectorBytes, n = m_miniFat[n])
                m_file.Read(MiniSectorOffset(n), &bytes[nDone],
                            static_cast<DWORD>(std::min<size_t>(kMiniSectorBytes, bytes.size() - nDone)));
        } else {
            DWORD n = entry.start;
            for (size_t nDone = 0; nDone < bytes.size(); nDone += m_nSectorBytes, n = m_fat[n])
                m_file.Read(SectorOffset(n), &bytes[nDone],
                            static_cast<DWORD>(std::min<size_t>(m_nSectorBytes, bytes.size() - nDone)));
        }
        return bytes;
    }

    CSectorFile m_file;
    BYTE m_header[kHeaderBytes] = {};
    DWORD m_nShift = 9;
    DWORD m_nSectorBytes = 512;
    DWORD m_nSectors = 0;  // sectors that begin inside the file
    DWORD m_nFatSectors = 0;
    // For each sector, the number of the next one in its chain, or a marker.
    std::vector<DWORD> m_fat;
    std::vector<DWORD> m_owner;  // the chain each sector belongs to, 0 for none
    // Raised before each chain is claimed, so the first is 1 and 0 stays free to mean unowned.
    DWORD m_nChain = 0;
    // The directory's sectors in chain order, kept so that NeedEntry can find where an entry lies
    // in the file.
    std::vector<DWORD> m_directory;
    std::vector<CEntry> m_entries;
    std::vector<CReached> m_reached;
    std::vector<DWORD> m_miniStream;
    std::vector<DWORD> m_miniFatChain;
    std::vector<DWORD> m_miniFat;
    std::vector<DWORD> m_miniOwner;
    DWORD m_nMiniSectors = 0;
    std::vector<std::string> m_repairs;
};

CCompoundFileCheck::CCompoundFileCheck(const char* lpszPathName)
    : m_pStructure(new CStructure(lpszPathName)), m_strPath(lpszPathName)
{
    // Only damage is caught. The file is opened in the initialiser list, so a failure to open it
    // leaves the constructor as a file exception. Repairs are stored only when the whole check
    // succeeds.
    try {
        m_pStructure->Check();
        m_strRepairs = m_pStructure->Repairs().c_str();
    } catch (const CDamage& damage) {
        m_strDamage = damage.cause.c_str();
    }
}

CCompoundFileCheck::~CCompoundFileCheck() = default;

LPSTORAGE CCompoundFileCheck::ReadIntoMemory() const
{
    ILockBytes* pBytes = nullptr;
    // TRUE ties the memory block to the byte array, which frees it with its last reference.
    CheckResult(::CreateILockBytesOnHGlobal(nullptr, TRUE, &pBytes));
    LPSTORAGE lpStorage = nullptr;
    SCODE sc = ::StgCreateDocfileOnILockBytes(pBytes, STGM_READWRITE | STGM_SHARE_EXCLUSIVE | STGM_CREATE, 0,
                                              &lpStorage);
    // The new storage holds its own reference; if its creation failed, this release frees the
    // memory before CheckResult throws.
    pBytes->Release();
    CheckResult(sc);
    // A read can still fail after a good check. Whatever is thrown, the half-filled storage is
    // released first; on success the caller owns it and must release it.
    try {
        m_pStructure->CopyTo(lpStorage, m_strPath);
    } catch (const CDamage& damage) {
        lpStorage->Release();
        AfxThrowDamagedFileException(m_strPath, damage.cause.c_str());
    } catch (...) {
        lpStorage->Release();
        throw;
    }
    return lpStorage;
}

CString CCompoundFileCheck::FindDamage(const char* lpszPathName)
{
    // Runs the full check on a temporary object, so the repairs are lost with it. A file that
    // cannot be opened throws here too.
    return CCompoundFileCheck(lpszPathName).GetDamage();
}
