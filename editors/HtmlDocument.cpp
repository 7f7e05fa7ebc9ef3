/*
 * Wraps one engine document for the HTML editor: loading and reading markup, finding elements,
 * editing at the selection and keeping font sizes in pixels. Most calls test for a valid document
 * first and give an empty or false result without one. Edits at the selection go through the
 * pasting methods, while pixel font sizes run as a command of the editor's own beside the
 * engine's. The default font size is cached and must be dropped whenever the document or its style
 * rules change.
 */
#include "editors/HtmlDocument.h"
#include <mshtmcid.h>
#include <docobj.h>
#include <vector>
#include "editors/HtmlImg.h"
#include "editors/HtmlStreamReader.h"

namespace
{
// Tags passed over on the way up from the selection, so text in a B inside a FONT still finds that
// FONT.
const char kFontSkipList[] = "<A><B><U><I><EM><STRONG><NOBR>";

// Takes over the string and frees it, so the caller must not use it afterwards. Null reads as off.
bool IsOn(BSTR mode)
{
    bool on = mode && _wcsicmp(mode, L"On") == 0;
    ::SysFreeString(mode);
    return on;
}

// A value written into HTML text: markup characters become references.
CString EscapeValue(const char* psz)
{
    CString text;
    for (; psz && *psz; ++psz)
    {
        switch (*psz)
        {
        case '&': text += "&amp;"; break;
        case '"': text += "&quot;"; break;
        case '<': text += "&lt;"; break;
        case '>': text += "&gt;"; break;
        default: text += *psz;
        }
    }
    return text;
}
}

// The cached font size belongs to the former document, so it is reset to -1, meaning not yet
// known. The owner may be null; loading then goes on without progress tracking.
void CHtmlEditor::cHtmlDocument::Attach(CHtmlEngineDocument* pDocument, CHtmlEditor* pOwner)
{
    m_document.Reset(pDocument);
    m_node = NodeRef(pDocument ? pDocument->GetNode() : nullptr);
    m_pOwner = pOwner;
    m_nDefaultFontSize = -1;
}

BOOL CHtmlEditor::cHtmlDocument::IsDesignMode() const
{
    return IsValid() && IsOn(m_document->GetDesignMode());
}

BOOL CHtmlEditor::cHtmlDocument::SetDesignMode(BOOL bOn)
{
    return IsValid() && m_document->SetDesignMode(bOn ? L"On" : L"Off");
}

BOOL CHtmlEditor::cHtmlDocument::IsDirty() const
{
    return IsValid() && m_document->IsDirty();
}

void CHtmlEditor::cHtmlDocument::Focus()
{
    if (IsValid())
        m_document->Focus();
}

CString CHtmlEditor::cHtmlDocument::GetTitle() const
{
    return IsValid() ? BstrToEntities(m_document->GetTitle()) : CString();
}

CString CHtmlEditor::cHtmlDocument::GetUrl() const
{
    return IsValid() ? BstrToEntities(m_document->GetUrl()) : CString();
}

DWORD CHtmlEditor::cHtmlDocument::QueryStatus(UINT nCommand) const
{
    return IsValid() ? m_document->QueryStatus(nCommand) : 0;
}

BOOL CHtmlEditor::cHtmlDocument::ExecCommand(UINT nCommand, const VARIANT* pValue, BOOL bUserInterface)
{
    if (!IsValid())
        return FALSE;
    // This command never reaches the engine. It needs a VT_I4 value, and a missing value or
    // another type gives FALSE.
    if (nCommand == cmdFontSizePixels)
        return pValue && pValue->vt == VT_I4 && SetFontSizePixels(pValue->lVal);
    DWORD nOption = bUserInterface ? OLECMDEXECOPT_DODEFAULT : OLECMDEXECOPT_DONTPROMPTUSER;
    return m_document->Exec(nCommand, nOption, const_cast<VARIANT*>(pValue), nullptr) >= 0;
}

BOOL CHtmlEditor::cHtmlDocument::QueryCommandValue(UINT nCommand, VARIANT* pValue)
{
    if (!IsValid())
        return FALSE;
    // The answer is always a VT_I4 in pixels. VariantInit does not free earlier contents, so the
    // caller passes a variant that owns nothing.
    if (nCommand == cmdFontSizePixels)
    {
        ::VariantInit(pValue);
        pValue->vt = VT_I4;
        pValue->lVal = GetFontSizeAtSelection();
        return TRUE;
    }
    return m_document->Exec(nCommand, OLECMDEXECOPT_DODEFAULT, nullptr, pValue) >= 0;
}

BOOL CHtmlEditor::cHtmlDocument::SetHTML(const CString& strText)
{
    if (!IsValid())
        return FALSE;
    cStreamReader* pReader = cStreamReader::Create();
    pReader->SetString(strText);
    BOOL bLoaded = m_document->Load(pReader);
    pReader->Release();
    // The owner is marked as loading and keeps a copy of the text while its ready poll runs.
    if (m_pOwner)
    {
        m_pOwner->m_bPageLoading = TRUE;
        m_pOwner->m_strPageLoading = strText;
        m_pOwner->StartReadyPoll();
    }
    return bLoaded;
}

CString CHtmlEditor::cHtmlDocument::GetDocumentHTML() const
{
    cHtmlElement html = GetHtmlElement();
    return html.IsValid() ? html.GetOuterHTML() : CString();
}

int CHtmlEditor::cHtmlDocument::GetElementsByTagName(const char* pszTag, CHtmlRef<CHtmlNodeList>& elements) const
{
    // Reset replaces whatever list the caller's reference held, and a null list counts as 0
    // elements.
    elements.Reset(IsValid() ? m_document->GetElementsByTagName(Wide(pszTag).c_str()) : nullptr);
    return elements ? elements->GetLength() : 0;
}

CHtmlEditor::cHtmlElement CHtmlEditor::cHtmlDocument::GetElementById(const char* pszId) const
{
    return cHtmlElement(NodeRef(IsValid() ? m_document->GetElementById(Wide(pszId).c_str()) : nullptr));
}

CHtmlEditor::cHtmlElement CHtmlEditor::cHtmlDocument::FirstElement(const char* pszTag) const
{
    CHtmlRef<CHtmlNodeList> elements;
    return GetElementsByTagName(pszTag, elements) > 0 ? CollectionItem(elements.Get(), 0) : cHtmlElement();
}

CHtmlEditor::cHtmlElement CHtmlEditor::cHtmlDocument::GetHtmlElement() const
{
    return FirstElement("HTML");
}

CHtmlEditor::cHtmlElement CHtmlEditor::cHtmlDocument::GetHead() const
{
    return FirstElement("HEAD");
}

// A missing BODY is made only with bCreate, and only under an existing HTML element. An empty BODY
// is given a DIV in either case, so even a plain lookup can change the document.
CHtmlEditor::cHtmlElement CHtmlEditor::cHtmlDocument::GetBody(BOOL bCreate)
{
    cHtmlElement body = FirstElement("BODY");
    if (!body.IsValid() && bCreate)
    {
        cHtmlElement html = GetHtmlElement();
        if (html.IsValid())
            body = html.CreateChild("BODY");
    }
    if (body.IsValid() && body.IsEmpty())
        body.SetInnerHTML("<DIV></DIV>");
    return body;
}

void CHtmlEditor::cHtmlDocument::AbsolutizeImageSources()
{
    // A blank page has no address of its own to resolve relative image sources against.
    if (!IsValid() || GetUrl() == "about:blank")
        return;
    CHtmlRef<CHtmlNodeList> images;
    for (int i = 0, n = GetElementsByTagName("IMG", images); i < n; ++i)
    {
        cHtmlImg image(CollectionItem(images.Get(), i).GetRef());
        if (image.IsValid())
            image.SetSrc(image.GetHref());
    }
}

// For selected controls the answer is the first one, for text it is the element around the
// selection. Without a selection it is an invalid element, which callers must test for.
CHtmlEditor::cHtmlElement CHtmlEditor::cHtmlDocument::GetSelectedElement(BOOL bCaretAllowed) const
{
    if (!IsValid())
        return cHtmlElement();
    switch (m_document->GetSelectionType())
    {
    case CHtmlEngineDocument::selectionControl:
    {
        CHtmlRef<CHtmlNodeList> selected(m_document->GetSelectedElements());
        return CollectionItem(selected.Get(), 0);
    }
    case CHtmlEngineDocument::selectionText:
        // A text selection with no text is a mere caret, which counts only when the caller allows
        // it.
        if (!bCaretAllowed && BstrToEntities(m_document->GetSelectionText()).IsEmpty())
            return cHtmlElement();
        return cHtmlElement(NodeRef(m_document->GetSelectionParent()));
    default:
        return cHtmlElement();
    }
}

BOOL CHtmlEditor::cHtmlDocument::PasteHTML(const char* pszHtml)
{
    if (!IsValid())
        return FALSE;
    // Selected controls are removed first, so the new markup replaces them. The selection type is
    // then asked again, because the removal changes the selection and pasting needs a text
    // selection.
    if (m_document->GetSelectionType() == CHtmlEngineDocument::selectionControl)
    {
        CHtmlRef<CHtmlNodeList> selected(m_document->GetSelectedElements());
        for (int i = 0, n = selected ? selected->GetLength() : 0; i < n; ++i)
            CollectionItem(selected.Get(), i).RemoveWithContent();
    }
    if (m_document->GetSelectionType() != CHtmlEngineDocument::selectionText)
        return FALSE;
    return m_document->PasteHTML(Wide(pszHtml).c_str());
}

BOOL CHtmlEditor::cHtmlDocument::WrapSelection(const char* pszOpening, const char* pszClosing)
{
    if (!IsValid() || m_document->GetSelectionType() != CHtmlEngineDocument::selectionText)
        return FALSE;
    // Selected markup goes through ExtractInnerHTML for Div before it is set between the two texts
    // and pasted back. An empty selection returns FALSE and leaves the document alone.
    CString html = BstrToEntities(m_document->GetSelectionHTML());
    if (html.IsEmpty())
        return FALSE;
    return m_document->PasteHTML(Wide(pszOpening + ExtractInnerHTML(html, "Div") + pszClosing).c_str());
}

BOOL CHtmlEditor::cHtmlDocument::InsertTable(int nRows, int nColumns)
{
    if (nRows <= 0 || nColumns <= 0)
        return FALSE;
    return PasteHTML(TableHTML(nRows, nColumns));
}

// The row is built once and repeated: 2 rows and 3 columns give one text of three cells, added
// twice. Each cell holds a non-breaking space, so it is not empty.
CString CHtmlEditor::cHtmlDocument::TableHTML(int nRows, int nColumns)
{
    CString row = "<TR>";
    for (int c = 0; c < nColumns; ++c)
        row += "<TD><DIV>&nbsp;</DIV></TD>";
    row += "</TR>";
    CString html = "<TABLE border=1 cellpadding=3>";
    for (int r = 0; r < nRows; ++r)
        html += row;
    html += "</TABLE>";
    return html;
}

BOOL CHtmlEditor::cHtmlDocument::InsertImage(const char* pszAddress)
{
    CString html;
    // The address stands inside a quoted attribute, so it is escaped to keep a quote in it from
    // ending the value early.
    html.Format("<img src=\"%s\" border=0 hspace=3 vspace=3>", EscapeValue(pszAddress));
    return PasteHTML(html);
}

// Finds the first style sheet without an address, that is, one written in the page itself. If
// there is none, a STYLE element is added to the head and the search runs again. It gives up after
// the third search, with two elements added, so the loop always ends.
CHtmlEditor::cHtmlStyleSheet CHtmlEditor::cHtmlDocument::GetDocumentStyleSheet()
{
    if (!IsValid())
        return cHtmlStyleSheet();
    for (int nAdded = 0;; ++nAdded)
    {
        for (int i = 0, n = m_document->GetStyleSheetCount(); i < n; ++i)
        {
            CHtmlRef<CHtmlStyleSheet> sheet(m_document->GetStyleSheet(i));
            if (sheet && BstrToEntities(sheet->GetHref()).IsEmpty())
                return cHtmlStyleSheet(sheet);
        }
        cHtmlElement head = GetHead();
        if (nAdded == 2 || !head.IsValid())
            return cHtmlStyleSheet();
        head.CreateChild("STYLE");
    }
}

BOOL CHtmlEditor::cHtmlDocument::SetCssRule(int nIndex, const char* pszSelector, const char* pszValue)
{
    // The new rule may set the font size of BODY, so the cached default is worked out again on
    // next use.
    m_nDefaultFontSize = -1;
    cHtmlStyleSheet sheet = GetDocumentStyleSheet();
    return sheet.IsValid() && sheet.SetRule(nIndex, pszSelector, pszValue);
}

// Sizes below 4 pixels count as unknown, which covers both the -1 of an empty cache and a missing
// rule; 16 is used then. The style sheet lookup may add a STYLE element, so asking for the size
// can change the document.
int CHtmlEditor::cHtmlDocument::GetDefaultFontSize()
{
    if (m_nDefaultFontSize >= 4)
        return m_nDefaultFontSize;
    cHtmlStyleSheet sheet = GetDocumentStyleSheet();
    cHtmlStyle body = sheet.IsValid() ? sheet.FindRuleStyle("BODY") : cHtmlStyle();
    int nPixels = CssLengthToPixels(body.GetProperty(cHtmlStyle::propFontSize));
    m_nDefaultFontSize = nPixels < 4 ? 16 : nPixels;
    return m_nDefaultFontSize;
}

// Climbs from the selection through FONT elements, passing over the tags in the skip list. A CSS
// size wins over the Size attribute, and a FONT with neither sends the search on to its parent.
// Any other element ends the climb with the default size.
int CHtmlEditor::cHtmlDocument::GetFontSizeAtSelection()
{
    static const int kSizes[] = {10, 14, 16, 18, 24, 32, 48};
    for (cHtmlElement e = GetSelectedElement(TRUE);; e = e.GetParent())
    {
        e = e.SkipAncestorsIn(kFontSkipList);
        if (!e.IsValid() || e.GetTagName() != "FONT")
            return GetDefaultFontSize();
        int nPixels = CssLengthToPixels(e.GetStyle().GetProperty(cHtmlStyle::propFontSize));
        if (nPixels != 0)
            return nPixels;
        int nSize = atoi(e.GetAttribute("Size"));
        // Size 5 gives kSizes[4], which is 24 pixels; values outside 1 to 7 are passed over.
        if (nSize >= 1 && nSize <= 7)
            return kSizes[nSize - 1];
    }
}

// The engine's font command takes sizes 1 to 7, not pixels. So size 7 is applied first, which lets
// the engine split and wrap the selection in FONT elements, and their Size attributes are then
// exchanged for a CSS size such as 20px.
BOOL CHtmlEditor::cHtmlDocument::SetFontSizePixels(int nPixels)
{
    VARIANT size;
    size.vt = VT_BSTR;
    size.bstrVal = ::SysAllocString(L"7");
    BOOL bDone = ExecCommand(IDM_FONTSIZE, &size, TRUE);
    ::VariantClear(&size);
    if (!bDone)
        return FALSE;
    // Looked up only after the command, since that may have changed the elements around the
    // selection.
    cHtmlElement e = GetSelectedElement(TRUE).SkipAncestorsIn(kFontSkipList);
    if (!e.IsValid())
        return FALSE;
    CString text;
    text.Format("%upx", static_cast<unsigned>(nPixels));
    ReplaceFontSizeAttributes(e, text);
    return TRUE;
}

// The element and its descendants, in index order, with a stack of their own.
void CHtmlEditor::cHtmlDocument::ReplaceFontSizeAttributes(const cHtmlElement& element, const char* pszSize)
{
    std::vector<cHtmlElement> pending(1, element);
    while (!pending.empty())
    {
        cHtmlElement e = pending.back();
        pending.pop_back();
        // FONT elements without a Size attribute stay as they are; any Size value is replaced, not
        // only 7.
        if (e.GetTagName() == "FONT" && !e.GetAttribute("Size").IsEmpty())
        {
            e.RemoveAttribute("Size");
            e.GetStyle().SetProperty(cHtmlStyle::propFontSize, pszSize);
        }
        CHtmlRef<CHtmlNodeList> children;
        // Children are pushed last to first, so that pop_back takes them in order: A, B, C go in
        // as C, B, A and A comes out next.
        for (int i = e.GetChildren(children) - 1; i >= 0; --i)
            pending.push_back(CollectionItem(children.Get(), i));
    }
}
