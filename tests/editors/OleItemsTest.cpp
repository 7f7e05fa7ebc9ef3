// The note's OLE items over a stand-in object that records what it is asked to do:
// the document's server item drawing its first embedded object, an inside-out object
// hidden when its user interface goes, activation refused while the document is itself
// edited in place, and the document owning its items.
#include "editors/DisplayIC.h"
#include "editors/VelmoraCntrItem.h"
#include "editors/VelmoraSrvrItem.h"
#include "model/VelmoraDoc.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

// An OLE object that draws nothing and remembers its calls.
class FakeObject : public IOleObject, public IViewObject
{
public:
    struct Drawing { RECT rect; int nMapMode; SIZE windowExt; DWORD dwAspect; };

    explicit FakeObject(DWORD dwMiscStatus = 0) : m_dwMiscStatus(dwMiscStatus) {}

    STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override
    {
        if (riid == IID_IUnknown || riid == IID_IOleObject)
            *ppv = static_cast<IOleObject*>(this);
        else if (riid == IID_IViewObject)
            *ppv = static_cast<IViewObject*>(this);
        else {
            *ppv = nullptr;
            return E_NOINTERFACE;
        }
        AddRef();
        return S_OK;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return ++m_nRefs; }
    STDMETHODIMP_(ULONG) Release() override { return --m_nRefs; }  // lives on the test's stack

    // IOleObject
    STDMETHODIMP SetClientSite(IOleClientSite*) override { return S_OK; }
    STDMETHODIMP GetClientSite(IOleClientSite**) override { return E_NOTIMPL; }
    STDMETHODIMP SetHostNames(LPCOLESTR, LPCOLESTR) override { return S_OK; }
    STDMETHODIMP Close(DWORD) override { return S_OK; }
    STDMETHODIMP SetMoniker(DWORD, IMoniker*) override { return E_NOTIMPL; }
    STDMETHODIMP GetMoniker(DWORD, DWORD, IMoniker**) override { return E_NOTIMPL; }
    STDMETHODIMP InitFromData(IDataObject*, BOOL, DWORD) override { return E_NOTIMPL; }
    STDMETHODIMP GetClipboardData(DWORD, IDataObject**) override { return E_NOTIMPL; }
    STDMETHODIMP DoVerb(LONG iVerb, LPMSG, IOleClientSite*, LONG, HWND, LPCRECT) override
    {
        verbs.push_back(iVerb);
        return S_OK;
    }
    STDMETHODIMP EnumVerbs(IEnumOLEVERB**) override { return E_NOTIMPL; }
    STDMETHODIMP Update() override { return S_OK; }
    STDMETHODIMP IsUpToDate() override { return S_OK; }
    STDMETHODIMP GetUserClassID(CLSID*) override { return E_NOTIMPL; }
    STDMETHODIMP GetUserType(DWORD, LPOLESTR*) override { return E_NOTIMPL; }
    STDMETHODIMP SetExtent(DWORD, SIZEL*) override { return E_NOTIMPL; }
    STDMETHODIMP GetExtent(DWORD, SIZEL*) override { return E_NOTIMPL; }
    STDMETHODIMP Advise(IAdviseSink*, DWORD*) override { return E_NOTIMPL; }
    STDMETHODIMP Unadvise(DWORD) override { return E_NOTIMPL; }
    STDMETHODIMP EnumAdvise(IEnumSTATDATA**) override { return E_NOTIMPL; }
    STDMETHODIMP GetMiscStatus(DWORD, DWORD* pdwStatus) override
    {
        *pdwStatus = m_dwMiscStatus;
        return S_OK;
    }
    STDMETHODIMP SetColorScheme(LOGPALETTE*) override { return E_NOTIMPL; }

    // IViewObject
    STDMETHODIMP Draw(DWORD dwAspect, LONG, void*, DVTARGETDEVICE*, HDC, HDC hdcDraw, LPCRECTL lprcBounds,
                      LPCRECTL, BOOL (STDMETHODCALLTYPE*)(ULONG_PTR), ULONG_PTR) override
    {
        Drawing d = { { lprcBounds->left, lprcBounds->top, lprcBounds->right, lprcBounds->bottom },
                      ::GetMapMode(hdcDraw), {}, dwAspect };
        ::GetWindowExtEx(hdcDraw, &d.windowExt);
        drawings.push_back(d);
        return S_OK;
    }
    STDMETHODIMP GetColorSet(DWORD, LONG, void*, DVTARGETDEVICE*, HDC, LOGPALETTE**) override { return E_NOTIMPL; }
    STDMETHODIMP Freeze(DWORD, LONG, void*, DWORD*) override { return E_NOTIMPL; }
    STDMETHODIMP Unfreeze(DWORD) override { return E_NOTIMPL; }
    STDMETHODIMP SetAdvise(DWORD, DWORD, IAdviseSink*) override { return E_NOTIMPL; }
    STDMETHODIMP GetAdvise(DWORD*, DWORD*, IAdviseSink**) override { return E_NOTIMPL; }

    ULONG m_nRefs = 1;
    std::vector<Drawing> drawings;
    std::vector<LONG> verbs;

private:
    DWORD m_dwMiscStatus;
};

REOBJECT RecordOf(FakeObject& object, DWORD dwAspect = DVASPECT_CONTENT)
{
    REOBJECT reo = {};
    reo.cbStruct = sizeof reo;
    reo.poleobj = &object;
    reo.dvaspect = dwAspect;
    return reo;
}

// The document, able to say that it is itself being edited in place in another program.
class InPlaceDoc : public CVelmoraDoc
{
public:
    void SetInPlaceActive(BOOL bActive) { m_bInPlaceActive = bActive; }
};

class OleItemsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_doc.m_bAutoDelete = FALSE;
        m_memory.CreateCompatibleDC(nullptr);
    }
    CVelmoraSrvrItem& ServerItem() { return *static_cast<CVelmoraSrvrItem*>(m_doc.GetEmbeddedItem()); }

    InPlaceDoc m_doc;
    CDC m_memory;
};

} // namespace

TEST_F(OleItemsTest, TheServerItemIsAThirtyMillimetreSquareShowingOnlyTheFirstNoteObject)
{
    struct Case { const char* name; int nNoteItems; bool bPlainFirst; size_t nDrawnFirst; };
    const Case cases[] = {
        { "no embedded object", 0, false, 0 },
        { "one note object", 1, false, 1 },
        { "two note objects: only the first", 2, false, 1 },
        { "first item not a note's", 1, true, 0 },
    };
    for (const Case& c : cases) {
        FakeObject first, second, plain;
        std::vector<std::unique_ptr<COleClientItem>> items;
        REOBJECT reoPlain = RecordOf(plain);
        if (c.bPlainFirst)
            items.emplace_back(new CRichEditCntrItem(&reoPlain, &m_doc));
        FakeObject* objects[] = { &first, &second };
        for (int i = 0; i < c.nNoteItems; ++i) {
            REOBJECT reo = RecordOf(*objects[i]);
            items.emplace_back(m_doc.CreateClientItem(&reo));
        }
        CSize size;
        EXPECT_TRUE(ServerItem().OnDraw(&m_memory, size)) << c.name;
        EXPECT_EQ(MM_ANISOTROPIC, m_memory.GetMapMode()) << c.name;
        EXPECT_EQ(CSize(3000, 3000), m_memory.GetWindowExt()) << c.name;
        ASSERT_EQ(c.nDrawnFirst, first.drawings.size()) << c.name;
        EXPECT_TRUE(second.drawings.empty() && plain.drawings.empty()) << c.name;
        if (c.nDrawnFirst) {
            const RECT expected = { 10, 10, 1010, 1010 };
            EXPECT_TRUE(::EqualRect(&expected, &first.drawings[0].rect)) << c.name;
            EXPECT_EQ(MM_ANISOTROPIC, first.drawings[0].nMapMode) << c.name;
            EXPECT_EQ(3000, first.drawings[0].windowExt.cx) << c.name;
            EXPECT_EQ((DWORD)DVASPECT_CONTENT, first.drawings[0].dwAspect) << c.name;
        }
    }
}

TEST_F(OleItemsTest, TheServerItemRefusesWithoutAContextOrADocument)
{
    CSize size;
    CDC none;
    EXPECT_FALSE(ServerItem().OnDraw(&none, size));
    CVelmoraSrvrItem orphan(nullptr);
    EXPECT_FALSE(orphan.OnDraw(&m_memory, size));
    EXPECT_TRUE(orphan.IsLinkedItem());
    EXPECT_FALSE(ServerItem().IsLinkedItem());
}

TEST_F(OleItemsTest, TheServerItemTellsItsSizeForTheContentOnly)
{
    CSize size(7, 7);
    EXPECT_TRUE(ServerItem().OnGetExtent(DVASPECT_CONTENT, size));
    EXPECT_EQ(CSize(3000, 3000), size);
    for (DVASPECT aspect : { DVASPECT_ICON, DVASPECT_THUMBNAIL, DVASPECT_DOCPRINT }) {
        CSize other(7, 7);
        EXPECT_FALSE(ServerItem().OnGetExtent(aspect, other)) << aspect;
        EXPECT_EQ(CSize(7, 7), other) << aspect;
    }
}

TEST_F(OleItemsTest, AnInsideOutObjectIsHiddenWhenItsUserInterfaceGoes)
{
    struct Case { DWORD dwMisc; std::vector<LONG> verbs; };
    const Case cases[] = {
        { 0, {} },
        { OLEMISC_INSIDEOUT, { OLEIVERB_HIDE } },
        { OLEMISC_INSIDEOUT | OLEMISC_ACTIVATEWHENVISIBLE, { OLEIVERB_HIDE } },
        { OLEMISC_ACTIVATEWHENVISIBLE, {} },
    };
    for (const Case& c : cases) {
        FakeObject object(c.dwMisc);
        REOBJECT reo = RecordOf(object);
        std::unique_ptr<CRichEditCntrItem> item(m_doc.CreateClientItem(&reo));
        item->OnDeactivateUI(FALSE);
        EXPECT_EQ(c.verbs, object.verbs) << std::hex << c.dwMisc;
    }
    CVelmoraCntrItem empty;  // no object: nothing to ask
    empty.OnDeactivateUI(TRUE);
}

TEST_F(OleItemsTest, ActivationIsRefusedWhileTheDocumentIsItselfActiveInPlace)
{
    FakeObject object;
    REOBJECT reo = RecordOf(object);
    REOBJECT reoIcon = RecordOf(object, DVASPECT_ICON);
    std::unique_ptr<CRichEditCntrItem> item(m_doc.CreateClientItem(&reo));
    std::unique_ptr<CRichEditCntrItem> icon(m_doc.CreateClientItem(&reoIcon));
    EXPECT_TRUE(item->CanActivate());
    EXPECT_FALSE(icon->CanActivate());
    m_doc.SetInPlaceActive(TRUE);
    EXPECT_FALSE(item->CanActivate());
    EXPECT_FALSE(icon->CanActivate());
    m_doc.SetInPlaceActive(FALSE);
    EXPECT_TRUE(item->CanActivate());
    CVelmoraCntrItem empty;
    EXPECT_FALSE(empty.CanActivate());
}

TEST_F(OleItemsTest, TheDocumentOwnsItsItemsAndFindsThemByObject)
{
    FakeObject a, b, stranger;
    REOBJECT reoA = RecordOf(a), reoB = RecordOf(b);
    CRichEditCntrItem* pA = m_doc.CreateClientItem(&reoA);
    CRichEditCntrItem* pB = m_doc.CreateClientItem(&reoB);
    EXPECT_TRUE(pA->IsKindOf(RUNTIME_CLASS(CVelmoraCntrItem)));
    EXPECT_EQ(2u, a.m_nRefs);
    EXPECT_EQ(pA, m_doc.LookupItem(&a));
    EXPECT_EQ(pB, m_doc.LookupItem(&b));
    EXPECT_EQ(nullptr, m_doc.LookupItem(&stranger));
    EXPECT_EQ(nullptr, m_doc.LookupItem(nullptr));

    delete pA;  // an item that goes leaves the list and lets go of its object
    EXPECT_EQ(1u, a.m_nRefs);
    EXPECT_EQ(nullptr, m_doc.LookupItem(&a));
    POSITION pos = m_doc.GetStartPosition();
    EXPECT_EQ(pB, m_doc.GetNextClientItem(pos));
    EXPECT_EQ(nullptr, pos);

    m_doc.DeleteContents();
    EXPECT_EQ(1u, b.m_nRefs);
    EXPECT_EQ(nullptr, m_doc.GetStartPosition());
}

TEST_F(OleItemsTest, ItemsChangingMarkTheDocumentModified)
{
    FakeObject object;
    REOBJECT reo = RecordOf(object);
    std::unique_ptr<CRichEditCntrItem> item(m_doc.CreateClientItem(&reo));
    m_doc.SetModifiedFlag(FALSE);
    item->OnChange(OLE_CHANGED, 0);
    EXPECT_TRUE(m_doc.IsModified());
}

TEST(DisplayICTest, MeasuresAsTheScreenDoes)
{
    CDisplayIC ic;
    ASSERT_TRUE(ic.GetSafeHdc());
    HDC hScreen = ::GetDC(nullptr);
    EXPECT_EQ(::GetDeviceCaps(hScreen, LOGPIXELSX), ic.GetDeviceCaps(LOGPIXELSX));
    EXPECT_EQ(::GetDeviceCaps(hScreen, LOGPIXELSY), ic.GetDeviceCaps(LOGPIXELSY));
    HGDIOBJ hFont = ::GetStockObject(DEFAULT_GUI_FONT);
    HGDIOBJ hOldScreen = ::SelectObject(hScreen, hFont);
    HGDIOBJ hOldIC = ::SelectObject(ic.m_hDC, hFont);
    SIZE screen = {}, measured = {};
    ::GetTextExtentPoint32A(hScreen, "Velmora Wg", 10, &screen);
    ::GetTextExtentPoint32A(ic.m_hDC, "Velmora Wg", 10, &measured);
    EXPECT_GT(measured.cx, 0);
    EXPECT_EQ(screen.cx, measured.cx);
    EXPECT_EQ(screen.cy, measured.cy);
    ::SelectObject(hScreen, hOldScreen);
    ::SelectObject(ic.m_hDC, hOldIC);
    ::ReleaseDC(nullptr, hScreen);
}
