#pragma once
// COleClientItem: one OLE object embedded in a container document. The item holds a
// reference to the object, its storage and the site the object talks to; it draws the
// object, runs its verbs and writes it into an archive (the object saved into a compound
// file in memory, whose bytes go into the archive).
#include <windows.h>
#include <ole2.h>
#include "framework/CmdTarget.h"
#include "framework/String.h"

class CArchive;
class CDC;
class COleClientItemSite;
class COleDocument;
class CRect;
class CSize;

// What happened to an embedded object, as an item is told.
enum OLE_NOTIFICATION { OLE_CHANGED, OLE_SAVED, OLE_CLOSED, OLE_RENAMED, OLE_CHANGED_STATE, OLE_CHANGED_ASPECT };

class COleClientItem : public CCmdTarget
{
    DECLARE_SERIAL(COleClientItem)
public:
    enum ItemState { emptyState, loadedState, openState, activeState, activeUIState };

    // The item joins the document's items; without a document it stands alone.
    explicit COleClientItem(COleDocument* pContainerDoc = nullptr);
    ~COleClientItem() override;

    COleDocument* GetDocument() const { return m_pDocument; }
    LPOLEOBJECT GetOleObject() const { return m_lpObject; }
    DVASPECT GetDrawAspect() const { return m_nDrawAspect; }
    void SetDrawAspect(DVASPECT nAspect) { m_nDrawAspect = nAspect; }
    ItemState GetItemState() const { return m_nItemState; }
    BOOL IsInPlaceActive() const { return m_nItemState == activeState || m_nItemState == activeUIState; }

    // Takes a reference to the object, its storage and its site (each may be NULL).
    void Attach(LPOLEOBJECT lpObject, LPSTORAGE lpStorage, LPOLECLIENTSITE lpClientSite, DVASPECT nAspect);

    // Draws the object into the rectangle (logical units of the context) in the aspect
    // (-1: the item's own); FALSE without an object or when the object cannot draw.
    BOOL Draw(CDC* pDC, LPCRECT lpBounds, DVASPECT nDrawAspect = (DVASPECT)-1);
    // The object's size in HIMETRIC; FALSE when it has none to give.
    BOOL GetExtent(LPSIZE lpSize, DVASPECT nDrawAspect = (DVASPECT)-1);
    // Runs a verb of the object in the window (which may be NULL) at the rectangle (client
    // pixels of that window); FALSE when it fails. The object is edited in place there when
    // the verb does so: its site is the item's from then on.
    BOOL DoVerb(LONG nVerb, HWND hwndParent = nullptr, LPCRECT lpPosRect = nullptr);
    // Where the object stands in its container window (client pixels), as last given to it.
    const RECT& GetItemPosition() const { return m_rectPos; }
    // The window the object was last shown in; NULL before any verb ran in one.
    HWND GetContainerWindow() const { return m_hWndContainer; }
    // The item of the document whose object is edited in place in the window; NULL when none is.
    static COleClientItem* GetInPlaceActiveItem(const COleDocument* pDoc, HWND hWnd);
    // A popup of the object's verbs that belong on a container's menu (verb n as command
    // nIdFirst + n, up to nIdLast) and its row's text ("<short type> &Object"); NULL when the
    // object offers none. The caller owns the popup.
    HMENU CreateVerbMenu(UINT nIdFirst, UINT nIdLast, CString& strText) const;
    // Takes the object's own menus and keys away; it stays active in place.
    void DeactivateUI();
    // Ends the object's editing in place (nothing when it is not active in place).
    void Deactivate();
    // Stops the running object, its editing in place first; it stays loaded in the item.
    void Close(DWORD dwCloseOption = OLECLOSE_SAVEIFDIRTY);

    // The object changed (saved, closed, its data or view): the document is modified.
    virtual void OnChange(OLE_NOTIFICATION nCode, DWORD dwParam);
    // The object became active in place, then took its menus and keys into the frame.
    virtual void OnActivate();
    virtual void OnActivateUI();
    // In-place editing of the object lost its user interface; it stays active.
    virtual void OnDeactivateUI(BOOL bUndoable);
    // In-place editing of the object ended.
    virtual void OnDeactivate();
    // Where the object is edited in place: the frame it talks to (with its information), its
    // rectangle and the visible part of the container window; E_FAIL without a frame.
    virtual HRESULT GetWindowContext(IOleInPlaceFrame** ppFrame, LPRECT lprcPosRect, LPRECT lprcClipRect,
                                     LPOLEINPLACEFRAMEINFO lpFrameInfo);
    // Whether the object may be edited in place: not when it is shown as an icon.
    virtual BOOL CanActivate();
    // The container moved the object: an object active in place is told its new rectangle.
    virtual BOOL OnChangeItemPosition(const CRect& rectPos);

    // The draw aspect and the object; a damaged or foreign block throws (archive or OLE
    // exception) and leaves the item without an object.
    void Serialize(CArchive& ar) override;

protected:
    void Release();

    COleDocument* m_pDocument;
    LPOLEOBJECT m_lpObject = nullptr;
    LPSTORAGE m_lpStorage = nullptr;
    LPOLECLIENTSITE m_lpClientSite = nullptr;
    DVASPECT m_nDrawAspect = DVASPECT_CONTENT;
    ItemState m_nItemState = emptyState;
    COleClientItemSite* m_pSite = nullptr;  // given to the object by its first verb
    HWND m_hWndContainer = nullptr;
    RECT m_rectPos = {};
};
