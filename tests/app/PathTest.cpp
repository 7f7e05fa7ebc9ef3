/*
 * Checks how CPath takes a path apart into drive, directory, title, extension and arguments, and
 * puts it together again. Most tests run a table of inputs with the expected parts. The
 * constructor's second argument makes the last name a folder, and its third splits command line
 * arguments off the path. The later tests cover the slash helpers, the change between relative and
 * absolute paths, and assignment.
 */
#include <gtest/gtest.h>
#include "app/Path.h"

#include <string>

TEST(Path, SplitsAndJoins)
{
    // The extension starts at the last dot and keeps it: "file.tar.gz" gives "file.tar" and ".gz".
    // Forward slashes become backslashes and enclosing quotes are dropped. A network path has no
    // drive; its server and share belong to the directory.
    struct Case
    {
        const char* path;
        const char* drive;
        const char* directory;
        const char* title;
        const char* extension;
        const char* fileName;
        const char* joined;
        bool relative;
    } cases[] = {
        {"D:\\Notes\\file.vlm", "D:", "\\Notes\\", "file", ".vlm", "file.vlm", "D:\\Notes\\file.vlm", false},
        {"Notes/sub/file.tar.gz", "", "Notes\\sub\\", "file.tar", ".gz", "file.tar.gz", "Notes\\sub\\file.tar.gz",
         true},
        {"C:\\dir\\README", "C:", "\\dir\\", "README", "", "README", "C:\\dir\\README", false},
        {"C:\\dir\\sub\\", "C:", "\\dir\\sub\\", "", "", "", "C:\\dir\\sub\\", false},
        {"C:\\dir\\.hidden", "C:", "\\dir\\", "", "", "", "C:\\dir\\", false},
        {"\"C:\\My Notes\\a b.txt\"", "C:", "\\My Notes\\", "a b", ".txt", "a b.txt", "C:\\My Notes\\a b.txt", false},
        {"file.txt", "", "", "file", ".txt", "file.txt", "file.txt", false},
        {"\\\\server\\share\\x.doc", "", "\\\\server\\share\\", "x", ".doc", "x.doc", "\\\\server\\share\\x.doc",
         false},
        {"", "", "", "", "", "", "", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.path);
        CPath path(c.path);
        EXPECT_STREQ(c.drive, path.GetDrive());
        EXPECT_STREQ(c.directory, path.GetDir());
        EXPECT_STREQ(c.title, path.GetFileTitle());
        EXPECT_STREQ(c.extension, path.GetExtension());
        EXPECT_STREQ(c.fileName, path.GetFileName());
        EXPECT_STREQ(c.joined, path.GetPath());
        EXPECT_STREQ(std::string(c.drive).append(c.directory).c_str(), path.GetLocation());
        EXPECT_EQ(c.relative, !!path.IsRelativePath());
        // With TRUE as the second argument the text comes back as it was passed in, quotes and
        // forward slashes included.
        EXPECT_STREQ(c.path, path.GetPath(FALSE, TRUE));
    }
}

TEST(Path, LongPathIsSplitWhole)
{
    // Both names are longer than MAX_PATH, which is 260, so a split through buffers of that size
    // would cut them.
    std::string dir = "C:\\" + std::string(300, 'd') + "\\";
    std::string title(300, 't');
    CPath path((dir + title + ".txt").c_str());
    // The first two characters are the drive, which GetDir leaves out.
    EXPECT_EQ(dir.substr(2), path.GetDir().GetString());
    EXPECT_EQ(title, path.GetFileTitle().GetString());
    EXPECT_STREQ("txt", path.GetExtName());
}

TEST(Path, DirectoryParts)
{
    // Leading backslashes make no empty parts, so for a network path part 0 is the server and part
    // 1 the share.
    struct Case
    {
        const char* path;
        std::vector<std::string> parts;
    } cases[] = {
        {"C:\\a\\b\\f.txt", {"a", "b"}},
        {"a\\b\\f.txt", {"a", "b"}},
        {"\\a\\f.txt", {"a"}},
        {"\\\\server\\share\\f.txt", {"server", "share"}},
        {"f.txt", {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.path);
        CPath path(c.path);
        ASSERT_EQ((int)c.parts.size(), path.GetDirCount());
        for (size_t i = 0; i < c.parts.size(); i++)
            EXPECT_EQ(c.parts[i], path.GetDir((int)i).GetString());
        // The index just past the last part gives an empty text.
        EXPECT_STREQ("", path.GetDir((int)c.parts.size()));
    }
}

// Without the flag "Archive" would be the title; with it the name joins the directory and gains a
// closing backslash.
TEST(Path, FolderFlagTakesTheLastName)
{
    CPath folder("C:\\Notes\\Archive", TRUE);
    EXPECT_STREQ("\\Notes\\Archive\\", folder.GetDir());
    EXPECT_STREQ("", folder.GetFileTitle());
    EXPECT_STREQ("C:\\Notes\\Archive\\", folder.GetPath());
}

TEST(Path, ArgumentsWithQuotesAndBlanks)
{
    struct Argument
    {
        std::string name;
        std::string value;
    };
    // A switch takes the next word as its value unless that word is a switch too. In the first row
    // a is followed by -b and stays empty, b takes "x y", and c is left as a value without a name.
    // When rebuilt, a value is quoted only if it holds a blank.
    struct Case
    {
        const char* commandLine;
        const char* program;
        std::vector<Argument> arguments;
        const char* rebuilt;
    } cases[] = {
        {"C:\\app.exe /a -b \"x y\" c", "C:\\app.exe", {{"a", ""}, {"b", "x y"}, {"", "c"}}, "/a -b \"x y\" c"},
        {"\"C:\\Program Files\\app.exe\" file.vlm", "C:\\Program Files\\app.exe", {{"", "file.vlm"}}, "file.vlm"},
        {"app.exe   -x   1   /y", "app.exe", {{"x", "1"}, {"y", ""}}, "-x 1 /y"},
        {"app.exe \"C:\\My Notes\\n.vlm\"", "app.exe", {{"", "C:\\My Notes\\n.vlm"}}, "\"C:\\My Notes\\n.vlm\""},
        {"app.exe /open \"unclosed", "app.exe", {{"open", ""}}, "/open"},
        {"app.exe", "app.exe", {}, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.commandLine);
        CPath path(c.commandLine, FALSE, TRUE);
        EXPECT_STREQ(c.program, path.GetPath());
        ASSERT_EQ((int)c.arguments.size(), path.GetArgCount());
        for (size_t i = 0; i < c.arguments.size(); i++)
        {
            EXPECT_EQ(c.arguments[i].name, path.GetArgument((int)i, TRUE).GetString());
            EXPECT_EQ(c.arguments[i].value, path.GetArgument((int)i, FALSE).GetString());
        }
        EXPECT_STREQ("", path.GetArgument((int)c.arguments.size(), FALSE));
        // Rebuilt from the parsed arguments once the text is invalidated.
        path.SetArgument("zz", "");
        // Adding and removing the same argument leaves the list as it was but forces the text to
        // be made again. Extra blanks vanish: "-x   1   /y" becomes "-x 1 /y".
        path.RemoveArgument(path.FindArgument("zz"));
        EXPECT_STREQ(c.rebuilt, path.GetArgument(-1));
        CString joined = path.GetPath(TRUE);
        // Without arguments no blank may follow the program.
        EXPECT_STREQ(*c.rebuilt ? (std::string(c.program) + " " + c.rebuilt).c_str() : c.program, joined);
    }
}

TEST(Path, FindSetAndRemoveArguments)
{
    CPath path("app.exe /Lang en -v", FALSE, TRUE);
    // The search ignores case and the prefix character, so "-LANG" finds "/Lang". A prefix without
    // a name finds nothing.
    EXPECT_EQ(0, path.FindArgument("-LANG"));
    EXPECT_EQ(1, path.FindArgument("v"));
    EXPECT_EQ(-1, path.FindArgument("/"));
    EXPECT_EQ(-1, path.FindArgument("missing"));
    // An argument that exists keeps its place, prefix and spelling and only gets the new value; an
    // unknown one is added at the end.
    path.SetArgument("lang", "de fr");
    path.SetArgument("-new", "1");
    EXPECT_STREQ("/Lang \"de fr\" -v -new 1", path.GetArgument(-1));
    path.RemoveArgument(1);
    // An index beyond the list is ignored.
    path.RemoveArgument(7);
    EXPECT_STREQ("/Lang \"de fr\" -new 1", path.GetArgument(-1));

    CPath::CArgument argument;
    // Both prefix characters are taken off the name, and the last one is kept as the prefix.
    argument.SetName("/-both");
    EXPECT_EQ('-', argument.GetPrefix());
    EXPECT_STREQ("both", argument.GetName());
}

TEST(Path, TrailingSlashes)
{
    EXPECT_STREQ("a\\", AddTrailingSlash("a"));
    EXPECT_STREQ("a/", AddTrailingSlash("a", TRUE));
    EXPECT_STREQ("a/", AddTrailingSlash("a/"));
    // An empty path stays empty; a lone slash would turn it into the root folder.
    EXPECT_STREQ("", AddTrailingSlash(""));
    // Only one slash is removed per call.
    EXPECT_STREQ("a\\", RemoveTrailingSlash("a\\\\"));
    EXPECT_STREQ("a", RemoveTrailingSlash("a/"));
}

TEST(Path, RelativeAndAbsoluteForms)
{
    CPath relative("..\\docs\\a.txt");
    // The base is taken as a folder: ".." drops "app", which leaves C:\work for docs\a.txt.
    EXPECT_STREQ("C:\\work\\docs\\a.txt", relative.GetAbsolutePath("C:\\work\\app"));
    EXPECT_STREQ("", relative.GetAbsolutePath(""));
    // Each conversion wants the opposite kind of path: a relative one has no relative form here,
    // and below an absolute one has no absolute form. Both give an empty text.
    EXPECT_STREQ("", relative.GetRelativePath("C:\\work"));

    CPath absolute("C:\\work\\docs\\a.txt");
    EXPECT_STREQ("", absolute.GetAbsolutePath("C:\\x"));
    EXPECT_STREQ("docs\\a.txt", absolute.GetRelativePath("C:\\work"));
    // C:\work is common to both, and the one folder left in the base, "app", costs one "..".
    EXPECT_STREQ("..\\docs\\a.txt", absolute.GetRelativePath("C:\\work\\app"));
}

TEST(Path, CopiesEveryPart)
{
    CPath original("C:\\a\\b.txt /x 1", FALSE, TRUE);
    CPath copy;
    // Assigns to an object that already exists, so the arguments must be carried over along with
    // the path.
    copy = original;
    EXPECT_STREQ("C:\\a\\b.txt /x 1", copy.GetPath(TRUE));
    EXPECT_STREQ("1", copy.GetArgument(0));
    EXPECT_STREQ("C:\\a\\b.txt", (LPCSTR)copy);
}
