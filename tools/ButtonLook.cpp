/*
 * Walks a list of button looks and gives each button that has a window its icon, tooltip and,
 * where one is listed, its caption, translated only when asked.
 */
#include "tools/ButtonLook.h"
#include "app/Translator.h"

void CButtonLook::Apply(std::initializer_list<CButtonLook> looks, BOOL bTranslate)
{
    auto text = [bTranslate](const char* psz) { return bTranslate ? TranslateText(psz) : CString(psz); };
    for (const CButtonLook& look : looks) {
        if (!look.pButton->m_hWnd)
            continue;
        look.pButton->SetIcon(look.nIcon, 16, 16);
        look.pButton->UseBalloonTooltip();
        look.pButton->SetTooltipText(text(look.pszTip));
        if (look.pszCaption)
            look.pButton->SetWindowText(text(look.pszCaption));
    }
}
