#include "mainwnd/EmptyView.h"

IMPLEMENT_DYNCREATE(CEmptyView, CView)
