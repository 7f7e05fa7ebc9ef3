/*
 * Runs an HTML editing view inside a real frame and checks its navigation, its document text and
 * its menu commands. A command or an opening menu is sent to the frame, which routes it to the
 * active view; the view looks the id up in its map and asks or runs the engine document. The
 * document comes either from Navigate2, which yields the own DOM, or from UseDocument, which puts
 * in a fake with a settable status. Until one of the two has happened, the view has nothing to
 * edit and its commands stay disabled.
 */
#include <gtest/gtest.h>
#include <mshtmcid.h>
#include <cstring>
#include <string>
#include <vector>
#include "app/ClipboardHelpers.h"
#include "framework/FrameWnd.h"
#include "framework/HtmlEditView.h"
#include "framework/Menu.h"
#include "support/FakeEngineDocument.h"

namespace
{
const UINT idCopy = 57634, idSelectAll = 57642, idBold = 32818, idUnmapped = 32999;

class MappedEditView : public CHtmlEditView
{
public:
    std::vector<std::string> asked;      // addresses OnBeforeNavigate2 saw
    std::vector<std::string> completed;  // addresses whose navigation completed

    // The entry with id 0 ends the table, so new entries go before it. The last field decides
    // whether the engine's latch shows as a check mark: elemToggle shows it, elemNormal does not.
    const CommandEntry* GetDHtmlCommandMapping() const override
    {
        static const CommandEntry map[] = {{idCopy, IDM_COPY, elemNormal},
                                           {idSelectAll, IDM_SELECTALL, elemNormal},
                                           {idBold, IDM_BOLD, elemToggle},
                                           {0, 0, elemNormal}};
        return map;
    }
    // An address starting with "stop:" is recorded and then cancelled, so it turns up in asked but
    // not in completed.
    void OnBeforeNavigate2(const char* lpszUrl, DWORD, const char*, CByteArray&, const char*,
                           BOOL* pbCancel) override
    {
        asked.push_back(lpszUrl);
        if (std::strncmp(lpszUrl, "stop:", 5) == 0)
            *pbCancel = TRUE;
    }
    void OnDocumentComplete(const char* lpszUrl) override
    {
        CHtmlEditView::OnDocumentComplete(lpszUrl);
        completed.push_back(lpszUrl);
    }
    void UseDocument(CHtmlEngineDocument* pDocument) { AttachEngineDocument(pDocument); }
};

// The view fills a frame as its active view; a popup menu shows the commands' state.
class HtmlEditViewWindowTest : public ::testing::Test
{
protected:
    CFrameWnd* frame = nullptr;
    MappedEditView* view = nullptr;
    CMenu popup;

    // The view must be the frame's active view, since the frame passes menu updates and commands
    // on to it. The popup is never displayed; it just holds the items whose state the tests read.
    void SetUp() override
    {
        frame = new CFrameWnd;
        ASSERT_TRUE(frame->Create(nullptr, "editing view", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 500, 400)));
        view = new MappedEditView;
        ASSERT_TRUE(view->Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 480, 360), frame,
                                 AFX_IDW_PANE_FIRST, nullptr));
        frame->SetActiveView(view);
        ASSERT_TRUE(popup.CreatePopupMenu());
        popup.AppendMenu(MF_STRING, idCopy, "Copy");
        popup.AppendMenu(MF_STRING, idSelectAll, "Select All");
        popup.AppendMenu(MF_STRING, idBold, "Bold");
        popup.AppendMenu(MF_STRING, idUnmapped, "Unmapped");
    }
    void TearDown() override
    {
        // A test that destroys the frame itself sets the pointer to null, which skips the second
        // destruction here.
        if (frame)
            frame->DestroyWindow();  // deletes the frame and its view
    }
    // The item's state after the menu opened: MF_GRAYED, MF_CHECKED bits.
    UINT MenuState(UINT nID)
    {
        // Makes the frame update the items as if the menu were opening, so the state read next is
        // fresh. Each call of Enabled or Checked therefore queries the engine again.
        frame->SendMessage(WM_INITMENUPOPUP, (WPARAM)popup.m_hMenu, 0);
        return popup.GetMenuState(nID, MF_BYCOMMAND);
    }
    bool Enabled(UINT nID) { return !(MenuState(nID) & MF_GRAYED); }
    bool Checked(UINT nID) { return (MenuState(nID) & MF_CHECKED) != 0; }
    void Command(UINT nID) { frame->SendMessage(WM_COMMAND, MAKEWPARAM(nID, 0), 0); }
    CString Html()
    {
        CString strHtml;
        EXPECT_TRUE(view->GetDocumentHTML(strHtml));
        return strHtml;
    }
};
}

TEST_F(HtmlEditViewWindowTest, BeforeANavigationThereIsNoDocumentToEdit)
{
    EXPECT_EQ(nullptr, view->GetEngineDocument());
    CString strHtml = "left over";
    EXPECT_FALSE(view->GetDocumentHTML(strHtml));
    // The caller's old text is cleared even though the call fails.
    EXPECT_STREQ("", strHtml);
    EXPECT_FALSE(view->SetDocumentHTML("<div>x</div>"));
    // Zero means that not even OLECMDF_SUPPORTED is set.
    EXPECT_EQ(0u, view->QueryStatus(IDM_SELECTALL));
    EXPECT_EQ(E_FAIL, view->ExecCommand(IDM_SELECTALL));
    EXPECT_FALSE(Enabled(idSelectAll));
    Command(idSelectAll);  // nothing to run on, no crash
}

TEST_F(HtmlEditViewWindowTest, NavigationAsksFirstAndACancelKeepsTheDocument)
{
    view->Navigate2("about:blank");
    EXPECT_EQ(std::vector<std::string>{"about:blank"}, view->asked);
    EXPECT_EQ(std::vector<std::string>{"about:blank"}, view->completed);
    CHtmlEngineDocument* pFirst = view->GetEngineDocument();
    ASSERT_NE(nullptr, pFirst);
    BSTR mode = pFirst->GetDesignMode();
    // A document made by navigation starts out editable. The string belongs to the caller, hence
    // the free below.
    EXPECT_STREQ(L"On", mode);
    ::SysFreeString(mode);
    ASSERT_TRUE(view->SetDocumentHTML("<div>kept</div>"));
    const CString strKept = Html();

    // The cancel comes before anything is loaded: asked grows to two entries, completed stays at
    // one, and the same document object keeps its text.
    view->Navigate2("stop:here");
    EXPECT_EQ((std::vector<std::string>{"about:blank", "stop:here"}), view->asked);
    EXPECT_EQ(1u, view->completed.size());
    EXPECT_EQ(pFirst, view->GetEngineDocument());
    EXPECT_EQ(strKept, Html());

    view->Navigate2("C:\\pages\\next.htm");
    EXPECT_EQ(2u, view->completed.size());
    EXPECT_EQ(-1, Html().Find("kept"));  // a new, empty document
}

TEST_F(HtmlEditViewWindowTest, DocumentHtmlRoundTrips)
{
    view->Navigate2("about:blank");
    // The space after \xE9 matters, as a hex escape runs on through any further hex digits.
    ASSERT_TRUE(view->SetDocumentHTML("<html><body><div>caf\xE9 &amp; <b>bold</b></div><div>second</div></body></html>"));
    const CString strFirst = Html();
    EXPECT_NE(-1, strFirst.Find("caf")) << (const char*)strFirst;
    // The document writes its tags in capitals, so the text read back differs from the text set.
    EXPECT_NE(-1, strFirst.Find("bold</B>")) << (const char*)strFirst;
    EXPECT_NE(-1, strFirst.Find("second")) << (const char*)strFirst;
    // Text the document wrote itself must come back unchanged when set again.
    ASSERT_TRUE(view->SetDocumentHTML(strFirst));
    EXPECT_EQ(strFirst, Html());
    ASSERT_TRUE(view->SetDocumentHTML(""));
    EXPECT_EQ(-1, Html().Find("second"));
}

TEST_F(HtmlEditViewWindowTest, MappedCommandsRunAsEngineCommandsOnTheOwnDom)
{
    view->Navigate2("about:blank");
    ASSERT_TRUE(view->SetDocumentHTML("<div>copied words</div>"));
    EXPECT_FALSE(Enabled(idCopy));  // nothing selected yet
    EXPECT_TRUE(Enabled(idSelectAll));
    EXPECT_FALSE(Enabled(idBold));      // the own DOM does not carry it
    EXPECT_FALSE(Enabled(idUnmapped));  // no handler anywhere
    EXPECT_FALSE(view->OnCmdMsg(idUnmapped, CN_COMMAND, nullptr, nullptr));

    Command(idSelectAll);
    EXPECT_TRUE(Enabled(idCopy));
    // Puts known text on the clipboard, so that finding "copied words" later proves the copy
    // replaced it.
    ASSERT_TRUE(CopyTextToClipboard("before", frame->GetSafeHwnd()));
    Command(idCopy);
    CString strClip;
    ASSERT_TRUE(GetClipboardText(strClip, frame->GetSafeHwnd()));
    EXPECT_STREQ("copied words", strClip);
}

TEST_F(HtmlEditViewWindowTest, StateComesFromTheEngineAndTogglesShowItsLatch)
{
    FakeEngineDocument* fake = FakeEngineDocument::Create();
    // The view takes over the reference from Create, so this test does not release the fake.
    view->UseDocument(fake);
    // Enabling needs OLECMDF_ENABLED; OLECMDF_SUPPORTED alone leaves the item grey. The latch is
    // independent of that: the last row gives a grey item that is still checked.
    const struct
    {
        DWORD status;
        bool enabled, boldChecked;
    } rows[] = {
        {0, false, false},
        {OLECMDF_SUPPORTED, false, false},
        {OLECMDF_SUPPORTED | OLECMDF_ENABLED, true, false},
        {OLECMDF_SUPPORTED | OLECMDF_ENABLED | OLECMDF_LATCHED, true, true},
        {OLECMDF_SUPPORTED | OLECMDF_LATCHED, false, true},
    };
    for (const auto& row : rows)
    {
        // The opposite state beforehand, so that the update has to set it.
        popup.CheckMenuItem(idBold, MF_BYCOMMAND | (row.boldChecked ? MF_UNCHECKED : MF_CHECKED));
        popup.CheckMenuItem(idCopy, MF_BYCOMMAND | MF_UNCHECKED);
        fake->status = row.status;
        EXPECT_EQ(row.enabled, Enabled(idBold)) << row.status;
        EXPECT_EQ(row.boldChecked, Checked(idBold)) << row.status;
        EXPECT_EQ(row.enabled, Enabled(idCopy)) << row.status;
        EXPECT_FALSE(Checked(idCopy)) << row.status;  // a normal entry shows no latch
    }
    // An id without a map entry is settled before the engine, which is never asked about it.
    EXPECT_EQ(0, fake->Count("QueryStatus", idUnmapped));
    EXPECT_NE(0, fake->Count("QueryStatus", IDM_BOLD));

    fake->status = OLECMDF_SUPPORTED | OLECMDF_ENABLED;  // the frame runs enabled commands only
    fake->calls.clear();
    Command(idBold);
    Command(idUnmapped);
    // Two commands were sent but one arrives, because the unmapped id reaches no engine call.
    ASSERT_EQ(1, fake->Count("Exec"));
    const FakeEngineDocument::Call* pExec = fake->Last("Exec");
    EXPECT_EQ((UINT)IDM_BOLD, pExec->nCommand);
    EXPECT_EQ((DWORD)OLECMDEXECOPT_DODEFAULT, pExec->nOption);
    // A toggle passes no argument; the engine flips its own state.
    EXPECT_EQ(VT_EMPTY, pExec->inType);
}

TEST_F(HtmlEditViewWindowTest, TheDocumentGoesWithTheWindow)
{
    FakeEngineDocument* fake = FakeEngineDocument::Create();
    // This second reference keeps the fake alive past the window. The count of 0 at the end shows
    // that the view gave up its own.
    fake->AddRef();
    view->UseDocument(fake);
    frame->DestroyWindow();
    frame = nullptr;
    EXPECT_EQ(0u, fake->Release());
}
