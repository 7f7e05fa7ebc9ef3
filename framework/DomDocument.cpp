/*
 * Implements a page held as a node tree: loading, the dirty check, lookups, the selection, a few
 * edit commands and framed pages. LoadText fills the tree and records its hash, against which
 * IsDirty later compares. The selection is either an element in m_pControl or a pair of points in
 * m_range, and its readers go through GetSelectionType first, because that discards an element
 * which has left the page. Selected, focused and framed nodes are held by reference and have to be
 * released on reload and on destruction. Exec routes command numbers to the private editing
 * methods.
 */
#include "framework/DomDocument.h"
#include "framework/TempBstr.h"
#include <mshtmcid.h>
#include <docobj.h>
#include <algorithm>
#include "framework/DomNodeList.h"
#include "framework/HtmlRefCounted.h"
#include "framework/DomParser.h"
#include "framework/DomSerializer.h"
#include "framework/DomSourceText.h"
#include "framework/DomStyleSheet.h"
#include "framework/DomTags.h"
#include "framework/DomFrameBrowser.h"
#include "framework/HtmlRef.h"
#include "framework/LocalPage.h"

static_assert(sizeof(CDomDocument) <= CDomNodeStore::kLargest, "a document lives in the node store");

CDomDocument::CDomDocument() : CDomNode(kindDocument)
{
    LoadText("", 0);
}

CDomDocument::~CDomDocument()
{
    ReleaseFrames();
    if (m_pControl)
        m_pControl->Release();
    if (m_pFocus)
        m_pFocus->Release();
}

// Whatever refers to the old page goes before the parser runs: range, selected element, focus,
// action log and frame documents. The constructor calls this with no bytes, so a new document
// already has a parsed tree and a hash.
void CDomDocument::LoadText(const char* pBytes, size_t nBytes)
{
    m_range = CDomRange();
    if (m_pControl)
        m_pControl->Release();
    m_pControl = nullptr;
    if (m_pFocus)
        m_pFocus->Release();
    m_pFocus = nullptr;
    m_actions.clear();
    ReleaseFrames();
    CDomSourceText source(pBytes, nBytes, CP_ACP);
    CDomParser::ParseDocument(source, this);
    // Taken from the parsed tree rather than from the bytes, so differences between the source and
    // the way the tree is written out don't count as changes.
    m_nLoadedHash = ContentHash();
}

BOOL CDomDocument::Load(IStream* pStream)
{
    if (!pStream)
        return FALSE;
    std::string bytes;
    char buffer[65536];
    for (;;)
    {
        ULONG nRead = 0;
        // The whole stream is gathered before LoadText, so a failed read leaves the current page
        // as it was. A success code other than S_OK, such as S_FALSE for a short read, ends the
        // loop after its bytes are kept.
        HRESULT hr = pStream->Read(buffer, sizeof buffer, &nRead);
        if (FAILED(hr))
            return FALSE;
        bytes.append(buffer, nRead);
        if (hr != S_OK || nRead == 0)
            break;
    }
    LoadText(bytes.data(), bytes.size());
    return TRUE;
}

// FNV-1a over the units: a change that keeps the hash is as likely as a random 64-bit match.
unsigned long long CDomDocument::ContentHash() const
{
    // The value carries on from one piece to the next, so it makes no difference where the
    // serializer cuts the text.
    unsigned long long nHash = 14695981039346656037ull;
    CDomSerializer::WriteInPieces(this, false, [&nHash](const wchar_t* pUnits, size_t nUnits) {
        for (size_t i = 0; i < nUnits; ++i)
            nHash = (nHash ^ static_cast<unsigned short>(pUnits[i])) * 1099511628211ull;
    });
    return nHash;
}

BOOL CDomDocument::IsDirty()
{
    // Compares content instead of keeping a flag: an edit that is taken back makes the document
    // clean again, at the price of writing out the tree on each call.
    return ContentHash() != m_nLoadedHash;
}

void CDomDocument::MarkClean()
{
    m_nLoadedHash = ContentHash();
}

BSTR CDomDocument::GetDesignMode()
{
    return NewBstr(m_strDesignMode);
}

BOOL CDomDocument::SetDesignMode(LPCWSTR pszMode)
{
    std::wstring mode = pszMode ? pszMode : L"";
    // Case is ignored but the stored spelling is fixed. Other text, "Inherit" included, is refused
    // and the mode stays as it was.
    if (_wcsicmp(mode.c_str(), L"On") == 0)
        m_strDesignMode = L"On";
    else if (_wcsicmp(mode.c_str(), L"Off") == 0)
        m_strDesignMode = L"Off";
    else
        return FALSE;
    return TRUE;
}

BSTR CDomDocument::GetTitle()
{
    std::vector<CDomNode*> titles = Elements(L"TITLE");
    std::wstring title;
    for (CDomNode* p = titles.empty() ? nullptr : titles[0]->First(); p; p = p->Next())
        title += p->Text();
    return NewBstr(title);
}

BSTR CDomDocument::GetUrl()
{
    return NewBstr(m_strUrl);
}

// The tag is compared exactly, so it has to come in upper case; "*" takes every element. The
// pointers carry no references, so a caller that lets the tree change must hold the nodes itself.
std::vector<CDomNode*> CDomDocument::Elements(const std::wstring& strTag) const
{
    std::vector<CDomNode*> nodes;
    bool all = strTag == L"*";
    for (CDomNode* p = First(); p; p = p->NextInOrder(this, false))
        if (p->IsElement() && (all || p->Tag() == strTag))
            nodes.push_back(p);
    return nodes;
}

CHtmlNodeList* CDomDocument::GetElementsByTagName(LPCWSTR pszTag)
{
    std::wstring tag = pszTag ? pszTag : L"";
    for (wchar_t& c : tag)
        if (c >= L'a' && c <= L'z')
            c -= 32;
    return new CDomNodeList(Elements(tag));
}

CHtmlNode* CDomDocument::GetElementById(LPCWSTR pszId)
{
    std::wstring id = pszId ? pszId : L"";
    for (CDomNode* p = First(); p; p = p->NextInOrder(this, false))
    {
        const std::wstring* pValue = p->IsElement() ? p->FindAttribute(L"id") : nullptr;
        if (pValue && *pValue == id)
            return Ref(p);
    }
    return nullptr;
}

// A node of another engine fails the cast, and one that lies outside this document's tree fails
// Contains; both give null.
CDomNode* CDomDocument::Own(CHtmlNode* pNode) const
{
    CDomNode* p = dynamic_cast<CDomNode*>(pNode);
    return p && Contains(p) ? p : nullptr;
}

BOOL CDomDocument::SelectElement(CHtmlNode* pElement)
{
    CDomNode* p = Own(pElement);
    if (!p || !p->IsElement() || !p->Parent())
        return FALSE;
    // The new reference is taken before the old one goes: selecting the same element again could
    // otherwise free it in between.
    p->AddRef();
    if (m_pControl)
        m_pControl->Release();
    m_pControl = p;
    // Where a caret goes once the element is removed.
    int nIndex = p->IndexInParent();
    // Start and end meet just before the element: for the third child of its parent both are
    // (parent, 2).
    m_range = CDomRange(p->Parent(), nIndex, p->Parent(), nIndex);
    return TRUE;
}

BOOL CDomDocument::SelectText(CHtmlNode* pStart, int nStartOffset, CHtmlNode* pEnd, int nEndOffset)
{
    CDomNode* pS = Own(pStart);
    CDomNode* pE = Own(pEnd);
    // Both points are checked before anything changes, so a refused call keeps the previous
    // selection.
    if (!CDomRange::IsValidPoint(pS, nStartOffset) || !CDomRange::IsValidPoint(pE, nEndOffset))
        return FALSE;
    if (m_pControl)
        m_pControl->Release();
    m_pControl = nullptr;
    m_range = CDomRange(pS, nStartOffset, pE, nEndOffset);
    return TRUE;
}

// More than a getter. The reference keeps a removed element alive, so Contains has to tell whether
// it is still on the page. If not, the range left by SelectElement takes over, and the answer
// becomes text, or none when that range has no element in this document.
int CDomDocument::GetSelectionType()
{
    if (m_pControl && Contains(m_pControl))
        return selectionControl;
    if (m_pControl)  // the selected element went away: a caret where it was
    {
        m_pControl->Release();
        m_pControl = nullptr;
    }
    CDomNode* pCommon = m_range.CommonElement();
    if (!pCommon || !Contains(pCommon))
        return selectionNone;
    return selectionText;
}

CHtmlNodeList* CDomDocument::GetSelectedElements()
{
    if (GetSelectionType() != selectionControl)
        return nullptr;
    return new CDomNodeList(std::vector<CDomNode*>(1, m_pControl));
}

CHtmlNode* CDomDocument::GetSelectionParent()
{
    return GetSelectionType() == selectionText ? Ref(m_range.CommonElement()) : nullptr;
}

BSTR CDomDocument::GetSelectionText()
{
    return GetSelectionType() == selectionText ? NewBstr(m_range.Text()) : nullptr;
}

BSTR CDomDocument::GetSelectionHTML()
{
    return GetSelectionType() == selectionText ? NewBstr(m_range.Html()) : nullptr;
}

BOOL CDomDocument::MoveSelectionStart(int nUnits)
{
    return GetSelectionType() == selectionText && m_range.MoveStart(nUnits);
}

BOOL CDomDocument::PasteHTML(LPCWSTR pszHtml)
{
    if (GetSelectionType() != selectionText)
        return FALSE;
    m_range.Replace(pszHtml);
    return TRUE;
}

std::vector<CDomNode*> CDomDocument::StyleSheets() const
{
    std::vector<CDomNode*> sheets;
    for (CDomNode* p = First(); p; p = p->NextInOrder(this, false))
    {
        if (p->Is(L"STYLE"))
            sheets.push_back(p);
        else if (p->Is(L"LINK"))
        {
            const std::wstring* pRel = p->FindAttribute(L"rel");
            // The whole rel value has to match, so "alternate stylesheet" is not counted.
            if (pRel && _wcsicmp(pRel->c_str(), L"stylesheet") == 0)
                sheets.push_back(p);
        }
    }
    return sheets;
}

int CDomDocument::GetStyleSheetCount()
{
    return static_cast<int>(StyleSheets().size());
}

// The index counts STYLE and stylesheet LINK elements together in document order. The list is
// collected anew on each call, so an index shifts when a sheet before it is added or removed.
CHtmlStyleSheet* CDomDocument::GetStyleSheet(int nIndex)
{
    std::vector<CDomNode*> sheets = StyleSheets();
    if (nIndex < 0 || nIndex >= static_cast<int>(sheets.size()))
        return nullptr;
    return new CDomStyleSheet(sheets[nIndex]);
}

DWORD CDomDocument::QueryStatus(UINT nCommand)
{
    if (nCommand == IDM_FONTSIZE && GetSelectionType() == selectionText)
        return OLECMDF_SUPPORTED | OLECMDF_ENABLED;
    if (nCommand == IDM_SELECTALL)
        return OLECMDF_SUPPORTED | OLECMDF_ENABLED;
    if (nCommand == IDM_COPY)
        return OLECMDF_SUPPORTED | (SelectedText().empty() ? 0 : OLECMDF_ENABLED);
    return 0;
}

std::wstring CDomDocument::SelectedText()
{
    BSTR bstr = GetSelectionText();
    // The length comes from the BSTR, so embedded nulls survive; SysStringLen gives 0 for the null
    // that means no text selection.
    std::wstring text(bstr ? bstr : L"", ::SysStringLen(bstr));
    ::SysFreeString(bstr);
    return text;
}

// The body's content becomes the selection.
BOOL CDomDocument::SelectAll()
{
    std::vector<CDomNode*> bodies = Elements(L"BODY");
    if (bodies.empty())
        return FALSE;
    // Offsets on an element count its children, so 0 to ChildCount spans the whole body.
    return SelectText(bodies[0], 0, bodies[0], bodies[0]->ChildCount());
}

// The selected text goes onto the clipboard as text.
BOOL CDomDocument::CopySelection()
{
    const std::wstring text = SelectedText();
    if (text.empty() || !::OpenClipboard(nullptr))
        return FALSE;
    BOOL bDone = FALSE;
    // With -1 as the length, the count includes the terminating null that CF_TEXT needs.
    const int n = ::WideCharToMultiByte(CP_ACP, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
    HGLOBAL hText = ::GlobalAlloc(GMEM_MOVEABLE, n);
    if (hText)
    {
        ::WideCharToMultiByte(CP_ACP, 0, text.c_str(), -1, (char*)::GlobalLock(hText), n, nullptr, nullptr);
        ::GlobalUnlock(hText);
        ::EmptyClipboard();
        // Once this succeeds the system owns the block, so it is freed here only on failure. The
        // block is allocated before the clipboard is emptied, so a failed allocation leaves the
        // old contents in place.
        bDone = ::SetClipboardData(CF_TEXT, hText) != nullptr;
        if (!bDone)
            ::GlobalFree(hText);
    }
    ::CloseClipboard();
    return bDone;
}

// Marks the selected text with FONT elements of that size, as the engine does.
BOOL CDomDocument::SetFontSize(const std::wstring& strSize)
{
    if (GetSelectionType() != selectionText)
        return FALSE;
    // The ends are split before the nodes are collected, because the loop below wraps whole nodes
    // and could not mark part of a text.
    m_range.SplitEnds();
    for (CDomNode* p : m_range.ContainedNodes())
    {
        if (p->Is(L"FONT"))
        {
            p->PutAttribute(L"size", strSize);
            continue;
        }
        if (p->Kind() == kindComment)
            continue;
        CDomNode* pFont = new CDomNode(kindElement, L"FONT");
        pFont->PutAttribute(L"size", strSize);
        // A block keeps its place and gets the FONT inside it, around its children, since FONT is
        // an inline element. Text and inline elements go inside a new FONT instead. A void element
        // can hold no children and is left as it is.
        if (p->IsElement() && (CDomTags::IsBlock(p->Tag()) || CDomTags::IsVoid(p->Tag())))
        {
            if (CDomTags::IsVoid(p->Tag()))
            {
                pFont->Release();
                continue;
            }
            while (p->First())
                pFont->InsertBefore(p->First(), nullptr);
            p->InsertBefore(pFont, nullptr);
        }
        else
        {
            // The FONT goes in first, while p still marks the position; then p moves into it. With
            // siblings a, p, c the result is a, FONT(p), c.
            p->Parent()->InsertBefore(pFont, p);
            pFont->InsertBefore(p, nullptr);
        }
        // The tree holds its own reference by now; this drops the one that came with new.
        pFont->Release();
    }
    return TRUE;
}

HRESULT CDomDocument::Exec(UINT nCommand, DWORD, VARIANT* pIn, VARIANT*)
{
    if (nCommand == IDM_SELECTALL)
        return SelectAll() ? S_OK : E_FAIL;
    if (nCommand == IDM_COPY)
        return CopySelection() ? S_OK : E_FAIL;
    if (nCommand == IDM_PASTE)
        return PasteIntoFocus() ? S_OK : E_FAIL;
    if (nCommand != IDM_FONTSIZE || !pIn)
        return OLECMDERR_E_NOTSUPPORTED;
    VARIANT size;
    ::VariantInit(&size);
    // Accepts a number as well as text: an integer 4 becomes "4", the form the size attribute
    // needs.
    if (FAILED(::VariantChangeType(&size, pIn, 0, VT_BSTR)))
        return E_INVALIDARG;
    BOOL bDone = SetFontSize(size.bstrVal ? size.bstrVal : L"");
    ::VariantClear(&size);
    return bDone ? S_OK : E_FAIL;
}

CHtmlNodeList* CDomDocument::GetAllElements()
{
    return new CDomNodeList(Elements(L"*"));
}

CHtmlNode* CDomDocument::GetNamedItem(LPCWSTR pszName)
{
    std::wstring name = pszName ? pszName : L"";
    for (CDomNode* p = First(); p; p = p->NextInOrder(this, false))
    {
        if (!p->IsElement())
            continue;
        const std::wstring* pId = p->FindAttribute(L"id");
        const std::wstring* pName = p->FindAttribute(L"name");
        if ((pId && *pId == name) || (pName && *pName == name))
            return Ref(p);
    }
    return nullptr;
}

namespace
{
// No script runs on the own DOM: the event object carries nothing.
class CDomEventObject : public CHtmlRefCounted<CHtmlEventObject>
{
public:
    IDispatch* GetDispatch() override { return nullptr; }
};

std::wstring ClipboardText()
{
    std::wstring text;
    if (!::OpenClipboard(nullptr))
        return text;
    if (HANDLE hText = ::GetClipboardData(CF_UNICODETEXT))
    {
        if (const wchar_t* pText = static_cast<const wchar_t*>(::GlobalLock(hText)))
        {
            // Bounded by the size of the block, since clipboard data may come without a
            // terminating null. The handle still belongs to the clipboard and must not be freed
            // here.
            text.assign(pText, wcsnlen(pText, ::GlobalSize(hText) / sizeof(wchar_t)));
            ::GlobalUnlock(hText);
        }
    }
    ::CloseClipboard();
    return text;
}
}

CHtmlEventObject* CDomDocument::CreateEventObject()
{
    return new CDomEventObject;
}

void CDomDocument::Record(const wchar_t* pszAction, CDomNode* pElement)
{
    std::wstring action = std::wstring(pszAction) + L" " + pElement->Tag();
    const std::wstring* pName = pElement->FindAttribute(L"name");
    if (!pName)
        pName = pElement->FindAttribute(L"id");
    if (pName)
        action += L" " + *pName;
    m_actions.push_back(action);
    // Other actions are just logged; "focus" also moves m_pFocus, the target of PasteIntoFocus.
    // The new reference comes first in case the same element is focused twice.
    if (std::wstring(pszAction) == L"focus")
    {
        pElement->AddRef();
        if (m_pFocus)
            m_pFocus->Release();
        m_pFocus = pElement;
    }
}

// The clipboard's text goes at the end of the focused field (a text box loses line ends).
BOOL CDomDocument::PasteIntoFocus()
{
    // The reference keeps the focused element alive after its removal from the page, so Contains
    // has to rule it out as a target.
    if (!m_pFocus || !Contains(m_pFocus) || (!m_pFocus->Is(L"INPUT") && !m_pFocus->Is(L"TEXTAREA")))
        return FALSE;
    std::wstring pasted = ClipboardText();
    if (m_pFocus->Is(L"INPUT"))
        pasted.erase(std::remove_if(pasted.begin(), pasted.end(), [](wchar_t c) { return c == L'\r' || c == L'\n'; }),
                     pasted.end());
    VARIANT value;
    if (!m_pFocus->GetProperty(L"value", &value) || value.vt != VT_BSTR)
        return FALSE;
    std::wstring text(value.bstrVal ? value.bstrVal : L"", ::SysStringLen(value.bstrVal));
    ::VariantClear(&value);
    text += pasted;
    // The clear above left the variant empty, so it can carry the joined text; the clear after
    // SetProperty frees that string.
    value.vt = VT_BSTR;
    value.bstrVal = ::SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    const BOOL bDone = m_pFocus->SetProperty(L"value", value);
    ::VariantClear(&value);
    return bDone;
}

void CDomDocument::ReleaseFrames()
{
    for (auto& frame : m_frames)
    {
        frame.first->Release();
        frame.second->Release();
    }
    m_frames.clear();
}

CDomDocument* CDomDocument::FrameDocument(CDomNode* pFrame)
{
    if (!pFrame || !pFrame->IsElementKind(elementFrame) || !Contains(pFrame))
        return nullptr;
    // A frame whose file could not be read is kept in this list too, so its empty document is
    // handed out again until LoadText clears the list.
    for (const auto& frame : m_frames)
        if (frame.first == pFrame)
        {
            frame.second->AddRef();
            return frame.second;
        }
    CDomDocument* pDocument = new CDomDocument;
    const std::wstring* pSrc = pFrame->FindAttribute(L"src");
    const std::wstring strFile = pSrc ? CLocalPage::Resolve(m_strUrl, *pSrc) : std::wstring();
    // The chain of files leading to this page stops endless nesting. When A frames B and B frames
    // A, B's document carries A in m_holderFiles, so the inner A matches a holder and stays empty.
    // Siblings are not in the chain, so two frames side by side may show the same file.
    std::vector<std::wstring> holders = m_holderFiles;
    const std::wstring strOwnFile = CLocalPage::PathOf(m_strUrl);
    if (!strOwnFile.empty())
        holders.push_back(strOwnFile);
    bool bHolder = false;
    for (const std::wstring& strHolder : holders)
        bHolder = bHolder || CLocalPage::IsSameFile(strHolder, strFile);
    std::string bytes;
    DWORD dwError = 0;
    if (!strFile.empty() && !bHolder && CLocalPage::Read(strFile, bytes, dwError))
    {
        pDocument->m_strUrl = strFile;
        pDocument->m_holderFiles = holders;
        pDocument->LoadText(bytes.data(), bytes.size());
    }
    pFrame->AddRef();
    // Two references are needed from here on: the one from new stays with m_frames, and this one
    // goes to the caller.
    pDocument->AddRef();
    m_frames.emplace_back(pFrame, pDocument);
    return pDocument;
}

BOOL CDomDocument::WalkEmbeddings(const EmbeddingVisit& visit)
{
    std::vector<CDomNode*> embeddings;
    for (CDomNode* p = First(); p; p = p->NextInOrder(this, false))
        if (p->Is(L"FRAME") || p->Is(L"IFRAME") || p->Is(L"OBJECT") || p->Is(L"EMBED") || p->Is(L"APPLET"))
            embeddings.push_back(p);
    // Held while the visits run, which may change the page.
    CHtmlRef<CHtmlNodeList> held(new CDomNodeList(embeddings));
    for (CDomNode* pEmbedding : embeddings)
    {
        CDomDocument* pDocument = FrameDocument(pEmbedding);
        // FrameDocument gives null for OBJECT, EMBED and APPLET, so visit still runs for them,
        // with a null browser.
        IWebBrowser2* pBrowser = pDocument ? CDomFrameBrowser::Create(pDocument) : nullptr;
        if (pDocument)
            pDocument->Release();
        const BOOL bStop = visit(pBrowser);
        if (pBrowser)
            pBrowser->Release();
        if (bStop)
            break;
    }
    return TRUE;
}
