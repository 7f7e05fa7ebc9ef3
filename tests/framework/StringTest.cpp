/*
 * Pins down the behaviour of CString: building, comparing, searching, editing, formatting and
 * direct buffer access. The later tests turn to storage, where copies share one text until one of
 * them changes, and where short texts live in pooled slots. Those tests compare addresses, run
 * several threads at once and inspect the heaps and committed memory of the process. Many checks
 * hand a CString straight to EXPECT_STREQ and so also exercise its conversion to const char*.
 */
#include "framework/String.h"
#include "framework/InvalidArgException.h"
#include "support/CommittedRegions.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>
#include <string>
#include <thread>
#include <vector>

// A null pointer gives an empty string, and a count takes just that many characters from the
// source.
TEST(String, ConstructsFromCharsAndCounts)
{
    EXPECT_STREQ("", CString());
    EXPECT_STREQ("", CString(static_cast<const char*>(nullptr)));
    EXPECT_STREQ("abc", CString("abcdef", 3));
    EXPECT_STREQ("xxxx", CString('x', 4));
    EXPECT_STREQ("x", CString('x'));
    EXPECT_EQ(3, CString("abc").GetLength());
    EXPECT_TRUE(CString().IsEmpty());
}

// Operands may be strings, pointers or single characters on either side of the plus, and the left
// operand a stays as it was until the += lines.
TEST(String, ConcatenatesEveryCombination)
{
    CString a("ab");
    EXPECT_STREQ("abcd", a + CString("cd"));
    EXPECT_STREQ("abcd", a + "cd");
    EXPECT_STREQ("cdab", "cd" + a);
    EXPECT_STREQ("abc", a + 'c');
    EXPECT_STREQ("cab", 'c' + a);
    a += "c";
    a += 'd';
    a += CString("e");
    EXPECT_STREQ("abcde", a);
}

TEST(String, ComparesWithStringsAndPointers)
{
    CString b("b");
    EXPECT_TRUE(b == "b");
    EXPECT_TRUE("b" == b);
    EXPECT_TRUE(b != CString("c"));
    EXPECT_TRUE(b < "c");
    EXPECT_TRUE("a" < b);
    EXPECT_TRUE(b > "a");
    EXPECT_TRUE(b <= "b");
    EXPECT_TRUE(b >= CString("b"));
    // Compare goes by character code, where capitals come before small letters, so ABC sorts
    // before abc. CompareNoCase finds the two equal.
    EXPECT_LT(CString("ABC").Compare("abc"), 0);
    EXPECT_EQ(0, CString("ABC").CompareNoCase("abc"));
    EXPECT_GT(CString("b").CompareNoCase("A"), 0);
}

TEST(String, IndexingChecksRange)
{
    CString s("abc");
    EXPECT_EQ('b', s[1]);
    // Reading at the index equal to the length is allowed and gives the terminating zero. Writing
    // there is refused further down, since it would remove the terminator.
    EXPECT_EQ('\0', s.GetAt(3));
    s.SetAt(0, 'x');
    EXPECT_STREQ("xbc", s);
    EXPECT_THROW(s.GetAt(4), CException*);
    try {
        s.SetAt(3, 'y');
        FAIL();
    } catch (CException* e) {
        EXPECT_TRUE(e->IsKindOf(RUNTIME_CLASS(CInvalidArgException)));
        // The exception is thrown as a pointer, so whoever catches it has to release it.
        e->Delete();
    }
}

// Ranges outside the text are cut to fit and do not throw, unlike the single character access of
// GetAt.
TEST(String, ExtractsWithClampedRanges)
{
    CString s("hello");
    EXPECT_STREQ("ell", s.Mid(1, 3));
    EXPECT_STREQ("llo", s.Mid(2));
    EXPECT_STREQ("", s.Mid(9));
    EXPECT_STREQ("", s.Mid(9, 2));
    // A negative start counts as 0 and leaves the count alone, so two characters come back, not
    // none.
    EXPECT_STREQ("he", s.Mid(-3, 2));
    EXPECT_STREQ("lo", s.Mid(3, 100));
    EXPECT_STREQ("", s.Mid(1, -1));
    EXPECT_STREQ("he", s.Left(2));
    EXPECT_STREQ("hello", s.Left(99));
    EXPECT_STREQ("", s.Left(-1));
    EXPECT_STREQ("lo", s.Right(2));
    EXPECT_STREQ("hello", s.Right(99));
    EXPECT_STREQ("", s.Right(-2));
    EXPECT_STREQ("he", s.SpanIncluding("eh"));
    // SpanExcluding stops before the first character of the set, here the l at index 2, and leaves
    // he.
    EXPECT_STREQ("hel", s.SpanExcluding("lo") + "l");
}

TEST(String, FindsFromStartPositions)
{
    CString s("abcabc");
    EXPECT_EQ(1, s.Find('b'));
    EXPECT_EQ(4, s.Find('b', 2));
    // A start at or past the end, or a negative one, finds no character.
    EXPECT_EQ(-1, s.Find('b', 6));
    EXPECT_EQ(-1, s.Find('b', 100));
    EXPECT_EQ(-1, s.Find('b', -1));
    EXPECT_EQ(3, s.Find("abc", 1));
    EXPECT_EQ(-1, s.Find("abc", 4));
    // An empty text is found at the start position itself, up to and including the length 6.
    // Position 7 lies outside and gives -1.
    EXPECT_EQ(6, s.Find("", 6));
    EXPECT_EQ(-1, s.Find("", 7));
    EXPECT_EQ(-1, s.Find("x"));
    EXPECT_EQ(5, s.ReverseFind('c'));
    EXPECT_EQ(-1, s.ReverseFind('z'));
    EXPECT_EQ(2, s.FindOneOf("xc"));
    EXPECT_EQ(-1, s.FindOneOf(""));
}

// The position is both input and output: each call continues from it, and -1 says that no token
// was left.
TEST(String, TokenizesSkippingRunsOfDelimiters)
{
    CString s(";;a;bb;;c;");
    int pos = 0;
    std::vector<std::string> tokens;
    // The loop tests pos, not the token. The call that returns c leaves pos valid, and only the
    // following call, which finds nothing behind the last semicolon, sets it to -1.
    for (CString t = s.Tokenize(";", pos); pos != -1; t = s.Tokenize(";", pos))
        tokens.push_back(t.GetString());
    EXPECT_EQ((std::vector<std::string>{"a", "bb", "c"}), tokens);

    pos = 0;
    EXPECT_STREQ("", CString(";;;").Tokenize(";", pos));
    EXPECT_EQ(-1, pos);
    pos = 0;
    // Without delimiters the whole text is one token, and the next call reports the end.
    EXPECT_STREQ("abc", CString("abc").Tokenize("", pos));
    EXPECT_STREQ("", CString("abc").Tokenize("", pos));
    EXPECT_EQ(-1, pos);
    pos = 99;
    EXPECT_STREQ("", s.Tokenize(";", pos));
    EXPECT_EQ(-1, pos);
}

TEST(String, ReplacesRemovesInsertsDeletes)
{
    CString s("a.b.c");
    EXPECT_EQ(2, s.Replace('.', '/'));
    EXPECT_STREQ("a/b/c", s);
    // An empty search text matches nothing, so Replace returns 0 rather than looping forever.
    EXPECT_EQ(0, s.Replace("", "x"));
    EXPECT_EQ(2, s.Replace("/", "--"));
    EXPECT_STREQ("a--b--c", s);
    EXPECT_EQ(2, s.Replace("--", ""));
    EXPECT_STREQ("abc", s);
    EXPECT_EQ(1, s.Replace("b", nullptr));
    CString overlap("aaaa");
    // Matches do not overlap and replaced text is not searched again: the pairs at 0 and 2 each
    // become one a. Searching again would shrink the result to a single a.
    EXPECT_EQ(2, overlap.Replace("aa", "a"));
    EXPECT_STREQ("aa", overlap);

    CString r("banana");
    EXPECT_EQ(3, r.Remove('a'));
    EXPECT_STREQ("bnn", r);
    EXPECT_EQ(4, r.Insert(1, 'a'));
    // Insert and Delete return the new length. An index past the end appends, a negative one
    // inserts at the front, so bann grows to bann!! and then to <bann!!.
    EXPECT_EQ(6, r.Insert(99, "!!"));
    EXPECT_EQ(7, r.Insert(-5, "<"));
    EXPECT_STREQ("<bann!!", r);
    // The count is cut at the end of the text, so only the two exclamation marks go. Delete
    // without a count removes one character, and an index past the end removes none.
    EXPECT_EQ(5, r.Delete(5, 10));
    EXPECT_EQ(4, r.Delete(0));
    EXPECT_EQ(4, r.Delete(9));
    EXPECT_STREQ("bann", r);
}

TEST(String, TrimsWhitespaceCharsAndSets)
{
    struct Case { const char* in; const char* both; const char* left; const char* right; };
    // Blanks inside the text must survive, and a text made of nothing but blanks must become empty
    // from either side.
    const Case cases[] = {
        {" \t\r\nab c \n", "ab c", "ab c \n", " \t\r\nab c"},
        {"   ", "", "", ""},
        {"", "", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_STREQ(c.both, CString(c.in).Trim()) << c.in;
        EXPECT_STREQ(c.left, CString(c.in).TrimLeft()) << c.in;
        EXPECT_STREQ(c.right, CString(c.in).TrimRight()) << c.in;
    }
    EXPECT_STREQ("b", CString("xxbxx").Trim('x'));
    EXPECT_STREQ("bxx", CString("xxbxx").TrimLeft('x'));
    EXPECT_STREQ("xxb", CString("xxbxx").TrimRight('x'));
    EXPECT_STREQ("b", CString("xyxbyx").Trim("xy"));
    EXPECT_STREQ("", CString("xyyx").Trim("xy"));
    // An empty set trims nothing, not even blanks.
    EXPECT_STREQ(" a ", CString(" a ").Trim(""));
}

TEST(String, ChangesCaseAndReverses)
{
    EXPECT_STREQ("ABC1", CString("aBc1").MakeUpper());
    EXPECT_STREQ("abc1", CString("aBc1").MakeLower());
    EXPECT_STREQ("cba", CString("abc").MakeReverse());
}

TEST(String, FormatsIncludingLongOutputAndStringArguments)
{
    CString s;
    // The format %05.1f pads with zeros to a width of five, the point included, which turns 3.1
    // into 003.1.
    s.Format("%d-%s-%05.1f", 42, "x", 3.14159);
    EXPECT_STREQ("42-x-003.1", s);
    s.AppendFormat("|%c", 'z');
    EXPECT_STREQ("42-x-003.1|z", s);

    CString name("note");
    // The first argument is the object itself and the second its pointer; %s has to print both
    // alike.
    s.Format("[%s] [%s]", name, static_cast<const char*>(name));
    EXPECT_STREQ("[note] [note]", s);

    // 5000 characters plus the two brackets and the digit make 5003, which shows that long output
    // is not cut off.
    CString big('y', 5000);
    s.Format("<%s>%d", big.GetString(), 7);
    EXPECT_EQ(5003, s.GetLength());
    EXPECT_STREQ("7", s.Right(1));
    EXPECT_EQ('<', s[0]);

    char plain[32];
    snprintf(plain, sizeof plain, "%s!", static_cast<const char*>(name));
    EXPECT_STREQ("note!", plain);
}

TEST(String, BufferAccessKeepsLengthRight)
{
    CString s("abc");
    char* p = s.GetBuffer(10);
    strcpy(p, "hello world");
    s.ReleaseBuffer();
    EXPECT_STREQ("hello world", s);
    p = s.GetBuffer(2);
    // ReleaseBuffer without a length counts up to the first zero, so the zero written here
    // shortens the text to he.
    p[2] = '\0';
    s.ReleaseBuffer();
    EXPECT_STREQ("he", s);
    p = s.GetBufferSetLength(4);
    memcpy(p, "wxyz", 4);
    // The four bytes were copied without a terminator, so the length is given explicitly. Three of
    // them are kept.
    s.ReleaseBuffer(3);
    EXPECT_STREQ("wxy", s);
    EXPECT_EQ(3, s.GetLength());
}

// A failed load must not clear the text that was there before.
TEST(String, LoadStringOfMissingResourceFails)
{
    CString s("keep");
    EXPECT_FALSE(s.LoadString(65000));
    EXPECT_STREQ("keep", s);
}

TEST(String, IsOnePointerAndCopiesShareTheirText)
{
    EXPECT_EQ(sizeof(void*), sizeof(CString));
    CString a("shared text");
    CString b(a);
    CString c;
    c = b;
    // Equal addresses prove that copying and assigning share the text. Mid(0) covers the whole
    // string and shares it as well.
    EXPECT_EQ(a.GetString(), b.GetString());
    EXPECT_EQ(a.GetString(), c.GetString());
    EXPECT_EQ(a.GetString(), a.Mid(0).GetString());
    EXPECT_STREQ("", CString());
}

// Each change of a copy leaves the original as it was.
TEST(String, ChangingACopyLeavesTheOriginal)
{
    struct Case
    {
        const char* pszName;
        // The lambdas capture nothing, which lets them convert to plain function pointers.
        void (*pfnChange)(CString&);
        const char* pszChanged;
    };
    const Case cases[] = {
        {"SetAt", [](CString& s) { s.SetAt(1, 'T'); }, " Text "},
        {"append", [](CString& s) { s += "!"; }, " text !"},
        {"MakeUpper", [](CString& s) { s.MakeUpper(); }, " TEXT "},
        {"MakeReverse", [](CString& s) { s.MakeReverse(); }, " txet "},
        {"Replace char", [](CString& s) { s.Replace('t', 'T'); }, " TexT "},
        {"Replace text", [](CString& s) { s.Replace("ex", "EX"); }, " tEXt "},
        {"Remove", [](CString& s) { s.Remove('t'); }, " ex "},
        {"Insert", [](CString& s) { s.Insert(1, "my "); }, " my text "},
        {"Delete", [](CString& s) { s.Delete(0, 2); }, "ext "},
        {"Trim", [](CString& s) { s.Trim(); }, "text"},
        {"Empty", [](CString& s) { s.Empty(); }, ""},
        {"Format", [](CString& s) { s.Format("%d", 5); }, "5"},
        {"buffer", [](CString& s) { s.GetBuffer()[1] = 'T'; s.ReleaseBuffer(); }, " Text "},
        {"buffer length", [](CString& s) { s.GetBufferSetLength(2); }, " t"},
    };
    for (const Case& c : cases)
    {
        // Both strings are made anew for each case, so that every change starts from a text that
        // is shared.
        CString original(" text ");
        CString copy(original);
        c.pfnChange(copy);
        EXPECT_STREQ(c.pszChanged, copy) << c.pszName;
        EXPECT_STREQ(" text ", original) << c.pszName;
    }
}

// Each argument points into the text being changed, so the operation must not release or overwrite
// it before it has been read.
TEST(String, TakesItsOwnTextAsArgument)
{
    CString s("ab");
    s += s;
    EXPECT_STREQ("abab", s);
    // The argument starts at the second character of abab, so bab is appended and the text becomes
    // ababbab.
    s += s.GetString() + 1;
    EXPECT_STREQ("abab" "bab", s);
    s = s.GetString() + 4;
    EXPECT_STREQ("bab", s);
    s.Format("%s-%s", s.GetString(), s.GetString());
    EXPECT_STREQ("bab-bab", s);
    s = s.Mid(2);
    EXPECT_STREQ("b-bab", s);
    // The text b-bab is its own replacement: each of its three b's turns into b-bab, while the
    // dash and the a between them stay.
    s.Replace("b", s);
    EXPECT_STREQ("b-bab-b-babab-bab", s);
}

TEST(String, KeepsEmbeddedZerosAndGrowsByAppending)
{
    // With a count of 3 the zero in the middle is an ordinary character. Find then reports it at
    // 1, not the terminator at 3.
    CString s("a\0b", 3);
    EXPECT_EQ(3, s.GetLength());
    EXPECT_EQ(2, s.Find('b'));
    EXPECT_EQ(1, s.Find('\0'));
    std::string expected;
    CString grown;
    for (int i = 0; i < 10000; ++i)
    {
        grown += "0123456789";
        expected += "0123456789";
    }
    EXPECT_EQ(expected, std::string(grown.GetString(), grown.GetLength()));
}

// Copies of one text made and dropped on several threads at once keep its count right.
TEST(String, CopiesOnSeveralThreadsKeepTheTextAlive)
{
    CString shared("a text copied on every thread");
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&shared] {
            // Every round adds two holders of the same text and drops them again, so the threads
            // keep changing one count at the same time.
            for (int i = 0; i < 100000; ++i)
            {
                CString copy(shared);
                CString second = copy;
            }
        });
    for (std::thread& thread : threads)
        thread.join();
    CString last(shared);
    EXPECT_STREQ("a text copied on every thread", last);
    // Had the count lost a holder, this change could be made in place and show up in shared.
    last.MakeUpper();
    EXPECT_STREQ("a text copied on every thread", shared);
}

// Texts of every length around the short ones' slot, grown a character at a time and
// shrunk again, move between slot and heap block without losing a character or
// damaging the heap.
TEST(String, TextsGrowingAndShrinkingAcrossTheShortSizeKeepEveryCharacter)
{
    std::vector<CString> texts(48);
    std::vector<std::string> expected(48);
    // All texts grow together, one character per step, so neighbours cross the short size in the
    // same step.
    for (int nStep = 0; nStep < 48; ++nStep)
        for (size_t i = 0; i < texts.size(); ++i)
        {
            char ch = static_cast<char>('a' + (i + nStep) % 26);
            texts[i] += ch;
            expected[i] += ch;
            CString kept = texts[i];  // shared, so that the next append copies it
            (void)kept;
        }
    for (size_t i = 0; i < texts.size(); ++i)
    {
        // Text i is cut to i characters, which gives every length from 0 to 47.
        texts[i] = texts[i].Left(static_cast<int>(i));
        EXPECT_EQ(expected[i].substr(0, i), std::string(texts[i].GetString(), texts[i].GetLength()));
        char* pBuffer = texts[i].GetBuffer(static_cast<int>(i) + 20);
        pBuffer[i] = '!';
        // The new last character overwrote the terminator and no zero was written behind it, so
        // the length i + 1 must be passed.
        texts[i].ReleaseBuffer(static_cast<int>(i) + 1);
        EXPECT_EQ(expected[i].substr(0, i) + "!", std::string(texts[i].GetString(), texts[i].GetLength()));
    }
    // The texts are dropped before the heaps are checked, so that damage found while freeing or
    // left behind by it counts too.
    texts.clear();
    HANDLE heaps[64];
    DWORD nHeaps = ::GetProcessHeaps(64, heaps);
    for (DWORD h = 0; h < nHeaps && h < 64; ++h)
        EXPECT_TRUE(::HeapValidate(heaps[h], 0, NULL)) << h;
}

// Short texts take slots of a pool whose emptied memory goes back to the system,
// also when they are made on one thread and dropped on others, several at once.
TEST(String, ShortTextsMadeAndDroppedOnSeveralThreadsGiveTheirMemoryBack)
{
    const int nTexts = 60000;
    std::vector<std::vector<CString>> batches(4);
    std::vector<const char*> aPlaces;
    for (int i = 0; i < nTexts; ++i)
    {
        CString strText;
        strText.Format("short %d", i);
        // Only the address is noted. The copy placed in a batch shares the text, so the place
        // stays in use after strText goes out of scope.
        aPlaces.push_back(strText.GetString());
        batches[i % 4].push_back(strText);
    }
    size_t nRegions = CommittedRegions(aPlaces);
    // At least 24 regions are needed for the final bound to mean something: a quarter of them
    // still leaves room for 6.
    ASSERT_GE(nRegions, 24u);

    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&batches, t] {
            // each thread makes and drops texts of its own between dropping the ones it was given
            for (size_t i = 0; i < batches[t].size(); ++i)
            {
                CString strOwn;
                strOwn.Format("own %d %d", t, static_cast<int>(i));
                CString strExpected;
                // Text number i * 4 + t went to batch t at index i; number 22, for example, is in
                // batch 2 at index 5.
                strExpected.Format("short %d", static_cast<int>(i * 4 + t));
                // On a mismatch the thread just stops. The texts it has not emptied make the check
                // after the join fail.
                if (batches[t][i] != strExpected || strOwn.GetLength() < 7)
                    return;
                batches[t][i].Empty();
            }
        });
    for (std::thread& thread : threads)
        thread.join();
    for (const std::vector<CString>& batch : batches)
        for (const CString& strText : batch)
            ASSERT_TRUE(strText.IsEmpty()) << strText;
    // Regions that other texts share, the one kept back, and freed ones the system gave out
    // again for something else may be committed still; not more.
    EXPECT_LE(CommittedRegions(aPlaces), nRegions / 4);
}
