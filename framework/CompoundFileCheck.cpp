#include "framework/CompoundFileCheck.h"
#include "framework/DamagedFileException.h"
#include "framework/FileException.h"

#include <windows.h>
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

const DWORD kEndOfChain = 0xFFFFFFFE;
const DWORD kLastRegularSector = 0xFFFFFFFA;
const DWORD kNoEntry = 0xFFFFFFFF;
const DWORD kHeaderBytes = 512;
const DWORD kEntryBytes = 128;
const DWORD kMiniSectorBytes = 64;
const DWORD kMiniStreamCutoff = 4096;
const DWORD kHeaderDifatEntries = 109;
const BYTE kSignature[8] = { 0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1 };
enum { kTypeEmpty = 0, kTypeStorage = 1, kTypeStream = 2, kTypeRoot = 5 };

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
    return static_cast<WORD>(p[0] | p[1] << 8);
}

DWORD Dword(const BYTE* p)
{
    return p[0] | p[1] << 8 | p[2] << 16 | static_cast<DWORD>(p[3]) << 24;
}

// The file read at given offsets.
class CSectorFile
{
public:
    explicit CSectorFile(const char* lpszPathName)
        : m_hFile(::CreateFileA(lpszPathName, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr))
    {
        LARGE_INTEGER size = {};
        if (m_hFile == INVALID_HANDLE_VALUE || !::GetFileSizeEx(m_hFile, &size)) {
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
        LARGE_INTEGER pos;
        pos.QuadPart = static_cast<LONGLONG>(nOffset);
        DWORD nRead = 0;
        if (!::SetFilePointerEx(m_hFile, pos, nullptr, FILE_BEGIN) ||
            !::ReadFile(m_hFile, pData, nBytes, &nRead, nullptr) || nRead != nBytes)
            Fail("it cannot be read at offset " + Num(nOffset));
    }

private:
    HANDLE m_hFile;
    ULONGLONG m_nLength = 0;
};

struct CEntry {
    std::string name;
    BYTE type;
    DWORD left, right, child, start;
    ULONGLONG size;
};

class CStructure
{
public:
    explicit CStructure(const CSectorFile& file) : m_file(file) {}

    void Check()
    {
        ReadHeader();
        ReadFat();
        ReadDirectory();
        ReadMiniStream();
        WalkTree();
    }

private:
    ULONGLONG SectorOffset(DWORD nSector) const { return static_cast<ULONGLONG>(nSector + 1) << m_nShift; }

    void ReadHeader()
    {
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
        ULONGLONG nSectors = m_file.Length() >> m_nShift;
        ULONGLONG nStarted = (m_file.Length() + m_nSectorBytes - 1) >> m_nShift;
        m_nWholeSectors = nSectors > 0 ? static_cast<DWORD>(std::min<ULONGLONG>(nSectors - 1, kLastRegularSector)) : 0;
        m_nSectors = nStarted > 0 ? static_cast<DWORD>(std::min<ULONGLONG>(nStarted - 1, kLastRegularSector)) : 0;
        m_owner.assign(m_nSectors, 0);

        m_nFatSectors = Dword(m_header + 44);
        const struct {
            const char* pszName;
            DWORD nCount;
        } counts[] = { { "FAT", m_nFatSectors }, { "directory", Dword(m_header + 40) },
                       { "mini-FAT", Dword(m_header + 64) }, { "DIFAT", Dword(m_header + 72) } };
        for (const auto& count : counts)
            if (count.nCount > m_nWholeSectors)
                Fail("its header declares " + Num(count.nCount) + " " + count.pszName + " sectors in a file of " +
                     Num(m_nWholeSectors) + " sectors");
        if (m_nFatSectors == 0)
            Fail("its header declares no FAT sector");
    }

    // Marks a sector as part of chain nChain; a sector met twice is a cycle or a cross-link.
    void Claim(DWORD nSector, DWORD nLimit, const std::string& what)
    {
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
        // The FAT's sectors: 109 in the header, the rest in the DIFAT chain.
        std::vector<DWORD> fatSectors;
        for (DWORD i = 0; i < kHeaderDifatEntries && fatSectors.size() < m_nFatSectors; ++i)
            fatSectors.push_back(Dword(m_header + 76 + 4 * i));
        const DWORD nPerSector = m_nSectorBytes / 4;
        std::vector<BYTE> sector(m_nSectorBytes);
        ++m_nChain;
        DWORD nDifat = Dword(m_header + 68);
        for (DWORD n = Dword(m_header + 72); n > 0 && fatSectors.size() < m_nFatSectors; --n) {
            Claim(nDifat, m_nWholeSectors, "the DIFAT chain");
            m_file.Read(SectorOffset(nDifat), sector.data(), m_nSectorBytes);
            for (DWORD i = 0; i + 1 < nPerSector && fatSectors.size() < m_nFatSectors; ++i)
                fatSectors.push_back(Dword(&sector[4 * i]));
            nDifat = Dword(&sector[4 * (nPerSector - 1)]);
        }
        if (fatSectors.size() < m_nFatSectors)
            Fail("its DIFAT lists " + Num(fatSectors.size()) + " of the " + Num(m_nFatSectors) + " FAT sectors");

        ++m_nChain;
        m_fat.resize(static_cast<size_t>(m_nFatSectors) * nPerSector);
        for (DWORD i = 0; i < m_nFatSectors; ++i) {
            Claim(fatSectors[i], m_nWholeSectors, "the FAT's sector list");
            m_file.Read(SectorOffset(fatSectors[i]), sector.data(), m_nSectorBytes);
            for (DWORD k = 0; k < nPerSector; ++k)
                m_fat[static_cast<size_t>(i) * nPerSector + k] = Dword(&sector[4 * k]);
        }
    }

    // The sectors of the chain from nStart, each claimed for it.
    std::vector<DWORD> Chain(DWORD nStart, DWORD nLimit, const std::string& what)
    {
        ++m_nChain;
        std::vector<DWORD> chain;
        for (DWORD n = nStart; n != kEndOfChain;) {
            if (n > kLastRegularSector)
                Fail(what + " is broken");
            Claim(n, static_cast<DWORD>(std::min<ULONGLONG>(nLimit, m_fat.size())), what);
            chain.push_back(n);
            n = m_fat[n];
        }
        return chain;
    }

    // A chain of data that must hold nSize bytes, all of them inside the file.
    void CheckDataChain(DWORD nStart, ULONGLONG nSize, const std::string& what)
    {
        std::vector<DWORD> chain = Chain(nStart, m_nSectors, "the chain of " + what);
        if (static_cast<ULONGLONG>(chain.size()) * m_nSectorBytes < nSize)
            Fail(what + " declares " + Num(nSize) + " bytes but its chain holds " +
                 Num(static_cast<ULONGLONG>(chain.size()) * m_nSectorBytes));
        for (size_t k = 0; k < chain.size(); ++k) {
            ULONGLONG nUsed = std::min<ULONGLONG>(m_nSectorBytes, nSize > k * m_nSectorBytes ? nSize - k * m_nSectorBytes : 0);
            if (SectorOffset(chain[k]) + nUsed > m_file.Length())
                Fail(what + " runs past the end of the file");
        }
    }

    std::vector<BYTE> ReadChain(DWORD nStart, const std::string& what)
    {
        std::vector<DWORD> chain = Chain(nStart, m_nWholeSectors, what);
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
        std::vector<BYTE> bytes = ReadChain(Dword(m_header + 48), "the directory chain");
        for (size_t offset = 0; offset + kEntryBytes <= bytes.size(); offset += kEntryBytes) {
            const BYTE* p = &bytes[offset];
            CEntry entry;
            WORD nNameBytes = Word(p + 64);
            entry.type = p[66];
            if (entry.type != kTypeEmpty && (nNameBytes > 64 || nNameBytes % 2 != 0))
                Fail("directory entry " + Num(m_entries.size()) + " gives a name of " + Num(nNameBytes) + " bytes");
            for (int i = 0; i + 2 < nNameBytes; i += 2) {
                WORD ch = Word(p + i);
                entry.name += ch >= 0x20 && ch < 0x7F ? static_cast<char>(ch) : '?';
            }
            entry.left = Dword(p + 68);
            entry.right = Dword(p + 72);
            entry.child = Dword(p + 76);
            entry.start = Dword(p + 116);
            entry.size = StreamSize(p + 120);
            m_entries.push_back(entry);
        }
        if (m_entries.empty() || m_entries[0].type != kTypeRoot)
            Fail("its directory has no root entry");
    }

    void ReadMiniStream()
    {
        const CEntry& root = m_entries[0];
        if (root.size > 0)
            CheckDataChain(root.start, root.size, "the mini stream");
        m_nMiniSectors = static_cast<DWORD>(std::min<ULONGLONG>((root.size + kMiniSectorBytes - 1) / kMiniSectorBytes,
                                                                kLastRegularSector));
        m_miniOwner.assign(m_nMiniSectors, 0);
        if (Dword(m_header + 60) == kEndOfChain)
            return;
        std::vector<BYTE> bytes = ReadChain(Dword(m_header + 60), "the mini-FAT chain");
        m_miniFat.resize(bytes.size() / 4);
        for (size_t k = 0; k < m_miniFat.size(); ++k)
            m_miniFat[k] = Dword(&bytes[4 * k]);
    }

    void CheckMiniChain(DWORD nStart, ULONGLONG nSize, const std::string& what)
    {
        ++m_nChain;
        ULONGLONG nHeld = 0;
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
            nHeld += kMiniSectorBytes;
        }
        if (nHeld < nSize)
            Fail(what + " declares " + Num(nSize) + " bytes but its chain holds " + Num(nHeld));
    }

    void CheckStream(const CEntry& entry)
    {
        std::string what = "stream \"" + entry.name + "\"";
        if (entry.size == 0)
            return;
        if (entry.size > m_file.Length() && entry.size >= kMiniStreamCutoff)
            Fail(what + " declares " + Num(entry.size) + " bytes in a file of " + Num(m_file.Length()));
        if (entry.size < kMiniStreamCutoff)
            CheckMiniChain(entry.start, entry.size, what);
        else
            CheckDataChain(entry.start, entry.size, what);
    }

    // Every entry reachable from the root, each once.
    void WalkTree()
    {
        std::vector<bool> seen(m_entries.size(), false);
        seen[0] = true;
        std::vector<std::pair<DWORD, DWORD>> pending = { { m_entries[0].child, 0 } };
        while (!pending.empty()) {
            DWORD nId = pending.back().first, nFrom = pending.back().second;
            pending.pop_back();
            if (nId == kNoEntry)
                continue;
            if (nId >= m_entries.size())
                Fail("directory entry " + Num(nFrom) + " links to entry " + Num(nId) + " of " + Num(m_entries.size()));
            if (seen[nId])
                Fail("the directory's links run in a circle at entry " + Num(nId));
            seen[nId] = true;
            const CEntry& entry = m_entries[nId];
            if (entry.type != kTypeStorage && entry.type != kTypeStream)
                Fail("directory entry " + Num(nFrom) + " links to entry " + Num(nId) + " of type " + Num(entry.type));
            pending.push_back({ entry.left, nId });
            pending.push_back({ entry.right, nId });
            if (entry.type == kTypeStorage)
                pending.push_back({ entry.child, nId });
            else
                CheckStream(entry);
        }
    }

    const CSectorFile& m_file;
    BYTE m_header[kHeaderBytes] = {};
    DWORD m_nShift = 9;
    DWORD m_nSectorBytes = 512;
    DWORD m_nSectors = 0;       // sectors that begin inside the file
    DWORD m_nWholeSectors = 0;  // sectors that lie whole inside the file
    DWORD m_nFatSectors = 0;
    std::vector<DWORD> m_fat;
    std::vector<DWORD> m_owner;  // the chain each sector belongs to, 0 for none
    DWORD m_nChain = 0;
    std::vector<CEntry> m_entries;
    std::vector<DWORD> m_miniFat;
    std::vector<DWORD> m_miniOwner;
    DWORD m_nMiniSectors = 0;
};

} // namespace

CString CCompoundFileCheck::FindDamage(const char* lpszPathName)
{
    CSectorFile file(lpszPathName);
    try {
        CStructure(file).Check();
    } catch (const CDamage& damage) {
        return CString(damage.cause.c_str());
    }
    return CString();
}

void CCompoundFileCheck::Check(const char* lpszPathName)
{
    CString strCause = FindDamage(lpszPathName);
    if (!strCause.IsEmpty())
        AfxThrowDamagedFileException(lpszPathName, strCause);
}
