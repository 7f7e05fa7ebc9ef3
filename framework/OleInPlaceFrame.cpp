/*
 * Makes a frame window available to objects edited in place, as the IOleInPlaceFrame they share
 * menus, keys and status text with. GetContext finds the frame around a container window and
 * ForFrame gives it one COleInPlaceFrame, kept in s_frames until FrameGone. An object then builds
 * a menu through InsertMenus, shows it with SetMenu and takes the rows back with RemoveMenus.
 * Detach puts the old menu back and clears m_pFrame, after which the methods that need the frame
 * fail.
 */
#include "framework/OleInPlaceFrame.h"
#include "framework/DocTemplate.h"
#include "framework/Document.h"
#include "framework/FrameWnd.h"
#include "framework/ReleaseInto.h"
#include "framework/WinApp.h"

#include <map>

namespace
{
std::map<HWND, COleInPlaceFrame*> s_frames;

CFrameWnd* FrameAround(HWND hWnd)
{
    for (HWND h = ::GetParent(hWnd); h; h = ::GetParent(h)) {
        CWnd* p = CWnd::FromHandlePermanent(h);
        if (p && p->IsKindOf(RUNTIME_CLASS(CFrameWnd)))
            return static_cast<CFrameWnd*>(p);
    }
    return nullptr;
}
}

COleInPlaceFrame::COleInPlaceFrame(CFrameWnd* pFrame, UINT nIDContainer)
    : m_pFrame(pFrame),
      m_hMenuContainer(nIDContainer ? ::LoadMenuA(AfxGetResourceHandle(), MAKEINTRESOURCEA(nIDContainer)) : nullptr),
      m_hAccel(nIDContainer ? ::LoadAcceleratorsA(AfxGetResourceHandle(), MAKEINTRESOURCEA(nIDContainer)) : nullptr)
{
}

COleInPlaceFrame::~COleInPlaceFrame()
{
    if (m_hMenuContainer)
        ::DestroyMenu(m_hMenuContainer);
}

void COleInPlaceFrame::Detach()
{
    // The menu is put back while m_pFrame is still set, because SetMenu fails without it.
    if (m_hMenuBefore)
        SetMenu(nullptr, nullptr, nullptr);
    ReleaseInto(m_pActiveObject);
    m_pFrame = nullptr;
}

COleInPlaceFrame* COleInPlaceFrame::ForFrame(CFrameWnd* pFrame)
{
    const HWND hFrame = pFrame ? pFrame->GetSafeHwnd() : nullptr;
    if (!hFrame)
        return nullptr;
    // A reference into the map: the new object is stored by assigning to it. The container
    // resource is chosen once, from the document active at that moment.
    COleInPlaceFrame*& pInPlace = s_frames[hFrame];
    if (!pInPlace) {
        CDocument* pDoc = pFrame->GetActiveDocument();
        CDocTemplate* pTemplate = pDoc ? pDoc->GetDocTemplate() : nullptr;
        pInPlace = new COleInPlaceFrame(pFrame, pTemplate ? pTemplate->m_nIDContainerResource : 0);
    }
    return pInPlace;
}

BOOL COleInPlaceFrame::PreTranslateFor(CFrameWnd* pFrame, MSG* pMsg)
{
    // Only looked up, so a key press does not create an object for a frame that never held one in
    // place.
    const auto it = s_frames.find(pFrame->GetSafeHwnd());
    return it != s_frames.end() && it->second->PreTranslateMessage(pMsg);
}

void COleInPlaceFrame::FrameGone(CFrameWnd* pFrame)
{
    const auto it = s_frames.find(pFrame->GetSafeHwnd());
    if (it == s_frames.end())
        return;
    COleInPlaceFrame* pInPlace = it->second;
    s_frames.erase(it);
    pInPlace->Detach();
    pInPlace->Release();
}

HRESULT COleInPlaceFrame::GetContext(HWND hContainer, IOleInPlaceFrame** ppFrame, LPOLEINPLACEFRAMEINFO lpInfo)
{
    *ppFrame = nullptr;
    CFrameWnd* pFrame = FrameAround(hContainer);
    COleInPlaceFrame* pInPlace = ForFrame(pFrame);
    if (!pInPlace)
        return E_FAIL;
    pInPlace->AddRef();
    *ppFrame = pInPlace;
    lpInfo->fMDIApp = FALSE;
    lpInfo->hwndFrame = pFrame->GetSafeHwnd();
    lpInfo->haccel = pInPlace->m_hAccel;
    lpInfo->cAccelEntries = pInPlace->m_hAccel ? ::CopyAcceleratorTableA(pInPlace->m_hAccel, nullptr, 0) : 0;
    return S_OK;
}

BOOL COleInPlaceFrame::PreTranslateMessage(MSG* pMsg)
{
    // The active object sees a key first; the container's accelerators get what it leaves.
    if (!m_pActiveObject || !m_pFrame || pMsg->message < WM_KEYFIRST || pMsg->message > WM_KEYLAST)
        return FALSE;
    if (m_pActiveObject->TranslateAccelerator(pMsg) == S_OK)
        return TRUE;
    return m_hAccel && ::TranslateAcceleratorA(m_pFrame->GetSafeHwnd(), m_hAccel, pMsg);
}

STDMETHODIMP COleInPlaceFrame::QueryInterface(REFIID riid, void** ppv)
{
    if (riid == IID_IUnknown || riid == IID_IOleWindow || riid == IID_IOleInPlaceUIWindow ||
        riid == IID_IOleInPlaceFrame) {
        *ppv = static_cast<IOleInPlaceFrame*>(this);
        AddRef();
        return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
}

STDMETHODIMP_(ULONG) COleInPlaceFrame::AddRef()
{
    return (ULONG)::InterlockedIncrement(&m_nRefs);
}

STDMETHODIMP_(ULONG) COleInPlaceFrame::Release()
{
    const LONG n = ::InterlockedDecrement(&m_nRefs);
    if (n == 0)
        delete this;
    return (ULONG)n;
}

STDMETHODIMP COleInPlaceFrame::GetWindow(HWND* phwnd)
{
    *phwnd = m_pFrame ? m_pFrame->GetSafeHwnd() : nullptr;
    return *phwnd ? S_OK : E_FAIL;
}

STDMETHODIMP COleInPlaceFrame::GetBorder(LPRECT lprectBorder)
{
    if (!m_pFrame)
        return E_FAIL;
    ::GetClientRect(m_pFrame->GetSafeHwnd(), lprectBorder);
    return S_OK;
}

STDMETHODIMP COleInPlaceFrame::RequestBorderSpace(LPCBORDERWIDTHS pborderwidths)
{
    // No border space is ever given: null or four zero widths pass, while a top of 28 gets
    // INPLACE_E_NOTOOLSPACE.
    const bool bNone = !pborderwidths || (!pborderwidths->left && !pborderwidths->top && !pborderwidths->right &&
                                          !pborderwidths->bottom);
    return bNone ? S_OK : INPLACE_E_NOTOOLSPACE;
}

STDMETHODIMP COleInPlaceFrame::SetBorderSpace(LPCBORDERWIDTHS pborderwidths)
{
    return RequestBorderSpace(pborderwidths);
}

STDMETHODIMP COleInPlaceFrame::SetActiveObject(IOleInPlaceActiveObject* pActiveObject, LPCOLESTR)
{
    // Added before the old one is released, so setting the same object again cannot free it in
    // between.
    if (pActiveObject)
        pActiveObject->AddRef();
    ReleaseInto(m_pActiveObject);
    m_pActiveObject = pActiveObject;
    return S_OK;
}

STDMETHODIMP COleInPlaceFrame::InsertMenus(HMENU hmenuShared, LPOLEMENUGROUPWIDTHS lpMenuWidths)
{
    if (!hmenuShared || !lpMenuWidths)
        return E_INVALIDARG;
    // Groups 0, 2 and 4 are the container's, groups 1, 3 and 5 the object's, and those are not
    // written here.
    lpMenuWidths->width[0] = lpMenuWidths->width[2] = lpMenuWidths->width[4] = 0;
    const int nRows = m_hMenuContainer ? ::GetMenuItemCount(m_hMenuContainer) : 0;
    int nGroup = 0;
    for (int i = 0; i < nRows && nGroup <= 4; ++i) {
        char szText[64] = {};
        MENUITEMINFOA mii = { sizeof mii, MIIM_FTYPE | MIIM_SUBMENU | MIIM_STRING };
        mii.dwTypeData = szText;
        mii.cch = sizeof szText;
        if (!::GetMenuItemInfoA(m_hMenuContainer, i, TRUE, &mii))
            continue;
        if (mii.fType & MFT_SEPARATOR) {
            // A separator in the container's menu resource moves on to its next group: 0, then 2,
            // then 4; a third one ends the loop.
            nGroup += 2;
            continue;
        }
        if (!mii.hSubMenu)
            continue;
        // the container's rows go before the object's groups that follow them
        UINT nAt = 0;
        // With widths 1, 3 and 0 in groups 0 to 2, a row for group 2 goes in at 1 + 3 + 0 = 4; the
        // count then becomes 1, so the next lands at 5.
        for (int g = 0; g <= nGroup; ++g)
            nAt += lpMenuWidths->width[g];
        ::InsertMenuA(hmenuShared, nAt, MF_BYPOSITION | MF_POPUP | MF_STRING, (UINT_PTR)mii.hSubMenu, szText);
        lpMenuWidths->width[nGroup]++;
    }
    return S_OK;
}

STDMETHODIMP COleInPlaceFrame::SetMenu(HMENU hmenuShared, HOLEMENU holemenu, HWND hwndActiveObject)
{
    if (!m_pFrame)
        return E_FAIL;
    const HWND hFrame = m_pFrame->GetSafeHwnd();
    if (hmenuShared) {
        // Only the first shared menu saves the frame's own; a second one would otherwise save the
        // first.
        if (!m_hMenuBefore)
            m_hMenuBefore = ::GetMenu(hFrame);
        ::SetMenu(hFrame, hmenuShared);
        ::OleSetMenuDescriptor(holemenu, hFrame, hwndActiveObject, this, m_pActiveObject);
    } else if (m_hMenuBefore) {
        ::OleSetMenuDescriptor(nullptr, hFrame, nullptr, nullptr, nullptr);
        ::SetMenu(hFrame, m_hMenuBefore);
        m_hMenuBefore = nullptr;
    }
    ::DrawMenuBar(hFrame);
    return S_OK;
}

BOOL COleInPlaceFrame::IsContainerPopup(HMENU hPopup) const
{
    // Rows are told apart by popup handle, since InsertMenus puts the container's own popups into
    // the shared menu.
    for (int i = 0; m_hMenuContainer && i < ::GetMenuItemCount(m_hMenuContainer); ++i)
        if (::GetSubMenu(m_hMenuContainer, i) == hPopup)
            return TRUE;
    return FALSE;
}

STDMETHODIMP COleInPlaceFrame::RemoveMenus(HMENU hmenuShared)
{
    // Backwards, so that a removal does not shift rows still to come. RemoveMenu leaves the popup
    // itself alive, which m_hMenuContainer still uses.
    for (int i = ::GetMenuItemCount(hmenuShared) - 1; i >= 0; --i)
        if (IsContainerPopup(::GetSubMenu(hmenuShared, i)))
            ::RemoveMenu(hmenuShared, i, MF_BYPOSITION);
    return S_OK;
}

STDMETHODIMP COleInPlaceFrame::SetStatusText(LPCOLESTR pszStatusText)
{
    if (!m_pFrame)
        return E_FAIL;
    // The conversion may fill 255 bytes, so the last stays zero; a null text gives an empty
    // message.
    char szText[256] = {};
    if (pszStatusText)
        ::WideCharToMultiByte(CP_ACP, 0, pszStatusText, -1, szText, sizeof szText - 1, nullptr, nullptr);
    m_pFrame->SetMessageText(szText);
    return S_OK;
}

STDMETHODIMP COleInPlaceFrame::TranslateAccelerator(LPMSG lpmsg, WORD)
{
    // S_FALSE tells the object that the container has no use for the key.
    return m_pFrame && m_hAccel && ::TranslateAcceleratorA(m_pFrame->GetSafeHwnd(), m_hAccel, lpmsg) ? S_OK : S_FALSE;
}
