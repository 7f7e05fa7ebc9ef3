#pragma once
// The view shown when no note is: a form with one text (1089), empty until there is
// something to say.
#include "framework/Static.h"
#include "toolkit/cdxCDynamicFormView.h"

class CEmptyView : public cdxCDynamicFormView
{
    DECLARE_DYNCREATE(CEmptyView)
public:
    CEmptyView();
    ~CEmptyView() override;

    CStatic m_wndText;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};

extern CEmptyView* g_pEmptyView;
