/*
 * Shows the credits control in a dialog that serves both as a modal about box and as a modeless
 * splash window. The constructor puts the version into the text and hands text and flags to
 * m_credits before any window exists, which the control needs because it renders its text when
 * DoDataExchange attaches it. The splash is a single heap object held in s_pSplash; it frees
 * itself in PostNcDestroy, and the destructor clears the pointer.
 */
#include "app/AboutDlg.h"
#include "app/AboutText.h"
#include "app/VersionInfoBlock.h"
#include "framework/WinApp.h"
#include "resources/AppDialogIds.h"

IMPLEMENT_DYNAMIC(CAboutDlg, CDialog)

BEGIN_MESSAGE_MAP(CAboutDlg, CDialog)
    ON_WM_CREATE()
    ON_WM_LBUTTONDOWN()
    ON_WM_TIMER()
END_MESSAGE_MAP()

CAboutDlg* CAboutDlg::s_pSplash = nullptr;
BOOL CAboutDlg::s_bSplashEnabled = FALSE;

CAboutDlg::CAboutDlg(const CString& strText, int nTextLeft, BYTE bWave, BYTE bScroll, CWnd* pParent)
    : CDialog(IDD_ABOUTBOX, pParent), m_nTextLeft(nTextLeft), m_bScroll(bScroll)
{
    CString strPrepared = PrepareAboutText(strText, GetVersionString(FALSE));
    // The holder registers itself in its constructor; without one the text goes to the control
    // alone.
    if (g_pAboutText)
        g_pAboutText->m_strText = strPrepared;
    m_credits.SetText(strPrepared);
    m_credits.SetScroll(bScroll);
    m_credits.m_nTextLeft = nTextLeft;
    m_credits.m_bWave = bWave;
}

CAboutDlg::~CAboutDlg()
{
    s_pSplash = nullptr;
}

void CAboutDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    // With no credits control in the template m_credits stays without a window, which OnInitDialog
    // checks for.
    if (::GetDlgItem(m_hWnd, IDC_ABOUT_CREDITS))
        DDX_Control(pDX, IDC_ABOUT_CREDITS, m_credits);
}

int CAboutDlg::OnCreate(LPCREATESTRUCT lpcs)
{
    // Returning -1 makes Windows abandon the creation of the window.
    if (CDialog::OnCreate(lpcs) == -1)
        return -1;
    CenterWindow();
    ShowWindow(SW_SHOW);
    if (!m_bScroll)
        SetTimer(1, 1000);
    return 0;
}

BOOL CAboutDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    CenterWindow();
    if (m_credits.GetSafeHwnd())
        m_credits.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    return TRUE;
}

void CAboutDlg::OnLButtonDown(UINT, CPoint)
{
    OnCancel();
}

void CAboutDlg::OnTimer(UINT_PTR)
{
}

BOOL CAboutDlg::Create(CWnd* pParent)
{
    if (!CDialog::Create(IDD_ABOUTBOX, pParent))
        return FALSE;
    if (m_progress.GetSafeHwnd()) {
        m_progress.SetRange(0, 100);
        m_progress.SetPos(0);
        // A COLORREF is 0x00BBGGRR, so 0x009E0000 is a blue of 158, not a red.
        m_progress.SetGradientColors(0x009E0000, 0x00FFFFFF);
        m_progress.SetBkColor(0x00FFFFFF);
        m_progress.ShowWindow(SW_SHOW);
    }
    return TRUE;
}

void CAboutDlg::PostNcDestroy()
{
    // The base call comes first, since the object may be gone after the next lines. A modal box
    // belongs to the code that created it, so just the modeless one deletes itself and must come
    // from new.
    CDialog::PostNcDestroy();
    if (!m_bModal)
        delete this;
}

void CAboutDlg::ShowSplash(const CString& strText)
{
    if (!s_bSplashEnabled || s_pSplash)
        return;
    s_pSplash = new CAboutDlg(strText, 0, 1, 1, nullptr);
    // Goes through the static pointer on purpose of the destructor: if the failed creation already
    // destroyed the object, the pointer is null and the delete does nothing.
    if (!s_pSplash->Create(nullptr)) {
        delete s_pSplash;
        s_pSplash = nullptr;
    }
}

// Closes the splash on a key or mouse button press, whichever window the message is for. TRUE
// reports the message as used up by this.
BOOL CAboutDlg::PreTranslateSplash(const MSG* pMsg)
{
    if (!s_pSplash || !s_pSplash->GetSafeHwnd())
        return FALSE;
    switch (pMsg->message) {
    case WM_NCLBUTTONDOWN:
    case WM_NCRBUTTONDOWN:
    case WM_NCMBUTTONDOWN:
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
        HideSplash();
        return TRUE;
    default:
        return FALSE;
    }
}

void CAboutDlg::HideSplash()
{
    if (s_pSplash && s_pSplash->GetSafeHwnd())
        s_pSplash->DestroyWindow();  // deletes itself after the window is gone
    // Repaints at once what the splash covered; this also runs when there was no splash.
    if (CWnd* pMain = AfxGetMainWnd())
        pMain->UpdateWindow();
}
