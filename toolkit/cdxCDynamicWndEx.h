#pragma once
// The layout engine that also stores and restores its window's placement in the
// settings, under "WindowPositions\" and the window name.
#include "toolkit/cdxCDynamicWnd.h"
#include "framework/String.h"

class cdxCDynamicWndEx : public cdxCDynamicWnd
{
public:
    enum RestoreFlags { rflgState = 1, rflgVisibility = 2, rflgAll = 3 };

    cdxCDynamicWndEx(int nFreedom, int nFlags) : cdxCDynamicWnd(nFreedom, nFlags) {}

    // "ID=0x%08lx" of a dialog template id.
    static CString MakeWindowName(UINT nID);
    static CString MakeFullProfile(const CString& strFirst, const CString& strSecond);

    BOOL StoreWindowPosition(const CString& strSection) { return StorePlacement(m_pWnd, strSection); }
    BOOL RestoreWindowPosition(const CString& strSection, UINT nFlags = rflgAll)
    { return RestorePlacement(m_pWnd, strSection, nFlags); }
    // A window's placement in the settings' section: its normal rectangle, visibility and state.
    static BOOL StorePlacement(CWnd* pWnd, const CString& strSection);
    static BOOL RestorePlacement(CWnd* pWnd, const CString& strSection, UINT nFlags);

    void RestoreWindowPositionHook() override;
    void StoreWindowPositionHook() override;

    CString m_strWindowName;  // empty: no placement is kept
};
