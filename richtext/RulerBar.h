#pragma once
// The ruler above the rich-text view: the text width between the margins in the chosen
// unit, and draggable markers for the indents and 32 tab stops of the caret's paragraph.
#include "framework/ControlBar.h"
#include "richtext/ComboRulerItem.h"
#include "richtext/MeasureUnit.h"
#include "richtext/RulerMarkers.h"
#include "richtext/TabRulerItem.h"

class CRTFView;

class CRulerBar : public CControlBar
{
    DECLARE_DYNAMIC(CRulerBar)
public:
    enum { kRulerId = 59397, kHeight = 17, kTabSlots = CRulerMarkers::kTabSlots };

    explicit CRulerBar(BOOL b3DExt = TRUE);
    ~CRulerBar() override;

    BOOL Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID);
    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
    // Paints the client area into pDC (a memory context in OnPaint).
    void DoPaint(HDC hDC);

    void SetPaperAndMargins(CSize sizePaper, const CRect& rectMargin);
    void SetUnit(const CMeasureUnit& unit);
    void SyncWithParagraph(const PARAFORMAT2& pf);
    // Indents and tab stops of the markers (mask 0x17) within the text width.
    void FillParaFormat(PARAFORMAT2& pf);

    int PixelsOf(int nTwips) const { return ::MulDiv(nTwips, m_nLogX, 1440); }
    int TwipsOf(int nPixels) const { return ::MulDiv(nPixels, 1440, m_nLogX); }
    int TextWidth() const { return m_sizePaper.cx - m_rectMargin.left - m_rectMargin.right; }
    int PaperRight() const { return m_sizePaper.cx - m_rectMargin.left; }
    // The drawing origin in client coordinates.
    CPoint GetOrigin() const { return CPoint(m_nTextLeft - m_nScroll, kYOffset); }
    // The editor the tracking line is drawn over, when the current view is the rich-text view.
    static CRTFView* CurrentView();

    CComboRulerItem& LeftIndent() { return m_leftIndent; }
    CRulerItem& FirstIndent() { return m_firstIndent; }
    CRulerItem& RightIndent() { return m_rightIndent; }
    CTabRulerItem& Tab(int i) { return m_tabs[i]; }
    const CMeasureUnit& Unit() const { return m_unit; }

    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);

protected:
    enum { kYOffset = 4, kBandBottom = 26 };
    void OnPaint();
    void OnRButtonDown(UINT nFlags, CPoint point);
    // A drag whose capture is taken away ends without changing the paragraph.
    void OnCaptureChanged(CWnd* pWnd);
    void OnSysColorChange();
    LRESULT OnWindowPosChangingMessage(WPARAM wParam, LPARAM lParam);
    void CreateGdiObjects();
    void DeleteGdiObjects();
    void DrawFace(HDC hDC);
    void DrawTickMarks(HDC hDC);
    void DrawDivisions(HDC hDC, int nInc, int nLargeInc, int nLength);
    void DrawNumbers(HDC hDC, int nInc, int nTPU);
    void DrawTabs(HDC hDC);
    void SetBoundsOf(CRulerItem* pItem);
    DECLARE_MESSAGE_MAP()

    BOOL m_bDraw3DExt;
    CMeasureUnit m_unit;
    CRulerItem* m_pSelItem = nullptr;
    HFONT m_hFont = nullptr;
    CRulerItem m_firstIndent;
    CComboRulerItem m_leftIndent;
    CRulerItem m_rightIndent;
    CRulerItem m_tabPrototype;
    CTabRulerItem m_tabs[kTabSlots];
    CSize m_sizePaper;
    CRect m_rectMargin;
    int m_nLogX;
    int m_nScroll = 0;
    int m_nTextLeft = 0;
    HPEN m_penTrack = nullptr, m_penHilite = nullptr, m_penShadow = nullptr, m_penFrame = nullptr,
         m_penBtnText = nullptr, m_penFace = nullptr, m_penWindowText = nullptr, m_penWindow = nullptr;
    HBRUSH m_brushWindow = nullptr, m_brushFace = nullptr;
};
