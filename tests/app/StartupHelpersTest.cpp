/*
 * Two static helpers of the app class are checked here: one completes the path of a recent
 * document, the other copies a document into a folder. The copy runs on real files in a temporary
 * folder.
 */
#include <gtest/gtest.h>
#include "app/BasedApp.h"
#include "support/TempFolder.h"

namespace {

// The search for the word is case-sensitive and covers the whole path, and the word is appended as
// it stands, so an empty entry becomes just "vlm".
TEST(StartupDocument, RecentEntryGetsTheExtensionWordOnlyWhenItLacksIt)
{
    struct Case
    {
        const char* recent;
        const char* expected;
    } cases[] = {
        { "", "vlm" },
        { "C:\\Notes\\Notes.vlm", "C:\\Notes\\Notes.vlm" },
        { "C:\\vlm notes\\Notes.txt", "C:\\vlm notes\\Notes.txt" },  // the word anywhere
        { "C:\\Notes\\Notes.VLM", "C:\\Notes\\Notes.VLMvlm" },        // in its case only
        { "C:\\Notes\\Notes", "C:\\Notes\\Notesvlm" },                // no dot is added
    };
    for (const Case& c : cases)
        EXPECT_STREQ(c.expected, CBasedApp::StartupDocumentPath(c.recent, "vlm")) << c.recent;
}

TEST(BackupCopy, CopiesUnderTheSameNameAndReportsFailure)
{
    TempFolder folder;
    std::string doc = folder / "Doc.vlm";
    TempFolder::WriteFile(doc, "document bytes");
    ::CreateDirectoryA((folder / "backup").c_str(), nullptr);
    CString error;
    // The target folder may end in a backslash or not. Deleting the earlier copy first makes each
    // pass prove its own.
    for (const std::string& target : { folder / "backup", folder / "backup\\" }) {
        ::DeleteFileA((folder / "backup\\Doc.vlm").c_str());
        ASSERT_TRUE(CBasedApp::CopyFileToFolder(doc.c_str(), target.c_str(), error)) << (const char*)error;
        EXPECT_EQ("document bytes", TempFolder::ReadFile(folder / "backup\\Doc.vlm"));
    }
    EXPECT_FALSE(CBasedApp::CopyFileToFolder(doc.c_str(), (folder / "missing folder").c_str(), error));
    EXPECT_NE(-1, error.Find("Unable to copy"));
    EXPECT_FALSE(CBasedApp::CopyFileToFolder((folder / "none.vlm").c_str(), (folder / "backup").c_str(), error));
}

}  // namespace
