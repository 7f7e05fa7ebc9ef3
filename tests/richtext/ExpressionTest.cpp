/*
 * Exercises the calculator at two levels: CalculateSelection, which appends a result to the
 * selected text, and CExpression, which parses in ChangeExpression and computes in Value. A parse
 * result of -1 means success, while 0 or more is the position where parsing stopped. Evaluation
 * errors are separate codes, so a text can parse well and still report one. Value needs a
 * successful parse before it and returns -1 otherwise.
 */
#include <gtest/gtest.h>
#include "framework/Archive.h"
#include "framework/MemFile.h"
#include "richtext/Expression.h"
#include "richtext/TextOperations.h"
#include "richtext/Value.h"

namespace
{
TEST(CalculateSelectionTest, WritesTheValueBehindTheSelection)
{
    // The rows pin the grouping. Powers group from the left: 2^3^2 is (2^3)^2 = 64, not 512.
    // Comparisons bind tighter than "+": 1+2<4 is 1+(2<4) = 2. A comma works as a decimal point,
    // and a "=" already at the end isn't doubled.
    struct { const char* pszSelection; const char* pszText; } cases[] = {
        { "2+3*4", "2+3*4=14.00" }, { "2+3*4=", "2+3*4=14.00" }, { "1,5*2", "1,5*2=3.00" },
        { "2^3^2", "2^3^2=64.00" }, { "1+2<4", "1+2<4=2.00" }, { "3>2>0", "3>2>0=1.00" }, { "!0", "!0=1.00" },
        { "!!5", "!!5=1.00" }, { "|-3|", "|-3|=3.00" }, { "100/3", "100/3=33.33" }, { "(-2)+3", "(-2)+3=1.00" },
        { "SQRT(16)", "SQRT(16)=4.00" }, { "sqrt(16)", "sqrt(16)=4.00" }, { "SQRT(-1)", "SQRT(-1)=0.00" },
        { "LOG(0)", "LOG(0)=0.00" }, { "EXP(0)+COS(0)", "EXP(0)+COS(0)=2.00" }, { " 2 + 2 ", " 2 + 2 =4.00" },
        { "2SQRT(9)", "2SQRT(9)=3.00" }, { "1.5.7*2", "1.5.7*2=3.00" },
        // a minus sign negates what follows it up to the next operator looser than "^"
        { "-2+3", "-2+3=1.00" }, { "-2-3", "-2-3=-5.00" }, { "2*-3+1", "2*-3+1=-5.00" }, { "-2^2", "-2^2=-4.00" },
        { "-(2+3)", "-(2+3)=-5.00" }, { "2^-1", "2^-1=0.50" }, { "--2", "--2=2.00" }, { "1<-2", "1<-2=0.00" },
        { "!-0", "!-0=1.00" }, { "4/-2*3", "4/-2*3=-6.00" },
    };
    for (auto& c : cases) {
        Calculation calculation = CalculateSelection(c.pszSelection);
        EXPECT_EQ(-1, calculation.nParseFailure) << c.pszSelection;
        EXPECT_STREQ(c.pszText, calculation.strText) << c.pszSelection;
    }
}

TEST(CalculateSelectionTest, FailuresNameThePositionWhereParsingStopped)
{
    // Positions count from 0, so an expression that ends too early reports its own length, as "2+"
    // does with 2. Text left over behind a complete expression is a failure too: "2)" stops at 1.
    struct { const char* pszSelection; int nPosition; } cases[] = {
        { "2+", 2 }, { "abc", 0 }, { "", 0 }, { "(2+3", 4 }, { "|2", 2 }, { "2)", 1 }, { "SQRT", 4 }, { "2+x", 2 },
        { "2#3", 1 }, { "1\n+1", 1 },
    };
    for (auto& c : cases) {
        Calculation calculation = CalculateSelection(c.pszSelection);
        EXPECT_EQ(c.nPosition, calculation.nParseFailure) << c.pszSelection;
        EXPECT_TRUE(calculation.strText.IsEmpty()) << c.pszSelection;
    }
}

TEST(CalculateSelectionTest, EvaluationErrorsAreReported)
{
    Calculation byZero = CalculateSelection("1/0");
    EXPECT_EQ(CExpression::kDivisionByZero, byZero.nError);
    EXPECT_EQ(CExpression::kOutOfDomain, CalculateSelection("SQRT(-1)").nError);
    // The error arises in the left operand and must survive the multiplication.
    EXPECT_EQ(CExpression::kOutOfDomain, CalculateSelection("LOG(-2)*3").nError);
    EXPECT_EQ(CExpression::kNoError, CalculateSelection("2/4").nError);
}

TEST(CalculateSelectionTest, DeepNestingFailsInsteadOfOverflowingTheStack)
{
    // Each bracket is one character and one level, so the position where parsing stops equals the
    // depth limit.
    EXPECT_EQ(CExpression::kMaxDepth, CalculateSelection(CString('(', 1000) + "1").nParseFailure);
    for (char open : { '|', '!', '-' })
        EXPECT_GE(CalculateSelection(CString(open, 1000) + "1").nParseFailure, CExpression::kMaxDepth - 1) << open;
    CString strFunctions;
    for (int i = 0; i < 1000; ++i)
        strFunctions += "SIN ";
    CExpression expression;
    // Each "SIN " takes four characters for one level, hence the factor 4 in the expected
    // position.
    EXPECT_GE(expression.ChangeExpression(strFunctions + "0"), 4 * (CExpression::kMaxDepth - 1));
    CString strNested = CString('(', CExpression::kMaxDepth - 1) + "7" + CString(')', CExpression::kMaxDepth - 1);
    EXPECT_STREQ(strNested + "=7.00", CalculateSelection(strNested).strText);
}

TEST(CalculateSelectionTest, LongChainsAreWorkedOutWithoutDeepRecursion)
{
    // Operators in a row at one level don't count towards kMaxDepth: 100000 additions to the first
    // 1 give 100001.
    CString strSum("1");
    for (int i = 0; i < 100000; ++i)
        strSum += "+1";
    CExpression expression;
    ASSERT_EQ(-1, expression.ChangeExpression(strSum));
    double dValue = 0;
    EXPECT_EQ(CExpression::kNoError, expression.Value(dValue));
    EXPECT_DOUBLE_EQ(100001.0, dValue);
}

class FixedValue : public CValue
{
public:
    explicit FixedValue(double d) : m_d(d) {}
    double GetValue() override { return m_d; }
    double m_d;
};

TEST(ExpressionTest, VariablesComeFromTheMapAsTyped)
{
    // CMapStringToOb doesn't own its objects. The value is declared before the map, so it outlives
    // it.
    FixedValue rate(0.5);
    CMapStringToOb variables;
    variables.SetAt("Rate", &rate);
    CExpression expression(&variables);
    ASSERT_EQ(-1, expression.ChangeExpression("4*Rate"));
    double dValue = 0;
    EXPECT_EQ(CExpression::kNoError, expression.Value(dValue));
    EXPECT_DOUBLE_EQ(2.0, dValue);
    EXPECT_EQ(2, expression.ChangeExpression("4*RATE")) << "names are looked up as typed";

    ASSERT_EQ(-1, expression.ChangeExpression("Rate+1"));
    // The copy keeps using the same map, and the name is looked up again on evaluation. With
    // "Rate" removed the error is reported and the variable counts as 0, so Rate+1 gives 1.
    CExpression copy(expression);
    variables.RemoveKey("Rate");
    EXPECT_EQ(CExpression::kVariableNotFound, copy.Value(dValue));
    EXPECT_DOUBLE_EQ(1.0, dValue);
}

TEST(ExpressionTest, WithoutATreeValueGivesMinusOne)
{
    CExpression expression;
    double dValue = 3;
    EXPECT_EQ(-1, expression.Value(dValue));
    // A failed parse must not leave a tree that Value could work out.
    EXPECT_EQ(2, expression.ChangeExpression("1+"));
    EXPECT_EQ(-1, expression.Value(dValue));
}

TEST(ExpressionTest, SerializeKeepsTheTextAndParsesItOnLoad)
{
    CMemFile file;
    {
        CExpression stored;
        stored.ChangeExpression("2*(3+4)");
        // The archive buffers its output and flushes it when destroyed, so this block has to end
        // before the file is rewound and read.
        CArchive ar(&file, CArchive::store);
        stored.Serialize(ar);
    }
    file.SeekToBegin();
    CExpression loaded;
    CArchive ar(&file, CArchive::load);
    loaded.Serialize(ar);
    double dValue = 0;
    EXPECT_EQ(CExpression::kNoError, loaded.Value(dValue));
    EXPECT_DOUBLE_EQ(14.0, dValue);
}
}
