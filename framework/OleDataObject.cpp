/*
 * Reads data from an IDataObject held as one raw pointer: a caller attaches an object, asks for a
 * format, and owns the memory block that GetGlobalData returns.
 */
#include "framework/OleDataObject.h"
#include <string.h>

BOOL COleDataObject::AttachClipboard()
{
    Release();
    IDataObject* pDataObject = nullptr;
    if (FAILED(::OleGetClipboard(&pDataObject)) || !pDataObject)
        return FALSE;
    Attach(pDataObject, TRUE);
    return TRUE;
}

// With bAutoRelease set this takes over the caller's reference without an AddRef; otherwise the
// caller must keep the object alive while it is attached.
void COleDataObject::Attach(IDataObject* pDataObject, BOOL bAutoRelease)
{
    Release();
    m_lpDataObject = pDataObject;
    m_bAutoRelease = bAutoRelease;
}

void COleDataObject::Release()
{
    if (m_lpDataObject && m_bAutoRelease)
        m_lpDataObject->Release();
    m_lpDataObject = nullptr;
}

static FORMATETC GlobalFormat(CLIPFORMAT cfFormat)
{
    return {cfFormat, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
}

BOOL COleDataObject::IsDataAvailable(CLIPFORMAT cfFormat) const
{
    FORMATETC format = GlobalFormat(cfFormat);
    return m_lpDataObject && m_lpDataObject->QueryGetData(&format) == S_OK;
}

HGLOBAL COleDataObject::GetGlobalData(CLIPFORMAT cfFormat) const
{
    FORMATETC format = GlobalFormat(cfFormat);
    STGMEDIUM medium = {};
    if (!m_lpDataObject || FAILED(m_lpDataObject->GetData(&format, &medium)))
        return nullptr;
    if (medium.tymed != TYMED_HGLOBAL) {
        ::ReleaseStgMedium(&medium);
        return nullptr;
    }
    // A null pUnkForRelease means the receiver already owns the block. Otherwise ReleaseStgMedium
    // leaves the block to its provider, so the bytes are copied out first.
    if (!medium.pUnkForRelease)
        return medium.hGlobal;
    SIZE_T nSize = ::GlobalSize(medium.hGlobal);
    HGLOBAL hCopy = ::GlobalAlloc(GMEM_MOVEABLE, nSize);
    if (hCopy) {
        memcpy(::GlobalLock(hCopy), ::GlobalLock(medium.hGlobal), nSize);
        ::GlobalUnlock(medium.hGlobal);
        ::GlobalUnlock(hCopy);
    }
    ::ReleaseStgMedium(&medium);
    return hCopy;
}
