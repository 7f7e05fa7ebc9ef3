/*
 * Opens a Scintilla editor under a popup parent whose window procedure counts change
 * notifications. ParentProc reaches the fixture's protected counter through g_pChanges, which
 * SetUp points at it and TearDown clears.
 */
#include "support/ScintillaWindowFixture.h"

int ScintillaWindowFixture::s_nChanges = 0;

namespace
{
int* g_pChanges = nullptr;

LRESULT CALLBACK ParentProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    if (uMsg == WM_COMMAND && HIWORD(wParam) == SCEN_CHANGE && g_pChanges)
        ++*g_pChanges;
    return ::DefWindowProcA(hWnd, uMsg, wParam, lParam);
}
}

void ScintillaWindowFixture::SetUp()
{
    // Loading the DLL registers the "Scintilla" window class, so it must precede the editor's
    // creation.
    m_hDll = ::LoadLibraryA("scilexer.dll");
    ASSERT_TRUE(m_hDll != nullptr);
    WNDCLASSA wc = {};
    wc.lpfnWndProc = ParentProc;
    wc.hInstance = ::GetModuleHandleA(nullptr);
    wc.lpszClassName = "ScintillaTestParent";
    ::RegisterClassA(&wc);
    m_hParent = ::CreateWindowExA(0, "ScintillaTestParent", "parent", WS_POPUP | WS_VISIBLE, 50, 50, 500, 300,
                                  nullptr, nullptr, wc.hInstance, nullptr);
    m_hEditor = ::CreateWindowExA(WS_EX_CLIENTEDGE, "Scintilla", "ScntillaCtrl", WS_CHILD | WS_VISIBLE | WS_TABSTOP,
                                  0, 0, 480, 280, m_hParent, (HMENU)(INT_PTR)kEditorId, nullptr, nullptr);
    ASSERT_TRUE(m_hEditor != nullptr);
    // Reset after the windows exist, so that nothing sent during their creation counts.
    s_nChanges = 0;
    g_pChanges = &s_nChanges;
}

void ScintillaWindowFixture::TearDown()
{
    g_pChanges = nullptr;
    // The windows go before the DLL, which holds the editor's window procedure.
    if (m_hParent)
        ::DestroyWindow(m_hParent);
    if (m_hDll)
        ::FreeLibrary(m_hDll);
}

std::string ScintillaWindowFixture::Text()
{
    int nLength = (int)Send(SCI_GETLENGTH);
    // One byte more than the text, for the terminator SCI_GETTEXT writes; the resize cuts it off
    // again.
    std::string strText(nLength + 1, '\0');
    Send(SCI_GETTEXT, nLength + 1, (LPARAM)&strText[0]);
    strText.resize(nLength);
    return strText;
}
