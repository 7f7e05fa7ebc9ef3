/*
 * Turns a formula's text into a tree and computes its value on request. The parser descends
 * through one method per precedence level, from sums down to names, and advances a cursor owned by
 * the expression, which marks the spot where a failed parse stopped. The evaluator then walks the
 * finished tree, fetching variables by name from the shared map, so a changed value counts without
 * parsing again. Changing the text, copying and loading all go through Parse.
 */
#include "richtext/Expression.h"
#include "framework/Archive.h"
#include "richtext/Value.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

IMPLEMENT_SERIAL(CExpression, CObject, 1)

namespace
{
// Operator nodes use their own character as type, so the codes here must differ from all operator
// characters and still fit in a BYTE.
enum : BYTE
{
    kNumber = '@',
    kVariable = '`',
    kSin = 150, kCos, kExp, kSqrt, kLog, kTg, kCtg, kAsin, kAcos, kAtg
};

const struct { const char* pszName; BYTE type; } kFunctions[] = {
    { "SIN", kSin }, { "COS", kCos }, { "EXP", kExp }, { "SQRT", kSqrt }, { "LOG", kLog },
    { "TG", kTg }, { "CTG", kCtg }, { "ASIN", kAsin }, { "ACOS", kAcos }, { "ATG", kAtg },
};

bool IsBinary(BYTE type)
{
    // strchr also finds the terminating zero, so type 0 has to be excluded; it then reaches Leaf,
    // which reports it.
    return strchr("+-*/^<>", type) != nullptr && type != 0;
}

// Operators whose right operand is worked out before the left one.
bool RightFirst(BYTE type)
{
    // The order shows in the error code, because a later error overwrites an earlier one.
    // SQRT(-1)+1/0 divides first and ends with kOutOfDomain, while SQRT(-1)-1/0 ends with
    // kDivisionByZero.
    return type == '+' || type == '*' || type == '/';
}
}

struct ExpressionNode
{
    std::unique_ptr<ExpressionNode> left, right;
    BYTE type = 0;
    double value = 0.0;
    CString name;

    explicit ExpressionNode(BYTE t) : type(t) {}
    // Long chains such as 1+1+...+1 hang to the left: free them without recursion.
    ~ExpressionNode()
    {
        std::unique_ptr<ExpressionNode> next = std::move(left);
        // The move detaches the left child before the old node is deleted, so that node's
        // destructor finds nothing to its left. Right subtrees are still freed recursively, to a
        // depth bounded by the parser's nesting limit.
        while (next)
            next = std::move(next->left);
    }
};

using NodePtr = std::unique_ptr<ExpressionNode>;

class CExpression::Parser
{
public:
    // Text and cursor are held by reference and must outlive the parser.
    Parser(const CString& strText, CMapStringToOb* pVariables, int& nCursor)
        : m_text(strText), m_pVariables(pVariables), m_pos(nCursor) {}

    NodePtr Sum()
    {
        Nesting nest(*this);
        if (!nest.ok)
            return nullptr;
        NodePtr node = Product();
        // Looping instead of recursing makes equal operators group to the left: 8-3-2 is (8-3)-2 =
        // 3. Next() has passed the operator before Binary parses the right operand, and a null
        // result ends the loop.
        while (node && (At() == '-' || At() == '+'))
            node = Binary(std::move(node), Next(), &Parser::Product);
        return node;
    }

private:
    // Counts one level of nesting while it lives; fails beyond kMaxDepth.
    struct Nesting
    {
        // The level is counted even when the test fails, because the destructor takes it back in
        // either case. Callers must check ok before descending.
        explicit Nesting(Parser& p) : parser(p), ok(++p.m_depth <= kMaxDepth) {}
        ~Nesting() { --parser.m_depth; }
        Parser& parser;
        bool ok;
    };

    // The zero returned at the end matches no operator, so callers need no bounds check. Next()
    // has none and may only follow a successful test of At().
    char At() const { return m_pos < m_text.GetLength() ? m_text[m_pos] : '\0'; }
    char Next() { return m_text[m_pos++]; }
    void SkipBlanks()
    {
        while (At() == ' ')
            ++m_pos;
    }

    NodePtr Binary(NodePtr left, char op, NodePtr (Parser::*operand)())
    {
        NodePtr right = (this->*operand)();
        if (!right)
            return nullptr;
        auto node = std::make_unique<ExpressionNode>(static_cast<BYTE>(op));
        node->left = std::move(left);
        node->right = std::move(right);
        return node;
    }

    static NodePtr Negated(NodePtr operand)
    {
        // A null operand is passed on, so callers can wrap a parse call directly.
        if (!operand)
            return nullptr;
        auto minusOne = std::make_unique<ExpressionNode>(kNumber);
        minusOne->value = -1.0;
        auto node = std::make_unique<ExpressionNode>(static_cast<BYTE>('*'));
        node->left = std::move(minusOne);
        node->right = std::move(operand);
        return node;
    }

    NodePtr Product()
    {
        NodePtr node = Signed();
        while (node && (At() == '*' || At() == '/'))
            node = Binary(std::move(node), Next(), &Parser::Signed);
        return node;
    }

    // A leading minus negates the power after it.
    NodePtr Signed()
    {
        // The sign is taken above the power level, so -2^2 is -(2^2) = -4. Recursing into itself
        // accepts repeated signs: --2 is 2.
        SkipBlanks();
        if (At() != '-')
            return Power();
        Nesting nest(*this);
        if (!nest.ok)
            return nullptr;
        ++m_pos;
        return Negated(Signed());
    }

    NodePtr Power()
    {
        // Powers group to the left too: 2^3^2 is (2^3)^2 = 64.
        NodePtr node = Comparison();
        while (node && At() == '^')
            node = Binary(std::move(node), Next(), &Parser::Comparison);
        return node;
    }

    NodePtr Comparison()
    {
        // Comparisons bind tighter than powers, products and sums, and yield 1 or 0: 1+2<4 is
        // 1+(2<4) = 2.
        NodePtr node = Not();
        while (node && (At() == '<' || At() == '>'))
            node = Binary(std::move(node), Next(), &Parser::Not);
        return node;
    }

    NodePtr Not()
    {
        SkipBlanks();
        if (At() != '!')
            return Factor();
        Nesting nest(*this);
        if (!nest.ok)
            return nullptr;
        ++m_pos;
        NodePtr operand = Not();
        if (!operand)
            return nullptr;
        auto node = std::make_unique<ExpressionNode>(static_cast<BYTE>('!'));
        // The operand hangs on the right here, unlike those of "|" and the functions; Leaf relies
        // on this. As "!" binds tighter than "<", !2<1 is (!2)<1 = 1.
        node->right = std::move(operand);
        return node;
    }

    NodePtr Factor()
    {
        SkipBlanks();
        const char ch = At();
        if (ch == '-')
        {
            // Right after "^", "<", ">" or "!": negates the next factor.
            Nesting nest(*this);
            if (!nest.ok)
                return nullptr;
            ++m_pos;
            // This is what makes 2^-1 parse, giving 0.5: the operand of "^" never passes through
            // Signed.
            return Negated(Factor());
        }
        if (ch == '(' || ch == '|')
        {
            ++m_pos;
            // The inner sum stops at the first character it cannot use, which must be the matching
            // closer. In |1-3| it stops at the second bar, and the value is 2.
            NodePtr inner = Sum();
            if (!inner || At() != (ch == '(' ? ')' : '|'))
                return nullptr;
            ++m_pos;
            if (ch == '(')
                return inner;
            auto node = std::make_unique<ExpressionNode>(static_cast<BYTE>('|'));
            node->left = std::move(inner);
            return node;
        }
        return Atom();
    }

    NodePtr Atom()
    {
        SkipBlanks();
        NodePtr node;
        if (isdigit(static_cast<unsigned char>(At())))
        {
            const int nStart = m_pos;
            while (isdigit(static_cast<unsigned char>(At())) || At() == '.')
                ++m_pos;
            node = std::make_unique<ExpressionNode>(kNumber);
            node->value = atof(m_text.Mid(nStart, m_pos - nStart));
        }
        if (isalpha(static_cast<unsigned char>(At())))
        {
            node = Name();
            if (!node)
                return nullptr;
        }
        // The operator loops test At() directly, so blanks after an atom must be consumed here.
        if (node)
            SkipBlanks();
        return node;
    }

    NodePtr Name()
    {
        const int nStart = m_pos;
        while (isalnum(static_cast<unsigned char>(At())))
            ++m_pos;
        const CString strName = m_text.Mid(nStart, m_pos - nStart);
        CString strUpper = strName;
        strUpper.MakeUpper();
        // Function names are matched in upper case and before variables, so "sin" always means the
        // function, whatever the map holds.
        for (const auto& function : kFunctions)
        {
            if (strUpper != function.pszName)
                continue;
            Nesting nest(*this);
            if (!nest.ok)
                return nullptr;
            // The argument is a single factor, so parentheses are optional and a following power
            // applies to the result: SQRT 4^2 is (SQRT 4)^2 = 4.
            NodePtr argument = Factor();
            if (!argument)
                return nullptr;
            auto node = std::make_unique<ExpressionNode>(function.type);
            node->left = std::move(argument);
            return node;
        }
        CObject* pValue = nullptr;
        // A variable must already be in the map when the text is parsed. Only its name goes into
        // the node.
        if (!m_pVariables || !m_pVariables->Lookup(strName, pValue))
        {
            // Stepping back makes the reported error position point at the start of the unknown
            // name.
            m_pos = nStart;
            return nullptr;
        }
        auto node = std::make_unique<ExpressionNode>(kVariable);
        node->name = strName;
        return node;
    }

    const CString& m_text;
    CMapStringToOb* m_pVariables;
    int& m_pos;
    int m_depth = 0;
};

namespace
{
class Evaluator
{
public:
    explicit Evaluator(CMapStringToOb* pVariables) : m_pVariables(pVariables) {}

    // Walks the left spine of binary operators without recursion, keeping the order of
    // evaluation of the recursive walk: right-first operands on the way down, the others
    // on the way up.
    double Evaluate(const ExpressionNode* pNode)
    {
        std::vector<std::pair<const ExpressionNode*, double>> spine;
        while (IsBinary(pNode->type))
        {
            // The 0.0 is only a placeholder: the way up repeats the RightFirst test and works out
            // such operands itself.
            spine.emplace_back(pNode, RightFirst(pNode->type) ? Evaluate(pNode->right.get()) : 0.0);
            pNode = pNode->left.get();
        }
        double value = Leaf(pNode);
        for (auto it = spine.rbegin(); it != spine.rend(); ++it)
        {
            const double right = RightFirst(it->first->type) ? it->second : Evaluate(it->first->right.get());
            value = Apply(it->first->type, value, right);
        }
        return value;
    }

    int m_nError = CExpression::kNoError;

private:
    double Apply(BYTE type, double left, double right)
    {
        switch (type)
        {
        case '+': return left + right;
        case '-': return left - right;
        case '*': return left * right;
        case '/':
            if (right == 0)
            {
                m_nError = CExpression::kDivisionByZero;
                // Evaluation continues with a large substitute of opposite sign, so 5/0 gives
                // -5000, and the error code tells the caller.
                return left / -0.001;
            }
            return left / right;
        case '^': return pow(left, right);
        case '<': return left < right ? 1 : 0;
        default: return left > right ? 1 : 0;
        }
    }

    double Leaf(const ExpressionNode* pNode)
    {
        switch (pNode->type)
        {
        case kNumber: return pNode->value;
        case kVariable: return Variable(pNode->name);
        case '!': return Evaluate(pNode->right.get()) == 0 ? 1 : 0;
        case 0:
            m_nError = CExpression::kNodeWithoutType;
            return 0;
        default: break;
        }
        // What remains are the bars and the functions, whose operand is the left child.
        const double x = Evaluate(pNode->left.get());
        switch (pNode->type)
        {
        case '|': return fabs(x);
        case kSin: return sin(x);
        case kCos: return cos(x);
        case kExp: return exp(x);
        case kTg: return tan(x);
        case kCtg: return 1 / tan(x);
        case kAsin: return asin(x);
        case kAcos: return acos(x);
        case kAtg: return atan(x);
        // A negative root, or a logarithm of zero or less, breaks out of the switch to the domain
        // error at the end; the other cases return directly.
        case kSqrt:
            if (x >= 0)
                return sqrt(x);
            break;
        case kLog:
            if (x > 0)
                return log(x);
            break;
        default:
            m_nError = CExpression::kNodeWithoutType;
            return 0;
        }
        m_nError = CExpression::kOutOfDomain;
        return 0;
    }

    double Variable(const CString& strName)
    {
        CObject* pObject = nullptr;
        // An entry with a null object counts as not found.
        if (!m_pVariables || !m_pVariables->Lookup(strName, pObject) || !pObject)
        {
            m_nError = CExpression::kVariableNotFound;
            return 0;
        }
        // The cast is unchecked, so the map may hold nothing but CValue objects.
        return static_cast<CValue*>(pObject)->GetValue();
    }

    CMapStringToOb* m_pVariables;
};
}

CExpression::CExpression() = default;

CExpression::CExpression(CMapStringToOb* pVariables) : m_pVariables(pVariables) {}

// A copy parses the same text again, which gives an equal tree of its own.
CExpression::CExpression(const CExpression& other) : CObject(), m_strText(other.m_strText), m_pVariables(other.m_pVariables)
{
    // The variable map is shared with the source, not copied, so names resolve against the same
    // values.
    Parse();
}

CExpression& CExpression::operator=(const CExpression& other)
{
    if (this != &other)
    {
        m_strText = other.m_strText;
        m_pVariables = other.m_pVariables;
        Parse();
    }
    return *this;
}

CExpression::~CExpression() = default;

int CExpression::ChangeExpression(const CString& strText)
{
    m_strText = strText;
    return Parse();
}

int CExpression::Parse()
{
    // The old tree goes first, so after a failed parse there is none and Value returns -1.
    m_pRoot.reset();
    m_nCursor = 0;
    if (m_strText.IsEmpty())
        return 0;
    Parser parser(m_strText, m_pVariables, m_nCursor);
    NodePtr root = parser.Sum();
    // Text left over is an error as well: "1+2)" parses up to the bracket and returns 3. Success
    // is -1, since 0 is a valid error position and also the answer for empty text.
    if (!root || m_nCursor != m_strText.GetLength())
        return m_nCursor;
    m_pRoot = std::move(root);
    return -1;
}

int CExpression::Value(double& dResult)
{
    if (!m_pRoot)
        return -1;
    Evaluator evaluator(m_pVariables);
    // The result is written even when an error code is returned; without a tree it stays
    // untouched.
    dResult = evaluator.Evaluate(m_pRoot.get());
    return evaluator.m_nError;
}

void CExpression::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
    {
        ar << m_strText;
        return;
    }
    ar >> m_strText;
    // Only the text is archived, so the variable map must be in place before loading, or formulas
    // with variables fail to parse.
    Parse();
}
