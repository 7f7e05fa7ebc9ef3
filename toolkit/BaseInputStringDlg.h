#pragma once
// Asks for one line or one block of text; the caller reads m_strResult after IDOK.
#include "toolkit/ButtonST.h"
#include "framework/Edit.h"
#include "toolkit/BaseDlg.h"

class CBaseInputStringDlg : public CBaseDlg
{
    DECLARE_DYNAMIC(CBaseInputStringDlg)
public:
    // nIDTemplate: IDD_INPUT_TEXT, IDD_INPUT_PASSWORD or IDD_INPUT_STRING.
    CBaseInputStringDlg(const CString& strInitialText, const CString& strCaption, UINT nIDTemplate,
                        CWnd* pParent = nullptr);

    CString m_strCaption;
    CString m_strInitialText;
    CString m_strResult;  // the edit's text once the user confirmed
    CButtonST m_btnOK;
    CButtonST m_btnCancel;
    CEdit m_edit;

    // The OK and Cancel conventions of the input dialogs: icons and balloon tips.
    static void StyleButtons(CButtonST& btnOK, CButtonST& btnCancel);

    BOOL OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(CDataExchange* pDX) override;

    DECLARE_DYNAMIC_MAP()
};
