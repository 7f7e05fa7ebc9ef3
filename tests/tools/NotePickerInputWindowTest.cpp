// The note picker of the reminders opened on the reminder's note of the shown folder: that note is
// then shown, in the tree and in the view of its type, as a click would show it; what was typed
// before is in its note, and what is typed after into another note reaches the saved document.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>
#include <string>
#include "app/FolderHelpers.h"
#include "model/BaseContentNode.h"
#include "model/FolderList.h"
#include "model/XMLTree.h"
#include "resources/NoteToolIds.h"
#include "support/ProgramFixture.h"
#include "support/ProgramMenuRows.h"

namespace {

class NotePickerInput : public ProgramFixture
{
protected:
    NotePickerInput() : ProgramFixture("NotePicker") {}

    // Folder "Work": the rich-text note Alpha (shown) and the HTML note Web, with a reminder on Web.
    void StartOnAlpha()
    {
        OneFolder("Work", [](CXMLTree& work) {
            work.InsertNote("Alpha", NULL, NULL, 2, 0, "{\\rtf1 Alpha text\\par}", FALSE, FALSE, "")
                ->SetValue("selected", "true");
            work.InsertNote("Web", NULL, NULL, 1, 0, "<html><body><p>Web page</p></body></html>", FALSE, FALSE, "");
        });
        Folders().m_iCurFolder = 0;
        AddReminder("Work", "Web", "Look", COleDateTime::GetCurrentTime() + COleDateTimeSpan(365, 0, 0, 0));
        ASSERT_NO_FATAL_FAILURE(StartOnSaved("picker.vlm"));
        ASSERT_TRUE(WaitFor([&] { return Selected() == "Alpha" && Shows("Alpha text"); })) << program.ViewText();
    }
    // Settings > Reminders by the keys; the box, once it takes clicks.
    HWND OpenReminders() const
    {
        const int nDowns = DownsToMenuRow(*m_folder / "Velmora.exe", 9, 35359);
        if (nDowns < 0 || !program.OpenMenu('S'))
            return nullptr;
        for (int i = 0; i < nDowns; ++i)
            UserInput::Key(VK_DOWN);
        UserInput::Key(VK_RETURN);
        return WaitForBox("Reminders");
    }
    HWND WaitForBox(const char* pszTitle) const
    {
        HWND hBox = nullptr;
        WaitFor([&] {
            hBox = program.Window(pszTitle);
            return hBox && ::IsWindowVisible(hBox) && ::IsWindowEnabled(hBox) && ::GetForegroundWindow() == hBox;
        });
        return hBox && ::GetForegroundWindow() == hBox ? hBox : nullptr;
    }
    std::string Selected() const { return program.ItemText(program.Selection()); }
    bool Shows(const char* pszText) const { return program.ViewText().find(pszText) != std::string::npos; }
    bool ShowsRichText() const
    {
        return _stricmp(ClassOf(::GetDlgItem(program.Frame(), ProgramDriver::kPaneView)).c_str(), "RICHEDIT50W") == 0;
    }
};

TEST_F(NotePickerInput, ThePickersNoteIsShownAsAClickShowsItAndNoTypingIsLost)
{
    ASSERT_NO_FATAL_FAILURE(StartOnAlpha());
    program.ClickCenter(program.View());
    ASSERT_TRUE(WaitFor([&] { return program.Focus() == program.View(); })) << ClassOf(program.Focus());
    UserInput::Key(VK_END, { VK_CONTROL });
    UserInput::Type(" typed before");
    ASSERT_TRUE(WaitFor([&] { return Shows("Alpha text typed before"); })) << program.ViewText();

    HWND hReminders = OpenReminders();
    ASSERT_TRUE(hReminders) << program.Seen();
    program.ClickCenter(::GetDlgItem(hReminders, IDC_REMINDS_SET_NOTE));
    HWND hPicker = WaitForBox("Select Note");
    ASSERT_TRUE(hPicker) << program.Seen();
    program.ClickCenter(::GetDlgItem(hPicker, IDCANCEL));
    ASSERT_TRUE(WaitFor([&] { return !::IsWindow(hPicker); })) << program.Seen();
    ASSERT_TRUE(WaitForBox("Reminders")) << program.Seen();
    program.ClickCenter(::GetDlgItem(hReminders, IDCANCEL));
    ASSERT_TRUE(WaitFor([&] { return !::IsWindow(hReminders) && ::IsWindowEnabled(program.Frame()); }))
        << program.Seen();

    // the tree and the view show Web, the note the picker opened on
    EXPECT_TRUE(WaitFor([&] { return Selected() == "Web" && !ShowsRichText(); }))
        << Selected() << ", the pane's view " << ClassOf(::GetDlgItem(program.Frame(), ProgramDriver::kPaneView));

    // back to Alpha by a click: the typing of before is there, and the typing after it is saved
    program.ClickItem(program.TopLevelItemNamed("Alpha"));
    ASSERT_TRUE(WaitFor([&] { return Selected() == "Alpha" && Shows("Alpha text typed before"); }))
        << Selected() << ": " << program.ViewText();
    program.ClickCenter(program.View());
    ASSERT_TRUE(WaitFor([&] { return program.Focus() == program.View(); })) << ClassOf(program.Focus());
    UserInput::Key(VK_END, { VK_CONTROL });
    UserInput::Type(" and after");
    ASSERT_TRUE(WaitFor([&] { return Shows("typed before and after"); })) << program.ViewText();
    UserInput::Key('S', { VK_CONTROL });
    const std::string path = *m_folder / "picker.vlm";
    EXPECT_TRUE(WaitFor([&] { return FileExists((path + ".1.bak").c_str()) != FALSE; })) << program.Seen();
    ASSERT_EQ(0, program.Close()) << program.Seen();

    ASSERT_TRUE(Open(path));
    CXMLTree& work = *Folders().m_arFolders[0];
    ASSERT_EQ(2, work.GetElements().GetSize());
    CBaseContentNode* pAlpha = work.GetNoteBody(work.GetElements()[0]);
    ASSERT_NE(nullptr, pAlpha);
    EXPECT_NE(-1, pAlpha->m_strText.Find("Alpha text typed before and after")) << (const char*)pAlpha->m_strText;
    CBaseContentNode* pWeb = work.GetNoteBody(work.GetElements()[1]);
    ASSERT_NE(nullptr, pWeb);
    EXPECT_NE(-1, pWeb->m_strText.Find("Web page")) << (const char*)pWeb->m_strText;
    EXPECT_EQ(-1, pWeb->m_strText.Find("typed")) << (const char*)pWeb->m_strText;
}

}  // namespace
