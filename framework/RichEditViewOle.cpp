// The rich-edit view's OLE object commands: insert, paste special, properties and verbs.
#include "framework/RichEditView.h"
#include "framework/CmdUI.h"
#include "framework/OleInsertDialog.h"
#include "framework/OlePasteSpecialDialog.h"
#include "framework/OlePropertiesDialog.h"
#include "framework/RichEditCntrItem.h"
#include "framework/RichEditDoc.h"
#include "framework/WinApp.h"

#include <richole.h>

namespace
{
void ReportInBox(const CString& strText)
{
    AfxMessageBox(strText, MB_ICONEXCLAMATION);
}

// Null entries are skipped, so a caller can list each pointer it might hold, including those an
// earlier failure left unset.
void ReleaseAll(std::initializer_list<IUnknown*> objects)
{
    for (IUnknown* p : objects)
        if (p)
            p->Release();
}

// The size the text gives the object at character nCp (HIMETRIC); none when no object is there.
SIZEL ObjectSizeAt(IRichEditOle* pRichEditOle, long nCp)
{
    // A null interface counts as zero objects, so the loop is skipped and the empty size is
    // returned.
    for (LONG i = 0, n = pRichEditOle ? pRichEditOle->GetObjectCount() : 0; i < n; ++i) {
        REOBJECT reo = {};
        reo.cbStruct = sizeof reo;
        // Asked for without interfaces, the control adds no references to the REOBJECT, so there
        // is nothing to release here.
        if (SUCCEEDED(pRichEditOle->GetObject(i, &reo, REO_GETOBJ_NO_INTERFACES)) && reo.cp == nCp)
            return reo.sizel;
    }
    // ItemRect takes a zero size as the sign to ask the item for its own extent.
    return SIZEL{};
}

// What an embedded file adds to stored rich text: its bytes, at two hex digits each.
ULONGLONG StoredFileBytes(const char* pszPath)
{
    WIN32_FILE_ATTRIBUTE_DATA data = {};
    if (!::GetFileAttributesExA(pszPath, GetFileExInfoStandard, &data))
        return 0;
    // The high half is widened to 64 bits before the shift, since shifting a 32-bit value by 32 is
    // undefined. A file of 1,000 bytes counts as 2,000; one whose attributes cannot be read counts
    // as 0.
    return 2 * ((static_cast<ULONGLONG>(data.nFileSizeHigh) << 32) | data.nFileSizeLow);
}

const char kObjectFailure[] =
    "The object could not be created: its program is not registered or failed to start (0x%08lX).";
const char kLinkFailure[] = "The link could not be made: its source is not there or cannot be linked (0x%08lX).";

// pszFormat must hold exactly one conversion taking an unsigned long: %lu for a dialog's error
// number, %08lX for an HRESULT.
CString Formatted(const char* pszFormat, unsigned long nCode)
{
    CString strText;
    strText.Format(pszFormat, nCode);
    return strText;
}
}

// The pointer is static, so replacing it changes the report for every view at once.
void (*CRichEditView::s_pfnReportOleFailure)(const CString&) = ReportInBox;

IRichEditOle* CRichEditView::GetRichEditOle() const
{
    IRichEditOle* pRichEditOle = nullptr;
    if (!m_hWnd || !SendMessage(EM_GETOLEINTERFACE, 0, (LPARAM)&pRichEditOle))
        return nullptr;
    return pRichEditOle;
}

COleClientItem* CRichEditView::GetSelectedItem()
{
    CRichEditDoc* pDoc = DYNAMIC_DOWNCAST(CRichEditDoc, GetDocument());
    long nStart = 0, nEnd = 0;
    GetSel(nStart, nEnd);
    // An object takes up one character position, so only a selection of exactly one can be an
    // object: 7 to 8 goes on to the search, while 7 to 9 or a bare caret at 7 gives NULL. A single
    // selected letter passes here but matches no object's position below.
    if (!pDoc || nEnd != nStart + 1)
        return nullptr;
    IRichEditOle* pRichEditOle = GetRichEditOle();
    if (!pRichEditOle)
        return nullptr;
    COleClientItem* pItem = nullptr;
    const LONG nObjects = pRichEditOle->GetObjectCount();
    for (LONG i = 0; i < nObjects && !pItem; ++i) {
        REOBJECT reo = {};
        reo.cbStruct = sizeof reo;
        // This flag fetches only the IOleObject, with a reference that must be released on each
        // turn, whether or not the object matches.
        if (FAILED(pRichEditOle->GetObject(i, &reo, REO_GETOBJ_POLEOBJ)))
            continue;
        if (reo.cp == nStart && reo.poleobj) {
            // The control announces an object before it is in, and the view only posts a message
            // to catch up. Syncing here gives an object whose message is still waiting its item
            // before the lookup.
            SyncClientItems();
            pItem = pDoc->LookupItem(reo.poleobj);
        }
        ReleaseAll({ reo.poleobj });
    }
    pRichEditOle->Release();
    return pItem;
}

CRect CRichEditView::ItemRect(COleClientItem* pItem, long nCp)
{
    IRichEditOle* pRichEditOle = GetRichEditOle();
    SIZEL sizel = ObjectSizeAt(pRichEditOle, nCp);
    ReleaseAll({ pRichEditOle });
    SIZE size = {};
    // The item's own extent stands in when either dimension is zero. If that cannot be had either,
    // the size stays as it was and the rectangle has no area.
    if ((!sizel.cx || !sizel.cy) && pItem->GetExtent(&size))
        sizel = SIZEL{ size.cx, size.cy };
    return GetObjectRect(nCp, sizel);
}

CRect CRichEditView::GetObjectRect(long nCp, SIZEL sizel)
{
    POINTL pt = {};
    // This control takes the point to fill in wParam and the character index in lParam; the answer
    // is the character's top left corner in client coordinates.
    SendMessage(EM_POSFROMCHAR, (WPARAM)&pt, nCp);
    HDC hDC = ::GetDC(m_hWnd);
    // HIMETRIC units are hundredths of a millimetre, 2540 to the inch, so a width of 5080 at 96
    // pixels per inch becomes 192 pixels.
    const int cx = ::MulDiv(sizel.cx, ::GetDeviceCaps(hDC, LOGPIXELSX), 2540);
    const int cy = ::MulDiv(sizel.cy, ::GetDeviceCaps(hDC, LOGPIXELSY), 2540);
    ::ReleaseDC(m_hWnd, hDC);
    return CRect(pt.x, pt.y, pt.x + cx, pt.y + cy);
}

BOOL CRichEditView::DoVerbOnSelection(LONG iVerb)
{
    // Having no selected item returns FALSE without a message; only a verb that was tried and
    // failed is reported.
    COleClientItem* pItem = GetSelectedItem();
    if (!pItem)
        return FALSE;
    long nStart = 0, nEnd = 0;
    GetSel(nStart, nEnd);
    const CRect rect = ItemRect(pItem, nStart);
    if (pItem->DoVerb(iVerb, m_hWnd, &rect))
        return TRUE;
    s_pfnReportOleFailure("The object's program did not carry out the action.");
    return FALSE;
}

void CRichEditView::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    IRichEditOle* pRichEditOle = GetRichEditOle();
    // Position 0 is a valid place for an object, so -1 stands for no hit; the first object whose
    // rectangle holds the point ends the search.
    long nHit = -1;
    for (LONG i = 0, n = pRichEditOle ? pRichEditOle->GetObjectCount() : 0; i < n && nHit < 0; ++i) {
        REOBJECT reo = {};
        reo.cbStruct = sizeof reo;
        if (SUCCEEDED(pRichEditOle->GetObject(i, &reo, REO_GETOBJ_NO_INTERFACES)) &&
            GetObjectRect(reo.cp, reo.sizel).PtInRect(point))
            nHit = reo.cp;
    }
    ReleaseAll({ pRichEditOle });
    if (nHit < 0) {
        CView::OnLButtonDblClk(nFlags, point);
        return;
    }
    // DoVerbOnSelection works from the selection, so the object that was hit must be selected
    // first.
    SetSel(nHit, nHit + 1);
    DoVerbOnSelection(OLEIVERB_PRIMARY);
}

void CRichEditView::OnLButtonDown(UINT nFlags, CPoint point)
{
    if (COleClientItem::GetInPlaceActiveItem(DYNAMIC_DOWNCAST(COleDocument, GetDocument()), m_hWnd))
        DeactivateInPlaceItem();
    CView::OnLButtonDown(nFlags, point);
}

void CRichEditView::FollowInPlaceItem()
{
    COleDocument* pDoc = DYNAMIC_DOWNCAST(COleDocument, GetDocument());
    // Each step depends on the one before: with no window or no active item no interface is
    // fetched, the loop does not run, and nCp stays -1.
    COleClientItem* pItem = m_hWnd ? COleClientItem::GetInPlaceActiveItem(pDoc, m_hWnd) : nullptr;
    IRichEditOle* pRichEditOle = pItem ? GetRichEditOle() : nullptr;
    long nCp = -1;
    for (LONG i = 0, n = pRichEditOle ? pRichEditOle->GetObjectCount() : 0; i < n && nCp < 0; ++i) {
        REOBJECT reo = {};
        reo.cbStruct = sizeof reo;
        if (FAILED(pRichEditOle->GetObject(i, &reo, REO_GETOBJ_POLEOBJ)))
            continue;
        // The active item is recognised by its IOleObject pointer, not by position, because the
        // text before it may have grown or shrunk.
        if (reo.poleobj && reo.poleobj == pItem->GetOleObject())
            nCp = reo.cp;
        ReleaseAll({ reo.poleobj });
    }
    ReleaseAll({ pRichEditOle });
    if (nCp < 0)
        return;
    const CRect rect = ItemRect(pItem, nCp);
    // The object is told only of a real change, so a key or scroll that leaves it in place costs
    // it no repositioning.
    if (!::EqualRect(&rect, &pItem->GetItemPosition()))
        pItem->OnChangeItemPosition(rect);
}

void CRichEditView::OnCancelEditCntr()
{
    COleDocument* pDoc = DYNAMIC_DOWNCAST(COleDocument, GetDocument());
    if (COleClientItem* pItem = COleClientItem::GetInPlaceActiveItem(pDoc, m_hWnd))
        pItem->Close();
}

BOOL CRichEditView::OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo)
{
    // The command's offset from kVerbFirst is the verb number, so kVerbFirst itself runs verb 0,
    // the primary one. Negative verbs such as OLEIVERB_SHOW cannot arrive this way.
    if (nID >= CRichEditDoc::kVerbFirst && nID <= CRichEditDoc::kVerbLast) {
        auto* pCmdUI = static_cast<CCmdUI*>(pExtra);
        // An update for an entry that carries a submenu is left to the base class.
        if (nCode == CN_UPDATE_COMMAND_UI && !pCmdUI->m_hSubMenu) {
            pCmdUI->Enable(GetSelectedItem() != nullptr);
            return TRUE;
        }
        if (nCode == CN_COMMAND) {
            // With pHandlerInfo set, the caller is only asking whether the command has a handler,
            // so the answer is TRUE and the verb is not run. TRUE is also returned when the verb
            // fails, which keeps the command from being routed further.
            if (!pHandlerInfo)
                DoVerbOnSelection((LONG)(nID - CRichEditDoc::kVerbFirst));
            return TRUE;
        }
    }
    return CView::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CRichEditView::OnInsertObject()
{
    COleInsertDialog dlg(this);
    const INT_PTR nResult = dlg.DoModal();
    if (nResult == IDCANCEL)
        return;
    if (nResult != IDOK) {
        s_pfnReportOleFailure(Formatted("The Insert Object dialog could not be opened (error %lu).", dlg.GetResult()));
        return;
    }
    // Only a file to be embedded is measured; a link or a newly created object goes ahead
    // unmeasured. A refusal returns silently because AllowsObjectBytes has already told the user.
    if (dlg.GetSelectionType() == COleInsertDialog::insertFromFile && !dlg.IsLinked() &&
        !AllowsObjectBytes(StoredFileBytes(dlg.GetPathName())))
        return;
    // The start is taken before the insertion moves the selection: the object replaces the
    // selected text, so it will stand at nStart.
    long nStart = 0, nEnd = 0;
    GetSel(nStart, nEnd);
    // The lambda holds dlg by reference, which works because InsertNewObject calls it before
    // returning and does not keep it.
    COleClientItem* pItem = InsertNewObject(
        [&dlg](IOleClientSite* pSite, IStorage* pStorage, IOleObject** ppObject) {
            return dlg.CreateObject(pSite, pStorage, ppObject);
        },
        dlg.GetDrawAspect(), dlg.IsLinked() ? kLinkFailure : kObjectFailure);
    // A newly created object is opened for editing at once; one made from a file is only placed in
    // the text.
    if (pItem && dlg.GetSelectionType() == COleInsertDialog::createNewItem) {
        const CRect rect = ItemRect(pItem, nStart);
        pItem->DoVerb(OLEIVERB_SHOW, m_hWnd, &rect);
    }
}

COleClientItem* CRichEditView::InsertNewObject(
    const std::function<HRESULT(IOleClientSite*, IStorage*, IOleObject**)>& create, DWORD dvAspect,
    const char* pszFailure)
{
    CRichEditDoc* pDoc = DYNAMIC_DOWNCAST(CRichEditDoc, GetDocument());
    IRichEditOle* pRichEditOle = GetRichEditOle();
    IOleClientSite* pSite = nullptr;
    IStorage* pStorage = nullptr;
    IOleObject* pObject = nullptr;
    // Site, storage and object are obtained in that order, each only if the step before succeeded,
    // because create needs the first two. hr keeps the first failure for the message.
    HRESULT hr = pDoc && pRichEditOle ? pRichEditOle->GetClientSite(&pSite) : E_UNEXPECTED;
    if (SUCCEEDED(hr))
        hr = m_pOleCallback->GetNewStorage(&pStorage);
    if (SUCCEEDED(hr))
        hr = create(pSite, pStorage, &pObject);
    if (FAILED(hr)) {
        ReleaseAll({ pSite, pStorage, pRichEditOle });
        s_pfnReportOleFailure(Formatted(pszFailure, (unsigned long)hr));
        return nullptr;
    }
    ::OleSetContainedObject(pObject, TRUE);
    REOBJECT reo = {};
    reo.cbStruct = sizeof reo;
    // The object goes in at the selection and replaces what is selected.
    reo.cp = REO_CP_SELECTION;
    pObject->GetUserClassID(&reo.clsid);
    reo.poleobj = pObject;
    reo.pstg = pStorage;
    reo.polesite = pSite;
    reo.dvaspect = dvAspect;
    reo.dwFlags = REO_RESIZABLE;
    hr = pRichEditOle->InsertObject(&reo);
    COleClientItem* pItem = nullptr;
    // The item is looked up first because one may already have been made during the insertion;
    // creating another would give the object two. An object the control refused is closed without
    // saving, as nothing else will use it.
    if (SUCCEEDED(hr))
        pItem = pDoc->LookupItem(pObject) ? pDoc->LookupItem(pObject) : pDoc->CreateClientItem(&reo);
    else
        pObject->Close(OLECLOSE_NOSAVE);
    // The control holds its own references to what it accepted, so the local ones are dropped on
    // both paths.
    ReleaseAll({ pObject, pSite, pStorage, pRichEditOle });
    if (!pItem)
        s_pfnReportOleFailure(Formatted("The object could not be put into the text (0x%08lX).", (unsigned long)hr));
    return pItem;
}

void CRichEditView::AddPasteSpecialFormats(COlePasteSpecialDialog& dlg)
{
    dlg.AddStandardFormats();
    // Registering a name that already exists returns its existing number, so this matches the rich
    // text other programs put on the clipboard.
    dlg.AddFormat((CLIPFORMAT)::RegisterClipboardFormatA("Rich Text Format"), TYMED_HGLOBAL, "Formatted Text (RTF)",
                  "text with font and paragraph formatting", OLEUIPASTE_PASTEONLY);
    dlg.AddFormat(CF_TEXT, TYMED_HGLOBAL, "Unformatted Text", "text without any formatting", OLEUIPASTE_PASTEONLY);
    dlg.AddFormat(CF_UNICODETEXT, TYMED_HGLOBAL, "Unformatted Unicode Text", "text without any formatting",
                  OLEUIPASTE_PASTEONLY);
}

void CRichEditView::OnPasteSpecial()
{
    COlePasteSpecialDialog dlg(this);
    AddPasteSpecialFormats(dlg);
    const INT_PTR nResult = dlg.DoModal();
    if (nResult == IDCANCEL)
        return;
    if (nResult != IDOK) {
        s_pfnReportOleFailure(Formatted("The Paste Special dialog could not be opened (error %lu).", dlg.GetResult()));
        return;
    }
    // A link is created from the clipboard's data and inserted as an object, so it bypasses the
    // control's own paste.
    if (dlg.IsLinkChosen()) {
        InsertNewObject(
            [&dlg](IOleClientSite* pSite, IStorage* pStorage, IOleObject** ppObject) {
                return dlg.CreateLink(pSite, pStorage, ppObject);
            },
            dlg.GetDrawAspect(), kLinkFailure);
        return;
    }
    long nStart = 0, nEnd = 0, nNewStart = 0, nNewEnd = 0;
    GetSel(nStart, nEnd);
    const long nLength = GetTextLength();
    PasteSpecial(dlg.GetSelectedFormat(), dlg.GetDrawAspect(), (HMETAFILE)dlg.GetIconicMetafile());
    GetSel(nNewStart, nNewEnd);
    // PasteSpecial returns no result, so failure is inferred from nothing having changed. Length
    // alone would not do: pasting 3 characters over the selection 5 to 8 keeps the length but
    // leaves the caret at 8, which differs from 5 to 8.
    if (GetTextLength() == nLength && nNewStart == nStart && nNewEnd == nEnd)
        s_pfnReportOleFailure("The clipboard's data could not be pasted in that form.");
}

void CRichEditView::OnEditProperties()
{
    COleClientItem* pItem = GetSelectedItem();
    if (!pItem)
        return;
    COlePropertiesDialog dlg(pItem, this);
    const INT_PTR nResult = dlg.DoModal();
    // -1 means the dialog never opened, unlike Cancel, which falls through to the quiet return
    // below.
    if (nResult == -1) {
        s_pfnReportOleFailure(dlg.GetResult() == OLEUI_FALSE
                                  ? CString("The object's properties cannot be shown: this system has no "
                                            "Object Properties dialog.")
                                  : Formatted("The Object Properties dialog could not be opened (error %lu).",
                                              dlg.GetResult()));
        return;
    }
    if (nResult != IDOK || dlg.GetDrawAspect() == (DWORD)pItem->GetDrawAspect())
        return;
    IRichEditOle* pRichEditOle = GetRichEditOle();
    // The control changes the aspect first and the item follows only if that worked, so the two do
    // not come to disagree.
    if (pRichEditOle && SUCCEEDED(pRichEditOle->SetDvaspect(REO_IOB_SELECTION, dlg.GetDrawAspect())))
        pItem->SetDrawAspect((DVASPECT)dlg.GetDrawAspect());
    ReleaseAll({ pRichEditOle });
}

void CRichEditView::OnUpdateInsertObject(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(!IsReadOnly());
}

void CRichEditView::OnUpdatePasteSpecial(CCmdUI* pCmdUI)
{
    // The object and link formats are tested apart from CanPaste because a link is made without
    // the control's paste, so a clipboard the control would refuse can still be of use.
    const bool bObject = ::IsClipboardFormatAvailable(COlePasteSpecialDialog::EmbeddedObjectFormat()) ||
                         ::IsClipboardFormatAvailable(COlePasteSpecialDialog::LinkSourceFormat());
    pCmdUI->Enable(!IsReadOnly() && (CanPaste() || bObject));
}

void CRichEditView::OnUpdateEditProperties(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(GetSelectedItem() != nullptr);
}
