#include "editors/UniRichEdit.h"

CHtmlEditor::CUniRichEdit::~CUniRichEdit()
{
    if (m_hWnd && ::IsWindow(m_hWnd))
        DestroyWindow();
    if (m_hRichEdit20)
        ::FreeLibrary(m_hRichEdit20);
    if (m_hRichEdit32)
        ::FreeLibrary(m_hRichEdit32);
}

BOOL CHtmlEditor::CUniRichEdit::Create(DWORD dwExStyle, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    const char* pszClass = "RichEdit20A";
    if (!m_hRichEdit20)
        m_hRichEdit20 = ::LoadLibraryA("RICHED20.DLL");
    if (!m_hRichEdit20)
    {
        pszClass = "RICHEDIT";
        if (!m_hRichEdit32)
            m_hRichEdit32 = ::LoadLibraryA("RICHED32.DLL");
        if (!m_hRichEdit32)
            return FALSE;
    }
    return CreateEx(dwExStyle, pszClass, "", dwStyle, rect, pParentWnd, nID);
}
