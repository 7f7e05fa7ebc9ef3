/*
 * Points an HTML editor's message box and notify hooks at recorders, so tests can read what it
 * reported without a dialog stopping them. SetUp clears both lists, swaps the hooks and loads an
 * empty page; TearDown puts the saved hooks back.
 */
#include "support/HtmlEditorFixture.h"
#include "framework/HtmlEngine.h"

// Static because the hooks are plain function pointers and carry no fixture.
std::vector<HtmlEditorFixture::Message> HtmlEditorFixture::messages;
std::vector<UINT> HtmlEditorFixture::notifications;

namespace
{
int (*g_pfnSavedMessageBox)(HWND, const char*, const char*, UINT);
void (*g_pfnSavedNotify)(CWnd*, UINT, BOOL);
}

int HtmlEditorFixture::RecordMessage(HWND, const char* pszText, const char* pszCaption, UINT nType)
{
    messages.push_back({pszText, pszCaption, nType});
    // Every box is answered as if OK was pressed.
    return IDOK;
}

void HtmlEditorFixture::RecordNotification(CWnd*, UINT nCode, BOOL)
{
    notifications.push_back(nCode);
}

void HtmlEditorFixture::SetUp()
{
    messages.clear();
    notifications.clear();
    g_pfnSavedMessageBox = CHtmlEditor::pfnMessageBox;
    g_pfnSavedNotify = CHtmlEditor::pfnNotify;
    CHtmlEditor::pfnMessageBox = RecordMessage;
    CHtmlEditor::pfnNotify = RecordNotification;
    editor.m_pNotifyWnd = &notifyWindow;
    Load("");
}

void HtmlEditorFixture::TearDown()
{
    CHtmlEditor::pfnMessageBox = g_pfnSavedMessageBox;
    CHtmlEditor::pfnNotify = g_pfnSavedNotify;
}

void HtmlEditorFixture::Load(const char* pszHtml)
{
    Doc().Attach(CHtmlEngine::CreateOwnDocument(), &editor);
    ASSERT_TRUE(Doc().SetHTML(pszHtml));
}

std::string HtmlEditorFixture::Body()
{
    CString html = Doc().GetBody(FALSE).GetInnerHTML();
    html.Replace("\r\n", "");
    return html.GetString();
}

void HtmlEditorFixture::SelectText(const char* pszId, int nStart, int nEnd)
{
    CHtmlEditor::cHtmlElement element = ById(pszId);
    ASSERT_TRUE(element.IsValid()) << pszId;
    CHtmlRef<CHtmlNode> text(element.GetNode()->GetFirstChild());
    // Goes down through first children only: a P whose first child is a B with text ends at that
    // text, while a P that starts with an empty element fails the assert below.
    while (text && text->GetKind() != CHtmlNode::kindText)
        text.Reset(text->GetFirstChild());
    ASSERT_TRUE(text) << pszId;
    ASSERT_TRUE(Engine()->SelectText(text.Get(), nStart, text.Get(), nEnd));
}
