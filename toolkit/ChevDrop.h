#pragma once
// CChevDrop: the popup that a chevron opens: a toolbar of copies of the band's cut-off
// buttons, four to a row. Its commands and notifications go to the owner window.
#include "framework/ImageList.h"
#include "framework/ToolBarCtrl.h"
#include "framework/Wnd.h"

class CToolBar;

class CChevDrop : public CWnd
{
public:
    CChevDrop() = default;
    ~CChevDrop() override;

    // Creates the hidden popup window; TRUE at once when it exists.
    BOOL CreatePopup(CWnd* pParent);
    HWND CreateToolbar(HWND hwndParent, HWND hwndSource);
    BOOL DestroyToolbar();
    // Fills the popup with the buttons of the band toolbar that are cut off by the
    // visible rectangle (toolbar co-ordinates) and shows it at the screen point; FALSE
    // when no button is cut off.
    BOOL ShowPopup(CWnd* pOwner, CToolBar* pBandToolbar, CRect rectVisible, CPoint point);
    void HidePopup();
    CToolBarCtrl& GetToolBar() { return m_bar; }

    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    void PostNcDestroy() override;

    void OnKillFocus(CWnd* pNewWnd);
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);

protected:
    CToolBarCtrl m_bar;
    CImageList m_imageList;
    HWND m_hOwner = nullptr;
    DECLARE_MESSAGE_MAP()
};
