/*
 * Gives the class its run-time type information; its methods are inline.
 */
#include "editors/StandInNoteView.h"

IMPLEMENT_DYNAMIC(CStandInNoteView, CNoteEditView)
