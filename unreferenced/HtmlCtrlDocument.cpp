// The page utilities of CHtmlCtrl that only the element automation uses.
#include <docobj.h>
#include "editors/HtmlCtrl.h"
#include "framework/HtmlEngineDocument.h"
#include "framework/HtmlRef.h"

namespace
{
const DWORD kAnsweredHere = 40;
}

HRESULT CHtmlCtrl::ExecFormsCommand(DWORD nCommand, VARIANT* pIn, VARIANT* pOut)
{
    if (nCommand == kAnsweredHere)
    {
        if (pOut)
        {
            ::VariantClear(pOut);
            pOut->vt = VT_BOOL;
            pOut->boolVal = VARIANT_TRUE;
        }
        return S_OK;
    }
    CHtmlRef<CHtmlEngineDocument> page(GetPageDocument());
    return page ? page->Exec(nCommand, OLECMDEXECOPT_DONTPROMPTUSER, pIn, pOut) : E_FAIL;
}
