/*
 * Puts a bitmap or an enhanced metafile into a rich edit control as a static OLE object.
 * InsertBitmap and InsertMetafile wrap the handle in a storage medium; Insert gives it to a new
 * data object, lets OLE build the picture from that object and inserts the result at the
 * selection. The handle belongs to the data object from then on, so callers must not delete it
 * afterwards.
 */
#include "richtext/ImageDataObject.h"
#include "framework/OleException.h"

namespace
{
// Turns a failed call into an OLE exception, so Insert can run straight through and leave the
// cleanup to the Held destructors.
void Check(HRESULT hr)
{
    if (FAILED(hr))
        AfxThrowOleException(hr);
}

// Releases an interface when the scope ends, whichever way it ends.
template <class T> struct Held
{
    T* p = nullptr;
    ~Held()
    {
        if (p)
            p->Release();
    }
};
}

CImageDataObject::~CImageDataObject()
{
    if (m_bRelease)
        ::ReleaseStgMedium(&m_stgmed);
}

STDMETHODIMP CImageDataObject::QueryInterface(REFIID iid, void** ppvObject)
{
    if (iid == IID_IUnknown || iid == IID_IDataObject)
    {
        *ppvObject = static_cast<IDataObject*>(this);
        AddRef();
        return S_OK;
    }
    *ppvObject = nullptr;
    return E_NOINTERFACE;
}

STDMETHODIMP_(ULONG) CImageDataObject::AddRef()
{
    return ++m_nRefCount;
}

STDMETHODIMP_(ULONG) CImageDataObject::Release()
{
    const ULONG n = --m_nRefCount;
    if (n == 0)
        delete this;
    return n;
}

STDMETHODIMP CImageDataObject::GetData(FORMATETC*, STGMEDIUM* pmedium)
{
    // The receiver gets a duplicate, because the original stays with this object until its
    // destructor.
    const BOOL bMetafile = m_stgmed.tymed == TYMED_ENHMF;
    HANDLE hDuplicate = bMetafile ? ::OleDuplicateData(m_stgmed.hEnhMetaFile, CF_ENHMETAFILE, 0)
                                  : ::OleDuplicateData(m_stgmed.hBitmap, CF_BITMAP, 0);
    if (!hDuplicate)
        return E_HANDLE;
    pmedium->tymed = m_stgmed.tymed;
    if (bMetafile)
        pmedium->hEnhMetaFile = (HENHMETAFILE)hDuplicate;
    else
        pmedium->hBitmap = (HBITMAP)hDuplicate;
    // Null tells the receiver to free the handle itself through ReleaseStgMedium.
    pmedium->pUnkForRelease = nullptr;
    return S_OK;
}

// Copies the medium with its handle, not the picture, and m_bRelease makes the destructor free it.
STDMETHODIMP CImageDataObject::SetData(FORMATETC* pformatetc, STGMEDIUM* pmedium, BOOL)
{
    m_format = *pformatetc;
    m_stgmed = *pmedium;
    m_bRelease = TRUE;
    return S_OK;
}

void CImageDataObject::InsertBitmap(IRichEditOle* pRichEditOle, HBITMAP hBitmap)
{
    STGMEDIUM stgm = {};
    stgm.tymed = TYMED_GDI;
    stgm.hBitmap = hBitmap;
    Insert(pRichEditOle, FORMATETC{ CF_BITMAP, nullptr, DVASPECT_CONTENT, -1, TYMED_GDI }, stgm);
}

void CImageDataObject::InsertMetafile(IRichEditOle* pRichEditOle, HENHMETAFILE hMetafile)
{
    STGMEDIUM stgm = {};
    stgm.tymed = TYMED_ENHMF;
    stgm.hEnhMetaFile = hMetafile;
    Insert(pRichEditOle, FORMATETC{ CF_ENHMETAFILE, nullptr, DVASPECT_CONTENT, -1, TYMED_ENHMF }, stgm);
}

void CImageDataObject::Insert(IRichEditOle* pRichEditOle, FORMATETC format, STGMEDIUM stgm)
{
    // The Held objects are destroyed in reverse order, so the storage is released before the lock
    // bytes beneath it.
    Held<IDataObject> data;
    CImageDataObject* pObject = new CImageDataObject;
    // This call adds the reference that data gives back at the end of the scope.
    pObject->QueryInterface(IID_IDataObject, (void**)&data.p);
    pObject->SetData(&format, &stgm, TRUE);

    Held<IOleClientSite> site;
    Check(pRichEditOle->GetClientSite(&site.p));
    Held<ILockBytes> lockBytes;
    // Null and TRUE make OLE allocate the memory and free it with the last release, so the storage
    // needs no file.
    Check(::CreateILockBytesOnHGlobal(nullptr, TRUE, &lockBytes.p));
    Held<IStorage> storage;
    Check(::StgCreateDocfileOnILockBytes(lockBytes.p, STGM_SHARE_EXCLUSIVE | STGM_CREATE | STGM_READWRITE, 0,
                                         &storage.p));
    Held<IOleObject> oleObject;
    // OLE fetches the picture through GetData in the format named by m_format, so SetData must
    // have run before.
    Check(::OleCreateStaticFromData(data.p, IID_IOleObject, OLERENDER_FORMAT, &pObject->m_format, site.p, storage.p,
                                    (void**)&oleObject.p));
    Check(::OleSetContainedObject(oleObject.p, TRUE));

    REOBJECT reobject = {};
    reobject.cbStruct = sizeof(reobject);
    Check(oleObject.p->GetUserClassID(&reobject.clsid));
    // Inserts at the current selection instead of a fixed character position.
    reobject.cp = REO_CP_SELECTION;
    reobject.dvaspect = DVASPECT_CONTENT;
    reobject.poleobj = oleObject.p;
    reobject.polesite = site.p;
    reobject.pstg = storage.p;
    reobject.dwFlags = REO_RESIZABLE;
    // The control takes its own references to the object, site and storage, so those held here can
    // be released on return.
    Check(pRichEditOle->InsertObject(&reobject));
}
