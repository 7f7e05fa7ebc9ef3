/*
 * Turns the outcome of an OLE dialog into a dialog result and completes the object made from it,
 * so that the caller ends up with a finished object or a null pointer.
 */
#include "framework/OleDialog.h"

INT_PTR COleDialog::ResultOf(UINT nResult, DWORD dwLastError)
{
    if (nResult == OLEUI_OK)
        return IDOK;
    // OLEUI_FALSE counts as a cancel unless the last error says the call is not implemented; that
    // case gives -1.
    if (nResult == OLEUI_CANCEL || (nResult == OLEUI_FALSE && dwLastError != ERROR_CALL_NOT_IMPLEMENTED))
        return IDCANCEL;
    return -1;
}

HRESULT COleDialog::CacheIcon(IOleObject* pObject, HGLOBAL hMetaPict)
{
    if (!hMetaPict)
        return E_INVALIDARG;
    IOleCache* pCache = nullptr;
    HRESULT hr = pObject->QueryInterface(IID_IOleCache, (void**)&pCache);
    if (FAILED(hr))
        return hr;
    FORMATETC format = { CF_METAFILEPICT, nullptr, DVASPECT_ICON, -1, TYMED_MFPICT };
    DWORD dwConnection = 0;
    // ADVF_NODATA creates the icon's cache entry without asking the object to draw it; SetData
    // then fills it.
    hr = pCache->Cache(&format, ADVF_NODATA, &dwConnection);
    if (SUCCEEDED(hr)) {
        STGMEDIUM medium = {};
        medium.tymed = TYMED_MFPICT;
        medium.hMetaFilePict = hMetaPict;
        // FALSE leaves the picture with the caller, who still has to free it.
        hr = pCache->SetData(&format, &medium, FALSE);
    }
    pCache->Release();
    return hr;
}

HRESULT COleDialog::FinishObject(HRESULT hr, DWORD dwAspect, HGLOBAL hMetaPict, IOleObject** ppObject)
{
    if (SUCCEEDED(hr) && dwAspect == DVASPECT_ICON)
        hr = CacheIcon(*ppObject, hMetaPict);
    // An object whose icon could not be cached is discarded too, closed unsaved before its
    // release.
    if (FAILED(hr) && *ppObject) {
        (*ppObject)->Close(OLECLOSE_NOSAVE);
        (*ppObject)->Release();
        *ppObject = nullptr;
    }
    return hr;
}

void COleDialog::FreeMetafilePict(HGLOBAL hMetaPict)
{
    if (!hMetaPict)
        return;
    // The metafile is a separate GDI object that GlobalFree would leave behind, so it is deleted
    // while the block is still readable.
    if (auto* pPict = static_cast<METAFILEPICT*>(::GlobalLock(hMetaPict))) {
        ::DeleteMetaFile(pPict->hMF);
        ::GlobalUnlock(hMetaPict);
    }
    ::GlobalFree(hMetaPict);
}
