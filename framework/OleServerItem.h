// COleServerItem: the part of a server document that another program embeds or links.
// It draws itself and tells its size for the container that shows it.
#pragma once

#include <windows.h>
#include <ole2.h>
#include "framework/CmdTarget.h"

class CDC;
class COleServerDoc;
class CSize;

class COleServerItem : public CCmdTarget
{
    DECLARE_DYNAMIC(COleServerItem)
public:
    COleServerItem(COleServerDoc* pServerDoc, BOOL bAutoDelete);

    COleServerDoc* GetDocument() const { return m_pDocument; }
    // Not the document's embedded item: a link to a part of it.
    BOOL IsLinkedItem() const;

    // Draws the item into the context; rSize is the size the container asks for (HIMETRIC).
    virtual BOOL OnDraw(CDC* pDC, CSize& rSize) = 0;
    // The item's size in HIMETRIC for the aspect; FALSE when it has none to give.
    virtual BOOL OnGetExtent(DVASPECT nDrawAspect, CSize& rSize);

    BOOL m_bAutoDelete;

private:
    COleServerDoc* m_pDocument;
};
