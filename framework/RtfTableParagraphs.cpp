#include "framework/RtfTableParagraphs.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace
{
const std::string_view kMark = "\\intbl";

// One control word: its name and where it ends (behind its number, before a delimiting blank).
struct ControlWord
{
    std::string_view name;
    int nEnd;
};

// The token that starts at a backslash: a control word, or a control symbol (empty name);
// nNext is where the next token starts.
ControlWord ReadControlWord(const char* p, int nLength, int nAt, int& nNext)
{
    int i = nAt + 1;
    if (i >= nLength || !isalpha(static_cast<unsigned char>(p[i])))
    {
        // \'hh carries two hex digits; other symbols are one character
        nNext = std::min(nLength, (i < nLength && p[i] == '\'') ? i + 3 : i + 1);
        return {std::string_view(), nNext};
    }
    while (i < nLength && isalpha(static_cast<unsigned char>(p[i])))
        ++i;
    ControlWord word = {std::string_view(p + nAt + 1, i - nAt - 1), 0};
    const int nNumber = i;
    if (i < nLength && p[i] == '-')
        ++i;
    while (i < nLength && isdigit(static_cast<unsigned char>(p[i])))
        ++i;
    word.nEnd = i;
    if (i < nLength && p[i] == ' ')
        ++i;
    // binary data follows \binN as it is
    if (word.name == "bin")
        i += std::max(0, atoi(p + nNumber));
    nNext = std::min(nLength, i);
    return word;
}

// One table row from \trowd to \row.
struct Row
{
    bool bMarked = false;
    bool bCellMet = false;
    int nCellsBegin = -1;   // behind the last \cellx before the first \cell
    std::vector<int> pards; // behind each \pard
};
}

CString MarkTableParagraphs(const CString& strRtf)
{
    if (strRtf.Find("\\trowd") < 0)
        return strRtf;
    const char* p = strRtf;
    const int nLength = strRtf.GetLength();
    std::vector<int> marks;
    Row row;
    bool bInRow = false;
    auto endRow = [&] {
        if (bInRow && !row.bMarked)
        {
            if (row.nCellsBegin >= 0)
                marks.push_back(row.nCellsBegin);
            marks.insert(marks.end(), row.pards.begin(), row.pards.end());
        }
        bInRow = false;
    };
    for (int i = 0; i < nLength;)
    {
        if (p[i] != '\\')
        {
            ++i;
            continue;
        }
        int nNext = 0;
        const ControlWord word = ReadControlWord(p, nLength, i, nNext);
        i = nNext;
        if (word.name == "trowd")
        {
            endRow();
            row = Row();
            bInRow = true;
        }
        else if (!bInRow)
            continue;
        else if (word.name == "row")
            endRow();
        else if (word.name == "intbl")
            row.bMarked = true;
        else if (word.name == "cellx" && !row.bCellMet)
            row.nCellsBegin = word.nEnd;
        else if (word.name == "cell")
            row.bCellMet = true;
        else if (word.name == "pard")
            row.pards.push_back(word.nEnd);
    }
    endRow();
    if (marks.empty())
        return strRtf;
    std::sort(marks.begin(), marks.end());
    std::string marked;
    marked.reserve(nLength + marks.size() * kMark.size());
    int nFrom = 0;
    for (int nAt : marks)
    {
        marked.append(p + nFrom, nAt - nFrom).append(kMark);
        // a letter or number behind would run into the mark's name
        if (nAt < nLength && (isalnum(static_cast<unsigned char>(p[nAt])) || p[nAt] == '-'))
            marked += ' ';
        nFrom = nAt;
    }
    marked.append(p + nFrom, nLength - nFrom);
    return CString(marked.data(), static_cast<int>(marked.size()));
}
