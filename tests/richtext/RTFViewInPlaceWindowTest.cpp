// An object edited in place in a rich-text note of the program's main window: the tests'
// own control, which asks its client site for a window context as document servers do, is
// put into the text, double-clicked with the mouse, and ended by Esc, by closing the document
// and by leaving the note's view.
#include "support/FrameDocumentFixture.h"
#include "support/PopupMenuSnapshot.h"
#include "support/ProgramDriver.h"
#include "support/RealInput.h"
#include "support/TestOleControl.h"
#include "framework/DocTemplate.h"
#include "framework/OleClientItem.h"
#include "framework/RichEditDoc.h"
#include "richtext/RTFView.h"

#include <gtest/gtest.h>
#include <richole.h>
#include <memory>
#include <string>
#include <vector>

namespace
{
const LONG kWidth = 2540, kHeight = 1270;  // HIMETRIC: one inch by half an inch

std::string Joined(const std::vector<std::string>& calls)
{
    std::string s;
    for (const std::string& call : calls)
        s += call + ";";
    return s;
}

template <class Condition>
bool WaitFor(Condition condition)
{
    for (DWORD dwStart = ::GetTickCount(); ::GetTickCount() - dwStart < 5000;) {
        if (condition())
            return true;
        PumpFor(30);
    }
    return condition();
}

// The menu bar of the frame as the screen shows it: its pixels, row by row.
std::vector<COLORREF> MenuBarPixels(HWND hFrame)
{
    MENUBARINFO info = { sizeof info };
    if (!::GetMenuBarInfo(hFrame, OBJID_MENU, 0, &info))
        return {};
    const int cx = info.rcBar.right - info.rcBar.left, cy = info.rcBar.bottom - info.rcBar.top;
    BITMAPINFO bmi = {};
    bmi.bmiHeader = { sizeof(BITMAPINFOHEADER), cx, -cy, 1, 32, BI_RGB };
    void* pBits = nullptr;
    HDC hScreen = ::GetDC(nullptr);
    HDC hMem = ::CreateCompatibleDC(hScreen);
    HBITMAP hBitmap = ::CreateDIBSection(hScreen, &bmi, DIB_RGB_COLORS, &pBits, nullptr, 0);
    HGDIOBJ hOld = ::SelectObject(hMem, hBitmap);
    ::BitBlt(hMem, 0, 0, cx, cy, hScreen, info.rcBar.left, info.rcBar.top, SRCCOPY);
    ::GdiFlush();
    const COLORREF* pFirst = static_cast<const COLORREF*>(pBits);
    std::vector<COLORREF> pixels(pFirst, pFirst + cx * cy);
    ::SelectObject(hMem, hOld);
    ::DeleteObject(hBitmap);
    ::DeleteDC(hMem);
    ::ReleaseDC(nullptr, hScreen);
    return pixels;
}

class RTFViewInPlace : public FrameDocumentFixture
{
protected:
    RTFViewInPlace() : FrameDocumentFixture("RTFViewInPlaceTest.ini") {}
    void SetUp() override
    {
        m_hScintilla = ::LoadLibraryA("scilexer.dll");  // for the plain-text note's view
        FrameDocumentFixture::SetUp();
        ASSERT_TRUE(m_hScintilla);
        m_pControlClass.reset(new TestOleControlClass);  // with COM up
        ASSERT_TRUE(m_pControlClass->IsRegistered());
        TestOleControl::s_mode = TestOleControl::works;
        CRichEditView::s_pfnReportOleFailure = [](const CString& strText) { s_reported.push_back((const char*)strText); };
        s_reported.clear();
        m_template.SetContainerInfo(7);  // as the program's template is made
        m_template.AddDocument(doc);
        ASSERT_TRUE(doc->OnNewDocument());
        app.m_pMainWnd = frame;
        ::SetMenu(frame->GetSafeHwnd(), frame->LoadOwnerDrawnMenu());
        frame->ShowWindow(SW_SHOW);
        m_pNote = Folder().InsertNote("Object", nullptr, nullptr, 2, 0,
                                      "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 before after\\par}", FALSE, FALSE, "");
        m_pPlain = Folder().InsertNote("Plain", nullptr, nullptr, 0, 0, "plain", FALSE, FALSE, "");
        Folder().m_pCurrentNote->RemoveProperty("selected");
        m_pNote->AddProperty("selected", "true");
        Tree().FillTree(FALSE);
        m_pView = dynamic_cast<CRTFView*>(g_pActiveView);
        ASSERT_NE(nullptr, m_pView);
        FocusWindow(m_pView->GetSafeHwnd());
        m_pControl = InsertControl(6);
        ASSERT_NE(nullptr, m_pControl);
        m_hMenuBefore = ::GetMenu(frame->GetSafeHwnd());
    }
    void TearDown() override
    {
        if (m_pControl)
            m_pControl->Release();
        app.m_pMainWnd = nullptr;
        if (frame)
            m_template.RemoveDocument(doc);
        if (frame)
            frame->DestroyWindow();
        frame = nullptr;
        m_pControlClass.reset();
        FrameDocumentFixture::TearDown();
        if (m_hScintilla)
            ::FreeLibrary(m_hScintilla);
        CRichEditView::s_pfnReportOleFailure = s_pfnReport;
        EXPECT_EQ(0, TestOleControl::s_nLive) << "controls left alive";
    }

    // The control put into the text at nPos as Insert > Object puts an object (its client
    // site the rich edit's); a reference kept to read what it saw.
    TestOleControl* InsertControl(long nPos)
    {
        IOleObject* pObject = nullptr;
        if (FAILED(::CoCreateInstance(CLSID_TestOleControl, nullptr, CLSCTX_INPROC_SERVER, IID_IOleObject,
                                      (void**)&pObject)))
            return nullptr;
        TestOleControl* pControl = TestOleControl::s_pLast;
        IRichEditOle* pOle = m_pView->GetRichEditOle();
        IOleClientSite* pSite = nullptr;
        ILockBytes* pBytes = nullptr;
        IStorage* pStorage = nullptr;
        pOle->GetClientSite(&pSite);
        ::CreateILockBytesOnHGlobal(nullptr, TRUE, &pBytes);
        ::StgCreateDocfileOnILockBytes(pBytes, STGM_CREATE | STGM_SHARE_EXCLUSIVE | STGM_READWRITE, 0, &pStorage);
        pObject->SetClientSite(pSite);
        REOBJECT reo = {};
        reo.cbStruct = sizeof reo;
        reo.cp = REO_CP_SELECTION;
        reo.clsid = CLSID_TestOleControl;
        reo.poleobj = pObject;
        reo.pstg = pStorage;
        reo.polesite = pSite;
        reo.sizel = SIZEL{ kWidth, kHeight };
        reo.dvaspect = m_nAspect;
        m_pView->SetSel(nPos, nPos);
        const HRESULT hr = pOle->InsertObject(&reo);
        for (IUnknown* p : { (IUnknown*)pSite, (IUnknown*)pStorage, (IUnknown*)pBytes, (IUnknown*)pOle })
            p->Release();
        m_nObjectPos = nPos;
        PumpFor(50);  // the view makes the object's item
        if (FAILED(hr)) {
            pObject->Release();
            return nullptr;
        }
        return pControl;  // the reference CoCreateInstance gave
    }
    COleClientItem* Item() const
    {
        POSITION pos = doc->GetStartPosition();
        return pos ? doc->GetNextClientItem(pos) : nullptr;
    }
    // The object's place in the view: where the text puts it, as large as its size.
    RECT ObjectRect() const
    {
        POINTL pt = {};
        m_pView->SendMessage(EM_POSFROMCHAR, (WPARAM)&pt, m_nObjectPos);
        HDC hDC = ::GetDC(m_pView->GetSafeHwnd());
        const RECT rect = { pt.x, pt.y, pt.x + ::MulDiv(kWidth, ::GetDeviceCaps(hDC, LOGPIXELSX), 2540),
                            pt.y + ::MulDiv(kHeight, ::GetDeviceCaps(hDC, LOGPIXELSY), 2540) };
        ::ReleaseDC(m_pView->GetSafeHwnd(), hDC);
        return rect;
    }
    // A double-click with the mouse in the middle of the object.
    void DoubleClickObject()
    {
        const RECT rect = ObjectRect();
        POINT pt = { (rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2 };
        ::ClientToScreen(m_pView->GetSafeHwnd(), &pt);
        UserInput::DoubleClick(pt);
    }
    bool Active() const { return m_pControl->hWnd && ::IsWindowVisible(m_pControl->hWnd); }
    void ActivateByMouse()
    {
        DoubleClickObject();
        ASSERT_TRUE(WaitFor([&] { return Active(); })) << Joined(m_pControl->calls);
    }

    std::unique_ptr<TestOleControlClass> m_pControlClass;
    CSingleDocTemplate m_template{ 105, RUNTIME_CLASS(CVelmoraDoc), RUNTIME_CLASS(CMainFrame), RUNTIME_CLASS(CEmptyView) };
    DWORD m_nAspect = DVASPECT_CONTENT;
    HMODULE m_hScintilla = nullptr;
    XMLelement* m_pNote = nullptr;
    XMLelement* m_pPlain = nullptr;
    CRTFView* m_pView = nullptr;
    TestOleControl* m_pControl = nullptr;
    long m_nObjectPos = 0;
    HMENU m_hMenuBefore = nullptr;
    static std::vector<std::string> s_reported;
    static void (*const s_pfnReport)(const CString&);
};
std::vector<std::string> RTFViewInPlace::s_reported;
void (*const RTFViewInPlace::s_pfnReport)(const CString&) = CRichEditView::s_pfnReportOleFailure;

// A double-click on the object edits it in place where it stands, with its menu merged into
// the frame's; Esc ends the editing: the inside-out object is hidden, then deactivated and
// closed, and the frame's own menu is back as it was drawn.
TEST_F(RTFViewInPlace, ADoubleClickEditsTheObjectInPlaceAndEscEndsIt)
{
    const HWND hFrame = frame->GetSafeHwnd();
    PumpFor(100);
    const std::vector<COLORREF> barBefore = MenuBarPixels(hFrame);
    ASSERT_FALSE(barBefore.empty());

    ActivateByMouse();
    EXPECT_EQ(m_pView->GetSafeHwnd(), ::GetParent(m_pControl->hWnd)) << "shown in the note's view";
    EXPECT_EQ(hFrame, m_pControl->frameWindow);
    const RECT rect = ObjectRect();
    EXPECT_TRUE(::EqualRect(&rect, &m_pControl->activatedRect))
        << m_pControl->activatedRect.left << "," << m_pControl->activatedRect.top;
    ASSERT_NE(nullptr, Item());
    EXPECT_EQ(COleClientItem::activeUIState, Item()->GetItemState());
    EXPECT_EQ(m_pControl->hWnd, ::GetFocus());

    // the frame shows the merged menu: the container's File, the object's own, the container's View
    ASSERT_NE(nullptr, m_pControl->hSharedMenu);
    EXPECT_EQ(m_pControl->hSharedMenu, ::GetMenu(hFrame));
    std::vector<std::string> bar;
    for (int i = 0; i < ::GetMenuItemCount(m_pControl->hSharedMenu); ++i) {
        char sz[32] = {};
        ::GetMenuStringA(m_pControl->hSharedMenu, i, sz, sizeof sz, MF_BYPOSITION);
        bar.push_back(sz);
    }
    EXPECT_EQ((std::vector<std::string>{ "&File", "&Tester", "&View" }), bar);
    PumpFor(100);
    const std::vector<COLORREF> barMerged = MenuBarPixels(hFrame);
    EXPECT_NE(barBefore, barMerged) << "the menu bar shows the merged menu";
    RECT rcTester = {};
    ASSERT_TRUE(::GetMenuItemRect(hFrame, m_pControl->hSharedMenu, 1, &rcTester));
    const PopupMenuSnapshot popup = PopupMenuSnapshot::Take({ VK_ESCAPE, VK_ESCAPE }, [&] {
        UserInput::Click(POINT{ (rcTester.left + rcTester.right) / 2, (rcTester.top + rcTester.bottom) / 2 });
    });
    EXPECT_EQ((std::vector<std::string>{ "&Spin" }), popup.Texts()) << "the object's menu opens from the bar";
    ASSERT_TRUE(Active()) << "the menu's Esc ends only the menu";

    // Esc with the object's window focused
    FocusWindow(m_pControl->hWnd);
    m_pControl->calls.clear();
    PressKey(VK_ESCAPE);
    ASSERT_TRUE(WaitFor([&] { return !m_pControl->hWnd; })) << Joined(m_pControl->calls);
    EXPECT_EQ("UIDeactivate;DoVerb;Hide;InPlaceDeactivate;Close;", Joined(m_pControl->calls));
    EXPECT_EQ(m_hMenuBefore, ::GetMenu(hFrame));
    ::SetCursorPos(0, 0);
    PumpFor(100);
    EXPECT_NE(barMerged, MenuBarPixels(hFrame)) << "the frame's own menu is drawn again";
    EXPECT_EQ(COleClientItem::loadedState, Item()->GetItemState());
    EXPECT_EQ(m_pView->GetSafeHwnd(), ::GetFocus());

    // and the object can be edited in place again
    ActivateByMouse();
    EXPECT_EQ(m_pControl->hSharedMenu, ::GetMenu(hFrame));
}

// A double-click on the text beside the object is the control's own: a word is selected.
TEST_F(RTFViewInPlace, ADoubleClickOnTheTextSelectsAWord)
{
    POINTL pt = {};
    m_pView->SendMessage(EM_POSFROMCHAR, (WPARAM)&pt, 1);
    POINT ptScreen = { pt.x + 2, pt.y + 4 };
    ::ClientToScreen(m_pView->GetSafeHwnd(), &ptScreen);
    UserInput::DoubleClick(ptScreen);
    ASSERT_TRUE(WaitFor([&] { return !m_pView->GetSelText().IsEmpty(); }));
    EXPECT_EQ(0, m_pView->GetSelText().Find("before"));
    EXPECT_FALSE(Active());
    EXPECT_EQ(std::string::npos, Joined(m_pControl->calls).find("DoVerb"));
}

// An object shown as an icon is not edited in place: the control refuses without a window
// context and the view says that the action was not carried out.
TEST_F(RTFViewInPlace, AnObjectShownAsAnIconIsNotEditedInPlace)
{
    ASSERT_NE(nullptr, Item());
    Item()->SetDrawAspect(DVASPECT_ICON);
    DoubleClickObject();
    ASSERT_TRUE(WaitFor([&] { return !s_reported.empty(); })) << Joined(m_pControl->calls);
    EXPECT_EQ("The object's program did not carry out the action.", s_reported[0]);
    EXPECT_FALSE(Active());
    EXPECT_EQ(m_hMenuBefore, ::GetMenu(frame->GetSafeHwnd()));
}

// Closing the document with the object active ends its editing before it is closed, once.
TEST_F(RTFViewInPlace, ClosingTheDocumentEndsTheEditingBeforeTheObjectCloses)
{
    ActivateByMouse();
    m_pControl->calls.clear();
    app.m_pMainWnd = nullptr;
    m_template.RemoveDocument(doc);
    doc->OnCloseDocument();
    frame = nullptr;
    EXPECT_EQ("UIDeactivate;DoVerb;Hide;InPlaceDeactivate;Close;", Joined(m_pControl->calls));
    EXPECT_EQ(nullptr, doc->GetStartPosition());
}

// Showing a note of another type destroys the view: the object's editing ends with it, the
// frame's menu is back and the note's items go.
TEST_F(RTFViewInPlace, LeavingTheViewEndsTheEditing)
{
    ActivateByMouse();
    m_pControl->calls.clear();
    HTREEITEM hPlain = nullptr;
    for (HTREEITEM h = Tree().GetRootItem(); h; h = Tree().GetNextSiblingItem(h))
        if (reinterpret_cast<XMLelement*>(Tree().GetItemData(h)) == m_pPlain)
            hPlain = h;
    ASSERT_NE(nullptr, hPlain);
    Tree().SelectItem(hPlain);
    PumpFor(50);
    ASSERT_NE(static_cast<CView*>(m_pView), g_pActiveView);
    const std::string calls = Joined(m_pControl->calls);
    EXPECT_NE(std::string::npos, calls.find("UIDeactivate;")) << calls;
    EXPECT_NE(std::string::npos, calls.find("InPlaceDeactivate;")) << calls;
    EXPECT_FALSE(m_pControl->hWnd);
    EXPECT_EQ(m_hMenuBefore, ::GetMenu(frame->GetSafeHwnd()));
    EXPECT_EQ(nullptr, doc->GetStartPosition()) << "no item outlives the view";
}
}
