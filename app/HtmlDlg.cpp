#include "app/HtmlDlg.h"
#include "app/Translator.h"
#include "resources/AppDialogIds.h"
#include "resources/resource.h"

IMPLEMENT_DYNAMIC(CHtmlDlg, CBaseDlg)

BEGIN_MESSAGE_MAP(CHtmlDlg, CBaseDlg)
    ON_WM_SIZE()
END_MESSAGE_MAP()

BEGIN_DYNAMIC_MAP(CHtmlDlg)
    DYNAMIC_MAP_XY_ENTRY(IDC_HTML_PLACEHOLDER, mdResize, mdResize)
    DYNAMIC_MAP_XY_ENTRY(IDCANCEL, mdRepos, mdRepos)
END_DYNAMIC_MAP()

CHtmlDlg::CHtmlDlg(CWnd* pParent) : CBaseDlg(IDD_HTML, pParent)
{
    m_strName = "CHtmlDlg";
}

void CHtmlDlg::DoDataExchange(CDataExchange* pDX)
{
    CBaseDlg::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_HTML_PLACEHOLDER, m_placeholder);
    DDX_Control(pDX, IDCANCEL, m_btnClose);
}

BOOL CHtmlDlg::OnInitDialog()
{
    CBaseDlg::OnInitDialog();
    m_btnClose.Decorate(IDI_BUTTON_CANCEL, TranslateText("Close this dialog"), TranslateText("Close"));
    CRect rc;
    m_placeholder.GetWindowRect(&rc);
    ScreenToClient(&rc);
    if (m_page.Create(nullptr, "", WS_CHILD | WS_VISIBLE | WS_BORDER, rc, this, IDC_HTML_BROWSER, nullptr, TRUE, TRUE))
        m_page.Navigate2(m_strUrl);
    SetWindowText(m_strTitle);
    return TRUE;
}

void CHtmlDlg::OnSize(UINT nType, int cx, int cy)
{
    // The layout engine only: this dialog keeps no width and height keys of its own.
    cdxCDynamicDialog::OnSize(nType, cx, cy);
    if (m_page.GetSafeHwnd() && m_placeholder.GetSafeHwnd())
    {
        CRect rc;
        m_placeholder.GetWindowRect(&rc);
        ScreenToClient(&rc);
        // on top of the placeholder's siblings and shown, so the page fills its place
        ::SetWindowPos(m_page.m_hWnd, HWND_TOP, rc.left, rc.top, rc.Width(), rc.Height(),
                       SWP_SHOWWINDOW | SWP_NOOWNERZORDER);
    }
}
