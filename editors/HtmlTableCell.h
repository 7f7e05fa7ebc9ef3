#pragma once
// CHtmlEditor::cHtmlTableCell: a TD or TH.
#include "editors/HtmlElement.h"

class CHtmlEditor::cHtmlTableCell : public CHtmlEditor::cHtmlElement
{
public:
    cHtmlTableCell() = default;
    explicit cHtmlTableCell(const NodeRef& node) : cHtmlElement(node) {}

    BOOL IsValid() const override { return HasTag(L"TD", L"TH"); }

    int GetColSpan() const;
    BOOL SetColSpan(int nSpan);
    int GetRowSpan() const;
    int GetCellIndex() const;
    CString GetBgColor() const;
    BOOL SetBgColor(const char* pszColor);
    // The sum of the spans of the cells before it in its row.
    long long GetColumnIndex() const;
    int GetRowIndex() const;
    BOOL Split();
    BOOL MergeRight();
};
