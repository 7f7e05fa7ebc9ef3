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

    // The class id of the document's object factory, when one is registered.
    void SetFactoryClassID(REFCLSID clsid);
    BOOL GetFactoryClassID(CLSID* pClassID) const;

protected:
    virtual COleServerItem* OnGetEmbeddedItem() = 0;

private:
    COleServerItem* m_pEmbeddedItem = nullptr;
    CLSID m_clsidFactory = {};
    BOOL m_bHasFactory = FALSE;
};
