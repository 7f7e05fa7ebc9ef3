// CMap: a hash table from keys to values, walked with POSITION values in no set order.
#pragma once

#include "framework/InvalidArgException.h"
#include "framework/List.h"
#include "framework/String.h"

#include <type_traits>
#include <vector>

// Hash for pointer and integer keys. Pointers drop their low four bits, which alignment often
// makes equal; integers fold the upper half of 64 bits into the lower. Other key types need a
// specialization like those below, since the cast to ULONGLONG must compile.
template <class ARG_KEY>
inline UINT HashKey(ARG_KEY key)
{
    if constexpr (std::is_pointer_v<ARG_KEY>)
        return static_cast<UINT>(reinterpret_cast<UINT_PTR>(key) >> 4);
    else
        return static_cast<UINT>(static_cast<ULONGLONG>(key) ^ (static_cast<ULONGLONG>(key) >> 32));
}

// Multiplies by 33 and adds each byte: "ab" gives 97 * 33 + 98 = 3299. A null key hashes to 0 like
// an empty one.
inline UINT HashString(const char* key)
{
    UINT nHash = 0;
    while (key && *key)
        nHash = (nHash << 5) + nHash + static_cast<BYTE>(*key++);
    return nHash;
}

// CMap picks the hash by ARG_KEY, so each way of passing a string has its own specialization. All
// use HashString, so equal text gives an equal hash.
template <>
inline UINT HashKey<const char*>(const char* key) { return HashString(key); }
template <>
inline UINT HashKey<const CString&>(const CString& key) { return HashString(key); }
template <>
inline UINT HashKey<CString>(CString key) { return HashString(key); }

// Entries are separately allocated nodes chained from m_buckets. Rehashing relinks the nodes
// without moving them, so references from operator[] and POSITION values hold until their entry is
// removed.
template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
class CMap : public CObject
{
public:
    // The block size is accepted but has no effect, as nodes are allocated one by one.
    explicit CMap(INT_PTR nBlockSize = 10) { (void)nBlockSize; }
    ~CMap() override { RemoveAll(); }

    INT_PTR GetCount() const { return m_nCount; }
    INT_PTR GetSize() const { return m_nCount; }
    BOOL IsEmpty() const { return m_nCount == 0; }

    // rValue is left untouched when the key is absent.
    BOOL Lookup(ARG_KEY key, VALUE& rValue) const
    {
        const Assoc* pAssoc = Find(key);
        if (!pAssoc)
            return FALSE;
        rValue = pAssoc->value;
        return TRUE;
    }
    // Adds a default value when the key is absent; use Lookup to test for a key without adding it.
    VALUE& operator[](ARG_KEY key)
    {
        if (Assoc* pAssoc = Find(key))
            return pAssoc->value;
        // Grows at two entries per bucket on average: with 17 buckets, the 35th entry first makes
        // 35 of them.
        if (m_nCount >= static_cast<INT_PTR>(m_buckets.size()) * 2)
            InitHashTable(static_cast<UINT>(m_buckets.size() * 2 + 1));
        // Computed after any growth, since the bucket depends on the table size.
        UINT nBucket = Bucket(key);
        Assoc* pAssoc = new Assoc{KEY(key), VALUE(), nBucket, m_buckets[nBucket]};
        m_buckets[nBucket] = pAssoc;
        ++m_nCount;
        return pAssoc->value;
    }
    void SetAt(ARG_KEY key, ARG_VALUE newValue) { (*this)[key] = newValue; }
    BOOL RemoveKey(ARG_KEY key)
    {
        // ppAssoc points at the link leading to the entry, so the head of a chain and a later node
        // are unlinked the same way.
        for (Assoc** ppAssoc = &m_buckets[Bucket(key)]; *ppAssoc; ppAssoc = &(*ppAssoc)->pNext) {
            if ((*ppAssoc)->key == key) {
                Assoc* pAssoc = *ppAssoc;
                *ppAssoc = pAssoc->pNext;
                delete pAssoc;
                --m_nCount;
                return TRUE;
            }
        }
        return FALSE;
    }
    // Keeps the table at its grown size.
    void RemoveAll()
    {
        for (Assoc*& pHead : m_buckets) {
            while (Assoc* pAssoc = pHead) {
                pHead = pAssoc->pNext;
                delete pAssoc;
            }
        }
        m_nCount = 0;
    }

    // Redistributes the entries over nHashSize buckets.
    void InitHashTable(UINT nHashSize, BOOL bAllocNow = TRUE)
    {
        (void)bAllocNow;
        // Bucket divides by the table size, so it must not be 0.
        if (nHashSize == 0)
            AfxThrowInvalidArgException();
        // Allocated before anything changes; if this throws, the map is still whole.
        std::vector<Assoc*> old(nHashSize, nullptr);
        old.swap(m_buckets);
        for (Assoc* pAssoc : old) {
            while (pAssoc) {
                // Saved first, because pNext is about to be overwritten with the new chain's head.
                Assoc* pNext = pAssoc->pNext;
                pAssoc->nBucket = Bucket(pAssoc->key);
                pAssoc->pNext = m_buckets[pAssoc->nBucket];
                m_buckets[pAssoc->nBucket] = pAssoc;
                pAssoc = pNext;
            }
        }
    }
    UINT GetHashTableSize() const { return static_cast<UINT>(m_buckets.size()); }

    POSITION GetStartPosition() const { return ToPosition(FirstFrom(0)); }
    // rNextPosition moves on before returning, so the caller may remove the entry just read.
    // Adding entries during a walk may rehash and change the order, so that some are skipped or
    // repeated.
    void GetNextAssoc(POSITION& rNextPosition, KEY& rKey, VALUE& rValue) const
    {
        if (!rNextPosition)
            AfxThrowInvalidArgException();
        const Assoc* pAssoc = reinterpret_cast<const Assoc*>(rNextPosition);
        rKey = pAssoc->key;
        rValue = pAssoc->value;
        // At the end of a chain the walk goes on with the next bucket in use; null ends it.
        rNextPosition = ToPosition(pAssoc->pNext ? pAssoc->pNext : FirstFrom(pAssoc->nBucket + 1));
    }

private:
    struct Assoc {
        KEY key;
        VALUE value;
        UINT nBucket;
        Assoc* pNext;
    };

    UINT Bucket(ARG_KEY key) const { return HashKey<ARG_KEY>(key) % m_buckets.size(); }
    Assoc* Find(ARG_KEY key) const
    {
        for (Assoc* pAssoc = m_buckets[Bucket(key)]; pAssoc; pAssoc = pAssoc->pNext) {
            if (pAssoc->key == key)
                return pAssoc;
        }
        return nullptr;
    }
    Assoc* FirstFrom(size_t nBucket) const
    {
        for (; nBucket < m_buckets.size(); ++nBucket) {
            if (m_buckets[nBucket])
                return m_buckets[nBucket];
        }
        return nullptr;
    }
    static POSITION ToPosition(const Assoc* pAssoc)
    {
        return reinterpret_cast<POSITION>(const_cast<Assoc*>(pAssoc));
    }

    std::vector<Assoc*> m_buckets = std::vector<Assoc*>(17, nullptr);
    INT_PTR m_nCount = 0;
};
