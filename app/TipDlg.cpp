/*
 * Shows one tip at a time and remembers between runs how far the reader got in the tips file. The
 * constructor does the file work before any window exists: it restores the saved offset and reads
 * the first tip into m_strTip, which the data exchange then puts on the dialog. The Next button
 * repeats the read and replaces the text, and the destructor stores the offset reached. The
 * settings go through g_pBasedApp, which may be null; the dialog then works on defaults and saves
 * nothing.
 */
#include "app/TipDlg.h"
#include "app/BasedApp.h"
#include "app/MessageBoxes.h"
#include "app/Translator.h"
#include "framework/Bitmap.h"
#include "framework/PaintDC.h"
#include "resources/AppDialogIds.h"
#include "resources/resource.h"

IMPLEMENT_DYNAMIC(CTipDlg, CBaseDlg)

BEGIN_MESSAGE_MAP(CTipDlg, CBaseDlg)
    ON_BN_CLICKED(IDC_TIP_NEXT, OnNextTip)
    ON_WM_CTLCOLOR()
    ON_WM_PAINT()
END_MESSAGE_MAP()

BEGIN_DYNAMIC_MAP(CTipDlg)
    DYNAMIC_MAP_XY_ENTRY(IDC_TIP_FRAME, mdResize, mdResize)
    DYNAMIC_MAP_XY_ENTRY(IDC_TIP_PICTURE, mdResize, mdResize)
    DYNAMIC_MAP_XY_ENTRY(IDC_TIP_TEXT, mdResize, mdResize)
    DYNAMIC_MAP_XY_ENTRY(IDC_TIP_STARTUP, mdNone, mdRepos)
    DYNAMIC_MAP_XY_ENTRY(IDC_TIP_NEXT, mdRepos, mdRepos)
    DYNAMIC_MAP_XY_ENTRY(IDCANCEL, mdRepos, mdRepos)
END_DYNAMIC_MAP()

namespace {

int TipSetting(const char* pszKey, int nDefault)
{
    return g_pBasedApp ? g_pBasedApp->GetSettingInt("Tip", pszKey, nDefault) : nDefault;
}

}  // namespace

CTipDlg::CTipDlg(CWnd* pParent, const CString& strTipsPath) : CBaseDlg(IDD_TIP, pParent)
{
    m_strName = "CTipDlg";
    // Stored the other way round: 0 or no entry means show at start-up, 1 means do not. OnCancel
    // writes it in the same sense.
    m_bStartup = TipSetting("StartUp", 0) == 0;
    long nOffset = TipSetting("FilePos", 0);
    CString strPath = strTipsPath;
    if (strPath.IsEmpty() && g_pBasedApp)
        strPath = g_pBasedApp->GetProgramFolder() + "tips.txt";
    if (!m_tips.Open(strPath)) {
        m_strTip = TranslateText("Tips file does not exist in the prescribed directory!");
        return;
    }
    CString strStamp = CTipsReader::ModificationTimeText(strPath);
    CString strStored = g_pBasedApp ? g_pBasedApp->GetSettingString("Tip", "TimeStamp", "") : CString();
    // An offset belongs to one state of the file. After an edit it could land in the middle of a
    // line, so a changed time stamp starts again from the top.
    if (strStamp != strStored) {
        if (g_pBasedApp)
            g_pBasedApp->WriteSettingString("Tip", "TimeStamp", strStamp);
        nOffset = 0;
    }
    if (!m_tips.Seek(nOffset))
        ShowWarning(TranslateText("Trouble reading the tips file"), "Warning");
    else
        ReadNextTip();
}

// The offset lies just behind the last line read, so the next dialog begins with the tip that
// follows.
CTipDlg::~CTipDlg()
{
    if (m_tips.IsOpen() && g_pBasedApp)
        g_pBasedApp->WriteSettingInt("Tip", "FilePos", (int)m_tips.Tell());
}

void CTipDlg::ReadNextTip()
{
    // When the file holds no tip, m_strTip keeps its old text and no warning appears.
    if (m_tips.ReadNextTip(m_strTip) == CTipsReader::trouble)
        ShowWarning(TranslateText("Trouble reading the tips file"), "Warning");
}

void CTipDlg::DoDataExchange(CDataExchange* pDX)
{
    CBaseDlg::DoDataExchange(pDX);
    DDX_Check(pDX, IDC_TIP_STARTUP, m_bStartup);
    DDX_Text(pDX, IDC_TIP_TEXT, m_strTip);
    DDX_Control(pDX, IDCANCEL, m_btnClose);
    DDX_Control(pDX, IDC_TIP_NEXT, m_btnNext);
}

BOOL CTipDlg::OnInitDialog()
{
    // The base call comes first because the data exchange attaches m_btnClose and m_btnNext to
    // their controls, which Decorate relies on.
    CBaseDlg::OnInitDialog();
    if (!m_tips.IsOpen())
        GetDlgItem(IDC_TIP_NEXT)->EnableWindow(FALSE);
    m_btnClose.Decorate(IDI_BUTTON_CANCEL, TranslateText("Close this dialog"), TranslateText("Close"));
    m_btnNext.Decorate(IDI_NEXT_TIP, TranslateText("Show next tip"), TranslateText("Next Tip"));
    SetDlgItemText(IDC_TIP_STARTUP, TranslateText("Show Tips on StartUp"));
    SetWindowText(TranslateText("Tip of the day"));
    return TRUE;
}

void CTipDlg::OnNextTip()
{
    ReadNextTip();
    SetDlgItemText(IDC_TIP_TEXT, m_strTip);
}

void CTipDlg::OnCancel()
{
    // The check box is read while the dialog is still open, before the base class closes it.
    m_bStartup = IsDlgButtonChecked(IDC_TIP_STARTUP) == BST_CHECKED;
    CBaseDlg::OnCancel();
    if (g_pBasedApp)
        g_pBasedApp->WriteSettingInt("Tip", "StartUp", m_bStartup ? 0 : 1);
}

HBRUSH CTipDlg::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    // Gives the tip text the same white that OnPaint fills the frame with. The brush is a stock
    // object, so nobody has to delete it.
    if (pWnd && pWnd->GetDlgCtrlID() == IDC_TIP_TEXT) {
        pDC->SetBkColor(RGB(255, 255, 255));
        return (HBRUSH)::GetStockObject(WHITE_BRUSH);
    }
    return CBaseDlg::OnCtlColor(pDC, pWnd, nCtlColor);
}

void CTipDlg::OnPaint()
{
    // Constructed before the early return: the paint DC validates the update region, and without
    // it Windows would keep sending WM_PAINT.
    CPaintDC dc(this);
    CWnd* pPicture = GetDlgItem(IDC_TIP_PICTURE);
    CWnd* pFrame = GetDlgItem(IDC_TIP_FRAME);
    if (!pPicture || !pFrame)
        return;
    CRect rc, rcFrame;
    pFrame->GetWindowRect(&rcFrame);
    ScreenToClient(&rcFrame);
    rcFrame.DeflateRect(1, 1);
    dc.FillSolidRect(&rcFrame, RGB(255, 255, 255));
    pPicture->GetWindowRect(&rc);
    ScreenToClient(&rc);
    dc.FillSolidRect(&rc, RGB(255, 255, 255));
    CBitmap bmp;
    // Zeroed so that a bitmap that fails to load counts as 0 by 0: the title then starts at the
    // picture's left edge and takes its full height. With a bitmap 40 wide, the title starts 40 to
    // the right.
    BITMAP bm = {};
    if (bmp.LoadBitmap(IDB_TIP_BULB) && bmp.GetBitmap(&bm)) {
        CDC memDC;
        memDC.CreateCompatibleDC(&dc);
        CBitmap* pOld = memDC.SelectObject(&bmp);
        dc.BitBlt(rc.left, rc.top, bm.bmWidth < rc.Width() ? bm.bmWidth : rc.Width(), bm.bmHeight, &memDC, 0, 0,
                  SRCCOPY);
        // The bitmap must be out of the memory DC before it is destroyed.
        memDC.SelectObject(pOld);
    }
    CString strTitle = TranslateText("Did you know...");
    CRect rcText(rc.left + bm.bmWidth, rc.top, rc.right, rc.top + (bm.bmHeight ? bm.bmHeight : rc.Height()));
    HGDIOBJ hOldFont = dc.SelectObject((HGDIOBJ)GetFontHandle());
    dc.SetBkMode(TRANSPARENT);
    dc.DrawText(strTitle, &rcText, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX);
    dc.SelectObject(hOldFont);
}
