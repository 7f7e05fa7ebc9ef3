/*
 * Drops notes of the tree onto other notes, onto an empty place and onto themselves, and checks
 * the outcome in the folder's notes and bodies. Most tests call the drop target directly: DropOwn
 * selects a note and has the drag data made, and Drop takes it through enter, over and drop on the
 * test's own thread. The last test instead sends mouse input from a second thread while the test
 * thread handles messages. Positions come from the tree's items, so the tree has to be filled, and
 * the parents expanded, before a note can be a target.
 */
#include "support/NoteWindowFixture.h"
#include "framework/OleDataObject.h"
#include "framework/OleDataSource.h"
#include "support/RealInput.h"

#include <atomic>
#include <string>
#include <thread>

namespace
{

// Notes A (A1, A2) and B, B with every kind of property a move or copy must keep.
class NoteTreeDragTest : public NoteWindowFixture
{
protected:
    void SetUp() override
    {
        NoteWindowFixture::SetUp();
        AddSampleNotes();
        // Gives B a sub-note, so that moves and copies of B are checked on a subtree and not on a
        // single note.
        AddNote("B1", 0, "plain below", m_pB);
        const char* const kProperties[][2] = {
            { "description", "about B" }, { "color", "255" }, { "bk_color", "65280" }, { "bold", "true" },
            { "checked", "true" }, { "password", "secret" }, { "readonly", "true" }, { "attcount", "1" },
            { "attachment0", "plan.txt" }, { "attdatecreate0", "2008/01/02 03:04:05" }, { "icon", "17" },
        };
        for (const auto& property : kProperties)
            m_pB->SetValue(property[0], property[1]);
        m_pTree->FillTree(FALSE);
        // A tree control gives no rectangle for an item under a collapsed parent, so A must be
        // open before A1 or A2 can be aimed at.
        m_pTree->SendMessage(TVM_EXPAND, TVE_EXPAND, (LPARAM)ItemOf(m_pA));
    }

    // Every property but the body key and the selection, in order.
    static std::string Properties(const XMLelement* pNote)
    {
        std::string s;
        pNote->m_properties.ForEach([&s](const CString& strName, const CString& strValue, int) {
            // The open state is left out too. A copy has a body key of its own, so comparing that
            // here would make each copy look different.
            if (strName != "content" && strName != "selected" && strName != "expand")
                s += std::string(strName) + "=" + (const char*)strValue + ";";
        });
        return s;
    }
    // Children that are not notes are passed over; the result is null when there is no sub-note.
    static XMLelement* LastSubnote(XMLelement* pNote)
    {
        XMLelement* pLast = nullptr;
        for (int i = 0; i < pNote->m_aChildren.GetSize(); ++i)
            if (pNote->m_aChildren[i]->IsNote())
                pLast = pNote->m_aChildren[i];
        return pLast;
    }
    static int SubnoteCount(const XMLelement* pNote)
    {
        // Counting starts at 0 and leaves out pNote itself, but takes in the notes at every level
        // below it.
        int n = 0;
        return pNote->CountNotes(n);
    }
    CPoint CentreOf(const XMLelement* pNote)
    {
        CRect rc;
        // TRUE asks for the rectangle of the text alone, in client coordinates, so the centre lies
        // on the note's name.
        m_pTree->GetItemRect(ItemOf(pNote), &rc, TRUE);
        return rc.CenterPoint();
    }
    // Drags the caret note over the target (none: an empty place) and drops it there, as
    // the system's drag loop calls the drop target.
    BOOL Drop(COleDataSource* pSource, const XMLelement* pTarget, DWORD dwKeys)
    {
        COleDataObject data;
        data.Attach(pSource, FALSE);
        CTreeDropTarget& target = m_pTree->m_dropTarget;
        CPoint pt = pTarget ? CentreOf(pTarget) : CPoint(150, 380);
        DROPEFFECT effect = target.OnDragEnter(m_pTree.get(), &data, dwKeys, pt);
        effect = target.OnDragOver(m_pTree.get(), &data, dwKeys, pt);
        // The answer of OnDragOver decides, not that of OnDragEnter. When it is DROPEFFECT_NONE,
        // OnDrop is not called and the result is FALSE.
        return effect != DROPEFFECT_NONE && target.OnDrop(m_pTree.get(), &data, effect, pt);
    }
    BOOL DropOwn(const XMLelement* pDragged, const XMLelement* pTarget, DWORD dwKeys)
    {
        // The selection must come first: NewDragData is given only the tree, so the selected note
        // is the one dragged.
        Select(pDragged);
        COleDataSource* pSource = CTreeDropTarget::NewDragData(*m_pTree);
        BOOL bDone = Drop(pSource, pTarget, dwKeys);
        pSource->Release();
        return bDone;
    }

};

TEST_F(NoteTreeDragTest, AMoveRelinksTheNoteWithEveryPropertyBodyAndSubnote)
{
    Select(m_pB);  // a note with a password is shown locked, and not stored
    std::string strBefore = Properties(m_pB);
    // The pointers of the note and its body are kept to show that the move relinks the same
    // objects instead of making equal ones.
    CBaseContentNode* pBody = BodyOf(m_pB);
    CString strKey = m_pB->GetValue("content");
    int nBodies = (int)Folder().m_aBodies.GetSize();

    ASSERT_TRUE(DropOwn(m_pB, m_pA2, 0));

    EXPECT_EQ(m_pB, LastSubnote(m_pA2)) << "the same note, now below A2";
    // A and B were the top-level notes; with B below A2 only A is left.
    EXPECT_EQ(1, Folder().GetElements().GetSize());
    EXPECT_EQ(strBefore, Properties(m_pB));
    EXPECT_EQ(strKey, m_pB->GetValue("content"));
    EXPECT_EQ(pBody, BodyOf(m_pB));
    EXPECT_NE(-1, pBody->GetText().Find("Beta text"));
    EXPECT_EQ(1, SubnoteCount(m_pB));
    EXPECT_EQ(nBodies, Folder().m_aBodies.GetSize());
}

TEST_F(NoteTreeDragTest, ACopyGetsEveryPropertyAndNewBodiesUnderNewKeys)
{
    ASSERT_TRUE(DropOwn(m_pB, m_pA, MK_CONTROL));

    XMLelement* pCopy = LastSubnote(m_pA);
    ASSERT_NE(m_pB, pCopy);
    ASSERT_STREQ("B", pCopy->GetValue("name"));
    EXPECT_EQ(2, Folder().GetElements().GetSize()) << "B stays where it was";
    EXPECT_EQ(Properties(m_pB), Properties(pCopy));
    EXPECT_NE(m_pB->GetValue("content"), pCopy->GetValue("content"));
    EXPECT_NE(BodyOf(m_pB), BodyOf(pCopy));
    EXPECT_EQ(BodyOf(m_pB)->GetText(), BodyOf(pCopy)->GetText());
    XMLelement* pSubCopy = LastSubnote(pCopy);
    ASSERT_NE(nullptr, pSubCopy);
    EXPECT_NE(LastSubnote(m_pB)->GetValue("content"), pSubCopy->GetValue("content"));
    EXPECT_STREQ("plain below", BodyOf(pSubCopy)->GetText());
    // The five notes A, A1, A2, B and B1 have a body each, and the copies of B and B1 add two.
    EXPECT_EQ(7, Folder().m_aBodies.GetSize());
    // DropOwn selected B before the copy was made, yet the copy must not carry the selection mark.
    EXPECT_EQ(CString(NOT_FOUND_VALUE), pCopy->GetValue("selected"));
}

// A move into the dragged note's own subtree is refused; a copy there is made once.
TEST_F(NoteTreeDragTest, DropsOntoTheDraggedNoteOrBelowIt)
{
    // The rows run on the same notes, so the accepted copy comes last. It adds A, A1 and A2 below
    // A2, which makes 2 + 3 = 5 notes below A.
    const struct { const char* what; XMLelement* target; DWORD keys; BOOL accepted; int notesBelowA; } rows[] = {
        { "move onto itself", m_pA, 0, FALSE, 2 },
        { "move onto a sub-note", m_pA2, 0, FALSE, 2 },
        { "copy onto a sub-note", m_pA2, MK_CONTROL, TRUE, 5 },
    };
    for (const auto& row : rows) {
        EXPECT_EQ(row.accepted, DropOwn(m_pA, row.target, row.keys)) << row.what;
        EXPECT_EQ(row.notesBelowA, SubnoteCount(m_pA)) << row.what;
        EXPECT_EQ(2, Folder().GetElements().GetSize()) << row.what;
        m_pTree->FillTree(TRUE);
    }
    XMLelement* pCopy = LastSubnote(m_pA2);
    ASSERT_NE(nullptr, pCopy);
    // The copy lands inside the subtree being copied. A count of 2 shows that it did not take
    // itself in as well.
    EXPECT_EQ(2, SubnoteCount(pCopy)) << "A1 and A2, not the copy again";
}

TEST_F(NoteTreeDragTest, AMoveDroppedOnNoNoteGoesToTheTopLevel)
{
    ASSERT_TRUE(DropOwn(m_pA2, nullptr, 0));
    EXPECT_EQ(3, Folder().GetElements().GetSize());
    // The moved note is put after A and B, at index 2.
    EXPECT_EQ(m_pA2, Folder().GetElements()[2]);
    EXPECT_EQ(1, SubnoteCount(m_pA));
}

// Data dragged in from anywhere else is refused and changes nothing.
TEST_F(NoteTreeDragTest, ForeignDataIsRefused)
{
    // Windows gives the same format number for the same registered name, so these rows can offer
    // marks under that name without a real drag.
    CLIPFORMAT cfMark = (CLIPFORMAT)::RegisterClipboardFormatA("Velmora Note Drag");
    // Builds a 16-byte mark: the process id in bytes 0 to 3, the window handle as 64 bits from
    // byte 8, and zeros between them.
    auto mark = [](DWORD dwProcess, UINT64 hWnd) {
        HGLOBAL h = ::GlobalAlloc(GMEM_MOVEABLE, 16);
        auto* p = static_cast<BYTE*>(::GlobalLock(h));
        memset(p, 0, 16);
        memcpy(p, &dwProcess, sizeof dwProcess);
        memcpy(p + 8, &hWnd, sizeof hWnd);
        ::GlobalUnlock(h);
        return h;
    };
    // The rows with the registered format each break one thing: the process id, the window, or the
    // length, with 2 bytes instead of 16. The last row offers no data at all.
    const struct { const char* what; CLIPFORMAT cf; HGLOBAL h; } rows[] = {
        { "text", CF_TEXT, mark(0, 0) },
        { "another process", cfMark, mark(::GetCurrentProcessId() + 4, (UINT64)(UINT_PTR)m_pTree->GetSafeHwnd()) },
        { "another window", cfMark, mark(::GetCurrentProcessId(), (UINT64)(UINT_PTR)m_pFrame->GetSafeHwnd()) },
        { "cut short", cfMark, ::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 2) },
        { "nothing", 0, nullptr },
    };
    // With B selected there is a note that a wrongly accepted drop could move or copy, and the
    // counts below would show it.
    Select(m_pB);
    for (const auto& row : rows) {
        auto* pSource = new COleDataSource;
        if (row.h)
            pSource->CacheGlobalData(row.cf, row.h);
        for (DWORD keys : { 0ul, (DWORD)MK_CONTROL })
            EXPECT_FALSE(Drop(pSource, m_pA, keys)) << row.what;
        pSource->Release();
        EXPECT_EQ(2, SubnoteCount(m_pA)) << row.what;
        EXPECT_EQ(2, Folder().GetElements().GetSize()) << row.what;
    }
}

TEST_F(NoteTreeDragTest, NoDropInASharedFolder)
{
    Folder().m_bShared = TRUE;
    EXPECT_FALSE(DropOwn(m_pB, m_pA, 0));
    EXPECT_FALSE(DropOwn(m_pB, m_pA, MK_CONTROL));
    Folder().m_bShared = FALSE;
    EXPECT_EQ(2, SubnoteCount(m_pA));
}

// The user's drag: the left button pressed on B, the mouse carried onto A1 and let go.
// After it no note is selected.
TEST_F(NoteTreeDragTest, DraggingWithTheMouseMovesOrCopiesInTheRunningTree)
{
    // The system's drag loop finds a drop target only through its registered window; the other
    // tests call the target directly and do without this.
    ASSERT_TRUE(m_pTree->m_dropTarget.Register(m_pTree.get()));
    m_pFrame->ShowWindow(SW_SHOW);
    m_pFrame->UpdateWindow();
    FocusWindow(m_pTree->GetSafeHwnd());
    auto drag = [&](const XMLelement* pFrom, const XMLelement* pTo) {
        // The positions are worked out before the second thread starts, so that thread only sends
        // input and never touches the tree.
        POINT ptFrom = CentreOf(pFrom), ptTo = CentreOf(pTo);
        m_pTree->ClientToScreen(&ptFrom);
        m_pTree->ClientToScreen(&ptTo);
        std::atomic<bool> done(false);
        // A drag holds the thread it starts on in a modal loop until the button is released, so
        // the mouse events must come from another thread.
        std::thread hand([&] {
            auto send = [](INPUT in) { ::SendInput(1, &in, sizeof in); ::Sleep(60); };
            send(MouseMoveEvent(ptFrom));
            INPUT button = {};
            button.type = INPUT_MOUSE;
            button.mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
            send(button);
            // Goes in eighths of the way, so the tree sees a real movement: i = 4 is halfway and i
            // = 8 is the target itself.
            for (int i = 1; i <= 8; ++i)
                send(MouseMoveEvent({ ptFrom.x + (ptTo.x - ptFrom.x) * i / 8, ptFrom.y + (ptTo.y - ptFrom.y) * i / 8 }));
            send(MouseMoveEvent(ptTo));
            button.mi.dwFlags = MOUSEEVENTF_LEFTUP;
            send(button);
            done = true;
        });
        while (!done)
            PumpFor(20);
        hand.join();
        // done only says that the last event was sent. The drop may still be under way, so
        // messages are handled a little longer before the checks.
        PumpFor(200);
    };

    drag(m_pB, m_pA1);
    EXPECT_EQ(m_pB, LastSubnote(m_pA1));
    EXPECT_EQ(1, Folder().GetElements().GetSize());
    EXPECT_EQ(nullptr, m_pTree->GetSelectedNote());

    // B now lies below A1, so both A and A1 must be open for B to have a place on the screen.
    m_pTree->SendMessage(TVM_EXPAND, TVE_EXPAND, (LPARAM)ItemOf(m_pA));
    m_pTree->SendMessage(TVM_EXPAND, TVE_EXPAND, (LPARAM)ItemOf(m_pA1));
    drag(m_pA1, m_pB);
    EXPECT_EQ(m_pB, LastSubnote(m_pA1)) << "a move into its own subtree is refused";
    EXPECT_EQ(m_pA1->GetValue("name"), m_pA->m_aChildren.GetSize() ? CString("A1") : CString());
    EXPECT_EQ(1, Folder().GetElements().GetSize());
}
}
