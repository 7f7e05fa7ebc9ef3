#pragma once
// CFontDialog: the common font dialog, started from a LOGFONT or a rich-edit character format.
#include <windows.h>
#include <commdlg.h>
#include <richedit.h>
#include "framework/Dialog.h"

class CDC;

class CFontDialog : public CDialog
{
    DECLARE_DYNAMIC(CFontDialog)
public:
    explicit CFontDialog(const LOGFONTA* lplfInitial = nullptr, DWORD dwFlags = CF_EFFECTS | CF_SCREENFONTS,
                         CDC* pdcPrinter = nullptr, CWnd* pParentWnd = nullptr);
    CFontDialog(const CHARFORMATA& charformat, DWORD dwFlags = CF_SCREENFONTS, CDC* pdcPrinter = nullptr,
                CWnd* pParentWnd = nullptr);

    // IDOK when a font was chosen, IDCANCEL otherwise.
    INT_PTR DoModal() override;
    void GetCurrentFont(LPLOGFONTA lplf) const { *lplf = m_lf; }
    CString GetFaceName() const { return m_lf.lfFaceName; }
    int GetSize() const { return m_cf.iPointSize; }  // tenths of a point
    COLORREF GetColor() const { return m_cf.rgbColors; }
    BOOL IsBold() const { return m_lf.lfWeight >= FW_SEMIBOLD; }
    BOOL IsItalic() const { return m_lf.lfItalic != 0; }
    BOOL IsUnderline() const { return m_lf.lfUnderline != 0; }
    BOOL IsStrikeOut() const { return m_lf.lfStrikeOut != 0; }
    // The chosen font as a character format (colour only when the dialog offered effects).
    void GetCharFormat(CHARFORMATA& cf) const;

    CHOOSEFONTA m_cf;
    LOGFONTA m_lf;

private:
    void Construct(DWORD dwFlags, CDC* pdcPrinter);
};
