/*
 * Runs the note tree, its commands and the view switch in real windows, and checks that the tree
 * items, the note elements, their bodies and the shown view agree. A test usually changes the
 * elements first and then calls FillTree, which makes the items from them; only then can it select
 * notes and run commands. Typed text stays in the view until a selection change, a command or the
 * document stores it, so many tests type first and read the body afterwards. Text dialogs are
 * answered from a queue of typed texts, and an empty queue counts as Cancel. Tests that call
 * ResetToDefaults get the program's own dialogs and answer them with a DialogDriver.
 */
#include "support/NoteWindowFixture.h"
#include "app/ClipboardHelpers.h"
#include "editors/HTMLEdView.h"
#include "editors/SourceViewEx.h"
#include "editors/TextView.h"
#include "mainwnd/EmptyView.h"
#include "mainwnd/NoteViews.h"
#include "richtext/RTFView.h"
#include "framework/Dialog.h"
#include "framework/OleDataObject.h"
#include "framework/OleDataSource.h"
#include "mainwnd/NoteImages.h"
#include "mainwnd/NoteTreeHooks.h"
#include "resources/resource.h"
#include "support/DialogDriver.h"
#include "support/MemoryCanvas.h"
#include "support/TempFolder.h"
#include "framework/WinApp.h"

#include <functional>
#include <memory>
#include <string>

namespace
{

// Each test starts with four notes and four bodies: A with the sub-notes A1 and A2, and B beside
// A. A1 is plain text, while A and B open in the rich-text view.
class NoteTreeTest : public NoteWindowFixture
{
protected:
    void SetUp() override
    {
        NoteWindowFixture::SetUp();
        AddSampleNotes();
    }
    CString ViewText()
    {
        CString strText = NoteView() ? NoteView()->GetText() : CString("<no view>");
        // The plain-text view keeps its text in a Scintilla control, so for that view the text is
        // read from there instead.
        if (g_pActiveView && g_pActiveView->IsKindOf(RUNTIME_CLASS(CTextView)))
            static_cast<CTextView*>(g_pActiveView)->m_wndScintilla.GetText(strText);
        // A rich-text body ends with a paragraph break, which would otherwise have to stand in
        // every expected string.
        strText.TrimRight();
        return strText;
    }
};

// ---- FillTree ----

TEST_F(NoteTreeTest, FillTreeShowsEveryItemPropertyAndSelectsTheSelectedNote)
{
    // FillTree reads the properties when it makes the items, so they are all set before it. The
    // colours are decimal COLORREF values: 255 is pure red and 65280 (0x00FF00) pure green.
    m_pA->SetValue("icon", "7");
    m_pA->SetValue("color", "255");
    m_pA->SetValue("bk_color", "65280");
    // Bold and italic count by being present: they are added with an empty value and still show.
    m_pA->AddProperty("bold", "");
    m_pA->AddProperty("italic", "");
    m_pA->SetValue("checked", "true");
    m_pA->SetValue("expand", "true");
    // Three cases are told apart: "true" gives a ticked box, "false" an empty one, and a note
    // without the property has no box.
    m_pB->SetValue("checked", "false");
    m_pA1->SetValue("name", "with_underscore");
    m_pA1->AddProperty("selected", "true");
    XMLelement* pHidden = AddNote("Hidden", 2, kRtfA);
    pHidden->AddProperty("hide", "");
    // This note has no "hide" of its own. It is left out because its parent is hidden.
    AddNote("Below hidden", 2, kRtfA, pHidden);

    m_pTree->FillTree(FALSE);

    // Six notes exist, but the hidden one and the one below it get no item.
    EXPECT_EQ(4u, m_pTree->GetCount());
    HTREEITEM hA = ItemOf(m_pA);
    ASSERT_NE(nullptr, hA);
    int nImage = -1, nSelected = -1;
    m_pTree->GetItemImage(hA, nImage, nSelected);
    EXPECT_EQ(7, nImage);
    EXPECT_EQ(7, nSelected);
    EXPECT_EQ(255u, m_pTree->GetItemColor(hA));
    EXPECT_EQ(65280u, m_pTree->GetItemBkColor(hA));
    EXPECT_TRUE(m_pTree->GetItemBold(hA));
    EXPECT_TRUE(m_pTree->GetItemItalic(hA));
    EXPECT_FALSE(m_pTree->GetItemUnderline(hA));
    EXPECT_TRUE(m_pTree->GetCheck(hA));
    EXPECT_FALSE(m_pTree->GetCheck(ItemOf(m_pB)));
    EXPECT_EQ(0u, m_pTree->GetItemState(ItemOf(m_pA2), TVIS_STATEIMAGEMASK)) << "no \"checked\", no check box";
    EXPECT_TRUE(m_pTree->GetItemState(hA, TVIS_EXPANDED) & TVIS_EXPANDED);
    EXPECT_EQ(ItemOf(m_pA1), m_pTree->GetNextVisibleItem(hA)) << "expanded: the sub-note is shown";
    EXPECT_EQ(nullptr, ItemOf(pHidden));
    EXPECT_STREQ("with underscore", m_pTree->GetItemText(ItemOf(m_pA1)));
    // The underscore is replaced in the note itself too, not just in the text of the item.
    EXPECT_STREQ("with underscore", m_pA1->GetValue("name"));

    EXPECT_EQ(ItemOf(m_pA1), m_pTree->GetSelectedItem());
    EXPECT_EQ(m_pA1, Folder().m_pCurrentNote);
    ASSERT_TRUE(g_pActiveView && g_pActiveView->IsKindOf(RUNTIME_CLASS(CTextView)));
    EXPECT_STREQ("plain one", ViewText());

    Folder().m_bShowHidden = 1;
    m_pTree->FillTree(TRUE);
    EXPECT_EQ(6u, m_pTree->GetCount());
    EXPECT_EQ(ItemOf(m_pA1), m_pTree->GetSelectedItem()) << "the selected note is selected again after a refill";
}

TEST_F(NoteTreeTest, FillTreeWithoutSelectedNoteShowsTheEmptyViewAndForcesLaterSwitches)
{
    // No sample note carries "selected", so nothing is selected after the fill and mode 6, the
    // empty view, is shown.
    m_pTree->FillTree(FALSE);
    ASSERT_TRUE(g_pActiveView && g_pActiveView->IsKindOf(RUNTIME_CLASS(CEmptyView)));
    EXPECT_EQ(6, g_pSettings->m_iCurrentView);
    EXPECT_EQ(1, g_pSettings->m_bForceViewSwitch);
}

// The tree as the screen shows it after a real paint: pixels of the colour in the item's row.
int CountPaintedColour(CCheckedTreeCtrl& tree, HTREEITEM hItem, COLORREF clr)
{
    // RDW_UPDATENOW paints before the call returns; otherwise the pixels read below could be those
    // of the previous state.
    tree.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    CRect rcItem, rcClient;
    // TRUE gives the rectangle of the text alone. The loops run from its left edge to the right
    // edge of the client area, so the background beside the text counts too.
    tree.GetItemRect(hItem, &rcItem, TRUE);
    tree.GetClientRect(&rcClient);
    HDC hDC = ::GetDC(tree.GetSafeHwnd());
    int n = 0;
    for (int y = rcItem.top; y < rcItem.bottom; ++y)
        for (int x = rcItem.left; x < rcClient.right; ++x)
            if (::GetPixel(hDC, x, y) == clr)
                ++n;
    ::ReleaseDC(tree.GetSafeHwnd(), hDC);
    return n;
}

TEST_F(NoteTreeTest, ItemsArePaintedInTheirNotesColoursAndTheFolderBackground)
{
    const COLORREF kRed = RGB(255, 0, 0), kGreen = RGB(0, 255, 0), kFolderBack = RGB(10, 20, 30);
    m_pA->SetValue("name", "Coloured note");
    m_pA->SetValue("color", "255");
    m_pA->SetValue("bk_color", "65280");
    // The pixels are read from the window on the screen, so the frame has to be visible.
    m_pFrame->ShowWindow(SW_SHOW);
    m_pTree->FillTree(FALSE);
    HTREEITEM hA = ItemOf(m_pA), hB = ItemOf(m_pB);
    // Glyph edges can be blended with the background, so only a lower limit is checked for the
    // text colour.
    EXPECT_GT(CountPaintedColour(*m_pTree, hA, kRed), 10);
    EXPECT_GT(CountPaintedColour(*m_pTree, hA, kGreen), 50);
    EXPECT_EQ(0, CountPaintedColour(*m_pTree, hB, kRed));
    // The folder colour must not be there beforehand, or finding it later would prove nothing.
    EXPECT_EQ(0, CountPaintedColour(*m_pTree, hB, kFolderBack));

    // No refill follows: the new background has to show at the next paint, so it is not fixed when
    // the items are made.
    Folder().m_bDefaultBkColor = 0;
    Folder().m_clrBackground = kFolderBack;
    EXPECT_GT(CountPaintedColour(*m_pTree, hB, kFolderBack), 50) << "an item without its own background";
    EXPECT_GT(CountPaintedColour(*m_pTree, hA, kGreen), 50);

    Select(m_pA);
    EXPECT_EQ(0, CountPaintedColour(*m_pTree, hA, kGreen)) << "the selected item in the highlight colours";
    EXPECT_GT(CountPaintedColour(*m_pTree, hA, ::GetSysColor(COLOR_HIGHLIGHT)), 50);
}

// ---- the selection road ----

TEST_F(NoteTreeTest, SelectionStoresTheLeftNoteAndAppendsItToTheBackListOnce)
{
    m_pTree->FillTree(FALSE);
    Select(m_pA);
    ASSERT_TRUE(g_pActiveView->IsKindOf(RUNTIME_CLASS(CRTFView)));
    EXPECT_STREQ("Alpha text", ViewText());
    // Selects "Alpha", the five letters that "Gamma" replaces.
    NoteView()->SetSel(0, 5);
    NoteView()->SendMessage(EM_REPLACESEL, FALSE, (LPARAM) "Gamma");

    Select(m_pB);
    EXPECT_NE(-1, BodyOf(m_pA)->GetText().Find("Gamma text")) << BodyOf(m_pA)->GetText();
    // The stored position is the start and end of the selection. After the replacement the caret
    // stands behind the five letters of "Gamma".
    EXPECT_STREQ("5,5", m_pA->GetValue("curline"));
    EXPECT_STREQ("Beta text", ViewText());
    Select(m_pA);
    Select(m_pB);
    // Each change appends the note that was left: A, then B, then A again. The first selection
    // adds nothing because no note was selected before it.
    CNoteHistory& aBack = Folder().m_aBackNotes;
    ASSERT_EQ(3, aBack.GetSize());
    EXPECT_EQ(m_pA, aBack[0]);
    EXPECT_EQ(m_pB, aBack[1]);
    EXPECT_EQ(m_pA, aBack[2]);
    EXPECT_TRUE(m_doc->IsModified());
}

// Leaving a rich-text note for a plain-text one replaces the view: the left note
// is stored (with its position) before its view is destroyed.
TEST_F(NoteTreeTest, LeftNoteIsStoredBeforeTheSwitchDestroysItsView)
{
    m_pTree->FillTree(FALSE);
    Select(m_pA);
    ASSERT_TRUE(g_pActiveView->IsKindOf(RUNTIME_CLASS(CRTFView)));
    NoteView()->SetSel(0, 5);
    NoteView()->SendMessage(EM_REPLACESEL, FALSE, (LPARAM) "Kappa");

    // A1 is plain text, so the rich-text view with the unsaved edit is destroyed here. The text
    // must be in A's body before that happens.
    Select(m_pA1);
    ASSERT_TRUE(g_pActiveView->IsKindOf(RUNTIME_CLASS(CTextView)));
    EXPECT_NE(-1, BodyOf(m_pA)->GetText().Find("Kappa text")) << BodyOf(m_pA)->GetText();
    EXPECT_STREQ("5,5", m_pA->GetValue("curline"));
    EXPECT_STREQ("plain one", BodyOf(m_pA1)->GetText());
    ASSERT_EQ(1, Folder().m_aBackNotes.GetSize());
    EXPECT_EQ(m_pA, Folder().m_aBackNotes[0]);
}

TEST_F(NoteTreeTest, CurLineSevenPutsTheCaretAtSevenWithoutSelection)
{
    // A single number stands for both ends, in contrast to the "5,5" that is written when a note
    // is left.
    m_pB->SetValue("curline", "7");
    m_pTree->FillTree(FALSE);
    Select(m_pB);
    long nStart = -1, nEnd = -1;
    NoteView()->GetSel(nStart, nEnd);
    EXPECT_EQ(7, nStart);
    EXPECT_EQ(7, nEnd);
}

TEST_F(NoteTreeTest, LockedNoteKeepsItsBodyWhenLeftAndWhenTheDocumentStores)
{
    m_pB->SetValue("password", "secret");
    m_pTree->FillTree(FALSE);
    Select(m_pA);
    // No typed text is queued, so the password dialog counts as cancelled and the note is shown
    // locked.
    Select(m_pB);  // the dialog is cancelled
    EXPECT_EQ(1, s_nTextDialogs);
    EXPECT_STREQ(CNoteEditView::kLockedText, ViewText());
    EXPECT_FALSE(NoteView()->IsWindowEnabled());
    EXPECT_STREQ("false", m_pB->GetValue("save"));
    EXPECT_EQ(1, g_pSettings->m_bNoteLocked);

    // The view holds the locked notice instead of the note. Both ways of storing, by the document
    // and by leaving the note, must keep that notice out of the body.
    m_doc->StoreActiveViewContent();
    EXPECT_STREQ(kRtfB, BodyOf(m_pB)->GetText());
    Select(m_pA);
    EXPECT_STREQ(kRtfB, BodyOf(m_pB)->GetText());

    s_typedTexts.push_back("secret");
    Select(m_pB);
    EXPECT_STREQ("Beta text", ViewText());
    EXPECT_STREQ("true", m_pB->GetValue("save"));
    EXPECT_EQ(0, g_pSettings->m_bNoteLocked);
}

TEST_F(NoteTreeTest, NoteWithoutPasswordElementOpensWithoutAsking)
{
    // The property is missing altogether here, which must work like an empty password.
    m_pB->RemoveProperty("password");
    m_pTree->FillTree(FALSE);
    Select(m_pB);
    EXPECT_EQ(0, s_nTextDialogs);
    EXPECT_STREQ("Beta text", ViewText());
}

TEST_F(NoteTreeTest, NoteOfNoViewTypeOrWithoutBodyLosesNothing)
{
    // Two notes that cannot be shown normally: no view belongs to type 9, and the "content" of the
    // other one leads to no body.
    XMLelement* pOdd = AddNote("Odd", 2, "odd body");
    pOdd->SetValue("type", "9");
    XMLelement* pBodiless = AddNote("No body", 2, kRtfA);
    pBodiless->SetValue("content", "12345");
    m_pTree->FillTree(FALSE);

    Select(m_pA);
    Select(pOdd);
    EXPECT_TRUE(g_pActiveView->IsKindOf(RUNTIME_CLASS(CEmptyView)));
    // B is shown in between, so that moving on to the note without a body has a proper note to
    // store.
    Select(m_pB);
    Select(pBodiless);
    // The type still decides the view: type 2 gives the rich-text view, but it is empty and
    // disabled as there is no body to edit.
    ASSERT_TRUE(g_pActiveView->IsKindOf(RUNTIME_CLASS(CRTFView)));
    EXPECT_FALSE(NoteView()->IsWindowEnabled());
    EXPECT_STREQ("", ViewText());
    // Leaving the note without a body also stores, and that must not write its empty text into the
    // body of another note.
    Select(m_pA);
    m_doc->StoreActiveViewContent();

    EXPECT_STREQ("odd body", BodyOf(pOdd)->GetText());
    EXPECT_STREQ("9", pOdd->GetValue("type"));
    EXPECT_NE(-1, BodyOf(m_pB)->GetText().Find("Beta text"));
}

// Scrolling keeps the position in the folder; a command's refill keeps it, a refill
// after loading shows the folder's own.
TEST_F(NoteTreeTest, ScrollPositionsLiveInTheFolderAcrossRefills)
{
    // Enough notes to make the tree taller than its window, so that two pages of scrolling have
    // somewhere to go.
    for (int i = 0; i < 80; ++i)
        AddNote(CString("Filler ") + CString(std::to_string(i).c_str()), 2, kRtfA);
    m_pTree->FillTree(FALSE);
    ASSERT_EQ(0, m_pTree->GetScrollPos(SB_VERT));

    m_pTree->SendMessage(WM_VSCROLL, SB_PAGEDOWN);
    m_pTree->SendMessage(WM_VSCROLL, SB_PAGEDOWN);
    int nScrolled = m_pTree->GetScrollPos(SB_VERT);
    ASSERT_GT(nScrolled, 0);
    EXPECT_EQ(nScrolled, Folder().m_nVScrollPos);

    Folder().m_nVScrollPos = 0;  // a stale value: the refill of a command reads the bar first
    m_pTree->FillTree(TRUE);
    EXPECT_EQ(nScrolled, Folder().m_nVScrollPos);
    EXPECT_EQ(nScrolled, m_pTree->GetScrollPos(SB_VERT));

    Folder().m_nVScrollPos = 3;  // as a loaded folder holds it
    m_pTree->FillTree(FALSE);
    // A tree's vertical scroll position counts items, so 3 means that three items lie above the
    // first one shown.
    EXPECT_EQ(3, m_pTree->GetScrollPos(SB_VERT));
}

TEST_F(NoteTreeTest, StandardIconsShowFiveForNotesWithSubnotesAndZeroOtherwise)
{
    // Both notes get an icon of their own to show that the standard icons take precedence over it.
    m_pA->SetValue("icon", "7");
    m_pB->SetValue("icon", "9");
    m_settings->m_bStandartTreeIcon = 1;
    m_pTree->FillTree(FALSE);
    // A has sub-notes and shows image 5; A1 and B have none and show image 0.
    const struct { XMLelement* pNote; int nImage; } rows[] = { { m_pA, 5 }, { m_pA1, 0 }, { m_pB, 0 } };
    for (const auto& row : rows) {
        int nImage = -1, nSelected = -1;
        m_pTree->GetItemImage(ItemOf(row.pNote), nImage, nSelected);
        EXPECT_EQ(row.nImage, nImage) << row.pNote->GetValue("name");
        EXPECT_EQ(row.nImage, nSelected) << row.pNote->GetValue("name");
    }
}

// ---- the view switch ----

TEST_F(NoteTreeTest, SwitchViewCreatesTheViewOfEveryModeAndIgnoresOtherNumbers)
{
    // Modes are note type numbers, except 6, which is the empty view. It stands last because the
    // check of the other numbers expects it to be still shown.
    static const struct
    {
        int nMode;
        CRuntimeClass* pClass;
    } kModes[] = {
        {0, RUNTIME_CLASS(CTextView)}, {1, RUNTIME_CLASS(CHTMLEdView)}, {2, RUNTIME_CLASS(CRTFView)},
        {5, RUNTIME_CLASS(CSourceViewEx)}, {6, RUNTIME_CLASS(CEmptyView)},
    };
    for (const auto& mode : kModes)
    {
        m_pTree->SwitchView(mode.nMode);
        ASSERT_TRUE(g_pActiveView != nullptr);
        EXPECT_EQ(mode.pClass, g_pActiveView->GetRuntimeClass()) << mode.nMode;
        EXPECT_EQ(g_pActiveView, m_pFrame->GetActiveView());
        // A frame window finds the view it has to lay out by this child id, so each new view must
        // take it over from the one before.
        EXPECT_EQ((LONG_PTR)AFX_IDW_PANE_FIRST, ::GetWindowLongPtrA(g_pActiveView->GetSafeHwnd(), GWLP_ID));
        EXPECT_EQ(mode.nMode, g_pSettings->m_iCurrentView);
        EXPECT_EQ(1, ::GetWindow(m_pFrame->GetSafeHwnd(), GW_CHILD) ? 1 : 0);
    }
    CView* pShown = g_pActiveView;
    // A number without a view must keep both the shown view and the recorded mode.
    for (int nBad : {-1, 3, 4, 7, 100})
    {
        m_pTree->SwitchView(nBad);
        EXPECT_EQ(pShown, g_pActiveView) << nBad;
        EXPECT_EQ(6, g_pSettings->m_iCurrentView);
    }
}

// ---- commands ----

TEST_F(NoteTreeTest, NewSubnoteIsNamedByItsLabelEditAndNamesTheNextNote)
{
    m_pTree->FillTree(FALSE);
    Select(m_pB);
    int nBodies = (int)Folder().m_aBodies.GetSize();
    m_pTree->AddSubnote();
    XMLelement* pNew = m_pTree->GetSelectedNote();
    ASSERT_NE(nullptr, pNew);
    // The two sides are equal only if the new note is the folder's current one. Otherwise the
    // right side is null and the check fails.
    EXPECT_EQ(m_pB, Folder().m_pCurrentNote == pNew ? m_pB : nullptr);
    EXPECT_STREQ("2", pNew->GetValue("type"));
    EXPECT_STREQ("3", pNew->GetValue("icon"));
    EXPECT_EQ(nBodies + 1, Folder().m_aBodies.GetSize());
    CWnd* pEdit = reinterpret_cast<CWnd*>(m_pTree->GetEditControl());
    ASSERT_NE(nullptr, pEdit);
    pEdit->SetWindowText("a<b>");
    // FALSE ends the label edit and keeps its text; TRUE would cancel it.
    m_pTree->SendMessage(TVM_ENDEDITLABELNOW, FALSE);
    // Angle brackets are turned into square ones, in the note, in the item and in the name
    // remembered for the next new note.
    EXPECT_STREQ("a[b]", pNew->GetValue("name"));
    EXPECT_STREQ("a[b]", m_pTree->GetItemText(m_pTree->GetSelectedItem()));
    EXPECT_STREQ("a[b]", m_pTree->m_strNewItemText);
}

TEST_F(NoteTreeTest, CommandsStoreTheViewBeforeTheyChangeTheFolder)
{
    m_pTree->FillTree(FALSE);
    Select(m_pA);
    NoteView()->SetSel(0, 5);
    NoteView()->SendMessage(EM_REPLACESEL, FALSE, (LPARAM) "Delta");
    // The command refills the tree. Text that was not stored before it would be lost when the note
    // is loaded again.
    m_pTree->DeleteSubnotes();
    EXPECT_NE(-1, BodyOf(m_pA)->GetText().Find("Delta text")) << "stored before the refill";

    Select(m_pB);
    NoteView()->SetSel(0, 4);
    NoteView()->SendMessage(EM_REPLACESEL, FALSE, (LPARAM) "Zeta");
    m_pTree->ToggleReadOnly();
    EXPECT_NE(-1, BodyOf(m_pB)->GetText().Find("Zeta text"));
    EXPECT_STREQ("true", m_pB->GetValue("readonly"));
    EXPECT_TRUE(NoteView()->IsReadOnly());
}

// Every command that changes the folder or refills has the view store the shown
// note first: text typed just before the command is in the note's body after it.
TEST_F(NoteTreeTest, EveryChangingCommandStoresTheShownNoteFirst)
{
    // A local pointer that the lambdas below copy. The member m_pA is reached through the fixture
    // and so read when the row runs.
    CMyCheckedTreeCtrl* pTree = m_pTree.get();
    // Each row also supplies the answers its dialogs need. The read-only flag is switched twice so
    // that later rows can still type. Converting stands last because it makes B plain text, while
    // each round needs the rich-text view.
    const struct { const char* name; std::function<void()> run; } rows[] = {
        { "new subnote", [=] { pTree->AddSubnote(); } },
        { "new note after", [=] { pTree->AddNoteAfter(); } },
        { "new note before", [=] { pTree->AddNoteBefore(); } },
        { "new note from selection", [=] { pTree->AddNoteFromSelection(); } },
        { "delete subnotes", [=] { pTree->DeleteSubnotes(); } },
        { "description", [=] { s_typedTexts.push_back("about it"); pTree->EditDescription(); } },
        { "view password", [=] { s_typedTexts.push_back(""); pTree->SetViewPassword(); } },
        { "read only", [=] { pTree->ToggleReadOnly(); pTree->ToggleReadOnly(); } },
        { "name from date", [=] { pTree->SetNameToCurrentDate(); } },
        { "name from date and time", [=] { pTree->SetNameToCurrentDateTime(); } },
        { "name from time", [=] { pTree->SetNameToCurrentTime(); } },
        { "name from clipboard", [=] {
              CopyTextToClipboard("Clipped", pTree->GetSafeHwnd());
              pTree->SetNameFromClipboard();
          } },
        { "name from selection", [=] { pTree->SetNameFromSelection(); } },
        { "drop a copy", [=] {
              COleDataSource* pSource = CTreeDropTarget::NewDragData(*pTree);
              COleDataObject data;
              // FALSE leaves the release to the explicit call after the drop, so the data is
              // released once.
              data.Attach(pSource, FALSE);
              // No drag passes over the tree before this drop, so the target item is set by hand.
              pTree->m_dropTarget.m_hTarget = ItemOf(m_pA);
              pTree->m_dropTarget.OnDrop(pTree, &data, DROPEFFECT_COPY, CPoint(-1, -1));
              pSource->Release();
          } },
        { "convert", [=] { s_nChosenType = 0; pTree->ConvertNoteType(); } },
    };
    m_pTree->FillTree(FALSE);
    for (const auto& row : rows) {
        Select(m_pA);
        // B is not shown at this point, so its body can be reset. Without that, "Omega text" from
        // an earlier row would already be there.
        BodyOf(m_pB)->SetText(kRtfB);
        Select(m_pB);
        ASSERT_TRUE(g_pActiveView && g_pActiveView->IsKindOf(RUNTIME_CLASS(CRTFView))) << row.name;
        NoteView()->SetSel(0, 4);
        NoteView()->SendMessage(EM_REPLACESEL, FALSE, (LPARAM) "Omega");
        // Selects the typed word again, since two of the commands take their name or text from the
        // selection.
        NoteView()->SetSel(0, 5);
        row.run();
        EXPECT_NE(-1, BodyOf(m_pB)->GetText().Find("Omega text")) << row.name;
    }
}

// A click flips "checked" from 32 to 22 pixels left of the item's text; on the text
// nothing changes, and a note without "checked" has no box to click.
TEST_F(NoteTreeTest, ClickLeftOfTheTextFlipsTheCheckBox)
{
    m_pB->SetValue("checked", "false");
    m_pTree->FillTree(FALSE);
    m_pFrame->ShowWindow(SW_SHOW);
    m_pFrame->UpdateWindow();
    // Imitates a click through the real cursor position. The distance is counted to the left of
    // the text, so -5 is a point inside the text.
    auto click = [&](XMLelement* pNote, int nLeftOfText) {
        CRect rcText;
        m_pTree->GetItemRect(ItemOf(pNote), &rcText, TRUE);
        CPoint pt(rcText.left - nLeftOfText, rcText.CenterPoint().y);
        m_pTree->ClientToScreen(&pt);
        ::SetCursorPos(pt.x, pt.y);
        // NM_CLICK reads the position of the message being handled
        NMHDR hdr = { m_pTree->GetSafeHwnd(), (UINT_PTR)m_pTree->GetDlgCtrlID(), (UINT)NM_CLICK };
        // A message keeps the cursor position of the moment it was posted. An empty message is
        // posted after the cursor has moved and then taken from the queue, so that the handler
        // finds the new position.
        MSG msg;
        ::PostMessageA(m_pTree->GetSafeHwnd(), WM_NULL, 0, 0);
        while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
            ::DispatchMessageA(&msg);
        // The notification goes to the parent window, where a tree control sends it on a real
        // click.
        m_pTree->GetParent()->SendMessage(WM_NOTIFY, hdr.idFrom, (LPARAM)&hdr);
        while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))  // the toggle comes after the click
            ::DispatchMessageA(&msg);
    };
    // The rows build on each other, starting from "false". 25 flips to "true", 22 back to "false"
    // and 32 to "true" again, so both ends belong to the range. 33 and 21 lie one pixel outside
    // and change nothing.
    const struct { int nLeft; const char* expected; } rows[] = {
        { 25, "true" }, { 0, "true" }, { -5, "true" }, { 22, "false" }, { 32, "true" }, { 33, "true" }, { 21, "true" },
    };
    for (const auto& row : rows) {
        click(m_pB, row.nLeft);
        EXPECT_STREQ(row.expected, m_pB->GetValue("checked")) << row.nLeft;
        EXPECT_EQ(CString(row.expected) == "true", !!m_pTree->GetCheck(ItemOf(m_pB))) << row.nLeft;
    }
    // A has no "checked", and a click at the place of the box must not create it.
    click(m_pA, 25);
    EXPECT_FALSE(m_pA->HasProperty("checked"));
}

TEST_F(NoteTreeTest, DeletingNotesDeletesTheBodiesOfTheirWholeSubtree)
{
    AddNote("A2a", 2, kRtfA, m_pA2);
    m_pTree->FillTree(FALSE);
    // Five bodies: the four samples and A2a, which lies two levels below A and so tests that
    // deletion goes through the whole subtree.
    ASSERT_EQ(5, Folder().m_aBodies.GetSize());
    Select(m_pA);
    m_pTree->DeleteSubnotes();
    EXPECT_EQ(2, Folder().m_aBodies.GetSize()) << "A1, A2 and A2a are gone with their bodies";
    EXPECT_FALSE(m_pA->HasChildNote());

    Select(m_pB);
    m_pTree->DeleteSelectedNote();
    // Only A and its body are left, after its sub-notes were deleted above.
    EXPECT_EQ(1, Folder().m_aBodies.GetSize());
    EXPECT_EQ(1, Folder().GetElements().GetSize());
}

TEST_F(NoteTreeTest, ConvertCarriesTheStoredTextAndRefusesALockedNote)
{
    m_pTree->FillTree(FALSE);
    Select(m_pA);
    NoteView()->SetSel(0, 5);
    NoteView()->SendMessage(EM_REPLACESEL, FALSE, (LPARAM) "Omega");
    // Type 0 is plain text. The body changes its kind with the note, and the text typed just
    // before comes along without its rich-text codes.
    s_nChosenType = 0;
    m_pTree->ConvertNoteType();
    EXPECT_STREQ("0", m_pA->GetValue("type"));
    EXPECT_EQ(0, BodyOf(m_pA)->m_nKind);
    EXPECT_STREQ("Omega text", BodyOf(m_pA)->GetText().TrimRight());
    ASSERT_TRUE(g_pActiveView->IsKindOf(RUNTIME_CLASS(CTextView)));
    EXPECT_STREQ("Omega text", ViewText());
    // The number of bodies is as before, so the old rich-text body does not stay behind beside the
    // new one.
    EXPECT_EQ(4, Folder().m_aBodies.GetSize());

    m_pB->SetValue("password", "secret");
    Select(m_pB);  // locked: the dialog is cancelled
    s_nChosenType = 0;
    m_pTree->ConvertNoteType();
    // The refusal shows one message, and the note keeps its type and its body.
    EXPECT_EQ(1u, s_messages.size());
    EXPECT_STREQ("2", m_pB->GetValue("type"));
    EXPECT_STREQ(kRtfB, BodyOf(m_pB)->GetText());
}

TEST_F(NoteTreeTest, DescriptionAndPasswordComeFromTheTextDialog)
{
    m_pTree->FillTree(FALSE);
    Select(m_pA);
    s_typedTexts.push_back("about A");
    m_pTree->EditDescription();
    EXPECT_STREQ("about A", m_pA->GetValue("description"));
    // The queue is empty again, so this dialog is cancelled and the description must stay as it
    // is.
    m_pTree->EditDescription();  // cancelled
    EXPECT_STREQ("about A", m_pA->GetValue("description"));

    s_typedTexts.push_back("pw");
    m_pTree->SetViewPassword();
    EXPECT_STREQ("pw", m_pA->GetValue("password"));
    // The password also goes to the sub-notes of the selected note.
    EXPECT_STREQ("pw", m_pA1->GetValue("password"));
    EXPECT_STREQ("pw", Folder().m_strViewPassword);
    EXPECT_STREQ("Alpha text", ViewText()) << "the folder knows the password now";
}
}

namespace
{
void PumpMessages()
{
    MSG msg;
    // Handles what is in the queue and returns when it is empty, without waiting for more.
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
    {
        // The framework sees each message first, as in its own message loop, and one that it has
        // handled is not dispatched again.
        if (AfxGetApp() && AfxGetApp()->PreTranslateMessage(&msg))
            continue;
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
    }
}

TEST_F(NoteTreeTest, TypingIntoTheLabelEditAndReturnRenamesTheNewNote)
{
    // A dialog template in memory without controls. The three zero words after the header mean no
    // menu, the standard window class and no title.
    struct
    {
        DLGTEMPLATE dlg;
        WORD menu, cls, title;
    } tmpl = {};
    tmpl.dlg.style = WS_CHILD | WS_VISIBLE | DS_CONTROL;
    tmpl.dlg.cx = 150;
    tmpl.dlg.cy = 200;
    // A dialog takes Return as a key of its own. The tree is put into one to show that Return
    // still reaches the label edit and ends it.
    CDialog pane;
    ASSERT_TRUE(pane.CreateIndirect(&tmpl.dlg, m_pFrame));
    ::SetParent(m_pTree->GetSafeHwnd(), pane.GetSafeHwnd());
    m_pTree->FillTree(FALSE);
    Select(m_pB);
    m_pTree->AddNoteAfter();
    XMLelement* pNew = m_pTree->GetSelectedNote();
    ASSERT_NE(nullptr, pNew);
    HWND hEdit = (HWND)m_pTree->SendMessage(TVM_GETEDITCONTROL);
    ASSERT_NE(nullptr, hEdit);
    ::SendMessageA(hEdit, EM_SETSEL, 0, -1);
    // The old name was selected as a whole, so the first character replaces it. The keys are only
    // posted here and take effect when the messages are pumped.
    for (const char* p = "Second"; *p; ++p)
        ::PostMessageA(hEdit, WM_CHAR, (BYTE)*p, 1);
    ::PostMessageA(hEdit, WM_KEYDOWN, VK_RETURN, 1);
    PumpMessages();
    EXPECT_EQ(nullptr, (HWND)m_pTree->SendMessage(TVM_GETEDITCONTROL));
    EXPECT_STREQ("Second", pNew->GetValue("name"));
    EXPECT_STREQ("Second", m_pTree->GetItemText(ItemOf(pNew)));
}
}

namespace
{
TEST_F(NoteTreeTest, RefillDuringALabelEditLeavesNameAndItemsWhole)
{
    m_pTree->FillTree(FALSE);
    Select(m_pB);
    m_pTree->RenameNote();
    HWND hEdit = (HWND)m_pTree->SendMessage(TVM_GETEDITCONTROL);
    ASSERT_NE(nullptr, hEdit);
    // The refill comes while the label edit is open, and it replaces the item being edited.
    m_pTree->FillTree(TRUE);
    ::PostMessageA(hEdit, WM_CHAR, 'x', 1);
    ::PostMessageA(hEdit, WM_KEYDOWN, VK_RETURN, 1);
    PumpMessages();
    // The keys posted after the refill must not reach the name, and the four items must be there
    // once each.
    EXPECT_STREQ("B", m_pB->GetValue("name"));
    EXPECT_EQ(4u, m_pTree->GetCount());
}
}

namespace
{
// Answers the next dialog box: its caption and the style of its edit are kept, the
// text is typed and the button pressed.
struct TypedAnswer
{
    CString strCaption;
    DWORD dwEditStyle = 0;
};

std::unique_ptr<DialogDriver> AnswerTextDialog(TypedAnswer& answer, const char* pszTyped, int nButton)
{
    // The driver keeps a reference to answer and the pointer to the text, so both must live at
    // least as long as the driver.
    return std::unique_ptr<DialogDriver>(new DialogDriver([&answer, pszTyped, nButton](HWND hDlg) {
        char szCaption[256] = {};
        ::GetWindowTextA(hDlg, szCaption, sizeof szCaption);
        answer.strCaption = szCaption;
        answer.dwEditStyle = (DWORD)::GetWindowLongA(::GetDlgItem(hDlg, IDC_INPUT_EDIT), GWL_STYLE);
        ::SetDlgItemTextA(hDlg, IDC_INPUT_EDIT, pszTyped);
        // The click comes last because it ends the dialog, and the caption and edit style have to
        // be read before that.
        ClickButton(hDlg, nButton);
    }));
}

TEST_F(NoteTreeTest, PasswordDialogOpensANoteWithItsPasswordAndLocksItWithAnother)
{
    CNoteTreeHooks::ResetToDefaults();  // the program's own dialogs
    m_pB->SetValue("password", "secret");
    m_pA2->SetValue("password", "other");
    m_pTree->FillTree(FALSE);
    Select(m_pA);

    TypedAnswer answer;
    {
        // The driver has to exist before the selection: the dialog opens inside Select, which goes
        // on only after the dialog is closed.
        auto driver = AnswerTextDialog(answer, "secret", IDOK);
        Select(m_pB);
        EXPECT_TRUE(DialogDriver::Acted());
    }
    EXPECT_STREQ("Enter a password (empty string if no password)", answer.strCaption);
    EXPECT_TRUE(answer.dwEditStyle & ES_PASSWORD);
    EXPECT_STREQ("Beta text", ViewText());
    EXPECT_STREQ("true", m_pB->GetValue("save"));

    {
        // A2 has the password "other", so a wrong text confirmed with OK locks the note just as
        // Cancel does.
        auto driver = AnswerTextDialog(answer, "wrong", IDOK);
        Select(m_pA2);
        EXPECT_TRUE(DialogDriver::Acted());
    }
    EXPECT_STREQ(CNoteEditView::kLockedText, ViewText());
    EXPECT_STREQ("false", m_pA2->GetValue("save"));
    EXPECT_EQ(1, g_pSettings->m_bNoteLocked);
    m_doc->StoreActiveViewContent();
    EXPECT_STREQ(kRtfB, BodyOf(m_pA2)->GetText()) << "the locked body is kept";

    {
        // The right password is in the edit, but Cancel must discard it. The dialog appears again
        // for B because "wrong" has been typed since B was opened.
        auto driver = AnswerTextDialog(answer, "secret", IDCANCEL);
        Select(m_pB);
        EXPECT_TRUE(DialogDriver::Acted()) << "the folder remembers the last typed password, not this note's";
    }
    EXPECT_STREQ(CNoteEditView::kLockedText, ViewText());
}

TEST_F(NoteTreeTest, NoteTypeDialogGivesTheChosenTypeAndCanMakeItTheDefault)
{
    CNoteTreeHooks::ResetToDefaults();
    // With a default type set, the dialog would not appear.
    g_pSettings->bSetDef = 0;
    m_pTree->FillTree(FALSE);
    Select(m_pB);
    {
        DialogDriver driver([](HWND hDlg) {
            HWND hList = ::GetDlgItem(hDlg, IDC_VIEW_TYPE_LIST);
            EXPECT_EQ(2, (int)::SendMessageA(hList, LB_GETCURSEL, 0, 0)) << "rich text when it opens";
            ::SendMessageA(hList, LB_SETCURSEL, 0, 0);
            ::SendMessageA(::GetDlgItem(hDlg, IDC_SET_AS_DEFAULT), BM_SETCHECK, BST_CHECKED, 0);
            ClickButton(hDlg, IDOK);
        });
        m_pTree->AddNoteAfter();
        EXPECT_TRUE(DialogDriver::Acted());
    }
    XMLelement* pNew = m_pTree->GetSelectedNote();
    ASSERT_NE(m_pB, pNew);
    EXPECT_STREQ("0", pNew->GetValue("type"));
    EXPECT_EQ(1, g_pSettings->bSetDef);
    EXPECT_EQ(0, g_pSettings->iDefType);
    // TRUE cancels the label edit that the new note has opened, so that it is closed before the
    // next command.
    m_pTree->SendMessage(TVM_ENDEDITLABELNOW, TRUE);

    m_pTree->AddNoteAfter();  // no dialog now: the default type
    EXPECT_STREQ("0", m_pTree->GetSelectedNote()->GetValue("type"));
    m_pTree->SendMessage(TVM_ENDEDITLABELNOW, TRUE);

    int nBodies = (int)Folder().m_aBodies.GetSize();
    {
        DialogDriver driver([](HWND hDlg) { ClickButton(hDlg, IDCANCEL); });
        // The first dialog made its type the default. That has to be taken back here, or the
        // command would create a note without asking.
        g_pSettings->bSetDef = 0;
        m_pTree->AddSubnote();
        EXPECT_TRUE(DialogDriver::Acted());
    }
    EXPECT_EQ(nBodies, Folder().m_aBodies.GetSize()) << "Cancel creates nothing";
}

TEST_F(NoteTreeTest, NoteIconsAreTheBuiltInStripThenTheIconFilesInNameOrder)
{
    CString strIcons = m_app->GetProgramFolder() + "Icons\\";
    ::CreateDirectoryA(strIcons, nullptr);
    // The source folder comes without a drive letter, so one is put before it to make a Windows
    // path.
    std::string strSource = std::string("Z:") + VELMORA_SOURCE_DIR + "/resources/";
    std::string strOk = TempFolder::ReadFile(strSource + "OK.ico");
    std::string strCancel = TempFolder::ReadFile(strSource + "Cancel.ico");
    ASSERT_FALSE(strOk.empty());
    // "b.ico" is written before "a.ico", so the order in which the files are created differs from
    // the order of their names.
    TempFolder::WriteFile((const char*)(strIcons + "b.ico"), strOk);
    TempFolder::WriteFile((const char*)(strIcons + "a.ico"), strCancel);
    TempFolder::WriteFile((const char*)(strIcons + "c.ico"), "not an icon");
    TempFolder::WriteFile((const char*)(strIcons + "d.ICO"), strOk);
    // The colour is written before the image lists are set up, since it has to be found in the
    // settings at that point.
    m_app->WriteSettingInt("Settings", "treeBckColor", (int)RGB(12, 34, 56));

    m_pTree->SetupImageLists();
    // The images are already loaded, so the files can go before the checks. The folder can be
    // removed only once it is empty.
    for (const char* pszFile : { "a.ico", "b.ico", "c.ico", "d.ICO" })
        ::DeleteFileA(strIcons + pszFile);
    ::RemoveDirectoryA(strIcons);

    // Four files lie in the folder, but only two images are added to the 623 built-in ones.
    EXPECT_EQ(623 + 2, ImageList_GetImageCount(g_imgNoteIcons.GetSafeHandle()));
    EXPECT_EQ(g_imgNoteIcons.GetSafeHandle(), m_pTree->GetImageList(TVSIL_NORMAL)->GetSafeHandle());
    // The canvas starts white, so the tree colour at the corner can only come from the drawn
    // image.
    MemoryCanvas canvas(16, 16, RGB(255, 255, 255));
    ImageList_Draw(g_imgNoteIcons.GetSafeHandle(), 0, canvas.Dc(), 0, 0, ILD_NORMAL);
    EXPECT_EQ(RGB(12, 34, 56), canvas.Pixel(0, 0)) << "the key colour is replaced by the tree background";
    EXPECT_EQ(3, ImageList_GetImageCount(m_pTree->m_imgState.GetSafeHandle()));
}
}
