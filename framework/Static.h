/*
 * Wraps the system's STATIC window class and offers derived classes a drawing hook. The image
 * setters return the handle shown before, which lets the caller dispose of it.
 */
#pragma once
// CStatic: a static text, icon or bitmap control.
#include "framework/Wnd.h"

class CStatic : public CWnd
{
    DECLARE_DYNAMIC(CStatic)
public:
    BOOL Create(const char* lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID = 0xffff)
    { return CWnd::Create("STATIC", lpszText, dwStyle, rect, pParentWnd, nID); }
    HICON SetIcon(HICON hIcon) { return (HICON)SendMessage(STM_SETICON, (WPARAM)hIcon); }
    HICON GetIcon() const { return (HICON)SendMessage(STM_GETICON); }
    HBITMAP SetBitmap(HBITMAP hBitmap) { return (HBITMAP)SendMessage(STM_SETIMAGE, IMAGE_BITMAP, (LPARAM)hBitmap); }
    HBITMAP GetBitmap() const { return (HBITMAP)SendMessage(STM_GETIMAGE, IMAGE_BITMAP); }

    // SS_OWNERDRAW: called for the control's WM_DRAWITEM.
    virtual void DrawItem(LPDRAWITEMSTRUCT) {}
    // Returning TRUE marks the message as handled; of those the base class leaves, only
    // WM_DRAWITEM is.
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
};
