// The directory path pieces the shared folder's code takes apart: what a note directory,
// a share root or a path without any backslash gives, and the empty path, which stays
// empty (a held note's directory compared against "\" would match every network path).
#include <gtest/gtest.h>
#include "model/DirectoryPath.h"

TEST(DirectoryPath, PiecesOfEachKindOfPath)
{
    const struct
    {
        const char* pszPath;
        const char* pszWithout;
        const char* pszWith;
        const char* pszLast;
        const char* pszParent;
    } rows[] = {
        {"C:\\S\\00001\\00002\\", "C:\\S\\00001\\00002", "C:\\S\\00001\\00002\\", "00002", "C:\\S\\00001\\"},
        {"C:\\S\\00001\\00002", "C:\\S\\00001\\00002", "C:\\S\\00001\\00002\\", "00002", "C:\\S\\00001\\"},
        {"C:\\S\\00001\\\\", "C:\\S\\00001", "C:\\S\\00001\\\\", "00001", "C:\\S\\"},
        {"\\\\server\\share\\", "\\\\server\\share", "\\\\server\\share\\", "share", "\\\\server\\"},
        {"C:\\", "C:", "C:\\", "C:", ""},
        {"00003", "00003", "00003\\", "00003", ""},
        {"", "", "", "", ""},
    };
    for (const auto& row : rows) {
        EXPECT_STREQ(row.pszWithout, WithoutTrailingSlash(row.pszPath)) << row.pszPath;
        EXPECT_STREQ(row.pszWith, WithTrailingSlash(row.pszPath)) << row.pszPath;
        EXPECT_STREQ(row.pszLast, LastComponent(row.pszPath)) << row.pszPath;
        EXPECT_STREQ(row.pszParent, ParentDirectory(row.pszPath)) << row.pszPath;
    }
}
