#pragma once
// Base of the HTML and HTML-source views until their own editors come: a rich edit holding the body's text as plain text. A body goes back into
// the note only when the user changed the text, so a body passes through the
// view unchanged.
#include "richtext/NoteEditView.h"

class CStandInNoteView : public CNoteEditView
{
    DECLARE_DYNAMIC(CStandInNoteView)
public:
    CStandInNoteView() : CNoteEditView(SF_TEXT) {}

    CString GetSelectedText() const { return GetSelText(); }
    void WritePosition(XMLelement*) override {}
    void RestorePosition(XMLelement*) override {}

protected:
    BOOL HasContentToStore() const override { return GetModify(); }
};
