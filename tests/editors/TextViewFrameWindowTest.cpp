// The plain-text view in the program's frame over a document: saved and opened
// again, and without scilexer.dll.
#include "app/FolderHelpers.h"
#include "app/VelmoraApp.h"
#include "app/VelmoraSettings.h"
#include "editors/TextView.h"
#include "mainwnd/EmptyView.h"
#include "mainwnd/LeftDlg.h"
#include "mainwnd/MainFrame.h"
#include "mainwnd/NoteTreeHooks.h"
#include "mainwnd/NoteViews.h"
#include "model/DocumentHooks.h"
#include "model/ModelHooks.h"
#include "model/VelmoraDoc.h"
#include "model/XMLTree.h"
#include "scilexer/ScintillaMessages.h"
#include "support/RealInput.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <objbase.h>

namespace
{
const char kIni[] = "TextViewFrameTest.ini";

// Builds settings, a document and a frame window by hand, so the tests drive the real tree, views
// and save code without the app's own start-up. Most tests load scilexer.dll first and then select
// a note; the one without the library relies on no earlier test having left it loaded.
class TextViewFrame : public testing::Test
{
protected:
    void SetUp() override
    {
        ::OleInitialize(nullptr);
        settings = new CVelmoraSettings;
        settings->m_sFileName = kIni;
        doc = new CVelmoraDoc;
        // TearDown deletes the document itself, so closing the last view must not delete it as
        // well.
        doc->m_bAutoDelete = FALSE;
        frame = new CMainFrame;
        CCreateContext context;
        context.m_pNewViewClass = RUNTIME_CLASS(CEmptyView);
        context.m_pCurrentDoc = doc;
        ASSERT_TRUE(frame->Create(nullptr, "Velmora", WS_OVERLAPPEDWINDOW, CRect(0, 0, 900, 600), nullptr, nullptr, 0,
                                  &context));
        frame->InitialUpdateFrame(doc, FALSE);
        ASSERT_TRUE(doc->OnNewDocument());
    }
    void TearDown() override
    {
        // The frame goes first, while the document and settings its views use still exist. A SetUp
        // that failed early leaves the pointer null, hence the check.
        if (frame)
            frame->DestroyWindow();
        if (hScintilla)
            ::FreeLibrary(hScintilla);  // after its windows
        delete doc;
        // The hooks are static and outlive the fixture, so without the resets one test's frame and
        // document would leave theirs behind for the next test.
        CNoteTreeHooks::ResetToDefaults();
        CDocumentHooks::ResetToDefaults();
        CModelHooks::ResetToDefaults();
        delete settings;
        ::DeleteFileA(GetAppFolder() + kIni);
        ::OleUninitialize();
    }
    CMyCheckedTreeCtrl& Tree() { return g_pLeftDlg->m_tree; }
    CXMLTree& Folder() { return *Tree().GetCurrentFolder(); }
    // A plain-text note after the first note, selected in the tree.
    XMLelement* ShowTextNote(const char* pszText)
    {
        XMLelement* pNote = Folder().InsertNote("plain", nullptr, nullptr, 0, 0, CString(), FALSE, FALSE, CString());
        Folder().GetNoteBody(pNote)->SetText(pszText);
        // Set after the text, so that a later store by the view shows up as a different time.
        pNote->SetValue("Modificate time", "2001/02/03 04:05:06");
        Tree().FillTree(FALSE);
        // The tree was just refilled from the folder, and the new note stands right after the
        // first one. Selecting its item is what brings up the view.
        Tree().SelectItem(Tree().GetNextSiblingItem(Tree().GetRootItem()));
        return pNote;
    }
    // Null when another kind of view is active, so the tests assert it before they use the editor.
    CTextView* View() const
    {
        return g_pActiveView && g_pActiveView->IsKindOf(RUNTIME_CLASS(CTextView)) ? static_cast<CTextView*>(g_pActiveView)
                                                                                 : nullptr;
    }

    // As a member, the app is constructed before SetUp and destroyed after TearDown, so it
    // outlives the frame and the document.
    CVelmoraApp app;
    // Stays null in the test that runs without the library, and TearDown then frees nothing.
    HMODULE hScintilla = nullptr;
    CVelmoraSettings* settings = nullptr;
    CVelmoraDoc* doc = nullptr;
    CMainFrame* frame = nullptr;
};
}

TEST_F(TextViewFrame, SavedAndOpenedAgainWithTextAndCaretLine)
{
    hScintilla = ::LoadLibraryA("scilexer.dll");
    ShowTextNote("one\ntwo\n");
    ASSERT_TRUE(View());
    CScintillaWnd& editor = View()->m_wndScintilla;
    editor.GotoLine(2);
    for (char ch : std::string("new "))
        editor.SendMessage(WM_CHAR, ch);  // each change stores the text and the caret's line
    TempFolder temp;
    std::string path = temp / "plain.vlm";
    ASSERT_TRUE(doc->OnSaveDocument(path.c_str()));
    ASSERT_TRUE(doc->OnOpenDocument(path.c_str()));
    // Asked for again, because opening may have replaced the view that the editor reference above
    // belongs to.
    ASSERT_TRUE(View());
    CString strText;
    View()->m_wndScintilla.GetText(strText);
    EXPECT_STREQ(strText, "one\nnew two\n");
    EXPECT_EQ(View()->m_wndScintilla.GetCurrentLine(), 2);
}

TEST_F(TextViewFrame, WithoutTheEditorLibraryANoteShowsNoEditorAndStaysUnchanged)
{
    // A precondition rather than a result: a module still loaded from an earlier test would let
    // the view create its editor.
    ASSERT_EQ(::GetModuleHandleA("scilexer.dll"), nullptr);
    XMLelement* pNote = ShowTextNote("untouched");
    EXPECT_EQ(View(), nullptr);
    EXPECT_STREQ(Folder().GetNoteBody(pNote)->GetText(), "untouched");
    EXPECT_STREQ(pNote->GetValue("Modificate time"), "2001/02/03 04:05:06");
    TempFolder temp;
    // With no editor to take text from, saving must leave the note's body as it is and not
    // overwrite it with an empty one.
    ASSERT_TRUE(doc->OnSaveDocument((temp / "x.vlm").c_str()));
    EXPECT_STREQ(Folder().GetNoteBody(pNote)->GetText(), "untouched");
}

TEST_F(TextViewFrame, TextBarShowsAndSetsTheFontSize)
{
    hScintilla = ::LoadLibraryA("scilexer.dll");
    ShowTextNote("text");
    ASSERT_TRUE(View());
    CComboBox* pSize = frame->GetTextFontSizeCombo();
    ASSERT_TRUE(pSize->GetSafeHwnd());
    EXPECT_EQ(pSize->GetCount(), 16);
    CString strShown;
    pSize->GetLBText(pSize->GetCurSel(), strShown);
    EXPECT_STREQ(strShown, "12");  // the default size, from the view's settings
    int nHeight = (int)View()->m_wndScintilla.SendMessage(SCI_TEXTHEIGHT, 0);
    // SetCurSel does not notify the parent, so the next line sends the CBN_SELCHANGE that a user's
    // choice would cause, with the combo's handle in lParam.
    pSize->SetCurSel(pSize->FindStringExact(-1, "36"));
    frame->SendMessage(WM_COMMAND, MAKEWPARAM(CMainFrame::kTextFontSize, CBN_SELCHANGE), (LPARAM)pSize->GetSafeHwnd());
    // The fallback is 0, so reading 36 proves that the choice was written to the settings. The
    // greater line height below proves that the open editor took it too.
    EXPECT_EQ(settings->GetInt("Settings", "textFontSize", 0), 36);
    EXPECT_GT((int)View()->m_wndScintilla.SendMessage(SCI_TEXTHEIGHT, 0), nHeight);
    EXPECT_GT(frame->GetTextFontNameCombo()->GetCount(), 0);
}

TEST_F(TextViewFrame, CtrlDownReplacesTheWordBeforeTheCaretByItsTemplate)
{
    hScintilla = ::LoadLibraryA("scilexer.dll");
    CVelmoraTemplate* pTemplate = new CVelmoraTemplate;
    pTemplate->m_strKey = "sig";
    pTemplate->m_strText = "Best regards";
    app.m_aTemplates.Add(pTemplate);
    ShowTextNote("Thanks, sig");
    ASSERT_TRUE(View());
    // Real key presses go to the window with the focus, so the frame has to be visible first.
    frame->ShowWindow(SW_SHOW);
    FocusWindow(View()->m_wndScintilla.GetSafeHwnd());
    // Ctrl+End puts the caret right behind "sig". The key in front of the caret is looked up, and
    // "Thanks, " stays.
    PressKey(VK_END, true);
    PressKey(VK_DOWN, true);
    CString strText;
    View()->m_wndScintilla.GetText(strText);
    EXPECT_STREQ(strText, "Thanks, Best regards");
}

TEST_F(TextViewFrame, EditCommandsOfTheFrameReachTheEditor)
{
    hScintilla = ::LoadLibraryA("scilexer.dll");
    XMLelement* pNote = ShowTextNote("abc def");
    ASSERT_TRUE(View());
    CScintillaWnd& editor = View()->m_wndScintilla;
    frame->SendMessage(WM_COMMAND, 57642);  // Edit > Select All
    // "abc def" has seven characters.
    EXPECT_EQ(editor.GetSelectionEnd() - editor.GetSelectionStart(), 7);
    // Selects " def" with its leading space, so deleting it leaves "abc".
    editor.SetSel(3, 7);
    frame->SendMessage(WM_COMMAND, 57632);  // Edit > Delete: the selection only
    // Reads the note's body and not the editor, so this also checks that a command's change is
    // stored at once, as is the undo below.
    EXPECT_STREQ(Folder().GetNoteBody(pNote)->GetText(), "abc");
    frame->SendMessage(WM_COMMAND, 57643);  // Edit > Undo
    EXPECT_STREQ(Folder().GetNoteBody(pNote)->GetText(), "abc def");
}
