#include "framework/FontDialog.h"
#include "framework/DC.h"

IMPLEMENT_DYNAMIC(CFontDialog, CDialog)

namespace {
int ScreenPixelsPerInchY()
{
    HDC hDC = ::GetDC(nullptr);
    int nPixels = ::GetDeviceCaps(hDC, LOGPIXELSY);
    ::ReleaseDC(nullptr, hDC);
    return nPixels;
}
}  // namespace

CFontDialog::CFontDialog(const LOGFONTA* lplfInitial, DWORD dwFlags, CDC* pdcPrinter, CWnd* pParentWnd)
    : CDialog(0, pParentWnd), m_cf(), m_lf()
{
    if (lplfInitial) {
        m_lf = *lplfInitial;
        dwFlags |= CF_INITTOLOGFONTSTRUCT;
    }
    Construct(dwFlags, pdcPrinter);
}

CFontDialog::CFontDialog(const CHARFORMATA& charformat, DWORD dwFlags, CDC* pdcPrinter, CWnd* pParentWnd)
    : CDialog(0, pParentWnd), m_cf(), m_lf()
{
    if (charformat.dwMask & CFM_SIZE)
        m_lf.lfHeight = -::MulDiv(charformat.yHeight, ScreenPixelsPerInchY(), 1440);
    if (charformat.dwMask & CFM_FACE) {
        lstrcpynA(m_lf.lfFaceName, charformat.szFaceName, LF_FACESIZE);
        m_lf.lfPitchAndFamily = charformat.bPitchAndFamily;
    }
    if (charformat.dwMask & CFM_CHARSET)
        m_lf.lfCharSet = charformat.bCharSet;
    m_lf.lfWeight = (charformat.dwMask & CFM_BOLD) && (charformat.dwEffects & CFE_BOLD) ? FW_BOLD : FW_NORMAL;
    m_lf.lfItalic = (charformat.dwMask & CFM_ITALIC) && (charformat.dwEffects & CFE_ITALIC);
    m_lf.lfUnderline = (charformat.dwMask & CFM_UNDERLINE) && (charformat.dwEffects & CFE_UNDERLINE);
    m_lf.lfStrikeOut = (charformat.dwMask & CFM_STRIKEOUT) && (charformat.dwEffects & CFE_STRIKEOUT);
    Construct(dwFlags | CF_INITTOLOGFONTSTRUCT, pdcPrinter);
    if ((charformat.dwMask & CFM_COLOR) && !(charformat.dwEffects & CFE_AUTOCOLOR))
        m_cf.rgbColors = charformat.crTextColor;
}

void CFontDialog::Construct(DWORD dwFlags, CDC* pdcPrinter)
{
    m_cf.lStructSize = sizeof(m_cf);
    m_cf.lpLogFont = &m_lf;
    m_cf.Flags = dwFlags;
    m_cf.hDC = pdcPrinter ? pdcPrinter->m_hDC : nullptr;
}

INT_PTR CFontDialog::DoModal()
{
    if (!m_cf.hwndOwner)
        m_cf.hwndOwner = AfxGetModalOwner(m_pParentWnd->GetSafeHwnd());
    // the platform may fill the font in while it starts: a cancel gives back the one it was given
    LOGFONTA lfStart = m_lf;
    if (::ChooseFontA(&m_cf))
        return IDOK;
    m_lf = lfStart;
    return IDCANCEL;
}

void CFontDialog::GetCharFormat(CHARFORMATA& cf) const
{
    cf = CHARFORMATA();
    cf.cbSize = sizeof(cf);
    cf.dwMask = CFM_SIZE | CFM_FACE | CFM_CHARSET | CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_STRIKEOUT;
    cf.yHeight = m_cf.iPointSize * 2;  // tenths of a point to twips
    lstrcpynA(cf.szFaceName, m_lf.lfFaceName, LF_FACESIZE);
    cf.bCharSet = m_lf.lfCharSet;
    cf.bPitchAndFamily = m_lf.lfPitchAndFamily;
    if (IsBold())
        cf.dwEffects |= CFE_BOLD;
    if (IsItalic())
        cf.dwEffects |= CFE_ITALIC;
    if (IsUnderline())
        cf.dwEffects |= CFE_UNDERLINE;
    if (IsStrikeOut())
        cf.dwEffects |= CFE_STRIKEOUT;
    if (m_cf.Flags & CF_EFFECTS) {
        cf.dwMask |= CFM_COLOR;
        cf.crTextColor = m_cf.rgbColors;
    }
}
