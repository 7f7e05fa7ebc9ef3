#pragma once
// CNodeHyperLink: a static control shown as a hyperlink: underlined text in the link
// colour, the hover colour under the mouse, the active colour while it has the
// focus and the visited colour once visited; a hand cursor, a tooltip with the
// address, and a size fitted to its text. A click only takes the focus: opening
// the link is the owner's business.
#include "framework/Font.h"
#include "framework/Static.h"
#include "framework/ToolTipCtrl.h"

class CNodeHyperLink : public CStatic
{
    DECLARE_DYNAMIC(CNodeHyperLink)
public:
    enum {
        StyleUnderline = 0x01,
        StyleUseHover = 0x02,
        StyleAutoSize = 0x04,
        StyleGetFocusOnClick = 0x10,
        StyleNoHandCursor = 0x20,
        StyleNoActiveColor = 0x40,
    };
    struct Colors
    {
        COLORREF crLink, crActive, crVisited, crHover;
    };

    CNodeHyperLink() = default;
    ~CNodeHyperLink() override;

    // A hover colour of -1 takes the system highlight colour.
    static void SetColors(COLORREF crLink, COLORREF crActive, COLORREF crVisited, COLORREF crHover = (COLORREF)-1);
    static void SetColors(const Colors& colors);
    static Colors GetColors();
    // NULL loads the default cursor.
    static void SetLinkCursor(HCURSOR hCursor);
    static HCURSOR GetLinkCursor();
    // The hand of winhlp32.exe (cursor 106), else the system's hand.
    static void LoadDefaultCursor();

    CString GetLinkUrl() const { return m_strUrl; }
    void SetLinkUrl(CString strUrl);
    // FALSE without a window.
    BOOL SetLinkText(const char* lpszText);
    void SetLinkFont(CFont* pFont);
    void UpdateLinkFont();
    void SetVisited(BOOL bVisited = TRUE) { m_bVisited = bVisited; }
    BOOL IsVisited() const { return m_bVisited; }
    BOOL IsActive() const { return m_bActive; }
    BOOL IsHovering() const { return m_bHover; }
    DWORD GetLinkStyle() const { return m_dwStyle; }
    BOOL ModifyLinkStyle(DWORD dwRemove, DWORD dwAdd, BOOL bApply = TRUE);
    CString GetTipText() const;
    // The colour the text is drawn in now.
    COLORREF CurrentColor() const;

    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    void PreSubclassWindow() override;
    HBRUSH CtlColor(CDC* pDC, UINT nCtlColor);
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnSetFocus(CWnd* pOldWnd);
    void OnKillFocus(CWnd* pNewWnd);
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    LRESULT OnNcHitTest(CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    void FitToText();
    void ApplyFont(const LOGFONT& lf);

    BOOL m_bActive = FALSE;
    BOOL m_bHover = FALSE;
    BOOL m_bVisited = FALSE;
    DWORD m_dwStyle = StyleUnderline | StyleAutoSize | StyleGetFocusOnClick;
    CString m_strUrl;
    CFont m_font;
    CToolTipCtrl m_toolTip;

    static Colors s_colors;
    static HCURSOR s_hLinkCursor;
};

// The text of a ShellExecute error code, after "Can't open link:" and a blank line.
CString LinkErrorText(int nCode);
// Shows that text in a message box with an exclamation icon.
void ReportLinkError(int nCode);
// The default value of a registry key, at most 259 characters, into a buffer of 260;
// the Win32 error of the open or the read, 0 on success.
LONG QueryRegistryDefault(HKEY hRoot, const char* lpszSubKey, char* lpszValue);
