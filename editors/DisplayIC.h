#pragma once
// CDisplayIC: an information context on the display, for measuring text and reading
// the screen's resolution where no window's context is at hand.
#include "framework/DC.h"

class CDisplayIC : public CDC
{
public:
    CDisplayIC() { CreateIC("DISPLAY", nullptr, nullptr, nullptr); }
};
