#pragma once
// CCustomizeDialog: takes over the common toolbar customize dialog while it is open and
// adds the text option (combo 1000) and icon option (combo 1001) rows below it.
#include "framework/ComboBox.h"
#include "framework/Static.h"
#include "framework/Wnd.h"

class CToolBarEx;

class CCustomizeDialog : public CWnd
{
public:
    static constexpr UINT IDC_TEXT_OPTIONS = 1000;
    static constexpr UINT IDC_ICON_OPTIONS = 1001;

    CCustomizeDialog(CToolBarEx* pToolBar, int eTextOptions, int eIconOptions);

    CToolBarEx* m_pToolBar;
    int m_eTextOptions;
    int m_eIconOptions;
    CStatic m_labelText, m_labelIcon;
    CComboBox m_comboText, m_comboIcon;

    // Sets both combo boxes and values (used by the toolbar's reset).
    void SetOptions(int eTextOptions, int eIconOptions);

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnInitDialog(WPARAM wParam, LPARAM lParam);
    void OnTextOptionChosen();
    void OnIconOptionChosen();

protected:
    DECLARE_MESSAGE_MAP()
};
