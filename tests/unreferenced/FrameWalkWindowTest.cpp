/*
 * Checks the walk over a page's frames and the workers that act on elements inside one frame or in
 * whichever frame has them. Each test starts on frames.htm, opened by SetUp, and reaches frames
 * through WalkFrames or InFrame, which hand the frame's browser to a callback. Effects are read
 * back as element values in the frame and in the top page, as recorded page actions and as the
 * number of live DOM references. Several field names exist in both pages, so that a worker acting
 * on the wrong page shows up.
 */
#include <gtest/gtest.h>
#include <string>
#include "framework/HtmlEngine.h"
#include "support/AutomationPageFixture.h"
#include "unreferenced/ButtonWorkers.h"
#include "unreferenced/ElementActions.h"
#include "unreferenced/FormFieldWorkers.h"
#include "unreferenced/FrameBodyWorkers.h"
#include "unreferenced/InputWorkers.h"

// The frames of a page on the own DOM: frames.htm holds an object, the frame
// frame.htm, an embed, a frame whose file is missing, a frame of itself, an applet
// and a frame of a web address, in that order; frame.htm frames frames.htm again.
namespace
{
// Takes over the string and frees it, so the caller must not use it again. Each character is cut
// to one byte, which is enough for plain ASCII addresses; a null string gives an empty text.
std::string Narrow(BSTR bstr)
{
    std::string text;
    for (UINT i = 0; i < ::SysStringLen(bstr); ++i)
        text += static_cast<char>(bstr[i]);
    ::SysFreeString(bstr);
    return text;
}

// The file name of a document's address ("about:blank" stays whole) and its element count.
std::string Describe(CHtmlEngineDocument* pDocument)
{
    std::string url = Narrow(pDocument->GetUrl());
    // Without a slash find_last_of gives npos, and npos + 1 is 0, so the whole address stays.
    url = url.substr(url.find_last_of("/\\") + 1);
    CHtmlRef<CHtmlNodeList> all(pDocument->GetAllElements());
    return url + " " + std::to_string(all->GetLength());
}

class FrameWalkWindowTest : public WorkerPageFixture
{
protected:
    void SetUp() override
    {
        WorkerPageFixture::SetUp();
        OpenForWorkers("frames.htm");
    }
    // Each frame of the walk as "number: file elements|".
    std::string Walk()
    {
        std::string text;
        // Returning FALSE from the callback goes on to the next frame. The document is held only
        // during one step, so the walk itself leaves no reference behind.
        EXPECT_TRUE(WalkFrames(p, [&](IWebBrowser2* pFrame, int nFrame) {
            CHtmlRef<CHtmlEngineDocument> document(GetDocument2(p, pFrame));
            text += std::to_string(nFrame) + ": " + (document ? Describe(document.Get()) : "no document") + "|";
            return FALSE;
        }));
        return text;
    }
    // The null browser means the top page. "(none)" tells a missing element from one whose value
    // is empty.
    CString TopValue(const char* pszName)
    {
        CHtmlRef<CHtmlNode> element(GetElementByName(p, pszName, CHtmlNode::elementAny, nullptr));
        return element ? TextProperty(element.Get(), L"value") : CString("(none)");
    }
};
}

TEST_F(FrameWalkWindowTest, EveryEmbeddingTakesANumberAndOnlyFramesAreVisited)
{
    CHtmlRef<CHtmlEngineDocument> empty(CHtmlEngine::CreateOwnDocument());
    // The element count of an empty document is taken from a real one instead of being written
    // into the expected text.
    const std::string strEmpty = Describe(empty.Get());
    // Counted after the empty document exists and before the first walk, so an equal count later
    // means that walking kept no reference.
    const long nReferences = CDomNode::LiveReferences();
    // The object, embed and applet use up the numbers 0, 2 and 5, which leaves 1, 3, 4 and 6 for
    // the frames. Those with a missing file, with the page itself and with a web address hold an
    // empty document.
    const std::string strExpected = "1: frame.htm 10|3: " + strEmpty + "|4: " + strEmpty + "|6: " + strEmpty + "|";
    EXPECT_EQ(strExpected, Walk());
    EXPECT_EQ(strExpected, Walk()) << "a frame loads once and keeps its document";
    EXPECT_EQ(nReferences, CDomNode::LiveReferences());

    // A walk stopped by its operation visits no further frame.
    std::string strVisited;
    // Stopping at frame 3 leaves out 4 and 6, and the walk still reports TRUE.
    EXPECT_TRUE(WalkFrames(p, [&](IWebBrowser2*, int nFrame) {
        strVisited += std::to_string(nFrame) + " ";
        return nFrame == 3;
    }));
    EXPECT_EQ("1 3 ", strVisited);

    struct
    {
        // The cases go one past both ends, -1 and 7. Within the range, a number that belongs to an
        // object, embed or applet fails like one that does not exist.
        int nFrame;
        BOOL bDone;
    } const cases[] = {{-1, FALSE}, {0, FALSE}, {1, TRUE}, {2, FALSE}, {3, TRUE}, {5, FALSE}, {6, TRUE}, {7, FALSE}};
    for (const auto& c : cases)
        EXPECT_EQ(c.bDone, InFrame(p, c.nFrame, [](IWebBrowser2*) {})) << "frame " << c.nFrame;
    EXPECT_EQ(nReferences, CDomNode::LiveReferences());
}

// Changes must reach frame 1 while the top page's field of the same name keeps "top input". The
// Btn worker finds BUTTON elements and the Button worker INPUT buttons, as the recorded clicks
// show, and each such click also submits the form.
TEST_F(FrameWalkWindowTest, WorkersActOnTheFramesElementsAndNeverOnTheTopPage)
{
    // A row gives its name, the operation, the expected result, the expected text and the expected
    // page actions. The rows share one page, so their order matters: "read back" needs the "red"
    // set just before it, and the later search for "fta" needs the "note" written earlier. The row
    // that sets "red" in frame 1 reads the top page's colour, which must still be "black".
    Run({
        {"input exists in a frame", [&](CString&) { return InputExistsByNameInAnyFrame(p, "fin"); }, TRUE, "-", ""},
        {"input, in no frame", [&](CString&) { return InputExistsByNameInAnyFrame(p, "top"); }, FALSE, "-", ""},
        {"set by name", [&](CString& s) { BOOL b = InputSetValueByNameInAnyFrame(p, "fin", "typed"); s = FrameValue(1, "fin") + "/" + TopValue("fin"); return b; }, TRUE, "typed/top input", ""},
        {"set by number", [&](CString& s) { BOOL b = InputSetValueByNumberInAnyFrame(p, 0, "again"); s = FrameValue(1, "fin") + "/" + TopValue("fin"); return b; }, TRUE, "again/top input", ""},
        {"set, no such input", [&](CString&) { return InputSetValueByNameInAnyFrame(p, "nothere", "x"); }, FALSE, "-", ""},
        {"click by name", [&](CString&) { return ElementClickByNameInAnyFrame(p, "fsend"); }, TRUE, "-", "1: click INPUT fsend|1: submit FORM ff|"},
        {"button element by number", [&](CString&) { return BtnClickByNumberInAnyFrame(p, 0); }, TRUE, "-", "1: click BUTTON fbt|1: submit FORM ff|"},
        {"button element past the end", [&](CString&) { return BtnClickByNumberInAnyFrame(p, 1); }, FALSE, "-", ""},
        {"input button by number", [&](CString&) { return ButtonClickByNumberInAnyFrame(p, 0); }, TRUE, "-", "1: click INPUT fsend|1: submit FORM ff|"},
        {"text area by name", [&](CString& s) { BOOL b = TextareaSetValueByNameInAnyFrame(p, "fta", "note"); s = FrameValue(1, "fta"); return b; }, TRUE, "note", ""},
        {"text area past the end", [&](CString&) { return TextareaSetValueByNumberInAnyFrame(p, 1, "x"); }, FALSE, "-", ""},
        {"body colour in frame 1", [&](CString& s) { return BodyGetTextColorByNameInFrame(p, "inner", s, 1); }, TRUE, "navy", ""},
        {"set in frame 1", [&](CString& s) { BOOL b = BodySetTextColorByNumberInFrame(p, 0, "red", 1); BodyGetTextColorByNumber(p, 0, s, nullptr); return b; }, TRUE, "black", ""},
        {"read back", [&](CString& s) { return BodyGetTextColorByNumberInFrame(p, 0, s, 1); }, TRUE, "red", ""},
        {"frame 0 is an object", [&](CString& s) { return BodyGetTextColorByNameInFrame(p, "inner", s, 0); }, FALSE, "-", ""},
        {"frame 2 is an embed", [&](CString& s) { return BodyGetTextColorByNumberInFrame(p, 0, s, 2); }, FALSE, "-", ""},
        {"the missing page's frame", [&](CString& s) { return BodyGetTextColorByNameInFrame(p, "inner", s, 3); }, TRUE, "-", ""},
        {"elements list of frame 1", [&](CString& s) { BOOL b = FrameGetElementsList(p, 1, s); s = s.Find("frame area") != -1 && s.Find("top input") == -1 ? "the frame's" : s; return b; }, TRUE, "the frame's", ""},
        {"element found in frames", [&](CString& s) { CHtmlRef<CHtmlNode> e(FindElementByNameInFrames(p, "fta", CHtmlNode::elementTextArea)); s = e ? TextProperty(e.Get(), L"value") : "(none)"; return e ? TRUE : FALSE; }, TRUE, "note", ""},
        {"element kind differs", [&](CString&) { return ElementExistsInFrames(p, "fta", CHtmlNode::elementInput); }, FALSE, "-", ""},
        {"exists in any frame", [&](CString&) { return ElementExistsInAnyFrame(p, "fta", CHtmlNode::elementTextArea); }, TRUE, "-", ""},
        {"any frame, kind differs", [&](CString&) { return ElementExistsInAnyFrame(p, "fta", CHtmlNode::elementInput); }, FALSE, "-", ""},
        {"any frame, top page only", [&](CString&) { return ElementExistsInAnyFrame(p, "top", CHtmlNode::elementInput); }, FALSE, "-", ""},
    });
}

TEST_F(FrameWalkWindowTest, AFilePathGivenThroughAFramesBrowserLandsInThatFramesInput)
{
    // If the path went to whatever field has the focus, it would end up in this one, and the check
    // of its value below would fail.
    ASSERT_TRUE(InputSetFocusByName(p, "fin", nullptr));  // the top page's field has the focus first
    // Reading the actions here uses up the focus just recorded, so the later check sees only what
    // the file worker does.
    NewActions();
    BOOL bDone = FALSE;
    // InFrame reports whether the frame was reached, not whether the worker succeeded, so the
    // worker's own result is carried out in bDone.
    ASSERT_TRUE(InFrame(p, 1, [&](IWebBrowser2* pFrame) {
        bDone = FileInputSetPathByName(p, "fup", "C:\\up.txt", pFrame);
    }));
    EXPECT_TRUE(bDone);
    EXPECT_STREQ("C:\\up.txt", FrameValue(1, "fup"));
    EXPECT_STREQ("top input", TopValue("fin"));
    EXPECT_EQ("1: focus INPUT fup|", NewActions());
    // A frame without such an input: FALSE, and no page changes.
    ASSERT_TRUE(InFrame(p, 3, [&](IWebBrowser2* pFrame) {
        bDone = FileInputSetPathByName(p, "fup", "C:\\x.txt", pFrame);
    }));
    EXPECT_FALSE(bDone);
    EXPECT_STREQ("C:\\up.txt", FrameValue(1, "fup"));
    EXPECT_STREQ("top input", TopValue("fin"));
    EXPECT_EQ("", NewActions());
}

TEST_F(FrameWalkWindowTest, APageFramingItselfLoadsOnce)
{
    // Every page reached through frames, nested ones too, as far as they go.
    std::vector<std::string> pages;
    // A std::function, because the lambda has to call itself for nested frames.
    std::function<void(CHtmlEngineDocument*, int)> visit = [&](CHtmlEngineDocument* pDocument, int nDepth) {
        pages.push_back(std::to_string(nDepth) + " " + Describe(pDocument));
        // Ends the descent if pages kept framing each other, so a failure shows as a longer list
        // and not as endless recursion.
        if (nDepth < 6)
            pDocument->WalkEmbeddings([&](IUnknown* pObject) {
                // An embedding without an object, or one whose object has no document, is passed
                // over.
                CHtmlRef<CHtmlEngineDocument> frame(pObject ? CHtmlEngine::BrowserDocument(pObject) : nullptr);
                if (frame)
                    visit(frame.Get(), nDepth + 1);
                return FALSE;
            });
    };
    CHtmlRef<CHtmlEngineDocument> page(ctrl.GetPageDocument());
    visit(page.Get(), 0);
    CHtmlRef<CHtmlEngineDocument> empty(CHtmlEngine::CreateOwnDocument());
    const std::string strEmpty = Describe(empty.Get());
    // Depth first: the frame inside frame.htm is listed right after it. That frame names
    // frames.htm, which is already open above it, and so stays empty. The three last entries are
    // the missing file, the page in itself and the web address.
    const std::vector<std::string> expected = {"0 frames.htm 11", "1 frame.htm 10",   "2 " + strEmpty,
                                               "1 " + strEmpty,   "1 " + strEmpty, "1 " + strEmpty};
    EXPECT_EQ(expected, pages);
}

TEST_F(FrameWalkWindowTest, AnotherPageReleasesTheFrames)
{
    Open("plain.htm");
    // The count for a page without frames, to which the last step must return.
    const long nWithoutFrames = CDomNode::LiveReferences();
    Open("frames.htm");
    Walk();
    // Shows that the frames do hold references; otherwise the equal count at the end would prove
    // nothing.
    EXPECT_GT(CDomNode::LiveReferences(), nWithoutFrames);
    Open("plain.htm");
    EXPECT_EQ(nWithoutFrames, CDomNode::LiveReferences());
}
