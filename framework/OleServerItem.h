// COleServerItem: the part of a server document that another program embeds
// or links; here always the whole document.
#pragma once

#include "framework/CmdTarget.h"

class COleServerDoc;

class COleServerItem : public CCmdTarget
{
    DECLARE_DYNAMIC(COleServerItem)
public:
    COleServerItem(COleServerDoc* pServerDoc, BOOL bAutoDelete);

    COleServerDoc* GetDocument() const { return m_pDocument; }

    BOOL m_bAutoDelete;

private:
    COleServerDoc* m_pDocument;
};
