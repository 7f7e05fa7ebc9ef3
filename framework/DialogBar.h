#pragma once
// CDialogBar: a control bar whose face is a dialog template's controls, sized as
// the template.
#include "framework/ControlBar.h"

class CDialogBar : public CControlBar
{
    DECLARE_DYNAMIC(CDialogBar)
public:
    // nStyle: the CBRS_ alignment and border bits.
    BOOL Create(CWnd* pParentWnd, UINT nIDTemplate, UINT nStyle, UINT nID);
    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;

protected:
    CSize m_sizeDefault;
};
