/*
 * Builds COleException objects on the heap; whoever catches one calls Delete.
 */
#include "framework/OleException.h"

IMPLEMENT_DYNAMIC(COleException, CException)

const char* COleException::GetMessageText() const
{
    return "An OLE operation failed.";
}

void AfxThrowOleException(SCODE sc)
{
    throw new COleException(sc);
}
