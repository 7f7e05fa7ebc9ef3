#pragma once
// View > RTF > Options: the measuring unit and automatic word selection, and the word
// wrap of rich text; OK writes them back into the rich-text options.
#include "framework/PropertyPage.h"
#include "framework/PropertySheet.h"

class CForRTF;

class CUnitsPage : public CPropertyPage
{
    DECLARE_DYNAMIC(CUnitsPage)
public:
    CUnitsPage();
    void DoDataExchange(CDataExchange* pDX) override;

    int m_nUnits = -1;      // 0 inches, 1 centimetres, 2 points, 3 picas
    int m_bWordSel = FALSE;
};

class CDocOptPage : public CPropertyPage
{
    DECLARE_DYNAMIC(CDocOptPage)
public:
    explicit CDocOptPage(UINT nIDCaption);
    void DoDataExchange(CDataExchange* pDX) override;

    int m_nWordWrap = -1;   // 0 none, 1 to the window, 2 to the ruler
};

class COptionSheet : public CPropertySheet
{
    DECLARE_DYNAMIC(COptionSheet)
public:
    COptionSheet(UINT nIDCaption, CForRTF& options, CWnd* pParent = nullptr, UINT iSelectPage = 0);
    INT_PTR DoModal() override;

    CUnitsPage m_pageUnits;
    CDocOptPage m_pageWrap;

private:
    CForRTF& m_options;
};
