// The main window's key filter, run before the accelerators.
#include "mainwnd/MainFrame.h"
#include "editors/TextView.h"
#include "framework/WinApp.h"
#include "mainwnd/LeftDlg.h"
#include "mainwnd/NoteViews.h"
#include "model/VelmoraDoc.h"
#include "model/XMLTree.h"
#include "richtext/RTFView.h"

#include <cstdlib>

namespace
{
const UINT kAdvancedFind = 35017;

bool KeyDown(int nKey) { return ::GetKeyState(nKey) < 0; }

bool IsClass(HWND h, const char* pszClass)
{
    char szClass[32] = {};
    ::GetClassNameA(h, szClass, sizeof szClass);
    return lstrcmpiA(szClass, pszClass) == 0;
}

// The editing keys of an edit box inside a bar's combo box (font name, size, zoom): they
// edit the box, not the note.
bool IsComboEditKey(const MSG* pMsg)
{
    if (pMsg->message != WM_KEYDOWN || !IsClass(pMsg->hwnd, "Edit") || !IsClass(::GetParent(pMsg->hwnd), "ComboBox"))
        return false;
    bool bCtrl = KeyDown(VK_CONTROL), bShift = KeyDown(VK_SHIFT), bAlt = KeyDown(VK_MENU);
    switch (pMsg->wParam) {
    case 'A': case 'C': case 'V': case 'X': case 'Z': case 'Y':
        return bCtrl && !bAlt && !bShift;
    case VK_INSERT: case VK_DELETE: case VK_BACK:
        return !bAlt;
    default:
        return false;
    }
}
}

BOOL CMainFrame::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN || pMsg->message == WM_SYSKEYDOWN) {
        UINT nKey = (UINT)pMsg->wParam;
        bool bShift = KeyDown(VK_SHIFT), bCtrl = KeyDown(VK_CONTROL), bAlt = KeyDown(VK_MENU);
        // with Alt held the system sends the key as a system key
        if (bAlt && ApplyStyleKey(nKey))
            return TRUE;
        if (nKey == 'F' && bShift && bCtrl && bAlt) {
            AfxGetMainWnd()->SendMessage(WM_COMMAND, kAdvancedFind);
            return TRUE;
        }
        if (IsComboEditKey(pMsg))
            return FALSE;
        // Alt+F4 closes the window whichever control has the focus
        if (nKey == VK_F4 && bAlt && !bCtrl && !bShift && pMsg->hwnd != m_hWnd) {
            PostMessage(WM_SYSCOMMAND, SC_CLOSE);
            return TRUE;
        }
    }
    return CBasedMainFrame::PreTranslateMessage(pMsg);
}

// The first style whose hot key is this key with Alt, applied to the rich-text view's
// selection; Shift and Ctrl are not looked at.
BOOL CMainFrame::ApplyStyleKey(UINT nKey)
{
    CStylesArray& styles = Styles();
    for (int i = 0; i < styles.GetSize(); ++i) {
        const CStyles& style = *styles[i];
        if (style.m_wVirtualKeyCode != nKey || !(style.m_wModifiers & 4))
            continue;
        CRTFView* pView = dynamic_cast<CRTFView*>(g_pActiveView);
        if (!pView)
            return FALSE;
        pView->SetParaFormat(style.m_pf);
        pView->SetCharFormat(style.m_cf);
        if (g_pDoc)
            g_pDoc->ApplyWordWrapOption(4);
        return TRUE;
    }
    return FALSE;
}
