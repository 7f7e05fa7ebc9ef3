/*
 * Edits the HTML view's background, the four source colours, the colour switch and the font. The
 * constructor reads the stored values into members, OnInitDialog shows them in the pickers and the
 * check box, and ApplyChanges writes back what the controls then hold. The font takes its own
 * path: OnFont stores it as soon as its dialog is confirmed, without waiting for ApplyChanges.
 */
#include "tools/SettingPageHTML.h"
#include "app/Translator.h"
#include "resources/ToolDialogIds.h"
#include "tools/SettingPageHelpers.h"
#include "tools/SettingsFontDialogs.h"

using namespace SettingPages;

IMPLEMENT_DYNAMIC(CSettingPageHTML, CBaseDlg)

BEGIN_MESSAGE_MAP(CSettingPageHTML, CBaseDlg)
    ON_BN_CLICKED(IDC_HTML_FONT, OnFont)
END_MESSAGE_MAP()

namespace {

// Row order must match the enum kQuote, kTag, kComment, kText, since one index selects a row here
// and an element of m_clrSource and m_pickerSource. The table shares its name with the enum's
// count: inside the class, plain kSourceColors is the number 4, while ::kSourceColors reaches this
// table.
const struct
{
    int nControl;
    const char* pszKey;
    COLORREF clrDefault;
} kSourceColors[CSettingPageHTML::kSourceColors] = {
    { IDC_HTML_QUOTE, "clrQuote", RGB(0, 0, 128) },
    { IDC_HTML_TAG, "clrTag", RGB(255, 0, 0) },
    { IDC_HTML_COMMENT, "clrComment", RGB(0, 128, 0) },
    { IDC_HTML_TEXT, "clrText", RGB(0, 0, 0) },
};

}  // namespace

CSettingPageHTML::CSettingPageHTML(CWnd* pParent)
    : CBaseDlg(IDD_SETTINGS_HTML, pParent), m_clrBack(ReadColor("htmlBckColor", ::GetSysColor(COLOR_WINDOW))),
      m_bUseColorHtml(ReadInt("m_bUseColorHtml", 1) ? 1 : 0)
{
    m_strName = "CSettingPageHTML";
    FixLayout();
    for (int i = 0; i < kSourceColors; ++i)
        m_clrSource[i] = ReadColor(::kSourceColors[i].pszKey, ::kSourceColors[i].clrDefault);
}

void CSettingPageHTML::DoDataExchange(CDataExchange* pDX)
{
    CBaseDlg::DoDataExchange(pDX);
    // UpdateData in ApplyChanges comes through here again. A font button that already has a window
    // means the controls are attached, so the second pass stops here.
    if (m_btnFont.m_hWnd)
        return;
    DDX_Control(pDX, IDC_HTML_BACK, m_pickerBack);
    DDX_Control(pDX, IDC_HTML_FONT, m_btnFont);
    for (int i = 0; i < kSourceColors; ++i)
        DDX_Control(pDX, ::kSourceColors[i].nControl, m_pickerSource[i]);
}

BOOL CSettingPageHTML::OnInitDialog()
{
    CBaseDlg::OnInitDialog();
    m_pickerBack.SetColor(m_clrBack);
    for (int i = 0; i < kSourceColors; ++i)
        m_pickerSource[i].SetColor(m_clrSource[i]);
    m_btnFont.SetWindowText(TranslateText("Font..."));
    ShowSwitch(this, IDC_HTML_USE_COLOR, m_bUseColorHtml);
    const struct
    {
        int nId;
        const char* pszText;
    } texts[] = { { 1190, "Html View Settings" }, { 1193, "Html Source Settings" }, { 1191, "Back color" },
                  { 1192, "HTML font" },          { 1194, "Quote Color" },          { 1195, "Tag Color" },
                  { 1196, "Comment Color" },      { 1144, "Text Color" },           { IDC_HTML_USE_COLOR, "Use Color Source" } };
    for (const auto& t : texts)
        SetDlgItemText(t.nId, TranslateText(t.pszText));
    return TRUE;
}

BOOL CSettingPageHTML::ApplyChanges()
{
    if (!UpdateData(TRUE))
        return FALSE;
    m_bUseColorHtml = IsDlgButtonChecked(IDC_HTML_USE_COLOR) ? 1 : 0;
    WriteInt("htmlBckColor", (int)m_pickerBack.GetColor());
    for (int i = 0; i < kSourceColors; ++i)
        WriteInt(::kSourceColors[i].pszKey, (int)m_pickerSource[i].GetColor());
    WriteInt("m_bUseColorHtml", m_bUseColorHtml);
    return TRUE;
}

void CSettingPageHTML::OnFont()
{
    // The tree's font is the starting value, which a stored "HTMLFont" block then overwrites.
    LOGFONTA lf = TreeFont();
    CSettingsFontDialogs::ReadBlock("HTMLFont", &lf, sizeof lf);
    COLORREF clr = ReadColor("HTMLtextColor", 0);
    if (!CSettingsFontDialogs::pfnPickLogFont(lf, clr, CF_SCREENFONTS | CF_EFFECTS))
        return;
    CSettingsFontDialogs::WriteBlock("HTMLFont", &lf, sizeof lf);
    WriteInt("HTMLtextColor", (int)clr);
}
