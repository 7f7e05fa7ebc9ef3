#pragma once
// A dialog button's 16 by 16 icon, balloon tooltip and caption, the texts translated or as they stand.
#include <initializer_list>
#include "toolkit/ButtonST.h"

struct CButtonLook
{
    CButtonST* pButton;  // a button without a window is passed over
    int nIcon;
    const char* pszTip;
    const char* pszCaption = nullptr;  // nullptr: the caption stays

    static void Apply(std::initializer_list<CButtonLook> looks, BOOL bTranslate = TRUE);
};
