/*
 * Loads small HTML pages from memory into a CDomDocument and checks what automation gets back:
 * lookups, element kinds, property values, clicks, form resets, paste and reference counts. Each
 * test gets its own document, filled by SetUp, so nothing a test changes reaches the next one.
 * Nodes and lists come back as raw pointers that carry a counted reference, and a CHtmlRef takes
 * that reference over and gives it up at the end of its scope. The helpers turn results into text,
 * so that one string comparison covers the variant type and the value, or a whole sequence in its
 * order.
 */
#include <gtest/gtest.h>
#include <functional>
#include <mshtmcid.h>
#include <string>
#include "framework/DomDocument.h"
#include "framework/HtmlRef.h"

// What the element automation asks of the own DOM: every element in document
// order, lookups by id or name, the element kinds and the types a browser reports.
namespace
{
// The tags follow each other without white space, so the first child of BODY is the anchor itself
// and not a text node. There is no head tag, yet the tests expect a HEAD element, which the parser
// has to supply.
const char kPage[] = "<html><body id=top>"
                     "<a name=first href=x>one</a>"
                     "<input name=q><input type=CheckBox name=c id=box><input type=weird>"
                     "<select name=s></select><select multiple></select>"
                     "<iframe src=a.htm></iframe><frame>"
                     "<p name=\"\">empty name</p><p>no name</p>"
                     "</body></html>";

class DomAutomationTest : public ::testing::Test
{
protected:
    // The size passed to LoadText leaves out the literal's closing zero, which would otherwise
    // count as page text.
    CHtmlRef<CDomDocument> document{new CDomDocument};
    void SetUp() override { document->LoadText(kPage, sizeof(kPage) - 1); }

    // Only borrows the node: the caller keeps the reference and passes node.Get(). A null node and
    // a null tag name both give "(none)", which lets the lookup tests write a failed search as an
    // ordinary table row. SysFreeString accepts null, so no check is needed before it.
    std::wstring Tag(CHtmlNode* pNode)
    {
        BSTR tag = pNode ? pNode->GetTagName() : nullptr;
        std::wstring text = tag ? tag : L"(none)";
        ::SysFreeString(tag);
        return text;
    }
    // Takes the element with this tag at the zero-based index in document order. The element must
    // exist, because the node is used without a check; "(null)" stands for an element that reports
    // no type, not for a missing one.
    std::wstring Type(const wchar_t* pszId, int nIndex)
    {
        CHtmlRef<CHtmlNodeList> list(document->GetElementsByTagName(pszId));
        CHtmlRef<CHtmlNode> node(list->Item(nIndex));
        BSTR type = node->GetType();
        std::wstring text = type ? type : L"(null)";
        ::SysFreeString(type);
        return text;
    }
};
}

TEST_F(DomAutomationTest, AllElementsComeInDocumentOrderAndOutOfRangeGivesNull)
{
    CHtmlRef<CHtmlNodeList> all(document->GetAllElements());
    ASSERT_TRUE(all);
    std::wstring tags;
    for (int i = 0; i < all->GetLength(); ++i)
    {
        // The reference taken by Item is given back at the end of each pass, so the walk holds one
        // node at a time besides the list.
        CHtmlRef<CHtmlNode> node(all->Item(i));
        tags += Tag(node.Get()) + L" ";
    }
    // Thirteen elements, so the valid indexes are 0 to 12. Both neighbours, -1 and GetLength(),
    // must give null and not an error or the nearest element.
    EXPECT_EQ(L"HTML HEAD BODY A INPUT INPUT INPUT SELECT SELECT IFRAME FRAME P P ", tags);
    EXPECT_EQ(nullptr, all->Item(-1));
    EXPECT_EQ(nullptr, all->Item(all->GetLength()));
}

TEST_F(DomAutomationTest, NamedItemMatchesIdOrNameExactly)
{
    // The empty name is the subtle row. HTML comes first in document order and has neither id nor
    // name, so if a missing attribute counted as an empty one the answer would be HTML and not P.
    const struct
    {
        const wchar_t* pszName;
        const wchar_t* pszTag;
    } cases[] = {
        {L"first", L"A"},      // by name
        {L"top", L"BODY"},     // by id
        {L"box", L"INPUT"},    // id of an element that also has a name
        {L"c", L"INPUT"},      // its name
        {L"FIRST", L"(none)"}, // names differ in case
        {L"", L"P"},           // only a present, empty name
        {L"nothing", L"(none)"},
    };
    for (const auto& c : cases)
    {
        CHtmlRef<CHtmlNode> node(document->GetNamedItem(c.pszName));
        EXPECT_EQ(c.pszTag, Tag(node.Get())) << c.pszName;
    }
}

TEST_F(DomAutomationTest, ElementKindsAnswerAsTheBrowserInterfacesDo)
{
    // Kinds are not exclusive: the same anchor answers to elementAnchor and elementAny, and the
    // first INPUT, which has no type attribute, answers to the button and file kinds too. The kind
    // -1 checks that a number outside the known ones is refused quietly.
    const struct
    {
        const wchar_t* pszTag;
        int nKind;
        BOOL bAnswers;
    } cases[] = {
        {L"A", CHtmlNode::elementAnchor, TRUE},
        {L"A", CHtmlNode::elementAny, TRUE},
        {L"A", CHtmlNode::elementButton, FALSE},
        {L"INPUT", CHtmlNode::elementInput, TRUE},
        {L"INPUT", CHtmlNode::elementInputButton, TRUE},  // whatever the type
        {L"INPUT", CHtmlNode::elementInputFile, TRUE},
        {L"INPUT", CHtmlNode::elementSelect, FALSE},
        {L"SELECT", CHtmlNode::elementSelect, TRUE},
        {L"IFRAME", CHtmlNode::elementFrame, TRUE},
        {L"FRAME", CHtmlNode::elementFrame, TRUE},
        {L"BODY", CHtmlNode::elementBody, TRUE},
        {L"P", CHtmlNode::elementTable, FALSE},
        {L"P", -1, FALSE},
        {L"A", CHtmlNode::elementRender, FALSE},  // the own DOM draws no element by itself
    };
    for (const auto& c : cases)
    {
        CHtmlRef<CHtmlNodeList> list(document->GetElementsByTagName(c.pszTag));
        CHtmlRef<CHtmlNode> node(list->Item(0));
        EXPECT_EQ(c.bAnswers, node->IsElementKind(c.nKind)) << c.pszTag << " " << c.nKind;
    }
    CHtmlRef<CHtmlNodeList> body(document->GetElementsByTagName(L"BODY"));
    // The inner CHtmlRef lives until the end of the statement, long enough for GetFirstChild, and
    // then gives the BODY reference back.
    CHtmlRef<CHtmlNode> anchor(CHtmlRef<CHtmlNode>(body->Item(0))->GetFirstChild());
    CHtmlRef<CHtmlNode> anchorText(anchor->GetFirstChild());
    ASSERT_TRUE(anchorText);
    // The node is the text "one" inside the link. Text is no element, so even the widest kind must
    // be refused.
    EXPECT_FALSE(anchorText->IsElementKind(CHtmlNode::elementAny));
}

TEST_F(DomAutomationTest, TypesAreTheBrowserDefaults)
{
    EXPECT_EQ(L"text", Type(L"INPUT", 0));      // no type attribute
    EXPECT_EQ(L"checkbox", Type(L"INPUT", 1));  // lower case
    EXPECT_EQ(L"text", Type(L"INPUT", 2));      // unknown type
    EXPECT_EQ(L"select-one", Type(L"SELECT", 0));
    EXPECT_EQ(L"select-multiple", Type(L"SELECT", 1));
    EXPECT_EQ(L"(null)", Type(L"A", 0));
}

TEST_F(DomAutomationTest, NameAttributeTellsAbsentFromEmpty)
{
    // GetAttribute succeeds in both cases, so its return value cannot tell them apart; only the
    // variant's type does, VT_BSTR for the empty name and VT_NULL for the absent one.
    CHtmlRef<CHtmlNodeList> paragraphs(document->GetElementsByTagName(L"P"));
    VARIANT value;
    CHtmlRef<CHtmlNode> empty(paragraphs->Item(0));
    ASSERT_TRUE(empty->GetAttribute(L"name", &value));
    ASSERT_EQ(VT_BSTR, value.vt);
    // SysStringLen gives 0 for a null BSTR as well as for an empty string, so either form of an
    // empty value passes.
    EXPECT_EQ(0u, ::SysStringLen(value.bstrVal));
    ::VariantClear(&value);
    CHtmlRef<CHtmlNode> absent(paragraphs->Item(1));
    ASSERT_TRUE(absent->GetAttribute(L"name", &value));
    EXPECT_EQ(VT_NULL, value.vt);
}

// Scripted actions and typed properties on a form page.
namespace
{
// The option elements have no end tags, so the parser must close each at the next one. The
// "picked" list marks two options as selected although it allows one choice, and "one" marks none;
// both cases need a rule for the starting index.
const char kForm[] = "<html><body><form name=f>"
                     "<input name=q value=start><input type=checkbox name=c checked>"
                     "<input type=radio name=r id=r1 checked><input type=radio name=r id=r2>"
                     "<select name=one><option>a<option value=vb>b</select>"
                     "<select name=many multiple size=3><option>x<option selected>y</select>"
                     "<select name=picked><option>p<option selected>q<option selected>r</select>"
                     "<textarea name=t>old text</textarea><input type=reset name=undo>"
                     "<button name=go>Go</button></form>"
                     "<table cols=3 width=50%></table><img name=i width=40><script defer>var a;</script>"
                     "<p id=para>text</p></body></html>";

class DomScriptingTest : public ::testing::Test
{
protected:
    CHtmlRef<CDomDocument> document{new CDomDocument};
    void SetUp() override { document->LoadText(kForm, sizeof(kForm) - 1); }

    // The result carries a reference that the caller must pass on to Property, Set or a CHtmlRef;
    // dropping the bare pointer would leak it. Null means that no element has this name or id.
    CHtmlNode* Named(const wchar_t* pszName) { return document->GetNamedItem(pszName); }
    // The list goes away on return, but the node keeps the reference that Item took for the
    // caller. Without such an element the result is null.
    CHtmlNode* First(const wchar_t* pszTag)
    {
        CHtmlRef<CHtmlNodeList> list(document->GetElementsByTagName(pszTag));
        return list->Item(0);
    }
    // The property as text: "I4 3", "BOOL 1", "BSTR x", "NULL", "(none)".
    static std::wstring Property(CHtmlNode* pNode, const wchar_t* pszName)
    {
        // Takes over the caller's reference, which is why Property(Named(L"q"), L"value") can
        // stand in one expression without leaking. A node that the caller still needs must be
        // looked up again.
        CHtmlRef<CHtmlNode> node(pNode);
        VARIANT value;
        if (!node->GetProperty(pszName, &value))
            return L"(none)";
        // The type is part of the text, so a number returned as a string fails the comparison: "I4
        // 3" is not "BSTR 3". VARIANT_TRUE is -1, but any value other than zero is written as 1.
        // The text is copied before the variant is cleared.
        std::wstring text = value.vt == VT_I4     ? L"I4 " + std::to_wstring(value.lVal)
                            : value.vt == VT_BOOL ? std::wstring(L"BOOL ") + (value.boolVal ? L"1" : L"0")
                            : value.vt == VT_BSTR ? L"BSTR " + std::wstring(value.bstrVal ? value.bstrVal : L"")
                            : value.vt == VT_NULL ? L"NULL"
                                                  : L"?";
        ::VariantClear(&value);
        return text;
    }
    static BOOL Set(CHtmlNode* pNode, const wchar_t* pszName, const VARIANT& value)
    {
        // Takes over the node's reference as Property does, but leaves the value to the caller and
        // does not clear it. Text() depends on that.
        CHtmlRef<CHtmlNode> node(pNode);
        return node->SetProperty(pszName, value);
    }
    // Joins the document's record in order, with a bar after each entry including the last, so an
    // empty record gives an empty string.
    std::wstring Actions()
    {
        std::wstring text;
        for (const std::wstring& action : document->Actions())
            text += action + L"|";
        return text;
    }
};

// The pointer is a plain literal and not a block from SysAllocString. It has no length stored in
// front of it, and the variant must never go to VariantClear, which would try to free the literal.
VARIANT Text(const wchar_t* psz)
{
    VARIANT v;
    v.vt = VT_BSTR;
    v.bstrVal = const_cast<BSTR>(psz);  // only read
    return v;
}

VARIANT Number(long n)
{
    VARIANT v;
    v.vt = VT_I4;
    v.lVal = n;
    return v;
}
}

TEST_F(DomScriptingTest, PropertiesStartFromTheAttributesWithTheBrowserDefaults)
{
    // The selectedIndex rows show the starting rules. In "many" the second option is marked,
    // giving 1; in "one" none is marked and the first counts, giving 0; in "picked" q and r are
    // both marked and the last wins, giving 2. Property names ignore case, as "Name" shows. A
    // table's cols is a number, while its width stays a string so that "50%" keeps its sign.
    const struct
    {
        const wchar_t* pszElement;  // name or id, else a tag
        const wchar_t* pszProperty;
        const wchar_t* pszValue;
    } cases[] = {
        {L"q", L"value", L"BSTR start"},         {L"q", L"type", L"BSTR text"},
        {L"q", L"checked", L"BOOL 0"},           {L"c", L"checked", L"BOOL 1"},
        {L"q", L"Name", L"BSTR q"},              {L"q", L"selectedIndex", L"(none)"},
        {L"one", L"selectedIndex", L"I4 0"},     // a drop-down shows its first option
        {L"one", L"length", L"I4 2"},            {L"one", L"type", L"BSTR select-one"},
        {L"one", L"size", L"I4 0"},              {L"one", L"onchange", L"NULL"},
        {L"many", L"selectedIndex", L"I4 1"},    {L"many", L"size", L"I4 3"},
        {L"picked", L"selectedIndex", L"I4 2"},  // the last of two in a single choice
        {L"t", L"value", L"BSTR old text"},      {L"t", L"rows", L"I4 2"},
        {L"t", L"cols", L"I4 20"},               {L"t", L"readOnly", L"BOOL 0"},
        {L"go", L"type", L"BSTR submit"},        {L"i", L"width", L"I4 40"},
        {L"i", L"height", L"I4 0"},              {L"i", L"complete", L"(none)"},
        {L"para", L"innerText", L"BSTR text"},   {L"para", L"offsetWidth", L"I4 0"},
        {L"TABLE", L"cols", L"I4 3"},            {L"TABLE", L"width", L"BSTR 50%"},
        {L"SCRIPT", L"defer", L"BOOL 1"},        {L"SCRIPT", L"text", L"BSTR var a;"},
        {L"SCRIPT", L"readyState", L"BSTR complete"}, {L"para", L"value", L"(none)"},
    };
    for (const auto& c : cases)
    {
        // TABLE and SCRIPT have no name or id in the page, so the lookup fails and the tag search
        // finds them. Property then takes over the reference from whichever search succeeded.
        CHtmlNode* pNode = Named(c.pszElement);
        if (!pNode)
            pNode = First(c.pszElement);
        ASSERT_NE(nullptr, pNode) << c.pszElement;
        EXPECT_EQ(c.pszValue, Property(pNode, c.pszProperty)) << c.pszElement << " " << c.pszProperty;
    }
}

TEST_F(DomScriptingTest, WrittenPropertiesHoldUntilTheFormIsReset)
{
    EXPECT_TRUE(Set(Named(L"q"), L"value", Text(L"typed")));
    // The number 0 is accepted for a true-or-false property, so the setter converts the variant
    // and does not insist on VT_BOOL.
    EXPECT_TRUE(Set(Named(L"c"), L"checked", Number(0)));
    EXPECT_TRUE(Set(Named(L"one"), L"selectedIndex", Number(1)));
    EXPECT_TRUE(Set(Named(L"t"), L"value", Text(L"new")));
    EXPECT_FALSE(Set(Named(L"one"), L"length", Number(5)));  // read-only
    EXPECT_FALSE(Set(Named(L"q"), L"nothing", Number(5)));
    EXPECT_FALSE(Set(Named(L"i"), L"innerText", Text(L"label")));  // an image holds no text
    EXPECT_EQ(L"BSTR typed", Property(Named(L"q"), L"value"));
    EXPECT_EQ(L"BOOL 0", Property(Named(L"c"), L"checked"));
    EXPECT_EQ(L"I4 1", Property(Named(L"one"), L"selectedIndex"));
    EXPECT_EQ(L"BSTR new", Property(Named(L"t"), L"value"));
    EXPECT_EQ(L"BSTR old text", Property(Named(L"t"), L"innerText"));  // the page keeps its text

    // Index -1 clears the choice altogether, and reading it back gives -1, not the first option.
    EXPECT_TRUE(Set(Named(L"many"), L"selectedIndex", Number(-1)));
    EXPECT_EQ(L"I4 -1", Property(Named(L"many"), L"selectedIndex"));

    CHtmlRef<CHtmlNode> form(Named(L"f"));
    EXPECT_TRUE(form->Reset());
    EXPECT_EQ(L"BSTR start", Property(Named(L"q"), L"value"));
    EXPECT_EQ(L"BOOL 1", Property(Named(L"c"), L"checked"));
    EXPECT_EQ(L"I4 0", Property(Named(L"one"), L"selectedIndex"));
    EXPECT_EQ(L"I4 1", Property(Named(L"many"), L"selectedIndex"));
    // Only the reset is recorded. The property writes above leave no entry, because the record
    // holds actions and not assignments.
    EXPECT_EQ(L"reset FORM f|", Actions());
}

TEST_F(DomScriptingTest, OptionsChosenOneByOneAddUpOnlyInAMultipleChoice)
{
    CHtmlRef<CHtmlNode> many(Named(L"many"));
    // The options list stays usable after the temporary reference to the select element is given
    // back at the end of this statement.
    CHtmlRef<CHtmlNodeList> options(CHtmlRef<CHtmlNode>(Named(L"many"))->GetChildElements());
    VARIANT yes;
    yes.vt = VT_BOOL;
    yes.boolVal = VARIANT_TRUE;
    // The page starts with option y chosen. Adding x leaves both chosen, and selectedIndex then
    // reports the first of them, 0.
    EXPECT_TRUE(Set(options->Item(0), L"selected", yes));
    EXPECT_EQ(L"BOOL 1", Property(options->Item(1), L"selected"));  // still chosen
    EXPECT_EQ(L"I4 0", Property(Named(L"many"), L"selectedIndex"));

    CHtmlRef<CHtmlNodeList> single(CHtmlRef<CHtmlNode>(Named(L"one"))->GetChildElements());
    // In a single choice the same assignment moves the choice: option b becomes selected and
    // option a, chosen by default, is cleared.
    EXPECT_TRUE(Set(single->Item(1), L"selected", yes));
    EXPECT_EQ(L"BOOL 0", Property(single->Item(0), L"selected"));
    EXPECT_EQ(L"BSTR vb", Property(single->Item(1), L"value"));
    EXPECT_EQ(L"BSTR a", Property(single->Item(0), L"value"));  // without a value: its text
    EXPECT_EQ(L"BSTR b", Property(single->Item(1), L"text"));
}

TEST_F(DomScriptingTest, ClicksDoWhatABrowserDoesAndEveryActionIsRecorded)
{
    CHtmlRef<CHtmlNode> box(Named(L"c")), second(Named(L"r2")), reset(Named(L"undo")), go(Named(L"go"));
    EXPECT_TRUE(Set(Named(L"q"), L"value", Text(L"typed")));
    // The box starts checked, so one click clears it. The reset further down must undo this, the
    // typed text and the change of radio button together.
    EXPECT_TRUE(box->Click());
    EXPECT_EQ(L"BOOL 0", Property(Named(L"c"), L"checked"));
    EXPECT_TRUE(second->Click());
    EXPECT_EQ(L"BOOL 0", Property(Named(L"r1"), L"checked"));
    EXPECT_EQ(L"BOOL 1", Property(Named(L"r2"), L"checked"));
    EXPECT_TRUE(reset->Click());
    EXPECT_EQ(L"BSTR start", Property(Named(L"q"), L"value"));
    EXPECT_EQ(L"BOOL 1", Property(Named(L"r1"), L"checked"));
    EXPECT_TRUE(go->Click());  // a button submits its form
    EXPECT_TRUE(go->FocusElement());
    // The refused call must also leave no trace: in the record below, the entry after the focus is
    // already onchange.
    EXPECT_FALSE(go->Submit());  // only forms submit
    CHtmlRef<CHtmlEventObject> event(document->CreateEventObject());
    ASSERT_TRUE(event);
    EXPECT_EQ(nullptr, event->GetDispatch());
    CHtmlRef<CHtmlNode> one(Named(L"one"));
    EXPECT_TRUE(one->FireEvent(L"onchange", event.Get()));
    // Entries name the element by its name attribute and not its id, so the click on r2 reads
    // "click INPUT r". The clicks on the reset button and on go each leave two entries, the click
    // first and then the form action it causes.
    EXPECT_EQ(L"click INPUT c|click INPUT r|click INPUT undo|reset FORM f|click BUTTON go|submit FORM f|"
              L"focus BUTTON go|onchange SELECT one|",
              Actions());
    document->LoadText(kForm, sizeof(kForm) - 1);
    EXPECT_EQ(L"", Actions());  // a new page starts a new record
}

TEST_F(DomScriptingTest, ARadioButtonCheckedClearsOnlyTheRadioButtonsOfItsGroup)
{
    // Three things limit a group here. The checkbox and the hidden input share the name r but are
    // no radio buttons, the input o is a radio button with another name, and f2 and out have the
    // name but belong to another form or to none.
    const char kGroups[] = "<form><input type=radio name=r id=a checked><input type=radio name=r id=b>"
                           "<input type=checkbox name=r id=box checked><input type=hidden name=r id=h checked>"
                           "<input type=radio name=other id=o checked></form>"
                           "<form><input type=radio name=r id=f2 checked></form>"
                           "<input type=radio name=r id=out checked>";
    // Replaces the page that SetUp loaded.
    document->LoadText(kGroups, sizeof(kGroups) - 1);
    VARIANT yes;
    yes.vt = VT_BOOL;
    yes.boolVal = VARIANT_TRUE;
    // The steps run on one page and build on each other. Clicking b clears a; checking a clears b
    // again. The last two steps set inputs that are checked already, so they pass only if a, in
    // the first form, keeps its mark.
    const struct
    {
        const char* pszStep;
        std::function<BOOL()> step;
        const wchar_t* pszChecked;  // the ids of the checked inputs after it
    } steps[] = {
        {"a click on b", [&] { return CHtmlRef<CHtmlNode>(Named(L"b"))->Click(); }, L"b box h o f2 out "},
        {"a checked by its property", [&] { return Set(Named(L"a"), L"checked", yes); }, L"a box h o f2 out "},
        {"the one outside any form", [&] { return Set(Named(L"out"), L"checked", yes); }, L"a box h o f2 out "},
        {"the one of the second form", [&] { return CHtmlRef<CHtmlNode>(Named(L"f2"))->Click(); },
         L"a box h o f2 out "},
    };
    for (const auto& s : steps)
    {
        EXPECT_TRUE(s.step()) << s.pszStep;
        std::wstring checked;
        // The ids are asked for in a fixed order, so the expected strings follow this list and not
        // the order in which inputs were checked.
        for (const wchar_t* pszId : {L"a", L"b", L"box", L"h", L"o", L"f2", L"out"})
            checked += Property(Named(pszId), L"checked") == L"BOOL 1" ? std::wstring(pszId) + L" " : L"";
        EXPECT_EQ(s.pszChecked, checked) << s.pszStep;
    }
}

TEST_F(DomScriptingTest, PasteGoesIntoTheFocusedFieldOnly)
{
    ASSERT_TRUE(::OpenClipboard(nullptr));
    ::EmptyClipboard();
    const wchar_t kText[] = L"C:\\path\r\n";
    // CF_UNICODETEXT needs movable global memory and a closing zero, and sizeof counts that zero:
    // 10 characters, 20 bytes. Once SetClipboardData succeeds the system owns the block, so the
    // test does not free it.
    HGLOBAL hText = ::GlobalAlloc(GMEM_MOVEABLE, sizeof kText);
    memcpy(::GlobalLock(hText), kText, sizeof kText);
    ::GlobalUnlock(hText);
    ::SetClipboardData(CF_UNICODETEXT, hText);
    ::CloseClipboard();

    EXPECT_EQ(E_FAIL, document->Exec(IDM_PASTE, 0, nullptr, nullptr));  // nothing focused
    CHtmlRef<CHtmlNode> go(Named(L"go")), field(Named(L"q")), area(Named(L"t"));
    // Focus alone is not enough: a button can hold it but takes no text, so the paste still fails.
    go->FocusElement();
    EXPECT_EQ(E_FAIL, document->Exec(IDM_PASTE, 0, nullptr, nullptr));
    field->FocusElement();
    EXPECT_EQ(S_OK, document->Exec(IDM_PASTE, 0, nullptr, nullptr));
    // The text is added after the existing value, "start", and does not replace it. The text area
    // below gets the same clipboard content with its line end kept.
    EXPECT_EQ(L"BSTR startC:\\path", Property(Named(L"q"), L"value"));  // a text box takes no line end
    area->FocusElement();
    EXPECT_EQ(S_OK, document->Exec(IDM_PASTE, 0, nullptr, nullptr));
    EXPECT_EQ(L"BSTR old textC:\\path\r\n", Property(Named(L"t"), L"value"));
}

TEST_F(DomScriptingTest, ReferencesComeBackAfterLookupsAndActions)
{
    // Taken after SetUp, so it already includes the references that hold the loaded page together.
    // The checks below compare with this figure because the absolute number depends on the page.
    const long nBefore = CDomNode::LiveReferences();
    {
        CHtmlRef<CHtmlNodeList> all(document->GetAllElements());
        CHtmlRef<CHtmlNode> box(Named(L"c"));
        box->Click();
        box->FocusElement();
        EXPECT_GT(CDomNode::LiveReferences(), nBefore);
    }
    // The list and the box are gone by now. The one extra reference is the document's own hold on
    // the element that has the focus.
    EXPECT_EQ(nBefore + 1, CDomNode::LiveReferences());  // the focused element is held
    // Loading an empty page must drop the old nodes and the hold on the focused element, which
    // takes the count below its starting value.
    document->LoadText("", 0);
    EXPECT_LT(CDomNode::LiveReferences(), nBefore);
}
