#pragma once
// CPropertySheet: the platform's property sheet holding CPropertyPage objects, modal through
// the framework's own loop (so the application's pre-translation runs) or modeless.
#include <windows.h>
#include <commctrl.h>
#include "framework/PtrArray.h"
#include "framework/PropertyPage.h"

class CPropertySheet : public CWnd
{
    DECLARE_DYNAMIC(CPropertySheet)
public:
    explicit CPropertySheet(UINT nIDCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
    explicit CPropertySheet(const char* pszCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);

    // IDOK or IDCANCEL by the button that closed the sheet; -1 when it could not be made.
    virtual INT_PTR DoModal();
    // Modeless; the caller destroys the window.
    virtual BOOL Create(CWnd* pParentWnd = nullptr);
    void EndDialog(int nEndID);

    void AddPage(CPropertyPage* pPage);
    void RemovePage(CPropertyPage* pPage);
    void RemovePage(int nPage);
    int GetPageCount() const { return (int)m_pages.GetSize(); }
    CPropertyPage* GetPage(int nPage) const { return static_cast<CPropertyPage*>(m_pages[nPage]); }
    int GetPageIndex(const CPropertyPage* pPage) const;
    CPropertyPage* GetActivePage() const;
    int GetActiveIndex() const;
    BOOL SetActivePage(int nPage);
    BOOL SetActivePage(CPropertyPage* pPage) { return SetActivePage(GetPageIndex(pPage)); }
    // PSBTN_OK, PSBTN_CANCEL, PSBTN_APPLYNOW...
    BOOL PressButton(int nButton) { return (BOOL)SendMessage(PSM_PRESSBUTTON, nButton); }
    HWND GetTabControl() const { return (HWND)SendMessage(PSM_GETTABCONTROL); }
    void SetTitle(const char* pszText);

    // Runs once the sheet and its first page exist.
    virtual BOOL OnInitDialog() { return TRUE; }
    BOOL PreTranslateMessage(MSG* pMsg) override;

    PROPSHEETHEADERA m_psh;

protected:
    // Styles the sheet's dialog template gets added before the sheet is made.
    DWORD m_dwAddStyle = 0;

    BOOL CreateSheet(HWND hParent);
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT OnInitDialogMessage(WPARAM, LPARAM);
    void OnClose();
    static int CALLBACK SheetCallback(HWND hWnd, UINT message, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    void Construct(CWnd* pParentWnd, UINT iSelectPage);
    // After a page change: keys left on a control of a hidden page go to the shown page's first
    // stop (the chosen one of a group of choices), or to the tab strip when the page has none.
    void KeepKeysOnShownPage();
    static HWND FirstKeyStop(HWND hPage);
    CPtrArray m_pages;
    CString m_strCaption;
    CWnd* m_pParentWnd = nullptr;
    BOOL m_bModal = FALSE;
    BOOL m_bEndModal = FALSE;
    int m_nModalResult = IDCANCEL;
};
