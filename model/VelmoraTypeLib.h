// The program's automation type library (resources/Velmora.idl), carried as resource
// TYPELIB 1 of the program file. The ids here are the library's own.
#pragma once

#include <windows.h>
#include <ole2.h>

class CVelmoraTypeLib
{
public:
    static const GUID kLibraryId;     // library "Velmora"
    static const IID kDispatchId;     // dispatch interface IVelmora
    static const CLSID kDocumentId;   // class CVelmoraDoc

    // Loads the library from the file of the module, registering nothing.
    static HRESULT Load(HMODULE hModule, ITypeLib** ppTypeLib);
};
