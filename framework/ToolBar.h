#pragma once
// CToolBar: a control bar over the toolbar common control, with the wrapping layout
// that docking and floating need.
//
// LoadToolBar reads the button layout from an RCDATA resource of the same id:
// WORD version (1), WORD image width, WORD image height, WORD button count, then one
// WORD command id per button (0 for a separator); the images come from the BITMAP
// resource of that id, one image per non-separator button, left to right.
#include <windows.h>
#include <commctrl.h>
#include <vector>
#include "framework/ControlBar.h"

class CToolBarCtrl;

class CToolBar : public CControlBar
{
    DECLARE_DYNAMIC(CToolBar)
public:
    CToolBar() = default;

    BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP, UINT nID = AFX_IDW_TOOLBAR);
    BOOL CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle = TBSTYLE_FLAT,
                  DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, CRect rcBorders = CRect(0, 0, 0, 0),
                  UINT nID = AFX_IDW_TOOLBAR);

    BOOL LoadToolBar(UINT nIDResource);
    BOOL LoadBitmap(UINT nIDResource);
    // Replaces every button: id 0 (ID_SEPARATOR) is a separator, the others take the
    // images in order.
    BOOL SetButtons(const UINT* lpIDArray, int nIDCount);
    void SetSizes(SIZE sizeButton, SIZE sizeImage);
    // The bar's height when docked horizontally.
    void SetHeight(int cyHeight);

    int GetCount() const;
    int CommandToIndex(UINT nIDFind) const;
    UINT GetItemID(int nIndex) const;
    void GetItemRect(int nIndex, LPRECT lpRect) const;
    // The button's TBSTYLE_ bits in the low word and TBSTATE_ bits in the high word.
    UINT GetButtonStyle(int nIndex) const;
    void SetButtonStyle(int nIndex, UINT nStyle);
    void GetButtonInfo(int nIndex, UINT& nID, UINT& nStyle, int& iImage) const;
    // For a separator iImage is its width.
    void SetButtonInfo(int nIndex, UINT nID, UINT nStyle, int iImage);
    BOOL SetButtonText(int nIndex, const char* lpszText);
    CString GetButtonText(int nIndex) const;
    CToolBarCtrl& GetToolBarCtrl() const;

    // CBRS_TOOLTIPS turns the control's tips on and off; they exist only on a bar created with it.
    void SetBarStyle(DWORD dwStyle) override;
    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    CSize CalcDynamicLayout(int nLength, DWORD dwMode) override;
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;

    BOOL m_bDelayedButtonLayout = TRUE;

protected:
    CSize m_sizeButton = CSize(23, 22);
    CSize m_sizeImage = CSize(16, 15);
    int m_cyFixedHeight = 0;

    // A button under the point is pressed, not dragged.
    BOOL HitsItem(CPoint point) const override;
    // The buttons as the control holds them.
    std::vector<TBBUTTON> GetButtons() const;
    // The size grown to hold every visible item as the control placed it.
    CSize FittedToItems(CSize size, int ncx, int ncy) const;
    // The size one button takes in a row; (0, 0) leaves it out.
    virtual CSize MeasureButton(int nIndex, const TBBUTTON& button, BOOL bVertical, BOOL bEndsRow) const;
    // A separator that stands in for a child control.
    virtual BOOL IsPlaceholder(const TBBUTTON& button) const;
    // Marks with TBSTATE_WRAP the buttons after which a row ends, for a row width.
    void WrapButtons(std::vector<TBBUTTON>& buttons, int nWidth, BOOL bVertical) const;
    CSize SizeOfWrapped(const std::vector<TBBUTTON>& buttons, BOOL bVertical) const;
    // Sets the hidden states a layout gives its buttons, before they are wrapped.
    virtual void PrepareLayout(std::vector<TBBUTTON>& buttons, BOOL bVertical) const;
    // Writes the wrap and hidden states into the control.
    virtual void CommitLayout(const std::vector<TBBUTTON>& buttons, BOOL bVertical);
    CSize CalcLayout(DWORD dwMode, int nLength);
    // Docked upright and committed: one button a row, or fewer and wider rows when one column is
    // longer than the side; as large as the items the control placed.
    CSize CalcUprightLayout();

    DECLARE_MESSAGE_MAP()
};
