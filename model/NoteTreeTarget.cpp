#include "model/NoteTreeTarget.h"
#include "model/XMLelement.h"
#include "model/ModelHooks.h"

#include <cstdlib>

void FillTreeCtrl(CNoteTreeTarget& tree, XMLelement* pNote, HTREEITEM hParent, BYTE bKeepChecks,
                  BYTE bShowHidden)
{
    if (!pNote || !pNote->IsNote())
        return;
    if (!bShowHidden && pNote->FindChild("hide"))
        return;

    typedef void (CNoteTreeTarget::*FlagSetter)(HTREEITEM, BOOL);
    static const struct
    {
        const char* pszProperty;
        FlagSetter pfnSet;
    } kFlags[] = {
        {"bold", &CNoteTreeTarget::SetItemBold},
        {"italic", &CNoteTreeTarget::SetItemItalic},
        {"underlined", &CNoteTreeTarget::SetItemUnderline},
        {"strikeout", &CNoteTreeTarget::SetItemStrikeout},
        {"grayed", &CNoteTreeTarget::SetItemGrayed},
        {"highlighted", &CNoteTreeTarget::SetItemHighlighted},
    };

    HTREEITEM hItem = NULL;
    BOOL bExpand = FALSE;
    for (int i = 0; i < pNote->m_aChildren.GetSize(); ++i)
    {
        XMLelement* pChild = pNote->m_aChildren[i];
        const CString& strName = pChild->m_strName;
        if (strName == "name")
        {
            pChild->m_strValue.Replace('_', ' ');
            hItem = tree.InsertNoteItem(pChild->m_strValue, hParent, pNote);
            continue;
        }
        if (strName == "source")
        {
            if (hItem)
                FillTreeCtrl(tree, pChild, hItem, bKeepChecks, bShowHidden);
            continue;
        }
        if (strName == "expand")
        {
            bExpand = (pChild->m_strValue == "true");
            continue;
        }
        if (!hItem)
            continue;
        if (strName == "selected")
        {
            if (pChild->m_strValue == "true")
                tree.SelectItem(hItem);
        }
        else if (strName == "checked")
        {
            if (!bKeepChecks)
                tree.SetCheck(hItem, pChild->m_strValue == "true");
        }
        else if (strName == "color")
        {
            tree.SetItemColor(hItem, static_cast<COLORREF>(atol(pChild->m_strValue)));
        }
        else if (strName == "bk_color")
        {
            tree.SetItemBkColor(hItem, static_cast<COLORREF>(atol(pChild->m_strValue)));
        }
        else if (strName == "icon")
        {
            int nImage = CModelHooks::UseStandardTreeIcons() ? (pNote->HasChildNote() ? 5 : 0)
                                                             : atoi(pChild->m_strValue);
            tree.SetItemImage(hItem, nImage, nImage);
        }
        else
        {
            for (const auto& flag : kFlags)
                if (strName == flag.pszProperty)
                    (tree.*flag.pfnSet)(hItem, TRUE);
        }
    }
    if (hItem)
        tree.Expand(hItem, bExpand);
}
