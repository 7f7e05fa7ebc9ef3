/*
 * Presents a range of characters from the rich-text view as an OLE server item. OnDraw and
 * OnGetExtent share OnDrawEx, which lays the range out in twips through the view and converts the
 * size to HIMETRIC, with or without drawing. The view is taken from g_pActiveView, so drawing and
 * measuring fail when that is no rich-text view.
 */
#include "unreferenced/EmbeddedItem.h"
#include "editors/DisplayIC.h"
#include "framework/Archive.h"
#include "framework/OleException.h"
#include "framework/OleServerDoc.h"
#include "mainwnd/NoteViews.h"
#include "richtext/ForRTF.h"
#include "richtext/RTFView.h"

#include <vector>

IMPLEMENT_DYNAMIC(CEmbeddedItem, COleServerItem)

CEmbeddedItem::CEmbeddedItem(COleServerDoc* pServerDoc, int nBeg, int nEnd)
    : COleServerItem(pServerDoc, TRUE), m_nBeg(nBeg), m_nEnd(nEnd)
{
}

CEmbeddedItem::~CEmbeddedItem()
{
    SetRichDataObject(nullptr);
}

void CEmbeddedItem::SetRichDataObject(LPDATAOBJECT lpDataObject)
{
    // The new object gains its reference before the old one loses its own, so setting the same
    // object again cannot destroy it.
    if (lpDataObject)
        lpDataObject->AddRef();
    if (m_lpRichDataObj)
        m_lpRichDataObj->Release();
    m_lpRichDataObj = lpDataObject;
}

CRTFView* CEmbeddedItem::GetView() const
{
    COleServerDoc* pDoc = GetDocument();
    if (!pDoc || !pDoc->GetFirstViewPosition() || !g_pActiveView)
        return nullptr;
    return DYNAMIC_DOWNCAST(CRTFView, g_pActiveView);
}

void CEmbeddedItem::Serialize(CArchive& ar)
{
    if (!m_lpRichDataObj || ar.IsLoading()) {  // the data is only ever written
        if (GetDocument())
            GetDocument()->Serialize(ar);
        return;
    }
    FORMATETC format = { static_cast<CLIPFORMAT>(g_cfRTF), nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL };
    STGMEDIUM medium = {};
    const HRESULT hr = m_lpRichDataObj->GetData(&format, &medium);
    if (FAILED(hr))
        AfxThrowOleException(hr);
    // The medium has to be freed before the throw, as nothing else would release it.
    if (medium.tymed != TYMED_HGLOBAL) {
        ::ReleaseStgMedium(&medium);
        AfxThrowOleException(DV_E_TYMED);
    }
    const SIZE_T nSize = ::GlobalSize(medium.hGlobal);
    const BYTE* pBytes = static_cast<const BYTE*>(::GlobalLock(medium.hGlobal));
    // The bytes are copied so that the lock and the medium are already gone if the archive throws
    // while writing. A failed lock gives an empty block.
    const std::vector<BYTE> bytes(pBytes, pBytes ? pBytes + nSize : pBytes);
    ::GlobalUnlock(medium.hGlobal);
    ::ReleaseStgMedium(&medium);
    ar.Write(bytes.data(), static_cast<UINT>(bytes.size()));
}

int CEmbeddedItem::LayoutWidth(CRTFView* pView, int nPixelsPerInch)
{
    if (pView->m_nWordWrap == 0)
        return kBottomless;
    if (pView->m_nWordWrap == 2)
        return pView->GetPrintWidth();
    CRect rectClient;
    pView->GetClientRect(&rectClient);
    // At 96 pixels per inch, a client area 415 pixels wide gives 400 * 1440 / 96 = 6000 twips.
    return MulDiv(rectClient.Width() - 15, 1440, nPixelsPerInch);
}

BOOL CEmbeddedItem::OnDrawEx(CDC* pDC, CSize& rSize, BOOL bOutput)
{
    CRTFView* pView = GetView();
    if (!pView)
        return FALSE;
    CDisplayIC display;
    const int nPixelsPerInch = display.GetDeviceCaps(LOGPIXELSX);
    CRect rect(0, 0, LayoutWidth(pView, nPixelsPerInch), kBottomless);
    pDC->SetBkMode(TRANSPARENT);
    // This pass only measures; an empty range skips it and takes the fallback size below.
    const long nLaidOut = m_nEnd > m_nBeg ? pView->PrintInsideRect(pDC, rect, m_nBeg, m_nEnd, FALSE) : m_nBeg;
    if (nLaidOut <= m_nBeg || rect.Height() <= 0)  // nothing of the range was laid out
        rect = CRect(0, 0, kEmptyWidth, kEmptyHeight);
    // Three pixels of room in twips: 3 * 15 = 45 at 96 pixels per inch.
    rect.bottom += 3 * (1440 / nPixelsPerInch);
    if (bOutput)
        pView->PrintInsideRect(pDC, rect, m_nBeg, m_nEnd, TRUE);
    if (pView->GetStyle() & WS_HSCROLL)
        rect.bottom += 1;
    // An empty range at 96 pixels per inch, without a horizontal scroll bar, measures 5760 by 286
    // twips, which gives 10160 by 504.
    rSize = CSize(MulDiv(rect.Width(), 2540, 1440), MulDiv(rect.Height(), 2540, 1440));
    return TRUE;
}

BOOL CEmbeddedItem::OnDraw(CDC* pDC, CSize& rSize)
{
    return OnDrawEx(pDC, rSize, TRUE);
}

BOOL CEmbeddedItem::OnGetExtent(DVASPECT nDrawAspect, CSize& rSize)
{
    if (nDrawAspect != DVASPECT_CONTENT)
        return COleServerItem::OnGetExtent(nDrawAspect, rSize);
    // No device context is passed in for measuring, so the display's serves for the layout.
    CDisplayIC screen;
    return OnDrawEx(&screen, rSize, FALSE);
}
