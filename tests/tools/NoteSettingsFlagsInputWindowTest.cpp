// Notes > Note Settings in Velmora.exe: a box ticked by the user leaves the note with that flag,
// whatever the note held under the flag's name before (Notes > Check Box, for one, writes "false").
#include <gtest/gtest.h>
#include <windows.h>
#include <iterator>
#include <string>
#include <vector>
#include "model/FolderList.h"
#include "model/XMLTree.h"
#include "resources/NoteToolIds.h"
#include "support/ProgramFixture.h"

namespace {

const UINT kNoteSettings = 35299;

const struct
{
    const char* pszProperty;
    int nBox;
} kFlags[] = {
    { "strikeout", IDC_NOTE_STRIKEOUT }, { "underlined", IDC_NOTE_UNDERLINED }, { "italic", IDC_NOTE_ITALIC },
    { "highlighted", IDC_NOTE_HIGHLIGHTED }, { "bold", IDC_NOTE_BOLD },       { "grayed", IDC_NOTE_GRAYED },
    { "checked", IDC_NOTE_CHECKED },     { "readonly", IDC_NOTE_READONLY },   { "hide", IDC_NOTE_HIDE },
};

class NoteSettingsFlagsInput : public ProgramFixture
{
protected:
    NoteSettingsFlagsInput() : ProgramFixture("NoteSettingsFlags") {}

    HWND OpenNoteSettings() const
    {
        ::PostMessageA(program.Frame(), WM_COMMAND, kNoteSettings, 0);
        HWND hDlg = nullptr;
        WaitFor([&] { return (hDlg = program.Window("Note Settings")) != nullptr && ::IsWindowEnabled(hDlg); });
        return hDlg;
    }
    static bool Ticked(HWND hDlg, int nBox)
    {
        return ::SendMessageA(::GetDlgItem(hDlg, nBox), BM_GETCHECK, 0, 0) == BST_CHECKED;
    }
    // The top-level note of that name, clicked in the tree.
    void SelectNote(const std::string& name)
    {
        const std::vector<std::string> names = program.TopLevelNames();
        int nIndex = -1;
        for (size_t i = 0; i < names.size(); ++i)
            if (names[i] == name)
                nIndex = (int)i;
        ASSERT_NE(-1, nIndex) << name << " is not in the tree";
        program.ClickItem(program.TopLevelItem(nIndex));
        ASSERT_TRUE(WaitFor([&] { return program.ItemText(program.Selection()) == name; }))
            << program.ItemText(program.Selection());
    }
};

// Each note holds its flag as "false" (the box shows clear); the box ticked and OK: the box
// shows ticked when the settings open again, and the saved note holds the flag as "true".
TEST_F(NoteSettingsFlagsInput, ATickedBoxLeavesTheNoteFlaggedWhateverItHeldBefore)
{
    OneFolder("Work", [](CXMLTree& work) {
        work.m_bShowHidden = TRUE;  // the tree hides a note holding "hide" whatever its value
        work.InsertNote("Plain", NULL, NULL, 2, 0, "{\\rtf1 Plain}", FALSE, FALSE, "")->SetValue("selected", "true");
        for (const auto& flag : kFlags)
            work.InsertNote(flag.pszProperty, NULL, NULL, 2, 0, "{\\rtf1 text}", FALSE, FALSE, "")
                ->AddProperty(flag.pszProperty, "false");
    });
    Folders().m_iCurFolder = 0;
    const std::string path = SaveDocument();
    ASSERT_NO_FATAL_FAILURE(StartOn(path));

    for (const auto& flag : kFlags) {
        SCOPED_TRACE(flag.pszProperty);
        ASSERT_NO_FATAL_FAILURE(SelectNote(flag.pszProperty));
        HWND hDlg = OpenNoteSettings();
        ASSERT_TRUE(hDlg) << program.Seen();
        EXPECT_FALSE(Ticked(hDlg, flag.nBox)) << "\"false\" shows the box clear";
        program.ClickCenter(::GetDlgItem(hDlg, flag.nBox));
        ASSERT_TRUE(WaitFor([&] { return Ticked(hDlg, flag.nBox); }));
        program.ClickCenter(::GetDlgItem(hDlg, IDOK));
        ASSERT_TRUE(WaitFor([&] { return !program.Window("Note Settings"); })) << program.Seen();

        hDlg = OpenNoteSettings();
        ASSERT_TRUE(hDlg) << program.Seen();
        EXPECT_EQ(flag.pszProperty, TextOf(::GetDlgItem(hDlg, IDC_NOTE_NAME)));
        EXPECT_TRUE(Ticked(hDlg, flag.nBox)) << "the settings show the note flagged";
        program.ClickCenter(::GetDlgItem(hDlg, IDCANCEL));
        ASSERT_TRUE(WaitFor([&] { return !program.Window("Note Settings"); })) << program.Seen();
    }

    UserInput::Key('S', { VK_CONTROL });
    ASSERT_EQ(0, program.Close()) << program.BoxText();
    ASSERT_TRUE(Open(path));
    const CElementArray& notes = Folders().m_arFolders[0]->GetElements();
    ASSERT_EQ(1 + (INT_PTR)std::size(kFlags), notes.GetSize());
    for (INT_PTR i = 1; i < notes.GetSize(); ++i) {
        const CString strName = notes[i]->GetValue("name");
        SCOPED_TRACE((const char*)strName);
        EXPECT_EQ(CString("true"), notes[i]->GetValue(strName)) << "the first of its name, as the tree reads it";
    }
}

}  // namespace
