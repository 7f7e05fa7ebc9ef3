#include "framework/String.h"
#include "framework/InvalidArgException.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

bool IsSpace(char ch)
{
    return ch == ' ' || (ch >= '\t' && ch <= '\r');
}

int Clamp(int value, int low, int high)
{
    return std::max(low, std::min(value, high));
}

} // namespace

CString::CString(const char* pch, int nLength)
{
    if (nLength < 0)
        AfxThrowInvalidArgException();
    if (nLength > 0) {
        if (!pch)
            AfxThrowInvalidArgException();
        m_str.assign(pch, nLength);
    }
}

CString::CString(char ch, int nRepeat) : m_str(std::max(nRepeat, 0), ch) {}

char CString::GetAt(int nIndex) const
{
    // The terminator at GetLength() may be read, as with a C string.
    if (nIndex < 0 || nIndex > GetLength())
        AfxThrowInvalidArgException();
    return m_str.c_str()[nIndex];
}

void CString::SetAt(int nIndex, char ch)
{
    if (nIndex < 0 || nIndex >= GetLength())
        AfxThrowInvalidArgException();
    m_str[nIndex] = ch;
}

int CString::Compare(const char* psz) const
{
    return strcmp(m_str.c_str(), psz ? psz : "");
}

int CString::CompareNoCase(const char* psz) const
{
    return _stricmp(m_str.c_str(), psz ? psz : "");
}

int CString::Collate(const char* psz) const
{
    return strcoll(m_str.c_str(), psz ? psz : "");
}

CString CString::Mid(int nFirst) const
{
    return Mid(nFirst, GetLength());
}

CString CString::Mid(int nFirst, int nCount) const
{
    nFirst = Clamp(nFirst, 0, GetLength());
    nCount = Clamp(nCount, 0, GetLength() - nFirst);
    return CString(m_str.substr(nFirst, nCount));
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
    return Left(static_cast<int>(strspn(m_str.c_str(), pszCharSet ? pszCharSet : "")));
}

CString CString::SpanExcluding(const char* pszCharSet) const
{
    return Left(static_cast<int>(strcspn(m_str.c_str(), pszCharSet ? pszCharSet : "")));
}

CString CString::Tokenize(const char* pszTokens, int& iStart) const
{
    if (iStart >= 0 && iStart < GetLength()) {
        if (!pszTokens || !*pszTokens) {
            CString rest = Mid(iStart);
            iStart = GetLength() + 1;
            return rest;
        }
        const char* p = m_str.c_str() + iStart;
        int nSkip = static_cast<int>(strspn(p, pszTokens));
        if (iStart + nSkip < GetLength()) {
            int nFrom = iStart + nSkip;
            int nToken = static_cast<int>(strcspn(m_str.c_str() + nFrom, pszTokens));
            iStart = nFrom + nToken + 1;
            return Mid(nFrom, nToken);
        }
    }
    iStart = -1;
    return CString();
}

int CString::Find(char ch, int nStart) const
{
    if (nStart < 0 || nStart >= GetLength())
        return -1;
    size_t pos = m_str.find(ch, nStart);
    return pos == std::string::npos ? -1 : static_cast<int>(pos);
}

int CString::Find(const char* pszSub, int nStart) const
{
    if (!pszSub || nStart < 0 || nStart > GetLength())
        return -1;
    size_t pos = m_str.find(pszSub, nStart);
    return pos == std::string::npos ? -1 : static_cast<int>(pos);
}

int CString::ReverseFind(char ch) const
{
    size_t pos = m_str.rfind(ch);
    return pos == std::string::npos ? -1 : static_cast<int>(pos);
}

int CString::FindOneOf(const char* pszCharSet) const
{
    if (!pszCharSet || !*pszCharSet)
        return -1;
    size_t pos = m_str.find_first_of(pszCharSet);
    return pos == std::string::npos ? -1 : static_cast<int>(pos);
}

CString& CString::MakeUpper()
{
    if (!m_str.empty())
        CharUpperBuffA(&m_str[0], static_cast<DWORD>(m_str.size()));
    return *this;
}

CString& CString::MakeLower()
{
    if (!m_str.empty())
        CharLowerBuffA(&m_str[0], static_cast<DWORD>(m_str.size()));
    return *this;
}

CString& CString::MakeReverse()
{
    std::reverse(m_str.begin(), m_str.end());
    return *this;
}

int CString::Replace(char chOld, char chNew)
{
    int nCount = 0;
    for (char& ch : m_str) {
        if (ch == chOld) {
            ch = chNew;
            ++nCount;
        }
    }
    return nCount;
}

int CString::Replace(const char* pszOld, const char* pszNew)
{
    if (!pszOld || !*pszOld)
        return 0;
    const size_t nOld = strlen(pszOld);
    const std::string strNew = pszNew ? pszNew : "";
    std::string result;
    int nCount = 0;
    size_t from = 0;
    for (size_t pos; (pos = m_str.find(pszOld, from, nOld)) != std::string::npos; from = pos + nOld) {
        result.append(m_str, from, pos - from);
        result += strNew;
        ++nCount;
    }
    if (nCount) {
        result.append(m_str, from, std::string::npos);
        m_str.swap(result);
    }
    return nCount;
}

int CString::Remove(char ch)
{
    const size_t nOld = m_str.size();
    m_str.erase(std::remove(m_str.begin(), m_str.end(), ch), m_str.end());
    return static_cast<int>(nOld - m_str.size());
}

int CString::Insert(int nIndex, char ch)
{
    m_str.insert(Clamp(nIndex, 0, GetLength()), 1, ch);
    return GetLength();
}

int CString::Insert(int nIndex, const char* psz)
{
    if (psz)
        m_str.insert(Clamp(nIndex, 0, GetLength()), psz);
    return GetLength();
}

int CString::Delete(int nIndex, int nCount)
{
    nIndex = Clamp(nIndex, 0, GetLength());
    nCount = Clamp(nCount, 0, GetLength() - nIndex);
    m_str.erase(nIndex, nCount);
    return GetLength();
}

CString& CString::Trim()
{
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

CString& CString::TrimLeft()
{
    size_t n = 0;
    while (n < m_str.size() && IsSpace(m_str[n]))
        ++n;
    m_str.erase(0, n);
    return *this;
}

CString& CString::TrimLeft(char chTarget)
{
    m_str.erase(0, std::min(m_str.find_first_not_of(chTarget), m_str.size()));
    return *this;
}

CString& CString::TrimLeft(const char* pszTargets)
{
    if (pszTargets && *pszTargets)
        m_str.erase(0, std::min(m_str.find_first_not_of(pszTargets), m_str.size()));
    return *this;
}

CString& CString::TrimRight()
{
    size_t n = m_str.size();
    while (n > 0 && IsSpace(m_str[n - 1]))
        --n;
    m_str.resize(n);
    return *this;
}

CString& CString::TrimRight(char chTarget)
{
    size_t pos = m_str.find_last_not_of(chTarget);
    m_str.resize(pos == std::string::npos ? 0 : pos + 1);
    return *this;
}

CString& CString::TrimRight(const char* pszTargets)
{
    if (pszTargets && *pszTargets) {
        size_t pos = m_str.find_last_not_of(pszTargets);
        m_str.resize(pos == std::string::npos ? 0 : pos + 1);
    }
    return *this;
}

void CString::FormatV(const char* pszFormat, va_list args)
{
    m_str.clear();
    AppendFormatV(pszFormat, args);
}

void CString::AppendFormatV(const char* pszFormat, va_list args)
{
    if (!pszFormat)
        AfxThrowInvalidArgException();
    std::vector<char> buffer(256);
    for (;;) {
        va_list copy;
        va_copy(copy, args);
        int n = vsnprintf(buffer.data(), buffer.size(), pszFormat, copy);
        va_end(copy);
        if (n >= 0 && static_cast<size_t>(n) < buffer.size()) {
            m_str.append(buffer.data(), n);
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
    if (nMinBufLength > GetLength())
        m_str.resize(nMinBufLength);
    return &m_str[0];
}

char* CString::GetBufferSetLength(int nNewLength)
{
    if (nNewLength < 0)
        AfxThrowInvalidArgException();
    m_str.resize(nNewLength);
    return &m_str[0];
}

void CString::ReleaseBuffer(int nNewLength)
{
    if (nNewLength < 0)
        nNewLength = static_cast<int>(strnlen(m_str.c_str(), m_str.size()));
    m_str.resize(std::min(static_cast<size_t>(nNewLength), m_str.size()));
}

BOOL CString::LoadString(UINT nID)
{
    std::vector<char> buffer(256);
    for (;;) {
        int n = ::LoadStringA(GetModuleHandleA(nullptr), nID, buffer.data(), static_cast<int>(buffer.size()));
        if (n <= 0)
            return FALSE;
        if (static_cast<size_t>(n) < buffer.size() - 1) {
            m_str.assign(buffer.data(), n);
            return TRUE;
        }
        buffer.resize(buffer.size() * 2);
    }
}

CString operator+(const CString& a, const CString& b)
{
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
