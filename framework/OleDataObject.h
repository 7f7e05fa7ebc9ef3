#pragma once
// COleDataObject: reads data offered through an IDataObject (the clipboard or a drop).
#include <ole2.h>
#include <windows.h>

class COleDataObject
{
public:
    COleDataObject() = default;
    ~COleDataObject() { Release(); }
    COleDataObject(const COleDataObject&) = delete;
    COleDataObject& operator=(const COleDataObject&) = delete;

    BOOL AttachClipboard();
    void Attach(IDataObject* pDataObject, BOOL bAutoRelease = TRUE);
    void Release();
    BOOL IsDataAvailable(CLIPFORMAT cfFormat) const;
    // A copy of the data in a new global memory block that the caller frees; null when absent.
    HGLOBAL GetGlobalData(CLIPFORMAT cfFormat) const;

private:
    IDataObject* m_lpDataObject = nullptr;
    BOOL m_bAutoRelease = TRUE;
};
