#include "mainwnd/NoteTreeHooks.h"
#include "app/MessageBoxes.h"

#include <windows.h>

namespace
{
void NoBars(int) {}
void NoFormatBars(BOOL) {}
void NoWindow() {}
BOOL DefaultNoteType(int&) { return FALSE; }
BOOL NoTextDialog(CString&, const CString&, BOOL) { return FALSE; }
int AskOnceBox(const CString& strText, const CString& strKey, const CString& strCaption)
{
    return AskOnce(strText, strKey, strCaption);
}
void InformationBox(const CString& strText) { ShowInformation(strText); }
void WarningBox(const CString& strText, const CString& strCaption) { ShowWarning(strText, strCaption); }
}

void (*CNoteTreeHooks::pfnShowViewBars)(int) = NoBars;
void (*CNoteTreeHooks::pfnShowFormatBars)(BOOL) = NoFormatBars;
void (*CNoteTreeHooks::pfnApplyZoom)() = NoWindow;
void (*CNoteTreeHooks::pfnRedrawLeftPane)() = NoWindow;
void (*CNoteTreeHooks::pfnUpdateAutoCalendars)() = NoWindow;
BOOL (*CNoteTreeHooks::pfnAskNoteType)(int&) = DefaultNoteType;
BOOL (*CNoteTreeHooks::pfnAskText)(CString&, const CString&, BOOL) = NoTextDialog;
int (*CNoteTreeHooks::pfnAskOnce)(const CString&, const CString&, const CString&) = AskOnceBox;
void (*CNoteTreeHooks::pfnShowInformation)(const CString&) = InformationBox;
void (*CNoteTreeHooks::pfnShowWarning)(const CString&, const CString&) = WarningBox;

void CNoteTreeHooks::ResetToDefaults()
{
    pfnShowViewBars = NoBars;
    pfnShowFormatBars = NoFormatBars;
    pfnApplyZoom = NoWindow;
    pfnRedrawLeftPane = NoWindow;
    pfnUpdateAutoCalendars = NoWindow;
    pfnAskNoteType = DefaultNoteType;
    pfnAskText = NoTextDialog;
    pfnAskOnce = AskOnceBox;
    pfnShowInformation = InformationBox;
    pfnShowWarning = WarningBox;
}
