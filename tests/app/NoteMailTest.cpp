#include <gtest/gtest.h>
#include <windows.h>
#include <string>
#include "app/NoteMail.h"
#include "model/ZipArchive.h"
#include "support/TempFolder.h"
#include "tools/InterchangeFiles.h"

namespace {

// Line ends are made CR LF once: a second pass changes nothing, so a text that went out and
// came back in is the same bytes.
TEST(NoteMail, LineEndsBecomeCrLfExactlyOnce)
{
    const struct { std::string in, out; } rows[] = {
        { "a\nb", "a\r\nb" },
        { "a\r\nb", "a\r\nb" },
        { "\n\n", "\r\n\r\n" },
        { "a\rb", "a\rb" },
        { "a\r\r\nb\n", "a\r\r\nb\r\n" },
        { std::string("x\0\ny", 4), std::string("x\0\r\ny", 5) },
        { "", "" },
    };
    for (const auto& row : rows) {
        CString once = NormalizeLineEnds(CString(row.in.data(), (int)row.in.size()));
        EXPECT_EQ(row.out, std::string(once.GetString(), once.GetLength())) << row.in;
        CString twice = NormalizeLineEnds(once);
        EXPECT_EQ(row.out, std::string(twice.GetString(), twice.GetLength())) << row.in;
    }
}

// The archive is made afresh beside the file and holds it as its one entry; a file that is
// not there gives no archive and a cause that names it.
TEST(NoteMail, ZipHoldsTheFileAsItsOneEntry)
{
    TempFolder temp;
    std::string path = temp / "Note.txt";
    TempFolder::WriteFile(path + ".zip", "an older archive");
    TempFolder::WriteFile(path, "hello\r\n");
    CString strZip, strError;
    ASSERT_TRUE(CNoteMail::ZipFile(path.c_str(), strZip, strError)) << strError.GetString();
    EXPECT_EQ(path + ".zip", std::string(strZip));
    CZipArchive archive;
    archive.Open(strZip, CZipArchive::zipOpenReadOnly, 0);
    ASSERT_EQ(1, archive.GetNoEntries());
    ASSERT_TRUE(archive.ExtractFile(0, (temp / "out").c_str(), 65535));
    archive.Close();
    EXPECT_EQ("hello\r\n", TempFolder::ReadFile(temp / "out"));

    std::string missing = temp / "missing.txt";
    EXPECT_FALSE(CNoteMail::ZipFile(missing.c_str(), strZip, strError));
    EXPECT_NE(-1, strError.Find("missing.txt"));
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesA((missing + ".zip").c_str()));
}

// A mail that no mail program took is a failure with its cause, never a success.
TEST(NoteMail, NoMailLibraryIsAFailure)
{
    CString strSaved = CNoteMail::s_strLibrary;
    CNoteMail::s_strLibrary = "no-such-mail.dll";
    CString strError;
    EXPECT_FALSE(CNoteMail::Send("s", "b", CString(), strError));
    EXPECT_NE(-1, strError.Find("no-such-mail.dll"));
    CNoteMail::s_strLibrary = strSaved;
}

}  // namespace
