/*
 * Tests two functions that take a script or list apart from the front. Both get the text by
 * reference, return the piece found and leave the remainder in it, so repeated calls walk through
 * the text. Each table row gives the input with the expected piece and remainder.
 */
#include <gtest/gtest.h>
#include "unreferenced/ScriptText.h"

TEST(ScriptText, SplitOffCutsAtTheFirstDelimiter)
{
    // With bAnyOf each character of the delimiter text cuts by itself, so "a b\tc" is cut at the
    // space. Without it the text is looked for as a whole: "a<>b" is cut at "<>", but just the "<"
    // is removed and ">b" remains.
    const struct
    {
        const char* pszText;
        const char* pszDelimiters;
        BOOL bTrim;
        BOOL bAnyOf;
        const char* pszPiece;
        const char* pszRest;
    } cases[] = {
        {"abc", ",", FALSE, FALSE, "abc", ""},
        {"a, b", ",", FALSE, FALSE, "a", " b"},
        {" a ,b", ",", TRUE, FALSE, "a", "b"},
        {"a<>b", "<>", FALSE, FALSE, "a", ">b"},  // only the delimiter's first character goes
        {"a><b", "<>", FALSE, FALSE, "a><b", ""},  // the whole delimiter text is looked for
        {"a b\tc", " \t", FALSE, TRUE, "a", "b\tc"},
        {"", ",", TRUE, TRUE, "", ""},
    };
    for (const auto& c : cases)
    {
        // A fresh copy for each row, because SplitOff shortens the string it is given.
        CString strText = c.pszText;
        EXPECT_STREQ(c.pszPiece, SplitOff(strText, c.pszDelimiters, c.bTrim, c.bAnyOf)) << c.pszText;
        EXPECT_STREQ(c.pszRest, strText) << c.pszText;
    }
}

TEST(ScriptText, FunctionsAreFoundOneAfterTheOtherPastComments)
{
    const struct
    {
        const char* pszScript;
        const char* pszName;
        const char* pszArguments;  // joined with "|"
        const char* pszRest;
    } cases[] = {
        {"var a = 1;\n/* function old(x) */\nfunction go(p, q) {}", "go", "p| q|", " {}"},
        {" {}", "", "", " {}"},                                      // nothing further: untouched
        {"function one() {} function two(a) {}", "one", "", " {} function two(a) {}"},
        {"/* function hidden(a) {", "", "", "/* function hidden(a) {"},  // the comment never closes
        {"function go", "go", "", ""},                                // no parameter list
        {"functions(a)", "", "", "functions(a)"},
    };
    for (const auto& c : cases)
    {
        CString strScript = c.pszScript;
        CStringArray arguments;
        // This entry must be gone after the call, even where no function is found: those rows
        // expect no arguments at all.
        arguments.Add("left from before");
        EXPECT_STREQ(c.pszName, GetNextScriptFunction(strScript, arguments)) << c.pszScript;
        CString strArguments;
        // A "|" follows every argument, so "p| q|" means two of them, the second with its leading
        // space kept.
        for (int i = 0; i < arguments.GetSize(); ++i)
            strArguments += arguments[i] + "|";
        EXPECT_STREQ(c.pszArguments, strArguments) << c.pszScript;
        EXPECT_STREQ(c.pszRest, strScript) << c.pszScript;
    }
}
