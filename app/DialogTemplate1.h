// The layout of a message box with an optional check box, built as a dialog template
// in memory and run modally.
#pragma once

#include <windows.h>
#include "app/DialogItem.h"
#include "framework/String.h"

class CDialogTemplate1
{
public:
    enum { kMaxItems = 20, kIconId = 1000, kTextId = 1001, kHelpId = 300, kCheckId = 5555 };

    // Lays the box out for the text (measured with the font) and the message-box flags.
    CDialogTemplate1(const CString& strText, UINT uFlags, HFONT hFont, DWORD dwHelpContext);
    virtual ~CDialogTemplate1();
    CDialogTemplate1(const CDialogTemplate1&) = delete;
    CDialogTemplate1& operator=(const CDialogTemplate1&) = delete;

    // Builds the template and runs it over the owner; the id of the closing button,
    // plus the check-box bit when the box was ticked.
    int Display(const CString& strCaption, HWND hOwner);
    void AddItem(DWORD dwClass, UINT nID, const RECT* pRect, const char* pszText, DWORD dwStyle);

    // What the dialog procedure needs while the box is up.
    HFONT m_hFont;
    HICON m_hIcon;
    UINT m_nFocusId;
    BOOL m_bCancelAllowed;
    UINT m_uCheckBit;         // 0, or the bit that reports a ticked check box
    DWORD m_dwHelpContext;

private:
    void AddButtons(UINT uFlags, int nTop, int nRowWidth, int nButtons, const RECT& rcDialog);
    void AddButton(UINT nID, const char* pszText, int x, int y, int nDefault);
    // Writes the template into pBlock (when not null); returns its size in bytes.
    size_t WriteTemplate(BYTE* pBlock, const CString& strCaption) const;

    DWORD m_dwStyle;
    short m_cx, m_cy;
    int m_nButtons;           // push buttons added so far
    int m_nItems;
    CDialogItem* m_apItems[kMaxItems];
};
