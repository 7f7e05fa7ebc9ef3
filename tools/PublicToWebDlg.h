#pragma once
// File > Public to Web: the notes of a scope as web pages in a folder, each page a
// template note's text with the note's name and text put in. The scope, the folder and
// the extension are remembered; the template note is chosen anew each time.
#include "framework/ComboBox.h"
#include "model/HeldNote.h"
#include "resources/NoteToolIds.h"
#include "richtext/RichEditControl50W.h"
#include "toolkit/BaseDlg.h"
#include "toolkit/ButtonST.h"

class CXMLTree;
class XMLelement;

class CPublicToWebDlg : public CBaseDlg
{
    DECLARE_DYNAMIC(CPublicToWebDlg)
public:
    explicit CPublicToWebDlg(CWnd* pParent = nullptr);

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    // The chosen template notes; none until picked.
    CHeldNote m_template, m_middle, m_bottom;

protected:
    // Publishes and closes.
    void OnOK() override;
    int OnCreate(LPCREATESTRUCT lpcs);
    void OnChooseFolder();
    void OnChooseTemplate() { PickNote(IDC_PW_TEMPLATE, m_template); }
    void OnChooseMiddle() { PickNote(IDC_PW_MIDDLE, m_middle); }
    void OnChooseBottom() { PickNote(IDC_PW_BOTTOM, m_bottom); }
    void PickNote(int nEdit, CHeldNote& picked);
    void UpdateOk();
    DECLARE_MESSAGE_MAP()

    CButtonST m_btnPublic, m_btnClose, m_btnFolder, m_btnTemplate, m_btnMiddle, m_btnBottom;
    CComboBox m_comboExtension;
    CRichEditControl50W m_wndRtf;
};
