/*
 * Keeps text in blocks that several strings can share, each with a reference count, a length, a
 * capacity and the characters. Assigning one string to another shares the block; changes go
 * through Assign, Append or Resize, which move the string to a block of its own when the current
 * one is shared or too small. Short blocks come from a locked pool, longer ones from malloc. Cuts
 * build their results with Mid, while GetBuffer opens the text for direct writing until
 * ReleaseBuffer sets the real length.
 */
#include "framework/String.h"
#include "framework/ElementPool.h"
#include "framework/InvalidArgException.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

namespace {

bool IsSpace(char ch)
{
    // The range covers tab to carriage return, codes 9 to 13, and does not depend on the locale.
    return ch == ' ' || (ch >= '\t' && ch <= '\r');
}

int Clamp(int value, int low, int high)
{
    return std::max(low, std::min(value, high));
}

const int kMaxLength = 0x7FFFFFFF - 64;

int CheckedLength(size_t nLength)
{
    // The test is made on size_t, before the cast, so a sum too large for an int throws instead of
    // turning negative.
    if (nLength > static_cast<size_t>(kMaxLength))
        throw std::bad_alloc();
    return static_cast<int>(nLength);
}

} // namespace

size_t CString::Length(const char* psz)
{
    return strlen(psz);
}

namespace {

// A short text takes a slot of this size from a pool: the heap's smallest block is half
// as large again. Strings are made and dropped on any thread, so the pool is locked.
const size_t kShortTextBytes = 32;
CElementPool g_shortTexts(kShortTextBytes);
// 1 while a thread is inside the pool, 0 otherwise.
volatile LONG g_nShortTextsBusy = 0;

// Held for a few instructions only: a thread that finds it taken gives way and tries again.
class ShortTextsLock
{
public:
    ShortTextsLock()
    {
        // The exchange returns the old value, so 0 means this thread took the lock. It does not
        // nest: a thread that already holds it would wait forever.
        while (::InterlockedExchange(&g_nShortTextsBusy, 1) != 0)
            ::SwitchToThread();
    }
    ~ShortTextsLock() { ::InterlockedExchange(&g_nShortTextsBusy, 0); }
    ShortTextsLock(const ShortTextsLock&) = delete;
    ShortTextsLock& operator=(const ShortTextsLock&) = delete;
};

} // namespace

// The new block has one reference and an empty text; the caller fills it and sets the length. If
// the header took 12 bytes, a capacity of 10 would need 23 bytes, rounded up to 32, and nCapacity
// would become 19.
CString::Data* CString::Allocate(int nCapacity)
{
    // Blocks come in steps of 16 bytes: the text may use all of its block.
    size_t nBytes = (offsetof(Data, sz) + static_cast<size_t>(nCapacity) + 1 + 15) & ~size_t(15);
    Data* pData;
    if (nBytes <= kShortTextBytes) {
        // A size that rounds to 16 still occupies a whole slot, so the capacity is counted from
        // 32.
        nBytes = kShortTextBytes;
        ShortTextsLock lock;
        pData = static_cast<Data*>(g_shortTexts.Allocate());
    } else {
        pData = static_cast<Data*>(std::malloc(nBytes));
        if (!pData)
            throw std::bad_alloc();
    }
    pData->nRefs = 1;
    pData->nLength = 0;
    pData->nCapacity = static_cast<int>(std::min<size_t>(kMaxLength, nBytes - offsetof(Data, sz) - 1));
    pData->sz[0] = '\0';
    return pData;
}

void CString::AddRef() const
{
    if (m_pData)
        ::InterlockedIncrement(&m_pData->nRefs);
}

void CString::Release()
{
    Data* pData = m_pData;
    // The string is empty from here on, whether or not the block lives on in other strings.
    m_pData = nullptr;
    // A count of 1 is this string's alone: no other thread can raise it.
    if (pData && (pData->nRefs == 1 || ::InterlockedDecrement(&pData->nRefs) == 0))
        Free(pData);
}

void CString::Free(Data* pData)
{
    // Only a block from the pool holds so few characters.
    if (static_cast<size_t>(pData->nCapacity) + offsetof(Data, sz) + 1 <= kShortTextBytes) {
        ShortTextsLock lock;
        g_shortTexts.Free(pData);
    } else {
        std::free(pData);
    }
}

CString& CString::operator=(const CString& s)
{
    // Comparing blocks covers self-assignment and also two strings that already share one, where
    // the count is right as it stands.
    if (m_pData != s.m_pData) {
        s.AddRef();
        Release();
        m_pData = s.m_pData;
    }
    return *this;
}

CString& CString::operator=(CString&& s) noexcept
{
    // Two different strings on one block need no special case: with a count of 2, Release lowers
    // it to 1 and this string takes over the reference s held.
    if (this != &s) {
        Release();
        m_pData = s.m_pData;
        s.m_pData = nullptr;
    }
    return *this;
}

CString& CString::operator=(const char* psz)
{
    Assign(psz ? psz : "", psz ? Length(psz) : 0);
    return *this;
}

// pch needs no terminator and may point into this string's own text. An empty text gives up the
// block instead of keeping one of length 0.
void CString::Assign(const char* pch, size_t nLength)
{
    int nNew = CheckedLength(nLength);
    if (nNew == 0) {
        Release();
        return;
    }
    if (m_pData && m_pData->nRefs == 1 && m_pData->nCapacity >= nNew) {
        std::memmove(m_pData->sz, pch, nLength);
    } else {
        Data* pData = Allocate(nNew);
        std::memcpy(pData->sz, pch, nLength);
        // The old block goes only after the copy, since pch may lie inside it.
        Release();
        m_pData = pData;
    }
    m_pData->nLength = nNew;
    m_pData->sz[nNew] = '\0';
}

void CString::Append(const char* pch, size_t nLength)
{
    if (nLength == 0)
        return;
    int nOld = GetLength();
    if (nOld == 0) {
        Assign(pch, nLength);
        return;
    }
    int nNew = CheckedLength(static_cast<size_t>(nOld) + nLength);
    if (m_pData->nRefs == 1 && m_pData->nCapacity >= nNew) {
        // Appending a string to itself works here: the source ends where the target begins, and
        // the terminator is written afterwards.
        std::memmove(m_pData->sz + nOld, pch, nLength);
    } else {
        // A shared string gets just what it needs, an unshared one room to spare: at length 100,
        // adding one character asks for 101 or for 150.
        int nCapacity = nNew;
        if (m_pData->nRefs == 1)  // a string that grows in place grows by half again
            nCapacity = static_cast<int>(std::min<size_t>(kMaxLength, std::max<size_t>(nNew, nOld + nOld / 2)));
        Data* pData = Allocate(nCapacity);
        std::memcpy(pData->sz, m_pData->sz, nOld);
        std::memcpy(pData->sz + nOld, pch, nLength);
        Release();
        m_pData = pData;
    }
    m_pData->nLength = nNew;
    m_pData->sz[nNew] = '\0';
}

// Gives the string an unshared block of the wanted length and returns its writable text. Called
// with the current length it only ends sharing, which is how the methods that edit in place use
// it. The pointer holds until the block is replaced or released.
char* CString::Resize(int nLength)
{
    int nOld = GetLength();
    if (!m_pData || m_pData->nRefs != 1 || m_pData->nCapacity < nLength) {
        // A text of its own that keeps growing grows by half again, as with appending.
        int nCapacity = nLength;
        if (m_pData && m_pData->nRefs == 1 && nOld > 0)
            nCapacity = static_cast<int>(std::min<size_t>(kMaxLength, std::max<size_t>(nLength, nOld + nOld / 2)));
        Data* pData = Allocate(nCapacity);
        std::memcpy(pData->sz, GetString(), std::min(nOld, nLength));
        Release();
        m_pData = pData;
    }
    // New characters are zeroed because a reused block may hold old text there, and ReleaseBuffer
    // looks for the first zero to find the end.
    if (nLength > nOld)
        std::memset(m_pData->sz + nOld, 0, nLength - nOld);
    m_pData->nLength = nLength;
    m_pData->sz[nLength] = '\0';
    return m_pData->sz;
}

CString::CString(const char* pch, int nLength)
{
    if (nLength < 0)
        AfxThrowInvalidArgException();
    // A null pch is accepted with length 0 and throws with any greater length.
    if (nLength > 0) {
        if (!pch)
            AfxThrowInvalidArgException();
        Assign(pch, nLength);
    }
}

CString::CString(char ch, int nRepeat)
{
    if (nRepeat > 0)
        std::memset(Resize(nRepeat), ch, nRepeat);
}

char CString::GetAt(int nIndex) const
{
    // The terminator at GetLength() may be read, as with a C string.
    if (nIndex < 0 || nIndex > GetLength())
        AfxThrowInvalidArgException();
    return GetString()[nIndex];
}

void CString::SetAt(int nIndex, char ch)
{
    if (nIndex < 0 || nIndex >= GetLength())
        AfxThrowInvalidArgException();
    // Resize ends sharing first; writing straight into the block would change other strings too.
    Resize(GetLength())[nIndex] = ch;
}

int CString::Compare(const char* psz) const
{
    return strcmp(GetString(), psz ? psz : "");
}

int CString::CompareNoCase(const char* psz) const
{
    return _stricmp(GetString(), psz ? psz : "");
}

int CString::Collate(const char* psz) const
{
    // Orders by the C runtime's current collation locale, while Compare goes by byte values.
    return strcoll(GetString(), psz ? psz : "");
}

CString CString::Mid(int nFirst) const
{
    return Mid(nFirst, GetLength());
}

CString CString::Mid(int nFirst, int nCount) const
{
    // Out-of-range arguments are cut to fit, not refused: on "abcdef", Mid(4, 10) gives "ef" and
    // Mid(-1, 2) gives "ab".
    nFirst = Clamp(nFirst, 0, GetLength());
    nCount = Clamp(nCount, 0, GetLength() - nFirst);
    if (nFirst == 0 && nCount == GetLength())
        return *this;
    return CString(GetString() + nFirst, nCount);
}

CString CString::Left(int nCount) const
{
    return Mid(0, nCount);
}

CString CString::Right(int nCount) const
{
    nCount = Clamp(nCount, 0, GetLength());
    return Mid(GetLength() - nCount, nCount);
}

CString CString::SpanIncluding(const char* pszCharSet) const
{
    return Left(static_cast<int>(strspn(GetString(), pszCharSet ? pszCharSet : "")));
}

CString CString::SpanExcluding(const char* pszCharSet) const
{
    return Left(static_cast<int>(strcspn(GetString(), pszCharSet ? pszCharSet : "")));
}

// Skips leading delimiters, returns the token and leaves iStart one past the delimiter that ended
// it. On "a,,b" with ",", a start of 0 gives "a" and 2, then "b" and 5, then an empty string and
// -1.
CString CString::Tokenize(const char* pszTokens, int& iStart) const
{
    if (iStart >= 0 && iStart < GetLength()) {
        if (!pszTokens || !*pszTokens) {
            CString rest = Mid(iStart);
            // One past the length makes the next call fail the range test and report the end.
            iStart = GetLength() + 1;
            return rest;
        }
        const char* p = GetString() + iStart;
        int nSkip = static_cast<int>(strspn(p, pszTokens));
        if (iStart + nSkip < GetLength()) {
            int nFrom = iStart + nSkip;
            int nToken = static_cast<int>(strcspn(GetString() + nFrom, pszTokens));
            iStart = nFrom + nToken + 1;
            return Mid(nFrom, nToken);
        }
    }
    iStart = -1;
    return CString();
}

namespace {

int Position(size_t pos)
{
    return pos == std::string_view::npos ? -1 : static_cast<int>(pos);
}

} // namespace

int CString::Find(char ch, int nStart) const
{
    // A start at the length is refused here, but allowed when searching for a string, where an
    // empty one can match at the end.
    if (nStart < 0 || nStart >= GetLength())
        return -1;
    return Position(View().find(ch, nStart));
}

int CString::Find(const char* pszSub, int nStart) const
{
    if (!pszSub || nStart < 0 || nStart > GetLength())
        return -1;
    return Position(View().find(pszSub, nStart));
}

int CString::ReverseFind(char ch) const
{
    return Position(View().rfind(ch));
}

int CString::FindOneOf(const char* pszCharSet) const
{
    if (!pszCharSet || !*pszCharSet)
        return -1;
    return Position(View().find_first_of(pszCharSet));
}

CString& CString::MakeUpper()
{
    // Resize keeps the length, so the order in which the two arguments are evaluated does not
    // matter. An empty string is skipped and gets no block.
    if (!IsEmpty())
        CharUpperBuffA(Resize(GetLength()), static_cast<DWORD>(GetLength()));
    return *this;
}

CString& CString::MakeLower()
{
    if (!IsEmpty())
        CharLowerBuffA(Resize(GetLength()), static_cast<DWORD>(GetLength()));
    return *this;
}

CString& CString::MakeReverse()
{
    if (!IsEmpty()) {
        char* p = Resize(GetLength());
        std::reverse(p, p + GetLength());
    }
    return *this;
}

int CString::Replace(char chOld, char chNew)
{
    // Searching before Resize lets a string without a match keep its shared block. The match is
    // kept as an index because Resize may move the text.
    int nFirst = Position(View().find(chOld));
    if (nFirst < 0)
        return 0;
    int nCount = 0;
    char* p = Resize(GetLength());
    for (int i = nFirst; i < GetLength(); ++i) {
        if (p[i] == chOld) {
            p[i] = chNew;
            ++nCount;
        }
    }
    return nCount;
}

int CString::Replace(const char* pszOld, const char* pszNew)
{
    if (!pszOld || !*pszOld)
        return 0;
    const std::string_view text = View();
    const size_t nOld = strlen(pszOld);
    const std::string_view strNew = pszNew ? pszNew : "";
    std::string result;
    int nCount = 0;
    size_t from = 0;
    // Matches don't overlap and inserted text is not searched again: replacing "aa" by "b" in
    // "aaa" gives "ba" and a count of 1.
    for (size_t pos; (pos = text.find(pszOld, from, nOld)) != std::string_view::npos; from = pos + nOld) {
        result.append(text.substr(from, pos - from));
        result.append(strNew);
        ++nCount;
    }
    if (nCount) {
        result.append(text.substr(from));
        // The string is untouched until here, so the view, pszOld and pszNew stay valid even if
        // they point into it.
        Assign(result.data(), result.size());
    }
    return nCount;
}

int CString::Remove(char ch)
{
    int nFirst = Position(View().find(ch));
    if (nFirst < 0)
        return 0;
    const int nOld = GetLength();
    char* p = Resize(nOld);
    // Closes the gaps from the first match on: "banana" without 'a' becomes "bnn", nNew is 3 and
    // the result is 3.
    int nNew = static_cast<int>(std::remove(p + nFirst, p + nOld, ch) - p);
    Resize(nNew);
    return nOld - nNew;
}

int CString::Insert(int nIndex, char ch)
{
    std::string text(View());
    // A negative index inserts at the front and one past the end appends.
    text.insert(Clamp(nIndex, 0, GetLength()), 1, ch);
    Assign(text.data(), text.size());
    return GetLength();
}

int CString::Insert(int nIndex, const char* psz)
{
    if (psz && *psz) {
        std::string text(View());
        text.insert(Clamp(nIndex, 0, GetLength()), psz);
        Assign(text.data(), text.size());
    }
    return GetLength();
}

int CString::Delete(int nIndex, int nCount)
{
    nIndex = Clamp(nIndex, 0, GetLength());
    nCount = Clamp(nCount, 0, GetLength() - nIndex);
    if (nCount > 0) {
        // The full length is kept until the tail has moved; shortening first could lose it.
        // Delete(1, 2) on "abcdef" moves "def" to index 1 and then cuts to 4, giving "adef".
        char* p = Resize(GetLength());
        std::memmove(p + nIndex, p + nIndex + nCount, GetLength() - nIndex - nCount);
        Resize(GetLength() - nCount);
    }
    return GetLength();
}

CString& CString::Trim()
{
    // Trimming the right end first leaves TrimLeft less text to copy.
    return TrimRight().TrimLeft();
}

CString& CString::Trim(char chTarget)
{
    return TrimRight(chTarget).TrimLeft(chTarget);
}

CString& CString::Trim(const char* pszTargets)
{
    return TrimRight(pszTargets).TrimLeft(pszTargets);
}

namespace {

// The characters before nEnd that stay when the first nStart go.
CString Kept(const CString& s, size_t nStart, size_t nEnd)
{
    return s.Mid(static_cast<int>(nStart), static_cast<int>(nEnd - nStart));
}

} // namespace

CString& CString::TrimLeft()
{
    size_t n = 0;
    while (n < static_cast<size_t>(GetLength()) && IsSpace(GetString()[n]))
        ++n;
    return *this = Kept(*this, n, GetLength());
}

CString& CString::TrimLeft(char chTarget)
{
    // If every character matches, the search returns npos, the largest size_t; the minimum turns
    // it into the length, so nothing is kept.
    return *this = Kept(*this, std::min<size_t>(View().find_first_not_of(chTarget), GetLength()), GetLength());
}

CString& CString::TrimLeft(const char* pszTargets)
{
    if (pszTargets && *pszTargets)
        *this = Kept(*this, std::min<size_t>(View().find_first_not_of(pszTargets), GetLength()), GetLength());
    return *this;
}

CString& CString::TrimRight()
{
    size_t n = GetLength();
    while (n > 0 && IsSpace(GetString()[n - 1]))
        --n;
    return *this = Kept(*this, 0, n);
}

CString& CString::TrimRight(char chTarget)
{
    // The position of the last character to keep, so the count is one more; npos means all of them
    // go.
    size_t pos = View().find_last_not_of(chTarget);
    return *this = Kept(*this, 0, pos == std::string_view::npos ? 0 : pos + 1);
}

CString& CString::TrimRight(const char* pszTargets)
{
    if (pszTargets && *pszTargets) {
        size_t pos = View().find_last_not_of(pszTargets);
        *this = Kept(*this, 0, pos == std::string_view::npos ? 0 : pos + 1);
    }
    return *this;
}

void CString::FormatV(const char* pszFormat, va_list args)
{
    // The result is built apart, so arguments may point into this string's own text.
    CString strResult;
    strResult.AppendFormatV(pszFormat, args);
    *this = std::move(strResult);
}

void CString::AppendFormatV(const char* pszFormat, va_list args)
{
    if (!pszFormat)
        AfxThrowInvalidArgException();
    std::vector<char> buffer(256);
    for (;;) {
        va_list copy;
        // Each pass uses up its argument list, so a retry needs a fresh copy.
        va_copy(copy, args);
        int n = vsnprintf(buffer.data(), buffer.size(), pszFormat, copy);
        va_end(copy);
        // A length equal to the buffer size is too long, as the terminator needs a place. For 300
        // characters the first pass fails at 256 and the second fits in 301.
        if (n >= 0 && static_cast<size_t>(n) < buffer.size()) {
            Append(buffer.data(), n);
            return;
        }
        // Some runtimes report truncation with -1 rather than the length needed.
        buffer.resize(n >= 0 ? static_cast<size_t>(n) + 1 : buffer.size() * 2);
    }
}

void CString::AppendFormatArgs(const char* pszFormat, ...)
{
    va_list args;
    va_start(args, pszFormat);
    AppendFormatV(pszFormat, args);
    va_end(args);
}

char* CString::GetBuffer(int nMinBufLength)
{
    if (nMinBufLength < 0)
        AfxThrowInvalidArgException();
    // The string's length itself rises to the requested size: "abc" with GetBuffer(10) has length
    // 10, the last seven characters zero, until ReleaseBuffer corrects it.
    return Resize(std::max(nMinBufLength, GetLength()));
}

char* CString::GetBufferSetLength(int nNewLength)
{
    if (nNewLength < 0)
        AfxThrowInvalidArgException();
    return Resize(nNewLength);
}

void CString::ReleaseBuffer(int nNewLength)
{
    // The text written into the buffer may run up to the end of its block.
    if (!m_pData)
        return;
    // A copy made since GetBuffer may share the block; its length and terminator must not change
    // with this string's.
    if (m_pData->nRefs != 1)
        Resize(GetLength());
    int nRoom = m_pData->nCapacity;
    // A negative length means up to the first zero, searched no further than the block's capacity.
    if (nNewLength < 0)
        nNewLength = static_cast<int>(strnlen(m_pData->sz, nRoom));
    nNewLength = std::min(nNewLength, nRoom);
    if (nNewLength == 0) {
        Release();
        return;
    }
    m_pData->nLength = nNewLength;
    m_pData->sz[nNewLength] = '\0';
}

BOOL CString::LoadString(UINT nID)
{
    std::vector<char> buffer(256);
    for (;;) {
        // Reads from the executable's own resources, even when this code runs in a DLL.
        int n = ::LoadStringA(GetModuleHandleA(nullptr), nID, buffer.data(), static_cast<int>(buffer.size()));
        if (n <= 0)
            return FALSE;
        // A result that fills the buffer may have been cut off, so 255 characters in 256 bytes
        // leads to another try with 512. On failure the string keeps its old text.
        if (static_cast<size_t>(n) < buffer.size() - 1) {
            Assign(buffer.data(), n);
            return TRUE;
        }
        buffer.resize(buffer.size() * 2);
    }
}

CString operator+(const CString& a, const CString& b)
{
    // Appending works on a copy, so neither operand changes.
    CString s(a);
    return s += b;
}

CString operator+(const CString& a, const char* b)
{
    CString s(a);
    return s += b;
}

CString operator+(const char* a, const CString& b)
{
    CString s(a);
    return s += b;
}

CString operator+(const CString& a, char b)
{
    CString s(a);
    return s += b;
}

CString operator+(char a, const CString& b)
{
    CString s(a);
    return s += b;
}
