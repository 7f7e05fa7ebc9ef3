// The icon picker's Reload with 2,000 files in "Icons\" (the note icon list rebuilt, the
// custom page refilled), over loading the same files into an image list and showing as many
// list-view items.
#include <windows.h>
#include <commctrl.h>
#include <cstdio>
#include <string>
#include "app/BasedApp.h"
#include "app/VelmoraSettings.h"
#include "bench/BenchClock.h"
#include "framework/FrameWnd.h"
#include "framework/ImageList.h"
#include "framework/ListCtrl.h"
#include "mainwnd/NoteImages.h"
#include "resources/ToolDialogIds.h"
#include "tools/BasePageIcon.h"
#include "tools/CustomIconFolder.h"
#include "tools/IconFile.h"

namespace
{
// Both sides of the ratio handle this same count, and main also uses it to write the files, to
// check the shown items and to delete the files.
const int kIcons = 2000;

// The baseline: loads each icon file from disk, adds it to an image list and inserts one item per
// icon. The folder must end in a backslash, since the file name is appended to it directly.
double PlainLoad(const std::string& folder, CListCtrl& list)
{
    double t0 = Seconds();
    CImageList images;
    images.Create(16, 16, ILC_COLOR24, 0, 25);
    for (int i = 0; i < kIcons; ++i)
    {
        char szName[16];
        // Has to match the names main writes: 7 gives "00007.ico", nine characters and a
        // terminator, which fits the buffer of 16.
        sprintf(szName, "%05d.ico", i);
        HICON hIcon = (HICON)::LoadImageA(nullptr, (folder + szName).c_str(), IMAGE_ICON, 16, 16,
                                          LR_LOADFROMFILE | LR_LOADTRANSPARENT | LR_VGACOLOR);
        images.Add(hIcon);
        ::DestroyIcon(hIcon);
    }
    list.SetImageList(&images, LVSIL_SMALL);
    // Redrawing is off while the items are replaced, so the time holds the inserts and not a
    // repaint after each.
    list.SendMessage(WM_SETREDRAW, FALSE);
    list.DeleteAllItems();
    for (int i = 0; i < kIcons; ++i)
        list.InsertItem(i, "", i);
    list.SendMessage(WM_SETREDRAW, TRUE);
    double t = Seconds() - t0;
    // The image list is a local and ends with this function, so the control must let go of it
    // first. The clock has already been read.
    list.SetImageList(nullptr, LVSIL_SMALL);
    return t;
}
}  // namespace

int main()
{
    char szTemp[MAX_PATH];
    ::GetTempPathA(MAX_PATH, szTemp);
    std::string program = std::string(szTemp) + "IconReloadBench\\";
    std::string icons = program + "Icons\\";
    ::CreateDirectoryA(program.c_str(), nullptr);
    ::CreateDirectoryA(icons.c_str(), nullptr);
    std::string help = program + "Velmora.HLP";
    CBasedApp app;
    // Only the pointer is stored, so the string has to outlive its use; it is declared before the
    // application object and is therefore destroyed after it.
    app.m_pszHelpFilePath = help.c_str();
    CVelmoraSettings settings;

    HICON hSource = (HICON)::LoadImageA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(108), IMAGE_ICON, 16, 16, 0);
    for (int i = 0; i < kIcons; ++i)
    {
        char szName[16];
        sprintf(szName, "%05d.ico", i);
        // Every file is written from the one icon loaded above, so the files differ in name only.
        WriteIconFile(hSource, (icons + szName).c_str(), TRUE);
    }

    CFrameWnd* pFrame = new CFrameWnd;
    pFrame->Create(nullptr, "bench", WS_OVERLAPPEDWINDOW, CRect(0, 0, 600, 400));
    CBasePageIcon page(-1, 623, -1, IDD_ICON_PAGE_CUSTOM);
    page.m_bCustomPage = TRUE;
    page.Create(IDD_ICON_PAGE_CUSTOM, pFrame);
    CListCtrl plain;
    // The shared image list style keeps the control from destroying a list that its CImageList
    // owner destroys itself.
    plain.Create(WS_CHILD | LVS_SMALLICON | LVS_SHAREIMAGELISTS, CRect(0, 0, 300, 200), pFrame, 2);

    // The lower time of two runs is kept for each side, index 0 for the plain load and 1 for
    // Reload. The start value of 1e9 seconds is above any real run, so the first run replaces it.
    double best[2] = { 1e9, 1e9 };
    for (int nRun = 0; nRun < 2; ++nRun)
    {
        double t = PlainLoad(icons, plain);
        best[0] = t < best[0] ? t : best[0];
        double t0 = Seconds();
        page.Reload();
        t = Seconds() - t0;
        best[1] = t < best[1] ? t : best[1];
    }
    // Read while the page's window still exists, because it is destroyed before the exit code is
    // worked out.
    int nShown = page.m_list.GetItemCount();
    printf("plain load %.3f s, Reload %.3f s for %d icons (%d shown)\n", best[0], best[1], kIcons, nShown);
    printf("icon-reload ratio %.2f\n", best[1] / best[0]);

    page.DestroyWindow();
    pFrame->DestroyWindow();
    ::DestroyIcon(hSource);
    // The files go first, since a directory can only be removed when it is empty.
    for (int i = 0; i < kIcons; ++i)
    {
        char szName[16];
        sprintf(szName, "%05d.ico", i);
        ::DeleteFileA((icons + szName).c_str());
    }
    ::RemoveDirectoryA(icons.c_str());
    ::RemoveDirectoryA(program.c_str());
    return nShown == kIcons ? 0 : 1;
}
