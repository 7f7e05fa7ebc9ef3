// COleServerDoc: a compound-file document that other programs can embed or
// link. It owns the server item that stands for the whole document.
#pragma once

#include "framework/OleDocument.h"

class COleServerItem;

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

    // The class id of the document's object factory, when one is registered.
    void SetFactoryClassID(REFCLSID clsid);
    BOOL GetFactoryClassID(CLSID* pClassID) const;

    // Whether the document is being edited inside a container's window. Activation in
    // place needs a container to ask for it; until one does, the answer is FALSE.
    BOOL IsInPlaceActive() const { return m_bInPlaceActive; }

protected:
    virtual COleServerItem* OnGetEmbeddedItem() = 0;

    BOOL m_bInPlaceActive = FALSE;

private:
    COleServerItem* m_pEmbeddedItem = nullptr;
    CLSID m_clsidFactory = {};
    BOOL m_bHasFactory = FALSE;
};
