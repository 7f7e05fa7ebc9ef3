/*
 * Runs a rich edit control as a document view: formatting toggles, clipboard state, wrapping,
 * printing, text and RTF transfer, and embedded objects. The window itself is the control, so the
 * methods work by sending it messages and the text and formats live there. Streaming passes
 * through callbacks that read from or write to a memory buffer. The control owns the embedded
 * objects, while the document holds a client item for each; SyncClientItems brings the items in
 * line with the text, and OnObjectDeleted removes one as its object goes.
 */
#include "framework/RichEditView.h"
#include "framework/CmdUI.h"
#include "framework/DC.h"
#include "framework/RichEditCntrItem.h"
#include "framework/RichEditDoc.h"
#include "framework/RichEditOleCallback.h"
#include "framework/RtfTableParagraphs.h"

#include <richole.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

IMPLEMENT_DYNAMIC(CRichEditView, CView)

BEGIN_MESSAGE_MAP(CRichEditView, CView)
    ON_WM_CREATE()
    ON_MESSAGE(kSyncItemsMessage, OnSyncItems)
    ON_WM_LBUTTONDBLCLK()
    ON_WM_LBUTTONDOWN()
    ON_COMMAND(ID_EDIT_UNDO_CMD, OnEditUndo)
    ON_COMMAND(ID_EDIT_REDO_CMD, OnEditRedo)
    ON_COMMAND(ID_EDIT_CUT_CMD, OnEditCut)
    ON_COMMAND(ID_EDIT_COPY_CMD, OnEditCopy)
    ON_COMMAND(ID_EDIT_PASTE_CMD, OnEditPaste)
    ON_COMMAND(ID_EDIT_CLEAR_CMD, OnEditClear)
    ON_COMMAND(ID_EDIT_SELECT_ALL_CMD, OnEditSelectAll)
    ON_UPDATE_COMMAND_UI(ID_EDIT_UNDO_CMD, OnUpdateEditUndo)
    ON_UPDATE_COMMAND_UI(ID_EDIT_REDO_CMD, OnUpdateEditRedo)
    ON_UPDATE_COMMAND_UI(ID_EDIT_CUT_CMD, OnUpdateNeedSelWritable)
    ON_UPDATE_COMMAND_UI(ID_EDIT_COPY_CMD, OnUpdateNeedSel)
    ON_UPDATE_COMMAND_UI(ID_EDIT_PASTE_CMD, OnUpdateEditPaste)
    ON_UPDATE_COMMAND_UI(ID_EDIT_CLEAR_CMD, OnUpdateNeedSelWritable)
    ON_UPDATE_COMMAND_UI(ID_EDIT_SELECT_ALL_CMD, OnUpdateNeedText)
END_MESSAGE_MAP()

namespace
{
const char* const kRichEditClass = "RICHEDIT50W";

// The unread rest of a text being streamed in. The text is not owned and must outlive the stream.
struct StringSource
{
    const char* pNext;
    LONG nLeft;
    void (*pfnBetweenReads)(void*);
    void* pContext;
};

// The control calls this until a read yields 0 bytes. With 10000 bytes and requests of 4096, the
// reads give 4096, 4096, 1808 and then 0. The hook runs before each read, the final empty one
// included.
DWORD CALLBACK ReadFromString(DWORD_PTR dwCookie, LPBYTE pbBuff, LONG cb, LONG* pcb)
{
    auto* pSource = reinterpret_cast<StringSource*>(dwCookie);
    if (pSource->pfnBetweenReads)
        pSource->pfnBetweenReads(pSource->pContext);
    LONG n = pSource->nLeft < cb ? pSource->nLeft : cb;
    memcpy(pbBuff, pSource->pNext, n);
    pSource->pNext += n;
    pSource->nLeft -= n;
    *pcb = n;
    return 0;
}

// A growing buffer from realloc; StreamOut frees it. The length counts bytes in use, without a
// terminator.
struct StringSink
{
    char* pData;
    int nLength;
    int nCapacity;
};

DWORD CALLBACK WriteToString(DWORD_PTR dwCookie, LPBYTE pbBuff, LONG cb, LONG* pcb)
{
    auto* pSink = reinterpret_cast<StringSink*>(dwCookie);
    if (pSink->nLength + cb > pSink->nCapacity)
    {
        // Doubling keeps the number of reallocations low on long texts. A first chunk of 5000
        // bytes starts at 4096 and grows to 8192 before anything is copied.
        int nCapacity = pSink->nCapacity ? pSink->nCapacity * 2 : 4096;
        while (nCapacity < pSink->nLength + cb)
            nCapacity *= 2;
        char* pData = static_cast<char*>(realloc(pSink->pData, nCapacity));
        // A failed realloc leaves the old block as it was, and the sink still points to it, so
        // StreamOut can free it.
        if (!pData)
            return 1;  // ends the stream
        pSink->pData = pData;
        pSink->nCapacity = nCapacity;
    }
    memcpy(pSink->pData + pSink->nLength, pbBuff, cb);
    pSink->nLength += cb;
    *pcb = cb;
    return 0;
}

// The bytes written, and how many NULs end them so far.
struct LengthSink
{
    ULONGLONG nLength;
    ULONGLONG nTrailingNuls;
};

DWORD CALLBACK CountLength(DWORD_PTR dwCookie, LPBYTE pbBuff, LONG cb, LONG* pcb)
{
    auto* pSink = reinterpret_cast<LengthSink*>(dwCookie);
    // Any other byte resets the count, so only NULs at the very end remain counted. The count
    // carries over from one chunk to the next, as the closing NULs may be split between two.
    for (LONG i = 0; i < cb; ++i)
        pSink->nTrailingNuls = pbBuff[i] ? 0 : pSink->nTrailingNuls + 1;
    pSink->nLength += cb;
    *pcb = cb;
    return 0;
}
}

// Wrap mode 1 wraps at the window edge, as WrapChanged shows. The bullet indent ends up in
// dxOffset, which is in twips, so 360 is a quarter of an inch.
CRichEditView::CRichEditView()
    : m_nWordWrap(1), m_sizePaper(12240, 15840), m_rectMargin(1800, 1440, 1800, 1440), m_nBulletIndent(360),
      m_nPasteType(0)
{
}

CRichEditView::~CRichEditView()
{
    // Detach comes before Release because the control may still hold a reference; a later callback
    // then finds no view instead of a destroyed one.
    if (m_pOleCallback) {
        static_cast<CRichEditOleCallback*>(m_pOleCallback)->Detach();
        m_pOleCallback->Release();
    }
    if (m_hTargetDC)
        ::DeleteDC(m_hTargetDC);
}

int CRichEditView::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CView::OnCreate(lpcs) == -1)
        return -1;
    // The new object's count of 1 is the view's own reference, given up in the destructor; the
    // control adds its own when it takes the callback.
    m_pOleCallback = new CRichEditOleCallback(this);
    SendMessage(EM_SETOLECALLBACK, 0, (LPARAM)m_pOleCallback);
    return 0;
}

// ---- character and paragraph toggles ----

void CRichEditView::OnCharEffect(DWORD dwMask, DWORD dwEffect)
{
    CHARFORMAT2A cf = GetCharFormatSelection();
    // The format read back serves only to learn the present state. Narrowing the mask to one
    // effect leaves the rest of the formatting alone: if bold is on, dwEffects becomes 0 under the
    // bold mask and only bold is cleared.
    cf.dwMask = dwMask;
    cf.dwEffects = (cf.dwEffects & dwEffect) ? 0 : dwEffect;
    long nStart = 0, nEnd = 0;
    GetSel(nStart, nEnd);
    // With just a caret, the change applies to the word it stands in.
    SendMessage(EM_SETCHARFORMAT, nStart == nEnd ? SCF_SELECTION | SCF_WORD : SCF_SELECTION, (LPARAM)&cf);
}

void CRichEditView::OnUpdateCharEffect(CCmdUI* pCmdUI, DWORD dwMask, DWORD dwEffect)
{
    CHARFORMAT2A cf = GetCharFormatSelection();
    pCmdUI->Enable(TRUE);  // the view runs it, whatever another view's update left
    // The control clears the mask bit of an attribute that varies over the selection, so a
    // half-bold selection shows 2, the indeterminate mark; otherwise it is 1 or 0.
    pCmdUI->SetCheck((cf.dwMask & dwMask) == dwMask ? ((cf.dwEffects & dwEffect) ? 1 : 0) : 2);
}

void CRichEditView::OnParaAlign(WORD wAlign)
{
    PARAFORMAT2 pf = {};
    pf.cbSize = sizeof(pf);
    pf.dwMask = PFM_ALIGNMENT;
    pf.wAlignment = wAlign;
    SetParaFormat(pf);
}

void CRichEditView::OnUpdateParaAlign(CCmdUI* pCmdUI, WORD wAlign)
{
    PARAFORMAT2 pf = GetParaFormatSelection();
    pCmdUI->Enable(TRUE);
    // Paragraphs with different alignments leave the mask bit clear, which shows as indeterminate
    // for every alignment button.
    pCmdUI->SetCheck((pf.dwMask & PFM_ALIGNMENT) ? pf.wAlignment == wAlign : 2);
}

void CRichEditView::OnBullet()
{
    PARAFORMAT2 pf = GetParaFormatSelection();
    // Mixed paragraphs count as not bulleted, so the first use gives them all bullets and the next
    // removes them.
    BOOL bOn = (pf.dwMask & PFM_NUMBERING) && pf.wNumbering == PFN_BULLET;
    pf.dwMask = PFM_NUMBERING | PFM_STARTINDENT | PFM_OFFSET;
    if (bOn) {
        pf.wNumbering = 0;
        pf.dxStartIndent = 0;
        pf.dxOffset = 0;
    } else {
        pf.wNumbering = PFN_BULLET;
        // The hanging indent is set only where there is none. An offset of 0 becomes
        // m_nBulletIndent; an offset of 720 stays, and the mask is cut down so that no indent is
        // written at all.
        if (pf.dxOffset == 0)
            pf.dxOffset = m_nBulletIndent;
        else
            pf.dwMask = PFM_NUMBERING;
    }
    SetParaFormat(pf);
}

void CRichEditView::OnUpdateBullet(CCmdUI* pCmdUI)
{
    PARAFORMAT2 pf = GetParaFormatSelection();
    pCmdUI->Enable(TRUE);
    pCmdUI->SetCheck((pf.dwMask & PFM_NUMBERING) ? pf.wNumbering == PFN_BULLET : 2);
}

void CRichEditView::OnColorPick(COLORREF clr)
{
    CHARFORMAT2A cf = {};
    cf.cbSize = sizeof(cf);
    cf.dwMask = CFM_COLOR;
    cf.crTextColor = clr;
    SetCharFormat(cf);
}

void CRichEditView::OnColorDefault()
{
    CHARFORMAT2A cf = {};
    cf.cbSize = sizeof(cf);
    cf.dwMask = CFM_COLOR;
    // The automatic colour is an effect and overrides crTextColor, so the text follows the
    // system's window text colour.
    cf.dwEffects = CFE_AUTOCOLOR;
    SetCharFormat(cf);
}

// ---- clipboard and wrapping ----

BOOL CRichEditView::CanPaste() const
{
    return (BOOL)SendMessage(EM_CANPASTE, 0) != FALSE;
}

void CRichEditView::PasteSpecial(UINT nClipFormat, DWORD dvAspect, HMETAFILE hMF)
{
    REPASTESPECIAL reps = { dvAspect, (DWORD_PTR)hMF };
    SendMessage(EM_PASTESPECIAL, nClipFormat, (LPARAM)&reps);
}

void CRichEditView::WrapChanged()
{
    if (!m_hWnd)
        return;
    // The control reads the last argument as a line width: 1 turns wrapping off and 0 wraps at the
    // window. Other modes wrap at the print width, measured on a device context that is made once
    // and kept, since the control goes on using it.
    if (m_nWordWrap == 0) {
        SendMessage(EM_SETTARGETDEVICE, 0, 1);
    } else if (m_nWordWrap == 1) {
        SendMessage(EM_SETTARGETDEVICE, 0, 0);
    } else {
        if (!m_hTargetDC)
            m_hTargetDC = ::CreateCompatibleDC(nullptr);
        SendMessage(EM_SETTARGETDEVICE, (WPARAM)m_hTargetDC, GetPrintWidth());
    }
}

long CRichEditView::SendFormatRange(CDC* pDC, const RECT& rectPage, RECT& rectLayout, long nStart, long nStop,
                                    BOOL bDisplay)
{
    FORMATRANGE fr = {};
    // Output goes to one device while line breaks are measured on the other, so a preview on
    // screen can break lines as the printer does.
    fr.hdc = pDC->m_hDC;
    fr.hdcTarget = pDC->m_hAttribDC;
    fr.rc = rectLayout;
    fr.rcPage = rectPage;
    fr.chrg.cpMin = nStart;
    fr.chrg.cpMax = nStop;
    const long nNext = (long)SendMessage(EM_FORMATRANGE, bDisplay, (LPARAM)&fr);
    // The control shrinks the rectangle to what it filled, and the caller gets that back. The
    // result is the first position that did not fit, where the next page starts.
    rectLayout = fr.rc;
    return nNext;
}

long CRichEditView::PrintInsideRect(CDC* pDC, RECT& rectLayout, long nStart, long nStop, BOOL bOutput)
{
    // The copy is needed because rectLayout is both the input and the place for the area used.
    const RECT rectPage = rectLayout;
    const long nNext = SendFormatRange(pDC, rectPage, rectLayout, nStart, nStop, bOutput);
    SendMessage(EM_FORMATRANGE, FALSE, 0);  // the control drops what it kept of the layout
    return nNext;
}

void CRichEditView::SyncClientItems()
{
    CRichEditDoc* pDoc = DYNAMIC_DOWNCAST(CRichEditDoc, GetDocument());
    IRichEditOle* pRichEditOle = nullptr;
    if (!pDoc || !m_hWnd || !SendMessage(EM_GETOLEINTERFACE, 0, (LPARAM)&pRichEditOle) || !pRichEditOle)
        return;
    // The items that still have an object in the text. An object already known keeps its item, and
    // with it the item's state; a new one gets an item made from the control's record.
    std::vector<COleClientItem*> inText;
    const LONG nObjects = pRichEditOle->GetObjectCount();
    for (LONG i = 0; i < nObjects; ++i) {
        REOBJECT reo = {};
        reo.cbStruct = sizeof reo;
        if (FAILED(pRichEditOle->GetObject(i, &reo, REO_GETOBJ_ALL_INTERFACES)))
            continue;
        if (reo.poleobj)
            inText.push_back(pDoc->LookupItem(reo.poleobj) ? pDoc->LookupItem(reo.poleobj) : pDoc->CreateClientItem(&reo));
        // GetObject hands over a reference to each interface it returns, so these are released
        // once the item has been found or made.
        for (IUnknown* p : { (IUnknown*)reo.poleobj, (IUnknown*)reo.pstg, (IUnknown*)reo.polesite })
            if (p)
                p->Release();
    }
    pRichEditOle->Release();
    // Items whose object has left the text are deleted. The position moves on before the delete,
    // so the walk does not depend on the deleted item.
    for (POSITION pos = pDoc->GetStartPosition(); pos;) {
        COleClientItem* pItem = pDoc->GetNextClientItem(pos);
        if (std::find(inText.begin(), inText.end(), pItem) == inText.end())
            delete pItem;
    }
}

LRESULT CRichEditView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The control handles the message first, because an object active in place can follow only
    // once the text has its new scroll position, size or zoom.
    const LRESULT result = CView::WindowProc(message, wParam, lParam);
    switch (message) {
    case WM_VSCROLL:
    case WM_HSCROLL:
    case WM_MOUSEWHEEL:
    case WM_SIZE:
    case WM_KEYDOWN:
    case EM_LINESCROLL:
    case EM_SCROLL:
    case EM_SCROLLCARET:
    case EM_SETSCROLLPOS:
    case EM_SETZOOM:
        FollowInPlaceItem();
        break;
    default:
        break;
    }
    return result;
}

void CRichEditView::DeactivateInPlaceItem()
{
    // An object can be active through the control or through its client item, so both ways are
    // closed. The interface obtained from the control carries a reference that is released here.
    if (IRichEditOle* pRichEditOle = GetRichEditOle()) {
        pRichEditOle->InPlaceDeactivate();
        pRichEditOle->Release();
    }
    COleDocument* pDoc = DYNAMIC_DOWNCAST(COleDocument, GetDocument());
    if (COleClientItem* pItem = m_hWnd ? COleClientItem::GetInPlaceActiveItem(pDoc, m_hWnd) : nullptr)
        pItem->Deactivate();
}

void CRichEditView::ReleaseClientItems()
{
    // An active object must leave the window before its item is destroyed.
    DeactivateInPlaceItem();
    CRichEditDoc* pDoc = DYNAMIC_DOWNCAST(CRichEditDoc, GetDocument());
    for (POSITION pos = pDoc ? pDoc->GetStartPosition() : nullptr; pos;)
        delete pDoc->GetNextClientItem(pos);
}

void CRichEditView::OnObjectDeleted(IOleObject* pObject)
{
    CRichEditDoc* pDoc = DYNAMIC_DOWNCAST(CRichEditDoc, GetDocument());
    // An object without an item gives a null pointer, for which delete does nothing.
    if (pDoc)
        delete pDoc->LookupItem(pObject);
}

HRESULT CRichEditView::QueryAcceptData(IDataObject*, CLIPFORMAT*, DWORD, BOOL, HGLOBAL)
{
    // Accepts the data with the format left as the control chose it; a derived view can refuse or
    // pick another.
    return S_OK;
}

HMENU CRichEditView::GetContextMenu(WORD, IUnknown*, CHARRANGE*)
{
    return nullptr;
}

CHARFORMAT2A CRichEditView::GetCharFormatSelection() const
{
    CHARFORMAT2A cf = {};
    cf.cbSize = sizeof(cf);
    SendMessage(EM_GETCHARFORMAT, SCF_SELECTION, (LPARAM)&cf);
    return cf;
}

void CRichEditView::SetCharFormat(const CHARFORMAT2A& cf)
{
    SendMessage(EM_SETCHARFORMAT, SCF_SELECTION, (LPARAM)&cf);
}

PARAFORMAT2 CRichEditView::GetParaFormatSelection() const
{
    // On return, dwMask tells which attributes are the same throughout the selection; callers test
    // it before trusting a value.
    PARAFORMAT2 pf = {};
    pf.cbSize = sizeof(pf);
    SendMessage(EM_GETPARAFORMAT, 0, (LPARAM)&pf);
    return pf;
}

void CRichEditView::SetParaFormat(const PARAFORMAT2& pf)
{
    SendMessage(EM_SETPARAFORMAT, 0, (LPARAM)&pf);
}

BOOL CRichEditView::PreCreateWindow(CREATESTRUCT& cs)
{
    // The class named next is registered by this library, so the load must come before the window
    // is made.
    AfxInitRichEdit5();
    cs.lpszClass = kRichEditClass;
    // ES_NOHIDESEL keeps the selection visible while the focus is elsewhere, such as in a dialog
    // or toolbar.
    cs.style |= WS_VSCROLL | WS_HSCROLL | ES_MULTILINE | ES_AUTOVSCROLL | ES_AUTOHSCROLL | ES_NOHIDESEL
                | ES_WANTRETURN;
    return CView::PreCreateWindow(cs);
}

void CRichEditView::OnInitialUpdate()
{
    // The wrap mode may have been set before the window existed, when WrapChanged does nothing, so
    // it is applied here.
    WrapChanged();
}

CString CRichEditView::GetText() const
{
    // The length is asked for with the same code page and line ends as the text itself. For a, a
    // paragraph break and b it is 4 bytes, as the break becomes CR LF; the buffer then takes 5
    // with the terminator.
    GETTEXTLENGTHEX gtl = { GTL_NUMBYTES | GTL_PRECISE | GTL_USECRLF, CP_ACP };
    int nBytes = (int)SendMessage(EM_GETTEXTLENGTHEX, (WPARAM)&gtl);
    CString strText;
    if (nBytes <= 0)
        return strText;
    GETTEXTEX gt = {};
    gt.cb = nBytes + 1;
    gt.flags = GT_USECRLF;
    gt.codepage = CP_ACP;
    char* p = strText.GetBuffer(nBytes + 1);
    int nGot = (int)SendMessage(EM_GETTEXTEX, (WPARAM)&gt, (LPARAM)p);
    strText.ReleaseBuffer(nGot < 0 ? 0 : nGot);
    return strText;
}

void CRichEditView::SetText(const CString& strText)
{
    // ST_DEFAULT replaces the whole text and clears the undo history.
    SETTEXTEX st = { ST_DEFAULT, CP_ACP };
    SendMessage(EM_SETTEXTEX, (WPARAM)&st, (LPARAM)(const char*)strText);
}

void CRichEditView::StreamIn(const CString& strText, int nFormat, void (*pfnBetweenReads)(void*), void* pContext)
{
    // tables stored without their paragraph marks come back as tables
    const CString strIn = (nFormat & SF_RTF) ? MarkTableParagraphs(strText) : strText;
    // The source points into strIn, a local that lasts until the stream ends, because SendMessage
    // returns only after the last read.
    StringSource source = { (const char*)strIn, strIn.GetLength(), pfnBetweenReads, pContext };
    EDITSTREAM es = { (DWORD_PTR)&source, 0, &ReadFromString };
    SendMessage(EM_STREAMIN, nFormat, (LPARAM)&es);
}

CString CRichEditView::StreamOut(int nFormat) const
{
    StringSink sink = { nullptr, 0, 0 };
    EDITSTREAM es = { (DWORD_PTR)&sink, 0, &WriteToString };
    SendMessage(EM_STREAMOUT, nFormat, (LPARAM)&es);
    // the control ends RTF with a NUL after the closing brace: no part of the text
    while (sink.nLength > 0 && sink.pData[sink.nLength - 1] == '\0')
        --sink.nLength;
    CString strText;
    if (sink.nLength > 0)
    {
        // The bytes are copied by length, so the buffer needs no terminator of its own.
        memcpy(strText.GetBuffer(sink.nLength), sink.pData, sink.nLength);
        strText.ReleaseBuffer(sink.nLength);
    }
    free(sink.pData);
    // the tables written go out in a form that reads back as tables
    return (nFormat & SF_RTF) ? MarkTableParagraphs(strText) : strText;
}

ULONGLONG CRichEditView::GetStreamOutLength(int nFormat) const
{
    LengthSink sink = { 0, 0 };
    EDITSTREAM es = { (DWORD_PTR)&sink, 0, &CountLength };
    SendMessage(EM_STREAMOUT, nFormat, (LPARAM)&es);
    // Matches the trimming in StreamOut without storing the text: a stream of 101 bytes ending in
    // one NUL counts as 100. It measures what the control writes, before any table marking.
    return sink.nLength - sink.nTrailingNuls;
}

void CRichEditView::GetSel(long& nStart, long& nEnd) const
{
    CHARRANGE cr = { 0, 0 };
    SendMessage(EM_EXGETSEL, 0, (LPARAM)&cr);
    nStart = cr.cpMin;
    nEnd = cr.cpMax;
}

void CRichEditView::SetSel(long nStart, long nEnd)
{
    CHARRANGE cr = { nStart, nEnd };
    SendMessage(EM_EXSETSEL, 0, (LPARAM)&cr);
}

CString CRichEditView::GetSelText() const
{
    long nStart = 0, nEnd = 0;
    GetSel(nStart, nEnd);
    CString strText;
    if (nEnd <= nStart)
        return strText;
    GETTEXTEX gt = {};
    // Three selected positions give 14 bytes. The size must cover the terminator, and
    // ReleaseBuffer then cuts the string to what was really written.
    int nBytes = (nEnd - nStart) * 4 + 2;  // room for CR LF pairs of two-byte characters
    gt.cb = nBytes;
    gt.flags = GT_SELECTION | GT_USECRLF;
    gt.codepage = CP_ACP;
    char* p = strText.GetBuffer(nBytes);
    int nGot = (int)SendMessage(EM_GETTEXTEX, (WPARAM)&gt, (LPARAM)p);
    strText.ReleaseBuffer(nGot < 0 ? 0 : nGot);
    return strText;
}

CString CRichEditView::GetTextRange(long nFirst, long nLast) const
{
    return CRichEditCtrl::GetTextRange(m_hWnd, nFirst, nLast);
}

BOOL CRichEditView::HasSelection() const
{
    long nStart = 0, nEnd = 0;
    GetSel(nStart, nEnd);
    // A caret has equal ends, so it does not count as a selection.
    return nStart != nEnd;
}

void CRichEditView::OnUpdateEditUndo(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(SendMessage(EM_CANUNDO) != 0);
}

void CRichEditView::OnUpdateEditRedo(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(SendMessage(EM_CANREDO) != 0);
}

void CRichEditView::OnUpdateNeedSel(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(HasSelection());
}

void CRichEditView::OnUpdateNeedSelWritable(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(HasSelection() && !IsReadOnly());
}

void CRichEditView::OnUpdateEditPaste(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(!IsReadOnly() && CanPaste());
}

void CRichEditView::OnUpdateNeedText(CCmdUI* pCmdUI)
{
    // Select All has nothing to act on in an empty text.
    pCmdUI->Enable(GetWindowTextLength() != 0);
}
