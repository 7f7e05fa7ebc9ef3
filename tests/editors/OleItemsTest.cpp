// The note's OLE items over a stand-in object that records what it is asked to do:
// the document's server item drawing its first embedded object, an inside-out object
// hidden when its user interface goes, activation refused while the document is itself
// edited in place, and the document owning its items. Then the document embedded in a
// container of the tests' own through its server item: its size, its drawing and picture,
// its storage, its in-place deactivation, and the odd or failing asks of a container.
#include "support/DocumentFixture.h"
#include "editors/DisplayIC.h"
#include "editors/VelmoraCntrItem.h"
#include "editors/VelmoraSrvrItem.h"
#include "framework/OleObjectFactory.h"
#include "framework/RichEditView.h"
#include "model/DocumentHooks.h"
#include "model/VelmoraDoc.h"
#include "richtext/DocOptions.h"

#include <docobj.h>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

// An OLE object that draws nothing and remembers its calls.
class FakeObject : public IOleObject, public IViewObject
{
public:
    // The rectangle is in logical units and means little by itself, so the mapping mode and window
    // extent in force during the call are kept with it.
    struct Drawing { RECT rect; int nMapMode; SIZE windowExt; DWORD dwAspect; };

    explicit FakeObject(DWORD dwMiscStatus = 0) : m_dwMiscStatus(dwMiscStatus) {}

    STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override
    {
        // Both interface bases bring their own IUnknown, so IUnknown is answered through
        // IOleObject every time; COM compares objects by that one pointer. Anything but these
        // three interfaces is refused with a nulled result.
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
        // The verb is only noted and reported as done; no state changes, so a test can compare the
        // whole sequence of verbs asked for.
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
    // The flags given to the constructor come back for whatever aspect is asked, which lets a test
    // choose how the object claims to behave.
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
        // The bounds arrive as a RECTL and are copied side by side into a RECT. The empty braces
        // hold the place of the window extent, which the next call fills in from the same context.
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

    // The count starts at 1 for the test's own hold. A count of 2 therefore means one item holds
    // the object, and back at 1 means it was let go. Release deletes nothing, so the count can be
    // read at any time.
    ULONG m_nRefs = 1;
    std::vector<Drawing> drawings;
    std::vector<LONG> verbs;

private:
    DWORD m_dwMiscStatus;
};

// The record borrows the object without adding a reference, so the object must outlive it. The
// fields not set here stay zero. The item made from the record takes its own reference, as the
// ownership test checks.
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
    // Only the flag changes: no site is called and no window is made. That lets a test put the
    // document in this state without a container that can really activate it.
    void SetInPlaceActive(BOOL bActive) { m_bInPlaceActive = bActive; }
    void SetUIActive(BOOL bActive) { m_bUIActive = bActive; }
};

class OleItemsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The document is a member of the fixture and ends with it, so it must not delete itself.
        m_doc.m_bAutoDelete = FALSE;
        // A memory context has a mapping mode and window extent like any other, which is what the
        // drawing tests read back; nothing reaches the screen.
        m_memory.CreateCompatibleDC(nullptr);
    }
    // The cast is unchecked and holds only while the document's embedded item is a
    // CVelmoraSrvrItem.
    CVelmoraSrvrItem& ServerItem() { return *static_cast<CVelmoraSrvrItem*>(m_doc.GetEmbeddedItem()); }

    InPlaceDoc m_doc;
    CDC m_memory;
};

} // namespace

TEST_F(OleItemsTest, TheServerItemIsAThirtyMillimetreSquareShowingOnlyTheFirstNoteObject)
{
    // nDrawnFirst is how often the first note object should be drawn. In the last case a plain
    // item stands ahead of a note object and the count is 0: the server item looks at the first
    // item alone and does not search on for one of the right kind.
    struct Case { const char* name; int nNoteItems; bool bPlainFirst; size_t nDrawnFirst; };
    const Case cases[] = {
        { "no embedded object", 0, false, 0 },
        { "one note object", 1, false, 1 },
        { "two note objects: only the first", 2, false, 1 },
        { "first item not a note's", 1, true, 0 },
    };
    for (const Case& c : cases) {
        // The objects are declared before the items, so the items are destroyed first and release
        // objects that still exist. Fresh ones in each round also start with empty lists of
        // drawings.
        FakeObject first, second, plain;
        std::vector<std::unique_ptr<COleClientItem>> items;
        REOBJECT reoPlain = RecordOf(plain);
        // The order of creation sets the order in the document's list, so the plain item has to be
        // made before the note objects to come first.
        if (c.bPlainFirst)
            items.emplace_back(new CRichEditCntrItem(&reoPlain, &m_doc));
        FakeObject* objects[] = { &first, &second };
        for (int i = 0; i < c.nNoteItems; ++i) {
            REOBJECT reo = RecordOf(*objects[i]);
            items.emplace_back(m_doc.CreateClientItem(&reo));
        }
        CSize size;
        EXPECT_TRUE(ServerItem().OnDraw(&m_memory, size)) << c.name;
        // Called directly, OnDraw leaves its mapping in the context, so it can be read here.
        // Drawing through OleDraw, tested further down, gives the context back in MM_TEXT.
        EXPECT_EQ(MM_ANISOTROPIC, m_memory.GetMapMode()) << c.name;
        EXPECT_EQ(CSize(3000, 3000), m_memory.GetWindowExt()) << c.name;
        // This has to be an ASSERT, since the checks below read drawings[0] and must not run on an
        // empty list.
        ASSERT_EQ(c.nDrawnFirst, first.drawings.size()) << c.name;
        EXPECT_TRUE(second.drawings.empty() && plain.drawings.empty()) << c.name;
        if (c.nDrawnFirst) {
            // The extent of 3000 is in hundredths of a millimetre, so 30 mm. The object's place
            // from 10 to 1010 is then a 10 mm square set in by 0.1 mm from the top left corner.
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
    // A CDC that was never given a context has a null handle, which is the refusal checked first;
    // the second one uses a good context but an item without a document.
    CDC none;
    EXPECT_FALSE(ServerItem().OnDraw(&none, size));
    CVelmoraSrvrItem orphan(nullptr);
    EXPECT_FALSE(orphan.OnDraw(&m_memory, size));
    // An item made without a document counts as linked, while the item the document itself hands
    // out as its embedded one does not.
    EXPECT_TRUE(orphan.IsLinkedItem());
    EXPECT_FALSE(ServerItem().IsLinkedItem());
}

TEST_F(OleItemsTest, TheServerItemTellsItsSizeForTheContentOnly)
{
    // The 7 by 7 start value shows who wrote to the size: success replaces it with 3000 by 3000,
    // while a refused aspect below must leave its own 7 by 7 alone.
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
    // OLEMISC_INSIDEOUT alone decides: with it, exactly one hide is expected, and
    // OLEMISC_ACTIVATEWHENVISIBLE by itself asks for nothing. Comparing whole vectors also catches
    // a verb too many.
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
        // The item is declared after its object, so at the end of each round it is deleted first
        // and releases an object that still lives.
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
    // Both items share one object and differ only in aspect, so the refusal for the second one can
    // come only from its being shown as an icon.
    REOBJECT reoIcon = RecordOf(object, DVASPECT_ICON);
    std::unique_ptr<CRichEditCntrItem> item(m_doc.CreateClientItem(&reo));
    std::unique_ptr<CRichEditCntrItem> icon(m_doc.CreateClientItem(&reoIcon));
    EXPECT_TRUE(item->CanActivate());
    EXPECT_FALSE(icon->CanActivate());
    // The same items are asked before, during and after, which shows that the document's state is
    // read at each call and not fixed when an item is made.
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
    // The pointers are plain because the document owns the items; the deletes further down go
    // through the item itself or through DeleteContents.
    CRichEditCntrItem* pA = m_doc.CreateClientItem(&reoA);
    CRichEditCntrItem* pB = m_doc.CreateClientItem(&reoB);
    // The function returns the base type, so the run-time class check is what shows that a
    // CVelmoraCntrItem was made.
    EXPECT_TRUE(pA->IsKindOf(RUNTIME_CLASS(CVelmoraCntrItem)));
    // One reference is the test's and the other is the item's.
    EXPECT_EQ(2u, a.m_nRefs);
    EXPECT_EQ(pA, m_doc.LookupItem(&a));
    EXPECT_EQ(pB, m_doc.LookupItem(&b));
    EXPECT_EQ(nullptr, m_doc.LookupItem(&stranger));
    EXPECT_EQ(nullptr, m_doc.LookupItem(nullptr));

    delete pA;  // an item that goes leaves the list and lets go of its object
    EXPECT_EQ(1u, a.m_nRefs);
    EXPECT_EQ(nullptr, m_doc.LookupItem(&a));
    // With the first item gone, the walk starts at the second, and one step must bring the
    // position to null, which marks the end of the list.
    POSITION pos = m_doc.GetStartPosition();
    EXPECT_EQ(pB, m_doc.GetNextClientItem(pos));
    EXPECT_EQ(nullptr, pos);

    // This deletes the remaining item, so pB dangles from here on and must not be used; the
    // object's count falling back to 1 is the proof that the item went.
    m_doc.DeleteContents();
    EXPECT_EQ(1u, b.m_nRefs);
    EXPECT_EQ(nullptr, m_doc.GetStartPosition());
}

TEST_F(OleItemsTest, ItemsChangingMarkTheDocumentModified)
{
    FakeObject object;
    REOBJECT reo = RecordOf(object);
    std::unique_ptr<CRichEditCntrItem> item(m_doc.CreateClientItem(&reo));
    // The flag is cleared after the item is made, so only the change notice can be what sets it
    // again.
    m_doc.SetModifiedFlag(FALSE);
    item->OnChange(OLE_CHANGED, 0);
    EXPECT_TRUE(m_doc.IsModified());
}

TEST(DisplayICTest, MeasuresAsTheScreenDoes)
{
    CDisplayIC ic;
    ASSERT_TRUE(ic.GetSafeHdc());
    // The screen's own context is the yardstick. It is shared, so it gets its old font back and is
    // released at the end.
    HDC hScreen = ::GetDC(nullptr);
    EXPECT_EQ(::GetDeviceCaps(hScreen, LOGPIXELSX), ic.GetDeviceCaps(LOGPIXELSX));
    EXPECT_EQ(::GetDeviceCaps(hScreen, LOGPIXELSY), ic.GetDeviceCaps(LOGPIXELSY));
    // The same stock font goes into both contexts, so a difference in the measured text could come
    // only from the contexts.
    HGDIOBJ hFont = ::GetStockObject(DEFAULT_GUI_FONT);
    HGDIOBJ hOldScreen = ::SelectObject(hScreen, hFont);
    HGDIOBJ hOldIC = ::SelectObject(ic.m_hDC, hFont);
    SIZE screen = {}, measured = {};
    ::GetTextExtentPoint32A(hScreen, "Velmora Wg", 10, &screen);
    ::GetTextExtentPoint32A(ic.m_hDC, "Velmora Wg", 10, &measured);
    // If both measurements failed, both sizes would stay zero and the comparisons below would pass
    // for nothing; this check rules that out.
    EXPECT_GT(measured.cx, 0);
    EXPECT_EQ(screen.cx, measured.cx);
    EXPECT_EQ(screen.cy, measured.cy);
    ::SelectObject(hScreen, hOldScreen);
    ::SelectObject(ic.m_hDC, hOldIC);
    ::ReleaseDC(nullptr, hScreen);
}

namespace {

// The container's side: a client site (with its in-place site) and an advise sink that
// count what the embedded document tells them.
class TestContainer : public IOleClientSite, public IOleInPlaceSite, public IAdviseSink
{
public:
    STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override
    {
        // Each of the three interface bases has its own IUnknown, so the client site's pointer
        // stands for the object's identity. IOleWindow is the base of IOleInPlaceSite and is
        // answered through it.
        if (riid == IID_IUnknown || riid == IID_IOleClientSite)
            *ppv = static_cast<IOleClientSite*>(this);
        else if (riid == IID_IOleWindow || riid == IID_IOleInPlaceSite)
            *ppv = static_cast<IOleInPlaceSite*>(this);
        else if (riid == IID_IAdviseSink)
            *ppv = static_cast<IAdviseSink*>(this);
        else {
            *ppv = nullptr;
            return E_NOINTERFACE;
        }
        AddRef();
        return S_OK;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return ++m_nRefs; }
    STDMETHODIMP_(ULONG) Release() override { return --m_nRefs; }  // lives on the test's stack

    // IOleClientSite
    STDMETHODIMP SaveObject() override { return ++m_nSaveAsked, m_hrSaveObject; }
    STDMETHODIMP GetMoniker(DWORD, DWORD, IMoniker**) override { return E_NOTIMPL; }
    STDMETHODIMP GetContainer(IOleContainer**) override { return E_NOINTERFACE; }
    STDMETHODIMP ShowObject() override { return S_OK; }
    STDMETHODIMP OnShowWindow(BOOL) override { return S_OK; }
    STDMETHODIMP RequestNewObjectLayout() override { return E_NOTIMPL; }

    // IOleInPlaceSite
    STDMETHODIMP GetWindow(HWND*) override { return E_FAIL; }
    STDMETHODIMP ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }
    STDMETHODIMP CanInPlaceActivate() override { return S_OK; }
    STDMETHODIMP OnInPlaceActivate() override { return S_OK; }
    STDMETHODIMP OnUIActivate() override { return S_OK; }
    // The site gives neither a window nor a frame, so the tests reach the in-place state by
    // setting the document's flags instead of activating it.
    STDMETHODIMP GetWindowContext(IOleInPlaceFrame**, IOleInPlaceUIWindow**, LPRECT, LPRECT,
                                  LPOLEINPLACEFRAMEINFO) override { return E_FAIL; }
    STDMETHODIMP Scroll(SIZE) override { return E_NOTIMPL; }
    // The two in-place notices are counted apart, so a test can tell the user interface going from
    // the whole in-place session ending.
    STDMETHODIMP OnUIDeactivate(BOOL) override { return ++m_nUIDeactivated, S_OK; }
    STDMETHODIMP OnInPlaceDeactivate() override { return ++m_nInPlaceDeactivated, S_OK; }
    STDMETHODIMP DiscardUndoState() override { return S_OK; }
    STDMETHODIMP DeactivateAndUndo() override { return S_OK; }
    STDMETHODIMP OnPosRectChange(LPCRECT) override { return S_OK; }

    // IAdviseSink
    STDMETHODIMP_(void) OnDataChange(FORMATETC*, STGMEDIUM*) override { ++m_nDataChanges; }
    STDMETHODIMP_(void) OnViewChange(DWORD, LONG) override { ++m_nViewChanges; }
    STDMETHODIMP_(void) OnRename(IMoniker*) override {}
    STDMETHODIMP_(void) OnSave() override { ++m_nSaved; }
    STDMETHODIMP_(void) OnClose() override { ++m_nClosed; }

    // The count starts at 1 for the test itself. Seeing 1 again later shows that the document has
    // let go of both the site and the advise sink.
    ULONG m_nRefs = 1;
    // What SaveObject answers. A test sets a failure here to play a container that cannot save;
    // the request is counted either way, and nothing is really stored.
    HRESULT m_hrSaveObject = S_OK;
    int m_nSaveAsked = 0, m_nUIDeactivated = 0, m_nInPlaceDeactivated = 0;
    int m_nDataChanges = 0, m_nViewChanges = 0, m_nSaved = 0, m_nClosed = 0;
};

// A compound file in memory, as a container keeps an embedded object's storage.
IStorage* NewMemoryStorage()
{
    ILockBytes* pBytes = nullptr;
    IStorage* pStorage = nullptr;
    // A null handle asks for fresh memory, and TRUE has it freed when the byte array is last
    // released, so nothing here has to free it.
    EXPECT_HRESULT_SUCCEEDED(::CreateILockBytesOnHGlobal(nullptr, TRUE, &pBytes));
    EXPECT_HRESULT_SUCCEEDED(::StgCreateDocfileOnILockBytes(
        pBytes, STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, &pStorage));
    // The storage keeps its own reference to the byte array, so dropping this one leaves the
    // storage as sole owner. The caller gets one reference to the storage and must release it.
    pBytes->Release();
    return pStorage;
}

// Release returns the count after its own step, so a count of 2 goes to 3 and back, and 2 is
// returned with nothing changed.
ULONG RefsOf(IUnknown* p)
{
    p->AddRef();
    return p->Release();
}

// A refusal becomes a null pointer, and a success hands the caller one reference to release. T
// must be the interface riid names, because the cast to void** hides a mismatch from the compiler.
template <class T>
T* Query(IUnknown* p, REFIID riid)
{
    T* pResult = nullptr;
    return SUCCEEDED(p->QueryInterface(riid, (void**)&pResult)) ? pResult : nullptr;
}

class EmbeddedDocumentTest : public DocumentFixture
{
protected:
    void SetUp() override
    {
        // The base fixture goes first because the next line already uses its document.
        DocumentFixture::SetUp();
        m_pObject = Query<IOleObject>(static_cast<IOleObject*>(m_doc->GetEmbeddedItem()), IID_IOleObject);
        ASSERT_NE(nullptr, m_pObject);
        // From here the object can hold a reference to the container, so counts on it are compared
        // with 1 only once the site has been replaced or the document is gone.
        ASSERT_HRESULT_SUCCEEDED(m_pObject->SetClientSite(&m_container));
        m_memory.CreateCompatibleDC(nullptr);
    }
    void TearDown() override
    {
        // The pointer is null when setup failed early or when a test gave up the reference itself.
        // The release comes before the base teardown.
        if (m_pObject)
            m_pObject->Release();
        DocumentFixture::TearDown();
    }
    // The persistence of the embedded object, one reference the caller releases.
    IPersistStorage* Persist() { return Query<IPersistStorage>(m_pObject, IID_IPersistStorage); }

    IOleObject* m_pObject = nullptr;
    TestContainer m_container;
    CDC m_memory;
};

// An index of -1 asks for the whole content, and TYMED_MFPICT is the medium that belongs to this
// clipboard format. Tests copy the constant before use, as the calls take a pointer to a format
// that is not const.
const FORMATETC kPicture = { CF_METAFILEPICT, nullptr, DVASPECT_CONTENT, -1, TYMED_MFPICT };

// A container that shows whole documents: its site is also a document site.
class DocSiteContainer : public TestContainer, public IOleDocumentSite
{
public:
    STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override
    {
        // Only the document site is answered here and the rest goes to the base class, so the
        // container keeps one identity whichever interface is held.
        if (riid != IID_IOleDocumentSite)
            return TestContainer::QueryInterface(riid, ppv);
        *ppv = static_cast<IOleDocumentSite*>(this);
        AddRef();
        return S_OK;
    }
    // Both bases declare AddRef and Release, so these overrides send the two of them to the one
    // count in TestContainer.
    STDMETHODIMP_(ULONG) AddRef() override { return TestContainer::AddRef(); }
    STDMETHODIMP_(ULONG) Release() override { return TestContainer::Release(); }
    STDMETHODIMP ActivateMe(IOleDocumentView*) override { return E_NOTIMPL; }
};

// The document as a factory makes it, counting the ones alive.
class CountedDoc : public CVelmoraDoc
{
    // The run-time class information this adds is what lets the factory create the document from
    // RUNTIME_CLASS alone.
    DECLARE_DYNCREATE(CountedDoc)
public:
    CountedDoc() { ++s_nAlive; }
    ~CountedDoc() override { --s_nAlive; }
    // This goes up and down with the constructor and destructor, so 0 proves that a document made
    // through COM was really destroyed.
    static int s_nAlive;
};
IMPLEMENT_DYNCREATE(CountedDoc, CVelmoraDoc)
int CountedDoc::s_nAlive = 0;

const CLSID kTestDocClass = { 0x5D2C8E61, 0x0F4B, 0x4C3A, { 0x9E, 0x11, 0x6A, 0x52, 0x7B, 0x90, 0x3C, 0x44 } };

} // namespace

TEST_F(EmbeddedDocumentTest, AContainerSeesAThirtyMillimetreSquareDrawnWithTheFirstObject)
{
    IPersistStorage* pPersist = Persist();
    ASSERT_NE(nullptr, pPersist);
    IStorage* pStorage = NewMemoryStorage();
    ASSERT_HRESULT_SUCCEEDED(pPersist->InitNew(pStorage));

    SIZEL size = {};
    ASSERT_HRESULT_SUCCEEDED(m_pObject->GetExtent(DVASPECT_CONTENT, &size));
    EXPECT_EQ(3000, size.cx);
    EXPECT_EQ(3000, size.cy);
    IViewObject2* pView = Query<IViewObject2>(m_pObject, IID_IViewObject2);
    ASSERT_NE(nullptr, pView);
    SIZEL viewSize = {};
    // The size is asked for a second time through the view interface, since a container may use
    // either way and both must agree.
    ASSERT_HRESULT_SUCCEEDED(pView->GetExtent(DVASPECT_CONTENT, -1, nullptr, &viewSize));
    EXPECT_EQ(3000, viewSize.cx);
    EXPECT_EQ(3000, viewSize.cy);

    FakeObject first, second;
    // The 3000 logical units are spread over 150 device units, 20 to one, so the object's 1000
    // units take up 50 of them.
    const RECT bounds = { 0, 0, 150, 150 };
    for (int nObjects = 0; nObjects <= 2; ++nObjects) {
        // The items live for one round only. Deleting them takes them off the document's list, so
        // the next round starts with no items and builds its own number.
        std::vector<std::unique_ptr<CRichEditCntrItem>> items;
        FakeObject* objects[] = { &first, &second };
        for (int i = 0; i < nObjects; ++i) {
            REOBJECT reo = RecordOf(*objects[i]);
            items.emplace_back(m_doc->CreateClientItem(&reo));
        }
        // The objects outlive the rounds, so the drawings of the round before are dropped to make
        // the counts below start from zero.
        first.drawings.clear();
        second.drawings.clear();
        EXPECT_HRESULT_SUCCEEDED(::OleDraw(m_pObject, DVASPECT_CONTENT, m_memory.m_hDC, &bounds)) << nObjects;
        ASSERT_EQ(nObjects ? 1u : 0u, first.drawings.size()) << nObjects;
        EXPECT_TRUE(second.drawings.empty()) << nObjects;
        if (nObjects) {
            const RECT expected = { 10, 10, 1010, 1010 };
            EXPECT_TRUE(::EqualRect(&expected, &first.drawings[0].rect)) << nObjects;
            EXPECT_EQ(3000, first.drawings[0].windowExt.cx) << nObjects;
        }
        // the container's context is left as it was
        EXPECT_EQ(MM_TEXT, ::GetMapMode(m_memory.m_hDC)) << nObjects;

        // the picture a container caches: a metafile of the same square
        IDataObject* pData = Query<IDataObject>(m_pObject, IID_IDataObject);
        ASSERT_NE(nullptr, pData);
        FORMATETC format = kPicture;
        EXPECT_EQ(S_OK, pData->QueryGetData(&format));
        // Zeroed first; once GetData succeeds, the medium belongs to the caller, who frees the
        // memory block and the metafile in it with ReleaseStgMedium.
        STGMEDIUM medium = {};
        ASSERT_HRESULT_SUCCEEDED(pData->GetData(&format, &medium)) << nObjects;
        ASSERT_EQ((DWORD)TYMED_MFPICT, medium.tymed);
        // The handle names a global memory block holding the METAFILEPICT, not the metafile
        // itself, so it has to be locked to be read.
        const METAFILEPICT* pPict = static_cast<const METAFILEPICT*>(::GlobalLock(medium.hMetaFilePict));
        // In this mapping mode the two extents give the suggested size in hundredths of a
        // millimetre, so 3000 is again 30 mm.
        EXPECT_EQ(MM_ANISOTROPIC, pPict->mm);
        EXPECT_EQ(3000, pPict->xExt);
        EXPECT_EQ(3000, pPict->yExt);
        EXPECT_NE(nullptr, pPict->hMF);
        ::GlobalUnlock(medium.hMetaFilePict);
        ::ReleaseStgMedium(&medium);
        // One drawing came from OleDraw and one from recording the metafile, so the picture is
        // drawn afresh on request. With no objects both leave the count at 0.
        EXPECT_EQ(nObjects ? 2u : 0u, first.drawings.size()) << nObjects;
        pData->Release();
    }
    pView->Release();
    pPersist->Release();
    pStorage->Release();
}

TEST_F(EmbeddedDocumentTest, TheDocumentGoesIntoTheContainersStorageAndComesBack)
{
    IPersistStorage* pPersist = Persist();
    ASSERT_NE(nullptr, pPersist);
    IStorage* pStorage = NewMemoryStorage();
    ASSERT_HRESULT_SUCCEEDED(pPersist->InitNew(pStorage));
    BuildSampleDocument();
    const std::string strExpected = Describe();
    // The flag is set by hand so that IsDirty has something to report before the save and the
    // S_FALSE afterwards means something.
    m_doc->SetModifiedFlag(TRUE);
    EXPECT_EQ(S_OK, pPersist->IsDirty());
    IAdviseSink* pSink = &m_container;
    DWORD dwConnection = 0;
    ASSERT_HRESULT_SUCCEEDED(m_pObject->Advise(pSink, &dwConnection));

    // TRUE says that this is the storage the document already works in.
    ASSERT_EQ(S_OK, pPersist->Save(pStorage, TRUE));
    // A null storage tells the document to go on with the one it has. Once both calls are done the
    // document is no longer dirty and the sink has heard of one save.
    ASSERT_HRESULT_SUCCEEDED(pPersist->SaveCompleted(nullptr));
    EXPECT_EQ(S_FALSE, pPersist->IsDirty());
    EXPECT_EQ(1, m_container.m_nSaved);
    for (const wchar_t* pszStream : { L"CommonInformation", L"Contents", L"Bookmark", L"Reminds" }) {
        IStream* pStream = nullptr;
        EXPECT_HRESULT_SUCCEEDED(pStorage->OpenStream(pszStream, nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0,
                                                      &pStream));
        // The stream was opened for exclusive use, so it is released before anyone else opens it;
        // the Load below reads from the same storage.
        if (pStream)
            pStream->Release();
    }

    EXPECT_EQ(2u, RefsOf(pStorage));  // still the document's storage after the save
    // The document gives up its reference here, which brings the count from 2 to the test's own 1.
    EXPECT_EQ(S_OK, pPersist->HandsOffStorage());
    EXPECT_EQ(1u, RefsOf(pStorage));
    // The document in memory is emptied first, and the next check confirms it, so the text
    // matching after Load can only have come from the storage.
    ASSERT_TRUE(m_doc->OnNewDocument());
    EXPECT_NE(strExpected, Describe());
    ASSERT_EQ(S_OK, pPersist->Load(pStorage));
    EXPECT_EQ(strExpected, Describe());
    EXPECT_EQ(S_FALSE, pPersist->IsDirty());

    EXPECT_EQ(S_OK, m_pObject->Close(OLECLOSE_NOSAVE));
    EXPECT_EQ(1, m_container.m_nClosed);
    // The connection is still known after Close, so the container can end it in the usual way.
    EXPECT_HRESULT_SUCCEEDED(m_pObject->Unadvise(dwConnection));
    pPersist->Release();
    EXPECT_EQ(2u, RefsOf(pStorage));  // the container's and the document's, which works in it now
    pStorage->Release();
}

TEST_F(EmbeddedDocumentTest, ADamagedStorageFailsTheLoadAndIsNotKept)
{
    // The contents are strings with a length of their own because the first holds zero bytes:
    // without the explicit 5, the literal would end at its first zero, after one byte.
    struct Case { const char* name; std::string contents; };
    const Case cases[] = {
        { "contents cut short", std::string("\x05\x00\x00\x00\x01", 5) },
        { "contents of another program", "this is no folder list at all" },
    };
    for (const Case& c : cases) {
        IStorage* pStorage = NewMemoryStorage();
        IStream* pStream = nullptr;
        ASSERT_HRESULT_SUCCEEDED(pStorage->CreateStream(L"Contents", STGM_CREATE | STGM_READWRITE |
                                                                          STGM_SHARE_EXCLUSIVE, 0, 0, &pStream));
        pStream->Write(c.contents.data(), (ULONG)c.contents.size(), nullptr);
        // The stream is open for exclusive use and has to be released before the document can open
        // it by the same name.
        pStream->Release();
        IPersistStorage* pPersist = Persist();
        EXPECT_TRUE(FAILED(pPersist->Load(pStorage))) << c.name;
        pPersist->Release();
        // A failed load must leave no trace of the storage: the document has none, and the count
        // of 1 below is the test's own reference.
        EXPECT_EQ(nullptr, m_doc->GetRootStorage()) << c.name;
        EXPECT_EQ(1u, RefsOf(pStorage)) << c.name;
        pStorage->Release();
    }
}

TEST_F(EmbeddedDocumentTest, OddAsksOfAContainerGetHonestFailures)
{
    IDataObject* pData = Query<IDataObject>(m_pObject, IID_IDataObject);
    IViewObject2* pView = Query<IViewObject2>(m_pObject, IID_IViewObject2);
    ASSERT_TRUE(pData && pView);
    // Zeroed, the medium reads as TYMED_NULL, so the check after the three failing calls shows
    // that none of them put anything in it.
    STGMEDIUM medium = {};
    FORMATETC text = { CF_TEXT, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL };
    FORMATETC icon = kPicture;
    icon.dwAspect = DVASPECT_ICON;
    EXPECT_EQ(DV_E_FORMATETC, pData->GetData(&text, &medium));
    EXPECT_EQ(DV_E_FORMATETC, pData->GetData(&icon, &medium));
    EXPECT_EQ(DV_E_FORMATETC, pData->GetData(nullptr, &medium));
    EXPECT_EQ((DWORD)TYMED_NULL, medium.tymed);
    EXPECT_EQ(DV_E_FORMATETC, pData->QueryGetData(&text));

    const RECTL bounds = { 0, 0, 100, 100 };
    // Each of the four calls spoils one argument: no context, no bounds, an icon aspect, and an
    // index other than -1. The error code tells which one was refused.
    EXPECT_EQ(E_INVALIDARG, pView->Draw(DVASPECT_CONTENT, -1, nullptr, nullptr, nullptr, nullptr, &bounds, nullptr,
                                        nullptr, 0));
    EXPECT_EQ(E_INVALIDARG, pView->Draw(DVASPECT_CONTENT, -1, nullptr, nullptr, nullptr, m_memory.m_hDC, nullptr,
                                        nullptr, nullptr, 0));
    EXPECT_EQ(DV_E_DVASPECT, pView->Draw(DVASPECT_ICON, -1, nullptr, nullptr, nullptr, m_memory.m_hDC, &bounds,
                                         nullptr, nullptr, 0));
    EXPECT_EQ(DV_E_LINDEX, pView->Draw(DVASPECT_CONTENT, 3, nullptr, nullptr, nullptr, m_memory.m_hDC, &bounds,
                                       nullptr, nullptr, 0));
    // The 7 shows that a refused aspect leaves the caller's size untouched.
    SIZEL size = { 7, 7 };
    EXPECT_EQ(OLE_E_BLANK, m_pObject->GetExtent(DVASPECT_ICON, &size));
    EXPECT_EQ(7, size.cx);
    EXPECT_EQ(E_POINTER, m_pObject->GetExtent(DVASPECT_CONTENT, nullptr));

    // The OLEOBJ_S codes are successes to SUCCEEDED, so exact values are compared. An unknown
    // positive verb such as 5 gets OLEOBJ_S_INVALIDVERB, whereas an unknown negative one such as
    // -77 gets E_NOTIMPL.
    struct VerbCase { LONG nVerb; HRESULT hr; };
    const VerbCase verbs[] = {
        { OLEIVERB_PRIMARY, OLEOBJ_S_CANNOT_DOVERB_NOW }, { OLEIVERB_SHOW, OLEOBJ_S_CANNOT_DOVERB_NOW },
        { OLEIVERB_INPLACEACTIVATE, OLEOBJ_S_CANNOT_DOVERB_NOW }, { OLEIVERB_HIDE, S_OK },
        { 5, OLEOBJ_S_INVALIDVERB }, { -77, E_NOTIMPL },
    };
    for (const VerbCase& v : verbs)
        EXPECT_EQ(v.hr, m_pObject->DoVerb(v.nVerb, nullptr, &m_container, -1, nullptr, nullptr)) << v.nVerb;

    // closing a changed document: nobody can be asked, and the container's failing save is told
    m_doc->SetModifiedFlag(TRUE);
    // This ends as if the user had cancelled, without asking the container to save; that is why
    // the count of requests is still 1 after the next close.
    EXPECT_EQ(OLE_E_PROMPTSAVECANCELLED, m_pObject->Close(OLECLOSE_PROMPTSAVE));
    m_container.m_hrSaveObject = E_ACCESSDENIED;
    // The container's own error code comes back unchanged from Close.
    EXPECT_EQ(E_ACCESSDENIED, m_pObject->Close(OLECLOSE_SAVEIFDIRTY));
    EXPECT_EQ(1, m_container.m_nSaveAsked);
    EXPECT_EQ(0, m_container.m_nClosed);

    // a link to a part of the document is no storage and is never edited in place
    CVelmoraSrvrItem link(m_doc.get());
    // The item is on the stack, so it must not delete itself when its references go.
    link.m_bAutoDelete = FALSE;
    EXPECT_EQ(nullptr, Query<IPersistStorage>(static_cast<IOleObject*>(&link), IID_IPersistStorage));
    EXPECT_EQ(nullptr, Query<IOleInPlaceObject>(static_cast<IOleObject*>(&link), IID_IOleInPlaceObject));
    pData->Release();
    pView->Release();
}

TEST_F(EmbeddedDocumentTest, AnObjectHeldPastTheDocumentFailsAndLetsGoOfTheContainer)
{
    DWORD dwConnection = 0;
    ASSERT_HRESULT_SUCCEEDED(m_pObject->Advise(&m_container, &dwConnection));
    // The exact count is left open; what matters is that the object holds the container before the
    // document goes.
    EXPECT_LT(1u, m_container.m_nRefs);
    // The new document is made before the old one is destroyed, and it gives the fixture a
    // document to tear down. Destroying the old one sends the close notice and releases both the
    // site and the sink.
    m_doc.reset(new CVelmoraDoc);
    m_doc->m_bAutoDelete = FALSE;
    EXPECT_EQ(1, m_container.m_nClosed);
    EXPECT_EQ(1u, m_container.m_nRefs);

    SIZEL size = {};
    EXPECT_EQ(OLE_E_NOTRUNNING, m_pObject->GetExtent(DVASPECT_CONTENT, &size));
    const RECT bounds = { 0, 0, 100, 100 };
    EXPECT_TRUE(FAILED(::OleDraw(m_pObject, DVASPECT_CONTENT, m_memory.m_hDC, &bounds)));
    EXPECT_EQ(OLE_E_NOTRUNNING, m_pObject->DoVerb(OLEIVERB_SHOW, nullptr, &m_container, -1, nullptr, nullptr));
    // Storage is no longer offered once the document is gone, though the data interface below
    // still is and fails only when asked for data.
    EXPECT_EQ(nullptr, Persist());
    IDataObject* pData = Query<IDataObject>(m_pObject, IID_IDataObject);
    ASSERT_NE(nullptr, pData);
    FORMATETC format = kPicture;
    STGMEDIUM medium = {};
    EXPECT_EQ(OLE_E_NOTRUNNING, pData->GetData(&format, &medium));
    pData->Release();
    // The connection went with the document, so ending it again finds nothing.
    EXPECT_EQ(OLE_E_NOCONNECTION, m_pObject->Unadvise(dwConnection));
    EXPECT_EQ(0u, m_pObject->Release());  // the item goes with the last reference
    // The reference is already spent, and null keeps TearDown from releasing it a second time.
    m_pObject = nullptr;
}

TEST_F(EmbeddedDocumentTest, LeavingInPlaceEditingUpdatesTheItemsAndKeepsTheWordWrap)
{
    // The hooks take lambdas without captures, which can reach static variables but not ordinary
    // locals, so what they return is kept in statics.
    static CRichEditView* s_pView;
    static CDocOptions s_options(1);
    static BOOL s_bPending;
    CDocumentHooks::pfnGetRichTextView = [] { return s_pView; };
    CDocumentHooks::pfnGetDocOptions = [](int) { return &s_options; };
    CDocumentHooks::pfnItemUpdatePending = [](CRichEditView* pView) -> BOOL { return pView == s_pView && s_bPending; };
    CRichEditView view;
    // The view's 2 differs from the 0 the options start with in each round, so a copied setting
    // can be told from one left alone.
    view.m_nWordWrap = 2;

    // A change is told only when there is a rich-text view with an update waiting. The word wrap
    // is copied with or without a waiting update, but in the last case there is no view, so it
    // stays 0.
    struct Case { const char* name; bool bView, bPending; int nChanges, nWordWrap; };
    const Case cases[] = {
        { "rich-text view with an update put off", true, true, 1, 2 },
        { "rich-text view up to date", true, false, 0, 2 },
        { "another view", false, true, 0, 0 },
    };
    for (const Case& c : cases) {
        s_pView = c.bView ? &view : nullptr;
        s_bPending = c.bPending;
        // The options are static and keep the 2 from the round before unless they are reset.
        s_options.m_nWordWrap = 0;
        InPlaceDoc doc;
        doc.m_bAutoDelete = FALSE;
        TestContainer container;
        IOleObject* pObject = Query<IOleObject>(static_cast<IOleObject*>(doc.GetEmbeddedItem()), IID_IOleObject);
        ASSERT_HRESULT_SUCCEEDED(pObject->SetClientSite(&container));
        IDataObject* pData = Query<IDataObject>(pObject, IID_IDataObject);
        FORMATETC format = kPicture;
        DWORD dwConnection = 0;
        // ADVF_NODATA asks for the notice without the picture rendered along with it; only the
        // number of notices matters here.
        ASSERT_HRESULT_SUCCEEDED(pData->DAdvise(&format, ADVF_NODATA, &container, &dwConnection));
        doc.SetInPlaceActive(TRUE);
        doc.SetUIActive(TRUE);

        IOleInPlaceObject* pInPlace = Query<IOleInPlaceObject>(pObject, IID_IOleInPlaceObject);
        ASSERT_NE(nullptr, pInPlace) << c.name;
        // This ends the user interface alone: the document stays active in place until
        // InPlaceDeactivate is called.
        EXPECT_EQ(S_OK, pInPlace->UIDeactivate()) << c.name;
        EXPECT_FALSE(doc.IsUIActive()) << c.name;
        EXPECT_TRUE(doc.IsInPlaceActive()) << c.name;
        EXPECT_EQ(1, container.m_nUIDeactivated) << c.name;
        EXPECT_EQ(c.nChanges, container.m_nDataChanges) << c.name;
        EXPECT_EQ(c.nWordWrap, s_options.m_nWordWrap) << c.name;

        EXPECT_EQ(S_OK, pInPlace->InPlaceDeactivate()) << c.name;
        EXPECT_FALSE(doc.IsInPlaceActive()) << c.name;
        // The user interface was already gone, so ending the in-place session must not tell the
        // container about it a second time.
        EXPECT_EQ(1, container.m_nUIDeactivated) << c.name;
        EXPECT_EQ(1, container.m_nInPlaceDeactivated) << c.name;
        EXPECT_EQ(S_OK, pInPlace->InPlaceDeactivate()) << c.name;  // not active: nothing more to do
        EXPECT_EQ(1, container.m_nInPlaceDeactivated) << c.name;

        pData->DUnadvise(dwConnection);
        pData->Release();
        pInPlace->Release();
        // The container is declared after the document and is destroyed first, so the site and the
        // connection have to be let go here or the document would later release a container that
        // no longer exists.
        pObject->SetClientSite(nullptr);
        pObject->Release();
        EXPECT_EQ(1u, container.m_nRefs) << c.name;
    }
}

TEST_F(EmbeddedDocumentTest, AContainerCreatesAndLoadsTheDocumentThroughItsFactory)
{
    COleObjectFactory factory(kTestDocClass, RUNTIME_CLASS(CountedDoc));
    ASSERT_TRUE(factory.Register());
    TestContainer container;
    IStorage* pStorage = NewMemoryStorage();
    IOleObject* pObject = nullptr;
    // OLERENDER_NONE asks for no cached picture, so what is drawn below comes from the running
    // document.
    ASSERT_HRESULT_SUCCEEDED(::OleCreate(kTestDocClass, IID_IOleObject, OLERENDER_NONE, nullptr, &container,
                                         pStorage, (void**)&pObject));
    EXPECT_EQ(1, CountedDoc::s_nAlive);
    CLSID clsid = CLSID_NULL;
    EXPECT_HRESULT_SUCCEEDED(pObject->GetUserClassID(&clsid));
    EXPECT_TRUE(IsEqualCLSID(kTestDocClass, clsid));
    SIZEL size = {};
    EXPECT_HRESULT_SUCCEEDED(pObject->GetExtent(DVASPECT_CONTENT, &size));
    EXPECT_EQ(3000, size.cx);
    const RECT bounds = { 0, 0, 60, 60 };
    EXPECT_HRESULT_SUCCEEDED(::OleDraw(pObject, DVASPECT_CONTENT, m_memory.m_hDC, &bounds));

    IPersistStorage* pPersist = Query<IPersistStorage>(pObject, IID_IPersistStorage);
    // OleSave writes the class identifier into the storage before it has the object save itself,
    // but it does not call SaveCompleted, so that follows separately.
    ASSERT_HRESULT_SUCCEEDED(::OleSave(pPersist, pStorage, TRUE));
    pPersist->SaveCompleted(nullptr);
    pPersist->Release();
    EXPECT_HRESULT_SUCCEEDED(::ReadClassStg(pStorage, &clsid));
    EXPECT_TRUE(IsEqualCLSID(kTestDocClass, clsid));
    EXPECT_EQ(S_OK, pObject->Close(OLECLOSE_NOSAVE));
    // The site is let go before the last reference, so the container's count can be back at 1 once
    // the document is destroyed.
    pObject->SetClientSite(nullptr);
    EXPECT_EQ(0u, pObject->Release());  // the container is done: the document closes
    EXPECT_EQ(0, CountedDoc::s_nAlive);
    EXPECT_EQ(1u, container.m_nRefs);

    // what the container saved makes a document again
    ASSERT_HRESULT_SUCCEEDED(::OleLoad(pStorage, IID_IOleObject, &container, (void**)&pObject));
    // The class identifier saved earlier is how OleLoad finds the factory, which then makes a
    // second document.
    EXPECT_EQ(1, CountedDoc::s_nAlive);
    pObject->SetClientSite(nullptr);
    pObject->Release();
    EXPECT_EQ(0, CountedDoc::s_nAlive);

    factory.Revoke();
    // With the factory revoked, the class can no longer be created.
    EXPECT_TRUE(FAILED(::CoCreateInstance(kTestDocClass, nullptr, CLSCTX_ALL, IID_IOleObject, (void**)&pObject)));
    pStorage->Release();

    // asks the factory cannot answer
    IUnknown* pResult = reinterpret_cast<IUnknown*>(1);
    // Any outer object is turned down, the container merely serving as one. The result started as
    // a made-up non-null pointer, so the null below shows that the factory clears it on failure.
    EXPECT_EQ(CLASS_E_NOAGGREGATION, factory.CreateInstance(static_cast<IOleClientSite*>(&container), IID_IUnknown, (void**)&pResult));
    EXPECT_EQ(nullptr, pResult);
    EXPECT_EQ(E_NOINTERFACE, factory.CreateInstance(nullptr, IID_IClassFactory, (void**)&pResult));
    EXPECT_EQ(0, CountedDoc::s_nAlive);
    // This factory is never registered and is called directly; its run-time class is an item and
    // not a document, so creation has to fail.
    COleObjectFactory notADocument(kTestDocClass, RUNTIME_CLASS(CVelmoraCntrItem));
    EXPECT_EQ(E_UNEXPECTED, notADocument.CreateInstance(nullptr, IID_IOleObject, (void**)&pResult));
    EXPECT_EQ(nullptr, pResult);
}

TEST_F(EmbeddedDocumentTest, ADocumentSiteGetsTheDocObjectServerWithoutAView)
{
    IUnknown* pDocument = nullptr;
    // The site from SetUp is not a document site, and the object offers IOleDocument only while
    // its site is one.
    EXPECT_EQ(E_NOINTERFACE, m_pObject->QueryInterface(IID_IOleDocument, (void**)&pDocument));

    DocSiteContainer container;
    ASSERT_HRESULT_SUCCEEDED(m_pObject->SetClientSite(&container));
    IOleDocument* pOleDocument = Query<IOleDocument>(m_pObject, IID_IOleDocument);
    ASSERT_NE(nullptr, pOleDocument);
    IUnknown* pIdentity = Query<IUnknown>(pOleDocument, IID_IUnknown);
    // The document server must answer IUnknown with the same pointer as the object it belongs to,
    // so that a container sees them as one.
    EXPECT_EQ(static_cast<IUnknown*>(m_pObject), pIdentity);
    pIdentity->Release();
    DWORD dwStatus = 0;
    EXPECT_EQ(S_OK, pOleDocument->GetDocMiscStatus(&dwStatus));
    EXPECT_TRUE(dwStatus & DOCMISC_NOFILESUPPORT);
    // A made-up non-null start value lets the later check show that the refused call sets the view
    // to null.
    IOleDocumentView* pView = reinterpret_cast<IOleDocumentView*>(1);
    EXPECT_EQ(E_NOTIMPL, pOleDocument->CreateView(&container, nullptr, 0, &pView));
    EXPECT_EQ(nullptr, pView);

    // another site: the document site is let go, and the old server answers no more
    ASSERT_HRESULT_SUCCEEDED(m_pObject->SetClientSite(&m_container));
    // The container is local to this test and must be free of references before it goes. The old
    // server is still held by the test, so it can be called but answers with an error.
    EXPECT_EQ(1u, container.m_nRefs);
    EXPECT_EQ(E_UNEXPECTED, pOleDocument->GetDocMiscStatus(&dwStatus));
    EXPECT_EQ(E_NOINTERFACE, m_pObject->QueryInterface(IID_IOleDocument, (void**)&pDocument));
    // The test held the last reference, so the old server ends here and not when the site was
    // changed.
    EXPECT_EQ(0u, pOleDocument->Release());
}
