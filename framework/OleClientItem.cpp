/*
 * Manages an embedded OLE object from loading through activation to storage in an archive. Attach
 * supplies the interfaces, the first DoVerb gives the object an item-owned site, and the On...
 * handlers move the item state as activation comes and goes. Serialize carries the object as the
 * bytes of an in-memory compound file. Helpers report OLE failures by throwing, whereas drawing,
 * verbs and position changes return a failure value.
 */
#include "framework/OleClientItem.h"
#include "framework/Archive.h"
#include "framework/DC.h"
#include "framework/OleClientItemSite.h"
#include "framework/OleDocument.h"
#include "framework/OleInPlaceFrame.h"
#include "framework/OleException.h"
#include "framework/ReleaseInto.h"
#include "framework/Types.h"

#include <algorithm>
#include <vector>

IMPLEMENT_SERIAL(COleClientItem, CCmdTarget, 1)

namespace {

// Turns a failed OLE call into an exception; success codes such as S_FALSE pass.
void Check(HRESULT hr)
{
    if (FAILED(hr))
        AfxThrowOleException(hr);
}

// A compound file on memory: the lock bytes and the storage on them.
struct MemoryStorage
{
    ILockBytes* pBytes = nullptr;
    IStorage* pStorage = nullptr;
    // Runs on exceptions too, so a failed Check leaks neither interface. The storage goes before
    // the bytes it is built on.
    ~MemoryStorage()
    {
        ReleaseInto(pStorage);
        ReleaseInto(pBytes);
    }
};

// The object saved into a new compound file in memory: that file's bytes.
std::vector<BYTE> SaveToBytes(LPOLEOBJECT lpObject)
{
    MemoryStorage mem;
    // TRUE makes the lock bytes free their memory block on final release.
    Check(::CreateILockBytesOnHGlobal(nullptr, TRUE, &mem.pBytes));
    Check(::StgCreateDocfileOnILockBytes(mem.pBytes, STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0,
                                         &mem.pStorage));
    IPersistStorage* pPersist = nullptr;
    Check(lpObject->QueryInterface(IID_IPersistStorage, (void**)&pPersist));
    // FALSE says that the target is not the storage the object was loaded from.
    HRESULT hr = ::OleSave(pPersist, mem.pStorage, FALSE);
    // Ends the save and lets the object write to its own storage again. This and the release come
    // before hr is checked, since Check may throw.
    pPersist->SaveCompleted(nullptr);
    pPersist->Release();
    Check(hr);
    // The commit comes before Stat, so that the size and the bytes read cover the finished file.
    Check(mem.pStorage->Commit(STGC_DEFAULT));
    STATSTG stat = {};
    Check(mem.pBytes->Stat(&stat, STATFLAG_NONAME));
    std::vector<BYTE> bytes(static_cast<size_t>(stat.cbSize.QuadPart));
    ULARGE_INTEGER start = {};
    ULONG nRead = 0;
    Check(mem.pBytes->ReadAt(start, bytes.data(), static_cast<ULONG>(bytes.size()), &nRead));
    // Keeps only the bytes that were really read.
    bytes.resize(nRead);
    return bytes;
}

// nCount bytes of the archive, read as they come so that a damaged count costs no more
// memory than the bytes that are there.
std::vector<BYTE> ReadBlock(CArchive& ar, DWORD nCount)
{
    const ULONGLONG nLeft = ar.GetBytesLeft();
    // When the archive knows how much is left, an excessive count is refused before any
    // allocation.
    if (nLeft != CArchive::kUnknownLeft && nCount > nLeft)
        AfxThrowArchiveException(CArchiveException::endOfFile);
    std::vector<BYTE> bytes;
    while (bytes.size() < nCount) {
        const size_t nDone = bytes.size();
        // Reads at most 1,048,576 bytes at a time: a count of 2,500,000 takes two full chunks and
        // one of 402,848.
        const UINT nChunk = static_cast<UINT>(std::min<size_t>(nCount - nDone, 1 << 20));
        bytes.resize(nDone + nChunk);
        if (ar.Read(bytes.data() + nDone, nChunk) != nChunk)
            AfxThrowArchiveException(CArchiveException::endOfFile);
    }
    return bytes;
}

} // namespace

COleClientItem::COleClientItem(COleDocument* pContainerDoc) : m_pDocument(pContainerDoc)
{
    if (m_pDocument)
        m_pDocument->AddItem(this);
}

COleClientItem::~COleClientItem()
{
    // Gives up the OLE interfaces while the item is still listed in its document, then leaves the
    // list.
    Release();
    if (m_pDocument)
        m_pDocument->RemoveItem(this);
}

COleClientItem* COleClientItem::GetInPlaceActiveItem(const COleDocument* pDoc, HWND hWnd)
{
    // A null document gives a null position, so the loop is skipped.
    for (POSITION pos = pDoc ? pDoc->GetStartPosition() : nullptr; pos;) {
        COleClientItem* pItem = pDoc->GetNextClientItem(pos);
        if (pItem->IsInPlaceActive() && pItem->GetContainerWindow() == hWnd)
            return pItem;
    }
    return nullptr;
}

void COleClientItem::Release()
{
    if (m_pSite) {
        // Detached first, because the object may still hold a reference to the site after the item
        // lets go.
        m_pSite->Detach();
        ReleaseInto(m_pSite);
    }
    ReleaseInto(m_lpObject);
    ReleaseInto(m_lpStorage);
    ReleaseInto(m_lpClientSite);
    m_nItemState = emptyState;
}

void COleClientItem::Attach(LPOLEOBJECT lpObject, LPSTORAGE lpStorage, LPOLECLIENTSITE lpClientSite, DVASPECT nAspect)
{
    ReleaseInto(m_lpObject, lpObject);
    ReleaseInto(m_lpStorage, lpStorage);
    ReleaseInto(m_lpClientSite, lpClientSite);
    m_nDrawAspect = nAspect;
    // The state follows from the object alone; a missing storage or site does not matter.
    m_nItemState = m_lpObject ? loadedState : emptyState;
}

BOOL COleClientItem::Draw(CDC* pDC, LPCRECT lpBounds, DVASPECT nDrawAspect)
{
    if (!m_lpObject || !pDC->GetSafeHdc())
        return FALSE;
    // The value -1 selects the item's own aspect.
    const DWORD dwAspect = nDrawAspect == (DVASPECT)-1 ? m_nDrawAspect : nDrawAspect;
    return SUCCEEDED(::OleDraw(m_lpObject, dwAspect, pDC->m_hDC, lpBounds));
}

BOOL COleClientItem::GetExtent(LPSIZE lpSize, DVASPECT nDrawAspect)
{
    if (!m_lpObject)
        return FALSE;
    const DWORD dwAspect = nDrawAspect == (DVASPECT)-1 ? m_nDrawAspect : nDrawAspect;
    SIZEL size = {};
    if (FAILED(m_lpObject->GetExtent(dwAspect, &size)))
        return FALSE;
    lpSize->cx = size.cx;
    lpSize->cy = size.cy;
    return TRUE;
}

BOOL COleClientItem::DoVerb(LONG nVerb, HWND hwndParent, LPCRECT lpPosRect)
{
    if (!m_lpObject)
        return FALSE;
    // A null window or rectangle leaves the remembered one in place, though the object still
    // receives the null.
    if (hwndParent)
        m_hWndContainer = hwndParent;
    if (lpPosRect)
        m_rectPos = *lpPosRect;
    // The site is made once and given to the object before the verb runs, so that the object can
    // call back during activation. It wraps the site passed to Attach.
    if (!m_pSite) {
        m_pSite = new COleClientItemSite(this, m_lpClientSite);
        m_lpObject->SetClientSite(m_pSite);
    }
    return SUCCEEDED(m_lpObject->DoVerb(nVerb, nullptr, m_pSite, -1, hwndParent, lpPosRect));
}

HMENU COleClientItem::CreateVerbMenu(UINT nIdFirst, UINT nIdLast, CString& strText) const
{
    IEnumOLEVERB* pEnum = nullptr;
    if (!m_lpObject)
        return nullptr;
    HRESULT hr = m_lpObject->EnumVerbs(&pEnum);
    CLSID clsid = {};
    // OLE_S_USEREG is a success code asking the caller to take the verbs from the registry. If the
    // class ID cannot be had, pEnum stays null and the next test returns.
    if (hr == OLE_S_USEREG && SUCCEEDED(m_lpObject->GetUserClassID(&clsid)))
        hr = ::OleRegEnumVerbs(clsid, &pEnum);
    if (FAILED(hr) || !pEnum)
        return nullptr;
    HMENU hPopup = ::CreatePopupMenu();
    OLEVERB verb = {};
    while (pEnum->Next(1, &verb, nullptr) == S_OK) {
        // With IDs 100 to 109, verb 9 becomes command 109 and verb 10 is left out. Negative verbs
        // are rejected before the cast to unsigned, and only verbs flagged for container menus are
        // added.
        if (verb.lVerb >= 0 && (ULONG)verb.lVerb <= nIdLast - nIdFirst && verb.lpszVerbName &&
            (verb.grfAttribs & OLEVERBATTRIB_ONCONTAINERMENU))
            ::AppendMenuW(hPopup, MF_STRING | (verb.fuFlags & (MF_GRAYED | MF_DISABLED | MF_CHECKED)),
                          nIdFirst + verb.lVerb, verb.lpszVerbName);
        ::CoTaskMemFree(verb.lpszVerbName);
    }
    pEnum->Release();
    // Covers an empty menu as well as a failed CreatePopupMenu, for which the count is -1.
    if (::GetMenuItemCount(hPopup) <= 0) {
        ::DestroyMenu(hPopup);
        return nullptr;
    }
    LPOLESTR pszType = nullptr;
    strText = "&Object";
    if (SUCCEEDED(m_lpObject->GetUserType(USERCLASSTYPE_SHORT, &pszType)) && pszType) {
        // The conversion is offered one byte less than the zeroed buffer holds, so the last byte
        // stays a terminator.
        char szType[128] = {};
        ::WideCharToMultiByte(CP_ACP, 0, pszType, -1, szType, sizeof szType - 1, nullptr, nullptr);
        strText = CString(szType) + " &Object";
    }
    ::CoTaskMemFree(pszType);
    return hPopup;
}

void COleClientItem::DeactivateUI()
{
    IOleInPlaceObject* pInPlace = nullptr;
    if (m_nItemState == activeUIState && m_lpObject &&
        SUCCEEDED(m_lpObject->QueryInterface(IID_IOleInPlaceObject, (void**)&pInPlace))) {
        pInPlace->UIDeactivate();
        pInPlace->Release();
    }
    // Tested again because the state may have changed during UIDeactivate; only an item still
    // marked UI-active is stepped down.
    if (m_nItemState == activeUIState)
        m_nItemState = activeState;
}

void COleClientItem::Deactivate()
{
    // The user interface goes first, then the in-place window.
    DeactivateUI();
    IOleInPlaceObject* pInPlace = nullptr;
    if (m_lpObject && SUCCEEDED(m_lpObject->QueryInterface(IID_IOleInPlaceObject, (void**)&pInPlace))) {
        pInPlace->InPlaceDeactivate();
        pInPlace->Release();
    }
    // Applies only if the item is still marked active after the call; if OnDeactivate has already
    // set loadedState, that stays.
    if (IsInPlaceActive())
        m_nItemState = openState;
}

void COleClientItem::Close(DWORD dwCloseOption)
{
    if (!m_lpObject)
        return;
    Deactivate();
    m_lpObject->Close(dwCloseOption);
    // The object and storage references are kept, so a later verb can run the object again.
    m_nItemState = loadedState;
}

// The notification code is ignored: every kind marks the document as modified.
void COleClientItem::OnChange(OLE_NOTIFICATION, DWORD)
{
    if (m_pDocument)
        m_pDocument->SetModifiedFlag();
}

void COleClientItem::OnActivate()
{
    m_nItemState = activeState;
}

void COleClientItem::OnActivateUI()
{
    m_nItemState = activeUIState;
}

void COleClientItem::OnDeactivateUI(BOOL)
{
    if (m_nItemState == activeUIState)
        m_nItemState = activeState;
}

void COleClientItem::OnDeactivate()
{
    if (IsInPlaceActive())
        m_nItemState = loadedState;
    // Returns the keyboard focus to the container once the object's editing ends, unless its
    // window is hidden.
    if (::IsWindowVisible(m_hWndContainer))
        ::SetFocus(m_hWndContainer);
}

HRESULT COleClientItem::GetWindowContext(IOleInPlaceFrame** ppFrame, LPRECT lprcPosRect, LPRECT lprcClipRect,
                                         LPOLEINPLACEFRAMEINFO lpFrameInfo)
{
    if (!::IsWindow(m_hWndContainer))
        return E_FAIL;
    *lprcPosRect = m_rectPos;
    ::GetClientRect(m_hWndContainer, lprcClipRect);
    // The object's rectangle is the last one remembered, and clipping is to the whole client area;
    // the frame and its information come from COleInPlaceFrame.
    return COleInPlaceFrame::GetContext(m_hWndContainer, ppFrame, lpFrameInfo);
}

BOOL COleClientItem::CanActivate()
{
    return m_lpObject && m_nDrawAspect != DVASPECT_ICON;
}

BOOL COleClientItem::OnChangeItemPosition(const CRect& rectPos)
{
    // Stored even when the object is inactive, so GetWindowContext reports the new place at the
    // next activation.
    m_rectPos = rectPos;
    if (!IsInPlaceActive())
        return TRUE;
    IOleInPlaceObject* pInPlace = nullptr;
    if (FAILED(m_lpObject->QueryInterface(IID_IOleInPlaceObject, (void**)&pInPlace)))
        return FALSE;
    // The same rectangle serves as position and clip, so the object is not clipped further within
    // its own bounds.
    const HRESULT hr = pInPlace->SetObjectRects(&rectPos, &rectPos);
    pInPlace->Release();
    return SUCCEEDED(hr);
}

void COleClientItem::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        // An item without an object writes a byte count of 0, which loading reads back as an empty
        // item. The bytes are made before anything is written, so a failed save adds nothing to
        // the archive.
        const std::vector<BYTE> bytes = m_lpObject ? SaveToBytes(m_lpObject) : std::vector<BYTE>();
        ar << static_cast<DWORD>(m_nDrawAspect) << static_cast<DWORD>(bytes.size());
        ar.Write(bytes.data(), static_cast<UINT>(bytes.size()));
        return;
    }
    DWORD dwAspect = 0, nCount = 0;
    ar >> dwAspect >> nCount;
    // The old object goes before the block is read, so an exception from here on leaves the item
    // empty.
    Release();
    m_nDrawAspect = static_cast<DVASPECT>(dwAspect);
    if (nCount == 0)
        return;
    const std::vector<BYTE> bytes = ReadBlock(ar, nCount);
    MemoryStorage mem;
    Check(::CreateILockBytesOnHGlobal(nullptr, TRUE, &mem.pBytes));
    ULARGE_INTEGER start = {};
    Check(mem.pBytes->WriteAt(start, bytes.data(), nCount, nullptr));
    Check(::StgOpenStorageOnILockBytes(mem.pBytes, nullptr, STGM_READWRITE | STGM_SHARE_EXCLUSIVE, nullptr, 0,
                                       &mem.pStorage));
    LPOLEOBJECT lpObject = nullptr;
    Check(::OleLoad(mem.pStorage, IID_IOleObject, nullptr, (void**)&lpObject));
    // Attach takes its own references; the one from OleLoad is released next, and the storage's
    // original one when mem is destroyed. No site is given, so the first verb creates it.
    Attach(lpObject, mem.pStorage, nullptr, m_nDrawAspect);
    lpObject->Release();
}
