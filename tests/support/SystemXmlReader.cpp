/*
 * Loads an XML file through the MSXML COM object and fetches the text of the first node an XPath
 * selects. ReadWithSystemXmlReader returns true only when a node was selected; otherwise strText
 * says which step ended the reading. The helpers widen the path and take over the strings that COM
 * hands out.
 */
#include "SystemXmlReader.h"
#include <windows.h>
#include <msxml2.h>

namespace
{
// Msxml2.DOMDocument.3.0 and IXMLDOMDocument, which the compiler's libraries do not carry.
const CLSID kDomDocument30 = {0xf5078f32, 0xc551, 0x11d3, {0x89, 0xb9, 0x00, 0x00, 0xf8, 0x1f, 0xe2, 0x21}};
const IID kIXmlDomDocument = {0x2933bf81, 0x7b36, 0x11d2, {0xb2, 0x0e, 0x00, 0xc0, 0x4f, 0x98, 0x3e, 0x60}};

std::wstring Widened(const std::string& text)
{
    std::wstring wide(text.size() + 1, L'\0');
    // With length -1 the count includes the terminating zero, which is cut off again: "abc"
    // converts to 4 characters and is resized to 3.
    wide.resize(::MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, &wide[0], (int)wide.size()) - 1);
    return wide;
}

// Takes ownership: the BSTR is freed here and must not be used afterwards. A null one gives an
// empty text.
std::wstring TakeString(BSTR bstr)
{
    std::wstring text = bstr ? bstr : L"";
    ::SysFreeString(bstr);
    return text;
}
}

bool ReadWithSystemXmlReader(const std::string& path, const wchar_t* pszXPath, std::wstring& strText)
{
    const HRESULT hrInit = ::CoInitialize(nullptr);
    IXMLDOMDocument* pDocument = nullptr;
    bool bRead = false;
    // This text stays when the reader's object cannot be created.
    strText = L"no XML reader";
    if (SUCCEEDED(::CoCreateInstance(kDomDocument30, nullptr, CLSCTX_INPROC_SERVER, kIXmlDomDocument,
                                     (void**)&pDocument))) {
        // Without this, load could return before the file is parsed, and bLoaded would not tell
        // the outcome.
        pDocument->put_async(VARIANT_FALSE);
        VARIANT file;
        ::VariantInit(&file);
        file.vt = VT_BSTR;
        file.bstrVal = ::SysAllocString(Widened(path).c_str());
        VARIANT_BOOL bLoaded = VARIANT_FALSE;
        pDocument->load(file, &bLoaded);
        ::VariantClear(&file);
        if (bLoaded != VARIANT_TRUE) {
            IXMLDOMParseError* pError = nullptr;
            BSTR bstrReason = nullptr;
            if (SUCCEEDED(pDocument->get_parseError(&pError)) && pError) {
                pError->get_reason(&bstrReason);
                pError->Release();
            }
            strText = L"refused: " + TakeString(bstrReason);
        } else {
            IXMLDOMNode* pNode = nullptr;
            BSTR bstrXPath = ::SysAllocString(pszXPath);
            // No match is reported as S_FALSE, which SUCCEEDED would accept, hence the comparison
            // with S_OK.
            if (pDocument->selectSingleNode(bstrXPath, &pNode) == S_OK && pNode) {
                BSTR bstrText = nullptr;
                pNode->get_text(&bstrText);
                strText = TakeString(bstrText);
                pNode->Release();
                bRead = true;
            } else {
                strText = L"no element there";
            }
            ::SysFreeString(bstrXPath);
        }
        pDocument->Release();
    }
    // Only a successful CoInitialize may be balanced, and S_FALSE (already initialised) counts as
    // one.
    if (SUCCEEDED(hrInit))
        ::CoUninitialize();
    return bRead;
}
