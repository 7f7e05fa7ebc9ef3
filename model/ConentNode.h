// A plain-text note body (kind 0).
#pragma once

#include "model/BaseContentNode.h"

// Adds text to the linking and file path of CBaseContentNode; the default arguments give an empty,
// unlinked note.
class CConentNode : public CBaseContentNode
{
public:
    CConentNode(const CString& strText = CString(), BOOL bLinked = FALSE,
                const CString& strFilePath = CString());
    ~CConentNode() override;

    void Serialize(CArchive& ar) override;
    CBaseContentNode* Clone() const override;
};
