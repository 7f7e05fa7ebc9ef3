/*
 * Links the objects embedded in a rich edit control to the document's client items. LookupItem
 * finds the item by the object's interface pointer. Commands in the verb range go to the rich-text
 * view, which knows the selected object, and the rest take the base document's route. The verb
 * menu row is rebuilt from the selected item at each menu update, using that same range of
 * identifiers.
 */
#include "framework/RichEditDoc.h"
#include "framework/RichEditCntrItem.h"
#include "framework/RichEditView.h"

IMPLEMENT_DYNAMIC(CRichEditDoc, COleServerDoc)

CRichEditCntrItem* CRichEditDoc::LookupItem(LPOLEOBJECT lpObject) const
{
    for (POSITION pos = GetStartPosition(); pos;) {
        COleClientItem* pItem = GetNextClientItem(pos);
        // The null test matters because an item with no object yet could otherwise match a null
        // argument. The class test makes the cast below valid.
        if (lpObject && pItem->GetOleObject() == lpObject && pItem->IsKindOf(RUNTIME_CLASS(CRichEditCntrItem)))
            return static_cast<CRichEditCntrItem*>(pItem);
    }
    return nullptr;
}

BOOL CRichEditDoc::OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo)
{
    // Without a view, verb commands fall through to the base class like the others.
    CRichEditView* pView = nID >= kVerbFirst && nID <= kVerbLast ? GetView() : nullptr;
    if (pView)
        return pView->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    return COleServerDoc::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CRichEditDoc::OnUpdateObjectVerbMenu(CCmdUI* pCmdUI, UINT nRowID)
{
    CRichEditView* pView = GetView();
    COleClientItem* pItem = pView ? pView->GetSelectedItem() : nullptr;
    // With no menu to rebuild, as for a toolbar button, the command is only enabled or disabled.
    if (!pCmdUI->m_hMenu) {
        pCmdUI->Enable(pItem != nullptr);
        return;
    }
    CString strText;
    HMENU hVerbs = pItem ? pItem->CreateVerbMenu(kVerbFirst, kVerbLast, strText) : nullptr;
    ::DeleteMenu(pCmdUI->m_hMenu, pCmdUI->m_nIndex, MF_BYPOSITION);  // an old popup goes with it
    // The new row goes in at the index just removed, so the rows below keep their places. Once
    // inserted, the popup belongs to the menu and is destroyed with it.
    if (hVerbs)
        ::InsertMenuA(pCmdUI->m_hMenu, pCmdUI->m_nIndex, MF_BYPOSITION | MF_POPUP | MF_STRING, (UINT_PTR)hVerbs,
                      strText);
    else
        ::InsertMenuA(pCmdUI->m_hMenu, pCmdUI->m_nIndex, MF_BYPOSITION | MF_STRING | MF_GRAYED, nRowID, "&Object");
}
