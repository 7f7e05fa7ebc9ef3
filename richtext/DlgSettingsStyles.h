#pragma once
// The Style Manager: the paragraph styles in a grid, each shown in a preview, with its
// hot key, effects, font and colours; edits work on copies that OK hands back to the
// application and "Styles.ini", Cancel drops.
#include "framework/ComboBox.h"
#include "framework/HotKeyCtrl.h"
#include "framework/RichEditCtrl.h"
#include "model/Styles.h"
#include "toolkit/BasedGridDlg.h"
#include "toolkit/ButtonST.h"
#include "toolkit/CJColorPicker.h"

class CDlgSettingsStyles : public CBasedGridDlg
{
    DECLARE_DYNAMIC(CDlgSettingsStyles)
public:
    explicit CDlgSettingsStyles(CWnd* pParent = nullptr);
    ~CDlgSettingsStyles() override;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void FillGrid() override;
    void UpdateButtons() override;
    void OnSelChangeHook() override { ShowSelectedStyle(); }
    void OnOK() override;
    void OnCancel() override;

    // The edited row's name (trimmed, blanks as "_"), the time and the preview's formats
    // go into the style; a name that cannot be taken is refused and the old one kept.
    BOOL CommitRow(int nIndex);

    CStylesArray m_aStyles;   // the working copies
    int m_nShownStyle = -1;
    int m_nEditedRow = -1;
    CHARFORMAT2A m_defCharFormat;
    PARAFORMAT2 m_defParaFormat;
    CRichEditCtrl m_preview;
    CHotKeyCtrl m_hotKey;
    CCJColorPicker m_pickerText, m_pickerBack;
    CButtonST m_btnAdd, m_btnDelete, m_btnUp, m_btnDown, m_btnCopy, m_btnDeleteAll, m_btnApply, m_btnOK,
        m_btnCancel, m_btnFont;
    CButtonST m_btnBold, m_btnItalic, m_btnUnderline, m_btnStrikeout, m_btnBulleted, m_btnNumbered;

    void OnAdd();
    void OnCopy();
    void OnDelete();
    void OnDeleteAll();
    void OnUp() { MoveSelected(-1); }
    void OnDown() { MoveSelected(1); }
    void OnHotKeyChange();
    void OnEffect(UINT nID);
    void OnBulleted();
    void OnNumbered();
    void OnFont();
    void OnApplyColors();

protected:
    CStyles* SelectedStyle();
    void ShowSelectedStyle();
    void ShowStyle(const CStyles* pStyle);
    void ShowPreviewChecks();
    void ShowEffectButtons();
    void MoveSelected(int nBy);
    void FreeStyles();
    void SetPreviewColor(BOOL bText, COLORREF clr);
    LRESULT OnColorChosen(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
    DECLARE_DYNAMIC_MAP()
};
