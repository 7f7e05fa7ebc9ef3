#pragma once
// CEditEx: an edit control with its own text and background colours, its own font, an
// optional context menu from a menu resource and an optional character filter.
#include <memory>
#include "framework/Brush.h"
#include "framework/Edit.h"
#include "framework/Font.h"

class CEditEx : public CEdit
{
    DECLARE_DYNCREATE(CEditEx)
public:
    // Decides per character whether the edit takes it.
    class CCharFilter
    {
    public:
        virtual ~CCharFilter() = default;
        virtual BOOL Accept(UINT nChar) const = 0;
    };

    CEditEx();
    ~CEditEx() override;

    void SetFont(const LOGFONT* pLogFont);
    void SetFontByName(int nHeight, BYTE nPitchAndFamily, const char* lpszFaceName);
    COLORREF SetBkColor(COLORREF color);
    COLORREF SetTextColor(COLORREF color);
    COLORREF GetBkColor() const { return m_clrBack; }
    COLORREF GetTextColor() const { return m_clrText; }
    // The edit owns the filter; null removes it.
    void SetFilter(CCharFilter* pFilter) { m_pFilter.reset(pFilter); }
    void SetMenuId(UINT nMenuId) { m_nMenuId = nMenuId; }
    virtual void CreateBkBrush();
    CEditEx& operator=(const CEditEx& other);
    bool operator==(const CEditEx& other) const { return m_hWnd == other.m_hWnd; }

    HBRUSH CtlColor(CDC* pDC, UINT nCtlColor);
    void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnContextMenu(CWnd* pWnd, CPoint point);

protected:
    CBrush m_brushBack;
    COLORREF m_clrBack;
    COLORREF m_clrText;
    std::unique_ptr<CCharFilter> m_pFilter;
    std::unique_ptr<CFont> m_pFont;
    UINT m_nMenuId = 0;
    DECLARE_MESSAGE_MAP()
};
