// Tables, pictures and icons inserted into a rich-text note, stored and shown again.
#include "support/NoteWindowFixture.h"
#include "mainwnd/NoteImages.h"
#include "mainwnd/NoteViews.h"
#include "richtext/RTFView.h"
#include "richtext/ImageDataObject.h"
#include "richtext/PictureForm.h"
#include "richtext/TapBitmap.h"
#include "toolkit/EnBitmap.h"

#include <richole.h>
#include "richtext/TableRtf.h"
#include "support/TempFolder.h"
#include "tooltip/CeXDib.h"
#include "editors/VelmoraCntrItem.h"
#include "editors/VelmoraSrvrItem.h"
#include "framework/Archive.h"
#include "framework/DC.h"
#include "framework/MemFile.h"
#include "framework/OleStreamFile.h"
#include "support/MemoryCanvas.h"
#include "support/RtfPictures.h"
#include "support/ScopedNoteTextLimit.h"

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Each test starts from a folder emptied down to one note, "R", whose text "before" is shown in
// the active rich-text view. A test inserts something at a selection and looks at the result from
// up to three sides: the stored text (StoreAndReload), the objects the control holds (Pictures)
// and the client items of the document (ItemsOf). The helpers work on m_pNote and m_pView, so they
// can be called once SetUp has filled those in. Expected warnings are read from s_messages, which
// the loops clear before each case.
class RTFViewInsertTest : public NoteWindowFixture
{
protected:
    void SetUp() override
    {
        NoteWindowFixture::SetUp();
        Folder().DeleteAllNotes();
        m_pNote = AddNote("R", 2, "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 before\\par}");
        m_pTree->FillTree(FALSE);
        Select(m_pNote);
        // The cast below is unchecked, so the runtime class is tested first. A fatal failure in
        // SetUp makes GoogleTest skip the test body, so no test runs with a null m_pView.
        ASSERT_TRUE(g_pActiveView && g_pActiveView->IsKindOf(RUNTIME_CLASS(CRTFView)));
        m_pView = static_cast<CRTFView*>(g_pActiveView);
    }
    // Stores the note and shows it again; the stored rich text.
    CString StoreAndReload()
    {
        // Set by hand, so the store does not hang on whether the insertion before it marked the
        // view as edited.
        m_pView->SetModify(TRUE);
        m_pView->SaveToNode(&Folder());
        // Loading replaces what the editor holds, so checks made afterwards on GetText or Pictures
        // see what came through the stored text, not what was first inserted.
        m_pView->LoadFromNode(BodyOf(m_pNote), m_pNote);
        return BodyOf(m_pNote)->GetText();
    }
    static int Count(const CString& strText, const char* pszWord)
    {
        // The search resumes one character after the last match, so overlapping matches count:
        // "aa" is found twice in "aaa". A word also matches where it begins a longer one, as
        // "\\cell" does in "\\cellx", so callers pass enough of what follows to tell them apart.
        int n = 0;
        for (int pos = strText.Find(pszWord); pos >= 0; pos = strText.Find(pszWord, pos + 1))
            ++n;
        return n;
    }

    // A 16 x 16 (or nSide x nSide) picture of four colours as a BMP file.
    std::string WritePicture(const char* pszName, DWORD nSide = 16)
    {
        CCeXDib dib;
        dib.Create(nSide, nSide, 8);
        dib.SetPaletteIndex(1, 255, 0, 0);
        dib.SetPaletteIndex(2, 0, 0, 255);
        dib.Clear(1);
        // The diagonal makes the orientation visible: drawn upright it runs from the top left
        // corner, and a picture turned upside down would have blue in the top right corner
        // instead.
        for (DWORD x = 0; x < nSide; ++x)
            dib.SetPixelIndex(x, x, 2);
        const std::string path = m_folder / pszName;
        // EXPECT, not ASSERT: the ASSERT macros return without a value, so they do not compile in
        // a function that returns a string.
        EXPECT_TRUE(dib.WriteBMP(path.c_str()));
        return path;
    }
    // The picture of the file as a bitmap object at the selection, as the picture command puts it
    // where the control writes bitmap objects (Wine's OLE cache draws no metafile picture).
    void InsertBitmapObject(const std::string& path)
    {
        CTapBitmap picture;
        ASSERT_TRUE(picture.Load(path.c_str()));
        CEnBitmap bitmap;
        ASSERT_TRUE(bitmap.AttachPicture(picture.GetPicture(), RGB(255, 255, 255)));
        IRichEditOle* pOle = nullptr;
        // The message hands out a counted reference to the interface, which is why it is released
        // below.
        m_pView->SendMessage(EM_GETOLEINTERFACE, 0, (LPARAM)&pOle);
        ASSERT_TRUE(pOle);
        // Detach takes the handle out of the CEnBitmap, whose destructor would otherwise delete
        // the bitmap that has just been handed on.
        CImageDataObject::InsertBitmap(pOle, (HBITMAP)bitmap.Detach());
        pOle->Release();
        // The object went straight to the control, past the view, so the view is told to bring the
        // document's items into line with the objects in the text.
        m_pView->SyncClientItems();
    }
    // The pictures in the editor: Wine's rich edit does not write them into the stored rich
    // text (on Windows they are stored as pictures), so the control is asked.
    LONG Pictures() const
    {
        IRichEditOle* pOle = nullptr;
        m_pView->SendMessage(EM_GETOLEINTERFACE, 0, (LPARAM)&pOle);
        // A missing interface gives -1 rather than 0, so it cannot pass for a note without
        // pictures in the tests that expect none.
        if (!pOle)
            return -1;
        const LONG n = pOle->GetObjectCount();
        pOle->Release();
        return n;
    }

    XMLelement* m_pNote = nullptr;
    // Borrowed from g_pActiveView in SetUp; the fixture does not delete it.
    CRTFView* m_pView = nullptr;
    TempFolder m_folder;
};

TEST_F(RTFViewInsertTest, ATableGoesInAsRowsOfCellsAndStaysThere)
{
    // Position 6 is the end of "before", so the table goes in behind the text.
    m_pView->SetSel(6, 6);
    m_pView->InsertRtf(TableRtf(2, 2));
    CString strStored = StoreAndReload();
    EXPECT_EQ(2, Count(strStored, "\\trowd")) << strStored;
    // Two rows of two cells make four cell ends. They are counted by the character after the word,
    // a space or the next backslash, so the "\\cellx" column definitions stay out of the sum.
    EXPECT_EQ(4, Count(strStored, "\\cell ") + Count(strStored, "\\cell\\")) << strStored;
    // In RTF, \cellx gives the right edge of a cell in twips, so this finds a column width that
    // came through the control's own writing.
    EXPECT_NE(-1, strStored.Find("\\cellx4374")) << strStored;
    EXPECT_NE(-1, m_pView->GetText().Find("before")) << "the text before the table stays";
    // shown again, the rows are rows (their cells each ended by a tab), and so stored again
    EXPECT_EQ(4, Count(m_pView->GetText(), "\t")) << m_pView->GetText();
    // The second store starts from the reloaded text, so rows that were lost or doubled in one
    // round trip would show here.
    EXPECT_EQ(2, Count(StoreAndReload(), "\\trowd"));
    EXPECT_EQ(4, Count(m_pView->GetText(), "\t")) << m_pView->GetText();
}
}

// Nothing is stored here: the test looks at the editor straight after the insertion, so a failure
// points to the insertion and not to the writing or reading of the stored text.
TEST_F(RTFViewInsertTest, APictureFileBecomesAPictureInTheNote)
{
    m_pView->SetSel(6, 6);
    EXPECT_TRUE(m_pView->InsertPictureFile(WritePicture("square.bmp").c_str()));
    EXPECT_TRUE(s_messages.empty());
    EXPECT_EQ(1, Pictures());
    EXPECT_NE(-1, m_pView->GetText().Find("before")) << "the text stays";
}

// The picture goes into the stored rich text in a form the control writes: the text after it
// stays the note's, and the picture comes back with it.
TEST_F(RTFViewInsertTest, APictureInTheMiddleIsStoredWithTheTextAfterIt)
{
    // Position 3 splits "before" into "bef" and "ore", so there is text on both sides of the
    // picture that could be lost.
    m_pView->SetSel(3, 3);
    ASSERT_TRUE(m_pView->InsertPictureFile(WritePicture("square.bmp").c_str()));
    const CString strStored = StoreAndReload();
    // The text after << is evaluated only when the check fails, so s_messages[0] is not read from
    // an empty list.
    EXPECT_TRUE(s_messages.empty()) << s_messages[0];
    EXPECT_NE(-1, strStored.Find("\\pict")) << strStored;
    EXPECT_NE(-1, strStored.Find("ore")) << "the text after the picture is cut off: " << strStored;
    EXPECT_EQ(1, Pictures());
    const CString strShown = m_pView->GetText();
    EXPECT_EQ(0, strShown.Find("bef")) << strShown;
    // The picture takes up one character: "bef" fills positions 0 to 2, the picture is at 3 and
    // "ore" starts at 4.
    EXPECT_EQ(4, strShown.Find("ore")) << strShown;
}

// The metafile a picture becomes where the control writes no bitmap draws the bitmap.
TEST_F(RTFViewInsertTest, APicturesMetafileDrawsItsBitmap)
{
    MemoryCanvas source(8, 8, RGB(255, 0, 0));
    // Made compatible with the source's device context, not with the fresh memory one: a new
    // memory context holds a monochrome bitmap, and one compatible with that would lose the red.
    HBITMAP hBitmap = ::CreateCompatibleBitmap(source.Dc(), 8, 8);
    HDC hMemory = ::CreateCompatibleDC(source.Dc());
    HGDIOBJ hOld = ::SelectObject(hMemory, hBitmap);
    ::BitBlt(hMemory, 0, 0, 8, 8, source.Dc(), 0, 0, SRCCOPY);
    ::SelectObject(hMemory, hOld);
    ::DeleteDC(hMemory);
    // The bitmap is out of its device context by now, since GDI lets a bitmap be selected into
    // only one at a time. It is deleted before the metafile is played, so the metafile has to
    // carry the pixels itself.
    HENHMETAFILE hMetafile = CPictureForm::MetafileOf(hBitmap);
    ::DeleteObject(hBitmap);
    ASSERT_TRUE(hMetafile);
    MemoryCanvas canvas(16, 16);
    // Twice the side of the bitmap, so playing has to stretch it. The pixels read below lie in the
    // middle and near the bottom left corner, which an unscaled 8 x 8 drawing at the origin would
    // not reach.
    const RECT rect = { 0, 0, 16, 16 };
    EXPECT_TRUE(::PlayEnhMetaFile(canvas.Dc(), hMetafile, &rect));
    ::DeleteEnhMetaFile(hMetafile);
    EXPECT_EQ(RGB(255, 0, 0), canvas.Pixel(8, 8));
    EXPECT_EQ(RGB(255, 0, 0), canvas.Pixel(1, 14));
}

// A note whose picture the control cannot write: a store would cut the note short there, so
// none is made; the user is told when the view holds edits.
TEST_F(RTFViewInsertTest, ANoteTheControlCannotWriteWholeKeepsItsText)
{
    // The picture stands between "alpha" and "beta gamma", so a text cut off at the picture would
    // lack its last words.
    const CString strBody =
        CString("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 alpha ") + DibPictureRtf().c_str() + "beta gamma\\par}";
    for (const bool bEdited : { false, true })
    {
        SCOPED_TRACE(bEdited ? "typed into" : "only looked at");
        // The body is set anew in both passes, so the edited pass does not depend on what the
        // first one left.
        BodyOf(m_pNote)->SetText(strBody);
        m_pView->LoadFromNode(BodyOf(m_pNote), m_pNote);
        ASSERT_EQ(1, Pictures()) << "the control shows the picture";
        // Cleared after loading, so what is counted below comes from the edit and the store.
        s_messages.clear();
        if (bEdited)
        {
            m_pView->SetSel(m_pView->GetTextLength(), m_pView->GetTextLength());
            m_pView->InsertText(" delta");
        }
        // Called directly and not through StoreAndReload, which would mark the view as edited in
        // both cases and so wipe out the difference under test.
        m_pView->SaveToNode(&Folder());
        // Compared with the text set above and not with something the control wrote: the body must
        // be the very same, even when the view holds " delta" as well.
        EXPECT_STREQ(strBody, BodyOf(m_pNote)->GetText());
        EXPECT_NE(-1, m_pView->GetText().Find(bEdited ? "gamma delta" : "beta gamma")) << "the view keeps what it holds";
        if (!bEdited)
        {
            EXPECT_TRUE(s_messages.empty()) << s_messages[0];
            continue;
        }
        ASSERT_EQ(1u, s_messages.size());
        EXPECT_EQ("The note \"R\" cannot be stored: the rich-text control stopped writing it before its end, at "
                  "something in it that it cannot write (a picture or an object).\nThe note keeps the text it had. "
                  "Remove that picture or object to store what the note shows now.",
                  s_messages[0]);
    }
}

// A picture goes into the stored rich text whole, at two hex digits a byte of its bits: one
// that the note, as it would be stored, could not hold is refused with the note-text warning.
TEST_F(RTFViewInsertTest, APictureOrIconTheNoteCouldNotHoldIsRefusedAndTheNoteStaysAsItWas)
{
    // The last case inserts an icon from this list, which has no handle until it has been built.
    if (!g_imgNoteIcons.GetSafeHandle())
        CNoteImages::BuildNoteIcons();
    // Paragraphs of a thousand letters, each accented one stored in four bytes ("\'e9").
    auto paragraphs = [](int nCount, const char* pszLetter) {
        // With "\\'e9" a line is 4,000 bytes long but 1,000 characters when shown. That sets the
        // stored size of a note well apart from its length in the editor, and the limit is about
        // the stored size.
        std::string line;
        for (int i = 0; i < 1000; ++i)
            line += pszLetter;
        std::string text;
        for (int i = 0; i < nCount; ++i)
            text += line + "\\par ";
        return text;
    };
    // The large picture fits a nearly empty note but not one that already holds about 600,000 of
    // the 1,048,576 bytes. Its stored form must therefore take more than the roughly 447,000 bytes
    // left over there, and less than the whole limit.
    const std::string big = WritePicture("big.bmp", 300), small = WritePicture("small.bmp");
    const struct
    {
        const char* pszCase;
        std::string body;
        ULONGLONG nRoom;  // the limit: the note as stored and so many bytes more
        // The lambdas capture by reference, which holds because they are called while the test's
        // locals are still alive.
        std::function<BOOL()> insert;
        bool bInserted;
    } cases[] = {
        {"a small picture", "before", 1 << 20, [&] { return m_pView->InsertPictureFile(small.c_str()); }, true},
        {"a picture of 300 x 300", "before", 1 << 20, [&] { return m_pView->InsertPictureFile(big.c_str()); }, true},
        {"the same into a note of 150,000 characters stored in 600 KB", paragraphs(150, "\\'e9"), 1 << 20,
         [&] { return m_pView->InsertPictureFile(big.c_str()); }, false},
        {"an icon into a note that is nearly full", paragraphs(1060, "a"), 1000,
         [&] { return m_pView->InsertIcon(3); }, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pszCase);
        BodyOf(m_pNote)->SetText(CString("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 ") + c.body.c_str() + "\\par}");
        m_pView->LoadFromNode(BodyOf(m_pNote), m_pNote);
        // The control writes its own version of the text it was given, so the size and the later
        // comparison are based on this and not on the body set above.
        const CString strBefore = m_pView->StreamOut(SF_RTF);
        // The view's own reckoning must match the length of what it streams out; otherwise a limit
        // worked out from strBefore would not leave the room the case asks for.
        ASSERT_EQ(static_cast<ULONGLONG>(strBefore.GetLength()), m_pView->GetStoredTextBytes());
        // An nRoom of 1 << 20 is the limit itself, while a smaller one is added to the note's
        // size. The icon case has 1,060 paragraphs of about 1,005 bytes, some 1,065,000 in all,
        // and 1,000 more as its limit.
        const ULONGLONG nLimit = c.nRoom < (1 << 20) ? strBefore.GetLength() + c.nRoom : c.nRoom;
        // The limit has to lie from 1 MB up to just under 2 MB, because the warning checked below
        // speaks of "the 1 MB a note holds".
        ASSERT_EQ(1u, nLimit >> 20) << strBefore.GetLength();
        // Declared inside the loop, so it is destroyed at the end of every pass, also when the
        // pass ends with continue.
        ScopedNoteTextLimit limit(nLimit);
        s_messages.clear();
        m_pView->SetSel(0, 0);
        // The comparison with TRUE turns the BOOL into a bool; a nonzero result other than 1 would
        // count as not inserted.
        EXPECT_EQ(c.bInserted, c.insert() == TRUE);
        EXPECT_EQ(c.bInserted ? 1 : 0, Pictures());
        if (c.bInserted)
        {
            EXPECT_TRUE(s_messages.empty());
            continue;
        }
        ASSERT_EQ(1u, s_messages.size());
        EXPECT_EQ(0u, s_messages[0].find("The note with the picture is too large: ")) << s_messages[0];
        EXPECT_NE(std::string::npos, s_messages[0].find("MB of text, more than the 1 MB a note holds.")) << s_messages[0];
        // A refused insertion must leave the text the control writes the same to the byte, not
        // merely without a picture.
        EXPECT_EQ(strBefore, m_pView->StreamOut(SF_RTF));
    }
}

TEST_F(RTFViewInsertTest, AFileThatIsNoPictureIsNamedAndNothingGoesIn)
{
    const std::string good = WritePicture("good.bmp");
    const std::string bytes = TempFolder::ReadFile(good);
    // A BMP file starts with a 14-byte file header and an info header of 40 bytes or so, so a cut
    // at 40 bytes falls inside the headers, before any pixel.
    TempFolder::WriteFile(m_folder / "short.bmp", bytes.substr(0, 40));
    TempFolder::WriteFile(m_folder / "words.bmp", "just some words, no picture");
    TempFolder::WriteFile(m_folder / "empty.jpg", "");
    // The first name was not written above, so it stands for a file that does not exist; the
    // others exist but cannot be read as pictures.
    for (const char* pszName : { "missing.bmp", "short.bmp", "words.bmp", "empty.jpg" }) {
        s_messages.clear();
        m_pView->SetSel(6, 6);
        const std::string path = m_folder / pszName;
        EXPECT_FALSE(m_pView->InsertPictureFile(path.c_str())) << pszName;
        // Exactly one message for a file: neither silence nor a second warning from a further
        // step.
        ASSERT_EQ(1u, s_messages.size()) << pszName;
        EXPECT_EQ(0u, s_messages[0].find("Could not load image.")) << s_messages[0];
        EXPECT_NE(std::string::npos, s_messages[0].find(path)) << s_messages[0];
        EXPECT_EQ(0, Pictures()) << pszName;
    }
}

TEST_F(RTFViewInsertTest, AnIconGoesInAsAPictureWithoutWritingAFile)
{
    if (!g_imgNoteIcons.GetSafeHandle())
        CNoteImages::BuildNoteIcons();
    // The names in the program's folder, or in the current one when there is no application
    // object, are taken before and after; a file left behind there would make the lists differ.
    const std::vector<std::string> before = TempFolder::FilesIn(g_pBasedApp ? (const char*)g_pBasedApp->GetProgramFolder() : ".");
    EXPECT_FALSE(m_pView->InsertIcon(-5)) << "no such icon";
    m_pView->SetSel(6, 6);
    EXPECT_TRUE(m_pView->InsertIcon(3));
    // One picture after two calls: the refused icon put nothing in, and the accepted one went in
    // once.
    EXPECT_EQ(1, Pictures());
    EXPECT_EQ(before, TempFolder::FilesIn(g_pBasedApp ? (const char*)g_pBasedApp->GetProgramFolder() : "."));
}


namespace
{
// The document's items, in order.
std::vector<COleClientItem*> ItemsOf(COleDocument& doc)
{
    // The pointers are borrowed from the document. When an item may have gone, the list has to be
    // fetched again, as the deletion test does after OnObjectDeleted.
    std::vector<COleClientItem*> items;
    // GetNextClientItem moves pos on and sets it to null after the last item, which ends the loop;
    // a document without items gives an empty list.
    for (POSITION pos = doc.GetStartPosition(); pos;)
        items.push_back(doc.GetNextClientItem(pos));
    return items;
}

// The item drawn on white into a 32 x 32 square.
std::vector<COLORREF> PixelsOf(COleClientItem& item)
{
    MemoryCanvas canvas(32, 32);
    // FromHandle wraps the canvas's device context without owning it, so pDC is not deleted.
    CDC* pDC = CDC::FromHandle(canvas.Dc());
    const RECT rect = { 0, 0, 32, 32 };
    EXPECT_TRUE(item.Draw(pDC, &rect));
    std::vector<COLORREF> pixels;
    // Row by row, so the pixel (x, y) is at index y * 32 + x.
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            pixels.push_back(canvas.Pixel(x, y));
    return pixels;
}

// The root storage of a new compound file at the path.
LPSTORAGE NewCompoundFile(const std::string& path)
{
    LPSTORAGE lpStorage = nullptr;
    const std::wstring name(path.begin(), path.end());
    // On failure the pointer stays null, which the caller asserts on. On success the caller owns
    // the reference and has to release it.
    EXPECT_EQ(S_OK, ::StgCreateDocfile(name.c_str(), STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0,
                                       &lpStorage));
    return lpStorage;
}
}

TEST_F(RTFViewInsertTest, APictureGetsANoteItemThatTheDocumentShows)
{
    m_pView->SetSel(6, 6);
    // A failed ASSERT in the helper leaves only the helper; this macro makes it end the test as
    // well.
    ASSERT_NO_FATAL_FAILURE(InsertBitmapObject(WritePicture("square.bmp")));
    const std::vector<COleClientItem*> items = ItemsOf(*m_doc);
    ASSERT_EQ(1u, items.size());
    ASSERT_TRUE(items[0]->IsKindOf(RUNTIME_CLASS(CVelmoraCntrItem)));
    IRichEditOle* pOle = nullptr;
    m_pView->SendMessage(EM_GETOLEINTERFACE, 0, (LPARAM)&pOle);
    REOBJECT reo = {};
    // The structure's size has to be filled in before GetObject, which checks it.
    reo.cbStruct = sizeof reo;
    // The flag asks for the object pointer alone; it comes with a reference of its own, released
    // below.
    ASSERT_EQ(S_OK, pOle->GetObject(0, &reo, REO_GETOBJ_POLEOBJ));
    EXPECT_EQ(reo.poleobj, items[0]->GetOleObject()) << "the item holds the object in the text";
    reo.poleobj->Release();
    pOle->Release();

    // A second pass with nothing new in the text must find the object's item and not add another.
    m_pView->SyncClientItems();
    EXPECT_EQ(1u, ItemsOf(*m_doc).size()) << "an object gets one item";

    // The document as an embedded object: the picture in the square (10, 10)-(1010, 1010)
    // of 3000 x 3000, here 300 pixels: red from 1 to 101.
    MemoryCanvas canvas(300, 300);
    CDC* pDC = CDC::FromHandle(canvas.Dc());
    CSize size;
    pDC->SetMapMode(MM_ANISOTROPIC);  // the item keeps the mode and sets the window's extent
    pDC->SetViewportExt(300, 300);
    EXPECT_TRUE(m_doc->GetEmbeddedItem()->OnDraw(pDC, size));
    // At 10 units a pixel this is (800, 200), inside the square. In the 16 x 16 picture that is
    // column 12, row 3, away from the blue diagonal. The pixel (150, 150) is at 1500, past the
    // edge at 1010, and (0, 0) lies in the margin of 10 units.
    EXPECT_EQ(RGB(255, 0, 0), canvas.Pixel(80, 20));
    EXPECT_EQ(RGB(255, 255, 255), canvas.Pixel(150, 150)) << "nothing beyond the square";
    EXPECT_EQ(RGB(255, 255, 255), canvas.Pixel(0, 0));
}

TEST_F(RTFViewInsertTest, ANoteItemGoesThroughACompoundFileAndDrawsTheSame)
{
    m_pView->SetSel(6, 6);
    ASSERT_NO_FATAL_FAILURE(InsertBitmapObject(WritePicture("square.bmp")));
    ASSERT_EQ(1u, ItemsOf(*m_doc).size());
    COleClientItem& item = *ItemsOf(*m_doc)[0];
    const std::vector<COLORREF> drawn = PixelsOf(item);
    // Index 31 is the top right corner, off the diagonal. The index below is the pixel (5, 5),
    // which at twice the size shows the picture's pixel (2, 2).
    EXPECT_EQ(RGB(255, 0, 0), drawn[31]);
    EXPECT_EQ(RGB(0, 0, 255), drawn[5 * 32 + 5]) << "the diagonal";

    const std::string path = m_folder / "items.stg";
    LPSTORAGE lpStorage = NewCompoundFile(path);
    ASSERT_TRUE(lpStorage);
    {
        // The block closes the stream before the storage is released. The file is opened
        // exclusively both times, so anything still holding it would make the second opening fail.
        COleStreamFile file;
        ASSERT_TRUE(file.CreateStream(lpStorage, "Item"));
        CArchive ar(&file, CArchive::store);
        ar.WriteObject(&item);
        // The null object marks the place behind the item: the reader gets null back only if the
        // item has read exactly the bytes it wrote.
        ar.WriteObject(nullptr);
        ar.Close();
    }
    lpStorage->Release();

    std::wstring name(path.begin(), path.end());
    ASSERT_EQ(S_OK, ::StgOpenStorage(name.c_str(), nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, nullptr, 0, &lpStorage));
    COleStreamFile file;
    ASSERT_TRUE(file.OpenStream(lpStorage, "Item", CFile::modeRead | CFile::shareExclusive));
    CArchive ar(&file, CArchive::load);
    std::unique_ptr<CObject> pRead(ar.ReadObject(RUNTIME_CLASS(COleClientItem)));
    EXPECT_EQ(nullptr, ar.ReadObject(RUNTIME_CLASS(COleClientItem)));
    ar.Close();
    // The stream and the storage are gone before the item is drawn, so the item cannot lean on the
    // file it was read from.
    file.Close();
    lpStorage->Release();
    ASSERT_TRUE(pRead && pRead->IsKindOf(RUNTIME_CLASS(CVelmoraCntrItem)));
    auto* pItem = static_cast<CVelmoraCntrItem*>(pRead.get());
    // The archive was given no document, so the item is read without one and belongs to the
    // unique_ptr alone.
    EXPECT_EQ(nullptr, pItem->GetDocument());
    EXPECT_EQ(DVASPECT_CONTENT, pItem->GetDrawAspect());
    EXPECT_EQ(drawn, PixelsOf(*pItem));
    SIZE extent = {}, original = {};
    EXPECT_EQ(item.GetExtent(&original), pItem->GetExtent(&extent));
    EXPECT_EQ(original.cx, extent.cx);
}

TEST_F(RTFViewInsertTest, ADamagedItemIsRefusedAndLeavesNoObject)
{
    m_pView->SetSel(6, 6);
    ASSERT_TRUE(m_pView->InsertPictureFile(WritePicture("square.bmp").c_str()));
    CMemFile stored;
    {
        CArchive ar(&stored, CArchive::store);
        ar.WriteObject(ItemsOf(*m_doc)[0]);
        ar.Close();
    }
    const ULONGLONG nLength = stored.GetLength();
    std::string bytes(static_cast<size_t>(nLength), '\0');
    stored.SeekToBegin();
    stored.Read(&bytes[0], static_cast<UINT>(nLength));
    // One length byte, 16 letters and two four-byte numbers make 25 bytes: the aspect is at 17 to
    // 20, the count at 21 to 24, and the object's own bytes start at 25.
    const size_t nHeader = 1 + strlen("CVelmoraCntrItem") + 8;  // class name, aspect, count

    struct Case { const char* name; std::string bytes; };
    std::string huge = bytes.substr(0, nHeader);
    // The count is stored with its low byte first, so the byte at 24 is the highest; 0x7F there
    // makes the count at least 2,130,706,432, with no bytes behind it.
    huge[nHeader - 1] = '\x7F';  // a count of about two gigabytes
    std::string garbage = bytes;
    // The header stays as it was, so the reader gets as far as the object's bytes, finds as many
    // as promised and has to refuse their content.
    for (size_t i = nHeader; i < garbage.size(); ++i)
        garbage[i] = static_cast<char>(i * 7);
    std::string foreign = bytes;
    // The same 16 letters in length, so the length byte still fits and it is the name alone that
    // is unknown.
    foreign.replace(1, 16, "CVelmoraXXXXItem");
    // A class that exists but is not derived from the one asked for, followed by the aspect, the
    // count and the object of the real item, so its kind is what is wrong.
    std::string wrongKind = std::string(1, (char)strlen("CMemFile")) + "CMemFile" + bytes.substr(nHeader - 8);
    const Case cases[] = {
        { "cut in the object", bytes.substr(0, bytes.size() / 2) },
        { "cut after the count", bytes.substr(0, nHeader) },
        { "a count beyond the bytes", huge },
        { "bytes that are no compound file", garbage },
        { "an unknown class", foreign },
        { "a class that is no item", wrongKind },
    };
    for (const Case& c : cases) {
        CMemFile file;
        file.Write(c.bytes.data(), static_cast<UINT>(c.bytes.size()));
        // Writing leaves the position at the end; without this the archive would find no bytes and
        // every case would fail for the same reason.
        file.SeekToBegin();
        CArchive ar(&file, CArchive::load);
        bool bThrown = false;
        try {
            // Should an item come back after all, it is freed here and bThrown stays false, so the
            // case is reported by its name.
            delete ar.ReadObject(RUNTIME_CLASS(COleClientItem));
        } catch (CException* e) {
            bThrown = true;
            e->Delete();
        }
        EXPECT_TRUE(bThrown) << c.name;
    }
}

TEST_F(RTFViewInsertTest, EachPictureHasItsItemUntilTheControlDeletesIt)
{
    const std::string path = WritePicture("square.bmp");
    m_pView->SetSel(6, 6);
    ASSERT_TRUE(m_pView->InsertPictureFile(path.c_str()));
    // The second picture goes in at the start of the text, ahead of the first one.
    m_pView->SetSel(0, 0);
    ASSERT_TRUE(m_pView->InsertPictureFile(path.c_str()));
    ASSERT_EQ(2, Pictures());
    std::vector<COleClientItem*> items = ItemsOf(*m_doc);
    ASSERT_EQ(2u, items.size());
    EXPECT_NE(items[0]->GetOleObject(), items[1]->GetOleObject());
    // Noted before the deletion, so the check below can tell that the right item stayed and not
    // just that one did.
    LPOLEOBJECT lpKept = items[0]->GetOleObject();

    // Windows' rich edit reports an object it deletes to the view's OLE callback; this
    // Wine's does not, so the report is given as the callback passes it on.
    m_pView->OnObjectDeleted(items[1]->GetOleObject());
    items = ItemsOf(*m_doc);
    ASSERT_EQ(1u, items.size()) << "the deleted picture's item goes";
    EXPECT_EQ(lpKept, items[0]->GetOleObject());
    // A report without an object must not take the remaining item away.
    m_pView->OnObjectDeleted(nullptr);
    EXPECT_EQ(1u, ItemsOf(*m_doc).size());
}
