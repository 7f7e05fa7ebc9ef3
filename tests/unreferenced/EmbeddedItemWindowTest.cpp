// The embedded item of a range of the rich-text view: its size in the view's width,
// its drawing, and the rich text of an attached data object written whole.
#include "unreferenced/EmbeddedItem.h"

#include "editors/DisplayIC.h"
#include "framework/Archive.h"
#include "framework/DC.h"
#include "framework/MemFile.h"
#include "mainwnd/NoteViews.h"
#include "richtext/ForRTF.h"
#include "richtext/RTFView.h"
#include "support/MemoryCanvas.h"
#include "support/NoteWindowFixture.h"
#include "support/OleExceptionCheck.h"

#include <string>

namespace {

// Remade for each test, with a single note in the folder. Ranges count characters: "first line"
// and its paragraph mark take 0 to 10 and "second" takes 11 to 16, so 0 to 17 spans both lines
// while 0 to 5 is just the word "first".
class EmbeddedItemTest : public NoteWindowFixture
{
protected:
    void SetUp() override
    {
        NoteWindowFixture::SetUp();
        Folder().DeleteAllNotes();
        XMLelement* pNote = AddNote("R", 2, "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 first line\\par second\\par}");
        m_pTree->FillTree(FALSE);
        Select(pNote);
        // The static cast below holds only for a CRTFView, so set-up stops here for any other
        // view.
        ASSERT_TRUE(g_pActiveView && g_pActiveView->IsKindOf(RUNTIME_CLASS(CRTFView)));
        m_pView = static_cast<CRTFView*>(g_pActiveView);
        m_pFrame->ShowWindow(SW_SHOW);
        CDisplayIC display;
        m_nPixelsPerInch = display.GetDeviceCaps(LOGPIXELSX);
    }
    // Twips to HIMETRIC.
    static int Himetric(int nTwips) { return MulDiv(nTwips, 2540, 1440); }
    // What the view adds below: three pixels, and one twip under a horizontal scroll bar.
    int BottomMargin() const
    {
        // The division is a whole-number one and comes first: at 96 pixels per inch a pixel is 15
        // twips and the margin 45, or 46 with the scroll bar. At 168 it gives 3 * 8 = 24, where
        // multiplying first would give 25.
        return 3 * (1440 / m_nPixelsPerInch) + ((m_pView->GetStyle() & WS_HSCROLL) ? 1 : 0);
    }

    CRTFView* m_pView = nullptr;
    int m_nPixelsPerInch = 96;
};

// Gives "Rich Text Format" as the clipboard would, or refuses everything.
class RtfData : public IDataObject
{
public:
    explicit RtfData(std::string rtf, bool bRefuse = false) : m_rtf(std::move(rtf)), m_bRefuse(bRefuse) {}
    STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override
    {
        *ppv = (riid == IID_IUnknown || riid == IID_IDataObject) ? this : nullptr;
        // A reference is added only for a pointer that is really handed out.
        return *ppv ? (AddRef(), S_OK) : E_NOINTERFACE;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return ++m_nRefs; }
    // Counts without deleting, because the tests keep the object on the stack and read m_nRefs to
    // see whether it is still held.
    STDMETHODIMP_(ULONG) Release() override { return --m_nRefs; }
    STDMETHODIMP GetData(FORMATETC* pFormat, STGMEDIUM* pMedium) override
    {
        ++nRequests;
        // The request must name both the registered format and global memory; any other gets the
        // same error as a refusal.
        if (m_bRefuse || pFormat->cfFormat != g_cfRTF || !(pFormat->tymed & TYMED_HGLOBAL))
            return DV_E_FORMATETC;
        pMedium->tymed = TYMED_HGLOBAL;
        // Sized to the text's bytes alone, with no terminating zero.
        pMedium->hGlobal = ::GlobalAlloc(GMEM_MOVEABLE, m_rtf.size());
        memcpy(::GlobalLock(pMedium->hGlobal), m_rtf.data(), m_rtf.size());
        ::GlobalUnlock(pMedium->hGlobal);
        // Without a release object the receiver of the medium owns the block and has to free it.
        pMedium->pUnkForRelease = nullptr;
        return S_OK;
    }
    STDMETHODIMP GetDataHere(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
    STDMETHODIMP QueryGetData(FORMATETC*) override { return E_NOTIMPL; }
    STDMETHODIMP GetCanonicalFormatEtc(FORMATETC*, FORMATETC*) override { return E_NOTIMPL; }
    STDMETHODIMP SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
    STDMETHODIMP EnumFormatEtc(DWORD, IEnumFORMATETC**) override { return E_NOTIMPL; }
    STDMETHODIMP DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override { return E_NOTIMPL; }
    STDMETHODIMP DUnadvise(DWORD) override { return E_NOTIMPL; }
    STDMETHODIMP EnumDAdvise(IEnumSTATDATA**) override { return E_NOTIMPL; }

    // Starts at one for the test's own hold, so an attached object shows 2.
    ULONG m_nRefs = 1;
    // Refused requests count as well.
    int nRequests = 0;

private:
    std::string m_rtf;
    bool m_bRefuse;
};

} // namespace

TEST_F(EmbeddedItemTest, AnEmptyRangeMeasuresFourInchesByTwelvePointsAndThreePixels)
{
    for (int nWrap : { 0, 1, 2 }) {
        m_pView->m_nWordWrap = nWrap;
        // Equal ends make the range empty, and its size must then be the same in all three wrap
        // modes.
        CEmbeddedItem item(m_doc.get(), 4, 4);
        CSize size;
        ASSERT_TRUE(item.OnGetExtent(DVASPECT_CONTENT, size)) << nWrap;
        EXPECT_EQ(Himetric(5760), size.cx) << nWrap;
        // At 96 pixels per inch without a scroll bar this is 241 + 45 = 286 twips, which MulDiv
        // rounds to 504; the 5760 twips of width make 10160.
        EXPECT_EQ(Himetric(241 + BottomMargin()), size.cy) << nWrap;
    }
}

TEST_F(EmbeddedItemTest, TheLayoutTakesTheWidthTheViewWrapsTo)
{
    CRect rectClient;
    m_pView->GetClientRect(&rectClient);
    struct Case { int nWrap; int nWidth; };
    // Expected widths are in twips. In mode 1 a client area 400 pixels wide at 96 pixels per inch
    // would give 385 * 15 = 5775.
    const Case cases[] = {
        { 0, 32767 },
        { 1, MulDiv(rectClient.Width() - 15, 1440, m_nPixelsPerInch) },
        { 2, m_pView->GetPaperSize().cx - m_pView->GetMargins().left - m_pView->GetMargins().right },
    };
    for (const Case& c : cases) {
        m_pView->m_nWordWrap = c.nWrap;
        EXPECT_EQ(c.nWidth, CEmbeddedItem::LayoutWidth(m_pView, m_nPixelsPerInch)) << c.nWrap;
    }
}

TEST_F(EmbeddedItemTest, ARangeMeasuresItsLinesOrAsEmptyWhereNothingIsLaidOut)
{
    MemoryCanvas canvas(400, 100);
    CDC* pDC = CDC::FromHandle(canvas.Dc());
    RECT rectProbe = { 0, 0, 5000, 32767 };
    // Asks the view directly, past the item, so that the test knows which of the two outcomes to
    // expect from it.
    const bool bLaysOut = m_pView->PrintInsideRect(pDC, rectProbe, 0, 5, FALSE) > 0;
    // Mode 0 lays out 32767 twips wide, which the width check further down relies on.
    m_pView->m_nWordWrap = 0;
    CEmbeddedItem first(m_doc.get(), 0, 5), both(m_doc.get(), 0, 17);
    CSize oneLine, twoLines;
    ASSERT_TRUE(first.OnGetExtent(DVASPECT_CONTENT, oneLine));
    ASSERT_TRUE(both.OnGetExtent(DVASPECT_CONTENT, twoLines));
    if (!bLaysOut) {
        // This Wine's rich edit lays out no pages (EM_FORMATRANGE answers 0): never a
        // bottomless rectangle, the size of an empty range instead.
        EXPECT_EQ(CSize(Himetric(5760), Himetric(241 + BottomMargin())), oneLine);
        EXPECT_EQ(oneLine, twoLines);
        GTEST_SKIP() << "the rich edit lays out no pages here: the lines' heights are not measured";
    }
    EXPECT_EQ(Himetric(32767), oneLine.cx);
    // 10-point text: a line is over 10 points (200 twips), two lines twice that.
    EXPECT_GT(oneLine.cy, Himetric(200 + BottomMargin()));
    EXPECT_LT(oneLine.cy, Himetric(400 + BottomMargin()));
    EXPECT_GT(twoLines.cy, Himetric(400 + BottomMargin()));
    CSize drawn;
    ASSERT_TRUE(first.OnDraw(pDC, drawn));
    // Drawing has to report the same size as measuring did.
    EXPECT_EQ(oneLine, drawn);
    EXPECT_GT(canvas.CountOther({ 0, 0, 400, 40 }, RGB(255, 255, 255)), 20) << "the first line's letters";
    EXPECT_EQ(0, canvas.CountOther({ 0, 40, 400, 100 }, RGB(255, 255, 255))) << "not the second line";
}

TEST_F(EmbeddedItemTest, WithoutTheRichTextViewThereIsNothingToMeasure)
{
    CEmbeddedItem item(m_doc.get(), 0, 5);
    CSize size(1, 1);
    // With no active view the call fails and leaves the caller's size as it was.
    g_pActiveView = nullptr;
    EXPECT_FALSE(item.OnGetExtent(DVASPECT_CONTENT, size));
    EXPECT_EQ(CSize(1, 1), size);
    // Put back before the next check, so that the icon aspect alone can be the cause of that
    // failure.
    g_pActiveView = m_pView;
    EXPECT_FALSE(item.OnGetExtent(DVASPECT_ICON, size)) << "only the content has a size";
    CEmbeddedItem orphan(nullptr, 0, 5);
    EXPECT_FALSE(orphan.OnGetExtent(DVASPECT_CONTENT, size));
}

TEST_F(EmbeddedItemTest, AnEmptyRangeDrawsNothing)
{
    MemoryCanvas canvas(400, 100);
    CDC* pDC = CDC::FromHandle(canvas.Dc());
    CSize size;
    CEmbeddedItem empty(m_doc.get(), 3, 3);
    // Drawing an empty range still succeeds and reports the four-inch width, but no pixel of the
    // canvas may change from white.
    ASSERT_TRUE(empty.OnDraw(pDC, size));
    EXPECT_EQ(Himetric(5760), size.cx);
    EXPECT_EQ(0, canvas.CountOther({ 0, 0, 400, 100 }, RGB(255, 255, 255)));
}

TEST_F(EmbeddedItemTest, AnAttachedDataObjectsRichTextIsWrittenWhole)
{
    CForRTF options;
    options.RegisterClipboardFormats();
    ASSERT_NE(0u, g_cfRTF);
    const std::string rtf = "{\\rtf1\\ansi second\\par}";
    RtfData data(rtf);
    CEmbeddedItem item(m_doc.get(), 0, 5);
    item.SetRichDataObject(&data);
    // The item takes a reference of its own on the attached object.
    EXPECT_EQ(2u, data.m_nRefs);
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        item.Serialize(ar);
        // CArchive buffers what is written, so the file's length means nothing until the archive
        // is closed.
        ar.Close();
    }
    EXPECT_EQ(1, data.nRequests);
    ASSERT_EQ(rtf.size(), file.GetLength());
    std::string written(rtf.size(), '\0');
    file.SeekToBegin();
    file.Read(&written[0], static_cast<UINT>(written.size()));
    EXPECT_EQ(rtf, written);
    {
        file.SeekToBegin();
        CArchive ar(&file, CArchive::load);
        item.Serialize(ar);  // loading never writes into the archive it reads
        ar.Close();
    }
    // Still one request: loading did not ask the object for its data either.
    EXPECT_EQ(1, data.nRequests);
    item.SetRichDataObject(nullptr);
    EXPECT_EQ(1u, data.m_nRefs);

    RtfData refusing(rtf, true);
    item.SetRichDataObject(&refusing);
    CMemFile other;
    CArchive ar(&other, CArchive::store);
    // The object's own error code must come out of Serialize as the thrown code.
    EXPECT_EQ(DV_E_FORMATETC, ThrownOleCode([&] { item.Serialize(ar); }));
    // Closed before the length is read, so that bytes left in the buffer by the failed write would
    // show.
    ar.Close();
    EXPECT_EQ(0u, other.GetLength());
}
