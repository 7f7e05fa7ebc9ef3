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

// A path below a directory that moved, compared as the file system does; the empty
// directory holds nothing, and a sibling whose name only starts alike is not below.
TEST(DirectoryPath, PathsBelowAMovedDirectoryMoveWithIt)
{
    const struct
    {
        const char* pszPath;
        bool bBelow;
        const char* pszMoved;
    } rows[] = {
        {"C:\\S\\00002\\", true, "C:\\S\\00001\\"},
        {"c:\\s\\00002\\00000\\Content.rtf", true, "C:\\S\\00001\\00000\\Content.rtf"},
        {"C:\\S\\000020\\", false, "C:\\S\\000020\\"},
        {"C:\\S\\00003\\", false, "C:\\S\\00003\\"},
        {"", false, ""},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(row.bBelow, IsAtOrBelow(row.pszPath, "C:\\S\\00002\\")) << row.pszPath;
        EXPECT_STREQ(row.pszMoved, MovedPath(row.pszPath, "C:\\S\\00002\\", "C:\\S\\00001\\")) << row.pszPath;
    }
    EXPECT_FALSE(IsAtOrBelow("C:\\S\\", ""));
    EXPECT_STREQ("C:\\S\\", MovedPath("C:\\S\\", "", "D:\\"));
}

// The same directory whatever the case and its trailing backslash; a sibling whose name
// only starts alike, a directory below, and the empty path are others.
TEST(DirectoryPath, SameDirectoryWithOrWithoutItsTrailingBackslash)
{
    const struct
    {
        const char* pszOther;
        bool bSame;
    } rows[] = {
        {"C:\\S\\00002\\", true},
        {"c:\\s\\00002", true},
        {"C:\\S\\000020\\", false},
        {"C:\\S\\0000", false},
        {"C:\\S\\00002\\00000\\", false},
        {"C:\\S\\", false},
        {"", false},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(row.bSame, IsSameDirectory(row.pszOther, "C:\\S\\00002\\")) << row.pszOther;
        EXPECT_EQ(row.bSame, IsSameDirectory("C:\\S\\00002", row.pszOther)) << row.pszOther;
    }
    EXPECT_FALSE(IsSameDirectory("", ""));
}
