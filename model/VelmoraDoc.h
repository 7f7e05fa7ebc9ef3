#pragma once
// The one document: holds the open .vlm file's folders, bookmarks and reminders.
#include "framework/Document.h"

class CVelmoraDoc : public CDocument
{
    DECLARE_DYNCREATE(CVelmoraDoc)
public:
    CVelmoraDoc();
    ~CVelmoraDoc() override;
};

extern CVelmoraDoc* g_pDoc;
