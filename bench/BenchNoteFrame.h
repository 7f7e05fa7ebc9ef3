// A frame with the note tree and a new document, for the benchmarks that show notes in
// their views: notes go into the tree's current folder, and showing one makes its view.
#pragma once

#include "app/VelmoraSettings.h"
#include "framework/FrameWnd.h"
#include "mainwnd/EmptyView.h"
#include "mainwnd/MyCheckedTreeCtrl.h"
#include "mainwnd/NoteViews.h"
#include "model/VelmoraDoc.h"
#include "model/XMLTree.h"

#include <objbase.h>

class CBenchNoteFrame
{
public:
    explicit CBenchNoteFrame(const char* pszIniName)
    {
        ::OleInitialize(nullptr);
        m_settings.m_sFileName = pszIniName;
        m_settings.bSetDef = 1;
        CNoteViews::ConnectTree(&m_tree);
        m_pDoc = new CVelmoraDoc;
        m_pDoc->m_bAutoDelete = FALSE;
        m_pDoc->OnNewDocument();
        m_pFrame = new CFrameWnd;
        CCreateContext context;
        context.m_pNewViewClass = RUNTIME_CLASS(CEmptyView);
        context.m_pCurrentDoc = m_pDoc;
        m_pFrame->Create(nullptr, "bench", WS_OVERLAPPEDWINDOW, CRect(0, 0, 800, 600), nullptr, nullptr, 0, &context);
        m_pFrame->InitialUpdateFrame(m_pDoc, FALSE);
        m_tree.Create(WS_CHILD, CRect(0, 0, 10, 10), m_pFrame, 1);
        m_tree.SetViewFrame(m_pFrame);
        Folder().DeleteAllNotes();
    }
    ~CBenchNoteFrame()
    {
        m_pFrame->DestroyWindow();
        delete m_pDoc;
        CNoteViews::DisconnectTree(&m_tree);
        ::OleUninitialize();
    }

    CXMLTree& Folder() { return *m_tree.GetCurrentFolder(); }
    XMLelement* AddNote(const char* pszName, int nType, const CString& strText)
    {
        XMLelement* pNote = Folder().InsertNote(pszName, nullptr, nullptr, nType, 0, CString(), FALSE, FALSE, CString());
        Folder().GetNoteBody(pNote)->SetText(strText);
        return pNote;
    }
    // The tree filled again with the note selected: its view shows it.
    void Show(XMLelement* pNote)
    {
        pNote->AddProperty("selected", "true");
        m_tree.FillTree(FALSE);
    }

private:
    CVelmoraSettings m_settings;
    CMyCheckedTreeCtrl m_tree;
    CVelmoraDoc* m_pDoc = nullptr;
    CFrameWnd* m_pFrame = nullptr;
};
