#pragma once
// CRichEditDoc: a server document whose rich-text view holds OLE objects; it makes an
// item for each object the view's control embeds.
#include <windows.h>
#include <richedit.h>
#include <richole.h>
#include "framework/OleServerDoc.h"

class CRichEditCntrItem;

class CRichEditDoc : public COleServerDoc
{
    DECLARE_DYNAMIC(CRichEditDoc)
public:
    // A new item of this document for the object the control describes (NULL: none yet).
    virtual CRichEditCntrItem* CreateClientItem(REOBJECT* preo = nullptr) = 0;
    // The item that holds the object; NULL when none does.
    CRichEditCntrItem* LookupItem(LPOLEOBJECT lpObject) const;
};
