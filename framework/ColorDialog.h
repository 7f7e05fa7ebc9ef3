#pragma once
// CColorDialog: the common colour dialog.
#include <windows.h>
#include <commdlg.h>
#include "framework/Dialog.h"

class CColorDialog : public CDialog
{
    DECLARE_DYNAMIC(CColorDialog)
public:
    // A non-black initial colour is the one selected when the dialog opens.
    explicit CColorDialog(COLORREF clrInit = 0, DWORD dwFlags = 0, CWnd* pParentWnd = nullptr);

    // IDOK when a colour was chosen, IDCANCEL otherwise.
    INT_PTR DoModal() override;
    COLORREF GetColor() const { return m_cc.rgbResult; }
    // The sixteen custom colours, shared by every colour dialog of the process.
    static COLORREF* GetSavedCustomColors();

    CHOOSECOLORA m_cc;
};
