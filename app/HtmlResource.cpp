#include "app/HtmlResource.h"
#include <windows.h>
#include "framework/WinApp.h"

CString LoadHtmlResourceText(UINT nId)
{
    HINSTANCE hInstance = AfxGetResourceHandle();
    HRSRC hInfo = ::FindResourceA(hInstance, MAKEINTRESOURCEA(nId), MAKEINTRESOURCEA(23));
    HGLOBAL hData = hInfo ? ::LoadResource(hInstance, hInfo) : nullptr;
    const char* pData = hData ? (const char*)::LockResource(hData) : nullptr;
    if (!pData)
        return CString();
    return CString(pData, (int)::SizeofResource(hInstance, hInfo));
}
