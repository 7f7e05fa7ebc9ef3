// The server item that stands for the whole document when another program
// embeds or links it: a 30 mm square showing the document's first embedded object.
#pragma once

#include "framework/DocObjectServerItem.h"

class CVelmoraDoc;

class CVelmoraSrvrItem : public CDocObjectServerItem
{
    DECLARE_DYNAMIC(CVelmoraSrvrItem)
public:
    enum { kExtent = 3000 };  // HIMETRIC, both ways

    explicit CVelmoraSrvrItem(CVelmoraDoc* pContainerDoc);

    CVelmoraDoc* GetDocument() const;

    // The embedded item goes through the document's own serialisation; a link writes nothing.
    void Serialize(CArchive& ar) override;
    // A 3000 x 3000 area; a first embedded object that is a note's draws at (10, 10)-(1010, 1010).
    BOOL OnDraw(CDC* pDC, CSize& rSize) override;
    BOOL OnGetExtent(DVASPECT nDrawAspect, CSize& rSize) override;
};
