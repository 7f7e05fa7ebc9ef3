#pragma once
// CRichEditDoc: a server document whose rich-text view holds OLE objects; it makes an
// item for each object the view's control embeds.
#include <windows.h>
#include <richedit.h>
#include <richole.h>
#include "framework/CmdUI.h"
#include "framework/OleServerDoc.h"

class CCmdUI;
class CRichEditCntrItem;
class CRichEditView;

class CRichEditDoc : public COleServerDoc
{
    DECLARE_DYNAMIC(CRichEditDoc)
public:
    // A new item of this document for the object the control describes (NULL: none yet).
    virtual CRichEditCntrItem* CreateClientItem(REOBJECT* preo = nullptr) = 0;
    // The item that holds the object; NULL when none does.
    CRichEditCntrItem* LookupItem(LPOLEOBJECT lpObject) const;
    // The rich-text view that shows the document's objects; NULL when none does.
    virtual CRichEditView* GetView() const = 0;

    // The menu row of the object verbs (nRowID while it is a plain row) becomes a popup of
    // the selected object's verbs, or a greyed plain row when no object with verbs is selected.
    void OnUpdateObjectVerbMenu(CCmdUI* pCmdUI, UINT nRowID);
    // The verb commands go to the view, which runs them on its selected object.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) override;
    enum : UINT { kVerbFirst = ID_OLE_VERB_FIRST, kVerbLast = ID_OLE_VERB_LAST };
};
