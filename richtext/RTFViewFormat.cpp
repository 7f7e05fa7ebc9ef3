// The rich-text view's character and paragraph commands, colours and word wrap.
#include "richtext/RTFView.h"
#include "app/VelmoraSettings.h"
#include "framework/CmdUI.h"
#include "framework/ColorDialog.h"
#include "framework/FontDialog.h"
#include "framework/FrameWnd.h"
#include "mainwnd/NoteTreeHooks.h"
#include "model/VelmoraDoc.h"
#include "resources/resource.h"
#include "richtext/ColorMenu.h"
#include "richtext/ForRTF.h"
#include "richtext/FormatParaDlg.h"
#include "richtext/FormatTabDlg.h"
#include "richtext/RulerBar.h"

#include <cmath>
#include <cstdlib>

namespace
{
// The mask names the character bits a command may touch, the effect the bits it sets among them.
struct CEffectCommand
{
    UINT nID;
    DWORD dwMask;
    DWORD dwEffect;
};

// Subscript and superscript share one mask because they exclude each other: setting one under it
// clears the other.
const CEffectCommand kEffectCommands[] = {
    { 35218, CFM_SUBSCRIPT | CFM_SUPERSCRIPT, CFE_SUBSCRIPT },
    { 35219, CFM_SUBSCRIPT | CFM_SUPERSCRIPT, CFE_SUPERSCRIPT },
    { 35258, CFM_ALLCAPS, CFE_ALLCAPS },
    { 35259, CFM_SMALLCAPS, CFE_SMALLCAPS },
    { 35221, CFM_DISABLED, CFE_DISABLED },
};

// An ID without a row gives null and both callers then do nothing, so a new effect command needs a
// row here as well as its message map entries.
const CEffectCommand* EffectOf(UINT nID)
{
    for (const CEffectCommand& c : kEffectCommands)
        if (c.nID == nID)
            return &c;
    return nullptr;
}

// In twips, 1440 to the inch: a little over 7.2 inches.
const int kMaxStartIndent = 10400;
}

void CRTFView::GetCharFormatMasked(CHARFORMAT2A& cf, DWORD dwMask) const
{
    cf.cbSize = sizeof(cf);
    // The mask is added to what cf already holds, so the caller must initialise cf first. On
    // return the control has replaced it with the attributes that are uniform across the
    // selection.
    cf.dwMask |= dwMask;
    SendMessage(EM_GETCHARFORMAT, SCF_SELECTION, (LPARAM)&cf);
}

void CRTFView::OnCharEffectCommand(UINT nID)
{
    if (const CEffectCommand* pCommand = EffectOf(nID))
        ToggleCharEffect(pCommand->dwMask, pCommand->dwEffect);
}

void CRTFView::OnUpdateCharEffectCommand(CCmdUI* pCmdUI)
{
    if (const CEffectCommand* pCommand = EffectOf(pCmdUI->m_nID))
        OnUpdateCharEffect(pCmdUI, pCommand->dwMask, pCommand->dwEffect);
}

void CRTFView::ToggleNumbering()
{
    SetParaFormat(NumberingToggled(GetParaFormatSelection(), m_nBulletIndent));
}

PARAFORMAT2 CRTFView::NumberingToggled(PARAFORMAT2 pf, int nIndent)
{
    // The control drops PFM_NUMBERING from the mask when the selected paragraphs differ, so a
    // mixed selection is numbered throughout, and so is a bulleted one. Only a uniformly Arabic
    // list is switched off.
    if ((pf.dwMask & PFM_NUMBERING) && pf.wNumbering == PFN_ARABIC) {
        pf.wNumbering = 0;
        pf.dxStartIndent = 0;
        pf.dxOffset = 0;
        // The mask is assigned, not extended: alignment, tabs and spacing read with the selection
        // are not written back over its paragraphs.
        pf.dwMask = PFM_STARTINDENT | PFM_OFFSET | PFM_NUMBERING | PFM_NUMBERINGSTYLE | PFM_NUMBERINGSTART;
    } else {
        pf.wNumbering = PFN_ARABIC;
        pf.dwMask = PFM_NUMBERING | PFM_NUMBERINGSTYLE | PFM_NUMBERINGSTART;
        // An existing hanging indent is kept. With an offset of 0 and nIndent 360, the offset
        // becomes 360 to make room for the number.
        if (pf.dxOffset == 0) {
            pf.dxOffset = nIndent;
            pf.dwMask |= PFM_STARTINDENT | PFM_OFFSET;
        }
    }
    pf.wNumberingStart = 1;
    // The period style shows the numbers as "1.", "2." and so on, starting from the 1 set above.
    pf.wNumberingStyle = PFNS_PERIOD;
    return pf;
}

void CRTFView::OnUpdateNumbering(CCmdUI* pCmdUI)
{
    PARAFORMAT2 pf = GetParaFormatSelection();
    pCmdUI->Enable(TRUE);
    // State 2 is the indeterminate check for a mixed selection. PFN_ARABIC is 2 and PFN_BULLET is
    // 1, so the bit test leaves a bulleted list unchecked.
    pCmdUI->SetCheck(!(pf.dwMask & PFM_NUMBERING) ? 2 : (pf.wNumbering & 2) ? 1 : 0);
}

// The selection is moved away and back first so that the control refreshes the
// paragraph format it reports for it.
void CRTFView::ChangeIndent(int nBy)
{
    long nStart = 0, nEnd = 0;
    ::LockWindowUpdate(m_hWnd);
    // Hiding the selection and locking the window keep the jump to position 1 and back from
    // flickering; both are undone before the format is read.
    SendMessage(EM_HIDESELECTION, TRUE);
    GetSel(nStart, nEnd);
    SetSel(1, 1);
    SetSel(nStart, nEnd);
    SendMessage(EM_HIDESELECTION, FALSE);
    ::LockWindowUpdate(nullptr);

    PARAFORMAT2 pf = GetParaFormatSelection();
    // Only the start indent is written back, leaving the other paragraph attributes alone.
    pf.dwMask = PFM_STARTINDENT;
    // The limit is tested before the step: from 10300 an increase of 100 reaches 10400, and the
    // next one returns without touching the text.
    if (nBy > 0 && pf.dxStartIndent < kMaxStartIndent)
        pf.dxStartIndent += nBy;
    else if (nBy < 0 && pf.dxStartIndent > 0)
        pf.dxStartIndent += nBy;
    else
        return;
    SetParaFormat(pf);
}

void CRTFView::SetLineSpacing(BYTE bRule, LONG dySpacing)
{
    PARAFORMAT2 pf = {};
    pf.cbSize = sizeof(pf);
    // Only the spacing is named, so the zeros in the other fields are ignored by the control.
    pf.dwMask = PFM_LINESPACING;
    pf.bLineSpacingRule = bRule;
    pf.dyLineSpacing = dySpacing;
    SetParaFormat(pf);
}

void CRTFView::OnLineSpacing(UINT nID)
{
    // IDs 35272, 35273 and 35274 give rules 0, 1 and 2: single, one and a half, and double. These
    // rules ignore dyLineSpacing.
    SetLineSpacing((BYTE)(nID - 35272));
}

BOOL CRTFView::LineSpacingFromText(const CString& strText, LONG& dySpacing)
{
    const char* pszText = strText;
    char* pszEnd = nullptr;
    double dRatio = strtod(pszText, &pszEnd);
    // Trailing blanks are allowed but nothing else: "1.5 " passes, "1.5x" fails the test below.
    while (pszEnd && (*pszEnd == ' ' || *pszEnd == '\t'))
        ++pszEnd;
    // An unmoved end pointer means no number was found. Writing !(dRatio > 0) also refuses NaN,
    // which strtod can return and which fails every comparison; the upper bound refuses infinity
    // and keeps the product small.
    if (pszEnd == pszText || *pszEnd || !(dRatio > 0) || dRatio > 1000)
        return FALSE;
    dySpacing = (LONG)std::lround(dRatio * 20);
    // A tiny ratio can round to nothing: 0.01 gives 0.2, rounded to 0, and is refused although it
    // is positive.
    return dySpacing > 0;
}

void CRTFView::OnLineSpacingCustom()
{
    CString strText = "1.0";
    LONG dySpacing = 0;
    // A cancelled prompt or an unusable ratio leaves the spacing unchanged. Rule 5 reads dySpacing
    // as twentieths of a line, the unit LineSpacingFromText returns.
    if (CNoteTreeHooks::pfnAskText(strText, "Please enter a ratio of line spacing", IDD_INPUT_STRING, nullptr) &&
        LineSpacingFromText(strText, dySpacing))
        SetLineSpacing(5, dySpacing);
}

namespace
{
int CALLBACK FamilyFound(const LOGFONTA*, const TEXTMETRICA*, DWORD, LPARAM lFound)
{
    *reinterpret_cast<BOOL*>(lFound) = TRUE;
    // One match is enough; returning 0 ends the enumeration.
    return 0;
}

BOOL HasFontFamily(HDC hDC, const char* pszFace)
{
    LOGFONTA lf = {};
    // DEFAULT_CHARSET makes the search cover every character set, so a face is found whichever one
    // it supports.
    lf.lfCharSet = DEFAULT_CHARSET;
    ::lstrcpynA(lf.lfFaceName, pszFace, LF_FACESIZE);
    BOOL bFound = FALSE;
    ::EnumFontFamiliesExA(hDC, &lf, FamilyFound, (LPARAM)&bFound, 0);
    return bFound;
}

// A face the system has no font of is drawn in another: the font dialog lists only the faces
// it has, so it is started on the face drawn in its place.
void FaceAsDrawn(CHARFORMAT2A& cf)
{
    // A selection of several faces reports none in its mask, and there is no single name to
    // replace.
    if (!(cf.dwMask & CFM_FACE) || !cf.szFaceName[0])
        return;
    HDC hDC = ::GetDC(nullptr);
    if (!HasFontFamily(hDC, cf.szFaceName)) {
        LOGFONTA lf = {};
        lf.lfCharSet = (cf.dwMask & CFM_CHARSET) ? cf.bCharSet : DEFAULT_CHARSET;
        lf.lfPitchAndFamily = cf.bPitchAndFamily;
        ::lstrcpynA(lf.lfFaceName, cf.szFaceName, LF_FACESIZE);
        // Creating the font and selecting it makes GDI choose the substitute, whose name
        // GetTextFaceA then returns. The old font is selected again before deletion, since a font
        // must not be deleted while a device context uses it.
        HFONT hFont = ::CreateFontIndirectA(&lf);
        HGDIOBJ hOld = ::SelectObject(hDC, hFont);
        char szDrawn[LF_FACESIZE] = "";
        // The substitute is taken only if it can itself be enumerated; otherwise the original name
        // stays.
        if (::GetTextFaceA(hDC, LF_FACESIZE, szDrawn) > 0 && HasFontFamily(hDC, szDrawn))
            ::lstrcpynA(cf.szFaceName, szDrawn, LF_FACESIZE);
        ::SelectObject(hDC, hOld);
        ::DeleteObject(hFont);
    }
    ::ReleaseDC(nullptr, hDC);
}
}

void CRTFView::OnFormatFont()
{
    CHARFORMAT2A cf = GetCharFormatSelection();
    FaceAsDrawn(cf);
    // CHARFORMAT2A begins with the fields of CHARFORMATA, so the dialog can work on that leading
    // part.
    CFontDialog dlg(reinterpret_cast<const CHARFORMATA&>(cf), CF_BOTH | CF_NOVECTORFONTS);
    if (dlg.DoModal() != IDOK)
        return;
    CHARFORMAT2A chosen = {};
    dlg.GetCharFormat(reinterpret_cast<CHARFORMATA&>(chosen));
    // The dialog fills the shorter structure, so the size is set again to that of the full one;
    // the extra fields keep the zeros from the initialisation.
    chosen.cbSize = sizeof(chosen);
    SetCharFormat(chosen);
}

void CRTFView::OnFontStep(UINT nID)
{
    // The message takes a signed step, not a size: 35345 sends 1, and 35346 sends -1.
    SendMessage(EM_SETFONTSIZE, nID == 35345 ? 1 : (WPARAM)-1);
}

void CRTFView::OnFormatParagraph()
{
    CFormatParaDlg dlg(GetParaFormatSelection(), this);
    dlg.m_nWordWrap = m_nWordWrap;
    if (dlg.DoModal() == IDOK)
        SetParaFormat(dlg.m_pf);
}

void CRTFView::OnFormatTabs()
{
    CFormatTabDlg dlg(GetParaFormatSelection(), this);
    if (dlg.DoModal() == IDOK)
        SetParaFormat(dlg.m_pf);
}

void CRTFView::OnTextColor()
{
    OnColorPick(GetClickTextColor());
}

// A uniformly unfilled selection takes the remembered fill; a filled or mixed one loses it.
void CRTFView::ToggleTextFill()
{
    CHARFORMAT2A cf = GetCharFormatSelection();
    // CFE_AUTOBACKCOLOR set means no fill, so flipping it fills a plain selection and clears a
    // filled one. For a mixed selection the bit read is not reliable, so it is set outright.
    if (cf.dwMask & CFM_BACKCOLOR)
        cf.dwEffects ^= CFE_AUTOBACKCOLOR;
    else
        cf.dwEffects |= CFE_AUTOBACKCOLOR;
    // Narrowed only after the test above, which needs the mask as read; nothing but the fill is
    // then written.
    cf.dwMask = CFM_BACKCOLOR;
    cf.crBackColor = GetClickFillColor();
    SetCharFormat(cf);
}

// A colour of the menu: the fill of the selection after the Text Fill drop-down, else its text colour.
void CRTFView::OnColorMenu(UINT nID)
{
    BOOL bFill = g_pSettings && g_pSettings->m_bTextFillPending;
    COLORREF clr = 0;
    if (nID == CColorMenu::kCustom) {
        CColorDialog dlg(0, 0, nullptr);
        if (dlg.DoModal() != IDOK) {
            // The pending mark must go on a cancelled pick too, or the next text colour chosen
            // would be taken for a fill.
            if (bFill)
                g_pSettings->m_bTextFillPending = 0;
            return;
        }
        clr = dlg.GetColor();
        RememberClickColor(clr);
    } else {
        clr = GetColorOfId(nID);
    }
    if (bFill) {
        // The fill colour comes from GetClickFillColor inside ToggleTextFill; clr is not passed
        // on.
        ToggleTextFill();
        g_pSettings->m_bTextFillPending = 0;
    } else {
        OnColorPick(clr);
    }
}

void CRTFView::ToggleWordWrap(int nMode)
{
    if (!g_pForRTF)
        return;
    // A reference, so the assignment below changes the stored option itself.
    int& nWrap = g_pForRTF->m_optionsRTF.m_nWordWrap;
    // Choosing the active mode again turns wrapping off, and choosing the other replaces it: from
    // 2, mode 1 gives 1, and mode 1 again gives 0. Window and ruler wrap are thus never on
    // together.
    nWrap = nWrap == nMode ? 0 : nMode;
    if (g_pDoc)
        g_pDoc->ApplyWordWrapOption(4);
}

void CRTFView::OnWrapToWindow()
{
    ToggleWordWrap(1);
}

void CRTFView::OnWrapToRuler()
{
    ToggleWordWrap(2);
}

void CRTFView::OnUpdateWrapToWindow(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(TRUE);
    pCmdUI->SetCheck(g_pForRTF && g_pForRTF->m_optionsRTF.m_nWordWrap == 1);
}

void CRTFView::OnUpdateWrapToRuler(CCmdUI* pCmdUI)
{
    CFrameWnd* pFrame = GetParentFrame();
    CWnd* pRuler = pFrame ? pFrame->GetDescendantWindow(CRulerBar::kRulerId, TRUE) : nullptr;
    // Wrapping to the ruler is offered only while a ruler is visible, but the check below shows
    // the stored mode either way.
    pCmdUI->Enable(pRuler && pRuler->IsWindowVisible());
    pCmdUI->SetCheck(g_pForRTF && g_pForRTF->m_optionsRTF.m_nWordWrap == 2);
}

// The selection goes out as it is and comes back as its plain text.
void CRTFView::OnClearFormat()
{
    // The copy must come first, since the paste reads back the text just placed on the clipboard.
    // Whatever the clipboard held before is replaced.
    SendMessage(WM_COPY);
    PasteSpecial(CF_TEXT);
}
