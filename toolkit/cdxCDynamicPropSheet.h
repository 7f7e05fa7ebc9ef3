#pragma once
// A resizable property sheet: the tab control and its pages follow the sheet's size, the
// buttons keep to the bottom-right corner.
#include "framework/PropertySheet.h"
#include "toolkit/cdxCDynamicWndEx.h"

class cdxCDynamicPropPage;

class cdxCDynamicPropSheet : public CPropertySheet, public cdxCDynamicWndEx
{
    DECLARE_DYNAMIC(cdxCDynamicPropSheet)
public:
    explicit cdxCDynamicPropSheet(const char* pszCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
    explicit cdxCDynamicPropSheet(UINT nIDCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
    ~cdxCDynamicPropSheet() override;

    BOOL OnInitDialog() override;
    BOOL DestroyWindow() override;
    // Gives a page the layout record of the first page: it fills the display area.
    void AdoptPage(cdxCDynamicPropPage* pPage);

    DECLARE_DYNAMIC_MAP()

protected:
    // The layout engine follows the window's size, sizing, timer, limits and children.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    Position m_pageRecord = {};
    bool m_bHavePageRecord = false;
};
