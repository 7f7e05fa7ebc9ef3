#include <gtest/gtest.h>
#include "app/BasedApp.h"
#include "support/TempFolder.h"

namespace {

TEST(StartupDocument, RecentEntryGetsTheExtensionOnlyWhenItLacksIt)
{
    TempFolder folder;
    std::string upper = folder / "Notes.VLM";
    std::string bare = folder / "Notes";
    TempFolder::WriteFile(upper, "x");
    TempFolder::WriteFile(bare, "x");
    struct Case
    {
        std::string recent, expected;
    } cases[] = {
        { "", "" },
        { upper, upper },                               // an existing file as it is
        { bare, bare },
        { folder / "Gone.Vlm", folder / "Gone.Vlm" },   // has the extension in any case
        { folder / "Gone", folder / "Gone.vlm" },
        { folder / "vlm notes", folder / "vlm notes.vlm" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(CString(c.expected.c_str()), CBasedApp::StartupDocumentPath(c.recent.c_str(), "vlm")) << c.recent;
}

TEST(BackupCopy, CopiesUnderTheSameNameAndReportsFailure)
{
    TempFolder folder;
    std::string doc = folder / "Doc.vlm";
    TempFolder::WriteFile(doc, "document bytes");
    ::CreateDirectoryA((folder / "backup").c_str(), nullptr);
    CString error;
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
