#pragma once
// CVelmoraCntrItem: the item of an object (a picture, an icon) embedded in a rich-text note.
// It is written and read, and follows position changes, as any rich-edit item.
#include "framework/RichEditCntrItem.h"

class CVelmoraCntrItem : public CRichEditCntrItem
{
    DECLARE_SERIAL(CVelmoraCntrItem)
public:
    explicit CVelmoraCntrItem(REOBJECT* preo = nullptr, CRichEditDoc* pContainer = nullptr);
    ~CVelmoraCntrItem() override = default;

    // Every view of the document is brought up to date.
    void OnChange(OLE_NOTIFICATION nCode, DWORD dwParam) override;
    // An object that is active only while its user interface is (inside-out) is hidden.
    void OnDeactivateUI(BOOL bUndoable) override;
    // Refused while the document itself is edited in place inside another program.
    BOOL CanActivate() override;
};
