/*
 * Serves global memory blocks to OLE consumers through a reference-counted IDataObject. Blocks are
 * cached first; the clipboard or a drop target then calls back to ask for formats and data, and
 * GetData hands out a fresh copy so that the cached block stays here until destruction. A
 * file-wide pointer remembers the source last put on the clipboard, and FlushClipboard and
 * GetClipboardOwner act on it only after OLE confirms that it is still current.
 */
#include "framework/OleDataSource.h"
#include <shlobj.h>

IMPLEMENT_DYNAMIC(COleDataSource, CCmdTarget)

static COleDataSource* g_pClipboardSource = nullptr;

COleDataSource::~COleDataSource()
{
    // The global pointer holds no reference, so it is cleared here; otherwise later clipboard
    // calls would use a deleted object.
    if (g_pClipboardSource == this)
        g_pClipboardSource = nullptr;
    for (const Entry& e : m_entries)
        ::GlobalFree(e.hGlobal);
}

void COleDataSource::CacheGlobalData(CLIPFORMAT cfFormat, HGLOBAL hGlobal)
{
    m_entries.push_back({cfFormat, hGlobal});
}

void COleDataSource::SetClipboard()
{
    if (SUCCEEDED(::OleSetClipboard(this)))
        g_pClipboardSource = this;
    // Drops the creator's reference even when OleSetClipboard fails, which deletes a source that
    // nobody else holds. Callers must not touch the source afterwards.
    Release();
}

void COleDataSource::FlushClipboard()
{
    if (g_pClipboardSource && ::OleIsCurrentClipboard(g_pClipboardSource) == S_OK)
        ::OleFlushClipboard();
}

COleDataSource* COleDataSource::GetClipboardOwner()
{
    if (g_pClipboardSource && ::OleIsCurrentClipboard(g_pClipboardSource) == S_OK)
        return g_pClipboardSource;
    return nullptr;
}

namespace
{
// The system's default feedback; the drag ends on Esc or when the left button is up.
class CDefaultDropSource : public IDropSource
{
public:
    STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override
    {
        if (riid == IID_IUnknown || riid == IID_IDropSource) {
            *ppv = static_cast<IDropSource*>(this);
            // No AddRef here: the count is fixed at 1 and the object's life is the scope of
            // DoDragDrop.
            return S_OK;
        }
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    // Lives on the stack of the drag.
    STDMETHODIMP_(ULONG) AddRef() override { return 1; }
    STDMETHODIMP_(ULONG) Release() override { return 1; }
    STDMETHODIMP QueryContinueDrag(BOOL bEscapePressed, DWORD dwKeyState) override
    {
        if (bEscapePressed)
            return DRAGDROP_S_CANCEL;
        return (dwKeyState & MK_LBUTTON) ? S_OK : DRAGDROP_S_DROP;
    }
    STDMETHODIMP GiveFeedback(DWORD) override { return DRAGDROP_S_USEDEFAULTCURSORS; }
};
}

DWORD COleDataSource::DoDragDrop(DWORD dwEffects)
{
    CDefaultDropSource source;
    DWORD dwEffect = DROPEFFECT_NONE;
    // A cancelled drag and a failed one both report no effect, whatever was left in dwEffect.
    if (::DoDragDrop(this, &source, dwEffects, &dwEffect) != DRAGDROP_S_DROP)
        return DROPEFFECT_NONE;
    return dwEffect;
}

STDMETHODIMP COleDataSource::QueryInterface(REFIID riid, void** ppv)
{
    if (riid == IID_IUnknown || riid == IID_IDataObject) {
        *ppv = static_cast<IDataObject*>(this);
        AddRef();
        return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
}

STDMETHODIMP_(ULONG) COleDataSource::Release()
{
    // Kept in a local because m_nRef no longer exists after the delete.
    ULONG n = --m_nRef;
    if (n == 0)
        delete this;
    return n;
}

const COleDataSource::Entry* COleDataSource::Find(const FORMATETC* pFormat) const
{
    // tymed is a bit mask, so a request for TYMED_HGLOBAL | TYMED_ISTREAM matches too. When a
    // format was cached twice, the first entry wins.
    if (!pFormat || !(pFormat->tymed & TYMED_HGLOBAL) || pFormat->dwAspect != DVASPECT_CONTENT)
        return nullptr;
    for (const Entry& e : m_entries)
        if (e.cfFormat == pFormat->cfFormat)
            return &e;
    return nullptr;
}

STDMETHODIMP COleDataSource::GetData(FORMATETC* pFormat, STGMEDIUM* pMedium)
{
    const Entry* pEntry = Find(pFormat);
    if (!pEntry)
        return DV_E_FORMATETC;
    SIZE_T nSize = ::GlobalSize(pEntry->hGlobal);
    HGLOBAL hCopy = ::GlobalAlloc(GMEM_MOVEABLE, nSize);
    if (!hCopy)
        return E_OUTOFMEMORY;
    memcpy(::GlobalLock(hCopy), ::GlobalLock(pEntry->hGlobal), nSize);
    ::GlobalUnlock(pEntry->hGlobal);
    ::GlobalUnlock(hCopy);
    pMedium->tymed = TYMED_HGLOBAL;
    pMedium->hGlobal = hCopy;
    // Null tells the receiver that it owns the copy and frees it through ReleaseStgMedium.
    pMedium->pUnkForRelease = nullptr;
    return S_OK;
}

STDMETHODIMP COleDataSource::QueryGetData(FORMATETC* pFormat)
{
    return Find(pFormat) ? S_OK : DV_E_FORMATETC;
}

STDMETHODIMP COleDataSource::GetCanonicalFormatEtc(FORMATETC*, FORMATETC* pOut)
{
    if (pOut)
        pOut->ptd = nullptr;
    return DATA_S_SAMEFORMATETC;
}

STDMETHODIMP COleDataSource::EnumFormatEtc(DWORD dwDirection, IEnumFORMATETC** ppEnum)
{
    if (dwDirection != DATADIR_GET)
        return E_NOTIMPL;
    std::vector<FORMATETC> formats;
    for (const Entry& e : m_entries)
        formats.push_back({e.cfFormat, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL});
    return ::SHCreateStdEnumFmtEtc((UINT)formats.size(), formats.data(), ppEnum);
}
