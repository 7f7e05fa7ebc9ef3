#pragma once
// CWindowDC: the context of a whole window, frame included (GetWindowDC / ReleaseDC).
#include "framework/DC.h"

class CWnd;

class CWindowDC : public CDC
{
    DECLARE_DYNAMIC(CWindowDC)
public:
    explicit CWindowDC(CWnd* pWnd);
    ~CWindowDC() override;

protected:
    HWND m_hWnd;
};
