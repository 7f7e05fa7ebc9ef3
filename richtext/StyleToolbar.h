#pragma once
// The "Style Bar": a toolbar whose first button holds the flat paragraph-style combo; the frame
// creates, places and fills the combo.
#include "richtext/StyleCombo.h"
#include "toolkit/ToolBarEx.h"

class CStyleToolbar : public CToolBarEx
{
    DECLARE_DYNAMIC(CStyleToolbar)
public:
    CStyleCombo m_wndCombo;
};
