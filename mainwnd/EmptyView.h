#pragma once
// The view shown when no note is.
#include "framework/View.h"

class CEmptyView : public CView
{
    DECLARE_DYNCREATE(CEmptyView)
};
