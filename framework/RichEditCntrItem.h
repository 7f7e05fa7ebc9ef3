#pragma once
// CRichEditCntrItem: the item of one object that a rich edit control holds. The control
// owns the object's place in the text; the item shares the object, its storage and site.
#include <windows.h>
#include <richedit.h>
#include <richole.h>
#include "framework/OleClientItem.h"

class CRichEditDoc;

class CRichEditCntrItem : public COleClientItem
{
    DECLARE_SERIAL(CRichEditCntrItem)
public:
    // From the control's record of the object; both may be NULL (an item read from an archive).
    explicit CRichEditCntrItem(REOBJECT* preo = nullptr, CRichEditDoc* pContainer = nullptr);
};
