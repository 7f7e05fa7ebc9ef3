#pragma once
// The look of the note tools' buttons: a 16 x 16 icon, a balloon tooltip and a caption, the
// texts passed through the translator.
#include <initializer_list>
#include "toolkit/ButtonST.h"

struct CButtonLook
{
    CButtonST* pButton;  // a button without a window is passed over
    int nIcon;
    const char* pszTip;
    const char* pszCaption;  // nullptr: the caption stays
};

void ApplyButtonLooks(std::initializer_list<CButtonLook> looks);
