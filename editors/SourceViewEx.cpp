#include "editors/SourceViewEx.h"

IMPLEMENT_DYNCREATE(CSourceViewEx, CStandInNoteView)
