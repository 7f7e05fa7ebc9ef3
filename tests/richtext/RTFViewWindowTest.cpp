/*
 * Checks how the rich-text view carries a note's body from the stored RTF into the control and
 * back, and which pastes and drops it turns away. Each test empties the folder, adds its notes and
 * then shows one through ShowNote, which rebuilds the tree, so notes have to be added before that
 * call. SaveToNode works on the folder's current note, while LoadFromNode is handed the body and
 * note directly. The paste tests read the refusals from the shared s_messages, which must be
 * cleared before each attempt.
 */
#include "support/NoteWindowFixture.h"
#include "mainwnd/NoteViews.h"
#include "richtext/RTFView.h"
#include "support/LargeClipboard.h"
#include "support/RealInput.h"
#include "support/ScopedNoteTextLimit.h"
#include "support/TempFolder.h"
#include "framework/OleDataSource.h"
#include <shlobj.h>
#include <cstring>
#include <string>
#include <vector>

namespace
{
class RTFViewTest : public NoteWindowFixture
{
protected:
    // Gives null when the selection brought up no rich-text view, so callers assert on the result
    // before using it.
    CRTFView* ShowNote(XMLelement* pNote)
    {
        m_pTree->FillTree(FALSE);
        Select(pNote);
        return g_pActiveView && g_pActiveView->IsKindOf(RUNTIME_CLASS(CRTFView)) ? static_cast<CRTFView*>(g_pActiveView)
                                                                                 : nullptr;
    }
};

TEST_F(RTFViewTest, BodiesGoInAndComeBackOutAsRtf)
{
    // The last row sends a character outside ASCII both ways: the escape 'e9 shows as the single
    // byte E9 in code page 1252 and has to be stored as the same escape.
    static const struct
    {
        const char* pszRtf;
        const char* pszText;   // what the view shows
        const char* pszStored; // what the stored RTF holds
    } kCases[] = {
        {"{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 plain words\\par}", "plain words", "plain words"},
        {"{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 a \\b bold\\b0  run\\par}", "a bold run", "\\b bold"},
        {"{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0 Arial;}}\\f0 caf\\'e9\\par}", "caf\xe9", "caf\\'e9"},
    };
    for (const auto& c : kCases)
    {
        SCOPED_TRACE(c.pszText);
        Folder().DeleteAllNotes();
        XMLelement* pNote = AddNote("R", 2, c.pszRtf);
        CRTFView* pView = ShowNote(pNote);
        ASSERT_NE(nullptr, pView);
        CString strShown = pView->GetText();
        strShown.TrimRight();
        EXPECT_STREQ(c.pszText, strShown);

        // Nothing was typed, so the flag stands in for an edit.
        pView->SetModify(TRUE);
        pView->SaveToNode(&Folder());
        CString strStored = BodyOf(pNote)->GetText();
        EXPECT_EQ(0, strStored.Find("{\\rtf"));
        EXPECT_NE(-1, strStored.Find(c.pszStored)) << strStored;
        // NOT_FOUND_VALUE is what an absent attribute would give, so this proves that the save
        // stamped the note.
        EXPECT_NE(NOT_FOUND_VALUE, CString(pNote->GetValue("Modificate time")));

        pView->LoadFromNode(BodyOf(pNote), pNote);
        CString strAgain = pView->GetText();
        strAgain.TrimRight();
        EXPECT_STREQ(c.pszText, strAgain) << "the stored body shows the same text";
    }
}

// EM_STREAMOUT may call this several times, each with the next piece of the RTF. The cookie
// carries the string to append to, and returning 0 asks for more.
DWORD CALLBACK AppendBytes(DWORD_PTR dwCookie, LPBYTE pbBuffer, LONG cb, LONG* pcb)
{
    reinterpret_cast<std::string*>(dwCookie)->append(reinterpret_cast<const char*>(pbBuffer), cb);
    *pcb = cb;
    return 0;
}

// The stored body is the control's RTF exactly, without the NUL the control writes after its
// closing brace; a body stored with that NUL by an earlier version shows its text.
TEST_F(RTFViewTest, TheStoredBodyIsTheControlsRtfWithoutItsClosingNul)
{
    Folder().DeleteAllNotes();
    const char kOld[] = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 old words\\par}";
    // sizeof counts the terminating NUL, and the explicit length keeps it in the body.
    XMLelement* pNote = AddNote("R", 2, CString(kOld, sizeof kOld));  // with the NUL
    CRTFView* pView = ShowNote(pNote);
    ASSERT_NE(nullptr, pView);
    CString strShown = pView->GetText();
    strShown.TrimRight();
    EXPECT_STREQ("old words", strShown);

    pView->SetSel(0, 0);
    pView->InsertText("new ");  // an edit: a store writes the view's text
    pView->SaveToNode(&Folder());
    CString strStored = BodyOf(pNote)->GetText();
    // Built with its length, since a string made from the bare pointer would stop at a NUL and
    // hide the very thing looked for.
    std::string stored(strStored.GetString(), strStored.GetLength());
    std::string control;
    EDITSTREAM es = {reinterpret_cast<DWORD_PTR>(&control), 0, AppendBytes};
    pView->SendMessage(EM_STREAMOUT, SF_RTF, (LPARAM)&es);
    ASSERT_FALSE(stored.empty());
    EXPECT_EQ(std::string::npos, stored.find('\0'));
    EXPECT_EQ('}', stored[stored.find_last_not_of("\r\n")]);
    // Cuts just the NULs at the end: a control text of "}", CR, LF, NUL is compared as "}", CR,
    // LF.
    EXPECT_EQ(control.substr(0, control.find_last_not_of('\0') + 1), stored) << "nothing but the NUL left out";
}

TEST_F(RTFViewTest, ReadOnlyOnlyForTrueAndTypingFormatIsCourierNew)
{
    Folder().DeleteAllNotes();
    XMLelement* pNote = AddNote("R", 2, "{\\rtf1\\ansi x\\par}");
    // The comparison is case-sensitive: "TRUE" leaves the note editable, and "true" further down
    // locks it. The attribute is read on loading, hence the second LoadFromNode.
    pNote->SetValue("readonly", "TRUE");
    CRTFView* pView = ShowNote(pNote);
    ASSERT_NE(nullptr, pView);
    EXPECT_FALSE(pView->IsReadOnly());
    CHARFORMAT2A cf = {};
    cf.cbSize = sizeof(cf);
    pView->SendMessage(EM_GETCHARFORMAT, SCF_SELECTION, (LPARAM)&cf);
    EXPECT_STREQ("Courier New", cf.szFaceName);
    // Heights are in twips, 20 to the point, so 240 is 12 points.
    EXPECT_EQ(240, cf.yHeight);

    pNote->SetValue("readonly", "true");
    pView->LoadFromNode(BodyOf(pNote), pNote);
    EXPECT_TRUE(pView->IsReadOnly());
}

TEST_F(RTFViewTest, SaveStoresNothingIntoANoteItDoesNotShow)
{
    Folder().DeleteAllNotes();
    XMLelement* pShown = AddNote("Shown", 2, "{\\rtf1\\ansi shown\\par}");
    XMLelement* pOther = AddNote("Other", 2, "{\\rtf1\\ansi other\\par}");
    CRTFView* pView = ShowNote(pShown);
    ASSERT_NE(nullptr, pView);
    // Moves the folder on to the other note without loading it, so view and folder disagree when
    // the save comes.
    Folder().m_pCurrentNote = pOther;
    Folder().m_pCurrentBody = BodyOf(pOther);
    pView->SaveToNode(&Folder());
    EXPECT_STREQ("{\\rtf1\\ansi other\\par}", BodyOf(pOther)->GetText());
}
}

// A paste or drop the note cannot hold is refused with the note-text message; the text and
// its selection stay. A paste that fits goes in.
TEST_F(RTFViewTest, APasteLargerThanANoteHoldsIsRefusedWithAMessage)
{
    Folder().DeleteAllNotes();
    CRTFView* pView = ShowNote(AddNote("R", 2, "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 abc\\par}"));
    ASSERT_NE(nullptr, pView);
    ASSERT_TRUE(PutClipboardText(pView->GetSafeHwnd(), size_t(256) << 20, 'x'));
    FocusWindow(pView->GetSafeHwnd());
    // Selects the "b", which every refused paste must leave selected.
    pView->SetSel(1, 2);
    for (const auto& road : kPasteKeys)
    {
        s_messages.clear();
        PressKeys(road.keys);
        EXPECT_EQ(std::vector<std::string>{PasteTooLargeMessage(257)}, s_messages) << road.pszRoad;
        CString strText = pView->GetText();
        strText.TrimRight();
        EXPECT_STREQ("abc", strText) << road.pszRoad;
        long nStart = 0, nEnd = 0;
        pView->GetSel(nStart, nEnd);
        EXPECT_EQ(1, nStart);
        EXPECT_EQ(2, nEnd);
    }

    // The selection is still on the "b", so two letters that fit replace it and "abc" becomes
    // "axxc".
    ASSERT_TRUE(PutClipboardText(pView->GetSafeHwnd(), 2, 'x'));
    s_messages.clear();
    PressKeys({VK_CONTROL, 'V'});
    EXPECT_TRUE(s_messages.empty());
    CString strText = pView->GetText();
    strText.TrimRight();
    EXPECT_STREQ("axxc", strText);
}

// A picture or a file pasted or dropped goes into the stored rich text whole: one the note
// could not hold is refused with the note-text message when the control really takes it.
TEST_F(RTFViewTest, APastedOrDroppedPictureOrFileTheNoteCouldNotHoldIsRefused)
{
    // Lowers the limit to 1 MB, so blocks of a few hundred KB are enough to pass it.
    ScopedNoteTextLimit limit(1 << 20);
    Folder().DeleteAllNotes();
    CRTFView* pView = ShowNote(AddNote("R", 2, "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 abc\\par}"));
    ASSERT_NE(nullptr, pView);
    TempFolder folder;
    const std::string file = folder / "large.bin";
    TempFolder::WriteFile(file, std::string(600 << 10, 'f'));
    auto block = [](const std::string& bytes) {
        HGLOBAL hBlock = ::GlobalAlloc(GMEM_MOVEABLE, bytes.size());
        memcpy(::GlobalLock(hBlock), bytes.data(), bytes.size());
        ::GlobalUnlock(hBlock);
        return hBlock;
    };
    // The name list starts right behind the header, and the first FALSE is the drop point's, the
    // second says the names are single-byte.
    DROPFILES header = {sizeof(DROPFILES), {0, 0}, FALSE, FALSE};
    // The list ends with an empty name, so two NULs are needed; they are added as characters
    // because a literal "\0" would append nothing.
    const std::string drop = std::string(reinterpret_cast<const char*>(&header), sizeof header) + file + '\0' + '\0';
    const std::string refused =
        "The note with the pasted or dropped object is too large: 2 MB of text, more than the 1 MB a note holds.";
    // RTF writes each byte of a picture as two hex digits: 400 KB becomes 800 KB and fits in 1 MB,
    // 600 KB becomes 1200 KB and does not. For the dropped file the size on disk counts, not the
    // short list of names. With bReally FALSE the control is merely asking, so even the large
    // picture gets S_OK and no message.
    const struct
    {
        const char* pszCase;
        CLIPFORMAT cfFormat;
        std::string bytes;
        BOOL bReally;
        HRESULT hr;
    } cases[] = {
        {"a picture of 400 KB", CF_DIB, std::string(400 << 10, 'p'), TRUE, S_OK},
        {"a picture of 600 KB", CF_DIB, std::string(600 << 10, 'p'), TRUE, E_FAIL},
        {"a file of 600 KB", CF_HDROP, drop, TRUE, E_FAIL},
        {"the control only asking", CF_DIB, std::string(600 << 10, 'p'), FALSE, S_OK},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pszCase);
        COleDataSource* pSource = new COleDataSource;
        pSource->CacheGlobalData(c.cfFormat, block(c.bytes));
        CLIPFORMAT cfAsked = 0;
        s_messages.clear();
        EXPECT_EQ(c.hr, pView->QueryAcceptData(pSource, &cfAsked, 0, c.bReally, nullptr));
        EXPECT_EQ(c.hr == S_OK ? std::vector<std::string>() : std::vector<std::string>{refused}, s_messages);
        pSource->Release();
    }
}
