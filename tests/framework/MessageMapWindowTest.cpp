/*
 * Sends messages to real windows, frames and dialogs, and checks that the message maps choose the
 * right handler and give it decoded arguments. Handlers leave a trace in a string list or a
 * counter. SendMessage returns only after the handler has run, so a test can compare the trace at
 * once, without a message loop. The later tests follow notifications reflected to a button,
 * commands routed through a frame to its view and document, and a modal dialog that closes itself
 * with a posted command.
 */
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>
#include <vector>
#include "framework/CmdUI.h"
#include "framework/Dialog.h"
#include "framework/Document.h"
#include "framework/FrameWnd.h"
#include "framework/View.h"

namespace {

// The system hands out this number at run time, so the map entry refers to the variable and not to
// a constant such as WM_USER + 5.
UINT g_nPingMessage = ::RegisterWindowMessageA("VelmoraTestPing");

class CProbeWnd : public CWnd
{
public:
    std::vector<CString> calls;
    BOOL m_bCommandEnabled = TRUE;

    int OnCreate(LPCREATESTRUCT lpcs)
    {
        // Recorded before the base call, so nothing the base does can get ahead of "create" in the
        // list. The base result is passed on because -1 from WM_CREATE would abort the creation of
        // the window.
        calls.push_back("create");
        return CWnd::OnCreate(lpcs);
    }
    void OnSize(UINT nType, int cx, int cy)
    {
        CString s;
        s.Format("size %u %d %d", nType, cx, cy);
        calls.push_back(s);
    }
    void OnTest() { calls.push_back("command"); }
    // Tests switch the command off through m_bCommandEnabled; the state set here decides whether
    // OnTest runs when 1001 arrives.
    void OnUpdateTest(CCmdUI* pCmdUI) { pCmdUI->Enable(m_bCommandEnabled); }
    void OnRange(UINT nID)
    {
        CString s;
        s.Format("range %u", nID);
        calls.push_back(s);
    }
    // The sum shows that both parameters arrive and that the handler's result gets back to the
    // sender: 3 and 4 give 7.
    LRESULT OnUser(WPARAM w, LPARAM l) { return (LRESULT)(w + l); }
    LRESULT OnPing(WPARAM, LPARAM) { return 77; }
    void OnItemChanged(NMHDR* pNMHDR, LRESULT* pResult)
    {
        // The value put in *pResult becomes the return value of SendMessage, so the sender of a
        // notification from control 42 reads 42.
        calls.push_back("notify");
        *pResult = (LRESULT)pNMHDR->idFrom;
    }

    DECLARE_MESSAGE_MAP()
};

// The range includes both ends: 2009 still reaches OnRange and 2010 does not. The ON_NOTIFY entry
// needs both the code and the control id to match.
BEGIN_MESSAGE_MAP(CProbeWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_COMMAND(1001, OnTest)
    ON_UPDATE_COMMAND_UI(1001, OnUpdateTest)
    ON_COMMAND_RANGE(2000, 2009, OnRange)
    ON_MESSAGE(WM_USER + 5, OnUser)
    ON_REGISTERED_MESSAGE(g_nPingMessage, OnPing)
    ON_NOTIFY(LVN_ITEMCHANGED, 42, OnItemChanged)
END_MESSAGE_MAP()

// A derived map: its own entry wins, the base's others still apply.
class CDerivedProbeWnd : public CProbeWnd
{
public:
    // Named differently from OnTest and not virtual, so only the order in which the maps are
    // searched can make it win.
    void OnTestDerived() { calls.push_back("derived command"); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CDerivedProbeWnd, CProbeWnd)
    ON_COMMAND(1001, OnTestDerived)
END_MESSAGE_MAP()

TEST(MessageMap, HandlersReceiveTheirDecodedArguments)
{
    CProbeWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, "probe", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr));
    // Stops the test here if nothing was recorded, since front() on an empty vector is undefined.
    ASSERT_FALSE(wnd.calls.empty());
    EXPECT_EQ(CString("create"), wnd.calls.front());
    // Creation may also record sizes; dropping them leaves only what the messages below cause.
    wnd.calls.clear();

    // The width travels in the low word and the height in the high word, and SIZE_RESTORED is 0,
    // which gives "size 0 120 80".
    wnd.SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(120, 80));
    wnd.SendMessage(WM_COMMAND, MAKEWPARAM(1001, 0), 0);
    wnd.SendMessage(WM_COMMAND, MAKEWPARAM(2005, 0), 0);
    wnd.SendMessage(WM_COMMAND, MAKEWPARAM(2010, 0), 0);  // outside the range: nobody
    EXPECT_EQ(7, wnd.SendMessage(WM_USER + 5, 3, 4));
    EXPECT_EQ(77, wnd.SendMessage(g_nPingMessage));

    NMHDR hdr = { wnd.m_hWnd, 42, (UINT)LVN_ITEMCHANGED };
    EXPECT_EQ(42, wnd.SendMessage(WM_NOTIFY, 42, (LPARAM)&hdr));
    // No entry names control 43, so the result stays 0 and "notify" appears only once in the
    // expected list.
    hdr.idFrom = 43;
    EXPECT_EQ(0, wnd.SendMessage(WM_NOTIFY, 43, (LPARAM)&hdr));

    std::vector<CString> expected = { "size 0 120 80", "command", "range 2005", "notify" };
    EXPECT_EQ(expected, wnd.calls);
    wnd.DestroyWindow();
    EXPECT_EQ(nullptr, wnd.m_hWnd);
}

TEST(MessageMap, DisabledMenuCommandIsNotCarriedOut)
{
    CProbeWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, "probe", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr));
    wnd.calls.clear();
    wnd.m_bCommandEnabled = FALSE;
    wnd.SendMessage(WM_COMMAND, MAKEWPARAM(1001, 0), 0);
    EXPECT_TRUE(wnd.calls.empty());
    wnd.m_bCommandEnabled = TRUE;
    // The high word of wParam is 0 for a menu and 1 for an accelerator; the entry for 1001 serves
    // both.
    wnd.SendMessage(WM_COMMAND, MAKEWPARAM(1001, 1), 0);  // as an accelerator
    ASSERT_EQ(1u, wnd.calls.size());
}

TEST(MessageMap, DerivedEntryOverridesBaseAndBaseEntriesRemain)
{
    CDerivedProbeWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, "probe", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr));
    wnd.calls.clear();
    wnd.SendMessage(WM_COMMAND, MAKEWPARAM(1001, 0), 0);
    // The derived map has no entry for 2001, so the search goes on to the range in the base map.
    wnd.SendMessage(WM_COMMAND, MAKEWPARAM(2001, 0), 0);
    std::vector<CString> expected = { "derived command", "range 2001" };
    EXPECT_EQ(expected, wnd.calls);
}

// A button that handles its own click: the parent never sees it.
class CSelfClickButton : public CWnd
{
public:
    int clicks = 0;
    void OnClicked() { ++clicks; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CSelfClickButton, CWnd)
    ON_CONTROL_REFLECT(BN_CLICKED, OnClicked)
END_MESSAGE_MAP()

class CButtonParent : public CWnd
{
public:
    int parentClicks = 0;
    void OnButton() { ++parentClicks; }
    DECLARE_MESSAGE_MAP()
};

// Both buttons share one counter. The entry for 300 is there so that a click of the reflecting
// button would be counted if it got through to the parent.
BEGIN_MESSAGE_MAP(CButtonParent, CWnd)
    ON_BN_CLICKED(300, OnButton)
    ON_BN_CLICKED(301, OnButton)
END_MESSAGE_MAP()

TEST(MessageMap, ControlNotificationIsReflectedToTheControlFirst)
{
    CButtonParent parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, "parent", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr));
    CSelfClickButton self;
    ASSERT_TRUE(self.Create("BUTTON", "self", WS_VISIBLE | BS_PUSHBUTTON, CRect(0, 0, 50, 20), &parent, 300));
    // Made with the plain API, so no CWnd object stands behind this button to which its click
    // could be reflected.
    HWND plain = ::CreateWindowA("BUTTON", "plain", WS_CHILD | BS_PUSHBUTTON, 60, 0, 50, 20, parent.m_hWnd,
                                 (HMENU)301, nullptr, nullptr);
    // BM_CLICK makes the button send BN_CLICKED to its parent before the call returns, so the
    // counters can be read right away.
    self.SendMessage(BM_CLICK);
    ::SendMessageA(plain, BM_CLICK, 0, 0);
    EXPECT_EQ(1, self.clicks);
    EXPECT_EQ(1, parent.parentClicks);  // only the plain button reached the parent
}

// Command routing in a frame: view, then its document, then the frame.
class CRouteDoc : public CDocument
{
    DECLARE_DYNCREATE(CRouteDoc)
public:
    int docCommands = 0;
    void OnDocCommand() { ++docCommands; }
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(CRouteDoc, CDocument)
BEGIN_MESSAGE_MAP(CRouteDoc, CDocument)
    ON_COMMAND(5001, OnDocCommand)
    ON_COMMAND(5002, OnDocCommand)
END_MESSAGE_MAP()

class CRouteView : public CView
{
    DECLARE_DYNCREATE(CRouteView)
public:
    // Static because the frame creates the view from its runtime class and the test holds no
    // pointer of the view's own type.
    static int viewCommands;
    void OnViewCommand() { ++viewCommands; }
    DECLARE_MESSAGE_MAP()
};
int CRouteView::viewCommands = 0;
IMPLEMENT_DYNCREATE(CRouteView, CView)
BEGIN_MESSAGE_MAP(CRouteView, CView)
    ON_COMMAND(5002, OnViewCommand)
END_MESSAGE_MAP()

TEST(CommandRouting, ActiveViewComesBeforeItsDocument)
{
    CRouteDoc* pDoc = new CRouteDoc;
    // Keeps the document alive when its last view goes, so that the test can still look at its
    // view list and then delete it itself.
    pDoc->m_bAutoDelete = FALSE;
    CCreateContext context;
    context.m_pCurrentDoc = pDoc;
    context.m_pNewViewClass = RUNTIME_CLASS(CRouteView);
    CFrameWnd* pFrame = new CFrameWnd;
    ASSERT_TRUE(pFrame->LoadFrame(999, WS_OVERLAPPEDWINDOW, nullptr, &context));
    // Done before any command is sent, because routing starts at the active view, which the next
    // line requires.
    pFrame->InitialUpdateFrame(pDoc, FALSE);
    ASSERT_NE(nullptr, pFrame->GetActiveView());
    EXPECT_EQ(pDoc, pFrame->GetActiveDocument());

    CRouteView::viewCommands = 0;
    // The view has no entry for 5001, so the document takes it. Both have one for 5002, and the
    // view's wins, which leaves each counter at 1.
    pFrame->SendMessage(WM_COMMAND, MAKEWPARAM(5001, 0), 0);
    pFrame->SendMessage(WM_COMMAND, MAKEWPARAM(5002, 0), 0);
    EXPECT_EQ(1, pDoc->docCommands);
    EXPECT_EQ(1, CRouteView::viewCommands);

    pFrame->DestroyWindow();  // deletes the frame and its view
    POSITION pos = pDoc->GetFirstViewPosition();
    EXPECT_EQ(nullptr, pos);
    delete pDoc;
}

// A dialog from a template built in memory, closed by a posted command.
#pragma pack(push, 2)
struct MemoryTemplate
{
    DLGTEMPLATE dlg;       // 18 bytes
    // Zero words mean no menu, the standard dialog class and an empty title. 18 + 6 = 24 bytes put
    // the item on a multiple of four.
    WORD menu, cls, title; // the item then starts on a DWORD boundary
    DLGITEMTEMPLATE edit;
    WORD editClass[2];
    WORD editText, editExtra;
};
#pragma pack(pop)

class CEditDialog : public CDialog
{
public:
    CString m_strText;
    BOOL m_bInitialised = FALSE;
    BOOL OnInitDialog() override
    {
        // Called first, so that whatever the base puts into the edit control is replaced by
        // "typed" below.
        CDialog::OnInitDialog();
        m_bInitialised = TRUE;
        SetDlgItemText(10, "typed");
        // Posted and not sent, so the dialog closes only after OnInitDialog has returned and the
        // modal loop fetches the message.
        PostMessage(WM_COMMAND, IDOK);
        return TRUE;
    }
    // Serves both directions; pDX tells whether the text goes to the control or comes back from
    // it.
    void DoDataExchange(CDataExchange* pDX) override { DDX_Text(pDX, 10, m_strText); }
};

TEST(Dialog, ModalDialogFromMemoryTemplateReturnsItsResultAndExchangesData)
{
    MemoryTemplate t = {};
    t.dlg.style = WS_POPUP | WS_CAPTION | DS_MODALFRAME;
    t.dlg.cdit = 1;
    t.dlg.cx = 100;
    t.dlg.cy = 50;
    t.edit.style = WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL;
    t.edit.cx = 80;
    t.edit.cy = 12;
    t.edit.id = 10;
    // 0xFFFF announces that the next word is the number of a predefined window class and not the
    // start of a class name.
    t.editClass[0] = 0xFFFF;
    t.editClass[1] = 0x0081;  // edit
    static_assert(offsetof(MemoryTemplate, edit) % 4 == 0, "items are DWORD aligned");

    CEditDialog dlg;
    dlg.m_strText = "initial";
    dlg.InitModalIndirect(&t.dlg);
    EXPECT_EQ(IDOK, dlg.DoModal());
    EXPECT_TRUE(dlg.m_bInitialised);
    // "typed" in place of "initial" shows that the control's text was copied back when IDOK closed
    // the dialog.
    EXPECT_EQ(CString("typed"), dlg.m_strText);
    EXPECT_EQ(nullptr, dlg.m_hWnd);
}

TEST(Dialog, MissingTemplateFailsWithMinusOne)
{
    CDialog dlg(31999);
    // -1 cannot be mistaken for a button's answer, as IDOK is 1 and IDCANCEL is 2.
    EXPECT_EQ(-1, dlg.DoModal());
}

}  // namespace
