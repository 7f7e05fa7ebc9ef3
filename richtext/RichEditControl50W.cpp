/*
 * Wraps a RichEdit50W window and turns its messages into plain calls. Create has to come first: it
 * loads msftedit.dll, which registers the window class, and makes the window that the other
 * methods send to. The selection, format and set-text structures are members that each call fills
 * again before passing their address. Text is read back as wide characters and converted into a
 * buffer the object owns.
 */
#include "richtext/RichEditControl50W.h"
#include "framework/Dialog.h"

IMPLEMENT_DYNAMIC(CRichEditControl50W, CWnd)

namespace
{
int SystemMessageBox(HWND hOwner, const char* pszText, const char* pszCaption, UINT nType)
{
    return ::MessageBoxA(hOwner, pszText, pszCaption, nType);
}
}

int (*CRichEditControl50W::pfnMessageBox)(HWND, const char*, const char*, UINT) = SystemMessageBox;

CRichEditControl50W::~CRichEditControl50W()
{
    // The window goes before the library, because its window procedure lives in that library.
    if (m_hWnd)
        DestroyWindow();
    if (m_hModule)
        ::FreeLibrary(m_hModule);
}

BOOL CRichEditControl50W::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    // A second Create reuses the loaded module, so the single FreeLibrary in the destructor
    // matches a single load.
    if (!m_hModule)
        m_hModule = ::LoadLibraryA("msftedit.dll");
    if (!m_hModule)
    {
        pfnMessageBox(AfxGetModalOwner(pParentWnd ? pParentWnd->GetSafeHwnd() : nullptr), "MSFTEDIT.DLL Didn't Load", "", MB_OK);
        return FALSE;
    }
    return CWnd::Create("RichEdit50W", nullptr, dwStyle, rect, pParentWnd, nID);
}

void CRichEditControl50W::SetSel(long nStart, long nEnd)
{
    m_range.cpMin = nStart;
    m_range.cpMax = nEnd;
    SendMessage(EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&m_range));
}

void CRichEditControl50W::SetDefaultFont(DWORD dwMask, DWORD dwEffects, LONG nHeight, const char* pszFace,
                                         COLORREF crColor, BYTE nCharSet)
{
    // The structure is cleared first, so nothing of an earlier call remains. A null face becomes
    // an empty name, and a long one is cut to 31 characters and a terminator. SCF_DEFAULT sets the
    // control's default format, not that of the selection.
    m_format = CHARFORMAT2A();
    m_format.cbSize = sizeof m_format;
    m_format.dwMask = dwMask;
    m_format.dwEffects = dwEffects;
    m_format.yHeight = nHeight;
    m_format.crTextColor = crColor;
    m_format.bCharSet = nCharSet;
    lstrcpynA(m_format.szFaceName, pszFace ? pszFace : "", LF_FACESIZE);
    SendMessage(EM_SETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&m_format));
}

void CRichEditControl50W::SetTextEx(const char* pszText, DWORD dwFlags, UINT nCodePage)
{
    m_setText.flags = dwFlags;
    m_setText.codepage = nCodePage;
    SendMessage(EM_SETTEXTEX, reinterpret_cast<WPARAM>(&m_setText), reinterpret_cast<LPARAM>(pszText));
}

void CRichEditControl50W::LimitText(long nCount)
{
    SendMessage(EM_LIMITTEXT, static_cast<WPARAM>(nCount));
}

void CRichEditControl50W::SetOptions(WORD wOperation, DWORD dwOptions)
{
    SendMessage(EM_SETOPTIONS, wOperation, dwOptions);
}

const char* CRichEditControl50W::GetTextRange(long nStart, long nEnd)
{
    long nLength = nEnd > nStart ? nEnd - nStart : 0;
    // The extra element holds the terminator that the control writes. An empty or reversed range
    // has length 0 and yields an empty string, so an end of -1 does not mean the whole text here.
    m_wideRange.assign(static_cast<size_t>(nLength) + 1, L'\0');
    TEXTRANGEW range = {{nStart, nEnd}, m_wideRange.data()};
    long nCopied = nLength ? static_cast<long>(::SendMessageW(m_hWnd, EM_GETTEXTRANGE, 0,
                                                              reinterpret_cast<LPARAM>(&range)))
                           : 0;
    // A double-byte code page may need two bytes a character.
    int cb = nCopied > 0 ? ::WideCharToMultiByte(CP_ACP, 0, m_wideRange.data(), nCopied, nullptr, 0, nullptr,
                                                 nullptr)
                         : 0;
    // The first conversion only measures. Three characters of two bytes each give cb = 6 and a
    // buffer of 7; as the length is passed explicitly, no terminator is converted, and the last
    // zero from assign ends the string.
    m_ansiRange.assign(static_cast<size_t>(cb) + 1, '\0');
    if (cb > 0)
        ::WideCharToMultiByte(CP_ACP, 0, m_wideRange.data(), nCopied, m_ansiRange.data(), cb, nullptr, nullptr);
    return m_ansiRange.data();
}
