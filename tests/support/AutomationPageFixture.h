#pragma once
// A browser control in a window, opening the pages of tests/data/automation.
#include <gtest/gtest.h>
#include <functional>
#include <string>
#include <vector>
#include "editors/HtmlCtrl.h"
#include "framework/DomDocument.h"
#include "framework/HtmlRef.h"

class AutomationPageFixture : public ::testing::Test
{
protected:
    CWnd parent;
    CHtmlCtrl ctrl;
    void SetUp() override
    {
        ASSERT_TRUE(parent.CreateEx(0, nullptr, "page", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 600, 400, nullptr,
                                    nullptr));
        ASSERT_TRUE(ctrl.Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(5, 5, 580, 350), &parent, 1622, nullptr,
                                TRUE, TRUE));
    }
    void TearDown() override { parent.DestroyWindow(); }
    // What was done to the page's elements since the last call, as "click INPUT q|".
    std::string NewActions()
    {
        CHtmlRef<CHtmlEngineDocument> page(ctrl.GetPageDocument());
        CDomDocument* pDocument = dynamic_cast<CDomDocument*>(page.Get());
        std::string text;
        for (size_t i = pDocument ? nActionsSeen : 0; pDocument && i < pDocument->Actions().size(); ++i)
            for (wchar_t c : pDocument->Actions()[i] + L"|")
                text += static_cast<char>(c);
        nActionsSeen = pDocument ? pDocument->Actions().size() : 0;
        return text;
    }
    size_t nActionsSeen = 0;
    void Open(const char* pszPage)
    {
        nActionsSeen = 0;
        ctrl.Navigate2((std::string("Z:") + VELMORA_SOURCE_DIR + "/tests/data/automation/" + pszPage).c_str());
    }
};

// One call of a worker: its result, what it wrote into the caller's text (preset
// "-"), and what it did to the page.
struct WorkerCase
{
    const char* pszCall;
    std::function<BOOL(CString& strOut)> call;
    BOOL bResult;
    const char* pszOut;
    const char* pszActions;
};

inline CString NumberText(int n)
{
    CString s;
    s.Format("%d", n);
    return s;
}

// A page opened, and rows of worker calls run on it; after each row the own DOM
// holds as many references as before.
class WorkerPageFixture : public AutomationPageFixture
{
protected:
    void OpenForWorkers(const char* pszPage)
    {
        Open(pszPage);
        // The page holds the focused element: one is focused before the counts start.
        CHtmlRef<CHtmlEngineDocument> page(ctrl.GetPageDocument());
        CHtmlRef<CHtmlNodeList> all(page->GetAllElements());
        CHtmlRef<CHtmlNode> first(all->Item(0));
        first->FocusElement();
        NewActions();
    }
    void Run(const std::vector<WorkerCase>& cases)
    {
        for (const auto& c : cases)
        {
            const long nReferences = CDomNode::LiveReferences();
            CString strOut = "-";
            EXPECT_EQ(c.bResult, c.call(strOut)) << c.pszCall;
            EXPECT_STREQ(c.pszOut, strOut) << c.pszCall;
            EXPECT_EQ(c.pszActions, NewActions()) << c.pszCall;
            EXPECT_EQ(nReferences, CDomNode::LiveReferences()) << c.pszCall;
        }
    }
    CHtmlCtrl* p = &ctrl;
};
