// An HTML note body (kind 1).
#pragma once

#include "model/BaseContentNode.h"

class CHTMLConentNode : public CBaseContentNode
{
public:
    // With a default for each argument this is also the default constructor, giving an empty body
    // that is not linked.
    CHTMLConentNode(const CString& strText = CString(), BOOL bLinked = FALSE,
                    const CString& strFilePath = CString());
    ~CHTMLConentNode() override;

    void Serialize(CArchive& ar) override;
    CBaseContentNode* Clone() const override;
};
