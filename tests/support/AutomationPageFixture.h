#pragma once
// A browser control in a window, opening the pages of tests/data/automation.
#include <gtest/gtest.h>
#include <functional>
#include <map>
#include <string>
#include <vector>
#include "editors/HtmlCtrl.h"
#include "framework/DomDocument.h"
#include "framework/HtmlRef.h"
#include "unreferenced/ElementActions.h"
#include "unreferenced/ElementLookup.h"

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
    // What was done to the page's elements since the last call, as "click INPUT q|", then
    // in its frames with their frame numbers, as "1: click INPUT fsend|". Asking loads the frames.
    std::string NewActions()
    {
        std::string text;
        CHtmlRef<CHtmlEngineDocument> page(ctrl.GetPageDocument());
        AppendNewActions(page.Get(), -1, text);
        WalkFrames(&ctrl, [&](IWebBrowser2* pFrame, int nFrame) {
            CHtmlRef<CHtmlEngineDocument> document(GetDocument2(&ctrl, pFrame));
            AppendNewActions(document.Get(), nFrame, text);
            return FALSE;
        });
        return text;
    }
    std::map<int, size_t> actionsSeen;  // by frame number, -1 for the page
    void AppendNewActions(CHtmlEngineDocument* pPage, int nFrame, std::string& text)
    {
        CDomDocument* pDocument = dynamic_cast<CDomDocument*>(pPage);
        size_t& nSeen = actionsSeen[nFrame];
        for (size_t i = pDocument ? nSeen : 0; pDocument && i < pDocument->Actions().size(); ++i)
        {
            if (nFrame >= 0)
                text += std::to_string(nFrame) + ": ";
            for (wchar_t c : pDocument->Actions()[i] + L"|")
                text += static_cast<char>(c);
        }
        nSeen = pDocument ? pDocument->Actions().size() : 0;
    }
    void Open(const char* pszPage)
    {
        actionsSeen.clear();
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
        // The page holds the focused element and its loaded frames: one element is focused and
        // the frames are loaded (NewActions) before the counts start.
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
    // The value of the element of that name in frame number nFrame, "(none)" without one.
    CString FrameValue(int nFrame, const char* pszName)
    {
        CString strValue = "(no frame)";
        InFrame(p, nFrame, [&](IWebBrowser2* pFrame) {
            CHtmlRef<CHtmlNode> element(GetElementByName(p, pszName, CHtmlNode::elementAny, pFrame));
            strValue = element ? TextProperty(element.Get(), L"value") : CString("(none)");
        });
        return strValue;
    }
    CHtmlCtrl* p = &ctrl;
};
