// The automation type library the program carries, read from Velmora.exe without
// registering it, and the document's IDispatch that it describes.
#include "support/DocumentFixture.h"
#include "support/TempFolder.h"
#include "app/FolderHelpers.h"
#include "model/VelmoraTypeLib.h"

#include <oleauto.h>
#include <string>
#include "support/WideText.h"

namespace
{
// Index -1 names the library itself, 0 and up its types. The BSTR belongs to the caller, so its
// text is copied before it is freed; a null name becomes an empty string.
std::wstring NameOf(ITypeLib* pLib, int nIndex)
{
    BSTR name = nullptr;
    pLib->GetDocumentation(nIndex, &name, nullptr, nullptr, nullptr);
    std::wstring text = name ? name : L"";
    ::SysFreeString(name);
    return text;
}

// The type information's kind, members and implemented interfaces.
struct TypeShape
{
    TYPEKIND kind;
    GUID guid;
    WORD nFuncs, nVars, nImplTypes;
};

// Copies the wanted fields out of the TYPEATTR, which belongs to pInfo and must go back through
// ReleaseTypeAttr before the caller releases pInfo. The caller keeps its reference to pInfo.
TypeShape ShapeOf(ITypeInfo* pInfo)
{
    TYPEATTR* pAttr = nullptr;
    EXPECT_HRESULT_SUCCEEDED(pInfo->GetTypeAttr(&pAttr));
    TypeShape shape = { pAttr->typekind, pAttr->guid, pAttr->cFuncs, pAttr->cVars, pAttr->cImplTypes };
    pInfo->ReleaseTypeAttr(pAttr);
    return shape;
}

// A document whose type library comes from a file of the test's choice.
class DocWithTypeLibFile : public CVelmoraDoc
{
public:
    HRESULT GetTypeLib(LCID, ITypeLib** ppTypeLib) override
    {
        // m_strFile is read on each call, so a test can set it after constructing the document.
        // REGKIND_NONE keeps the load from writing to the registry.
        return ::LoadTypeLibEx(Wide(m_strFile).c_str(), REGKIND_NONE, ppTypeLib);
    }
    std::string m_strFile;
};

class VelmoraTypeLibTest : public DocumentFixture
{
};
}

TEST_F(VelmoraTypeLibTest, TheProgramCarriesTheLibraryWithItsDispatchInterfaceAndClass)
{
    CString program = GetAppFolder() + "..\\Velmora.exe";
    ITypeLib* pLib = nullptr;
    ASSERT_HRESULT_SUCCEEDED(::LoadTypeLibEx(Wide((const char*)program).c_str(), REGKIND_NONE, &pLib));

    BSTR libName = nullptr;
    ASSERT_HRESULT_SUCCEEDED(pLib->GetDocumentation(-1, &libName, nullptr, nullptr, nullptr));
    EXPECT_STREQ(L"Velmora", libName);
    ::SysFreeString(libName);
    TLIBATTR* pLibAttr = nullptr;
    ASSERT_HRESULT_SUCCEEDED(pLib->GetLibAttr(&pLibAttr));
    EXPECT_TRUE(IsEqualGUID(CVelmoraTypeLib::kLibraryId, pLibAttr->guid));
    // The expected system kind follows the pointer size of the test itself, so the test and the
    // program must be built for the same word size.
    EXPECT_EQ(sizeof(void*) == 8 ? SYS_WIN64 : SYS_WIN32, pLibAttr->syskind);
    pLib->ReleaseTLibAttr(pLibAttr);

    // An ASSERT, because the two lookups below use indexes 0 and 1. It also pins that the library
    // describes nothing else.
    ASSERT_EQ(2u, pLib->GetTypeInfoCount());
    EXPECT_EQ(L"IVelmora", NameOf(pLib, 0));
    EXPECT_EQ(L"CVelmoraDoc", NameOf(pLib, 1));

    ITypeInfo* pDispatch = nullptr;
    ASSERT_HRESULT_SUCCEEDED(pLib->GetTypeInfoOfGuid(CVelmoraTypeLib::kDispatchId, &pDispatch));
    TypeShape dispatch = ShapeOf(pDispatch);
    EXPECT_EQ(TKIND_DISPATCH, dispatch.kind);
    EXPECT_EQ(0, dispatch.nFuncs);
    EXPECT_EQ(0, dispatch.nVars);
    // Its base is IDispatch, from the standard OLE library.
    HREFTYPE hBase = 0;
    ITypeInfo* pBase = nullptr;
    // The HREFTYPE is a handle that means something only to the type information that gave it, so
    // it is resolved through pDispatch before that is released.
    ASSERT_HRESULT_SUCCEEDED(pDispatch->GetRefTypeOfImplType(0, &hBase));
    ASSERT_HRESULT_SUCCEEDED(pDispatch->GetRefTypeInfo(hBase, &pBase));
    EXPECT_TRUE(IsEqualGUID(IID_IDispatch, ShapeOf(pBase).guid));
    pBase->Release();
    pDispatch->Release();

    ITypeInfo* pClass = nullptr;
    ASSERT_HRESULT_SUCCEEDED(pLib->GetTypeInfoOfGuid(CVelmoraTypeLib::kDocumentId, &pClass));
    TypeShape coclass = ShapeOf(pClass);
    EXPECT_EQ(TKIND_COCLASS, coclass.kind);
    ASSERT_EQ(1, coclass.nImplTypes);
    HREFTYPE hImpl = 0;
    ITypeInfo* pImpl = nullptr;
    ASSERT_HRESULT_SUCCEEDED(pClass->GetRefTypeOfImplType(0, &hImpl));
    ASSERT_HRESULT_SUCCEEDED(pClass->GetRefTypeInfo(hImpl, &pImpl));
    EXPECT_TRUE(IsEqualGUID(CVelmoraTypeLib::kDispatchId, ShapeOf(pImpl).guid));
    INT flags = 0;
    pClass->GetImplTypeFlags(0, &flags);
    // Tested as a bit, so other flags may be set beside it. The default flag is what makes
    // IVelmora the interface a client gets when it names only the class.
    EXPECT_TRUE(flags & IMPLTYPEFLAG_FDEFAULT);
    pImpl->Release();
    pClass->Release();
    pLib->Release();
}

TEST_F(VelmoraTypeLibTest, TheDocumentsDispatchAnswersForIVelmoraAndKnowsNoNames)
{
    // FALSE adds no reference, so pDispatch is only borrowed from the document and is not released
    // here. The pointer from QueryInterface below does carry a reference and is released at the
    // end.
    IDispatch* pDispatch = m_doc->GetIDispatch(FALSE);
    ASSERT_NE(nullptr, pDispatch);
    IDispatch* pVelmora = nullptr;
    ASSERT_HRESULT_SUCCEEDED(pDispatch->QueryInterface(CVelmoraTypeLib::kDispatchId, (void**)&pVelmora));
    EXPECT_EQ(pDispatch, pVelmora);

    UINT nCount = 0;
    ASSERT_HRESULT_SUCCEEDED(pVelmora->GetTypeInfoCount(&nCount));
    EXPECT_EQ(1u, nCount);
    ITypeInfo* pInfo = nullptr;
    ASSERT_HRESULT_SUCCEEDED(pVelmora->GetTypeInfo(0, LOCALE_USER_DEFAULT, &pInfo));
    TypeShape shape = ShapeOf(pInfo);
    EXPECT_TRUE(IsEqualGUID(CVelmoraTypeLib::kDispatchId, shape.guid));
    EXPECT_EQ(TKIND_DISPATCH, shape.kind);
    EXPECT_EQ(0, shape.nFuncs + shape.nVars);
    pInfo->Release();
    // Index 1 is just past the single type information. pInfo still holds the pointer released
    // above, so the null check shows that the failing call clears it.
    EXPECT_EQ(DISP_E_BADINDEX, pVelmora->GetTypeInfo(1, LOCALE_USER_DEFAULT, &pInfo));
    EXPECT_EQ(nullptr, pInfo);

    for (const wchar_t* pszName : { L"Name", L"Visible", L"Application", L"" }) {
        LPOLESTR name = const_cast<LPOLESTR>(pszName);
        // Starts at 7 so that DISPID_UNKNOWN, which is -1, can only come from the call.
        DISPID id = 7;
        EXPECT_EQ(DISP_E_UNKNOWNNAME, pVelmora->GetIDsOfNames(IID_NULL, &name, 1, LOCALE_USER_DEFAULT, &id));
        EXPECT_EQ(DISPID_UNKNOWN, id);
    }
    DISPPARAMS none = {};
    VARIANT result;
    ::VariantInit(&result);
    EXPECT_EQ(DISP_E_MEMBERNOTFOUND,
              pVelmora->Invoke(DISPID_VALUE, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYGET, &none, &result,
                               nullptr, nullptr));
    // The failed Invoke leaves the result empty, so there is nothing to clear.
    EXPECT_EQ(VT_EMPTY, result.vt);
    pVelmora->Release();
}

TEST_F(VelmoraTypeLibTest, ATypeLibraryThatCannotBeLoadedIsAnHonestFailure)
{
    TempFolder folder;
    const std::string strGarbage = folder / "garbage.tlb";
    // Not "MSFT" and then damage: this Wine's type-library reader crashes on such a file.
    TempFolder::WriteFile(strGarbage, "this is no type library at all");
    char szSystem[MAX_PATH] = {};
    ::GetSystemDirectoryA(szSystem, MAX_PATH);
    struct Case { const char* name; std::string file; };
    // The first two files fail to load. The third is a valid library, so there the failure has to
    // come from looking up IVelmora in it.
    const Case cases[] = {
        { "no such file", folder / "missing.tlb" },
        { "a damaged file", strGarbage },
        { "a library without IVelmora", std::string(szSystem) + "\\stdole2.tlb" },
    };
    for (const Case& c : cases) {
        DocWithTypeLibFile doc;
        // The document lives on the stack, so the framework must not delete it.
        doc.m_bAutoDelete = FALSE;
        doc.m_strFile = c.file;
        IDispatch* pDispatch = doc.GetIDispatch(FALSE);
        // A non-null start value, never dereferenced, that shows the failing call writes null.
        ITypeInfo* pInfo = reinterpret_cast<ITypeInfo*>(1);
        EXPECT_TRUE(FAILED(pDispatch->GetTypeInfo(0, LOCALE_USER_DEFAULT, &pInfo))) << c.name;
        EXPECT_EQ(nullptr, pInfo) << c.name;
        UINT nCount = 7;
        EXPECT_HRESULT_SUCCEEDED(pDispatch->GetTypeInfoCount(&nCount)) << c.name;
        // The count call itself succeeds and reports 0 instead of passing on the load error;
        // starting from 7 proves that it was written.
        EXPECT_EQ(0u, nCount) << c.name;
        LPOLESTR name = const_cast<LPOLESTR>(L"Name");
        DISPID id = 0;
        EXPECT_EQ(DISP_E_UNKNOWNNAME, pDispatch->GetIDsOfNames(IID_NULL, &name, 1, LOCALE_USER_DEFAULT, &id))
            << c.name;
    }
}

TEST_F(VelmoraTypeLibTest, ADispatchHeldPastTheDocumentFailsInsteadOfReachingIt)
{
    // TRUE adds a reference, which is what lets the pointer outlive the document.
    IDispatch* pDispatch = m_doc->GetIDispatch(TRUE);
    ASSERT_NE(nullptr, pDispatch);
    // Destroys the document behind pDispatch. The new one is a different object, and the old
    // pointer must not answer for it.
    m_doc.reset(new CVelmoraDoc);
    m_doc->m_bAutoDelete = FALSE;
    ITypeInfo* pInfo = nullptr;
    EXPECT_EQ(E_UNEXPECTED, pDispatch->GetTypeInfo(0, LOCALE_USER_DEFAULT, &pInfo));
    EXPECT_EQ(nullptr, pInfo);
    DISPPARAMS none = {};
    EXPECT_EQ(E_UNEXPECTED, pDispatch->Invoke(1, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &none, nullptr,
                                              nullptr, nullptr));
    IUnknown* pVelmora = nullptr;
    EXPECT_EQ(E_NOINTERFACE, pDispatch->QueryInterface(CVelmoraTypeLib::kDispatchId, (void**)&pVelmora));
    // Gives back the reference taken with TRUE; 0 shows that the destroyed document left none of
    // its own behind.
    EXPECT_EQ(0u, pDispatch->Release());
}
