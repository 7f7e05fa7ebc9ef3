/*
 * Checks how a dialog field with a measurement is turned into twips and back, using DDX_Twips and
 * DDV_MinMaxTwips on an edit control in a plain popup window. Save puts a text into the field and
 * runs the exchange in the saving direction. A refused value shows a message box, which a
 * DialogDriver reads and closes, and then an exception ends the exchange. The unit comes from
 * m_options, so each test sets it first.
 */
#include <gtest/gtest.h>
#include <climits>
#include <string>
#include "framework/Dialog.h"
#include "framework/Edit.h"
#include "framework/WinApp.h"
#include "richtext/ForRTF.h"
#include "support/DialogDriver.h"

namespace
{
// A measurement field in a plain window, saved and loaded as a dialog does.
class TwipsExchangeTest : public testing::Test
{
protected:
    enum { kField = 1000 };
    void SetUp() override
    {
        m_options.LoadUnitAbbreviations();
        ASSERT_TRUE(m_host.CreateEx(0, "STATIC", "host", WS_POPUP, CRect(0, 0, 200, 50), nullptr, 0));
        ASSERT_TRUE(m_edit.Create(WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, CRect(0, 0, 150, 20), &m_host, kField));
    }
    void TearDown() override { m_host.DestroyWindow(); }

    // Saves the field's text into value; FALSE when the exchange failed. The message box
    // a failure shows is read and closed.
    BOOL Save(const char* pszText, int& value)
    {
        m_edit.SetWindowText(pszText);
        m_strMessage.clear();
        // Must exist before the exchange starts, because the message box holds up DDX_Twips until
        // something closes it.
        DialogDriver driver([this](HWND hBox) {
            for (HWND h = ::GetWindow(hBox, GW_CHILD); h; h = ::GetWindow(h, GW_HWNDNEXT)) {
                char text[256] = {};
                ::GetWindowTextA(h, text, sizeof text);
                // The box's children also include its button, so the message is recognised by a
                // word that both error texts contain.
                if (strstr(text, "measurement"))
                    m_strMessage = text;
            }
            ::PostMessageA(hBox, WM_COMMAND, IDOK, 0);
        });
        CDataExchange dx(&m_host, TRUE);
        try {
            DDX_Twips(&dx, kField, value);
        } catch (CDataExchange*) {
            // The exchange throws a CDataExchange pointer, where MFC itself throws a
            // CUserException, so the catch has to name this type.
            return FALSE;
        }
        return TRUE;
    }

    CForRTF m_options;
    CWnd m_host;
    CEdit m_edit;
    std::string m_strMessage;
};

TEST_F(TwipsExchangeTest, FieldTextsWithAnyUnitAreReadAndOtherTextIsRefused)
{
    // A text without a unit is taken in the current one: with inches, "2" is 2 * 1440 = 2880. A
    // centimetre counts as 568 twips, so "1 in" becomes 2.54 cm, and 2.54 * 568 = 1442.72 rounds
    // to 1443. An empty field succeeds and gives INT_MAX.
    struct { int units; const char* text; BOOL ok; int twips; } cases[] = {
        { 0, "1.25\"", TRUE, 1800 }, { 0, "2", TRUE, 2880 }, { 1, "1 cm", TRUE, 568 },
        { 1, "1 in", TRUE, 1443 },  // kept as the field shows it: 2.54 cm
        { 2, "12 pt", TRUE, 240 }, { 0, "", TRUE, INT_MAX },
        { 0, "2 furlongs", FALSE, 77 }, { 0, "abc", FALSE, 77 },
    };
    for (auto& c : cases) {
        m_options.SetUnits(c.units);
        // A start value that no accepted text produces; finding 77 afterwards shows that a refused
        // text left the variable alone.
        int value = 77;
        EXPECT_EQ(c.ok, Save(c.text, value)) << c.text;
        EXPECT_EQ(c.twips, value) << c.text;
        EXPECT_EQ(c.ok ? "" : "This is not a valid measurement.", m_strMessage) << c.text;
    }
}

TEST_F(TwipsExchangeTest, RangeCheckFailsOutsideTheBoundsAndPassesAnEmptyField)
{
    m_options.SetUnits(0);
    // Both bounds are allowed. 31680 is 22 * 1440, which the message shows as 22", in the current
    // unit.
    struct { int value; bool ok; } cases[] = { { 0, true }, { 31680, true }, { 31681, false }, { -1, false },
                                                 { INT_MAX, true } };  // an empty field: no value to test
    for (auto& c : cases) {
        m_strMessage.clear();
        DialogDriver driver([this](HWND hBox) {
            for (HWND h = ::GetWindow(hBox, GW_CHILD); h; h = ::GetWindow(h, GW_HWNDNEXT)) {
                char text[256] = {};
                ::GetWindowTextA(h, text, sizeof text);
                if (strstr(text, "measurement"))
                    m_strMessage = text;
            }
            ::PostMessageA(hBox, WM_COMMAND, IDOK, 0);
        });
        CDataExchange dx(&m_host, TRUE);
        // The range check is given no control id, so the exchange must be told beforehand which
        // field it concerns; in a dialog the DDX call before it does this.
        dx.PrepareCtrl(kField);
        bool bPassed = true;
        try {
            DDV_MinMaxTwips(&dx, c.value, 0, 31680);
        } catch (CDataExchange*) {
            bPassed = false;
        }
        EXPECT_EQ(c.ok, bPassed) << c.value;
        EXPECT_EQ(c.ok ? "" : "The measurement must be between 0\" and 22\".", m_strMessage) << c.value;
    }
}

TEST_F(TwipsExchangeTest, UnchangedFieldKeepsItsExactTwips)
{
    m_options.SetUnits(0);
    int value = 1445;  // prints as 1" and would read back as 1440
    CDataExchange load(&m_host, FALSE);
    DDX_Twips(&load, kField, value);
    CString strShown;
    m_edit.GetWindowText(strShown);
    EXPECT_STREQ("1\"", strShown);
    // The old value still prints as exactly this text, so it is kept and not read back from the
    // field.
    EXPECT_TRUE(Save(strShown, value));
    EXPECT_EQ(1445, value);
    // Without the inch sign the text differs from what 1445 prints as, so it is converted: 1 *
    // 1440.
    EXPECT_TRUE(Save("1", value));
    EXPECT_EQ(1440, value) << "a typed value is taken as typed";
}
}
