#pragma once
// CEditView: a view that is a multi-line edit control.
#include "framework/View.h"

class CEditView : public CView
{
    DECLARE_DYNAMIC(CEditView)
public:
    // The text from the selection's start to its end.
    CString GetSelectedText() const;

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
};
