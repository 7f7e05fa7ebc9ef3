/*
 * Hosts a test control, and then the system's web browser, in a real dialog and checks activation,
 * placement, ambient properties, keys, events and teardown. The fixture installs a manager that
 * makes counting sites, registers the test control's class and creates the dialog; PlaceControl
 * then puts a control where the placeholder stands. The control records the calls it receives, and
 * static live counts show whether sites and controls were all freed. The dialog has to go before
 * the manager and the class, which is the order TearDown keeps.
 */
#include <gtest/gtest.h>
#include <exdisp.h>
#include <algorithm>
#include <string>
#include <vector>
#include "framework/Dialog.h"
#include "framework/OccManager.h"
#include "framework/OleControlSite.h"
#include "framework/WinApp.h"
#include "support/RealInput.h"
#include "support/TestOleControl.h"
#include "tests/framework/FrameworkWindowTestIds.h"

namespace
{
// Differs from the placeholder's id, because the placeholder stays in the dialog as a hidden child
// and GetDlgItem must tell the two apart.
const UINT kControlId = IDC_CONTROL_PLACEHOLDER + 1;

// Sites that count themselves, so that a test sees each one freed.
class CountingSite : public COleControlSite
{
public:
    static int s_nLive;
    explicit CountingSite(COleControlContainer* pContainer) : COleControlSite(pContainer) { s_nLive++; }

protected:
    // Protected, so outside code cannot delete a site directly or put one on the stack; the count
    // falls only when the site's own release path destroys it.
    ~CountingSite() override { s_nLive--; }
};
int CountingSite::s_nLive = 0;

class CountingManager : public COccManager
{
public:
    // Sites made while this manager is installed go through here, which is how the count comes to
    // cover them.
    COleControlSite* CreateSite(COleControlContainer* pContainer) override { return new CountingSite(pContainer); }
};

// A dialog whose control takes the placeholder's place; it answers one ambient
// property of its own and records the control's events.
class HostDialog : public CDialog
{
public:
    HostDialog() : CDialog(IDD_CONTROL_HOST) {}
    CWnd control;
    RECT placeholder = {};
    struct Event
    {
        UINT nCtrlID;
        DISPID dispid;
        LONG nValue;
    };
    std::vector<Event> events;

    BOOL PlaceControl(REFCLSID clsid)
    {
        CWnd* pPlaceholder = GetDlgItem(IDC_CONTROL_PLACEHOLDER);
        // The rectangle arrives in screen coordinates; mapping its two corners turns it into
        // client coordinates of the dialog, which a child window needs and the tests later compare
        // with.
        pPlaceholder->GetWindowRect(&placeholder);
        ::MapWindowPoints(nullptr, m_hWnd, (LPPOINT)&placeholder, 2);
        pPlaceholder->ShowWindow(SW_HIDE);
        return control.CreateControl(clsid, "test control", WS_CHILD | WS_VISIBLE | WS_TABSTOP, placeholder, this,
                                     kControlId);
    }
    BOOL OnAmbientProperty(COleControlSite*, DISPID dispid, VARIANT* pvar) override
    {
        // FALSE says the dialog has no answer for this property; the name and the user mode still
        // reach the control from its site.
        if (dispid != kTestAmbientDispid)
            return FALSE;
        pvar->vt = VT_I4;
        pvar->lVal = 4242;
        return TRUE;
    }
    void OnControlEvent(UINT nCtrlID, DISPID dispid, DISPPARAMS* pParams) override
    {
        // Only a single VT_I4 argument is read. Missing parameters, another count or another type
        // are recorded as -1, so the event still shows up in the list.
        const bool bNumber = pParams && pParams->cArgs == 1 && pParams->rgvarg[0].vt == VT_I4;
        events.push_back({nCtrlID, dispid, bNumber ? pParams->rgvarg[0].lVal : -1});
    }
};

// Rectangles are compared as text so that a failed expectation prints all four edges.
std::string Text(const RECT& rc)
{
    return std::to_string(rc.left) + "," + std::to_string(rc.top) + "," + std::to_string(rc.right) + "," +
           std::to_string(rc.bottom);
}

// The window's rectangle in its parent's client coordinates, as text.
std::string RectIn(HWND hWnd, HWND hParent)
{
    RECT rc;
    ::GetWindowRect(hWnd, &rc);
    ::MapWindowPoints(nullptr, hParent, (LPPOINT)&rc, 2);
    return Text(rc);
}

int ChildCount(HWND hWnd)
{
    int n = 0;
    // Counts direct children only, hidden ones included.
    for (HWND h = ::GetWindow(hWnd, GW_CHILD); h; h = ::GetWindow(h, GW_HWNDNEXT))
        n++;
    return n;
}

class OleControlHostingWindowTest : public ::testing::Test
{
protected:
    CountingManager manager;
    COccManager* pSavedManager = nullptr;
    TestOleControlClass* pClass = nullptr;
    HostDialog dialog;

    void SetUp() override
    {
        ::OleInitialize(nullptr);
        // The mode is static and outlives a test, so it is set both before and after each one.
        TestOleControl::s_mode = TestOleControl::works;
        pClass = new TestOleControlClass;
        ASSERT_TRUE(pClass->IsRegistered());
        // Saved so that TearDown can give other tests back the manager they had.
        pSavedManager = AfxGetOccManager();
        AfxEnableControlContainer(&manager);
        ASSERT_TRUE(dialog.Create(IDD_CONTROL_HOST));
    }
    void TearDown() override
    {
        // A test may have destroyed the dialog already. Otherwise it goes now, while the manager
        // and the class its control came from still exist.
        if (dialog.GetSafeHwnd())
            dialog.DestroyWindow();
        AfxEnableControlContainer(pSavedManager);
        delete pClass;
        TestOleControl::s_mode = TestOleControl::works;
        // Read last, when the dialog and the class are gone; anything above 0 is a reference
        // somebody kept.
        EXPECT_EQ(0, TestOleControl::s_nLive);
        EXPECT_EQ(0, CountingSite::s_nLive);
    }
};
}

TEST_F(OleControlHostingWindowTest, ActiveInPlaceOverThePlaceholderFollowingMovesAndReadingAmbients)
{
    ASSERT_TRUE(dialog.PlaceControl(CLSID_TestOleControl));
    TestOleControl* pControl = TestOleControl::s_pLast;
    ASSERT_NE(nullptr, pControl);
    // The CWnd is attached to the control's own window, with no wrapper window between it and the
    // dialog.
    EXPECT_EQ(pControl->hWnd, dialog.control.GetSafeHwnd());
    EXPECT_EQ(static_cast<IOleObject*>(pControl), dialog.control.GetControlUnknown());
    EXPECT_EQ(dialog.GetSafeHwnd(), ::GetParent(pControl->hWnd));
    EXPECT_EQ((int)kControlId, ::GetDlgCtrlID(pControl->hWnd));
    EXPECT_TRUE(::IsWindowVisible(pControl->hWnd));
    EXPECT_EQ(Text(dialog.placeholder), Text(pControl->activatedRect));
    EXPECT_EQ(Text(dialog.placeholder), RectIn(pControl->hWnd, dialog.GetSafeHwnd()));
    EXPECT_EQ(dialog.GetSafeHwnd(), pControl->frameWindow);
    EXPECT_TRUE(dialog.control.m_pCtrlSite->IsInPlaceActive());
    // The site's own ambients and the one the dialog answers.
    EXPECT_EQ(L"test control", pControl->ambientName);
    EXPECT_TRUE(pControl->ambientUserMode);
    EXPECT_EQ(4242, pControl->ambientOwn);

    // The arguments are position and size, so the edges are 10 + 200 = 210 and 12 + 90 = 102.
    dialog.control.MoveWindow(10, 12, 200, 90);
    EXPECT_EQ("10,12,210,102", RectIn(pControl->hWnd, dialog.GetSafeHwnd()));
    // SWP_NOMOVE ignores the zero position: the corner stays at 10,12 and the far edges become 10
    // + 120 = 130 and 12 + 40 = 52.
    dialog.control.SetWindowPos(nullptr, 0, 0, 120, 40, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_EQ("10,12,130,52", RectIn(pControl->hWnd, dialog.GetSafeHwnd()));
    // One call for each of the two moves; the first placement came with the activation and adds
    // none.
    EXPECT_EQ(2, std::count(pControl->calls.begin(), pControl->calls.end(), "SetObjectRects"));
}

TEST_F(OleControlHostingWindowTest, KeysReachTheControlThroughThePreTranslation)
{
    CWinApp app;  // keys pass the application's pre-translation, as in the program's loop
    ASSERT_TRUE(dialog.PlaceControl(CLSID_TestOleControl));
    TestOleControl* pControl = TestOleControl::s_pLast;
    // Key input goes to the window with the focus, so the control must have it before any key is
    // pressed.
    FocusWindow(pControl->hWnd);
    ASSERT_EQ(pControl->hWnd, ::GetFocus());
    PressKey(VK_F5);
    PressKey('A');
    EXPECT_EQ(std::vector<WPARAM>{VK_F5}, pControl->translatedKeys);
    // The key the control took as an accelerator never reaches its window; the others do.
    EXPECT_EQ(std::vector<WPARAM>{'A'}, pControl->windowKeys);
}

TEST_F(OleControlHostingWindowTest, AnEventReachesTheContainersSink)
{
    ASSERT_TRUE(dialog.PlaceControl(CLSID_TestOleControl));
    // The value 7 travels as the event's argument and comes back in nValue, under dispid 1.
    ASSERT_TRUE(TestOleControl::s_pLast->Fire(7));
    ASSERT_EQ(1u, dialog.events.size());
    EXPECT_EQ(kControlId, dialog.events[0].nCtrlID);
    EXPECT_EQ(1, dialog.events[0].dispid);
    EXPECT_EQ(7, dialog.events[0].nValue);
}

TEST_F(OleControlHostingWindowTest, TakenDownInOrderWithTheDialogOrOnItsOwn)
{
    // The first round destroys the dialog together with its control, so the second has to create
    // it anew before it takes down the control alone.
    for (bool bWithDialog : {true, false})
    {
        if (!dialog.GetSafeHwnd())
        {
            ASSERT_TRUE(dialog.Create(IDD_CONTROL_HOST));
        }
        ASSERT_TRUE(dialog.PlaceControl(CLSID_TestOleControl));
        TestOleControl* pControl = TestOleControl::s_pLast;
        // This extra reference keeps the control readable after the host lets go. It must be the
        // last one, so Release further down returns 0 and the live count drops to 0.
        pControl->AddRef();  // kept to read what happened to it
        if (bWithDialog)
            dialog.DestroyWindow();
        else
            dialog.control.DestroyWindow();
        // Only the last four calls matter here: events are cut off first, then the control leaves
        // its place, closes, and loses its site last.
        const std::vector<std::string> tail(pControl->calls.end() - 4, pControl->calls.end());
        EXPECT_EQ((std::vector<std::string>{"Unadvise", "InPlaceDeactivate", "Close", "SetClientSite(null)"}), tail);
        EXPECT_FALSE(pControl->HasSite());
        EXPECT_FALSE(pControl->Fire(1));  // disconnected
        EXPECT_EQ(nullptr, dialog.control.GetSafeHwnd());
        EXPECT_EQ(nullptr, dialog.control.m_pCtrlSite);
        EXPECT_EQ(0, CountingSite::s_nLive);
        EXPECT_EQ(0u, pControl->Release());
        EXPECT_EQ(0, TestOleControl::s_nLive);
        if (!bWithDialog)
            dialog.DestroyWindow();
    }
}

TEST_F(OleControlHostingWindowTest, ControlsThatCannotBeHostedLeaveNothingBehind)
{
    const CLSID unregistered = {0x6e1b6a52, 0x35a7, 0x4c84, {0x9c, 0x3b, 0x2d, 0x0d, 0x55, 0xa1, 0xe3, 0xff}};
    const struct
    {
        const char* name;
        const CLSID* clsid;
        TestOleControl::Mode mode;
    } cases[] = {
        {"a class id nobody registered", &unregistered, TestOleControl::works},
        {"a control failing in-place activation", &CLSID_TestOleControl, TestOleControl::failsActivation},
        {"a control answering E_NOTIMPL to every call", &CLSID_TestOleControl, TestOleControl::answersNotImplemented},
    };
    // Taken before the first attempt, with the placeholder included; PlaceControl hides that
    // window but does not destroy it, so a failed attempt must leave the same number.
    const int nChildren = ChildCount(dialog.GetSafeHwnd());
    for (const auto& c : cases)
    {
        TestOleControl::s_mode = c.mode;
        EXPECT_FALSE(dialog.PlaceControl(*c.clsid)) << c.name;
        EXPECT_EQ(nullptr, dialog.control.GetSafeHwnd()) << c.name;
        EXPECT_EQ(nullptr, dialog.control.GetControlUnknown()) << c.name;
        EXPECT_EQ(nChildren, ChildCount(dialog.GetSafeHwnd())) << c.name;
        EXPECT_EQ(0, CountingSite::s_nLive) << c.name;
        EXPECT_EQ(0, TestOleControl::s_nLive) << c.name;
    }
    // The dialog still hosts a working control afterwards.
    TestOleControl::s_mode = TestOleControl::works;
    EXPECT_TRUE(dialog.PlaceControl(CLSID_TestOleControl));
}

TEST_F(OleControlHostingWindowTest, TheSystemsWebBrowserIsActivatedInPlaceOnTheSameRoad)
{
    ASSERT_TRUE(dialog.PlaceControl(CLSID_WebBrowser));
    IWebBrowser2* pBrowser = nullptr;
    ASSERT_EQ(S_OK, dialog.control.GetControlUnknown()->QueryInterface(IID_IWebBrowser2, (void**)&pBrowser));
    HWND hBrowser = dialog.control.GetSafeHwnd();
    EXPECT_EQ(dialog.GetSafeHwnd(), ::GetParent(hBrowser));
    EXPECT_TRUE(::IsWindowVisible(hBrowser));
    EXPECT_EQ(Text(dialog.placeholder), RectIn(hBrowser, dialog.GetSafeHwnd()));
    EXPECT_TRUE(dialog.control.m_pCtrlSite->IsInPlaceActive());

    dialog.control.MoveWindow(4, 6, 150, 70);
    EXPECT_EQ("4,6,154,76", RectIn(hBrowser, dialog.GetSafeHwnd()));
    // Given back before the dialog goes, so that the test's own reference does not outlast the
    // teardown it checks.
    pBrowser->Release();
    dialog.DestroyWindow();
    EXPECT_FALSE(::IsWindow(hBrowser));
    EXPECT_EQ(0, CountingSite::s_nLive);
}
