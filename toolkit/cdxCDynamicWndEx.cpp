/*
 * Writes a window's normal rectangle, visibility and state into a settings section and later puts
 * them back. The two hooks do nothing while m_strWindowName is empty; otherwise they build the
 * section name from it and go through StorePlacement and RestorePlacement. Both of these ask
 * CanKeepPlacement first, and they share the meaning of the "(valid)" and "State" values, so a
 * change to one has to be made in the other.
 */
#include "toolkit/cdxCDynamicWndEx.h"
#include "app/BasedApp.h"

namespace {

const char kPositionsSection[] = "WindowPositions";

// Besides a live window and a section name this wants a registry key name set on the application;
// without one nothing is stored or restored.
bool CanKeepPlacement(const CWnd* pWnd, const CString& strSection)
{
    CWinApp* pApp = AfxGetApp();
    return pWnd && ::IsWindow(pWnd->m_hWnd) && !strSection.IsEmpty() && g_pBasedApp && pApp &&
           pApp->m_pszRegistryKey && *pApp->m_pszRegistryKey;
}

}  // namespace

CString cdxCDynamicWndEx::MakeWindowName(UINT nID)
{
    CString strName;
    if (nID != 0)
        strName.Format("ID=0x%08lx", (unsigned long)nID);
    return strName;
}

// Adds the separator only where it is needed: "WindowPositions" and "ID=0x00000066" give
// "WindowPositions\ID=0x00000066", while a first part that is empty or ends in a backslash is
// joined as it is.
CString cdxCDynamicWndEx::MakeFullProfile(const CString& strFirst, const CString& strSecond)
{
    if (strFirst.IsEmpty() || strFirst[strFirst.GetLength() - 1] == '\\')
        return strFirst + strSecond;
    return strFirst + "\\" + strSecond;
}

BOOL cdxCDynamicWndEx::StorePlacement(CWnd* pWnd, const CString& strSection)
{
    if (!CanKeepPlacement(pWnd, strSection))
        return FALSE;
    WINDOWPLACEMENT wp = {};
    pWnd->GetWindowPlacement(&wp);
    int nVisible = pWnd->IsWindowVisible() ? 1 : 0;
    int nState = pWnd->IsIconic() ? 0 : pWnd->IsZoomed() ? 1 : -1;
    // The order matters: "(valid)" drops to 0 before the values change and returns to 1 after the
    // last one, so a write that fails in between leaves a section that RestorePlacement refuses.
    const struct { const char* pszKey; int nValue; } values[] = {
        { "(valid)", 0 },
        { "Left", wp.rcNormalPosition.left },
        { "Right", wp.rcNormalPosition.right },
        { "Top", wp.rcNormalPosition.top },
        { "Bottom", wp.rcNormalPosition.bottom },
        { "Visibility", nVisible },
        { "State", nState },
        { "(valid)", 1 },
    };
    for (const auto& v : values)
        if (!g_pBasedApp->WriteSettingInt(strSection, v.pszKey, v.nValue))
            return FALSE;
    return TRUE;
}

BOOL cdxCDynamicWndEx::RestorePlacement(CWnd* pWnd, const CString& strSection, UINT nFlags)
{
    if (!CanKeepPlacement(pWnd, strSection))
        return FALSE;
    if (g_pBasedApp->GetSettingInt(strSection, "(valid)", 0) != 1)
        return FALSE;
    // The present placement supplies the default for an edge that the section lacks.
    WINDOWPLACEMENT wp = {};
    pWnd->GetWindowPlacement(&wp);
    int nState = g_pBasedApp->GetSettingInt(strSection, "State", -1);
    CRect rc(g_pBasedApp->GetSettingInt(strSection, "Left", wp.rcNormalPosition.left),
             g_pBasedApp->GetSettingInt(strSection, "Top", wp.rcNormalPosition.top),
             g_pBasedApp->GetSettingInt(strSection, "Right", wp.rcNormalPosition.right),
             g_pBasedApp->GetSettingInt(strSection, "Bottom", wp.rcNormalPosition.bottom));
    // Swaps edges stored the wrong way round, so that the width and height below are not negative.
    rc.NormalizeRect();

    int nShow = -1;
    if (nFlags & rflgState)
        nShow = nState == 1 ? SW_SHOWMAXIMIZED : nState == 0 ? SW_MINIMIZE : -1;
    // Repaints at once only when no change of state follows.
    pWnd->MoveWindow(rc.left, rc.top, rc.Width(), rc.Height(), nShow == -1);
    if (nShow != -1) {
        // Read again after the move, because SetWindowPlacement also sets the normal rectangle and
        // the earlier copy would bring the old one back.
        pWnd->GetWindowPlacement(&wp);
        wp.showCmd = (UINT)nShow;
        pWnd->SetWindowPlacement(&wp);
    }
    if (nFlags & rflgVisibility) {
        // A missing value reads as -1 and leaves the visibility as it is.
        int nVisible = g_pBasedApp->GetSettingInt(strSection, "Visibility", -1);
        if (nVisible == 1)
            pWnd->ShowWindow(SW_SHOW);
        else if (nVisible == 0)
            pWnd->ShowWindow(SW_HIDE);
    }
    return TRUE;
}

void cdxCDynamicWndEx::RestoreWindowPositionHook()
{
    if (m_strWindowName.IsEmpty())
        return;
    if (!RestoreWindowPosition(MakeFullProfile(kPositionsSection, m_strWindowName), rflgAll))
        m_pWnd->CenterWindow();
}

void cdxCDynamicWndEx::StoreWindowPositionHook()
{
    if (!m_strWindowName.IsEmpty())
        StoreWindowPosition(MakeFullProfile(kPositionsSection, m_strWindowName));
}
