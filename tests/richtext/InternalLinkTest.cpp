/*
 * Checks the internal links of the rich text from name to link and back, and the field that shows
 * them. Build turns folder, path and text into a link, Parse takes folder and path out again, and
 * FieldRtf wraps a link and its shown text in RTF. ReadField undoes that wrapping without help
 * from the class, so the tests can compare what a reader would get as well as the exact characters
 * written.
 */
#include <gtest/gtest.h>
#include "richtext/InternalLink.h"
#include <cctype>
#include <cstdlib>
#include <windows.h>

namespace
{
// The text of a field's instruction and of its result as a reader of the rich text sees
// them: escapes resolved, "\uN?" as its character in the ANSI code page, control words
// dropped, and in the instruction a backslash before a quote as the quote itself.
struct CFieldText
{
    CString strInstruction, strResult;
};

// Walks the text once, tracking the brace depth. In {\field{\*\fldinst ...}{\fldrslt ...}} both
// inner groups are at depth 2; each of the two control words points pOut at its string and the
// group's closing brace clears it, so text outside them is dropped. The end of a group nested
// deeper does not stop the collecting.
CFieldText ReadField(const CString& strRtf)
{
    CFieldText field;
    CString* pOut = nullptr;
    int nDepth = 0, nInstDepth = -1, nResultDepth = -1;
    const char* p = strRtf;
    while (*p) {
        char ch = *p++;
        if (ch == '{') {
            ++nDepth;
        } else if (ch == '}') {
            // Compared before the count goes down, while nDepth still is the depth of the group
            // being closed.
            if (nDepth == nInstDepth || nDepth == nResultDepth)
                pOut = nullptr;
            --nDepth;
        } else if (ch == '\\') {
            // An escaped brace is text and must not change the depth.
            if (*p == '\\' || *p == '{' || *p == '}') {
                if (pOut)
                    *pOut += *p;
                ++p;
                continue;
            }
            CString strWord;
            while (isalpha((unsigned char)*p))
                strWord += *p++;
            CString strNumber;
            while (*p == '-' || isdigit((unsigned char)*p))
                strNumber += *p++;
            // One blank ends a control word and belongs to it; a second is text, which is how a
            // leading blank survives.
            if (*p == ' ')
                ++p;
            if (strWord == "fldinst") {
                nInstDepth = nDepth;
                pOut = &field.strInstruction;
            } else if (strWord == "fldrslt") {
                nResultDepth = nDepth;
                pOut = &field.strResult;
            } else if (strWord == "u" && pOut) {
                // RTF writes the number as a signed 16-bit value, so characters from U+8000 up
                // come as negatives: -3913 becomes 61623, U+F0B7.
                WCHAR wch = (WCHAR)(short)atoi(strNumber);
                char sz[8] = {};
                ::WideCharToMultiByte(CP_ACP, 0, &wch, 1, sz, sizeof sz, nullptr, nullptr);
                *pOut += sz;
                if (*p == '?')
                    ++p;
            }
        } else if (pOut) {
            *pOut += ch;
        }
    }
    // Done last, once the RTF escapes are resolved: two backslashes and a quote in the field have
    // become one backslash and a quote by then.
    field.strInstruction.Replace("\\\"", "\"");
    return field;
}

TEST(InternalLinkTest, BuildJoinsFolderPathAndTextWithPlusForEveryBlank)
{
    struct { const char* pszFolder; const char* pszPath; const char* pszText; const char* pszLink; } cases[] = {
        { "My Notes", "Projects/Plan A", "see plan", "wais://My Notes:Projects/Plan A/+_+/see plan" },
        { "A B", "Ideas", "", "wais://A B:Ideas/+_+/" },
        { "Work", "", "x", "wais://Work:/+_+/x" },
    };
    for (auto& c : cases) {
        CString strExpected = c.pszLink;
        strExpected.Replace(' ', '+');
        EXPECT_STREQ(strExpected, CInternalLink::Build(c.pszFolder, c.pszPath, c.pszText)) << c.pszLink;
    }
    // Written out in full, so that the plus signs are also checked against a literal and not just
    // against the Replace above.
    EXPECT_STREQ("wais://My+Notes:Projects/Plan+A/+_+/see+plan",
                 CInternalLink::Build("My Notes", "Projects/Plan A", "see plan"));
}

TEST(InternalLinkTest, ParseTakesFolderAndPathAndRefusesOtherLinks)
{
    struct { const char* pszLink; BOOL bInternal; const char* pszFolder; const char* pszPath; } cases[] = {
        { "wais://Work+notes:Plans/Q1+goals/+_+/go", TRUE, "Work notes", "Plans/Q1 goals" },
        { "wais://Work:/+_+/", TRUE, "Work", "" },
        { "wais://Work:Plans", TRUE, "Work", "" },            // no separator: the folder alone
        { "wais://NoColon/+_+/x", TRUE, "", "NoColon" },      // no ":": an empty folder name
        { "WAIS://Work:Plans/+_+/", FALSE, "", "" },          // the prefix counts case
        { "http://example.org/", FALSE, "", "" },
        { "wais:", TRUE, "", "" },
    };
    for (auto& c : cases) {
        CString strFolder, strPath;
        EXPECT_EQ(c.bInternal, CInternalLink::Parse(c.pszLink, strFolder, strPath)) << c.pszLink;
        // For a refused link the two output strings are left unchecked.
        if (c.bInternal) {
            EXPECT_STREQ(c.pszFolder, strFolder) << c.pszLink;
            EXPECT_STREQ(c.pszPath, strPath) << c.pszLink;
        }
    }
}

TEST(InternalLinkTest, NamesComeBackThroughBuildAndParse)
{
    struct { const char* pszFolder; const char* pszPath; } cases[] = {
        { "Folder with blanks", "Note one/Sub note" },
        { "Back\\slash", "C:\\path" },
        { "{Braces}", "a}b{c" },
        { "\"Quoted\"", "say \"hi\"" },
        { "2024 plans", "1st note" },
        { "Caf\xe9", "Gr\xfc\xdf" },
    };
    for (auto& c : cases) {
        CString strFolder, strPath;
        ASSERT_TRUE(CInternalLink::Parse(CInternalLink::Build(c.pszFolder, c.pszPath, "text"), strFolder, strPath));
        EXPECT_STREQ(c.pszFolder, strFolder);
        EXPECT_STREQ(c.pszPath, strPath);
    }
    // beyond the link format, as it is built: a "+" reads back as a blank, the first ":"
    // of a folder name ends the folder, and "/" in a note name is a level of the path
    CString strFolder, strPath;
    CInternalLink::Parse(CInternalLink::Build("C++", "a", ""), strFolder, strPath);
    EXPECT_STREQ("C  ", strFolder);
    CInternalLink::Parse(CInternalLink::Build("a:b", "n", ""), strFolder, strPath);
    EXPECT_STREQ("a", strFolder);
    EXPECT_STREQ("b:n", strPath);
}

TEST(InternalLinkTest, FieldReadsBackTheSameLinkAndShownTextForAnyName)
{
    struct { const char* pszFolder; const char* pszPath; const char* pszText; } cases[] = {
        { "My Notes", "Plan A", "see plan" },
        { "Back\\slash", "a\\b", "c:\\dir" },
        { "{Braces}", "x}y", "{z}" },
        { "\"Quoted\"", "say \"hi\"", "a \"b\"" },
        { "2024", "1st", "7 days" },
        { " lead", "n", " blank first" },
        { "Caf\xe9", "Gr\xfc\xdf", "na\xefve" },
    };
    for (auto& c : cases) {
        CString strLink = CInternalLink::Build(c.pszFolder, c.pszPath, c.pszText);
        CFieldText field = ReadField(CInternalLink::FieldRtf(strLink, c.pszText));
        EXPECT_STREQ("HYPERLINK \"" + strLink + "\"", field.strInstruction) << c.pszText;
        EXPECT_STREQ(c.pszText, field.strResult) << c.pszText;
    }
}

TEST(InternalLinkTest, FieldEscapesControlCharactersAndWritesOtherLettersAsUnicode)
{
    // The blank after \cf1 ends its number. Without it "7 days" would give \cf17, a colour index
    // of 17, and the 7 would be lost from the text.
    struct { const char* pszShown; const char* pszInField; } cases[] = {
        { "plain", "\\ul\\cf1 plain}" },
        { "7 days", "\\ul\\cf1 7 days}" },        // a leading digit stays text
        { " lead", "\\ul\\cf1  lead}" },          // and so does a leading blank
        { "a\\b{c}", "\\ul\\cf1 a\\\\b\\{c\\}}" },
        { "caf\xe9", "\\ul\\cf1 caf\\u233?}" },
    };
    for (auto& c : cases) {
        CString strRtf = CInternalLink::FieldRtf("wais://F:N/+_+/x", c.pszShown);
        EXPECT_NE(-1, strRtf.Find(c.pszInField)) << strRtf;
    }
    CString strRtf = CInternalLink::FieldRtf("wais://F:\"N\"/+_+/{x}", "t");
    // The quotes are escaped twice: a backslash for the field instruction, itself doubled for RTF.
    // The braces need just the RTF escape.
    EXPECT_NE(-1, strRtf.Find("HYPERLINK \"wais://F:\\\\\"N\\\\\"/+_+/\\{x\\}\"")) << strRtf;
}
}
