// The HTML view's drop-downs and bar controls: the Block Format menu, the colour dialog of
// the colour buttons, the font dialog, and the font-name and font-size combos of the HTML bar.
#include "editors/HTMLEdView.h"
#include <cstdlib>
#include <mshtmcid.h>
#include "editors/HtmlBlockEdits.h"
#include "framework/CmdUI.h"
#include "framework/ColorDialog.h"
#include "framework/ComboBox.h"
#include "framework/FontDialog.h"
#include "mainwnd/MainFrame.h"

namespace
{
// The colour dialog's caption, and its top-left corner at the point it was given.
UINT_PTR CALLBACK ColorDialogHook(HWND hDlg, UINT nMessage, WPARAM, LPARAM lParam)
{
    // WM_INITDIALOG carries the CHOOSECOLORA block in lParam, and its lCustData holds the address
    // of the wanted corner. A null there leaves the dialog where Windows put it.
    if (nMessage == WM_INITDIALOG)
    {
        ::SetWindowTextA(hDlg, "Choose a Foreground Color");
        if (const POINT* pt = (const POINT*)((const CHOOSECOLORA*)lParam)->lCustData)
            ::SetWindowPos(hDlg, nullptr, pt->x, pt->y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // Zero hands the message on to the dialog's own processing, so the hook changes just the
    // caption and the position.
    return 0;
}

// The bottom corners of a toolbar button, on the screen.
RECT ButtonOnScreen(HWND hBar, UINT nCommand)
{
    // TB_GETRECT takes the command id, not the button's index, and answers in the bar's client
    // coordinates. For an id the bar doesn't have, the zeroed rectangle stays empty (bottom equals
    // top), which ShowBlockFormatMenuAtButton tests for.
    RECT rc = {};
    ::SendMessageA(hBar, TB_GETRECT, nCommand, (LPARAM)&rc);
    ::MapWindowPoints(hBar, nullptr, (POINT*)&rc, 2);
    return rc;
}

}

POINT CHTMLEdView::CursorPoint()
{
    POINT pt = {};
    ::GetCursorPos(&pt);
    return pt;
}

// Stores the choice in m_strColour as six lower-case hex digits without a '#': red 255, green 0,
// blue 128 gives "ff0080". Cancel returns FALSE and keeps the earlier colour, which the fill and
// background commands use again.
BOOL CHTMLEdView::PickColour(POINT ptScreen)
{
    CColorDialog dialog(0, CC_FULLOPEN | CC_ENABLEHOOK, this);
    dialog.m_cc.lpfnHook = ColorDialogHook;
    // The hook reads the point through this address while the dialog opens. ptScreen is this
    // call's own parameter and outlives DoModal, so the pointer stays good.
    dialog.m_cc.lCustData = (LPARAM)&ptScreen;
    if (dialog.DoModal() != IDOK)
        return FALSE;
    const COLORREF cr = dialog.GetColor();
    m_strColour.Format("%.2x%.2x%.2x", GetRValue(cr), GetGValue(cr), GetBValue(cr));
    return TRUE;
}

void CHTMLEdView::ApplyColour(int nKind)
{
    // Indexed by nKind, in the same order as kColourButtons in OnToolbarDropDown. Slot 0 is a
    // filler, because the text colour goes straight to the engine.
    static const UINT kDesignCommands[] = {0, cmdFillColour, cmdBackground, cmdCellColour};
    if (IsDesignRoad())
    {
        if (nKind == 0)
            Engine(IDM_FORECOLOR, m_strColour);
        else
            RunDesignCommand(kDesignCommands[nKind]);
        return;
    }
    switch (nKind)
    {
    case 0: Wrap("<FONT color=#" + m_strColour + ">", "</FONT>"); break;
    case 1: Wrap("<FONT style=\"BACKGROUND-COLOR: #" + m_strColour + "\">", "</FONT>"); break;
    // These two set an attribute on an element and so go through the parsed page, while the two
    // above just put a FONT tag round the selection.
    case 2: EditAtCaret(cmdBackground); break;
    case 3: EditAtCaret(cmdCellColour); break;
    }
}

void CHTMLEdView::PickAndApplyColour(int nKind, POINT ptScreen)
{
    if (PickColour(ptScreen))
        ApplyColour(nKind);
}

void CHTMLEdView::OnToolbarDropDown(NMHDR* pNMHDR, LRESULT* pResult)
{
    const NMTOOLBARA* pBar = reinterpret_cast<const NMTOOLBARA*>(pNMHDR);
    *pResult = TBDDRET_DEFAULT;
    if (!m_bEditMode || !IsWritable())
        return;
    const RECT rc = ButtonOnScreen(pBar->hdr.hwndFrom, (UINT)pBar->iItem);
    static const UINT kColourButtons[] = {cmdTextColour, cmdFillColour, cmdBackground, cmdCellColour};
    if (pBar->iItem == cmdBlockFormat)
        ShowBlockFormatMenu(POINT{rc.left + 3, rc.bottom});
    // The row's position is the nKind that ApplyColour expects, so the two lists must keep one
    // order.
    for (int nKind = 0; nKind < 4; nKind++)
        if ((UINT)pBar->iItem == kColourButtons[nKind])
            PickAndApplyColour(nKind, POINT{rc.right, rc.bottom});
}

void CHTMLEdView::ShowBlockFormatMenu(POINT ptScreen)
{
    if (IsDesignRoad())
    {
        ShowDesignBlockFormatMenu(ptScreen);
        return;
    }
    // The menu is kept after it closes: the chosen row arrives later as a command, and
    // OnBlockFormat asks this object for the row's name.
    if (!m_pFormatMenu)
        m_pFormatMenu.reset(new CFormatMenu);
    if (m_pFormatMenu->Fill(CHtmlBlockEdits::BlockFormats(), CaretState().strBlock))
        m_pFormatMenu->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, ptScreen.x, ptScreen.y, this);
}

BOOL CHTMLEdView::OnBlockFormat(UINT nID)
{
    CString strFormat;
    if (!m_pFormatMenu || !m_pFormatMenu->NameOf(nID, strFormat))
        return FALSE;  // not a row of the menu: someone else's command
    if (m_bEditMode && IsWritable())
        EditAtCaret(nID);
    // A known row counts as handled even when the page can't be edited, so the command doesn't
    // travel on to another handler.
    return TRUE;
}

void CHTMLEdView::SetFontName(const CString& strFace)
{
    if (IsDesignRoad() && IsWritable() && !strFace.IsEmpty())
        Engine(IDM_FONTNAME, strFace);
    else if (m_bEditMode && IsWritable() && !strFace.IsEmpty())
        Wrap("<FONT face=\"" + strFace + "\">", "</FONT>");
}

void CHTMLEdView::SetFontSize(const CString& strSize)
{
    if (IsDesignRoad() && IsWritable() && atoi(strSize) > 0)
    {
        // The size goes in as an integer variant. Engine() would send a text or a zero, so this
        // calls ExecCommand itself and shows its own message.
        VARIANT size;
        size.vt = VT_I4;
        size.lVal = atoi(strSize);
        if (!ExecCommand(IDM_FONTSIZE, &size, TRUE))
            ShowError("The selection or cursor position is invalid for this function!");
    }
    else if (m_bEditMode && IsWritable() && atoi(strSize) > 0)
        Wrap("<FONT size=" + strSize + ">", "</FONT>");
}

void CHTMLEdView::PickFont()
{
    if (!m_bEditMode || !IsWritable())
        return;
    CFontDialog dialog(nullptr, CF_EFFECTS | CF_SCREENFONTS, nullptr, this);
    if (pfnRunDialog(dialog) != IDOK)
        return;
    const COLORREF clr = dialog.GetColor();
    CString strOpen, strClose = "</FONT>";
    // GetSize counts in tenths of a point: 120 becomes "12pt", and 105 is cut down to "10pt".
    strOpen.Format("<FONT face=\"%s\" color=#%02X%02X%02X style=\"FONT-SIZE: %dpt\">",
                   (const char*)dialog.GetFaceName(), GetRValue(clr), GetGValue(clr), GetBValue(clr),
                   dialog.GetSize() / 10);
    const struct { BOOL bOn; const char* pszTag; } effects[] = {
        {dialog.IsBold(), "B"}, {dialog.IsItalic(), "I"}, {dialog.IsUnderline(), "U"}, {dialog.IsStrikeOut(), "STRIKE"}};
    for (const auto& effect : effects)
        if (effect.bOn)
        {
            strOpen += CString("<") + effect.pszTag + ">";
            strClose = CString("</") + effect.pszTag + ">" + strClose;
        }
    Wrap(strOpen, strClose);
}

void CHTMLEdView::SyncFontCombo(CCmdUI* pCmdUI)
{
    if (IsDesignRoad())
    {
        SyncDesignFontCombo(pCmdUI);
        return;
    }
    CComboBox* pCombo = dynamic_cast<CComboBox*>(pCmdUI->m_pOther);
    // An open list is left alone, or this update would move the selection under the user's hand.
    if (!pCombo || pCombo->GetDroppedState())
        return;
    const CHtmlCaretState::State& caret = CaretState();
    CString strWanted = pCmdUI->m_nID == cmdFontName ? caret.strFace : caret.strSize;
    if (strWanted.IsEmpty())
        strWanted = pCmdUI->m_nID == cmdFontName ? m_wndPreview.GetFace() : CString("3");  // the page's own font
    CString strShown;
    pCombo->GetWindowText(strShown);
    // -1 also stands for "already shown", so the combo is touched just when its text differs and
    // the list has the wanted row.
    const int nIndex = strShown == strWanted ? -1 : pCombo->FindStringExact(-1, strWanted);
    if (nIndex >= 0)
        pCombo->SetCurSel(nIndex);
}

void CHTMLEdView::ShowBlockFormatMenuAtButton()
{
    CToolBar* pBar = g_pMainFrame ? g_pMainFrame->GetToolBar(99) : nullptr;
    // A missing or hidden bar, or a bar without the button, gives an empty rectangle, and the menu
    // then opens at the mouse pointer.
    const RECT rc = pBar && pBar->IsWindowVisible() ? ButtonOnScreen(pBar->m_hWnd, cmdBlockFormat) : RECT{};
    ShowBlockFormatMenu(rc.bottom > rc.top ? POINT{rc.left + 3, rc.bottom} : CursorPoint());
}
