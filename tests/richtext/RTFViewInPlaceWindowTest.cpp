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
#include "richtext/RulerBar.h"

#include <gtest/gtest.h>
#include <richole.h>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <utility>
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
        // this rich edit cannot write the object: a store of its note says so
        m_pfnWarning = CModelHooks::pfnShowWarning;
        CModelHooks::pfnShowWarning = [](const CString& strText) { s_warnings.push_back(strText.GetString()); };
        s_warnings.clear();
        m_template.SetContainerInfo(7);  // as the program's template is made
        m_template.AddDocument(doc);
        ASSERT_TRUE(doc->OnNewDocument());
        app.m_pMainWnd = frame;
        ::SetMenu(frame->GetSafeHwnd(), frame->LoadOwnerDrawnMenu());
        frame->ShowWindow(SW_SHOW);
        m_pNote = Folder().InsertNote("Object", nullptr, nullptr, 2, 0,
                                      "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 before after\\par}", FALSE, FALSE, "");
        m_pPlain = Folder().InsertNote("Plain", nullptr, nullptr, 0, 0, "plain", FALSE, FALSE, "");
        m_pOther = Folder().InsertNote("Other", nullptr, nullptr, 2, 0,
                                       "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 other words\\par}", FALSE, FALSE, "");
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
        CModelHooks::pfnShowWarning = m_pfnWarning;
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
    HTREEITEM ItemOf(const XMLelement* pNote)
    {
        for (HTREEITEM h = Tree().GetRootItem(); h; h = Tree().GetNextSiblingItem(h))
            if (reinterpret_cast<XMLelement*>(Tree().GetItemData(h)) == pNote)
                return h;
        return nullptr;
    }
    // A click with the mouse on the note's row of the tree: this rich edit cannot write the
    // object, so the note stays shown and the user is told.
    void ClickNoteAndStay(const XMLelement* pNote)
    {
        HTREEITEM hItem = ItemOf(pNote);
        ASSERT_NE(nullptr, hItem);
        RECT rc = {};
        Tree().GetItemRect(hItem, &rc, TRUE);
        ClickAt(Tree().GetSafeHwnd(), POINT{ (rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2 });
        ASSERT_TRUE(PumpUntil([&] { return !s_warnings.empty(); })) << "the note's row was clicked";
        EXPECT_NE(std::string::npos, s_warnings.back().find("It stays shown with what it holds.")) << s_warnings.back();
        EXPECT_EQ(m_pNote, Folder().m_pCurrentNote);
        s_warnings.clear();
    }
    // The note chosen in the tree by a command, which shows it after the store.
    void ChooseNote(const XMLelement* pNote)
    {
        HTREEITEM hItem = ItemOf(pNote);
        ASSERT_NE(nullptr, hItem);
        Tree().SelectItem(hItem);
        ASSERT_TRUE(PumpUntil([&] { return Folder().m_pCurrentNote == pNote; }));
    }
    void ActivateByMouse()
    {
        DoubleClickObject();
        ASSERT_TRUE(PumpUntil([&] { return Active(); })) << Joined(m_pControl->calls);
    }

    std::unique_ptr<TestOleControlClass> m_pControlClass;
    CSingleDocTemplate m_template{ 105, RUNTIME_CLASS(CVelmoraDoc), RUNTIME_CLASS(CMainFrame), RUNTIME_CLASS(CEmptyView) };
    DWORD m_nAspect = DVASPECT_CONTENT;
    HMODULE m_hScintilla = nullptr;
    XMLelement* m_pNote = nullptr;
    XMLelement* m_pPlain = nullptr;
    XMLelement* m_pOther = nullptr;
    CRTFView* m_pView = nullptr;
    TestOleControl* m_pControl = nullptr;
    long m_nObjectPos = 0;
    HMENU m_hMenuBefore = nullptr;
    static std::vector<std::string> s_reported;
    static std::vector<std::string> s_warnings;
    void (*m_pfnWarning)(const CString&) = nullptr;
    static void (*const s_pfnReport)(const CString&);
};
std::vector<std::string> RTFViewInPlace::s_reported;
std::vector<std::string> RTFViewInPlace::s_warnings;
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
    ASSERT_TRUE(PumpUntil([&] { return !m_pControl->hWnd; })) << Joined(m_pControl->calls);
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
    ASSERT_TRUE(PumpUntil([&] { return !m_pView->GetSelText().IsEmpty(); }));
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
    ASSERT_TRUE(PumpUntil([&] { return !s_reported.empty(); })) << Joined(m_pControl->calls);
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

// The tree keeps the rich-text view for another rich-text note, as the program does once a note
// is shown: the object's editing ends in order before the view stores the note and takes the
// next one in; the frame's own menu is back and the object's item goes with the note that held it.
// A click on the other note does not leave the note, whose object this rich edit cannot write; a
// command that chooses the other note does.
TEST_F(RTFViewInPlace, AnotherRichTextNoteEndsTheEditingBeforeTheViewTakesIt)
{
    settings->m_bForceViewSwitch = 0;
    ActivateByMouse();
    ClickNoteAndStay(m_pOther);
    m_pControl->calls.clear();
    ChooseNote(m_pOther);
    ASSERT_EQ(static_cast<CView*>(m_pView), g_pActiveView) << "the view is kept";
    const std::string calls = Joined(m_pControl->calls);
    EXPECT_EQ(0u, calls.find("UIDeactivate;DoVerb;Hide;InPlaceDeactivate;")) << calls;
    EXPECT_FALSE(Active());
    EXPECT_EQ(m_hMenuBefore, ::GetMenu(frame->GetSafeHwnd()));
    EXPECT_EQ(nullptr, doc->GetStartPosition()) << "the object's item went with its note";
    EXPECT_GE(m_pView->GetText().Find("other words"), 0) << m_pView->GetText().GetString();
}

// A click in the note's text beside the object ends its editing, and the caret goes where the
// text was clicked.
TEST_F(RTFViewInPlace, AClickInTheTextBesideTheObjectEndsTheEditing)
{
    ActivateByMouse();
    m_pControl->calls.clear();
    POINTL pt = {};
    m_pView->SendMessage(EM_POSFROMCHAR, (WPARAM)&pt, 2);
    ClickAt(m_pView->GetSafeHwnd(), POINT{ pt.x + 1, pt.y + 4 });
    ASSERT_TRUE(PumpUntil([&] { return !Active(); })) << Joined(m_pControl->calls);
    EXPECT_EQ("UIDeactivate;DoVerb;Hide;InPlaceDeactivate;", Joined(m_pControl->calls));
    EXPECT_EQ(m_hMenuBefore, ::GetMenu(frame->GetSafeHwnd()));
    ASSERT_NE(nullptr, Item());
    EXPECT_FALSE(Item()->IsInPlaceActive());
    long nStart = -1, nEnd = -1;
    m_pView->GetSel(nStart, nEnd);
    EXPECT_EQ(nStart, nEnd);
    EXPECT_GE(nStart, 1);
    EXPECT_LE(nStart, 3);
    EXPECT_EQ(m_pView->GetSafeHwnd(), ::GetFocus());
}

namespace
{
// Windows inside the view that record the palette messages they get, in order; one of them
// may realise a palette.
std::vector<std::pair<HWND, UINT>> g_paletteSeen;
HWND g_hRealiser = nullptr;

LRESULT CALLBACK PaletteProbeProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_PALETTECHANGED || message == WM_QUERYNEWPALETTE) {
        g_paletteSeen.push_back({ hWnd, message });
        return message == WM_QUERYNEWPALETTE && hWnd == g_hRealiser;
    }
    return ::DefWindowProcA(hWnd, message, wParam, lParam);
}

HWND PaletteProbe(HWND hParent)
{
    static const ATOM atom = [] {
        WNDCLASSA wc = {};
        wc.lpfnWndProc = PaletteProbeProc;
        wc.hInstance = ::GetModuleHandleA(nullptr);
        wc.lpszClassName = "PaletteProbe";
        return ::RegisterClassA(&wc);
    }();
    return atom ? ::CreateWindowExA(0, "PaletteProbe", "", WS_CHILD, 0, 0, 10, 10, hParent, nullptr,
                                    ::GetModuleHandleA(nullptr), nullptr)
                : nullptr;
}

int SeenAt(HWND hWnd, UINT message)
{
    for (size_t i = 0; i < g_paletteSeen.size(); ++i)
        if (g_paletteSeen[i].first == hWnd && g_paletteSeen[i].second == message)
            return (int)i;
    return -1;
}
}

// The palette messages the frame passes to the view reach the windows inside it, the object
// edited in place among them: a change reaches every one but the window that made it, each
// window before its own children; the question stops at the first window that realises a palette.
TEST_F(RTFViewInPlace, PaletteMessagesReachTheWindowsInsideTheView)
{
    ActivateByMouse();
    const HWND hChild = PaletteProbe(m_pView->GetSafeHwnd());
    const HWND hGrandChild = PaletteProbe(hChild);
    ASSERT_TRUE(hChild && hGrandChild);
    const HWND hFrame = frame->GetSafeHwnd();
    const HWND hOutside = Tree().GetSafeHwnd();

    g_paletteSeen.clear();
    m_pControl->paletteMessages.clear();
    ::SendMessageA(hFrame, WM_PALETTECHANGED, (WPARAM)hOutside, 0);
    EXPECT_EQ(std::vector<UINT>{ WM_PALETTECHANGED }, m_pControl->paletteMessages) << "the object's window";
    ASSERT_EQ(2u, g_paletteSeen.size());
    EXPECT_LT(SeenAt(hChild, WM_PALETTECHANGED), SeenAt(hGrandChild, WM_PALETTECHANGED));
    EXPECT_EQ(0, SeenAt(hChild, WM_PALETTECHANGED));

    g_paletteSeen.clear();
    m_pControl->paletteMessages.clear();
    ::SendMessageA(hFrame, WM_PALETTECHANGED, (WPARAM)hGrandChild, 0);
    EXPECT_EQ(-1, SeenAt(hGrandChild, WM_PALETTECHANGED)) << "the window that changed the palette";
    EXPECT_EQ(0, SeenAt(hChild, WM_PALETTECHANGED));
    EXPECT_EQ(1u, m_pControl->paletteMessages.size());

    const struct {
        const char* pszWho;
        HWND hRealiser;
        BOOL bObjectRealises;
        LRESULT nAnswer;
    } questions[] = {
        { "none realises", nullptr, FALSE, 0 },
        { "the inner window realises", hGrandChild, FALSE, TRUE },
        { "the object realises", nullptr, TRUE, TRUE },
    };
    for (const auto& q : questions) {
        SCOPED_TRACE(q.pszWho);
        g_paletteSeen.clear();
        m_pControl->paletteMessages.clear();
        g_hRealiser = q.hRealiser;
        m_pControl->realisesPalette = q.bObjectRealises;
        EXPECT_EQ(q.nAnswer, ::SendMessageA(hFrame, WM_QUERYNEWPALETTE, 0, 0));
        const bool bObjectAsked = !m_pControl->paletteMessages.empty();
        if (q.hRealiser) {
            EXPECT_EQ(q.hRealiser, g_paletteSeen.back().first) << "no window is asked after it";
            EXPECT_EQ(SeenAt(hGrandChild, WM_QUERYNEWPALETTE) - 1, SeenAt(hChild, WM_QUERYNEWPALETTE));
        } else if (!q.bObjectRealises) {
            EXPECT_TRUE(bObjectAsked);
            EXPECT_EQ(2u, g_paletteSeen.size());
        } else {
            EXPECT_TRUE(bObjectAsked);
        }
    }
    g_hRealiser = nullptr;
    ::DestroyWindow(hChild);
}

// As an in-place frame lays the view out: beside a vertical scroll bar the window is a pixel
// narrower on the right for an adjust type other than 0; with a client edge it reaches 2 pixels
// higher under the frame's ruler when the ruler shows, or is about to.
TEST_F(RTFViewInPlace, TheWindowRectangleAllowsForTheScrollBarAndTheRuler)
{
    CRulerBar& ruler = frame->GetRulerBar();
    ASSERT_NE(nullptr, ruler.GetSafeHwnd());
    enum Ruler { shown, hidden, showing, hiding };
    const struct {
        const char* pszName;
        UINT nAdjust;
        DWORD dwStyle, dwExStyle;
        Ruler ruler;
        RECT delta;  // from the plain window rectangle
    } cases[] = {
        { "scroll bar, adjust type 0", 0, WS_VSCROLL, 0, hidden, { 0, 0, 0, 0 } },
        { "scroll bar, adjust type 1", 1, WS_VSCROLL, 0, hidden, { 0, 0, -1, 0 } },
        { "no scroll bar, adjust type 1", 1, 0, 0, hidden, { 0, 0, 0, 0 } },
        { "client edge, ruler shown", 0, 0, WS_EX_CLIENTEDGE, shown, { 0, -2, 0, 0 } },
        { "client edge, ruler hidden", 0, 0, WS_EX_CLIENTEDGE, hidden, { 0, 0, 0, 0 } },
        { "client edge, ruler about to show", 0, 0, WS_EX_CLIENTEDGE, showing, { 0, -2, 0, 0 } },
        { "client edge, ruler about to hide", 0, 0, WS_EX_CLIENTEDGE, hiding, { 0, 0, 0, 0 } },
        { "no client edge, ruler shown", 0, 0, 0, shown, { 0, 0, 0, 0 } },
        { "both", 1, WS_VSCROLL, WS_EX_CLIENTEDGE, shown, { 0, -2, -1, 0 } },
    };
    const HWND hView = m_pView->GetSafeHwnd();
    const LONG_PTR nStyle = ::GetWindowLongPtrA(hView, GWL_STYLE) & ~(LONG_PTR)(WS_VSCROLL | WS_HSCROLL);
    const LONG_PTR nExStyle = ::GetWindowLongPtrA(hView, GWL_EXSTYLE) & ~(LONG_PTR)WS_EX_CLIENTEDGE;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszName);
        ::SetWindowLongPtrA(hView, GWL_STYLE, nStyle | c.dwStyle);
        ::SetWindowLongPtrA(hView, GWL_EXSTYLE, nExStyle | c.dwExStyle);
        frame->ShowControlBar(&ruler, c.ruler == shown || c.ruler == hiding, FALSE);
        if (c.ruler == showing || c.ruler == hiding)
            frame->ShowControlBar(&ruler, c.ruler == showing, TRUE);
        RECT expected = { 100, 100, 300, 200 };
        ::AdjustWindowRectEx(&expected, (DWORD)(nStyle | c.dwStyle), FALSE, (DWORD)(nExStyle | c.dwExStyle));
        RECT rect = { 100, 100, 300, 200 };
        m_pView->CalcWindowRect(&rect, c.nAdjust);
        EXPECT_EQ(expected.left + c.delta.left, rect.left);
        EXPECT_EQ(expected.top + c.delta.top, rect.top);
        EXPECT_EQ(expected.right + c.delta.right, rect.right);
        EXPECT_EQ(expected.bottom + c.delta.bottom, rect.bottom);
    }
}

namespace
{
// The window's rectangle in the client coordinates of another window.
RECT RectIn(HWND hWnd, HWND hOf)
{
    RECT rect = {};
    ::GetWindowRect(hOf, &rect);
    ::MapWindowPoints(nullptr, hWnd, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

std::string Text(const RECT& rect)
{
    return std::to_string(rect.left) + "," + std::to_string(rect.top) + "-" + std::to_string(rect.right) + "," +
           std::to_string(rect.bottom);
}
}

// The object edited in place stays over its place in the text: scrolled with the scroll bar,
// and with the window made narrower (the text above it wraps anew), its
// window moves with its text, and it is still edited.
TEST_F(RTFViewInPlace, TheObjectFollowsItsTextWhenScrolledOrResized)
{
    // The object in the middle of the window: lines above it, then a paragraph that wraps.
    std::string strBefore;
    for (int i = 0; i < 10; ++i)
        strBefore += "top " + std::to_string(i) + "\r";
    for (int i = 0; i < 40; ++i)
        strBefore += "words ";
    strBefore += "\r";
    m_pView->SetSel(0, 0);
    m_pView->SendMessage(EM_REPLACESEL, FALSE, (LPARAM)strBefore.c_str());
    m_nObjectPos += (long)strBefore.size();
    std::string strAfter;
    for (int i = 0; i < 80; ++i)
        strAfter += "\rline " + std::to_string(i);
    const long nEnd = m_pView->GetTextLength();
    m_pView->SetSel(nEnd, nEnd);
    m_pView->SendMessage(EM_REPLACESEL, FALSE, (LPARAM)strAfter.c_str());
    m_pView->SendMessage(WM_VSCROLL, SB_TOP);
    ActivateByMouse();
    const HWND hView = m_pView->GetSafeHwnd();
    auto followsText = [&] {
        const RECT shown = RectIn(hView, m_pControl->hWnd), placed = ObjectRect();
        return ::EqualRect(&shown, &placed) != FALSE;
    };
    ASSERT_TRUE(followsText()) << Text(RectIn(hView, m_pControl->hWnd)) << " " << Text(ObjectRect());

    const std::pair<const char*, std::function<void()>> moves[] = {
        { "the scroll bar's thumb dragged a little",
          [&] {
              SCROLLBARINFO info = { sizeof info };
              ASSERT_TRUE(::GetScrollBarInfo(hView, OBJID_VSCROLL, &info));
              const POINT pt = { (info.rcScrollBar.left + info.rcScrollBar.right) / 2,
                                 info.rcScrollBar.top + (info.xyThumbTop + info.xyThumbBottom) / 2 };
              const int nTrack = info.rcScrollBar.bottom - info.rcScrollBar.top - 2 * info.dxyLineButton;
              UserInput::Drag(pt, POINT{ pt.x, pt.y + nTrack / 25 });
          } },
        { "a narrower window",
          [&] {
              RECT rc = {};
              frame->GetWindowRect(&rc);
              frame->SetWindowPos(nullptr, 0, 0, (rc.right - rc.left) * 2 / 3, rc.bottom - rc.top,
                                  SWP_NOMOVE | SWP_NOZORDER);
          } },
    };
    for (const auto& move : moves) {
        SCOPED_TRACE(move.first);
        const RECT before = ObjectRect();
        move.second();
        EXPECT_TRUE(PumpUntil([&] { return ObjectRect().top != before.top; })) << "the text did not move";
        EXPECT_TRUE(PumpUntil(followsText)) << Text(RectIn(hView, m_pControl->hWnd)) << " " << Text(ObjectRect());
        EXPECT_TRUE(Active());
    }
}

// What the object writes back as its editing ends reaches the view before a store reads it: a
// store ends the editing first, whether another note is shown in the view or the document is
// saved. This rich edit cannot write the object, so each store keeps the note as it was (never
// cut short at the object) and tells the user, for the change the write-back made.
TEST_F(RTFViewInPlace, TheObjectsLastChangeReachesTheStore)
{
    const CString strBody = Folder().GetNoteBody(m_pNote)->GetText();
    settings->m_bForceViewSwitch = 0;
    std::string strChange;
    // Into the text before the object.
    m_pControl->writeBack = [&] {
        const std::string strText = strChange + " ";
        m_pView->SetSel(0, 0);
        m_pView->SendMessage(EM_REPLACESEL, FALSE, (LPARAM)strText.c_str());
        m_nObjectPos += (long)strText.size();
    };
    struct WriteBackEnd {
        TestOleControl* pControl;
        ~WriteBackEnd() { pControl->writeBack = nullptr; }
    } writeBackEnd{ m_pControl };
    // The save first: the object stays in the text and is edited again for the note switch.
    const std::pair<const char*, const char*> steps[] = { { "a save", "saved" }, { "another note", "switched" } };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.first);
        ActivateByMouse();
        strChange = step.second;
        s_warnings.clear();
        if (strcmp(step.first, "a save") == 0) {
            m_pView->SetModify(FALSE);  // only the write-back makes an edit
            doc->StoreActiveViewContent();  // a save's first step
            EXPECT_GE(m_pView->GetText().Find(step.second), 0) << m_pView->GetText().GetString();
        } else
            ChooseNote(m_pOther);
        EXPECT_FALSE(Active());
        EXPECT_STREQ(strBody, Folder().GetNoteBody(m_pNote)->GetText());
        ASSERT_EQ(1u, s_warnings.size());
        EXPECT_EQ(0u, s_warnings[0].find("The note \"Object\" cannot be stored: ")) << s_warnings[0];
    }
}
