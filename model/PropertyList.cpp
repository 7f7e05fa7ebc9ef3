#include "model/PropertyList.h"
#include "framework/ElementPool.h"

#include <iterator>
#include <cstring>
#include <new>
#include <utility>
#include <vector>

struct CPropertyList::Cell
{
    Cell* pPrevious;
    CString strName;
    CString strValue;
    INT32 nFlag;
    UINT32 nRefs;  // the count, with the kind bits below

    int Position() const;
};

namespace
{
typedef CPropertyList::Cell Cell;

// Most properties come before every child element; the others take a cell with room for their place.
struct PlacedCell : Cell
{
    INT32 nPosition;
};

// Kind bits of nRefs: the cell is a PlacedCell; no cell before it has its name.
const UINT32 kPlaced = 0x80000000u;
const UINT32 kFirstOfName = 0x40000000u;
const UINT32 kKindBits = kPlaced | kFirstOfName;

CElementPool g_cellPool(sizeof(Cell));
CElementPool g_placedCellPool(sizeof(PlacedCell));

// The cell last made for each hash of what a cell holds: a list appended to as
// an earlier one was takes that cell instead of making its own.
const size_t kRecentCells = 4096;
Cell* g_recentCells[kRecentCells];

UINT64 TextHash(const CString& strText)
{
    // The first bytes and the length tell common values apart; a hit compares the whole text.
    const int nHashed = strText.GetLength() < 64 ? strText.GetLength() : 64;
    UINT64 nHash = 14695981039346656037ull ^ static_cast<UINT64>(strText.GetLength());
    for (int i = 0; i < nHashed; ++i)
        nHash = (nHash ^ static_cast<BYTE>(strText.GetString()[i])) * 1099511628211ull;
    return nHash;
}

size_t RecentSlot(const Cell* pPrevious, const CString& strName, const CString& strValue, int nFlag, int nPosition)
{
    UINT64 nHash = static_cast<UINT64>(reinterpret_cast<UINT_PTR>(pPrevious));
    nHash = (nHash ^ TextHash(strName)) * 0x9E3779B97F4A7C15ull;
    nHash = (nHash ^ TextHash(strValue)) * 0x9E3779B97F4A7C15ull;
    nHash = (nHash ^ static_cast<UINT32>(nFlag)) * 0x9E3779B97F4A7C15ull;
    nHash = (nHash ^ static_cast<UINT32>(nPosition)) * 0x9E3779B97F4A7C15ull;
    return static_cast<size_t>(nHash >> 40) % kRecentCells;
}

BOOL SameText(const CString& a, const CString& b)
{
    return a.GetString() == b.GetString() ||
           (a.GetLength() == b.GetLength() && memcmp(a.GetString(), b.GetString(), a.GetLength()) == 0);
}

void AddRef(Cell* pCell)
{
    if (pCell)
        ++pCell->nRefs;
}

Cell* NewCell(Cell* pPrevious, const CString& strName, const CString& strValue, int nFlag, int nPosition)
{
    UINT32 nRefs = kFirstOfName | 1;
    for (const Cell* pCell = pPrevious; pCell && (nRefs & kFirstOfName); pCell = pCell->pPrevious)
        if (SameText(pCell->strName, strName))
            nRefs &= ~kFirstOfName;
    if (nPosition == 0)
        return new (g_cellPool.Allocate()) Cell{pPrevious, strName, strValue, nFlag, nRefs};
    return new (g_placedCellPool.Allocate()) PlacedCell{{pPrevious, strName, strValue, nFlag, nRefs | kPlaced}, nPosition};
}

void DeleteCell(Cell* pCell)
{
    if (pCell->nRefs & kPlaced)
    {
        PlacedCell* pPlaced = static_cast<PlacedCell*>(pCell);
        pPlaced->~PlacedCell();
        g_placedCellPool.Free(pPlaced);
        return;
    }
    pCell->~Cell();
    g_cellPool.Free(pCell);
}

// Drops one reference; a cell no list holds any more goes, and with it its hold on the cells before it.
void Release(Cell* pCell)
{
    while (pCell && (--pCell->nRefs & ~kKindBits) == 0)
    {
        Cell* pPrevious = pCell->pPrevious;
        Cell*& pRecent =
            g_recentCells[RecentSlot(pPrevious, pCell->strName, pCell->strValue, pCell->nFlag, pCell->Position())];
        if (pRecent == pCell)
            pRecent = nullptr;
        DeleteCell(pCell);
        pCell = pPrevious;
    }
}

// The cells of a list from the first added to the last; a note's few need no heap block.
class CellsInOrder
{
public:
    explicit CellsInOrder(Cell* pLast)
    {
        for (const Cell* pCell = pLast; pCell; pCell = pCell->pPrevious)
            ++m_nCount;
        if (m_nCount > std::size(m_aFew))
        {
            m_more.resize(m_nCount);
            m_pCells = m_more.data();
        }
        size_t i = m_nCount;
        for (Cell* pCell = pLast; pCell; pCell = pCell->pPrevious)
            m_pCells[--i] = pCell;
    }
    size_t size() const { return m_nCount; }
    Cell* operator[](size_t i) const { return m_pCells[i]; }
    Cell* const* begin() const { return m_pCells; }
    Cell* const* end() const { return m_pCells + m_nCount; }
    CellsInOrder(const CellsInOrder&) = delete;
    CellsInOrder& operator=(const CellsInOrder&) = delete;

private:
    Cell* m_aFew[24];
    std::vector<Cell*> m_more;
    Cell** m_pCells = m_aFew;
    size_t m_nCount = 0;
};
}

int CPropertyList::Cell::Position() const
{
    return (nRefs & kPlaced) ? static_cast<const PlacedCell*>(this)->nPosition : 0;
}

CPropertyList::CPropertyList(const CPropertyList& other) : m_pLast(other.m_pLast)
{
    AddRef(m_pLast);
}

CPropertyList& CPropertyList::operator=(const CPropertyList& other)
{
    AddRef(other.m_pLast);
    Release(m_pLast);
    m_pLast = other.m_pLast;
    return *this;
}

CPropertyList::~CPropertyList()
{
    Release(m_pLast);
}

int CPropertyList::GetCount() const
{
    int nCount = 0;
    for (const Cell* pCell = m_pLast; pCell; pCell = pCell->pPrevious)
        ++nCount;
    return nCount;
}

const CString* CPropertyList::Find(const char* pszName, int* pnPosition) const
{
    const Cell* pFound = nullptr;
    for (const Cell* pCell = m_pLast; pCell; pCell = pCell->pPrevious)
        if (pCell->strName == pszName)
        {
            pFound = pCell;
            if (pCell->nRefs & kFirstOfName)
                break;
        }
    if (pFound && pnPosition)
        *pnPosition = pFound->Position();
    return pFound ? &pFound->strValue : nullptr;
}

void CPropertyList::Append(const CString& strName, const CString& strValue, int nFlag, int nPosition)
{
    Cell*& pRecent = g_recentCells[RecentSlot(m_pLast, strName, strValue, nFlag, nPosition)];
    if (pRecent && pRecent->pPrevious == m_pLast && pRecent->nFlag == nFlag && pRecent->Position() == nPosition &&
        SameText(pRecent->strName, strName) && SameText(pRecent->strValue, strValue))
    {
        // The shared cell holds the list's old cells already.
        AddRef(pRecent);
        Release(m_pLast);
        m_pLast = pRecent;
        return;
    }
    // The new cell takes over the list's hold on its old cells.
    m_pLast = NewCell(m_pLast, strName, strValue, nFlag, nPosition);
    pRecent = m_pLast;
}

int CPropertyList::SetValue(const char* pszName, const CString& strValue, BOOL bAll)
{
    int nSet = 0;
    Edit([&](const CString& strName, CString& strOld, int&) {
        if ((bAll || nSet == 0) && strName == pszName)
        {
            strOld = strValue;
            ++nSet;
        }
        return TRUE;
    });
    return nSet;
}

int CPropertyList::Remove(const char* pszName)
{
    int nRemoved = 0;
    Edit([&](const CString& strName, CString&, int&) {
        if (strName != pszName)
            return TRUE;
        ++nRemoved;
        return FALSE;
    });
    return nRemoved;
}

void CPropertyList::RemoveAll()
{
    Release(m_pLast);
    m_pLast = nullptr;
}

void CPropertyList::ForEach(const std::function<void(const CString&, const CString&, int)>& fn) const
{
    // fn may change the list: the cells it walks stay alive until the walk ends
    CPropertyList walked(*this);
    for (const Cell* pCell : CellsInOrder(walked.m_pLast))
        fn(pCell->strName, pCell->strValue, pCell->nFlag);
}

void CPropertyList::GetEntries(std::vector<Entry>& entries) const
{
    entries.clear();
    for (const Cell* pCell : CellsInOrder(m_pLast))
        entries.push_back(Entry{&pCell->strName, &pCell->strValue, pCell->nFlag, pCell->Position()});
}

void CPropertyList::Edit(const std::function<BOOL(const CString&, CString&, int&)>& edit)
{
    struct Edited
    {
        CString strValue;
        int nFlag;
        BOOL bKept;
    };
    CellsInOrder cells(m_pLast);
    std::vector<Edited> edited;
    edited.reserve(cells.size());
    size_t nFirstChange = cells.size();
    for (size_t i = 0; i < cells.size(); ++i)
    {
        Edited entry{cells[i]->strValue, cells[i]->nFlag, TRUE};
        entry.bKept = edit(cells[i]->strName, entry.strValue, entry.nFlag);
        if (nFirstChange == cells.size() &&
            (!entry.bKept || entry.nFlag != cells[i]->nFlag || !SameText(entry.strValue, cells[i]->strValue)))
            nFirstChange = i;
        edited.push_back(entry);
    }
    if (nFirstChange == cells.size())
        return;
    // The cells before the first change stay; the rest are made again.
    CPropertyList rebuilt;
    rebuilt.m_pLast = nFirstChange > 0 ? cells[nFirstChange - 1] : nullptr;
    AddRef(rebuilt.m_pLast);
    for (size_t i = nFirstChange; i < cells.size(); ++i)
        if (edited[i].bKept)
            rebuilt.Append(cells[i]->strName, edited[i].strValue, edited[i].nFlag, cells[i]->Position());
    std::swap(m_pLast, rebuilt.m_pLast);
}
