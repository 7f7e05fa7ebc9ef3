#pragma once
// The HTML source view (view mode 5); keeps no position.
#include "editors/StandInNoteView.h"

class CSourceViewEx : public CStandInNoteView
{
    DECLARE_DYNCREATE(CSourceViewEx)
};
