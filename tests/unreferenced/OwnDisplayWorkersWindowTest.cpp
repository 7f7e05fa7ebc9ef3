// The own display of a browser control follows what the element automation does to its
// page: changed values show after the call, clicked links are followed, saves report.
#include <gtest/gtest.h>
#include <objidl.h>
#include <functional>
#include <string>
#include "support/AutomationPageFixture.h"
#include "support/RealInput.h"
#include "support/RoundTripPages.h"
#include "support/StateWait.h"
#include "support/TempFolder.h"
#include "unreferenced/AnchorWorkers.h"
#include "unreferenced/CheckboxFormWorkers.h"
#include "unreferenced/FormFieldWorkers.h"
#include "unreferenced/FrameBodyWorkers.h"
#include "unreferenced/InputWorkers.h"
#include "unreferenced/SelectWorkers.h"

namespace
{
// Keeps each command passed to OnAppLink, followed by a semicolon, so one string shows both the
// number and the order of the calls: two calls with "0" read "0;0;".
class RecordingCtrl : public CHtmlCtrl
{
public:
    std::string calls;
    void OnAppLink(const char* lpszCommand) override { calls += std::string(lpszCommand) + ";"; }
};

// Gives each test a visible parent window, a control inside it and the freshly loaded display.htm.
// Google Test builds a new fixture object for each test, so values set in one test do not reach
// the next.
class OwnDisplayWorkersWindowTest : public ::testing::Test
{
protected:
    CWnd parent;
    RecordingCtrl ctrl;
    // The same object as ctrl, seen as its base class: the tests hand it to the worker functions
    // and call the control's own workers through it, while ctrl gives access to the recorded
    // calls.
    CHtmlCtrl* p = &ctrl;
    void SetUp() override
    {
        // A failed ASSERT here ends SetUp, and the test body is then not run. The window is
        // visible because one test reads painted pixels and another clicks into it.
        ASSERT_TRUE(parent.CreateEx(0, nullptr, "page", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 600, 400, nullptr,
                                    nullptr));
        ASSERT_TRUE(ctrl.Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(5, 5, 580, 350), &parent, 1622, nullptr,
                                TRUE, TRUE));
        ctrl.Navigate2(Page("display.htm").c_str());
    }
    // Destroying the parent destroys the child control's window with it. Both C++ objects are
    // fixture members and outlive their windows.
    void TearDown() override { parent.DestroyWindow(); }
    static std::string Page(const char* pszName)
    {
        // The source directory is put behind a drive letter, so VELMORA_SOURCE_DIR has to be a
        // path without one.
        return std::string("Z:") + VELMORA_SOURCE_DIR + "/tests/data/automation/" + pszName;
    }
    // Returns the display's page as text, in which the tests look for the drawn form of fields,
    // such as "[x]" for a checked box. The cast lets a const method reach GetOwnDisplay.
    CString Shown() const { return const_cast<RecordingCtrl&>(ctrl).GetOwnDisplay().GetPage(); }
    bool ShowsSoon(const char* pszText)
    {
        // The display catches up while messages are handled, so a single look straight after a
        // call could come too early. Find gives -1 for no match, so 0, a match at the very start,
        // counts as shown.
        return PumpUntil([&] { return Shown().Find(pszText) >= 0; });
    }
};
}

TEST_F(OwnDisplayWorkersWindowTest, WhatWorkersSetShowsInTheDisplay)
{
    const CString first = Shown();
    // The starting state has to be known first: a case below proves something only if its text was
    // not there before. "(o)( )" is a radio pair with the first one chosen, and it must later turn
    // into "( )(o)".
    for (const char* pszDrawn : {"[first]", "[ ]", "(o)( )", "[ Submit ]", "old notes", "[zero]"})
        EXPECT_NE(-1, first.Find(pszDrawn)) << pszDrawn << " in " << (const char*)first;
    EXPECT_EQ(-1, first.Find("unseen"));
    struct
    {
        // Each row holds a label for failure messages, the worker call, and the text the display
        // must then contain. The typed "<" is expected doubled, as "<<", while real markup such as
        // the font tag appears with a single one. The anchor listing's row returns TRUE itself, so
        // only the display decides whether it passes.
        const char* pszCall;
        std::function<BOOL()> call;
        const char* pszShown;
    } const cases[] = {
        {"a value", [&] { return InputSetValueByName(p, "q", "typed <b>", nullptr); }, "[typed <<b>]"},
        {"a check", [&] { return CheckboxSetCheckedByName(p, "agree", TRUE, nullptr); }, "[x]"},
        {"a radio button", [&] { return RadioSetCheckedByNumber(p, 1, TRUE, nullptr); }, "( )(o)"},
        {"a text area", [&] { return TextareaSetValueByName(p, "notes", "new notes", nullptr); }, "new notes"},
        {"a choice", [&] { return SelectSetSelectedIndexByName(p, "pick", 1, nullptr); }, "[one]"},
        {"a colour", [&] { return BodySetTextColorByNumber(p, 0, "red", nullptr); }, "<font color=\"red\">"},
        {"a label", [&] { CString s; AnchorListing(p, s, nullptr); return TRUE; }, "0 nextnext page"},
    };
    // The rows run in order on one page that is not loaded again, so each change is made on top of
    // the ones before it.
    for (const auto& c : cases)
    {
        ASSERT_TRUE(c.call()) << c.pszCall;
        EXPECT_TRUE(ShowsSoon(c.pszShown)) << c.pszCall << ": " << (const char*)Shown();
    }
    // The new notes must replace the old text, not stand beside it.
    EXPECT_EQ(-1, Shown().Find("old notes"));
}

TEST_F(OwnDisplayWorkersWindowTest, TheColourAWorkerSetsIsPainted)
{
    // "#FF0000" is exactly RGB(255, 0, 0), the value the pixels are compared with below.
    ASSERT_TRUE(BodySetTextColorByNumber(p, 0, "#FF0000", nullptr));
    // The page text must carry the colour before the repaint is forced, or the old page could be
    // painted and counted.
    ASSERT_TRUE(ShowsSoon("<font color=\"#FF0000\">"));
    CWnd& display = ctrl.GetOwnDisplay();
    // RDW_UPDATENOW paints before the call returns, so the pixels read next belong to a finished
    // drawing.
    display.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    CRect rc;
    display.GetClientRect(&rc);
    HDC hdc = ::GetDC(display.GetSafeHwnd());
    // Each exact match adds 1. Every row but only every second column is read, which halves the
    // slow GetPixel calls. Blended pixels at the edges of smoothed letters are not pure red and do
    // not count.
    int nRed = 0;
    for (int y = 0; y < rc.Height(); y += 1)
        for (int x = 0; x < rc.Width(); x += 2)
            nRed += ::GetPixel(hdc, x, y) == RGB(255, 0, 0);
    ::ReleaseDC(display.GetSafeHwnd(), hdc);
    // The limit asks for more than a few stray pixels without depending on a font's exact shapes.
    EXPECT_GT(nRed, 20) << "the page's text is drawn red";
}

TEST_F(OwnDisplayWorkersWindowTest, ClickedLinksAreFollowedAsTheUsersClickIs)
{
    struct
    {
        // The three rows reach a link in different ways: by the anchor's name, by the name of an
        // element within an anchor, and by number through the control's own method.
        const char* pszCall;
        std::function<BOOL()> call;
    } const cases[] = {
        {"an anchor", [&] { return AnchorClickByName(p, "next", nullptr); }},
        {"an element inside an anchor", [&] { return AnchorClickByName(p, "inside", nullptr); }},
        {"an anchor by its number", [&] { return p->AnchorClickByNumber(0); }},
    };
    for (const auto& c : cases)
    {
        // The case before has left display.htm, so it must be loaded again for its links to be
        // there.
        ctrl.Navigate2(Page("display.htm").c_str());
        ASSERT_TRUE(c.call()) << c.pszCall;
        EXPECT_TRUE(ShowsSoon("the second page")) << c.pszCall << ": " << (const char*)Shown();
        // The control's document is checked as well as the display, so the two cannot show
        // different pages unnoticed.
        EXPECT_STREQ("<P>the second page</P>", ctrl.GetBodyHtml()) << c.pszCall;
    }
    // An "app:" link calls the control, and the page stays; a place in the page goes nowhere.
    ctrl.Navigate2(Page("display.htm").c_str());
    // Both anchors are clicked on one loaded page, since neither click may leave it.
    for (const char* pszAnchor : {"app", "here"})
    {
        ASSERT_TRUE(AnchorClickByName(p, pszAnchor, nullptr)) << pszAnchor;
        // The check that follows is for something that must not happen, so there is no state to
        // wait for. A fixed point in the message queue has to be passed instead.
        ASSERT_TRUE(PumpPastTimer(0));  // the click's requests are handled before it
        EXPECT_EQ(-1, Shown().Find("the second page")) << pszAnchor;
    }
    // Only the "app" anchor may add a call. The handler receives the part after "app:", here "1",
    // while GetLastAppLink keeps the whole address.
    EXPECT_EQ("1;", ctrl.calls);
    EXPECT_STREQ("app:1", ctrl.GetLastAppLink());
    EXPECT_NE(-1, Shown().Find("next page"));
}

TEST_F(OwnDisplayWorkersWindowTest, SubmittedFormsGoWhereTheirActionsLead)
{
    // A GET form sends its fields as the query: to an "app:" address the control is called.
    ctrl.Navigate2(Page("submit.htm").c_str());
    // The form is submitted without a button's click, so no button adds its name to the query.
    ASSERT_TRUE(p->FormSubmitByName("ask"));
    ASSERT_TRUE(PumpUntil([&] { return ctrl.calls == "0;"; })) << ctrl.calls;
    // The query goes into the kept link, while the handler got just "0". The unticked "agree" box
    // sends nothing, as is usual for HTML forms; the other two fields send their first values.
    EXPECT_STREQ("app:0?q=first&pick=zero", ctrl.GetLastAppLink());
    // What the workers choose and type is sent by the submit button's click.
    ASSERT_TRUE(p->SelectSetSelectedIndexByName("pick", 1));
    ASSERT_TRUE(p->CheckboxSetCheckedByName("agree", TRUE));
    // The space in this value must be sent as "+", giving q=two+words. The ticked box is sent as
    // "on".
    ASSERT_TRUE(p->InputSetValueByName("q", "two words"));
    ASSERT_TRUE(p->ButtonClickByName("send"));
    // The calls add up over the test, so the second submission is recognised by a second "0;".
    ASSERT_TRUE(PumpUntil([&] { return ctrl.calls == "0;0;"; })) << ctrl.calls;
    // The button has no value: it sends the caption it shows.
    EXPECT_STREQ("app:0?q=two+words&agree=on&pick=one&send=Submit", ctrl.GetLastAppLink());
    EXPECT_NE(-1, Shown().Find("[two words]"));
    // The elements report's form posts to "app:dialog": nothing is called, the page stays.
    ASSERT_TRUE(p->ButtonClickByName("close"));
    // The wait looks at the last link because the list of calls is expected not to change here.
    ASSERT_TRUE(PumpUntil([&] { return CString("app:dialog") == ctrl.GetLastAppLink(); })) << ctrl.GetLastAppLink();
    EXPECT_EQ("0;0;", ctrl.calls);
    // The typed words are still shown, so the page was neither left nor loaded afresh.
    EXPECT_NE(-1, Shown().Find("[two words]"));

    // A local page opens: posted to (through an image input's click), or asked for with a query.
    struct
    {
        const char* pszCall;
        std::function<BOOL()> call;
    } const cases[] = {
        {"an image input of a POST form", [&] { return p->ImageClickByName("picture"); }},
        {"a button element of a GET form", [&] { return p->BtnClickByNumber(0); }},
        {"a form by its number", [&] { return p->FormSubmitByNumber(2); }},
    };
    for (const auto& c : cases)
    {
        // Each submission opens the second page, so the form page is loaded again for every row.
        ctrl.Navigate2(Page("submit.htm").c_str());
        ASSERT_TRUE(c.call()) << c.pszCall;
        EXPECT_TRUE(ShowsSoon("the second page")) << c.pszCall << ": " << (const char*)Shown();
    }
}

TEST_F(OwnDisplayWorkersWindowTest, TheUsersClickOnALinkOfThePageFollowsIt)
{
    CHtmlPreviewWnd& display = ctrl.GetOwnDisplay();
    // UpdateWindow carries out a pending paint at once, so the link areas are read from a display
    // that has been drawn.
    display.UpdateWindow();
    // This is a copy of the list, not a reference to it. The rectangle taken from it below
    // therefore stays valid when the click replaces the page.
    const auto areas = display.GetLinkAreas();
    ASSERT_FALSE(areas.empty());
    EXPECT_STREQ("display2.htm", areas[0].sHyperlink);
    const RECT& rc = areas[0].rcArea;
    // The middle of the area is clicked, clear of its edges: from left 10 to right 50 that is x =
    // 30.
    ClickAt(display.GetSafeHwnd(), POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2});
    EXPECT_TRUE(ShowsSoon("the second page")) << (const char*)Shown();
    // Reloading reads the shown page again.
    ctrl.SetBodyHtml("<p>changed</p>");
    // The body was changed in memory only, so the old text can come back from nowhere but the
    // file. No messages are pumped before the next check: the reload must be complete when Refresh
    // returns.
    EXPECT_EQ(S_OK, ctrl.Refresh());
    EXPECT_STREQ("<P>the second page</P>", ctrl.GetBodyHtml());
}

TEST_F(OwnDisplayWorkersWindowTest, SavingThePageReportsWhetherTheFileWasWritten)
{
    TempFolder folder;
    // The save goes through a file of its own: one of the user's named like the page is left alone.
    TempFolder::WriteFile(folder / "page.htm.part", "mine");
    ASSERT_TRUE(ctrl.SavePageAs((folder / "page.htm").c_str()));
    const std::string saved = TempFolder::ReadFile(folder / "page.htm");
    // The link is looked for as the control writes it, with an upper-case tag name and unquoted
    // attributes.
    EXPECT_NE(std::string::npos, saved.find("<A name=next href=display2.htm>next page</A>")) << saved;
    EXPECT_EQ("mine", TempFolder::ReadFile(folder / "page.htm.part"));
    // A save that cannot be written is reported, and a file in the way stays as it was.
    TempFolder::WriteFile(folder / "kept.htm", "kept");
    // The handle shares reading only, so while it is open Windows refuses others who want to
    // write, delete or rename the file.
    HANDLE hHeld = ::CreateFileA((folder / "kept.htm").c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                 FILE_ATTRIBUTE_NORMAL, nullptr);  // as another program reading it holds it
    // Without the handle the save to kept.htm could succeed, and the failure expected below would
    // not be tested.
    ASSERT_NE(INVALID_HANDLE_VALUE, hHeld);
    ::CreateDirectoryA((folder / "a folder").c_str(), nullptr);
    // Four ways to fail: a folder that does not exist, a path that is itself a folder, a file held
    // open, and an empty path.
    for (const std::string& strPath :
         {folder / "no folder\\page.htm", folder / "a folder", folder / "kept.htm", std::string()})
        EXPECT_FALSE(ctrl.SavePageAs(strPath.c_str())) << strPath;
    ::CloseHandle(hHeld);
    EXPECT_EQ("kept", TempFolder::ReadFile(folder / "kept.htm"));
    // The exact list shows that neither the good save nor the failed ones left a working file
    // behind.
    EXPECT_EQ(std::vector<std::string>({"kept.htm", "page.htm", "page.htm.part"}), TempFolder::FilesIn(folder.Path()));
}

TEST_F(OwnDisplayWorkersWindowTest, ASavedPageReadAgainKeepsEveryText)
{
    TempFolder folder;
    // Each page is loaded, saved, and loaded again from the saved copy. Only the second tree is
    // compared with the expected one, so a text lost in reading or in writing shows up either way.
    for (const RoundTripPage& page : RoundTripPages())
    {
        // The two file names are used again for every page, so each round overwrites the files of
        // the last.
        TempFolder::WriteFile(folder / "page.htm", RoundTripBytes(page));
        ctrl.Navigate2((folder / "page.htm").c_str());
        ASSERT_TRUE(ctrl.SavePageAs((folder / "saved.htm").c_str())) << page.pszName;
        ctrl.Navigate2((folder / "saved.htm").c_str());
        CHtmlRef<CHtmlEngineDocument> shown(ctrl.GetPageDocument());
        EXPECT_EQ(page.pszTree, DescribeChildren(dynamic_cast<CDomDocument*>(shown.Get()))) << page.pszName;
    }
}

TEST_F(OwnDisplayWorkersWindowTest, ReloadingAPageThatCannotBeReadAgainFailsAndKeepsThePage)
{
    TempFolder folder;
    TempFolder::WriteFile(folder / "page.htm", "<p>the page</p><input name=q value=first>");
    ctrl.Navigate2((folder / "page.htm").c_str());
    // The typed value differs from the file's "first", so the value read after a reload tells
    // which of the two the page holds.
    ASSERT_TRUE(p->InputSetValueByName("q", "typed"));
    EXPECT_EQ(S_OK, ctrl.Refresh());
    CString strValue;
    EXPECT_TRUE(p->InputGetValueByName("q", strValue));
    EXPECT_STREQ("first", strValue) << "read again";
    // Typing again sets up the failing case: "first" would mean the page was read again, and a
    // missing field would mean it was dropped.
    ASSERT_TRUE(p->InputSetValueByName("q", "typed"));
    // With the file gone, both kinds of reload must report failure and leave the page in the
    // control as it is.
    TempFolder::Remove(folder / "page.htm");
    EXPECT_TRUE(FAILED(ctrl.Refresh()));
    EXPECT_TRUE(FAILED(ctrl.ReloadWithDownloadOptions()));
    EXPECT_TRUE(p->InputGetValueByName("q", strValue));
    EXPECT_STREQ("typed", strValue);
    // The display must keep the page too, not only the document behind it.
    EXPECT_TRUE(ShowsSoon("[typed]")) << (const char*)Shown();
    ctrl.Navigate2("http://velmora.example/page.htm");
    EXPECT_TRUE(FAILED(ctrl.Refresh()));
}

namespace
{
// A browser's document whose save fails, as on a full disk.
class UnsavableDocument : public IPersistFile
{
public:
    // Answers for the three interfaces compared here. For others it sets the out pointer to null
    // and returns E_NOINTERFACE, as COM requires.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override
    {
        *ppv = riid == IID_IUnknown || riid == IID_IPersistFile || riid == IID_IDispatch ? this : nullptr;
        return *ppv ? S_OK : E_NOINTERFACE;
    }
    // The counts are constants because the object lives on the test's stack: a Release must not
    // delete it.
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE GetClassID(CLSID*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE IsDirty() override { return S_FALSE; }
    HRESULT STDMETHODCALLTYPE Load(LPCOLESTR, DWORD) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Save(LPCOLESTR, BOOL) override
    {
        // Counting the saves lets the test tell a save that failed from one that was not tried.
        ++nSaves;
        return hrSave;
    }
    HRESULT STDMETHODCALLTYPE SaveCompleted(LPCOLESTR) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE GetCurFile(LPOLESTR*) override { return E_NOTIMPL; }
    HRESULT hrSave = STG_E_MEDIUMFULL;
    int nSaves = 0;
};
}

TEST(HtmlCtrlSave, ABrowsersFailedSaveIsReportedAsFailed)
{
    UnsavableDocument document;
    IDispatch* pDocument = reinterpret_cast<IDispatch*>(static_cast<IUnknown*>(&document));
    // SaveDocumentAs is static, so the result can be tested without a window or a loaded page.
    EXPECT_FALSE(CHtmlCtrl::SaveDocumentAs(pDocument, "C:\\page.htm"));
    document.hrSave = S_OK;
    EXPECT_TRUE(CHtmlCtrl::SaveDocumentAs(pDocument, "C:\\page.htm"));
    // Both calls reached Save, so the first FALSE came from the returned error and not from an
    // interface that was not found.
    EXPECT_EQ(2, document.nSaves);
    EXPECT_FALSE(CHtmlCtrl::SaveDocumentAs(nullptr, "C:\\page.htm"));
}
