#include <gtest/gtest.h>
#include "framework/DomDocument.h"
#include "framework/HtmlEngine.h"
#include "framework/HtmlRef.h"

namespace
{
BOOL CALLBACK CountWindow(HWND, LPARAM lParam)
{
    ++*reinterpret_cast<int*>(lParam);
    return TRUE;
}

int ThreadWindows()
{
    int n = 0;
    ::EnumThreadWindows(::GetCurrentThreadId(), CountWindow, reinterpret_cast<LPARAM>(&n));
    return n;
}
}

// The tests' Wine runs without MSHTML: the probe says so without a window,
// and every document comes from the own DOM.
TEST(HtmlEngineTest, WithoutMshtmlTheProbeAnswersWithoutAWindowAndDocumentsAreOwnDom)
{
    int nWindows = ThreadWindows();
    EXPECT_FALSE(CHtmlEngine::IsMshtmlAvailable());
    EXPECT_EQ(nWindows, ThreadWindows());
    EXPECT_FALSE(CHtmlEngine::IsMshtmlAvailable());
    CHtmlRef<CHtmlEngineDocument> document(CHtmlEngine::CreateDocument());
    ASSERT_TRUE(document);
    EXPECT_NE(nullptr, dynamic_cast<CDomDocument*>(document.Get()));
}
