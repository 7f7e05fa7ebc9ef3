/*
 * Runs the folder, path, command-line and file-status helpers against real files on disk. Tests
 * built on the fixture have the same small tree set up before each of them, so one may delete,
 * lock or extend it freely; the expected listings and totals rest on its exact names and byte
 * counts. The path and command tests need no tree and run from tables of inputs. The listing
 * helpers add to the array they are given, so a test that reuses one empties it between calls.
 */
#include <gtest/gtest.h>
#include "app/FolderHelpers.h"
#include "support/TempFolder.h"

#include <string>
#include <vector>

namespace
{
// Copies the entries into standard strings, so that a whole listing can be compared, and printed
// on a mismatch, by one EXPECT_EQ.
std::vector<std::string> ToVector(const CStringArray& arr)
{
    std::vector<std::string> v;
    for (int i = 0; i < arr.GetSize(); i++)
        v.push_back(arr[i].GetString());
    return v;
}

// root\a.txt, root\B.txt, root\sub\b.txt, root\sub\deeper\c.txt
class FolderTree : public ::testing::Test
{
protected:
    // CreateDirectoryA makes only the last part of a path, so parents come before children and
    // folders before their files.
    void SetUp() override
    {
        // The tree sits one level below the temporary folder, so a test can delete all of it and
        // still check that its parent survives.
        root = folder / "root";
        ::CreateDirectoryA(root.c_str(), NULL);
        ::CreateDirectoryA((root + "\\sub").c_str(), NULL);
        ::CreateDirectoryA((root + "\\sub\\deeper").c_str(), NULL);
        // The four sizes add up to 5 + 1 + 3 + 0 = 9 bytes, the total the size and link tests
        // expect.
        TempFolder::WriteFile(root + "\\a.txt", "12345");
        // The capital tells byte order from case-blind order: 'B' is 66 and 'a' is 97, so B.txt
        // sorts before a.txt.
        TempFolder::WriteFile(root + "\\B.txt", "1");
        TempFolder::WriteFile(root + "\\sub\\b.txt", "123");
        TempFolder::WriteFile(root + "\\sub\\deeper\\c.txt", "");
    }

    TempFolder folder;
    std::string root;
};
}

TEST_F(FolderTree, ListsSortedInByteOrder)
{
    CStringArray files;
    // An entry already in the array has to survive, and is sorted together with the new ones.
    files.Add("C:\\kept");
    ASSERT_TRUE(GetAllFilesInThisFolderSorted(root.c_str(), files, TRUE, FALSE));
    std::vector<std::string> expected = {
        "C:\\kept",
        root + "\\B.txt",
        root + "\\a.txt",
        root + "\\sub",
        root + "\\sub\\b.txt",
        root + "\\sub\\deeper",
        root + "\\sub\\deeper\\c.txt",
    };
    // Where C:\kept belongs depends on the path of the temporary folder, so the expected list is
    // sorted as well.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(expected, ToVector(files));
}

TEST_F(FolderTree, ListingVariants)
{
    CStringArray files;
    // The trailing backslash must not be doubled in the names returned. Without recursion sub is
    // still listed, but nothing inside it.
    GetAllFilesInThisFolder((root + "\\").c_str(), files, FALSE, FALSE);
    std::vector<std::string> flat = ToVector(files);
    // This variant is compared without relying on the order in which entries are found.
    std::sort(flat.begin(), flat.end());
    EXPECT_EQ((std::vector<std::string>{root + "\\B.txt", root + "\\a.txt", root + "\\sub"}), flat);

    // A sub-folder's contents come before the sub-folder itself.
    files.RemoveAll();
    GetAllFilesInThisFolder((root + "\\sub").c_str(), files, TRUE, FALSE);
    std::vector<std::string> nested = ToVector(files);
    // Gives an entry's index, or the list's size if it is absent, so a lost c.txt fails the
    // comparison below.
    auto at = [&](const std::string& s) { return std::find(nested.begin(), nested.end(), s) - nested.begin(); };
    // The three are b.txt, deeper and c.txt; the folder the walk starts from is not listed.
    EXPECT_EQ(3u, nested.size());
    EXPECT_LT(at(root + "\\sub\\deeper\\c.txt"), at(root + "\\sub\\deeper"));

    files.RemoveAll();
    // TRUE as the last argument keeps folders only.
    GetAllFilesInThisFolderSorted(root.c_str(), files, TRUE, TRUE);
    EXPECT_EQ((std::vector<std::string>{root + "\\sub", root + "\\sub\\deeper"}), ToVector(files));

    files.RemoveAll();
    // A path that names a file yields that file alone.
    GetAllFilesInThisFolder((root + "\\a.txt").c_str(), files, TRUE, FALSE);
    EXPECT_EQ((std::vector<std::string>{root + "\\a.txt"}), ToVector(files));

    files.RemoveAll();
    GetAllFilesInThisFolder("", files, TRUE, FALSE);
    EXPECT_EQ(0, files.GetSize());
}

TEST_F(FolderTree, DeletesANestedFolder)
{
    EXPECT_TRUE(DeleteFolderOrFile(root.c_str()));
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesA(root.c_str()));
    // Deletion stops at the path given: the parent folder stays.
    EXPECT_NE(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesA(folder.Path().c_str()));
}

TEST_F(FolderTree, DeletesAFileAndToleratesMissingPaths)
{
    EXPECT_TRUE(DeleteFolderOrFile((root + "\\a.txt").c_str()));
    EXPECT_FALSE(FileExists((root + "\\a.txt").c_str()));
    EXPECT_TRUE(FileExists((root + "\\B.txt").c_str()));
    // A path that is not there counts as deleted, so callers need not check first. The same holds
    // for an empty path, which must not touch anything else.
    EXPECT_TRUE(DeleteFolderOrFile((root + "\\missing").c_str()));
    EXPECT_TRUE(DeleteFolderOrFile(""));
    EXPECT_TRUE(FileExists((root + "\\B.txt").c_str()));
}

TEST_F(FolderTree, ReportsAFileItCouldNotDelete)
{
    std::string locked = root + "\\sub\\b.txt";
    // Share mode 0 makes every other open of the file fail, including one for deletion, until this
    // handle is closed.
    HANDLE h = ::CreateFileA(locked.c_str(), GENERIC_READ, 0, NULL, OPEN_EXISTING, 0, NULL);
    ASSERT_NE(INVALID_HANDLE_VALUE, h);
    // One file that stays is enough to make the whole call report failure.
    EXPECT_FALSE(DeleteFolderOrFile(root.c_str()));
    ::CloseHandle(h);
    EXPECT_TRUE(FileExists(locked.c_str()));
    // The failure does not protect the other files: a.txt is gone although b.txt remains.
    EXPECT_FALSE(FileExists((root + "\\a.txt").c_str()));
}

TEST_F(FolderTree, MissingPathsAreNeitherFoldersNorFiles)
{
    std::string missing = root + "\\missing";
    CStringArray files;
    GetAllFilesInThisFolder(missing.c_str(), files, TRUE, FALSE);
    EXPECT_EQ(0, files.GetSize());
    // A missing path has size 0, the same answer as an empty file, so the size cannot tell whether
    // something exists.
    EXPECT_EQ(0u, GetSizeFolderOrFile(missing.c_str()));
    EXPECT_TRUE(DeleteFolderOrFile(missing.c_str()));
}

// A link inside the tree to a folder outside it: walks never go through it.
TEST_F(FolderTree, WalksNeverFollowAFolderLink)
{
    TempFolder outside;
    TempFolder::WriteFile(outside / "keep.txt", "outside");
    std::string link = root + "\\link";
    // looked up at run time: the program's headers target systems without it
    typedef BOOLEAN(WINAPI * CreateLink)(LPCSTR, LPCSTR, DWORD);
    // The function returns BOOLEAN, a single byte; declared as BOOL, the result would take in
    // undefined upper bytes. The step through void* avoids compiler warnings about casting between
    // unlike function types.
    CreateLink pfnCreateLink = reinterpret_cast<CreateLink>(
        reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleA("kernel32.dll"), "CreateSymbolicLinkA")));
    const DWORD kDirectoryLink = 1;
    // Cuts the last character, which relies on Path() ending in a separator.
    std::string target = outside.Path().substr(0, outside.Path().size() - 1);
    // Wine reports success without making the link
    if (!pfnCreateLink || !pfnCreateLink(link.c_str(), target.c_str(), kDirectoryLink) ||
        !FileExists(link + "\\keep.txt"))
        GTEST_SKIP() << "no folder links here";

    CStringArray files;
    GetAllFilesInThisFolder(root.c_str(), files, TRUE, FALSE);
    // Only what lies behind the link is ruled out here; the link's own name may be listed.
    for (const std::string& name : ToVector(files))
        EXPECT_EQ(std::string::npos, name.find("keep.txt")) << name;
    // Following the link would add the 7 bytes of "outside" and give 16.
    EXPECT_EQ(9u, GetSizeFolderOrFile(root.c_str()));

    // The link itself has to be removed, since a folder that is not empty cannot be, but its
    // target must keep its contents.
    EXPECT_TRUE(DeleteFolderOrFile(root.c_str()));
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesA(root.c_str()));
    EXPECT_EQ("outside", TempFolder::ReadFile(outside / "keep.txt"));
}

TEST_F(FolderTree, Sizes)
{
    EXPECT_EQ(9u, GetSizeFolderOrFile(root.c_str()));
    EXPECT_EQ(5u, GetSizeFolderOrFile((root + "\\a.txt").c_str()));
    // TRUE asks for the short form; 9 bytes is too little to be shown in Kb.
    EXPECT_STREQ("9 bytes", FormatFolderSize(root.c_str(), TRUE));
    TempFolder::WriteFile(root + "\\big.bin", std::string(2048, 'x'));
    // 9 + 2048 = 2057 bytes, and 2057 / 1024 = 2.0088, shown with three decimals.
    EXPECT_STREQ("2.009 Kb", FormatFolderSize(root.c_str(), TRUE));
    EXPECT_STREQ("2.009 Kb (2057 bytes)", FormatFolderSize(root.c_str(), FALSE));
    ULONGLONG size = 0;
    EXPECT_TRUE(GetFileSize64((root + "\\big.bin").c_str(), size));
    EXPECT_EQ(2048u, size);
}

TEST_F(FolderTree, FileExistsIsFalseForFoldersAndEmptyPaths)
{
    EXPECT_FALSE(FileExists(root.c_str()));
    EXPECT_FALSE(FileExists(""));
    EXPECT_FALSE(FileExists((root + "\\nothing.txt").c_str()));
}

TEST_F(FolderTree, TextFileLines)
{
    // Each line comes back ending in CR LF, whether it ended in CR LF, a lone LF or nothing, and
    // the 3000-character line must not be split.
    TempFolder::WriteFile(root + "\\lines.txt", "one\r\n" + std::string(3000, 'L') + "\nlast");
    EXPECT_EQ("one\r\n" + std::string(3000, 'L') + "\r\nlast\r\n",
              ReadTextFileLines((root + "\\lines.txt").c_str()).GetString());
    // A missing file is reported as text. A file holding just these words would differ by its line
    // ending.
    EXPECT_STREQ("No file", ReadTextFileLines((root + "\\none.txt").c_str()));
}

TEST_F(FolderTree, FolderOfPath)
{
    // A path without a closing backslash is looked up on disk: sub is a folder and gains one,
    // while a.txt is cut back to its parent. Paths that do not exist go by their text alone, up to
    // the last backslash, and doubled closing backslashes become one.
    struct Case
    {
        std::string path;
        std::string folder;
    } cases[] = {
        {root + "\\sub\\\\", root + "\\sub\\"},
        {root + "\\sub", root + "\\sub\\"},
        {root + "\\a.txt", root + "\\"},
        {"C:\\missing\\", "C:\\missing\\"},
        {"C:\\missing\\x.txt", "C:\\missing\\"},
        {"nothing", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.path);
        CString path = c.path.c_str();
        // The path is rewritten in place.
        GetFolderOfPath(path);
        EXPECT_EQ(c.folder, path.GetString());
    }
}

TEST(FolderHelpers, PathParts)
{
    // A path ending in a backslash has no file part, and the file name helper then returns it
    // whole. Only the last dot starts an extension, so a.tar.gz gives gz, and a closing dot gives
    // none.
    struct Case
    {
        const char* path;
        const char* fileName;
        const char* folder;
        const char* extension;
    } cases[] = {
        {"C:\\a\\b.txt", "b.txt", "C:\\a\\", "txt"},
        {"C:\\a\\", "C:\\a\\", "C:\\a\\", ""},
        {"b.txt", "b.txt", "", "txt"},
        {"a.tar.gz", "a.tar.gz", "", "gz"},
        {"name.", "name.", "", ""},
        {"name", "name", "", ""},
        {"", "", "", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.path);
        EXPECT_STREQ(c.fileName, GetFileNameFromPath(c.path));
        EXPECT_STREQ(c.folder, GetFolderFromPath(c.path));
        EXPECT_STREQ(c.extension, GetFileExtension(c.path));
    }
    EXPECT_STREQ(".gz", GetExtensionWithDot("a.tar.gz"));
    EXPECT_STREQ("", GetExtensionWithDot("name"));
}

TEST(FolderHelpers, DriveRoots)
{
    // Accepted is a capital letter, a colon and one or more backslashes with nothing after them.
    EXPECT_TRUE(IsDriveRoot("Z:\\"));
    EXPECT_TRUE(IsDriveRoot("C:\\\\"));
    EXPECT_FALSE(IsDriveRoot("z:\\"));
    EXPECT_FALSE(IsDriveRoot("C:"));
    EXPECT_FALSE(IsDriveRoot("C:\\x"));
}

TEST(FolderHelpers, CommandTexts)
{
    // The text is cut in place at the first blank after the program, once outer blanks are gone. A
    // quoted program may contain blanks and keeps its quotes.
    struct Case
    {
        const char* command;
        const char* stripped;
    } cases[] = {
        {"  C:\\tools\\app.exe /x  ", "C:\\tools\\app.exe"},
        {"\"C:\\My Tools\\app.exe\" \"%1\"", "\"C:\\My Tools\\app.exe\""},
        {"notepad.exe file.txt", "notepad.exe"},
        {"   ", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.command);
        CString command = c.command;
        StripArguments(command);
        EXPECT_STREQ(c.stripped, command);
    }
    // The blanks left by the quotes are trimmed with the outer ones; the inner blank stays.
    CString quoted = " \"a b\" ";
    QuotesToBlanks(quoted);
    EXPECT_STREQ("a b", quoted);
}

TEST(FolderHelpers, ProgramAndSystemFolders)
{
    CString app = GetAppFolder();
    // Must stop the test on failure: an empty string would make the index below -1.
    ASSERT_FALSE(app.IsEmpty());
    // The closing backslash lets callers append a file name directly.
    EXPECT_EQ('\\', app[app.GetLength() - 1]);
    EXPECT_FALSE(GetTempFolderPath().IsEmpty());
    EXPECT_FALSE(GetComputerNameText().IsEmpty());
}

TEST_F(FolderTree, FileStatusByName)
{
    CFileStatus64 status;
    // The stored name is the resolved one, with sub\.. folded away.
    ASSERT_TRUE(GetFileStatusByName((root + "\\sub\\..\\a.txt").c_str(), status));
    EXPECT_STREQ((root + "\\a.txt").c_str(), status.m_strFullName);
    EXPECT_EQ(5u, status.m_nSize);
    EXPECT_EQ(0u, status.m_dwAttributes & FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(0u, status.m_dwAttributes & FILE_ATTRIBUTE_DIRECTORY);
    // A FILETIME is split into two 32-bit halves, so a time counts as filled in when either is not
    // zero.
    EXPECT_NE(0u, status.m_ftModified.dwLowDateTime | status.m_ftModified.dwHighDateTime);
    EXPECT_NE(0u, status.m_ftCreated.dwLowDateTime | status.m_ftCreated.dwHighDateTime);
    EXPECT_NE(0u, status.m_ftAccessed.dwLowDateTime | status.m_ftAccessed.dwHighDateTime);

    // "normal" never shows; read-only does
    ::SetFileAttributesA((root + "\\B.txt").c_str(), FILE_ATTRIBUTE_NORMAL);
    ASSERT_TRUE(GetFileStatusByName((root + "\\B.txt").c_str(), status));
    EXPECT_EQ(0u, status.m_dwAttributes & (FILE_ATTRIBUTE_NORMAL | FILE_ATTRIBUTE_READONLY));
    ::SetFileAttributesA((root + "\\B.txt").c_str(), FILE_ATTRIBUTE_READONLY);
    ASSERT_TRUE(GetFileStatusByName((root + "\\B.txt").c_str(), status));
    EXPECT_EQ((DWORD)FILE_ATTRIBUTE_READONLY, status.m_dwAttributes & (FILE_ATTRIBUTE_NORMAL | FILE_ATTRIBUTE_READONLY));
    ::SetFileAttributesA((root + "\\B.txt").c_str(), FILE_ATTRIBUTE_NORMAL);

    ASSERT_TRUE(GetFileStatusByName((root + "\\sub").c_str(), status));
    EXPECT_NE(0u, status.m_dwAttributes & FILE_ATTRIBUTE_DIRECTORY);

    CFileStatus64 untouched;
    // A marker value: a failed query must leave the caller's size as it was.
    untouched.m_nSize = 77;
    EXPECT_FALSE(GetFileStatusByName((root + "\\nothing.txt").c_str(), untouched));
    EXPECT_FALSE(GetFileStatusByName("", untouched));
    EXPECT_EQ(77u, untouched.m_nSize);
}

// A file past 4 GB (sparse: only its length is set) and a position beyond 32 bits.
TEST_F(FolderTree, LengthAndPositionBeyondFourGigabytes)
{
    // A length cut to 32 bits would come out as 12345.
    const ULONGLONG nBig = 0x100000000ull + 12345;
    std::string path = root + "\\big.bin";
    {
        // The inner block closes the file before it is queried by name.
        CFile file(path.c_str(), CFile::modeCreate | CFile::modeReadWrite);
        EXPECT_EQ(0u, GetFileLength64(file));
        file.SetLength(nBig);
        EXPECT_EQ(nBig, GetFileLength64(file));
        // Writing 3 bytes from 5 before the end stops 2 short of it, so the position moves but the
        // length does not.
        file.Seek(nBig - 5, CFile::begin);
        EXPECT_EQ(nBig - 5, GetFilePosition64(file));
        file.Write("abc", 3);
        EXPECT_EQ(nBig - 2, GetFilePosition64(file));
    }
    ULONGLONG nSize = 0;
    EXPECT_TRUE(GetFileSize64(path.c_str(), nSize));
    EXPECT_EQ(nBig, nSize);
    CFileStatus64 status;
    ASSERT_TRUE(GetFileStatusByName(path.c_str(), status));
    EXPECT_EQ(nBig, status.m_nSize);
    ::DeleteFileA(path.c_str());
}

TEST(FileQueries, AFailedQueryThrowsTheFileException)
{
    CFile closed;
    // Both functions have the same signature, which lets one list hold their addresses.
    for (auto query : { &GetFileLength64, &GetFilePosition64 }) {
        bool bThrown = false;
        try {
            query(closed);
        } catch (CFileException* e) {
            bThrown = true;
            // The exception arrives as a pointer that the catcher must release through Delete();
            // EXPECT_THROW would leak it.
            e->Delete();
        }
        EXPECT_TRUE(bThrown);
    }
}

namespace
{
// Another program saving the same file at the same moment holds its temporary open, shared with
// no one: this program's save takes all the same, whole, and leaves no temporary of its own.
TEST(ReplaceFileBytes, TakesWhileAnotherProgramSavesTheSameFile)
{
    TempFolder folder;
    const std::string path = folder / "settings.ini";
    TempFolder::WriteFile(path, "old");
    // With this name taken and locked, the save has to manage without it.
    HANDLE hOther = ::CreateFileA((path + ".new").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, hOther);
    EXPECT_TRUE(ReplaceFileBytes(path.c_str(), "new\r\nlines\r\n"));
    ::CloseHandle(hOther);
    EXPECT_EQ("new\r\nlines\r\n", TempFolder::ReadFile(path));
    // The .new file left here is the one created above for the other program.
    EXPECT_EQ((std::vector<std::string>{ "settings.ini", "settings.ini.new" }), TempFolder::FilesIn(folder.Path()));
}
}
