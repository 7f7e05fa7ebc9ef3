// The rich-text view's paragraph style commands on the style combo's current item.
#include "richtext/RTFView.h"
#include "app/BasedApp.h"
#include "app/VelmoraSettings.h"
#include "framework/ComboBox.h"
#include "framework/OleDateTime.h"
#include "mainwnd/MainFrame.h"
#include "mainwnd/NoteTreeHooks.h"
#include "model/VelmoraDoc.h"
#include "resources/resource.h"
#include "richtext/StyleNames.h"

namespace
{
CComboBox* FrameStyleCombo()
{
    // Null until the main frame exists and its combo has a window, so each user of the pointer has
    // to allow for null.
    return g_pMainFrame && g_pMainFrame->GetStyleCombo().GetSafeHwnd() ? &g_pMainFrame->GetStyleCombo() : nullptr;
}

CString Now()
{
    // The year comes first and the fields have a fixed width, so these stamps sort as text in
    // order of time.
    return COleDateTime::GetCurrentTime().Format("%Y/%m/%d %H:%M:%S");
}

// The text of the combo's current item; FALSE when it has none.
BOOL CurrentStyleName(CComboBox* pCombo, int& nIndex, CString& strName)
{
    // A null combo counts as having no current item, so callers can pass the result of
    // s_pfnStyleCombo unchecked.
    nIndex = pCombo ? pCombo->GetCurSel() : CB_ERR;
    if (nIndex == CB_ERR)
        return FALSE;
    pCombo->GetLBText(nIndex, strName);
    return TRUE;
}

BOOL AskStyleName(CString& strName)
{
    return CNoteTreeHooks::pfnAskText(strName, "StyleName", IDD_INPUT_STRING, nullptr);
}

// A typed name that cannot be taken is refused with the reason.
BOOL Acceptable(const CString& strName, const CStyles* pSelf)
{
    // An empty answer means the name can be taken. pSelf is the style being renamed, or null for a
    // new one.
    CString strProblem = CStyleNames::Problem(strName, CMainFrame::Styles(), pSelf);
    if (strProblem.IsEmpty())
        return TRUE;
    CNoteTreeHooks::pfnShowWarning(strProblem, "Warning");
    return FALSE;
}
}

// The style commands reach the combo through this pointer, so another function can supply a
// different combo.
CComboBox* (*CRTFView::s_pfnStyleCombo)() = FrameStyleCombo;

void CRTFView::ApplyStyle(const CString& strName)
{
    // The loop does not stop at a match: if two styles shared the name, both would be applied and
    // the later one would win. An unknown name changes nothing.
    CStylesArray& aStyles = CMainFrame::Styles();
    for (int i = 0; i < aStyles.GetSize(); ++i) {
        if (aStyles[i]->m_strName != strName)
            continue;
        SetParaFormat(aStyles[i]->m_pf);
        SetCharFormat(aStyles[i]->m_cf);
    }
}

void CRTFView::OnApplySelectedStyle()
{
    int nIndex = 0;
    CString strName;
    if (!CurrentStyleName(s_pfnStyleCombo(), nIndex, strName))
        return;
    ApplyStyle(strName);
    if (g_pSettings)
        g_pSettings->m_iCurStyle = nIndex;
    if (g_pDoc)
        g_pDoc->ApplyWordWrapOption(4);
}

void CRTFView::OnNewStyle()
{
    CComboBox* pCombo = s_pfnStyleCombo();
    CString strName;
    if (!pCombo || !AskStyleName(strName))
        return;
    // An empty answer is not a cancel: the style gets a generated name built on "style".
    if (strName.IsEmpty())
        strName = CStyleNames::NextFree("style", 1, CMainFrame::Styles());
    // Spaces are replaced before the check, so the name that is checked is the name that is
    // stored: "my style" is tested and kept as "my_style".
    strName.Replace(' ', '_');
    if (!Acceptable(strName, nullptr))
        return;
    // The array holds the bare pointer from here on; OnDeleteStyle deletes the object when the
    // style is removed.
    CStyles* pStyle = new CStyles;
    pStyle->m_strName = strName;
    pStyle->m_strTime = Now();
    pStyle->m_cf = GetCharFormatSelection();
    pStyle->m_pf = GetParaFormatSelection();
    CMainFrame::Styles().Add(pStyle);
    // AddString returns the place the item really got, which in a sorted combo need not be the
    // last, so the selection uses that index.
    pCombo->SetCurSel(pCombo->AddString(strName));
    if (g_pBasedApp)
        g_pBasedApp->WriteSettingInt("Styles", "cursel", pCombo->GetCurSel());
}

void CRTFView::OnRenameStyle()
{
    CComboBox* pCombo = s_pfnStyleCombo();
    int nIndex = 0;
    CString strOld;
    if (!CurrentStyleName(pCombo, nIndex, strOld))
        return;
    // The question starts with the old name; handing it back unchanged ends the command like a
    // cancel, with no new time stamp.
    CString strNew = strOld;
    if (!AskStyleName(strNew) || strNew == strOld)
        return;
    CStylesArray& aStyles = CMainFrame::Styles();
    CStyles* pSelf = nullptr;
    for (int i = 0; i < aStyles.GetSize() && !pSelf; ++i)
        if (aStyles[i]->m_strName == strOld)
            pSelf = aStyles[i];
    if (!Acceptable(strNew, pSelf))
        return;
    for (int i = 0; i < aStyles.GetSize(); ++i) {
        if (aStyles[i]->m_strName == strOld) {
            aStyles[i]->m_strName = strNew;
            aStyles[i]->m_strTime = Now();
        }
    }
    // A combo item's text cannot be changed in place, so the item is taken out and put in again.
    // InsertString does not sort, so it keeps its index, and the selection lost with the old item
    // is set again.
    pCombo->DeleteString(nIndex);
    pCombo->InsertString(nIndex, strNew);
    pCombo->SetCurSel(nIndex);
}

void CRTFView::OnRedefineStyle()
{
    // Overwrites the stored formats with those of the current selection. The name stays, so the
    // combo needs no change; text that was given the style earlier is not touched.
    int nIndex = 0;
    CString strName;
    if (!CurrentStyleName(s_pfnStyleCombo(), nIndex, strName))
        return;
    CStylesArray& aStyles = CMainFrame::Styles();
    for (int i = 0; i < aStyles.GetSize(); ++i) {
        if (aStyles[i]->m_strName == strName) {
            aStyles[i]->m_cf = GetCharFormatSelection();
            aStyles[i]->m_pf = GetParaFormatSelection();
            aStyles[i]->m_strTime = Now();
        }
    }
}

void CRTFView::OnDeleteStyle()
{
    CComboBox* pCombo = s_pfnStyleCombo();
    int nIndex = 0;
    CString strName;
    if (!CurrentStyleName(pCombo, nIndex, strName))
        return;
    CStylesArray& aStyles = CMainFrame::Styles();
    // Runs backwards because RemoveAt moves the later entries down. With matches at 2 and 3, 3
    // goes first and then 2; a forward loop would remove 2 and step over the one that moved into
    // its place.
    for (int i = aStyles.GetSize() - 1; i >= 0; --i) {
        if (aStyles[i]->m_strName == strName) {
            delete aStyles[i];
            aStyles.RemoveAt(i);
        }
    }
    pCombo->DeleteString(nIndex);
    pCombo->SetCurSel(0);
    if (g_pSettings)
        g_pSettings->m_iCurStyle = nIndex;
}
