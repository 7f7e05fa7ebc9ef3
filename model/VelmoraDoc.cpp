#include "model/VelmoraDoc.h"

CVelmoraDoc* g_pDoc = nullptr;

IMPLEMENT_DYNCREATE(CVelmoraDoc, CDocument)

CVelmoraDoc::CVelmoraDoc()
{
    g_pDoc = this;
}

CVelmoraDoc::~CVelmoraDoc()
{
    if (g_pDoc == this)
        g_pDoc = nullptr;
}
