/*
 * Shows the system colour dialog through a CHOOSECOLORA structure that the constructor fills and
 * DoModal hands to ChooseColorA. The chosen colour comes back in that same structure, and the
 * custom colours live in one static array that all instances point to.
 */
#include "framework/ColorDialog.h"

IMPLEMENT_DYNAMIC(CColorDialog, CDialog)

CColorDialog::CColorDialog(COLORREF clrInit, DWORD dwFlags, CWnd* pParentWnd) : CDialog(0, pParentWnd), m_cc()
{
    m_cc.lStructSize = sizeof(m_cc);
    m_cc.lpCustColors = GetSavedCustomColors();
    m_cc.rgbResult = clrInit;
    // Zero is black, which the dialog selects anyway without CC_RGBINIT.
    m_cc.Flags = dwFlags | (clrInit != 0 ? CC_RGBINIT : 0);
}

COLORREF* CColorDialog::GetSavedCustomColors()
{
    static COLORREF colours[16] = { RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
                                    RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
                                    RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
                                    RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255) };
    return colours;
}

INT_PTR CColorDialog::DoModal()
{
    if (!m_cc.hwndOwner)
        m_cc.hwndOwner = AfxGetModalOwner(m_pParentWnd->GetSafeHwnd());
    return ::ChooseColorA(&m_cc) ? IDOK : IDCANCEL;
}
