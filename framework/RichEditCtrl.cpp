/*
 * Drives a Unicode rich edit window for callers that use ANSI text. Whole selections are converted
 * by the control itself, while ranges and searches go through wide buffers converted here. The
 * static forms take a bare window handle, so other classes can use them on rich edit windows of
 * their own. The format calls fill in cbSize before sending, as the control tells structure
 * versions apart by it.
 */
#include "framework/RichEditCtrl.h"
#include <vector>
#include "framework/DC.h"

IMPLEMENT_DYNAMIC(CRichEditCtrl, CWnd)

BOOL AfxInitRichEdit5()
{
    // The static runs the load once, so a failure is remembered as well. The library is not freed,
    // which keeps its window class registered.
    static HMODULE hLib = ::LoadLibraryA("MSFTEDIT.DLL");
    return hLib != nullptr;
}

BOOL CRichEditCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    // The library registers the window class, so it has to be loaded before the window is created.
    return AfxInitRichEdit5() && CWnd::Create("RICHEDIT50W", nullptr, dwStyle, rect, pParentWnd, nID);
}

void CRichEditCtrl::GetSel(long& nStartChar, long& nEndChar) const
{
    CHARRANGE cr = {};
    GetSel(cr);
    nStartChar = cr.cpMin;
    nEndChar = cr.cpMax;
}

void CRichEditCtrl::ReplaceSel(const char* lpszNewText, BOOL bCanUndo)
{
    // ST_SELECTION limits the replacement to the selection; a null text becomes an empty one,
    // which deletes the selection.
    SETTEXTEX st = { (DWORD)(ST_SELECTION | (bCanUndo ? ST_KEEPUNDO : 0)), CP_ACP };
    SendMessage(EM_SETTEXTEX, (WPARAM)&st, (LPARAM)(lpszNewText ? lpszNewText : ""));
}

CString CRichEditCtrl::GetSelText() const
{
    CHARRANGE cr = {};
    GetSel(cr);
    int cb = 2 * (cr.cpMax - cr.cpMin) + 1;  // a double-byte code page takes two bytes a character
    CString text;
    if (cb <= 1)
        return text;
    // The size is in bytes and includes the terminator: three selected characters give 2 * 3 + 1 =
    // 7.
    GETTEXTEX gt = { (DWORD)cb, GT_SELECTION, CP_ACP, nullptr, nullptr };
    int n = (int)SendMessage(EM_GETTEXTEX, (WPARAM)&gt, (LPARAM)text.GetBuffer(cb));
    text.ReleaseBuffer(n);
    return text;
}

// Wide text from the control in the ANSI code page.
static CString FromWide(const wchar_t* psz, int nChars)
{
    CString text;
    // The first call only measures. With an explicit character count no terminator is counted or
    // written, so ReleaseBuffer gets the length.
    int cb = ::WideCharToMultiByte(CP_ACP, 0, psz, nChars, nullptr, 0, nullptr, nullptr);
    if (cb > 0) {
        ::WideCharToMultiByte(CP_ACP, 0, psz, nChars, text.GetBuffer(cb), cb, nullptr, nullptr);
        text.ReleaseBuffer(cb);
    }
    return text;
}

int CRichEditCtrl::GetTextRange(int nFirst, int nLast, CString& refString) const
{
    // A negative end means the end of the text; an empty or reversed range gives an empty string
    // and 0.
    if (nLast < 0)
        nLast = GetTextLength();
    if (nLast <= nFirst) {
        refString.Empty();
        return 0;
    }
    refString = GetTextRange(m_hWnd, nFirst, nLast);
    return refString.GetLength();
}

CString CRichEditCtrl::GetTextRange(HWND hWnd, long nFirst, long nLast)
{
    if (nLast <= nFirst)
        return CString();
    // One unit per position plus the terminator the control writes: the range 5 to 9 needs 5
    // units.
    std::vector<wchar_t> buf(nLast - nFirst + 1);
    TEXTRANGEW tr = { { nFirst, nLast }, buf.data() };
    int n = (int)::SendMessageW(hWnd, EM_GETTEXTRANGE, 0, (LPARAM)&tr);
    return FromWide(buf.data(), n);
}

long CRichEditCtrl::GetTextLength(HWND hWnd)
{
    GETTEXTLENGTHEX gtl = { GTL_NUMCHARS | GTL_PRECISE, 1200 };  // 1200: UTF-16, one unit a position
    return (long)::SendMessageW(hWnd, EM_GETTEXTLENGTHEX, (WPARAM)&gtl, 0);
}

long CRichEditCtrl::FindText(DWORD dwFlags, FINDTEXTEXA* pFindText) const
{
    return FindText(m_hWnd, dwFlags, pFindText);
}

long CRichEditCtrl::FindText(HWND hWnd, DWORD dwFlags, FINDTEXTEXA* pFindText)
{
    const char* what = pFindText->lpstrText ? pFindText->lpstrText : "";
    // The length -1 makes the count include the terminator, which the search text needs.
    int n = ::MultiByteToWideChar(CP_ACP, 0, what, -1, nullptr, 0);
    std::vector<wchar_t> wide(n > 0 ? n : 1);
    ::MultiByteToWideChar(CP_ACP, 0, what, -1, wide.data(), n);
    // The search runs on a wide copy of the request, so the range found has to be copied back to
    // the caller's structure. Positions are the same in both, being the control's own.
    FINDTEXTEXW ft = { pFindText->chrg, wide.data(), { -1, -1 } };
    long pos = (long)::SendMessageA(hWnd, EM_FINDTEXTEXW, dwFlags, (LPARAM)&ft);
    pFindText->chrgText = ft.chrgText;
    return pos;
}

DWORD CRichEditCtrl::GetSelectionCharFormat(CHARFORMAT2A& cf) const
{
    cf.cbSize = sizeof(cf);
    return (DWORD)SendMessage(EM_GETCHARFORMAT, SCF_SELECTION, (LPARAM)&cf);
}

BOOL CRichEditCtrl::SetCharFormat(CHARFORMAT2A& cf, DWORD dwScope)
{
    cf.cbSize = sizeof(cf);
    return (BOOL)SendMessage(EM_SETCHARFORMAT, dwScope, (LPARAM)&cf);
}

DWORD CRichEditCtrl::GetParaFormat(PARAFORMAT2& pf) const
{
    pf.cbSize = sizeof(pf);
    return (DWORD)SendMessage(EM_GETPARAFORMAT, 0, (LPARAM)&pf);
}

BOOL CRichEditCtrl::SetParaFormat(PARAFORMAT2& pf)
{
    pf.cbSize = sizeof(pf);
    return (BOOL)SendMessage(EM_SETPARAFORMAT, 0, (LPARAM)&pf);
}

BOOL CRichEditCtrl::SetTargetDevice(CDC& dc, long lLineWidth)
{
    return SetTargetDevice(dc.GetSafeHdc(), lLineWidth);
}
