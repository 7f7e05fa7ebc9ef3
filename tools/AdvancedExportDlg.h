#pragma once
// File > Advanced Export: notes by scope, check mark and type written as text, rich text
// or HTML into one file, one file per note, or a directory tree. The dialog stays open
// after an export; its five choices are remembered. Its hidden rich edit turns rich-text
// bodies into plain text.
#include "richtext/RichEditControl50W.h"
#include "toolkit/BaseDlg.h"
#include "toolkit/ButtonST.h"

class CAdvancedExport;

class CAdvancedExportDlg : public CBaseDlg
{
    DECLARE_DYNAMIC(CAdvancedExportDlg)
public:
    explicit CAdvancedExportDlg(CWnd* pParent = nullptr);

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    // The chosen radio buttons' ids, as the settings store them.
    int m_iExportCount, m_iExportType, m_iChecked, m_iOnlyType, m_iOptions;

protected:
    // The Export button: exports without closing the dialog.
    void OnOK() override;
    int OnCreate(LPCREATESTRUCT lpcs);
    void OnDestroy();
    void ReadChoices();
    // The exporter set up by the choices.
    void SetUp(CAdvancedExport& exporter);
    DECLARE_MESSAGE_MAP()

    CButtonST m_btnExport, m_btnClose;
    CRichEditControl50W m_wndRtf;
};
