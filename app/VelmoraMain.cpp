#include "app/WinsockCleanup.h"
#include "app/AboutText.h"
#include "app/CrashReporter.h"
#include "app/InstanceChecker.h"
#include "app/RegisteredMessage.h"
#include "app/VelmoraApp.h"
#include "richtext/ForRTF.h"
#include "toolkit/BCMenu.h"

// The program's static objects, all in this one file so that they are built in this order before
// WinMain and destroyed in the reverse order after it. The objects of the other subsystems
// (rich-text options, menus, size grip, bars, browser host, note clipboard, ruler units) take
// their places here as they come.

CVelmoraApp theApp;  // first: its base installs the crash reporter
CForRTF theForRTF;   // the rich-text options
CAboutTextHolder g_aboutText;  // the about box's prepared text
CCrashReporterTexts g_crashReporterTexts("Velmora", "support@velmora.example", "https://www.velmora.example/");
CInstanceMappingCloser g_instanceMappingCloser;
CWinsockCleanup g_winsockCleanup;
BCMenu g_menuHtmlView;  // owner-drawn menus that stay empty: the views load their own
BCMenu g_menuSpare;
CRegisteredMessage g_findReplaceMessage(g_nFindReplaceMessage, "commdlg_FindReplace");
BCMenu g_menuRtfView;
CRegisteredMessage g_velmoraOpenMessage(g_nVelmoraOpenMessage, "VelmoraOpenMessage");

int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nCmdShow)
{
    return AfxWinMain(hInstance, hPrevInstance, lpCmdLine, nCmdShow);
}
