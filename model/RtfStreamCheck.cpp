/*
 * Judges whether rich text written by a control came out whole. Check takes the stream's error
 * first, then the balance of the groups, and last compares the letters RtfScan finds in the rich
 * text with the number the control shows. RtfScan does all its work in its constructor, in one
 * pass without building a document. ShownLetters counts the other side of the comparison, so both
 * must leave out the same characters.
 */
#include "model/RtfStreamCheck.h"

#include <cstring>
#include <string>

namespace
{
bool IsOneOf(const std::string& word, const char* const* ppszWords)
{
    for (; *ppszWords; ++ppszWords)
        if (word == *ppszWords)
            return true;
    return false;
}

// Groups whose text the control does not show as letters.
const char* const kHiddenGroups[] = {
    "fonttbl", "colortbl", "stylesheet", "info", "generator", "listtable", "listoverridetable", "pict",
    "objdata", "objclass", "themedata", "colorschememapping", "latentstyles", "datastore", "xmlnstbl",
    "rsidtbl", "filetbl", "revtbl", "pgdsctbl", "mmathPr", "pn", "pntext", "listtext", "pntxta", "pntxtb",
    nullptr };
// Control words that stand for a letter.
const char* const kLetterWords[] = {
    "u", "emdash", "endash", "emspace", "enspace", "qmspace", "bullet", "lquote", "rquote", "ldblquote",
    "rdblquote", "zwj", "zwnj", "zwbo", "zwnbo", "ltrmark", "rtlmark", nullptr };

bool IsAsciiLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// One pass over the rich text: its groups and its letters.
struct RtfScan
{
    explicit RtfScan(const CString& strRtf)
    {
        const char* p = strRtf.GetString();
        const char* const pEnd = p + strRtf.GetLength();
        bool bGroupStart = false;  // a group opened and no text or word in it yet
        int nHiddenDepth = 0;      // the depth of the group whose text is not shown, 0 for none
        auto letter = [&] {
            if (!nHiddenDepth)
                ++nLetters;
        };
        while (p < pEnd)
        {
            const char c = *p++;
            if (c == '{')
            {
                ++nDepth;
                bOpened = true;
                bGroupStart = true;
                continue;
            }
            if (c == '}')
            {
                // Compares with the depth before the brace closes, then lowers it. In
                // {\rtf1{\fonttbl x}ab} the font table sets the hidden depth to 2, its brace
                // clears it, and only a and b count.
                if (!nDepth)
                    bOverClosed = true;
                else if (nHiddenDepth == nDepth--)
                    nHiddenDepth = 0;
                bGroupStart = false;
                continue;
            }
            // Line breaks between tokens are no text and leave bGroupStart alone, so a hidden
            // group's word may follow on the next line.
            if (c == '\r' || c == '\n' || c == '\0')
                continue;
            if (c != '\\')
            {
                if (static_cast<unsigned char>(c) > ' ')
                    letter();
                bGroupStart = false;
                continue;
            }
            if (p == pEnd)
                break;
            const char n = *p++;
            if (IsAsciiLetter(n))
            {
                std::string word(1, n);
                while (p < pEnd && IsAsciiLetter(*p))
                    word += *p++;
                long nParam = 0;
                const bool bNegative = p < pEnd && *p == '-';
                if (bNegative)
                    ++p;
                while (p < pEnd && *p >= '0' && *p <= '9')
                    nParam = nParam * 10 + (*p++ - '0');
                if (p < pEnd && *p == ' ')
                    ++p;
                // The bytes are skipped unread, as a brace among them would upset the depth; the
                // skip stops at the end of the text.
                if (word == "bin" && !bNegative)  // binary bytes follow, braces among them
                    p += nParam < pEnd - p ? nParam : pEnd - p;
                // Only the first word of a group can hide it, and groups nested in a hidden one
                // leave the outer depth in place.
                if (bGroupStart && !nHiddenDepth && IsOneOf(word, kHiddenGroups))
                    nHiddenDepth = nDepth;
                else if (IsOneOf(word, kLetterWords))
                    letter();
                bGroupStart = false;
            }
            else if (n == '\'')
            {
                // The two hex digits belong to the one letter and must not count as text; a
                // cut-off pair ends the scan at pEnd.
                p += pEnd - p < 2 ? pEnd - p : 2;
                letter();
                bGroupStart = false;
            }
            else if (n != '*')  // \* keeps the group's start for the word that names it
            {
                // Escaped braces and backslashes, fixed spaces and the special hyphens stand for
                // characters; other symbols do not count.
                if (strchr("{}\\~-_", n))
                    letter();
                bGroupStart = false;
            }
        }
    }

    int nDepth = 0;
    bool bOpened = false;
    bool bOverClosed = false;
    ULONGLONG nLetters = 0;
};
}

CRtfStreamCheck::Fault CRtfStreamCheck::Check(const CString& strRtf, DWORD dwStreamError, ULONGLONG nShownLetters)
{
    if (dwStreamError)
        return kStreamError;
    const RtfScan scan(strRtf);
    if (!scan.bOpened || scan.nDepth || scan.bOverClosed)
        return kOpenGroups;
    return scan.nLetters < nShownLetters ? kShortText : kWhole;
}

ULONGLONG CRtfStreamCheck::ShownLetters(const wchar_t* pText, size_t nLength)
{
    ULONGLONG nLetters = 0;
    // Leaves out spaces and control characters, as the scan does, and U+FFF9 to U+FFFC, among them
    // the character that stands for an embedded object.
    for (size_t i = 0; i < nLength; ++i)
        if (pText[i] > L' ' && !(pText[i] >= 0xFFF9 && pText[i] <= 0xFFFC))
            ++nLetters;
    return nLetters;
}

ULONGLONG CRtfStreamCheck::RtfLetters(const CString& strRtf)
{
    return RtfScan(strRtf).nLetters;
}

const char* CRtfStreamCheck::Describe(Fault fault)
{
    switch (fault)
    {
    case kWhole:
        return "";
    case kStreamError:
        return "the rich-text control reported an error while writing it.";
    default:
        return "the rich-text control stopped writing it before its end, at something in it that it cannot "
               "write (a picture or an object).";
    }
}
