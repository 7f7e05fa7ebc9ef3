/*
 * Checks how a program start learns of an earlier one through a named mapping, and how a file path
 * is read from a WM_COPYDATA block. Several CInstanceChecker objects of one name, all in this
 * process, play the successive starts. They share the global g_hInstanceMapping, which lasts
 * beyond a checker until a CInstanceMappingCloser has run.
 */
#include <gtest/gtest.h>
#include <windows.h>
#include "app/InstanceChecker.h"

namespace {

class InstanceCheckerTest : public ::testing::Test
{
protected:
    // Runs after a failed ASSERT too, so a mapping left in the global cannot make the next test's
    // first checker find a previous instance.
    ~InstanceCheckerTest() override
    {
        CInstanceMappingCloser closer;  // the program's exit step
    }
    CString name = "VelmoraInstanceTest";
};

TEST_F(InstanceCheckerTest, TheFirstInstancePublishesItsWindowForTheNext)
{
    CInstanceChecker first(name);
    EXPECT_EQ(CString("CInstanceChecker_MMF_VelmoraInstanceTest"), first.GetMappingName());
    EXPECT_FALSE(first.PreviousInstanceRunning());
    // a handle that is not a window is handed back but not activated
    HWND hFake = (HWND)(DWORD_PTR)0x1234;
    ASSERT_TRUE(first.TrackFirstInstanceRunning(hFake));
    EXPECT_NE(nullptr, g_hInstanceMapping);

    CInstanceChecker second(name);
    ASSERT_TRUE(second.PreviousInstanceRunning());
    EXPECT_FALSE(second.TrackFirstInstanceRunning(nullptr));
    CInstanceChecker third(name);
    ASSERT_TRUE(third.PreviousInstanceRunning());
    EXPECT_EQ(hFake, third.ActivatePreviousInstance());
    EXPECT_EQ(nullptr, third.ActivatePreviousInstance());  // the opened block was closed
}

TEST_F(InstanceCheckerTest, AfterTheFirstEndsTheNextIsFirstAgain)
{
    {
        CInstanceChecker first(name);
        ASSERT_TRUE(first.TrackFirstInstanceRunning(nullptr));
        CInstanceMappingCloser closer;
    }
    EXPECT_EQ(nullptr, g_hInstanceMapping);
    CInstanceChecker next(name);
    EXPECT_FALSE(next.PreviousInstanceRunning());
    EXPECT_EQ(nullptr, next.ActivatePreviousInstance());
}

TEST(HandedOverFile, OnlyOurDataCarriesAPath)
{
    char path[] = "C:\\Notes\\a.vlm";
    COPYDATASTRUCT ours = { kOpenFileCopyData, sizeof(path), path };
    COPYDATASTRUCT other = { 1, sizeof(path), path };
    // The length of 5 ends inside the path with no null after it: only C, colon, backslash, N and
    // o may be read, giving "C:\No".
    COPYDATASTRUCT unterminated = { kOpenFileCopyData, 5, path };
    CString s;
    EXPECT_TRUE(GetHandedOverFile(&ours, s));
    EXPECT_EQ(CString(path), s);
    EXPECT_FALSE(GetHandedOverFile(&other, s));
    EXPECT_TRUE(GetHandedOverFile(&unterminated, s));
    EXPECT_EQ(CString("C:\\No"), s);
    EXPECT_FALSE(GetHandedOverFile(nullptr, s));
}

}  // namespace
