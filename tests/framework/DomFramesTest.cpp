/*
 * Checks how an address written in a page becomes a local path, how that path is read, and how a
 * document hands out the documents and browser objects of its frames. The first two tests call
 * CLocalPage directly. The other two share a fixture that writes pages to a temporary folder and
 * loads the top one with its URL set, since relative frame addresses resolve against it. CHtmlRef
 * takes over the references that Load and FrameDocument return, and the last test compares live
 * reference counts to show that none is left behind.
 */
#include <gtest/gtest.h>
#include <string>
#include "framework/DomDocument.h"
#include "framework/DomFrameBrowser.h"
#include "framework/HtmlEngine.h"
#include "framework/HtmlRef.h"
#include "framework/LocalPage.h"
#include "support/TempFolder.h"
#include "support/WideText.h"

// Frames of the own DOM: their addresses, loaded from local files on the first
// ask, never a page that holds them, and their browser objects.
namespace
{
TEST(LocalPageTest, AddressesInAPageResolveToFilesBesideIt)
{
    // An empty pszFile means that the address names no local file. The query and fragment are cut,
    // outer blanks trimmed and escapes decoded, so " my%20page.htm?x=1 " becomes "my page.htm";
    // "#top" has nothing left after the cut and gives an empty path. Slashes in the address turn
    // into backslashes while those of the base stay, hence "C:/pages/sub\frame.htm", and ".." is
    // kept unresolved. A rooted address needs a drive from the base, so the same "/root.htm" gives
    // nothing under a network share.
    struct
    {
        const wchar_t* pszBase;
        const wchar_t* pszAddress;
        const wchar_t* pszFile;
    } const cases[] = {
        {L"C:\\pages\\top.htm", L"frame.htm", L"C:\\pages\\frame.htm"},
        {L"C:/pages/top.htm", L"sub/frame.htm", L"C:/pages/sub\\frame.htm"},
        {L"C:\\pages\\top.htm", L"../up.htm#part", L"C:\\pages\\..\\up.htm"},
        {L"C:\\pages\\top.htm", L" my%20page.htm?x=1 ", L"C:\\pages\\my page.htm"},
        {L"C:\\pages\\top.htm", L"/root.htm", L"C:\\root.htm"},
        {L"file:///C:/pages/top.htm", L"frame.htm", L"C:\\pages\\frame.htm"},
        {L"C:\\pages\\top.htm", L"file:///D:/other/a%20b.htm", L"D:\\other\\a b.htm"},
        {L"C:\\pages\\top.htm", L"D:\\other\\x.htm", L"D:\\other\\x.htm"},
        {L"\\\\server\\share\\top.htm", L"frame.htm", L"\\\\server\\share\\frame.htm"},
        {L"C:\\pages\\top.htm", L"http://velmora.example/a.htm", L""},
        {L"C:\\pages\\top.htm", L"javascript:alert(1)", L""},
        {L"C:\\pages\\top.htm", L"", L""},
        {L"C:\\pages\\top.htm", L"#top", L""},
        {L"about:blank", L"frame.htm", L""},
        {L"http://velmora.example/top.htm", L"frame.htm", L""},
        {L"\\\\server\\share\\top.htm", L"/root.htm", L""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(std::wstring(c.pszFile), CLocalPage::Resolve(c.pszBase, c.pszAddress))
            << c.pszBase << " + " << c.pszAddress;
}

TEST(LocalPageTest, OnlyDiskFilesAreRead)
{
    TempFolder folder;
    TempFolder::WriteFile(folder / "page.htm", "<p>page</p>");
    // NUL names a device, not a disk file, so it is refused with an error of its own, distinct
    // from the one for a missing file.
    struct
    {
        std::wstring strPath;
        BOOL bRead;
        const char* pszBytes;
        DWORD dwError;
    } const cases[] = {
        {Wide(folder / "page.htm"), TRUE, "<p>page</p>", 0},
        {Wide(folder / "missing.htm"), FALSE, "", ERROR_FILE_NOT_FOUND},
        {L"NUL", FALSE, "", ERROR_NOT_SUPPORTED},
    };
    for (const auto& c : cases)
    {
        std::string bytes;
        // Starts at a value that no case expects, so a successful read passes only if it sets the
        // error to 0 itself.
        DWORD dwError = 12345;
        EXPECT_EQ(c.bRead, CLocalPage::Read(c.strPath, bytes, dwError)) << c.strPath;
        EXPECT_EQ(c.pszBytes, bytes) << c.strPath;
        EXPECT_EQ(c.dwError, dwError) << c.strPath;
    }
}

class DomFramesTest : public ::testing::Test
{
protected:
    TempFolder folder;
    void Write(const char* pszName, const std::string& html) { TempFolder::WriteFile(folder / pszName, html); }
    // A page loaded from the folder, as a browser control loads it.
    CDomDocument* Load(const char* pszName)
    {
        // The caller owns the reference that new gives and has to release it or hand it to a
        // CHtmlRef.
        CDomDocument* pDocument = new CDomDocument;
        pDocument->SetUrl(Wide(folder / pszName));
        const std::string html = TempFolder::ReadFile(folder / pszName);
        pDocument->LoadText(html.data(), html.size());
        return pDocument;
    }
    static CDomNode* Element(CDomDocument* pDocument, const wchar_t* pszId)
    {
        // The local reference ends on return, so the caller gets a borrowed pointer that is good
        // only while the document's tree holds the node.
        CHtmlRef<CHtmlNode> element(pDocument->GetElementById(pszId));
        return dynamic_cast<CDomNode*>(element.Get());
    }
    // The ids of a document's elements that have one.
    static std::wstring Ids(CDomDocument* pDocument)
    {
        // A space follows each id, in document order, so b.htm gives "b back toC " and a page
        // without ids gives an empty string.
        std::wstring ids;
        for (CDomNode* p = pDocument->First(); p; p = p->NextInOrder(pDocument, false))
            if (const std::wstring* pId = p->IsElement() ? p->FindAttribute(L"id") : nullptr)
                ids += *pId + L" ";
        return ids;
    }
};
}

TEST_F(DomFramesTest, FramesLoadOnceAndNeverAPageThatHoldsThem)
{
    // gone.htm is never written, so its frame stands for a file that cannot be read. A.HTM differs
    // from the page's own name only in case.
    Write("a.htm", "<body id=a><iframe id=toB src=b.htm></iframe><iframe id=toA src=A.HTM></iframe>"
                   "<frame id=gone src=gone.htm><p id=para></body>");
    // The "./" spells the holder's address differently from the way it was loaded, so a plain
    // comparison of the two strings would not catch this cycle.
    Write("b.htm", "<body id=b><iframe id=back src=\"./a.htm\"></iframe><iframe id=toC src=c.htm></iframe></body>");
    Write("c.htm", "<body id=c><iframe id=toB2 src=b.htm></iframe></body>");
    CHtmlRef<CDomDocument> a(Load("a.htm"));

    CHtmlRef<CDomDocument> b(a->FrameDocument(Element(a.Get(), L"toB")));
    ASSERT_TRUE(b);
    EXPECT_EQ(L"b back toC ", Ids(b.Get()));
    EXPECT_EQ(Wide(folder / "b.htm"), std::wstring(b->GetUrl(), ::SysStringLen(b->GetUrl())).c_str());
    // Through a cycle, directly and in any letter case, the holder is not loaded again.
    struct
    {
        CDomDocument* pHolder;
        const wchar_t* pszFrame;
        const wchar_t* pszIds;
    } const cases[] = {
        {b.Get(), L"back", L""},
        {a.Get(), L"toA", L""},
        {a.Get(), L"gone", L""},
    };
    for (const auto& c : cases)
    {
        CHtmlRef<CDomDocument> frame(c.pHolder->FrameDocument(Element(c.pHolder, c.pszFrame)));
        // A refused or unreadable frame still has a document, just an empty one; null is kept for
        // elements that are not frames of the page asked.
        ASSERT_TRUE(frame) << c.pszFrame;
        EXPECT_EQ(c.pszIds, Ids(frame.Get())) << c.pszFrame;
        CHtmlRef<CHtmlNodeList> all(frame->GetAllElements());
        EXPECT_EQ(3, all->GetLength()) << c.pszFrame << ": the empty page's HTML, HEAD and BODY";
    }
    // b.htm holds c.htm, which frames b.htm again: two steps back.
    CHtmlRef<CDomDocument> c(b->FrameDocument(Element(b.Get(), L"toC")));
    // c.htm loads because the chain above it holds only a.htm and b.htm. Its frame toB2 comes up
    // empty because b.htm is already in that chain.
    CHtmlRef<CDomDocument> c2b(c->FrameDocument(Element(c.Get(), L"toB2")));
    EXPECT_EQ(L"c toB2 ", Ids(c.Get()));
    EXPECT_EQ(L"", Ids(c2b.Get()));

    // Asked again, the frame keeps the document it loaded, changes and all.
    Write("b.htm", "<body id=changed></body>");
    // The file now has other ids, but the same pointer comes back, which shows that the frame did
    // not read it a second time.
    CHtmlRef<CDomDocument> again(a->FrameDocument(Element(a.Get(), L"toB")));
    EXPECT_EQ(b.Get(), again.Get());
    EXPECT_EQ(nullptr, a->FrameDocument(Element(a.Get(), L"para")));
    EXPECT_EQ(nullptr, a->FrameDocument(nullptr));
    EXPECT_EQ(nullptr, a->FrameDocument(Element(c.Get(), L"toB2"))) << "a frame of another page";
}

TEST_F(DomFramesTest, EmbeddingsComeInOrderAndOnlyFramesHaveABrowser)
{
    Write("page.htm", "<body><object id=o></object><iframe id=f src=inner.htm></iframe><embed id=e>"
                      "<frameset><frame id=g></frameset><applet id=x></applet></body>");
    Write("inner.htm", "<body id=inner></body>");
    // Taken before the page loads; the inner block then drops the page and the inner document
    // before the count is compared.
    const long nBefore = CDomNode::LiveReferences();
    {
        CHtmlRef<CDomDocument> page(Load("page.htm"));
        std::string walk;
        // The callback returns FALSE to go on and TRUE to stop. Elements that are not frames are
        // visited too, with a null object, so five embeddings give five entries; frame g has no
        // src and shows a document without ids.
        EXPECT_TRUE(page->WalkEmbeddings([&](IUnknown* pObject) {
            CHtmlRef<CHtmlEngineDocument> frame(CHtmlEngine::BrowserDocument(pObject));
            CDomDocument* pFrame = dynamic_cast<CDomDocument*>(frame.Get());
            const std::wstring ids = pFrame ? Ids(pFrame) : std::wstring();
            walk += !pObject ? "none|" : pFrame ? "frame " + std::string(ids.begin(), ids.end()) + "|" : "other|";
            return FALSE;
        }));
        EXPECT_EQ("none|frame inner |none|frame |none|", walk);

        int nVisits = 0;
        // The comma counts the visit first and then returns whether there is an object: the OBJECT
        // element gives null and the walk goes on, the IFRAME stops it at 2. Stopping early still
        // returns TRUE.
        EXPECT_TRUE(page->WalkEmbeddings([&](IUnknown* pObject) { return ++nVisits, pObject != nullptr; }));
        EXPECT_EQ(2, nVisits) << "the first frame stops the walk";

        // A frame's browser object: the page's address, loaded, and nothing a real browser does.
        CHtmlRef<CDomDocument> inner(page->FrameDocument(Element(page.Get(), L"f")));
        IWebBrowser2* pBrowser = CDomFrameBrowser::Create(inner.Get());
        BSTR url = nullptr;
        EXPECT_EQ(S_OK, pBrowser->get_LocationURL(&url));
        EXPECT_EQ(Wide(folder / "inner.htm"), std::wstring(url, ::SysStringLen(url)));
        ::SysFreeString(url);
        // Starts at a state other than the expected one, so the call has to write it.
        READYSTATE state = READYSTATE_UNINITIALIZED;
        EXPECT_EQ(S_OK, pBrowser->get_ReadyState(&state));
        EXPECT_EQ(READYSTATE_COMPLETE, state);
        IDispatch* pDocument = nullptr;
        EXPECT_EQ(E_NOTIMPL, pBrowser->get_Document(&pDocument));
        EXPECT_EQ(E_NOTIMPL, pBrowser->GoBack());
        IUnknown* pOther = nullptr;
        EXPECT_EQ(E_NOINTERFACE, pBrowser->QueryInterface(IID_IOleObject, reinterpret_cast<void**>(&pOther)));
        // Zero left means that Create gave a single reference and that the failed QueryInterface
        // added none.
        EXPECT_EQ(0u, pBrowser->Release());
        EXPECT_EQ(nullptr, CHtmlEngine::BrowserDocument(nullptr));
        EXPECT_EQ(nullptr, CDomFrameBrowser::Create(nullptr));
    }
    EXPECT_EQ(nBefore, CDomNode::LiveReferences()) << "the page released its frames";
}
