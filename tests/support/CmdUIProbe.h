#pragma once
// What a command's update handler set: its enabled state and check, each -1 while not set.
#include "framework/CmdUI.h"

struct CmdUIProbe : CCmdUI
{
    int nEnabled = -1;
    int nCheck = -1;
    bool Enabled() const { return nEnabled != 0; }  // the enabled state, on until a handler says
    bool Touched() const { return nEnabled != -1; }
    void Enable(BOOL bOn) override
    {
        nEnabled = bOn ? 1 : 0;
        m_bEnableChanged = TRUE;
    }
    void SetCheck(int n) override { nCheck = n; }
    void SetRadio(BOOL) override {}
    void SetText(const char*) override {}
};
