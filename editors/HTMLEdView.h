#pragma once
// The HTML note view (type 1).
#include "editors/StandInNoteView.h"

class CHTMLEdView : public CStandInNoteView
{
    DECLARE_DYNCREATE(CHTMLEdView)
public:
    // "curline" and "scroll_pos" both hold the vertical scroll position.
    void WritePosition(XMLelement* pNote) override;
    void RestorePosition(XMLelement* pNote) override;
};
