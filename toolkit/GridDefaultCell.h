#pragma once
// CGridDefaultCell: the attributes that stand in for every attribute an ordinary cell
// leaves unset, plus the default row height and column width measured from its font.
#include "framework/Font.h"
#include "toolkit/GridCell.h"

class CGridDefaultCell : public CGridCell
{
    DECLARE_DYNCREATE(CGridDefaultCell)
public:
    CGridDefaultCell();

    void SetData(LPARAM) override {}
    void SetState(DWORD) override {}
    DWORD GetState() const override { return CGridCell::GetState() | GVIS_READONLY; }
    // Also measures margin, width and height on the screen.
    void SetFont(const LOGFONT* plf) override;
    const LOGFONT* GetFont() const override { return m_plfFont; }
    CFont* GetFontObject() const override;

    virtual DWORD GetStyle() const { return m_dwStyle; }
    virtual void SetStyle(DWORD dwStyle) { m_dwStyle = dwStyle; }
    virtual int GetWidth() const { return m_nWidth; }
    virtual int GetHeight() const { return m_nHeight; }
    virtual void SetWidth(int nWidth) { m_nWidth = nWidth; }
    virtual void SetHeight(int nHeight) { m_nHeight = nHeight; }

protected:
    int m_nWidth = 30;
    int m_nHeight = 10;
    CFont m_Font;
    DWORD m_dwStyle = 0;
};
