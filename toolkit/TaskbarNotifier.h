#pragma once
// CTaskbarNotifier: a borderless popup drawn from a skin bitmap that slides out from the
// screen edge where the taskbar lies, waits, and slides back; a click is reported to the
// owner window.
#include "framework/Bitmap.h"
#include "framework/Font.h"
#include "framework/Wnd.h"

// Posted to the owner (both parameters 0).
const UINT WM_TASKBARNOTIFIERCLICKED = WM_USER + 123;
const UINT WM_TASKBARNOTIFIER_BUTTON2 = WM_USER + 124;  // the right-most spot of the bottom band
const UINT WM_TASKBARNOTIFIER_BUTTON1 = WM_USER + 125;

class CTaskbarNotifier : public CWnd
{
public:
    enum { stageHidden, stageAppearing, stageWaiting, stageDisappearing };
    enum { edgeTop = 1, edgeLeft, edgeRight, edgeBottom };
    enum { timerAppear = 1, timerWait, timerDisappear };

    CTaskbarNotifier();
    ~CTaskbarNotifier() override;

    BOOL Create(CWnd* pParent);
    // A colour component of -1 means no transparent colour.
    BOOL SetSkin(UINT nBitmapID, short red = -1, short green = -1, short blue = -1);
    BOOL SetSkinFromFile(const char* lpszFileName, short red = -1, short green = -1, short blue = -1);
    // Style bits: 1 bold, 2 italic, 4 underline; the size in tenths of a point.
    void SetTextFont(const char* lpszFont, int nSize, int nNormalStyle, int nSelectedStyle);
    void SetTextColor(COLORREF crNormal, COLORREF crSelected);
    void SetTextRect(const RECT& rect) { m_rectText = rect; }
    void SetLinkText(const char* lpszText) { m_strLinkText = lpszText; }
    const CString& GetLinkText() const { return m_strLinkText; }
    void Show(const char* lpszCaption, DWORD dwTimeToShow = 500, DWORD dwTimeToStay = 3000,
              DWORD dwTimeToHide = 500, int nIncrement = 1);
    void Hide();
    // Back in front of its owner's window, on the screen too, where that window was raised
    // while the popup slid out or was shown after it.
    void StayAboveOwner();

    int GetStage() const { return m_nStage; }
    int GetEdge() const { return m_nEdge; }
    CPoint GetPosition() const { return CPoint(m_nPosX, m_nPosY); }
    CSize GetSkinSize() const { return CSize(m_cxSkin, m_cySkin); }
    DWORD GetShowStep() const { return m_dwShowStep; }
    DWORD GetHideStep() const { return m_dwHideStep; }
    const CString& GetText() const { return m_strText; }
    BOOL IsHover() const { return m_bHover; }
    // Where the taskbar lies, from the work area and the screen size.
    static int TaskbarEdge(const RECT& rcWork, int cxScreen, int cyScreen);

    void OnTimer(UINT_PTR nIDEvent);
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnPaint();
    void OnMouseMove(UINT nFlags, CPoint point);
    LRESULT OnMouseHover(WPARAM wParam, LPARAM lParam);
    LRESULT OnMouseLeaveMsg(WPARAM wParam, LPARAM lParam);
    void OnLButtonUp(UINT nFlags, CPoint point);
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);

protected:
    CWnd* m_pOwner = nullptr;
    CString m_strLinkText;
    CFont m_fontNormal;
    CFont m_fontHover;
    COLORREF m_clrText = RGB(133, 146, 181);
    COLORREF m_clrHoverText = RGB(10, 36, 106);
    HCURSOR m_hHandCursor = nullptr;
    CBitmap m_bmpSkin;
    HRGN m_hSkinRgn = nullptr;
    CRect m_rectText;
    int m_cxSkin = 0, m_cySkin = 0;
    CString m_strText;
    BOOL m_bHover = FALSE;
    int m_nStage = stageHidden;
    DWORD m_dwShowTime = 0, m_dwStayTime = 0, m_dwHideTime = 0;
    DWORD m_dwShowStep = 0, m_dwHideStep = 0;
    int m_nHiddenX = 0, m_nHiddenY = 0;
    int m_nPosX = 0, m_nPosY = 0;
    int m_nEdge = 0;
    int m_nStepPixels = 2;

    BOOL UseSkin(HBITMAP hSkin, short red, short green, short blue);
    void MoveToPosition();
    void Redraw();

    DECLARE_MESSAGE_MAP()
};
