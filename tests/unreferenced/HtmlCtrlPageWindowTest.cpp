/*
 * Checks what CHtmlCtrl gives when its page is shown by the own display and no browser is behind
 * it. Title and body come from the loaded page, while cookies, scripts and scrolling fail with
 * defined empty results. The last test creates the control in the place of a static child window,
 * once with host handlers and once without, and loads a page into each.
 */
#include <gtest/gtest.h>
#include "support/AutomationPageFixture.h"
#include "framework/OccManager.h"

namespace
{
using HtmlCtrlPageWindowTest = AutomationPageFixture;
}

TEST_F(HtmlCtrlPageWindowTest, ThePageAsTheOwnDisplayHasIt)
{
    EXPECT_STREQ("", ctrl.GetTitle());  // before a page
    Open("report.htm");
    EXPECT_STREQ("a & \"b\"", ctrl.GetTitle());
    EXPECT_STREQ("", ctrl.GetSelectionText(FALSE));  // nothing selected
    EXPECT_STREQ("", ctrl.GetSelectionText(TRUE));
    // No layout here: no scroll size and nothing to scroll.
    EXPECT_EQ(CSize(-1, -1), ctrl.GetPageSize());
    EXPECT_EQ(-1, ctrl.GetPageWidth());
    EXPECT_FALSE(ctrl.SetScrollTop(10));
    EXPECT_FALSE(ctrl.SetScrollLeft(10));
}

TEST_F(HtmlCtrlPageWindowTest, WhatOnlyABrowserHasFailsWithoutOne)
{
    Open("report.htm");
    EXPECT_STREQ("", ctrl.GetCookie());
    EXPECT_FALSE(ctrl.SetCookie("a=1"));
    // The pointer starts as a non-null dummy, so the null checked afterwards must have been
    // written by the failing call. The script collection below is tested the same way.
    IDispatch* pScript = reinterpret_cast<IDispatch*>(1);
    EXPECT_FALSE(ctrl.GetScriptDispatch(&pScript));
    EXPECT_EQ(nullptr, pScript);
    IHTMLElementCollection* pScripts = reinterpret_cast<IHTMLElementCollection*>(1);
    EXPECT_FALSE(ctrl.GetScripts(&pScripts));
    EXPECT_EQ(nullptr, pScripts);
    CStringArray arguments;
    arguments.Add("x");
    VARIANT result = ctrl.CallScriptFunction("go", arguments);
    // A failed call gives a Boolean false, not an empty variant.
    EXPECT_EQ(VT_BOOL, result.vt);
    EXPECT_EQ(VARIANT_FALSE, result.boolVal);
    // Reloading reads the own display's page again.
    ctrl.SetBodyHtml("<p>changed</p>");
    // The body was changed first, so the reload shows: the title is back and the changed paragraph
    // is gone.
    EXPECT_EQ(S_OK, ctrl.ReloadWithDownloadOptions());
    EXPECT_STREQ("a & \"b\"", ctrl.GetTitle());
    EXPECT_EQ(-1, ctrl.GetBodyHtml().Find("changed"));
}

TEST_F(HtmlCtrlPageWindowTest, CreatedInThePlaceOfAStatic)
{
    struct
    {
        const char* pszCreation;
        // A member function pointer lets both ways of creation run through the same checks.
        BOOL (CHtmlCtrl::*pfnCreate)(UINT, CWnd*);
        bool bHandlers;
    } const cases[] = {
        {"with host handlers", &CHtmlCtrl::CreateFromStatic, true},
        {"plain", &CHtmlCtrl::CreateFromStaticPlain, false},
    };
    for (const auto& c : cases)
    {
        CWnd placeholder;
        ASSERT_TRUE(placeholder.CreateEx(0, "STATIC", "", WS_CHILD | WS_VISIBLE, 10, 20, 100, 50,
                                         parent.GetSafeHwnd(), reinterpret_cast<HMENU>(1700)));
        // Separates the object from the window, which stays in the parent for the control to
        // replace.
        placeholder.Detach();
        // Noted before the creation, to show that the plain way leaves the module's manager as it
        // was.
        COccManager* pModuleManager = AfxGetOccManager();
        CHtmlCtrl placed;
        EXPECT_FALSE((placed.*c.pfnCreate)(1701, &parent)) << c.pszCreation;  // no such child
        ASSERT_TRUE((placed.*c.pfnCreate)(1700, &parent)) << c.pszCreation;
        // The control has taken over the number 1700, under which the static was found before.
        EXPECT_EQ(placed.GetSafeHwnd(), ::GetDlgItem(parent.GetSafeHwnd(), 1700)) << c.pszCreation;
        CRect rect;
        placed.GetWindowRect(&rect);
        parent.ScreenToClient(&rect);
        // In the parent's client coordinates: 10 + 100 = 110 and 20 + 50 = 70.
        EXPECT_EQ(CRect(10, 20, 110, 70), rect) << c.pszCreation;
        EXPECT_EQ(c.bHandlers, placed.GetHostHandlers() != nullptr) << c.pszCreation;
        EXPECT_EQ(c.bHandlers, placed.GetOccManager() != nullptr) << c.pszCreation;
        if (!c.bHandlers)
            EXPECT_EQ(pModuleManager, AfxGetOccManager()) << c.pszCreation;
        // The source directory is given without a drive, so one is put before it.
        placed.Navigate2((std::string("Z:") + VELMORA_SOURCE_DIR + "/tests/data/automation/plain.htm").c_str());
        EXPECT_STREQ("", placed.GetTitle()) << c.pszCreation;
        EXPECT_STREQ("<P name=one>no anchors here</P>", placed.GetBodyHtml()) << c.pszCreation;
        // Frees the number 1700 for the static of the next round.
        placed.DestroyWindow();
    }
}
