#pragma once
// CHtmlEditCtrl: a child window holding an editable HTML document of the engine
// (MSHTML in design mode where it runs, else the own DOM). Its commands are the
// engine's editing commands.
#include "framework/HtmlEditCtrlBase.h"
#include "framework/Wnd.h"

class CHtmlEditCtrl : public CWnd, public CHtmlEditCtrlBase
{
    DECLARE_DYNAMIC(CHtmlEditCtrl)
public:
    // The document is made with the window (GetEngineDocument is null before).
    BOOL Create(const char* lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

protected:
    void OnDestroy();
    DECLARE_MESSAGE_MAP()
};
