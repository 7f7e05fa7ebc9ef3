// The paragraph style commands of the rich-text view, the style bar's combo and the
// Style Manager, in the program's main window, and what "Styles.ini" holds after them.
#include "support/MainFrameFixture.h"
#include "support/RealInput.h"
#include "framework/ComboBox.h"
#include "mainwnd/NoteViews.h"
#include "mainwnd/StylesStore.h"
#include "model/VelmoraDoc.h"
#include "resources/RichTextIds.h"
#include "richtext/DlgSettingsStyles.h"
#include "richtext/RTFView.h"
#include "support/DialogScript.h"

#include <deque>
#include <string>
#include <vector>

namespace
{
// The hook lambdas capture nothing, so what they share with the tests has to live at namespace
// scope. SetUp empties both containers, or answers left over from one test would reach the next.
std::deque<std::string> s_typed;         // answers of the name dialog; empty: Cancel
std::vector<std::string> s_warnings;

class StyleCommandsTest : public MainFrameFixture
{
protected:
    void SetUp() override
    {
        // The base comes first because the view below is created inside its frame.
        MainFrameFixture::SetUp();
        s_typed.clear();
        s_warnings.clear();
        CNoteTreeHooks::pfnAskText = [](CString& strText, const CString&, UINT, CWnd*) -> BOOL {
            // A queued empty string is not the same as an empty queue: it answers TRUE with
            // nothing typed, which for a new style leads to a generated name.
            if (s_typed.empty())
                return FALSE;
            strText = s_typed.front().c_str();
            s_typed.pop_front();
            return TRUE;
        };
        CNoteTreeHooks::pfnShowWarning = [](const CString& strText, const CString&) {
            s_warnings.push_back((const char*)strText);
        };
        // A question asked through this hook is answered Yes at once, so a command that asks for
        // confirmation does not wait for a user.
        CNoteTreeHooks::pfnAskOnce = [](const CString&, const CString&, const CString&) { return IDYES; };
        m_doc.m_bAutoDelete = FALSE;  // a member: the frame's end must not delete it
        CCreateContext context;
        context.m_pNewViewClass = RUNTIME_CLASS(CRTFView);
        context.m_pCurrentDoc = &m_doc;
        m_pView = static_cast<CRTFView*>(frame->CreateView(&context, AFX_IDW_PANE_FIRST));
        ASSERT_NE(nullptr, m_pView);
        g_pActiveView = m_pView;
        m_pView->OnInitialUpdate();
        frame->SetActiveView(m_pView, TRUE);
        frame->RecalcLayout();
        // The tests select characters 0 to 5 in the first line and 12 to 18 in the second, so
        // formatting one selection leaves the other untouched.
        m_pView->SetText("first line\r\nsecond line");
    }
    void TearDown() override
    {
        // Cleared while the frame still exists, so the global does not go on pointing at the view
        // after the window has gone.
        g_pActiveView = nullptr;
        MainFrameFixture::TearDown();
    }
    CComboBox& Combo() { return frame->GetStyleCombo(); }
    std::vector<std::string> ComboNames()
    {
        std::vector<std::string> names;
        for (int i = 0; i < Combo().GetCount(); ++i) {
            CString strName;
            Combo().GetLBText(i, strName);
            names.push_back((const char*)strName);
        }
        return names;
    }
    std::vector<std::string> StyleNames()
    {
        std::vector<std::string> names;
        for (int i = 0; i < CMainFrame::Styles().GetSize(); ++i)
            names.push_back((const char*)CMainFrame::Styles()[i]->m_strName);
        return names;
    }
    // The names "Styles.ini" gives back.
    std::vector<std::string> StoredNames()
    {
        // Loading into a separate array keeps the result independent of the styles in memory; a
        // style that was never saved does not show up here.
        CStylesArray aStyles;
        int nCurrent = 0;
        CStylesStore(*settings).Load(aStyles, nCurrent);
        std::vector<std::string> names;
        for (int i = 0; i < aStyles.GetSize(); ++i)
            names.push_back((const char*)aStyles[i]->m_strName);
        CStylesStore::Clear(aStyles);
        return names;
    }
    void NewStyle(const char* pszName)
    {
        // The answer must be queued before the command, because SendMessage returns only after the
        // command has asked for the name and has added or refused the style.
        s_typed.push_back(pszName);
        m_pView->SendMessage(WM_COMMAND, 35030);
    }
    BOOL BoldAt(long nStart)
    {
        // Moves the selection, so a test that needs the old one afterwards has to set it again.
        m_pView->SetSel(nStart, nStart + 3);
        return (m_pView->GetCharFormatSelection().dwEffects & CFE_BOLD) != 0;
    }

    CVelmoraDoc m_doc;
    CRTFView* m_pView = nullptr;
};

typedef std::vector<std::string> Names;

TEST_F(StyleCommandsTest, NewStylesGetNamesThatAStylesFileCanHoldApart)
{
    for (const char* pszName : { "My style", "", "", "my_STYLE", "a[b]", "Heading" })
        NewStyle(pszName);
    // Four of the six names get through. The blank in "My style" becomes an underscore, and the
    // two empty names are numbered. "my_STYLE" then clashes with "My_style" because case does not
    // count, and "a[b]" is refused for its brackets.
    EXPECT_EQ((Names{ "My_style", "style1", "style2", "Heading" }), StyleNames());
    EXPECT_EQ(StyleNames(), ComboNames()) << "the combo lists the styles in their order";
    EXPECT_EQ(2u, s_warnings.size()) << "a taken name and a name with brackets are refused";
    EXPECT_EQ(3, Combo().GetCurSel()) << "the new style is the current one";

    // The styles must be saved before StoredNames can find them.
    ASSERT_TRUE(frame->SaveStyles());
    EXPECT_EQ(StyleNames(), StoredNames()) << "every style keeps a section of its own";
}

TEST_F(StyleCommandsTest, RenameTakesTheTypedNameUnlessAnotherStyleHasItOrNoSectionCouldHoldIt)
{
    NewStyle("One");
    NewStyle("Two");
    // SetCurSel sends no CBN_SELCHANGE, so this chooses the style to rename without applying it to
    // the text.
    Combo().SetCurSel(0);
    // The cases run in order on the same style, so each starts from the name the one before left.
    // "ONE" passes because it clashes only with the style's own name, while "TWO" clashes with the
    // other style. A rename keeps the blank in "First one", where a new style would get an
    // underscore.
    struct { const char* pszTyped; const char* pszName; bool bRefused; } cases[] = {
        { "TWO", "One", true }, { "", "One", true }, { " One", "One", true }, { "Uno [1]", "One", true },
        { "ONE", "ONE", false }, { "First one", "First one", false },
    };
    for (auto& c : cases) {
        s_warnings.clear();
        s_typed.push_back(c.pszTyped);
        m_pView->SendMessage(WM_COMMAND, 35034);
        EXPECT_STREQ(c.pszName, CMainFrame::Styles()[0]->m_strName) << c.pszTyped;
        EXPECT_EQ(c.bRefused, !s_warnings.empty()) << c.pszTyped;
    }
    EXPECT_EQ((Names{ "First one", "Two" }), ComboNames());
    EXPECT_EQ(0, Combo().GetCurSel());
}

TEST_F(StyleCommandsTest, RedefineApplyAndDeleteActOnTheSelectionAndTheCombo)
{
    // Plain is stored before command 33026 makes the text bold, so a bold Plain further down must
    // come from the redefine command.
    NewStyle("Plain");
    m_pView->SetSel(0, 5);
    m_pView->SendMessage(WM_COMMAND, 33026);
    NewStyle("Strong");
    NewStyle("Third");
    Combo().SetCurSel(0);
    m_pView->SetSel(0, 5);
    m_pView->SendMessage(WM_COMMAND, 35032);  // Plain is now bold
    EXPECT_TRUE(CMainFrame::Styles()[0]->m_cf.dwEffects & CFE_BOLD);

    // These characters lie outside the range that was made bold, so bold found here can only come
    // from applying the style.
    m_pView->SetSel(12, 18);
    m_pView->SendMessage(WM_COMMAND, 35029);
    EXPECT_TRUE(BoldAt(12)) << "Apply gives the selection the style's formats";
    EXPECT_EQ(0, settings->m_iCurStyle);

    // Selects Strong, the style between the other two, so the check also shows that the remaining
    // styles keep their order.
    Combo().SetCurSel(1);
    m_pView->SendMessage(WM_COMMAND, 35035);
    EXPECT_EQ((Names{ "Plain", "Third" }), StyleNames());
    EXPECT_EQ((Names{ "Plain", "Third" }), ComboNames());
    // The two indexes differ after a deletion: the combo goes to 0, while m_iCurStyle holds 1, the
    // index that was deleted.
    EXPECT_EQ(0, Combo().GetCurSel());
    EXPECT_EQ(1, settings->m_iCurStyle);
}

TEST_F(StyleCommandsTest, ChoosingAStyleInTheComboAppliesIt)
{
    m_pView->SetSel(0, 5);
    m_pView->SendMessage(WM_COMMAND, 33026);
    NewStyle("Strong");
    m_pView->SetSel(0, 5);
    // The same command on the same selection turns bold off again, so Plain is stored without it
    // and Strong with it.
    m_pView->SendMessage(WM_COMMAND, 33026);
    NewStyle("Plain");
    Combo().SetCurSel(1);
    m_pView->SetSel(12, 18);
    // Changing the selection from code sends no notification, so the test sends CBN_SELCHANGE to
    // the frame itself, with the control's id in the low word and the code in the high word, as
    // Windows does when a user picks an entry.
    Combo().SetCurSel(0);
    frame->SendMessage(WM_COMMAND, MAKEWPARAM(CMainFrame::kStyleCombo, CBN_SELCHANGE), (LPARAM)Combo().GetSafeHwnd());
    EXPECT_TRUE(BoldAt(12));
    EXPECT_EQ(0, settings->m_iCurStyle);
}

}

namespace
{
// The Style Manager, clicked through: what it hands back to the combo and "Styles.ini".
class StyleManagerTest : public StyleCommandsTest
{
protected:
    static void Click(HWND hDlg, int nID) { QueueClickAt(::GetDlgItem(hDlg, nID), CentreOf(::GetDlgItem(hDlg, nID))); }
    // Compares each pair once and ignores case, in line with the refusal of "my_STYLE" beside
    // "My_style".
    static bool DifferIgnoringCase(const Names& names)
    {
        for (size_t i = 0; i < names.size(); ++i)
            for (size_t j = i + 1; j < names.size(); ++j)
                if (_stricmp(names[i].c_str(), names[j].c_str()) == 0)
                    return false;
        return true;
    }
};

TEST_F(StyleManagerTest, AddedAndCopiedStylesGetNamesOfTheirOwnAndOkStoresThem)
{
    NewStyle("One");
    NewStyle("Two");
    CDlgSettingsStyles dlg(frame);
    // The script has to exist before DoModal, which does not return until the dialog is closed.
    DialogScript script({ [&](HWND hDlg) {
        Click(hDlg, IDC_STYLE_ADD);
        Click(hDlg, IDC_STYLE_ADD);
        Click(hDlg, IDC_STYLE_COPY);
        Click(hDlg, IDOK);
    } });
    ASSERT_EQ(IDOK, dlg.DoModal());
    Names names = StyleNames();
    ASSERT_EQ(5u, names.size());
    EXPECT_EQ("One", names[0]);
    EXPECT_EQ("Two", names[1]);
    // A position of 0 means the name begins with "Style#". The number after it is left open; what
    // counts is that the three new names differ.
    EXPECT_EQ(0u, names[2].find("Style#")) << names[2];
    EXPECT_TRUE(DifferIgnoringCase(names)) << names[2] << " " << names[3] << " " << names[4];
    EXPECT_EQ(names, ComboNames());
    EXPECT_EQ(names, StoredNames()) << "every style keeps a section of its own";
}

TEST_F(StyleManagerTest, CancelLeavesTheStylesAsTheyWere)
{
    NewStyle("One");
    NewStyle("Two");
    // Saved beforehand, so that the file has contents to compare after Cancel.
    ASSERT_TRUE(frame->SaveStyles());
    CDlgSettingsStyles dlg(frame);
    DialogScript script({ [&](HWND hDlg) {
        // One change adds to the list and the other empties it; neither may reach the styles, the
        // combo or the file.
        Click(hDlg, IDC_STYLE_ADD);
        Click(hDlg, IDC_STYLE_DELETE_ALL);
        Click(hDlg, IDCANCEL);
    } });
    ASSERT_EQ(IDCANCEL, dlg.DoModal());
    EXPECT_EQ((Names{ "One", "Two" }), StyleNames());
    EXPECT_EQ((Names{ "One", "Two" }), ComboNames());
    EXPECT_EQ((Names{ "One", "Two" }), StoredNames());
}
}
