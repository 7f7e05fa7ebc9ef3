/*
 * Supplies the fixed text of the invalid-argument exception and the function that throws it.
 */
#include "framework/InvalidArgException.h"

IMPLEMENT_DYNAMIC(CInvalidArgException, CException)

const char* CInvalidArgException::GetMessageText() const
{
    return "An invalid argument was encountered.";
}

void AfxThrowInvalidArgException()
{
    throw new CInvalidArgException;
}
