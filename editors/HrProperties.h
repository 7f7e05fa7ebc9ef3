#pragma once
// "HR Properties": a rule's length, colour and height as texts, and whether it is shaded.
#include "framework/Dialog.h"

class CHrProperties : public CDialog
{
    DECLARE_DYNCREATE(CHrProperties)
public:
    explicit CHrProperties(CWnd* pParent = nullptr);

    CString m_sWidth, m_sColor, m_sSize;
    int m_nShade = 0;  // the sorted list's index: 0 "No Shade", 1 "Shade"

    BOOL OnInitDialog() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};
