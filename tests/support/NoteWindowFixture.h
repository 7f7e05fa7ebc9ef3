// A frame with the note tree of the left pane and the empty view, over a new
// document, with the tree's dialogs answered by the test.
#pragma once

#include "app/BasedApp.h"
#include "app/VelmoraSettings.h"
#include "framework/FrameWnd.h"
#include "mainwnd/MyCheckedTreeCtrl.h"
#include "model/VelmoraDoc.h"
#include "model/XMLTree.h"
#include "richtext/NoteEditView.h"

#include <gtest/gtest.h>
#include <deque>
#include <memory>
#include <string>
#include <vector>

class NoteWindowFixture : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    CXMLTree& Folder() { return *m_pTree->GetCurrentFolder(); }
    // A note of the type with the body text, below pParent (top level when NULL).
    XMLelement* AddNote(const char* pszName, int nType, const CString& strBody, XMLelement* pParent = nullptr);
    CBaseContentNode* BodyOf(XMLelement* pNote) { return Folder().GetNoteBody(pNote); }
    HTREEITEM ItemOf(const XMLelement* pNote) const;
    // Selects the note's item as a click would.
    void Select(const XMLelement* pNote);
    CNoteEditView* NoteView() const;
    // Rich-text notes A (with the plain-text A1 and the rich-text A2 below it) and B, alone in the folder.
    void AddSampleNotes();

    static const char* const kRtfA;
    static const char* const kRtfB;
    XMLelement* m_pA = nullptr;
    XMLelement* m_pA1 = nullptr;
    XMLelement* m_pA2 = nullptr;
    XMLelement* m_pB = nullptr;

    HMODULE m_hScintilla = nullptr;
    std::unique_ptr<CBasedApp> m_app;
    std::unique_ptr<CVelmoraSettings> m_settings;
    std::unique_ptr<CVelmoraDoc> m_doc;
    CFrameWnd* m_pFrame = nullptr;
    std::unique_ptr<CMyCheckedTreeCtrl> m_pTree;

    static std::deque<std::string> s_typedTexts;  // answers of the text dialog; empty: Cancel
    static int s_nTextDialogs;
    static int s_nChosenType;                      // answer of the type dialog; -1: Cancel
    static std::vector<std::string> s_messages;
};
