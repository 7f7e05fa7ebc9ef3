#include "model/NoteTreeTarget.h"
#include "model/XMLelement.h"
#include "model/ModelHooks.h"

#include <cstdlib>
#include <vector>

namespace
{
// A note being filled: its item once its "name" came, and where its children stand.
struct NoteFill
{
    XMLelement* pNote;
    HTREEITEM hParent;
    HTREEITEM hItem;
    INT_PTR nNext;
    BOOL bExpand;
};

// One property of the note: its "name" makes the item, the others set the item's state.
void ApplyProperty(CNoteTreeTarget& tree, NoteFill& fill, const CString& strName, const CString& strValue,
                   BYTE bKeepChecks)
{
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

    if (strName == "name")
    {
        fill.hItem = tree.InsertNoteItem(strValue, fill.hParent, fill.pNote);
        return;
    }
    if (strName == "expand")
    {
        fill.bExpand = (strValue == "true");
        return;
    }
    HTREEITEM hItem = fill.hItem;
    if (!hItem)
        return;
    if (strName == "selected")
    {
        if (strValue == "true")
            tree.SelectItem(hItem);
    }
    else if (strName == "checked")
    {
        if (!bKeepChecks)
            tree.SetCheck(hItem, strValue == "true");
    }
    else if (strName == "color")
    {
        tree.SetItemColor(hItem, static_cast<COLORREF>(atol(strValue)));
    }
    else if (strName == "bk_color")
    {
        tree.SetItemBkColor(hItem, static_cast<COLORREF>(atol(strValue)));
    }
    else if (strName == "icon")
    {
        int nImage = CModelHooks::UseStandardTreeIcons() ? (fill.pNote->HasChildNote() ? 5 : 0)
                                                         : atoi(strValue);
        tree.SetItemImage(hItem, nImage, nImage);
    }
    else
    {
        for (const auto& flag : kFlags)
            if (strName == flag.pszProperty)
                (tree.*flag.pfnSet)(hItem, TRUE);
    }
}
}

void FillTreeCtrl(CNoteTreeTarget& tree, XMLelement* pNote, HTREEITEM hParent, BYTE bKeepChecks,
                  BYTE bShowHidden)
{
    // The notes from pNote down to the one being filled: no depth runs out of stack.
    std::vector<NoteFill> path;
    auto enter = [&](XMLelement* pEntered, HTREEITEM hParentItem) {
        if (!pEntered || !pEntered->IsNote() || (!bShowHidden && pEntered->HasProperty("hide")))
            return;
        path.push_back(NoteFill{pEntered, hParentItem, NULL, 0, FALSE});
        NoteFill& fill = path.back();
        // a "name" is shown, and kept, with spaces for underscores
        const CString* pName = pEntered->m_properties.Find("name");
        if (pName && pName->Find('_') >= 0)
            pEntered->m_properties.Edit([](const CString& strName, CString& strValue, int&) {
                if (strName == "name")
                    strValue.Replace('_', ' ');
                return TRUE;
            });
        pEntered->m_properties.ForEach([&](const CString& strName, const CString& strValue, int) {
            ApplyProperty(tree, fill, strName, strValue, bKeepChecks);
        });
    };
    enter(pNote, hParent);
    while (!path.empty())
    {
        NoteFill& fill = path.back();
        if (fill.nNext >= fill.pNote->m_aChildren.GetSize())
        {
            // expanded once its sub-notes are there
            if (fill.hItem)
                tree.Expand(fill.hItem, fill.bExpand);
            path.pop_back();
            continue;
        }
        XMLelement* pChild = fill.pNote->m_aChildren[fill.nNext++];
        if (fill.hItem)
            enter(pChild, fill.hItem);
    }
}
