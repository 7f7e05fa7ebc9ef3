#pragma once
// A dynamic bar that owns its dialog; the dialog's window goes before the bar's.
#include "toolkit/cdxCDynamicBar.h"

template <class T>
class cdxCDynamicBarT : public cdxCDynamicBar
{
public:
    cdxCDynamicBarT() : cdxCDynamicBar(&m_dialog) {}
    ~cdxCDynamicBarT() override
    {
        if (m_dialog.m_hWnd)
            m_dialog.DestroyWindow();
        if (m_hWnd)
            DestroyWindow();
    }

    T m_dialog;
};
