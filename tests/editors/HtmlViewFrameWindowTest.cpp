// The HTML note view in the program's frame on the own DOM: driven with real keys
// and clicks where a user would use them.
#include "app/FolderHelpers.h"
#include "app/VelmoraApp.h"
#include "app/VelmoraSettings.h"
#include "editors/HTMLEdView.h"
#include "editors/HrProperties.h"
#include "editors/SourceViewEx.h"
#include "editors/TableProperties.h"
#include "framework/FontDialog.h"
#include "unreferenced/SourceView.h"
#include "framework/CmdUI.h"
#include "framework/DomDocument.h"
#include "mainwnd/EmptyView.h"
#include "mainwnd/LeftDlg.h"
#include "mainwnd/MainFrame.h"
#include "mainwnd/NoteTreeHooks.h"
#include "mainwnd/NoteViews.h"
#include "model/DocumentHooks.h"
#include "model/ModelHooks.h"
#include "model/VelmoraDoc.h"
#include "model/VelmoraTemplate.h"
#include "richtext/EditToolbar.h"
#include "model/XMLTree.h"
#include "support/DialogDriver.h"
#include "support/LargeClipboard.h"
#include "support/PopupMenuSnapshot.h"
#include "support/RealInput.h"
#include "support/StateWait.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <objbase.h>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace
{
// Settings file name for this fixture alone. SetUp gives it to the settings object and TearDown
// deletes the file of this name in the app folder, so no stored setting passes from one test to
// the next.
const char kFrameIni[] = "HtmlViewFrameTest.ini";

// Texts of the editor's message boxes in the order they came. SetUp empties the list, so a test
// can prove that no message was shown by finding it empty, or that exactly one was by its size.
std::vector<std::string> g_boxes;
// Stands in for the editor's message box: it notes the text and answers OK at once. A real modal
// box would stop the test, which has no user to close it.
int RecordFrameBox(HWND, const char* pszText, const char*, UINT)
{
    g_boxes.push_back(pszText);
    return IDOK;
}
// The answer AnswerPassword gives to a password prompt. It is a global that keeps its value
// between tests, so a test has to set it before it selects a locked note.
CString g_strTyped;
// Replaces the text prompt of the note tree. Returning TRUE means the user confirmed, so even a
// wrong password goes on to the check and is not taken as a cancelled prompt.
BOOL AnswerPassword(CString& strText, const CString&, UINT, CWnd*)
{
    strText = g_strTyped;
    return TRUE;
}

// Scrolls the character into sight, as a user would, and clicks just left of it: a click
// that missed would move the caret away from it.
void ClickCharOf(HWND hEdit, long nChar)
{
    PumpFor();  // bars shown or hidden late move the view first
    ::SendMessageA(hEdit, EM_SETSEL, nChar, nChar);
    const int nLine = (int)::SendMessageA(hEdit, EM_EXLINEFROMCHAR, 0, nChar);
    const int nFirst = (int)::SendMessageA(hEdit, EM_GETFIRSTVISIBLELINE, 0, 0);
    ::SendMessageA(hEdit, EM_LINESCROLL, 0, nLine - nFirst);  // the line on top, wholly in sight
    // The position is asked for after the scroll, since it is relative to the window and the
    // scroll changes it. The rich edit form of EM_POSFROMCHAR fills the structure passed in wParam
    // and takes the character index in lParam.
    POINTL pt = {};
    ::SendMessageA(hEdit, EM_POSFROMCHAR, (WPARAM)&pt, nChar);
    // The position is the character's upper left corner. One pixel right and three down is still
    // in its left half, where a click sets the caret before the character and not after it.
    ClickAt(hEdit, POINT{pt.x + 1, pt.y + 3});
    long nStart = -1, nEnd = -1;
    ::SendMessageA(hEdit, EM_GETSEL, (WPARAM)&nStart, (LPARAM)&nEnd);
    // A check that does not end the calling test: a missed click is reported here, and the later
    // checks still show what came of it.
    EXPECT_EQ(nChar, nStart);
}

// The cells of each row of the first table of an HTML text, as their texts.
std::vector<std::vector<std::string>> TableOf(const CString& strHtml)
{
    // Parses the text into a DOM and collects cell texts in document order. A TR opens a new row
    // and each following TD goes into the latest row, so the row sizes tell how many cells are
    // there, not how many columns they span.
    std::vector<std::vector<std::string>> rows;
    CDomDocument* pDocument = new CDomDocument;
    pDocument->LoadText(strHtml, (size_t)strHtml.GetLength());
    // The walk goes on to the end of the document, so the rows of a further table follow those of
    // the first. The test of the Ctrl keys relies on this when it counts four rows over two
    // tables.
    for (CDomNode* p = pDocument->First(); p; p = p->NextInOrder(pDocument, false))
    {
        if (p->Is(L"TR"))
            rows.emplace_back();
        // A cell before the first row has nowhere to go and is skipped; without the test, back()
        // would be called on an empty vector. TH cells are not collected.
        if ((p->Is(L"TD")) && !rows.empty())
        {
            // The string belongs to this function and is freed after the copy. A null BSTR stands
            // for an empty string, hence the test of the pointer in the loop, and such a cell is
            // still added as an empty text so the cell count stays right.
            BSTR text = p->GetInnerText();
            std::string cell;
            for (const wchar_t* q = text; q && *q; q++)
                if (*q != L'\r' && *q != L'\n')
                    cell += *q == 0xA0 ? ' ' : (char)*q;
            ::SysFreeString(text);
            rows.back().push_back(cell);
        }
    }
    // Gives up the reference that came with the new document. The rows hold copies of the texts,
    // so nothing in the result points into the tree.
    pDocument->Release();
    return rows;
}

// Builds the whole program frame for each test: an empty document, the note tree on the left and
// the view that belongs to the selected note. A test adds notes with AddNote, refills the tree,
// selects a note with ClickNote and then works on View() and Source(). The tree has an entry of
// its own at index 0, so the first note added is at index 1, and a click on index 0 is the usual
// way to leave a note and have it stored.
class HtmlViewFrame : public testing::Test
{
protected:
    void SetUp() override
    {
        ::OleInitialize(nullptr);
        g_boxes.clear();
        // Kept so that TearDown can put it back; the pointer is static and would otherwise stay
        // replaced for the tests of other fixtures in the same process.
        savedBox = CHtmlEditor::pfnMessageBox;
        CHtmlEditor::pfnMessageBox = RecordFrameBox;
        settings = new CVelmoraSettings;
        settings->m_sFileName = kFrameIni;
        doc = new CVelmoraDoc;
        // The document stays the fixture's own: views that close must not delete it, because
        // TearDown does so after the frame is gone.
        doc->m_bAutoDelete = FALSE;
        frame = new CMainFrame;
        CCreateContext context;
        // The frame starts with the empty view; selecting a note puts the matching view in its
        // place. That is why the tests ask for View() after ClickNote and not before.
        context.m_pNewViewClass = RUNTIME_CLASS(CEmptyView);
        context.m_pCurrentDoc = doc;
        // A failure here ends SetUp and skips the test body, but TearDown still runs, so it has to
        // cope with a frame whose window was never created.
        ASSERT_TRUE(frame->Create(nullptr, "Velmora", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 900, 650),
                                  nullptr, nullptr, 0, &context));
        frame->InitialUpdateFrame(doc, TRUE);
        // Comes after the frame's creation, since filling a new document also concerns the tree
        // and views that the frame owns, and the fixture's Folder() needs a current folder.
        ASSERT_TRUE(doc->OnNewDocument());
        frame->ShowWindow(SW_SHOW);
    }
    // Takes things down in the reverse order of use: the frame with its views first, while the
    // document and the settings they work with still exist, then the document, and the settings
    // last.
    void TearDown() override
    {
        if (frame)
            frame->DestroyWindow();
        delete doc;
        CHtmlEditor::pfnMessageBox = savedBox;
        // Tests replace single hooks, such as the password prompt, and do not put them back
        // themselves; resetting all three sets here covers them, also after a test that ended
        // early.
        CNoteTreeHooks::ResetToDefaults();
        CDocumentHooks::ResetToDefaults();
        CModelHooks::ResetToDefaults();
        delete settings;
        ::DeleteFileA(GetAppFolder() + kFrameIni);
        ::OleUninitialize();
    }
    // Reached through the global of the left pane, so it can be used only while the frame exists.
    CMyCheckedTreeCtrl& Tree() { return g_pLeftDlg->m_tree; }
    CXMLTree& Folder() { return *Tree().GetCurrentFolder(); }
    // Adds a note straight to the model. The tree does not show it until the test calls FillTree.
    // Type 1 is the one that opens in the HTML view.
    XMLelement* AddNote(const char* pszName, int nType, const char* pszText)
    {
        XMLelement* pNote = Folder().InsertNote(pszName, nullptr, nullptr, nType, 0, CString(), FALSE, FALSE, CString());
        Folder().GetNoteBody(pNote)->SetText(pszText);
        // A fixed old stamp. A test that finds another value later knows the note was stored in
        // between, without depending on the clock.
        pNote->SetValue("Modificate time", "2001/02/03 04:05:06");
        return pNote;
    }
    // Refills the tree and selects the top-level note at the index by a click on it.
    void ClickNote(int nIndex)
    {
        // Walks the top level by siblings, so children of an open note do not count for the index.
        HTREEITEM hItem = Tree().GetRootItem();
        for (int i = 0; i < nIndex && hItem; i++)
            hItem = Tree().GetNextSiblingItem(hItem);
        // An index past the last note fails here. The assertion leaves just this helper, not the
        // test, which is one reason why the tests assert View() after the call.
        ASSERT_TRUE(hItem);
        RECT rc;
        // TRUE asks for the rectangle of the label alone. The centre of the whole row could lie to
        // the right of a short label and the click would miss it.
        Tree().GetItemRect(hItem, &rc, TRUE);
        ClickAt(Tree().GetSafeHwnd(), POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2});
        // The selection follows when the tree has handled the click, so messages are pumped until
        // it has changed; on a timeout the assertion fails.
        ASSERT_TRUE(PumpUntil([&] { return Tree().GetSelectedItem() == hItem; }));
        // Gives the view its final size now, since later clicks are computed from positions inside
        // it.
        frame->RecalcLayout();
    }
    // Null when another kind of view is active, so ASSERT_TRUE(View()) also proves that the note
    // opened in the HTML view. It looks at the active view anew at each call, because changing the
    // note or the view can replace the object.
    CHTMLEdView* View() const
    {
        return g_pActiveView && g_pActiveView->IsKindOf(RUNTIME_CLASS(CHTMLEdView))
                   ? static_cast<CHTMLEdView*>(g_pActiveView)
                   : nullptr;
    }
    // The rich edit child that shows the source.
    CHtmlSourceEdit& Source() const { return View()->GetSourceEdit(); }
    // Clicks into the source at the character and leaves the caret there.
    void ClickSourceAt(long nChar)
    {
        ClickCharOf(Source().GetSafeHwnd(), nChar);
    }
    // Ctrl+End, then Left until the caret is two characters into the last rule's tag.
    void CaretInsideTheRule()
    {
        const CString strHtml = View()->GetDocumentHTML();
        // The click gives the source the keyboard focus; Ctrl+End goes to whatever window has it.
        ClickSourceAt(0);
        PressKey(VK_END, true);
        // From the end of the text the caret has to go back by the length minus its target. With
        // 60 characters and "<HR" at 40 the target is 42, so Left is pressed 18 times. This needs
        // "<HR" in capitals in the text and one character for each line break.
        for (int n = strHtml.GetLength() - (strHtml.Find("<HR") + 2); n > 0; n--)
            PressKey(VK_LEFT);
        long nStart = 0, nEnd = 0;
        Source().GetSel(nStart, nEnd);
        EXPECT_EQ(strHtml.Find("<HR") + 2, nStart);
    }
    // Index of the text in the source, or -1 when it is absent. The same number serves as the
    // character position in the edit control: in "<DIV>Hello" the word is found at 5 and a click
    // there sets the caret between the tag and the word.
    long SourceFind(const char* pszText)
    {
        return View()->GetDocumentHTML().Find(pszText);
    }

    // As a member it is built before SetUp and destroyed after TearDown, so the application object
    // outlives the frame, the document and the settings.
    CVelmoraApp app;
    int (*savedBox)(HWND, const char*, const char*, UINT) = nullptr;
    CVelmoraSettings* settings = nullptr;
    CVelmoraDoc* doc = nullptr;
    CMainFrame* frame = nullptr;
};
}

TEST_F(HtmlViewFrame, SourceAndPreviewShowTheNoteAndTypingSurvivesASwitchAndASave)
{
    XMLelement* pHtml = AddNote("page", 1, "<DIV>Hello <B>world</B></DIV>");
    Tree().FillTree(FALSE);
    ClickNote(1);
    ASSERT_TRUE(View());
    EXPECT_STREQ("<DIV>Hello <B>world</B></DIV>", View()->GetDocumentHTML());
    // The preview holds its own simplified page and not the source: the DIV becomes its text with
    // a line break after it, and the tag names are in small letters.
    EXPECT_STREQ("Hello <b>world</b><br>", View()->GetPreview().GetPage());
    EXPECT_TRUE(::IsWindowVisible(View()->GetPreview().GetSafeHwnd()));
    EXPECT_TRUE(g_boxes.empty());
    // Only viewing a note keeps its text; leaving it stores it, and every store stamps it.
    ClickNote(0);
    EXPECT_STREQ("<DIV>Hello <B>world</B></DIV>", Folder().GetNoteBody(pHtml)->GetText());
    EXPECT_STRNE("2001/02/03 04:05:06", pHtml->GetValue("Modificate time"));
    // The old stamp is put back so that the next store can be seen by its change as well.
    pHtml->SetValue("Modificate time", "2001/02/03 04:05:06");

    ClickNote(1);
    // Position 5 of the word plus its length 5 gives 10, directly behind the "o", so the typed
    // text joins the word and the blank stays after it.
    ClickSourceAt(SourceFind("Hello") + 5);
    TypeText("there", true);
    EXPECT_STREQ("<DIV>Hellothere <B>world</B></DIV>", View()->GetDocumentHTML());
    // the preview follows half a second after the last key
    EXPECT_TRUE(PumpUntil([&] { return View()->GetPreview().GetPage() == "Hellothere <b>world</b><br>"; }))
        << View()->GetPreview().GetPage().GetString();
    ClickNote(0);
    EXPECT_STREQ("<DIV>Hellothere <B>world</B></DIV>", Folder().GetNoteBody(pHtml)->GetText());
    EXPECT_STRNE("2001/02/03 04:05:06", pHtml->GetValue("Modificate time"));

    ClickNote(1);
    ClickSourceAt(SourceFind("</DIV>"));
    TypeText("!", true);
    TempFolder temp;
    const std::string path = temp / "html.vlm";
    // Saved while the HTML view is still active and the "!" has been typed but no other note
    // selected. The save itself has to fetch the view's text, or the mark would be missing after
    // loading.
    ASSERT_TRUE(doc->OnSaveDocument(path.c_str()));
    // Loading replaces the notes in the document, so the pointer from AddNote is not used from
    // here on and the text is read from the view.
    ASSERT_TRUE(doc->OnOpenDocument(path.c_str()));
    ClickNote(1);
    ASSERT_TRUE(View());
    EXPECT_STREQ("<DIV>Hellothere <B>world</B>!</DIV>", View()->GetDocumentHTML());
}

TEST_F(HtmlViewFrame, BoldWrapsTheSelectionAndEditModeShowsThePreviewAlone)
{
    AddNote("page", 1, "<DIV>one two</DIV>");
    Tree().FillTree(FALSE);
    ClickNote(1);
    ASSERT_TRUE(View());
    const long nTwo = SourceFind("two");
    ClickSourceAt(nTwo);
    for (int i = 0; i < 3; i++)
        PressKey(VK_RIGHT, false, true);  // Shift+Right selects "two"
    PressKey('B', true);
    EXPECT_STREQ("<DIV>one <B>two</B></DIV>", View()->GetDocumentHTML());
    // After the wrap the selection still covers the word without its new tags, so a further format
    // would apply to the same text.
    EXPECT_STREQ("two", View()->GetSelectedText());
    // Ctrl+Z takes the change back as one step.
    PressKey('Z', true);
    EXPECT_STREQ("<DIV>one two</DIV>", View()->GetDocumentHTML());

    RECT rcView, rcPreview;
    // The view's height is taken while the source is shown and serves as the measure twice: the
    // preview must fill it in browse mode and be lower than it once the source is back.
    View()->GetClientRect(&rcView);
    frame->SendMessage(WM_COMMAND, 1274);
    EXPECT_FALSE(View()->IsEditMode());
    View()->GetPreview().GetWindowRect(&rcPreview);
    EXPECT_EQ(rcView.bottom - rcView.top, rcPreview.bottom - rcPreview.top);
    TypeText("x", true);  // browse mode: nothing to type into
    EXPECT_STREQ("<DIV>one two</DIV>", View()->GetDocumentHTML());
    frame->SendMessage(WM_COMMAND, 1274);
    EXPECT_TRUE(View()->IsEditMode());
    View()->GetPreview().GetWindowRect(&rcPreview);
    EXPECT_LT(rcPreview.bottom - rcPreview.top, rcView.bottom - rcView.top);
}

TEST_F(HtmlViewFrame, TableCommandsActAtTheCaret)
{
    AddNote("page", 1, "<DIV>before</DIV>");
    Tree().FillTree(FALSE);
    ClickNote(1);
    ASSERT_TRUE(View());
    ClickSourceAt(SourceFind("</DIV>"));
    frame->SendMessage(WM_COMMAND, 1256);  // Insert Table
    typedef std::vector<std::vector<std::string>> Rows;
    // The new table comes with sample texts whose letters name the grid columns each cell covers:
    // "1AB" spans A and B, "2CD" spans C and D. Every row has three cells over four columns, which
    // makes the effect of spans visible in the steps below.
    EXPECT_EQ((Rows{{"1AB", "1C", "1D"}, {"2A", "2B", "2CD"}, {"3A", "3BC", "3D"}}), TableOf(View()->GetDocumentHTML()));

    ClickSourceAt(SourceFind("1C"));
    frame->SendMessage(WM_COMMAND, 1031);  // Add Column Right
    Rows rows = TableOf(View()->GetDocumentHTML());
    // Guards the indexing of the rows that follows; with fewer rows it would read past the vector.
    ASSERT_EQ(3u, rows.size());
    // The new column lies between C and D. The first row gets an empty cell there, whose
    // non-breaking space TableOf turns into a plain blank.
    EXPECT_EQ((std::vector<std::string>{"1AB", "1C", " ", "1D"}), rows[0]);
    EXPECT_EQ(3u, rows[1].size());  // 2CD spans the new column

    ClickSourceAt(SourceFind("2A"));
    frame->SendMessage(WM_COMMAND, 35087);  // Combine Cells
    rows = TableOf(View()->GetDocumentHTML());
    // The caret's cell takes in its right neighbour with its text, so the second row goes from
    // three cells to two.
    EXPECT_EQ("2A 2B", rows[1][0]);
    EXPECT_EQ(2u, rows[1].size());

    ClickSourceAt(SourceFind("3BC"));
    frame->SendMessage(WM_COMMAND, 1314);  // Split Cell
    rows = TableOf(View()->GetDocumentHTML());
    // "3BC" ends before the new column, so this row had gained a cell and stood at four; splitting
    // one of them makes five.
    EXPECT_EQ(rows[2].size(), 5u);
    EXPECT_TRUE(g_boxes.empty());

    // Outside a table: the message, and nothing changes.
    const CString strBefore = View()->GetDocumentHTML();
    ClickSourceAt(SourceFind("before"));
    frame->SendMessage(WM_COMMAND, 1031);
    EXPECT_STREQ(strBefore, View()->GetDocumentHTML());
    ASSERT_EQ(1u, g_boxes.size());
    EXPECT_EQ("Please set the cursor into a table cell!", g_boxes[0]);
    // One undo takes the last table change back.
    ClickSourceAt(0);
    // The refused command left no undo step behind, so this takes back the split and the last row
    // returns from five cells to four.
    PressKey('Z', true);
    EXPECT_EQ(4u, TableOf(View()->GetDocumentHTML())[2].size());
}

TEST_F(HtmlViewFrame, EditsOnBothSidesOfTheSourceViewEndInTheBody)
{
    XMLelement* pNote = AddNote("page", 1, "<DIV>a</DIV>");
    Tree().FillTree(FALSE);
    ClickNote(1);
    ASSERT_TRUE(View());
    ClickSourceAt(SourceFind("</DIV>"));
    TypeText("b", true);
    frame->SendMessage(WM_COMMAND, 32805);  // View > HTML > Source
    // The class is checked before the cast below, which does no check of its own.
    ASSERT_TRUE(g_pActiveView && g_pActiveView->IsKindOf(RUNTIME_CLASS(CSourceViewEx)));
    auto* pSource = static_cast<CSourceViewEx*>(g_pActiveView);
    EXPECT_STREQ("<DIV>ab</DIV>", pSource->GetSourceText());
    ClickCharOf(pSource->GetSafeHwnd(), pSource->GetSourceText().Find("</DIV>"));
    TypeText("c", true);
    PressKey(VK_TAB);  // a tab at the caret, the rest kept
    EXPECT_STREQ("<DIV>abc\t</DIV>", pSource->GetSourceText());
    // Leaving the source view has to hand its text on, including the tab; the HTML view reads the
    // note afresh when it opens.
    frame->SendMessage(WM_COMMAND, 32804);  // back to the HTML view
    ASSERT_TRUE(View());
    EXPECT_STREQ("<DIV>abc\t</DIV>", View()->GetDocumentHTML());
    ClickSourceAt(View()->GetDocumentHTML().Find("</DIV>"));
    TypeText("d", true);
    ClickNote(0);
    // One letter was typed on each side of every change of view, so the stored text shows at once
    // which hand-over failed if a character is missing.
    EXPECT_STREQ("<DIV>abc\td</DIV>", Folder().GetNoteBody(pNote)->GetText());
}

TEST_F(HtmlViewFrame, LockedAndReadOnlyNotesAreShownAndNeverStored)
{
    XMLelement* pLocked = AddNote("locked", 1, "<DIV>secret</DIV>");
    pLocked->SetValue("password", "pw");
    XMLelement* pReadOnly = AddNote("fixed", 1, "<DIV>fixed</DIV>");
    pReadOnly->SetValue("readonly", "true");
    Tree().FillTree(FALSE);
    // Has to be in place before the click, as the prompt comes while the locked note is being
    // selected.
    CNoteTreeHooks::pfnAskText = AnswerPassword;
    g_strTyped = "wrong";
    ClickNote(1);
    ASSERT_TRUE(View());
    EXPECT_STREQ(CHTMLEdView::kLockedPage, View()->GetDocumentHTML());
    EXPECT_NE(-1, View()->GetPreview().GetPage().Find("Please enter a valid password for view this content"));
    EXPECT_TRUE(g_boxes.empty());  // no "Unsupported Tags" for the placeholder's PRE
    EXPECT_FALSE(View()->IsWindowEnabled());
    ClickNote(0);
    // The view held the placeholder page when the note was left. Had it been stored like any other
    // text, it would have replaced the locked content.
    EXPECT_STREQ("<DIV>secret</DIV>", Folder().GetNoteBody(pLocked)->GetText());
    EXPECT_STREQ("false", pLocked->GetValue("save"));

    ClickNote(2);
    ASSERT_TRUE(View());
    EXPECT_FALSE(View()->IsEditMode());
    // The Bold command, sent although the note opened in browse mode. Together with the typing
    // below it tries both ways of changing the text.
    frame->SendMessage(WM_COMMAND, 32818);
    ClickSourceAt(0);
    TypeText("x", true);
    ClickNote(0);
    EXPECT_STREQ("<DIV>fixed</DIV>", Folder().GetNoteBody(pReadOnly)->GetText());
    // its text is never written; the store stamps it, as every store does
    EXPECT_STRNE("2001/02/03 04:05:06", pReadOnly->GetValue("Modificate time"));
}

TEST_F(HtmlViewFrame, CtrlTabGoesBackAndCleanupReportsOnLoad)
{
    AddNote("page", 1, "<DIV>x</DIV><SCRIPT>alert(1)</SCRIPT>");
    Tree().FillTree(FALSE);
    // Visits the first entry before the note, so that there is a selection for Ctrl+Tab to go back
    // to.
    ClickNote(0);
    ClickNote(1);
    ASSERT_TRUE(View());
    ASSERT_EQ(1u, g_boxes.size());
    EXPECT_NE(std::string::npos, g_boxes[0].find("SCRIPT"));
    EXPECT_EQ(-1, View()->GetDocumentHTML().Find("SCRIPT"));
    // After ClickNote the focus may still be in the tree, and the key is meant for the view.
    View()->SetFocus();
    PressKey(VK_TAB, true);
    EXPECT_EQ(Tree().GetRootItem(), Tree().GetSelectedItem());
}

namespace
{
// The work a test wants done in place of showing a dialog. The view's hook is a plain function
// pointer and cannot carry captured variables, so FillDialog stays fixed and forwards to this. It
// must be set before a dialog command is sent, since calling an empty std::function throws. Its
// lambdas hold references to a test's locals and must not run after that test.
std::function<void(CDialog&)> g_fillDialog;
int FillDialog(CDialog& dialog)
{
    g_fillDialog(dialog);
    return IDOK;
}
}

TEST_F(HtmlViewFrame, PropertyDialogsWriteTheTableAndTheRuleBack)
{
    // TearDown does not reset this hook, so the test keeps the old value and puts it back at its
    // end.
    auto saved = CHTMLEdView::pfnRunDialog;
    CHTMLEdView::pfnRunDialog = FillDialog;
    AddNote("page", 1,
            "<DIV>x</DIV><TABLE style=\"WIDTH: 50%; HEIGHT: 30px\" border=1><TR><TD>cell</TD></TR></TABLE>"
            "<HR style=\"x\" noShade color=red>");
    Tree().FillTree(FALSE);
    ClickNote(1);
    ASSERT_TRUE(View());
    ClickSourceAt(SourceFind("cell"));
    std::string shownWidth, shownHeight;
    // Notes what the command put into the dialog and then changes two fields, as a user would
    // before pressing OK. The cast relies on the command below opening the table dialog.
    g_fillDialog = [&](CDialog& dialog) {
        auto& table = static_cast<CTableProperties&>(dialog);
        shownWidth = table.m_sWidth.GetString();
        shownHeight = table.m_sHeight.GetString();
        table.m_sHeight = "120";
        table.m_sBorder = "2";
    };
    frame->SendMessage(WM_COMMAND, 1308);
    EXPECT_EQ("50%", shownWidth);
    // Pixel heights are shown as the bare number while a percentage keeps its sign. On the way
    // back "120" gets "px" again and "50%" is written as it was; an empty field stays empty, as
    // CssLength shows.
    EXPECT_EQ("30", shownHeight);
    CString strHtml = View()->GetDocumentHTML();
    EXPECT_NE(-1, strHtml.Find("WIDTH: 50%")) << (const char*)strHtml;
    EXPECT_NE(-1, strHtml.Find("HEIGHT: 120px")) << (const char*)strHtml;
    EXPECT_NE(-1, strHtml.Find("border=2")) << (const char*)strHtml;
    EXPECT_EQ("120px", std::string(CHTMLEdView::CssLength("120")));
    EXPECT_EQ("", std::string(CHTMLEdView::CssLength("")));

    // The rule without shade shows "No Shade" (index 0 of the sorted list); "Shade" shades it,
    // and "No Shade" takes the shade away again.
    int nShown = -1;
    g_fillDialog = [&](CDialog& dialog) {
        auto& rule = static_cast<CHrProperties&>(dialog);
        nShown = rule.m_nShade;
        rule.m_nShade = 1;
    };
    CaretInsideTheRule();
    frame->SendMessage(WM_COMMAND, 1281);
    EXPECT_EQ(0, nShown);
    strHtml = View()->GetDocumentHTML();
    // The comparison is in capitals because the rewritten source need not keep the attribute's
    // spelling. MakeUpper changes the string in place, so strHtml is in capitals from here on.
    EXPECT_EQ(-1, strHtml.MakeUpper().Find("NOSHADE")) << (const char*)strHtml;
    g_fillDialog = [&](CDialog& dialog) {
        auto& rule = static_cast<CHrProperties&>(dialog);
        nShown = rule.m_nShade;
        rule.m_nShade = 0;
    };
    // The caret is set anew because writing the rule back changed the source and its length.
    CaretInsideTheRule();
    frame->SendMessage(WM_COMMAND, 1281);
    // Reads 1 this time, which shows that the first change reached the document and was not merely
    // kept in the dialog.
    EXPECT_EQ(1, nShown);
    strHtml = View()->GetDocumentHTML();
    EXPECT_NE(-1, strHtml.MakeUpper().Find("NOSHADE")) << (const char*)strHtml;
    // Away from a rule: the message, nothing changed.
    ClickSourceAt(SourceFind("x</DIV>"));
    frame->SendMessage(WM_COMMAND, 1281);
    ASSERT_FALSE(g_boxes.empty());
    EXPECT_EQ("Please select a <HR> element. (horizontal line)", g_boxes.back());
    CHTMLEdView::pfnRunDialog = saved;
}

TEST_F(HtmlViewFrame, TheFirstSourceViewShowsTheHtmlViewsDocumentAndATabComesFirst)
{
    XMLelement* pNote = AddNote("page", 1, "<DIV>a</DIV>\r\n<DIV>b</DIV>");
    Tree().FillTree(FALSE);
    ClickNote(1);
    ASSERT_TRUE(View());
    CCreateContext context;
    context.m_pNewViewClass = RUNTIME_CLASS(CSourceView);
    context.m_pCurrentDoc = doc;
    // The id differs from the first pane's because the HTML view is still alive in that place;
    // both views exist side by side for this test.
    auto* pSource = static_cast<CSourceView*>(frame->CreateView(&context, AFX_IDW_PANE_FIRST + 1));
    ASSERT_TRUE(pSource);
    ::SetWindowPos(pSource->GetSafeHwnd(), HWND_TOP, 0, 0, 400, 300, SWP_SHOWWINDOW);
    // Names the HTML view as the one being left just for the activation, when the source view
    // takes over its text, and is cleared again right after.
    g_pPreviousView = View();
    pSource->OnActivateView(TRUE, pSource, View());
    g_pPreviousView = nullptr;
    CString strText;
    pSource->GetWindowText(strText);
    EXPECT_STREQ("<DIV>a</DIV>\r\n<DIV>b</DIV>", strText);
    View()->ShowWindow(SW_HIDE);  // the new view takes the old one's place
    ClickAt(pSource->GetSafeHwnd(), POINT{2, 2});
    ASSERT_EQ(pSource->GetSafeHwnd(), ::GetFocus());
    PressKey(VK_HOME, true);
    PressKey(VK_TAB);
    pSource->GetWindowText(strText);
    EXPECT_STREQ("\t<DIV>a</DIV>\r\n<DIV>b</DIV>", strText);
    DWORD nStart = 0, nEnd = 0;
    pSource->SendMessage(EM_GETSEL, (WPARAM)&nStart, (LPARAM)&nEnd);
    // The caret stands behind the inserted tab, so typing would go on after it.
    EXPECT_EQ(1u, nStart);
    // Cleared first, so that the modified state checked below can come from nothing but the store.
    doc->SetModifiedFlag(FALSE);
    pSource->SaveToNode(&Folder());
    EXPECT_STREQ("\t<DIV>a</DIV>\r\n<DIV>b</DIV>", Folder().GetNoteBody(pNote)->GetText());
    EXPECT_TRUE(doc->IsModified()) << "the store changed the document";
    // The view was created by the test and not by the frame's own switching, so the test closes it
    // before TearDown destroys the frame.
    pSource->DestroyWindow();
}

namespace
{
PopupMenuSnapshot s_popup;  // of the last popup a test opened

// Opens a popup through the callback, has its rows and states recorded in s_popup and the given
// keys pressed in it. With no keys the menu is looked at without choosing anything.
void WithPopup(std::vector<WORD> keys, const std::function<void()>& open)
{
    s_popup = PopupMenuSnapshot::Take(std::move(keys), open);
}
}

TEST_F(HtmlViewFrame, ARightClickOpensTheContextMenuByCommandStatus)
{
    AddNote("page", 1, "<DIV>menu</DIV>");
    Tree().FillTree(FALSE);
    ClickNote(1);
    ASSERT_TRUE(View());
    ClickSourceAt(SourceFind("menu"));
    ::OpenClipboard(frame->GetSafeHwnd());
    ::EmptyClipboard();
    // Two bytes: the letter and its terminating zero. The block must be movable, and once
    // SetClipboardData has taken it, it belongs to the system, so there is no GlobalFree.
    HGLOBAL hText = ::GlobalAlloc(GMEM_MOVEABLE, 2);
    strcpy((char*)::GlobalLock(hText), "x");
    ::GlobalUnlock(hText);
    ::SetClipboardData(CF_TEXT, hText);
    ::CloseClipboard();
    POINTL pt = {};
    Source().SendMessage(EM_POSFROMCHAR, (WPARAM)&pt, SourceFind("menu"));
    WithPopup({}, [&] { ClickAt(Source().GetSafeHwnd(), POINT{pt.x + 2, pt.y + 3}, true); });
    ASSERT_FALSE(s_popup.rows.empty());
    EXPECT_TRUE(s_popup.StateOf(0xE122) & MF_GRAYED);  // Copy: nothing selected
    EXPECT_FALSE(s_popup.StateOf(0xE125) & MF_GRAYED);  // Paste
    EXPECT_FALSE(s_popup.StateOf(57636) & MF_GRAYED);  // Find, over the source
    EXPECT_FALSE(s_popup.StateOf(32779) & MF_GRAYED);  // Font, over the selection
    EXPECT_FALSE(s_popup.StateOf(0xE12A) & MF_GRAYED);  // Select All
}

namespace
{
// Clicks a button of one of the frame's bars, as a user would.
void ClickBarButton(CToolBar& bar, UINT nCommand)
{
    // Stays empty if the bar has no button for the command. The assertion then fails with the
    // command's number, where otherwise the click would land in the bar's corner.
    RECT rc = {};
    bar.SendMessage(TB_GETRECT, nCommand, (LPARAM)&rc);
    ASSERT_LT(rc.left, rc.right) << nCommand;
    ClickAt(bar.GetSafeHwnd(), POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2});
}

// Commands that rewrite the source put it into a full page with line breaks, while an untouched
// note is a bare fragment. This reduces both to one form. The 6 is the length of "<BODY>": with
// that tag at 7 and the closing one at 26, the 13 characters from 13 on are taken. Text without
// the plain tag is returned whole.
CString BodyOf(const CString& strHtml)
{
    const int nStart = strHtml.Find("<BODY>");
    const int nEnd = strHtml.Find("</BODY>");
    CString s = nStart >= 0 && nEnd > nStart ? strHtml.Mid(nStart + 6, nEnd - nStart - 6) : strHtml;
    s.Remove('\r');
    s.Remove('\n');
    return s;
}
}

TEST_F(HtmlViewFrame, TheBlockFormatDropDownChecksTheCaretsFormatAndSetsTheChosenOne)
{
    AddNote("page", 1, "<DIV>one</DIV><DIV>two</DIV>");
    Tree().FillTree(FALSE);
    ClickNote(1);
    ASSERT_TRUE(View());
    ClickSourceAt(SourceFind("two"));
    CToolBar* pBar = frame->GetToolBar(99);
    ASSERT_TRUE(pBar && pBar->IsWindowVisible());
    // From "Normal" to "Heading 1".
    WithPopup({VK_DOWN, VK_DOWN, VK_RETURN}, [&] { ClickBarButton(*pBar, 32946); });
    EXPECT_EQ((std::vector<std::string>{"Normal", "Heading 1", "Heading 2", "Heading 3", "Heading 4", "Heading 5",
                                        "Heading 6", "Numbered List", "Bulleted List"}),
              s_popup.Texts());
    // The snapshot shows the menu as it opened, so the old format is checked although the keys
    // went on to choose "Heading 1". The first Down lands on the first row and the second on the
    // next.
    EXPECT_EQ("Normal", s_popup.Checked());
    EXPECT_STREQ("<DIV>one</DIV><H1>two</H1>", BodyOf(View()->GetDocumentHTML()));
    EXPECT_TRUE(g_boxes.empty());

    // The menu now checks the heading; choosing a list makes the block a list item.
    ClickSourceAt(SourceFind("two"));
    // Nothing highlighted: Up goes to the last row, "Bulleted List".
    WithPopup({VK_UP, VK_RETURN}, [&] { ClickBarButton(*pBar, 32946); });
    EXPECT_EQ("Heading 1", s_popup.Checked());
    // Only the caret's block changes; the DIV before it stays as it was.
    EXPECT_STREQ("<DIV>one</DIV><UL><LI>two</LI></UL>", BodyOf(View()->GetDocumentHTML()));
    // One undo takes it back.
    PressKey('Z', true);
    EXPECT_STREQ("<DIV>one</DIV><H1>two</H1>", BodyOf(View()->GetDocumentHTML()));
    // A command of the range that no menu row carries is someone else's.
    View()->SendMessage(WM_COMMAND, 299);
    EXPECT_STREQ("<DIV>one</DIV><H1>two</H1>", BodyOf(View()->GetDocumentHTML()));
}

TEST_F(HtmlViewFrame, TheColourDropDownsOpenTheDialogAtTheButtonAndColourTheSelection)
{
    AddNote("page", 1, "<DIV>paint me</DIV>");
    Tree().FillTree(FALSE);
    ClickNote(1);
    ASSERT_TRUE(View());
    ClickSourceAt(SourceFind("me"));
    PressKey(VK_RIGHT, false, true);
    PressKey(VK_RIGHT, false, true);
    CToolBar* pBar = frame->GetToolBar(99);
    ASSERT_TRUE(pBar);
    RECT rcButton = {};
    pBar->SendMessage(TB_GETRECT, 32945, (LPARAM)&rcButton);
    // The button's rectangle comes in the bar's coordinates and the dialog's in screen
    // coordinates, so one has to be converted before the two can be compared.
    pBar->ClientToScreen(&rcButton);
    std::string caption;
    RECT rcDialog = {};
    {
        // The driver is set up before the click, because the dialog is modal and nothing after the
        // click would run while it is open. OK is posted and not sent, so the callback returns
        // before the dialog closes.
        DialogDriver driver([&](HWND hDlg) {
            char sz[64] = "";
            ::GetWindowTextA(hDlg, sz, sizeof sz);
            caption = sz;
            ::GetWindowRect(hDlg, &rcDialog);
            ::SetDlgItemTextA(hDlg, 706, "255");  // red, green, blue of the full dialog
            ::SetDlgItemTextA(hDlg, 707, "0");
            ::SetDlgItemTextA(hDlg, 708, "0");
            ::PostMessageA(hDlg, WM_COMMAND, IDOK, 0);
        });
        ClickBarButton(*pBar, 32945);
        // Pumped inside the block, so the driver still exists if the dialog opens a little after
        // the click.
        PumpFor(200);
    }
    EXPECT_EQ("Choose a Foreground Color", caption);
    EXPECT_EQ(rcButton.right, rcDialog.left);
    EXPECT_EQ(rcButton.bottom, rcDialog.top);
    // Red 255, green 0 and blue 0 become #ff0000, and the tag goes around the two selected letters
    // alone.
    EXPECT_STREQ("<DIV>paint <FONT color=#ff0000>me</FONT></DIV>", View()->GetDocumentHTML());

    // The page background from its button; Cancel changes nothing.
    {
        DialogDriver driver([](HWND hDlg) { ::PostMessageA(hDlg, WM_COMMAND, IDCANCEL, 0); });
        ClickBarButton(*pBar, 10005);
        PumpFor(200);
    }
    EXPECT_STREQ("<DIV>paint <FONT color=#ff0000>me</FONT></DIV>", View()->GetDocumentHTML());
    {
        DialogDriver driver([](HWND hDlg) { ::PostMessageA(hDlg, WM_COMMAND, IDOK, 0); });
        ClickBarButton(*pBar, 10005);
        PumpFor(200);
    }
    // The note had no BODY tag. Choosing a page background makes one, since the colour has to be
    // an attribute of it.
    EXPECT_NE(-1, View()->GetDocumentHTML().Find("<BODY bgcolor=")) << (const char*)View()->GetDocumentHTML();
}

TEST_F(HtmlViewFrame, TheCellColourDropDownColoursTheCaretsCell)
{
    AddNote("page", 1, "<TABLE border=1><TR><TD>cell</TD><TD>other</TD></TR></TABLE>");
    Tree().FillTree(FALSE);
    ClickNote(1);
    ASSERT_TRUE(View());
    ClickSourceAt(SourceFind("cell"));
    CToolBar* pTable = frame->GetToolBar(288);
    ASSERT_TRUE(pTable && pTable->IsWindowVisible());
    // Sent by hand because the test does not run the program's idle loop; without it the cell
    // colour button could still be grey and ignore the click.
    frame->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE);  // the idle time's button states
    {
        DialogDriver driver([](HWND hDlg) { ::PostMessageA(hDlg, WM_COMMAND, IDOK, 0); });  // black
        ClickBarButton(*pTable, 35088);
        PumpFor(200);
        // Shows that a dialog really came up, so a failure further down points at the colouring
        // and not at the click.
        EXPECT_TRUE(DialogDriver::Acted());
    }
    CString strHtml = View()->GetDocumentHTML();
    strHtml.MakeUpper();
    EXPECT_NE(-1, strHtml.Find("000000>CELL")) << (const char*)strHtml;
    // The second cell's tag has no attribute, so the colour went to the caret's cell and not to
    // the row or the table.
    EXPECT_NE(-1, strHtml.Find("<TD>OTHER")) << (const char*)strHtml;
}

TEST_F(HtmlViewFrame, CtrlHORTInsertARuleAColumnARowAndATable)
{
    AddNote("page", 1, "<DIV>before</DIV><TABLE border=1><TR><TD>cell</TD></TR></TABLE>");
    Tree().FillTree(FALSE);
    ClickNote(1);
    ASSERT_TRUE(View());
    ClickSourceAt(SourceFind("cell") + 1);
    PressKey('R', true);  // a row below, not the right alignment
    std::vector<std::vector<std::string>> rows = TableOf(View()->GetDocumentHTML());
    ASSERT_EQ(2u, rows.size()) << (const char*)View()->GetDocumentHTML();
    EXPECT_EQ(1u, rows[1].size());
    // Ctrl+R is also a common key for right alignment; the missing attribute shows that the table
    // command took it.
    EXPECT_EQ(-1, View()->GetDocumentHTML().Find("align")) << (const char*)View()->GetDocumentHTML();

    ClickSourceAt(SourceFind("cell") + 1);
    PressKey('O', true);  // a column after the caret's
    rows = TableOf(View()->GetDocumentHTML());
    ASSERT_EQ(2u, rows.size());
    EXPECT_EQ((std::vector<std::string>{"cell", " "}), rows[0]);

    ClickSourceAt(SourceFind("before"));
    // The rule goes in at the caret and the caret ends up behind it, so the table from the next
    // key follows the rule directly, as the expected text has it.
    PressKey('H', true);
    PressKey('T', true);
    const CString strHtml = View()->GetDocumentHTML();
    EXPECT_NE(-1, strHtml.Find("<HR><TABLE border=1 cellpadding=3><TR><TD><DIV>&nbsp;</DIV></TD><TD><DIV>&nbsp;</DIV>"
                               "</TD></TR><TR>"))
        << (const char*)strHtml;
    // The old table has had two rows since Ctrl+R, and the new one adds two more.
    EXPECT_EQ(4u, TableOf(strHtml).size());
    EXPECT_TRUE(g_boxes.empty());
}

TEST_F(HtmlViewFrame, CommandsSentToTheViewsWindowActOnTheSelection)
{
    AddNote("page", 1, "<DIV>word</DIV>");
    Tree().FillTree(FALSE);
    ClickNote(1);
    ASSERT_TRUE(View());
    // Each row gives a command and the source it must leave, all from the same start. One of them
    // is expected to leave the text alone and the last one to leave it empty.
    const struct
    {
        UINT nID;
        const char* html;
    } cases[] = {
        {1300, "<DIV><B>word</B></DIV>"},      {1302, "<DIV><U>word</U></DIV>"},
        {1317, "<DIV><Nobr>word</Nobr></DIV>"}, {1283, "<DIV><FONT color=red>word</FONT></DIV>"},
        {1287, "<DIV>word</DIV>"},              {1007, ""},
    };
    for (const auto& c : cases)
    {
        ClickSourceAt(SourceFind("word"));
        for (int i = 0; i < 4; i++)
            PressKey(VK_RIGHT, false, true);
        View()->SendMessage(WM_COMMAND, c.nID);
        EXPECT_STREQ(c.html, View()->GetDocumentHTML()) << c.nID;
        // Undo is pressed only after a real change. The assertion below then makes sure that the
        // next case starts from the same text, since one bad case would spoil all that follow.
        if (View()->GetDocumentHTML() != "<DIV>word</DIV>")
            PressKey('Z', true);
        ASSERT_STREQ("<DIV>word</DIV>", View()->GetDocumentHTML()) << c.nID;
    }
}

TEST_F(HtmlViewFrame, TheFontCombosWrapTheSelectionAndFollowTheCaret)
{
    AddNote("page", 1, "<DIV>small big</DIV>");
    Tree().FillTree(FALSE);
    ClickNote(1);
    ASSERT_TRUE(View());
    ClickSourceAt(SourceFind("big"));
    for (int i = 0; i < 3; i++)
        PressKey(VK_RIGHT, false, true);
    CComboBox* pSize = frame->GetHtmlFontSizeCombo();
    ASSERT_TRUE(pSize->IsWindowEnabled());
    // Open the list with a click, pick "5" with the keys.
    ClickAt(pSize->GetSafeHwnd(), CentreOf(pSize->GetSafeHwnd()));
    PumpFor(100);
    TypeText("5", true);
    PressKey(VK_RETURN);
    // The digit picks the entry in the open list and Return confirms it. The selection in the
    // source has to survive the focus moving to the combo, or there would be nothing to wrap.
    EXPECT_STREQ("<DIV>small <FONT size=5>big</FONT></DIV>", View()->GetDocumentHTML());

    // The caret's font shows in the combo; outside it, the page's default size 3.
    ClickSourceAt(SourceFind("small"));
    // The combos take the caret's font during the idle update, so it is sent by hand after each
    // move of the caret.
    frame->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE);
    EXPECT_STREQ("3", CEditToolbar::SelectedText(*pSize));
    ClickSourceAt(SourceFind("big"));
    frame->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE);
    EXPECT_STREQ("5", CEditToolbar::SelectedText(*pSize));

    // The name combo wraps in a face; in browse mode both combos are disabled.
    CComboBox* pName = frame->GetHtmlFontNameCombo();
    ASSERT_GT(pName->GetCount(), 0);
    ClickSourceAt(SourceFind("small"));
    PressKey(VK_RIGHT, false, true);
    CString strFace;
    pName->GetLBText(0, strFace);
    pName->SetCurSel(0);
    // SetCurSel does not notify the parent, so the message a user's choice would cause is sent
    // here. Taking entry 0 keeps the test independent of the fonts installed.
    frame->SendMessage(WM_COMMAND, MAKEWPARAM(100, CBN_SELCHANGE), (LPARAM)pName->GetSafeHwnd());
    EXPECT_NE(-1, View()->GetDocumentHTML().Find("<FONT face=\"" + strFace + "\">s</FONT>"))
        << (const char*)View()->GetDocumentHTML();
    frame->SendMessage(WM_COMMAND, 1274);
    frame->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE);
    EXPECT_FALSE(pName->IsWindowEnabled());
    EXPECT_FALSE(pSize->IsWindowEnabled());
}

TEST_F(HtmlViewFrame, IndentOutdentAndImagePositionsActAtTheCaret)
{
    AddNote("page", 1, "<UL><LI>a</LI><LI>b</LI></UL><DIV>text<IMG src=cat.png></DIV>");
    Tree().FillTree(FALSE);
    ClickNote(1);
    ASSERT_TRUE(View());
    CToolBar* pBar = frame->GetToolBar(99);
    ASSERT_TRUE(pBar);
    ClickSourceAt(SourceFind("b</LI>"));
    ClickBarButton(*pBar, 32834);  // Indent
    // An item can be indented only into the one before it: "b" moves into a new list inside "a".
    // Plain text has no such list and is wrapped in a BLOCKQUOTE below.
    EXPECT_STREQ("<UL><LI>a<UL><LI>b</LI></UL></LI></UL><DIV>text<IMG src=cat.png></DIV>",
                 BodyOf(View()->GetDocumentHTML()));
    ClickSourceAt(SourceFind("text"));
    ClickBarButton(*pBar, 32834);
    EXPECT_NE(-1, BodyOf(View()->GetDocumentHTML()).Find("<BLOCKQUOTE><DIV>text"));
    // The preview shows the quoted block one tab in.
    EXPECT_NE(-1, View()->GetPreview().GetPage().Find("<t>text")) << (const char*)View()->GetPreview().GetPage();
    ClickBarButton(*pBar, 32832);  // Outdent
    ClickSourceAt(SourceFind("b</LI>"));
    ClickBarButton(*pBar, 32832);
    CString strBody = BodyOf(View()->GetDocumentHTML());
    // Also removes the blank in "<IMG src", so the expected text has "IMGsrc".
    strBody.Remove(' ');  // the line breaks of the rewritten source
    EXPECT_STREQ("<UL><LI>a</LI><LI>b</LI></UL><DIV>text<IMGsrc=cat.png></DIV>", strBody);
    EXPECT_TRUE(g_boxes.empty());

    // The caret into the image's tag with the keys.
    auto caretIntoTheImage = [&] {
        // Four steps pass "text" and six more lead behind "<IMG s", inside the tag. It is called
        // again before each command because the command before has changed the source.
        ClickSourceAt(SourceFind("text"));
        for (int i = 0; i < 10; i++)
            PressKey(VK_RIGHT);
    };
    caretIntoTheImage();
    ClickBarButton(*pBar, 32813);  // Absolute position
    EXPECT_NE(-1, View()->GetDocumentHTML().MakeUpper().Find("POSITION: ABSOLUTE"))
        << (const char*)View()->GetDocumentHTML();
    caretIntoTheImage();
    ClickBarButton(*pBar, 32815);  // Static position
    EXPECT_EQ(-1, View()->GetDocumentHTML().MakeUpper().Find("ABSOLUTE"));
    const CString strBefore = View()->GetDocumentHTML();
    ClickSourceAt(SourceFind("text"));
    ClickBarButton(*pBar, 32813);
    // The caret is in the text beside the image, so the command has no element to position: the
    // source stays and one message tells why.
    EXPECT_STREQ(strBefore, View()->GetDocumentHTML());
    ASSERT_EQ(1u, g_boxes.size());
    EXPECT_EQ("The selection or cursor position is invalid for this function!", g_boxes[0]);
}

TEST_F(HtmlViewFrame, SaveAsWritesTheCleanedPageAndHelpShowsInThePreview)
{
    AddNote("page", 1, "<DIV>saved</DIV>");
    Tree().FillTree(FALSE);
    ClickNote(1);
    ASSERT_TRUE(View());
    ClickSourceAt(SourceFind("</DIV>"));
    TypeText("<CENTER>c</CENTER>", true);
    TempFolder temp;
    const std::string path = temp / "page.htm";
    std::string proposed;
    {
        DialogDriver driver([&](HWND hDlg) {
            char sz[MAX_PATH] = "";
            // The file name field has a different control id depending on the style of the file
            // dialog: a combo box in one and an edit field in the other.
            HWND hName = ::GetDlgItem(hDlg, 1148) ? ::GetDlgItem(hDlg, 1148) : ::GetDlgItem(hDlg, 1152);
            ::GetWindowTextA(hName, sz, sizeof sz);
            proposed = sz;
            ::SetWindowTextA(hName, path.c_str());
            ::PostMessageA(hDlg, WM_COMMAND, IDOK, 0);
        });
        View()->SendMessage(WM_COMMAND, 1315);
    }
    EXPECT_EQ("DhtmlEdit.htm", proposed);
    char sz[256] = "";
    FILE* pFile = fopen(path.c_str(), "rb");
    ASSERT_TRUE(pFile);
    // Reads at most 255 bytes, so the zero set at the count fread returns is within the array even
    // for a longer file.
    sz[fread(sz, 1, sizeof sz - 1, pFile)] = 0;
    fclose(pFile);
    // The page is cleaned first, with its message.
    EXPECT_NE(nullptr, strstr(sz, "<DIV>savedc</DIV>")) << sz;
    ASSERT_EQ(1u, g_boxes.size());
    EXPECT_NE(std::string::npos, g_boxes[0].find("<CENTER>"));

    View()->SendMessage(WM_COMMAND, 1316);
    // The help takes the place of the note in the preview, so the view leaves edit mode. The
    // command that switches edit mode brings back both the source and the note's own page.
    EXPECT_FALSE(View()->IsEditMode());
    EXPECT_NE(-1, View()->GetPreview().GetPage().Find("Editing HTML notes"));
    frame->SendMessage(WM_COMMAND, 1274);
    EXPECT_TRUE(View()->IsEditMode());
    EXPECT_EQ(-1, View()->GetPreview().GetPage().Find("Editing HTML notes"));
    EXPECT_NE(-1, View()->GetPreview().GetPage().Find("saved"));
}

TEST_F(HtmlViewFrame, CtrlDownPutsTheTemplateOfTheWordBeforeTheCaret)
{
    auto* pTemplate = new CVelmoraTemplate;
    pTemplate->m_strKey = "sig";
    pTemplate->m_strText = "Best regards";
    app.m_aTemplates.Add(pTemplate);
    AddNote("page", 1, "<DIV>x</DIV>");
    Tree().FillTree(FALSE);
    ClickNote(1);
    ASSERT_TRUE(View());
    ClickSourceAt(SourceFind("</DIV>"));
    // The leading blank parts the key from the "x"; without it the word before the caret would be
    // "xsig", which is no template's key. The blank stays and the key alone is replaced.
    TypeText(" sig", true);
    PressKey(VK_DOWN, true);
    EXPECT_STREQ("<DIV>x Best regards</DIV>", View()->GetDocumentHTML());
}

namespace
{
// Counts information messages. A captureless lambda has to serve as the hook, so the counter
// cannot be a local; each test that uses it sets it to 0 first.
int g_informations = 0;

void PutTextOnClipboard(HWND hOwner, const char* pszText)
{
    ::OpenClipboard(hOwner);
    ::EmptyClipboard();
    // Null leaves the clipboard empty, which is how the tests produce the state in which Paste
    // must be disabled.
    if (pszText)
    {
        HGLOBAL hText = ::GlobalAlloc(GMEM_MOVEABLE, strlen(pszText) + 1);
        strcpy((char*)::GlobalLock(hText), pszText);
        ::GlobalUnlock(hText);
        ::SetClipboardData(CF_TEXT, hText);
    }
    ::CloseClipboard();
}

// Whether the command's update handler, as the idle update runs it, enables it.
bool Enabled(CCmdTarget* pTarget, UINT nID)
{
    // Stands in for a menu item and notes whether the handler enables it. It starts as disabled,
    // so a handler that never calls Enable counts as disabled, and so does a command nobody
    // handles, because OnCmdMsg then returns false.
    struct CProbe : CCmdUI
    {
        BOOL bEnabled = FALSE;
        void Enable(BOOL bOn) override { bEnabled = bOn; }
        void SetCheck(int) override {}
        void SetText(const char*) override {}
    } probe;
    probe.m_nID = nID;
    return pTarget->OnCmdMsg(nID, CN_UPDATE_COMMAND_UI, &probe, nullptr) && probe.bEnabled;
}
}

TEST_F(HtmlViewFrame, PasteSpecialAndCtrlVPasteTextCleanedAtOnceAsOneUndoableStep)
{
    AddNote("page", 1, "<DIV>one</DIV>");
    Tree().FillTree(FALSE);
    ClickNote(1);
    ASSERT_TRUE(View());
    PutTextOnClipboard(frame->GetSafeHwnd(), nullptr);
    // Gives the program time to notice the change of the clipboard before the command's state is
    // asked for.
    PumpFor(50);
    EXPECT_FALSE(Enabled(frame, 57639));
    PutTextOnClipboard(frame->GetSafeHwnd(), "<SPAN class=x onclick=y>two</SPAN>");
    EXPECT_TRUE(Enabled(frame, 57639));
    EXPECT_TRUE(Enabled(frame, 57636));
    EXPECT_TRUE(Enabled(frame, 57641));

    // The cleaned page as a store writes it.
    const char kCleaned[] = "<HTML>\r<HEAD></HEAD>\r<BODY>\r<DIV>one<SPAN>two</SPAN></DIV></BODY></HTML>";
    ClickSourceAt(SourceFind("</DIV>"));
    frame->SendMessage(WM_COMMAND, 57639);
    PumpFor(50);
    EXPECT_STREQ(kCleaned, View()->GetDocumentHTML());
    // Pasting and cleaning are two changes to the text, but one Ctrl+Z must lead back to the state
    // before the paste.
    PressKey('Z', true);
    EXPECT_STREQ("<DIV>one</DIV>", View()->GetDocumentHTML());

    Source().SetSel(SourceFind("</DIV>"), SourceFind("</DIV>"));
    PressKey('V', true);
    EXPECT_STREQ(kCleaned, View()->GetDocumentHTML());
    PressKey('Z', true);
    EXPECT_STREQ("<DIV>one</DIV>", View()->GetDocumentHTML());

    // Text that needs no cleaning goes in as it is, in place of the selection.
    PutTextOnClipboard(frame->GetSafeHwnd(), "1");
    ClickSourceAt(SourceFind("one"));
    PressKey(VK_RIGHT, false, true);
    PressKey(VK_RIGHT, false, true);
    PressKey(VK_RIGHT, false, true);
    PressKey(VK_INSERT, false, true);
    EXPECT_STREQ("<DIV>1</DIV>", View()->GetDocumentHTML());
}

TEST_F(HtmlViewFrame, BackgroundColorFromTheMenuBeforeAnyColourOpensThePickerFirst)
{
    AddNote("page", 1, "<DIV>page</DIV>");
    Tree().FillTree(FALSE);
    ClickNote(1);
    ASSERT_TRUE(View());
    ClickSourceAt(SourceFind("page"));
    int nOpened = 0;
    {
        DialogDriver driver([&](HWND hDlg) {
            nOpened++;
            ::SetDlgItemTextA(hDlg, 706, "0");
            ::SetDlgItemTextA(hDlg, 707, "0");
            ::SetDlgItemTextA(hDlg, 708, "255");
            ::PostMessageA(hDlg, WM_COMMAND, IDOK, 0);
        });
        frame->SendMessage(WM_COMMAND, 10005);
        PumpFor(200);
    }
    // With no colour chosen yet, the menu command needs the picker, and it must come up once, not
    // a second time when the colour is applied.
    EXPECT_EQ(1, nOpened);
    EXPECT_NE(-1, View()->GetDocumentHTML().Find("<BODY bgcolor=0000ff>")) << (const char*)View()->GetDocumentHTML();
}

TEST_F(HtmlViewFrame, FindAndReplaceWorkInTheSource)
{
    AddNote("page", 1, "<DIV>cat and cat</DIV>");
    Tree().FillTree(FALSE);
    ClickNote(1);
    ASSERT_TRUE(View());
    ClickSourceAt(0);
    g_informations = 0;
    CNoteTreeHooks::pfnShowInformation = [](const CString&) { g_informations++; };
    // The search starts at the caret, set to 0 above, and selects the match: "cat" from 5 to 8.
    // The replacement that follows works on this selection.
    Source().OnFindNext("cat", TRUE, FALSE, FALSE);
    long nStart = 0, nEnd = 0;
    Source().GetSel(nStart, nEnd);
    EXPECT_EQ(SourceFind("cat"), nStart);
    EXPECT_EQ(nStart + 3, nEnd);
    Source().OnReplaceSel("cat", TRUE, FALSE, FALSE, "dog");
    EXPECT_STREQ("<DIV>dog and cat</DIV>", View()->GetDocumentHTML());
    Source().OnReplaceAll("cat", "cow", FALSE, FALSE);
    // The word replaced first is no longer a match, so just the second one changes.
    EXPECT_STREQ("<DIV>dog and cow</DIV>", View()->GetDocumentHTML());
    EXPECT_EQ(1, g_informations);  // the end of the search series
}

TEST_F(HtmlViewFrame, FontWrapsTheSelectionInTheChosenFaceSizeColourAndEffects)
{
    auto saved = CHTMLEdView::pfnRunDialog;
    CHTMLEdView::pfnRunDialog = FillDialog;
    AddNote("page", 1, "<DIV>one two</DIV>");
    Tree().FillTree(FALSE);
    ClickNote(1);
    ASSERT_TRUE(View());
    EXPECT_TRUE(Enabled(frame, 32779));
    int nRuns = 0;
    g_fillDialog = [&](CDialog& dialog) {
        auto& font = static_cast<CFontDialog&>(dialog);
        strcpy(font.m_lf.lfFaceName, "Arial");
        font.m_lf.lfWeight = FW_BOLD;
        font.m_lf.lfItalic = TRUE;
        // The dialog gives the size in tenths of a point, so 140 is written as 14pt. The three
        // colour bytes 12, 34 and 56 come out in the same order as #123456.
        font.m_cf.iPointSize = 140;
        font.m_cf.rgbColors = RGB(0x12, 0x34, 0x56);
        nRuns++;
    };
    const long nTwo = SourceFind("two");
    Source().SetSel(nTwo, nTwo + 3);
    frame->SendMessage(WM_COMMAND, 32779);
    EXPECT_EQ(1, nRuns);
    EXPECT_STREQ("<DIV>one <FONT face=\"Arial\" color=#123456 style=\"FONT-SIZE: 14pt\"><B><I>two</I></B></FONT></DIV>",
                 View()->GetDocumentHTML());

    // Cancelled: nothing changes; in browse mode the command is grey and does nothing.
    CHTMLEdView::pfnRunDialog = [](CDialog&) { return (int)IDCANCEL; };
    frame->SendMessage(WM_COMMAND, 32779);
    // A cancelled dialog must not wrap the text a second time, which two closing FONT tags in a
    // row would show.
    EXPECT_EQ(-1, View()->GetDocumentHTML().Find("</FONT></FONT>"));
    View()->SetEditMode(FALSE);
    EXPECT_FALSE(Enabled(frame, 32779));
    CHTMLEdView::pfnRunDialog = FillDialog;
    frame->SendMessage(WM_COMMAND, 32779);
    // Still 1: the cancelled run used another function that does not count, and in browse mode the
    // command never reaches the dialog.
    EXPECT_EQ(1, nRuns);
    CHTMLEdView::pfnRunDialog = saved;
}

// A paste the note could not hold is refused with the note-text message, by the menu's
// rows and the keys alike; the source and its selection stay.
TEST_F(HtmlViewFrame, APasteLargerThanANoteHoldsIsRefusedWithAMessage)
{
    AddNote("page", 1, "<DIV>one</DIV>");
    Tree().FillTree(FALSE);
    ClickNote(1);
    ASSERT_TRUE(View());
    std::vector<std::string> warnings;
    // The hook is a plain function pointer, so its lambda may capture nothing. A static can be
    // used without capture and leads to the local list, which is valid while this test runs.
    static std::vector<std::string>* s_pWarnings;
    s_pWarnings = &warnings;
    auto savedWarning = CModelHooks::pfnShowWarning;
    CModelHooks::pfnShowWarning = [](const CString& strText) { s_pWarnings->push_back((const char*)strText); };
    // 256 shifted by 20 is 268,435,456 characters. The message expected below names 257.
    ASSERT_TRUE(PutClipboardText(frame->GetSafeHwnd(), size_t(256) << 20, 'x'));
    const long nOne = SourceFind("one");
    // The four ways to paste. A command of 0 means that the keys are pressed instead.
    const struct
    {
        const char* pszRoad;
        UINT nCommand;
        std::initializer_list<WORD> keys;
    } roads[] = {{"Paste", 57637, {}}, {"Paste Special", 57639, {}}, {"Ctrl+V", 0, {VK_CONTROL, 'V'}},
                 {"Shift+Insert", 0, {VK_SHIFT, VK_INSERT}}};
    for (const auto& road : roads)
    {
        warnings.clear();
        View()->SetFocus();
        Source().SetSel(nOne, nOne + 3);
        if (road.nCommand)
            frame->SendMessage(WM_COMMAND, road.nCommand);
        else
            PressKeys(road.keys);
        // Comparing the whole list also shows that each way warns exactly once, as it is emptied
        // before every round.
        EXPECT_EQ(std::vector<std::string>{PasteTooLargeMessage(257)}, warnings) << road.pszRoad;
        EXPECT_STREQ("<DIV>one</DIV>", View()->GetDocumentHTML()) << road.pszRoad;
        long nStart = 0, nEnd = 0;
        Source().GetSel(nStart, nEnd);
        EXPECT_EQ(nOne, nStart) << road.pszRoad;
        EXPECT_EQ(nOne + 3, nEnd) << road.pszRoad;
    }
    // Lets the huge block go, so that it does not stay in memory or turn up in a later paste.
    PutTextOnClipboard(frame->GetSafeHwnd(), nullptr);
    CModelHooks::pfnShowWarning = savedWarning;
}

namespace
{
// The HTML bar's checked format and alignment buttons, as the idle update leaves them.
std::string CheckedButtons(CMainFrame& frame)
{
    static const struct
    {
        UINT nID;
        const char* pszName;
    } buttons[] = {{32818, "Bold"},    {32822, "Italic"}, {32823, "Underline"}, {32830, "Bullets"},
                   {32835, "Numbers"}, {32826, "Left"},   {32809, "Center"},    {32827, "Right"}};
    // The checks are set by the update in idle time, so the messages have to run before the
    // buttons are read.
    PumpFor(50);
    // The names follow the table's order, joined by blanks, whatever the order in which the
    // formats were set: bold text in a centred block gives "Bold Center", and no checked button
    // gives an empty string.
    std::string s;
    for (const auto& button : buttons)
        if (frame.GetToolBar(99)->SendMessage(TB_ISBUTTONCHECKED, button.nID, 0))
            s += std::string(s.empty() ? "" : " ") + button.pszName;
    return s;
}
}

TEST_F(HtmlViewFrame, TheBarsChecksFollowTheCaretThroughTypingEditsUndoPasteAndNoteSwitches)
{
    const char kPage[] = "<DIV align=center><B>bold</B> plain</DIV><DIV align=right><I>lean</I> words</DIV>";
    AddNote("page", 1, kPage);
    AddNote("list", 1, "<UL><LI>an item long enough to hold the caret</LI></UL>");
    Tree().FillTree(FALSE);
    ClickNote(1);
    ASSERT_TRUE(View());
    ASSERT_STREQ(kPage, View()->GetDocumentHTML());
    ClickSourceAt(SourceFind("bold") + 2);
    EXPECT_EQ("Bold Center", CheckedButtons(*frame));
    TypeText("x", true);
    EXPECT_EQ("Bold Center", CheckedButtons(*frame));
    // Out of the bold text by keys ("ld</B>"), then a tag typed in front of the caret.
    for (int i = 0; i < 6; i++)
        PressKey(VK_RIGHT);
    // Two letters and the four characters of "</B>" make six steps. The caret then stands behind
    // the closing tag but still in the centred block.
    EXPECT_EQ("Center", CheckedButtons(*frame));
    TypeText("<U>", true);
    // The tag has no closing partner yet. The state is taken from the tags open before the caret,
    // so the button is checked at once.
    EXPECT_EQ("Underline Center", CheckedButtons(*frame));
    TypeText("y", true);
    EXPECT_EQ("Underline Center", CheckedButtons(*frame));
    EXPECT_STREQ("<DIV align=center><B>boxld</B><U>y plain</DIV><DIV align=right><I>lean</I> words</DIV>",
                 View()->GetDocumentHTML());
    // One undo takes the typed tag back.
    PressKey('Z', true);
    EXPECT_STREQ("<DIV align=center><B>boxld</B> plain</DIV><DIV align=right><I>lean</I> words</DIV>",
                 View()->GetDocumentHTML());
    EXPECT_EQ("Center", CheckedButtons(*frame));

    // A paste that ends the block: the caret is in a new one, not aligned.
    PutTextOnClipboard(frame->GetSafeHwnd(), "</DIV><DIV>");
    ClickSourceAt(SourceFind("words") + 2);
    EXPECT_EQ("Right", CheckedButtons(*frame));
    PressKey('V', true);
    EXPECT_NE(-1, SourceFind("wo</DIV><DIV>rds"));
    // The pasted text closes the right-aligned block and opens a plain one, and the caret is
    // behind it, so the alignment is gone.
    EXPECT_EQ("", CheckedButtons(*frame));

    // Bold at a caret in the italic text; Italic there then takes the italic off.
    ClickSourceAt(SourceFind("lean") + 2);
    EXPECT_EQ("Italic Right", CheckedButtons(*frame));
    ClickBarButton(*frame->GetToolBar(99), 32818);
    EXPECT_EQ("Bold Italic Right", CheckedButtons(*frame));
    ClickBarButton(*frame->GetToolBar(99), 32822);
    EXPECT_EQ(-1, SourceFind("<I>"));
    // Three characters is the length of "<B>", so the click goes between the empty pair that Bold
    // left at the caret.
    ClickSourceAt(SourceFind("<B></B>") + 3);
    EXPECT_EQ("Bold Right", CheckedButtons(*frame));

    // Another note shows its own state where its caret comes (the end of its list), and back.
    ClickNote(2);
    EXPECT_EQ("Bullets", CheckedButtons(*frame));
    ClickNote(1);
    EXPECT_EQ("", CheckedButtons(*frame));
}
