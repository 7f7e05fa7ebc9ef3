/*
 * Edits the rich-text view's background, orientation switch and default character format. The
 * background and the switch are shown by OnInitDialog and stored by ApplyChanges, the switch also
 * going into the live settings object. The character format is handled apart from them: OnFont
 * starts from StoredCharFormat and writes the result at once when its dialog is confirmed.
 */
#include "tools/SettingPageRTF.h"
#include "app/Translator.h"
#include "app/VelmoraSettings.h"
#include "resources/ToolDialogIds.h"
#include "tools/SettingPageHelpers.h"
#include "tools/SettingsFontDialogs.h"

using namespace SettingPages;

IMPLEMENT_DYNAMIC(CSettingPageRTF, CBaseDlg)

BEGIN_MESSAGE_MAP(CSettingPageRTF, CBaseDlg)
    ON_BN_CLICKED(IDC_RTF_FONT, OnFont)
END_MESSAGE_MAP()

CSettingPageRTF::CSettingPageRTF(CWnd* pParent)
    : CBaseDlg(IDD_SETTINGS_RTF, pParent), m_clrBack(ReadColor("rtfBckColor", ::GetSysColor(COLOR_WINDOW)))
{
    m_strName = "CSettingPageRTF";
    FixLayout();
}

void CSettingPageRTF::DoDataExchange(CDataExchange* pDX)
{
    CBaseDlg::DoDataExchange(pDX);
    // Attaches the controls on the first exchange only; the UpdateData call in ApplyChanges finds
    // the button's window and leaves.
    if (m_btnFont.m_hWnd)
        return;
    DDX_Control(pDX, IDC_RTF_BACK, m_pickerBack);
    DDX_Control(pDX, IDC_RTF_FONT, m_btnFont);
}

BOOL CSettingPageRTF::OnInitDialog()
{
    CBaseDlg::OnInitDialog();
    m_pickerBack.SetColor(m_clrBack);
    m_btnFont.SetWindowText(TranslateText("Font..."));
    if (g_pSettings)
        ShowSwitch(this, IDC_RTF_RIGHT, g_pSettings->m_bRightOrientation);
    SetDlgItemText(1184, TranslateText("Back color"));
    SetDlgItemText(1185, TranslateText("RTF Font"));
    SetDlgItemText(IDC_RTF_RIGHT, TranslateText("Right Orientation (need restart for apply)"));
    return TRUE;
}

BOOL CSettingPageRTF::ApplyChanges()
{
    if (!UpdateData(TRUE))
        return FALSE;
    WriteInt("rtfBckColor", (int)m_pickerBack.GetColor());
    if (g_pSettings)
        ApplySwitch(this, IDC_RTF_RIGHT, "m_bRightOrientation", g_pSettings->m_bRightOrientation);
    return TRUE;
}

CHARFORMATA CSettingPageRTF::StoredCharFormat()
{
    CHARFORMATA cf = {};
    // A stored block is returned whole, with the cbSize and mask it was saved with. The default
    // below is built only when the read fails.
    if (CSettingsFontDialogs::ReadBlock("rtfFont", &cf, sizeof cf))
        return cf;
    cf.cbSize = sizeof cf;
    cf.dwMask = CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_STRIKEOUT | CFM_PROTECTED | CFM_OFFSET | CFM_COLOR |
                CFM_SIZE | CFM_FACE;
    // With CFM_COLOR in the mask, this effect selects the system text colour, so crTextColor can
    // stay 0.
    cf.dwEffects = CFE_AUTOCOLOR;
    // Heights are in twips, 20 to the point, so 200 is 10 pt.
    cf.yHeight = 200;
    char szFace[LF_FACESIZE] = {};
    // LoadStringA returns 0 when the resource string is absent or empty, and the fixed face name
    // then takes its place.
    if (!::LoadStringA(::GetModuleHandleA(nullptr), IDS_RTF_DEFAULT_FACE, szFace, LF_FACESIZE))
        lstrcpynA(szFace, "Courier New", LF_FACESIZE);
    lstrcpynA(cf.szFaceName, szFace, LF_FACESIZE);
    return cf;
}

void CSettingPageRTF::OnFont()
{
    CHARFORMATA cf = StoredCharFormat();
    if (!CSettingsFontDialogs::pfnPickCharFormat(cf, CF_SCREENFONTS | CF_PRINTERFONTS | CF_NOVECTORFONTS))
        return;
    CSettingsFontDialogs::WriteBlock("rtfFont", &cf, sizeof cf);
}
