/*
 * Sits in front of the editing surface's window procedure. Most messages go to the browser first,
 * and the editor is told afterwards of pastes, key-ups and lost focus; context menus in design
 * mode are taken before the browser sees them. PreTranslateMessage catches Ctrl shortcuts earlier
 * still, before the key is dispatched.
 */
#include "editors/MsieWnd.h"
#include <mshtmcid.h>
#include <mshtmhst.h>
#include "editors/HtmlDocument.h"

CHtmlEditor::CMsieWnd::~CMsieWnd()
{
    // The surface belongs to the browser (or the editor): it is given back, never destroyed here.
    if (m_hWnd && ::IsWindow(m_hWnd))
    {
        // Has to mirror SubclassSurface: the wide path replaced the procedure by hand and puts it
        // back by hand, the other one went through SubclassWindow.
        if (m_bWide && m_pfnSuper)
            ::SetWindowLongPtrW(m_hWnd, GWLP_WNDPROC, (LONG_PTR)m_pfnSuper);
        else
            UnsubclassWindow();
    }
    m_pfnSuper = nullptr;
    Detach();
}

BOOL CHtmlEditor::CMsieWnd::SubclassSurface(HWND hSurface)
{
    m_bWide = m_pEditor->IsUnicodeWindow();
    if (!m_bWide)
        return SubclassWindow(hSurface);
    // The handle is attached before the procedure is swapped, since AfxWndProc finds its object by
    // the window handle.
    if (!Attach(hSurface))
        return FALSE;
    m_pfnSuper = (WNDPROC)::SetWindowLongPtrW(hSurface, GWLP_WNDPROC, (LONG_PTR)&AfxWndProc);
    return TRUE;
}

LRESULT CHtmlEditor::CMsieWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!m_pfnSuper)
        return CWnd::DefWindowProc(message, wParam, lParam);
    return m_bWide ? ::CallWindowProcW(m_pfnSuper, m_hWnd, message, wParam, lParam)
                   : ::CallWindowProcA(m_pfnSuper, m_hWnd, message, wParam, lParam);
}

BOOL CHtmlEditor::CMsieWnd::InDesignMode() const
{
    return !m_pEditor->m_bSourceMode && m_pEditor->GetDocumentWrapper().IsDesignMode();
}

LRESULT CHtmlEditor::CMsieWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The browser's own context menu never shows while editing: the editor is asked for its
    // own at the message's point, as the browser would ask it (-1, -1 from the keyboard).
    if (message == WM_CONTEXTMENU && InDesignMode())
    {
        // The casts to short keep the sign: a point on a monitor left of the primary one stays
        // negative, and 0xFFFF from the keyboard becomes -1 and not 65535.
        POINT pt = {(short)LOWORD(lParam), (short)HIWORD(lParam)};
        m_pEditor->OnShowContextMenu(CONTEXT_MENU_DEFAULT, &pt, nullptr, nullptr);
        return 0;
    }
    // Kept in a local so that the code after DefWindowProc doesn't depend on this object, should
    // the message have ended it.
    CHtmlEditor* pEditor = m_pEditor;
    const LRESULT result = DefWindowProc(message, wParam, lParam);
    switch (message)
    {
    case WM_KILLFOCUS:
        pEditor->PostNotify(notifyFocusLost, FALSE);
        break;
    case WM_COMMAND:
        if (LOWORD(wParam) == IDM_PASTE)
            pEditor->StartReadyPoll();
        break;
    case WM_KEYUP:
        // Only an engine that makes paragraphs of its own on Enter needs them turned back.
        if (CHtmlEngineDocument* pDocument = pEditor->GetDocumentWrapper().GetEngineDocument())
            if (pDocument->MakesParagraphsOnEnter())
                pEditor->OnEditorKeyUp((UINT)wParam);
        break;
    }
    return result;
}

BOOL CHtmlEditor::CMsieWnd::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message != WM_KEYDOWN || !InDesignMode())
        return FALSE;
    // The high bit means the key is down. Excluding Alt also leaves AltGr characters alone,
    // because Windows reports AltGr as Ctrl plus Alt.
    const bool bCtrlOnly = (::GetKeyState(VK_CONTROL) & 0x8000) && !(::GetKeyState(VK_SHIFT) & 0x8000) &&
                           !(::GetKeyState(VK_MENU) & 0x8000);
    return bCtrlOnly && RunShortcut((UINT)pMsg->wParam);
}

BOOL CHtmlEditor::CMsieWnd::RunShortcut(UINT nVirtKey)
{
    cHtmlDocument& doc = m_pEditor->GetDocumentWrapper();
    switch (nVirtKey)
    {
    case 'H':
    {
        VARIANT zero;
        zero.vt = VT_I4;
        zero.lVal = 0;
        m_pEditor->ExecCommand(IDM_HORIZONTALLINE, &zero, TRUE);
        return TRUE;
    }
    // Reported as handled without doing anything, so Ctrl+N doesn't reach the browser.
    case 'N': return TRUE;
    case 'O': doc.InsertColumnAtCursor(TRUE); return TRUE;
    case 'R': doc.InsertRowAtCursor(TRUE); return TRUE;
    case 'S': m_pEditor->SaveAsFile(); return TRUE;
    case 'T': doc.InsertTable(2, 2); return TRUE;
    default: return FALSE;
    }
}
