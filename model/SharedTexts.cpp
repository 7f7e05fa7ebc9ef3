/*
 * Swaps a text for its kept copy by binary search in a sorted table, so equal texts can share one
 * string; both SharedText forms go through FindKept and hand back the given text when it finds
 * nothing.
 */
#include "model/SharedTexts.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace
{
// Sorted by strcmp.
const char* const kTexts[] = {
    "",            "0",           "1",          "2",        "Create time", "Modificate time",
    "attcount",    "autocalparent", "bk_color", "bold",     "checked",     "color",
    "content",     "curline",     "description", "expand",  "false",       "grayed",
    "hide",        "highlighted", "icon",       "italic",   "name",        "password",
    "readonly",    "save",        "scroll_pos", "selected", "share_path",  "source",
    "strikeout",   "true",        "type",       "underlined", "virtual_path",
};

// The kept copy for the text, or NULL.
const CString* FindKept(const char* pszText)
{
    // Built once, on the first call; each kept string has the same index as its text in kTexts.
    static const CString* const s_pKept = [] {
        CString* pKept = new CString[std::size(kTexts)];  // kept for the life of the program
        for (size_t i = 0; i < std::size(kTexts); ++i)
            pKept[i] = kTexts[i];
        return pKept;
    }();
    // The search needs strcmp order, capitals before small letters: an entry added out of place
    // could make others unfindable.
    const char* const* pFound = std::lower_bound(std::begin(kTexts), std::end(kTexts), pszText,
                                                 [](const char* a, const char* b) { return strcmp(a, b) < 0; });
    if (pFound == std::end(kTexts) || strcmp(*pFound, pszText) != 0)
        return nullptr;
    return &s_pKept[pFound - std::begin(kTexts)];
}
}

CString SharedText(const CString& strText)
{
    // A text with a zero byte inside is longer than strlen says and would match by its first part
    // alone, so it stays itself.
    const CString* pKept = strText.GetLength() == static_cast<int>(strlen(strText)) ? FindKept(strText) : nullptr;
    return pKept ? *pKept : strText;
}

CString SharedText(const char* pszText)
{
    // NULL is looked up as the empty text, which is in the table, so only a real pointer reaches
    // the CString constructor below.
    const CString* pKept = FindKept(pszText ? pszText : "");
    return pKept ? *pKept : CString(pszText);
}
