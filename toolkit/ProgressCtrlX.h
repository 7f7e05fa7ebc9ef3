#pragma once
// CProgressCtrlX: a progress control window that answers the progress-control messages
// itself and paints its bar through the gradient engine. The bar's style bits live in
// the window style.
#include "framework/ProgressCtrl.h"
#include "framework/ToolTipCtrl.h"
#include "toolkit/Progress.h"

class CProgressCtrlX : public CProgressCtrl, public CProgress
{
    DECLARE_DYNAMIC(CProgressCtrlX)
public:
    enum { kStepTimer = 11, kAnimationTimer = 12 };

    CProgressCtrlX() = default;
    ~CProgressCtrlX() override = default;

    DWORD GetBarStyle() const override;
    DWORD ModifyBarStyle(DWORD dwRemove, DWORD dwAdd) override;
    void OnPosChanged(int nNewPos) override;

    // The engine's setters, each followed by a repaint of the whole control.
    int SetPos(int nPos);
    void SetRange(int nLower, int nUpper);
    using CProgress::GetPos;
    using CProgress::OffsetPos;
    using CProgress::SetStep;
    using CProgress::StepIt;
    using CProgress::GetRange;
    using CProgress::SetBkColor;

    // A template and a mode (0x100 percent, 0x200 position) switch the tooltip on;
    // anything else switches it off.
    void SetTooltipFormat(const char* lpszFormat, DWORD dwMode);
    CToolTipCtrl& GetToolTip() { return m_ToolTip; }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    CToolTipCtrl m_ToolTip;
    CString m_strTooltipFormat;
    DWORD m_dwTooltipMode = 0;
    int m_nAnimationStep = 0;

    // Packs a range as PBM_SETRANGE reports it: lower in the low word, upper in the high.
    LRESULT PackedRange() const { return MAKELONG(m_nLower, m_nUpper); }
    void Paint(HDC hDC);
    LRESULT GetText(char* lpszBuffer, int nBufferSize) const;
};
