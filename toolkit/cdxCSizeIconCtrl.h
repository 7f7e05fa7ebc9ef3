#pragma once
// The size grip in a resizable window's bottom-right corner.
#include "framework/ImageList.h"
#include "framework/ScrollBar.h"

class cdxCSizeIconCtrl : public CScrollBar
{
    DECLARE_DYNAMIC(cdxCSizeIconCtrl)
public:
    // The system's size-grip bitmap, masked with the button face colour.
    class AutoOEMImageList : public CImageList
    {
    public:
        AutoOEMImageList();
        CSize GetImageSize() const { return m_szImage; }

    private:
        CSize m_szImage;
    };

    static AutoOEMImageList M_ilImage;  // shared by every grip
    static HCURSOR M_hcSize;            // the diagonal sizing cursor

    explicit cdxCSizeIconCtrl(BOOL bHideIfMaximized = TRUE) : m_bHideIfMaximized(bHideIfMaximized) {}
    BOOL Create(CWnd* pParent, UINT nID);

    BOOL m_bHideIfMaximized;

protected:
    bool IsShown() const;
    void OnPaint();
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    void OnLButtonDblClk(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()
};
