/*
 * Sets up a document, a frame with an empty view and a note tree inside it, without the full main
 * window. Dialogs and warnings are replaced by hooks that take their answers from static members
 * and log their texts, so no modal box halts a test. A test fills the folder with AddNote or
 * AddSampleNotes, selects through the tree and looks at the view that is then active.
 */
#include "NoteWindowFixture.h"
#include "mainwnd/EmptyView.h"
#include "mainwnd/NoteTreeHooks.h"
#include "mainwnd/NoteViews.h"
#include "model/DocumentHooks.h"
#include "model/ModelHooks.h"
#include "richtext/NoteEditView.h"

#include <objbase.h>

std::deque<std::string> NoteWindowFixture::s_typedTexts;
int NoteWindowFixture::s_nTextDialogs = 0;
// -1 stands for a note type dialog that is cancelled.
int NoteWindowFixture::s_nChosenType = -1;
std::vector<std::string> NoteWindowFixture::s_messages;

void NoteWindowFixture::SetUp()
{
    ::OleInitialize(nullptr);
    // Loading the library registers the editor's window class, so it must stay loaded as long as a
    // view may use it.
    m_hScintilla = ::LoadLibraryA("scilexer.dll");  // the plain-text view's editor
    m_app.reset(new CBasedApp);
    m_settings.reset(new CVelmoraSettings);
    m_settings->m_sFileName = "NoteWindowTest.ini";
    m_settings->bSetDef = 1;
    m_settings->iDefType = 2;
    m_settings->iDefIcon = 3;
    m_settings->m_bStandartTreeIcon = 0;
    s_typedTexts.clear();
    s_nTextDialogs = 0;
    s_nChosenType = -1;
    s_messages.clear();
    CNoteTreeHooks::pfnAskOnce = [](const CString&, const CString&, const CString&) { return IDYES; };
    // Each dialog takes the next typed text, and an empty queue acts as Cancel; the count goes up
    // in both cases.
    CNoteTreeHooks::pfnAskText = [](CString& strText, const CString&, UINT, CWnd*) -> BOOL {
        ++s_nTextDialogs;
        if (s_typedTexts.empty())
            return FALSE;
        strText = s_typedTexts.front().c_str();
        s_typedTexts.pop_front();
        return TRUE;
    };
    CNoteTreeHooks::pfnAskNoteType = [](int& nType) -> BOOL {
        if (s_nChosenType < 0)
            return FALSE;
        nType = s_nChosenType;
        return TRUE;
    };
    CNoteTreeHooks::pfnShowInformation = [](const CString& strText) { s_messages.push_back((const char*)strText); };
    CNoteTreeHooks::pfnShowWarning = [](const CString& strText, const CString&) {
        s_messages.push_back((const char*)strText);
    };
    CModelHooks::pfnShowWarning = [](const CString& strText) { s_messages.push_back((const char*)strText); };

    m_pTree.reset(new CMyCheckedTreeCtrl);
    CNoteViews::ConnectTree(m_pTree.get());
    m_doc.reset(new CVelmoraDoc);
    // m_doc owns the document, so it must not delete itself when its last view closes.
    m_doc->m_bAutoDelete = FALSE;
    // A failed assertion leaves SetUp at once, but TearDown still runs, so it has to cope with
    // members that were not set.
    ASSERT_TRUE(m_doc->OnNewDocument());

    m_pFrame = new CFrameWnd;
    CCreateContext context;
    context.m_pNewViewClass = RUNTIME_CLASS(CEmptyView);
    context.m_pCurrentDoc = m_doc.get();
    ASSERT_TRUE(m_pFrame->Create(nullptr, "Notes", WS_OVERLAPPEDWINDOW, CRect(0, 0, 640, 480), nullptr, nullptr, 0,
                                 &context));
    m_pFrame->InitialUpdateFrame(m_doc.get(), FALSE);
    ASSERT_TRUE(m_pTree->Create(WS_CHILD | WS_VISIBLE | TVS_HASLINES | TVS_HASBUTTONS | TVS_EDITLABELS
                                    | TVS_SHOWSELALWAYS,
                                CRect(0, 0, 200, 400), m_pFrame, 101));
    m_pTree->SetViewFrame(m_pFrame);
    m_pTree->SetupImageLists();
}

// Windows go first, then the tree and the document they refer to; the hooks are put back before
// the settings and the application go.
void NoteWindowFixture::TearDown()
{
    // There is no delete for the frame made with new: a CFrameWnd deletes itself when its window
    // is destroyed.
    if (m_pFrame)
        m_pFrame->DestroyWindow();
    // The views went with the frame, so this pointer must not keep naming one.
    g_pActiveView = nullptr;
    m_pTree.reset();
    m_doc.reset();
    CNoteTreeHooks::ResetToDefaults();
    CDocumentHooks::ResetToDefaults();
    CModelHooks::ResetToDefaults();
    m_settings.reset();
    if (m_hScintilla)
        ::FreeLibrary(m_hScintilla);
    m_app.reset();
    ::OleUninitialize();
}

XMLelement* NoteWindowFixture::AddNote(const char* pszName, int nType, const CString& strBody, XMLelement* pParent)
{
    XMLelement* pNote = Folder().InsertNote(pszName, pParent, nullptr, nType, 0, CString(), FALSE, FALSE, CString());
    // The note is inserted with an empty body, and the text is then set on the body that belongs
    // to it.
    Folder().GetNoteBody(pNote)->SetText(strBody);
    return pNote;
}

const char* const NoteWindowFixture::kRtfA = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 Alpha text\\par}";
const char* const NoteWindowFixture::kRtfB = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 Beta text\\par}";

void NoteWindowFixture::AddSampleNotes()
{
    // Gives the shape A(A1,A2),B, where A2 and B hold the same text. Earlier note pointers are
    // void after this, and the four members are set anew.
    Folder().DeleteAllNotes();
    m_pA = AddNote("A", 2, kRtfA);
    m_pA1 = AddNote("A1", 0, "plain one", m_pA);
    m_pA2 = AddNote("A2", 2, kRtfB, m_pA);
    m_pB = AddNote("B", 2, kRtfB);
}

HTREEITEM NoteWindowFixture::ItemOf(const XMLelement* pNote) const
{
    // preorder walk over every item
    HTREEITEM hItem = m_pTree->GetRootItem();
    while (hItem)
    {
        // Each item's data is compared as the address of its note, so notes with equal names are
        // told apart.
        if (m_pTree->GetItemData(hItem) == (DWORD_PTR)pNote)
            return hItem;
        HTREEITEM hNext = m_pTree->GetChildItem(hItem);
        // With no child to enter, climbs until some ancestor has a next sibling: from A2, the last
        // under A, it goes up to A and on to B. Past the last item hItem and hNext are both null,
        // which ends both loops.
        while (!hNext && hItem)
        {
            hNext = m_pTree->GetNextSiblingItem(hItem);
            if (!hNext)
                hItem = m_pTree->GetParentItem(hItem);
        }
        hItem = hNext;
    }
    // Also the result for a note whose item has not been added to the tree, and Select then passes
    // it on as it is.
    return nullptr;
}

void NoteWindowFixture::Select(const XMLelement* pNote)
{
    m_pTree->SelectItem(ItemOf(pNote));
}

CNoteEditView* NoteWindowFixture::NoteView() const
{
    return CNoteViews::ActiveNoteEdit();
}
