// COleServerDoc: a compound-file document that other programs can embed or
// link. It owns the server item that stands for the whole document: a container
// that embeds the document gives it its storage through that item, and may have it
// edited in place (the document in a frame of its own inside the container's window).
#pragma once

#include "framework/OleDocument.h"

class CDocObjectServer;
class COleDispatchImpl;
class COleDocIPFrameWnd;
class COleServerItem;
struct IOleDocumentSite;

class COleServerDoc : public COleDocument
{
    DECLARE_DYNAMIC(COleServerDoc)
public:
    COleServerDoc() = default;
    ~COleServerDoc() override;

    // The item for the whole document, made by OnGetEmbeddedItem on first use.
    COleServerItem* GetEmbeddedItem();
    // Whether pItem is that item (made already); any other item of the document is a link.
    BOOL IsEmbeddedItem(const COleServerItem* pItem) const { return pItem && pItem == m_pEmbeddedItem; }
    // Tells the containers that the document changed (the embedded item, unless it is pSender).
    void UpdateAllItems(COleServerItem* pSender, LPARAM lHint = 0, CObject* pHint = nullptr,
                        DVASPECT nDrawAspect = DVASPECT_CONTENT);

    // Automation: the document answers IDispatch for its dispatch interface, which its type
    // library describes. A reference a client still holds when the document goes answers
    // every call with a failure.
    void EnableAutomation();
    // The document's IDispatch (a reference added when bAddRef); NULL without automation.
    IDispatch* GetIDispatch(BOOL bAddRef);
    // The id of the document's dispatch interface; FALSE when it has none.
    virtual BOOL GetDispatchIID(IID* pIID);
    // The type library that describes the dispatch interface; a failure code when there is
    // none or it cannot be loaded.
    virtual HRESULT GetTypeLib(LCID lcid, ITypeLib** ppTypeLib);

    // The class id of the document's object factory, when one is registered.
    void SetFactoryClassID(REFCLSID clsid);
    BOOL GetFactoryClassID(CLSID* pClassID) const;
    // The document was made for a container (by its factory): it closes when the container
    // lets go of its embedded item.
    void SetEmbedded() { m_bEmbedded = TRUE; }
    BOOL IsEmbedded() const { return m_bEmbedded; }

    // The storage of the document embedded in a container: a new one, one to read, one to
    // write into, and the one that holds the document after a save (NULL: the same as
    // before); and the container taking it away until the next save.
    // Failures come back as OLE codes; nothing is shown.
    HRESULT OnNewEmbedding(LPSTORAGE lpStorage);
    HRESULT OnOpenEmbedding(LPSTORAGE lpStorage);
    HRESULT OnSaveEmbedding(LPSTORAGE lpStorage);
    void OnEmbeddingSaved(LPSTORAGE lpStorage);
    void OnHandsOffStorage() { SetRootStorage(nullptr, ""); }

    // The server of a container that shows whole documents (a DocObject container), for its
    // document site; NULL when the document serves none.
    virtual CDocObjectServer* GetDocObjectServer(IOleDocumentSite* pDocSite);

    // Whether the document is being edited inside a container's window, and with its
    // user interface (menus, bars) there. Activation in place needs a container to ask
    // for it and an in-place frame to show the document in.
    BOOL IsInPlaceActive() const { return m_bInPlaceActive; }
    BOOL IsUIActive() const { return m_bUIActive; }
    COleDocIPFrameWnd* GetInPlaceFrame() const { return m_pInPlaceFrame; }
    // The user interface of the document edited in place goes (bUndoable: the container
    // may undo the activation); the document stays active in place.
    virtual void OnDeactivateUI(BOOL bUndoable);
    // Editing in place ends: the in-place frame goes.
    virtual void OnDeactivate();

protected:
    virtual COleServerItem* OnGetEmbeddedItem() = 0;

    BOOL m_bInPlaceActive = FALSE;
    BOOL m_bUIActive = FALSE;
    COleDocIPFrameWnd* m_pInPlaceFrame = nullptr;

private:
    COleServerItem* m_pEmbeddedItem = nullptr;
    COleDispatchImpl* m_pDispatch = nullptr;
    BOOL m_bEmbedded = FALSE;
    CLSID m_clsidFactory = {};
    BOOL m_bHasFactory = FALSE;
};
