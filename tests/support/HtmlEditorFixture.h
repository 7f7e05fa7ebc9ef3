#pragma once
// An HTML editor over a fresh own-DOM document, with its message boxes and
// notifications caught.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "editors/HtmlDocument.h"
#include "editors/HtmlTable.h"
#include "editors/HtmlTableRow.h"

class HtmlEditorFixture : public ::testing::Test
{
protected:
    struct Message
    {
        std::string text, caption;
        UINT type;
    };

    CHtmlEditor editor;
    CWnd notifyWindow;  // never created: the notification seam only records it
    static std::vector<Message> messages;
    static std::vector<UINT> notifications;

    void SetUp() override;
    void TearDown() override;

    CHtmlEditor::cHtmlDocument& Doc() { return editor.GetDocumentWrapper(); }
    CHtmlEngineDocument* Engine() { return Doc().GetEngineDocument(); }
    // Loads the text as a new own-DOM document.
    void Load(const char* pszHtml);
    // The BODY's inner HTML with the line breaks before blocks taken out.
    std::string Body();
    CHtmlEditor::cHtmlElement ById(const char* pszId) { return Doc().GetElementById(pszId); }
    // Selects units nStart to nEnd of the first text inside the element with that id.
    void SelectText(const char* pszId, int nStart, int nEnd);
    void Caret(const char* pszId, int nOffset = 0) { SelectText(pszId, nOffset, nOffset); }
    std::string LastMessage() const { return messages.empty() ? std::string() : messages.back().text; }

private:
    static int RecordMessage(HWND, const char* pszText, const char* pszCaption, UINT nType);
    static void RecordNotification(CWnd*, UINT nCode, BOOL);
};
