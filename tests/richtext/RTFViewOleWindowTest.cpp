// Objects in a rich-text note, in the program's main window over a new document: an
// embeddable object of the tests' own is inserted through Insert > Object's road, drawn,
// selected, run and closed with the document; Paste Special and Object Properties through
// the system dialogs' calls, which the tests answer; and the faults a user can meet there.
#include "support/FrameDocumentFixture.h"
#include "support/LinkableObjectData.h"
#include "support/SingleInterface.h"
#include "support/RealInput.h"
#include "support/ScopedNoteTextLimit.h"
#include "support/StateWait.h"
#include "support/TempFile.h"
#include "framework/CmdUI.h"
#include "framework/OleClientItem.h"
#include "framework/OleInsertDialog.h"
#include "framework/OlePasteSpecialDialog.h"
#include "framework/OlePropertiesDialog.h"
#include "framework/OleServerItem.h"
#include "framework/RichEditDoc.h"
#include "model/ModelHooks.h"
#include "richtext/RTFView.h"

#include <gtest/gtest.h>
#include <richole.h>
#include <shlobj.h>
#include <cstdio>
#include <string>
#include <vector>
#include "support/CmdUIProbe.h"

namespace
{
// {6B1D1B3E-4C44-4F0B-9A51-2E1D5F6A7C01}
const CLSID CLSID_TestPicture = { 0x6b1d1b3e, 0x4c44, 0x4f0b, { 0x9a, 0x51, 0x2e, 0x1d, 0x5f, 0x6a, 0x7c, 0x01 } };
// {6B1D1B3E-4C44-4F0B-9A51-2E1D5F6A7C02}: registered nowhere
const CLSID CLSID_Unregistered = { 0x6b1d1b3e, 0x4c44, 0x4f0b, { 0x9a, 0x51, 0x2e, 0x1d, 0x5f, 0x6a, 0x7c, 0x02 } };
// WaitForDrawn compares a screen pixel with this value exactly, and both Draw and GetData fill
// with it, so the colour must be one the display shows unchanged.
const COLORREF kPictureColour = RGB(0, 160, 64);
// At 96 dots an inch this is 96 by 48 pixels, the rectangle GetData fills and DoVerb falls back
// to. Change the numbers together, or the metafile's stated size no longer matches what is drawn
// in it.
const LONG kWidth = 2540, kHeight = 1270;  // HIMETRIC: one inch by half an inch

// What the objects were asked, in order, and how many of them live.
struct ObjectLog
{
    // Each entry is a verb or event followed by a number, such as "DoVerb 0" or "Close 1 active
    // unpainted". The tests compare these texts literally, so their wording and spacing are part
    // of the contract.
    std::vector<std::string> calls;
    // Raised by the constructor of TestPicture and lowered by its destructor. TearDown expects
    // zero, so one reference the program forgets to release fails the test that leaked it.
    int nLive = 0;
    // DoVerb still logs the call before it fails because of this, so a test can tell a refused
    // verb from one that was never sent.
    bool bFailVerbs = false;
    HWND hFrame = nullptr;  // whose redrawing a close notes
    // Ends each entry with a semicolon, so a search for "Close 1 unpainted;" cannot match an entry
    // that merely begins that way.
    std::string Joined() const
    {
        std::string s;
        for (const std::string& call : calls)
            s += call + ";";
        return s;
    }
    // Compares whole entries and not parts of them: "Icon cached 1" is not found in "Icon cached
    // 12".
    bool Has(const std::string& call) const
    {
        for (const std::string& c : calls)
            if (c == call)
                return true;
        return false;
    }
} g_log;

// The verbs the picture offers: Edit (primary) and Open.
class VerbEnum : public SingleInterface<IEnumOLEVERB, &IID_IEnumOLEVERB>
{
public:
    // Copies verbs from the current position until celt are given or both have been handed out.
    // Next(3) on a fresh enumerator fills two, sets the count to 2 and returns S_FALSE, and a
    // further call fills none.
    STDMETHODIMP Next(ULONG celt, OLEVERB* pVerbs, ULONG* pFetched) override
    {
        static const struct { LONG lVerb; const wchar_t* pszName; } kVerbs[] = { { 0, L"&Edit" }, { 1, L"&Open" } };
        ULONG n = 0;
        for (; n < celt && m_nNext < 2; ++n, ++m_nNext) {
            OLEVERB verb = {};
            verb.lVerb = kVerbs[m_nNext].lVerb;
            // The caller frees the name with CoTaskMemFree, so it has to be a separate allocation
            // and not the static literal. For "&Edit" that is five characters and the terminator,
            // 12 bytes.
            const size_t nBytes = (wcslen(kVerbs[m_nNext].pszName) + 1) * sizeof(wchar_t);
            verb.lpszVerbName = static_cast<LPOLESTR>(::CoTaskMemAlloc(nBytes));
            memcpy(verb.lpszVerbName, kVerbs[m_nNext].pszName, nBytes);
            verb.grfAttribs = OLEVERBATTRIB_ONCONTAINERMENU;
            pVerbs[n] = verb;
        }
        // COM lets a caller that asks for a single element pass no counter.
        if (pFetched)
            *pFetched = n;
        return n == celt ? S_OK : S_FALSE;
    }
    STDMETHODIMP Skip(ULONG celt) override
    {
        // The position may go past 2. Next then hands out nothing until Reset brings it back.
        m_nNext += celt;
        return m_nNext <= 2 ? S_OK : S_FALSE;
    }
    STDMETHODIMP Reset() override
    {
        m_nNext = 0;
        return S_OK;
    }
    STDMETHODIMP Clone(IEnumOLEVERB**) override { return E_NOTIMPL; }

private:
    ULONG m_nNext = 0;
};

// An embeddable picture: a green rectangle, as metafile, bitmap or drawing. Primary verb
// activates it in place: a child window of the container's window until it is deactivated.
class TestPicture : public IOleObject,
                    public IDataObject,
                    public IViewObject2,
                    public IPersistStorage,
                    public IOleInPlaceObject,
                    public IOleCache
{
public:
    // Numbers count from 1 in each test, because SetUp resets s_nMade. A picture's number is
    // therefore its place in the order of creation, which is how the tests tell pictures apart in
    // the log.
    TestPicture() : m_nId(++s_nMade) { ++g_log.nLive; }
    virtual ~TestPicture()
    {
        // Must come before the releases below: it reports the deactivation to the in-place site
        // while the other pointers are still held.
        DestroyChild();
        // The casts bring three different interface types to one, so that a single list can hold
        // them. Pointers that were never set are null and are skipped.
        for (IUnknown* p : { (IUnknown*)m_pSite, (IUnknown*)m_pSink, (IUnknown*)m_pViewSink })
            if (p)
                p->Release();
        --g_log.nLive;
    }
    // Besides giving out the numbers, it lets a test name the picture made last, as in "Icon
    // cached " followed by this value.
    static int s_nMade;

    STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override
    {
        // Each interface is a separate base with its own vtable, so each answer needs its own
        // cast. IUnknown goes through IOleObject every time because COM compares IUnknown pointers
        // to decide whether two interfaces belong to one object. A base interface, such as
        // IPersist or IOleWindow, is answered with the one derived from it.
        if (riid == IID_IUnknown || riid == IID_IOleObject)
            *ppv = static_cast<IOleObject*>(this);
        else if (riid == IID_IDataObject)
            *ppv = static_cast<IDataObject*>(this);
        else if (riid == IID_IViewObject || riid == IID_IViewObject2)
            *ppv = static_cast<IViewObject2*>(this);
        else if (riid == IID_IPersistStorage || riid == IID_IPersist)
            *ppv = static_cast<IPersistStorage*>(this);
        else if (riid == IID_IOleInPlaceObject || riid == IID_IOleWindow)
            *ppv = static_cast<IOleInPlaceObject*>(this);
        else if (riid == IID_IOleCache)
            *ppv = static_cast<IOleCache*>(this);
        else {
            *ppv = nullptr;
            return E_NOINTERFACE;
        }
        // Reached only when an interface was found. The refusal returns earlier, so a failed query
        // leaves the count alone.
        AddRef();
        return S_OK;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return ++m_nRefs; }
    STDMETHODIMP_(ULONG) Release() override
    {
        // The count is copied first because the member no longer exists once the object has
        // deleted itself.
        const ULONG n = --m_nRefs;
        if (!n)
            delete this;
        return n;
    }

    // IOleObject
    STDMETHODIMP SetClientSite(IOleClientSite* pSite) override
    {
        // The new site is counted before the old one is released. If the same site is set twice,
        // its count cannot fall to zero in between. A null site just detaches the picture.
        if (pSite)
            pSite->AddRef();
        if (m_pSite)
            m_pSite->Release();
        m_pSite = pSite;
        return S_OK;
    }
    STDMETHODIMP GetClientSite(IOleClientSite** ppSite) override
    {
        *ppSite = m_pSite;
        // The caller receives a reference of its own. Without a site the answer is null and still
        // S_OK.
        if (m_pSite)
            m_pSite->AddRef();
        return S_OK;
    }
    STDMETHODIMP SetHostNames(LPCOLESTR, LPCOLESTR) override { return S_OK; }
    STDMETHODIMP Close(DWORD) override
    {
        // Turning a window's redrawing off with WM_SETREDRAW takes WS_VISIBLE from its style, and
        // that is what is read here. A hidden frame looks the same, which is one reason SetUp
        // shows the frame before a test starts.
        const bool bRedrawOff = g_log.hFrame && !(::GetWindowLongPtrA(g_log.hFrame, GWL_STYLE) & WS_VISIBLE);
        // Logged before the deactivation below, so " active" appears exactly when the container
        // closes the object without deactivating it first. Such a close of picture 1 gives "Close
        // 1 active" and then "InPlaceDeactivate 1".
        g_log.calls.push_back("Close " + std::to_string(m_nId) + (m_hChild ? " active" : "") +
                              (bRedrawOff ? " unpainted" : ""));
        InPlaceDeactivate();
        return S_OK;
    }
    STDMETHODIMP SetMoniker(DWORD, IMoniker*) override { return E_NOTIMPL; }
    STDMETHODIMP GetMoniker(DWORD, DWORD, IMoniker**) override { return E_NOTIMPL; }
    STDMETHODIMP InitFromData(IDataObject*, BOOL, DWORD) override { return E_NOTIMPL; }
    STDMETHODIMP GetClipboardData(DWORD, IDataObject**) override { return E_NOTIMPL; }
    STDMETHODIMP DoVerb(LONG iVerb, LPMSG, IOleClientSite*, LONG, HWND hwndParent, LPCRECT pRect) override
    {
        // Every verb is logged, including those that do nothing here. A container showing a new
        // object leaves "DoVerb -1", since OLEIVERB_SHOW is -1.
        g_log.calls.push_back("DoVerb " + std::to_string(iVerb));
        if (g_log.bFailVerbs)
            return E_FAIL;
        // Only the primary verb, number 0, activates the picture. Run again while the child window
        // exists, it succeeds without making a second window, and without a parent window there is
        // nothing to activate in.
        if (iVerb != OLEIVERB_PRIMARY || m_hChild || !hwndParent)
            return S_OK;
        // A successful query leaves a counted reference in m_pInPlaceSite. It is kept for as long
        // as the child window lives, because DestroyChild needs it to report the deactivation.
        if (m_pSite && SUCCEEDED(m_pSite->QueryInterface(IID_IOleInPlaceSite, (void**)&m_pInPlaceSite)) &&
            m_pInPlaceSite->CanInPlaceActivate() == S_OK)
            m_pInPlaceSite->OnInPlaceActivate();
        // A container may pass no rectangle. The picture then takes its natural size at 96 dots an
        // inch.
        const RECT rect = pRect ? *pRect : RECT{ 0, 0, 96, 48 };
        // STATIC is a class the system registers itself, so no window class has to be set up.
        // Being a child of the container's window, it can be found from the view with GW_CHILD.
        m_hChild = ::CreateWindowExA(0, "STATIC", "picture", WS_CHILD | WS_VISIBLE, rect.left, rect.top,
                                     rect.right - rect.left, rect.bottom - rect.top, hwndParent, nullptr, nullptr,
                                     nullptr);
        return S_OK;
    }
    STDMETHODIMP EnumVerbs(IEnumOLEVERB** ppEnum) override
    {
        *ppEnum = new VerbEnum;
        return S_OK;
    }
    STDMETHODIMP Update() override { return S_OK; }
    STDMETHODIMP IsUpToDate() override { return S_OK; }
    STDMETHODIMP GetUserClassID(CLSID* pClsid) override
    {
        *pClsid = CLSID_TestPicture;
        return S_OK;
    }
    STDMETHODIMP GetUserType(DWORD dwForm, LPOLESTR* ppsz) override
    {
        // Every form other than the full one gives the short name. The properties test sees both,
        // joined as "Velmora Test Picture/Picture".
        const wchar_t* pszType = dwForm == USERCLASSTYPE_FULL ? L"Velmora Test Picture" : L"Picture";
        // The size counts the terminator, and the copy is task memory because the caller frees it.
        const size_t nBytes = (wcslen(pszType) + 1) * sizeof(wchar_t);
        *ppsz = static_cast<LPOLESTR>(::CoTaskMemAlloc(nBytes));
        memcpy(*ppsz, pszType, nBytes);
        return S_OK;
    }
    STDMETHODIMP SetExtent(DWORD, SIZEL*) override { return S_OK; }
    STDMETHODIMP GetExtent(DWORD, SIZEL* pSize) override
    {
        *pSize = SIZEL{ kWidth, kHeight };
        return S_OK;
    }
    STDMETHODIMP Advise(IAdviseSink* pSink, DWORD* pdwConnection) override
    {
        // Only one sink is held: a second Advise replaces the first, and the connection number is
        // 1 each time. Unadvise can therefore ignore the number it is given.
        if (m_pSink)
            m_pSink->Release();
        m_pSink = pSink;
        if (m_pSink)
            m_pSink->AddRef();
        *pdwConnection = 1;
        return S_OK;
    }
    STDMETHODIMP Unadvise(DWORD) override
    {
        if (m_pSink)
            m_pSink->Release();
        m_pSink = nullptr;
        return S_OK;
    }
    STDMETHODIMP EnumAdvise(IEnumSTATDATA**) override { return E_NOTIMPL; }
    STDMETHODIMP GetMiscStatus(DWORD, DWORD* pdwStatus) override
    {
        *pdwStatus = 0;
        return S_OK;
    }
    STDMETHODIMP SetColorScheme(LOGPALETTE*) override { return E_NOTIMPL; }

    // IDataObject: the picture as an enhanced metafile, a metafile or a bitmap
    STDMETHODIMP GetData(FORMATETC* pFormat, STGMEDIUM* pMedium) override
    {
        // A cleared medium has tymed 0. Each branch that delivers something sets it, so the return
        // at the end can tell from this field alone whether a format matched. The cleared
        // pUnkForRelease also leaves the handle to the caller to free.
        memset(pMedium, 0, sizeof *pMedium);
        const RECT rect = { 0, 0, 96, 48 };
        HBRUSH hBrush = ::CreateSolidBrush(kPictureColour);
        // The format and the medium both have to match. The medium is tested as a bit because a
        // caller may offer several in one request.
        if (pFormat->cfFormat == CF_ENHMETAFILE && (pFormat->tymed & TYMED_ENHMF)) {
            HDC hDC = ::CreateEnhMetaFileA(nullptr, nullptr, nullptr, nullptr);
            ::FillRect(hDC, &rect, hBrush);
            pMedium->tymed = TYMED_ENHMF;
            pMedium->hEnhMetaFile = ::CloseEnhMetaFile(hDC);
        } else if (pFormat->cfFormat == CF_BITMAP && (pFormat->tymed & TYMED_GDI)) {
            // The bitmap is made to suit the screen and not the memory DC. A new memory DC holds a
            // one-pixel monochrome bitmap, and a bitmap compatible with it would lose the green.
            HDC hScreen = ::GetDC(nullptr);
            HDC hDC = ::CreateCompatibleDC(hScreen);
            HBITMAP hBitmap = ::CreateCompatibleBitmap(hScreen, rect.right, rect.bottom);
            // The old bitmap is put back before the DC is deleted, so the new one is free of any
            // DC when it is handed over.
            HGDIOBJ hOld = ::SelectObject(hDC, hBitmap);
            ::FillRect(hDC, &rect, hBrush);
            ::SelectObject(hDC, hOld);
            ::DeleteDC(hDC);
            ::ReleaseDC(nullptr, hScreen);
            pMedium->tymed = TYMED_GDI;
            pMedium->hBitmap = hBitmap;
        } else if (pFormat->cfFormat == CF_METAFILEPICT && (pFormat->tymed & TYMED_MFPICT)) {
            HDC hDC = ::CreateMetaFileA(nullptr);
            ::FillRect(hDC, &rect, hBrush);
            // This format is a global memory block that holds a description and the metafile's
            // handle. With MM_ANISOTROPIC the two extents give the suggested size in HIMETRIC,
            // here 2540 by 1270.
            HGLOBAL hPict = ::GlobalAlloc(GMEM_MOVEABLE, sizeof(METAFILEPICT));
            auto* pPict = static_cast<METAFILEPICT*>(::GlobalLock(hPict));
            *pPict = METAFILEPICT{ MM_ANISOTROPIC, kWidth, kHeight, ::CloseMetaFile(hDC) };
            ::GlobalUnlock(hPict);
            pMedium->tymed = TYMED_MFPICT;
            pMedium->hMetaFilePict = hPict;
        }
        ::DeleteObject(hBrush);
        return pMedium->tymed ? S_OK : DV_E_FORMATETC;
    }
    STDMETHODIMP GetDataHere(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
    STDMETHODIMP QueryGetData(FORMATETC* pFormat) override
    {
        const CLIPFORMAT cf = pFormat->cfFormat;
        return cf == CF_ENHMETAFILE || cf == CF_BITMAP || cf == CF_METAFILEPICT ? S_OK : DV_E_FORMATETC;
    }
    STDMETHODIMP GetCanonicalFormatEtc(FORMATETC*, FORMATETC* pOut) override
    {
        // The interface wants this field cleared even when the call is refused; a caller may
        // otherwise read a device pointer that was never set.
        pOut->ptd = nullptr;
        return E_NOTIMPL;
    }
    // (also IOleCache's): only an icon's picture is kept
    STDMETHODIMP SetData(FORMATETC* pFormat, STGMEDIUM* pMedium, BOOL) override
    {
        // One override serves both IDataObject and IOleCache, whose SetData have the same
        // signature. It accepts a metafile picture for the icon aspect with a handle in it and
        // refuses the rest.
        if (pFormat->cfFormat != CF_METAFILEPICT || pFormat->dwAspect != DVASPECT_ICON || !pMedium->hMetaFilePict)
            return E_NOTIMPL;
        // The picture's contents are not looked at; the entry is all that the tests check. It
        // carries the object's number, so an icon stored in the wrong object is noticed.
        g_log.calls.push_back("Icon cached " + std::to_string(m_nId));
        return S_OK;
    }
    STDMETHODIMP EnumFormatEtc(DWORD, IEnumFORMATETC**) override { return E_NOTIMPL; }
    STDMETHODIMP DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override { return OLE_E_ADVISENOTSUPPORTED; }
    STDMETHODIMP DUnadvise(DWORD) override { return OLE_E_ADVISENOTSUPPORTED; }
    STDMETHODIMP EnumDAdvise(IEnumSTATDATA**) override { return OLE_E_ADVISENOTSUPPORTED; }

    // IViewObject2
    STDMETHODIMP Draw(DWORD, LONG, void*, DVTARGETDEVICE*, HDC, HDC hdcDraw, LPCRECTL prcBounds, LPCRECTL,
                      BOOL(STDMETHODCALLTYPE*)(ULONG_PTR), ULONG_PTR) override
    {
        if (!prcBounds)
            return E_INVALIDARG;
        // The bounds come as a RECTL while FillRect takes a RECT, hence the copy by field. The
        // aspect is ignored: shown as an icon, the picture draws the same green rectangle.
        const RECT rect = { prcBounds->left, prcBounds->top, prcBounds->right, prcBounds->bottom };
        HBRUSH hBrush = ::CreateSolidBrush(kPictureColour);
        ::FillRect(hdcDraw, &rect, hBrush);
        ::DeleteObject(hBrush);
        return S_OK;
    }
    STDMETHODIMP GetColorSet(DWORD, LONG, void*, DVTARGETDEVICE*, HDC, LOGPALETTE**) override { return S_FALSE; }
    STDMETHODIMP Freeze(DWORD, LONG, void*, DWORD*) override { return E_NOTIMPL; }
    STDMETHODIMP Unfreeze(DWORD) override { return E_NOTIMPL; }
    STDMETHODIMP SetAdvise(DWORD, DWORD, IAdviseSink* pSink) override
    {
        // Holds one view sink at a time, like Advise. A container detaches by passing null, which
        // releases the old sink and stores nothing.
        if (m_pViewSink)
            m_pViewSink->Release();
        m_pViewSink = pSink;
        if (m_pViewSink)
            m_pViewSink->AddRef();
        return S_OK;
    }
    STDMETHODIMP GetAdvise(DWORD*, DWORD*, IAdviseSink** ppSink) override
    {
        *ppSink = m_pViewSink;
        if (m_pViewSink)
            m_pViewSink->AddRef();
        return S_OK;
    }
    STDMETHODIMP GetExtent(DWORD, LONG, DVTARGETDEVICE*, LPSIZEL pSize) override
    {
        *pSize = SIZEL{ kWidth, kHeight };
        return S_OK;
    }

    // IPersistStorage
    STDMETHODIMP GetClassID(CLSID* pClsid) override { return GetUserClassID(pClsid); }
    STDMETHODIMP IsDirty() override { return S_FALSE; }
    // The picture has no data of its own, so the storage calls from here on succeed without
    // touching the storage. No pointer to it is kept, which leaves HandsOffStorage with nothing to
    // release.
    STDMETHODIMP InitNew(IStorage*) override { return S_OK; }
    STDMETHODIMP Load(IStorage*) override { return S_OK; }
    STDMETHODIMP Save(IStorage*, BOOL) override { return S_OK; }
    STDMETHODIMP SaveCompleted(IStorage*) override { return S_OK; }
    STDMETHODIMP HandsOffStorage() override { return S_OK; }

    // IOleInPlaceObject
    STDMETHODIMP GetWindow(HWND* phwnd) override
    {
        *phwnd = m_hChild;
        // While the picture is not active there is no window, and the failure says so along with
        // the null handle.
        return m_hChild ? S_OK : E_FAIL;
    }
    STDMETHODIMP ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }
    STDMETHODIMP InPlaceDeactivate() override
    {
        // An inactive picture returns before the log entry. A Close that follows a proper
        // deactivation therefore adds no second "InPlaceDeactivate", and each entry stands for a
        // window really taken down.
        if (!m_hChild)
            return S_OK;
        g_log.calls.push_back("InPlaceDeactivate " + std::to_string(m_nId));
        DestroyChild();
        return S_OK;
    }
    STDMETHODIMP UIDeactivate() override { return S_OK; }
    STDMETHODIMP SetObjectRects(LPCRECT, LPCRECT) override { return S_OK; }
    STDMETHODIMP ReactivateAndUndo() override { return E_NOTIMPL; }

    // IOleCache
    STDMETHODIMP Cache(FORMATETC*, DWORD, DWORD* pdwConnection) override
    {
        *pdwConnection = 1;
        return S_OK;
    }
    STDMETHODIMP Uncache(DWORD) override { return S_OK; }
    STDMETHODIMP EnumCache(IEnumSTATDATA** ppEnum) override
    {
        *ppEnum = nullptr;
        return S_FALSE;
    }
    STDMETHODIMP InitCache(IDataObject*) override { return E_NOTIMPL; }

    bool IsActive() const { return m_hChild != nullptr; }

private:
    // Shared by InPlaceDeactivate and the destructor. The handle is cleared before the site is
    // told, so a call back into the picture from OnInPlaceDeactivate finds no window and does not
    // destroy it twice.
    void DestroyChild()
    {
        if (!m_hChild)
            return;
        ::DestroyWindow(m_hChild);
        m_hChild = nullptr;
        if (m_pInPlaceSite) {
            m_pInPlaceSite->OnInPlaceDeactivate();
            m_pInPlaceSite->Release();
            m_pInPlaceSite = nullptr;
        }
    }

    // Starts at 1 for whoever creates the picture. PictureFactory and MadeLink query the wanted
    // interface and then release this first reference.
    ULONG m_nRefs = 1;
    const int m_nId;
    IOleClientSite* m_pSite = nullptr;
    // Set by DoVerb when the picture is activated, and released and cleared by DestroyChild.
    IOleInPlaceSite* m_pInPlaceSite = nullptr;
    IAdviseSink* m_pSink = nullptr;
    IAdviseSink* m_pViewSink = nullptr;
    HWND m_hChild = nullptr;
};
int TestPicture::s_nMade = 0;

// Makes a picture for each request COM passes on for the test class. The one instance is a global,
// so its reference counts are constants and it never deletes itself.
class PictureFactory : public IClassFactory
{
public:
    STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override
    {
        *ppv = riid == IID_IUnknown || riid == IID_IClassFactory ? static_cast<IClassFactory*>(this) : nullptr;
        return *ppv ? S_OK : E_NOINTERFACE;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return 2; }  // static
    STDMETHODIMP_(ULONG) Release() override { return 1; }
    STDMETHODIMP CreateInstance(IUnknown* pOuter, REFIID riid, void** ppv) override
    {
        *ppv = nullptr;
        // The pictures keep their own IUnknown and cannot be made part of an outer object.
        if (pOuter)
            return CLASS_E_NOAGGREGATION;
        // The new picture holds one reference, the query adds one and the release takes the first
        // away. If the query fails, that release deletes the picture and the live count is right
        // again.
        TestPicture* pPicture = new TestPicture;
        const HRESULT hr = pPicture->QueryInterface(riid, ppv);
        pPicture->Release();
        return hr;
    }
    STDMETHODIMP LockServer(BOOL) override { return S_OK; }
} g_factory;

// What the system dialogs were given, and what the tests' stand-ins answer.
CLSID g_chosenClass = CLSID_TestPicture;
std::string g_chosenFile;  // Insert Object's file to embed; empty: a new object of g_chosenClass
HWND g_hDialogOwner = nullptr;
std::vector<std::string> g_offered;  // Paste Special's entries the clipboard has
// SetUp does not reset this one, so a test that opens Paste Special sets its own choice first.
std::string g_pasteChoice;           // the entry the stand-in picks
std::string g_propertiesType;        // what the properties sheet learned of the object
std::vector<std::string> g_reported;

// The flags of the two dialogs share bits: PSF_CHECKDISPLAYASICON and IOF_CHECKLINK have the same
// value. What is stored here means something only for the dialog the test opens next.
DWORD g_dialogChoices = 0;  // IOF_CHECKLINK, IOF_CHECKDISPLAYASICON, PSF_SELECTPASTELINK, PSF_CHECKDISPLAYASICON
DWORD g_dialogFlagsGiven = 0;  // the flags the program opened the dialog with
std::string g_linkSourceEntries;  // Paste Special's entries that the clipboard's link source can link
HRESULT g_hrLink = S_OK;          // what the stand-ins for the system's link creation answer
// Reads like "link source render 1 aspect 4": the source, the rendering asked for and the aspect.
// It is written even when the link then fails.
std::string g_linkMade;           // what they were asked to link

// An icon's picture as the system's dialogs make one; the dialog's owner frees it.
HGLOBAL MakeIconPicture()
{
    // A rectangle of 32 by 32 units stands for the icon. The size 846 given below is 32 pixels in
    // HIMETRIC at 96 dots an inch: 32 * 2540 / 96 is 846.67, cut to 846.
    HDC hDC = ::CreateMetaFileA(nullptr);
    ::Rectangle(hDC, 0, 0, 32, 32);
    HGLOBAL hPict = ::GlobalAlloc(GMEM_MOVEABLE, sizeof(METAFILEPICT));
    auto* pPict = static_cast<METAFILEPICT*>(::GlobalLock(hPict));
    *pPict = METAFILEPICT{ MM_ANISOTROPIC, 846, 846, ::CloseMetaFile(hDC) };
    ::GlobalUnlock(hPict);
    return hPict;
}

// Answers Insert Object as a user would who makes the choices in the globals and presses OK. It
// has no cancel path, so any refusal a test sees comes from the program.
UINT WINAPI ChooseClass(LPOLEUIINSERTOBJECTA pio)
{
    g_hDialogOwner = pio->hWndOwner;
    g_dialogFlagsGiven = pio->dwFlags;
    pio->clsid = g_chosenClass;
    // Both creation choices are cleared before one is set. The program may open the dialog with
    // either already chosen, and the answer has to carry exactly one.
    pio->dwFlags &= ~(IOF_SELECTCREATEFROMFILE | IOF_SELECTCREATENEW);
    pio->dwFlags |= g_chosenFile.empty() ? IOF_SELECTCREATENEW : IOF_SELECTCREATEFROMFILE;
    pio->dwFlags |= g_dialogChoices & (IOF_CHECKLINK | IOF_CHECKDISPLAYASICON);
    // The picture is made only when the icon box counts as ticked, because the program has to free
    // whatever it is given.
    if (g_dialogChoices & IOF_CHECKDISPLAYASICON)
        pio->hMetaPict = MakeIconPicture();
    // Cuts the name to the program's buffer and ends it with a terminator. With no file chosen it
    // writes an empty name.
    lstrcpynA(pio->lpszFile, g_chosenFile.c_str(), pio->cchFile);
    return OLEUI_OK;
}

// Paste Special as the system's dialog answers it: the entries the clipboard has, or, for
// Paste Link, those its offered link types can link.
UINT WINAPI PickPasteEntry(LPOLEUIPASTESPECIALA pps)
{
    g_hDialogOwner = pps->hWndOwner;
    g_dialogFlagsGiven = pps->dwFlags;
    g_offered.clear();
    g_linkSourceEntries.clear();
    // Collects one bit for each offered link type the clipboard can deliver as a stream. Type 0 is
    // OLEUIPASTE_LINKTYPE1, type 1 the next bit, and so on, the same bits an entry carries in its
    // flags.
    DWORD dwLinkable = 0;
    for (int j = 0; j < pps->cLinkTypes; ++j) {
        FORMATETC fmt = { (CLIPFORMAT)pps->arrLinkTypes[j], nullptr, DVASPECT_CONTENT, -1, TYMED_ISTREAM };
        if (pps->lpSrcDataObj->QueryGetData(&fmt) == S_OK)
            dwLinkable |= OLEUIPASTE_LINKTYPE1 << j;
    }
    const bool bLink = (g_dialogChoices & PSF_SELECTPASTELINK) != 0;
    pps->nSelectedIndex = -1;
    for (int i = 0; i < pps->cPasteEntries; ++i) {
        const OLEUIPASTEENTRYA& entry = pps->arrPasteEntries[i];
        FORMATETC fmt = entry.fmtetc;
        // An entry can be linked when it shares a bit with the types found above. This comes
        // before the test of the entry's own format, so it is listed even if its data cannot be
        // pasted.
        if (entry.dwFlags & dwLinkable)
            g_linkSourceEntries += std::string(entry.lpstrFormatName) +
                                   ((entry.dwFlags & OLEUIPASTE_ENABLEICON) ? " (icon);" : ";");
        if (pps->lpSrcDataObj->QueryGetData(&fmt) != S_OK)
            continue;
        g_offered.push_back(entry.lpstrFormatName);
        // Choosing Paste Link asks for both: the entry's own format must be on the clipboard, and
        // one of its link types must be there too.
        if (g_pasteChoice == entry.lpstrFormatName && (!bLink || (entry.dwFlags & dwLinkable)))
            pps->nSelectedIndex = i;
    }
    if (bLink) {
        // The choice is passed on in the flags and again in fLink, so the program may read either.
        pps->dwFlags = (pps->dwFlags & ~PSF_SELECTPASTE) | PSF_SELECTPASTELINK;
        pps->fLink = TRUE;
    }
    if (g_dialogChoices & PSF_CHECKDISPLAYASICON) {
        pps->dwFlags |= PSF_CHECKDISPLAYASICON;
        pps->hMetaPict = MakeIconPicture();
    }
    return pps->nSelectedIndex >= 0 ? OLEUI_OK : OLEUI_CANCEL;
}

// The system's link creation, as the tests' own: a picture that stands for the linked source.
HRESULT MadeLink(const std::string& strWhat, DWORD dwRender, const FORMATETC* pFormat, IOleClientSite* pSite,
                 void** ppv)
{
    *ppv = nullptr;
    // Noted before the failure below, so a refused link can still be checked for what was asked.
    // Without a format the aspect is written as 0.
    g_linkMade = strWhat + " render " + std::to_string(dwRender) + " aspect " +
                 std::to_string(pFormat ? pFormat->dwAspect : 0);
    if (FAILED(g_hrLink))
        return g_hrLink;
    TestPicture* pPicture = new TestPicture;
    // The picture gets its client site here, since the program hands the site to the creation call
    // and need not set it again.
    pPicture->SetClientSite(pSite);
    const HRESULT hr = pPicture->QueryInterface(IID_IOleObject, ppv);
    pPicture->Release();
    return hr;
}

HRESULT WINAPI LinkToFile(LPCOLESTR pszFile, REFIID, DWORD dwRender, LPFORMATETC pFormat, LPOLECLIENTSITE pSite,
                          LPSTORAGE, LPVOID* ppv)
{
    // The path is turned from wide characters into the ANSI form that the tests build their
    // expected text with.
    char szFile[MAX_PATH] = {};
    ::WideCharToMultiByte(CP_ACP, 0, pszFile, -1, szFile, MAX_PATH, nullptr, nullptr);
    return MadeLink(std::string("file ") + szFile, dwRender, pFormat, pSite, ppv);
}

HRESULT WINAPI LinkFromData(LPDATAOBJECT pData, REFIID, DWORD dwRender, LPFORMATETC pFormat, LPOLECLIENTSITE pSite,
                            LPSTORAGE, LPVOID* ppv)
{
    // A linkable clipboard object offers "Link Source" as a stream. Asking for it here shows
    // whether the program passed on the clipboard's data object: "no link source" in the result
    // means it passed null or something else.
    FORMATETC source = { (CLIPFORMAT)::RegisterClipboardFormatA("Link Source"), nullptr, DVASPECT_CONTENT, -1,
                         TYMED_ISTREAM };
    const bool bSource = pData && pData->QueryGetData(&source) == S_OK;
    return MadeLink(bSource ? "link source" : "no link source", dwRender, pFormat, pSite, ppv);
}

// Asks the program for the object's details through the same interface the system's sheet uses.
// The cancel at the end means that no change is to be applied.
UINT WINAPI ReadProperties(LPOLEUIOBJECTPROPSA pop)
{
    LPSTR pszLabel = nullptr, pszType = nullptr, pszShort = nullptr, pszLocation = nullptr;
    DWORD dwSize = 0;
    pop->lpObjInfo->GetObjectInfo(pop->dwObject, &dwSize, &pszLabel, &pszType, &pszShort, &pszLocation);
    DWORD dwAspect = 0;
    int nScale = 0;
    // No icon picture is asked for, hence the null; only the aspect and the scale are wanted.
    pop->lpObjInfo->GetViewInfo(pop->dwObject, nullptr, &dwAspect, &nScale);
    g_propertiesType = std::string(pszType ? pszType : "") + "/" + (pszShort ? pszShort : "") + "/" +
                       std::to_string(dwAspect) + "/" + std::to_string(nScale);
    // The strings were allocated for the caller, so they are freed here. CoTaskMemFree takes the
    // null of one that was never filled in.
    for (LPSTR psz : { pszLabel, pszType, pszShort, pszLocation })
        ::CoTaskMemFree(psz);
    return OLEUI_CANCEL;
}

// A clipboard whose embedded object is damaged (a storage of a class nothing serves,
// without the object's data), beside its text.
class DamagedObjectData : public SingleInterface<IDataObject, &IID_IDataObject>
{
public:
    DamagedObjectData() : m_cf((CLIPFORMAT)::RegisterClipboardFormatA("Embedded Object")) {}
    STDMETHODIMP GetData(FORMATETC* pFormat, STGMEDIUM* pMedium) override
    {
        memset(pMedium, 0, sizeof *pMedium);
        if (QueryGetData(pFormat) != S_OK)
            return DV_E_FORMATETC;
        if (pFormat->cfFormat == CF_TEXT) {
            pMedium->tymed = TYMED_HGLOBAL;
            // Eight bytes: the seven letters of "damaged" and the terminator copied with them.
            pMedium->hGlobal = ::GlobalAlloc(GMEM_MOVEABLE, 8);
            memcpy(::GlobalLock(pMedium->hGlobal), "damaged", 8);
            ::GlobalUnlock(pMedium->hGlobal);
            return S_OK;
        }
        ILockBytes* pBytes = nullptr;
        IStorage* pStorage = nullptr;
        ::CreateILockBytesOnHGlobal(nullptr, TRUE, &pBytes);
        // The storage lives in memory on a global block and not in a file. It holds its own
        // reference to the bytes, so the one held here can go at once, even if the creation
        // failed.
        HRESULT hr = ::StgCreateDocfileOnILockBytes(pBytes, STGM_CREATE | STGM_SHARE_EXCLUSIVE | STGM_READWRITE, 0,
                                                    &pStorage);
        pBytes->Release();
        if (FAILED(hr))
            return hr;
        // The medium is completed before GetDataHere is called, because that method demands a
        // storage of this type and writes into it.
        pMedium->tymed = TYMED_ISTORAGE;
        pMedium->pstg = pStorage;
        hr = GetDataHere(pFormat, pMedium);
        if (FAILED(hr))
            ::ReleaseStgMedium(pMedium);
        return hr;
    }
    STDMETHODIMP GetDataHere(FORMATETC* pFormat, STGMEDIUM* pMedium) override
    {
        if (pFormat->cfFormat != m_cf || pMedium->tymed != TYMED_ISTORAGE || !pMedium->pstg)
            return DV_E_FORMATETC;
        ::WriteClassStg(pMedium->pstg, CLSID_Unregistered);
        IStream* pStream = nullptr;
        if (SUCCEEDED(pMedium->pstg->CreateStream(L"\1Ole", STGM_CREATE | STGM_SHARE_EXCLUSIVE | STGM_WRITE, 0, 0,
                                                  &pStream))) {
            pStream->Write("\xFF\xFF", 2, nullptr);  // a header cut short
            pStream->Release();
        }
        return S_OK;
    }
    STDMETHODIMP QueryGetData(FORMATETC* pFormat) override
    {
        if (pFormat->cfFormat == CF_TEXT)
            return (pFormat->tymed & TYMED_HGLOBAL) ? S_OK : DV_E_TYMED;
        return pFormat->cfFormat == m_cf && (pFormat->tymed & TYMED_ISTORAGE) ? S_OK : DV_E_FORMATETC;
    }
    STDMETHODIMP GetCanonicalFormatEtc(FORMATETC*, FORMATETC* pOut) override
    {
        pOut->ptd = nullptr;
        return E_NOTIMPL;
    }
    STDMETHODIMP SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
    STDMETHODIMP EnumFormatEtc(DWORD dwDirection, IEnumFORMATETC** ppEnum) override
    {
        // These are the only two forms offered, the embedded object first. The Unicode text that
        // the fault test also sees is made by the system from the CF_TEXT here.
        FORMATETC formats[] = { { m_cf, nullptr, DVASPECT_CONTENT, -1, TYMED_ISTORAGE },
                                { CF_TEXT, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL } };
        // Asked which formats can be set, the object gives no enumerator, in line with SetData,
        // which accepts nothing.
        return dwDirection == DATADIR_GET ? ::SHCreateStdEnumFmtEtc(2, formats, ppEnum) : E_NOTIMPL;
    }
    STDMETHODIMP DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override { return OLE_E_ADVISENOTSUPPORTED; }
    STDMETHODIMP DUnadvise(DWORD) override { return OLE_E_ADVISENOTSUPPORTED; }
    STDMETHODIMP EnumDAdvise(IEnumSTATDATA**) override { return OLE_E_ADVISENOTSUPPORTED; }

private:
    CLIPFORMAT m_cf;
};

// Counts what the document's embedded item tells its container of the view.
class ViewSink : public IAdviseSink
{
public:
    STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override
    {
        *ppv = riid == IID_IUnknown || riid == IID_IAdviseSink ? static_cast<IAdviseSink*>(this) : nullptr;
        return *ppv ? S_OK : E_NOINTERFACE;
    }
    // A test keeps the sink on its stack, so the counts are constants and nothing is deleted. The
    // test must therefore detach it before it returns.
    STDMETHODIMP_(ULONG) AddRef() override { return 2; }
    STDMETHODIMP_(ULONG) Release() override { return 1; }
    STDMETHODIMP_(void) OnDataChange(FORMATETC*, STGMEDIUM*) override {}
    STDMETHODIMP_(void) OnViewChange(DWORD, LONG) override { ++nChanges; }
    STDMETHODIMP_(void) OnRename(IMoniker*) override {}
    STDMETHODIMP_(void) OnSave() override {}
    STDMETHODIMP_(void) OnClose() override {}
    int nChanges = 0;
};

// The state the update route gives one command.
class RTFViewOle : public FrameDocumentFixture
{
protected:
    RTFViewOle() : FrameDocumentFixture("RTFViewOleTest.ini") {}
    void SetUp() override
    {
        FrameDocumentFixture::SetUp();
        // A fresh log also sets the live count to zero and clears bFailVerbs, so one test's
        // failures do not carry over to the next.
        g_log = ObjectLog();
        g_reported.clear();
        g_chosenClass = CLSID_TestPicture;
        g_chosenFile.clear();
        g_hDialogOwner = nullptr;
        g_offered.clear();
        g_dialogChoices = 0;
        g_hrLink = S_OK;
        g_linkMade.clear();
        TestPicture::s_nMade = 0;
        // While this is registered, COM creates the class through g_factory inside the process and
        // needs no registry entry. CLSID_Unregistered has no such factory, which is what makes
        // creating it fail.
        ASSERT_EQ(S_OK, ::CoRegisterClassObject(CLSID_TestPicture, &g_factory, CLSCTX_INPROC_SERVER,
                                                REGCLS_MULTIPLEUSE, &m_dwRegister));
        COleInsertDialog::s_pfnInsertObject = ChooseClass;
        COlePasteSpecialDialog::s_pfnPasteSpecial = PickPasteEntry;
        COleInsertDialog::s_pfnCreateLinkToFile = LinkToFile;
        COlePasteSpecialDialog::s_pfnCreateLinkFromData = LinkFromData;
        CRichEditView::s_pfnReportOleFailure = [](const CString& strText) { g_reported.push_back((const char*)strText); };
        ASSERT_TRUE(doc->OnNewDocument());
        app.m_pMainWnd = frame;
        ::SetMenu(frame->GetSafeHwnd(), frame->LoadOwnerDrawnMenu());  // as the program's template gives it
        frame->ShowWindow(SW_SHOW);
        XMLelement* pNote = Folder().InsertNote("Pictures", nullptr, nullptr, 2, 0,
                                                "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 before after\\par}", FALSE,
                                                FALSE, "");
        // The mark moves from the note that was current to the new one, so that filling the tree
        // shows the new note. Its text is "before after", where position 6 lies just behind
        // "before".
        Folder().m_pCurrentNote->RemoveProperty("selected");
        pNote->AddProperty("selected", "true");
        Tree().FillTree(FALSE);
        // Taken only after the tree was filled, because choosing the note is what brings up its
        // view. The cast gives null if another kind of view became active.
        m_pView = dynamic_cast<CRTFView*>(g_pActiveView);
        ASSERT_NE(nullptr, m_pView);
        g_log.hFrame = frame->GetSafeHwnd();
    }
    void TearDown() override
    {
        app.m_pMainWnd = nullptr;
        // The document and its view go first, since they hold the objects. Only then can the class
        // be revoked and the count of live objects be judged.
        FrameDocumentFixture::TearDown();
        ::CoRevokeClassObject(m_dwRegister);
        COleInsertDialog::s_pfnInsertObject = ::OleUIInsertObjectA;
        COlePasteSpecialDialog::s_pfnPasteSpecial = ::OleUIPasteSpecialA;
        COlePropertiesDialog::s_pfnObjectProperties = ::OleUIObjectPropertiesA;
        COleInsertDialog::s_pfnCreateLinkToFile = ::OleCreateLinkToFile;
        COlePasteSpecialDialog::s_pfnCreateLinkFromData = ::OleCreateLinkFromData;
        CRichEditView::s_pfnReportOleFailure = s_pfnReport;
        EXPECT_EQ(0, g_log.nLive) << "objects left alive: " << g_log.Joined();
    }

    // Sends one command through the frame's update route and returns what its handler enabled: the
    // tests expect 1 for enabled and 0 for greyed.
    int Update(UINT nId)
    {
        CmdUIProbe probe;
        probe.m_nID = nId;
        probe.DoUpdate(frame, TRUE);
        return probe.nEnabled;
    }
    // Insert > Object, as the menu sends it, with the caret at nPos.
    void InsertAt(long nPos)
    {
        // An empty selection, so the object is added and replaces no text. It then takes up the
        // single position nPos.
        m_pView->SetSel(nPos, nPos);
        frame->SendMessage(WM_COMMAND, 57856);
        PumpFor(50);
    }
    int ItemCount() const
    {
        int n = 0;
        // GetNextClientItem moves pos on and its result is dropped. The loop ends when pos becomes
        // null.
        for (POSITION pos = doc->GetStartPosition(); pos; doc->GetNextClientItem(pos))
            ++n;
        return n;
    }
    long ObjectCount() const
    {
        // The interface comes with a reference that has to be released. Without one the result is
        // -1, which no test can mistake for a text without objects.
        IRichEditOle* pOle = m_pView->GetRichEditOle();
        const long n = pOle ? pOle->GetObjectCount() : -1;
        if (pOle)
            pOle->Release();
        return n;
    }
    static bool WriteFileOf(const char* pszPath, size_t nBytes)
    {
        FILE* pFile = fopen(pszPath, "wb");
        if (!pFile)
            return false;
        const std::vector<char> bytes(nBytes, 'x');
        const bool bWritten = fwrite(bytes.data(), 1, bytes.size(), pFile) == bytes.size();
        // The file is closed in the first operand, so it is closed even when the write came up
        // short.
        return fclose(pFile) == 0 && bWritten;
    }
    // The warnings the program says go to s_warnings.
    static void CatchWarnings()
    {
        s_warnings.clear();
        CModelHooks::pfnShowWarning = [](const CString& strText) { s_warnings.push_back((const char*)strText); };
    }
    // Takes the object at nPos out of the text; its item goes with it.
    void RemoveObjectAt(long nPos)
    {
        // An object counts as one character of the text, so this selects exactly the object.
        m_pView->SetSel(nPos, nPos + 1);
        m_pView->SendMessage(WM_CLEAR);
        // Clearing the text removes the object there; this call brings the document's items into
        // line with what the text still holds.
        m_pView->SyncClientItems();
        PumpFor(20);
    }
    // The aspect the text shows its one object in; -1 when it does not hold exactly one.
    long OnlyObjectAspect() const
    {
        IRichEditOle* pOle = m_pView->GetRichEditOle();
        REOBJECT reo = {};
        // The control checks the size before it fills the structure. With REO_GETOBJ_NO_INTERFACES
        // it returns no pointers, so nothing in reo has to be released.
        reo.cbStruct = sizeof reo;
        const bool bOne = pOle && pOle->GetObjectCount() == 1 &&
                          SUCCEEDED(pOle->GetObject(0, &reo, REO_GETOBJ_NO_INTERFACES));
        if (pOle)
            pOle->Release();
        return bOne ? (long)reo.dvaspect : -1;
    }
    // The tree's row of a top-level note.
    HTREEITEM ItemOf(XMLelement* pNote)
    {
        // Walks only the roots and their siblings and compares the note pointer stored with each
        // row. A note inside a folder gives null.
        for (HTREEITEM h = Tree().GetRootItem(); h; h = Tree().GetNextSiblingItem(h))
            if (reinterpret_cast<XMLelement*>(Tree().GetItemData(h)) == pNote)
                return h;
        return nullptr;
    }
    // The Edit menu of the frame (its third), the one with Object Properties.
    HMENU EditMenu(int& nIndex) const
    {
        // Indexes count from 0, so 2 is the third menu. The caller needs the number as well,
        // because WM_INITMENUPOPUP carries the popup's index.
        nIndex = 2;
        HMENU hEdit = ::GetSubMenu(::GetMenu(frame->GetSafeHwnd()), nIndex);
        return RowOf(hEdit, 57860) >= 0 ? hEdit : nullptr;
    }
    static int RowOf(HMENU hMenu, UINT nId)
    {
        for (int i = 0; i < ::GetMenuItemCount(hMenu); ++i) {
            // Asks for the row's id through GetMenuItemInfo because GetMenuItemID answers -1 for a
            // row that opens a popup. The verb row becomes such a popup and still has to be found.
            MENUITEMINFOA mii = { sizeof mii, MIIM_ID };
            if (::GetMenuItemInfoA(hMenu, i, TRUE, &mii) && mii.wID == nId)
                return i;
        }
        return -1;
    }
    // The picture's colour shows inside the object's place at pt (client pixels of the view).
    bool WaitForDrawn(POINTL pt) const
    {
        // Forty tries with 50 ms of messages between them, about two seconds. Each try repaints
        // the view first, since the object may be drawn only after later messages.
        for (int i = 0; i < 40; ++i) {
            m_pView->InvalidateRect(nullptr);
            m_pView->UpdateWindow();
            HDC hDC = ::GetDC(m_pView->GetSafeHwnd());
            // The point 20 right and 10 down lies well inside a picture of 96 by 48 pixels, clear
            // of its edges.
            const COLORREF clr = ::GetPixel(hDC, pt.x + 20, pt.y + 10);
            ::ReleaseDC(m_pView->GetSafeHwnd(), hDC);
            if (clr == kPictureColour)
                return true;
            PumpFor(50);
        }
        return false;
    }

    DWORD m_dwRegister = 0;
    CRTFView* m_pView = nullptr;
    // Holds the program's own reporting function, read before any test replaces it, so that
    // TearDown can restore it.
    static void (*const s_pfnReport)(const CString&);
    static std::vector<std::string> s_warnings;
};
std::vector<std::string> RTFViewOle::s_warnings;
void (*const RTFViewOle::s_pfnReport)(const CString&) = CRichEditView::s_pfnReportOleFailure;

// The whole road: two pictures inserted, the first drawn, selected, its verbs on the Edit
// menu, run in place; the document then closes with it active, the objects closed in order
// while the frame does not paint, and nothing of them left.
TEST_F(RTFViewOle, APictureIsInsertedDrawnRunInPlaceAndClosedWithTheDocument)
{
    EXPECT_EQ(1, Update(57856)) << "Insert > Object in a rich-text note";
    EXPECT_EQ(0, Update(57860)) << "no object selected";
    // This makes picture 1. The next one, inserted at 0, is picture 2 and stands in front of it,
    // so the order in the text is the reverse of the order of creation.
    InsertAt(6);
    EXPECT_EQ(frame->GetSafeHwnd(), ::GetAncestor(g_hDialogOwner, GA_ROOT));
    ASSERT_EQ(1, ObjectCount()) << g_reported.size() << (g_reported.empty() ? "" : g_reported[0]);
    InsertAt(0);
    ASSERT_EQ(2, ObjectCount());
    EXPECT_EQ(2, ItemCount());
    // The message after the check is evaluated only when the check fails, so the first element is
    // read only when there is one.
    EXPECT_TRUE(g_reported.empty()) << g_reported[0];
    EXPECT_EQ(2, TestPicture::s_nMade);
    EXPECT_TRUE(g_log.Has("DoVerb -1") && g_log.calls.size() >= 2) << "a new object is shown: " << g_log.Joined();

    // drawn where it stands in the text
    m_pView->SetSel(0, 0);
    POINTL pt = {};
    // The rich edit writes the character's place into the structure passed in wParam, in client
    // pixels of the view.
    m_pView->SendMessage(EM_POSFROMCHAR, (WPARAM)&pt, 0);
    EXPECT_TRUE(WaitForDrawn(pt)) << "no green at " << pt.x << "," << pt.y;

    // selected: properties and verbs
    m_pView->SetSel(0, 1);
    // Position 0 to 1 selects picture 2. The commands 57872 and 57873 belong to the object's first
    // and second verb, as the ids read from the popup below confirm.
    EXPECT_EQ(1, Update(57860));
    EXPECT_EQ(1, Update(57872));
    int nEdit = 0;
    HMENU hEdit = EditMenu(nEdit);
    ASSERT_NE(nullptr, hEdit);
    const int nRow = RowOf(hEdit, 57860) + 1;  // the verb row follows Object Properties
    ASSERT_EQ(nRow, RowOf(hEdit, CVelmoraDoc::kVerbPopup));
    // The menu is opened twice without closing the note: two rows the second time as well show
    // that the verbs are replaced and not added to.
    for (int nOpen = 0; nOpen < 2; ++nOpen) {  // a popup already there is filled again
        frame->SendMessage(WM_INITMENUPOPUP, (WPARAM)hEdit, nEdit);
        HMENU hVerbs = ::GetSubMenu(hEdit, nRow);
        ASSERT_NE(nullptr, hVerbs) << "the verb row is a popup of the object's verbs";
        ASSERT_EQ(2, ::GetMenuItemCount(hVerbs));
        char szVerb[32] = {};
        ::GetMenuStringA(hVerbs, 0, szVerb, sizeof szVerb, MF_BYPOSITION);
        EXPECT_STREQ("&Edit", szVerb);
        EXPECT_EQ(57872u, ::GetMenuItemID(hVerbs, 0));
        EXPECT_EQ(57873u, ::GetMenuItemID(hVerbs, 1));
        EXPECT_EQ(RowOf(hEdit, 57860) + 1, nRow);
    }

    // the primary verb runs in the view
    g_log.calls.clear();
    frame->SendMessage(WM_COMMAND, 57872);
    // An exact match: one verb, number 0, and no other call recorded beside it.
    EXPECT_EQ("DoVerb 0;", g_log.Joined());
    EXPECT_TRUE(g_reported.empty());
    HWND hChild = ::GetWindow(m_pView->GetSafeHwnd(), GW_CHILD);
    ASSERT_NE(nullptr, hChild) << "the object is active in place in the view";

    // with nothing selected the verb row is a greyed row of its own command again
    m_pView->SetSel(3, 3);
    // Opening the menu again is what turns the popup back into a plain row, so the message is sent
    // after the selection has changed.
    frame->SendMessage(WM_INITMENUPOPUP, (WPARAM)hEdit, nEdit);
    EXPECT_EQ(nRow, RowOf(hEdit, CVelmoraDoc::kVerbPopup));
    EXPECT_EQ(nullptr, ::GetSubMenu(hEdit, nRow));
    EXPECT_TRUE(::GetMenuState(hEdit, nRow, MF_BYPOSITION) & MF_GRAYED);
    // and the verb popup's own command runs the primary verb
    m_pView->SetSel(0, 1);
    g_log.calls.clear();
    frame->SendMessage(WM_COMMAND, CVelmoraDoc::kVerbPopup);
    EXPECT_EQ("DoVerb 0;", g_log.Joined());

    // the document closes with the object active in place
    g_log.calls.clear();
    app.m_pMainWnd = nullptr;  // a test goes on after the window
    doc->OnCloseDocument();
    frame = nullptr;  // gone with the document
    const std::string closes = g_log.Joined();
    // The word " active" would be logged by a Close that found the child window still there.
    EXPECT_EQ(std::string::npos, closes.find(" active")) << "deactivated before it closed: " << closes;
    EXPECT_NE(std::string::npos, closes.find("InPlaceDeactivate 2;")) << closes;
    // Picture 2 was the active one and picture 1 is closed first. The order compared here shows
    // that deactivation comes before any close, and the next check that closing follows the order
    // of creation and not of the text.
    EXPECT_LT(closes.find("InPlaceDeactivate 2;"), closes.find("Close 1")) << closes;
    EXPECT_LT(closes.find("Close 1 unpainted;"), closes.find("Close 2 unpainted;"))
        << "items closed in their order while the frame does not paint: " << closes;
    EXPECT_EQ(0, ItemCount());
}

// Paste Special offers the clipboard's forms the rich edit takes: copied bold text pasted at a
// plain place comes as plain text under "Unformatted Text" and keeps its bold under RTF.
TEST_F(RTFViewOle, PasteSpecialOffersTheTextsFormsAndPastesItPlain)
{
    m_pView->StreamIn("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 plain \\b bold\\b0\\par}", SF_RTF);
    ::OpenClipboard(nullptr);
    ::EmptyClipboard();
    ::CloseClipboard();
    PumpFor(20);
    EXPECT_EQ(0, Update(57639)) << "nothing to paste";
    // In "plain bold" the characters 6 to 10 are the bold word.
    m_pView->SetSel(6, 10);
    m_pView->SendMessage(WM_COPY);
    PumpFor(20);
    EXPECT_EQ(1, Update(57639));
    const struct
    {
        const char* pszChoice;
        bool bBold;
    } cases[] = { { "Unformatted Text", false }, { "Unformatted Unicode Text", false }, { "Formatted Text (RTF)", true } };
    for (const auto& c : cases) {
        m_pView->SetSel(6, 6);  // after "plain ", which is not bold
        g_pasteChoice = c.pszChoice;
        frame->SendMessage(WM_COMMAND, 57639);
        // The order is that of the program's own entries, not of the clipboard. The extra
        // parentheses keep the commas in the braces from splitting the macro's arguments.
        EXPECT_EQ((std::vector<std::string>{ "Formatted Text (RTF)", "Unformatted Text", "Unformatted Unicode Text" }),
                  g_offered);
        EXPECT_TRUE(g_reported.empty()) << g_reported[0];
        // The four pasted characters stand between "plain " and the old word: 6 + 4 + 4 gives the
        // 14 compared.
        EXPECT_EQ("plain boldbold", std::string(m_pView->GetText()).substr(0, 14)) << c.pszChoice;
        m_pView->SetSel(6, 10);
        CHARFORMAT2A cf = m_pView->GetCharFormatSelection();
        // The bit is missing from the mask when only part of the selection is bold, so the effect
        // is meaningful only with it set.
        EXPECT_TRUE(cf.dwMask & CFM_BOLD) << c.pszChoice;
        EXPECT_EQ(c.bBold, (cf.dwEffects & CFE_BOLD) != 0) << c.pszChoice;
        m_pView->SetSel(6, 10);
        // Takes the pasted word out again, so that each form starts from the same text.
        m_pView->SendMessage(WM_CLEAR);
    }
}

// Object Properties asks the system's sheet, which learns the object's type and aspect from
// the item; where the system has no such sheet the user is told so.
TEST_F(RTFViewOle, ObjectPropertiesShowTheSelectedObjectOrSayTheSheetIsMissing)
{
    InsertAt(6);
    ASSERT_EQ(1, ItemCount());
    m_pView->SetSel(6, 7);
    COlePropertiesDialog::s_pfnObjectProperties = ReadProperties;
    frame->SendMessage(WM_COMMAND, 57860);
    // Full name, short name, aspect 1, which is DVASPECT_CONTENT, and a scale of 100 percent.
    EXPECT_EQ("Velmora Test Picture/Picture/1/100", g_propertiesType);
    EXPECT_TRUE(g_reported.empty());

    // the system's answer where it has no sheet (this Wine's): no result and "not implemented"
    COlePropertiesDialog::s_pfnObjectProperties = [](LPOLEUIOBJECTPROPSA) -> UINT {
        ::SetLastError(ERROR_CALL_NOT_IMPLEMENTED);
        return OLEUI_FALSE;
    };
    frame->SendMessage(WM_COMMAND, 57860);
    ASSERT_EQ(1u, g_reported.size());
    EXPECT_EQ("The object's properties cannot be shown: this system has no Object Properties dialog.",
              g_reported[0]);
    // Only Wine's ntdll exports this name, so the check is skipped on Windows, where the real call
    // could open a sheet.
    if (::GetProcAddress(::GetModuleHandleA("ntdll.dll"), "wine_get_version")) {
        OLEUIOBJECTPROPSA op = { sizeof op };
        EXPECT_EQ((UINT)OLEUI_FALSE, ::OleUIObjectPropertiesA(&op)) << "this Wine's sheet is missing";
    }
}

// A class that is not registered, a server failing its verb, a clipboard whose embedded
// object is damaged: each is said, the note's text stays and no item or object is left.
TEST_F(RTFViewOle, FaultsAreSaidAndLeaveTheNoteAsItWas)
{
    const CString strBefore = m_pView->StreamOut(SF_RTF);
    g_chosenClass = CLSID_Unregistered;
    InsertAt(6);
    ASSERT_EQ(1u, g_reported.size());
    // A result of 0 means that the message begins with this text; what follows it is left open.
    EXPECT_EQ(0u, g_reported[0].find("The object could not be created")) << g_reported[0];
    EXPECT_EQ(0, ObjectCount());
    EXPECT_EQ(0, ItemCount());
    EXPECT_STREQ(strBefore, m_pView->StreamOut(SF_RTF));

    g_reported.clear();
    IDataObject* pDamaged = new DamagedObjectData;
    ASSERT_EQ(S_OK, ::OleSetClipboard(pDamaged));
    // The clipboard holds its own reference, so this one can go. The object is freed when the
    // clipboard is emptied below.
    pDamaged->Release();
    m_pView->SetSel(6, 6);
    g_pasteChoice = "%s";
    frame->SendMessage(WM_COMMAND, 57639);
    ::OleSetClipboard(nullptr);
    EXPECT_EQ((std::vector<std::string>{ "%s", "Unformatted Text", "Unformatted Unicode Text" }), g_offered);
    ASSERT_EQ(1u, g_reported.size());
    EXPECT_EQ("The clipboard's data could not be pasted in that form.", g_reported[0]);
    EXPECT_EQ(0, ObjectCount());
    EXPECT_EQ(0, ItemCount());
    EXPECT_STREQ(strBefore, m_pView->StreamOut(SF_RTF));

    g_reported.clear();
    g_chosenClass = CLSID_TestPicture;
    InsertAt(6);
    ASSERT_EQ(1, ItemCount());
    const CString strWithObject = m_pView->GetText();
    // Set only now, because inserting an object runs a verb to show it and would fail too.
    g_log.bFailVerbs = true;
    m_pView->SetSel(6, 7);
    frame->SendMessage(WM_COMMAND, 57872);
    ASSERT_EQ(1u, g_reported.size());
    EXPECT_EQ("The object's program did not carry out the action.", g_reported[0]);
    EXPECT_STREQ(strWithObject, m_pView->GetText());
}

// Changes of the text reach the document's embedded item a second after the last one, once;
// a view that goes first leaves nothing pending.
TEST_F(RTFViewOle, ChangesReachTheEmbeddedItemAfterAPause)
{
    COleServerItem* pItem = doc->GetEmbeddedItem();
    ASSERT_NE(nullptr, pItem);
    ViewSink sink;
    ASSERT_EQ(S_OK, static_cast<IViewObject2*>(pItem)->SetAdvise(DVASPECT_CONTENT, 0, &sink));
    m_pView->SetFocus();
    m_pView->SetSel(0, 0);
    m_pView->SendMessage(WM_CHAR, 'x');
    // The second key comes before the pause is over, so both changes should lead to a single
    // notice.
    m_pView->SendMessage(WM_CHAR, 'y');
    EXPECT_NE(0u, m_pView->m_nUpdateTimer);
    EXPECT_TRUE(m_pView->m_bUpdatePending);
    EXPECT_TRUE(CDocumentHooks::pfnItemUpdatePending(m_pView));
    EXPECT_EQ(0, sink.nChanges) << "not at once";
    PumpUntil([&] { return sink.nChanges != 0; });
    EXPECT_EQ(1, sink.nChanges);
    EXPECT_EQ(0u, m_pView->m_nUpdateTimer);
    EXPECT_FALSE(m_pView->m_bUpdatePending);

    m_pView->SendMessage(WM_CHAR, 'z');
    EXPECT_TRUE(m_pView->m_bUpdatePending);
    app.m_pMainWnd = nullptr;
    doc->OnCloseDocument();
    frame = nullptr;
    // Longer than the one-second pause, so a timer left behind would have fired and raised the
    // count to 2.
    ASSERT_TRUE(PumpPastTimer(1500));  // the view's update timer would have gone off
    EXPECT_EQ(1, sink.nChanges) << "the timer went with the view";
    // The sink is on this function's stack and the item still points to it, so it is detached
    // before the function returns.
    static_cast<IViewObject2*>(pItem)->SetAdvise(DVASPECT_CONTENT, 0, nullptr);
}

// A note's objects have items while the note is shown, and only then: going to another
// rich-text note and back leaves one item for each object in the text.
TEST_F(RTFViewOle, SwitchingNotesLeavesOneItemPerObjectShown)
{
    XMLelement* pPictures = Folder().m_pCurrentNote;
    XMLelement* pOther = Folder().InsertNote("Other", nullptr, nullptr, 2, 0, "{\\rtf1\\ansi other\\par}", FALSE,
                                             FALSE, "");
    Tree().FillTree(FALSE);
    m_pView = dynamic_cast<CRTFView*>(g_pActiveView);
    ASSERT_NE(nullptr, m_pView);
    InsertAt(6);
    InsertAt(0);
    ASSERT_EQ(2, ItemCount());
    // A second round shows items that pile up: one left behind or made twice in the first would
    // make the counts differ.
    for (int nRound = 0; nRound < 2; ++nRound) {
        SCOPED_TRACE(nRound);
        Tree().SelectItem(ItemOf(pOther));
        PumpFor(50);
        ASSERT_EQ(pOther, Folder().m_pCurrentNote);
        // The active view is read again after each change of note, since the helpers work on
        // m_pView and the earlier pointer may no longer be the one shown.
        m_pView = dynamic_cast<CRTFView*>(g_pActiveView);
        ASSERT_NE(nullptr, m_pView);
        EXPECT_EQ(0, ObjectCount());
        EXPECT_EQ(0, ItemCount()) << "no item is left of a note no longer shown";
        Tree().SelectItem(ItemOf(pPictures));
        PumpFor(50);
        m_pView = dynamic_cast<CRTFView*>(g_pActiveView);
        ASSERT_NE(nullptr, m_pView);
        EXPECT_EQ(ObjectCount(), ItemCount());
    }
    app.m_pMainWnd = nullptr;
    doc->OnCloseDocument();
    frame = nullptr;
    EXPECT_EQ(0, ItemCount());
}

// Insert > Object of a file that would take the note over its text limit says so and
// changes nothing; the object is not made.
TEST_F(RTFViewOle, AFileOverTheNoteLimitIsNotInserted)
{
    TempFile file;
    ASSERT_TRUE(WriteFileOf(file.Path(), 4096));
    // Stored as hex, the 4096 bytes need 8192 characters, just over the 8000 allowed.
    ScopedNoteTextLimit limit(8000);  // the file is stored at two hex digits a byte
    CatchWarnings();
    const CString strBefore = m_pView->StreamOut(SF_RTF);
    g_chosenFile = file.Path();
    InsertAt(6);
    ASSERT_EQ(1u, s_warnings.size()) << (g_reported.empty() ? "" : g_reported[0]);
    EXPECT_EQ(0u, s_warnings[0].find("The note with the inserted object")) << s_warnings[0];
    EXPECT_TRUE(g_reported.empty()) << g_reported[0];
    EXPECT_EQ(0, ObjectCount());
    EXPECT_EQ(0, ItemCount());
    EXPECT_STREQ(strBefore, m_pView->StreamOut(SF_RTF));
}

// Insert > Object offers linking and showing as an icon, and each choice lands in the text:
// a new object as an icon, a file linked (only the link is stored, so a file over the note's
// limit is taken), linked as an icon; the icon's picture goes into the object's cache.
TEST_F(RTFViewOle, InsertObjectLinksAFileAndShowsObjectsAsIcons)
{
    TempFile file;
    ASSERT_TRUE(WriteFileOf(file.Path(), 4096));
    ScopedNoteTextLimit limit(8000);  // embedded, the file would not fit
    CatchWarnings();
    // The aspect's number is added for each case: 1 is DVASPECT_CONTENT and 4 is DVASPECT_ICON.
    // Render 1 is OLERENDER_DRAW.
    const std::string strFileLink = std::string("file ") + file.Path() + " render 1 aspect ";
    const struct
    {
        bool bFile;
        DWORD dwChoices;
        const char* pszLinkMade;  // what the link creation was asked, after its file
        DWORD dwAspect;
        bool bIconCached;
    } cases[] = {
        { false, IOF_CHECKDISPLAYASICON, nullptr, DVASPECT_ICON, true },
        { true, IOF_CHECKLINK, "1", DVASPECT_CONTENT, false },
        { true, IOF_CHECKLINK | IOF_CHECKDISPLAYASICON, "4", DVASPECT_ICON, true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dwChoices);
        g_log.calls.clear();
        g_linkMade.clear();
        // The first case embeds a new object of the test class, so its file name is empty and no
        // link should be asked for.
        g_chosenFile = c.bFile ? file.Path() : "";
        g_dialogChoices = c.dwChoices;
        InsertAt(6);
        EXPECT_EQ(0u, g_dialogFlagsGiven & (IOF_DISABLELINK | IOF_DISABLEDISPLAYASICON)) << "both choices offered";
        EXPECT_TRUE(g_reported.empty()) << g_reported[0];
        EXPECT_TRUE(s_warnings.empty()) << s_warnings[0];
        EXPECT_EQ(c.pszLinkMade ? strFileLink + c.pszLinkMade : "", g_linkMade);
        EXPECT_EQ((long)c.dwAspect, OnlyObjectAspect());
        EXPECT_EQ(1, ItemCount());
        POSITION pos = doc->GetStartPosition();
        COleClientItem* pItem = pos ? doc->GetNextClientItem(pos) : nullptr;
        ASSERT_NE(nullptr, pItem);
        EXPECT_EQ((DVASPECT)c.dwAspect, pItem->GetDrawAspect());
        // The picture made last is the one just inserted. The check works both ways: the plain
        // link must not have an icon stored.
        EXPECT_EQ(c.bIconCached, g_log.Has("Icon cached " + std::to_string(TestPicture::s_nMade))) << g_log.Joined();
        // Each case needs the text empty of objects, because OnlyObjectAspect answers only for
        // exactly one.
        RemoveObjectAt(6);
        ASSERT_EQ(0, ItemCount());
    }

    // where the system cannot link (this Wine's link creation is a stub), it is said and
    // nothing changes
    const CString strBefore = m_pView->StreamOut(SF_RTF);
    g_hrLink = E_NOTIMPL;
    // g_chosenFile still names the file of the last case, so the same link is asked for again and
    // this time refused.
    g_dialogChoices = IOF_CHECKLINK;
    InsertAt(6);
    ASSERT_EQ(1u, g_reported.size());
    EXPECT_EQ(0u, g_reported[0].find("The link could not be made: its source is not there")) << g_reported[0];
    EXPECT_EQ(0, ObjectCount());
    EXPECT_EQ(0, ItemCount());
    EXPECT_STREQ(strBefore, m_pView->StreamOut(SF_RTF));
    EXPECT_TRUE(s_warnings.empty());
}

// Paste Special offers Paste Link for an object whose source can be linked: the link to the
// clipboard's source lands in the text, as itself or as an icon; a failed link is said.
TEST_F(RTFViewOle, PasteLinkInsertsALinkToTheClipboardsSource)
{
    IDataObject* pData = new LinkableObjectData;
    ASSERT_EQ(S_OK, ::OleSetClipboard(pData));
    pData->Release();
    PumpFor(20);
    EXPECT_EQ(1, Update(57639)) << "an object on the clipboard can be pasted or linked";
    g_pasteChoice = "%s";
    const struct
    {
        DWORD dwChoices;
        const char* pszLinkMade;
        DWORD dwAspect;
    } cases[] = {
        { PSF_SELECTPASTELINK, "link source render 1 aspect 1", DVASPECT_CONTENT },
        { PSF_SELECTPASTELINK | PSF_CHECKDISPLAYASICON, "link source render 1 aspect 4", DVASPECT_ICON },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dwChoices);
        g_log.calls.clear();
        g_dialogChoices = c.dwChoices;
        m_pView->SetSel(6, 6);
        frame->SendMessage(WM_COMMAND, 57639);
        // Exactly one entry can be linked; the text forms beside it are not listed. The suffix
        // comes from the entry's icon flag.
        EXPECT_EQ("%s (icon);", g_linkSourceEntries) << "the object's entry links the source, also as an icon";
        EXPECT_EQ(0u, g_dialogFlagsGiven & PSF_DISABLEDISPLAYASICON);
        EXPECT_TRUE(g_reported.empty()) << g_reported[0];
        EXPECT_EQ(c.pszLinkMade, g_linkMade);
        EXPECT_EQ((long)c.dwAspect, OnlyObjectAspect());
        EXPECT_EQ(1, ItemCount());
        EXPECT_EQ(c.dwAspect == DVASPECT_ICON, g_log.Has("Icon cached " + std::to_string(TestPicture::s_nMade)))
            << g_log.Joined();
        RemoveObjectAt(6);
        ASSERT_EQ(0, ItemCount());
    }

    const CString strBefore = m_pView->StreamOut(SF_RTF);
    g_hrLink = E_NOTIMPL;
    g_dialogChoices = PSF_SELECTPASTELINK;
    // The choice "%s" still stands, so the dialog answers OK and the failure comes from the link
    // creation alone.
    frame->SendMessage(WM_COMMAND, 57639);
    ::OleSetClipboard(nullptr);
    ASSERT_EQ(1u, g_reported.size());
    EXPECT_EQ(0u, g_reported[0].find("The link could not be made: its source is not there")) << g_reported[0];
    EXPECT_EQ(0, ObjectCount());
    EXPECT_EQ(0, ItemCount());
    EXPECT_STREQ(strBefore, m_pView->StreamOut(SF_RTF));
}
}
