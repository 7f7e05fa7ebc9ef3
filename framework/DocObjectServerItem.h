#pragma once
// CDocObjectServerItem: the server item of a document that a container may also show as
// a whole document object (a DocObject) rather than as an embedded picture.
#include "framework/OleServerItem.h"

class CDocObjectServerItem : public COleServerItem
{
    DECLARE_DYNAMIC(CDocObjectServerItem)
public:
    CDocObjectServerItem(COleServerDoc* pServerDoc, BOOL bAutoDelete) : COleServerItem(pServerDoc, bAutoDelete) {}
};
