// A rich-text note body (kind 2).
#pragma once

#include "model/BaseContentNode.h"

// Adds the rich-text kind, the archiving of the text and copying to what the base node holds.
class CRTFConentNode : public CBaseContentNode
{
public:
    CRTFConentNode(const CString& strText = CString(), BOOL bLinked = FALSE,
                   const CString& strFilePath = CString());
    ~CRTFConentNode() override;

    void Serialize(CArchive& ar) override;
    CBaseContentNode* Clone() const override;
};
