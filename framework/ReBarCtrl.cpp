/*
 * Creates the rebar window, initialising the common control classes first because the window class
 * must be registered by then.
 */
#include "framework/ReBarCtrl.h"
#include "framework/CommonControls.h"

IMPLEMENT_DYNAMIC(CReBarCtrl, CWnd)

BOOL CReBarCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    AfxInitCommonControls(ICC_COOL_CLASSES);
    return CWnd::Create(REBARCLASSNAMEA, nullptr, dwStyle, rect, pParentWnd, nID);
}
