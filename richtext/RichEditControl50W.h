#pragma once
// CRichEditControl50W: a thin window class over a RichEdit 5.0 control, used as a text converter.
#include <windows.h>
#include <richedit.h>
#include <vector>
#include "framework/Wnd.h"

class CRichEditControl50W : public CWnd
{
    DECLARE_DYNAMIC(CRichEditControl50W)
public:
    ~CRichEditControl50W() override;

    // Loads "msftedit.dll"; without it shows "MSFTEDIT.DLL Didn't Load" and makes no window.
    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    void SetSel(long nStart, long nEnd);
    void SetDefaultFont(DWORD dwMask, DWORD dwEffects, LONG nHeight, const char* pszFace, COLORREF crColor,
                        BYTE nCharSet);
    void SetTextEx(const char* pszText, DWORD dwFlags, UINT nCodePage);
    void LimitText(long nCount);
    void SetOptions(WORD wOperation, DWORD dwOptions);
    // The text from nStart to nEnd in the ANSI code page; kept until the next call.
    const char* GetTextRange(long nStart, long nEnd);

    // Seam: how the missing-library message is shown.
    static int (*pfnMessageBox)(HWND hOwner, const char* pszText, const char* pszCaption, UINT nType);

private:
    HMODULE m_hModule = nullptr;
    CHARRANGE m_range = {};
    CHARFORMAT2A m_format = {};
    SETTEXTEX m_setText = {};
    std::vector<wchar_t> m_wideRange;
    std::vector<char> m_ansiRange;
};
