/*
 * Turns a page's bytes into UTF-16 in pieces that a reader pulls one at a time. The constructor
 * settles the encoding once and decodes the first piece. The reader then walks the units kept and,
 * while bytes remain, calls Read with the first unit it still needs. Read and All both go through
 * Decode, which appends to the one buffer, so pointers taken before either call must be fetched
 * again.
 */
#include "framework/DomSourceText.h"
#include <windows.h>
#include <algorithm>
#include <string>

namespace
{
// Changes ASCII letters only, whatever the locale, so bytes of multi-byte characters from 0x80 up
// stay as they are.
char LowerByte(char c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; }

struct CharsetName
{
    const char* name;
    unsigned codePage;
};
const CharsetName kCharsets[] = {
    {"utf-8", CP_UTF8}, {"utf8", CP_UTF8}, {"iso-8859-1", 1252}, {"latin1", 1252}, {"us-ascii", 1252},
    {"iso-8859-2", 28592}, {"iso-8859-5", 28595}, {"iso-8859-7", 28597}, {"iso-8859-9", 28599},
    {"iso-8859-15", 28605}, {"koi8-r", 20866}, {"koi8-u", 21866}, {"shift_jis", 932}, {"shift-jis", 932},
    {"sjis", 932}, {"x-sjis", 932}, {"euc-jp", 20932}, {"gb2312", 936}, {"gbk", 936}, {"big5", 950},
    {"euc-kr", 949}, {"ks_c_5601-1987", 949}};

// The code page of a META charset near the start of the bytes, 0 when none is named.
unsigned MetaCharset(const char* p, size_t n)
{
    std::string head;
    for (size_t i = 0; i < n && i < 65536; ++i)
        head += LowerByte(p[i]);
    for (size_t meta = head.find("<meta"); meta != std::string::npos; meta = head.find("<meta", meta + 5))
    {
        size_t end = head.find('>', meta);
        size_t at = head.find("charset", meta);
        // A "charset" beyond this tag's '>' belongs to something later, so the search moves on to
        // the next META.
        if (at == std::string::npos || at > end)
            continue;
        // Steps over the 7 letters of "charset", then over blanks, '=' and quotes:
        // charset="Shift_JIS" leaves the name shift_jis, ended by the closing quote.
        at += 7;
        while (at < head.size() && (head[at] == ' ' || head[at] == '=' || head[at] == '"' || head[at] == '\''))
            ++at;
        size_t stop = head.find_first_of(" \"'>;/\t\r\n", at);
        std::string name = head.substr(at, stop == std::string::npos ? std::string::npos : stop - at);
        if (name.compare(0, 8, "windows-") == 0)
        {
            unsigned cp = static_cast<unsigned>(atoi(name.c_str() + 8));
            return ::IsValidCodePage(cp) ? cp : 0;
        }
        // A name not in the table lets the search go on to the next META; a known one ends it,
        // even when its code page is not installed.
        for (const CharsetName& c : kCharsets)
            if (name == c.name)
                return ::IsValidCodePage(c.codePage) ? c.codePage : 0;
    }
    return 0;
}

bool Decodes(unsigned nCodePage)
{
    return ::MultiByteToWideChar(nCodePage, 0, "a", 1, nullptr, 0) > 0;
}

// Single-byte code pages, UTF-8, GB18030 and the double-byte ones whose trail bytes
// start at '0' or above; not the ones that switch state (ISO-2022, UTF-7).
bool DecodesInPieces(unsigned nCodePage)
{
    if (nCodePage == CP_UTF8 || nCodePage == 54936)
        return true;
    CPINFO info;
    return nCodePage < 50000 && ::GetCPInfo(nCodePage, &info) && info.MaxCharSize <= 2;
}
}

CDomSourceText::CDomSourceText(const char* pBytes, size_t nBytes, unsigned nCodePage, size_t nPieceBytes)
    : m_pBytes(pBytes), m_nBytes(nBytes), m_nPieceBytes(nPieceBytes ? nPieceBytes : 1)
{
    const unsigned char* p = reinterpret_cast<const unsigned char*>(pBytes);
    if (nBytes >= 2 && p[0] == 0xFF && p[1] == 0xFE)
    {
        m_bUtf16 = true;
        m_nDone = 2;
        // Leaves out an odd last byte: 7 bytes give 2 + 5 / 2 * 2 = 6, the mark and two whole
        // units.
        m_nBytes = 2 + (nBytes - 2) / 2 * 2;
    }
    else if (nBytes >= 3 && p[0] == 0xEF && p[1] == 0xBB && p[2] == 0xBF)
    {
        nCodePage = CP_UTF8;
        m_nDone = 3;
    }
    else if (unsigned meta = MetaCharset(pBytes, nBytes))
        nCodePage = meta;
    m_nCodePage = Decodes(nCodePage) ? nCodePage : CP_ACP;
    m_bInPieces = m_bUtf16 || DecodesInPieces(m_nCodePage);
    Decode(m_nPieceBytes);
}

CDomSourceText::CDomSourceText(const std::wstring& strText) : m_nPieceBytes(kPieceBytes), m_units(strText)
{
}

void CDomSourceText::Read(const wchar_t* pKeep)
{
    // pKeep must lie between Begin and End; its offset is taken first because the erase moves the
    // units.
    const size_t nKeep = pKeep - m_units.data();
    m_units.erase(0, nKeep);
    m_nDropped += nKeep;
    // Asks for at least as many bytes as there are units kept, so pieces grow while one long
    // stretch stays unfinished.
    Decode(std::max(m_nPieceBytes, m_units.size()));
}

std::wstring CDomSourceText::All()
{
    Decode(m_nBytes);
    return m_units;
}

void CDomSourceText::Decode(size_t nBytes)
{
    size_t nEnd = m_bInPieces ? m_nDone + std::min(std::max(nBytes, size_t(2)), m_nBytes - m_nDone) : m_nBytes;
    // In other encodings the piece runs on until its last byte is below '0', which can be no trail
    // byte: "ab cd" cut after 'a' is stretched to "ab ".
    if (m_bUtf16)
        nEnd -= (nEnd - m_nDone) % 2;  // the bytes left come in pairs
    else
        while (nEnd < m_nBytes && static_cast<unsigned char>(m_pBytes[nEnd - 1]) >= '0')
            ++nEnd;
    const size_t nOld = m_units.size();
    if (m_bUtf16)
    {
        m_units.resize(nOld + (nEnd - m_nDone) / 2);
        memcpy(&m_units[nOld], m_pBytes + m_nDone, nEnd - m_nDone);
    }
    else if (nEnd > m_nDone)
    {
        const char* pFrom = m_pBytes + m_nDone;
        const int nFrom = static_cast<int>(nEnd - m_nDone);
        const int nChars = ::MultiByteToWideChar(m_nCodePage, 0, pFrom, nFrom, nullptr, 0);
        m_units.resize(nOld + std::max(nChars, 0));
        if (nChars > 0)
            ::MultiByteToWideChar(m_nCodePage, 0, pFrom, nFrom, &m_units[nOld], nChars);
    }
    m_nDone = nEnd;
    // Only the new units are searched, as earlier calls have cleaned the rest; BeginOffset thus
    // counts units without the NULs.
    m_units.erase(std::remove(m_units.begin() + nOld, m_units.end(), L'\0'), m_units.end());
}
