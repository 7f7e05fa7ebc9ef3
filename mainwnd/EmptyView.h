#pragma once
// The view shown when no note is: an empty pane with one text control (1089).
#include "framework/Static.h"
#include "framework/View.h"

class CEmptyView : public CView
{
    DECLARE_DYNCREATE(CEmptyView)
public:
    enum { IDC_EMPTY_TEXT = 1089 };
    CEmptyView();
    ~CEmptyView() override;

    CStatic m_wndText;

protected:
    int OnCreate(LPCREATESTRUCT lpcs);
    void OnSize(UINT nType, int cx, int cy);
    DECLARE_MESSAGE_MAP()
};

extern CEmptyView* g_pEmptyView;
