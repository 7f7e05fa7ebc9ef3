#pragma once
// CProgressBar: a progress control inside a pane of the main frame's status bar, to the
// right of a label written into the same pane. The pane gets its text back when the
// bar goes.
#include "framework/ProgressCtrl.h"
#include "framework/String.h"

class CStatusBar;

class CProgressBar : public CProgressCtrl
{
    DECLARE_DYNCREATE(CProgressBar)
public:
    CProgressBar() = default;
    CProgressBar(const char* lpszMessage, int nSize = 100, int nMaxValue = 100, BOOL bSmooth = FALSE, int nPane = 0);
    ~CProgressBar() override;

    BOOL Create(const char* lpszMessage, int nSize = 100, int nMaxValue = 100, BOOL bSmooth = FALSE, int nPane = 0);

    void SetText(const char* lpszMessage);
    void SetSize(int nSize);
    BOOL SetRange(int nLower, int nUpper, int nStep = 1);
    int SetPos(int nPos);
    int OffsetPos(int nPos);
    int SetStep(int nStep);
    int StepIt();
    COLORREF SetBarColour(COLORREF clrBar);
    COLORREF SetBkColour(COLORREF clrBk);
    BOOL Resize();

    // The frame's status bar, or none without a main frame or status bar.
    static CStatusBar* GetStatusBar();
    const CRect& GetPlacement() const { return m_rcPlacement; }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    int m_nSize = 100;
    int m_nPane = 0;
    CString m_strMessage;
    CString m_strPrevText;
    CRect m_rcPlacement;

    void Show();
    void Clear();
};
