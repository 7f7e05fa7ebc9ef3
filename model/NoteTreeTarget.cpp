#include "model/NoteTreeTarget.h"
#include "model/XMLelement.h"
#include "model/ModelHooks.h"

#include <cstdlib>
#include <cstring>
#include <vector>

namespace
{
// The properties that shape a note's item.
enum ItemProperty
{
    kOther, kName, kExpand, kSelected, kChecked, kColor, kBkColor, kIcon, kHide,
    kBold, kItalic, kUnderlined, kStrikeout, kGrayed, kHighlighted
};

// A note carries some twenty properties and a tree thousands of notes: a
// property's name is compared in full only with the names of its length.
ItemProperty Classify(const CString& strName)
{
    static const struct
    {
        const char* pszName;
        int nLength;
        ItemProperty property;
    } kNames[] = {
#define ITEM_PROPERTY(name, property) {name, sizeof(name) - 1, property}
        ITEM_PROPERTY("name", kName), ITEM_PROPERTY("icon", kIcon), ITEM_PROPERTY("bold", kBold),
        ITEM_PROPERTY("hide", kHide), ITEM_PROPERTY("color", kColor), ITEM_PROPERTY("expand", kExpand),
        ITEM_PROPERTY("italic", kItalic), ITEM_PROPERTY("grayed", kGrayed), ITEM_PROPERTY("checked", kChecked),
        ITEM_PROPERTY("selected", kSelected), ITEM_PROPERTY("bk_color", kBkColor),
        ITEM_PROPERTY("strikeout", kStrikeout), ITEM_PROPERTY("underlined", kUnderlined),
        ITEM_PROPERTY("highlighted", kHighlighted),
#undef ITEM_PROPERTY
    };
    const int nLength = strName.GetLength();
    const char* psz = strName;
    for (const auto& name : kNames)
        if (name.nLength == nLength && name.pszName[0] == psz[0] && std::memcmp(name.pszName, psz, nLength) == 0)
            return name.property;
    return kOther;
}

struct ClassifiedProperty
{
    ItemProperty property;
    const CString* pValue;
};

// A note being filled: its item once its "name" came, and where its children stand.
struct NoteFill
{
    XMLelement* pNote;
    HTREEITEM hItem;
    INT_PTR nNext;
    BOOL bExpand;
};

int ImageOf(XMLelement* pNote, const CString& strIcon)
{
    return CModelHooks::UseStandardTreeIcons() ? (pNote->HasChildNote() ? 5 : 0) : atoi(strIcon);
}

// The look that the properties after "name" give the item ("expand" counts anywhere).
CNoteItemLook LookOf(XMLelement* pNote, const std::vector<ClassifiedProperty>& properties)
{
    CNoteItemLook look;
    BOOL bAfterName = FALSE;
    for (const ClassifiedProperty& p : properties)
    {
        if (p.property == kExpand)
            look.nState = (look.nState & ~TVIS_EXPANDED) | (*p.pValue == "true" ? TVIS_EXPANDED : 0);
        else if (p.property == kName)
            bAfterName = TRUE;
        else if (!bAfterName)
            continue;
        else if (p.property == kIcon)
            look.nImage = ImageOf(pNote, *p.pValue);
        else if (p.property == kChecked)
            look.nState = (look.nState & ~TVIS_STATEIMAGEMASK) | INDEXTOSTATEIMAGEMASK(*p.pValue == "true" ? 2 : 1);
        else if (p.property == kColor)
            look.clrText = static_cast<COLORREF>(atol(*p.pValue));
        else if (p.property == kBkColor)
            look.clrBack = static_cast<COLORREF>(atol(*p.pValue));
        else if (p.property == kItalic)
            look.bItalic = TRUE;
        else if (p.property == kUnderlined)
            look.bUnderline = TRUE;
        else if (p.property == kStrikeout)
            look.bStrikeout = TRUE;
        else if (p.property == kBold)
            look.nState |= TVIS_BOLD;
        else if (p.property == kGrayed)
            look.nState |= TVIS_CUT;
        else if (p.property == kHighlighted)
            look.nState |= TVIS_DROPHILITED;
    }
    return look;
}

// One property of the note: its "name" makes the item, the others set the item's state.
void ApplyProperty(CNoteTreeTarget& tree, NoteFill& fill, HTREEITEM hParent, const ClassifiedProperty& p,
                   const CNoteItemLook& look, BYTE bKeepChecks)
{
    const CString& strValue = *p.pValue;
    if (p.property == kName)
    {
        fill.hItem = tree.InsertNoteItem(strValue, hParent, fill.pNote, look);
        return;
    }
    if (p.property == kExpand)
    {
        fill.bExpand = (strValue == "true");
        return;
    }
    HTREEITEM hItem = fill.hItem;
    if (!hItem)
        return;
    switch (p.property)
    {
    case kSelected:
        if (strValue == "true")
            tree.SelectItem(hItem);
        break;
    case kChecked:
        if (!bKeepChecks)
            tree.SetCheck(hItem, strValue == "true");
        break;
    case kColor: tree.SetItemColor(hItem, static_cast<COLORREF>(atol(strValue))); break;
    case kBkColor: tree.SetItemBkColor(hItem, static_cast<COLORREF>(atol(strValue))); break;
    case kIcon:
    {
        int nImage = ImageOf(fill.pNote, strValue);
        tree.SetItemImage(hItem, nImage, nImage);
        break;
    }
    case kBold: tree.SetItemBold(hItem, TRUE); break;
    case kItalic: tree.SetItemItalic(hItem, TRUE); break;
    case kUnderlined: tree.SetItemUnderline(hItem, TRUE); break;
    case kStrikeout: tree.SetItemStrikeout(hItem, TRUE); break;
    case kGrayed: tree.SetItemGrayed(hItem, TRUE); break;
    case kHighlighted: tree.SetItemHighlighted(hItem, TRUE); break;
    default: break;
    }
}

// The note's properties, in order, each with what it is to the item; FALSE for a hidden note.
BOOL ReadProperties(XMLelement* pNote, BYTE bShowHidden, std::vector<CPropertyList::Entry>& entries,
                    std::vector<ClassifiedProperty>& properties)
{
    pNote->m_properties.GetEntries(entries);
    properties.clear();
    BOOL bUnderscore = FALSE;
    for (const CPropertyList::Entry& entry : entries)
    {
        ItemProperty property = Classify(*entry.pName);
        if (property == kHide && !bShowHidden)
            return FALSE;
        if (property == kName && entry.pValue->Find('_') >= 0)
            bUnderscore = TRUE;
        properties.push_back(ClassifiedProperty{property, entry.pValue});
    }
    if (!bUnderscore)
        return TRUE;
    // a "name" is shown, and kept, with spaces for underscores
    pNote->m_properties.Edit([](const CString& strName, CString& strValue, int&) {
        if (strName == "name")
            strValue.Replace('_', ' ');
        return TRUE;
    });
    return ReadProperties(pNote, bShowHidden, entries, properties);
}
}

void FillTreeCtrl(CNoteTreeTarget& tree, XMLelement* pNote, HTREEITEM hParent, BYTE bKeepChecks,
                  BYTE bShowHidden)
{
    // The notes from pNote down to the one being filled: no depth runs out of stack.
    std::vector<NoteFill> path;
    std::vector<CPropertyList::Entry> entries;
    std::vector<ClassifiedProperty> properties;
    const BOOL bWholeLook = tree.InsertsWholeLook();
    auto enter = [&](XMLelement* pEntered, HTREEITEM hParentItem) {
        if (!pEntered || !pEntered->IsNote() || !ReadProperties(pEntered, bShowHidden, entries, properties))
            return;
        // the cells read stay alive whatever the tree's handlers do to the note
        const CPropertyList held(pEntered->m_properties);
        path.push_back(NoteFill{pEntered, NULL, 0, FALSE});
        NoteFill& fill = path.back();
        const CNoteItemLook look = LookOf(pEntered, properties);
        for (const ClassifiedProperty& p : properties)
            if (!bWholeLook || p.property == kName || p.property == kSelected || p.property == kExpand)
                ApplyProperty(tree, fill, hParentItem, p, look, bKeepChecks);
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
