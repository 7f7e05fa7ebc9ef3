#pragma once
// The plain-text note view (type 0). It keeps the note's body current itself:
// every change goes into the body at once.
#include "editors/StandInNoteView.h"

class CTextView : public CStandInNoteView
{
    DECLARE_DYNCREATE(CTextView)
public:
    void OnInitialUpdate() override;
    // "curline" = the caret's line counted from 1; "scroll_pos" = the horizontal scroll offset.
    void WritePosition(XMLelement* pNote) override;
    void RestorePosition(XMLelement* pNote) override;

protected:
    void OnChange();
    DECLARE_MESSAGE_MAP()
};
