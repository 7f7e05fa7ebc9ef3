/*
 * Edits the plain-text view's background colour and font. The colour is read at construction,
 * shown by OnInitDialog and stored by ApplyChanges, whereas a confirmed font is stored directly by
 * OnFont.
 */
#include "tools/SettingPageText.h"
#include "app/Translator.h"
#include "resources/ToolDialogIds.h"
#include "tools/SettingPageHelpers.h"
#include "tools/SettingsFontDialogs.h"

using namespace SettingPages;

IMPLEMENT_DYNAMIC(CSettingPageText, CBaseDlg)

BEGIN_MESSAGE_MAP(CSettingPageText, CBaseDlg)
    ON_BN_CLICKED(IDC_TEXT_FONT, OnFont)
END_MESSAGE_MAP()

CSettingPageText::CSettingPageText(CWnd* pParent)
    : CBaseDlg(IDD_SETTINGS_TEXT, pParent), m_clrBack(ReadColor("textBckColor", ::GetSysColor(COLOR_WINDOW)))
{
    m_strName = "CSettingPageText";
    FixLayout();
}

void CSettingPageText::DoDataExchange(CDataExchange* pDX)
{
    CBaseDlg::DoDataExchange(pDX);
    // The exchange run by ApplyChanges must not attach the controls a second time, and the
    // button's window tells the two passes apart.
    if (m_btnFont.m_hWnd)
        return;
    DDX_Control(pDX, IDC_TEXT_BACK, m_pickerBack);
    DDX_Control(pDX, IDC_TEXT_FONT, m_btnFont);
}

BOOL CSettingPageText::OnInitDialog()
{
    CBaseDlg::OnInitDialog();
    m_pickerBack.SetColor(m_clrBack);
    m_btnFont.SetWindowText(TranslateText("Font..."));
    SetDlgItemText(1184, TranslateText("Back color"));
    SetDlgItemText(1185, TranslateText("Text font"));
    return TRUE;
}

BOOL CSettingPageText::ApplyChanges()
{
    if (!UpdateData(TRUE))
        return FALSE;
    WriteInt("textBckColor", (int)m_pickerBack.GetColor());
    return TRUE;
}

void CSettingPageText::OnFont()
{
    LOGFONTA lf = TreeFont();
    CSettingsFontDialogs::ReadBlock("textFont", &lf, sizeof lf);
    // The stored colour is kept apart from the copy handed to the picker, so whatever the picker
    // leaves in clr is dropped. With no key yet, confirming a font stores 0, which is black.
    const COLORREF clrText = ReadColor("textColor", 0);
    COLORREF clr = clrText;
    if (!CSettingsFontDialogs::pfnPickLogFont(lf, clr, CF_SCREENFONTS | CF_PRINTERFONTS | CF_NOVECTORFONTS))
        return;
    CSettingsFontDialogs::WriteBlock("textFont", &lf, sizeof lf);
    WriteInt("textColor", (int)clrText);  // the dialog offers no colour
}
