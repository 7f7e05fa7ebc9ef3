// CString: a narrow (ANSI) string with value semantics, held as one pointer to
// shared, reference-counted text: a copy shares the text until either side
// changes it, and the empty string allocates nothing. The count is changed with
// interlocked operations, so copies of one text may live on several threads.
// A short text (up to 19 characters) takes a 32-byte slot of a pool shared by all
// threads instead of a heap block.
//
// Format and AppendFormat accept CString arguments directly: they are passed to
// the format as their const char* text. Other printf-style functions (sprintf,
// FormatV with a va_list...) need the text itself: pass (const char*)s or
// s.GetString(), never a CString object, through "...".
#pragma once

#include <windows.h>
#include <cstdarg>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

class CString
{
public:
    CString() = default;
    CString(const CString& s) : m_pData(s.m_pData) { AddRef(); }
    CString(CString&& s) noexcept : m_pData(s.m_pData) { s.m_pData = nullptr; }
    CString(const char* psz) { if (psz) Assign(psz, Length(psz)); }
    CString(const char* pch, int nLength);
    CString(char ch, int nRepeat = 1);
    CString(const std::string& s) { Assign(s.data(), s.size()); }
    ~CString() { Release(); }

    CString& operator=(const CString& s);
    CString& operator=(CString&& s) noexcept;
    CString& operator=(const char* psz);
    CString& operator=(char ch) { Assign(&ch, 1); return *this; }

    CString& operator+=(const CString& s) { Append(s.GetString(), s.GetLength()); return *this; }
    CString& operator+=(const char* psz) { if (psz) Append(psz, Length(psz)); return *this; }
    CString& operator+=(char ch) { Append(&ch, 1); return *this; }

    int GetLength() const { return m_pData ? m_pData->nLength : 0; }
    BOOL IsEmpty() const { return GetLength() == 0; }
    void Empty() { Release(); }

    char GetAt(int nIndex) const;
    void SetAt(int nIndex, char ch);
    char operator[](int nIndex) const { return GetAt(nIndex); }
    operator const char*() const { return GetString(); }
    const char* GetString() const { return m_pData ? m_pData->sz : ""; }

    int Compare(const char* psz) const;
    int CompareNoCase(const char* psz) const;
    int Collate(const char* psz) const;

    CString Mid(int nFirst) const;
    CString Mid(int nFirst, int nCount) const;
    CString Left(int nCount) const;
    CString Right(int nCount) const;
    CString SpanIncluding(const char* pszCharSet) const;
    CString SpanExcluding(const char* pszCharSet) const;
    CString Tokenize(const char* pszTokens, int& iStart) const;

    int Find(char ch, int nStart = 0) const;
    int Find(const char* pszSub, int nStart = 0) const;
    int ReverseFind(char ch) const;
    int FindOneOf(const char* pszCharSet) const;

    CString& MakeUpper();
    CString& MakeLower();
    CString& MakeReverse();
    int Replace(char chOld, char chNew);
    int Replace(const char* pszOld, const char* pszNew);
    int Remove(char ch);
    int Insert(int nIndex, char ch);
    int Insert(int nIndex, const char* psz);
    int Delete(int nIndex, int nCount = 1);

    CString& Trim();
    CString& Trim(char chTarget);
    CString& Trim(const char* pszTargets);
    CString& TrimLeft();
    CString& TrimLeft(char chTarget);
    CString& TrimLeft(const char* pszTargets);
    CString& TrimRight();
    CString& TrimRight(char chTarget);
    CString& TrimRight(const char* pszTargets);

    // The arguments may name this string itself.
    template <typename... Args>
    void Format(const char* pszFormat, const Args&... args)
    {
        CString strResult;
        strResult.AppendFormat(pszFormat, args...);
        *this = std::move(strResult);
    }
    template <typename... Args>
    void AppendFormat(const char* pszFormat, const Args&... args)
    {
        AppendFormatArgs(pszFormat, PassAsVararg(args)...);
    }
    void FormatV(const char* pszFormat, va_list args);
    void AppendFormatV(const char* pszFormat, va_list args);

    char* GetBuffer(int nMinBufLength);
    char* GetBuffer() { return GetBuffer(0); }
    char* GetBufferSetLength(int nNewLength);
    void ReleaseBuffer(int nNewLength = -1);

    BOOL LoadString(UINT nID);

private:
    template <typename T>
    static auto PassAsVararg(const T& value)
    {
        if constexpr (std::is_same_v<T, CString>)
            return value.GetString();
        else
            return value;
    }
    void AppendFormatArgs(const char* pszFormat, ...);

    struct Data
    {
        volatile LONG nRefs;
        int nLength;
        int nCapacity;  // characters the block holds besides the terminator
        char sz[1];
    };
    static size_t Length(const char* psz);
    static Data* Allocate(int nCapacity);
    static void Free(Data* pData);
    std::string_view View() const { return std::string_view(GetString(), GetLength()); }
    void AddRef() const;
    void Release();
    // The text becomes the nLength characters at pch (which may lie in this string).
    void Assign(const char* pch, size_t nLength);
    void Append(const char* pch, size_t nLength);
    // Makes the text this string's own, with room for nLength characters, and sets its
    // length: kept characters stay, new ones are '\0'. Returns the writable characters.
    char* Resize(int nLength);

    Data* m_pData = nullptr;
};

CString operator+(const CString& a, const CString& b);
CString operator+(const CString& a, const char* b);
CString operator+(const char* a, const CString& b);
CString operator+(const CString& a, char b);
CString operator+(char a, const CString& b);

inline bool operator==(const CString& a, const CString& b) { return a.Compare(b) == 0; }
inline bool operator==(const CString& a, const char* b) { return a.Compare(b) == 0; }
inline bool operator==(const char* a, const CString& b) { return b.Compare(a) == 0; }
inline bool operator!=(const CString& a, const CString& b) { return a.Compare(b) != 0; }
inline bool operator!=(const CString& a, const char* b) { return a.Compare(b) != 0; }
inline bool operator!=(const char* a, const CString& b) { return b.Compare(a) != 0; }
inline bool operator<(const CString& a, const CString& b) { return a.Compare(b) < 0; }
inline bool operator<(const CString& a, const char* b) { return a.Compare(b) < 0; }
inline bool operator<(const char* a, const CString& b) { return b.Compare(a) > 0; }
inline bool operator>(const CString& a, const CString& b) { return a.Compare(b) > 0; }
inline bool operator>(const CString& a, const char* b) { return a.Compare(b) > 0; }
inline bool operator>(const char* a, const CString& b) { return b.Compare(a) < 0; }
inline bool operator<=(const CString& a, const CString& b) { return a.Compare(b) <= 0; }
inline bool operator<=(const CString& a, const char* b) { return a.Compare(b) <= 0; }
inline bool operator<=(const char* a, const CString& b) { return b.Compare(a) >= 0; }
inline bool operator>=(const CString& a, const CString& b) { return a.Compare(b) >= 0; }
inline bool operator>=(const CString& a, const char* b) { return a.Compare(b) >= 0; }
inline bool operator>=(const char* a, const CString& b) { return b.Compare(a) <= 0; }
