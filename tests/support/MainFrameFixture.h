// The program's real main window over fresh settings, destroyed after each test
// together with the settings and styles files it wrote.
#pragma once

#include <gtest/gtest.h>
#include "app/FolderHelpers.h"
#include "app/VelmoraApp.h"
#include "app/VelmoraSettings.h"
#include "mainwnd/MainFrame.h"
#include "mainwnd/NoteTreeHooks.h"
#include "toolkit/ToolBarEx.h"
#include <shlwapi.h>

class MainFrameFixture : public testing::Test
{
protected:
    void SetUp() override
    {
        ::DeleteFileA(GetAppFolder() + "VlmSettings.ini");
        // bars are numbered by their order in the process: another run's customised bar
        // under the same number would give a bar buttons of another
        ::SHDeleteKeyA(HKEY_CURRENT_USER, CToolBarEx::AppRegistrySubKey());
        settings = new CVelmoraSettings;
        frame = new CMainFrame;
        ASSERT_TRUE(frame->Create(nullptr, "Velmora", WS_OVERLAPPEDWINDOW, CRect(0, 0, 900, 600)));
    }
    void TearDown() override
    {
        if (frame)
            frame->DestroyWindow();
        CNoteTreeHooks::ResetToDefaults();
        delete settings;
        ::DeleteFileA(GetAppFolder() + "Styles.ini");
        ::DeleteFileA(GetAppFolder() + "VlmSettings.ini");
    }

    CVelmoraApp app;
    CVelmoraSettings* settings = nullptr;
    CMainFrame* frame = nullptr;
};
