// The program's main window with its panes over a new document, each over fresh settings
// of its own file, destroyed after each test with the hooks the frame set.
#pragma once

#include <gtest/gtest.h>
#include <objbase.h>
#include "app/FolderHelpers.h"
#include "app/VelmoraApp.h"
#include "app/VelmoraSettings.h"
#include "mainwnd/EmptyView.h"
#include "mainwnd/LeftDlg.h"
#include "mainwnd/MainFrame.h"
#include "mainwnd/NoteTreeHooks.h"
#include "mainwnd/NoteViews.h"
#include "model/DocumentHooks.h"
#include "model/ModelHooks.h"
#include "model/VelmoraDoc.h"
#include "model/XMLTree.h"

// Builds the program in order, settings, then document, then frame, and takes it down in reverse;
// the hooks go back to their defaults before the settings are deleted.
class FrameDocumentFixture : public testing::Test
{
protected:
    explicit FrameDocumentFixture(const char* pszIni) : m_pszIni(pszIni) {}

    void SetUp() override
    {
        ::OleInitialize(nullptr);
        ::DeleteFileA(GetAppFolder() + m_pszIni);
        // The settings file was deleted just above, so what an earlier run left behind cannot
        // reach the new settings.
        settings = new CVelmoraSettings;
        settings->m_sFileName = m_pszIni;
        settings->bSetDef = 1;
        settings->iDefType = 2;
        doc = new CVelmoraDoc;
        // MFC would otherwise delete the document along with its last view, and TearDown deletes
        // it itself.
        doc->m_bAutoDelete = FALSE;
        frame = new CMainFrame;
        CCreateContext context;
        context.m_pNewViewClass = RUNTIME_CLASS(CEmptyView);
        context.m_pCurrentDoc = doc;
        ASSERT_TRUE(frame->Create(nullptr, "Velmora", WS_OVERLAPPEDWINDOW, CRect(0, 0, 900, 600), nullptr, nullptr, 0,
                                  &context));
        frame->InitialUpdateFrame(doc, FALSE);
        // Tree() and Folder() go through this pointer. A fatal failure here skips the test body,
        // but TearDown still runs.
        ASSERT_NE(nullptr, g_pLeftDlg);
    }
    void TearDown() override
    {
        // The frame is not deleted here: an MFC frame window deletes itself once destroyed.
        if (frame)
            frame->DestroyWindow();
        delete doc;
        CNoteTreeHooks::ResetToDefaults();
        CDocumentHooks::ResetToDefaults();
        CModelHooks::ResetToDefaults();
        delete settings;
        ::DeleteFileA(GetAppFolder() + m_pszIni);
        ::OleUninitialize();
    }

    CMyCheckedTreeCtrl& Tree() { return g_pLeftDlg->m_tree; }
    // Needs the tree to have a current folder.
    CXMLTree& Folder() { return *Tree().GetCurrentFolder(); }
    HWND View() { return g_pActiveView ? g_pActiveView->GetSafeHwnd() : nullptr; }

    const char* m_pszIni;
    CVelmoraApp app;
    CVelmoraSettings* settings = nullptr;
    CVelmoraDoc* doc = nullptr;
    CMainFrame* frame = nullptr;
};

// The frame with the plain-text view's editor loaded, over a new document.
class FrameWithEditorsFixture : public FrameDocumentFixture
{
protected:
    using FrameDocumentFixture::FrameDocumentFixture;
    void SetUp() override
    {
        // Loading the library registers the Scintilla window class, which must exist before a
        // window of it is made.
        m_hScintilla = ::LoadLibraryA("scilexer.dll");
        FrameDocumentFixture::SetUp();
        ASSERT_TRUE(doc->OnNewDocument());
    }
    void TearDown() override
    {
        // Windows go first: the Scintilla window procedure lives in the library freed below.
        FrameDocumentFixture::TearDown();
        if (m_hScintilla)
            ::FreeLibrary(m_hScintilla);
    }
    HMODULE m_hScintilla = nullptr;
};
