// The status code of the COleException a call throws; 0 when it throws none.
#pragma once

#include "framework/OleException.h"

template <class F> SCODE ThrownOleCode(F call)
{
    try
    {
        call();
    }
    catch (CException* e)
    {
        COleException* pOle = DYNAMIC_DOWNCAST(COleException, e);
        SCODE sc = pOle != nullptr ? pOle->m_sc : E_UNEXPECTED;
        e->Delete();
        return sc;
    }
    return 0;
}
