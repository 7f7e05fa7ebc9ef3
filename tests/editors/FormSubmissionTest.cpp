/*
 * Tests the address built for a submitted form: which fields count, how they are escaped and how
 * they join the action. The fixture parses kPage into a document, and the tests look its forms and
 * fields up by name. They call Address, Query and Encode directly, except for the last one, which
 * clicks buttons and submits from code and collects the addresses through the document's
 * m_onSubmit handler.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "editors/FormSubmission.h"
#include "framework/DomDocument.h"
#include "framework/HtmlRef.h"

// The address a submitted form of the own DOM goes to, as a browser builds it.
namespace
{
// The form "all" holds the different kinds of control, the other forms one rule of the address
// each. A hex escape takes in the hex digits that follow it, so the character after \xE9 must not
// be one.
const char kPage[] =
    "<html><body>"
    "<form name=all action=\"app:0\">"
    "<input name=q value=\"a b&c=d/\xE9\"><input type=password name=pw value=x><input type=hidden name=h value=1>"
    "<input type=checkbox name=off><input type=checkbox name=on checked><input type=checkbox name=kept value=yes checked>"
    "<input type=radio name=r value=s><input type=radio name=r value=m checked>"
    "<select name=one><option>first<option value=v2>second</select>"
    "<select name=many multiple><option selected>x<option>y<option selected value=z1>z</select>"
    "<textarea name=t>two\r\nlines</textarea>"
    "<input name=dis value=no disabled><input value=unnamed><input name=\"\" value=empty>"
    "<input type=submit name=go value=Go><input type=submit name=bare><input type=reset name=undo><input type=image name=pic>"
    "<button name=b>B</button><input type=button name=bt value=x>"
    "</form>"
    "<form name=post action=\"next.htm\" method=POST><input name=x value=1></form>"
    "<form name=replaced action=\"next.htm?old=1#top\"><input name=y value=2></form>"
    "<form name=self><input name=z value=3></form>"
    "<form name=none action=\"app:0\"></form>"
    "</body></html>";

class FormSubmissionTest : public ::testing::Test
{
protected:
    CHtmlRef<CDomDocument> document{new CDomDocument};
    // The size leaves out the literal's closing zero, which is not part of the page.
    void SetUp() override { document->LoadText(kPage, sizeof(kPage) - 1); }
    std::wstring AddressOf(const wchar_t* pszForm)
    {
        CHtmlRef<CHtmlNode> form(document->GetNamedItem(pszForm));
        EXPECT_TRUE(form) << pszForm;
        // The path is the page's own address, used for a form without an action. A form that isn't
        // found fails the check above and gives an empty address, so the null is not followed.
        return form ? CFormSubmission::Address(static_cast<CDomNode*>(form.Get()), L"C:\\pages\\here.htm") : L"";
    }
};
}

// Unchecked boxes and radios, disabled and nameless fields and the buttons are left out. A checked
// box without a value sends "on", an option without one sends its text, and a single choice with
// nothing selected sends its first option. A query and fragment in the action give way to the new
// query, and a form without fields still gets the "?".
TEST_F(FormSubmissionTest, GetCarriesTheFieldsThatCountPostGoesToTheActionAsWritten)
{
    const struct
    {
        const wchar_t* pszForm;
        const wchar_t* pszAddress;
    } cases[] = {
        {L"all", L"app:0?q=a+b%26c%3Dd%2F%C3%A9&pw=x&h=1&on=on&kept=yes&r=m&one=first&many=x&many=z1"
                 L"&t=two%0D%0Alines"},
        {L"post", L"next.htm"},
        {L"replaced", L"next.htm?y=2"},
        {L"self", L"C:\\pages\\here.htm?z=3"},
        {L"none", L"app:0?"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.pszAddress, AddressOf(c.pszForm)) << c.pszForm;
}

TEST_F(FormSubmissionTest, ValuesWrittenByAScriptAreTheOnesSent)
{
    CHtmlRef<CHtmlNode> field(document->GetNamedItem(L"x"));
    VARIANT value;
    value.vt = VT_BSTR;
    value.bstrVal = ::SysAllocString(L"typed");
    ASSERT_TRUE(field->SetProperty(L"value", value));
    ::VariantClear(&value);
    CHtmlRef<CHtmlNode> form(document->GetNamedItem(L"post"));
    // Query lists the fields of a POST form too, though its address carries none. The page was
    // written with x=1, so "typed" can only come from the property.
    EXPECT_EQ(L"x=typed", CFormSubmission::Query(static_cast<CDomNode*>(form.Get())));
}

TEST(FormSubmissionEncode, LettersDigitsAndFourMarksStayTheRestIsEscaped)
{
    EXPECT_EQ(L"aZ09*-._", CFormSubmission::Encode(L"aZ09*-._"));
    // A space becomes "+", so a real plus sign has to be escaped as %2B.
    EXPECT_EQ(L"+%21%7E%25%2B", CFormSubmission::Encode(L" !~%+"));
    // Characters outside ASCII are escaped byte by byte in UTF-8: U+20AC is the three bytes E2 82
    // AC.
    EXPECT_EQ(L"%E2%82%AC", CFormSubmission::Encode(L"\x20AC"));
    EXPECT_EQ(L"", CFormSubmission::Encode(L""));
}

TEST_F(FormSubmissionTest, AClickedSubmitButtonSendsItsOwnNameAndValueAScriptsSubmitNone)
{
    std::vector<std::wstring> sent;
    document->m_onSubmit = [&](CDomNode* pForm, CDomNode* pSubmitter) {
        sent.push_back(CFormSubmission::Address(pForm, L"", pSubmitter));
    };
    CHtmlRef<CHtmlNode> go(document->GetNamedItem(L"go"));
    ASSERT_TRUE(go);
    EXPECT_TRUE(go->Click());
    CHtmlRef<CHtmlNode> bare(document->GetNamedItem(L"bare"));
    ASSERT_TRUE(bare);
    EXPECT_TRUE(bare->Click());
    CHtmlRef<CHtmlNode> form(document->GetNamedItem(L"all"));
    EXPECT_TRUE(form->Submit());
    // The handler refers to the local list, and the document outlives this function, so the
    // handler is taken off here.
    document->m_onSubmit = nullptr;
    const std::wstring strFields = L"q=a+b%26c%3Dd%2F%C3%A9&pw=x&h=1&on=on&kept=yes&r=m&one=first&many=x&many=z1"
                                   L"&t=two%0D%0Alines";
    ASSERT_EQ(3u, sent.size());
    // The clicked button's pair comes after the fields, wherever the button stands in the form.
    EXPECT_EQ(L"app:0?" + strFields + L"&go=Go", sent[0]);
    EXPECT_EQ(L"app:0?" + strFields + L"&bare=Submit", sent[1]);  // the caption it shows
    EXPECT_EQ(L"app:0?" + strFields, sent[2]);
}
