/*
 * Wraps a toolbar window in a class whose inline methods each send one TB_ message, so buttons and
 * their states live in the control and not in the object. Some calls take a position and others a
 * command id; CommandToIndex turns the second into the first. Create has to succeed before the
 * rest can work.
 */
#pragma once
// CToolBarCtrl: a toolbar common control.
#include <windows.h>
#include <commctrl.h>
#include "framework/Wnd.h"

class CImageList;

class CToolBarCtrl : public CWnd
{
    DECLARE_DYNAMIC(CToolBarCtrl)
public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    // Buttons: nIndex is the position, nID the command.
    BOOL AddButtons(int nNumButtons, LPTBBUTTON lpButtons) { return (BOOL)SendMessage(TB_ADDBUTTONSA, nNumButtons, (LPARAM)lpButtons); }
    // The new button goes to the left of the one at nIndex, and the positions after it shift up by
    // one.
    BOOL InsertButton(int nIndex, LPTBBUTTON lpButton) { return (BOOL)SendMessage(TB_INSERTBUTTONA, nIndex, (LPARAM)lpButton); }
    BOOL DeleteButton(int nIndex) { return (BOOL)SendMessage(TB_DELETEBUTTON, nIndex); }
    int GetButtonCount() const { return (int)SendMessage(TB_BUTTONCOUNT); }
    BOOL GetButton(int nIndex, LPTBBUTTON lpButton) const { return (BOOL)SendMessage(TB_GETBUTTON, nIndex, (LPARAM)lpButton); }
    // Gives -1 when no button has the command, so test the result before using it as a position.
    int CommandToIndex(UINT nID) const { return (int)SendMessage(TB_COMMANDTOINDEX, nID); }
    // The message answers with the button's index or -1. Index 0 is a success, hence the
    // comparison instead of a plain cast. The caller fills in cbSize and dwMask first.
    BOOL GetButtonInfo(UINT nID, TBBUTTONINFOA* ptbbi) const { return (int)SendMessage(TB_GETBUTTONINFOA, nID, (LPARAM)ptbbi) != -1; }
    BOOL SetButtonInfo(UINT nID, TBBUTTONINFOA* ptbbi) { return (BOOL)SendMessage(TB_SETBUTTONINFOA, nID, (LPARAM)ptbbi); }
    BOOL GetItemRect(int nIndex, LPRECT lpRect) const { return (BOOL)SendMessage(TB_GETITEMRECT, nIndex, (LPARAM)lpRect); }
    // The index of the button under a client point; negative when none is.
    int HitTest(LPPOINT ppt) const { return (int)SendMessage(TB_HITTEST, 0, (LPARAM)ppt); }
    BOOL EnableButton(UINT nID, BOOL bEnable = TRUE) { return (BOOL)SendMessage(TB_ENABLEBUTTON, nID, MAKELPARAM(bEnable, 0)); }
    BOOL CheckButton(UINT nID, BOOL bCheck = TRUE) { return (BOOL)SendMessage(TB_CHECKBUTTON, nID, MAKELPARAM(bCheck, 0)); }
    BOOL HideButton(UINT nID, BOOL bHide = TRUE) { return (BOOL)SendMessage(TB_HIDEBUTTON, nID, MAKELPARAM(bHide, 0)); }
    BOOL IsButtonEnabled(UINT nID) const { return (BOOL)SendMessage(TB_ISBUTTONENABLED, nID); }
    BOOL IsButtonChecked(UINT nID) const { return (BOOL)SendMessage(TB_ISBUTTONCHECKED, nID); }
    // Gives -1 for an unknown command, which as a bit mask would look like every state being set.
    int GetState(UINT nID) const { return (int)SendMessage(TB_GETSTATE, nID); }
    // Replaces the whole set of TBSTATE_ flags. To change one flag, start from GetState, or
    // TBSTATE_ENABLED may be lost.
    BOOL SetState(UINT nID, UINT nState) { return (BOOL)SendMessage(TB_SETSTATE, nID, MAKELPARAM(nState, 0)); }

    // Images and sizes.
    int AddBitmap(int nNumButtons, UINT nBitmapID);
    // The strings lie one after another, each ended by a null, with one more null after the last.
    // "Open\0Save\0" adds two, since the literal brings its own final null.
    int AddStrings(const char* lpszStrings) { return (int)SendMessage(TB_ADDSTRINGA, 0, (LPARAM)lpszStrings); }
    BOOL SetButtonSize(CSize size) { return (BOOL)SendMessage(TB_SETBUTTONSIZE, 0, MAKELPARAM(size.cx, size.cy)); }
    // Has to be called before the first bitmap is added.
    BOOL SetBitmapSize(CSize size) { return (BOOL)SendMessage(TB_SETBITMAPSIZE, 0, MAKELPARAM(size.cx, size.cy)); }
    CImageList* SetImageList(CImageList* pImageList);
    CImageList* GetImageList() const;
    CImageList* SetHotImageList(CImageList* pImageList);
    CImageList* SetDisabledImageList(CImageList* pImageList);
    BOOL SetMaxTextRows(int iMaxRows) { return (BOOL)SendMessage(TB_SETMAXTEXTROWS, iMaxRows); }
    DWORD GetExtendedStyle() const { return (DWORD)SendMessage(TB_GETEXTENDEDSTYLE); }
    DWORD SetExtendedStyle(DWORD dwExStyle) { return (DWORD)SendMessage(TB_SETEXTENDEDSTYLE, 0, dwExStyle); }
    // Call it after changing button or bitmap sizes, so that the toolbar fits itself to them.
    void AutoSize() { SendMessage(TB_AUTOSIZE); }
};
