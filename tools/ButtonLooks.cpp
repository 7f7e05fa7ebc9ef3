/*
 * Dresses a list of dialog buttons in one pass, sending each tooltip and caption through the
 * translator before it reaches the button.
 */
#include "tools/ButtonLooks.h"
#include "app/Translator.h"

void ApplyButtonLooks(std::initializer_list<CButtonLook> looks)
{
    for (const CButtonLook& look : looks) {
        if (!look.pButton->m_hWnd)
            continue;
        look.pButton->SetIcon(look.nIcon, 16, 16);
        look.pButton->UseBalloonTooltip();
        look.pButton->SetTooltipText(TranslateText(look.pszTip));
        if (look.pszCaption)
            look.pButton->SetWindowText(TranslateText(look.pszCaption));
    }
}
