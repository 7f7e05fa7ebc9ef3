#pragma once
// CExpression: parses an arithmetic text into a tree and evaluates it.
// Operators, loosest first: + -, * /, unary -, ^, < >, !; also ( ), |x|, the functions
// SIN COS EXP SQRT LOG TG CTG ASIN ACOS ATG and variables from a map of CValue objects.
#include <memory>
#include "framework/Object.h"
#include "framework/MapStringToOb.h"

class CArchive;
struct ExpressionNode;

class CExpression : public CObject
{
    DECLARE_SERIAL(CExpression)
public:
    enum Error { kNoError = 0, kDivisionByZero = 1, kVariableNotFound = 3, kOutOfDomain = 4, kNodeWithoutType = 10 };
    // Nesting deeper than this fails to parse (brackets, bars, unary signs and "!").
    enum { kMaxDepth = 256 };

    CExpression();
    explicit CExpression(CMapStringToOb* pVariables);
    CExpression(const CExpression& other);
    CExpression& operator=(const CExpression& other);
    ~CExpression() override;

    // Parses strText; -1 on success, else the position where parsing stopped.
    int ChangeExpression(const CString& strText);
    // -1 without a parsed tree; otherwise evaluates into dResult and returns an Error.
    int Value(double& dResult);
    void Serialize(CArchive& ar) override;

private:
    class Parser;
    int Parse();

    CString m_strText;
    CMapStringToOb* m_pVariables = nullptr;
    int m_nCursor = 0;
    std::unique_ptr<ExpressionNode> m_pRoot;
};
