// The members of CHtmlCtrl that only the element automation uses.
#include <docobj.h>
#include <algorithm>
#include <mshtmdid.h>
#include "editors/HtmlCtrl.h"
#include "framework/DomDocument.h"
#include "framework/DomSerializer.h"
#include "framework/HtmlEngineDocument.h"
#include "framework/HtmlRef.h"
#include "framework/MemoryException.h"
#include "app/Translator.h"
#include "model/NoteStatistics.h"
#include "unreferenced/DHTMLEventSink.h"
#include "unreferenced/ElementActions.h"
#include "unreferenced/ElementLookup.h"

namespace
{
// The command that ExecFormsCommand answers itself instead of passing it to the page.
const DWORD kAnsweredHere = 40;
}

HRESULT CHtmlCtrl::ExecFormsCommand(DWORD nCommand, VARIANT* pIn, VARIANT* pOut)
{
    // Succeeds with a true value even when no page document is available. The output is optional,
    // but it must be an initialised VARIANT because it is cleared before being written.
    if (nCommand == kAnsweredHere)
    {
        if (pOut)
        {
            ::VariantClear(pOut);
            pOut->vt = VT_BOOL;
            pOut->boolVal = VARIANT_TRUE;
        }
        return S_OK;
    }
    CHtmlRef<CHtmlEngineDocument> page(GetPageDocument());
    return page ? page->Exec(nCommand, OLECMDEXECOPT_DONTPROMPTUSER, pIn, pOut) : E_FAIL;
}

namespace
{
// Opens a cell and its bold text; whoever uses it has to append the text and then "</b></td>".
const char kCell[] = "<td class=td1 bgcolor=#f0f0ff width=10%>&nbsp;&nbsp;&nbsp;<b>";

CString ReportHead()
{
    // PageHead begins the HTML page, which AppendElementsReport closes after the last row.
    CString strHead = CNoteStatistics::PageHead();
    strHead += "<br><br><h5> <b>" + TranslateText("Elements List") + "</b> </h5>";
    strHead += "<p><table width=90%><tr><td class=td1 bgcolor=#f0f0ff width=10%><b>" + TranslateText("NUMBER") +
               "</b></td>";
    for (const char* pszHeading : {"TAG", "ID", "INNERTEXT", "WIDTH"})
        strHead += kCell + TranslateText(pszHeading) + "</b></td>";
    return strHead + kCell + TranslateText("HEIGHT") + "</b></td></tr></table>";
}

CString ReportRow(int nNumber, CHtmlNode* pElement)
{
    CString strRow;
    // The doubled percent sign yields "90%". The one inside kCell needs no doubling, because kCell
    // is inserted as an argument and not read as a format.
    strRow.Format("<p><table width=90%%>%s%d</b></td>", kCell, nNumber);
    BSTR tag = pElement->GetTagName();
    BSTR text = pElement->GetInnerText();
    // Copies the texts before the two strings, which this function owns, are freed.
    const CString strTexts[] = {ElementText(tag), TextProperty(pElement, L"id"), ElementText(text)};
    ::SysFreeString(tag);
    ::SysFreeString(text);
    // Page text may contain markup, which unescaped would become part of the report. The two sizes
    // below are added as they are.
    for (const CString& strText : strTexts)
        strRow += kCell + HtmlEscaped(strText) + "</b></td>";
    // The zeros stay in the report when an element does not yield a size.
    CString strWidth = "0", strHeight = "0";
    GetTextProperty(pElement, L"offsetWidth", strWidth);
    GetTextProperty(pElement, L"offsetHeight", strHeight);
    return strRow + kCell + strWidth + "</b></td>" + kCell + strHeight + "</b></td></tr></table>";
}
}

void CHtmlCtrl::AppendElementsReport(CString& strHtml, IWebBrowser2* pBrowser)
{
    strHtml += ReportHead();
    std::vector<CHtmlRef<CHtmlNode>> elements;
    if (!GetElementsOfKind(this, CHtmlNode::elementAny, nullptr, pBrowser, elements))
        return;
    // Numbers start at 0 and run over elements of every kind, so they differ from the per-kind
    // numbers that GetNthElement takes.
    for (int n = 0; n < static_cast<int>(elements.size()); ++n)
        strHtml += ReportRow(n, elements[n].Get());
    strHtml += "</body></html>";
}

// Hooks a new sink to the element's HTMLElementEvents2 connection point. FALSE when the element is
// null, offers no such point or refuses the connection; the local interface references are
// released in each case.
BOOL CHtmlCtrl::AttachEventSink(IDispatch* pElement)
{
    IConnectionPointContainer* pContainer = nullptr;
    if (!pElement || FAILED(pElement->QueryInterface(IID_IConnectionPointContainer,
                                                     reinterpret_cast<void**>(&pContainer))))
        return FALSE;
    IConnectionPoint* pPoint = nullptr;
    if (FAILED(pContainer->FindConnectionPoint(DIID_HTMLElementEvents2, &pPoint)) || !pPoint)
    {
        pContainer->Release();
        return FALSE;
    }
    CDHTMLEventSink* pSink = new CDHTMLEventSink;
    const BOOL bConnected = pSink->Connect(pPoint);
    pPoint->Release();
    pContainer->Release();
    // A sink that did not connect is in no list, so it is deleted here; m_arrEventSinks receives
    // connected ones alone.
    if (!bConnected)
    {
        delete pSink;
        return FALSE;
    }
    m_arrEventSinks.push_back(pSink);
    return TRUE;
}

void CHtmlCtrl::AttachEventSinksToAll()
{
    // Each failed step sets its pointer to null, so the later steps are skipped and each reference
    // is still released once.
    IDispatch* pDocument = GetHtmlDocument();
    IHTMLDocument2* pDocument2 = nullptr;
    if (pDocument && FAILED(pDocument->QueryInterface(IID_IHTMLDocument2, reinterpret_cast<void**>(&pDocument2))))
        pDocument2 = nullptr;
    if (pDocument)
        pDocument->Release();
    IHTMLElementCollection* pAll = nullptr;
    if (pDocument2 && FAILED(pDocument2->get_all(&pAll)))
        pAll = nullptr;
    if (pDocument2)
        pDocument2->Release();
    // Stays 0 without a collection, which keeps the loop from using a null pAll.
    long nLength = 0;
    if (pAll && FAILED(pAll->get_length(&nLength)))
        nLength = 0;
    for (long i = 0; i < nLength; ++i)
    {
        VARIANT index;
        index.vt = VT_UINT;
        index.uintVal = static_cast<UINT>(i);
        IDispatch* pItem = nullptr;
        IHTMLElement* pElement = nullptr;
        // The element interface serves as a test of the item and is released unused. The null
        // check covers a call that succeeds without delivering an item.
        if (SUCCEEDED(pAll->item(index, index, &pItem)) && pItem &&
            SUCCEEDED(pItem->QueryInterface(IID_IHTMLElement, reinterpret_cast<void**>(&pElement))))
        {
            // The result is ignored so that one element refusing a sink does not stop the rest.
            AttachEventSink(pItem);
            pElement->Release();
        }
        if (pItem)
            pItem->Release();
    }
    if (pAll)
        pAll->Release();
}

namespace
{
// Takes over the string: it is copied and freed, and the caller must not use it again. GetCookie
// may pass null.
CString TakeText(BSTR bstr)
{
    const CString strText = ElementText(bstr);
    ::SysFreeString(bstr);
    return strText;
}

CHtmlNode* PageBody(CHtmlCtrl* pCtrl)
{
    return GetNthElement(pCtrl, CHtmlNode::elementBody, nullptr, 0, nullptr);
}

BOOL SetBodyNumber(CHtmlCtrl* pCtrl, LPCWSTR pszProperty, int nPixels)
{
    CHtmlRef<CHtmlNode> body(PageBody(pCtrl));
    VARIANT value;
    value.vt = VT_I4;
    value.lVal = nPixels;
    return body && body->SetProperty(pszProperty, value);
}
}

CString CHtmlCtrl::GetTitle() const
{
    CHtmlRef<CHtmlEngineDocument> page(GetPageDocument());
    return page ? TakeText(page->GetTitle()) : CString();
}

CString CHtmlCtrl::GetSelectionText(BOOL bHtml) const
{
    CHtmlRef<CHtmlEngineDocument> page(GetPageDocument());
    // A selected image or other control, like no selection at all, gives an empty text.
    if (!page || page->GetSelectionType() != CHtmlEngineDocument::selectionText)
        return CString();
    return TakeText(bHtml ? page->GetSelectionHTML() : page->GetSelectionText());
}

CSize CHtmlCtrl::GetPageSize() const
{
    // The lookup takes a non-const control; the cast is for that call, and the body is merely
    // read.
    CHtmlRef<CHtmlNode> body(PageBody(const_cast<CHtmlCtrl*>(this)));
    VARIANT width, height;
    // The order matters: the variants hold no valid type until both reads have succeeded. A size
    // of (-1, -1) reports failure.
    if (!body || !body->GetProperty(L"scrollWidth", &width) || !body->GetProperty(L"scrollHeight", &height) ||
        width.vt != VT_I4 || height.vt != VT_I4)
        return CSize(-1, -1);
    // Takes 16 off both directions, so a scroll width of 816 is returned as 800.
    return CSize(width.lVal - 16, height.lVal - 16);
}

BOOL CHtmlCtrl::SetScrollTop(int nPixels)
{
    return SetBodyNumber(this, L"scrollTop", nPixels);
}

BOOL CHtmlCtrl::SetScrollLeft(int nPixels)
{
    return SetBodyNumber(this, L"scrollLeft", nPixels);
}

namespace
{
// The rectangle of the parent's child of that id, in the parent's client coordinates; the child is destroyed.
BOOL TakePlaceholder(UINT nID, CWnd* pParent, CRect& rect)
{
    CWnd placeholder;
    if (!pParent || !placeholder.SubclassDlgItem(nID, pParent))
        return FALSE;
    // The rectangle has to be read while the window still exists, and converted because a child
    // window is created in its parent's client coordinates.
    placeholder.GetWindowRect(&rect);
    pParent->ScreenToClient(&rect);
    placeholder.DestroyWindow();
    return TRUE;
}
}

BOOL CHtmlCtrl::CreateFromStatic(UINT nID, CWnd* pParent)
{
    CRect rect;
    // The placeholder is gone even if Create then fails, so a second call with the same id finds
    // nothing and returns FALSE.
    return TakePlaceholder(nID, pParent, rect) &&
           Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, rect, pParent, nID, nullptr, TRUE, TRUE);
}

BOOL CHtmlCtrl::CreateFromStaticPlain(UINT nID, CWnd* pParent)
{
    CRect rect;
    return TakePlaceholder(nID, pParent, rect) &&
           CreatePlain(nullptr, nullptr, WS_CHILD | WS_VISIBLE, rect, pParent, nID, nullptr);
}

namespace
{
IHTMLDocument2* BrowserDocument(const CHtmlCtrl* pCtrl)
{
    // The caller must release the returned document; null means there was none or it lacks
    // IHTMLDocument2.
    IDispatch* pDocument = pCtrl->GetHtmlDocument();
    IHTMLDocument2* pDocument2 = nullptr;
    if (pDocument && FAILED(pDocument->QueryInterface(IID_IHTMLDocument2, reinterpret_cast<void**>(&pDocument2))))
        pDocument2 = nullptr;
    if (pDocument)
        pDocument->Release();
    return pDocument2;
}

BSTR NewBstr(const char* lpszText)
{
    // Throws instead of returning null, so callers can use the string unchecked but have to free
    // it.
    BSTR bstr = ::SysAllocString(ElementWideText(lpszText).c_str());
    if (!bstr)
        AfxThrowMemoryException();
    return bstr;
}
}

CString CHtmlCtrl::GetCookie() const
{
    IHTMLDocument2* pDocument = BrowserDocument(this);
    BSTR cookie = nullptr;
    if (pDocument && FAILED(pDocument->get_cookie(&cookie)))
        cookie = nullptr;
    if (pDocument)
        pDocument->Release();
    return TakeText(cookie);
}

BOOL CHtmlCtrl::SetCookie(const char* lpszCookie)
{
    IHTMLDocument2* pDocument = BrowserDocument(this);
    if (!pDocument)
        return FALSE;
    BSTR cookie = NewBstr(lpszCookie);
    const BOOL bSet = SUCCEEDED(pDocument->put_cookie(cookie));
    ::SysFreeString(cookie);
    pDocument->Release();
    return bSet;
}

BOOL CHtmlCtrl::GetScriptDispatch(IDispatch** ppScript) const
{
    IHTMLDocument2* pDocument = BrowserDocument(this);
    *ppScript = nullptr;
    // The output is null in each failing case. After TRUE the caller owns the reference and must
    // release it.
    const BOOL bRead = pDocument && SUCCEEDED(pDocument->get_Script(ppScript)) && *ppScript;
    if (pDocument)
        pDocument->Release();
    return bRead;
}

BOOL CHtmlCtrl::GetScripts(IHTMLElementCollection** ppScripts) const
{
    IHTMLDocument2* pDocument = BrowserDocument(this);
    *ppScripts = nullptr;
    const BOOL bRead = pDocument && SUCCEEDED(pDocument->get_scripts(ppScripts)) && *ppScripts;
    if (pDocument)
        pDocument->Release();
    return bRead;
}

VARIANT CHtmlCtrl::CallScriptFunction(const char* lpszFunction, const CStringArray& arguments)
{
    VARIANT result;
    ::VariantInit(&result);
    // This false is the answer when there is no script object, no such function or a failed call,
    // so it looks the same as a function returning false. The caller clears the returned VARIANT.
    result.vt = VT_BOOL;
    result.boolVal = VARIANT_FALSE;
    IDispatch* pScript = nullptr;
    if (!GetScriptDispatch(&pScript))
        return result;
    std::wstring name = ElementWideText(lpszFunction);
    LPOLESTR pszName = &name[0];
    DISPID dispid = DISPID_UNKNOWN;
    if (SUCCEEDED(pScript->GetIDsOfNames(IID_NULL, &pszName, 1, LOCALE_SYSTEM_DEFAULT, &dispid)))
    {
        // The last argument first, as the dispatch convention has it.
        const int nCount = static_cast<int>(arguments.GetSize());
        std::vector<VARIANT> values(nCount);
        for (int i = 0; i < nCount; ++i)
        {
            // With three arguments, the first goes to slot 2 and the last to slot 0. They are
            // passed as strings, so a script receives "5" and not the number 5.
            values[nCount - 1 - i].vt = VT_BSTR;
            values[nCount - 1 - i].bstrVal = NewBstr(arguments[i]);
        }
        DISPPARAMS parameters = {values.data(), nullptr, static_cast<UINT>(nCount), 0};
        VARIANT answer;
        ::VariantInit(&answer);
        if (SUCCEEDED(pScript->Invoke(dispid, IID_NULL, 0, DISPATCH_METHOD, &parameters, &answer, nullptr, nullptr)))
        {
            ::VariantClear(&result);
            // A plain copy that moves ownership of the answer, which is why answer is not cleared
            // afterwards.
            result = answer;
        }
        for (VARIANT& value : values)
            ::VariantClear(&value);
    }
    pScript->Release();
    return result;
}

namespace
{
bool HasLoneSurrogate(const std::wstring& text)
{
    for (size_t i = 0; i < text.size(); ++i)
    {
        // A high unit followed by a low one is a valid pair and is skipped whole: D83D DE00
        // passes, while D83D alone or a leading DE00 makes the result true.
        const bool bHigh = text[i] >= 0xD800 && text[i] <= 0xDBFF;
        if (bHigh && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF)
            ++i;
        else if (bHigh || (text[i] >= 0xDC00 && text[i] <= 0xDFFF))
            return true;
    }
    return false;
}

// The page's text as the file's bytes: ASCII as it is; a text holding other characters (a
// script's or a style's, written as read) in UTF-8 behind its mark, or in UTF-16 behind its
// mark when it holds a lone surrogate, which UTF-8 cannot carry.
std::string PageBytes(const std::wstring& html)
{
    // Narrowing loses nothing when each unit is below 0x80. An empty page takes this way too and
    // gives no bytes.
    if (std::all_of(html.begin(), html.end(), [](wchar_t c) { return c < 0x80; }))
        return std::string(html.begin(), html.end());
    if (HasLoneSurrogate(html))
    {
        std::string bytes("\xFF\xFE");
        for (wchar_t c : html)
        {
            // Low byte first, as the FF FE mark announces: 0x20AC is written as AC 20.
            bytes += static_cast<char>(c & 0xFF);
            bytes += static_cast<char>(c >> 8);
        }
        return bytes;
    }
    const int nUnits = static_cast<int>(html.size());
    // The first call measures, the second writes behind the three bytes of the mark. With an
    // explicit length no terminator is counted: a lone é needs 2 bytes, giving 5 in total.
    const int n = ::WideCharToMultiByte(CP_UTF8, 0, html.data(), nUnits, nullptr, 0, nullptr, nullptr);
    std::string bytes("\xEF\xBB\xBF");
    bytes.resize(3 + n);
    ::WideCharToMultiByte(CP_UTF8, 0, html.data(), nUnits, &bytes[3], n, nullptr, nullptr);
    return bytes;
}

// The own page's HTML into the file: written to a new file of its own beside it first, so a
// failed save leaves the file as it was and no other file is touched.
BOOL SaveOwnPage(CDomDocument* pPage, const char* lpszPath)
{
    std::wstring html;
    CDomSerializer::Write(pPage, false, html);
    const std::string bytes = PageBytes(html);
    CString strFolder = lpszPath;
    // Takes the later of the two separators, as a path may mix them; -1 from both means a bare
    // file name and so the current folder. The separator is kept, so a file in the root does not
    // end up with an empty folder.
    const int nSlash = std::max(strFolder.ReverseFind('\\'), strFolder.ReverseFind('/'));
    strFolder = nSlash >= 0 ? strFolder.Left(nSlash + 1) : CString(".");
    char szTemporary[MAX_PATH];
    // The same folder keeps the final move within one volume, which it needs because copying is
    // not allowed in its flags. The call itself creates the file, hence TRUNCATE_EXISTING below.
    if (!::GetTempFileNameA(strFolder, "vlm", 0, szTemporary))
        return FALSE;
    HANDLE hFile = ::CreateFileA(szTemporary, GENERIC_WRITE, 0, nullptr, TRUNCATE_EXISTING, FILE_ATTRIBUTE_NORMAL,
                                 nullptr);
    DWORD nWritten = 0;
    BOOL bSaved = hFile != INVALID_HANDLE_VALUE &&
                  ::WriteFile(hFile, bytes.data(), static_cast<DWORD>(bytes.size()), &nWritten, nullptr) &&
                  nWritten == bytes.size();
    // CloseHandle stands first so that it runs even after a failed write. The file was opened
    // without sharing and must be closed before it can be moved.
    if (hFile != INVALID_HANDLE_VALUE)
        bSaved = ::CloseHandle(hFile) && bSaved;
    bSaved = bSaved && ::MoveFileExA(szTemporary, lpszPath, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    if (!bSaved)
        ::DeleteFileA(szTemporary);
    return bSaved;
}
}

BOOL CHtmlCtrl::SavePageAs(const char* lpszPath)
{
    if (!GetBrowser())
    {
        CHtmlRef<CHtmlEngineDocument> page(GetPageDocument());
        // Gives null for a missing page or another document class, and the save then answers
        // FALSE.
        CDomDocument* pOwnPage = dynamic_cast<CDomDocument*>(page.Get());
        return pOwnPage && lpszPath && *lpszPath && SaveOwnPage(pOwnPage, lpszPath);
    }
    IDispatch* pDocument = GetHtmlDocument();
    const BOOL bSaved = SaveDocumentAs(pDocument, lpszPath);
    if (pDocument)
        pDocument->Release();
    return bSaved;
}

BOOL CHtmlCtrl::SaveDocumentAs(IDispatch* pDocument, const char* lpszPath)
{
    IPersistFile* pFile = nullptr;
    if (!pDocument || FAILED(pDocument->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&pFile))) || !pFile)
        return FALSE;
    // FALSE makes this a copy: the document does not adopt the new path as its current file.
    const HRESULT hr = pFile->Save(ElementWideText(lpszPath).c_str(), FALSE);
    pFile->Release();
    return SUCCEEDED(hr);
}

HRESULT CHtmlCtrl::Refresh()
{
    if (IWebBrowser2* pBrowser = GetBrowser())
        return pBrowser->Refresh();
    CHtmlRef<CHtmlEngineDocument> page(GetPageDocument());
    if (!page)
        return E_FAIL;
    // The own display reads its page again from where it came; a page that cannot be read
    // again (its file gone, an address it cannot show) stays as it is.
    const CString strUrl = TakeText(page->GetUrl());
    std::string bytes;
    CString strError;
    // A trial read whose bytes are not used; Navigate2 does the loading once the page has proved
    // readable.
    if (!ReadLocalPage(strUrl, bytes, strError))
        return E_FAIL;
    Navigate2(strUrl);
    return S_OK;
}

HRESULT CHtmlCtrl::ReloadWithDownloadOptions()
{
    IOleControl* pControl = nullptr;
    if (GetBrowser() && SUCCEEDED(GetBrowser()->QueryInterface(IID_IOleControl, reinterpret_cast<void**>(&pControl))))
    {
        // Makes the browser ask its host again for the download flags, so it must come before the
        // refresh that is to use them. Without a browser the refresh runs alone.
        pControl->OnAmbientPropertyChange(DISPID_AMBIENT_DLCONTROL);
        pControl->Release();
    }
    return Refresh();
}
