#pragma once
// A dialog button's 16 by 16 icon and balloon tooltip, the tooltip translated or as it stands.
#include "app/Translator.h"
#include "toolkit/ButtonST.h"

struct CButtonLook
{
    CButtonST* pButton;
    int nIcon;
    const char* pszTip;

    static void Apply(std::initializer_list<CButtonLook> looks, BOOL bTranslate = TRUE)
    {
        for (const CButtonLook& look : looks) {
            look.pButton->SetIcon(look.nIcon, 16, 16);
            look.pButton->UseBalloonTooltip();
            look.pButton->SetTooltipText(bTranslate ? TranslateText(look.pszTip) : CString(look.pszTip));
        }
    }
};
