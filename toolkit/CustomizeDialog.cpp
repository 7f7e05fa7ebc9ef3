/*
 * Extends the system's toolbar customize dialog through subclassing. On WM_INITDIALOG it creates
 * two labelled combo boxes below the existing client area, makes the window taller to uncover them
 * and lets the dialog's own procedure finish the message. A chosen text option goes to the toolbar
 * at once, while a chosen icon option is just stored in m_eIconOptions.
 */
#include "toolkit/CustomizeDialog.h"
#include "toolkit/ToolBarEx.h"

BEGIN_MESSAGE_MAP(CCustomizeDialog, CWnd)
    ON_MESSAGE(WM_INITDIALOG, OnInitDialog)
    ON_CBN_SELENDOK(CCustomizeDialog::IDC_TEXT_OPTIONS, OnTextOptionChosen)
    ON_CBN_SELENDOK(CCustomizeDialog::IDC_ICON_OPTIONS, OnIconOptionChosen)
END_MESSAGE_MAP()

CCustomizeDialog::CCustomizeDialog(CToolBarEx* pToolBar, int eTextOptions, int eIconOptions)
    : m_pToolBar(pToolBar), m_eTextOptions(eTextOptions), m_eIconOptions(eIconOptions)
{
}

void CCustomizeDialog::SetOptions(int eTextOptions, int eIconOptions)
{
    m_eTextOptions = eTextOptions;
    m_eIconOptions = eIconOptions;
    // Before OnInitDialog has created the combo boxes, just the values are kept; OnInitDialog
    // passes them in again. Setting a selection by code sends no CBN_SELENDOK, so the toolbar is
    // not called back from here.
    if (m_comboText.m_hWnd)
        m_comboText.SetCurSel(eTextOptions);
    if (m_comboIcon.m_hWnd)
        m_comboIcon.SetCurSel(eIconOptions);
}

LRESULT CCustomizeDialog::OnInitDialog(WPARAM, LPARAM)
{
    CRect client;
    GetClientRect(&client);
    HFONT hFont = GetFontHandle();
    // dialog units relative to the left edge and the bottom of the client area
    auto place = [&](int x, int y, int cx, int cy) {
        CRect r(x, y, x + cx, y + cy);
        ::MapDialogRect(m_hWnd, &r);
        // Shifts by the client height read before the window grows, so y = 0 is the old bottom
        // edge. Reading it after the resize would put the rows out of sight.
        r.OffsetRect(0, client.bottom);
        return r;
    };
    m_labelText.Create("Te&xt options:", WS_CHILD | WS_VISIBLE, place(4, 2, 49, 8), this);
    m_comboText.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP | CBS_DROPDOWNLIST, place(52, 0, 123, 50), this,
                       IDC_TEXT_OPTIONS);
    m_labelIcon.Create("Ico&n options:", WS_CHILD | WS_VISIBLE, place(4, 20, 49, 8), this);
    m_comboIcon.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP | CBS_DROPDOWNLIST, place(52, 18, 123, 50), this,
                       IDC_ICON_OPTIONS);
    for (CWnd* pWnd : { (CWnd*)&m_labelText, (CWnd*)&m_comboText, (CWnd*)&m_labelIcon, (CWnd*)&m_comboIcon })
        pWnd->SetFont(hFont, FALSE);
    // The option values are the list indexes, so the order matters: 0 shows labels, 1 is selective
    // text, 2 shows none. The lists must be filled before SetOptions can select an entry.
    for (const char* s : { "Show Text Labels", "Selective Text on Right", "No Text Labels" })
        m_comboText.AddString(s);
    for (const char* s : { "Small Icons", "Large Icons" })
        m_comboIcon.AddString(s);
    SetOptions(m_eTextOptions, m_eIconOptions);

    // Room for both rows, converted from dialog units to pixels: with a font whose vertical base
    // unit is 13, 34 units become 34 * 13 / 8 = 55 pixels, and 3 more are added below.
    CRect grow(0, 0, 0, 34);
    ::MapDialogRect(m_hWnd, &grow);
    CRect window;
    GetWindowRect(&window);
    SetWindowPos(nullptr, 0, 0, window.Width(), window.Height() + grow.bottom + 3, SWP_NOZORDER | SWP_NOMOVE);

    CString barText;
    m_pToolBar->GetWindowText(barText);
    if (!barText.IsEmpty()) {
        CString title;
        GetWindowText(title);
        SetWindowText(title + " - " + barText);
    }
    return Default();
}

void CCustomizeDialog::OnTextOptionChosen()
{
    m_eTextOptions = m_comboText.GetCurSel();
    m_pToolBar->SetTextOptions(m_eTextOptions, TRUE);
}

void CCustomizeDialog::OnIconOptionChosen()
{
    m_eIconOptions = m_comboIcon.GetCurSel();
}

LRESULT CCustomizeDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_HELP) {
        auto* pInfo = reinterpret_cast<HELPINFO*>(lParam);
        // Help requests for controls other than the two combo boxes go straight to the dialog's
        // original procedure.
        if (pInfo->iCtrlId != (int)IDC_TEXT_OPTIONS && pInfo->iCtrlId != (int)IDC_ICON_OPTIONS)
            return ::CallWindowProcA(m_pfnSuper, m_hWnd, message, wParam, lParam);
    }
    return CWnd::WindowProc(message, wParam, lParam);
}
