/*
 * Defines the library's fixed ids and loads the type library out of a module's own file, found
 * through its handle.
 */
#include "model/VelmoraTypeLib.h"

const GUID CVelmoraTypeLib::kLibraryId = { 0xC3655F6F, 0x470A, 0x4C15, { 0x89, 0xB0, 0xC7, 0x40, 0x4E, 0x49, 0x7B, 0x38 } };
const IID CVelmoraTypeLib::kDispatchId = { 0x9BCC6B2F, 0x9960, 0x4968, { 0xBB, 0x3D, 0x17, 0x13, 0x5C, 0x39, 0x25, 0xBC } };
const CLSID CVelmoraTypeLib::kDocumentId = { 0x73557EE3, 0x67CC, 0x4461, { 0x99, 0x9C, 0xAF, 0x3D, 0x94, 0xFE, 0x30, 0x07 } };

HRESULT CVelmoraTypeLib::Load(HMODULE hModule, ITypeLib** ppTypeLib)
{
    *ppTypeLib = nullptr;
    WCHAR szPath[MAX_PATH];
    DWORD nLength = ::GetModuleFileNameW(hModule, szPath, MAX_PATH);
    // A length of MAX_PATH means the path was cut off, so it is refused like a failed call.
    if (nLength == 0 || nLength >= MAX_PATH)
        return TYPE_E_CANTLOADLIBRARY;
    return ::LoadTypeLibEx(szPath, REGKIND_NONE, ppTypeLib);
}
