// The server item that stands for the whole document when another program
// embeds or links it.
#pragma once

#include "framework/OleServerItem.h"

class CVelmoraDoc;

class CVelmoraSrvrItem : public COleServerItem
{
    DECLARE_DYNAMIC(CVelmoraSrvrItem)
public:
    explicit CVelmoraSrvrItem(CVelmoraDoc* pContainerDoc);

    CVelmoraDoc* GetDocument() const;
};
