#pragma once
// CPropertyPage: one page of a property sheet, made from a dialog template.
#include <windows.h>
#include <commctrl.h>
#include "framework/Dialog.h"

class CPropertySheet;

class CPropertyPage : public CDialog
{
    DECLARE_DYNAMIC(CPropertyPage)
public:
    explicit CPropertyPage(UINT nIDTemplate, UINT nIDCaption = 0);

    // Turns the sheet's Apply button on (or off when no page is modified any more).
    void SetModified(BOOL bChanged = TRUE);
    CPropertySheet* GetSheet() const;

    // The sheet's notifications. OnSetActive FALSE keeps the page from showing; OnKillActive
    // FALSE (the data did not validate) keeps it; OnApply FALSE keeps the sheet open on it.
    virtual BOOL OnSetActive();
    virtual BOOL OnKillActive();
    virtual BOOL OnApply();
    virtual void OnReset();
    virtual BOOL OnQueryCancel();
    // A page takes its values in OnOK (from OnApply) and drops them in OnCancel (from OnReset).
    void OnOK() override {}
    void OnCancel() override {}

    // Dialog keys belong to the sheet.
    BOOL PreTranslateMessage(MSG*) override { return FALSE; }

    PROPSHEETPAGEA m_psp;

protected:
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    CString m_strCaption;
    friend INT_PTR CALLBACK AfxPropPageDlgProc(HWND, UINT, WPARAM, LPARAM);
};
